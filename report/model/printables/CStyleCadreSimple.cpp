/*
 * Builds and counts the frame styles of printed elements and chooses which style a new element
 * gets. STYLECADRE_pclCreePourElement hands out the source style itself, the shared invisible one
 * or a new one; PRN_pclCopieStyleCadre makes an independent copy. Each result carries a reference
 * the caller gives back with Release, which does nothing on the shared instance.
 */
#include "report/model/printables/CStyleCadreSimple.h"

#include <new>

CStyleCadreSimple::CStyleCadreSimple(uint32_t nCouleurFond) {
  m_stFond.nCouleur = nCouleurFond;
  m_stFond.bRempli = STYLECADRE_bFondTransparent(nCouleurFond) ? 0 : 1;
  for (STTraitCadre& st : m_astTraits) st.nStyle = 1;
}

CStyleCadreSimple::CStyleCadreSimple(STGlobal) : CStyleCadreSimple(COULEUR_SANS_FOND) {
  m_bGlobal = true;
}

uint32_t CStyleCadreSimple::AddRef() {
  if (m_bGlobal) return 1;
  return static_cast<uint32_t>(m_nReferences.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t CStyleCadreSimple::Release() {
  if (m_bGlobal) return 1;
  // The release order makes the other threads' writes visible to the thread that deletes; the
  // count is kept in a local because the object may be gone at the return.
  const int32_t n = m_nReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (n == 0) delete this;
  return static_cast<uint32_t>(n);
}

STTraitCadre* CStyleCadreSimple::pGetTrait9(int nCote) {
  switch (nCote) {
    case COTE_HAUT: return &m_astTraits[0];
    case COTE_BAS: return &m_astTraits[1];
    case COTE_GAUCHE: return &m_astTraits[2];
    case COTE_DROIT: return &m_astTraits[3];
    default: return nullptr;
  }
}

void CStyleCadreSimple::vReserve22(int nMode, double dRayonX, double dRayonY) {
  // The shared instance is left untouched, as every frameless element would otherwise change with
  // it.
  if (nMode != 1 || m_bGlobal) return;
  m_stCoin.dTaille1 = dRayonX;
  m_stCoin.dTaille2 = dRayonY;
  // One positive radius is enough: 2.0 and 0.0 give a rounded corner, 0.0 and 0.0 a square one.
  m_stCoin.bArrondi = dRayonX > 0.0 || dRayonY > 0.0 ? 1 : 0;
}

CStyleCadreSimple& PRN_rStyleCadreInvisible() {
  // never destroyed, elements may still point at it while the library ends; in the library's own
  // storage, so that nothing of it stays on the heap once the library is unloaded
  alignas(CStyleCadreSimple) static unsigned char s_abStyle[sizeof(CStyleCadreSimple)];
  static CStyleCadreSimple* const s_pclStyle = new (s_abStyle) CStyleCadreSimple(CStyleCadreSimple::STGlobal{});
  return *s_pclStyle;
}

bool PRN_bEstStyleCadreInvisible(const IStyleCadrePRN* pclStyle) { return pclStyle == &PRN_rStyleCadreInvisible(); }

namespace {

bool bDessineTraits(IStyleCadrePRN* pclStyle) {
  for (const int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_GAUCHE,
                          IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* pst = pclStyle->pGetTrait9(nCote);
    if (pst != nullptr && pst->bVisible != 0) return true;
  }
  const STCoinCadre* pstCoin = pclStyle->pGetDescripteurB1();
  return pstCoin != nullptr && pstCoin->bArrondi != 0;
}

}  // namespace

IStyleCadrePRN* STYLECADRE_pclCreePourElement(IStyleCadrePRN* pclStyle, BOOL bGarde) {
  // No AddRef is needed here, since counting does nothing on the shared instance.
  if (pclStyle == nullptr || PRN_bEstStyleCadreInvisible(pclStyle)) return &PRN_rStyleCadreInvisible();
  if (bDessineTraits(pclStyle)) {
    pclStyle->AddRef();
    return pclStyle;
  }
  const STFondCadre* pstFond = pclStyle->pGetCouleurFond2();
  const uint32_t nCouleur = pstFond != nullptr ? pstFond->nCouleur : COULEUR_SANS_FOND;
  // Both 0xFF000000 and 0xFFFFFFFF lead here; with bGarde the caller gets a style of its own that
  // it can write to.
  if (STYLECADRE_bFondTransparent(nCouleur) && !bGarde) return &PRN_rStyleCadreInvisible();
  return new CStyleCadreSimple(nCouleur);
}

IStyleCadrePRN* PRN_pclCopieStyleCadre(IStyleCadrePRN* pclSource) {
  auto* pclStyle = new (std::nothrow) CStyleCadreSimple(COULEUR_SANS_FOND);
  // A null source still gives a blank style with one reference.
  if (pclStyle == nullptr || pclSource == nullptr) return pclStyle;
  // The whole record is copied, so the fill flag comes from the source and not from the
  // constructor's colour test.
  if (const STFondCadre* pFond = pclSource->pGetCouleurFond2()) *pclStyle->pGetCouleurFond2() = *pFond;
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* pTrait = pclSource->pGetTrait9(nCote);
    if (pTrait != nullptr) *pclStyle->pGetTrait9(nCote) = *pTrait;
  }
  // one corner record answers for all four, as the element's corner getters read the first
  if (const STCoinCadre* pCoin = pclSource->pGetDescripteurB1()) *pclStyle->pGetDescripteurB1() = *pCoin;
  return pclStyle;
}
