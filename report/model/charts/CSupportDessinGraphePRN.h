// The drawing support a chart engine draws through: the destination rectangle in device units,
// the scale in device units per millimetre, and the drawing target.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/vm/api/IGrapheHote.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTypes.h"

class CSupportDessinGraphePRN final : public ISupportDessinGraphe {
 public:
  static constexpr int VERSION = 10;

  explicit CSupportDessinGraphePRN(void* pclSupport = nullptr) : m_pclSupport(pclSupport) {}
  // The support a chart hands its instance, with the chart's answer on running without code.
  CSupportDessinGraphePRN(void* pclSupport, BOOL bSansVM) : m_pclSupport(pclSupport), m_bSansVM(bSansVM) {}
  CSupportDessinGraphePRN(const CSupportDessinGraphePRN&) = delete;
  CSupportDessinGraphePRN& operator=(const CSupportDessinGraphePRN&) = delete;

  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  int nGetVersion() override { return VERSION; }
  BOOL bGetTaille(int32_t anTaille[2]) override;
  ISurfaceHote* pclGetCible() override;
  double dGetEchelleY() override { return m_dEchelleY; }
  void* pclGetSupport() override { return m_pclSupport; }
  BOOL bGetOrigine(int32_t anOrigine[2]) override;
  uint32_t nGetOption(int n) override { return n == 1 ? m_nOption1 : n == 2 ? 1 : 0; }
  void SetOption(int n, uint32_t nValeur) override {
    if (n == 1) m_nOption1 = nValeur;
  }
  BOOL bGetEchelle(int, double* pdX, double* pdY) override;

  // The target (one reference taken, the previous one released) and the destination.
  void SetCible(ISurfaceHote* pclCible, const RECT& rc);
  BOOL bSansVM() const { return m_bSansVM; }
  void SetEchelles(double dX, double dY) {
    m_dEchelleX = dX;
    m_dEchelleY = dY;
  }

 private:
  ~CSupportDessinGraphePRN();
  std::atomic<uint32_t> m_nCompte{1};
  ISurfaceHote* m_pclCible = nullptr;
  RECT m_rect{0, 0, 0, 0};
  double m_dEchelleX = 1.0;
  double m_dEchelleY = 1.0;
  uint32_t m_nOption1 = 0;
  void* m_pclSupport;
  BOOL m_bSansVM = FALSE;
};
