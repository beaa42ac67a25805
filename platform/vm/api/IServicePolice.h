// The host's font service: it makes test fonts that realise a LOGFONTW and tell which face the
// system actually gave for it.
#pragma once
#include "platform/win/WinGdi.h"
#include "platform/win/WinTypes.h"

// A counted font object.
class IPoliceTest {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Realises the font that the description asks for.
  virtual void vSetLogFont(const LOGFONTW* pstLogFont) = 0;
  // The face name of the font realised last (argument 0); an empty text before any.
  virtual const WCHAR* pszGetNomFace(int nReserve) = 0;

 protected:
  ~IPoliceTest() = default;
};

class IServicePolice {
 public:
  // A new font object with one reference for the caller, or null.
  virtual IPoliceTest* pclCreePoliceTest() = 0;

 protected:
  ~IServicePolice() = default;
};
