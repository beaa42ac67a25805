// Printer and driver settings of an output: orientation, paper, page size, copies, margins and a
// few printer options, set from parameter texts written in a French/English keyword language
// ("FORMATPAPIER = A4", "COPIES = 3"), from a settings record chosen by a field mask, or directly.
//
// While m_bModeDefaut is set, the setters leave alone what was given explicitly, so that default
// parameter texts never override what a report or the program asked for.
#pragma once
#include <atomic>

#include "outputs/settings/IPrinterSurface.h"
#include "platform/win/WinTypes.h"

class CTString;
class CTStringArray;
class CFormatPage;
struct STParamPrinter;
class IPrintJobAccess;
class IPrinterSurface;
class IPrinterSettingsOwner;

// Options of the whole process recorded by the keywords of the same names.
extern std::atomic<BOOL> PRN_bAnimationChampCliquable;  // initially 1
extern std::atomic<BOOL> PRN_bJustificationRTF;
extern std::atomic<BOOL> PRN_bRTF41;
extern std::atomic<BOOL> PRN_bPersistanceGlobale;
extern std::atomic<BOOL> PRN_bPlacementCaractere;
extern std::atomic<BOOL> PRN_bAffichageImprimante;

class CDriverInfo {
 public:
  using PFNMOTCLE = void (CDriverInfo::*)(const WCHAR* pszValeur);
  struct STValeurMotCle;  // rows of the keyword table
  struct STGroupeMotCle;

  // Page margins in millimetres.
  struct STMargesPage {
    double dHaut = 0.0, dBas = 0.0, dGauche = 0.0, dDroite = 0.0;
  };

  CDriverInfo(IPrintJobAccess* pclJob, IPrinterSettingsOwner* pclSortie);
  CDriverInfo(const CDriverInfo&) = delete;
  CDriverInfo& operator=(const CDriverInfo&) = delete;
  virtual ~CDriverInfo();

  // --- virtual operations, in the order the outputs call them by ---------------------------
  // Applies one parameter text "key = value"; always 1. nPapier is read by printer settings only.
  virtual BOOL bAppliqueParametre(const WCHAR* pszTexte, BOOL bDefaut, BOOL bAppliquer, int nPapier = -1);
  virtual BOOL bParametreImprimante() { return 1; }
  virtual BOOL bOuvre() { return 1; }  // nothing to open here
  virtual BOOL bSetParamPrinter(const STParamPrinter& stParam, DWORD dwMasque, BOOL bDefaut, int nPapier);
  virtual BOOL bGetParamPrinter(STParamPrinter& stParam, DWORD dwMasque);
  virtual BOOL bSelectionneImprimante(const WCHAR* pszImprimante, int n);
  virtual BOOL bConfigureImprimante(int nMode);
  virtual BOOL bSetOrientation(int nOrientation);
  virtual BOOL bAppliqueFormatPage(const CFormatPage* pclFormat);
  virtual void vInitDefauts();
  virtual BOOL bReinitialise();
  // Whether the surface takes the paper code; pnPaire (two words, optional) is zeroed.
  virtual BOOL bFormatPapierAccepte(int nCode, int a, int b, INT* pnPaire);
  virtual BOOL bDebutDocument() { return 1; }
  virtual BOOL bFinDocument();
  virtual BOOL bAbandonneDocument();
  virtual BOOL bDebutPage(int a, int b);
  virtual BOOL bFinPage(int a, int b);
  virtual void vReglageSortie() {}
  virtual void vLibereSurface();
  virtual BOOL bReserve20() { return 1; }
  virtual void vFermeSurface() {}
  virtual void vSetIdentifiant(int) {}
  virtual BOOL bReglageImprimante() { return 1; }
  virtual BOOL bGetListeImprimantes(CTStringArray*) { return 1; }
  virtual void vReserve25() {}
  virtual const WCHAR* pGetNomImprimante() const { return nullptr; }
  virtual BOOL bCopieParametres(const CDriverInfo& clSource, int a, BOOL bPrendre);
  virtual BOOL bCopieParametresSimple(const CDriverInfo& clSource, int a, BOOL bPrendre);
  virtual int nGetInfo29() const { return 0; }
  virtual int nGetInfo30() const { return 0; }
  virtual void vLibereSurfaceSeule() { m_bOuvert = 0; }
  virtual int nReserve32() { return 0; }
  virtual int nReserve33() { return 0; }
  virtual void vReserve34() {}
  virtual BOOL bDestinationVirtuelle() const;
  virtual BOOL bOuvreSurface(int a, int b, int c, BOOL bGarder);
  virtual BOOL bRafraichit(int) { return 1; }

  // --- keyword setters: the value text is the only argument --------------------------------
  // Each paper word selects its own format by its Windows code; a code without a row in the paper
  // table leaves the paper as it was. The custom paper and values that are no paper word stay A4:
  // the custom sizes come with the page height and width.
  virtual void vSetFormatPapierA4(const WCHAR* pszValeur);
  virtual void vSetFormatPapierLettre(const WCHAR*) { vSetFormatPapierCode(1); }
  virtual void vSetFormatPapierLettrePetit(const WCHAR*) { vSetFormatPapierCode(2); }
  virtual void vSetFormatPapierTabloide(const WCHAR*) { vSetFormatPapierCode(3); }
  virtual void vSetFormatPapierGrandLivre(const WCHAR*) { vSetFormatPapierCode(4); }
  virtual void vSetFormatPapierLegal(const WCHAR*) { vSetFormatPapierCode(5); }
  virtual void vSetFormatPapierReleve(const WCHAR*) { vSetFormatPapierCode(6); }
  virtual void vSetFormatPapierExecutif(const WCHAR*) { vSetFormatPapierCode(7); }
  virtual void vSetFormatPapierA3(const WCHAR*) { vSetFormatPapierCode(8); }
  virtual void vSetFormatPapierA4Petit(const WCHAR*) { vSetFormatPapierCode(10); }
  virtual void vSetFormatPapierA5(const WCHAR*) { vSetFormatPapierCode(11); }
  virtual void vSetFormatPapierB4(const WCHAR*) { vSetFormatPapierCode(12); }
  virtual void vSetFormatPapierB5(const WCHAR*) { vSetFormatPapierCode(13); }
  virtual void vSetFormatPapierFolio(const WCHAR*) { vSetFormatPapierCode(14); }
  virtual void vSetFormatPapierQuarto(const WCHAR*) { vSetFormatPapierCode(15); }
  virtual void vSetFormatPapier10X14(const WCHAR*) { vSetFormatPapierCode(16); }
  virtual void vSetFormatPapier11X17(const WCHAR*) { vSetFormatPapierCode(17); }
  virtual void vSetFormatPapierNote(const WCHAR*) { vSetFormatPapierCode(18); }
  virtual void vSetFormatPapierEnveloppe9(const WCHAR*) { vSetFormatPapierCode(19); }
  virtual void vSetFormatPapierEnveloppe10(const WCHAR*) { vSetFormatPapierCode(20); }
  virtual void vSetFormatPapierEnveloppe11(const WCHAR*) { vSetFormatPapierCode(21); }
  virtual void vSetFormatPapierEnveloppe12(const WCHAR*) { vSetFormatPapierCode(22); }
  virtual void vSetFormatPapierEnveloppe14(const WCHAR*) { vSetFormatPapierCode(23); }
  virtual void vSetFormatPapierTailleC(const WCHAR*) { vSetFormatPapierCode(24); }
  virtual void vSetFormatPapierTailleD(const WCHAR*) { vSetFormatPapierCode(25); }
  virtual void vSetFormatPapierTailleE(const WCHAR*) { vSetFormatPapierCode(26); }
  virtual void vSetFormatPapierEnveloppeDL(const WCHAR*) { vSetFormatPapierCode(27); }
  virtual void vSetFormatPapierEnveloppeC3(const WCHAR*) { vSetFormatPapierCode(29); }
  virtual void vSetFormatPapierEnveloppeC4(const WCHAR*) { vSetFormatPapierCode(30); }
  virtual void vSetFormatPapierEnveloppeC5(const WCHAR*) { vSetFormatPapierCode(28); }
  virtual void vSetFormatPapierEnveloppeC6(const WCHAR*) { vSetFormatPapierCode(31); }
  virtual void vSetFormatPapierEnveloppeC65(const WCHAR*) { vSetFormatPapierCode(32); }
  virtual void vSetFormatPapierEnveloppeB4(const WCHAR*) { vSetFormatPapierCode(33); }
  virtual void vSetFormatPapierEnveloppeB5(const WCHAR*) { vSetFormatPapierCode(34); }
  virtual void vSetFormatPapierEnveloppeB6(const WCHAR*) { vSetFormatPapierCode(35); }
  virtual void vSetFormatPapierEnveloppeItalie(const WCHAR*) { vSetFormatPapierCode(36); }
  virtual void vSetFormatPapierEnveloppeMonarque(const WCHAR*) { vSetFormatPapierCode(37); }
  virtual void vSetFormatPapierEnveloppePerso(const WCHAR*) { vSetFormatPapierCode(38); }
  virtual void vSetFormatPapierContinuAmericain(const WCHAR*) { vSetFormatPapierCode(39); }
  virtual void vSetFormatPapierContinuAllemandStd(const WCHAR*) { vSetFormatPapierCode(40); }
  virtual void vSetFormatPapierContinuAllemandLgl(const WCHAR*) { vSetFormatPapierCode(41); }
  virtual void vSetFormatPapierDefiniUtilisateur(const WCHAR* psz) { vSetFormatPapierA4(psz); }
  virtual void vSetFormatPapierValeur(const WCHAR* psz) { vSetFormatPapierA4(psz); }
  virtual void vSetFormatPapierPerso(const WCHAR* psz) { vSetFormatPapierA4(psz); }

  virtual void vSetAlimentationAuto(const WCHAR*) {}
  virtual void vSetAlimentationBas(const WCHAR*) {}
  virtual void vSetAlimentationCassette(const WCHAR*) {}
  virtual void vSetAlimentationManuel(const WCHAR*) {}
  virtual void vSetAlimentationEnveloppe(const WCHAR*) {}
  virtual void vSetAlimentationMilieu(const WCHAR*) {}
  virtual void vSetAlimentationEnveloppeManuel(const WCHAR*) {}
  virtual void vSetAlimentationUneSeule(const WCHAR*) {}
  virtual void vSetAlimentationPetitFormat(const WCHAR*) {}
  virtual void vSetAlimentationGrandeCapacite(const WCHAR*) {}
  virtual void vSetAlimentationTracteur(const WCHAR*) {}
  virtual void vSetAlimentationGrandFormat(const WCHAR*) {}
  virtual void vSetAlimentationHaut(const WCHAR*) {}
  virtual void vSetAlimentationValeur(const WCHAR*) {}

  virtual void vSetQualiteHaute(const WCHAR*) {}
  virtual void vSetQualiteMoyenne(const WCHAR*) {}
  virtual void vSetQualiteBasse(const WCHAR*) {}
  virtual void vSetQualiteBrouillon(const WCHAR*) {}
  virtual void vSetQualiteValeur(const WCHAR*) {}

  virtual void vSetCouleur(const WCHAR*) {}
  virtual void vSetMono(const WCHAR*) {}
  virtual void vSetCouleurValeur(const WCHAR*) {}

  virtual void vSetRectoVersoSimple(const WCHAR*) {}
  virtual void vSetRectoVersoVertical(const WCHAR*) {}
  virtual void vSetRectoVersoHorizontal(const WCHAR*) {}
  virtual void vSetRectoVersoValeur(const WCHAR*) {}

  virtual void vSetTrueTypeBitmap(const WCHAR*) {}
  virtual void vSetTrueTypeCharge(const WCHAR*) {}
  virtual void vSetTrueTypeMateriel(const WCHAR*) {}
  virtual void vSetTrueTypeValeur(const WCHAR*) {}

  virtual void vSetDefautOui(const WCHAR*) {}
  virtual void vSetDefautNon(const WCHAR*) {}

  // The value text is not read: the keyword says the orientation.
  virtual void vSetPortrait(const WCHAR*) { __SetOrientationMotCle(ORIENTATION_PORTRAIT); }
  virtual void vSetPortraitValeur(const WCHAR* psz) { vSetPortrait(psz); }
  virtual void vSetPaysageValeur(const WCHAR* psz) { vSetPaysage(psz); }
  virtual void vSetPaysage(const WCHAR*) { __SetOrientationMotCle(ORIENTATION_PAYSAGE); }

  virtual void vSetHauteurPage(const WCHAR* pszValeur);
  virtual void vSetLargeurPage(const WCHAR* pszValeur);
  virtual void vSetCopies(const WCHAR* pszValeur);
  virtual void vSetEchelle(const WCHAR*) {}
  virtual void vSetResolutionY(const WCHAR*) {}
  virtual void vSetFige(const WCHAR*) {}

  virtual void vSetSpoolerNormal(const WCHAR*) { m_nSpooler = 0; }
  virtual void vSetSpoolerOptimise(const WCHAR*) { m_nSpooler = 1; }
  virtual void vSetAssembleOui(const WCHAR*) {}
  virtual void vSetAssembleNon(const WCHAR*) {}
  virtual void vSetMode55Oui(const WCHAR*) { m_bMode55 = 1; }
  virtual void vSetMode55Non(const WCHAR*) { m_bMode55 = 0; }
  virtual void vSetTypeImprimante(const WCHAR*) {}
  virtual void vSetSubstitutionArialOui(const WCHAR*) { m_bSubstitutionArial = 1; }
  virtual void vSetSubstitutionArialNon(const WCHAR*) { m_bSubstitutionArial = 0; }
  virtual void vSetJustificationRTFOui(const WCHAR*) { PRN_bJustificationRTF = 1; }
  virtual void vSetJustificationRTFNon(const WCHAR*) { PRN_bJustificationRTF = 0; }
  virtual void vSetOrientationMixteNon(const WCHAR*) {}
  virtual void vSetOrientationMixteOui(const WCHAR*) {}
  virtual void vSetRTF41Valeur(const WCHAR* psz) { vSetRTF41Oui(psz); }
  virtual void vSetRTF41Oui(const WCHAR*) { PRN_bRTF41 = 1; }
  virtual void vSetRTF41Non(const WCHAR*) { PRN_bRTF41 = 0; }
  virtual void vSetAnimationChampCliquableOui(const WCHAR*) { PRN_bAnimationChampCliquable = 1; }
  virtual void vSetAnimationChampCliquableNon(const WCHAR*) { PRN_bAnimationChampCliquable = 0; }
  virtual void vSetPersistanceGlobaleOui(const WCHAR*) { PRN_bPersistanceGlobale = 1; }
  virtual void vSetPersistanceGlobaleNon(const WCHAR*) { PRN_bPersistanceGlobale = 0; }
  virtual void vSetRTFWindowsValeur(const WCHAR* psz) { vSetRTFWindowsOui(psz); }
  virtual void vSetRTFWindowsOui(const WCHAR*) {}
  virtual void vSetRTFWindowsNon(const WCHAR*) {}
  virtual void vSetPlacementCaractereOui(const WCHAR*) { PRN_bPlacementCaractere = 1; }
  virtual void vSetPlacementCaractereNon(const WCHAR*) { PRN_bPlacementCaractere = 0; }

  // --- non-virtual operations ---------------------------------------------------------------
  HANDLE hGetDC();  // the surface's handle, opening it first; 0 when there is none
  // The surface as it is, not opened here, when it is an output's drawing surface; else null.
  COutputDC* pclGetOutputDC() const { return m_pclSurface != nullptr ? m_pclSurface->pclGetOutputDC() : nullptr; }
  void vAppliquePapierSurface(int nPapier);  // paper index, -1 for the job's own
  BOOL bGetMargesEffectives(double adMarges[4]);  // left, top, right, bottom in mm
  void vRafraichitInfoDC(int nValeur);
  void vMarqueSurfaceModifiee();
  void vSetTailleReduite(BOOL bReduite);
  // Two words passed to the surface, then top, bottom, left and right in mm; -1.0 keeps.
  void vSetRectanglePage(int a, int b, double dHaut, double dBas, double dGauche, double dDroite);
  BOOL bBesoinImprimante() const;

  // Splits "key = value" at the first "=" and trims both parts; no "=" gives an empty value.
  static void __DecoupeParametre(const WCHAR* pszTexte, CTString& clCle, CTString& clValeur);
  // Calls the setter of the first keyword group whose key matches; unknown keys do nothing.
  void __AppliqueMotCle(const CTString& clCle, const CTString& clValeur);

  // --- the settings record --------------------------------------------------------------------
  IPrinterSurface* m_pclSurface = nullptr;  // owned; null until opened
  IPrintJobAccess* m_pclJob;                // not owned
  int m_nSpooler = 0;                       // 0 normal, 1 optimised
  BOOL m_bMode55 = 0;
  BOOL m_bOuvert = 0;
  BOOL m_bSubstitutionArial = 1;
  int m_nCopies = 1;
  BOOL m_bModeDefaut = 0;
  BOOL m_bCopiesDonnees = 0;
  BOOL m_bOrientationDonnee = 0;
  BOOL m_bPapierDonne = 0;
  BOOL m_bHauteurDonnee = 0;
  BOOL m_bLargeurDonnee = 0;
  int m_nReserve1 = 0;
  BOOL m_bHauteurExplicite = 0;
  BOOL m_bOrientationExplicite = 0;
  BOOL m_bPapierExplicite = 0;
  BOOL m_bLargeurExplicite = 0;
  int m_nReserve2 = 2;
  int m_nReserve3 = 0;
  int m_nReserve4 = 1;
  int m_nReserve5 = 0;
  int m_nOrientationBase = 0;
  int m_nOrientation = 0;   // 1 portrait, 2 landscape
  int m_nFormatPapier = 0;  // DMPAPER code
  int m_nHauteurPage = 0;   // tenths of a millimetre
  int m_nLargeurPage = 0;   // tenths of a millimetre
  STMargesPage m_rcPage;
  int m_nReserve6 = 0;
  int m_nReserve7 = 0;
  IPrinterSettingsOwner* m_pclSortie;  // not owned

  static constexpr int ORIENTATION_PORTRAIT = 1;
  static constexpr int ORIENTATION_PAYSAGE = 2;

 protected:
  bool bSurfaceAccepteReglages() const;
  // The paper of a Windows code, taken when the paper table has a row for it; printer settings
  // take it through their surface.
  virtual void vSetFormatPapierCode(int nCode);

 private:
  static const STGroupeMotCle s_tabMotsCles[];
  static const int s_nNbGroupesMotsCles;
  static const STValeurMotCle s_tabAffichageImprimante[2];

  // Page height and width share one rule on their own fields.
  void __SetOrientationMotCle(int nOrientation);
  void __SetTaillePage(const WCHAR* pszValeur, int& nTaille, BOOL& bDonnee, BOOL& bExplicite);
  void __SetAffichageImprimanteOui(const WCHAR*) { PRN_bAffichageImprimante = 1; }
  void __SetAffichageImprimanteNon(const WCHAR*) { PRN_bAffichageImprimante = 0; }
};
