// The report print driver: one object per print run. It owns the stack of report printers of
// the run, starts the print job of each report on the print interface, answers the layout
// engine's requests for page headers, footers and column headers, numbers the pages, registers
// the fonts of the run and hands out pooled print objects.
//
// It reaches the print job only through IImpression and the callbacks of the print-start record.
#pragma once
#include <atomic>
#include <cstdint>
#include <unordered_map>

#include "foundation/containers/CTTableau.h"
#include "foundation/dates/STDateHeureVM.h"
#include "foundation/strings/CTString.h"
#include "outputs/fonts/STPolice.h"
#include "outputs/elements/IPrnElement.h"
#include "outputs/elements/ITTableau.h"
#include "report/model/report/IImpressionEtat.h"
#include "report/printing/driver/CTabCallbacks.h"
#include "report/printing/driver/CPoolObjetsImpression.h"
#include "report/printing/groups/CDelegueGroupeEtat.h"

class CBlocExe;
class CChampExe;
class CEtatExe;
class CImageExt;
class CInfoImageFondEtat;
class CImprimeEtat;
class CPartieCleChamp;
class CPrnChampDeriv;
class IComposanteImpression;
class IImpression;
class IVM;
struct STInfoImpression;

// The printer factory: the printer class suits the report's type code. Installed by the report
// printers; null (no printer can be made) until then.
using PFNCreeImprimeEtat = CImprimeEtat* (*)(class CBigImpression* pclImpression, IComposanteImpression* pclComposante,
                                             CEtatExe* pclEtat, IImpression* pclImpressionJob, void* pclContexteRQ,
                                             const void* pParametres, int nIdAppelant);
extern PFNCreeImprimeEtat ETAT_pfnCreeImprimeEtat;

// Page header and page footer events: handlers may change the element list.
struct CEvtPostGenereHautBasDePageArgs {
  int32_t nType;  // 0 page header, 1 page footer
  CTTableauPtr<IPrnElement>* ptabElements;
  CImprimeEtat* pclImprimeur;
  int32_t nReserve;
  CBlocExe* pclBloc;
  class CBigImpression* pclImpression;
};

class IEvtHautBasDePageHandler {
 public:
  virtual void AddRef() = 0;
  virtual void Release() = 0;
  virtual void OnEvenement(CEvtPostGenereHautBasDePageArgs& stArgs) = 0;

 protected:
  ~IEvtHautBasDePageHandler() = default;
};

class CEvtProviderHautBasDePage {
 public:
  ~CEvtProviderHautBasDePage() { Vide(); }
  // Takes the caller's reference.
  void Ajoute(IEvtHautBasDePageHandler* pclHandler) {
    if (pclHandler != nullptr) m_tab.Ajoute(pclHandler);
  }
  // The last entry of that handler is released and removed; nothing when it is absent.
  void RemoveHandler(IEvtHautBasDePageHandler* pclHandler) {
    for (int i = m_tab.nGetNombre() - 1; i >= 0; --i) {
      if (m_tab[i] != pclHandler) continue;
      m_tab.Supprime(i);
      pclHandler->Release();
      return;
    }
  }
  int nGetNbHandlers() const { return m_tab.nGetNombre(); }
  void Declenche(CEvtPostGenereHautBasDePageArgs& stArgs) {
    for (int i = 0; i < m_tab.nGetNombre(); ++i) m_tab[i]->OnEvenement(stArgs);
  }
  void Vide() {
    for (int i = 0; i < m_tab.nGetNombre(); ++i) m_tab[i]->Release();
    m_tab.Libere();
  }

 private:
  CTTableauPtr<IEvtHautBasDePageHandler> m_tab;
};

class CBigImpression : public IImpressionEtat {
 public:
  // Run states (the report component may set others).
  enum : int32_t { ETAT_REPOS = -1, ETAT_EN_COURS = 0, ETAT_ANNULE = -2 };
  static constexpr int kPremierePolice = 1001;
  // Blocks of just under 4 MB.
  static constexpr size_t kTailleBlocChamps = 4 * 1024 * 1024 - 20;
  static constexpr size_t kTailleBlocCadres = 4 * 1024 * 1024 - 60;
  // A printed field's complement lives only until the field is emitted: few are held at once.
  static constexpr size_t kTailleBlocComplements = 256 * 1024;

  CBigImpression(IComposanteImpression* pclComposante, IImpression* pclImpression);
  virtual ~CBigImpression();
  CBigImpression(const CBigImpression&) = delete;
  CBigImpression& operator=(const CBigImpression&) = delete;

  // --- the engine's callbacks (slots 1 and 2) -------------------------------------------------------
  virtual ITTableau<IPrnElement*>* pclGetElementsPage(int bSuite);
  virtual void pclPageSuivante(double dHauteurLibre, IPrnElement** ppBas, IPrnElement** ppSecond,
                               IPrnElement** ppTroisieme, int* pbPlacementBas);

  // --- the printer stack --------------------------------------------------------------------------
  BOOL AjouteEtat(CEtatExe* pclEtat, const void* pParametres, int nIdAppelant);
  void AjouteImprimeur(CImprimeEtat* pclImprimeur);
  void RetireImprimeur(int nIndex);
  int nGetNbImprimeurs() const { return m_tabImprimeurs.nGetNombre(); }
  int nGetNbImprimeursEmpiles() const { return m_nImprimeursEmpiles.load(); }
  CImprimeEtat* pclGetImprimeur(int nIndex) const;
  CImprimeEtat* pclGetImprimeurCourant() const;
  CEtatExe* pclGetEtatCourant() const;
  CImprimeEtat* pclGetImprimeurReference() const;
  CImprimeEtat* pclGetImprimeurReferenceDirect() const;
  CEtatExe* pclGetEtatReference() const;
  CImprimeEtat* pclChercheImprimeur(const WCHAR* pszNom, BOOL* pbEnBas) const;
  CImprimeEtat* pclChercheImprimeurNom(const WCHAR* pszNom, BOOL* pbEnBas) const;
  BOOL bContientEtat(const WCHAR* pszNom) const;
  // The first printer from the top whose report runs its code in that host context, or null.
  CImprimeEtat* pclChercheImprimeurObjet(const IVM* pclVM) const;
  void SetImprimeurForce(CImprimeEtat* pclImprimeur);
  void SetImprimeurReference(CImprimeEtat* pclImprimeur) { m_pclImprimeurReference = pclImprimeur; }
  const CTTableau<CTString*>& tabGetNomsEtats() const { return m_tabNoms; }
  int nGetNbImprimeursTermines() const { return m_tabTermines.nGetNombre(); }

  // --- preparing and starting a report's job ------------------------------------------------------
  void bPrepareEtat(CEtatExe* pclEtat);
  BOOL bDemarreTravail(CEtatExe* pclEtat, const WCHAR* pszImageFond, BOOL bPremier);
  void InitImpression(CEtatExe* pclEtat);
  void InitImpressionEtat(CEtatExe* pclEtat, BOOL bGeometrie);
  void bCalculeGeometriePage(CEtatExe* pclEtat);
  void AjusteMargesImprimante(CEtatExe* pclEtat);
  // A grouped report printed in the orientation its group member asks for: the blocks that
  // stretch over the page width follow the turned page, then the page format is sent.
  void AppliqueLargeurBlocsEtires(CEtatExe* pclEtat);
  void EnvoieFormatPage(CEtatExe* pclEtat, IImpression* pclImpression);
  // Composite reports. A part with one reference for the caller: the part itself, or for a part
  // naming another report, that report (the stacked one, else opened by the component, its own
  // context dropped unless asked to keep it); null when it cannot be had.
  CEtatExe* pclOuvreSousEtat(CEtatExe* pclPartie, BOOL bGardeContexte);
  // Starts the composite's job with its first part's page format and geometry.
  void bPrepareEtatComposite(CEtatExe* pclComposite);
  // The page of a report printed inside the run follows its orientation.
  void InitHauteurPage(CEtatExe* pclEtat);
  // --- the background image -------------------------------------------------------------------
  // The report's background image name for the job (empty when it has none); the blocks then
  // carry it only when the report applies it to them.
  void PrepareImageFond(CEtatExe* pclEtat, CTString& sNom);
  // Each block's image name becomes the report's background image when the report applies the
  // image to its blocks, else empty; with bMarque the blocks are marked as taking their
  // background from the report. Nothing when the report has no background image name.
  void DonneImageFondAuxBlocs(CEtatExe* pclEtat, BOOL bMarque);
  // The background information of the report (one reference for the caller), or null when it has
  // no background image. Without bVerifieCorps a body block that carries the image itself leaves
  // the information without an image.
  CInfoImageFondEtat* pclCreeInfoImageFond(CEtatExe* pclEtat, int nPage, BOOL bVerifieCorps);
  // The current report's background information, or null.
  CInfoImageFondEtat* pclGetInfoImageFondPage(int nPage);
  // The picture the layout engine keeps under the page (one reference for the caller), or null
  // when the current report has no background image that loads.
  CImageExt* pclGetImageFondMoteur(int nPage);
  // The background image of that report for the engine's current page (one reference), or null.
  CImageExt* pclGetImageFondEtat(CEtatExe* pclEtat);
  // The engine's image of a background (whose reference it takes), or null.
  CImageExt* pclImageMoteur(CInfoImageFondEtat* pclFond);
  // --- what the running reports ask of their run ---------------------------------------------------
  int nGetEtatImpression() override { return m_nEtat; }
  CEtatExe* pclGetEtatSousSommet() override;
  bool bImprimeurCourantOption40() override;
  bool bSortieExport() override;
  void SetNbPagesEnLargeur(int32_t nNbPages) override;
  void SignaleImageFond() override;
  void RecalculeReserveBasDePage() override;
  bool bAComposante() override { return m_pclComposante != nullptr; }
  void AcquiertObjGate() override;
  void LibereObjGate() override;

  // --- fonts ----------------------------------------------------------------------------------
  int nAjoutePolice(const LOGFONTW& lf, COLORREF nCouleur, uint32_t nExtra) override;
  const STPolice* pclGetPolice(int nId) override;
  void CreePoliceImpression(int nId);
  // Registers the font of every field of the report that has none yet.
  void AjoutePolicesEtat(CEtatExe* pclEtat);
  // The font id the run gave the field, 0 when none.
  int nGetIdPolice(CChampExe* pclChamp) const;
  int nGetIdPoliceChamp(CChampExe* pclChamp) override { return nGetIdPolice(pclChamp); }
  int nGetNbPolices() const { return m_tabPolices.nGetNombre(); }
  // The process-wide character set of new fonts (127: not set).
  static void SetParamPolice(uint32_t nJeu) { s_nJeuCaracteres = nJeu; }

  // --- running and ending -------------------------------------------------------------------------
  // The report component and the print interface the run was made with.
  IComposanteImpression* pclGetComposante() const { return m_pclComposante; }
  IImpression* pclGetImpressionJob() const { return m_pclImpression; }
  // Set once a main pass of the run ended its job.
  BOOL bEstImprime() const { return m_bImprime; }
  // A re-run is a run the report manager starts from inside a running one.
  void MarqueReimpression() { ++m_nReimpressions; }
  int32_t nGetNbReimpressions() const { return m_nReimpressions; }
  // The last page to print (0: no limit), the print interface's job value when the run was reset.
  int32_t nGetDernierePage() const { return m_nValeurJob; }
  void SetDernierePage(int32_t n) { m_nValeurJob = n; }
  BOOL bImprime(CImprimeEtat* pclImprimeur, BOOL bPrincipal);
  BOOL bImprimeEtat(const WCHAR* pszNom);
  void Annule(BOOL bAvertit);
  int nFerme();
  int nTermine();
  // Ends the run a failing process or call stopped: given up with notice (no document) when the
  // failure left an error in the component, else ended as nTermine does.
  void TermineSurEchec();
  void Termine();
  void ReinitPourImpression(CImprimeEtat* pclImprimeur);
  // Gives the report a new host context made from the calling context, the old one given back,
  // before it prints again.
  void ReinitContexteEtat(CEtatExe* pclEtat);
  // Tells the host context that asked for them the pages and the time of the main report's print.
  void TransmetStatistiques(IVM* pclVM);
  // While above 0, no statistics are sent.
  int32_t nGetStatistiquesCoupees() const { return m_nStatistiquesCoupees; }
  void SetStatistiquesCoupees(int32_t n) { m_nStatistiquesCoupees = n; }

  // --- pages --------------------------------------------------------------------------------------
  void bPlaceBlocPage();
  void bAjouteBlocPage();
  CImprimeEtat* pclGetImprimeurPage() const;
  void AjouteElementEnAttente(IPrnElement* pclElement);
  void InsereElementEnAttente(IPrnElement* pclElement, int nIndex);
  // The pending element at the index with a reference added; null for an index out of range.
  IPrnElement* pclGetElement(int nIndex);
  int nGetNbElementsEnAttente() const { return m_tabEnAttente.nGetNombre(); }
  // The page holds elements printed straight to the engine (labels) as well as queued ones.
  void MarqueElementsEnAttente() { m_bElementsEnAttente = 1; }
  // Releases the pending elements and empties the list.
  void VideElementsEnAttente() { m_tabEnAttente.LibereTout(); }
  // Takes the element off the pending list and releases it; FALSE when it is not there.
  BOOL bRetireElementEnAttente(IPrnElement* pclElement);
  void VideElementsSecondaires();
  // The blocks an internal report generated while the driver collects them (one reference each).
  CTTableauPtr_nRelease<IPrnElement>& tabGetElementsSecondaires() { return m_tabEnAttenteSecondaire; }
  void LiberePageEnAttente(BOOL bBas, BOOL bHaut);
  double dHauteurBasDePage(CEtatExe* pclEtat);
  double dHauteurUtile(CEtatExe* pclEtat) { return m_dHauteurPage - dHauteurBasDePage(pclEtat); }
  BOOL bHauteurDisponible(double dHauteur, int nTypeBloc, BOOL bColonnes);
  // The page body: page height less the page foot and the page-top blocks (those already placed
  // on the page once the page top is made, else the visible page-top and type-32 blocks).
  double dHauteurBlocsPage();
  // The page-top and type-32 blocks of the report (the page-block printer's when null).
  double dHauteurHautDePage(CEtatExe* pclEtat, BOOL bVisiblesSeuls);
  BOOL bHauteurIllimitee() const { return m_bHauteurIllimitee; }
  void SetHauteurIllimitee(BOOL b) { m_bHauteurIllimitee = b; }
  BOOL bGetReserveBasInterrupteur() const { return m_bInterrupteurReserve; }
  // While a printer places its own page top, the driver's page start only marks it done.
  void SetImprimeurPlaceHaut(BOOL b) { m_bImprimeurPlaceHaut = b; }
  BOOL bHautDePageFait() const { return m_bHautGenere; }
  // The page's top was placed; cleared when the page ends.
  BOOL bPagePreparee() const { return m_bPagePreparee; }
  int32_t nGetGenerationHaut() const { return m_nGenerationHaut; }
  // Set by the report component while a report prints from inside a running print.
  void SetImpressionImbriquee(int32_t n) { m_nImpressionImbriquee = n; }
  int32_t nGetImpressionImbriquee() const { return m_nImpressionImbriquee; }
  // Set around the engine's page break.
  void SetSautPageEnCours(BOOL b) { m_bSautPageEnCours = b; }
  BOOL bSautPageEnCours() const { return m_bSautPageEnCours; }
  // A page-foot handler may say the page is done.
  void SetPageFaite(int32_t n) { m_nPageFaite = n; }
  int32_t nGetPageFaite() const { return m_nPageFaite; }
  void SetHauteurRestante(double d) { m_dHauteurRestante = d; }
  double dGetHauteurRestante() const { return m_dHauteurRestante; }
  void SetHauteurPage(double d) { m_dHauteurPage = d; }
  double dGetHauteurPage() const { return m_dHauteurPage; }
  void SetLargeurPage(double d) { m_dLargeurPage = d; }
  double dGetLargeurPage() const { return m_dLargeurPage; }
  void SetChangementPageEnAttente(BOOL b) { m_bChangementPageEnAttente = b; }
  void SetModeImbrique(BOOL b) { m_bModeImbrique = b; }
  BOOL bGetModeImbrique() const { return m_bModeImbrique; }
  void SetModeBasGarde(BOOL bGarde, BOOL bPageContinue) {
    m_bBasGarde = bGarde;
    m_bPageContinue = bPageContinue;
  }
  void SetReserveBasInterrupteur(BOOL b) { m_bInterrupteurReserve = b; }
  // Set by the report component while a report prints from a page foot: the blocks pending
  // before it are sent when that report's print ends.
  void SetSuiteEnAttente(BOOL b) { m_bSuiteEnAttente = b; }
  BOOL bSuiteEnAttente() const { return m_bSuiteEnAttente; }
  // The page end does not advance the page (set by the printers at the end of a report).
  BOOL bPageContinue() const { return m_bPageContinue; }
  // --- composite reports ----------------------------------------------------------------------
  // Set once the parts of the composite have printed, before its end process.
  void SetFinComposite(BOOL b) { m_bFinComposite = b; }
  BOOL bFinComposite() const { return m_bFinComposite; }
  // 1 while the composite breaks the page between two parts with no pending element: that page
  // end hands out only a foot still pending and counts no page.
  void SetSautComposite(BOOL b) { m_bSautComposite = b; }
  BOOL bSautComposite() const { return m_bSautComposite; }
  // Set whenever an element joins the pending list; the composite clears it before each part.
  BOOL bMarqueElementsEnAttente() const { return m_bElementsEnAttente; }
  // A new part starts with no pending mark, no generated page top and no kept foot.
  void PreparePagePartie() {
    m_bElementsEnAttente = 0;
    m_bElementsHaut = 0;
    m_bBasGarde = 0;
  }
  // The page extents a composite's part gives, in the order its orientation says.
  void SetEtenduesPage(double dHauteurOrientee, double dLargeurOrientee) {
    m_dHauteurOrientee = dHauteurOrientee;
    m_dLargeurOrientee = dLargeurOrientee;
  }
  // The header repeated at the top of a column (from 1) with a reference for the caller, null
  // when the forced printer's report has none; the driver keeps the last one it built.
  IPrnElement* pclGetBlocEnteteColonne(int nColonne);
  void ConstruitBlocEnteteRepete();
  BOOL bEnTeteRepeteConstruit() const { return m_bEnTeteRepeteConstruit; }
  // What the engine's column-header callback is given.
  void __EnTeteColonnePourMoteur(IPrnElement** ppEnTete);
  CEvtProviderHautBasDePage& clGetEvtHautDePage() { return m_clEvtHaut; }
  CEvtProviderHautBasDePage& clGetEvtBasDePage() { return m_clEvtBas; }

  // --- numbering ----------------------------------------------------------------------------------
  int32_t nGetNumeroPage() const override { return m_nNumeroPage; }
  // The number the running code gives the current page; numbers below 1 change nothing.
  void SetNumeroPage(int32_t nPage) {
    if (nPage >= 1) m_nNumeroPage = nPage;
  }
  int32_t nGetOrigineNumerotation() const override { return m_nOrigine; }
  void RazNombrePages();
  void RestaureOrigineNumerotation();
  enum eLISTECALLBACK { CALLBACK_RAZ_NBPAGES, CALLBACK_NUMEROTATION, CALLBACK_NOUVELLE_PAGE };
  CTabCallbacks& tabGetCallbacks(eLISTECALLBACK e);
  // A callback on the driver's member function, appended to the list (which holds its reference).
  ISimpleCallBackCompte* pclAjouteCallback(CTabCallbacks& tabListe, void (CBigImpression::*pfn)());
  void __RemoveCallbackRAZNbPages(CImprimeEtat* pclImprimeur, BOOL bSupprimeAnciens);
  // Block callbacks: the numbering callback the run registered on each block of a prepared
  // report that restarts the numbering. They leave their blocks and the table once the report's
  // printer is done, so the same report printed again registers them again.
  ISimpleCallBackCompte* pclGetCallbackBloc(CBlocExe* pclBloc) const;
  int nGetNbCallbacksBlocs() const { return static_cast<int>(m_tabCallbacksBlocs.size()); }
  void VideCallbacksBlocs();

  // --- pools and mirroring -------------------------------------------------------------------------
  // The pooled printed field, the framed information of a field and the information of a block.
  CPrnChampDeriv* pclCreePrnChamp(CChampExe* pclChamp, int nMot) override { return pclGetPrnChampDeriv(pclChamp, nMot); }
  IInfoChampImpression* pclCreeInfoChamp(IPrnElement* pclElement, CChampExe* pclChamp) override;
  IInfoChampImpression* pclCreeInfoBloc(IPrnElement* pclElement, CBlocExe* pclBloc) override;
  // Null when the pool cannot get memory.
  CPrnChampDeriv* pclGetPrnChampDeriv(CChampExe* pclChamp, int nMot);
  CPrnChampDeriv* pclGetComplementChampDeriv(const WCHAR* pszNom, double dX, double dY);
  CPoolObjetsImpression& clGetPoolChamps() { return *m_pclPoolChamps; }
  // The frame information of a printed field, from the frame-information pool; null when the
  // pool cannot get memory.
  IInfoChampImpression* pclGetInfoChampCadre(IPrnElement* pclElement, CChampExe* pclChamp, int nMot);
  CPoolObjetsImpression& clGetPoolCadres() { return *m_pclPoolCadres; }
  void PlaceElements(IPrnElement* pclElement, double dLargeurParent);

  // --- state ------------------------------------------------------------------------------------
  int32_t nGetEtat() const { return m_nEtat; }
  void SetEtat(int32_t n) { m_nEtat = n; }
  BOOL bEstAnnule() const { return m_bAnnule; }
  BOOL bEstArrete() const { return m_bArrete; }
  // The report printers stop the run through it and clear it once they handled it.
  void SetArrete(BOOL b) { m_bArrete = b; }
  BOOL bChangementPageEnAttente() const { return m_bChangementPageEnAttente; }
  BOOL bDemandeFin() const { return m_bDemandeFin; }
  // Read by the report component's run functions.
  BOOL bGenereHautDePage() const { return m_nGenerationHaut == 1; }
  BOOL bGenereBasDePage() const { return m_bGenerationBas; }
  // The reports grouped in the run.
  CDelegueGroupeEtat& clGetGroupe() { return m_clGroupe; }
  // Whether the printer is one of the run's, stacked or done (the group's entries only point to
  // printers, which the run may have let go).
  BOOL bDetientImprimeur(const CImprimeEtat* pclImprimeur) const {
    for (int i = 0; i < m_tabImprimeurs.nGetNombre(); ++i)
      if (m_tabImprimeurs[i] == pclImprimeur) return TRUE;
    for (int i = 0; i < m_tabTermines.nGetNombre(); ++i)
      if (m_tabTermines[i] == pclImprimeur) return TRUE;
    return FALSE;
  }
  uint32_t nGetDrapeauxJob() const { return m_nDrapeauxJob; }

 private:
  void InstalleGestionnairesVisibilite();
  void __GenereHautDePage(CTTableauPtr<IPrnElement>& tabSortie, CImprimeEtat* pclImprimeur, int nMot);
  IPrnElement* __pclGenereBasDePage(CImprimeEtat* pclImprimeur);
  void __PageTerminee();
  void __Miroir(IPrnElement* pclElement, double dLargeurParent, BOOL bPositions, BOOL bOption);
  BOOL __bRelanceImpression();
  void __ReinitPourReprise();
  void __ArreteTous();
  void __EnregistreCallbacksBlocs(CEtatExe* pclEtat);
  void __LibereBlocEnTeteRepete();
  BOOL __bComposantSansErreur() const;
  // Raises the error of a composite report given as a part.
  void __RefuseComposite(CEtatExe* pclPartie);
  // The composite's first part, opened, with one reference; null once the run is cancelled.
  CEtatExe* __pclPremierePartie(CEtatExe* pclComposite);
  void __RetireCallbacksBlocs(CEtatExe* pclEtat);
  void VideEtat();
  void __RemplitInfoImpression(STInfoImpression& stInfo, CEtatExe* pclEtat, const WCHAR* pszImageFond, BOOL bPremier);
  void __CopieErreurJob();

  IComposanteImpression* m_pclComposante;
  IImpression* m_pclImpression;
  CTTableauPtr<CImprimeEtat> m_tabImprimeurs;
  CTTableauPtr<CImprimeEtat> m_tabTermines;
  CTTableau<CTString*> m_tabNoms;
  int32_t m_nNumeroPage = 1;
  int32_t m_nOrigine = 0;
  BOOL m_bAnnule = 0;
  BOOL m_bArrete = 0;
  BOOL m_bDemandeFin = 0;
  BOOL m_bPremierDemarrage = 1;
  BOOL m_bInitFaite = 0;
  BOOL m_bImprime = 0;
  int32_t m_nReimpressions = 0;
  int32_t m_nEtat = ETAT_REPOS;
  double m_dHauteurRestante = 0.0;
  double m_dLargeurPage = 0.0;
  double m_dHauteurPage = 0.0;
  double m_dHauteurOrientee = 0.0;
  double m_dLargeurOrientee = 0.0;
  double m_dDecalageX = 0.0;
  double m_dDecalageY = 0.0;
  double m_dReserveBas = 0.0;
  BOOL m_bInterrupteurReserve = 1;
  BOOL m_bHauteurIllimitee = 0;
  uint32_t m_nDrapeauxJob = 0;
  int32_t m_nValeurJob = 0;
  CTTableauPtr<STPolice> m_tabPolices;
  CImprimeEtat* m_pclImprimeurForce = nullptr;
  CImprimeEtat* m_pclImprimeurReference = nullptr;
  // pages
  CTTableauPtr_nRelease<IPrnElement> m_tabEnAttente{50};
  CTTableauPtr_nRelease<IPrnElement> m_tabEnAttenteSecondaire{50};
  CTTableauPtr_nRelease<IPrnElement> m_tabHautGarde;
  IPrnElement* m_pclBasEnAttente = nullptr;
  BOOL m_bBasEnAttente = 0;
  BOOL m_bHautGenere = 0;
  BOOL m_bElementsHaut = 0;
  int32_t m_nGenerationHaut = 0;
  BOOL m_bGenerationBas = 0;
  BOOL m_bBasGarde = 0;
  BOOL m_bPageContinue = 0;
  BOOL m_bModeImbrique = 0;
  BOOL m_bHautSecondaire = 0;
  BOOL m_bBasSecondaire = 0;
  BOOL m_bEnTeteSecondaire = 0;
  BOOL m_bImprimeurPlaceHaut = 0;
  int32_t m_nImpressionImbriquee = 0;
  BOOL m_bSautPageEnCours = 0;
  int32_t m_nPageFaite = 0;
  BOOL m_bPagePreparee = 0;
  BOOL m_bChangementPageEnAttente = 0;
  BOOL m_bSuiteEnAttente = 0;
  BOOL m_bElementsEnAttente = 0;
  BOOL m_bFinComposite = 0;
  BOOL m_bSautComposite = 0;
  BOOL m_bRepris = 0;
  IPrnElement* m_pclBlocEnTeteRepete = nullptr;
  BOOL m_bEnTeteRepeteConstruit = 0;
  CEvtProviderHautBasDePage m_clEvtHaut;
  CEvtProviderHautBasDePage m_clEvtBas;
  // numbering
  CTabCallbacks m_tabRazNbPages;
  CTabCallbacks m_tabNumerotation;
  CTabCallbacks m_tabNouvellePage;
  std::unordered_map<CBlocExe*, ISimpleCallBackCompte*> m_tabCallbacksBlocs;
  std::atomic<int32_t> m_nImprimeursEmpiles{0};
  CPoolObjetsImpression* m_pclPoolCadres;
  // The shared parts of the keys of the fields framed lately, one place per field's address (a
  // field's names are checked at each use); taken under the frame pool's lock.
  static constexpr size_t kPartiesCle = 64;
  CChampExe* m_apclChampsCle[kPartiesCle] = {};
  CPartieCleChamp* m_apclPartiesCle[kPartiesCle] = {};
  CPartieCleChamp* __pclPartieCle(CChampExe* pclChamp);
  // pools
  CPoolObjetsImpression* m_pclPoolChamps;
  CPoolObjetsImpression* m_pclPoolComplements;
  CDelegueGroupeEtat m_clGroupe;
  int32_t m_nStatistiquesCoupees = 0;
  STDateHeureVM m_stDebutImpression{};
  static inline uint32_t s_nJeuCaracteres = 127;
};
