/*
 * Implements the "pdfSignature" value, which owns a certificate, an image and a frame through
 * counted pointers, next to its plain settings and text. Construction and reinitialisation share
 * InitDepuisArguments, and both copy routes end in Copie. The certificate is a host object made
 * through the VM of the calling context, so it appears on first read or during a copy, not at
 * construction. Remplace is the common step for swapping a counted member without losing or
 * doubling a reference.
 */
#include "host/types/CSignaturePDF.h"

#include <new>

#include "foundation/host/HostServices.h"
#include "foundation/images/CKLMemoImage.h"
#include "foundation/text/TXT.h"
#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/api/IVM.h"
#include "report/model/frames/CObjetCadreConvPrn.h"

CTypeVM* g_pclTypeSignaturePDF = nullptr;

namespace {

// A new host "Certificat" object through the context's VM: its component part with one
// reference, or null.
IObjetComposante* pclCreeCertificat(const void* pContexte, uintptr_t nMot) {
  // The VM comes from the caller's context, as the value keeps none; without one no certificate
  // can be made and callers must accept null.
  IVM* pclVM = OBJET_pclVMDe(pContexte);
  return pclVM != nullptr ? pclVM->pclCreeObjetType(g_pclTypeCertificat, nMot) : nullptr;
}

// Replaces a counted pointer, releasing the previous object.
template <typename T>
void Remplace(T*& rpcl, T* pclNouveau) {
  // Takes over the reference the caller holds and adds none. The equality test keeps the member
  // from being released and then stored again as a dangling pointer.
  if (rpcl == pclNouveau) return;
  if (rpcl != nullptr) rpcl->Release();
  rpcl = pclNouveau;
}

}  // namespace

CSignaturePDF* CSignaturePDF::pclCree(void* pContexte, uintptr_t nMot) {
  return new (std::nothrow) CSignaturePDF(pContexte, nMot);
}

// The member initialisers have already set the three pointers to null, so the first initialisation
// finds nothing to release.
CSignaturePDF::CSignaturePDF(void* pContexte, uintptr_t nMot) { InitDepuisArguments(pContexte, nMot); }

CSignaturePDF::~CSignaturePDF() {
  // The template argument is spelled out because nullptr gives the compiler no type to deduce.
  Remplace<CObjetCadreConvPrn>(m_pclCadre, nullptr);
  m_sTexte.Vide();
  Remplace<IInterfaceComposante>(m_pclCertificat, nullptr);
  Remplace<CKLMemoImage>(m_pclImage, nullptr);
}

CSignaturePDF* CSignaturePDF::pclDepuisComposante(IObjetComposante* pclComposante) {
  return dynamic_cast<CSignaturePDF*>(pclComposante);
}

void CSignaturePDF::InitDepuisArguments(void* pContexte, uintptr_t nMot) {
  Remplace<IInterfaceComposante>(m_pclCertificat, nullptr);
  m_nValeur1 = 0;
  m_dCoordonnee1 = m_dCoordonnee2 = m_dCoordonnee3 = m_dCoordonnee4 = 0.0;
  m_nValeur2 = 1;
  m_sTexte.Vide();
  m_nValeur3 = m_nValeur4 = 0;
  // when memory is short the previous image and frame stay: the value keeps working
  if (auto* pclImage = new (std::nothrow) CKLMemoImage()) {
    // The image gets the member's reference here, whereas the frame below is stored with the one
    // it has from its construction. Both are new objects, so anyone still holding the old image or
    // frame keeps it unchanged.
    pclImage->AddRef();
    Remplace(m_pclImage, pclImage);
  }
  if (auto* pclCadre = new (std::nothrow) CObjetCadreConvPrn(pContexte, nMot)) Remplace(m_pclCadre, pclCadre);
  m_nValeur6 = m_nValeur5 = 0;
  m_nValeur7 = 1;
}

void CSignaturePDF::Copie(void* pContexte, uintptr_t nMot, const CSignaturePDF& clSource) {
  // Needed for more than speed: in a self copy, CopieCertificat would release the certificate and
  // then read from it as the source.
  if (&clSource == this) return;
  CopieCertificat(m_pclCertificat, pContexte, nMot, clSource.m_pclCertificat);
  m_nValeur1 = clSource.m_nValeur1;
  m_nValeur2 = clSource.m_nValeur2;
  m_dCoordonnee1 = clSource.m_dCoordonnee1;
  m_dCoordonnee2 = clSource.m_dCoordonnee2;
  m_dCoordonnee3 = clSource.m_dCoordonnee3;
  m_dCoordonnee4 = clSource.m_dCoordonnee4;
  SetTexte(clSource.m_sTexte.pGetBuffer());
  m_nValeur3 = clSource.m_nValeur3;
  m_nValeur4 = clSource.m_nValeur4;
  // Image and frame are copied by content into the destination's own objects, so the two values
  // never come to share them here. If either side lacks one, that part is skipped.
  if (m_pclImage != nullptr && clSource.m_pclImage != nullptr) m_pclImage->CopieDe(*clSource.m_pclImage);
  if (m_pclCadre != nullptr && clSource.m_pclCadre != nullptr) m_pclCadre->CopieCadre(*clSource.m_pclCadre);
  m_nValeur6 = clSource.m_nValeur6;
  m_nValeur5 = clSource.m_nValeur5;
  m_nValeur7 = clSource.m_nValeur7;
}

// With no certificate on either side nothing happens. If only the destination has one, it is
// blanked in place; if the source has one, a new object replaces the destination's. When the host
// cannot create an object, the destination keeps its old certificate.
void CSignaturePDF::CopieCertificat(IInterfaceComposante*& rpclDestination, void* pContexte, uintptr_t nMot,
                                    IInterfaceComposante* pclSource) {
  if (pclSource == nullptr && rpclDestination == nullptr) return;
  IObjetComposante* pclNouveau = pclCreeCertificat(pContexte, nMot);
  if (pclNouveau == nullptr) return;
  if (pclSource == nullptr) {
    // the destination keeps its certificate object, now holding a blank value
    rpclDestination->pclGetObjetComposante()->CopieDe(pContexte, nMot, pclNouveau);
    pclNouveau->Release();
    return;
  }
  // Asked for before the old certificate is released, so a failure here leaves the destination
  // intact.
  IInterfaceComposante* pclType = pclNouveau->pclGetInterfaceTypee();
  if (pclType == nullptr) {
    pclNouveau->Release();
    return;
  }
  Remplace(rpclDestination, pclType);  // the typed interface carries the creation's reference
  rpclDestination->pclGetObjetComposante()->CopieDe(pContexte, nMot, pclSource->pclGetObjetComposante());
}

// The creation's reference stays with the member and pclGetCertificat adds one for the caller:
// after a first read the new object has two, and each later read adds another. If creation fails,
// the member stays null and the next read tries again.
IInterfaceComposante* CSignaturePDF::pclGetCertificatHote(STContextePropriete* pstContexte) {
  if (m_pclCertificat == nullptr) {
    if (IObjetComposante* pclNouveau = pclCreeCertificat(pstContexte, 0)) {
      m_pclCertificat = pclNouveau->pclGetInterfaceTypee();
      if (m_pclCertificat == nullptr) pclNouveau->Release();
    }
  }
  return pclGetCertificat();
}

IInterfaceComposante* CSignaturePDF::pclGetCertificat() {
  if (m_pclCertificat != nullptr) m_pclCertificat->AddRef();
  return m_pclCertificat;
}

void CSignaturePDF::SetTexte(const WCHAR* pszTexte) { m_sTexte = pszTexte; }

// A null buffer is replaced by the shared empty text. The caller gets a pointer to existing text,
// not a copy to free.
const WCHAR* CSignaturePDF::pszGetTexte() {
  const WCHAR* pszTexte = m_sTexte.pGetBuffer();
  return pszTexte != nullptr ? pszTexte : TXT_pszTexteVide;
}

CKLMemoImage* CSignaturePDF::pclGetImage() {
  if (m_pclImage != nullptr) m_pclImage->AddRef();
  return m_pclImage;
}

// Copies the content and keeps the member's own object. Since pclGetImage hands out that very
// object, assigning a value's image back to itself arrives here with equal pointers and does
// nothing.
void CSignaturePDF::SetImage(uintptr_t, uintptr_t, const CKLMemoImage* pclImage) {
  if (m_pclImage != nullptr && pclImage != nullptr && pclImage != m_pclImage) m_pclImage->CopieDe(*pclImage);
}

IObjetComposante* CSignaturePDF::pclGetObjet2() {
  return m_pclCadre != nullptr ? m_pclCadre->pclGetIObjetComposante() : nullptr;
}

// The dynamic cast gives null for a null pointer or another type of object, which leaves this
// value untouched.
void CSignaturePDF::CopieDe(void* pContexte, uintptr_t nMot, IObjetComposante* pclAutre) {
  if (CSignaturePDF* pclSource = pclDepuisComposante(pclAutre)) Copie(pContexte, nMot, *pclSource);
}
