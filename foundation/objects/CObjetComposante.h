// The component part (IObjetComposante) of the library's language objects: the operations the
// frame objects and the PDF signature values share. A class built on it gives its host type, its
// typed interface and its copy.
#pragma once
#include <cstdint>

#include "foundation/objects/CObjetComposanteBase.h"
#include "platform/vm/api/IObjetComposante.h"

class CObjetComposante : public CObjetComposanteBase, public IObjetComposante {
 public:
  static constexpr uint32_t VERSION_COMPOSANTE = 12;

  // The counting operations of both parts go through the one count.
  uint32_t AddRef() override { return CObjetComposanteBase::AddRef(); }
  uint32_t Release() override { return CObjetComposanteBase::Release(); }
  IObjetBase* pclGetObjetBase() override { return CObjetComposanteBase::pclGetObjetBase(); }
  void Libere() override { CObjetComposanteBase::Release(); }

  // --- IObjetBase -----------------------------------------------------------------------------
  IObjetComposante* pclGetIObjetComposante() override;
  BOOL bEstMemeComposante(IObjetComposante* pclComposante) override;

  // --- IObjetComposante -----------------------------------------------------------------------
  uint32_t nGetVersionComposante() override { return VERSION_COMPOSANTE; }
  void* pclGetObjet() override { return static_cast<CObjetComposante*>(this); }
  IObjetHote* pclGetObjetHote() override { return m_pclObjetHote; }
  void SetObjetHote(IObjetHote* pclObjetHote) override;
  IObjetComposante* pclGetInterface() override { return this; }
  int nLitValeur(void** ppValeur, CTypeVM* pclType, uintptr_t nMot) override;
  void* nLitValeurValide(CTypeVM* pclType) override;
  BOOL bEstInterface(const void* pInterface) override;
  int nTransmetHote(uintptr_t* pnSortie) override;
  uint32_t nGetCodeNonGere() override { return CODE_NON_GERE; }
  uintptr_t pclCreeObjetHote(uintptr_t nMot1, uintptr_t nMot2) override;
  uintptr_t pclCreeObjetHote2(uintptr_t nMot1, uintptr_t nMot2, uintptr_t nMot3) override;

 private:
  // The attached host object, made through the host's type registry on first need.
  IObjetHote* __pclObjetHoteCree(uintptr_t nMot1, uintptr_t nMot2);
};
