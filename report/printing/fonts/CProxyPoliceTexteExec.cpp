/*
 * Registers the fonts of a report run with its print driver and keeps a copy of each description
 * under the identifier the driver gave. That identifier links the calls: a font is registered
 * first, then texts are measured or the description is looked up with it.
 */
#include "report/printing/fonts/CProxyPoliceTexteExec.h"

#include <cstring>

#include "print/interface/IImpression.h"
#include "report/printing/driver/CBigImpression.h"

uint32_t CProxyPoliceTexteExec::vRelease() {
  // The count starts at 1 for the creator. The result stays in a local because the member no
  // longer exists once the object has deleted itself.
  const uint32_t n = --m_nReferences;
  if (n == 0) delete this;
  return n;
}

int CProxyPoliceTexteExec::nAjoutePolice(const LOGFONTW& lf, COLORREF nCouleur, uint32_t nExtra) {
  if (m_pclImpression == nullptr) return 0;
  const int nId = m_pclImpression->nAjoutePolice(lf, nCouleur, nExtra);
  // An identifier of 0 is a refusal and is not recorded. An identifier given a second time
  // overwrites its entry in place, so a pointer already handed out by pGetPolice then shows the
  // new description.
  if (nId != 0) {
    STPolice& st = m_tabPolices[nId];
    std::memcpy(&st.m_lf, &lf, sizeof(LOGFONTW));
    st.m_nCouleur = nCouleur;
    st.m_nExtra = nExtra;
  }
  return nId;
}

double CProxyPoliceTexteExec::dMesureTexte(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur) {
  if (m_pclImpression == nullptr || m_pclImpressionJob == nullptr) return 0.0;
  return m_pclImpressionJob->dMesureTexteRicheLargeurDefaut(pszTexte, nLongueur, nIdPolice, dLargeur);
}

double CProxyPoliceTexteExec::dMesureElement(const WCHAR* pszTexte, int nIdPolice) {
  if (m_pclImpression == nullptr || m_pclImpressionJob == nullptr) return 0.0;
  return m_pclImpressionJob->dMesureElementDefaut(pszTexte, nIdPolice);
}

const STPolice* CProxyPoliceTexteExec::pGetPolice(int nIdPolice) {
  if (m_pclImpression == nullptr) return nullptr;
  auto it = m_tabPolices.find(nIdPolice);
  // The pointer leads into the map: later registrations do not move it, but it ends with the
  // proxy.
  return it != m_tabPolices.end() ? &it->second : nullptr;
}
