// What the drawing and measuring bodies share: the print interface and the component's further
// operations reached after the call-context hand-over, and the texts the host may give as null.
#pragma once
#include <tuple>

#include "host/component/CCompoPrn.h"

inline IImpression& FCT_rImpression(IKLLibrary* pclComposante) {
  CCompoPrn* pclCompo = CCompoPrn::pclDe(pclComposante);
  pclCompo->__PasseContexteAppel();
  return *pclCompo->pclGetImpression();
}
inline IInterfPrnComposante& FCT_rInterf(IKLLibrary* pclComposante) {
  CCompoPrn* pclCompo = CCompoPrn::pclDe(pclComposante);
  pclCompo->__PasseContexteAppel();
  return *pclCompo->pclGetInterfComposante();
}
inline IVM* FCT_pclVM(IKLLibrary* pclComposante) { return CCompoPrn::pclDe(pclComposante)->pclGetVMAppel(); }

// A null text reaches the print interface as the empty text.
inline const WCHAR* FCT_pszTexte(const WCHAR* pszTexte) { return pszTexte ? pszTexte : u""; }

// Puts each body into its table entry, in order.
template <typename... TEntree, typename... TCorps>
void FCT_Remplit(std::tuple<TEntree&...> tabEntrees, TCorps... pfnCorps) {
  std::apply([&](TEntree&... rEntree) { ((rEntree = pfnCorps), ...); }, tabEntrees);
}
