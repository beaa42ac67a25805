// Device descriptions: CInfoDC keeps the page size and the mode word, CInfoScreenDC adds the
// margins of the screen surface's virtual page of 150 dots per inch.
#pragma once
#include <atomic>
#include <cstdint>

#include "outputs/devices/IInfoDC.h"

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

class CInfoScreenDC : public CInfoDC {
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
  int nMmVersUnite(int nAxe, double dMm) override;
  double dUniteVersMm(int nUnites, int nAxe) override;
  int nPointsVersUniteY(int nPoints) override;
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

  int32_t m_nMargeHaut = 0;
  int32_t m_nMargeBas = 0;
  int32_t m_nMargeGauche = 0;
  int32_t m_nMargeDroite = 0;

 private:
  int nDecalage() { return m_bReduit || bPageEntiere() ? 0 : DECALAGE; }
  int nResolution(int nAxe) { return nAxe ? nGetResolutionX() : nGetResolutionY(); }
};
