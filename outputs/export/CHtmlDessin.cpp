// Drawing elements of the exports: lines, bands, boxes, ellipses and images, the GIF files
// written beside the export, and the IExport operations.
#include <algorithm>

#include "foundation/files/FICHIER.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/commands/CCmd.h"
#include "outputs/css/CStyleCSSLight.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/export/CHtml.h"
#include "outputs/images/CImageExt.h"
#include "platform/vm/api/IImageHote.h"

namespace {

// Builds the page elements for lines, boxes, ellipses, images and styles, and writes the image
// files that the pages name. A drawing usually checks that there is a page, emits the page's
// background, settles its pen width, then creates, completes and adds its element. Box shapes
// share __BoiteDessin and pass it a callback for what differs, while free lines use __pCreeTrait
// and then __AjouteTrait. Under a report manager and outside HTML, frames first try a frame
// command, whose element goes to vEmetBlocHtml. Drawing positions arrive in millimetres and pen
// widths in points, and both end as whole page units.
constexpr COLORREF AUCUNE = COLORREF(-1);
constexpr int FORMAT_GIF = 4;
constexpr int NB_ESSAIS_NOM = 5;

// bEcritImagesFond refuses to write an image for a type that is not listed here.
bool bTypeExport(int nType) {
  return nType == SORTIE_HTML || nType == SORTIE_HTML_BASE || nType == SORTIE_XML || nType == 11;
}

// A box's outline on its element: the width (page units), colour and line style.
void AjouteContour(IElementPageHTML* pcl, int nLargeur, COLORREF nCouleur, int nStyle) {
  pcl->vSetEpaisseur(nLargeur);
  pcl->vSetEpaisseurBordure(nLargeur);
  pcl->vSetCouleurBordure(nCouleur);
  pcl->vSetStyleTrait(nStyle);
}

// A box's colours in its style, when it has one: the outline's, and a shade of it as the fill.
void AjouteCouleursStyle(IPseudoElementCSS* pclProprietes, COLORREF nCouleur, int nNuance) {
  if (pclProprietes == nullptr) return;
  // A shade needs a real colour to start from: with AUCUNE, or a shade of 0, the style's fill is
  // left untouched.
  if (nNuance > 0 && nCouleur != AUCUNE) pclProprietes->vSetCouleurFond(PRN_nNuanceCouleur(nCouleur, nNuance));
  pclProprietes->vSetCouleur(nCouleur);
}

}  // namespace

// Gives the pen width in points. PDF turns zero or less into 1 but keeps 0.3; type 10 keeps the
// value as it is; the other types raise 0.3 to 1 and keep 0, which lets a frame have no outline.
// Applying it twice gives the same result as once.
double CHtml::__dLargeurTrait(double dEpaisseur) const {
  if (m_nType == SORTIE_PDF) return dEpaisseur <= 0.0 ? 1.0 : dEpaisseur;
  if (m_nType == 10) return dEpaisseur;
  return dEpaisseur > 0.0 && dEpaisseur < 1.0 ? 1.0 : dEpaisseur;
}

// A box-shaped drawing (rectangle, band, ellipse): the element with its rectangle, category and
// surface fields; the caller completes the element and its style.
void CHtml::__BoiteDessin(eELEMENTPAGE eType, double dGauche, double dHaut, double dDroite, double dBas,
                          int nCategorie,
                          const std::function<void(IElementPageHTML*, IPseudoElementCSS*)>& fComplete) {
  IElementPageHTML* pclElement = __pCreeElement();
  if (pclElement == nullptr) return;
  pclElement->vSetActif(1);
  pclElement->vSetType(eType);
  // The edges are rounded to page units one by one and the size is their difference, so X plus the
  // width always meets X2: edges at 100 and 250 give a width of 150.
  const int nX = nMmVersUnitePage(1, 1, 0, dGauche);
  const int nY = nMmVersUnitePage(0, 1, 0, dHaut);
  const int nX2 = nMmVersUnitePage(1, 1, 0, dDroite);
  const int nY2 = nMmVersUnitePage(0, 1, 0, dBas);
  pclElement->vSetX(nX);
  pclElement->vSetY(nY);
  pclElement->vSetX2(nX2);
  pclElement->vSetY2(nY2);
  pclElement->vSetLargeur(nX2 - nX);
  pclElement->vSetHauteur(nY2 - nY);
  pclElement->vSetRayonX(0);
  pclElement->vSetRayonY(0);
  pclElement->vSetCategorie(nCategorie);
  // This call takes the rectangle in millimetres, not the converted edges above.
  __SetChampsSurface(pclElement, dGauche, dHaut, dDroite - dGauche, dBas - dHaut);
  // Declared at method level so that the style outlives both the callback and __AjouteEtLibere; in
  // a narrower scope it would end before the element is added.
  XCStyleCSSLight clStyle;
  IPseudoElementCSS* pclProprietes = nullptr;
  if (clStyle.pclGetStyle() != nullptr) {
    pclElement->vSetStyle(clStyle.pclGetStyle());
    pclProprietes = clStyle.pclGetStyle()->pGetPseudoElement(1);
  }
  // The callback comes after the default values and may replace them, as __DessineLigneAxe does
  // with Y2. It must accept null properties, which it gets when there is no style, and it is not
  // called at all when no element could be created.
  fComplete(pclElement, pclProprietes);
  __AjouteEtLibere(pclElement);
}

// Holds the two end points as given and sets no width or height, so a line may run in any
// direction; from right to left, __SetChampsSurface gets a negative width. Returns null when no
// element could be created. Otherwise the caller must finish with __AjouteTrait, which sets the
// style and adds the element.
IElementPageHTML* CHtml::__pCreeTrait(eELEMENTPAGE eType, double dX1, double dY1, double dX2, double dY2,
                                      double dLargeurMm, int nStyle) {
  IElementPageHTML* pclElement = __pCreeElement();
  if (pclElement == nullptr) return nullptr;
  pclElement->vSetActif(1);
  pclElement->vSetType(eType);
  pclElement->vSetX(nMmVersUnitePage(1, 1, 0, dX1));
  pclElement->vSetY(nMmVersUnitePage(0, 1, 0, dY1));
  pclElement->vSetX2(nMmVersUnitePage(1, 1, 0, dX2));
  pclElement->vSetY2(nMmVersUnitePage(0, 1, 0, dY2));
  pclElement->vSetEpaisseur(nMmVersUnitePage(0, 0, 0, dLargeurMm));
  pclElement->vSetCategorie(2);
  pclElement->vSetStyleTrait(nStyle);
  __SetChampsSurface(pclElement, dX1, dY1, dX2 - dX1, dY2 - dY1);
  return pclElement;
}

void CHtml::__AjouteTrait(IElementPageHTML* pclElement, COLORREF nCouleur) {
  XCStyleCSSLight clStyle;
  if (clStyle.pclGetStyle() != nullptr) {
    pclElement->vSetStyle(clStyle.pclGetStyle());
    IPseudoElementCSS* pclProprietes = clStyle.pclGetStyle()->pGetPseudoElement(1);
    pclProprietes->vSetCouleur(nCouleur);
    pclProprietes->vSetCouleurFond(nCouleur);
  }
  __AjouteEtLibere(pclElement);
}

void CHtml::vDessineLigne(COLORREF nCouleur, int nStyle, BOOL bFin, double dX1, double dY1, double dX2, double dY2,
                          double dEpaisseur) {
  if (m_pclPage == nullptr) return;
  __EmetFondPage();
  dEpaisseur = __dLargeurTrait(dEpaisseur);
  IElementPageHTML* pclElement =
      __pCreeTrait(ELEMENTPAGE_LIGNE, dX1, dY1, dX2, dY2, dEpaisseur * MM_PAR_POINT, nStyle);
  if (pclElement == nullptr) return;
  // __pCreeTrait leaves the radii unset, so these values set apart a line drawn with bFin.
  if (bFin) {
    pclElement->vSetRayonX(1);
    pclElement->vSetRayonY(1);
  }
  __AjouteTrait(pclElement, nCouleur);
}

void CHtml::vDessineLigneHorizontale(COLORREF nCouleur, int nStyle, double dX1, double dX2, double dEpaisseur) {
  if (m_pclPage == nullptr) return;
  // The line's height is not a parameter: the call with -1.0 returns the current vertical
  // position.
  __DessineLigneAxe(TRUE, nCouleur, nStyle, dX1, dX2, dSetPositionY(-1.0), dEpaisseur);
}

void CHtml::vDessineLigneVerticale(COLORREF nCouleur, int nStyle, double dY1, double dY2, double dEpaisseur) {
  if (m_pclPage == nullptr) return;
  __DessineLigneAxe(FALSE, nCouleur, nStyle, dY1, dY2, dSetPositionX(-1.0), dEpaisseur);
}

// A line along one axis from d1 to d2 at the current position dAutre of the other axis: a
// report's frame side (top side of a horizontal line, left side of a vertical one) under a report
// manager, else a filled box as thick as the pen.
void CHtml::__DessineLigneAxe(BOOL bHorizontale, COLORREF nCouleur, int nStyle, double d1, double d2, double dAutre,
                              double dEpaisseur) {
  const double dX1 = bHorizontale ? d1 : dAutre, dX2 = bHorizontale ? d2 : dAutre;
  const double dY1 = bHorizontale ? dAutre : d1, dY2 = bHorizontale ? dAutre : d2;
  // vEmetCadreHtml emits the background and settles the pen width itself, so the thickness is
  // passed on as received. Side 4 is the top and side 1 the left.
  if (m_pclJobExport->bGestionnaireEtat() && !bEstHtml()) {
    STQuatreMots stCouleurs;
    PRN_RemplitQuatre(stCouleurs, int32_t(nCouleur));
    vEmetCadreHtml(nullptr, 0, stCouleurs, nStyle, 1, bHorizontale ? 4 : 1, dX1, dY1, dX2, dY2, dEpaisseur);
    return;
  }
  __EmetFondPage();
  dEpaisseur = __dLargeurTrait(dEpaisseur);
  const double dLargeurMm = dEpaisseur * MM_PAR_POINT;
  // The box starts flat, since both its edges across the line are at dAutre, and the callback
  // opens it. For a horizontal line at Y 200 with a thickness of 4 page units, Y2 becomes 204 and
  // the height 4.
  __BoiteDessin(ELEMENTPAGE_RECTANGLE, dX1, dY1, dX2, dY2, 3, [&](IElementPageHTML* pclElement, IPseudoElementCSS* pcl) {
    // the thickness spreads from the line towards the bottom (horizontal) or the right (vertical)
    const int nEpaisseur = nMmVersUnitePage(bHorizontale ? 0 : 1, 0, 0, dLargeurMm);
    if (bHorizontale) {
      pclElement->vSetY2(pclElement->nGetY() + nEpaisseur);
      pclElement->vSetHauteur(pclElement->nGetY2() - pclElement->nGetY());
    } else {
      pclElement->vSetX2(pclElement->nGetX() + nEpaisseur);
      pclElement->vSetLargeur(pclElement->nGetX2() - pclElement->nGetX());
    }
    pclElement->vSetEpaisseur(nEpaisseur);
    pclElement->vSetStyleTrait(nStyle);
    if (pcl != nullptr) {
      pcl->vSetCouleur(nCouleur);
      pcl->vSetCouleurFond(nCouleur);
    }
  });
}

// Tries the report's way of drawing a frame and tells the caller whether to go on with a plain
// box. False means that there is no report manager, that the export is HTML, or that the command
// could not be created. True means that the command's element was handed to vEmetBlocHtml, which
// may still decide that it has nothing to show.
bool CHtml::__bEmetCommandeCadre(int nNuance, const STQuatreMots& stCouleurs, int nStyle, int nFond, int nMasque,
                                 double dGauche, double dHaut, double dDroite, double dBas, double dRayonX,
                                 double dRayonY, double dStylo, DWORD dwFlags) {
  if (!m_pclJobExport->bGestionnaireEtat() || bEstHtml()) return false;
  // the frame's own information draws it on the page, as a report's frames are drawn
  CCmd* pclCmd = pclCreeCommandeCadre(nNuance, stCouleurs, nStyle, dGauche, dHaut, dDroite, dBas, dRayonX, dRayonY,
                                      dStylo, nFond, nMasque);
  if (pclCmd == nullptr) return false;
  vEmetBlocHtml(pclCmd, pclCmd->pclGetElement(0), dwFlags);
  return true;
}

void CHtml::vEmetCadreHtml(IPrnElement* pclElement, int nNuance, const STQuatreMots& stCouleurs, int nStyle, int nFond,
                           int nBordure, double dGauche, double dHaut, double dDroite, double dBas, double dStylo) {
  if (m_pclPage == nullptr) return;
  __EmetFondPage();
  // Settled before the two ways part, so that the command and the plain box get the same pen
  // width.
  dStylo = __dLargeurTrait(dStylo);
  if (__bEmetCommandeCadre(nNuance, stCouleurs, nStyle, nFond, nBordure, dGauche, dHaut, dDroite, dBas, 0.0, 0.0, dStylo,
                           CADRE_BOITE))
    return;
  // The frame command receives the four colours, while the plain box has one outline and takes the
  // first.
  const COLORREF nBord = COLORREF(stCouleurs.an[0]);
  // a box of a field or of no element is a drawing; that of another element, a block
  __BoiteDessin(ELEMENTPAGE_RECTANGLE, dGauche, dHaut, dDroite, dBas, pclElement == nullptr ? 2 : 0,
                [&](IElementPageHTML* pcl, IPseudoElementCSS* pclProprietes) {
                  // An outline needs a side, a width above 0 and a colour. The sides are not told
                  // apart here: nBordure = 4 and nBordure = 15 give the same outline.
                  if (nBordure != 0 && dStylo > 0.0 && nBord != AUCUNE) {
                    AjouteContour(pcl, nMmVersUnitePage(0, 0, 0, dStylo * MM_PAR_POINT), nBord, nStyle);
                  }
                  pcl->vSetCouleurFond(nFond);
                  // Without a border colour the style is left alone, because AjouteCouleursStyle
                  // would otherwise write AUCUNE into it as the colour.
                  if (nBord != AUCUNE) AjouteCouleursStyle(pclProprietes, nBord, nNuance);
                });
}

// Draws a rectangle with one colour for its four sides and, if asked, rounded corners. Like
// vEmetCadreHtml, it tries the frame command first and falls back on a plain box.
void CHtml::vEmetRectangleHtml(IPrnElement* pclElement, int nNuance, COLORREF nCouleur, int nStyle, int nFond,
                               double dGauche, double dHaut, double dDroite, double dBas, double dRayonX,
                               double dRayonY, double dStylo) {
  if (m_pclPage == nullptr) return;
  __EmetFondPage();
  dStylo = __dLargeurTrait(dStylo);
  STQuatreMots stCouleurs;
  PRN_RemplitQuatre(stCouleurs, int32_t(nCouleur));
  // Mask 15 asks for the four sides. The command takes half of each radius value and the plain box
  // below takes the whole: dRayonX = 8 goes out as 4 here, but is converted as 8 there.
  if (__bEmetCommandeCadre(nNuance, stCouleurs, nStyle, nFond, 15, dGauche, dHaut, dDroite, dBas, dRayonX / 2,
                           dRayonY / 2, dStylo, CADRE_ARRONDI))
    return;
  __BoiteDessin(ELEMENTPAGE_RECTANGLE, dGauche, dHaut, dDroite, dBas, pclElement == nullptr ? 2 : 0,
                [&](IElementPageHTML* pcl, IPseudoElementCSS* pclProprietes) {
                  AjouteContour(pcl, nMmVersUnitePage(0, 0, 0, dStylo * MM_PAR_POINT), nCouleur, nStyle);
                  pcl->vSetCouleurFond(nFond);
                  // radii are lengths: the device's margins do not move them
                  pcl->vSetRayonX(nMmVersUnitePage(1, 0, 0, dRayonX));
                  pcl->vSetRayonY(nMmVersUnitePage(0, 0, 0, dRayonY));
                  AjouteCouleursStyle(pclProprietes, nCouleur, nNuance);
                });
}

// Draws an ellipse that fills the given rectangle; the last parameter is not used.
void CHtml::vDessineRectangleCadre(int nNuance, COLORREF nCouleur, int nStyle, int nFond, double dGauche, double dHaut,
                                   double dDroite, double dBas, double dStylo, double) {
  if (m_pclPage == nullptr) return;
  __EmetFondPage();
  if (m_pclJobExport->bGestionnaireEtat() && !bEstHtml()) {
    // A report has the ellipse drawn as a rectangle whose corners take up its whole size. For a
    // box from 10 to 50 the value passed is 40, which vEmetRectangleHtml halves to 20 for the
    // command, so the curves meet in the middle. The pen width is passed as received because that
    // method settles it.
    vEmetRectangleHtml(nullptr, nNuance, nCouleur, nStyle, nFond, dGauche, dHaut, dDroite, dBas, dDroite - dGauche,
                       dBas - dHaut, dStylo);
    return;
  }
  dStylo = __dLargeurTrait(dStylo);
  __BoiteDessin(ELEMENTPAGE_ELLIPSE, dGauche, dHaut, dDroite, dBas, 2,
                [&](IElementPageHTML* pcl, IPseudoElementCSS* pclProprietes) {
                  AjouteContour(pcl, nMmVersUnitePage(0, 0, 0, dStylo * MM_PAR_POINT), nCouleur, nStyle);
                  pcl->vSetCouleurFond(nFond);
                  AjouteCouleursStyle(pclProprietes, nCouleur, nNuance);
                });
}

// Uses the same settings as the opaque background in vImprimeContenuChamp, but with no element to
// go with it.
void CHtml::vRemplitRectangle(int, COLORREF nCouleur, double dX1, double dY1, double dX2, double dY2) {
  vDessineRectangle(nullptr, 100, nCouleur, 1, 1, 15, dX1, dY1, dX2, dY2, 0.0);
}

// The pages of this export have no barcode element: a barcode it was given is not on the page,
// and the caller is told so. The PDF export draws its own.
BOOL CHtml::bImprimeCodeBarre(CParamCodeBarre*, double, double, double, double) {
  __EmetFondPage();
  return 0;
}

// --- images ------------------------------------------------------------------------------------

void CHtml::vImprimeImage(CImageExt* pclImage, int, const WCHAR* pszTexte1, const WCHAR* pszTexte2, double dRayonX,
                          double dRayonY) {
  if (m_pclPage == nullptr || pclImage == nullptr) return;
  __EmetFondPage();
  CImageExt* pclCopie = pclImage->pDuplique();
  if (pclCopie == nullptr) return;
  CTString clNom;
  int32_t anRect[4] = {};
  // The file is written before the element is created, because the element needs the file's name
  // and the rectangle in page units that this call returns.
  const BOOL bEcrit = bEcritImagesFond(pclCopie, clNom, anRect);
  pclCopie->Release();
  // Without a file there is no element, so the page does not name an image that was not written.
  if (!bEcrit) return;
  IElementPageHTML* pclElement = __pCreeElement();
  if (pclElement == nullptr) return;
  pclElement->vSetActif(1);
  pclElement->vSetType(ELEMENTPAGE_IMAGE);
  pclElement->vSetNomFichierImage(clNom.pszGetTexte());
  pclElement->vSetX(anRect[0]);
  pclElement->vSetY(anRect[1]);
  pclElement->vSetLargeur(anRect[2] - anRect[0]);
  pclElement->vSetHauteur(anRect[3] - anRect[1]);
  // The content gets the size of the element itself, as the bitmap was rendered for that
  // rectangle.
  pclElement->vSetLargeurContenu(pclElement->nGetLargeur());
  pclElement->vSetHauteurContenu(pclElement->nGetHauteur());
  pclElement->vSetCategorie(1);
  // radii are lengths: the device's margins do not move them
  pclElement->vSetRayonX(nMmVersUnitePage(1, 0, 0, dRayonX));
  pclElement->vSetRayonY(nMmVersUnitePage(0, 0, 0, dRayonY));
  // Read from the image received, on which vImprimeContenuChamp has just set it.
  pclElement->vSetInfoChamp(pclImage->pGetInfoChamp());
  pclElement->vSetDC(reinterpret_cast<uintptr_t>(hGetDC()));
  IInfoDC* pclInfo = __pGetInfoDC();
  // A resolution of 0 stands for a device without information.
  pclElement->vSetResolution(pclInfo != nullptr ? pclInfo->nGetResolutionX() : 0);
  if (pszTexte1 != nullptr && *pszTexte1 != 0) pclElement->vSetTexteAnnexe1(pszTexte1);
  if (pszTexte2 != nullptr && *pszTexte2 != 0) pclElement->vSetTexteAnnexe2(pszTexte2);
  __AjouteEtLibere(pclElement);
}

// The image created here belongs to this method, which releases it once vImprimeImage is done;
// that one works on its own duplicate.
void CHtml::vDessineImageContenu(const CSourceImageContenu* pclSource, const RECT& rcDestination,
                                 const RECT* prcDecoupe) {
  CImageExt* pclImage = pclCreeImageSource(pclSource, rcDestination, prcDecoupe);
  if (pclImage == nullptr) return;
  vImprimeImage(pclImage, 0, nullptr, nullptr, 0.0, 0.0);
  pclImage->Release();
}

// Finds a free path for a GIF file. The folder is the local one of the directory settings for the
// two HTML types, when the mode is 0 and the path is not empty, and otherwise the output folder.
// Returns 0 when the attempts run out.
BOOL CHtml::__bNomFichierImage(CTString& clNom) {
  const STInfoRepertoire* pstRepertoire = m_pclJobExport->pGetInfoRepertoire();
  const bool bLocal = (m_nType == SORTIE_HTML || m_nType == SORTIE_HTML_BASE) && pstRepertoire != nullptr &&
                      pstRepertoire->nMode == 0 && pstRepertoire->pszRepertoireLocal != nullptr &&
                      *pstRepertoire->pszRepertoireLocal != 0;
  const CTString clBase(bLocal ? pstRepertoire->pszRepertoireLocal : m_clRepertoireSortie.pszGetTexte());
  for (int nEssai = 0; nEssai < NB_ESSAIS_NOM; ++nEssai) {
    WCHAR szNom[FICHIER_TAILLE_CHEMIN] = {};
    // A failed attempt counts too, so the loop ends even if no temporary name can be had.
    if (!FICHIER_bGetNomTemporaire(szNom, m_clRepertoireTravail.pszGetTexte(), u"IMG", nullptr)) continue;
    // Recorded before the extension changes in the same buffer, so the list keeps the temporary
    // name as it was given and not the .gif one.
    m_tabTemporaires.Ajoute(szNom);
    FICHIER_ChangeExtension(szNom, FICHIER_TAILLE_CHEMIN, u".gif");
    // The name was made in the work folder. If the target is another folder, only the file part is
    // kept: IMG12.gif made in the work folder becomes C:\Site\IMG12.gif for the target C:\Site.
    // Case is ignored, so two spellings of one folder count as the same.
    if (!m_clRepertoireTravail.bEgalSansCasse(clBase)) {
      clNom.Format(u"%s\\%s", clBase.pszGetTexte(), FICHIER_pszNomFichier(szNom));
    } else {
      clNom = szNom;
    }
    // a file already there is someone else's: another name is tried, none is deleted
    if (!FICHIER_bExiste(clNom.pszGetTexte())) return 1;
  }
  return 0;
}

// Renders the image at its size on the page and saves it as a GIF. On success clNomSortie gets the
// file name and anRect the rectangle in page units; on failure clNomSortie keeps its value, though
// anRect may already be filled.
BOOL CHtml::bEcritImagesFond(CImageExt* pclImage, CTString& clNomSortie, int32_t anRect[4]) {
  if (!bTypeExport(m_nType) || !bReserve172() || pclImage == nullptr) return 0;
  CImageExt* pclCopie = pclImage->pDuplique();
  if (pclCopie == nullptr) return 0;
  CTString clChemin;
  if (!__bNomFichierImage(clChemin)) {
    pclCopie->Release();
    return 0;
  }
  const RECT& rc = pclImage->GetRectangleDestination();
  // Goes from device units to millimetres and then to page units, with the horizontal and vertical
  // axes converted apart.
  anRect[0] = nMmVersUnitePage(1, 0, 0, dUniteVersMm(rc.left, 1));
  anRect[1] = nMmVersUnitePage(0, 0, 0, dUniteVersMm(rc.top, 0));
  anRect[2] = nMmVersUnitePage(1, 0, 0, dUniteVersMm(rc.right, 1));
  anRect[3] = nMmVersUnitePage(0, 0, 0, dUniteVersMm(rc.bottom, 0));
  const int32_t anTaille[2] = {anRect[2] - anRect[0], anRect[3] - anRect[1]};
  // An empty or reversed rectangle is not rendered: left 100 and right 100 give a width of 0, a
  // null bitmap and a return of 0.
  IBitmapHote* pclBitmap = anTaille[0] > 0 && anTaille[1] > 0 ? pclCopie->nRenduTaille(anTaille) : nullptr;
  const BOOL bEcrit = pclBitmap != nullptr && pclBitmap->bSauve(clChemin.pszGetTexte(), FORMAT_GIF, nullptr);
  if (bEcrit) {
    // The list keeps the full path, while the page gets the bare file name, which does not depend
    // on where the export folder is.
    m_tabImages.Ajoute(clChemin);
    clNomSortie = FICHIER_pszNomFichier(clChemin.pszGetTexte());
  }
  // The bitmap is freed after a failed save as well, and so is the duplicate below.
  if (pclBitmap != nullptr) pclBitmap->vLibere();
  pclCopie->Release();
  return bEcrit;
}

// --- IExport -----------------------------------------------------------------------------------

void CHtml::vAjouteElementStyle(const WCHAR* pszContenu) {
  // Unlike the drawings above, a style element has no position and does not cause the page's
  // background to be emitted.
  if (m_pclPage == nullptr) return;
  IElementPageHTML* pclElement = __pCreeElement();
  if (pclElement == nullptr) return;
  pclElement->vSetActif(1);
  pclElement->vSetType(ELEMENTPAGE_STYLE);
  pclElement->vSetContenuStyle(pszContenu);
  pclElement->vSetDC(reinterpret_cast<uintptr_t>(hGetDC()));
  IInfoDC* pclInfo = __pGetInfoDC();
  pclElement->vSetResolution(pclInfo != nullptr ? pclInfo->nGetResolutionX() : 0);
  XCStyleCSSLight clStyle;
  if (clStyle.pclGetStyle() != nullptr) pclElement->vSetStyle(clStyle.pclGetStyle());
  __AjouteEtLibere(pclElement);
}

// Converts a point in place from device units to page units, measured from the device's margins.
// Without device information the margins count as 0.
void CHtml::vConvertitPoint(int32_t anPoint[2]) {
  IInfoDC* pclInfo = __pGetInfoDC();
  const double dMargeX = pclInfo != nullptr ? pclInfo->dGetMargeGaucheMm() : 0.0;
  const double dMargeY = pclInfo != nullptr ? pclInfo->dGetMargeHautMm() : 0.0;
  // The margins are in millimetres, so they must come off between the two conversions: a point at
  // 25 mm with a margin of 5 mm is converted as 20 mm.
  anPoint[0] = nMmVersUnitePage(1, 0, 0, dUniteVersMm(anPoint[0], 1) - dMargeX);
  anPoint[1] = nMmVersUnitePage(0, 0, 0, dUniteVersMm(anPoint[1], 0) - dMargeY);
}

// Treats the rectangle as two corner points, left and top then right and bottom. Both move by the
// same margins, so the size changes only by the change of unit and rounding.
void CHtml::vConvertitRectangle(int32_t anRect[4]) {
  vConvertitPoint(anRect);
  vConvertitPoint(anRect + 2);
}
