// The print interface object of the process: holds the process's print job and forwards the
// print calls to it. The host and the report side reach it through the query proxy (kind 30),
// which creates it on first request and counts its users.
//
// Operations whose job side is not part of this object yet answer as they do without an output.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "foundation/errors/CXError.h"
#include "outputs/base/COutput.h"
#include "print/interface/IImpression.h"
#include "print/job/CPrint.h"

class CDescPolice;
class CKLMemoImage;
class CTString;
struct STPolice;

class CInterfPrn : public IImpression {
 public:
  CInterfPrn();
  ~CInterfPrn() override;
  CInterfPrn(const CInterfPrn&) = delete;
  CInterfPrn& operator=(const CInterfPrn&) = delete;

  uint32_t nGetVersionInterface() override { return 24; }
  uint32_t nGetVersion() override { return 22; }
  uint32_t nGetNumeroModule() override { return 9; }

  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  BOOL bInit(uintptr_t nContexte, IVMPrincipal* pclHote) override { return bInitEx(nContexte, pclHote, &m_clErreurInit); }
  void vRelease() override { CInterfPrn_vRelease(); }
  BOOL bSetParametre(const WCHAR* pszParametre) override;
  BOOL bParametreImprimante() override;
  BOOL bSelectionneImprimante(const WCHAR* pszImprimante, int nDrapeau) override;
  BOOL bConfigureImprimante(int nMode) override;
  BOOL bSetIdentifiantImprimante(int nValeur) override;
  BOOL bReglageImprimanteBool(int nValeur) override;
  BOOL bLitInfoImprimante(WCHAR* pszTampon, int nTaille, int nQuoi) override;
  BOOL bReinitialise() override;
  int nReglageSortie(int a, int b, BOOL bImprimante) override;
  BOOL bSetPositionY(double dY) override;
  double dGetPositionY() override;
  BOOL bSetPositionX(double dX) override;
  double dGetPositionX() override;
  BOOL bPositionneSautPage(int nPosition) override;
  BOOL bChoisitDestination(IVM* pclContexte, int nCode, const WCHAR* pszNom, int nValeur, int a, int b, int c,
                           int d) override;
  BOOL bFinDocument() override { CPrint* pclJob = pJob();
    if (!pclJob->EnsureOutput(FALSE)) return FALSE;
    return pclJob->bFinDocument(); }
  BOOL bVideFile() override { CPrint* pclJob = pJob();
    if (!pclJob->EnsureOutput(FALSE)) return FALSE;
    return pclJob->bVideFile(); }
  BOOL bSautPage() override { return bOuvreSortie() && pJob()->bSautPage(); }
  double dGetLargeurUtile(int nIdPolice) override;
  double dGetHauteurUtile(int nIdPolice) override;
  BOOL bSetMarges(double dHaut, double dGauche, double dBas, double dDroite) override;
  double dUniteVersMm(int nAxe, int nValeur) override;
  int nMmVersUnite(int nAxe, double dLongueur) override;
  int nSetNumeroPage(int nValeur) override;
  BOOL bEstAnnule() override { return pJob()->bEstAnnule(); }
  int nReserve33(int, const WCHAR*, const WCHAR*) override { return 0; }
  BOOL bDocumentTermine() override { return pJob()->bDocumentTermine(); }
  BOOL bEchecImpression() override { return pJob()->bEchecImpression(); }
  BOOL bSelectPolice(int nIdPolice) override;
  int nCreePolice(int nIdPolice, int nTaille, int a, int b, int c, int d) override;
  int nCreePoliceNom(int nIdPolice, int nTaille, int nAttribut, const WCHAR* pszNom, int a, int b) override;
  int nCreePoliceSurface(int nIdPolice, int a, const WCHAR* pszNom, int b, int c, int d) override;
  double dMesureElementDefaut(const WCHAR* pszTexte, int nIdPolice) override;
  double dMesureElement(const WCHAR* pszTexte, int nIdPolice) override;
  double dMesureTexteRicheLargeurDefaut(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur) override;
  double dMesureTexteSimple(const WCHAR* pszTexte) override;
  double dMesureTexteRiche(const WCHAR* pszTexte, int nGenre, int nPremier, int nDernier, double dLargeur) override;
  void vSetModeInfoDC(int nValeur) override;
  int nGetPoliceCourante() override;
  BOOL bImprimeTexteMultiligne(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bMultiligne) override;
  BOOL bImprimeTexteZone(const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2, DWORD dwAlignement, int nPremier, int nDernier) override;
  int nReserve49(const WCHAR*, int, int, double, double, double, double) override { return 0; }
  BOOL bTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double dEpaisseur) override { return bOuvreSortie() && pJob()->bTrait(a, b, dX1, dY1, dX2, dY2, dEpaisseur); }
  BOOL bTraitHorizontal(int a, int b, double d1, double d2, double d3) override;
  BOOL bTraitVertical(int a, int b, double d1, double d2, double d3) override;
  BOOL bDessineTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double d) override;
  BOOL bRectangleTexte(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, double dX1, double dY1, double dX2, double dY2, double dStylo) override;
  BOOL bRectangleCadre(int a, int b, int nStyle, int d, double dX1, double dY1, double dX2, double dY2, double dStylo) override { // each corner goes to the job second coordinate first
    return bOuvreSortie() && pJob()->bRectangleCadre(a, b, nStyle, d, dY1, dX1, dY2, dX2, dStylo); }
  double dMesureTexteX(IVM* pclContexte, const WCHAR* pszTexte) override;
  double dMesureTexteY(IVM* pclContexte, const WCHAR* pszTexte) override;
  BOOL bImprimeImage(int a, int b, int c, int nAffichage, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override;
  BOOL bImprimeImageMemoire(IVM* pclContexte, const WCHAR* pszNom, int nAffichage, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override;
  void SetModeImage(int nValeur) override { pJob()->SetModeImage(nValeur); }
  BOOL bCodeBarre(const WCHAR* pszValeur, int nType, int e, double dX1, double dY1, double dX2, double dY2) override;
  void SetZoneImpression(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double dHaut, double dGauche, double dBas, double dDroite) override;
  BOOL bDebutImpressionParams(IVM* pclContexte, void* pContexteRapport, const WCHAR* pszNom, PFNHautDePage pfnHautDePage,
                              PFNBasDePage pfnBasDePage, DWORD dwOptions, const WCHAR* pszTexte2, BOOL bTotalPages,
                              int nMot, double dReserveBas, double d1, double d2) override;
  BOOL bImprimeElement(IPrnElement* pclElement, int nOption, double* pdY, double dEcart) override {
    return bOuvreSortie() && pJob()->bImprimeElement(pclElement, nOption, pdY, dEcart);
  }
  double dReserve65() override { return 0.0; }
  BOOL bTientDansPage(IPrnElement* pclElement) override { return pJob()->bTientDansPage(pclElement); }
  BOOL bSautPageMoteur() override { return pJob()->bSautPageMoteur(); }
  BOOL bFinImpression() override { int nCode = 0;
    return nFinImpressionErreur(&nCode); }
  void vAnnule() override { pJob()->Abort(FALSE); }
  double dGetDecalageY() override;
  double dGetDecalageX() override;
  double dGetHauteurPage() override;
  double dGetLargeurPage() override;
  void SetContexteAppel(int nIdAppelant, IVM* pclContexte) override { pJob()->SetCallContext(nIdAppelant, pclContexte, TRUE); }
  void SetReserveBasPage(double dHauteur) override { pJob()->SetReserveBasPage(dHauteur); }
  BOOL bListeImprimantes(WCHAR* pszTampon, int nTaille, int nQuoi, int nPartie, int nMode) override;
  void vArreteImpression() override { pJob()->ArreteEtFerme(); }
  int nImprimeLien(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3) override;
  void vActiveOptionImprimante() override { pJob()->SetMotSpooler(1); }
  void vSetCouleurFond(COLORREF nCouleur) override { pJob()->vSetCouleurFond(nCouleur); }
  int nGetErreur(int* pnCode) override { return pJob()->bEstAnnule(pnCode); }
  int nFinImpressionErreur(int* pnCode) override { CPrint* pclJob = pJob();
    BOOL bResultat = pclJob->EndJob(pnCode);
    return pclJob->pGetErreur()->nGetNiveau() == 1 ? bResultat : 0; }
  int nImprimeLienEx(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3, const WCHAR* pszTexte4) override;
  BOOL bRectangleTexteEx(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, double dX1, double dY1, double dX2, double dY2, double dStylo, int nBordure) override;
  int nGetValeurJob() override;
  int nReserve86() override { return 0; }
  BOOL bSetParametreDefaut(const WCHAR* pszParametre) override;
  BOOL bSortieHTML() override { COutput* pclSortie = pJob()->pGetSortieCourante();
    return pclSortie != nullptr && CPrint::bEstSortieFlux(pclSortie->nGetType()); }
  int nCreePoliceNomEx(int nIdPolice, int nTaille, int nAttribut, const WCHAR* pszNom, int a, int b, int nDernier) override;
  void SetPositionYEtat(double dY) override;
  void SetPositionXEtat(double dX) override;
  // destination kinds this library does not handle: the caller reports the 0
  int nChoisitDestinationNonGereeEx(IVM*, int, const WCHAR*, const WCHAR*, int) override { return 0; }
  int nChoisitDestinationNonGeree(IVM*, int, const WCHAR*, const WCHAR*, const WCHAR*) override { return 0; }
  BOOL bSynchroPolicesPage() override { return TRUE; }
  int nRafraichitDriver() override;
  int nReserve96() override { return 0; }
  BOOL bOptionsPDFSimple(DWORD dwOptions, const WCHAR* pszTexte) override;
  void RestreintMasqueOptions(DWORD dwBits) override { SetMasqueOptions(dwBits, 1); }
  BOOL bPolygone(const STPointMM* pstPoints, int nPoints, int a, int b, int nStyle, int d, double dStylo) override;
  BOOL bOptionsPDFUtilisateur(DWORD dwOptions, const WCHAR* pszTexte, int nNombre) override;
  int nGetDestination() override;
  int nReserve102() override { return 0; }
  void vSetOptionDebutDocument(int nValeur) override { pJob()->SetOptionDebutDocument(nValeur); }
  BOOL bChoisitDestinationEx(IVM* pclContexte, int nIdAppelant, int nCode, const WCHAR* pszNom) override;
  void vReserve105() override {}
  // The notices around nested work (a report printed again, a click's process): the opening one
  // gives the nested work a job of its own, the closing one releases it and the calling job is
  // current again, with all it printed.
  BOOL bReserve110Defaut(int, int, int) override { return __bOuvreJobImbrique(); }
  BOOL bLibereJobs() override { return __bLibereJobs(); }
  const WCHAR* pGetDernierMessage() override { return pGetMessages(-1); }
  CXError* pGetErreurJob() override { return pJob()->pGetErreur(); }
  BOOL bReserve110(int, int, int, int) override { return __bOuvreJobImbrique(); }
  void SetObjetExterne(void* pObjet, int /*nDrapeau*/) override { pJob()->SetObjetExterne(static_cast<IVM*>(pObjet)); }
  void vReserve112() override {}
  void vSetValeurImage(int nValeur) override { pJob()->SetValeurImage(nValeur); }
  void vActualiseInfoDC() override;
  void vActiveModeEtat() override { pJob()->SetModeEtat(TRUE); }
  BOOL bOptionsPDF(DWORD dwOptions, const char* pszTexte1, const char* pszTexte2, int nNombre) override;
  BOOL bGetProprieteFormatPage(CAny* pclValeur, int nPropriete) override;
  int nProprieteFormatPage(int nPropriete, const CAny* pclValeur) override;
  int nProprieteFormatPageChaine(int nPropriete, const WCHAR* pszTexte) override;
  int nProprieteFormatPageEntier(int nPropriete, int nValeur) override;
  void SetHauteurUtileMoteur(int /*nValeur*/, double dHauteur) override { pJob()->SetHauteurUtileMoteur(dHauteur); }
  void vReserve122() override {}
  void vReserve123() override {}
  void SetMasqueOptions(DWORD dwBits, int nMode) override { pJob()->SetMasqueOptions(dwBits, nMode); }
  void vReserve125(BOOL) override {}
  void vSetOptionPasses(int nValeur) override { pJob()->SetOptionPasses(nValeur); }
  void vSetValeur127(int nValeur) override { pJob()->SetValeur127(nValeur); }
  double dMesureTexteRicheLargeurEx(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur, int nLangue) override;
  double dMesureElementEx(const WCHAR* pszTexte, int nIdPolice, int nLangue, int nDrapeau) override;
  void SetZoneImpressionEx(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double dHaut, double dGauche, double dBas, double dDroite) override;
  BOOL bGetMarges(double adMarges[4]) override;
  BOOL bDebutImpression(IVM* pclContexte, const STInfoImpression* pstInfo) override;
  int nGetColonneCourante() override { return pJob()->nGetColonneCourante(); }
  void SetPasseMoteur(int nValeur) override { pJob()->SetPasseMoteur(nValeur); }
  const WCHAR* pGetMessages(int nSelecteur) override {
    return nSelecteur == -1 ? pJob()->GetFichierProduit().pszGetTexte() : u"";
  }
  BOOL bInitEx(uintptr_t nContexte, IVMPrincipal* pclHote, CXError* pclErreur) override { return __bInitEx(nContexte, pclHote, pclErreur); }
  int nReserve137(const WCHAR*, const WCHAR*, CXError*) override { return 0; }
  void SetNbColonnes(int n) override { pJob()->SetNbColonnes(n); }
  BOOL bColonneOuPageSuivante() override { return pJob()->bColonneOuPageSuivante(); }
  int nReserve140() override { return 0; }
  int nReserve141() override { return 0; }
  void vReserve142() override {}
  double dMesureHTML(const char* pszTexte, int nIdPolice, double dLargeur) override;
  double dMesureContenuExDefaut(double dLargeur, const CXYString<char>& sRTF, int nMot, IAddRefRelease** ppclRendu) override;
  double dMesureContenu(double dLargeur, const CContenuHTML* pclContenu, int nMot) override;
  void SetNbPagesEnLargeur(int n) override { pJob()->SetNbPagesEnLargeur(n); }
  BOOL bInitialiseExport() override;
  void vSelectionneImprimanteEnAttente() override;
  void vFermeJob() override { CPrint* pclJob = pJob();
    pclJob->WaitWorkerIdle(0);
    pclJob->CloseJob(); }
  BOOL bGetNomImprimante(WCHAR* pszNom, int nTaille) override;
  BOOL AjouteImageFondCourante(CImageExt* pclImage) override { return pJob()->AjouteImageFondCourante(pclImage); }
  BOOL bDocumentCommence() override { return pJob()->bDocumentCommence(); }
  BOOL bOptionsPDFDefaut() override;
  BOOL bOptionPDF40() override;
  BOOL bIndicateurJob() override;
  int nReserve156() override { return 0; }
  int nAjouteZoneMoteur(void* pObjet) override { return pJob()->nAjouteZoneMoteur(pObjet); }
  double dMesureContenuEx(double dLargeur, const CXYString<char>& sRTF, int bOption, int nMot,
                          IAddRefRelease** ppclRendu) override;
  BOOL bImprimeImageMode(void* pObjetImage, int nAffichage, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override;
  BOOL bImprimeImageModeEx(void* pObjetDessin, int nAffichage, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override;
  double dMesureTexteRicheLargeur(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur, int nGenre) override;
  int nSetProprieteFormatPage(int nPropriete, const CAny* pclValeur, int nDrapeau) override;
  int nSetProprieteFormatPageChaine(int nPropriete, const WCHAR* pszTexte, int nDrapeau) override;
  int nSetProprieteFormatPageEntier(int nPropriete, int nValeur, int nDrapeau) override;
  IFormatPage* pCreeFormatPage(int a, int b, int nOrientation) override;
  int nSetProprieteFormatPageDefaut(IFormatPage* pclFormat, int nPage) override;

  // Called by the print component: the job's text options, its value and the text of a named
  // destination.
  void SetOptionsJob(DWORD dwBits, int nValeur) { pJob()->SetOptionsJob(dwBits, nValeur); }
  void SetOptionTexte(int nBit, const WCHAR* pszTexte) { pJob()->SetOptionTexte(nBit, pszTexte); }
  void SetValeurJob(int nValeur) { pJob()->SetValeurJob(nValeur); }
  void SetNomDestination(const WCHAR* pszNom) { pJob()->SetNomDestination(pszNom); }
  // Called by the print component: fonts given by a font record (found, or made under a new
  // id); without an output 0, -1.0 or the empty text.
  BOOL bSelectPoliceLogFont(const STPolice* pstPolice);
  double dGetLargeurUtilePolice(const STPolice* pstPolice);
  double dGetHauteurUtilePolice(const STPolice* pstPolice);
  const WCHAR* pFormateSequencePoliceDesc(CTString& clSortie, const STPolice* pstPolice);
  // The font description of a font record: a negative height is pixels at 96 dpi, a positive one
  // points, 0 the default size; the record's extra word adds style bits.
  static void DescriptionPolice(const STPolice& stPolice, CDescPolice& clDescription);
  // Called by the print component: an image memo's or an image value's width and height (mm) on
  // the measuring output; 0.0 without an output.
  double fMesureImageX(CKLMemoImage* pclMemo);
  double fMesureImageY(CKLMemoImage* pclMemo);
  double fMesureTexteXUnite(void* pclImage);
  double fMesureTexteYUnite(void* pclImage);

  // Called by the print component: a rounded rectangle of the exports, and a barcode of the
  // language (a typed value holding a barcode object) that the host's barcode object reads and
  // checks first (a refusal is a warning in the record).
  BOOL bRectangleHTML(int a, int b, int nStyle, int d, double dX1, double dY1, double dX2, double dY2, double d5,
                      double d6, double d7);
  BOOL bAjouteCodeBarreHote(const CAny& clValeur, CXError* pclErreur, double dX1, double dY1, double dX2, double dY2);
  // Called by the print component: a graphic object printed for a document part (refused with
  // error 90038 while the job's indicator is set), and a host drawing printed alone to a PDF file.
  BOOL bImprimeObjetGraphique(int nIndice, ISignaturePDF* pclObjet, CXError* pclErreur);
  BOOL bImprimeDessin(const WCHAR* pszNom, ISignaturePDF* pclDessin, CXError* pclErreur);
  // Called by the print component: a formatted (HTML) text in a rectangle; answers the number of
  // characters that fit, from the first one (1-based).
  int bAjouteZoneCliquable(const char* pszTexte, int nPremier, int nOption, double dX1, double dY1, double dX2,
                           double dY2);

  // Whether the current job has an output ready (reported when not).
  BOOL bOuvreSortie() { return pJob()->EnsureOutput(TRUE); }
  // The current job; when none is left (all released), a new one is made and becomes current.
  CPrint* pJob();
  CPrint* pGetJobCourant() const { return m_pclJob; }
  int nGetNbJobs() const { return m_tabJobs.nGetNombre(); }

 private:
  BOOL __bInitEx(uintptr_t nContexte, IVMPrincipal* pclHote, CXError* pclErreur);
  BOOL __bLibereJobs();
  BOOL __bOuvreJobImbrique();
  // Makes a job, current and in the list; null when it cannot be made.
  CPrint* __pCreeJob();
  static void CInterfPrn_vRelease();

  CPrint* m_pclJob = nullptr;
  int m_nJobsImbriques = 0;  // jobs opened by the notices of nested work, not yet released
  CTTableauPtr_vRelease<CPrint> m_tabJobs{20};
  uintptr_t m_nContexte = 0;
  IVMPrincipal* m_pclHote = nullptr;
  _CXErrorModule9 m_clErreurInit;
  // The record the page-format property operations fill and hand to the job.
  STParamPrinter m_stFormatPage;
};

// The process's print interface: made on the first request, one more user for each request.
IImpression* PRN_pclQueryInterfPrn();
// The print jobs' worker threads that wait for work end (those running end after their run), so
// that the library can be stopped once they have left.
void PRN_ArreteTravailleursAuRepos();
// Current users of the process's print interface (0 when it does not exist).
int PRN_nGetRefInterfPrn();
