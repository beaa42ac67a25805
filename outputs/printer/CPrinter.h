// The printer output: the output back-end that stands for a printer, and the base of the file
// exports. On this platform its drawing surface draws nothing, so what it does is everything
// around the drawing: device coordinates, positions and their page breaks, fonts and their
// metrics, text layout and measures through the host's text layout, images loaded and placed,
// and the document and page life cycle. The print job's measuring output is one of these.
//
// Files: CPrinter.cpp (life cycle, settings, geometry, fonts, document and pages),
// CPrinterTexte.cpp (text output and measures), CPrinterTrait.cpp (lines, frames, fields,
// barcodes), CPrinterImage.cpp (images).
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "outputs/base/COutput.h"
#include "outputs/images/CImageExt.h"
#include "outputs/settings/IPrinterSurface.h"
#include "outputs/commands/CCmd.h"  // the output owns the frame commands it builds

class CFormatPage;
class CPrinterFont;
class CPrinterInfo;
class ICodeBarreHote;
class IContenuParseur;
class IConvertisseurHtmlRtf;
class IImageHote;
class IPrinterJob;
class IStyleImage;
class ISurfaceHote;
struct STAttributTexte;
struct STRectEntier;

class CPrinter : public COutput {
 public:
  // The default font: id 0, "Arial", 12 points.
  static constexpr const WCHAR* NOM_POLICE_DEFAUT = u"Arial";
  static constexpr int TAILLE_POLICE_DEFAUT = 12;
  // The host's HTML-to-RTF converter.
  static constexpr int GENRE_CONVERTISSEUR = 1;
  static constexpr int MODULE_CONVERTISSEUR = 5;
  static constexpr const WCHAR* CLASSE_CONVERTISSEUR = u"ConvertisseurHtmlRtf";
  // Points to millimetres.
  static constexpr double MM_PAR_POINT = 0.35277;

  // With bReglagesPartages the output makes no settings object of its own (the exports bring
  // theirs).
  CPrinter(const WCHAR* pszNom, IPrinterJob* pclJob, BOOL bReglagesPartages);
  ~CPrinter() override;

  // --- surface and settings -------------------------------------------------------------------
  // final: the exports convert lengths by the surface's description these two find
  CDriverInfo* pGetDriverInfo() final;
  COutputDC* pGetOutputDC(int a, int b) final;
  COutputDC* pGetOutputDCPage(int a, int b) override;
  HANDLE hGetDC() override;
  void vNotifieDestination(int a, int b) override;
  void vSetModeInfoDC(int nMode) override;
  void vRafraichitDriver() override;
  void vSetModeSurface(int nMode) override;
  const WCHAR* pGetNomImprimante() override;

  BOOL bSelectionneImprimante(const WCHAR* pszImprimante, int n) override;
  BOOL bConfigureImprimante(int nMode) override;
  BOOL bAppliqueParametre(const WCHAR* pszTexte, BOOL bDefaut, BOOL bAppliquer, int nPapier) override;
  BOOL bParametreImprimante(int a, int b) override;
  BOOL bSetParamPrinter(const STParamPrinter& stParam, DWORD dwMasque, BOOL bDefaut, int nPapier) override;
  BOOL bGetParamPrinter(STParamPrinter& stParam, DWORD dwMasque) override;
  int nGetMotParametre1() override;
  int nGetMotParametre2() override;
  int nGetMotParametre3() override;
  void vSetIdentifiant(int nIdentifiant) override;
  BOOL bGetListeImprimantes(CTString& clListe, int nMode) override;
  BOOL bReglageImprimante(int nValeur, BOOL bFlag) override;
  void vInitDefauts() override;
  void vReglageSortie(int a, int b) override;
  void vSetRectanglePage(CCmd* pclCmd, BOOL bFlag, double dHaut, double dBas, double dGauche, double dDroite) override;
  BOOL bGetMargesEffectives(double adMarges[4]) override;
  virtual BOOL bSetOrientation(int nOrientation);
  virtual BOOL bAppliqueFormatPage(const CFormatPage* pclFormat);

  // --- geometry -----------------------------------------------------------------------------
  double dGetDecalageY() override;
  double dGetDecalageX() override;
  double dGetHauteurPage() override;
  double dGetLargeurPage() override;
  int nGetMargeGauche() override;
  int nGetMargeDroite() override;
  int nGetMargeHaut() override;
  int nGetMargeBas() override;
  double dUniteVersMm(int nUnites, int nAxe) final;
  int nMmVersUnite(int nAxe, double dMm) final;
  // Lines of the font (whole lines) or millimetres for -1; 0.0 when the font has no cell.
  double dGetHauteurUtile(int nIdPolice) override;
  double dGetLargeurUtile(int nIdPolice) override;
  // The character cell of a font in millimetres (1.0 for -1, 0.0 for an unknown font).
  virtual double dGetTailleUnite(int nIdPolice, int nAxe);
  double dSetPositionX(double dX) override;
  double dSetPositionY(double dY) override;

  // --- fonts --------------------------------------------------------------------------------
  BOOL nCreePolice(int nId, int nTaille, DWORD dwStyle, int nFamille, COLORREF nCouleur, int nAngle) override;
  BOOL nCreePoliceNom(int nId, int nTaille, DWORD dwStyle, const WCHAR* pszNom, BOOL bTemporaire, COLORREF nCouleur,
                      int nAngle, int nJeuCaracteres) override;
  BOOL nCreePoliceSurface(int nId, int a, int b, const WCHAR* pszNom, int nTaille, DWORD dwStyle,
                          COLORREF nCouleur) override;
  int nGetIdPolice(const CDescPolice* pclDescription, BOOL bTemporaire) override;
  void vReinitialisePolice() override;
  void vSelectionnePoliceDesc(const CSourceTexteContenu*, const RECT*, int) override {}
  int nGetLargeurMoyenne(IPoliceHote* pclPolice) override;

  // --- document and pages -------------------------------------------------------------------
  // Keeps the page semaphore; the process locale is left as it is.
  BOOL bDebutDocument(const WCHAR* pszTitre, const WCHAR* pszFichier, int nMot, CSemaphore* pclSemaphorePage, int a,
                      int b) override;
  BOOL bFinDocument() override;
  BOOL bAbandonneDocument() override;
  BOOL bDebutPage() override;
  BOOL bFinPage() override;

  // --- text (CPrinterTexte.cpp) ---------------------------------------------------------------
  // Moves down nCompte lines of the current font; 1 when a page was broken (the lines left are
  // not skipped).
  BOOL bSauteLignes(int nCompte) override;
  double dMesureTexteDansLargeur(int nIdPolice, const WCHAR* pszTexte, BOOL bMultiligne, double dLargeur,
                                 double dHauteurMax, int nJeuCaracteres, int nMot, int* pnPlaces) override;
  double dMesureTexteSimple(const WCHAR* pszTexte, int nIdPolice) override;
  double dMesureLargeurTexte(const WCHAR* pszTexte, int nIdPolice, int nLangue, double dLargeur) override;
  void vImprimeTexteRect(CCmd* pclCmd, const WCHAR* pszTexte, DWORD dwAlignement, double dX1, double dY1, double dX2,
                         double dY2) override;
  void vImprimeLigneTexte(CCmd* pclCmd, const WCHAR* pszTexte, BOOL bCoupure, BOOL bNouvelleLigne,
                          CTStringArray* pclLignes) override;
  double dMesureTexteRiche(const CContenuHTML* pclContenu, int a, int b, double dLargeur, double dHauteurMax,
                           int* pnMesure, int c) override;
  double dMesureTexteRicheLargeur(const WCHAR* pszTexte, int nLongueur, int nMot, double dLargeur,
                                  double dHauteurMax, int a, int b, int c) override;
  double dMesureHauteurTexte(const WCHAR* pszTexte, int nLongueur, double dLargeur) override;
  double dMesureTexteZone(int nIdPolice, const WCHAR* pszTexte, double dLargeur) override;
  double dMesureTexteRicheParam(const CContenuHTML* pclContenu, int a, int b, double dLargeur) override;
  int nNbCaracteresDansRectangle(int nIdPolice, const WCHAR* pszTexte, double dX1, double dY1, double dX2,
                                 double dY2) override;
  int nMesureTexteRicheRectangle(const CContenuHTML* pclContenu, int a, int b, double dX1, double dY1, double dX2,
                                 double dY2) override;
  void vImprimeLien(const WCHAR* pszTexte, const WCHAR* pszAdresse, BOOL bFenetre, const WCHAR* pszCible,
                    const WCHAR* pszTexte2) override;
  // Lays the text out from the start index over lines and pages, moving x, y and the page
  // counter. Answers the number of characters placed; fewer than the text holds when the
  // layout stopped because nothing more could be placed (no surface or font, an area lower than
  // one line, a text the surface places nothing of).
  int nImprimeTexteMultiligne(CCmd* pclCmd, const WCHAR* pszTexte, BOOL bCoupure, double dLargeurMax,
                              double dHauteurMax, BOOL bFluxVertical, int nIdPolice, int nMot, double* pdX,
                              double* pdY, int* pnPages, int nDebut, int a, int b, int c) override;
  void vSauteLignesSimule(int nCompte, int nIdPolice, double* pdX, double dLargeur, double dLimite, double* pdY,
                          int* pnPages) override;
  void vDecritZoneTexte(CCmd* pclCmd, void* pstZone, RECT* prc, int* pnMot1, int* pnMot2) override;
  double dMesureTexteUtile(const WCHAR* pszTexte, BOOL bLargeur, int nIdPolice) override;
  void vReserve137(const WCHAR*, int, CTString&) override;
  // The printer converts nothing (1); the XML export converts HTML to RTF.
  virtual BOOL bConvertitHtmlVersRtf(IPrnElement* pclElement, CTString& clTexte);
  // When the font of the id (-1: the element's) stands in for a face the system lacks and the
  // host takes warnings during this call, the report manager hears of it through the element:
  // warning 90036 with the element's name and the face.
  void vSignalePoliceSubstituee(IPrnElement* pclElement, int nIdPolice);
  // The element's formatted text, else its HTML as RTF through the host's converter, becomes the
  // element's text and clTexte: 0; 1 when the element has neither.
  int nConvertitContenuRtf(IPrnElement* pclElement, CTString& clTexte);

  // --- lines, frames, fields and barcodes (CPrinterTrait.cpp) ---------------------------------
  void vImprimeFondChamp(CCmd*, IPrnElement*, int) override {}
  void vImprimeChamp(CCmd* pclCmd, int nMot, IPrnElement* pclElement, int nChamp1, int nChamp2,
                     CImageExt* pclImage) override;
  void vDessineLigne(COLORREF nCouleur, int nStyle, BOOL bFin, double dX1, double dY1, double dX2, double dY2,
                     double dEpaisseur) override;
  void vDessineLigneVerticale(COLORREF nCouleur, int nStyle, double dY1, double dY2, double dEpaisseur) override;
  void vDessineLigneHorizontale(COLORREF nCouleur, int nStyle, double dX1, double dX2, double dEpaisseur) override;
  void vDessineTrait(int, COLORREF, double, double, double, double, double) override {}
  void vEmetCadreHtml(IPrnElement*, int, const STQuatreMots&, int, int, int, double, double, double, double,
                      double) override {}
  void vDessineRectangleCadre(int, COLORREF, int, int, double, double, double, double, double, double) override {}
  void vEmetRectangleHtml(IPrnElement*, int, COLORREF, int, int, double, double, double, double, double, double,
                          double) override {}
  int nReserve68() override { return 0; }
  void vRemplitRectangle(int nMot, COLORREF nCouleur, double dX1, double dY1, double dX2, double dY2) override;
  // Refused barcodes raise one CPrintException per output.
  BOOL bImprimeCodeBarre(CParamCodeBarre* pclParam, double dX1, double dY1, double dX2, double dY2) override;
  void vEmetBlocHtml(CCmd* pclCmd, IPrnElement* pclElement, DWORD dwFlags) override;
  void vDessineCadreStyle(const CStyleBordureContenu* pclStyle, const RECT& rc) override;
  void vDessineFondStyle(const CFondContenu* pclFond, const RECT& rc) override;
  void vReinitialiseEtat(CCmd* pclCmd, IPrnElement* pclElement, COutputDC* pclSurface, int nCode) override;
  // The page command of a field's print information: the information draws through a unit
  // converter of this output; nothing without a page surface or print information.
  void vTraiteCommandePage(CCmd* pclCmd, DWORD* pdwCode) override;
  // Background and image of a field element; its frame (only a rounded one reaches the page).
  virtual void vImprimeContenuChamp(CCmd* pclCmd, IPrnElement* pclElement, CImageExt* pclImage);
  virtual void vImprimeCadreChamp(CCmd* pclCmd, IPrnElement* pclElement);

  // --- images (CPrinterImage.cpp) ------------------------------------------------------------
  void vImprimeImage(CImageExt* pclImage, int nMot, const WCHAR* pszTexte1, const WCHAR* pszTexte2, double dRayonX,
                     double dRayonY) override;
  void vDessineImageContenu(const CSourceImageContenu* pclSource, const RECT& rcDestination,
                            const RECT* prcDecoupe) override;
  CImageExt* pclChargeImageDescripteur(const STDescripteurImage* pstDescripteur, int nSource, int nMode, double dX1,
                                       double dY1, double dX2, double dY2, double dA, double dB, double dSX1,
                                       double dSY1, double dSX2, double dSY2, double dEpaisseur, double dCoinX,
                                       double dCoinY) override;
  CImageExt* pclChargeImageFichier(const WCHAR* pszNom, int nSource, int nMode, double dX1, double dY1, double dX2,
                                   double dY2, double dA, double dB, double dSX1, double dSY1, double dSX2,
                                   double dSY2, double dEpaisseur, double dCoinX, double dCoinY) override;
  CImageExt* pclChargeImageValeurMode(IObjetImage* pclObjetImage, int nAffichage, double dX1, double dY1, double dX2,
                                      double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override;
  CImageExt* pclChargeImageDescripteurMode(const STDescripteurImage* pstDescripteur, int nAffichage, double dX1,
                                           double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2,
                                           double dSY2) override;
  CImageExt* pclChargeImageFichierMode(const WCHAR* pszNom, int nAffichage, double dX1, double dY1, double dX2,
                                       double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override;
  double dHauteurImageValeur(IObjetImage* pclObjetImage) override;
  double dHauteurImage(const STDescripteurImage* pstDescripteur) override;
  double dHauteurImageFichier(const WCHAR* pszNom) override;
  double dLargeurImageValeur(IObjetImage* pclObjetImage) override;
  double dLargeurImage(const STDescripteurImage* pstDescripteur) override;
  double dLargeurImageFichier(const WCHAR* pszNom) override;
  BOOL bGetTailleImage(const WCHAR* pszNom, int anTaille[2]) override;
  // Places a loaded image in the destination (mm, x2 -1.0 for the natural size at the zoom),
  // clamped to the printable area; the source is the whole image when sx1 is -1.0. Answers the
  // image, or null when it holds no host image.
  virtual CImageExt* bPlaceImage(CImageExt* pclImage, int nZoom, double dX1, double dY1, double dX2, double dY2,
                                 double dSX1, double dSY1, double dSX2, double dSY2);

  // --- fixed answers --------------------------------------------------------------------------
  void vReserve133(int a, int b, int* pnSortie1, int c, int* pnSortie2) override {
    COutput::vReserve133(a, b, pnSortie1, c, pnSortie2);
  }

  // A frame command (type 5) over the rectangle: a frame information object of the report
  // manager, its borders (colours top, right, bottom, left; the sides of the mask whose colour is
  // not -1), background and corners, wrapped in a print element. The output keeps the command
  // until it is destroyed; null without a report manager or when memory runs out.
  CCmd* pclCreeCommandeCadre(int nNuance, const STQuatreMots& stCouleurs, int nStyle, double dX1, double dY1,
                             double dX2, double dY2, double dRayonX, double dRayonY, double dStylo,
                             int nRemplissage, int nMasque);
  int nGetNbCommandesPropres() const { return m_tabCommandes.nGetNombre(); }

  // Scale factors of an image of (nLargeur, nHauteur) pixels that covers (dA, dB) mm; the style
  // takes them, except on export outputs. A zero size gives no scaling (factor 1).
  void vCalculeEchelleImage(IStyleImage& clStyle, int nLargeur, int nHauteur, double dA, double dB, double* pdEchelleX,
                            double* pdEchelleY);
  // The destination and source of a loaded image at the scales, with the rounded corners of a
  // framed field; null when the image holds no host image.
  CImageExt* pclPrepareImage(CImageExt* pclImage, double dX1, double dY1, double dX2, double dY2, double dSX1,
                             double dSY1, double dSX2, double dSY2, double dEchelleX, double dEchelleY,
                             double dEpaisseur, double dCoinX, double dCoinY);

  // A new image (one reference) of a rich-content box: the source's host image and rectangle, the
  // destination and clip given.
  CImageExt* pclCreeImageSource(const CSourceImageContenu* pclSource, const RECT& rcDestination,
                                const RECT* prcDecoupe);

  IPrinterJob* pGetJobImprimante() const { return m_pclJobImprimante; }
  BOOL bEchecCodeBarreSignale() const { return m_bEchecCodeBarre; }
  int nGetNbImagesContenu() const { return m_tabImagesContenu.nGetNombre(); }

 protected:
  // The host drawing object of the page surface, or null.
  ISurfaceHote* __pGetSurfaceHote();
  // The font of the id, or font 0.
  CFont* __pGetPoliceOuDefaut(int nIdPolice);
  // Whether the job's current output is one of the export types.
  bool __bSortieCouranteExport() const;
  // Frame (the sides of the mask, per-side colours or null) and background (-1 none) of a device
  // rectangle, handed to the output's rectangle and frame operations in millimetres.
  void vDessineRectangleUnites(int nMasque, int nStylo, const STQuatreMots* pstCouleurs, COLORREF nFond,
                               const RECT& rc);
  // A rectangle in millimetres of the printable area as device units of the page.
  RECT __rcUnites(double dX1, double dY1, double dX2, double dY2);
  // Raises the barcode failure, once per output.
  void __LeveErreurCodeBarre(const WCHAR* pszValeur, const WCHAR* pszErreur, int nCode);
  // The host barcode object's check of the parameters: a refusal is raised as the barcode
  // failure above. True when the barcode can be drawn or no barcode object is there to say.
  bool __bVerifieCodeBarre(const CParamCodeBarre& clParam);

  CPrinterInfo* m_pclReglages = nullptr;
  BOOL m_bReglagesPartages;
  IConvertisseurHtmlRtf* m_pclConvertisseur = nullptr;
  BOOL m_bEchecCodeBarre = 0;
  CTTableauPtr_dwRelease<CImageExt> m_tabImagesContenu{20};
  CTTableauPtr_DeleteRCV<CCmd> m_tabCommandes{20};
  IPrinterJob* m_pclJobImprimante;

 private:
  // The settings see the output through this: its measuring role and the surface to open.
  class CProprietaire : public IPrinterSettingsOwner {
   public:
    explicit CProprietaire(CPrinter& clSortie) : m_clSortie(clSortie) {}
    bool bEstCalcul() const override { return m_clSortie.COutput::bEstCalcul() != 0; }
    IPrinterSurface* pclCreeSurface() override;

   private:
    CPrinter& m_clSortie;
  };

  template <class Fabrique>
  BOOL __bAjoutePrinterFont(Fabrique&& fabrique);
  void __CreePoliceDefaut();
  // Text metrics of a font through the host drawing object, stored in the font.
  BOOL __bMetriques(CPrinterFont& clPolice, TEXTMETRICW& tm);

  // --- text helpers (CPrinterTexte.cpp) ---
  void __ImprimeLigne(CCmd* pclCmd, const WCHAR* pszTexte, BOOL bCoupure, BOOL bNouvelleLigne,
                      CTStringArray* pclLignes);
  // The height of a parser request laid out in the width by a formatted-text utility of the kind.
  double __dMesureContenuRiche(IContenuParseur& clRequete, int nGenre, double dLargeur, double dHauteurMax,
                               int* pnMesure, int nParam, int nMode);
  // One call of the host text layout under the output's lock; false without a font or surface.
  bool __bDessineTexte(CFont* pclPolice, const STAttributTexte& stAttributs, const STRectEntier& stRect,
                       const WCHAR* pszTexte, int32_t anTaille[2], int32_t* pnPlaces);

  // --- image helpers (CPrinterImage.cpp) ---
  CImageExt* __pclChargeImageNom(const WCHAR* pszNom, BOOL bAvecErreur, int nSource, int nMode);
  CImageExt* __pclChargeImageDescripteur(const STDescripteurImage* pstDescripteur, int nSource, int nMode);
  CImageExt* __pclPlaceEchelle(CImageExt* pclImage, double dX1, double dY1, double dX2, double dY2, double dA,
                               double dB, double dSX1, double dSY1, double dSX2, double dSY2, double dEpaisseur,
                               double dCoinX, double dCoinY);
  CImageExt* __pclPlaceModeAffichage(CImageExt* pclImage, int nZoom, double dX1, double dY1, double dX2, double dY2,
                                     double dSX1, double dSY1, double dSX2, double dSY2);
  double __dMesureImageFichier(const WCHAR* pszNom, int nAxe);
  double __dMesureImageValeur(IObjetImage* pclObjetImage, int nAxe);
  int __nStyleModeAffichage();

  CProprietaire m_clProprietaire{*this};
};
