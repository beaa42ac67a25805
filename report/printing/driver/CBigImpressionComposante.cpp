// What the report component's functions ask of the run: the printer whose report runs the
// calling code.
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"

CImprimeEtat* CBigImpression::pclChercheImprimeurObjet(const IVM* pclVM) const {
  if (pclVM == nullptr) return nullptr;
  for (int i = m_tabImprimeurs.nGetNombre(); i-- > 0;) {
    CImprimeEtat* pclImprimeur = m_tabImprimeurs[i];
    CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
    if (pclEtat != nullptr && pclEtat->pclGetVM() == pclVM) return pclImprimeur;
  }
  return nullptr;
}
