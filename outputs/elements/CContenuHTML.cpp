/*
 * Stores a text as two independent strings, 8-bit and UTF-16, with no conversion between them;
 * SetTextes replaces both at once, so a null for either one empties it.
 */
#include "outputs/elements/CContenuHTML.h"

CContenuHTML::CContenuHTML(const char* pszTexteA, const WCHAR* pszTexteW) { SetTextes(pszTexteA, pszTexteW); }

CContenuHTML::~CContenuHTML() = default;

void CContenuHTML::SetTextes(const char* pszTexteA, const WCHAR* pszTexteW) {
  if (pszTexteA != nullptr) m_sTexteA = pszTexteA; else m_sTexteA.Vide();
  if (pszTexteW != nullptr) m_sTexteW = pszTexteW; else m_sTexteW.Vide();
}

const char* CContenuHTML::pszGetTexteA() const {
  const char* p = m_sTexteA.pGetBuffer();
  return p != nullptr ? p : "";
}

const WCHAR* CContenuHTML::pszGetTexteW() const {
  const WCHAR* p = m_sTexteW.pGetBuffer();
  return p != nullptr ? p : u"";
}
