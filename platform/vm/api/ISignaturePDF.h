// The typed interface of a "pdfSignature" value (36 operations): the certificate, seven settings,
// the visible rectangle's four coordinates, the text, the image and the frame object. The print
// engine reads a signature through it; the meaning of the settings and coordinates is the
// engine's.
#pragma once
#include <cstdint>

#include "platform/vm/api/IInterfaceComposante.h"

class CKLMemoImage;

class ISignaturePDF : public IInterfaceComposante {
 public:
  // 9: the certificate's typed interface with one reference for the caller, or null
  virtual IInterfaceComposante* pclGetCertificat() = 0;
  virtual void SetValeur1(int32_t n) = 0;          // 10
  virtual int32_t nGetValeur1() = 0;               // 11
  virtual void SetValeur2(int32_t n) = 0;          // 12
  virtual int32_t nGetValeur2() = 0;               // 13
  virtual void SetCoordonnee1(double d) = 0;       // 14
  virtual double dGetCoordonnee1() = 0;            // 15
  virtual void SetCoordonnee2(double d) = 0;       // 16
  virtual double dGetCoordonnee2() = 0;            // 17
  virtual void SetCoordonnee3(double d) = 0;       // 18
  virtual double dGetCoordonnee3() = 0;            // 19
  virtual void SetCoordonnee4(double d) = 0;       // 20
  virtual double dGetCoordonnee4() = 0;            // 21
  // 22: from zero-terminated characters; null or empty gives an empty text
  virtual void SetTexte(const WCHAR* pszTexte) = 0;
  // 23: the text, never null (the shared empty text when there is none)
  virtual const WCHAR* pszGetTexte() = 0;
  virtual void SetValeur3(int32_t n) = 0;          // 24
  virtual int32_t nGetValeur3() = 0;               // 25
  virtual void SetValeur4(int32_t n) = 0;          // 26
  virtual int32_t nGetValeur4() = 0;               // 27
  // 28: the image with one reference for the caller
  virtual CKLMemoImage* pclGetImage() = 0;
  // 29: the frame object's component part with one reference for the caller
  virtual IObjetComposante* pclGetObjet2() = 0;
  virtual void SetValeur5(int32_t n) = 0;          // 30
  virtual int32_t nGetValeur5() = 0;               // 31
  virtual void SetValeur6(int32_t n) = 0;          // 32
  virtual int32_t nGetValeur6() = 0;               // 33
  virtual void SetValeur7(int32_t n) = 0;          // 34
  virtual int32_t nGetValeur7() = 0;               // 35

 protected:
  ~ISignaturePDF() = default;
};
