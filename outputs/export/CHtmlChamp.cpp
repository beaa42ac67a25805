// Printable elements of a report on the exports: a field's content, barcode and text, its
// background and picture, a page command, and the block of a field.
#include "foundation/strings/CXYString.h"
#include "outputs/css/CStyleCSSLight.h"
#include "outputs/export/CHtml.h"
#include "outputs/export/IInfoChampImpression.h"
#include "outputs/images/CImageExt.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/CContenuHTML.h"
#include "outputs/elements/CRectBloc.h"
#include "outputs/elements/IPrnElement.h"

namespace {

// Turns a report element into elements of the exported page. vImprimeChamp sets the order, in
// which content comes first, then the barcode, the text and last the frame, so that a later
// drawing does not hide under an earlier one. The content is a block outside HTML and a filled
// rectangle in HTML, followed by a picture or else a page command. Texts and page commands are
// gathered in an STTexteHtml for __AjouteTexte, while blocks go through __EmetBloc to
// __BoiteDessin.
constexpr uint32_t FOND_AUCUN = 0xFF000000;
// The element types of a plain element that always become a block.
constexpr int TYPE_BLOC_11 = 11;
constexpr int TYPE_BLOC_12 = 12;

bool bVide(const WCHAR* psz) { return psz == nullptr || *psz == 0; }

// Maps an empty string to null, so that the annex texts have a single form for "no text".
const WCHAR* pszOuNul(const WCHAR* psz) { return bVide(psz) ? nullptr : psz; }

// Whether the text (null is empty) has more than n characters: only those are looked at.
bool bPlusLongQue(const WCHAR* psz, int n) {
  // A null text has length 0, which exceeds n just when n is negative.
  if (psz == nullptr) return n < 0;
  // Stops at the end mark, so nothing past the text is read: "ABC" gives true for n = 2, and false
  // for n = 3 because index 3 holds the 0. A negative n skips the loop and gives true.
  for (int i = 0; i <= n; ++i) {
    if (psz[i] == 0) return false;
  }
  return true;
}

}  // namespace

// nChamp1 is the number of leading characters to leave out of the text; vImprimeFondChamp receives
// it as nDebut.
void CHtml::vImprimeChamp(CCmd* pclCmd, int, IPrnElement* pclElement, int nChamp1, int, CImageExt* pclImage) {
  if (pclElement == nullptr) return;
  IInfoChampImpression* pclInfo = pclElement->pGetInfoChampImpression();
  // A signature that bImprimeFondPdf takes over is finished here, without content, text or frame.
  // When it returns false, the field goes through the normal steps.
  if (pclElement->bEstChamp() && pclInfo != nullptr && pclInfo->nGetTypeChamp() == IInfoChampImpression::SIGNATURE &&
      bImprimeFondPdf(pclElement)) {
    return;
  }
  vImprimeContenuChamp(pclCmd, pclElement, pclImage);
  if (pclElement->bEstChamp()) {
    CParamCodeBarre* pclCodeBarre = pclElement->pclGetParamCodeBarre();
    CRectBloc rc;
    pclElement->GetRect(&rc);
    // The result is not read: having barcode parameters is enough to keep the plain text out
    // below, drawn or not.
    if (pclCodeBarre != nullptr) bImprimeCodeBarre(pclCodeBarre, rc.dGauche, rc.dHaut, rc.dDroite, rc.dBas);
    bool bTexte;
    const CXYString<WCHAR>* pTexteFormate = pclElement->pGetTexteFormate();
    const CContenuHTML* pclContenu = pclElement->pclGetContenuHTML();
    if ((pTexteFormate != nullptr && !pTexteFormate->bEstVide()) || (pclContenu != nullptr && !pclContenu->bTexteAVide())) {
      // the HTML export converts nothing: such a field keeps no text
      CTString clTexte;
      bConvertitHtmlVersRtf(pclElement, clTexte);
      bTexte = !clTexte.bEstVide();
    } else {
      bTexte = !bVide(pclElement->pszGetTexte());
    }
    // For type 11 a barcode ends the work here, so the frame is skipped along with the text.
    if (m_nType == 11 && pclCodeBarre != nullptr) return;
    // Accepted field information calls for a text element even when the text is empty or a barcode
    // is present.
    if ((bTexte && pclCodeBarre == nullptr) || (pclInfo != nullptr && bAccepteElement(pclInfo))) {
      vImprimeFondChamp(pclCmd, pclElement, nChamp1);
    }
  }
  vImprimeCadreChamp(pclCmd, pclElement);
}

void CHtml::vImprimeContenuChamp(CCmd* pclCmd, IPrnElement* pclElement, CImageExt* pclImage) {
  if (pclElement == nullptr) return;
  if (!bEstHtml()) {
    // Flag 2 makes __EmetBloc give a field category 0, as it does for a plain element.
    vEmetBlocHtml(pclCmd, pclElement, 2);
  } else if (!pclElement->bFondTransparent() && !pclElement->bEstChamp()) {
    double dGauche = pclElement->dGetGauche();
    double dHaut = pclElement->dGetHaut();
    double dDroite = dGauche + pclElement->dGetLargeur();
    double dBas = dHaut + pclElement->dGetHauteur();
    const double dBordure = pclElement->dGetEpaisseurBordure();
    // The fill shrinks by the border's thickness on the four sides, so it does not cover the
    // border: left 10, width 50 and border 2 give a fill from 12 to 58.
    if (dBordure != 0.0) {
      dGauche += dBordure;
      dHaut += dBordure;
      dDroite -= dBordure;
      dBas -= dBordure;
    }
    // the element's CSS properties carry the colour
    vDessineRectangle(pclElement, 100, pclElement->nGetCouleurFond(), 1, 1, 15, dGauche, dHaut, dDroite, dBas, 0.0);
  }
  IInfoChampImpression* pclInfo = pclElement->pGetInfoChampImpression();
  if (pclImage != nullptr) {
    // Must come before vImprimeImage, which reads this information back from the image.
    pclImage->SetInfoChamp(pclInfo);
    const bool bChamp = pclElement->bEstChamp() != 0;
    vImprimeImage(pclImage, 0, bChamp ? pclElement->pszGetTexteAnnexe1() : nullptr,
                  bChamp ? pclElement->pszGetTexteAnnexe2() : nullptr, pclElement->dGetRayonCoinY(),
                  pclElement->dGetRayonCoinX());
    // A picture replaces the page command below, even if vImprimeImage could not write its file.
    return;
  }
  uint32_t dwDessin = STTexteHtml::DESSIN_IMAGE;
  if (pclInfo != nullptr && pclInfo->bADessiner(&dwDessin)) {
    DWORD dwFlags = STTexteHtml::DESSIN_IMAGE;
    vTraiteCommandePage(pclCmd, &dwFlags);
  }
}

// Adds an STTexteHtml without setting its text: it carries the rectangle, the field information
// and the drawing flags. Nothing is added without a command or its element, and null flags count
// as 0.
void CHtml::vTraiteCommandePage(CCmd* pclCmd, DWORD* pdwDessin) {
  // the element the command was recorded with
  IPrnElement* pclElement = pclCmd != nullptr ? pclCmd->pclGetElement(POSITION_ELEMENT) : nullptr;
  if (pclElement == nullptr) return;
  CRectBloc rc;
  pclElement->GetRect(&rc);
  STTexteHtml st;
  st.dGauche = rc.dGauche;
  st.dHaut = rc.dHaut;
  st.dDroite = rc.dDroite;
  st.dBas = rc.dBas;
  st.pclInfoChamp = pclElement->pGetInfoChampImpression();
  st.dwDessin = pdwDessin != nullptr ? *pdwDessin : 0;
  __AjouteTexte(st);
}

// Prints the text from character nDebut on: "ABC" with nDebut = 2 leaves "C". With nDebut = 3
// nothing is left, and an element with empty text is added only if there is field information.
void CHtml::vImprimeFondChamp(CCmd*, IPrnElement* pclElement, int nDebut) {
  if (pclElement == nullptr) return;
  const WCHAR* pszTexte = pclElement->pszGetTexte();
  const bool bReste = bPlusLongQue(pszTexte, nDebut);
  IInfoChampImpression* pclInfo = pclElement->pGetInfoChampImpression();
  if (!bReste && pclInfo == nullptr) return;
  CRectBloc rc;
  pclElement->GetRect(&rc);
  bSelectionnePolice(pclElement->nGetPolice());
  uint32_t dwAlignement;
  // The vertical part is chosen first and the horizontal part is added to it, so codes 5 and 2
  // give MILIEU + CENTRE. Another vertical code means top; a horizontal code other than 2 or 3
  // adds nothing.
  switch (pclElement->nGetCadrageVertical()) {
    case 5: dwAlignement = STTexteHtml::MILIEU; break;
    case 6: dwAlignement = STTexteHtml::BAS; break;
    default: dwAlignement = STTexteHtml::HAUT; break;
  }
  if (pclElement->nGetCadrageHorizontal() == 2) dwAlignement += STTexteHtml::CENTRE;
  if (pclElement->nGetCadrageHorizontal() == 3) dwAlignement += STTexteHtml::DROITE;
  STTexteHtml st;
  // A negative nDebut counts as 0, otherwise the pointer would move before the start of the text.
  st.pszTexte = bReste ? pszTexte + (nDebut > 0 ? nDebut : 0) : u"";
  st.dGauche = rc.dGauche;
  st.dHaut = rc.dHaut;
  st.dDroite = rc.dDroite;
  st.dBas = rc.dBas;
  st.dwAlignement = dwAlignement;
  st.bHauteurVariable = pclElement->bHauteurVariable();
  st.dMargeH = pclElement->dGetMillieme1();
  st.dMargeV = pclElement->dGetMillieme2();
  st.pszTexteAnnexe1 = pszOuNul(pclElement->pszGetTexteAnnexe1());
  st.pszTexteAnnexe2 = pszOuNul(pclElement->pszGetTexteAnnexe2());
  st.nOptionChamp1 = pclElement->nGetOptionChamp1();
  st.nOptionChamp2 = pclElement->nGetOptionChamp2();
  st.pclInfoChamp = pclInfo;
  st.dwDessin = STTexteHtml::DESSIN_ELEMENT | 0x10;
  st.pszValeurAffichee = pclElement->pszGetValeurAffichee();
  st.pszValeurBrute = pclElement->pszGetValeurBrute();
  st.nTypeValeur = pclElement->nGetTypeValeur2();
  st.nCodePage = pclElement->nGetParamChamp2();
  st.nOptionTexte = pclElement->nGetOptionTexte();
  // For other export types both fields keep the values STTexteHtml starts with.
  if (m_nType == SORTIE_HTML || m_nType == 11) {
    st.bTransparent = pclElement->bFondTransparent();
    st.nCouleurFond = pclElement->nGetCouleurFond();
  }
  __AjouteTexte(st);
}

void CHtml::vEmetBlocHtml(CCmd*, IPrnElement* pclElement, DWORD dwFlags) {
  if (m_pclPage == nullptr || pclElement == nullptr) return;
  __EmetFondPage();
  IInfoChampImpression* pclInfo = pclElement->pGetInfoChampImpression();
  const bool bChamp = pclElement->bEstChamp() != 0;
  // Without field information, a field gives no block, and a plain element needs a background
  // colour unless its type is 11 or 12. Type 3 with FOND_AUCUN is dropped; type 11 with FOND_AUCUN
  // is kept.
  if (pclInfo == nullptr && (bChamp || [&] {
        const int nTypeElement = pclElement->nGetType();
        return nTypeElement != TYPE_BLOC_12 && nTypeElement != TYPE_BLOC_11 &&
               pclElement->nGetCouleurFond() == FOND_AUCUN;
      }())) {
    return;
  }
  __EmetBloc(pclElement, pclInfo, bChamp, dwFlags);
}

void CHtml::__EmetBloc(IPrnElement* pclElement, IInfoChampImpression* pclInfo, bool bChamp, DWORD dwFlags) {
  const double dGauche = pclElement->dGetGauche();
  const double dHaut = pclElement->dGetHaut();
  // Category 2 is kept for a field emitted without flag 2; the other cases give 0. The callback
  // runs inside this call, before the element is added, so its captures by reference stay valid.
  __BoiteDessin(ELEMENTPAGE_RECTANGLE, dGauche, dHaut, dGauche + pclElement->dGetLargeur(),
                dHaut + pclElement->dGetHauteur(), !bChamp || (dwFlags & 2) ? 0 : 2,
                [&](IElementPageHTML* pcl, IPseudoElementCSS* pclProprietes) {
                  if (pclInfo != nullptr) __PrepareDessinChamp(pcl, pclInfo, dwFlags, 0);
                  // the frame comes after the text: its box filled again would cover it
                  if (pclProprietes != nullptr && (dwFlags & 16) == 0) pclProprietes->vSetCouleurFond(pclElement->nGetCouleurFond());
                });
}
