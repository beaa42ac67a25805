// The frame style the report side makes for its printed elements: a border record per side, one
// corner record that answers for every corner, and the background record. Made with a
// background and no line; the element's border setters may then show lines. One shared
// instance with no background stands for "no frame": its counting does nothing and it is
// recognised by its address, so it is never written through.
#pragma once
#include <atomic>

#include "outputs/elements/IStyleCadrePRN.h"

class CStyleCadreSimple : public IStyleCadrePRN {
 public:
  explicit CStyleCadreSimple(uint32_t nCouleurFond);

  uint32_t AddRef() override;
  uint32_t Release() override;
  STTraitCadre* pGetTrait9(int nCote) override;
  STFondCadre* pGetCouleurFond2() override { return &m_stFond; }
  void vReserve22(int nMode, double dRayonX, double dRayonY) override;
  STCoinCadre* pGetDescripteurB1() override { return &m_stCoin; }
  STCoinCadre* pGetDescripteurB3() override { return &m_stCoin; }
  STCoinCadre* pGetDescripteurB5() override { return &m_stCoin; }
  STCoinCadre* pGetDescripteurB7() override { return &m_stCoin; }

 private:
  friend CStyleCadreSimple& PRN_rStyleCadreInvisible();
  struct STGlobal {};
  explicit CStyleCadreSimple(STGlobal);
  virtual ~CStyleCadreSimple() = default;

  std::atomic<int32_t> m_nReferences{1};
  bool m_bGlobal = false;
  STFondCadre m_stFond{};
  STTraitCadre m_astTraits[4] = {};  // top, bottom, left, right
  STCoinCadre m_stCoin{};
};

inline constexpr uint32_t COULEUR_SANS_FOND = 0xFF000000u;

// A new style (one reference) with the background, the lines and the first corner of the source,
// when there is one; null when memory runs out.
IStyleCadrePRN* PRN_pclCopieStyleCadre(IStyleCadrePRN* pclSource);

// Whether a background colour means no background.
inline bool STYLECADRE_bFondTransparent(uint32_t nCouleur) {
  return nCouleur == COULEUR_SANS_FOND || nCouleur == 0xFFFFFFFFu;
}
// The shared style without background.
CStyleCadreSimple& PRN_rStyleCadreInvisible();
bool PRN_bEstStyleCadreInvisible(const IStyleCadrePRN* pclStyle);
// The frame style for a printed element made from another element's style, with one reference
// for the caller: that style itself while it draws lines or rounded corners (a copy keeps its
// frame), the shared invisible style when it has no background (unless bGarde), else a new
// style with that background and no line.
IStyleCadrePRN* STYLECADRE_pclCreePourElement(IStyleCadrePRN* pclStyle, BOOL bGarde);
