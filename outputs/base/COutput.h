// The output back-end: every destination of a print job (the printer output, the exports built on
// it) offers this one list of operations. The base keeps what all outputs share: the name, the type
// code, the font table with its current font, the job that owns the output, and the lock that
// guards the fonts.
//
// Fonts are known by an id: 0 is the default font, 1 to 9999 are given out by nAjoutePolice and
// 10001 is the one temporary font. The table stores each font under its key text (built from all
// its attributes), so two fonts with the same attributes share one entry.
//
// Units: positions and sizes in millimetres from the top-left corner of the printable area; device
// units as 32-bit integers; line widths in points; colours 0x00BBGGRR (-1 no colour); a position
// of -1.0 only reads the current one; axis 1 is x, 0 is y.
#pragma once
#include <cstdint>
#include <mutex>

#include "foundation/containers/CHashStringToPtr.h"
#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CTString.h"
#include "platform/win/WinGdi.h"

class CCmd;
class CContenuHTML;
class CDescPolice;
class CDriverInfo;
class CFont;
class CImageExt;
class COutputDC;
class CParamCodeBarre;
class CRectLigneTexteCmd;
class CSemaphore;
class CTStringArray;
class CZVBuffer;
class IInfoDC;
class IObjetImage;
class IOutputJob;
class IPoliceHote;
class IPrnElement;
struct STDescripteurImage;
struct STParamPrinter;
struct STPointMM;
struct STQuatreMots;
// Parts of a rich-content box handed over by the engine's text parsers.
class CSourceTexteContenu;
class CSourceImageContenu;
class CStyleBordureContenu;
class CFondContenu;

// Output type codes (eTYPESORTIE).
enum eTYPESORTIE : int {
  SORTIE_BASE = 0,
  SORTIE_PRINTER = 1,
  SORTIE_HTML = 3,
  SORTIE_HTML_BASE = 4,
  SORTIE_XML = 5,
  SORTIE_PDF = 9,
};

class COutput {
 public:
  static constexpr const WCHAR* NOM_CALCUL = u"CALCUL_OUTPUT";
  static constexpr const WCHAR* NOM_GENERIQUE = u"DEF_GENERIQUE_ZV7";
  static constexpr int ID_POLICE_DEFAUT = 0;
  static constexpr int ID_POLICE_MAX = 10000;  // ids given out stay below
  static constexpr int ID_POLICE_TEMPORAIRE = 10001;

  // Key texts are Base64, where case matters: the table compares them exactly.
  class CTablePolices : public CHashStringToPtr {
   public:
    CTablePolices();
  };

  COutput(const WCHAR* pszNom, IOutputJob* pclJob);
  COutput(const COutput&) = delete;
  COutput& operator=(const COutput&) = delete;
  virtual ~COutput();

  // --- font table ---------------------------------------------------------------------------
  CFont* pGetPolice(int nId);
  BOOL bSelectionnePolice(int nId);
  // Stores a valid font, replacing the font of the same id (the replacement becomes current when
  // the replaced one was).
  BOOL bAjoutePolice(CFont* pclPolice);
  // The id of the font with exactly these attributes, created when there is none; 0 on failure.
  int nAjoutePolice(const WCHAR* pszNom, int nTaille, DWORD dwStyle, int nFamille, COLORREF nCouleur, int nAngle,
                    int nJeuCaracteres, BOOL bTemporaire, BOOL* pbTrouve);
  BOOL bImportePolices(CTablePolices& clSource, CFont* pclCouranteSource);
  BOOL bExportePolices(CTablePolices& clDestination, CFont** ppclCourante);
  void vLibereRessourcesPolices();
  CFont* pGetPoliceCourante() const { return m_pclPoliceCourante; }
  CTablePolices& GetTablePolices() { return m_tabPolices; }

  // --- identity -------------------------------------------------------------------------------
  BOOL bEstCalcul() const;
  BOOL bEstImprimanteReelle() const;
  int nGetType() const { return m_nType; }
  const CTString& GetNom() const { return m_clNom; }
  IOutputJob* pGetJob() const { return m_pclJob; }
  // The output's lock: guards the font table and the current font; re-entrant. Taken before any
  // font's own lock.
  std::recursive_mutex& GetVerrou() { return m_csSortie; }
  CSemaphore* pGetSemaphorePage() const { return m_pclSemaphorePage; }

  BOOL bMesureImage(const STDescripteurImage* pstDescripteur, int anTaille[2]);

  // In-text control sequences that select a font or move the position inside a text.
  static const WCHAR* pFormateSequencePolice(CTString& clSortie, int nIdPolice);
  static const WCHAR* pFormateSequencePositionH(CTString& clSortie, double dX);
  static const WCHAR* pFormateSequencePositionV(CTString& clSortie, double dY);

  // --- operations of every output ---------------------------------------------------------------
  virtual int nReserve1() { return 0; }
  virtual CDriverInfo* pGetDriverInfo() = 0;
  virtual COutputDC* pGetOutputDC(int a, int b) = 0;
  virtual COutputDC* pGetOutputDCPage(int a, int b) = 0;
  virtual HANDLE hGetDC() = 0;
  virtual int nReserve6() { return 0; }
  virtual void vNotifieDestination(int, int) {}
  virtual int nReserve8() { return 0; }
  virtual void vActualiseInfoDC() {}
  virtual BOOL bSelectionneImprimante(const WCHAR* pszImprimante, int n) = 0;
  virtual BOOL bConfigureImprimante(int nMode) = 0;
  virtual BOOL bAppliqueParametre(const WCHAR* pszTexte, BOOL bDefaut, BOOL bAppliquer, int nPapier) = 0;
  virtual BOOL bParametreImprimante(int a, int b) = 0;
  virtual BOOL bSetParamPrinter(const STParamPrinter& stParam, DWORD dwMasque, BOOL bDefaut, int nPapier) = 0;
  virtual BOOL bGetParamPrinter(STParamPrinter& stParam, DWORD dwMasque) = 0;
  virtual int nGetMotParametre1() = 0;
  virtual int nGetMotParametre2() = 0;
  virtual int nGetMotParametre3() = 0;
  virtual void vSetIdentifiant(int nIdentifiant) = 0;
  virtual BOOL bGetListeImprimantes(CTString& clListe, int nMode) = 0;
  virtual BOOL bReglageImprimante(int nValeur, BOOL bFlag) = 0;
  virtual void vReinitialisePolice();
  virtual void vInitDefauts() = 0;
  virtual void vReglageSortie(int a, int b) = 0;
  virtual double dGetDecalageY() { return 0.0; }
  virtual double dGetDecalageX() { return 0.0; }
  virtual double dGetHauteurPage() { return 0.0; }
  virtual double dGetLargeurPage() { return 0.0; }
  virtual int nGetMargeGauche() = 0;
  virtual int nGetMargeDroite() = 0;
  virtual int nGetMargeHaut() = 0;
  virtual int nGetMargeBas() = 0;
  virtual double dGetHauteurUtile(int nIdPolice) = 0;
  virtual double dGetLargeurUtile(int nIdPolice) = 0;
  virtual void vSetRectanglePage(CCmd* pclCmd, BOOL bFlag, double dHaut, double dBas, double dGauche,
                                 double dDroite) = 0;
  virtual void vRafraichitDriver() {}
  virtual double dSetPositionX(double dX) = 0;
  virtual double dSetPositionY(double dY) = 0;
  virtual BOOL bSauteLignes(int nCompte) = 0;
  virtual double dUniteVersMm(int nUnites, int nAxe) = 0;
  virtual int nMmVersUnite(int nAxe, double dMm) = 0;
  virtual BOOL bGetMargesEffectives(double adMarges[4]) = 0;
  virtual BOOL nCreePolice(int nId, int nTaille, DWORD dwStyle, int nFamille, COLORREF nCouleur, int nAngle);
  virtual BOOL nCreePoliceNom(int nId, int nTaille, DWORD dwStyle, const WCHAR* pszNom, BOOL bTemporaire,
                              COLORREF nCouleur, int nAngle, int nJeuCaracteres);
  virtual BOOL nCreePoliceSurface(int nId, int a, int b, const WCHAR* pszNom, int nTaille, DWORD dwStyle,
                                  COLORREF nCouleur) = 0;
  virtual double dMesureTexteDansLargeur(int nIdPolice, const WCHAR* pszTexte, BOOL bMultiligne, double dLargeur,
                                         double dHauteurMax, int nJeuCaracteres, int nMot, int* pnPlaces) = 0;
  virtual double dMesureTexteSimple(const WCHAR* pszTexte, int nIdPolice) = 0;
  virtual double dMesureLargeurTexte(const WCHAR* pszTexte, int nIdPolice, int nLangue, double dLargeur) = 0;
  virtual void vSetModeInfoDC(int nMode) = 0;
  virtual BOOL bDebutDocument(const WCHAR* pszTitre, const WCHAR* pszFichier, int nMot, CSemaphore* pclSemaphorePage,
                              int a, int b) = 0;
  virtual BOOL bFinDocument() = 0;
  virtual BOOL bAbandonneDocument() = 0;
  virtual BOOL bDebutPage() = 0;
  virtual BOOL bFinPage();
  virtual void vImprimeTexteRect(CCmd* pclCmd, const WCHAR* pszTexte, DWORD dwAlignement, double dX1, double dY1,
                                 double dX2, double dY2) = 0;
  virtual void vImprimeFondChamp(CCmd* pclCmd, IPrnElement* pclElement, int nDebut) = 0;
  virtual void vImprimeLigneTexte(CCmd* pclCmd, const WCHAR* pszTexte, BOOL bCoupure, BOOL bNouvelleLigne,
                                  CTStringArray* pclLignes) = 0;
  virtual void vImprimeChamp(CCmd* pclCmd, int nMot, IPrnElement* pclElement, int nChamp1, int nChamp2,
                             CImageExt* pclImage) = 0;
  virtual void vDessineLigne(COLORREF nCouleur, int nStyle, BOOL bFin, double dX1, double dY1, double dX2, double dY2,
                             double dEpaisseur) = 0;
  virtual void vDessineLigneVerticale(COLORREF nCouleur, int nStyle, double dY1, double dY2, double dEpaisseur) = 0;
  virtual void vDessineLigneHorizontale(COLORREF nCouleur, int nStyle, double dX1, double dX2, double dEpaisseur) = 0;
  virtual void vDessineTrait(int nStyle, COLORREF nCouleur, double dX1, double dY1, double dX2, double dY2,
                             double dEpaisseur) = 0;
  // One colour on every side: the framed box of vEmetCadreHtml.
  virtual void vDessineRectangle(IPrnElement* pclElement, int nNuance, COLORREF nCouleur, int nStyle, int nFond,
                                 int nBordure, double dGauche, double dHaut, double dDroite, double dBas, double dStylo);
  // Per-side colours top, right, bottom, left (-1 no line); the border flag is a side mask,
  // 1 left, 2 right, 4 top, 8 bottom.
  virtual void vEmetCadreHtml(IPrnElement* pclElement, int nNuance, const STQuatreMots& stCouleurs, int nStyle,
                              int nFond, int nBordure, double dGauche, double dHaut, double dDroite, double dBas,
                              double dStylo) = 0;
  virtual void vDessineRectangleCadre(int nNuance, COLORREF nCouleur, int nStyle, int nFond, double dGauche,
                                      double dHaut, double dDroite, double dBas, double dStylo,
                                      double dDemiStylo) = 0;
  // No output of this library draws polygons.
  virtual void vDessinePolygone(const STPointMM*, int, int, double, int, int) {}
  virtual void vEmetRectangleHtml(IPrnElement* pclElement, int nNuance, COLORREF nCouleur, int nStyle, int nFond,
                                  double dGauche, double dHaut, double dDroite, double dBas, double dRayonX,
                                  double dRayonY, double dStylo) = 0;
  virtual int nReserve68() = 0;
  virtual double dReserve69() { return 0.0; }
  virtual double dMesureTexteRiche(const CContenuHTML* pclContenu, int a, int b, double dLargeur, double dHauteurMax,
                                   int* pnMesure, int c) = 0;
  virtual double dMesureTexteRicheLargeur(const WCHAR* pszTexte, int nLongueur, int nMot, double dLargeur,
                                          double dHauteurMax, int a, int b, int c) = 0;
  virtual double dReserve72() { return 0.0; }
  virtual double dReserve73() { return 0.0; }
  virtual double dMesureHauteurTexte(const WCHAR* pszTexte, int nLongueur, double dLargeur) = 0;
  virtual double dReserve75() { return 0.0; }
  virtual void vRemplitRectangle(int nMot, COLORREF nCouleur, double dX1, double dY1, double dX2, double dY2) = 0;
  virtual void vReserve77() {}
  virtual double dMesureTexteZone(int nIdPolice, const WCHAR* pszTexte, double dLargeur) = 0;
  virtual double dReserve79() { return 0.0; }
  virtual double dMesureTexteRicheParam(const CContenuHTML* pclContenu, int a, int b, double dLargeur) = 0;
  virtual int nNbCaracteresDansRectangle(int nIdPolice, const WCHAR* pszTexte, double dX1, double dY1, double dX2,
                                         double dY2) = 0;
  virtual int nReserve82() { return 0; }
  virtual int nMesureTexteRicheRectangle(const CContenuHTML* pclContenu, int a, int b, double dX1, double dY1,
                                         double dX2, double dY2) = 0;
  virtual void vImprimeLien(const WCHAR* pszTexte, const WCHAR* pszAdresse, BOOL bFenetre, const WCHAR* pszCible,
                            const WCHAR* pszTexte2) = 0;
  virtual BOOL bImprimeCodeBarre(CParamCodeBarre* pclParam, double dX1, double dY1, double dX2, double dY2) = 0;
  virtual void vEmetBlocHtml(CCmd* pclCmd, IPrnElement* pclElement, DWORD dwFlags) = 0;
  virtual int nMmVersUniteX(int nResolution, double dMm);
  virtual int nMmVersUniteY(int nResolution, double dMm);
  virtual double dUniteVersMmX(int nUnites);
  virtual double dUniteVersMmY(int nUnites);
  virtual int nTailleMmVersUniteX(double dMm);
  virtual int nTailleMmVersUniteY(double dMm);
  virtual double dTailleUniteVersMmX(int nUnites);
  virtual double dTailleUniteVersMmY(int nUnites);
  virtual double dHauteurImageValeur(IObjetImage* pclObjetImage) = 0;
  virtual double dHauteurImage(const STDescripteurImage* pstDescripteur) = 0;
  virtual double dHauteurImageFichier(const WCHAR* pszNom) = 0;
  virtual double dLargeurImageValeur(IObjetImage* pclObjetImage) = 0;
  virtual double dLargeurImage(const STDescripteurImage* pstDescripteur) = 0;
  virtual double dLargeurImageFichier(const WCHAR* pszNom) = 0;
  virtual void vImprimeImage(CImageExt* pclImage, int nMot, const WCHAR* pszTexte1, const WCHAR* pszTexte2,
                             double dRayonX, double dRayonY) = 0;
  virtual void vReserve102(CCmd*, CZVBuffer*) {}
  virtual void vReserve103() {}
  virtual void vSelectionnePoliceDesc(const CSourceTexteContenu* pclSource, const RECT* prc, int nOption) = 0;
  virtual void vDessineImageContenu(const CSourceImageContenu* pclSource, const RECT& rcDestination,
                                    const RECT* prcDecoupe) = 0;
  virtual void vDessineCadreStyle(const CStyleBordureContenu* pclStyle, const RECT& rc) = 0;
  virtual void vDessineFondStyle(const CFondContenu* pclFond, const RECT& rc) = 0;
  virtual int nGetIdPolice(const CDescPolice* pclDescription, BOOL bTemporaire) = 0;
  virtual void vSetModeSurface(int nMode) = 0;
  virtual BOOL bEstExport() { return 0; }
  virtual void vActiveModeHtml() {}
  virtual void vDesactiveModeHtml() {}
  virtual int nReserve113() { return 0; }
  virtual void vTraiteCommandePage(CCmd*, DWORD*) {}
  virtual void vReserve115() {}
  virtual void vReserve116(BOOL) {}
  virtual int nReserve117(IObjetImage*, int, int, double, double, double, double, double, double, double, double, double,
                          double, double, double, double) {
    return 0;
  }
  virtual CImageExt* pclChargeImageDescripteur(const STDescripteurImage* pstDescripteur, int nSource, int nMode,
                                               double dX1, double dY1, double dX2, double dY2, double dA, double dB,
                                               double dSX1, double dSY1, double dSX2, double dSY2, double dEpaisseur,
                                               double dCoinX, double dCoinY) = 0;
  virtual CImageExt* pclChargeImageFichier(const WCHAR* pszNom, int nSource, int nMode, double dX1, double dY1,
                                           double dX2, double dY2, double dA, double dB, double dSX1, double dSY1,
                                           double dSX2, double dSY2, double dEpaisseur, double dCoinX,
                                           double dCoinY) = 0;
  virtual int nReserve120() { return 0; }
  virtual CImageExt* pclChargeImageValeurMode(IObjetImage* pclObjetImage, int nAffichage, double dX1, double dY1, double dX2,
                                              double dY2, double dSX1, double dSY1, double dSX2, double dSY2) = 0;
  virtual CImageExt* pclChargeImageDescripteurMode(const STDescripteurImage* pstDescripteur, int nAffichage,
                                                   double dX1, double dY1, double dX2, double dY2, double dSX1,
                                                   double dSY1, double dSX2, double dSY2) = 0;
  virtual CImageExt* pclChargeImageFichierMode(const WCHAR* pszNom, int nAffichage, double dX1, double dY1,
                                               double dX2, double dY2, double dSX1, double dSY1, double dSX2,
                                               double dSY2) = 0;
  virtual int nImprimeTexteMultiligne(CCmd* pclCmd, const WCHAR* pszTexte, BOOL bCoupure, double dLargeurMax,
                                      double dHauteurMax, BOOL bFluxVertical, int nIdPolice, int nMot, double* pdX,
                                      double* pdY, int* pnPages, int nDebut, int a, int b, int c) = 0;
  virtual void vSauteLignesSimule(int nCompte, int nIdPolice, double* pdX, double dLargeur, double dLimite,
                                  double* pdY, int* pnPages) = 0;
  virtual BOOL bEstPret() { return 1; }
  virtual int nGetLargeurMoyenne(IPoliceHote*) { return 0; }
  virtual int nReserve128() { return 0; }
  virtual const WCHAR* pGetNomImprimante() { return nullptr; }
  virtual void vReinitialiseEtat(CCmd*, IPrnElement*, COutputDC*, int) {}
  virtual void vReserve131() {}
  virtual void vReserve132() {}
  virtual void vReserve133(int, int, int* pnSortie1, int, int* pnSortie2);
  virtual void vReserve134() {}
  virtual void vDecritZoneTexte(CCmd* pclCmd, void* pstZone, RECT* prc, int* pnMot1, int* pnMot2) = 0;
  // Lays out the drawn lines of a text command (command, 0, -1, font id, line list); no output
  // of this library fills them.
  virtual void vReserve136(CCmd*, int, int, int, CTTableauPtr<CRectLigneTexteCmd>*) {}
  virtual void vReserve137(const WCHAR*, int, CTString&) {}
  virtual BOOL bEstHtml() { return 0; }
  virtual int nReserve139() { return 0; }
  virtual BOOL bInitialiseExport() { return 1; }
  virtual BOOL bGetTailleImage(const WCHAR* pszNom, int anTaille[2]) = 0;
  virtual double dMesureTexteUtile(const WCHAR* pszTexte, BOOL bLargeur, int nIdPolice) = 0;
  virtual BOOL bReserve143() { return 1; }
  virtual IInfoDC* pGetInfoDC();

 protected:
  // Removes the font stored under the key text whose id is nId; other fonts under the same key
  // stay.
  void __SupprimePolice(const WCHAR* pszCle, int nId);
  BOOL __bCopieTablePolices(CTablePolices& clSource, CTablePolices& clDestination, CFont* pclCouranteSource,
                            CFont** ppclCourante);
  static CFont* __pDupliquePolice(const CFont* pclPolice);
  // Releases every font of a table.
  static void __VideTable(CTablePolices& clTable);
  // pGetPolice's look-up; the caller holds the output's lock.
  CFont* __pPoliceSousVerrou(int nId);

  CTString m_clNom;
  int m_nType = SORTIE_BASE;
  CTablePolices m_tabPolices;
  CFont* m_pclPoliceCourante = nullptr;  // one of the table's fonts; no reference of its own
  // The last font pGetPolice found (or null) for its id, good while the table's change count is
  // the one it was found at: any change to the table (a font added, replaced or removed, the
  // table emptied) makes the next look-up search again. The table holds the font's reference.
  struct STPoliceTrouvee {
    bool bValide = false;
    int nId = 0;
    uint64_t nChangements = 0;
    CFont* pclPolice = nullptr;
  } m_stPoliceTrouvee;
  CSemaphore* m_pclSemaphorePage = nullptr;
  IOutputJob* m_pclJob;
  std::recursive_mutex m_csSortie;
};
