// The frame style of a report element: four side lines, a background and four corners. The
// element owns one reference; printed elements draw with it. It reads and writes its own record
// inside the element description record's extension block.
#pragma once
#include <atomic>
#include <cstdint>

#include "outputs/elements/IStyleCadrePRN.h"

class CZVBuffer;

class CStyleCadreElement final : public IStyleCadrePRN {
 public:
  static constexpr uint32_t VERSION = 1;

  CStyleCadreElement();
  CStyleCadreElement(const CStyleCadreElement&) = delete;
  CStyleCadreElement& operator=(const CStyleCadreElement&) = delete;

  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override;
  // Whether some other holder (a printed element) has a reference too.
  bool bPartage() const { return m_nReferences.load(std::memory_order_acquire) > 1; }
  // A new style (one reference) with the same lines, background and corners.
  CStyleCadreElement* pclCopie() const;

  STTraitCadre* pGetTrait9(int nCote) override;
  STFondCadre* pGetCouleurFond2() override { return &m_stFond; }
  void vReserve22(int nMode, double dRayonX, double dRayonY) override;
  STCoinCadre* pGetDescripteurB1() override { return &m_astCoins[0]; }
  STCoinCadre* pGetDescripteurB3() override { return &m_astCoins[1]; }
  STCoinCadre* pGetDescripteurB5() override { return &m_astCoins[2]; }
  STCoinCadre* pGetDescripteurB7() override { return &m_astCoins[3]; }

  void SetEpaisseurTraits(double dEpaisseur);
  void SetCouleurTraits(uint32_t nCouleur);
  // Every corner: rounded or not, with its two sizes.
  void SetCoins(bool bArrondi, double dTaille1, double dTaille2);
  uint32_t pGetCouleurFond() const { return m_stFond.nCouleur; }
  void SetCouleurFond(uint32_t nCouleur) { m_stFond.nCouleur = nCouleur; }

  // The line kind of a stored line style: 1 to 4 as they are, 8 to 10 give 4, 11 gives 3,
  // 12 gives 2, anything else 1.
  static int32_t nConvertitTypeTrait(uint32_t nStyle);

  // A length block: version, the four sides, the background, the four corners.
  BOOL bEcrit(CZVBuffer& clBuffer) const;
  // FALSE, with the style unchanged, when no whole record stands at the cursor.
  BOOL bLit(CZVBuffer& clBuffer);

 private:
  ~CStyleCadreElement() = default;

  std::atomic<uint32_t> m_nReferences{1};
  STTraitCadre m_astTraits[4] = {};  // top, left, bottom, right
  STFondCadre m_stFond = {};
  STCoinCadre m_astCoins[4] = {};
};
