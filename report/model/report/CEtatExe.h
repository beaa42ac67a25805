// A report at run time: the root of the object tree built from a compiled report definition.
// It owns its blocks, break records, sort items, print parameters and sub-reports, keeps the
// report-level settings, answers the host's property calls on the report and walks visitors.
#pragma once
#include <cstdint>

#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/containers/CTTableau.h"
#include "foundation/geometry/STRectDouble.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"
#include "report/model/objects/CObjetAPCodeETA.h"

class IImpressionEtat;
class CBlocExe;
class CCalcul;
class CChampExe;
class CChampGrapheEtat;
class CKLMemoImage;
class CGroupe;
class IImprimeurEtat;
class CRubTri;
class CRupture;
class CZVBuffer;
struct STTableDevises;

// Report type codes.
enum eTYPEETAT : int32_t {
  eETAT_FICHE = 1,
  eETAT_TABLEAU = 2,
  eETAT_ETIQUETTE = 4,
  eETAT_FICHE_5 = 5,
  eETAT_TABLEAU_CROISE = 6,
  eETAT_COMPOSITE = 7,
  eETAT_PARTIE = 8,
  eETAT_AGENDA = 9,
  eETAT_PLANNING = 10,
  eETAT_TABLEAU_HIERARCHIQUE = 11,
  eETAT_DOCUMENT = 13,
};

// Data-source kinds.
enum eTYPESOURCE : int32_t {
  eSOURCE_AUCUNE = 0,
  eSOURCE_REQUETE = 1,
  eSOURCE_TABLE = 2,
  eSOURCE_ZONEMEMOIRE = 3,
  eSOURCE_VUE = 4,
  eSOURCE_FICHIER = 5,
  eSOURCE_FICHIERTEXTE = 6,
  eSOURCE_ODBC = 7,
  eSOURCE_REQUETEINVALIDE = 9,
  eSOURCE_DATABINDING = 11,
  eSOURCE_13 = 13,
};

// Versions of the compiled definition.
inline constexpr uint32_t VERSION_DEFINITION_MIN = 58;
inline constexpr uint32_t VERSION_DEFINITION = 86;
inline constexpr uint32_t VERSION_DEFINITION_MAX = 250;
// Sub-reports nest no deeper than this; deeper records fail the load.
inline constexpr int PROFONDEUR_SOUS_ETATS_MAX = 8;

inline constexpr uint32_t ERR_VERSION_ANCIENNE = 210076;
inline constexpr uint32_t ERR_VERSION_RECENTE = 210081;
inline constexpr uint32_t ERR_VERSION_RECENTE_SANS_VM = 7116;
// A definition that is cut short or whose lengths are wrong.
inline constexpr uint32_t ERR_DEFINITION_INVALIDE = 210004;
// A composite report among the parts of a composite report (argument: the part's name).
inline constexpr uint32_t ERR_COMPOSITE_IMBRIQUE = 210136;

class CEtatExe : public CObjetAPCodeETA {
 public:
  CEtatExe();
  ~CEtatExe() override;

  // --- loading and writing ---------------------------------------------------------------------------
  // Reads one report record from the buffer's cursor; FALSE with the error set on failure (the
  // caller releases the report). pclComposante may be null.
  BOOL bCharge(CZVBuffer* pclBuffer, void* pclComposante, uint32_t nPageDeCode, CXError* pclErreur);
  // Writes the report record at the buffer's cursor, version 86.
  BOOL bEcrit(CZVBuffer* pclBuffer);
  // The record in a compressed, enciphered buffer whose bytes go to the output.
  BOOL bSauveDansBuffer(CSimpleBuffer& clSortie);

  // --- services --------------------------------------------------------------------------------------
  int nGetNbBlocs() const { return tabBlocs.nGetNombre(); }
  CBlocExe* pclGetBloc(int i) const { return i >= 0 && i < tabBlocs.nGetNombre() ? tabBlocs[i] : nullptr; }
  CBlocExe* pclGetBlocParType(int nType) const;
  CBlocExe* pclGetBlocParNomStandard(const WCHAR* pszNom) const;
  CChampExe* pclGetChampParIndice(int n) const;
  CChampExe* pclChercheChamp(const WCHAR* pszNom) const;
  // Takes the field out of its block and frees it with its running calculation; a field of no
  // block of this report is left alone.
  void SupprimeChamp(CChampExe* pclChamp);
  int nGetNbRuptures() const { return tabRuptures.nGetNombre(); }
  CRupture* pclGetRupture(int i) const { return i >= 0 && i < tabRuptures.nGetNombre() ? tabRuptures[i] : nullptr; }
  // Takes ownership.
  void AjouteRupture(CRupture* pclRupture) { tabRuptures.Ajoute(pclRupture); }
  CRupture* pclChercheRupture(int32_t nNumero) const;
  int nGetNbTris() const { return tabTris.nGetNombre(); }
  CRubTri* pclGetTri(int i) const { return i >= 0 && i < tabTris.nGetNombre() ? tabTris[i] : nullptr; }
  // Removes and destroys one sort item.
  void SupprimeTri(int i);
  int nGetNbSousEtats() const { return tabSousEtats.nGetNombre(); }
  CEtatExe* pclGetSousEtat(int i) const;
  // Only on a composite report that is no sub-report; a report already there is not added again.
  void AjouteSousEtat(CEtatExe* pclEtat);
  void AjouteChampGraphe(CChampGrapheEtat* pclChamp) { tabGraphes.Ajoute(pclChamp); }
  // Every field of every block that belongs to the group, in block order.
  void ListeChampsDuGroupe(const WCHAR* pszGroupe, CTTableauPtr<CChampExe>& tabSortie) const;
  // The group of that name when the report declares it, made with no reference (the first
  // holder takes one; a single release frees it); else null.
  CGroupe* pclCreeGroupe(const WCHAR* pszNom);
  void SetParametre(int i, const CAny& clValeur);
  const CAny* pclGetParametre(int i) const;
  int nGetNbParametres() const { return tabParametres.nGetNombre(); }
  void VideParametres();
  void RecopieParametres(CEtatExe* pclAutre);
  void SetBorneDebut(const CAny& clValeur) { vBorneDebut = clValeur; }
  void SetBorneFin(const CAny& clValeur) { vBorneFin = clValeur; }
  void SetValeurSource(const CAny& clValeur);
  int nGetModeParametresSource() const;
  // Fields' font heights from the resolution to 96 dpi, in every block; nothing for 0.
  void AppliqueResolutionPolices(uint32_t nResolution);
  // Prepares every element for a print and hands the sub-reports the main report's VM, then
  // gives each its own back.
  void InitChamp();
  void AjusteTaillePage(double dLargeurUtile, double dHauteurUtile);
  void AppliqueEtirementAncrage(double dAncienneLargeur, double dNouvelleLargeur, double dAncienneHauteur,
                                double dNouvelleHauteur);
  bool bOptionProjetActive() const;
  // The same answer for the printed elements: while a print runs, the host's setting read when
  // its record loop began (the engine's pass is chosen from it then), not asked again per field.
  bool bOptionProjetImpression() const;
  void FigeOptionProjetImpression(bool bFigee);
  // Moves the report's file paths from the folder it was compiled in to the one it was loaded
  // from: the background image, then every block's and field's text. The report component
  // calls it when the host's settings ask for relocation.
  void RelocaliseChemins();
  // One path: FALSE, the output untouched, when it does not begin with the compilation folder
  // (case ignored) or when both folders are not set and different.
  bool bRelocaliseChemin(const WCHAR* pszChemin, CTString& clSortie) const;
  // At the end of a print: frees the break records and sort items, then lets the VM go as
  // LibereVM does.
  void LibereRupturesEtTris();
  // At the end of a print: a context the report holds is detached and given back; one it was
  // lent is only forgotten, its lender gives it back.
  void LibereVM();
  // The report runs its code in that context, lent to it.
  void SetVM(IVM* pclVMEtat) {
    pclVM = pclVMEtat;
    bContextePropre = false;
  }
  // The report runs its code in a context made for it, whose hold it takes: it gives it back
  // when it lets it go or is destroyed.
  void SetVMPropre(IVM* pclVMEtat) {
    pclVM = pclVMEtat;
    bContextePropre = pclVMEtat != nullptr;
  }
  // The report's context with its ownership, for a caller that lends the report another one for
  // a while and gives it back its own afterwards.
  struct STContexteVM {
    IVM* pclVM = nullptr;
    bool bPropre = false;
  };
  STContexteVM stGetContexteVM() const { return {pclVM, bContextePropre}; }
  void SetContexteVM(const STContexteVM& st) {
    pclVM = st.pclVM;
    bContextePropre = st.pclVM != nullptr && st.bPropre;
  }
  // Gives the report the database context its sources read through: when asked (or when the
  // report wants its own) and the report has a data source, a new context of the host's
  // database layer bound to the given one (that of the report printing this one as a part);
  // otherwise the given one (null for none). FALSE, the context unchanged and the host's error in
  // pclErreur when it said one, when the host gives no context or cannot bind it.
  BOOL pclCreeContexteRQ(BOOL bDemande, IRQContexte* pclContexte, CXError* pclErreur);
  // The report's database context: a reference taken on the new one, the old one released.
  void SetContexteRQ(IRQContexte* pclContexte);
  void SetObjetContexte(IAddRefRelease* pclObjet);
  // The object bound to the report, which its code reaches while it prints (one reference kept);
  // pclPrendObjetLie hands the report's reference over and leaves it without one.
  void SetObjetLie(IAddRefRelease* pclObjet);
  IAddRefRelease* pclGetObjetLie() const { return pclObjetLie; }
  IAddRefRelease* pclPrendObjetLie();

  // --- replaced operations ------------------------------------------------------------------------------
  IRQContexte* pclGetContexteRQ() override { return pclContexteRQ; }
  IVM* pclGetVM() override { return pclVM; }
  const WCHAR* pszGetNomSource() override;
  void SignaleTraitement(uint32_t nTraitement) override;
  IObjetAPCodeETA* pclGetInterfaceParent() override { return pclGetInterface(); }
  BOOL bABornes() override { return bBorneDebut || bBorneFin; }
  int nAccepteVisiteurHote(IVisiteurHote* pclVisiteur) override;
  void GetNomComplet(CTString& clSortie) override { clSortie.Set(sNomComplet.pGetBuffer()); }
  int nAccepteVisiteur(IVisiteurEtatExe* pclVisiteur, int nContexte) override;
  CObjetAPCodeETA* pclChercheElement(const WCHAR* pszNom, int nMode) override;
  IAddRefRelease* pclGetObjetContexte() override;
  virtual bool bGetDrapeauImpression() { return nMotEtat10 != 0 && bTaillePageFixe; }

#define KL_ACCESSEURS_ETAT(F)                                                                                   \
  F(BorneDebut) F(BorneFin) F(26) F(MargeHaut) F(MargeBas) F(MargeGauche) F(MargeDroite) F(HauteurCorps)          \
  F(LargeurCorps) F(EcartVerticalEtiquettes) F(EcartHorizontalEtiquettes) F(NbEtiquettesEnLargeur)               \
  F(NbExemplairesEtiquette) F(48) F(NbEtiquettesASauter) F(77) F(78) F(79) F(80) F(46) F(NbCopies) F(OptionProjet)     \
  F(Plan) F(NbPagesEnLargeur) F(104) F(ImageFond) F(106)
#define KL_DECLARE_ACCESSEUR_ETAT(Nom)                               \
  BOOL bGetProp##Nom(CAny* pclValeur, CXError* pclErreur) override;  \
  BOOL bSetProp##Nom(CAny* pclValeur, CXError* pclErreur) override;
  KL_ACCESSEURS_ETAT(KL_DECLARE_ACCESSEUR_ETAT)
  BOOL bGetPropOptionProjetEffective(CAny* pclValeur, CXError* pclErreur) override;
  // Properties of the running data source.
#define KL_ACCESSEURS_SOURCE(F)                                                                              \
  F(ZoneMemoire) F(NbEnregistrementsMax) F(Vue) F(SourceDonnees) F(RubriqueParcours) F(LignesSelectionnees)     \
  F(ConnexionODBC5) F(ConnexionODBC3) F(ConnexionODBC4) F(ConnexionODBC1) F(ConnexionODBC2) F(ControleTable)
  KL_ACCESSEURS_SOURCE(KL_DECLARE_ACCESSEUR_ETAT)
  BOOL bGetPropNbEnregistrementsImprimes(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropNbEnregistrementsLus(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetProp68(CAny* pclValeur, CXError* pclErreur) override;
#undef KL_DECLARE_ACCESSEUR_ETAT

  // --- members -----------------------------------------------------------------------------------------
  CXYString<WCHAR> sNomComplet;
  double dHauteurPage = 0.0;
  double dLargeurPage = 0.0;
  double dMargeGauche = 0.0;
  double dMargeDroite = 0.0;
  double dMargeHaut = 0.0;
  double dMargeBas = 0.0;
  double dEcartHorizontalEtiquettes = 0.0;
  double dEcartVerticalEtiquettes = 0.0;
  double dMargeInterneVerticale = 0.0;
  double dMargeInterneHorizontale = 0.0;
  int32_t nNbEtiquettesEnLargeur = 0;
  bool bPortrait = true;
  uint32_t nMotEtat7 = 0;
  CTString sTexteA;
  int32_t nTypeEtat = 0;
  int32_t nTypeSource = 0;
  bool bNombrePagesRequis = false;
  uint32_t nMotEtat6 = 0;
  CXYString<WCHAR> sNomSource;
  CTString sSourceB;
  CTString sRubriqueParcours;
  uint32_t nMotSource = 0;
  uint32_t nMotEtat2 = 0;
  int32_t nNbParametresAppel = 0;
  uint32_t nMotEtat5 = 0;
  CSimpleBuffer bufDonnees;
  IVM* pclVM = nullptr;
  bool bContextePropre = false;
  IRQContexte* pclContexteRQ = nullptr;
  bool bTaillePageFixe = false;
  bool bImprimeImageFond = false;
  CXYString<WCHAR> sImageFond;
  STRectDouble rectImageFond = {};
  // The report's first image switch: a block's image display mode keeps only its mark of a
  // background from the report and takes mode 3, and, with the background printed, a vector
  // image takes exactly mode 3. Not part of the report record.
  bool bPremiereImage = false;
  // The report's second image switch: a frame drawn from a field takes the image kind 5.
  bool bSecondeImage = false;
  uint32_t nMotEtat13 = 0;
  int32_t nValeur80 = -1;
  uint32_t nMotEtat10 = 0;
  uint32_t nMotEtat11 = 0;
  uint32_t nFormatPapier = 2;
  STTableDevises* pclTableDevises = nullptr;
  IImpressionEtat* pclImpression = nullptr;
  bool bLignesSelectionnees = false;
  bool bOptionSourceTable = false;
  CTTableauPtr<CBlocExe> tabBlocs;
  CTTableauPtr<CCalcul> tabCalculs;
  bool bCalculPrealable = false;
  // Not 0: the item texts of a database source keep their trailing blanks (unless the report
  // manager's mask switch says otherwise).
  int32_t nGardeBlancsFin = 0;
  CTTableauPtr<CRupture> tabRuptures;
  CTTableauPtr<CChampGrapheEtat> tabGraphes;
  IImprimeurEtat* pclImprimeur = nullptr;
  uint16_t nVersion = VERSION_DEFINITION;
  CTTableauPtr<CRubTri> tabTris;
  bool bBorneDebut = false;
  bool bBorneFin = false;
  uint32_t nMotEtat1 = 0;
  bool bOption26 = false;
  bool bAnnuleSansDonnees = false;
  CTString sTexteB;
  CTString sTexteC;
  int32_t nNbCopies = -1;
  CTString sGroupes;
  uint32_t nModeEtirement = 1;
  int32_t nNbExemplairesEtiquette = 1;
  bool bTraitementFiltre = true;
  bool bTraitementLecture = true;
  bool bGeometrieFigee = false;
  uint32_t nOptionFichierTexte = 0;
  CTString sFichierTexte;
  bool bContexteRQPropre = false;
  int32_t nEtiquettesASauter = 0;
  // Label layout: not 0 puts the report's start and end blocks in label cells too; not 0 keeps
  // the label printers from breaking the page when a row does not fit. Neither is stored in the
  // compiled definition, so both stay 0 for a loaded report.
  uint32_t nVarianteEtiquettes = 0;
  uint32_t nSansSautPageEtiquettes = 0;
  CTString sFournisseurODBC{u"ODBC"};
  CTString tabConnexionODBC[5];
  CAny vBorneDebut;
  CAny vBorneFin;
  CAny vValeurSource;
  CTTableauPtr<CAny> tabParametres;
  bool bParametreSupplementaire = false;
  bool bReserveBasFixe = true;
  bool bChangementPageEnCours = false;
  uint32_t nMotEtat9 = 1;
  CTString sCheminChargement;
  // The name the report was asked by (its own when it was loaded from a file), and whether its
  // definition came from a file named by the caller rather than from the host's store.
  CTString sNomAlternatif;
  bool bChargeDepuisFichier = false;
  bool bNomDonne = false;
  uint32_t nMasqueOptions = 0x1FFFF;
  int32_t nOptionDebutDocument = 0;
  bool bChampCliquable = false;
  uint32_t nDrapeauxMiseEnPage = 0;
  uint32_t nResolutionPolices = 0;
  CTString sRepertoireCompilation;
  uint32_t nEtatChargement = 0;
  uint32_t bOptionChargement1 = 1;
  uint32_t bOptionChargement2 = 1;
  uint32_t nMotEtat12 = 0;
  bool bGeometrieModifiee = false;
  int32_t nNbColonnes = 1;
  int32_t nOptionProjet = 0;
  int8_t nOptionProjetFigee = -1;  // -1 not fixed, else the host's answer at the print's start
  bool bOptionProjetModifiable = false;
  CTTableauPtr<CEtatExe> tabSousEtats;
  bool bEstSousEtat = false;
  // Opened by name for a part of a composite report printed in the run (set by the print
  // driver): it prints as that part, inside the composite's pages.
  bool bOuvertEnPartie = false;
  // Added to the run's chain: printing a report of its name into the chain opens another one.
  bool bMembreEnchainement = false;
  bool bSansVM = false;
  int32_t nPlan = 0;
  bool bPlusieursPagesEnLargeur = false;
  int32_t nNbPagesEnLargeur = 1;
  IAddRefRelease* pclObjetContexte = nullptr;
  CAny vValeurAssociee;
  CKLMemoImage* pclImageFond = nullptr;  // one reference; set by property 105
  // The background image is drawn by the blocks too (each block takes the report's image name);
  // the page of a multi-page image the pages show (from 1; 0 leaves the image's own); each page
  // shows the image's page of its own number. None is part of the report record.
  bool bImageFondDansBlocs = false;
  int32_t nPageImageFond = 0;
  bool bImageFondSuitPage = false;
  uint32_t nMotEtat14 = 1;
  // 0: printed as itself; 1: printed inside an internal-report field; 2 and 3: set by the agenda
  // printers for the report of an appointment.
  int32_t nEtatInterne = 0;
  IAddRefRelease* pclObjetParametres = nullptr;
  IAddRefRelease* pclObjetLie = nullptr;
  // 1 while the start process of a composite report runs.
  int32_t nDebutComposite = 0;
  // 1 while the report's start process runs: what the code may do only then asks it.
  int32_t nTraitementDebutEnCours = 0;

 private:
  BOOL __bCharge(CZVBuffer* pclBuffer, uint32_t nPageDeCode, CXError* pclErreur, int nProfondeur);
  // The barcode parameters the record keeps for each barcode field, block by block then field
  // by field; false when the record ends before them.
  bool __bLitParamCodeBarre(CZVBuffer& clBuffer);
  void __EcritParamCodeBarre(CZVBuffer& clBuffer);
  void __LibereBlocs();
  void __LibereTris();
  void __LibereSousEtats();
  void __LibereRuptures();
  bool __bChangeMarge(CAny* pclValeur, double& dMarge, CXError* pclErreur);
};
