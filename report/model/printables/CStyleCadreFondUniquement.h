// The frame style of a printed element that draws a background and no line: one line record
// and one corner record answer for every side and corner, with the background record. One
// shared instance with no background stands for "no frame": its counting does nothing and it
// is recognised by its address, so it is never written through.
#pragma once
#include <atomic>

#include "print/elements/IStyleCadrePRN.h"

class CStyleCadreFondUniquement : public IStyleCadrePRN {
 public:
  explicit CStyleCadreFondUniquement(uint32_t nCouleurFond);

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
  friend CStyleCadreFondUniquement& PRN_rStyleCadreInvisible();
  struct STGlobal {};
  explicit CStyleCadreFondUniquement(STGlobal);
  virtual ~CStyleCadreFondUniquement() = default;

  std::atomic<int32_t> m_nReferences{1};
  bool m_bGlobal = false;
  STFondCadre m_stFond{};
  STTraitCadre m_stTrait{};
  STCoinCadre m_stCoin{};
};

inline constexpr uint32_t COULEUR_SANS_FOND = 0xFF000000u;

// Whether a background colour means no background.
inline bool STYLECADRE_bFondTransparent(uint32_t nCouleur) {
  return nCouleur == COULEUR_SANS_FOND || nCouleur == 0xFFFFFFFFu;
}
// The shared style without background.
CStyleCadreFondUniquement& PRN_rStyleCadreInvisible();
bool PRN_bEstStyleCadreInvisible(const IStyleCadrePRN* pclStyle);
// The frame style for a printed element made from another element's style, with one reference
// for the caller: that style itself while it draws lines or rounded corners (a copy keeps its
// frame), the shared invisible style when it has no background (unless bGarde), else a new
// background-only style of that colour.
IStyleCadrePRN* STYLECADRE_pclCreePourElement(IStyleCadrePRN* pclStyle, BOOL bGarde);
