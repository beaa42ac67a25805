// Device descriptions: CInfoDC keeps the page size and the mode word, CInfoScreenDC adds the
// margins of the screen surface's virtual page of 150 dots per inch.
#pragma once
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>

#include "outputs/devices/IInfoDC.h"
#include "platform/win/WinMath.h"

class IOutputJob;

class CInfoDC : public IInfoDC {
 public:
  // Width, height, reduced flag and mode word come from the source when there is one.
  CInfoDC(IOutputJob* pclJob, IInfoDC* pclSource);
  CInfoDC(const CInfoDC&) = delete;
  CInfoDC& operator=(const CInfoDC&) = delete;

  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t vRelease() override;
  int nReserve3() override { return 0; }
  CInfoScreenDC* pGetInfoDC() override { return nullptr; }
  double dGetMargeHautMm() override { return dUniteVersMm(nGetMargeHaut(), 0); }
  double dGetMargeBasMm() override { return dUniteVersMm(nGetMargeBas(), 0); }
  double dGetMargeGaucheMm() override { return dUniteVersMm(nGetMargeGauche(), 1); }
  double dGetMargeDroiteMm() override { return dUniteVersMm(nGetMargeDroite(), 1); }
  double dGetEchelle() override { return 1.0; }
  double dGetHauteurUtileMm() override { return dGetHauteurUtileMmCalc(); }
  double dGetLargeurUtileMm() override { return dGetLargeurUtileMmCalc(); }
  void vEffaceMode() override { m_nMode = 0; }
  void vReserve32() override {}

  IOutputJob* pGetJob() const { return m_pclJob; }
  // Whether the job lays out a report for a destination other than 11: then the device has no
  // reduced page and no non-printable offset.
  bool bPageEntiere() const;

  IOutputJob* m_pclJob;
  int32_t m_nLargeur = 0;
  int32_t m_nHauteur = 0;
  // set by the recording thread while the worker may be reading it for the page being drawn
  std::atomic<BOOL> m_bReduit{0};
  int32_t m_nMode = 0;

 protected:
  virtual ~CInfoDC() = default;

 private:
  std::atomic<uint32_t> m_nCompte{1};
};

// Final, and its conversions defined here: an export converts every field's lengths, and the
// callers that hold the screen description get them as direct, inlined calls.
class CInfoScreenDC final : public CInfoDC {
 public:
  static constexpr int RESOLUTION = 150;
  static constexpr int DECALAGE = 10;  // non-printable offset and default margin, device units

  CInfoScreenDC(IOutputJob* pclJob, IInfoDC* pclSource);

  IInfoDC* pDuplique() override;
  CInfoScreenDC* pGetInfoDC() override { return this; }
  int nGetMargeHaut() override { return m_nMargeHaut; }
  int nGetMargeBas() override { return m_nMargeBas; }
  int nGetMargeGauche() override { return m_nMargeGauche; }
  int nGetMargeDroite() override { return m_nMargeDroite; }
  int nGetHauteurUtile() override { return m_nHauteur - m_nMargeHaut - m_nMargeBas; }
  int nGetLargeurUtile() override { return m_nLargeur - m_nMargeGauche - m_nMargeDroite; }
  int nGetResolutionX() override { return RESOLUTION; }
  int nGetResolutionY() override { return RESOLUTION; }
  int nMmVersUnite(int nAxe, double dMm) override { return nArrondiUnites(nMicrons(dMm), nResolution(nAxe)); }
  double dUniteVersMm(int nUnites, int nAxe) override { return nUnites * 25400.0 / nResolution(nAxe) / 1000.0; }
  int nPointsVersUniteY(int nPoints) override {
    if (m_nMode == 0) return MulDiv(nGetResolutionY(), nPoints, 72);
    return static_cast<int>(static_cast<float>(nGetResolutionY() * nPoints) / POINTS_PAR_POUCE_MODE);
  }
  int nPointsVersUniteX(int nPoints) override { return nPointsVersUniteY(nPoints); }
  int nGetLargeur() override { return m_bReduit ? nGetLargeurReduite() : m_nLargeur; }
  int nGetHauteur() override { return m_bReduit ? nGetHauteurReduite() : m_nHauteur; }
  int nGetLargeurReduite() override { return bPageEntiere() ? m_nLargeur : m_nLargeur - DECALAGE; }
  int nGetHauteurReduite() override { return bPageEntiere() ? m_nHauteur : m_nHauteur - DECALAGE; }
  int nGetDecalageX() override { return nDecalage(); }
  int nGetDecalageY() override { return nDecalage(); }
  void vSetMargesMm(double dHaut, double dBas, double dGauche, double dDroite) override;
  double dGetLargeurUtileMmCalc() override { return dUniteVersMm(m_nLargeur - m_nMargeDroite - m_nMargeGauche, 1); }
  double dGetHauteurUtileMmCalc() override { return dUniteVersMm(m_nHauteur - m_nMargeBas - m_nMargeHaut, 0); }

  void vMargesParDefaut();
  int nMicronsVersUnite(int nMicrons, int nAxe);

  // What the conversions and the usable sizes follow besides their arguments: descriptions in
  // the same state convert alike.
  struct STEtatConversions {
    int32_t nMode = 0, nLargeur = 0, nHauteur = 0, nMargeHaut = 0, nMargeBas = 0, nMargeGauche = 0, nMargeDroite = 0;
    bool operator==(const STEtatConversions&) const = default;
  };
  STEtatConversions stEtatConversions() const {
    return {m_nMode, m_nLargeur, m_nHauteur, m_nMargeHaut, m_nMargeBas, m_nMargeGauche, m_nMargeDroite};
  }

  int32_t m_nMargeHaut = 0;
  int32_t m_nMargeBas = 0;
  int32_t m_nMargeGauche = 0;
  int32_t m_nMargeDroite = 0;

 private:
  // Single-precision divisor of the point conversion while a mode word is set.
  static constexpr float POINTS_PAR_POUCE_MODE = 67.57116f;

  // Micrometres to device units; an exact half goes down.
  static int nArrondiUnites(double dMicrons, int nResolution) {
    const double x = dMicrons * nResolution / 25400.0;
    const double dBas = std::floor(x);
    return static_cast<int>(x - dBas > 0.5 ? dBas + 1 : dBas);
  }
  // A value past the integer range cannot come from the print functions; one that still does
  // (NaN, infinite) saturates instead of being converted with undefined behaviour.
  static int nMicrons(double dMm) {
    const double d = dMm * 1000.0;
    if (!(d > double(INT_MIN))) return d != d ? 0 : INT_MIN;
    return d < double(INT_MAX) ? static_cast<int>(d) : INT_MAX;
  }
  int nDecalage() { return m_bReduit || bPageEntiere() ? 0 : DECALAGE; }
  int nResolution(int nAxe) { return nAxe ? nGetResolutionX() : nGetResolutionY(); }
};
