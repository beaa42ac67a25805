// What an image memo asks of the objects that can give it the bytes of its image: a loader that
// reads a named file for it (the caller's host context), and counted objects that produce the
// bytes of an image they hold (an image source of the language, or another host object).
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CXError;

// Where the bytes of an image go: the receiver copies them; 0 when it cannot keep them.
class IRecepteurOctets {
 public:
  virtual BOOL bRecoit(const void* pOctets, uint32_t nOctets) = 0;

 protected:
  ~IRecepteurOctets() = default;
};

class IChargeurImage {
 public:
  // The whole content of the named file, handed to the receiver; 0 when it cannot be read (the
  // reason goes to the error object).
  virtual BOOL bLitFichier(const WCHAR* pszNom, IRecepteurOctets& clRecepteur, uintptr_t nMot,
                           CXError* pclErreur) = 0;

 protected:
  ~IChargeurImage() = default;
};

class ISourceImage {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // The bytes of the image (PNG, JPEG, GIF ...), handed to the receiver; 0 when there are none.
  virtual BOOL bGetOctets(IRecepteurOctets& clRecepteur) = 0;

 protected:
  ~ISourceImage() = default;
};
