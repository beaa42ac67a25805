// A host object whose operations language code runs by number. Only the operations registered
// on it run: any other number is refused with the host's error, so code cannot reach an
// operation the object does not offer.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/vm/api/IObjetAppelHote.h"

namespace klvm {

class CObjetOperationsVM final : public IObjetAppelHote, public IOperationsHote {
 public:
  // The error id of a number the object does not offer, and of an operation that failed.
  static constexpr uint32_t ERREUR_OPERATION_INCONNUE = 1040;
  static constexpr uint32_t ERREUR_OPERATION_ECHOUEE = 1041;

  // An operation answers whether it succeeded; on failure it may say why.
  using FnOperation = std::function<bool(std::u16string& sErreur)>;

  CObjetOperationsVM() = default;
  CObjetOperationsVM(const CObjetOperationsVM&) = delete;
  CObjetOperationsVM& operator=(const CObjetOperationsVM&) = delete;

  void EnregistreOperation(int nNumero, FnOperation fnOperation) { m_tabOperations[nNumero] = std::move(fnOperation); }
  uint32_t nGetCompte() const { return m_nCompte.load(); }

  // --- IAddRefRelease: the object lives as long as its owner; the count shows the holds taken
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  // --- IObjetAppelHote
  IOperationsHote* pclGetOperations() override {
    AddRef();
    return this;
  }
  IOperationsHote* pclGetExecutant() override { return this; }
  // --- IOperationsHote
  BOOL bExecuteOperation(int nNumero, uint32_t* pnErreur, const WCHAR** ppszMessage, int nOption) override;

 private:
  std::map<int, FnOperation> m_tabOperations;
  std::u16string m_sErreur;
  std::atomic<uint32_t> m_nCompte{1};
};

}  // namespace klvm
