// The component object of the report module: the bodies of the language's report functions
// and what a report run keeps across calls (the print interface, the print driver of the run
// in progress, the values bound to the last printed report, the calling host context).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/components/CKLLibrary.h"
#include "foundation/values/CAny.h"
#include "foundation/strings/CXYString.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/printing/component/CAccesCodeEtat.h"
#include "report/printing/printers/STRefObjetHote.h"
#include "report/printing/driver/IComposanteImpression.h"

class CBigImpression;
class CBlocExe;
class CChampExe;
class CEtatExe;
class CImprimeEtat;
class CKLMemoImage;
class IPersistanceHote;
struct STInfoEtatGroupe;
class CTString;
class IImprimeurEnchainement;
class IImpression;
class IVM;
struct STDemandeDescription;
struct STTableDevises;

class IAddRefRelease;

// Builds a report's content from a table control (the control's object, two texts of the call,
// the group member printing); installed by the module that builds such reports, null until then.
using PFNConstruitEtatSurTable = BOOL (*)(CEtatExe* pclEtat, const WCHAR* pszTable, IAddRefRelease* pclTable,
                                          const WCHAR* pszTexte1, const WCHAR* pszTexte2,
                                          STInfoEtatGroupe* pclInfoGroupe, CXError* pclErreur);
extern PFNConstruitEtatSurTable ETAT_pfnConstruitEtatSurTable;

// Makes the printer of a document report on the run's driver (the report's reference passes to
// it); installed by the document printer, null until then.
class CEtatPourTT;
class IComposanteImpression;
using PFNCreeImprimeDocument = CImprimeEtat* (*)(CBigImpression* pclImpression, IComposanteImpression* pclComposante,
                                                 IImpression* pclImpressionJob, CEtatPourTT* pclEtat);
extern PFNCreeImprimeDocument ETAT_pfnCreeImprimeDocument;

// The load mode the next description request passes (3 unless the host asks otherwise); back
// to 3 after every failed load and every print.
extern uint32_t g_nModeChargement;
inline constexpr uint32_t MODE_CHARGEMENT_DEFAUT = 3;

inline constexpr uint32_t ERR_ETAT_EN_TETE = 210046;
inline constexpr uint32_t ERR_PAS_DE_PAGE_EN_COURS = 210040;
inline constexpr uint32_t ERR_PAS_DE_COPIE_EN_COURS = 210093;
inline constexpr uint32_t ERR_NUMERO_COPIE_HORS_PAGE = 210082;
inline constexpr uint32_t ERR_SUBSTITUTION_SANS_ETAT = 210025;
inline constexpr uint32_t ERR_GROUPE_NOM_INCONNU = 210112;
inline constexpr uint32_t ERR_GROUPE_NUMERO_HORS_BORNES = 210113;
inline constexpr uint32_t ERR_GROUPE_NUMERO_TROP_GRAND = 210114;
inline constexpr uint32_t ERR_ETAT_PAS_PREMIER = 210038;
inline constexpr uint32_t ERR_ETAT_EN_BOUCLE = 210055;
inline constexpr uint32_t ERR_SOURCE_NON_OUVERTE = 210015;
// What the host is told when the code cancels its run.
inline constexpr int INFO_IMPRESSION_ANNULEE = 13;
inline constexpr uint32_t ERR_CHAMP_SANS_ETAT = 210064;
inline constexpr uint32_t ERR_CHAMP_INTROUVABLE = 210074;
inline constexpr uint32_t ERR_CHAMP_SOURCE_ABSENT = 210065;
inline constexpr uint32_t ERR_CHAMP_NOM_PRIS = 210066;
inline constexpr uint32_t ERR_HORS_COMPOSITE = 210095;
inline constexpr uint32_t ERR_SOUS_ETAT_INTROUVABLE = 210096;
inline constexpr uint32_t ERR_SOUS_ETAT_AUTRE_SOURCE = 210099;
inline constexpr uint32_t ERR_SANS_ENCHAINEMENT = 210107;
inline constexpr uint32_t ERR_ENCHAINEMENT_ABSENT = 210110;
inline constexpr uint32_t ERR_HORS_DEBUT_IMPRESSION = 210117;
inline constexpr uint32_t ERR_TABLE_INCONNUE = 210010;
inline constexpr uint32_t ERR_DOCUMENT_ABSENT = 210133;
// No printer serves the report's type code.
inline constexpr uint32_t ERR_TYPE_ETAT_SANS_IMPRIMEUR = 210134;
// The level that tells the host a function is not available here.
inline constexpr uint32_t NIVEAU_NON_DISPONIBLE = 0x40000010;

// Gives back one hold of the host's object gateway (the argument is not used).
void ETAT_LibereObjGate(uintptr_t nIgnore);
// Gives back one reference of the object held there, when there is one.
void ETAT_LibereObjetRef(IAddRefRelease** ppclObjet);

class CComposanteEtat : public CKLLibrary, public IComposanteImpression, public IContexteExecutionEtat {
 public:
  // The print interface is the host's "Impression" component, asked for at initialisation and
  // started with the host handle; the tests give their own.
  explicit CComposanteEtat(IImpression* pclImpression = nullptr, uintptr_t nHandleHote = 0);
  ~CComposanteEtat() override;

  uint32_t nGetNumeroModule() override { return 21; }
  void* pclGetValeurIndice(uint32_t nIndice) override;
  BOOL bInitComposante(uintptr_t, uintptr_t) override;
  void TermineComposante(uintptr_t, uintptr_t) override;
  IImpression* pclGetImpressionJob() const { return m_pclImpressionJob; }

  // --- IComposanteImpression -------------------------------------------------------------------
  CXError* pclGetErreur() override { return CKLLibrary::pclGetErreur(); }
  IVM* pclGetContexteAppel() override { return pclVM(); }
  int nGetIdContexteAppel() override;
  BOOL bOuvreEtatDansImpression(const WCHAR* pszNom) override { return __OuvreEtat(pszNom, nullptr, 0, nullptr, TRUE); }
  CEtatExe* pclOuvreEtatPartie(const WCHAR* pszNom) override {
    CEtatExe* pcl = nullptr;
    return __OuvreEtat(pszNom, nullptr, 0, &pcl, FALSE) ? pcl : nullptr;
  }
  void LibereContexteEtatPartie(CEtatExe* pclEtat) override;
  IVM* pclGetVMRefHote() override { return m_pclVMRef; }
  const STRefObjetHote* pstGetRefHoteAppel() override { return &m_stRefHote; }
  void AcquiertObjGate() override;
  void LibereObjGate() override { ETAT_LibereObjGate(0); }

  // --- loading and opening --------------------------------------------------------------------------
  // A new report with one reference for the caller, or null with the error set. sNom becomes the
  // report's own name.
  CEtatExe* pclChargeEtat(CXYString<WCHAR>& sNom, uintptr_t* pnMotHote1, uintptr_t* pnMotHote2);
  // The parameters go to the run with the report. bDemandeContexte asks for a database context
  // of the report's own; without bCreeContexte the report keeps the one it has.
  BOOL __OuvreEtat(const WCHAR* pszNom, const CAny* pParametres, int nParametres, CEtatExe** ppclEtat,
                   BOOL bAjoute, BOOL bDemandeContexte = TRUE, BOOL bCreeContexte = TRUE);
  BOOL bInitSourceEtat(CEtatExe* pclEtat, BOOL bImprimeMaintenant);
  // The trailing arguments from the first one after the syntax's fixed ones; omitted ones
  // ("#NOPARAM#") arrive empty. The caller deletes the array (delete[]).
  void __CollecteParametres(int* pnNombre, CAny** ppParametres, BOOL bSeul, int nNumero);

  // --- report functions --------------------------------------------------------------------------
  CAny ImprimeEtat(const WCHAR* pszNom);                                   // 1
  void ImprimeEtatParam(const WCHAR* pszNom);                              // 5
  void ImprimeEtatParam2(const WCHAR* pszNom, const WCHAR* pszOptionA);     // 13
  void ImprimeEtatParam3(const WCHAR* pszNom, int nOptionB, const WCHAR* pszOptionA);
  BOOL bConfigureImprimanteEtat(const WCHAR* pszNom);                      // 19
  BOOL bParametreImprimanteEtat(const WCHAR* pszNom);                      // 20
  int nGetEtatImpression();                                                // 7
  double dGetHauteurRestante();                                            // 8
  // 10: the run's report names joined by TAB; empty without a run.
  CXYString<WCHAR> GetListeChaines();
  void InitEnchainement();                                                 // 27
  void ImprimeEnchainement();                                              // 28
  void AjouteEtatEnchainement(const WCHAR* pszNom);                        // 30
  void RazNombrePages();                                                   // 36
  void SetReserveBasDePage(BOOL bReserve);                                 // 14
  // 31: "AAAAMMJJ" then an optional "HHMMSS" and thousandths; the empty text returns to the
  // local clock, a text that does not read as a date too.
  void SetDateDuJour(const WCHAR* pszDateHeure);
  // 15: a copy of a field of the running report under a new name (x, y in mm, -1 keeps them);
  // null on failure.
  CChampExe* pclDupliqueChamp(const WCHAR* pszSource, const WCHAR* pszNouveau, double dX = -1.0, double dY = -1.0);
  BOOL bExisteChamp(const WCHAR* pszNom);                                  // 16
  // The integer the host gives for a dotted name it knows (an element of a window), 0 when
  // none.
  int bEvalueNomHote(const WCHAR* pszNom);
  // 18: the index-th field (from 1) of the group of that name, or of the whole report when it
  // is the running report's name; the empty pair (empty name, no field) otherwise.
  // 35: from the report's own start-of-print process, its content is built from the named table
  // control of the calling window.
  void bConstruitEtatSurTable(const WCHAR* pszTable, const WCHAR* pszTexte1, const WCHAR* pszTexte2);
  // The report of the calling code (the report itself, or the report of its block or field), or
  // null when the code calling is no report's.
  CEtatExe* pclEtatObjetAppelant();
  // 26: the sub-report of a running composite report reads the named report.
  void SetSourceSousEtat(const WCHAR* pszNom, const WCHAR* pszSource);
  // 25: the call's trailing arguments feed the sub-report.
  void InitSourceSousEtat(const WCHAR* pszNom);
  // The sub-report of that dotted name below the start, else in the run's reports from the top
  // of the stack down (the printer holding it goes to ppclImprimeur); null when none.
  CEtatExe* pclChercheElementParNom(const WCHAR* pszNom, CEtatExe* pclDepart, CImprimeEtat** ppclImprimeur);
  void GetChampGroupe(const WCHAR* pszNomObjet, int nIndice, CTString& sNom, CChampExe** ppclChamp);
  // 18 for the host: the pair as a result of two values (its handle), the object being the host
  // facade of a group or of the report.
  int nGetChampGroupe(void* pclObjet, int nIndice, int nOption);
  // The result of two values: the name as text, the field's facade (null when none).
  int __nValeurChamp(const WCHAR* pszNom, CChampExe* pclChamp);
  void SupprimeChamp(const WCHAR* pszNom);                                 // 17
  // 6: block A prints as block B from now on; an empty B, B being A, or B already printing as A
  // undoes the substitution.
  void SubstitueBloc(const WCHAR* pszBlocA, const WCHAR* pszBlocB);
  void EnvoieBlocsEnAttenteFinPage();                                      // 2
  void EnvoieBlocsEnAttenteCopie();                                        // 24
  // 4: the block of that name, of the calling code's report when it prints, else of the
  // current report.
  void ImprimeBloc(const WCHAR* pszNom);
  void SautDePage();                                                       // 11
  void SautDePageSiHauteur(double dHauteur);                               // 12
  // 23: the copy of the page being made (from 1); -1 without a page in progress.
  int nGetNumeroCopie();
  void ArreteLectureEnregistrements();                                     // 3
  // 9: stops the run; without one of its own, the driver set from outside the functions.
  void AnnuleImpression();
  // 22: runs operation nNumero of a host object (the object's own operations are the ones it
  // admits); FALSE with the host's error when it did not run.
  BOOL bAppelleObjetHote(void* pclObjet, int nNumero);
  // 37 and 38: prints a document at once, on the run's driver when one is open; the document is
  // the host object's (first syntax) or its other part (second syntax).
  void AjouteObjetEnchainement(void* pclObjet);
  void AjouteObjetEnchainement2(void* pclObjet);
  // 39: the document joins the chain (opened when none is).
  void AjouteEtatObjetEnchainement(void* pclObjet);

  // --- report groups ------------------------------------------------------------------------------
  // 32: the report joins the run's group; its member number from 1, -1 when it could not open.
  int nAjouteEtatGroupe(const WCHAR* pszNom);
  // 33: the member's parameter text and object, by report name or by member number.
  void SetParametreEtat(const WCHAR* pszNom, const WCHAR* pszTexte, CKLMemoImage* pclObjet);
  void SetParametreEtatIndice(int nNumero, const WCHAR* pszTexte, CKLMemoImage* pclObjet);
  // 34: prints the group from the member of that name, or of that number (below 1: the member
  // remembered from the last time); the result value of the last member printed.
  CAny GetGroupeEtat(const WCHAR* pszNom);
  CAny GetGroupeEtatIndice(int nNumero);
  // The host's store of remembered choices, asked once; null when the host has none.
  IPersistanceHote* pclGetPersistance();
  // The member whose print is running inside function 1, else null.
  STInfoEtatGroupe* pclGetInfoGroupeCourant() const { return m_pclInfoGroupeCourant; }

  // --- state --------------------------------------------------------------------------------------
  CBigImpression* pclGetImpression() const { return m_pclImpression; }
  // The calling context of the body in progress that can start a run (the printers' reference:
  // the call's handle and the host's current object), and its calling VM, held; empty outside one.
  const STRefObjetHote& stGetRefHote() const { return m_stRefHote; }
  IVM* pclGetVMRef() const { return m_pclVMRef; }
  // A driver made outside the report functions, which function 9 stops when the component has
  // none of its own; not owned.
  void SetImpressionSecondaire(CBigImpression* pcl) { m_pclImpressionSecondaire = pcl; }
  // The host's context object of the last call that opened a report or a chain (not counted).
  void* pclGetObjetContexte() const { return m_pclObjetContexte; }
  // The host's exchange rates, fetched when a report is opened.
  STTableDevises* pclGetTableDevises() const { return m_pclTableDevises; }
  const CAny& clGetValeurLiee(int i) const { return m_tabValeursLiees[i]; }
  void ViderValeursLiees();
  // The chain entry index designates a printer of the run.
  BOOL bEntreeEnchainementValide() const;
  int32_t nGetEntreeEnchainement() const { return m_nEntreeEnchainement; }
  BOOL bEnchainementOuvert() const { return m_bEnchainementOuvert; }
  void SupprimeImpression();
  // A run detached while the report manager works inside it: the report functions then build
  // new runs; what those take is given back when the detached run is current again.
  struct STImpressionDetachee {
    CBigImpression* pclImpression = nullptr;
    int32_t nEntreeEnchainement = -1;
    BOOL bEnchainementOuvert = 0;
  };
  STImpressionDetachee stDetacheImpression();
  // For printing a chain or a document again while the calling run is detached: a chain of its
  // own in a new run (null when none can be made), a member of the earlier chain added to it
  // (its document, or the report of its name), and a document printed at once in a new run.
  IImprimeurEnchainement* pclOuvreEnchainementNeuf();
  void AjouteMembreEnchainement(CEtatExe* pclMembre);
  void FermeEnchainement() { m_bEnchainementOuvert = 0; }
  void ImprimeDocument(IAddRefRelease* pclDocument);
  // Deletes the run made since the detachment (with the report contexts it took) and makes the
  // detached run current again, with its chain entry.
  void RetablitImpression(const STImpressionDetachee& st);
  // The run a click process belongs to, which function 9 stops while the component has none of
  // its own.
  CBigImpression* pclGetImpressionSecondaire() const { return m_pclImpressionSecondaire; }
  // --- IContexteExecutionEtat: the process running in the host now (-1 when none) and its value,
  // set and put back by the process runner
  uint32_t nGetTraitementCourant() const override { return static_cast<uint32_t>(m_nTraitementCourant); }
  void SetTraitementCourant(uint32_t n) override { m_nTraitementCourant = static_cast<int32_t>(n); }
  uintptr_t nGetValeurTraitement() const override { return m_nValeurTraitement; }
  void SetValeurTraitement(uintptr_t n) override { m_nValeurTraitement = static_cast<uint32_t>(n); }
  // The running code's errors are the component's own, which the calling code is told of.
  CXError* pclGetErreurExecution() override { return CKLLibrary::pclGetErreur(); }
  // Reports opened for the calling code may make their host objects while a calling VM is there.
  uintptr_t nGetMotExecution() const override { return pclVM() != nullptr ? 1 : 0; }
  // The component's run, else the calling run a click process runs for, stops.
  void ArreteImpression() override;

 private:
  IVM* pclVM() const;
  BOOL __bAppelleDescription(STDemandeDescription& stDemande, IVM* pclVM, const WCHAR** ppszMessage,
                             uint32_t* pnErreur);
  void __ImprimeEtat(CAny& clResultat, const WCHAR* pszNom, BOOL bAjouteEnchainement);
  void __ImprimeEtatParam(const WCHAR* pszNom, const WCHAR* pszOptionA, int nOptionB);
  BOOL __bEnvoieFormatPage(const WCHAR* pszNom, CEtatExe** ppclEtat);
  void __ActualiseObjetContexte();
  // The document a host object hands over (its main or its other part), one reference held.
  static IAddRefRelease* __pclDocumentDe(void* pclObjet, BOOL bAutrePartie);
  void __AjouteEnchainement(IAddRefRelease* pclDocument, BOOL bAjouteEnchainement);
  void __AjouteObjetEnchainement(IAddRefRelease* pclDocument, BOOL bAjouteEnchainement);
  void __FinTraitement();
  // Prints a chain or a document at once for the caller installed as host reference: its report
  // keeps the caller's object and runs in the caller's context during the print (detached after);
  // a print from a page foot is nested in that page.
  void __ImprimePourAppelant(CImprimeEtat* pclImprimeur);
  // The host learns, from the error's level and the call's words, that the function is not
  // available here.
  void __SignaleNonDisponible();
  IImprimeurEnchainement* __pclEnchainement() const;
  // The run is over: nothing stacked, idle, cancelled or stopped.
  BOOL __bImpressionTerminee() const;
  // The sub-report of a running composite report, searched from the calling code's report, with the
  // errors when there is none; null without error when the calling code is no report's.
  CEtatExe* __pclSousEtatComposite(const WCHAR* pszNom);
  void __SetParametreEtat(STInfoEtatGroupe* pclInfo, const WCHAR* pszTexte, CKLMemoImage* pclObjet);
  void __GetGroupeEtat(CAny& clResultat, STInfoEtatGroupe* pclPremier);
  // Prints one member of the group in the run's job; FALSE when the print failed (the job's error
  // is then the component's).
  BOOL __bImprimeMembre(STInfoEtatGroupe* pclInfo, BOOL bReinit, BOOL bFormat, IPersistanceHote* pclPersistance,
                        const CXYString<WCHAR>& sNoms, CAny& clResultat);
  // The members the host chose while another was shown, after function 1 printed the first.
  void __ImprimeMembresEnAttente(CAny& clResultat);
  int __nNombreMembres() const;
  // The current printer of a page in progress, else null with that error (nothing and no error
  // when the run is cancelled or its page cannot end).
  CImprimeEtat* __pclImprimeurPageEnCours(uint32_t nErreur);
  // While the page header is made nothing may be placed: the run stops with error 210046.
  BOOL __bArreteSiEnTete();
  // The block of that name, else of that standard name; error 210011 when none.
  CBlocExe* __pclBlocParNom(CEtatExe* pclEtat, const WCHAR* pszNom);

  // For a body that can start a run: the calling context is the component's host reference
  // while it runs, and the previous one again on every way out (a nested call finds its own
  // caller, the outer call its own again).
  class CRefHoteInstallee {
   public:
    explicit CRefHoteInstallee(CComposanteEtat& clComposante);
    ~CRefHoteInstallee();
    CRefHoteInstallee(const CRefHoteInstallee&) = delete;
    CRefHoteInstallee& operator=(const CRefHoteInstallee&) = delete;

   private:
    CComposanteEtat& m_clComposante;
    STRefObjetHote m_stPrecedente;
    IVM* m_pclVMPrecedent;
  };

  IImpression* m_pclImpressionJob;
  uintptr_t m_nHandleHote;
  STRefObjetHote m_stRefHote;
  IVM* m_pclVMRef = nullptr;
  CAny m_tabValeursLiees[4];
  // what the host's code reaches of the reports this component runs
  CAccesCodeEtat m_clAccesCode{[](void* p) { return static_cast<CComposanteEtat*>(p)->m_pclImpression; }, this};
  int32_t m_nEntreeEnchainement = -1;
  int32_t m_nTraitementCourant = -1;
  uint32_t m_nValeurTraitement = 0;
  BOOL m_bEnchainementOuvert = 0;
  CBigImpression* m_pclImpression = nullptr;
  CBigImpression* m_pclImpressionSecondaire = nullptr;
  void* m_pclObjetContexte = nullptr;
  STTableDevises* m_pclTableDevises = nullptr;
  IPersistanceHote* m_pclPersistance = nullptr;
  STInfoEtatGroupe* m_pclInfoGroupeCourant = nullptr;
};
