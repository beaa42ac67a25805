/*
 * Stores one value at a time in a union whose tag decides how it is read and released. Every store
 * first calls Libere, then writes the value and its tag, so the slot never holds two values. Texts
 * and buffers are malloc blocks, barcode records and counted texts are made with new, and objects
 * and elements are held by reference count.
 */
#include "outputs/commands/CParamCmd.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "outputs/elements/IPrnElement.h"

namespace {

template <typename T>
T* pDuplique(const T* pszTexte) {
  // Counts characters, not bytes, so the same code serves both text widths; the extra one below
  // carries the terminator.
  size_t n = 0;
  while (pszTexte[n] != 0) ++n;
  T* pCopie = static_cast<T*>(std::malloc((n + 1) * sizeof(T)));
  if (pCopie != nullptr) std::memcpy(pCopie, pszTexte, (n + 1) * sizeof(T));
  return pCopie;
}

}  // namespace

void CParamCmd::StockeEntier(int32_t n) {
  Libere();
  m_valeur.an[0] = n;
  m_eTag = PARAM_ENTIER;
}

void CParamCmd::StockeDeuxMots(int32_t n1, int32_t n2) {
  Libere();
  m_valeur.an[0] = n1;
  m_valeur.an[1] = n2;
  m_eTag = PARAM_DEUXMOTS;
}

void CParamCmd::StockeDouble(double d) {
  Libere();
  m_valeur.d = d;
  m_eTag = PARAM_DOUBLE;
}

BOOL CParamCmd::bStockeTexte(const WCHAR* pszTexte) {
  Libere();
  // The tag is set before the copy is tried: after a failed allocation the slot counts as taken
  // and holds null, which Libere can free harmlessly.
  m_eTag = PARAM_TEXTE;
  if (pszTexte == nullptr) return TRUE;
  m_valeur.p = pDuplique(pszTexte);
  return m_valeur.p != nullptr;
}

BOOL CParamCmd::bStockeTexteA(const char* pszTexte) {
  Libere();
  m_eTag = PARAM_TEXTEA;
  if (pszTexte == nullptr) return TRUE;
  m_valeur.p = pDuplique(pszTexte);
  return m_valeur.p != nullptr;
}

BOOL CParamCmd::bStockeBuffer(CZVBuffer& clBuffer) {
  Libere();
  m_eTag = PARAM_BUFFER;
  // A pending decode has to run before the size is read. If it fails, the slot keeps the buffer
  // tag with a null block, which pGetOctetsBuffer reports as 0 bytes.
  if (clBuffer.bDecodeEnAttente() && !clBuffer.Decode()) return FALSE;
  uint32_t nTaille = clBuffer.nGetTaille();
  // The block starts with its own 4-byte count, so 10 bytes of data take 14.
  auto* pBloc = static_cast<uint8_t*>(std::malloc(sizeof(uint32_t) + nTaille));
  if (pBloc == nullptr) return FALSE;
  std::memcpy(pBloc, &nTaille, sizeof(uint32_t));
  if (nTaille > 0) std::memcpy(pBloc + sizeof(uint32_t), clBuffer.pGetDonnees(), nTaille);
  m_valeur.p = pBloc;
  return TRUE;
}

const uint8_t* CParamCmd::pGetOctetsBuffer(uint32_t* pnTaille) const {
  if (m_eTag != PARAM_BUFFER || m_valeur.p == nullptr) {
    *pnTaille = 0;
    return nullptr;
  }
  const auto* pBloc = static_cast<const uint8_t*>(m_valeur.p);
  std::memcpy(pnTaille, pBloc, sizeof(uint32_t));
  // The pointer leads into the slot's block and is valid only until the slot is released or stored
  // into again.
  return pBloc + sizeof(uint32_t);
}

void CParamCmd::StockeObjetCompte(IAddRefRelease* pclObjet) {
  Libere();
  if (pclObjet != nullptr) pclObjet->AddRef();
  m_valeur.p = pclObjet;
  m_eTag = PARAM_OBJETCOMPTE;
}

void CParamCmd::StockeElement(IPrnElement* pclElement) {
  Libere();
  if (pclElement != nullptr) pclElement->AddRef();
  m_valeur.p = pclElement;
  m_eTag = PARAM_ELEMENT;
}

BOOL CParamCmd::bStockeCodeBarre(const CParamCodeBarre* pclParam) {
  Libere();
  m_eTag = PARAM_CODEBARRE;
  if (pclParam == nullptr) return TRUE;
  auto* pclCopie = new (std::nothrow) CParamCodeBarre();
  if (pclCopie == nullptr) return FALSE;
  pclCopie->vCopieDe(pclParam);
  m_valeur.p = pclCopie;
  return TRUE;
}

BOOL CParamCmd::bStockeTexteLongueur(const void* pTexte, uint32_t nOctets) {
  Libere();
  m_eTag = PARAM_TEXTELONGUEUR;
  // A null text becomes an empty buffer whatever length was passed.
  auto* pclBloc = new (std::nothrow) CSimpleBuffer(pTexte, pTexte != nullptr ? nOctets : 0);
  m_valeur.p = pclBloc;
  return pclBloc != nullptr;
}

void CParamCmd::Libere() {
  void* p = m_valeur.p;
  // The value is an untyped pointer, so each case must cast to the type its store used and release
  // it by the matching means.
  switch (m_eTag) {
    case PARAM_TEXTE:
    case PARAM_BUFFER:
    case PARAM_TEXTEA:
      std::free(p);
      break;
    case PARAM_OBJETCOMPTE:
      if (p != nullptr) static_cast<IAddRefRelease*>(p)->Release();
      break;
    case PARAM_ELEMENT:
      if (p != nullptr) static_cast<IPrnElement*>(p)->Release();
      break;
    case PARAM_CODEBARRE:
      delete static_cast<CParamCodeBarre*>(p);
      break;
    case PARAM_TEXTELONGUEUR:
      delete static_cast<CSimpleBuffer*>(p);
      break;
    default:
      break;
  }
  // Clearing the value and the tag makes a second call harmless, such as the one from the
  // destructor.
  m_valeur = {};
  m_eTag = PARAM_LIBRE;
}
