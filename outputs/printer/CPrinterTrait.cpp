// Lines, rectangles, frames, backgrounds and barcodes of the printer output. Its page surface has
// no drawing primitive on this platform: what counts is what is handed on, converted and kept,
// and the barcode check with its failure.
#include <algorithm>
#include <string>

#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/MSG.h"
#include "foundation/objects/CObjetTenu.h"
#include "foundation/strings/CTString.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/css/CConversionMm2Unit.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/printer/CPrinter.h"
#include "outputs/printer/CSourceImageContenu.h"
#include "outputs/printer/IPrinterJob.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "outputs/export/IInfoChampImpression.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/CContenuHTML.h"
#include "outputs/elements/CPrnElement_InfoChampImpression.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "outputs/elements/IPrnElement.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "platform/vm/api/ICodeBarre.h"
#include "foundation/errors/CPrintException.h"

namespace {

constexpr uint32_t MSG_CODE_BARRE = 887;
// The drawing bit of a print information's image part.
constexpr uint32_t DESSIN_IMAGE = 0x20;

// The host's barcode object for the length of one barcode.
using CCodeBarreTenu = CObjetTenu<ICodeBarreHote, &ICodeBarreHote::vLibere>;

}  // namespace

// --- lines and rectangles ------------------------------------------------------------------------

void CPrinter::vDessineLigne(COLORREF, int, BOOL, double, double, double, double, double) { hGetDC(); }

// dSetPositionX(-1.0) supplies the one x used for both ends, so the line stays vertical; only the
// y values come from the caller.
void CPrinter::vDessineLigneVerticale(COLORREF nCouleur, int nStyle, double dY1, double dY2, double dEpaisseur) {
  const double dX = dSetPositionX(-1.0);
  vDessineLigne(nCouleur, nStyle, 0, dX, dY1, dX, dY2, dEpaisseur);
}

void CPrinter::vDessineLigneHorizontale(COLORREF nCouleur, int nStyle, double dX1, double dX2, double dEpaisseur) {
  const double dY = dSetPositionY(-1.0);
  vDessineLigne(nCouleur, nStyle, 0, dX1, dY, dX2, dY, dEpaisseur);
}

// Millimetres become device units first and the margins, already in device units, are added
// afterwards: an x that converts to 200 with a left margin of 50 gives 250. The first argument of
// nMmVersUnite is 1 for the horizontal axis and 0 for the vertical one. vDessineRectangleUnites
// makes the opposite trip.
RECT CPrinter::__rcUnites(double dX1, double dY1, double dX2, double dY2) {
  const int nGauche = nGetMargeGauche();
  const int nHaut = nGetMargeHaut();
  return RECT{nMmVersUnite(1, dX1) + nGauche, nMmVersUnite(0, dY1) + nHaut, nMmVersUnite(1, dX2) + nGauche,
              nMmVersUnite(0, dY2) + nHaut};
}

void CPrinter::vRemplitRectangle(int nMot, COLORREF nCouleur, double dX1, double dY1, double dX2, double dY2) {
  COutputDC* pclSurface = pGetOutputDCPage(0, 0);
  if (pclSurface == nullptr) return;
  const RECT rc = __rcUnites(dX1, dY1, dX2, dY2);
  // A zero nMot takes the surface call that has no such argument; both calls get the same
  // rectangle.
  if (nMot != 0) pclSurface->vReserve45(nMot, nCouleur, rc);
  else pclSurface->vReserve44(nCouleur, rc);
}

// --- frames and backgrounds of rich-content boxes --------------------------------------------------

void CPrinter::vDessineRectangleUnites(int nMasque, int nStylo, const STQuatreMots* pstCouleurs, COLORREF nFond,
                                       const RECT& rc) {
  // on an export the caller has already taken the margins off
  const bool bExport = bEstExport() != 0;
  const int nGauche = bExport ? 0 : nGetMargeGauche();
  const int nHaut = bExport ? 0 : nGetMargeHaut();
  // The margins are in device units, so they must come off before the conversion. The axis flag is
  // the second argument here, while nMmVersUnite takes it first.
  const double dGauche = dUniteVersMm(rc.left - nGauche, 1);
  const double dDroite = dUniteVersMm(rc.right - nGauche, 1);
  const double dHaut = dUniteVersMm(rc.top - nHaut, 0);
  const double dBas = dUniteVersMm(rc.bottom - nHaut, 0);
  // The pen goes from device units to millimetres on the vertical axis, then to points by the
  // division. Zero skips the conversion and stays exactly 0.
  const double dStylo = nStylo == 0 ? 0.0 : dUniteVersMm(nStylo, 0) / MM_PAR_POINT;
  // The background goes out before the frame, so the frame lands on top. Only colour -1 means no
  // background; colour 0 is still painted.
  if (nFond != COLORREF(-1)) vDessineRectangle(nullptr, 100, nFond, 1, 1, nMasque, dGauche, dHaut, dDroite, dBas, dStylo);
  if (pstCouleurs) vEmetCadreHtml(nullptr, 0, *pstCouleurs, 1, 1, nMasque, dGauche, dHaut, dDroite, dBas, dStylo);
}

// Folds the four sides of a style into one pen width, one colour set and one mask, because
// vDessineRectangleUnites takes a single width. With widths top 1, right 0, bottom 3 and left 2,
// the pen is 3, the left and top edges both move in by 3, and the mask is 1 + 4 + 8 = 13.
void CPrinter::vDessineCadreStyle(const CStyleBordureContenu* pclStyle, const RECT& rcBoite) {
  if (pclStyle == nullptr) return;
  RECT rc = rcBoite;
  // Must stay in step with the export test in vDessineRectangleUnites, which leaves the margins
  // alone on an export; changing one without the other would count them twice or not at all.
  if (bEstExport()) {
    const int nGauche = nGetMargeGauche();
    const int nHaut = nGetMargeHaut();
    rc = RECT{rc.left - nGauche, rc.top - nHaut, rc.right - nGauche, rc.bottom - nHaut};
  }
  enum { HAUT = 0, DROITE = 1, BAS = 2, GAUCHE = 3 };
  STQuatreMots stCouleurs;
  int nLargeur = 0;
  for (int i = 0; i < 4; ++i) {
    // The widest side wins. The colours keep the order top, right, bottom, left that
    // RemplitBordures also expects.
    nLargeur = std::max(nLargeur, pclStyle->nGetLargeurCote(i));
    stCouleurs.an[i] = static_cast<int32_t>(pclStyle->nGetCouleurCote(i));
  }
  int nMasque = 0;
  // Mask bits are 1 left, 2 right, 4 top and 8 bottom. A side of width 0 leaves its bit clear, and
  // its edge does not move.
  if (pclStyle->nGetLargeurCote(GAUCHE) > 0) {
    nMasque |= 1;
    // The shift is the common pen width, not the left side's own width, so this has to run after
    // the loop has found the maximum.
    rc.left += nLargeur;
  }
  if (pclStyle->nGetLargeurCote(HAUT) > 0) {
    nMasque |= 4;
    rc.top += nLargeur;
  }
  if (pclStyle->nGetLargeurCote(DROITE) > 0) nMasque |= 2;
  if (pclStyle->nGetLargeurCote(BAS) > 0) nMasque |= 8;
  vDessineRectangleUnites(nMasque, nLargeur, &stCouleurs, pclStyle->nGetCouleurFond(), rc);
}

void CPrinter::vDessineFondStyle(const CFondContenu* pclFond, const RECT& rc) {
  // Mask 0, pen 0 and null colours reduce the shared routine to its background call.
  if (pclFond) vDessineRectangleUnites(0, 0, nullptr, pclFond->nGetCouleur(), rc);
}

// --- fields and page commands -----------------------------------------------------------------------

namespace {

// The element's rectangle as left, top, right, bottom in millimetres.
struct STRectMm {
  double dGauche, dHaut, dDroite, dBas;
};

STRectMm rcElement(IPrnElement& clElement) {
  const double dGauche = clElement.dGetGauche(), dHaut = clElement.dGetHaut();
  return {dGauche, dHaut, dGauche + clElement.dGetLargeur(), dHaut + clElement.dGetHauteur()};
}

// One positive radius is enough. The background and the frame of a field both ask this, so they
// agree on whether the box is rounded.
bool bAvecCoins(IPrnElement& clElement) { return clElement.dGetRayonCoinY() > 0 || clElement.dGetRayonCoinX() > 0; }

bool bTexteVide(const CXYString<WCHAR>* pcl) { return pcl == nullptr || pcl->bEstVide(); }

}  // namespace

// Paints a field from back to front: background and image or page command, then barcode, then the
// text step, and the frame last. An element that is not a field gets only the first and last
// steps.
void CPrinter::vImprimeChamp(CCmd* pclCmd, int, IPrnElement* pclElement, int nChamp1, int, CImageExt* pclImage) {
  if (pGetOutputDCPage(0, 0) == nullptr || pclElement == nullptr) return;
  vImprimeContenuChamp(pclCmd, pclElement, pclImage);
  if (pclElement->bEstChamp()) {
    CParamCodeBarre* pclCodeBarre = pclElement->pclGetParamCodeBarre();
    if (pclCodeBarre) {
      const STRectMm rc = rcElement(*pclElement);
      // The result is dropped, so an empty value or a missing host object merely skips the
      // barcode. A reported barcode error leaves by exception instead, and the text and frame
      // steps are then not reached.
      bImprimeCodeBarre(pclCodeBarre, rc.dGauche, rc.dHaut, rc.dDroite, rc.dBas);
    }
    // This text only decides whether vImprimeFondChamp is called; that method receives the
    // element, not the string.
    CTString clTexte;
    const CContenuHTML* pclContenu = pclElement->pclGetContenuHTML();
    if (!bTexteVide(pclElement->pGetTexteFormate()) || (pclContenu && !pclContenu->bTexteAVide()))
      bConvertitHtmlVersRtf(pclElement, clTexte);
    else
      clTexte = pclElement->pszGetTexte();
    // A barcode suppresses the text step unless the element carries print information, which
    // forces the step even when the text is empty.
    if ((!clTexte.bEstVide() && pclCodeBarre == nullptr) || pclElement->pGetInfoChampImpression())
      vImprimeFondChamp(pclCmd, pclElement, nChamp1);
  }
  vImprimeCadreChamp(pclCmd, pclElement);
}

// Paints the background if there is one, then takes one of two routes: a supplied image is drawn
// and ends the method, otherwise the print information may lead to a page command.
void CPrinter::vImprimeContenuChamp(CCmd* pclCmd, IPrnElement* pclElement, CImageExt* pclImage) {
  if (pclElement == nullptr) return;
  if (!pclElement->bFondTransparent()) {
    STRectMm rc = rcElement(*pclElement);
    const COLORREF nFond = pclElement->nGetCouleurFond();
    // A rounded background covers the element's full rectangle; only the square one is pulled in
    // by the borders.
    if (bAvecCoins(*pclElement)) {
      vEmetRectangleHtml(pclElement, 100, nFond, 1, 1, rc.dGauche, rc.dHaut, rc.dDroite, rc.dBas,
                         pclElement->dGetRayonCoinY(), pclElement->dGetRayonCoinX(), 0.0);
    } else {
      // the background stays inside the visible borders
      const double dEpaisseur = pclElement->dGetEpaisseurBordure();
      // Borders 1 to 4 are top, bottom, left and right, an order unlike that of the rich-content
      // styles. With a top at 10 mm, a thickness of 0.5 and border 1 visible, the background
      // starts at 10.5.
      if (pclElement->bBordure1Visible()) rc.dHaut += dEpaisseur;
      if (pclElement->bBordure2Visible()) rc.dBas -= dEpaisseur;
      if (pclElement->bBordure3Visible()) rc.dGauche += dEpaisseur;
      if (pclElement->bBordure4Visible()) rc.dDroite -= dEpaisseur;
      vDessineRectangle(pclElement, 100, nFond, 1, 1, 15, rc.dGauche, rc.dHaut, rc.dDroite, rc.dBas, 0.0);
    }
  }
  IInfoChampImpression* pclInfo = pclElement->pGetInfoChampImpression();
  if (pclImage) {
    // the image follows the frame of the field that shows it
    if (IInfoChampImpression_CadreEtat* pclCadre = PRN_pclGetCadreEtat(pclInfo)) {
      // The frame reference obtained for this link belongs to this block and is given back right
      // after it.
      pclImage->SetObjetLie(pclCadre);
      pclCadre->Release();
    }
    vImprimeImage(pclImage, 0, nullptr, nullptr, 0.0, 0.0);
    return;
  }
  // bADessiner receives this word by address and may change it, which is why the page command
  // below starts from a fresh copy of the bit.
  uint32_t dwDessin = DESSIN_IMAGE;
  if (pclInfo == nullptr || !pclInfo->bADessiner(&dwDessin)) return;
  const int nType = pclInfo->nGetTypeChamp();
  // An image field that arrives without its image stops here, with no page command.
  if (nType == IInfoChampImpression::IMAGE || nType == IInfoChampImpression::IMAGE2) return;
  DWORD dwCode = DESSIN_IMAGE;
  vTraiteCommandePage(pclCmd, &dwCode);
}

// Works on the element stored in the command, so a null command or an element without print
// information does nothing. A null code is passed on as 0.
void CPrinter::vTraiteCommandePage(CCmd* pclCmd, DWORD* pdwCode) {
  COutputDC* pclSurface = pGetOutputDCPage(0, 0);
  IPrnElement* pclElement = pclCmd != nullptr ? pclCmd->pclGetElement(POSITION_ELEMENT) : nullptr;
  IInfoChampImpression* pclInfo = pclElement != nullptr ? pclElement->pGetInfoChampImpression() : nullptr;
  if (pclSurface == nullptr || pclInfo == nullptr) return;
  // If the allocation fails, the state call still goes ahead, just without a millimetre converter
  // attached.
  auto* pclConvertisseur = new (std::nothrow) CConversionMm2Unit(this, 0);
  if (pclConvertisseur != nullptr) pclInfo->SetObjetCadre(pclConvertisseur, 0);
  vReinitialiseEtat(pclCmd, pclElement, pclSurface, pdwCode != nullptr ? int(*pdwCode) : 0);
  // Released only after vReinitialiseEtat, so the converter is held throughout that call.
  if (pclConvertisseur != nullptr) pclConvertisseur->vRelease();
}

void CPrinter::vImprimeCadreChamp(CCmd*, IPrnElement* pclElement) {
  if (pclElement == nullptr) return;
  const double dEpaisseur = pclElement->dGetEpaisseurBordure();
  if (dEpaisseur == 0.0 || !bAvecCoins(*pclElement)) return;  // square frames need a line the page lacks
  const STRectMm rc = rcElement(*pclElement);
  // The border thickness is in millimetres and the pen argument in points, hence the division. The
  // Y radius goes before the X radius, as for the rounded background.
  vEmetRectangleHtml(pclElement, 0, pclElement->nGetCouleurTraitBordure(), pclElement->nGetStyleTraitBordure(), 1,
                     rc.dGauche, rc.dHaut, rc.dDroite, rc.dBas, pclElement->dGetRayonCoinY(),
                     pclElement->dGetRayonCoinX(), dEpaisseur / MM_PAR_POINT);
}

void CPrinter::vEmetBlocHtml(CCmd*, IPrnElement*, DWORD) { pGetOutputDCPage(0, 0); }

void CPrinter::vReinitialiseEtat(CCmd* pclCmd, IPrnElement* pclElement, COutputDC* pclSurface, int nCode) {
  if (pclSurface) pclSurface->vReserve22(pclCmd, pclElement, nCode, 0);
}

// --- frame commands of the export family -------------------------------------------------------

namespace {

// Fills the borders of a frame style: the side codes top, bottom, left, right with the colours
// that come as top, right, bottom, left.
void RemplitBordures(IStyleCadrePRN& clStyle, const STQuatreMots& stCouleurs, int nStyle, double dStyloMm,
                     int nMasque) {
  struct STCote {
    int nCote;
    int nCouleur;
  };
  // nCote serves both as the key for pGetTrait9 and as the bit tested in the mask; nCouleur is the
  // index into the colours.
  static constexpr STCote astCotes[] = {{IStyleCadrePRN::COTE_HAUT, 0},
                                        {IStyleCadrePRN::COTE_BAS, 2},
                                        {IStyleCadrePRN::COTE_GAUCHE, 3},
                                        {IStyleCadrePRN::COTE_DROIT, 1}};
  for (const STCote& c : astCotes) {
    STTraitCadre* pstTrait = clStyle.pGetTrait9(c.nCote);
    if (pstTrait == nullptr) continue;
    const uint32_t nCouleur = static_cast<uint32_t>(stCouleurs.an[c.nCouleur]);
    // A side is hidden by a clear mask bit or by colour -1. With all bits set and only colour 1
    // equal to -1, just the right side disappears. Its style, thickness and colour keep their
    // earlier values.
    if ((nMasque & c.nCote) == 0 || nCouleur == uint32_t(-1)) {
      pstTrait->bVisible = 0;
      continue;
    }
    pstTrait->nStyle = nStyle;
    pstTrait->dEpaisseur = dStyloMm;
    pstTrait->nCouleur = nCouleur;
    pstTrait->bVisible = 1;
  }
}

}  // namespace

// Builds a frame command in a chain: print information, its frame style, an element around it,
// then the command holding that element. A failure gives null, except that a missing style only
// leaves the frame unstyled. On success the returned pointer is the same one kept in
// m_tabCommandes.
CCmd* CPrinter::pclCreeCommandeCadre(int nNuance, const STQuatreMots& stCouleurs, int nStyle, double dX1, double dY1,
                                     double dX2, double dY2, double dRayonX, double dRayonY, double dStylo,
                                     int nRemplissage, int nMasque) {
  IManagerEtatExe* pclManager = PRN_pGetManagerEtatExe();
  if (pclManager == nullptr) return nullptr;
  int32_t anTaille[4];
  PRN_RectTailleMillieme(anTaille, dX1, dY1, dX2, dY2);
  IInfoChampImpression* pclInfo = pclManager->pclCreeInfoCadre(anTaille);
  if (pclInfo == nullptr) return nullptr;
  IInfoChampImpression_CadreEtat* pclCadre = PRN_pclGetCadreEtat(pclInfo);
  IStyleCadrePRN* pclStyle = pclCadre != nullptr ? pclCadre->pclGetStyleCadre() : nullptr;
  // The style is used after this release and has a release of its own below, so the two references
  // are independent.
  if (pclCadre != nullptr) pclCadre->Release();
  if (pclStyle != nullptr) {
    // The pen arrives in points and the border record wants millimetres, the reverse of the
    // division in vImprimeCadreChamp.
    RemplitBordures(*pclStyle, stCouleurs, nStyle, dStylo * MM_PAR_POINT, nMasque);
    // Colour 0 serves twice, as the top border's colour and as the base of the background shade.
    PRN_vAppliqueFondCadre(pclStyle, nNuance, static_cast<COLORREF>(stCouleurs.an[0]), nRemplissage);
    if (dRayonX != 0.0 || dRayonY != 0.0) pclStyle->vReserve22(1, dRayonX, dRayonY);
    pclStyle->Release();
  }
  IPrnElement* pclElement = PRN_pCreeElementInfoChamp(pclInfo, dX1, dY1, dX2, dY2);
  // Comes before the null test so that the reference is given back whether or not the element was
  // created.
  pclInfo->Release();
  if (pclElement == nullptr) return nullptr;
  auto* pclCmd = new (std::nothrow) CCmd(CMD_RECTANGLE);
  // The command enters the table only once its parameter slot exists and holds the element; a
  // half-built one is deleted below.
  if (pclCmd != nullptr && pclCmd->AlloueParametres(1) && pclCmd->bAjouteParamObjet(pclElement)) {
    m_tabCommandes.Ajoute(pclCmd);
  } else {
    delete pclCmd;
    pclCmd = nullptr;
  }
  pclElement->Release();
  return pclCmd;
}

// --- barcodes ------------------------------------------------------------------------------------

BOOL CPrinter::bImprimeCodeBarre(CParamCodeBarre* pclParam, double dX1, double dY1, double dX2, double dY2) {
  if (pclParam == nullptr) return 0;
  const WCHAR* pszValeur = pclParam->pszGetValeur();
  COutputDC* pclSurface = pGetOutputDCPage(0, 0);
  if (pszValeur == nullptr || *pszValeur == 0 || pclSurface == nullptr) return 0;
  const RECT rc = __rcUnites(dX1, dY1, dX2, dY2);
  const int32_t anRectangle[4] = {rc.left, rc.top, rc.right, rc.bottom};
  // The surface call gets no rectangle argument: the position in device units, margins included,
  // travels inside pclParam.
  pclParam->vSetRectangle(anRectangle);
  CCodeBarreTenu clCodeBarre(m_pclJobImprimante ? m_pclJobImprimante->pGetCodeBarre() : nullptr);
  if (clCodeBarre.get() == nullptr) return 0;
  int nCode = clCodeBarre.get()->nVerifie(pclParam->nGetTypeCodeBarre(), pszValeur);
  // Drawing happens only when the check returns 0, and its own code then goes through the same
  // error path.
  if (nCode == 0) nCode = pclSurface->nReserve41(clCodeBarre.get(), pclParam);
  if (nCode == 0) return 1;
  // the barcode object is released as the exception leaves
  __LeveErreurCodeBarre(pszValeur, clCodeBarre.get()->pszGetErreur(), nCode);
  // Reached only when __LeveErreurCodeBarre returned without throwing, that is, after an earlier
  // barcode failure.
  return 0;
}

// Runs the host's check without drawing. A missing job or barcode object counts as valid here,
// whereas bImprimeCodeBarre returns 0 in that case.
bool CPrinter::__bVerifieCodeBarre(const CParamCodeBarre& clParam) {
  CCodeBarreTenu clCodeBarre(m_pclJobImprimante ? m_pclJobImprimante->pGetCodeBarre() : nullptr);
  if (clCodeBarre.get() == nullptr) return true;
  const int nCode = clCodeBarre.get()->nVerifie(clParam.nGetTypeCodeBarre(), clParam.pszGetValeur());
  if (nCode == 0) return true;
  __LeveErreurCodeBarre(clParam.pszGetValeur(), clCodeBarre.get()->pszGetErreur(), nCode);
  return false;
}

// Throws for the first barcode failure only; later ones return quietly and the callers give back a
// failure result. The flag has to be set before the throw, since nothing after it runs.
void CPrinter::__LeveErreurCodeBarre(const WCHAR* pszValeur, const WCHAR* pszErreur, int nCode) {
  if (m_bEchecCodeBarre) return;
  m_bEchecCodeBarre = 1;
  CTString clTexte;
  MSG_bChargeTexteFormate(&gstModuleDef, MSG_CODE_BARRE, clTexte, pszValeur ? pszValeur : u"");
  // Value 12A, error text E and code 7 give the formatted message for 12A, then E, then (7), each
  // on its own line.
  clTexte.Ajoute(u"\r\n");
  clTexte.Ajoute(pszErreur ? pszErreur : u"");
  if (nCode != 0) {
    CTString clCode;
    clCode.Format(u"\r\n(%d)", nCode);
    clTexte.Ajoute(clCode.pszGetTexte());
  }
  throw CPrintException::CPrintExceptionTexte(0, clTexte.pszGetTexte(), 1, 1);
}
