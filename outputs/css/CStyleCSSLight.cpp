/*
 * Wraps one property set and a name as a counted style. Selector 1 in pGetPseudoElement and
 * selector 0 in pGetPseudoElementEx reach the same set. Comparing and cloning use that set alone,
 * so a clone starts without a name.
 */
#include "outputs/css/CStyleCSSLight.h"

#include <new>

#include "foundation/text/TXT.h"

BOOL CStyleCSSLight::bCompare(IStyleCSS* pclAutre) {
  const IPseudoElementCSS* pclProprietes = pclAutre != nullptr ? pclAutre->pGetPseudoElement(1) : nullptr;
  return pclProprietes != nullptr && m_clProprietes.bCompare(pclProprietes);
}

IStyleCSS* CStyleCSSLight::pclClone() {
  auto* pclClone = new (std::nothrow) CStyleCSSLight;
  if (pclClone != nullptr) pclClone->m_clProprietes.bCopieDe(&m_clProprietes);
  return pclClone;
}

void CStyleCSSLight::vSetNom(const WCHAR* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) {
    m_sNom.Vide();
  } else if (pszNom != m_sNom.pGetBuffer()) {
    // The pointer that pszGetNom answered may come straight back here; the name is then already in
    // place and is not copied onto itself.
    m_sNom.nSetSz(pszNom);
  }
}

const WCHAR* CStyleCSSLight::pszGetNom() { return m_sNom.bEstVide() ? TXT_pszTexteVide : m_sNom.pGetBuffer(); }

IPseudoElementCSS* CStyleCSSLight::pGetPseudoElementEx(int nSelecteur, BOOL* pbTrouve) {
  if (pbTrouve != nullptr) *pbTrouve = TRUE;
  return nSelecteur == 0 ? &m_clProprietes : nullptr;
}

XCStyleCSSLight::XCStyleCSSLight() : m_pclStyle(new (std::nothrow) CStyleCSSLight) {}

XCStyleCSSLight::~XCStyleCSSLight() {
  if (m_pclStyle != nullptr) m_pclStyle->vRelease();
}
