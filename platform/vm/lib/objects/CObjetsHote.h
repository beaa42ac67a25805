// The host's own language objects that library values hold: a certificate ("Certificat"), a
// frame's line ("Trait") and corner ("Coin"). Each is counted, answers its component part and its
// typed interface, and copies the value of another object of its kind.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/vm/api/ICoinHote.h"
#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/api/ITraitHote.h"

class CTypeVM;

namespace klvm {

// The component part and the counting of a host object whose typed interface is TInterface and
// whose value is the record TValeur.
template <typename TInterface, typename TValeur>
class CObjetHoteVM : public IObjetComposante, public TInterface {
 public:
  explicit CObjetHoteVM(CTypeVM* pclType) : m_pclType(pclType) {}
  virtual ~CObjetHoteVM() = default;

  const TValeur& stGetValeur() const { return m_stValeur; }
  TValeur& stGetValeur() { return m_stValeur; }
  uint32_t nGetCompte() const { return m_nCompte.load(); }

  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  IObjetBase* pclGetObjetBase() override { return nullptr; }  // the host's objects have no generic part

  uint32_t nGetVersionComposante() override { return 12; }
  void* pclGetObjet() override { return this; }
  CTypeVM* pclGetTypeHote() override { return m_pclType; }
  IObjetHote* pclGetObjetHote() override { return nullptr; }
  void SetObjetHote(IObjetHote*) override {}
  IObjetComposante* pclGetInterface() override { return this; }
  int nLitValeur(void** ppValeur, CTypeVM* pclType, uintptr_t) override {
    void* p = nLitValeurValide(pclType);
    if (ppValeur != nullptr) *ppValeur = p;
    return p != nullptr ? 1 : 0;
  }
  void* nLitValeurValide(CTypeVM* pclType) override { return pclType != nullptr && pclType == m_pclType ? this : nullptr; }
  BOOL bEstInterface(const void* p) override { return p == static_cast<const IObjetComposante*>(this); }
  int nTransmetHote(uintptr_t*) override { return 0; }
  uint32_t nGetCodeNonGere() override { return CODE_NON_GERE; }
  IInterfaceComposante* pclGetInterfaceTypee() override { return static_cast<TInterface*>(this); }
  // Takes the value of another object of the same kind; anything else is left alone.
  void CopieDe(void*, uintptr_t, IObjetComposante* pclAutre) override {
    if (auto* pclSource = dynamic_cast<CObjetHoteVM*>(pclAutre)) m_stValeur = pclSource->m_stValeur;
  }
  uintptr_t pclCreeObjetHote(uintptr_t, uintptr_t) override { return 0; }
  uintptr_t pclCreeObjetHote2(uintptr_t, uintptr_t, uintptr_t) override { return 0; }
  void Libere() override { Release(); }

  IObjetComposante* pclGetObjetComposante() override { return this; }
  IObjetComposante* pclGetComposante() override {
    AddRef();
    return this;
  }

 protected:
  TValeur m_stValeur{};

 private:
  CTypeVM* m_pclType;
  std::atomic<uint32_t> m_nCompte{1};
};

struct STValeurCertificat {
  std::u16string sSujet;  // empty: a blank certificate
};

class CCertificatHote final : public CObjetHoteVM<IInterfaceComposante, STValeurCertificat> {
 public:
  using CObjetHoteVM::CObjetHoteVM;
};

struct STValeurTrait {
  int32_t nTypeTrait = 1;
  double dEpaisseur = 0.0;
  uint32_t nCouleur = 0;
};

class CTraitHote final : public CObjetHoteVM<ITraitHote, STValeurTrait>, public ICouleurHote {
 public:
  using CObjetHoteVM::CObjetHoteVM;
  IObjetComposante* pclGetProprietaire() const { return m_pclProprietaire; }

  void Reinitialise() override { m_stValeur = {}; }
  int nGetVersionInterface() override { return 2; }
  int32_t nGetTypeTrait() override { return m_stValeur.nTypeTrait; }
  void SetTypeTrait(int32_t n) override { m_stValeur.nTypeTrait = n; }
  double dGetEpaisseur() override { return m_stValeur.dEpaisseur; }
  void SetEpaisseur(double d) override { m_stValeur.dEpaisseur = d; }
  ICouleurHote* pclGetCouleur() override { return this; }
  void SetProprietaire(IObjetComposante* pclCadre) override { m_pclProprietaire = pclCadre; }
  uint32_t nGetValeur() override { return m_stValeur.nCouleur; }
  void SetValeur(uint32_t nCouleur) override { m_stValeur.nCouleur = nCouleur; }

 private:
  IObjetComposante* m_pclProprietaire = nullptr;
};

struct STValeurCoin {
  double dTaille1 = 0.0;
  double dTaille2 = 0.0;
};

class CCoinHote final : public CObjetHoteVM<ICoinHote, STValeurCoin> {
 public:
  using CObjetHoteVM::CObjetHoteVM;
  IObjetComposante* pclGetProprietaire() const { return m_pclProprietaire; }

  void Reinitialise() override { m_stValeur = {}; }
  int nGetVersionInterface() override { return 2; }
  double dGetTaille1() override { return m_stValeur.dTaille1; }
  void SetTaille1(double d) override { m_stValeur.dTaille1 = d; }
  double dGetTaille2() override { return m_stValeur.dTaille2; }
  void SetTaille2(double d) override { m_stValeur.dTaille2 = d; }
  void SetProprietaire(IObjetComposante* pclCadre) override { m_pclProprietaire = pclCadre; }

 private:
  IObjetComposante* m_pclProprietaire = nullptr;
};

// A new object of one of these host types (by the type's full name), one reference for the
// caller; null for another type.
IObjetComposante* pclCreeObjetDeType(CTypeVM* pclType);

}  // namespace klvm
