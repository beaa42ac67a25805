// The export base: instead of drawing on a device it builds pages of elements in the host's page
// object "PageHTML", which writes the export file. It owns the document and page life cycle
// (the page object, the file name, the options record), the conversion between millimetres and
// page units (pixels at 100 per inch) and the temporary and image files it makes on the way.
// The PDF and XML exports derive from it.
//
// It is a printer output whose settings are shared (given, not owned): device units are those of
// the settings' page surface, and element positions carry that surface's first margins.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/containers/CTStringArray.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "outputs/devices/CInfoDC.h"
#include "outputs/export/IExport.h"
#include "outputs/export/IExportJob.h"
#include "outputs/export/STTexteHtml.h"
#include "outputs/printer/CPrinter.h"
#include "platform/vm/api/IPageHTML.h"

class CPrinterInfo;
class CImageExt;
class CStyleCSSLight;
class IInfoChampImpression;
class IPseudoElementCSS;

class CHtml : public CPrinter, public IExport {
 public:
  static constexpr int RESOLUTION_PAGE = 100;  // page units per inch at resolution 0
  static constexpr int MESSAGE_PAS_DE_PAGE = 2269;
  static constexpr int MESSAGE_FICHIER = 4039;
  static constexpr int MESSAGE_FICHIER_NON_CREE = 28140;
  static constexpr int MESSAGE_FICHIER_NON_ECRIT = 28008;
  static constexpr int MESSAGE_DOSSIER_NON_CREE = 28126;
  // the destination cannot be used: the export file cannot be made or written
  static constexpr uint32_t ERREUR_DESTINATION = 90004;
  static constexpr double MM_PAR_POINT = 0.35277;

  CHtml(const WCHAR* pszNom, IExportJob* pclJob, CPrinterInfo* pclReglages, BOOL bDerive, BOOL bExport);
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
  double dGetHauteurUtile(int nIdPolice) override;
  double dGetLargeurUtile(int nIdPolice) override;
  double dGetTailleUnite(int nIdPolice, int nAxe) override;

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
  // A field's formatted text is RTF already: the exports that carry it take it as it is.
  void vReserve137(const WCHAR* pszTexte, int, CTString& clTexte) override { clTexte = pszTexte != nullptr ? pszTexte : u""; }
  // --- printable elements of a report ------------------------------------------------------------
  void vImprimeChamp(CCmd* pclCmd, int nMot, IPrnElement* pclElement, int nChamp1, int nChamp2,
                     CImageExt* pclImage) override;
  void vImprimeContenuChamp(CCmd* pclCmd, IPrnElement* pclElement, CImageExt* pclImage) override;
  void vImprimeFondChamp(CCmd* pclCmd, IPrnElement* pclElement, int nDebut) override;
  // The command's element, as a text element of its print information with the drawing bits.
  void vTraiteCommandePage(CCmd* pclCmd, DWORD* pdwDessin) override;
  void vEmetBlocHtml(CCmd* pclCmd, IPrnElement* pclElement, DWORD dwFlags) override;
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
  // An image of a rich-content box, printed as any image.
  void vDessineImageContenu(const CSourceImageContenu* pclSource, const RECT& rcDestination,
                            const RECT* prcDecoupe) override;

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
  // Whether vVerifiePolicePdf has something to say of the face.
  virtual BOOL bPoliceSignalee(const WCHAR*) { return 0; }

  // --- what the export does not draw ------------------------------------------------------------
  void vSetModeSurface(int) override {}
  int nReserve68() override { return -1; }
  void vImprimeCadreChamp(CCmd*, IPrnElement*) override {}

  // --- read by the tests and the derived exports ---------------------------------------------
  IPageHTML* pGetPageHtml() const { return m_pclPage; }
  const CTString& GetRepertoireSortie() const { return m_clRepertoireSortie; }
  const CTString& GetRepertoireTravail() const { return m_clRepertoireTravail; }
  const CTStringArray& GetFichiersTemporaires() const { return m_tabTemporaires; }
  const CTStringArray& GetFichiersImages() const { return m_tabImages; }
  const WCHAR* pszGetNomFichierSortie() const { return m_sNomFichier.bEstVide() ? u"" : m_sNomFichier.pGetBuffer(); }

 protected:
  IExportJob* pGetJobExport() const { return m_pclJobExport; }
  // The host's page object of the module (29 HTML, 37 PDF, 4 XML), or null; nothing reported.
  IPageHTML* pCreePageModule(int nModule);
  // The element builder's steps, shared by every element.
  void __EmetFondPage();
  IElementPageHTML* __pCreeElement();
  // The surface fields of an element: its handle, resolution and the device-unit rectangle.
  void __SetChampsSurface(IElementPageHTML* pclElement, double dGauche, double dHaut, double dLargeur,
                          double dHauteur);
  // The same by the handle and description the caller found.
  void __SetChampsSurface(IElementPageHTML* pclElement, HANDLE hDC, IInfoDC* pclInfo, double dGauche, double dHaut,
                          double dLargeur, double dHauteur);
  void __AjouteEtLibere(IElementPageHTML* pclElement);
  // A line element from (x1, y1) to (x2, y2) in mm: its kind, positions with offset, thickness,
  // category 2, line style and surface fields; null without an element.
  IElementPageHTML* __pCreeTrait(eELEMENTPAGE eType, double dX1, double dY1, double dX2, double dY2,
                                 double dLargeurMm, int nStyle);
  // The line takes the colour (its CSS colour and background colour), joins the page and is
  // released.
  void __AjouteTrait(IElementPageHTML* pclElement, COLORREF nCouleur);
  // A box-shaped element (rectangle with offset, radii 0, surface fields, a style); the caller
  // completes it.
  void __BoiteDessin(eELEMENTPAGE eType, double dGauche, double dHaut, double dDroite, double dBas, int nCategorie,
                     const std::function<void(IElementPageHTML*, IPseudoElementCSS*)>& fComplete);
  IInfoDC* __pGetInfoDC();
  // The same for the surface hGetDC just opened, without opening it again.
  IInfoDC* __pGetInfoDCOuvert();
  // Ends the page and starts the next one at the same position along the line.
  void __SautPageGardeX(double dX);
  // Places, a page at a time from the top of the current one, the start of a text taller than a
  // page (at x, in the given room), each page as much as it holds; answers the rest, which
  // fits on the page where the placing stopped (or of which no character fits on a page).
  const WCHAR* __pszPlaceParPages(const WCHAR* pszTexte, int nPolice, double dX, double dPlace, double dHauteurUtile);
  double __dLargeurTrait(double dEpaisseur) const;
  // A length in device units as nMmVersUnite gives it, by the description __pGetInfoDC found:
  // the surface it opened stays open, so the conversions of one element need not open it and
  // look the description up again each; without one, nMmVersUnite itself.
  int __nMmVersUnite(IInfoDC* pclInfo, int nAxe, double dMm);
  // The same by the screen description, kept by the length (m_aastUnites).
  int __nUnitesEcran(CInfoScreenDC& clEcran, int nAxe, double dMm);
  // The drawing masks of a frame command: background, content, frame lines and image of a box;
  // background and frame lines of a rounded one.
  static constexpr DWORD CADRE_BOITE = 54, CADRE_ARRONDI = 18;
  // In report mode on the exports other than HTML, a box becomes a frame command whose
  // information the page object draws; false when it does not (the box is then drawn as such).
  bool __bEmetCommandeCadre(int nNuance, const STQuatreMots& stCouleurs, int nStyle, int nFond, int nMasque,
                            double dGauche, double dHaut, double dDroite, double dBas, double dRayonX, double dRayonY,
                            double dStylo, DWORD dwFlags);
  void __DessineLigneAxe(BOOL bHorizontale, COLORREF nCouleur, int nStyle, double d1, double d2, double dAutre,
                         double dEpaisseur);

  IPageHTML* m_pclPage = nullptr;
  BOOL m_bModeHtml = 0;
  BOOL m_bFondPage = 0;

 private:
  void __AjouteTexte(STTexteHtml& st);
  // The box of a block that vEmetBlocHtml emits: most fields emit none, and return before this
  // part's cost.
  void __EmetBloc(IPrnElement* pclElement, IInfoChampImpression* pclInfo, bool bChamp, DWORD dwFlags);
  void __AjouteTexteSimple(const WCHAR* pszTexte, double dGauche, double dHaut, double dDroite, double dBas,
                           CFont* pclPolice, COLORREF nFond, int nOptionTexte, BOOL bUneLigne, int nListe);
  // Fills the properties from the font; true when the font's line could be measured for the
  // line height (the height is 0 otherwise).
  bool __AppliquePolice(IPseudoElementCSS* pclProprietes, CFont* pclPolice, BOOL bTransparent, COLORREF nFond,
                        uint32_t dwAlignement, int nJeuCaracteres);
  // The surface's values a text field's line height is measured with.
  struct STCleSurface {
    int nResolutionX = 0, nResolutionY = 0, nHauteurPolice = 0, nHauteurFine = 0, nLargeurUtile = 0;
  };
  // What a text field's style is made from: the font's values, the field's look and the
  // surface's values.
  struct STCleStyleChamp {
    const CFont* pclPolice = nullptr;
    int nId = 0, nTaille = 0, nAngle = 0, nFamille = 0, nJeuPolice = 0;
    uint32_t dwStyle = 0;
    COLORREF nCouleur = 0;
    BOOL bSubstitution = 0, bImprimante = 0, bTransparent = 0;
    COLORREF nFond = 0;
    uint32_t dwAlignement = 0;
    int nJeu = 0;
    STCleSurface stSurface;
  };
  struct STStyleChamp {
    STCleStyleChamp stCle;
    std::u16string sNom;
    CStyleCSSLight* pclStyle = nullptr;  // one reference held here
    // the export has something to say of the style's family (vVerifiePolicePdf): the family
    // of the others is not checked again for every field
    bool bFamilleSignalee = false;
    // the slot the field after this style's last one took: a page's fields mostly follow one
    // another in the same order of styles, and that slot is looked at first
    size_t nSuivant = 0;
  };
  static constexpr size_t STYLES_CHAMP = 8;
  // The surface's values of a style key, made on a screen description from its state and the
  // font's points: fields in the same state and points take them again rather than converting.
  struct STSurfaceGardee {
    CInfoScreenDC::STEtatConversions stEtat;
    int nPoints = 0;
    STCleSurface stSurface;
    bool bFaite = false;
  };
  static constexpr size_t SURFACES_GARDEES = 4;  // by the points' last bits
  // The surface's values of a style key for a font of the points.
  STCleSurface __stCleSurface(IInfoDC& clInfo, int nPoints);
  // The same by the description's own calls (direct ones on the screen description).
  template <class Info>
  static STCleSurface __stSurfaceDe(Info& clInfo, int nPoints);
  // The text field's style, set on the element: the one made for an earlier field of the same
  // font, look and surface, else a new one.
  void __SetStyleChamp(IElementPageHTML* pclElement, CFont* pclPolice, const STTexteHtml& st, int nJeu,
                       IInfoDC* pclInfo);
  void __LibereStylesChamp();
  // The field's style is the one of the slot: the slot is the one after the last.
  void __StyleChampSuivant(size_t i);
  // The family the style names, checked by the export (vVerifiePolicePdf).
  void __VerifieFamille(IPseudoElementCSS* pclProprietes);
  void __AppliqueStylesPolice(IPseudoElementCSS* pclProprietes, const CFont& clPolice);
  // The font's face as the style's family, checked by the export (vVerifiePolicePdf).
  void __SetFamillePolice(IPseudoElementCSS* pclProprietes, CFont* pclPolice);
  BOOL __bAjouteDessinChamp(STTexteHtml& st, IElementPageHTML* pclElement);
  IImageHote* __pclImageGraphe(IInfoChampImpression* pclInfo);
  BOOL __bAjouteImageChamp(STTexteHtml& st, IElementPageHTML* pclElement, int nEssai = 0);
  void __PrepareDessinChamp(IElementPageHTML* pclElement, IInfoChampImpression* pclInfo, uint32_t dwMode,
                            int nResolution);
  BOOL __bNomFichierImage(CTString& clNom);
  // Lays the text out in the font on the page surface; false without font or surface. With
  // bLigne the text is the one a field's line height is measured with, and the measure is the
  // font's kept one while it holds (CPrinterFont::bLigneGardee).
  bool __bMesure(CFont* pclPolice, const WCHAR* pszTexte, const RECT& rc, uint32_t nMots12_16, int32_t anTaille[2],
                 int32_t* pnPlaces, bool bLigne = false);
  CPrinterFont* __pPoliceMesure(int nIdPolice, bool bDefaut);
  bool __bPremierePage();
  // Throws the document's failure: the destination refused, the message naming the file and
  // the system's reason.
  [[noreturn]] static void __EchecFichier(int nMessage, const WCHAR* pszFichier, uint32_t nSysteme);
  void __SupprimeTemporaires();

  IExportJob* m_pclJobExport;
  CTString m_clRepertoireSortie;
  COLORREF m_nCouleurFondPage = 0xFFFFFF;
  CTStringArray m_tabTemporaires{30};
  CTStringArray m_tabImages{30};
  BOOL m_bExport;
  CTString m_clRepertoireTravail;
  IOptionsPageHTML* m_pclOptions = nullptr;
  CXYString<WCHAR> m_sNomFichier;
  BOOL m_bExportOuvert = 0;
  int m_nErrnoOuverture = 0;  // why the page object could not make the file, 0 when it could
  std::array<STStyleChamp, STYLES_CHAMP> m_astStylesChamp;
  size_t m_nProchainStyleChamp = 0;  // the slot a new style takes, in turn
  size_t m_nDernierStyleChamp = 0;   // the slot the last field's style was found in or took
  std::array<STSurfaceGardee, SURFACES_GARDEES> m_astSurfacesStyle{};
  // Lengths the screen description converted to device units, kept by their value on each
  // axis: the fields of the pages come back to a few positions and sizes, and the conversion
  // costs more than finding it again. It depends on nothing else (its resolution is fixed);
  // a slot not used yet holds 0 mm, which is 0 units.
  struct STUniteGardee {
    uint64_t nMm = 0;  // the length's bits
    int nUnites = 0;
  };
  static constexpr int BITS_UNITES_GARDEES = 8;
  std::array<std::array<STUniteGardee, size_t(1) << BITS_UNITES_GARDEES>, 2> m_aastUnites{};
};
