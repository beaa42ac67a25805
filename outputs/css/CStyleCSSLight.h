// The CSS style record that the export code hands with each element to the page object: a
// counted property set with a name. XCStyleCSSLight is the builder's handle on a new one.
#pragma once
#include "foundation/strings/CXYString.h"
#include "outputs/css/CGestCSS.h"
#include "platform/vm/api/IStyleCSS.h"
#include "outputs/styles/TCompteReference.h"

class CStyleCSSLight final : public TCompteReference<IStyleCSS> {
 public:
  CStyleCSSLight() = default;

  BOOL bCompare(IStyleCSS* pclAutre) override;
  void vReinitialise() override { m_clProprietes.vReinitialise(); }
  IStyleCSS* pclClone() override;
  void vSetNom(const WCHAR* pszNom) override;
  const WCHAR* pszGetNom() override;
  IPseudoElementCSS* pGetPseudoElementEx(int nSelecteur, BOOL* pbTrouve) override;
  IPseudoElementCSS* pGetPseudoElement(int nSelecteur) override { return nSelecteur == 1 ? &m_clProprietes : nullptr; }

 private:
  CGestCSS m_clProprietes;
  CXYString<WCHAR> m_sNom;
};

// Makes a new style (null when memory is exhausted) and drops its reference when it goes.
class XCStyleCSSLight {
 public:
  XCStyleCSSLight();
  XCStyleCSSLight(const XCStyleCSSLight&) = delete;
  XCStyleCSSLight& operator=(const XCStyleCSSLight&) = delete;
  virtual ~XCStyleCSSLight();

  CStyleCSSLight* pclGetStyle() const { return m_pclStyle; }

 private:
  CStyleCSSLight* m_pclStyle;
};
