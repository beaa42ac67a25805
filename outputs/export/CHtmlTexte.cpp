// Text elements of the exports: the common element steps, texts from a record, CSS from fonts,
// links, fields that draw themselves or become pictures, and the measures (which never draw).
#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/STAttributTexte.h"
#include "platform/vm/api/STRectEntier.h"
#include "foundation/host/PNT.h"
#include "foundation/text/TXT.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/css/CConversionMm2Unit.h"
#include "outputs/css/CConvertisseurCouleur.h"
#include "outputs/css/CStyleCSSLight.h"
#include "outputs/devices/CInfoDC.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/export/CHtml.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "outputs/export/IInfoChampImpression.h"
#include "outputs/fonts/CPrinterFont.h"
#include "outputs/images/CImageExt.h"
#include "outputs/images/CImageFondEtat.h"
#include "outputs/styles/CStyleImage.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/win/WinMath.h"

namespace {

// Only a first guess for __pszPlaceParPages: when the page holds the whole part, the part is
// doubled and measured again, so the value changes the number of measures and not the text placed.
constexpr size_t PART_PAGE_INITIALE = 16384;  // characters: more than a page of text usually holds

bool bVide(const WCHAR* psz) { return psz == nullptr || *psz == 0; }

// The measures take a font id and not a font, so having no current font becomes the default id
// here. In methods with a parameter of the same name, that parameter hides this function.
int nIdPolice(const CFont* pclPolice) { return pclPolice != nullptr ? pclPolice->m_nId : COutput::ID_POLICE_DEFAUT; }

}  // namespace

// --- the common element steps --------------------------------------------------------------------

void CHtml::__EmetFondPage() {
  // The flag is raised before the picture is looked up, so a page without one is not searched
  // again at each element, and a call that comes back here while the picture is printed returns at
  // once.
  if (m_bFondPage) return;
  m_bFondPage = 1;
  // Background pictures are asked for only when the job is in the mode bModeEtat reports. They are
  // indexed from 0 while pages are counted from 1: with 3 pages in the job, the picture asked for
  // is number 2.
  CImageFondEtat* pclFonds = m_pclJobExport->bModeEtat() ? m_pclJobExport->pGetImagesFond() : nullptr;
  CImageExt* pclFond = pclFonds != nullptr ? pclFonds->pGetImage(m_pclJobExport->nGetNbPages() - 1) : nullptr;
  if (pclFond == nullptr) return;
  // the picture covers the whole sheet, from its corner
  IInfoDC* pclInfo = __pGetInfoDC();
  if (pclInfo != nullptr) {
    pclFond->SetRectangleDestination(RECT{0, 0, pclInfo->nGetLargeur(), pclInfo->nGetHauteur()});
    vImprimeImage(pclFond, 0, nullptr, nullptr, 0.0, 0.0);
  }
  // Gives back the hold that came with pGetImage, also when no surface description was there to
  // print the picture with.
  pclFond->Release();
}

// Returns null when the page makes no element. Otherwise the caller holds the element and must end
// with vLibere, whether or not the page took it. The version is tested first because vSetModeHtml
// is called only on elements of version 2 or more.
IElementPageHTML* CHtml::__pCreeElement() {
  IElementPageHTML* pclElement = m_pclPage->pCreeElement();
  if (pclElement != nullptr && pclElement->nGetVersion() >= 2) pclElement->vSetModeHtml(m_bModeHtml);
  return pclElement;
}

void CHtml::__SetChampsSurface(IElementPageHTML* pclElement, double dGauche, double dHaut, double dLargeur,
                               double dHauteur) {
  // Fetched in a statement of its own: C++ leaves the order in which arguments are evaluated open,
  // and the handle is to be asked for before the surface description.
  const HANDLE hDC = hGetDC();
  __SetChampsSurface(pclElement, hDC, __pGetInfoDC(), dGauche, dHaut, dLargeur, dHauteur);
}

// Writes the box in the units of the surface, beside the page units the callers set themselves.
// Axis 1 is horizontal and axis 0 vertical. The screen description is looked up once for the four
// conversions, and without any description the export's own conversion serves, with a resolution
// of 0.
void CHtml::__SetChampsSurface(IElementPageHTML* pclElement, HANDLE hDC, IInfoDC* pclInfo, double dGauche,
                               double dHaut, double dLargeur, double dHauteur) {
  pclElement->vSetDC(reinterpret_cast<uintptr_t>(hDC));
  pclElement->vSetResolution(pclInfo != nullptr ? pclInfo->nGetResolutionX() : 0);
  CInfoScreenDC* pclEcran = pclInfo != nullptr ? pclInfo->pGetInfoDC() : nullptr;
  const auto unites = [&](int nAxe, double dMm) {
    return pclEcran != nullptr ? __nUnitesEcran(*pclEcran, nAxe, dMm) : __nMmVersUnite(pclInfo, nAxe, dMm);
  };
  pclElement->vSetXUnite(unites(1, dGauche));
  pclElement->vSetYUnite(unites(0, dHaut));
  pclElement->vSetLargeurUnite(unites(1, dLargeur));
  pclElement->vSetHauteurUnite(unites(0, dHauteur));
}

// A table with one slot per hash value and axis: the bits of the length are multiplied and the top
// bits pick the slot. Two lengths that meet in a slot replace each other, which costs only a new
// conversion. The comparison is on bits, so 0.0 and -0.0 are different lengths here. The slot
// records the length and not the surface, so its values hold for one state of the screen
// description.
int CHtml::__nUnitesEcran(CInfoScreenDC& clEcran, int nAxe, double dMm) {
  const uint64_t nMm = std::bit_cast<uint64_t>(dMm);
  STUniteGardee& st = m_aastUnites[nAxe != 0][(nMm * 0x9E3779B97F4A7C15ull) >> (64 - BITS_UNITES_GARDEES)];
  if (st.nMm != nMm) st = STUniteGardee{nMm, clEcran.nMmVersUnite(nAxe, dMm)};
  return st.nUnites;
}

int CHtml::__nMmVersUnite(IInfoDC* pclInfo, int nAxe, double dMm) {
  if (pclInfo == nullptr) return nMmVersUnite(nAxe, dMm);
  CInfoScreenDC* pclEcran = pclInfo->pGetInfoDC();
  return pclEcran != nullptr ? __nUnitesEcran(*pclEcran, nAxe, dMm) : pclInfo->nMmVersUnite(nAxe, dMm);
}

// The creator's hold ends here, so the caller must be done with pclElement: every property has to
// be set before this call.
void CHtml::__AjouteEtLibere(IElementPageHTML* pclElement) {
  m_pclPage->bAjouteElement(pclElement);
  pclElement->vLibere();
}

// --- texts from a record -------------------------------------------------------------------------

void CHtml::__AjouteTexte(STTexteHtml& st) {
  // The record is also working storage: the margins are taken off its box and its drawing mode is
  // filled in on the way, so it must not be passed a second time as if it were fresh.
  if (m_pclPage == nullptr) return;
  __EmetFondPage();
  const int nJeu = st.nCodePage == 65001 ? 65001 : TXT_nGetLangueHote();
  const bool bTexte = !bVide(st.pszTexte);
  // The margins narrow the box only when there is text. A box from 10 to 50 with a margin of 2
  // becomes 12 to 48; __bAjouteDessinChamp takes the margin off again to find the field's own
  // corner.
  if (bTexte) {
    st.dGauche += st.dMargeH;
    st.dDroite -= st.dMargeH;
    st.dHaut += st.dMargeV;
    st.dBas -= st.dMargeV;
  }
  IElementPageHTML* pclElement = __pCreeElement();
  if (pclElement == nullptr) return;
  pclElement->vSetActif(1);
  pclElement->vSetType(ELEMENTPAGE_TEXTE);
  pclElement->vSetTexte(st.pszTexte);
  pclElement->vSetHauteurVariable(st.bHauteurVariable);
  // The second argument of nMmVersUnitePage is 1 for a position and 0 for a length. Here both
  // edges are converted as positions and the size is their difference, so a box ends on the very
  // unit where a neighbour starting at the same millimetre begins; a width converted alone would
  // be rounded on its own.
  const int nGauche = nMmVersUnitePage(1, 1, 0, st.dGauche);
  const int nHaut = nMmVersUnitePage(0, 1, 0, st.dHaut);
  pclElement->vSetX(nGauche);
  pclElement->vSetY(nHaut);
  pclElement->vSetLargeur(nMmVersUnitePage(1, 1, 0, st.dDroite) - nGauche);
  pclElement->vSetHauteur(nMmVersUnitePage(0, 1, 0, st.dBas) - nHaut);
  pclElement->vSetCategorie(3);
  pclElement->vSetOptionTexte(st.nOptionTexte);
  pclElement->vSetValeurAffichee(st.pszValeurAffichee);
  pclElement->vSetValeurBrute(st.pszValeurBrute);
  pclElement->vSetTypeValeur(st.nTypeValeur);
  const HANDLE hDC = hGetDC();
  IInfoDC* pclInfoDC = __pGetInfoDCOuvert();
  __SetChampsSurface(pclElement, hDC, pclInfoDC, st.dGauche, st.dHaut, st.dDroite - st.dGauche, st.dBas - st.dHaut);
  // An option of -1 and a null annex text mean "not given": the element then keeps what it had
  // when it was made.
  if (st.nOptionChamp1 != -1) pclElement->vSetOptionChamp1(st.nOptionChamp1);
  if (st.nOptionChamp2 != -1) pclElement->vSetOptionChamp2(st.nOptionChamp2);
  if (st.pszTexteAnnexe1 != nullptr) pclElement->vSetTexteAnnexe1(st.pszTexteAnnexe1);
  if (st.pszTexteAnnexe2 != nullptr) pclElement->vSetTexteAnnexe2(st.pszTexteAnnexe2);

  CFont* pclPolice = pGetPoliceCourante();
  __SetStyleChamp(pclElement, pclPolice, st, nJeu, pclInfoDC);
  if (pclPolice != nullptr) pclElement->vSetParamPolice(pclPolice->m_nAngle);

  IInfoChampImpression* pclInfo = st.pclInfoChamp;
  // Without a field, an element is kept only if it has text. With one, the branches below may also
  // keep an empty element because the field draws itself or becomes a picture.
  bool bAjoute = bTexte;
  if (pclInfo != nullptr) {
    const int nType = pclInfo->nGetTypeChamp();
    // Stays null for the other types, and also when an input field gives no input part; such a
    // field then goes through the general drawing branch at the end.
    IInfoChampImpression_Saisie* pclSaisie = nType == IInfoChampImpression::SAISIE ? pclInfo->pclGetSaisie() : nullptr;
    // A field of an ordinary type that has text goes out as plain text and is not even asked
    // whether it draws. Inputs, switches and signatures go on to the other branches although they
    // have text.
    if (bTexte && nType != IInfoChampImpression::SAISIE && nType != IInfoChampImpression::INTERRUPTEUR &&
        nType != IInfoChampImpression::SIGNATURE) {
      bAjoute = true;
    } else if (pclSaisie != nullptr) {
      // the input shows in its own font and colour, centred both ways
      XCStyleCSSLight clStyleContenu;
      CFont* pclPoliceSaisie = pGetPolice(pclSaisie->nGetAttribut17());
      if (clStyleContenu.pclGetStyle() != nullptr) {
        // Of these four alignment bits only two count: __AppliquePolice tests CENTRE before
        // DROITE, and MILIEU before BAS without looking at HAUT, so the result is 2 across and 6
        // down. The 0 before the colour means not transparent, so the background colour is
        // written.
        __AppliquePolice(clStyleContenu.pclGetStyle()->pGetPseudoElement(1),
                         pclPoliceSaisie != nullptr ? pclPoliceSaisie : pclPolice, 0, pclSaisie->nGetAttribut7(),
                         STTexteHtml::CENTRE | STTexteHtml::MILIEU | STTexteHtml::HAUT | STTexteHtml::DROITE, nJeu);
        pclElement->vSetStyleContenu(clStyleContenu.pclGetStyle());
      }
      bAjoute = __bAjouteDessinChamp(st, pclElement) || bTexte;
    } else {
      // This call fills st.dwDessin, so it must come before the tests of its bits, here and again
      // in __bAjouteImageChamp.
      const BOOL bADessiner = pclInfo->bADessiner(&st.dwDessin);
      const bool bDessinElement = (st.dwDessin & STTexteHtml::DESSIN_ELEMENT) != 0;
      if (bADessiner && ((nType == IInfoChampImpression::GRAPHE && bDessinElement) ||
                         (st.dwDessin & STTexteHtml::DESSIN_IMAGE) != 0)) {
        // A picture that could not be made gives 0, and the field then falls back to its text if
        // it has any.
        bAjoute = __bAjouteImageChamp(st, pclElement) || bTexte;
      } else if (!bDessinElement) {
        bAjoute = bTexte;
      } else if (bTexte || bReserve170()) {
        bAjoute = __bAjouteDessinChamp(st, pclElement) || bTexte;
      } else {
        bAjoute = false;  // the XML export keeps no field that only draws itself
      }
    }
  }
  // An element that was not kept is simply not handed to the page; the hold of its creator is
  // given back on both paths.
  if (bAjoute) m_pclPage->bAjouteElement(pclElement);
  pclElement->vLibere();
}

namespace {

// The points a drawing font is made for (a font of size 0 is made at 10 points).
int nPointsPolice(const CFont& clPolice) { return clPolice.m_nTaille != 0 ? clPolice.m_nTaille : 10; }

// The family of the properties the export checks: a name of two characters or more.
const WCHAR* pszFamilleVerifiee(IPseudoElementCSS* pclProprietes) {
  const WCHAR* pszNom = pclProprietes != nullptr ? pclProprietes->pszGetFamillePolice() : nullptr;
  return pszNom != nullptr && pszNom[0] != 0 && pszNom[1] != 0 ? pszNom : nullptr;
}

// Keys of plain values without padding bytes: equal when their bytes are, which one comparison
// of the whole finds faster than member by member.
template <class Cle>
bool bMemeCle(const Cle& st1, const Cle& st2) {
  // The assertion also refuses a key with a floating-point member, where equal values such as 0.0
  // and -0.0 differ in their bytes. Pointers in a key compare as addresses, not by what they point
  // to.
  static_assert(std::has_unique_object_representations_v<Cle>);
  return std::memcmp(&st1, &st2, sizeof(Cle)) == 0;
}

// Both texts are walked together and the walk stops at the first difference or at the common end,
// so neither is read past its terminator. "Arial" against "Arial Narrow" stops at index 5, zero
// against a space. psz must not be null.
bool bMemeTexte(const std::u16string& s, const WCHAR* psz) {
  for (const WCHAR* p = s.c_str();; ++p, ++psz) {
    if (*p != *psz) return false;
    if (*p == 0) return true;
  }
}

}  // namespace

// A field's style is a function of its font's values, its look and, through the measured line
// height, the surface's resolution, point conversion and usable width: the key holds them all,
// so a font replaced, a page format or a resolution changed makes another key. The box the line
// is measured in is also as high as the export's length for 0 mm, which follows the resolution
// at most. A kept style is shared by every field of its key, however many the page object
// still holds: it is never changed once made (the page object reads a style, it does not write
// it), and its count is atomic.
template <class Info>
CHtml::STCleSurface CHtml::__stSurfaceDe(Info& clInfo, int nPoints) {
  // The conversion of a hundred times the points shows changes of scale that rounding hides at the
  // size itself: for 10 points, scales of 1.333 and 1.335 both give 13, but 1333 and 1335 for 1000
  // points.
  return STCleSurface{clInfo.nGetResolutionX(), clInfo.nGetResolutionY(), clInfo.nPointsVersUniteY(nPoints),
                      clInfo.nPointsVersUniteY(100 * nPoints), clInfo.nMmVersUnite(1, clInfo.dGetLargeurUtileMm())};
}

// Gives the surface part of a style key. The results for a screen are kept in one slot per size
// modulo SURFACES_GARDEES; two sizes that share a slot replace each other, which costs a new
// calculation and not a wrong answer, since the size is compared too.
CHtml::STCleSurface CHtml::__stCleSurface(IInfoDC& clInfo, int nPoints) {
  CInfoScreenDC* pclEcran = clInfo.pGetInfoDC();
  if (pclEcran == nullptr) return __stSurfaceDe(clInfo, nPoints);
  // the screen description's own calls, made again only when its state or the points changed
  STSurfaceGardee& st = m_astSurfacesStyle[size_t(nPoints) % SURFACES_GARDEES];
  // The state is compared as well as the size, so a change of the screen's conversions is noticed
  // at the next field without anyone having to empty the slots.
  const CInfoScreenDC::STEtatConversions stEtat = pclEcran->stEtatConversions();
  if (!st.bFaite || st.nPoints != nPoints || !(st.stEtat == stEtat)) {
    st = STSurfaceGardee{stEtat, nPoints, __stSurfaceDe(*pclEcran, nPoints), true};
  }
  return st.stSurface;
}

// Gives the element a kept style when the key and the font name match one, and otherwise builds a
// style, applies the font and keeps the result for the next field. Both ways end with the same
// properties on the element; the kept one saves the measure of the line.
void CHtml::__SetStyleChamp(IElementPageHTML* pclElement, CFont* pclPolice, const STTexteHtml& st, int nJeu,
                            IInfoDC* pclInfo) {
  STCleStyleChamp stCle;
  const WCHAR* pszNom = u"";
  // Without a font or a surface description there is no complete key: the style is then built for
  // this element alone and not kept.
  const bool bCle = pclPolice != nullptr && pclInfo != nullptr;
  if (bCle) {
    const CFont& cl = *pclPolice;
    // The name is compared as text beside the key, which could only hold its address. A font that
    // gives no name counts as the empty one, so bMemeTexte receives no null.
    if (const WCHAR* psz = cl.pszGetNom(1)) pszNom = psz;
    // The address and the values of the font are both in the key, so a font changed in place is
    // not taken for the old one. The background of a transparent field goes in as 0, so that such
    // fields share a style whatever unused colour they carry.
    stCle = STCleStyleChamp{&cl,
                            cl.m_nId,
                            cl.m_nTaille,
                            cl.m_nAngle,
                            cl.m_nFamille,
                            cl.m_nJeuCaracteres,
                            cl.m_dwStyle,
                            cl.m_nCouleur,
                            cl.m_bSubstitution,
                            pclPolice->pclGetPoliceImprimante() != nullptr,
                            st.bTransparent,
                            st.bTransparent ? COLORREF(0) : st.nCouleurFond,
                            st.dwAlignement,
                            nJeu,
                            __stCleSurface(*pclInfo, nPointsPolice(cl))};
    const auto garde = [&](size_t i) {
      const STStyleChamp& stGarde = m_astStylesChamp[i];
      // what tells the fields of one font apart first, then the whole key
      return stGarde.pclStyle != nullptr && stGarde.stCle.dwAlignement == stCle.dwAlignement &&
             stGarde.stCle.pclPolice == stCle.pclPolice && bMemeCle(stGarde.stCle, stCle) &&
             bMemeTexte(stGarde.sNom, pszNom);
    };
    // Each slot remembers which slot was used after it, because fields tend to come back in the
    // same order from row to row. With rows of A, B, C, the slot of C points to A when the second
    // row starts. It is only a guess: the whole key is still checked, and on a miss the table is
    // searched from the start.
    size_t i = m_astStylesChamp[m_nDernierStyleChamp].nSuivant;
    if (!garde(i)) {
      for (i = 0; i < m_astStylesChamp.size() && !garde(i); ++i) {
      }
    }
    if (i < m_astStylesChamp.size()) {
      __StyleChampSuivant(i);
      STStyleChamp& stGarde = m_astStylesChamp[i];
      pclElement->vSetStyle(stGarde.pclStyle);
      // A kept style skips __AppliquePolice and with it the check of the family, so a family that
      // was flagged when the style was kept is checked again here for each field that uses it.
      if (stGarde.bFamilleSignalee) __VerifieFamille(stGarde.pclStyle->pGetPseudoElement(1));
      return;
    }
  }
  XCStyleCSSLight clStyle;
  CStyleCSSLight* pclStyle = clStyle.pclGetStyle();
  if (pclStyle == nullptr) return;
  pclElement->vSetStyle(pclStyle);
  // Without a font the element keeps a style on which no property was set.
  if (pclPolice == nullptr) return;
  IPseudoElementCSS* pclProprietes = pclStyle->pGetPseudoElement(1);
  const bool bMesure = __AppliquePolice(pclProprietes, pclPolice, st.bTransparent, st.nCouleurFond, st.dwAlignement,
                                        nJeu);
  // A style whose line could not be measured carries a line height made from 0 mm. It is not kept,
  // so that the next field tries the measure again instead of inheriting that height.
  if (!bCle || !bMesure) return;
  // Slots are replaced in turn, whatever their use. Links from other slots to the replaced one may
  // stay as they are, since a link is checked against the key before it is followed.
  const size_t iLibre = m_nProchainStyleChamp;
  m_nProchainStyleChamp = (m_nProchainStyleChamp + 1) % m_astStylesChamp.size();
  STStyleChamp& stLibre = m_astStylesChamp[iLibre];
  if (stLibre.pclStyle != nullptr) stLibre.pclStyle->vRelease();
  // This hold belongs to the table. It is paired with the vRelease made when the slot is replaced
  // or when __LibereStylesChamp empties the table.
  pclStyle->AddRef();
  const WCHAR* pszFamille = pszFamilleVerifiee(pclProprietes);
  stLibre = STStyleChamp{stCle, pszNom, pclStyle, pszFamille != nullptr && bPoliceSignalee(pszFamille)};
  __StyleChampSuivant(iLibre);
}

// The link is written into the old slot before the current slot moves on; in the other order the
// new slot would point to itself.
void CHtml::__StyleChampSuivant(size_t i) {
  m_astStylesChamp[m_nDernierStyleChamp].nSuivant = i;
  m_nDernierStyleChamp = i;
}

// Can be called on an empty or already emptied table, since free slots are skipped. Resetting a
// slot also drops its link, and m_nDernierStyleChamp stays a valid index into the table.
void CHtml::__LibereStylesChamp() {
  for (STStyleChamp& st : m_astStylesChamp) {
    if (st.pclStyle != nullptr) st.pclStyle->vRelease();
    st = STStyleChamp{};
  }
}

void CHtml::__AppliqueStylesPolice(IPseudoElementCSS* pclProprietes, const CFont& clPolice) {
  const uint32_t dwStyle = clPolice.m_dwStyle;
  if (dwStyle & POLICE_GRAS) pclProprietes->vSetGraisse(2);
  // underline and line-through are two bits of one decoration word: both are kept
  const int nDecoration = ((dwStyle & POLICE_SOULIGNE) ? 2 : 0) | ((dwStyle & POLICE_BARRE) ? 8 : 0);
  // Underlined and struck out gives 2 | 8 = 10 in a single call. With neither bit the property is
  // left unset rather than written as 0.
  if (nDecoration != 0) pclProprietes->vSetDecoration(nDecoration);
  if (dwStyle & POLICE_ITALIQUE) pclProprietes->vSetStylePolice(2);
  if (dwStyle & POLICE_ETROITE) pclProprietes->vSetGraisse(7);
  if (dwStyle & POLICE_LARGE) pclProprietes->vSetGraisse(10);
  if (dwStyle & POLICE_TRES_LARGE) pclProprietes->vSetGraisse(13);
}

void CHtml::__SetFamillePolice(IPseudoElementCSS* pclProprietes, CFont* pclPolice) {
  // the drawing font of this platform gives no face name back
  pclProprietes->vSetFamillePolice(pclPolice->pszGetNom(1));
  // Must follow the setting of the family, because the check reads the name back from the style.
  __VerifieFamille(pclProprietes);
}

void CHtml::__VerifieFamille(IPseudoElementCSS* pclProprietes) {
  // checked on the style's own copy, which what the check may call cannot change
  if (const WCHAR* pszNom = pszFamilleVerifiee(pclProprietes)) vVerifiePolicePdf(pszNom);
}

// Returns true only when the line height was measured, which __SetStyleChamp needs to know before
// it keeps the style. On false with valid arguments the other properties are set all the same.
bool CHtml::__AppliquePolice(IPseudoElementCSS* pclProprietes, CFont* pclPolice, BOOL bTransparent, COLORREF nFond,
                             uint32_t dwAlignement, int nJeuCaracteres) {
  if (pclProprietes == nullptr || pclPolice == nullptr) return false;
  pclProprietes->vSetCouleur(pclPolice->m_nCouleur);
  __SetFamillePolice(pclProprietes, pclPolice);
  pclProprietes->vSetTaillePolice(IPseudoElementCSS::UNITCSS_PT, double(pclPolice->m_nTaille));
  // Character sets 0 and 1 leave the choice to the font; another value wins over the font's, such
  // as the 65001 that __AjouteTexte passes on.
  pclProprietes->vSetJeuCaracteres(nJeuCaracteres == 0 || nJeuCaracteres == 1 ? pclPolice->m_nJeuCaracteres
                                                                               : nJeuCaracteres);
  __AppliqueStylesPolice(pclProprietes, *pclPolice);
  if (!bTransparent) pclProprietes->vSetCouleurFond(nFond);
  // One value is written for each direction in every case. Across, CENTRE wins over DROITE and 1
  // is the default; down, MILIEU wins over BAS and 5 is the default.
  pclProprietes->vSetCadrageHorizontal((dwAlignement & STTexteHtml::CENTRE) ? 2 : (dwAlignement & STTexteHtml::DROITE) ? 3 : 1);
  pclProprietes->vSetCadrageVertical((dwAlignement & STTexteHtml::MILIEU) ? 6 : (dwAlignement & STTexteHtml::BAS) ? 7 : 5);
  IInfoDC* pclInfo = __pGetInfoDC();
  // a space in the page's width, measured once per drawing font rather than for every field
  double dLigne = 0.0;
  bool bMesure = false;
  // The measuring font is found by the id of the font, not through the font object itself. If
  // there is none, dLigne stays 0 and the function reports that nothing was measured.
  if (CPrinterFont* pclMesure = __pPoliceMesure(pclPolice->m_nId, false)) {
    const RECT rc{0, 0, __nMmVersUnite(pclInfo, 1, pclInfo != nullptr ? pclInfo->dGetLargeurUtileMm() : 0.0),
                  nValeurPage158(0.0)};
    int32_t anTaille[2] = {};
    bMesure = __bMesure(pclMesure, u" ", rc, 1, anTaille, nullptr, true);
    // The second value of a measure is the height. It comes in surface units, goes through
    // millimetres and ends in page units, which are written as the pixels of the style.
    if (bMesure) dLigne = pclInfo != nullptr ? pclInfo->dUniteVersMm(anTaille[1], 0) : dUniteVersMm(anTaille[1], 0);
  }
  pclProprietes->vSetHauteurLigne(IPseudoElementCSS::UNITCSS_PX, double(nMmVersUnitePage(0, 0, 0, dLigne)));
  return bMesure;
}

// The plain variant of __AjouteTexte, without margins, field or line height, and with a new style
// for each element. It uses m_pclPage without testing it, so the caller must have a page open. A
// background of COLORREF(-1) means none.
void CHtml::__AjouteTexteSimple(const WCHAR* pszTexte, double dGauche, double dHaut, double dDroite, double dBas,
                                CFont* pclPolice, COLORREF nFond, int nOptionTexte, BOOL bUneLigne, int nListe) {
  __EmetFondPage();
  IElementPageHTML* pclElement = __pCreeElement();
  if (pclElement == nullptr) return;
  pclElement->vSetActif(1);
  pclElement->vSetType(ELEMENTPAGE_TEXTE);
  pclElement->vSetTexte(pszTexte);
  pclElement->vSetHauteurVariable(nListe == 0 && bUneLigne);
  pclElement->vSetX(nMmVersUnitePage(1, 1, 0, dGauche));
  pclElement->vSetY(nMmVersUnitePage(0, 1, 0, dHaut));
  pclElement->vSetLargeur(nMmVersUnitePage(1, 0, 0, dDroite - dGauche));
  pclElement->vSetHauteur(nMmVersUnitePage(0, 0, 0, dBas - dHaut));
  pclElement->vSetCategorie(3);
  __SetChampsSurface(pclElement, dGauche, dHaut, dDroite - dGauche, dBas - dHaut);
  pclElement->vSetOptionTexte(nOptionTexte);
  XCStyleCSSLight clStyle;
  if (clStyle.pclGetStyle() != nullptr && pclPolice != nullptr) {
    pclElement->vSetStyle(clStyle.pclGetStyle());
    IPseudoElementCSS* pclProprietes = clStyle.pclGetStyle()->pGetPseudoElement(1);
    pclProprietes->vSetCouleur(pclPolice->m_nCouleur);
    __SetFamillePolice(pclProprietes, pclPolice);
    pclProprietes->vSetTaillePolice(IPseudoElementCSS::UNITCSS_PT, double(pclPolice->m_nTaille));
    pclProprietes->vSetJeuCaracteres(pclPolice->m_nJeuCaracteres);
    if (nFond != COLORREF(-1)) pclProprietes->vSetCouleurFond(nFond);
    __AppliqueStylesPolice(pclProprietes, *pclPolice);
  }
  if (pclPolice != nullptr) pclElement->vSetParamPolice(pclPolice->m_nAngle);
  // The two list calls enclose the adding of the element, so whatever the first prepares is there
  // while the page takes the element. The length counts 16-bit units, and a null text counts as 0.
  vPrepareListePdf(pclElement, nullptr, pszTexte != nullptr ? int(std::char_traits<WCHAR>::length(pszTexte)) : 0);
  m_pclPage->bAjouteElement(pclElement);
  vLibereListePdf();
  pclElement->vLibere();
}

// --- fields that draw themselves -------------------------------------------------------------------

void CHtml::__PrepareDessinChamp(IElementPageHTML* pclElement, IInfoChampImpression* pclInfo, uint32_t dwMode,
                                 int nResolution) {
  pclElement->vSetInfoChamp(pclInfo);
  // Both helpers are handed to the field and stay held here until nReserve165Pdf has run; only
  // then are the two holds of their creation given back.
  auto* pclConversion = new CConversionMm2Unit(this, nResolution);
  pclInfo->SetObjetCadre(pclConversion, 1);
  auto* pclCouleur = new CConvertisseurCouleur;
  pclInfo->SetObjetLie(pclCouleur);
  nReserve165Pdf(pclElement, dwMode);
  pclConversion->vRelease();
  pclCouleur->vRelease();
}

// Lets the field draw itself inside the element and gives the element the box of that drawing. It
// returns 1 in every case, so its callers keep the element.
BOOL CHtml::__bAjouteDessinChamp(STTexteHtml& st, IElementPageHTML* pclElement) {
  int32_t anContenu[4] = {};
  st.pclInfoChamp->GetTailleContenu(anContenu);
  __PrepareDessinChamp(pclElement, st.pclInfoChamp, STTexteHtml::DESSIN_ELEMENT, 0);
  // The content box comes in thousandths of a millimetre, relative to the field's corner. With a
  // content left of 2500, a text left of 12 and a margin of 2, the result is 2.5 + 12 - 2 = 12.5
  // mm.
  const double dGauche = anContenu[0] / 1000.0 + st.dGauche - st.dMargeH;
  const double dHaut = anContenu[1] / 1000.0 + st.dHaut - st.dMargeV;
  const double dDroite = anContenu[2] / 1000.0 + st.dGauche - st.dMargeH;
  const double dBas = anContenu[3] / 1000.0 + st.dHaut - st.dMargeV;
  const int nX = nMmVersUnitePage(1, 1, 0, dGauche);
  const int nY = nMmVersUnitePage(0, 1, 0, dHaut);
  pclElement->vSetXContenu(nX);
  pclElement->vSetYContenu(nY);
  pclElement->vSetLargeurContenu(nMmVersUnitePage(1, 1, 0, dDroite) - nX);
  pclElement->vSetHauteurContenu(nMmVersUnitePage(0, 1, 0, dBas) - nY);
  return 1;
}

// Null means that the field has no picture part, names no file, or names one that does not load;
// the caller then draws the field itself. A picture that is returned belongs to the caller, who
// ends with vLibere.
IImageHote* CHtml::__pclImageGraphe(IInfoChampImpression* pclInfo) {
  IInfoChampImpression_Image* pclPartie = PRN_pclGetImage(pclInfo);
  if (pclPartie == nullptr) return nullptr;
  CTString sNom;
  pclPartie->GetNomFichier(sNom);
  if (sNom.bEstVide()) return nullptr;
  constexpr int IMAGE_IMPRESSION = 8, CHARGE_FICHIER = 2;
  IImageHote* pclImage = PNT_pCreeImage(0, nullptr, IMAGE_IMPRESSION);
  // A picture that failed to load is given back at once, so that null is the only sign of failure
  // the caller has to test.
  if (pclImage != nullptr && !pclImage->bCharge(0, sNom.pszGetTexte(), CHARGE_FICHIER, nullptr)) {
    pclImage->vLibere();
    pclImage = nullptr;
  }
  return pclImage;
}

// Turns a field into a picture element, either from the file the field names or by drawing the
// field on a white surface and making an image of it. It returns 0 when no drawing mode applies or
// no surface can be had, and the caller then falls back to the text.
BOOL CHtml::__bAjouteImageChamp(STTexteHtml& st, IElementPageHTML* pclElement, int nEssai) {
  IInfoChampImpression* pclInfo = st.pclInfoChamp;
  IInfoDC* pclInfoDC = __pGetInfoDC();
  const int nResolutionDevice = pclInfoDC != nullptr ? pclInfoDC->nGetResolutionX() : 0;
  const bool bExport = m_nType == SORTIE_HTML || m_nType == SORTIE_HTML_BASE || m_nType == SORTIE_XML ||
                       m_nType == 11 || m_nType == 7 || m_nType == 8;
  // 0 stands for "no resolution imposed": it is passed as such to the field's converter, and
  // replaced by the element's own resolution afterwards for the size of the surface.
  int nCible = bExport ? pclElement->nGetResolution() : 0;
  uint32_t dwMode;
  if (pclInfo->nGetTypeChamp() == IInfoChampImpression::GRAPHE && (st.dwDessin & STTexteHtml::DESSIN_ELEMENT)) {
    dwMode = STTexteHtml::DESSIN_ELEMENT;
    // For PDF a chart is drawn at 150 at most: an element at 600 is brought down to 150, one at 96
    // stays at 96.
    if (m_nType == SORTIE_PDF) nCible = std::min(pclElement->nGetResolution(), 150);
  } else if (st.dwDessin & STTexteHtml::DESSIN_IMAGE) {
    dwMode = STTexteHtml::DESSIN_IMAGE;
  } else {
    return 0;
  }
  __PrepareDessinChamp(pclElement, pclInfo, dwMode, nCible);
  if (nCible == 0) nCible = pclElement->nGetResolution();
  const int nLargeur = pclElement->nGetLargeurUnite();
  const int nHauteur = pclElement->nGetHauteurUnite();
  // Read before the next line replaces it with the device's, because the width and height just
  // fetched are in units of this resolution and the scaling below divides by it.
  const int nResolutionElement = pclElement->nGetResolution();
  pclElement->vSetResolution(nResolutionDevice);

  // a chart that names its vector picture prints it as it is: vectors and texts stay such; so
  // does an image the job holds no picture of (an old chart's), from the file its field names
  const int nTypeInfo = pclInfo->nGetTypeChamp();
  IImageHote* pclImage = nTypeInfo == IInfoChampImpression::GRAPHE ||
                                 (nTypeInfo == IInfoChampImpression::IMAGE && dwMode == STTexteHtml::DESSIN_IMAGE)
                             ? __pclImageGraphe(pclInfo)
                             : nullptr;
  CStyleImageLocal clStyleImage;
  if (pclImage == nullptr && !((st.dwDessin & STTexteHtml::DESSIN_IMAGE) && nReserve153())) {
    // Brings the size from the element's resolution to the target: 1000 units at 600 with a target
    // of 150 make 250 pixels. A resolution of 0 gives a size of 0, for which no surface is asked.
    const int nLargeurImage = nResolutionElement != 0 ? MulDiv(nLargeur, nCible, nResolutionElement) : 0;
    const int nHauteurImage = nResolutionElement != 0 ? MulDiv(nHauteur, nCible, nResolutionElement) : 0;
    // pictures are made on the host's user-interface thread
    ISurfaceHote* pclSurface = nLargeurImage > 0 && nHauteurImage > 0
                                   ? PNT_nExecuteThreadUI(IMainPnt::SURFACE_IMAGE, nullptr, nLargeurImage, nHauteurImage)
                                   : nullptr;
    if (pclSurface == nullptr) {
      // Gives up when the resolution was already 96 or when this is the second attempt, which
      // keeps the recursion to one level.
      if (nResolutionElement == 96 || nEssai > 0) return 0;
      // a smaller picture may still be made
      pclElement->vSetResolution(96);
      return __bAjouteImageChamp(st, pclElement, nEssai + 1);
    }
    const RECT rc{0, 0, nLargeurImage, nHauteurImage};
    // The surface is filled with white first, so that whatever the field leaves undrawn comes out
    // white in the picture.
    pclSurface->vRemplitRectangle(rc, CBrosse(0xFFFFFF));
    pclInfo->bDessine(pclSurface, rc, dwMode);
    IBitmapHote* pclBitmap = pclSurface->pGetBitmap();
    IMainPnt* pclPeintre = pclBitmap != nullptr ? PRN_pclCreePeintre(nullptr) : nullptr;
    if (pclPeintre != nullptr) {
      // The image is made while the bitmap and its surface are still held; they are let go
      // afterwards, the bitmap before the surface it came from.
      pclImage = pclPeintre->pCreeImageDepuisSource(pclBitmap);
      pclPeintre->vLibere();
    }
    if (pclBitmap != nullptr) pclBitmap->vLibere();
    pclSurface->vLibere();
  }
  const int nModeCadre = pclInfo->nGetModeCadre();
  if (pclImage != nullptr) {
    clStyleImage.vSetSource(1);
    clStyleImage.vSetMode(uint32_t(nModeCadre));
    pclElement->vSetImage(pclImage);
    pclElement->vSetStyleImage(&clStyleImage);
    // The wrapper serves to write the picture out and lives only for this block: the AddRef here
    // is matched by the Release below. Its rectangle is in the element's units, not in the pixels
    // of the drawn surface.
    auto* pclImageExt = new CImageExt(u"", pclImage);
    pclImageExt->AddRef();
    pclImageExt->SetRectangleDestination(RECT{0, 0, nLargeur, nHauteur});
    CTString clNom;
    int32_t anRect[4] = {};
    // The element gets a file name only when the picture was really written.
    if (bEcritImagesFond(pclImageExt, clNom, anRect)) pclElement->vSetNomFichierImage(clNom.pszGetTexte());
    pclImageExt->Release();
    pclImage->vLibere();
  }
  pclElement->vSetType(ELEMENTPAGE_IMAGE);
  pclElement->vSetCategorie(1);
  // The content and the displayed size are both the element's own box, so the picture fills it,
  // unlike a field that draws itself and has a content box of its own.
  pclElement->vSetLargeurContenu(pclElement->nGetLargeur());
  pclElement->vSetLargeurAffichee(pclElement->nGetLargeur());
  pclElement->vSetHauteurContenu(pclElement->nGetHauteur());
  pclElement->vSetHauteurAffichee(pclElement->nGetHauteur());
  // the element keeps no hold on the style, which ends with this call
  pclElement->vSetStyleImage(nullptr);
  return 1;
}

// --- text operations -------------------------------------------------------------------------------

void CHtml::vImprimeTexteRect(CCmd*, const WCHAR* pszTexte, DWORD dwAlignement, double dX1, double dY1, double dX2,
                              double dY2) {
  // The members not set here keep the record's defaults. No field is given, so a null or empty
  // text adds no element to the page.
  STTexteHtml st;
  st.pszTexte = pszTexte;
  st.dGauche = dX1;
  st.dHaut = dY1;
  st.dDroite = dX2;
  st.dBas = dY2;
  st.dwAlignement = dwAlignement;
  st.bHauteurVariable = 1;
  __AjouteTexte(st);
}

// Writes at the current position and moves it. The calls with -1.0 serve to read the position, the
// others to set it. The last parameter is not used.
void CHtml::vImprimeLigneTexte(CCmd*, const WCHAR* pszTexte, BOOL bCoupure, BOOL bNouvelleLigne, CTStringArray*) {
  if (m_pclPage == nullptr) return;
  IInfoDC* pclInfo = __pGetInfoDC();
  if (pclInfo == nullptr) return;
  const int nPolice = nIdPolice(pGetPoliceCourante());
  const double dX = dSetPositionX(-1.0);
  const double dPlace = pclInfo->dGetLargeurUtileMm() - dX;
  const double dHauteurUtile = pclInfo->dGetHauteurUtileMm();
  // An empty text is measured as a space, so that an empty line still has the height of a line.
  double dHauteur = dMesureTexteZone(nPolice, bVide(pszTexte) ? u" " : pszTexte, dPlace);
  // At 250 mm on a page of 270, a text of 30 mm would end at 280 and calls for a new page. When
  // breaking is not allowed, nothing is written and the position does not move.
  if (dSetPositionY(-1.0) + dHauteur > dHauteurUtile) {
    if (!bCoupure) return;
    // a new page, the position along the line kept
    __SautPageGardeX(dX);
    if (dHauteur > dHauteurUtile) {
      // more than a page holds: each page gets what it holds, the last part goes on below
      pszTexte = __pszPlaceParPages(pszTexte, nPolice, dX, dPlace, dHauteurUtile);
      // Measured again because pszTexte now points to the part that is left, which is lower than
      // the whole text was.
      dHauteur = dMesureTexteZone(nPolice, bVide(pszTexte) ? u" " : pszTexte, dPlace);
    }
  }
  const double dLargeurTexte = dMesureLargeurTexte(pszTexte, nPolice, TXT_nGetLangueHote(), pclInfo->dGetLargeurUtileMm());
  const double dLargeur = std::min(dLargeurTexte, dPlace);
  // Read only now, since the page breaks above may have changed it.
  const double dY = dSetPositionY(-1.0);
  __AjouteTexteSimple(pszTexte, dX, dY, dX + dLargeur, dY + dHauteur, pGetPoliceCourante(), COLORREF(-1),
                      bNouvelleLigne, 1, 0);
  if (bNouvelleLigne) {
    dSetPositionY(dY + dHauteur);
    dSetPositionX(0.0);
  } else {
    dSetPositionX(dX + dLargeurTexte);
  }
}

// The start of a page may move the position, so the place along the line is put back after it. The
// height stays as the new page set it.
void CHtml::__SautPageGardeX(double dX) {
  bFinPage();
  bDebutPage();
  dSetPositionX(dX);
}

// Writes one piece per page and breaks the page after each, then returns the rest for the caller
// to place on the page now open. The pointer returned lies inside pszTexte, so it lives only as
// long as that text. A null text comes back as null.
const WCHAR* CHtml::__pszPlaceParPages(const WCHAR* pszTexte, int nPolice, double dX, double dPlace,
                                       double dHauteurUtile) {
  if (pszTexte == nullptr) return pszTexte;
  CFont* pclPolice = __pPoliceMesure(nPolice, true);
  const RECT rcPage{0, 0, nMmVersUnite(1, dPlace), nMmVersUnite(0, dHauteurUtile)};
  const size_t nTotal = std::char_traits<char16_t>::length(pszTexte);
  size_t nDebut = 0, nPagePrecedente = 0;
  std::u16string sPartie;
  // Each round either places at least one character or returns, so the loop ends.
  for (;;) {
    // A page is asked about a part of the rest only, a little more than the page before held and
    // twice as long while the page could hold it all, so that a long text costs its length once
    // and not once per page.
    const size_t nReste = nTotal - nDebut;
    // After a page that held 4000 characters, the next part is 4000 + 1000 + 64 = 5064, or the
    // rest if that is shorter.
    size_t nPart = std::min(nReste, nPagePrecedente > 0 ? nPagePrecedente + nPagePrecedente / 4 + 64 : PART_PAGE_INITIALE);
    int32_t anTaille[2] = {};
    int32_t nPlaces = 0;
    for (;; nPart = std::min(nReste, 2 * nPart)) {
      // A part must not end between the two halves of a surrogate pair: if its last unit is a
      // first half, the next unit is taken too. The test on the rest makes sure there is one.
      if (nPart < nReste && pszTexte[nDebut + nPart - 1] >= 0xD800 && pszTexte[nDebut + nPart - 1] < 0xDC00) ++nPart;
      sPartie.assign(pszTexte + nDebut, nPart);
      // When nothing can be measured no place to cut is known, so the whole rest goes back to the
      // caller.
      if (!__bMesure(pclPolice, sPartie.c_str(), rcPage, 1, anTaille, &nPlaces)) return pszTexte + nDebut;
      // The count is used as a length below, so it is held between 0 and the part that was
      // measured.
      nPlaces = std::clamp<int32_t>(nPlaces, 0, int32_t(nPart));
      // A page that held less than the part shows where to cut. One that held all of it shows
      // nothing yet, so the part grows, from 16384 to 32768 for instance, until the page is full
      // or the rest is used up.
      if (nPart == nReste || size_t(nPlaces) < nPart) break;
    }
    // the rest fits on this page, or nothing at all does: the caller places it
    if (nPlaces == 0 || size_t(nPlaces) >= nReste) return pszTexte + nDebut;
    // The piece is cut in the copy, because the text given to the element ends at its terminator
    // and the caller's text cannot be changed.
    sPartie.resize(size_t(nPlaces));
    // the piece was laid out in the whole room: its box is as wide, so that it wraps the same
    const double dY = dSetPositionY(-1.0);
    __AjouteTexteSimple(sPartie.c_str(), dX, dY, dX + dPlace, dY + dUniteVersMm(anTaille[1], 0), pGetPoliceCourante(),
                        COLORREF(-1), 1, 1, 0);
    nDebut += size_t(nPlaces);
    nPagePrecedente = size_t(nPlaces);
    __SautPageGardeX(dX);
  }
}

void CHtml::vImprimeLien(const WCHAR* pszTexte, const WCHAR* pszAdresse, BOOL bFenetre, const WCHAR* pszCible,
                         const WCHAR* pszTexte2) {
  if (m_pclPage == nullptr) return;
  __EmetFondPage();
  IInfoDC* pclInfo = __pGetInfoDC();
  const double dUtile = pclInfo != nullptr ? pclInfo->dGetLargeurUtileMm() : 0.0;
  CFont* pclPolice = pGetPoliceCourante();
  const int nPolice = nIdPolice(pclPolice);
  const double dHauteur = dMesureTexteZone(nPolice, pszTexte, dUtile);
  // The height comes from the text wrapped in the page width, the width from the text on one line,
  // cut to the page width when it is longer.
  const double dLargeur = std::min(dMesureLargeurTexte(pszTexte, nPolice, TXT_nGetLangueHote(), dUtile), dUtile);
  IElementPageHTML* pclElement = __pCreeElement();
  if (pclElement == nullptr) return;
  pclElement->vSetActif(1);
  pclElement->vSetTexte(pszTexte);
  pclElement->vSetHauteurVariable(1);
  pclElement->vSetTexteAnnexe1(pszAdresse);
  if (!bVide(pszTexte2)) {
    pclElement->vSetType(ELEMENTPAGE_LIEN_TEXTE);
    pclElement->vSetTexteLien(pszTexte2);
  } else {
    pclElement->vSetType(ELEMENTPAGE_LIEN);
  }
  // a new window is the browsers' "_blank" target
  if (!bFenetre) {
    pclElement->vSetTexteAnnexe2(u"_blank");
  } else if (!bVide(pszCible)) {
    pclElement->vSetTexteAnnexe2(pszCible);
  }
  const double dX = dSetPositionX(-1.0);
  const double dY = dSetPositionY(-1.0);
  pclElement->vSetX(nMmVersUnitePage(1, 1, 0, dX));
  pclElement->vSetY(nMmVersUnitePage(0, 1, 0, dY));
  pclElement->vSetLargeur(nMmVersUnitePage(1, 0, 0, dLargeur));
  pclElement->vSetHauteur(nMmVersUnitePage(0, 0, 0, dHauteur));
  pclElement->vSetCategorie(3);
  __SetChampsSurface(pclElement, dX, dY, dLargeur, dHauteur);
  XCStyleCSSLight clStyle;
  if (clStyle.pclGetStyle() != nullptr && pclPolice != nullptr) {
    pclElement->vSetStyle(clStyle.pclGetStyle());
    IPseudoElementCSS* pclProprietes = clStyle.pclGetStyle()->pGetPseudoElement(1);
    // A link does not take the colour of its font as the other texts do: it gets COLORREF(-1), the
    // value that means no colour for the background in __AjouteTexteSimple.
    pclProprietes->vSetCouleur(COLORREF(-1));
    __SetFamillePolice(pclProprietes, pclPolice);
    pclProprietes->vSetTaillePolice(IPseudoElementCSS::UNITCSS_PT, double(pclPolice->m_nTaille));
    pclProprietes->vSetJeuCaracteres(pclPolice->m_nJeuCaracteres);
    __AppliqueStylesPolice(pclProprietes, *pclPolice);
  }
  if (pclPolice != nullptr) pclElement->vSetParamPolice(pclPolice->m_nAngle);
  __AjouteEtLibere(pclElement);
  // What follows starts below the link, at the left edge. No page is broken here, even if the link
  // goes past the usable height.
  dSetPositionY(dY + dHauteur);
  dSetPositionX(0.0);
}

BOOL CHtml::bSauteLignes(int nCompte) {
  IInfoDC* pclInfo = __pGetInfoDC();
  // One line is as high as a space in the current font. Three lines of 5 mm from a position of 20
  // lead to 35; a count of 0 or less moves nothing.
  const double dLigne = dMesureTexteDansLargeur(nIdPolice(pGetPoliceCourante()), u" ", 1,
                                                pclInfo != nullptr ? pclInfo->dGetLargeurUtileMm() : 0.0, 0.0,
                                                TXT_nGetLangueHote(), 0, nullptr);
  // an export page is as long as its content: no page is broken
  for (int i = 0; i < nCompte; ++i) {
    dSetPositionX(0.0);
    dSetPositionY(dSetPositionY(-1.0) + dLigne);
  }
  return 0;
}

// The counterpart of bSauteLignes on the caller's variables: the position of the export is left
// alone. Either pointer may be null, and the line is measured in the width given rather than in
// that of the page.
void CHtml::vSauteLignesSimule(int nCompte, int nIdPolice, double* pdX, double dLargeur, double, double* pdY, int*) {
  const double dLigne = dMesureTexteDansLargeur(nIdPolice, u" ", 1, dLargeur, 0.0, TXT_nGetLangueHote(), 0, nullptr);
  for (int i = 0; i < nCompte; ++i) {
    if (pdX != nullptr) *pdX = 0.0;
    if (pdY != nullptr) *pdY += dLigne;
  }
}

// --- measures ----------------------------------------------------------------------------------

bool CHtml::__bMesure(CFont* pclPolice, const WCHAR* pszTexte, const RECT& rc, uint32_t nMots12_16,
                      int32_t anTaille[2], int32_t* pnPlaces, bool bLigne) {
  CPrinterFont* pclPoliceImprimante = pclPolice != nullptr ? pclPolice->pclGetPoliceImprimante() : nullptr;
  // The handle is not used here; the call is made for its effect, before the surface is asked for.
  hGetDC();
  COutputDC* pclSurface = pGetOutputDC(0, 0);
  if (pclPoliceImprimante == nullptr || pclSurface == nullptr || pclSurface->pGetSurfaceHote() == nullptr) return false;
  // The lock of the export is taken first and that of the font second. Code that needs both must
  // keep this order, or two threads could each wait for the other.
  std::lock_guard<std::recursive_mutex> garde(GetVerrou());
  IPoliceHote* pclSysteme = pclPoliceImprimante->pGetPoliceSysteme(this, pclSurface, 0);
  if (pclSysteme == nullptr) return false;
  // Filled only for a line measure and held until the return, so that no other thread comes
  // between the look-up of the kept line and its storing. Being declared later, it is released
  // before the lock of the export.
  std::optional<std::lock_guard<std::recursive_mutex>> gardePolice;
  if (bLigne) {
    gardePolice.emplace(pclPoliceImprimante->GetVerrou());
    // The kept line is found by surface and box, not by text or wrapping. bLigne may therefore be
    // passed only for one fixed text and mode, here the space that __AppliquePolice measures.
    if (pclPoliceImprimante->bLigneGardee(pclSurface, rc, anTaille, pnPlaces)) return true;
  }
  STAttributTexte stAttributs{};
  stAttributs.Init(1, 1);
  stAttributs.n04 = 0;
  stAttributs.n08 = 0;
  stAttributs.n12 = nMots12_16;
  stAttributs.n16 = nMots12_16;
  STRectEntier stRect{};
  stRect.DepuisLTRB(rc);
  int32_t nPlaces = 0;
  // With a system font, the box and the text, this call fills in the size and the number of
  // characters placed. A null text is measured as an empty one, and a local count stands in when
  // the caller wants none.
  pclSurface->pGetSurfaceHote()->DessineTexte(pclSysteme, &stAttributs, &stRect, pszTexte != nullptr ? pszTexte : u"",
                                              anTaille, pnPlaces != nullptr ? pnPlaces : &nPlaces);
  if (bLigne) pclPoliceImprimante->GardeLigne(pclSurface, rc, anTaille, pnPlaces != nullptr ? *pnPlaces : nPlaces);
  return true;
}

// Returns the height in millimetres, or 0 when the font or the measure is missing. In that case
// *pnPlaces is not written, so the caller must have set it beforehand.
double CHtml::dMesureTexteDansLargeur(int nIdPolice, const WCHAR* pszTexte, BOOL bMultiligne, double dLargeur,
                                      double dHauteurMax, int, int, int* pnPlaces) {
  CPrinterFont* pclPolice = __pPoliceMesure(nIdPolice, false);
  if (pclPolice == nullptr) return 0.0;
  const RECT rc{0, 0, nMmVersUnite(1, dLargeur), nValeurPage158(dHauteurMax)};
  int32_t anTaille[2] = {};
  int32_t nPlaces = 0;
  if (!__bMesure(pclPolice, pszTexte, rc, bMultiligne ? 1 : 0, anTaille, &nPlaces)) return 0.0;
  if (pnPlaces != nullptr) *pnPlaces = nPlaces;
  return dUniteVersMm(anTaille[1], 0);
}

// Returns the height, not the width, of the text laid out without wrapping in a box large enough
// not to limit it in ordinary use.
double CHtml::dMesureTexteSimple(const WCHAR* pszTexte, int nIdPolice) {
  const RECT rc{0, 0, 65535, 65535};
  int32_t anTaille[2] = {};
  if (!__bMesure(__pPoliceMesure(nIdPolice, true), pszTexte, rc, 0, anTaille, nullptr)) return 0.0;
  return dUniteVersMm(anTaille[1], 0);
}

double CHtml::dMesureLargeurTexte(const WCHAR* pszTexte, int nIdPolice, int nMot, double dLargeur) {
  double dX = 0.0;
  double dY = 0.0;
  int nPages = 0;
  IInfoDC* pclInfo = __pGetInfoDC();
  const double dHauteurUtile = pclInfo != nullptr ? pclInfo->dGetHauteurUtileMm() : 0.0;
  // Nothing is printed: dX goes in as 0 and comes back as the width, or stays 0 if the measure
  // fails. The limit is twice the width given, so with 190 a text may measure up to 380 and the
  // caller can see that it is too long.
  nImprimeTexteMultiligne(nullptr, pszTexte, 1, 2 * dLargeur, 2 * dHauteurUtile, 0, nIdPolice, nMot, &dX, &dY, &nPages,
                          0, 0, 0, 0);
  return dX;
}

double CHtml::dMesureTexteZone(int nIdPolice, const WCHAR* pszTexte, double dLargeur) {
  IInfoDC* pclInfo = __pGetInfoDC();
  const double dHauteurUtile = pclInfo != nullptr ? pclInfo->dGetHauteurUtileMm() : 0.0;
  // The box is five usable page heights high: on a page of 270 mm a text is measured up to 1350
  // mm, enough for vImprimeLigneTexte to see that it needs more than one page.
  const RECT rc{0, 0, nMmVersUnite(1, dLargeur), nMmVersUnite(0, 5 * dHauteurUtile)};
  int32_t anTaille[2] = {};
  int32_t nPlaces = 0;
  if (!__bMesure(__pPoliceMesure(nIdPolice, true), pszTexte, rc, 1, anTaille, &nPlaces)) return 0.0;
  // If no character was placed the height is 0, whatever size the measure gave.
  return nPlaces > 0 ? dUniteVersMm(anTaille[1], 0) : 0.0;
}

// Returns how many characters of the wrapped text the rectangle holds. A measure that fails also
// gives 0, so the caller cannot tell it from a rectangle too small for the first character.
int CHtml::nNbCaracteresDansRectangle(int nIdPolice, const WCHAR* pszTexte, double dX1, double dY1, double dX2,
                                      double dY2) {
  const RECT rc{nMmVersUnite(1, dX1), nMmVersUnite(0, dY1), nMmVersUnite(1, dX2), nMmVersUnite(0, dY2)};
  int32_t anTaille[2] = {};
  int32_t nPlaces = 0;
  if (!__bMesure(__pPoliceMesure(nIdPolice, true), pszTexte, rc, 1, anTaille, &nPlaces)) return 0;
  return nPlaces;
}

// Only measures, whatever its name says. *pdX and *pdY go in as the corner of the box and come out
// as the width and the height of the text, not as a new position. Either may be null, and on
// failure both stay as they were.
int CHtml::nImprimeTexteMultiligne(CCmd*, const WCHAR* pszTexte, BOOL, double dLargeurMax, double dHauteurMax,
                                   BOOL bFluxVertical, int nIdPolice, int, double* pdX, double* pdY, int*, int, int,
                                   int, int) {
  // A width of exactly 0 means the usable width of the page.
  if (dLargeurMax == 0.0) {
    IInfoDC* pclInfo = __pGetInfoDC();
    dLargeurMax = pclInfo != nullptr ? pclInfo->dGetLargeurUtileMm() : 0.0;
  }
  const double dX = pdX != nullptr ? *pdX : 0.0;
  const double dY = pdY != nullptr ? *pdY : 0.0;
  // The right edge is dLargeurMax itself and not dX plus a width, so the limit counts from the
  // left edge of the page.
  const RECT rc{nMmVersUnite(1, dX), nMmVersUnite(0, dY), nMmVersUnite(1, dLargeurMax), nValeurPage158(dHauteurMax)};
  int32_t anTaille[2] = {};
  int32_t nPlaces = 0;
  if (!__bMesure(__pPoliceMesure(nIdPolice, true), pszTexte, rc, bFluxVertical ? 1 : 0, anTaille, &nPlaces)) return 0;
  if (pdY != nullptr) *pdY = dUniteVersMm(anTaille[1], 0);
  // Only the room to the right of dX counts: with a limit of 190 and a start at 20, the width
  // returned is at most 170. The start was copied beforehand because *pdX is overwritten here.
  if (pdX != nullptr) *pdX = std::min(dUniteVersMm(anTaille[0], 1), dLargeurMax - dX);
  return nPlaces;
}
