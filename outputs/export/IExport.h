// The second interface of the exports: a styled element, and device units turned into page
// units (in place).
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class IExport {
 public:
  virtual void vAjouteElementStyle(const WCHAR* pszContenu) = 0;
  // Two device-unit coordinates x, y.
  virtual void vConvertitPoint(int32_t anPoint[2]) = 0;
  // Four device-unit coordinates left, top, right, bottom.
  virtual void vConvertitRectangle(int32_t anRect[4]) = 0;

 protected:
  ~IExport() = default;
};
