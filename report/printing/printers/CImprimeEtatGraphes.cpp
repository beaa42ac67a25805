// The report's charts fed while it prints: values at block generation, restarts at the
// placement of break footers.
#include "foundation/values/CAny.h"
#include "report/model/fields/CChampGrapheEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/sources/framework/ISourceEtat.h"

namespace {

// A series' source is a data item of the running source.
class CEvaluateurSource final : public IEvaluateurSerie {
 public:
  explicit CEvaluateurSource(ISourceEtat* pclSource) : m_pclSource(pclSource) {}
  bool bEvalue(const WCHAR* pszSource, CAny& clValeur) override {
    if (m_pclSource == nullptr || pszSource == nullptr) return false;
    return m_pclSource->bLitRubrique(pszSource, &clValeur, nullptr) != 0 ||
           m_pclSource->bEvalueNom(CXYString<WCHAR>(pszSource), &clValeur) != 0;
  }

 private:
  ISourceEtat* m_pclSource;
};

}  // namespace

void CImprimeEtat::AlimenteLibellesGraphes(const WCHAR* pszBloc) {
  if (m_pclEtat == nullptr || m_pclEtat->tabGraphes.nGetNombre() == 0) return;
  CEvaluateurSource clEvaluateur(m_pclSource);
  for (int i = 0; i < m_pclEtat->tabGraphes.nGetNombre(); ++i)
    if (!m_pclEtat->tabGraphes[i]->AjouteValeursSeries(pszBloc, pclErreur(), &clEvaluateur)) break;
}

void CImprimeEtat::AlimenteValeursGraphes(const WCHAR* pszBloc) {
  if (m_pclEtat == nullptr) return;
  for (int i = 0; i < m_pclEtat->tabGraphes.nGetNombre(); ++i)
    if (!m_pclEtat->tabGraphes[i]->RAZSeriesSurBloc(pszBloc, 0)) break;
}
