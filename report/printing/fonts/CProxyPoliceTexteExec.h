// The font proxy of a report run: registers fonts with the run's print driver and measures
// texts through the driver's print interface. Either may be null: the proxy then answers 0.
#pragma once
#include <atomic>
#include <map>

#include "outputs/fonts/STPolice.h"
#include "report/model/fonts/IProxyPoliceTexte.h"

class CBigImpression;
class IImpression;

class CProxyPoliceTexteExec final : public IProxyPoliceTexte {
 public:
  // Neither is counted: the proxy lives within the run.
  CProxyPoliceTexteExec(CBigImpression* pclImpression, IImpression* pclImpressionJob)
      : m_pclImpression(pclImpression), m_pclImpressionJob(pclImpressionJob) {}
  CProxyPoliceTexteExec(const CProxyPoliceTexteExec&) = delete;
  CProxyPoliceTexteExec& operator=(const CProxyPoliceTexteExec&) = delete;

  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t vRelease() override;
  BOOL bReserve2() override { return 1; }
  int nAjoutePolice(const LOGFONTW& lf, COLORREF nCouleur, uint32_t nExtra) override;
  double dMesureTexte(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur) override;
  double dMesureElement(const WCHAR* pszTexte, int nIdPolice) override;
  const STPolice* pGetPolice(int nIdPolice) override;

 private:
  ~CProxyPoliceTexteExec() = default;

  std::atomic<uint32_t> m_nReferences{1};
  CBigImpression* m_pclImpression;
  IImpression* m_pclImpressionJob;
  std::map<int, STPolice> m_tabPolices;
};
