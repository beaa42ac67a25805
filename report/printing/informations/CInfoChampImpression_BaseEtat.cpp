/*
 * Works out which parts of a printed element need drawing and draws them: background, image,
 * content and frame lines. bADessiner cuts a requested mask down to the parts that exist, and
 * bDessine draws the parts its mask selects; both take the frame style from pclGetStyleCadre,
 * whose reference they must release. A painter converter has to be set first, or bDessine and
 * bDessineCadre draw nothing and return 0. OublieElement replaces the element pointer with a kept
 * style and size, so drawing still works once the element has gone. One optional image record is
 * shared by the drawing code, the setters and the image part.
 */
#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "outputs/css/IConvertisseurCouleur.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/STParamMesure.h"
#include "report/model/printables/CStyleCadreSimple.h"

IStyleCadrePRN* CInfoChampImpression_BaseEtat::pclCopieConvertie(IStyleCadrePRN* pclSource, IConvertisseurCouleur* pclCouleur) {
  // the source may be shared (the invisible style among them) and is never written
  const STFondCadre* pFond = pclSource->pGetCouleurFond2();
  // The copy comes with a reference that belongs to the caller, who must release it.
  auto* pclCopie = new CStyleCadreSimple(pFond != nullptr ? pFond->nCouleur : COULEUR_SANS_FOND);
  if (pFond != nullptr) {
    *pclCopie->pGetCouleurFond2() = *pFond;
    // A transparent colour is a marker and not a shade, so it stays unconverted; converting it
    // could turn it into a visible background.
    if (!STYLECADRE_bFondTransparent(pFond->nCouleur))
      pclCopie->pGetCouleurFond2()->nCouleur = pclCouleur->nConvertitCouleur(pFond->nCouleur);
  }
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* pTrait = pclSource->pGetTrait9(nCote);
    STTraitCadre* pDestination = pclCopie->pGetTrait9(nCote);
    // A side that either style lacks is skipped, and the copy keeps what it was built with there.
    if (pTrait == nullptr || pDestination == nullptr) continue;
    *pDestination = *pTrait;
    pDestination->nCouleur = pclCouleur->nConvertitCouleur(pTrait->nCouleur);
  }
  return pclCopie;
}

// Accepts a null style, which counts as having no background, so callers need no test of their
// own.
bool CInfoChampImpression_BaseEtat::bFondVisible(IStyleCadrePRN* pclStyle) {
  const STFondCadre* pFond = pclStyle != nullptr ? pclStyle->pGetCouleurFond2() : nullptr;
  return pFond != nullptr && !STYLECADRE_bFondTransparent(pFond->nCouleur);
}

bool CInfoChampImpression_BaseEtat::bATrait(IStyleCadrePRN* pclStyle) {
  if (pclStyle == nullptr) return false;
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* p = pclStyle->pGetTrait9(nCote);
    // A side flagged visible but with no thickness does not count, the same test the drawing code
    // makes.
    if (p != nullptr && p->bVisible != 0 && p->dEpaisseur > 0.0) return true;
  }
  return false;
}

CInfoChampImpression_BaseEtat::CInfoChampImpression_BaseEtat(IPrnElement* pclElement) : m_pclElement(pclElement) {
  // pstAssureImage reads m_pclElement, which the initializer list has already set at this point.
  if (STInfoImage::bElementAImage(pclElement)) pstAssureImage();
}

// The frame and image parts are not taken from the source: their member initializers bind them to
// the new object. Until an element is linked, pclGetStyleCadre gives null and GetTaille writes
// nothing.
CInfoChampImpression_BaseEtat::CInfoChampImpression_BaseEtat(const CInfoChampImpression_BaseEtat& clAutre)
    : CInfoChampImpression_Base(clAutre),
      IInfoChampImpressionCadre(),
      IInfoChampImpressionImage(),
      m_pclPeintre(clAutre.m_pclPeintre) {
  if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
  // When memory runs out the copy simply has no image record, a state the rest of the class
  // accepts.
  if (clAutre.m_pstImage != nullptr) m_pstImage = new (std::nothrow) STInfoImage(*clAutre.m_pstImage);
}

CInfoChampImpression_BaseEtat::~CInfoChampImpression_BaseEtat() {
  __LibereGarde();
  delete m_pstImage;
  if (m_pclPeintre != nullptr) m_pclPeintre->vRelease();
  if (m_pclCouleur != nullptr) m_pclCouleur->vRelease();
}

// Leaves the members cleared, so it can be called again at no risk of a second release, as happens
// when RelieElement is followed by the destructor.
void CInfoChampImpression_BaseEtat::__LibereGarde() {
  if (m_pclStyleGarde != nullptr) m_pclStyleGarde->Release();
  m_pclStyleGarde = nullptr;
  m_bRectGarde = false;
}

void CInfoChampImpression_BaseEtat::__GardeElement() {
  __LibereGarde();
  // The style needs its own reference because it has to outlive the element; the rectangle is
  // copied by value.
  m_pclStyleGarde = m_pclElement->pGetStyleCadre2();
  if (m_pclStyleGarde != nullptr) m_pclStyleGarde->AddRef();
  m_pclElement->GetRect(&m_rectGarde);
  m_bRectGarde = true;
}

void CInfoChampImpression_BaseEtat::OublieElement(IPrnElement* pclElement) {
  // A call about another element is ignored, so an information that has been linked elsewhere
  // keeps its present element.
  if (pclElement == nullptr || pclElement != m_pclElement) return;
  // Must come before the pointer is cleared, since it reads the style and the size through
  // m_pclElement.
  __GardeElement();
  m_pclElement = nullptr;
}

void CInfoChampImpression_BaseEtat::RelieElement(IPrnElement* pclElement) {
  // the new element has its own style again
  __LibereGarde();
  m_pclElement = pclElement;
}

void CInfoChampImpression_BaseEtat::GetTaille(int32_t anRect[4]) {
  // With neither an element nor a kept rectangle the caller's array is left untouched, so it
  // should be initialised beforehand.
  if (m_pclElement == nullptr && !m_bRectGarde) return;
  CRectBloc r = m_rectGarde;
  if (m_pclElement != nullptr) m_pclElement->GetRect(&r);
  anRect[0] = 0;
  anRect[1] = 0;
  // Only the size is given, from a zero origin, in thousandths of the rectangle's unit and cut
  // towards zero: edges at 2.5 and 15.0 give 12500.
  anRect[2] = static_cast<int32_t>((r.dDroite - r.dGauche) * 1000.0);
  anRect[3] = static_cast<int32_t>((r.dBas - r.dHaut) * 1000.0);
}

void CInfoChampImpression_BaseEtat::SetObjetCadre(IConvertisseurPeintre* pclConvertisseur, BOOL) {
  if (pclConvertisseur == m_pclPeintre) return;
  // The new converter is referenced before the old one is released; the same pointer given again
  // has already returned above, so the count does not grow.
  if (pclConvertisseur != nullptr) pclConvertisseur->AddRef();
  if (m_pclPeintre != nullptr) m_pclPeintre->vRelease();
  m_pclPeintre = pclConvertisseur;
}

void CInfoChampImpression_BaseEtat::SetObjetLie(IConvertisseurCouleur* pclConvertisseur) {
  // Same ownership rule as SetObjetCadre: one reference for as long as the pointer is held.
  if (pclConvertisseur == m_pclCouleur) return;
  if (pclConvertisseur != nullptr) pclConvertisseur->AddRef();
  if (m_pclCouleur != nullptr) m_pclCouleur->vRelease();
  m_pclCouleur = pclConvertisseur;
}

IConvertisseurPeintre* CInfoChampImpression_BaseEtat::pclGetConvertisseurPeintre() {
  if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
  return m_pclPeintre;
}

IInfoChampImpression_CadreEtat* CInfoChampImpression_BaseEtat::pclGetCadreEtat() {
  // The frame part has no count of its own: this reference keeps the whole information alive, and
  // releasing the part releases the information.
  m_clCadre.AddRef();
  return &m_clCadre;
}

IStyleCadrePRN* CInfoChampImpression_BaseEtat::pclGetStyleCadre() {
  // A linked element is asked afresh on each call, so a change of its style is seen; the kept
  // style serves only after OublieElement.
  IStyleCadrePRN* pclStyle = m_pclElement != nullptr ? m_pclElement->pGetStyleCadre2() : m_pclStyleGarde;
  if (pclStyle == nullptr) return nullptr;
  // A converter that answers 0 here is treated as inactive, and the style is handed out as it is.
  // Both ways out give the caller exactly one reference, so it releases the result without knowing
  // which it got.
  if (m_pclCouleur == nullptr || m_pclCouleur->nReserve3() == 0) {
    pclStyle->AddRef();
    return pclStyle;
  }
  return pclCopieConvertie(pclStyle, m_pclCouleur);
}

// The mask goes in as the request and comes out as the answer. A request of 0x16 (background,
// content, lines) for an element with content but no visible background or line comes back as 0x4.
// Bits other than the four known parts are dropped, and a null pointer gives 0.
BOOL CInfoChampImpression_BaseEtat::bADessiner(uint32_t* pdwDessin) {
  if (pdwDessin == nullptr) return 0;
  const uint32_t dwDemande = *pdwDessin;
  uint32_t dwOui = 0;
  // The style is fetched only when a part that needs it is requested, since fetching may build a
  // converted copy.
  IStyleCadrePRN* pclStyle = (dwDemande & (DESSIN_FOND | DESSIN_TRAITS)) != 0 ? pclGetStyleCadre() : nullptr;
  if ((dwDemande & DESSIN_FOND) && bFondVisible(pclStyle)) dwOui |= DESSIN_FOND;
  if ((dwDemande & DESSIN_CONTENU) && bAContenu()) dwOui |= DESSIN_CONTENU;
  if ((dwDemande & DESSIN_TRAITS) && bATrait(pclStyle)) dwOui |= DESSIN_TRAITS;
  if ((dwDemande & DESSIN_IMAGE) && m_pstImage != nullptr && m_pstImage->bImagePresente()) dwOui |= DESSIN_IMAGE;
  if (pclStyle != nullptr) pclStyle->Release();
  *pdwDessin = dwOui;
  return dwOui != 0;
}

void CInfoChampImpression_BaseEtat::DessineFond(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc) {
  if (!bFondVisible(pclStyle)) return;
  pclSurface->vRemplitRectangle(rc, CBrosse(pclStyle->pGetCouleurFond2()->nCouleur));
}

void CInfoChampImpression_BaseEtat::DessineTraits(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc) {
  DessineTraitsStyle(pclSurface, pclStyle, m_pclPeintre, rc);
}

namespace {

// The corner radii of a style with rounded corners, in device units; false for square corners.
bool bRayons(IStyleCadrePRN* pclStyle, IConvertisseurPeintre* pclPeintre, int& nRayonX, int& nRayonY) {
  // The two radii mean something only when the result is true; a false return may leave them half
  // computed.
  const STCoinCadre* pstCoin = pclStyle != nullptr ? pclStyle->pGetDescripteurB1() : nullptr;
  if (pstCoin == nullptr || pstCoin->bArrondi == 0 || pclPeintre == nullptr) return false;
  nRayonX = pclPeintre->nMmVersUniteX(pstCoin->dTaille1);
  // A second size that is not positive means the corner uses the first size in both directions.
  nRayonY = pclPeintre->nMmVersUniteY(pstCoin->dTaille2 > 0.0 ? pstCoin->dTaille2 : pstCoin->dTaille1);
  // A horizontal radius that converts to nothing takes the vertical one. There is no fallback the
  // other way, so a vertical radius of 0 means square corners.
  if (nRayonX <= 0) nRayonX = nRayonY;
  return nRayonX > 0 && nRayonY > 0;
}

// The outline of a rectangle with rounded corners, clockwise from the top left corner's end.
std::vector<POINT> ContourArrondi(const RECT& rc, int nRayonX, int nRayonY) {
  const double w = rc.right - rc.left, h = rc.bottom - rc.top;
  // Radii stop at half the side, so opposite arcs meet and never cross: on a 100 by 40 rectangle,
  // radii of 30 and 30 become 30 and 20.
  const double rx = std::min(double(nRayonX), w / 2), ry = std::min(double(nRayonY), h / 2);
  // Corner centres in drawing order: top right, bottom right, bottom left, top left. The angle
  // formula below depends on this order.
  const double adCentres[4][2] = {{rc.right - rx, rc.top + ry}, {rc.right - rx, rc.bottom - ry},
                                  {rc.left + rx, rc.bottom - ry}, {rc.left + rx, rc.top + ry}};
  // Twelve steps make 13 points a corner, 7.5 degrees apart; with the closing point the outline
  // has 53.
  constexpr int PAS = 12;
  std::vector<POINT> apt;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k <= PAS; ++k) {
      // Corner i sweeps from (i - 1) to i quarter turns. The first goes from -90 to 0 degrees, and
      // as y grows downwards it starts on the top edge and ends on the right edge.
      const double a = ((i - 1) + double(k) / PAS) * M_PI / 2;
      apt.push_back({LONG(std::lround(adCentres[i][0] + rx * std::cos(a))), LONG(std::lround(adCentres[i][1] + ry * std::sin(a)))});
    }
  }
  // A polyline does not close itself, so the first point is repeated.
  apt.push_back(apt.front());
  return apt;
}

// A rounded frame is one line around the shape: that of its top side when every side shows.
bool bDessineContourArrondi(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, IConvertisseurPeintre* pclPeintre,
                            const RECT& rc) {
  int nRayonX = 0, nRayonY = 0;
  if (!bRayons(pclStyle, pclPeintre, nRayonX, nRayonY)) return false;
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* p = pclStyle->pGetTrait9(nCote);
    // One hidden or missing side rules out the single line: the caller then draws the visible
    // sides as straight bands.
    if (p == nullptr || p->bVisible == 0 || p->dEpaisseur <= 0.0) return false;
  }
  const STTraitCadre* pHaut = pclStyle->pGetTrait9(IStyleCadrePRN::COTE_HAUT);
  // The outline is moved inwards by half the pen width, the odd unit going to the right and
  // bottom: a width of 5 moves left and top by 2, right and bottom by 3.
  const int n = std::max(1, pclPeintre->nMmVersUniteY(pHaut->dEpaisseur));
  // the line lies inside the shape, as the square sides do
  const RECT rcTrait{rc.left + n / 2, rc.top + n / 2, rc.right - (n - n / 2), rc.bottom - (n - n / 2)};
  STParamMesure stPlume{};
  stPlume.nTaille = STParamMesure::TAILLE;
  stPlume.nEpaisseur = n;
  stPlume.dEpaisseur = n;
  stPlume.nCouleur = pHaut->nCouleur;
  stPlume.nJointures = STParamMesure::JOINTURE_RONDE;
  stPlume.n14 = -1;
  stPlume.n1C = 2;
  stPlume.dTaillePoints = 10.0;
  // The radii shrink by the same half width, so the arcs keep the centres of the outer shape: a
  // radius of 10 with a pen of 5 becomes 8. A pen thicker than the corner stops at 0.
  const std::vector<POINT> apt = ContourArrondi(rcTrait, std::max(0, nRayonX - n / 2), std::max(0, nRayonY - n / 2));
  pclSurface->vDessinePolyligne(apt.data(), int(apt.size()), stPlume);
  return true;
}

}  // namespace

bool CInfoChampImpression_BaseEtat::bAppliqueForme(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle,
                                                   IConvertisseurPeintre* pclPeintre, const RECT& rc) {
  int nRayonX = 0, nRayonY = 0;
  // A false return leaves the surface untouched; restoring its state then would undo a save made
  // by someone else.
  if (pclSurface == nullptr || !bRayons(pclStyle, pclPeintre, nRayonX, nRayonY)) return false;
  pclSurface->vSauveEtat();
  pclSurface->vRestreintArrondi(rc, nRayonX, nRayonY);
  return true;
}

void CInfoChampImpression_BaseEtat::DessineTraitsStyle(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle,
                                                       IConvertisseurPeintre* pclPeintre, const RECT& rc) {
  if (pclSurface == nullptr || pclStyle == nullptr || pclPeintre == nullptr) return;
  // The rounded outline replaces the four bands; drawing both would put square corners over it.
  if (bDessineContourArrondi(pclSurface, pclStyle, pclPeintre, rc)) return;
  // each visible side is a band of its pen width inside the rectangle, at least one unit
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* p = pclStyle->pGetTrait9(nCote);
    if (p == nullptr || p->bVisible == 0 || p->dEpaisseur <= 0.0) continue;
    const bool bHorizontal = nCote == IStyleCadrePRN::COTE_HAUT || nCote == IStyleCadrePRN::COTE_BAS;
    // Thickness is measured across the line, so horizontal sides use the vertical scale and
    // vertical sides the horizontal one; the two may differ on a device.
    const int n = std::max(1, bHorizontal ? pclPeintre->nMmVersUniteY(p->dEpaisseur) : pclPeintre->nMmVersUniteX(p->dEpaisseur));
    RECT r = rc;
    switch (nCote) {
      // Bands are clamped to the rectangle: a 5 unit line in a rectangle 3 units high fills 3.
      // Bands overlap in the corners and the later side covers the earlier, so the right side
      // takes both of its corners.
      case IStyleCadrePRN::COTE_HAUT: r.bottom = std::min(rc.bottom, rc.top + n); break;
      case IStyleCadrePRN::COTE_BAS: r.top = std::max(rc.top, rc.bottom - n); break;
      case IStyleCadrePRN::COTE_GAUCHE: r.right = std::min(rc.right, rc.left + n); break;
      default: r.left = std::max(rc.left, rc.right - n); break;
    }
    pclSurface->vRemplitRectangle(r, CBrosse(p->nCouleur));
  }
}

BOOL CInfoChampImpression_BaseEtat::bDessineCadre(ISurfaceHote* pclSurface, const RECT& rc) {
  if (pclSurface == nullptr || m_pclPeintre == nullptr) return 0;
  IStyleCadrePRN* pclStyle = pclGetStyleCadre();
  if (pclStyle == nullptr) return 0;
  DessineTraits(pclSurface, pclStyle, rc);
  pclStyle->Release();
  // Reports that a style and a converter were there, even when no side was visible.
  return 1;
}

BOOL CInfoChampImpression_BaseEtat::bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) {
  // The whole mask is compared, not a bit: 1 alone draws nothing, while 0x11 still draws the frame
  // lines.
  if (pclSurface == nullptr || m_pclPeintre == nullptr || dwMasque == MASQUE_RIEN) return 0;
  IStyleCadrePRN* pclStyle = pclGetStyleCadre();
  // fixed order: shape, background, image, content inside the shape, then the frame lines
  const bool bRestaure = bAppliqueForme(pclSurface, pclStyle, m_pclPeintre, rc);
  if ((dwMasque & DESSIN_FOND) && pclStyle != nullptr) DessineFond(pclSurface, pclStyle, rc);
  // No style is needed from here on: image and content are drawn without one, and DessineTraits
  // returns by itself on null.
  if (dwMasque & DESSIN_IMAGE) DessineImage(pclSurface, rc);
  if ((dwMasque & DESSIN_CONTENU) && bAContenu()) DessineContenu(pclSurface, rc);
  // The restriction to the rounded shape is lifted before the frame lines, so it cannot cut their
  // outer edge.
  if (bRestaure) pclSurface->vRestaureEtat();
  if (dwMasque & DESSIN_TRAITS) DessineTraits(pclSurface, pclStyle, rc);
  if (pclStyle != nullptr) pclStyle->Release();
  return 1;
}

// --- the image record ------------------------------------------------------------------------------

STInfoImage* CInfoChampImpression_BaseEtat::pstAssureImage(bool bDepuisElement) {
  // An existing record is returned as it is; bDepuisElement matters only on the call that creates
  // it.
  if (m_pstImage != nullptr) return m_pstImage;
  m_pstImage = new (std::nothrow) STInfoImage;
  if (m_pstImage != nullptr && bDepuisElement) m_pstImage->InitDepuisElement(m_pclElement);
  return m_pstImage;
}

IInfoChampImpression_Image* CInfoChampImpression_BaseEtat::pclGetImage() {
  // Lent without a reference, unlike the frame part. The part looks the record up at each call and
  // holds no copy of the pointer.
  return m_pstImage != nullptr ? &m_clPartieImage : nullptr;
}

BOOL CInfoChampImpression_BaseEtat::bIndicateurImage() { return m_pstImage != nullptr && m_pstImage->bLaisseVoirFond(); }

void CInfoChampImpression_BaseEtat::SetImageAffichage(int nGenre) {
  // If the record cannot be allocated the value is dropped without any signal, here as in the
  // other setters.
  if (STInfoImage* pst = pstAssureImage()) pst->nModeAffichage = nGenre;
}

void CInfoChampImpression_BaseEtat::SetImageNomFichier(const WCHAR* pszNom) {
  if (STInfoImage* pst = pstAssureImage()) pst->sNomFichier.Set(pszNom);
}

void CInfoChampImpression_BaseEtat::SetImageRect(const double adRect[4]) {
  STInfoImage* pst = pstAssureImage();
  // A null rectangle changes no values, but the record has been created by then.
  if (pst != nullptr && adRect != nullptr) std::copy(adRect, adRect + 4, pst->adRectImage);
}

void CInfoChampImpression_BaseEtat::DessineImage(ISurfaceHote* pclSurface, const RECT& rc) {
  if (m_pstImage == nullptr || !m_pstImage->bImagePresente()) return;
  // The image is obtained for this one drawing and freed right after, so it must not be kept
  // beyond Dessine.
  IImageHote* pclImage = m_pstImage->pclChargeImage(pclSurface);
  if (pclImage == nullptr) return;
  m_pstImage->Dessine(pclSurface, pclImage, m_pclPeintre, rc);
  pclImage->vLibere();
}

// Setters 1 to 6 act on an existing record only; 7 to 9 make it first.
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetModeAffichage(int n) {
  // Without a record the value is lost, not stored for later.
  if (m_clInfo.m_pstImage != nullptr) m_clInfo.m_pstImage->nModeAffichage = n;
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetParametre2(int n) {
  if (m_clInfo.m_pstImage != nullptr) m_clInfo.m_pstImage->nMode = n;
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetParametre3(int n) {
  if (m_clInfo.m_pstImage != nullptr) m_clInfo.m_pstImage->nValeur = n;
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetRect(const double adRect[4]) {
  // The temporary part works on the record it is given, so the change outlives it.
  if (m_clInfo.m_pstImage != nullptr) CPartieImage(*m_clInfo.m_pstImage).SetRect(adRect);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetRectSource(const RECT* prcSource) {
  if (m_clInfo.m_pstImage != nullptr) CPartieImage(*m_clInfo.m_pstImage).SetRectSource(prcSource);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetNomFichier(const WCHAR* pszNom) {
  if (m_clInfo.m_pstImage != nullptr) m_clInfo.m_pstImage->sNomFichier.Set(pszNom);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetObjetImage(CKLMemoImage* pclMemo) {
  // The record is created first, so giving an image value is enough to make an information carry
  // an image.
  if (STInfoImage* pst = m_clInfo.pstAssureImage()) pst->SetMemo(pclMemo);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetParamDecor9Images(const STParamDecor9Images* pstParam) {
  if (STInfoImage* pst = m_clInfo.pstAssureImage()) pst->SetDecor9(pstParam);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetContexteHote(IVM* pclContexte) {
  if (STInfoImage* pst = m_clInfo.pstAssureImage()) pst->SetContexte(pclContexte);
}
int CInfoChampImpression_BaseEtat::CPartieImageEtat::nGetModeAffichage() {
  // Getters never create a record; without one they answer fixed values: 3 here, 1 for the two
  // parameters that follow.
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->nModeAffichage : 3;
}
int CInfoChampImpression_BaseEtat::CPartieImageEtat::nGetParametre2() {
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->nMode : 1;
}
int CInfoChampImpression_BaseEtat::CPartieImageEtat::nGetParametre3() {
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->nValeur : 1;
}
STParamDecor9Images* CInfoChampImpression_BaseEtat::CPartieImageEtat::pGetParamDecor9Images() {
  // Points at what the record holds, so it must not be used after the information has gone.
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->pstDecor9 : nullptr;
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::GetNomFichier(CTString& clNom) {
  // The caller's string is emptied when there is no record, so an earlier name does not linger in
  // it.
  if (m_clInfo.m_pstImage != nullptr) clNom = m_clInfo.m_pstImage->sNomFichier;
  else clNom.Vide();
}
CKLMemoImage* CInfoChampImpression_BaseEtat::CPartieImageEtat::pclGetObjetImage() {
  // No reference is added here for the caller.
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->pclMemo : nullptr;
}
