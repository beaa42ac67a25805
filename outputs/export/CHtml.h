// The export base: instead of drawing on a device it builds pages of elements in the host's page
// object "PageHTML", which writes the export file. It owns the document and page life cycle
// (the page object, the file name, the options record), the conversion between millimetres and
// page units (pixels at 100 per inch) and the temporary and image files it makes on the way.
// The PDF and XML exports derive from it.
//
// Measures go through the drawing surface of the printer settings it is given (shared, not
// owned): device units are that surface's, and element positions carry its first margins.
#pragma once
#include <cstdint>
#include <functional>

#include "foundation/containers/CTStringArray.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "outputs/base/COutput.h"
#include "outputs/export/IExport.h"
#include "outputs/export/IExportJob.h"
#include "outputs/export/STTexteHtml.h"
#include "outputs/settings/IPrinterSurface.h"
#include "platform/vm/api/IPageHTML.h"

class CDriverInfo;
class CImageExt;
class CPrinterFont;
class IInfoChampImpression;
class IPseudoElementCSS;

class CHtml : public COutput, public IExport, public IPrinterSettingsOwner {
 public:
  static constexpr int RESOLUTION_PAGE = 100;  // page units per inch at resolution 0
  static constexpr int MESSAGE_PAS_DE_PAGE = 2269;
  static constexpr int MESSAGE_FICHIER = 4039;
  static constexpr double MM_PAR_POINT = 0.35277;

  CHtml(const WCHAR* pszNom, IExportJob* pclJob, CDriverInfo* pclReglages, BOOL bDerive, BOOL bExport);
  ~CHtml() override;

  // --- document and pages -------------------------------------------------------------------------
  BOOL bDebutDocument(const WCHAR* pszTitre, const WCHAR* pszFichier, int nMot, CSemaphore* pclSemaphorePage, int a,
                      int b) override;
  BOOL bFinDocument() override;
  BOOL bAbandonneDocument() override;
  BOOL bDebutPage() override;
  BOOL bFinPage() override;
  BOOL bEstExport() override { return 1; }
  BOOL bEstHtml() override { return m_nType == SORTIE_HTML; }
  BOOL bInitialiseExport() override;
  void vActiveModeHtml() override { m_bModeHtml = 1; }
  void vDesactiveModeHtml() override { m_bModeHtml = 0; }

  // --- units -----------------------------------------------------------------------------------
  int nMmVersUniteX(int nResolution, double dMm) override;
  int nMmVersUniteY(int nResolution, double dMm) override;
  double dUniteVersMmX(int nUnites) override { return dUnitePageVersMm(nUnites, 1, 0, 0); }
  double dUniteVersMmY(int nUnites) override { return dUnitePageVersMm(nUnites, 0, 0, 0); }
  double dUniteVersMm(int nUnites, int nAxe) override;
  int nMmVersUnite(int nAxe, double dMm) override;
  double dGetHauteurUtile(int nIdPolice) override;
  double dGetLargeurUtile(int nIdPolice) override;
  virtual double dGetTailleUnite(int nIdPolice, int nAxe);

  // --- texts (measuring never draws) -------------------------------------------------------------
  void vImprimeTexteRect(CCmd* pclCmd, const WCHAR* pszTexte, DWORD dwAlignement, double dX1, double dY1, double dX2,
                         double dY2) override;
  void vImprimeLigneTexte(CCmd* pclCmd, const WCHAR* pszTexte, BOOL bCoupure, BOOL bNouvelleLigne,
                          CTStringArray* pclLignes) override;
  void vImprimeLien(const WCHAR* pszTexte, const WCHAR* pszAdresse, BOOL bFenetre, const WCHAR* pszCible,
                    const WCHAR* pszTexte2) override;
  BOOL bSauteLignes(int nCompte) override;
  void vSauteLignesSimule(int nCompte, int nIdPolice, double* pdX, double dLargeur, double dLimite, double* pdY,
                          int* pnPages) override;
  double dMesureTexteDansLargeur(int nIdPolice, const WCHAR* pszTexte, BOOL bMultiligne, double dLargeur,
                                 double dHauteurMax, int nJeuCaracteres, int nMot, int* pnPlaces) override;
  double dMesureTexteSimple(const WCHAR* pszTexte, int nIdPolice) override;
  double dMesureLargeurTexte(const WCHAR* pszTexte, int nIdPolice, int nLangue, double dLargeur) override;
  double dMesureTexteZone(int nIdPolice, const WCHAR* pszTexte, double dLargeur) override;
  int nNbCaracteresDansRectangle(int nIdPolice, const WCHAR* pszTexte, double dX1, double dY1, double dX2,
                                 double dY2) override;
  int nImprimeTexteMultiligne(CCmd* pclCmd, const WCHAR* pszTexte, BOOL bCoupure, double dLargeurMax,
                              double dHauteurMax, BOOL bFluxVertical, int nIdPolice, int nMot, double* pdX,
                              double* pdY, int* pnPages, int nDebut, int a, int b, int c) override;
  // One text element from the record (a field that draws itself or becomes a picture included).
  void vAjouteTexte(STTexteHtml& st) { __AjouteTexte(st); }

  // --- drawings --------------------------------------------------------------------------------
  void vDessineLigne(COLORREF nCouleur, int nStyle, BOOL bFin, double dX1, double dY1, double dX2, double dY2,
                     double dEpaisseur) override;
  void vDessineTrait(int nStyle, COLORREF nCouleur, double dX1, double dY1, double dX2, double dY2,
                     double dEpaisseur) override {
    vDessineLigne(nCouleur, nStyle, 1, dX1, dY1, dX2, dY2, dEpaisseur);
  }
  void vDessineLigneVerticale(COLORREF nCouleur, int nStyle, double dY1, double dY2, double dEpaisseur) override;
  void vDessineLigneHorizontale(COLORREF nCouleur, int nStyle, double dX1, double dX2, double dEpaisseur) override;
  void vEmetCadreHtml(IPrnElement* pclElement, int nNuance, const STQuatreMots& stCouleurs, int nStyle, int nFond,
                      int nBordure, double dGauche, double dHaut, double dDroite, double dBas, double dStylo) override;
  void vEmetRectangleHtml(IPrnElement* pclElement, int nNuance, COLORREF nCouleur, int nStyle, int nFond,
                          double dGauche, double dHaut, double dDroite, double dBas, double dRayonX, double dRayonY,
                          double dStylo) override;
  void vDessineRectangleCadre(int nNuance, COLORREF nCouleur, int nStyle, int nFond, double dGauche, double dHaut,
                              double dDroite, double dBas, double dStylo, double dDemiStylo) override;
  void vRemplitRectangle(int nMot, COLORREF nCouleur, double dX1, double dY1, double dX2, double dY2) override;
  void vImprimeImage(CImageExt* pclImage, int nMot, const WCHAR* pszTexte1, const WCHAR* pszTexte2, double dRayonX,
                     double dRayonY) override;
  BOOL bImprimeCodeBarre(CParamCodeBarre* pclParam, double dX1, double dY1, double dX2, double dY2) override;

  // --- IExport ---------------------------------------------------------------------------------
  void vAjouteElementStyle(const WCHAR* pszContenu) override;
  void vConvertitPoint(int32_t anPoint[2]) override;
  void vConvertitRectangle(int32_t anRect[4]) override;

  // --- own operations, replaced by the derived exports ---------------------------------------
  virtual int nReserve152() { return 0; }
  virtual int nReserve153() { return 0; }
  virtual IPageHTML* pCreePageHtml();
  virtual const WCHAR* pszExtension() { return u".htm"; }
  // Axis 0 is y, any other x. Resolution 0 means the page's own 100 per inch; an exact half
  // unit rounds down.
  virtual int nMmVersUnitePage(int nAxe, BOOL bDecalage, int nResolution, double dMm);
  virtual double dUnitePageVersMm(int nValeur, int nAxe, BOOL bDecalage, int nResolution);
  virtual int nValeurPage158(double) { return 65535; }
  virtual BOOL bEstBaseExport() { return m_nType == SORTIE_HTML_BASE; }
  virtual void vRemplitOptionsPage(STOptionsPageHTML& stOptions);
  virtual void vInitPage(BOOL bFlag);
  // Writes the image as a GIF file of a new name; the file part of the name and the rectangle it
  // covers (page units: left, top, right, bottom) come back.
  virtual BOOL bEcritImagesFond(CImageExt* pclImage, CTString& clNom, int32_t anRect[4]);
  virtual void vReserve163(int) {}
  virtual void vPrepareListePdf(IElementPageHTML*, const int32_t*, int) {}
  virtual int nReserve165Pdf(IElementPageHTML*, uint32_t) { return 0; }
  virtual void vLibereListePdf() {}
  virtual BOOL bReserve167() { return 0; }
  virtual CImageExt* nReserve168(CImageExt*) { return nullptr; }
  virtual BOOL bAccepteElement(IInfoChampImpression*) { return 1; }
  virtual BOOL bReserve170() { return 1; }
  virtual BOOL bImprimeFondPdf(IPrnElement*) { return 0; }
  virtual BOOL bReserve172() { return 1; }
  virtual void vVerifiePolicePdf(const WCHAR*) {}

  // --- what the settings and the surface need -----------------------------------------------------
  bool bEstCalcul() const override { return COutput::bEstCalcul() != 0; }
  IPrinterSurface* pclCreeSurface() override;
  CDriverInfo* pGetDriverInfo() override { return m_pclReglages; }
  COutputDC* pGetOutputDC(int a, int b) override;
  COutputDC* pGetOutputDCPage(int a, int b) override { return pGetOutputDC(a, b); }
  HANDLE hGetDC() override;
  double dSetPositionX(double dX) override;
  double dSetPositionY(double dY) override;
  int nGetMargeGauche() override;
  int nGetMargeDroite() override;
  int nGetMargeHaut() override;
  int nGetMargeBas() override;
  void vSetModeSurface(int) override {}
  int nReserve68() override { return -1; }
  // Fonts of the printer family: they make their drawing font on the page surface.
  BOOL nCreePolice(int nId, int nTaille, DWORD dwStyle, int nFamille, COLORREF nCouleur, int nAngle) override;
  BOOL nCreePoliceNom(int nId, int nTaille, DWORD dwStyle, const WCHAR* pszNom, BOOL bTemporaire, COLORREF nCouleur,
                      int nAngle, int nJeuCaracteres) override;

  // --- the printer output's operations that have no export form ---------------------------------
  BOOL bSelectionneImprimante(const WCHAR*, int) override { return 0; }
  BOOL bConfigureImprimante(int) override { return 0; }
  BOOL bAppliqueParametre(const WCHAR*, BOOL, BOOL, int) override { return 0; }
  BOOL bParametreImprimante(int, int) override { return 0; }
  BOOL bSetParamPrinter(const STParamPrinter&, DWORD, BOOL, int) override { return 0; }
  BOOL bGetParamPrinter(STParamPrinter&, DWORD) override { return 0; }
  int nGetMotParametre1() override { return 0; }
  int nGetMotParametre2() override { return 0; }
  int nGetMotParametre3() override { return 0; }
  void vSetIdentifiant(int) override {}
  BOOL bGetListeImprimantes(CTString&, int) override { return 0; }
  BOOL bReglageImprimante(int, BOOL) override { return 0; }
  void vInitDefauts() override {}
  void vReglageSortie(int, int) override {}
  void vSetRectanglePage(CCmd*, BOOL, double, double, double, double) override {}
  BOOL bGetMargesEffectives(double*) override { return 0; }
  BOOL nCreePoliceSurface(int, int, int, const WCHAR*, int, DWORD, COLORREF) override { return 0; }
  void vSetModeInfoDC(int) override {}
  void vImprimeFondChamp(CCmd*, IPrnElement*, int) override {}
  void vImprimeChamp(CCmd*, int, IPrnElement*, int, int, CImageExt*) override {}
  double dMesureTexteRiche(const CContenuHTML*, int, int, double, double, int*, int) override { return 0.0; }
  double dMesureTexteRicheLargeur(const WCHAR*, int, int, double, double, int, int, int) override { return 0.0; }
  double dMesureHauteurTexte(const WCHAR*, int, double) override { return 0.0; }
  double dMesureTexteRicheParam(const CContenuHTML*, int, int, double) override { return 0.0; }
  int nMesureTexteRicheRectangle(const CContenuHTML*, int, int, double, double, double, double) override { return 0; }
  void vEmetBlocHtml(CCmd*, IPrnElement*, DWORD) override {}
  double dHauteurImageValeur(IObjetImage*) override { return 0.0; }
  double dHauteurImage(const STDescripteurImage*) override { return 0.0; }
  double dHauteurImageFichier(const WCHAR*) override { return 0.0; }
  double dLargeurImageValeur(IObjetImage*) override { return 0.0; }
  double dLargeurImage(const STDescripteurImage*) override { return 0.0; }
  double dLargeurImageFichier(const WCHAR*) override { return 0.0; }
  void vSelectionnePoliceDesc(const CSourceTexteContenu*, const RECT*, int) override {}
  void vDessineImageContenu(const CSourceImageContenu*, const RECT&, const RECT*) override {}
  void vDessineCadreStyle(const CStyleBordureContenu*, const RECT&) override {}
  void vDessineFondStyle(const CFondContenu*, const RECT&) override {}
  int nGetIdPolice(const CDescPolice*, BOOL) override { return 0; }
  CImageExt* pclChargeImageDescripteur(const STDescripteurImage*, int, int, double, double, double, double, double,
                                       double, double, double, double, double, double, double, double) override {
    return nullptr;
  }
  CImageExt* pclChargeImageFichier(const WCHAR*, int, int, double, double, double, double, double, double, double,
                                   double, double, double, double, double, double) override {
    return nullptr;
  }
  CImageExt* pclChargeImageValeurMode(IObjetImage*, int, double, double, double, double, double, double, double,
                                      double) override {
    return nullptr;
  }
  CImageExt* pclChargeImageDescripteurMode(const STDescripteurImage*, int, double, double, double, double, double,
                                           double, double, double) override {
    return nullptr;
  }
  CImageExt* pclChargeImageFichierMode(const WCHAR*, int, double, double, double, double, double, double, double,
                                       double) override {
    return nullptr;
  }
  void vDecritZoneTexte(CCmd*, void*, RECT*, int*, int*) override {}
  BOOL bGetTailleImage(const WCHAR*, int*) override { return 0; }
  double dMesureTexteUtile(const WCHAR*, BOOL, int) override { return 0.0; }

  // --- read by the tests and the derived exports ---------------------------------------------
  IPageHTML* pGetPageHtml() const { return m_pclPage; }
  const CTString& GetRepertoireSortie() const { return m_clRepertoireSortie; }
  const CTString& GetRepertoireTravail() const { return m_clRepertoireTravail; }
  const CTStringArray& GetFichiersTemporaires() const { return m_tabTemporaires; }
  const CTStringArray& GetFichiersImages() const { return m_tabImages; }
  const WCHAR* pszGetNomFichierSortie() const { return m_sNomFichier.bEstVide() ? u"" : m_sNomFichier.pGetBuffer(); }

 protected:
  IExportJob* pGetJobExport() const { return m_pclJobExport; }
  // The element builder's steps, shared by every element.
  void __EmetFondPage();
  IElementPageHTML* __pCreeElement();
  // The surface fields of an element: its handle, resolution and the device-unit rectangle.
  void __SetChampsSurface(IElementPageHTML* pclElement, double dGauche, double dHaut, double dLargeur,
                          double dHauteur);
  void __AjouteEtLibere(IElementPageHTML* pclElement);
  IInfoDC* __pGetInfoDC();
  double __dLargeurTrait(double dEpaisseur) const;

  IPageHTML* m_pclPage = nullptr;
  BOOL m_bModeHtml = 0;
  BOOL m_bFondPage = 0;

 private:
  void __AjouteTexte(STTexteHtml& st);
  void __AjouteTexteSimple(const WCHAR* pszTexte, double dGauche, double dHaut, double dDroite, double dBas,
                           CFont* pclPolice, COLORREF nFond, int nOptionTexte, BOOL bUneLigne, int nListe);
  void __AppliquePolice(IPseudoElementCSS* pclProprietes, CFont* pclPolice, BOOL bTransparent, COLORREF nFond,
                        uint32_t dwAlignement, int nJeuCaracteres);
  void __AppliqueStylesPolice(IPseudoElementCSS* pclProprietes, const CFont& clPolice);
  CTString __GetNomPolice(CFont* pclPolice);
  BOOL __bAjouteDessinChamp(STTexteHtml& st, IElementPageHTML* pclElement);
  BOOL __bAjouteImageChamp(STTexteHtml& st, IElementPageHTML* pclElement, int nEssai = 0);
  void __PrepareDessinChamp(IElementPageHTML* pclElement, IInfoChampImpression* pclInfo, uint32_t dwMode,
                            int nResolution);
  BOOL __bNomFichierImage(CTString& clNom);
  // Lays the text out in the font on the page surface; false without font or surface.
  bool __bMesure(CFont* pclPolice, const WCHAR* pszTexte, const RECT& rc, uint32_t nMots12_16, int32_t anTaille[2],
                 int32_t* pnPlaces);
  CPrinterFont* __pPoliceMesure(int nIdPolice, bool bDefaut);
  bool __bPremierePage();
  void __SupprimeTemporaires();
  void __BoiteDessin(eELEMENTPAGE eType, double dGauche, double dHaut, double dDroite, double dBas, int nCategorie,
                     const std::function<void(IElementPageHTML*, IPseudoElementCSS*)>& fComplete);

  IExportJob* m_pclJobExport;
  CDriverInfo* m_pclReglages;  // shared with the printer output: not owned
  CTString m_clRepertoireSortie;
  COLORREF m_nCouleurFondPage = 0xFFFFFF;
  CTStringArray m_tabTemporaires{30};
  CTStringArray m_tabImages{30};
  BOOL m_bExport;
  CTString m_clRepertoireTravail;
  IOptionsPageHTML* m_pclOptions = nullptr;
  CXYString<WCHAR> m_sNomFichier;
  BOOL m_bExportOuvert = 0;
};
