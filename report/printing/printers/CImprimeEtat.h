// The report printer of one report in one print run: it opens the report's data source, runs
// the report's processes, walks the records, prints break headers and footers, generates each
// block and hands it to the page, and answers the print driver's requests for page blocks.
// The printer classes (form, table, labels, composite, chained, ...) derive from it; the driver
// deletes the printers of its run.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "foundation/events/CTEventProvider.h"
#include "foundation/strings/CXYString.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/win/WinTypes.h"
#include "report/model/printables/INoeudSignet.h"
#include "report/model/report/IImprimeurEtat.h"
#include "report/printing/driver/CTabCallbacks.h"
#include "report/printing/printers/STRefObjetHote.h"

class CAny;
class CBigImpression;
class CBlocExe;
class CCalcul;
class CChampExe;
class CEtatExe;
class CEvtPostGenereHautDePageHandlerImageFond;
class CObjetAPCodeETA;
class CPrnChampDeriv;
class CRectBloc;
class CRupture;
class CTString;
class CXError;
class IComposanteImpression;
class IImpression;
class IInfoLangueHote;
class INoeudSignet;
class IPrnElement;
class IProxyPoliceTexte;
class IRQContexte;
class ISourceEtat;
class IVM;

// Bits the print driver reads.
enum : uint32_t {
  IMPRIMEUR_PAGES_COPIEES = 0x2,
  IMPRIMEUR_COLONNE = 0x100,
  IMPRIMEUR_LIBERE_APRES = 0x200,
};

// State bits of a printer.
enum : uint32_t {
  IMPR_PREMIERERANGEE = 0x1,  // labels: the next row starts a page, no vertical gap above it
  IMPR_SOURCEAOUVRIR = 0x2,
  IMPR_PARITE = 0x4,
  IMPR_GENEREHAUTPAGE = 0x8,
  IMPR_GENEREBASPAGE = 0x10,
  IMPR_CORPSREPORTE = 0x20,
  IMPR_ENBOUCLE = 0x40,
  IMPR_PREMIERECOLONNE = 0x80,
  IMPR_COLONNESCORPS = 0x100,
  IMPR_SANSINTERACTION = 0x200,
  IMPR_ENREGISTREMENT = 0x400,
};

// Bits of the report's option word.
enum : uint32_t {
  OPTION_DEBUT_AVANT_HAUT = 0x1,   // the start block comes before the first page top
  OPTION_BAS_AVANT_FIN = 0x2,      // the last page foot comes before the end block
  OPTION_COMPLEMENT_A_LA_FIN = 0x8,   // the body complement goes after every pending block
  OPTION_COMPLEMENT_TOUJOURS = 0x10,  // ... and even when no body block is pending
  OPTION_FIN_POUR_BAS = 0x20,      // the end block prints in place of the last page foot
};

// The source could not be opened.
inline constexpr uint32_t ERR_OUVERTURE_SOURCE = 210101;
// The page top does not fit the page body.
inline constexpr uint32_t ERR_HAUT_DE_PAGE_TROP_HAUT = 210044;
// The print engine refused a block.
inline constexpr uint32_t ERR_BLOC_REFUSE = 210003;
// No block of the report has the name asked for.
inline constexpr uint32_t ERR_BLOC_INCONNU = 210011;
// A block is printed by name while a page top or foot is being generated.
inline constexpr uint32_t ERR_BLOC_PENDANT_PAGE = 210012;
// A page break is asked of a report without a body-complement block.
inline constexpr uint32_t ERR_SANS_COMPLEMENT = 210051;
// The band asked for the page break does not fit the page.
inline constexpr uint32_t ERR_COMPLEMENT_TROP_HAUT = 210052;
// An internal-report field names the report that contains it.
inline constexpr uint32_t ERR_ETAT_INTERNE_CIRCULAIRE = 210058;
// Internal reports made a page foot taller.
inline constexpr uint32_t ERR_ETAT_INTERNE_BAS_DE_PAGE = 210069;
// Internal reports made a page top taller than the room left on the page.
inline constexpr uint32_t ERR_ETAT_INTERNE_HAUT_DE_PAGE = 210070;

// 1 while a page foot is generated in place of its end-of-document replacement.
extern int g_bRemplacementBasDePageEnCours;

// A header block was generated: the printed block, a font proxy on the driver and the host's
// language object (null when the host gives none). None is counted for the handler.
struct CEvtOnImpressionEnteteArgs {
  IPrnElement* pclBloc;
  IProxyPoliceTexte* pclProxyPolice;
  IInfoLangueHote* pclLangue;
};

class CImprimeEtat;
using CEvtProviderImpressionEntete = CTEventProvider<CImprimeEtat, CEvtOnImpressionEnteteArgs>;

class CImprimeEtat : public IImprimeurEtat {
 public:
  // A printer the driver only drives (no run of its own).
  explicit CImprimeEtat(CEtatExe* pclEtat) : m_pclEtat(pclEtat) {}
  // The printer of a report in a run: takes a reference on the report, gives it its database
  // context and makes the data source of the report's kind (null when the kind is not read).
  CImprimeEtat(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
               IImpression* pclImpression, IRQContexte* pclContexteRQ, const CAny* pclParametres);
  virtual ~CImprimeEtat();
  CImprimeEtat(const CImprimeEtat&) = delete;
  CImprimeEtat& operator=(const CImprimeEtat&) = delete;

  // --- the run -------------------------------------------------------------------------------------
  // Prints the report; bSuite when it continues the document of a previous report of the run.
  virtual BOOL bImprime(BOOL bSuite);
  // Whether the printer prints a host document rather than records.
  virtual BOOL bEstDocument() { return FALSE; }
  virtual void BoucleEnregistrements(BOOL bSuite);
  virtual BOOL bImprimeEnregistrement(BOOL bPremier);
  virtual BOOL bLitPremierEnregistrement(int32_t* pnLus, BOOL bLecture);
  virtual BOOL bLitEnregistrementSuivant(int32_t* pnLus, uintptr_t nArgument, BOOL bLecture);
  virtual BOOL bLitEnregistrementPrecedent();
  virtual void LieChampsSource();
  // Runs the report's process 0x50000 + n; FALSE when it failed (the run is then cancelled).
  virtual BOOL bExecuteTraitement(int n, BOOL bSuite);
  // Registers the background-image page-top handler on the driver and decides whether the
  // output takes no interaction (no input field, no clickable field).
  virtual void InstalleGestionnairesPage(IImpression* pclImpression);
  virtual void TermineImpression();
  // Hands the report's bound object to the report's code before its start process; the host's
  // answer (0 without an object).
  virtual int bInstalleContexteCode();
  // Hands the driver's kept pages to the print engine now that the page count can be known.
  void FinaliseBalisesPages();
  virtual void PrepareColonnes() {}
  virtual void SauteEtiquettes() {}
  virtual void InverseParite() { m_nDrapeaux ^= IMPR_PARITE; }
  // A block's rectangle spans the page's width (labels keep their own).
  virtual void AjusteLargeurRect(CRectBloc& rect);

  // --- breaks --------------------------------------------------------------------------------------
  // Prints the footers and headers of a break between the previous record and this one; 1 when
  // there was one.
  virtual int nDetecteRuptures();
  virtual void ImprimeBlocRupture(CRupture* pclRupture, CBlocExe* pclBloc);
  virtual void RAZCalculsRupture(int n);
  virtual void ImprimeHautsRupture(int n);
  virtual void FermeRuptures(int n);

  // --- blocks --------------------------------------------------------------------------------------
  // The printed block of a report block for the current record, one reference, or null when the
  // block is absent or hidden or its before-print process refuses it; ppUtilise gets the block
  // generated (the block or its replacement).
  virtual IPrnElement* pclGenereBlocOuRemplacant(CBlocExe* pclBloc, CBlocExe** ppUtilise);
  // The printed block of the block for the current record (one reference), or null when the
  // run is cancelled or the block hidden: field values, column, processes, the printed block and
  // its corrections (page tags, stretch), then the block's callbacks.
  IPrnElement* pclGenereBloc(CBlocExe* pclBloc, int nSequence);
  // The report's first block of the type through its replacement.
  IPrnElement* pclGenereBlocParType(int nType, CBlocExe** ppUtilise);
  virtual void ImprimeBlocParType(int nType);
  // Repeats the body block while it fits on the page (the fill-the-page option).
  virtual void CompleteAvecCorps();
  bool bBlocsSuccessifs() const;
  bool bApresDernierePage() const;
  bool bAbandonneApresDernierePage();
  void __ImprimeBlocsSuivants();
  virtual void ImprimeComplementCorps() {}
  virtual BOOL bGardeAvecEnTete(IPrnElement* /*pclElement*/) { return FALSE; }
  // Sends what is still pending at the end of the records; a continued report leaves its blocks
  // to the report that goes on with the page, unless it cannot share the page.
  virtual void EnvoieBlocsRestants();
  bool bRestantsPourCettePage() const;
  // After a block was placed or skipped: the breaks of a hidden block and the resets of its
  // fields. The caller runs the after-print process.
  virtual void TermineBloc(CBlocExe* pclBloc);
  virtual IPrnElement* pclFinaliseBlocGenere(IPrnElement* pclElement);
  // Generates and places the block of that name (case ignored); 210011 and 210012 end the run.
  virtual BOOL bImprimeBlocParNom(const WCHAR* pszNom);
  // The report's page break: a body-complement band of that height, or of the rest of the page
  // for -1.0 (the page then changes); errors 210051 and 210052.
  void InsereComplement(double dHauteur);
  // The page break asked by the report's code: unless a height is given and still fits on the
  // page, the pending blocks go as a page and the page changes (-1.0 always breaks).
  virtual void SautDePage(double dHauteur);
  // The body-complement printed block of that height (one reference), or null; ppUtilise gets
  // the block generated (null when built from the body's frames).
  IPrnElement* pclGenereComplementCorps(CBlocExe** ppUtilise, double dHauteur);
  // Inserts the complement of the rest of the page among the pending blocks.
  void ComplementeCorps();
  // Where the complement goes in the pending list: after the last body block and the blocks
  // printed by name right after it; -1 without a pending body block.
  int nPositionComplement();
  // Where the report's options put it: that position, after every pending block, at the start,
  // or -1 for no complement.
  int nPositionInsertionComplement();
  // A block printed by name keeps the number of the report process that printed it.
  void MarqueTraitementCourant(IPrnElement* pclElement);
  // The block's after-print process; a failure cancels the run.
  void ExecuteTraitementApres(CBlocExe* pclBloc);

  // --- internal reports ----------------------------------------------------------------------------
  // Prints the report each internal-report field of the generated block names into the field,
  // band by band, and grows the fields and the block by what the reports need; 210058, 210069 and
  // 210070 stop the run.
  void ImprimeEtatsInternes(IPrnElement* pclBloc);
  // Prints the printer's report into the field of the block; *pdCroissance (when given) gets what
  // the field must grow by and ptabDeplaces (when given) the elements moved into the block.
  void ImprimeEtatInterneDansChamp(IPrnElement* pclBloc, IPrnElement* pclChamp, CImprimeEtat* pclImprimeur,
                                   double* pdCroissance, CTabPrnElements* ptabDeplaces);
  // Moves one collected block into the block at (dX, dY): a frame copied from it, then its
  // children with their sort keys shifted by nBase. The largest key given (nBase without children).
  int nDeplaceBlocEtatInterne(double dX, double dY, IPrnElement* pclBloc, IPrnElement* pclGenere, int nBase,
                              CTabPrnElements* ptabDeplaces);
  // A pooled frame element copied from a generated block's frame, keyed by the block's name and
  // sized by the report's field margins, with that sort key and rectangle (one reference), or
  // null when the pool has none.
  CPrnChampDeriv* pclCadreCopie(IPrnElement* pclSource, int nCle, const CRectBloc& rect);
  // The run's printer of that report, else the report opened for the run; null when neither.
  CImprimeEtat* pclChercheImprimeurEtatInterne(const WCHAR* pszNom);
  // Whether this printer prints the report of an appointment inside an agenda field.
  virtual BOOL bEstEtatInterne() { return FALSE; }

  // --- field values and calculations -------------------------------------------------------------
  // Once at the start of the run: calculated fields show their calculation's value, and the
  // calculations that need a whole-report sum get it before the record loop.
  virtual void MetAJourTousChampsCalcules();
  virtual void PreCalculeCalculs();
  // For every generated block, in this order: values and calculations of its fields for the
  // current record, calculated and predefined fields from their calculations, display texts.
  virtual void PrepareChampsBloc(CBlocExe* pclBloc);
  virtual void MetAJourChampsCalcules(CBlocExe* pclBloc);
  virtual void PrepareValeursChampsBloc(CBlocExe* pclBloc);
  // The source of the report the run prints now (a sub-report's own while it prints).
  ISourceEtat* pclSourceImprimeurCourant() const;
  virtual void PrepareChampImage(CChampExe* pclChamp);
  // Once per placed body block: the item calculations not shown in that block.
  virtual void MetAJourCalculs(CBlocExe* pclBlocCorps);
  // Whether a calculation takes the current record's value (when a block is prepared and once
  // per placed body block).
  virtual bool bCalculEnregistrementRetenu(CCalcul* /*pclCalcul*/) { return true; }
  void AjouteCalculEnregistrement(CCalcul* pclCalcul);
  // A calculation over a field of the block takes that field's value and the field showing it
  // its new value and text; that field, or null when there is none.
  CChampExe* pclCumuleCalculSurChamp(CCalcul* pclCalcul, CBlocExe* pclBloc);
  // Rebuilds a field's display text from its value (lists of values, hiding, masks).
  void FormateValeurChamp(CChampExe* pclChamp, BOOL bAvecMasquage);
  // Heights in mm that a field and a block need for their contents.
  double dGetHauteurChampNecessaire(CChampExe* pclChamp);
  double dGetHauteurBlocNecessaire(CBlocExe* pclBloc);

  // --- what the print driver asks ------------------------------------------------------------------
  // Sends the pending blocks as a page and changes page (with the new page's top when bAvecHaut).
  virtual void EnvoieBlocsEnAttente(BOOL bAvecHaut);
  // The same, the page change left pending for the next generation or placement.
  virtual void EnvoieBlocsEnAttenteFinPage();
  // Sends the pending blocks, then moves to the next column or page.
  virtual void EnvoieBlocsEnAttenteColonne();
  // The page change through the print interface, the page foot reserved.
  virtual void ChangePage();
  void SautPageSimple();
  virtual void ImprimeHautDePage(BOOL bParPilote);
  virtual void LibereImpression();
  virtual void SauveEtatImpression() {}
  virtual void RestaureEtatImpression() {}
  // Places a generated block: queued on the driver, the remaining height reduced; a block that
  // does not fit or asks for a break sends the page first.
  virtual void EnvoieBloc(IPrnElement* pclElement, CBlocExe* pclBloc, BOOL bAvecHaut);
  // Sends the pending list to the print engine and turns the page as asked.
  void EnvoiePage(BOOL bChangePage, BOOL bDiffere, BOOL bAvecHaut);
  // What sending a page's blocks answered besides its result.
  struct STEnvoiPage {
    BOOL bPageFinie = 0, bFinDocument = 0;
    int nIndice = -1;
    double dRestante = 0.0;
  };
  // Takes the driver's pending blocks and sends them (nEnvoieBlocsPage); those after a numbering
  // restart go back to wait for the next page.
  int __nEnvoieElementsEnAttente(CTTableauPtr_nRelease<IPrnElement>& tab, STEnvoiPage& st);
  // Stretches a block with the stretch option to the rest of the page, or to the bottom of the
  // last page it reaches.
  virtual void AjusteHauteurBlocPage(IPrnElement* pclElement);
  // The calculations after a block was placed, or when its generation gave nothing.
  void CumuleCalculsBlocImprime(CBlocExe* pclBloc, IPrnElement* pclElement);
  void CumuleCalculsBlocNonImprime(CBlocExe* pclBloc);
  // The report end placed after the last page foot: its page-count fields count the pages
  // before it.
  void MetAJourCalculsFinEtat(IPrnElement* pclElement, CBlocExe* pclBloc);

  // --- page tags and sending a page ----------------------------------------------------------------
  // Sends the blocks of a page to the print engine: 0 all sent, 1 stopped at the numbering
  // restart (*pnIndice: the last one sent on the old page), 2 cancelled, stopped or refused.
  int nEnvoieBlocsPage(CTTableauPtr<IPrnElement>& tabBlocs, BOOL* pbPageFinie, BOOL* pbFinDocument, int* pnIndice,
                       double* pdRestante);
  void ChangePageRupture(CTTableauPtr<IPrnElement>& tabBlocs, int nIndice);
  // Every calculation of the report keeps its current value / swaps it with the kept one.
  void __MemoriseCalculs();
  void __EchangeCalculsSauves();
  // Page-count texts of a block carried to a new page, with the new page number.
  void MetAJourNumerosPage(IPrnElement* pclBloc);
  // Page tags of a printed predefined field: the page number, "..." for the page count.
  void TraiteChampPredefini(IPrnElement* pclElement);
  // Once at print start: the fields whose printed text is rewritten in every generated block.
  void RetientChampsDynamiques();
  void LibereChampsRetenus();
  void RetireChamp(CChampExe* pclChamp) override;
  void FormateTexteDiffere(CChampExe* pclChamp) override { FormateValeurChamp(pclChamp, TRUE); }
  // The texts of the report's fields still waiting for this printer, formatted before it leaves.
  void FormateTextesDifferes();
  void TraiteChampsDynamiquesBloc(IPrnElement* pclBloc);
  // The "[%" expression "%]" parts of a text replaced by their values for the current record
  // (the 8-bit form for RTF texts, the UTF-16 form for plain texts); *pnJeu gets 65001 when a
  // value came from a UTF-8 field, else 0.
  void RemplaceExpressions(CXYString<char>& sTexte, int bRTF, CChampExe* pclChamp, int* pnJeu);
  void RemplaceExpressions(CXYString<WCHAR>& sTexte, int bRTF, CChampExe* pclChamp, int* pnJeu);
  // The element's plain text, its HTML content, its formatted (RTF) text.
  void TraiteTexteChamp(IPrnElement* pclElement);
  void TraiteContenuHTML(IPrnElement* pclElement);
  void TraiteTexteFormate(IPrnElement* pclElement);
  static BOOL bLibelleAExpression(const WCHAR* pszTexte);
  static BOOL bTexteAExpression(const CAny& clValeur);
  // Numbers of display type 1 too wide (or, turned, too tall) for their field show "+++++".
  void MarqueDebordementsNumeriques(IPrnElement* pclBloc);
  // Grows the variable-height elements of a generated block to their contents, band by band,
  // moving what lies below and making the block taller.
  void AjusteChampsHauteurVariable(IPrnElement* pclBloc);
  BOOL bMesureChampsHauteurVariable(IPrnElement* pclBloc, CTTableau<double>& tabCroissances,
                                    CTTableauPtr<IPrnElement>& tabMesures, CTabPrnElements& tabFixes);
  BOOL bRegroupeBande(int nIndice, CTTableauPtr<IPrnElement>& tabGroupe, CTTableau<double>& tabCroissances,
                      CTTableauPtr<IPrnElement>& tabBande, double* pdCroissance);
  int nGetNbChampsRetenus() const { return m_tabChampsRetenus.nGetNombre(); }
  void SetPageDebutRupture(int32_t n) { m_nPageDebutRupture = n; }
  CTabCallbacks& tabGetCallbacksAvantGeneration() { return m_tabCallbacksAvantGeneration; }
  CTabCallbacks& tabGetCallbacksApresGeneration() { return m_tabCallbacksApresGeneration; }
  CEvtProviderImpressionEntete& evtGetImpressionEntete() { return m_evtImpressionEntete; }
  CEvtProviderBlocEnvoye& evtGetBlocEnvoye() { return m_evtBlocEnvoye; }
  CEvtProviderBlocEnvoye* pclGetEvtBlocEnvoye() override { return &m_evtBlocEnvoye; }
  // Queues a bookmark node (one reference taken) for the next printed block; FALSE for null.
  BOOL bAjouteSignet(INoeudSignet* pclNoeud);
  int nGetNbSignetsEnAttente() const { return m_tabSignets.nGetNombre(); }
  virtual void Reinitialise();
  // The page top (2) or page foot (11) for the page the driver builds, one reference, or null.
  virtual IPrnElement* pclGenereBloc(int nTypeBloc, CBlocExe** ppBloc);
  // After the driver placed a page block: its after-print process.
  virtual void FinaliseBloc(int nTypeBloc, CBlocExe* pclBloc);
  // The driver's stop hook: it changes nothing of the printer.
  virtual void Arrete(BOOL /*bComplet*/) {}
  virtual void FinImpressionSource();
  virtual void FermeSource();

  // --- services ------------------------------------------------------------------------------------
  void SetParametresSource(const CAny* pclParametres, int nNombre);
  BOOL bOuvreSource(uintptr_t a, uintptr_t b);
  // Takes the caller's reference; the old source is closed and released.
  void RemplaceSource(ISourceEtat* pclSource);
  // A new source of that kind over the report's database context, without parameters, replaces
  // the old one; FALSE (the old one kept) when none can be made.
  BOOL bRemplaceSourceGenre(int nGenre);
  ISourceEtat* pclGetSource() const { return m_pclSource; }
  // The report's charts: each generated block feeds the series it is the source of; a placed
  // break footer restarts the series marked to restart with it.
  void AlimenteLibellesGraphes(const WCHAR* pszBloc);
  void AlimenteValeursGraphes(const WCHAR* pszBloc);
  void SetContexteAppelant(uint32_t n) { m_nContexteAppelant = n; }
  // The calling host code's reference: the old one copied out when asked, the new one kept, and
  // with bAppliquer its interface becomes the report's context object while its processes run.
  void SetRefAppelant(const STRefObjetHote& stReference, STRefObjetHote* pstAncienne, BOOL bAppliquer);
  const STRefObjetHote& stGetRefAppelant() const { return m_stRefAppelant; }
  CEvtPostGenereHautDePageHandlerImageFond* pclGetGestionnaireImageFond() const { return m_pclGestionnaireImageFond; }
  uint32_t nGetContexteAppelant() const { return m_nContexteAppelant; }
  int32_t nGetPageDebutRupture() const { return m_nPageDebutRupture; }
  CBigImpression* pclGetDriver() const { return m_pclBigImpression; }
  IComposanteImpression* pclGetComposante() const { return m_pclComposante; }
  CXError* pclErreurCourante() const { return pclErreur(); }
  void AjouteEnregistrementLu() { ++m_nNbLus; }
  void RazEnregistrementsLus() { m_nNbLus = 0; }

  // --- the report's questions --------------------------------------------------------------------
  bool bSourceAOuvrir() override { return (m_nDrapeaux & IMPR_SOURCEAOUVRIR) != 0; }
  int32_t nGetNbEnregistrementsLus() override { return m_nNbLus; }
  int32_t nGetNbEnregistrementsImprimes() override { return m_nNbImprimes; }
  int32_t nGetNbEnregistrementsMax() override { return m_nMaxEnregistrements; }
  void SetNbEnregistrementsMax(int32_t n) override { m_nMaxEnregistrements = n; }
  const WCHAR* pszGetNomSource() override;
  BOOL bSetNomSource(const WCHAR* pszNom) override;
  const WCHAR* pszGetRubriqueParcours() override;
  BOOL bSetRubriqueParcours(const WCHAR* pszRubrique) override;
  const WCHAR* pszGetConnexionODBC(int i) override;
  BOOL bSetConnexionODBC(int i, const WCHAR* pszTexte) override;
  BOOL bGetBorneRequete(CAny* pclValeur) override;
  void SetOptionSourceTable(bool bOption) override;
  BOOL bRemplaceSourceTable(bool bSelection) override;
  BOOL bRemplaceSourceLiee() override;
  void SetTableSansStyle(bool bSansStyle) override { m_bTableSansStyle = bSansStyle; }
  bool bTableSansStyle() const { return m_bTableSansStyle; }
  // The running source binds the field again (1 without a source).
  BOOL bLieElement(CChampExe* pclChamp) override;

  CEtatExe* pclGetEtat() const { return m_pclEtat; }
  uint32_t nGetDrapeaux() const { return m_nDrapeaux; }
  void SetDrapeaux(uint32_t n) { m_nDrapeaux = n; }
  int32_t nGetColonne() const { return m_nColonne; }
  void SetColonne(int32_t n) { m_nColonne = n; }

 protected:
  BOOL bAnnule() const;
  CXError* pclErreur() const;
  IVM* pclVM() const;
  // Runs a process of a block or field; a failure cancels the run with notice.
  BOOL bExecuteTraitementObjet(CObjetAPCodeETA* pclObjet, uint32_t nTraitement);
  // The driver's stop flag after a process: cancel with notice and put the flag to bValeur.
  BOOL bTraiteArret(BOOL bValeur);
  void RAZValeursAffectees();
  BOOL bLieEtLit(BOOL bLecture);
  // Asks the filter until it accepts (1), ends (0) or the records end (0); reads forward.
  BOOL bFiltreEnAvant(int32_t* pnLus);
  BOOL bGardePositions() const;
  void RestaurePositionMemorisee();
  // A print interface error ends the run; TRUE when there was one.
  BOOL bTraiteErreurImpression();
  // Whether a record follows the current one (read forward, then back).
  BOOL bExisteEnregistrementSuivant();
  void ChoisitColonne(CBlocExe* pclBloc);
  int nColonnePourBloc(CBlocExe* pclBloc);
  int nColonneSuivante();
  // A hidden body still feeds the item calculations it does not show from the current record.
  void CumuleCalculsCorpsMasque(CBlocExe* pclCorps);
  void ConvertitRTFNonFormate(IPrnElement* pclBloc);
  // Spreadsheet exports: the block's column numbers follow its fields from left to right.
  void OrdonneColonnesTableur(IPrnElement* pclBloc, CBlocExe* pclSource);
  // The report's option word, and that of the report the page layout follows (the reference
  // report while the page foot is not reserved, outside internal reports).
  uint32_t nOptionsEtat() const;
  CEtatExe* pclEtatGouvernant(bool bCourant) const;
  // The header event of a generated header block, with a font proxy and the host's language
  // object that live only for the event.
  void DeclencheImpressionEntete(IPrnElement* pclBloc);
  void DeclencheBlocEnvoye(IPrnElement* pclBloc);
  // The page foot (then the page change) after a page was sent.
  void __TerminePageEnvoyee(BOOL bChangePage, BOOL bDiffere, BOOL bAvecHaut, BOOL bPageFinie, BOOL bFinDocument,
                            double dRestante);
  void __NouvellePage(BOOL bAvecHaut);

  // Field values (see CImprimeEtatValeurs.cpp and CImprimeEtatTextes.cpp).
  void PreCalculeEnregistrement(CTTableauPtr<CCalcul>& tabCalculs);
  void PrepareChampLibelle(CChampExe* pclChamp);
  void PrepareChampCodeBarre(CChampExe* pclChamp);
  void PrepareChampInterrupteur(CChampExe* pclChamp);
  void PrepareChampLien(CChampExe* pclChamp);
  // Line n of the list for a number n (the empty text for none); texts stay as they are.
  static void AppliqueListeValeurs(const CTString& sListe, CAny& clValeur);

  CEtatExe* m_pclEtat;
  IImpression* m_pclImpression = nullptr;
  IComposanteImpression* m_pclComposante = nullptr;
  CBigImpression* m_pclBigImpression = nullptr;
  uint32_t m_nDrapeaux = IMPR_SOURCEAOUVRIR | IMPR_PREMIERECOLONNE;
  int32_t m_nPageDebutRupture = -1;
  ISourceEtat* m_pclSource = nullptr;
  int32_t m_nNbLus = 0;
  int32_t m_nNbImprimes = 0;
  int32_t m_nMaxEnregistrements = 0;
  uint32_t m_nContexteAppelant = 0;
  int32_t m_nColonne = 1;
  bool m_bTableSansStyle = false;
  bool m_bEtatReference = false;
  class CEtatSource* m_pclEtatSource = nullptr;
  CTTableauPtr<CChampExe> m_tabChampsRetenus;
  // Released in reverse order: the callback lists, the two events, then the waiting bookmarks.
  CTTableauPtr_vRelease<INoeudSignet> m_tabSignets;
  CEvtProviderBlocEnvoye m_evtBlocEnvoye;
  CEvtProviderImpressionEntete m_evtImpressionEntete;
  CTabCallbacks m_tabCallbacksAvantGeneration;
  CTabCallbacks m_tabCallbacksApresGeneration;
  STRefObjetHote m_stRefAppelant;
  CEvtPostGenereHautDePageHandlerImageFond* m_pclGestionnaireImageFond = nullptr;

 private:
  void PrendMargesSortie();
  void RendObjetLie();
  BOOL bVerificationReimpression();
  void __InitPresenceTraitements();
  void __ExecuteInitialisations();
  void __ImprimeDebutPages(BOOL bSuite);
  void __ImprimeFinEtat(BOOL bSuite);
  void __InitRuptures();
  // The outermost break level whose key changed with the current record (it takes the new
  // key), or -1.
  int __nNiveauRupture();
  // A level without item breaks by its header's break process: a boolean answer says it, any
  // other value is a key. A failing process ends the run.
  bool __bRuptureParTraitement(CRupture* pclRupture);
  BOOL __bExecuteTraitementRupture(CRupture* pclRupture, CAny* pclResultat);
  // The background-image handler leaves the printer (the driver keeps it inert).
  void __LibereGestionnaireImageFond();
};

// Report blocks and processes read by the printers.
namespace ETAT {
// The field that shows the calculation, or null; whether that field is in the block.
CChampExe* pclChampAffichant(const CCalcul* pclCalcul);
bool bCalculDuBloc(const CCalcul* pclCalcul, const CBlocExe* pclBloc);
// The value of a break's key item in the current record.
BOOL bLitCleRupture(ISourceEtat* pclSource, CRupture* pclRupture, CAny* pclValeur);
}  // namespace ETAT
