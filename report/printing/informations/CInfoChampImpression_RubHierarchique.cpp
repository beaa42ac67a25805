/*
 * Draws the tree lines, symbol and item image of a hierarchical row behind its text, and tells how
 * far the text must be indented. The constructor queries the report's current source at once and
 * keeps the answers, so drawing no longer depends on where the source stands. Copies share the two
 * host images by reference count. Distances are kept in thousandths of a millimetre and turned
 * into device units by the painter while drawing; bGetRetrait and DessineFond use the same step,
 * so a change to one must be matched in the other.
 */
#include "report/printing/informations/CInfoChampImpression_RubHierarchique.h"

#include <algorithm>

#include "foundation/host/PNT.h"
#include "foundation/images/CKLMemoImage.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "outputs/justification/JUST.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/fields/CChampRubrique.h"
#include "report/model/fields/CChampTexteEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/sources/framework/ISourceEtat.h"

namespace {

int32_t nMillieme(double d) { return static_cast<int32_t>(d * 1000.0); }

// A host image of the symbol, or null when it has no content that loads.
IImageHote* pclChargeSymbole(CKLMemoImage* pclSymbole) {
  if (pclSymbole == nullptr || !pclSymbole->bChargeContenu(nullptr)) return nullptr;
  IImageHote* pclImage = PNT_pCreeImage(0, nullptr, 0);
  if (pclImage == nullptr) return nullptr;
  const CXYString<char>& sOctets = pclSymbole->GetContenu();
  if (!pclImage->bChargeMemoire(sOctets.pGetBuffer(), sOctets.nGetOctets(), nullptr)) {
    // The image was created here, so it is released here when the symbol's bytes do not load.
    pclImage->vLibere();
    return nullptr;
  }
  return pclImage;
}

// A picture that lets the background through: transparent pixels in an alpha channel.
bool bImageTransparente(const IImageHote* pclImage) {
  return pclImage->bATransparence() != 0 && pclImage->nGetBitsParPixel() == 32;
}

ISourceEtat* pclSourceCourante(CChampExe* pclChamp) {
  CEtatExe* pclEtat = pclChamp->pclGetEtat();
  // Null when the report has no printer or its printer is of another class; callers then do
  // without a source.
  auto* pclImprimeur = pclEtat != nullptr ? dynamic_cast<CImprimeEtat*>(pclEtat->pclImprimeur) : nullptr;
  return pclImprimeur != nullptr ? pclImprimeur->pclGetSource() : nullptr;
}

}  // namespace

CInfoChampImpression_RubHierarchique::CInfoChampImpression_RubHierarchique(IPrnElement* pclElement, CChampExe* pclChamp,
                                                                           int nImprimeurs)
    : CInfoChampImpression_ChampExeCadre(pclElement, pclChamp, nImprimeurs) {
  if (pclChamp == nullptr) return;
  if (pclChamp->m_bRubriqueHierarchique != 0) {
    m_nNiveau = pclChamp->m_nNiveauHierarchie;
    // A negative level never reaches the source, as it would give a wrong table size below.
    ISourceEtat* pclSource = m_nNiveau >= 0 ? pclSourceCourante(pclChamp) : nullptr;
    if (pclSource != nullptr) {
      // One flag for each level from 0 to the item's own: level 2 needs three. Without a source
      // the table stays empty, which the drawing takes as having no flags.
      m_tabDerniers.assign(static_cast<size_t>(m_nNiveau) + 1, 0);
      for (int i = m_nNiveau; i >= 0; --i) m_tabDerniers[static_cast<size_t>(i)] = pclSource->bAllerAuNiveau(i);
      // Asked after the walk over the levels, and needed before the choice between the active and
      // inactive symbol.
      m_bASousNiveau = pclSource->bASousNiveau();
    }
    // data-item and text fields bound to a hierarchical item carry the symbols
    CKLMemoImage* pclMemo = nullptr;
    if (auto* pclRubrique = dynamic_cast<CChampRubrique*>(pclChamp)) {
      pclMemo = m_bASousNiveau != 0 ? pclRubrique->pclGetSymboleHierarchieActif() : pclRubrique->pclGetSymboleHierarchieInactif();
    } else if (auto* pclTexte = dynamic_cast<CChampTexteEtat*>(pclChamp)) {
      pclMemo = m_bASousNiveau != 0 ? pclTexte->pclGetSymboleHierarchieActif() : pclTexte->pclGetSymboleHierarchieInactif();
    }
    m_pclSymbole = pclChargeSymbole(pclMemo);
    // The host image has been loaded by now, so the symbol object is no longer needed.
    if (pclMemo != nullptr) pclMemo->Release();
    // the item's image is drawn with the background, so the image pass must not draw it again
    if (STInfoImage* pstImage = pstGetImage()) {
      // The picture must be loaded before the file name is cleared below, since the record keeps
      // no name afterwards.
      m_pclImageItem = pstImage->pclChargeImage();
      if (pclElement != nullptr) pclElement->SetTexteComplement(u"");
      pstImage->sNomFichier.Set(u"");
    }
  }
  const CEtatExe* pclEtat = pclChamp->pclGetEtat();
  // The field's own margins win over the report's. The horizontal one becomes the indentation step
  // for each level, the vertical one the second value.
  if (pclChamp->m_bMargesPropres != 0) {
    m_nPas = nMillieme(pclChamp->m_dMargeHorizontale);
    m_nSecond = nMillieme(pclChamp->m_dMargeVerticale);
  } else if (pclEtat != nullptr) {
    m_nPas = nMillieme(pclEtat->dMargeInterneHorizontale);
    m_nSecond = nMillieme(pclEtat->dMargeInterneVerticale);
  }
}

CInfoChampImpression_RubHierarchique::CInfoChampImpression_RubHierarchique(
    const CInfoChampImpression_RubHierarchique& clAutre)
    : CInfoChampImpression_ChampExeCadre(clAutre),
      m_nPas(clAutre.m_nPas),
      m_nSecond(clAutre.m_nSecond),
      m_nNiveau(clAutre.m_nNiveau),
      m_tabDerniers(clAutre.m_tabDerniers),
      m_bASousNiveau(clAutre.m_bASousNiveau),
      m_pclSymbole(clAutre.m_pclSymbole),
      m_pclImageItem(clAutre.m_pclImageItem) {
  // Each image gets one more reference, balanced by vLibere in the destructor, so a clone may
  // outlive its model.
  if (m_pclSymbole != nullptr) m_pclSymbole->AddRef();
  if (m_pclImageItem != nullptr) m_pclImageItem->AddRef();
}

CInfoChampImpression_RubHierarchique::~CInfoChampImpression_RubHierarchique() {
  if (m_pclImageItem != nullptr) m_pclImageItem->vLibere();
  if (m_pclSymbole != nullptr) m_pclSymbole->vLibere();
}

BOOL CInfoChampImpression_RubHierarchique::bIndicateurImage() {
  // The item's image decides first, then the symbol; the inherited answer serves only when neither
  // exists.
  if (m_pclImageItem != nullptr) return bImageTransparente(m_pclImageItem);
  if (m_pclSymbole != nullptr) return bImageTransparente(m_pclSymbole);
  return CInfoChampImpression_ChampExeCadre::bIndicateurImage();
}

IInfoChampImpression* CInfoChampImpression_RubHierarchique::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_RubHierarchique(*this);
  pcl->Lie(pclElement);
  return pcl;
}

// A level outside the table answers false, so it is safe to ask when no flags were collected.
bool CInfoChampImpression_RubHierarchique::bDernierAuNiveau(int nNiveau) const {
  return nNiveau >= 0 && static_cast<size_t>(nNiveau) < m_tabDerniers.size() && m_tabDerniers[static_cast<size_t>(nNiveau)] != 0;
}

int32_t CInfoChampImpression_RubHierarchique::__nSupplement() const {
  // Twice what the step leaves after the line offset, if that remainder exceeds the offset;
  // otherwise the minimum. A step of three offsets gives four offsets, a step of two gives
  // BRANCHE_MIN.
  return m_nPas - DECALAGE_TRAIT > DECALAGE_TRAIT ? (m_nPas - DECALAGE_TRAIT) * 2 : BRANCHE_MIN;
}

BOOL CInfoChampImpression_RubHierarchique::bGetRetrait(int32_t* pnRetrait, int32_t* pnSecond) {
  if (pnRetrait != nullptr) {
    // The text starts after one step per level plus this supplement, then the symbol's width if
    // there is one and a final gap. At level 0 or below there is no branch to clear, so the
    // supplement is one plain step.
    const int32_t nSupplement = m_nNiveau <= 0 ? m_nPas : __nSupplement();
    *pnRetrait = m_nPas * m_nNiveau + nSupplement + (m_pclSymbole != nullptr ? LARGEUR_SYMBOLE : 0) + ECART_FINAL;
  }
  if (pnSecond != nullptr) *pnSecond = m_nSecond;
  return 1;
}

void CInfoChampImpression_RubHierarchique::DessineFond(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc) {
  // The base class paints the frame's background first, so that the lines and pictures land on top
  // of it.
  CInfoChampImpression_BaseEtat::DessineFond(pclSurface, pclStyle, rc);
  if (pclSurface == nullptr) return;
  IConvertisseurPeintre* pclPeintre = pclGetConvertisseurPeintre();
  if (pclPeintre == nullptr) return;
  if (m_pclImageItem != nullptr && pstGetImage() != nullptr) pstGetImage()->Dessine(pclSurface, m_pclImageItem, pclPeintre, rc);
  // The painter takes millimetres, hence the division by 1000.
  auto X = [&](int32_t n) { return static_cast<LONG>(pclPeintre->nMmVersUniteX(n / 1000.0)); };
  auto Y = [&](int32_t n) { return static_cast<LONG>(pclPeintre->nMmVersUniteY(n / 1000.0)); };
  STParamMesure stPlume;
  JUST_InitParamMesure(&stPlume, 0, 1, COULEUR_TRAITS);
  auto Ligne = [&](LONG x1, LONG y1, LONG x2, LONG y2) { pclSurface->vDessineLigne(POINT{x1, y1}, POINT{x2, y2}, stPlume); };
  const int32_t L = m_nNiveau;
  // Without flags the item's own line runs the full height and the ancestors get none.
  const bool bDrapeaux = !m_tabDerniers.empty();
  if (L > 0) {
    const LONG x = rc.left + X(L * m_nPas + DECALAGE_TRAIT);
    const LONG nMilieu = rc.top + (rc.bottom - rc.top) / 2;
    // The branch is never shorter than the line offset, even with a small step.
    const LONG b = X(std::max(m_nPas - DECALAGE_TRAIT, DECALAGE_TRAIT));
    // the last item of its level ends its line at the middle of its row
    Ligne(x, rc.top, x, bDrapeaux && bDernierAuNiveau(L) ? nMilieu : rc.bottom);
    Ligne(x, nMilieu, x + b, nMilieu);
    // Ancestor lines pass through the row only where that ancestor has followers. An item at level
    // 3 checks levels 2 and 1; level 0 has no line.
    for (int i = L - 1; i >= 1; --i) {
      if (!bDrapeaux || bDernierAuNiveau(i)) continue;
      const LONG xi = rc.left + X(i * m_nPas + DECALAGE_TRAIT);
      Ligne(xi, rc.top, xi, rc.bottom);
    }
  }
  if (m_bASousNiveau != 0) {
    // One level deeper than the item, at the same x as the children's own vertical line, so the
    // stub joins the row below.
    const LONG xc = rc.left + X((L + 1) * m_nPas + DECALAGE_TRAIT);
    Ligne(xc, rc.bottom - Y(LONGUEUR_TRAIT_ENFANTS), xc, rc.bottom);
  }
  // the symbol goes before the text, in a box of its own when the row holds one
  const LONG nBoiteX = X(TAILLE_BOITE_SYMBOLE);
  const LONG nBoiteY = Y(TAILLE_BOITE_SYMBOLE);
  // A row no taller than the box shows no symbol, though bGetRetrait still leaves room for it.
  if (m_pclSymbole != nullptr && rc.bottom - rc.top > nBoiteY) {
    const int32_t nSupplement = m_nPas - DECALAGE_TRAIT > DECALAGE_TRAIT ? m_nPas : BRANCHE_MIN;
    // Below the top level the symbol clears the branch; at level 0 it sits one step in.
    const LONG px = rc.left + (L > 0 ? X(L * m_nPas + nSupplement) : X((L + 1) * m_nPas));
    // Centred in height: a row of 40 with a box of 20 leaves 10 above.
    const LONG py = rc.top + (rc.bottom - nBoiteY - rc.top) / 2;
    pclSurface->vDessineImageDans(m_pclSymbole, RECT{px, py, px + nBoiteX, py + nBoiteY});
  }
  // Gives back the painter obtained above; the early returns come before one is held.
  pclPeintre->vRelease();
}
