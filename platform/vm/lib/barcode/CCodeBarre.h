// The stand-in host's barcode object "CodeBarre": zint encodes the value in the symbology of the
// barcode type, and its error text is the reason of a refusal.
#pragma once
#include <atomic>
#include <string>

#include "platform/vm/api/ICodeBarre.h"

namespace klvm {

class CVMPrincipal;

class CCodeBarre final : public ICodeBarreHote {
 public:
  uint32_t AddRef() override;
  uint32_t vLibere() override;
  int nVerifie(int nType, const WCHAR* pszValeur) override;
  const WCHAR* pszGetErreur() const override { return m_sErreur.c_str(); }
  // Reads a CValeurCodeBarre; any other object is refused.
  int nLitCodeBarre(IAddRefRelease* pclObjet, IVM* pclContexte, int* pnType, const WCHAR** ppszValeur) override;

  // zint's symbology for a type code, 0 for none.
  static int nSymbologie(int nType);

 private:
  ~CCodeBarre() = default;

  std::atomic<uint32_t> m_nCompte{1};
  std::u16string m_sErreur;
};

// Registers "CodeBarre" (kind 1, module 40) as a class and as a proxy of interface version 8.
void EnregistreCodeBarre(CVMPrincipal& clPrincipal);

}  // namespace klvm
