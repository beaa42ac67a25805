// The report printer of one report in one print run: it opens the report's data source, runs
// the report's processes, walks the records, prints break headers and footers, generates each
// block and hands it to the page, and answers the print driver's requests for page blocks.
// The printer classes (form, table, labels, composite, chained, ...) derive from it; the driver
// deletes the printers of its run.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "platform/win/WinTypes.h"
#include "report/model/report/IImprimeurEtat.h"

class CAny;
class CBigImpression;
class CBlocExe;
class CCalcul;
class CChampExe;
class CEtatExe;
class CObjetAPCodeETA;
class CRupture;
class CTString;
class CXError;
class IComposanteImpression;
class IImpression;
class IPrnElement;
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

// The source could not be opened.
inline constexpr uint32_t ERR_OUVERTURE_SOURCE = 210101;
// The page top does not fit the page body.
inline constexpr uint32_t ERR_HAUT_DE_PAGE_TROP_HAUT = 210044;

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
  virtual void BoucleEnregistrements(BOOL bSuite);
  virtual BOOL bImprimeEnregistrement(BOOL bPremier);
  virtual BOOL bLitPremierEnregistrement(int32_t* pnLus, BOOL bLecture);
  virtual BOOL bLitEnregistrementSuivant(int32_t* pnLus, uintptr_t nArgument, BOOL bLecture);
  virtual BOOL bLitEnregistrementPrecedent();
  virtual void LieChampsSource();
  // Runs the report's process 0x50000 + n; FALSE when it failed (the run is then cancelled).
  virtual BOOL bExecuteTraitement(int n, BOOL bSuite);
  virtual void InstalleGestionnairesPage(IImpression* pclImpression);
  virtual void TermineImpression();
  virtual void PrepareColonnes() {}
  virtual void SauteEtiquettes() {}
  virtual void InverseParite() { m_nDrapeaux ^= IMPR_PARITE; }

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
  virtual void ImprimeBlocParType(int nType);
  virtual void CompleteAvecCorps() {}
  virtual void ImprimeComplementCorps() {}
  virtual BOOL bGardeAvecEnTete(IPrnElement* /*pclElement*/) { return FALSE; }
  virtual void EnvoieBlocsRestants() {}
  // Last step of a block that was generated (printed or not): its after-print process.
  virtual void TermineBloc(CBlocExe* pclBloc);
  virtual IPrnElement* pclFinaliseBlocGenere(IPrnElement* pclElement);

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
  virtual void PrepareChampImage(CChampExe* pclChamp);
  // Once per placed body block: the item calculations not shown in that block.
  virtual void MetAJourCalculs(CBlocExe* pclBlocCorps);
  void AjouteCalculEnregistrement(CCalcul* pclCalcul);
  // Rebuilds a field's display text from its value (lists of values, hiding, masks).
  void FormateValeurChamp(CChampExe* pclChamp, BOOL bAvecMasquage);
  // Heights in mm that a field and a block need for their contents.
  double dGetHauteurChampNecessaire(CChampExe* pclChamp);
  double dGetHauteurBlocNecessaire(CBlocExe* pclBloc);

  // --- what the print driver asks ------------------------------------------------------------------
  virtual void EnvoieBlocsEnAttente(BOOL bForce);
  virtual void EnvoieBlocsEnAttenteFinPage();
  virtual void ChangePage() {}
  virtual void ImprimeHautDePage(BOOL bForce);
  virtual void LibereImpression();
  virtual void SauveEtatImpression() {}
  virtual void RestaureEtatImpression() {}
  // Places a generated block on the page.
  virtual void EnvoieBloc(IPrnElement* pclElement, CBlocExe* pclBloc, BOOL bAvecHaut);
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
  ISourceEtat* pclGetSource() const { return m_pclSource; }
  void SetContexteAppelant(uint32_t n) { m_nContexteAppelant = n; }
  uint32_t nGetContexteAppelant() const { return m_nContexteAppelant; }
  int32_t nGetPageDebutRupture() const { return m_nPageDebutRupture; }
  CBigImpression* pclGetDriver() const { return m_pclBigImpression; }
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
  bool m_bEtatReference = false;
  class CEtatSource* m_pclEtatSource = nullptr;

 private:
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
};

// Report blocks and processes read by the printers.
namespace ETAT {
// The value of a break's key item in the current record.
BOOL bLitCleRupture(ISourceEtat* pclSource, CRupture* pclRupture, CAny* pclValeur);
}  // namespace ETAT
