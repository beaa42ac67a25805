// A line style (a border of a CSS property set, or one of its own): colour record, width and
// style word. The style word 0 means unset and 0xFFFFFFFF is the override marker; other values
// are passed on to whoever draws the line.
#pragma once
#include "outputs/styles/IStyleTrait.h"
#include "outputs/styles/TCompteReference.h"

class CStyleTrait final : public TCompteReference<IStyleTrait> {
 public:
  static constexpr int STYLE_SURCHARGE = -1;

  CStyleTrait() = default;

  void vLibereParam() override { vRelease(); }
  BOOL bEstDefini() const override { return TRUE; }
  const STValeurStyle* pGetCouleur() const override { return &m_stCouleur; }
  const CValeurUniteCSS* pGetEpaisseur() const override { return &m_clEpaisseur; }
  int nGetStyle() const override { return m_nStyle; }
  BOOL bEstSansTrait() const override;
  int nGetEpaisseurEffective() const override;

  // Width, style and colour of another line style, whatever its implementation.
  void vCopieDe(const IStyleTrait& clAutre);
  // Unset again; the colour loses its resolver.
  void vReinitialise();
  BOOL bCompare(const IStyleTrait& clAutre) const;

  STValeurStyle m_stCouleur;
  CValeurUniteCSS m_clEpaisseur;
  int m_nStyle = 0;
};
