// A value of the language type "pdfSignature": a certificate (a host "Certificat" object), seven
// settings, four coordinates, a text, an image and a frame object. The host holds it through its
// generic and component parts; the print engine reads it through ISignaturePDF.
#pragma once
#include <cstdint>

#include "foundation/objects/CObjetComposante.h"
#include "foundation/strings/CXYString.h"
#include "platform/vm/api/ISignaturePDF.h"

class CKLMemoImage;
class CObjetCadreConvPrn;
class CTypeVM;

// The host's handle of the type "pdfSignature", given by the type's SetType entry.
extern CTypeVM* g_pclTypeSignaturePDF;

class CSignaturePDF final : public CObjetComposante, public ISignaturePDF {
 public:
  // A new value with one reference, or null when memory is short. pContexte: the host record of
  // the call (word 2 its VM); the word is passed on and not read.
  static CSignaturePDF* pclCree(void* pContexte, uintptr_t nMot);
  CSignaturePDF(void* pContexte, uintptr_t nMot);
  ~CSignaturePDF() override;

  // Every field back to its value after creation: no certificate, no text, a new image and a
  // new frame object.
  void InitDepuisArguments(void* pContexte, uintptr_t nMot);
  // Copies another value into this one.
  void Copie(void* pContexte, uintptr_t nMot, const CSignaturePDF& clSource);
  // The certificate part of a copy: the destination certificate (rpclDestination) takes the
  // source certificate's value in a new host object, or a blank value when the source has none.
  static void CopieCertificat(IInterfaceComposante*& rpclDestination, void* pContexte, uintptr_t nMot,
                              IInterfaceComposante* pclSource);
  // The certificate for the member getter, made on first read when the context has a VM; one
  // reference for the caller, or null.
  IInterfaceComposante* pclGetCertificatHote(STContextePropriete* pstContexte);
  // The image takes a copy of another image value (nothing for null).
  void SetImage(uintptr_t nMot1, uintptr_t nMot2, const CKLMemoImage* pclImage);

  // --- the counting operations of all three parts ---------------------------------------------
  uint32_t AddRef() override { return CObjetComposante::AddRef(); }
  uint32_t Release() override { return CObjetComposante::Release(); }
  IObjetBase* pclGetObjetBase() override { return CObjetComposante::pclGetObjetBase(); }

  // --- IObjetComposante -----------------------------------------------------------------------
  void* pclGetObjet() override { return this; }
  CTypeVM* pclGetTypeHote() override { return g_pclTypeSignaturePDF; }
  IInterfaceComposante* pclGetInterfaceTypee() override { return static_cast<ISignaturePDF*>(this); }
  // Copies another "pdfSignature" value (nothing for any other object).
  void CopieDe(void* pContexte, uintptr_t nMot, IObjetComposante* pclAutre) override;

  // --- ISignaturePDF --------------------------------------------------------------------------
  IObjetComposante* pclGetObjetComposante() override { return this; }
  IObjetComposante* pclGetComposante() override { return pclGetIObjetComposante(); }
  IInterfaceComposante* pclGetCertificat() override;
  void SetValeur1(int32_t n) override { m_nValeur1 = n; }
  int32_t nGetValeur1() override { return m_nValeur1; }
  void SetValeur2(int32_t n) override { m_nValeur2 = n; }
  int32_t nGetValeur2() override { return m_nValeur2; }
  void SetCoordonnee1(double d) override { m_dCoordonnee1 = d; }
  double dGetCoordonnee1() override { return m_dCoordonnee1; }
  void SetCoordonnee2(double d) override { m_dCoordonnee2 = d; }
  double dGetCoordonnee2() override { return m_dCoordonnee2; }
  void SetCoordonnee3(double d) override { m_dCoordonnee3 = d; }
  double dGetCoordonnee3() override { return m_dCoordonnee3; }
  void SetCoordonnee4(double d) override { m_dCoordonnee4 = d; }
  double dGetCoordonnee4() override { return m_dCoordonnee4; }
  void SetTexte(const WCHAR* pszTexte) override;
  const WCHAR* pszGetTexte() override;
  void SetValeur3(int32_t n) override { m_nValeur3 = n; }
  int32_t nGetValeur3() override { return m_nValeur3; }
  void SetValeur4(int32_t n) override { m_nValeur4 = n; }
  int32_t nGetValeur4() override { return m_nValeur4; }
  CKLMemoImage* pclGetImage() override;
  IObjetComposante* pclGetObjet2() override;
  void SetValeur5(int32_t n) override { m_nValeur5 = n; }
  int32_t nGetValeur5() override { return m_nValeur5; }
  void SetValeur6(int32_t n) override { m_nValeur6 = n; }
  int32_t nGetValeur6() override { return m_nValeur6; }
  void SetValeur7(int32_t n) override { m_nValeur7 = n; }
  int32_t nGetValeur7() override { return m_nValeur7; }

  // The value whose component part this is, or null for any other object.
  static CSignaturePDF* pclDepuisComposante(IObjetComposante* pclComposante);

 private:
  IInterfaceComposante* m_pclCertificat = nullptr;  // one reference
  int32_t m_nValeur1 = 0;
  int32_t m_nValeur2 = 1;
  double m_dCoordonnee1 = 0.0;
  double m_dCoordonnee2 = 0.0;
  double m_dCoordonnee3 = 0.0;
  double m_dCoordonnee4 = 0.0;
  CXYString<WCHAR> m_sTexte;
  int32_t m_nValeur3 = 0;
  int32_t m_nValeur4 = 0;
  CKLMemoImage* m_pclImage = nullptr;       // one reference
  CObjetCadreConvPrn* m_pclCadre = nullptr;  // one reference
  int32_t m_nValeur6 = 0;
  int32_t m_nValeur5 = 0;
  int32_t m_nValeur7 = 1;
};
