// A barcode value of the stand-in host's language: a barcode type and the text to encode. Typed
// values of type 111 hold it with a reference; the host's barcode object reads it.
#pragma once
#include <atomic>
#include <string>

#include "platform/vm/api/IAddRefRelease.h"

namespace klvm {

class CValeurCodeBarre final : public IAddRefRelease {
 public:
  // With one reference for the creator.
  CValeurCodeBarre(int nType, std::u16string sValeur) : m_nType(nType), m_sValeur(std::move(sValeur)) {}
  CValeurCodeBarre(const CValeurCodeBarre&) = delete;
  CValeurCodeBarre& operator=(const CValeurCodeBarre&) = delete;

  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override;
  int nGetType() const { return m_nType; }
  const std::u16string& sGetValeur() const { return m_sValeur; }

 private:
  virtual ~CValeurCodeBarre() = default;

  std::atomic<uint32_t> m_nCompte{1};
  int m_nType;
  std::u16string m_sValeur;
};

}  // namespace klvm
