// An output that draws nothing and records, in order, the operations the print job's worker
// calls on it, with the thread that called each one.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/containers/CTStringArray.h"
#include "foundation/sync/CSemaphore.h"
#include "outputs/base/COutput.h"
#include "print/job/CPrint.h"
#include "foundation/errors/CPrintException.h"

// One log entry. The recording method splits its arguments into doubles and integers, so the order
// is kept within each list but not between them: a line gives ad = x1, y1, x2, y2, thickness and
// an = colour, style, end flag.
struct STAppelSortie {
  std::string sOperation;
  std::vector<double> ad;
  std::vector<long> an;
  // Read inside Note, so it names the thread that ran the operation and not the one that later
  // reads the log.
  std::thread::id idThread;
};

// The log is guarded by a mutex because the job's worker may add to it while the test's thread
// reads. The public settings have no such guard: set them before the operations that read them can
// run on another thread.
class CSortieEnregistreuse : public COutput {
 public:
  // The type is assigned in the body because m_nType is inherited and so cannot stand in this
  // class's initialiser list.
  CSortieEnregistreuse(const WCHAR* pszNom, CPrint* pclJob, int nType = SORTIE_PRINTER) : COutput(pszNom, pclJob) {
    m_nType = nType;
  }
  // Raises the flag through a borrowed pointer, so a test can learn that the output was destroyed
  // without touching the object. The flag must outlive the output.
  ~CSortieEnregistreuse() override { if (m_pbDetruite) m_pbDetruite->store(true); }

  // --- recorded ---
  BOOL bDebutDocument(const WCHAR*, const WCHAR*, int, CSemaphore* pclSemaphorePage, int, int) override {
    // Kept even when the start is set to fail. The semaphore is not owned here and must stay valid
    // for as long as bDebutPage may be called.
    m_pclSemaphore = pclSemaphorePage;
    Note("bDebutDocument");
    // The call is already in the log at this point, so a refused document still leaves one
    // "bDebutDocument" entry.
    return m_bDebutDocumentReussit;
  }
  BOOL bFinDocument() override {
    Note("bFinDocument");
    // Comes after Note, so the log already holds the call when the job is told that the document
    // has ended. The cast is unchecked and relies on the constructor taking a CPrint; without a
    // job the step is skipped.
    if (auto* pclJob = static_cast<CPrint*>(pGetJob())) pclJob->SetDocumentTermine();
    return TRUE;
  }
  // Unlike bFinDocument, this does not call SetDocumentTermine: an abandoned document leaves only
  // its log entry.
  BOOL bAbandonneDocument() override {
    Note("bAbandonneDocument");
    return TRUE;
  }
  BOOL bDebutPage() override {
    Note("bDebutPage");
    // Gives back one count for each page begun, on the semaphore received by bDebutDocument. The
    // test for null covers a page begun before that call or a document started without a
    // semaphore.
    if (m_pclSemaphore != nullptr) m_pclSemaphore->nLibere(1, nullptr);
    return TRUE;
  }
  BOOL bFinPage() override {
    Note("bFinPage");
    // As at the end of the document, the entry is written before the job is told.
    if (auto* pclJob = static_cast<CPrint*>(pGetJob())) pclJob->SetPageTerminee();
    return TRUE;
  }
  void vDessineLigne(COLORREF nCouleur, int nStyle, BOOL bFin, double dX1, double dY1, double dX2, double dY2,
                     double dEpaisseur) override {
    // The colour needs its cast because a braced list refuses a narrowing conversion, while the
    // int values widen to long by themselves.
    Note("vDessineLigne", {dX1, dY1, dX2, dY2, dEpaisseur}, {long(nCouleur), nStyle, bFin});
    // Tested after the entry is written, so the refused line is in the log too. The throw skips
    // the delay below. The default of m_nStyleQuiLeve is meant to match no style that a test
    // draws.
    if (nStyle == m_nStyleQuiLeve) {
      throw CPrintException::CPrintExceptionTexte(m_nCodeLeve, u"refused line", m_bArretLeve, 0);
    }
    // Sleeps after Note has let go of the mutex, so another thread can read the log while this
    // line is still being drawn.
    if (m_nAttenteMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_nAttenteMs));
  }
  void vDessineRectangleCadre(int nNuance, COLORREF nCouleur, int nStyle, int nFond, double dGauche, double dHaut,
                              double dDroite, double dBas, double dStylo, double dDemiStylo) override {
    Note("vDessineRectangleCadre", {dGauche, dHaut, dDroite, dBas, dStylo, dDemiStylo},
         {nNuance, long(nCouleur), nStyle, nFond});
  }
  // A text holding "|" is cut there: the first piece is drawn, each later one goes to the list
  // as the piece of a following page.
  void vImprimeLigneTexte(CCmd*, const WCHAR* pszTexte, BOOL bCoupure, BOOL, CTStringArray* pclLignes) override {
    CTStringArray tab;
    tab.Decoupe(pszTexte, u"|");
    // Logs how many pieces the cut gave: "a|b|c" records 3. The list is touched only when there is
    // more than one piece, and a null list is accepted.
    Note("vImprimeLigneTexte", {}, {bCoupure, long(tab.nGetNombre())});
    if (pclLignes != nullptr && tab.nGetNombre() > 1) pclLignes->AjouteTableau(tab);
  }
  void vImprimeChamp(CCmd*, int nMot, IPrnElement* pclElement, int nChamp1, int nChamp2, CImageExt* pclImage) override {
    // The two pointers are logged as 1 or 0, so the log never refers to an element or image that
    // may be gone when it is read.
    Note("vImprimeChamp", {}, {nMot, nChamp1, nChamp2, long(pclElement != nullptr), long(pclImage != nullptr)});
  }
  // The same width whatever the font number; a test changes it through the field.
  double dGetLargeurUtile(int) override { return m_dLargeurUtile; }
  double dGetHauteurUtile(int) override { return 277.0; }
  BOOL bEstPret() override { return m_bPret; }
  CDriverInfo* pGetDriverInfo() override { return nullptr; }

  // --- the rest does nothing ---
  COutputDC* pGetOutputDC(int , int ) override { return nullptr; }
  // The overrides from here to Appels leave no entry, so the log cannot show whether they were
  // called. A derived recorder overrides the ones its tests depend on.
  COutputDC* pGetOutputDCPage(int , int ) override { return nullptr; }
  HANDLE hGetDC() override { return 0; }
  BOOL bSelectionneImprimante(const WCHAR* , int ) override { return 0; }
  BOOL bConfigureImprimante(int ) override { return 0; }
  BOOL bAppliqueParametre(const WCHAR* , BOOL , BOOL , int ) override { return 0; }
  BOOL bParametreImprimante(int , int ) override { return 0; }
  BOOL bSetParamPrinter(const STParamPrinter& , DWORD , BOOL , int ) override { return 0; }
  BOOL bGetParamPrinter(STParamPrinter& , DWORD ) override { return 0; }
  int nGetMotParametre1() override { return 0; }
  int nGetMotParametre2() override { return 0; }
  int nGetMotParametre3() override { return 0; }
  void vSetIdentifiant(int ) override {}
  BOOL bGetListeImprimantes(CTString& , int ) override { return 0; }
  BOOL bReglageImprimante(int , BOOL ) override { return 0; }
  void vInitDefauts() override {}
  void vReglageSortie(int , int ) override {}
  int nGetMargeGauche() override { return 0; }
  int nGetMargeDroite() override { return 0; }
  int nGetMargeHaut() override { return 0; }
  int nGetMargeBas() override { return 0; }
  void vSetRectanglePage(CCmd* , BOOL , double , double , double , double ) override {}
  double dSetPositionX(double ) override { return 0.0; }
  double dSetPositionY(double ) override { return 0.0; }
  BOOL bSauteLignes(int ) override { return 0; }
  double dUniteVersMm(int , int ) override { return 0.0; }
  int nMmVersUnite(int , double ) override { return 0; }
  BOOL bGetMargesEffectives(double*) override { return 0; }
  BOOL nCreePoliceSurface(int , int , int , const WCHAR* , int , DWORD , COLORREF ) override { return 0; }
  // The text measures return zero, so a test that checks positions needs an output that overrides
  // them.
  double dMesureTexteDansLargeur(int , const WCHAR* , BOOL , double , double , int , int , int* ) override { return 0.0; }
  double dMesureTexteSimple(const WCHAR* , int ) override { return 0.0; }
  double dMesureLargeurTexte(const WCHAR* , int , int , double ) override { return 0.0; }
  void vSetModeInfoDC(int ) override {}
  void vImprimeTexteRect(CCmd* , const WCHAR* , DWORD , double , double , double , double ) override {}
  void vImprimeFondChamp(CCmd* , IPrnElement* , int ) override {}
  void vDessineLigneVerticale(COLORREF , int , double , double , double ) override {}
  void vDessineLigneHorizontale(COLORREF , int , double , double , double ) override {}
  void vDessineTrait(int , COLORREF , double , double , double , double , double ) override {}
  void vEmetCadreHtml(IPrnElement* , int , const STQuatreMots& , int , int , int , double , double , double , double , double ) override {}
  void vEmetRectangleHtml(IPrnElement* , int , COLORREF , int , int , double , double , double , double , double , double , double ) override {}
  int nReserve68() override { return 0; }
  double dMesureTexteRiche(const CContenuHTML* , int , int , double , double , int* , int ) override { return 0.0; }
  double dMesureTexteRicheLargeur(const WCHAR* , int , int , double , double , int , int , int ) override { return 0.0; }
  double dMesureHauteurTexte(const WCHAR* , int , double ) override { return 0.0; }
  void vRemplitRectangle(int , COLORREF , double , double , double , double ) override {}
  double dMesureTexteZone(int , const WCHAR* , double ) override { return 0.0; }
  double dMesureTexteRicheParam(const CContenuHTML* , int , int , double ) override { return 0.0; }
  int nNbCaracteresDansRectangle(int , const WCHAR* , double , double , double , double ) override { return 0; }
  int nMesureTexteRicheRectangle(const CContenuHTML* , int , int , double , double , double , double ) override { return 0; }
  void vImprimeLien(const WCHAR* , const WCHAR* , BOOL , const WCHAR* , const WCHAR* ) override {}
  BOOL bImprimeCodeBarre(CParamCodeBarre* , double , double , double , double ) override { return 0; }
  void vEmetBlocHtml(CCmd* , IPrnElement* , DWORD ) override {}
  double dHauteurImageValeur(IObjetImage* ) override { return 0.0; }
  double dHauteurImage(const STDescripteurImage* ) override { return 0.0; }
  double dHauteurImageFichier(const WCHAR* ) override { return 0.0; }
  double dLargeurImageValeur(IObjetImage* ) override { return 0.0; }
  double dLargeurImage(const STDescripteurImage* ) override { return 0.0; }
  double dLargeurImageFichier(const WCHAR* ) override { return 0.0; }
  void vImprimeImage(CImageExt* , int , const WCHAR* , const WCHAR* , double , double ) override {}
  void vSelectionnePoliceDesc(const CSourceTexteContenu* , const RECT* , int ) override {}
  void vDessineImageContenu(const CSourceImageContenu* , const RECT& , const RECT* ) override {}
  void vDessineCadreStyle(const CStyleBordureContenu* , const RECT& ) override {}
  void vDessineFondStyle(const CFondContenu* , const RECT& ) override {}
  int nGetIdPolice(const CDescPolice* , BOOL ) override { return 0; }
  void vSetModeSurface(int ) override {}
  // The image loaders hand out null, that is, no image.
  CImageExt* pclChargeImageDescripteur(const STDescripteurImage* , int , int , double , double , double , double , double , double , double , double , double , double , double , double , double ) override { return nullptr; }
  CImageExt* pclChargeImageFichier(const WCHAR* , int , int , double , double , double , double , double , double , double , double , double , double , double , double , double ) override { return nullptr; }
  CImageExt* pclChargeImageValeurMode(IObjetImage* , int , double , double , double , double , double , double , double , double ) override { return nullptr; }
  CImageExt* pclChargeImageDescripteurMode(const STDescripteurImage* , int , double , double , double , double , double , double , double , double ) override { return nullptr; }
  CImageExt* pclChargeImageFichierMode(const WCHAR* , int , double , double , double , double , double , double , double , double ) override { return nullptr; }
  int nImprimeTexteMultiligne(CCmd* , const WCHAR* , BOOL , double , double , BOOL , int , int , double* , double* , int* , int , int , int , int ) override { return 0; }
  void vSauteLignesSimule(int , int , double* , double , double , double* , int* ) override {}
  void vDecritZoneTexte(CCmd* , void* , RECT* , int* , int* ) override {}
  BOOL bGetTailleImage(const WCHAR* , int*) override { return 0; }
  double dMesureTexteUtile(const WCHAR* , BOOL , int ) override { return 0.0; }

  // Returns a copy made under the lock, so the caller can walk through it while the worker goes on
  // adding entries.
  std::vector<STAppelSortie> Appels() {
    std::lock_guard<std::mutex> verrou(m_cs);
    return m_tabAppels;
  }
  // Names in call order, repeats included. The loop runs over a temporary copy, which the
  // range-for keeps alive until it ends.
  std::vector<std::string> Operations() {
    std::vector<std::string> tab;
    for (auto& a : Appels()) tab.push_back(a.sOperation);
    return tab;
  }
  // Each comparison adds 0 or 1. Every call takes a new copy of the log, so two counts made while
  // the worker runs may describe different moments.
  size_t nCompte(const std::string& sOperation) {
    size_t n = 0;
    for (auto& a : Appels()) n += a.sOperation == sOperation;
    return n;
  }

  BOOL m_bDebutDocumentReussit = TRUE;
  BOOL m_bPret = TRUE;
  double m_dLargeurUtile = 190.0;
  int m_nStyleQuiLeve = -12345;  // a line of this style raises
  int m_nCodeLeve = 1;
  BOOL m_bArretLeve = TRUE;
  int m_nAttenteMs = 0;
  std::atomic<bool>* m_pbDetruite = nullptr;

 private:
  // Private and not virtual: a derived recorder cannot write to this log and has to keep its own.
  // The lists are taken by value and moved into the entry.
  void Note(const char* psz, std::vector<double> ad = {}, std::vector<long> an = {}) {
    std::lock_guard<std::mutex> verrou(m_cs);
    m_tabAppels.push_back({psz, std::move(ad), std::move(an), std::this_thread::get_id()});
  }

  // Guards m_tabAppels and nothing else.
  std::mutex m_cs;
  std::vector<STAppelSortie> m_tabAppels;
  // Borrowed from the job; null until bDebutDocument supplies it.
  CSemaphore* m_pclSemaphore = nullptr;
};
