// Drawing surfaces of the printer settings: COutputDC holds the host drawing surface of the page
// and the device description; CScreenDC is the only surface of this platform, a virtual page of
// 150 dots per inch whose picture is a host surface made by the painter. Document and page
// operations succeed without work: the exports carry the real output.
//
// Positions are given and answered in millimetres from the top-left corner of the printable
// area and kept in device units from the page corner.
#pragma once
#include <cstdint>
#include <mutex>

#include "outputs/settings/IPrinterSurface.h"
#include "platform/win/WinGdi.h"

class CCmd;
class CImageExt;
class CInfoScreenDC;
class COutput;
class CParamCodeBarre;
class IInfoDC;
class IOutputJob;
class IPrnElement;
class ISurfaceHote;

class COutputDC : public IPrinterSurface {
 public:
  COutputDC(IOutputJob* pclJob, COutput* pclSortie);
  COutputDC(const COutputDC&) = delete;
  COutputDC& operator=(const COutputDC&) = delete;
  ~COutputDC() override;

  // --- surface operations -----------------------------------------------------------------------
  BOOL bCreeInfoDC(int) override { return 0; }
  COutputDC* pclGetOutputDC() final { return this; }
  void vSetOrientation(int) override {}
  virtual double dSetPositionX(double dX, BOOL bDepassement) = 0;
  virtual double dSetPositionY(double dY, BOOL bDepassement) = 0;
  virtual int nGetPositionX() = 0;
  virtual int nGetPositionY() = 0;
  virtual BOOL bDebutDocument() = 0;
  virtual void vSauvePosition() = 0;
  virtual void vRestaurePosition() = 0;
  virtual void vSetPositionDepuisInfo() = 0;
  BOOL bAppliquePapier(int, int, int) override { return 0; }
  // MulDiv(value, 1440, resolution): the second resolution when the axis flag is set.
  virtual int nUniteVersTwips(int nValeur, int nAxe);
  virtual void vMetriquesTexte(TEXTMETRICW*, int) {}
  // The job, or with the flag while a report is laid out, the layout engine's page entry.
  virtual uintptr_t pGetJob(int nIndice, BOOL bPage);
  void vReinitialiseInfoDC(int a, int b) override;
  virtual void vDebutLigne(int nY) = 0;
  // Hand-offs of the printer output that draw nothing on this platform.
  virtual void vReserve22(CCmd*, IPrnElement*, int, int) {}
  virtual void vReserve37(CImageExt*, int) {}
  virtual BOOL bReserve40(int) { return 1; }
  virtual int nReserve41(void*, CParamCodeBarre*) { return 0; }
  virtual void vReserve44(COLORREF, const RECT&) {}
  virtual void vReserve45(int, COLORREF, const RECT&) {}
  virtual void vReserve54(CCmd*) {}

  // --- what the printer settings reach -------------------------------------------------------
  int nGetType() const override { return m_nGenre; }
  HANDLE hGetHandle() const override { return m_pclSurfaceHote; }
  void SetPapier(int) override {}
  // Top, bottom, left, right in mm (-1.0 keeps); with the flag the position moves to the start
  // of the line at the top margin.
  void vSetMarges(int nMot, int bDebutLigne, double dHaut, double dBas, double dGauche, double dDroite) override;
  double dGetDecalageXMm() const override;
  double dGetDecalageYMm() const override;
  BOOL bGetTailleReduite() const override;
  void vSetTailleReduite(BOOL bReduite) override;
  void vRafraichitInfoDC(int) override;
  void vMarqueModifiee() override { m_nModifie = 1; }

  void vMetriquesTexteVerrou(TEXTMETRICW* ptm);
  ISurfaceHote* pGetSurfaceHote() const { return m_pclSurfaceHote; }
  // The object text metrics are read from, or null.
  void SetObjetDessin(ISurfaceHote* pclObjet) { m_pclObjetDessin = pclObjet; }
  IInfoDC* pGetInfoDC() const { return m_pclInfoDC; }
  CInfoScreenDC* pGetInfoEcran() const;
  COutput* pGetSortie() const { return m_pclSortie; }
  std::recursive_mutex& GetVerrou() { return m_csSurface; }

 protected:
  void __LibereSurfaceHote();

  ISurfaceHote* m_pclSurfaceHote = nullptr;
  ISurfaceHote* m_pclObjetDessin = nullptr;
  IInfoDC* m_pclInfoDC = nullptr;
  std::recursive_mutex m_csSurface;
  int m_nGenre = 0;
  int m_nModifie = 0;
  IOutputJob* m_pclJob;
  COutput* m_pclSortie;
};

class CScreenDC : public COutputDC {
 public:
  static constexpr int GENRE = KIND_SCREEN;
  static constexpr int PORTRAIT = 1;
  static constexpr int PAYSAGE = 0;

  CScreenDC(IOutputJob* pclJob, COutput* pclSortie);

  BOOL bCreeInfoDC(int nPage) override;
  void vSetOrientation(int nOrientation) override;
  double dSetPositionX(double dX, BOOL bDepassement) override;
  double dSetPositionY(double dY, BOOL bDepassement) override;
  int nGetPositionX() override;
  int nGetPositionY() override;
  BOOL bDebutDocument() override { return 1; }
  BOOL bFinDocument() override { return 1; }
  BOOL bAbandonneDocument() override { return 1; }
  BOOL bDebutPage(int, int) override { return 1; }
  BOOL bFinPage(int, int) override { return 1; }
  void vSauvePosition() override;
  void vRestaurePosition() override;
  void vSetPositionDepuisInfo() override;
  // Remakes the host surface at the size of the paper format in the orientation. 0 (and nothing
  // changed) without a device description or for a format outside the paper table.
  BOOL bAppliquePapier(int nPapier, int nMot, int nFlag) override;
  void vMetriquesTexte(TEXTMETRICW* ptm, int nMot) override;
  void vReinitialiseInfoDC(int a, int b) override;
  void vDebutLigne(int nY) override;
  void SetPapier(int nFormat) override { m_nFormatPapier = nFormat; }
  virtual int nGetResolutionX();
  virtual int nGetResolutionY();

  void vSetOrientationWindows(int nCode, int) { vSetOrientation(nCode == 1 ? PORTRAIT : PAYSAGE); }
  static int nFormatDepuisCodeWindows(int nCode);
  int nGetFormatPapier() const { return m_nFormatPapier; }
  int nGetOrientation() const { return m_nOrientation; }

 private:
  // Clamped to the right (or bottom) margin unless overflow is allowed; answers mm.
  double __dSetPosition(double dMm, BOOL bDepassement, int nAxe, int32_t& nPosition);

  int m_nFormatPapier = 2;  // A4
  int m_nOrientation = PORTRAIT;
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nXSauve = 0;
  int32_t m_nYSauve = 0;
};
