// What printer settings need of their drawing surface: its kind, its paper and orientation, its
// device description (non-printable offsets, reduced page size, page rectangle) and the document
// and page pass-through. The drawing surfaces of the outputs implement it.
#pragma once
#include "platform/win/WinTypes.h"

class COutputDC;

class IPrinterSurface {
 public:
  // Surface kinds that take paper and orientation from the settings.
  static constexpr int KIND_SCREEN = 4;
  static constexpr int KIND_SCREEN_2 = 5;

  virtual ~IPrinterSurface() = default;

  virtual int nGetType() const = 0;             // surface kind
  virtual HANDLE hGetHandle() const = 0;        // handle word of the surface
  virtual BOOL bCreeInfoDC(int nPage) = 0;      // (re)creates the device description
  virtual void SetPapier(int nFormat) = 0;      // paper index (a row of the paper table), applied by bAppliquePapier
  virtual BOOL bAppliquePapier(int nPapier, int nMot, int nFlag) = 0;
  virtual void vSetOrientation(int nOrientation) = 0;  // 1 portrait, 0 landscape
  virtual BOOL bFinDocument() = 0;
  virtual BOOL bAbandonneDocument() = 0;
  virtual BOOL bDebutPage(int a, int b) = 0;
  virtual BOOL bFinPage(int a, int b) = 0;
  virtual void vReinitialiseInfoDC(int a, int b) = 0;
  // Page rectangle: two words passed through, then top, bottom, left, right in mm (-1.0 keeps).
  virtual void vSetMarges(int a, int b, double dHaut, double dBas, double dGauche, double dDroite) = 0;
  // Non-printable offsets of the device in mm; 0.0 without a device description.
  virtual double dGetDecalageXMm() const = 0;
  virtual double dGetDecalageYMm() const = 0;
  virtual BOOL bGetTailleReduite() const = 0;
  virtual void vSetTailleReduite(BOOL bReduite) = 0;
  virtual void vRafraichitInfoDC(int nValeur) = 0;
  virtual void vMarqueModifiee() = 0;
  // The output's drawing surface this is, or null: asked at every length converted, so it is a
  // virtual answer rather than a cast.
  virtual COutputDC* pclGetOutputDC() { return nullptr; }

  // The paper format becomes the paper-table row with that Windows code, then is applied.
  // A code without a row leaves the surface's paper as it is: row -1 would index no format.
  void vSetPapierWindows(int nCodeWindows);

  bool bAccepteReglages() const { return nGetType() == KIND_SCREEN || nGetType() == KIND_SCREEN_2; }
};

// The output that owns a settings object: whether it is the job's measuring output, and the
// surface that the settings open on it.
class IPrinterSettingsOwner {
 public:
  virtual bool bEstCalcul() const = 0;
  virtual IPrinterSurface* pclCreeSurface() = 0;

 protected:
  ~IPrinterSettingsOwner() = default;
};
