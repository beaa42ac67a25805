#include "report/printing/printers/CImprimeTableau.h"

#include "report/model/blocks/CBlocExe.h"
#include "report/model/report/CEtatExe.h"

CImprimeTableau::CImprimeTableau(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                                 IImpression* pclImpression, IRQContexte* pclContexteRQ, const CAny* pclParametres)
    : CImprimeEtat(pclDriver, pclComposante, pclEtat, pclImpression, pclContexteRQ, pclParametres) {
  if (pclEtat == nullptr) return;
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = pclEtat->pclGetBloc(i);
    if (pclBloc->m_bEnTeteRepete != 0 && pclBloc->nGetTypeElementCode() != eBLOC_HAUTDEPAGE) {
      m_pclBlocEnTeteRepete = pclBloc;
      break;
    }
  }
}
