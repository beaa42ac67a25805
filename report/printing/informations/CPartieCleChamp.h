// What the keys of a field's print informations share from one print of the field to the next:
// the names of its block and its own. A print information keeps it counted with the two numbers
// that change (the report printers started, the field's print count) and writes its key only
// when asked for it, so that a field printed at every record makes no text of its key.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/strings/CTString.h"
#include "platform/win/WinTypes.h"

class CPartieCleChamp {
 public:
  // Null names read as empty ones. One reference for the caller.
  CPartieCleChamp(const WCHAR* pszBloc, const WCHAR* pszChamp);
  CPartieCleChamp(const CPartieCleChamp&) = delete;
  CPartieCleChamp& operator=(const CPartieCleChamp&) = delete;

  void AddRef() { m_nReferences.fetch_add(1, std::memory_order_relaxed); }
  void Release();
  // Whether the names are these (null reads as empty).
  bool bPour(const WCHAR* pszBloc, const WCHAR* pszChamp) const;
  // The key "printers_block_field_count".
  void EcritCle(CTString& sCle, int nImprimeurs, uint32_t nCompte) const;
  // The same key from names given apart.
  static void EcritCle(CTString& sCle, int nImprimeurs, const WCHAR* pszBloc, const WCHAR* pszChamp, uint32_t nCompte);

 private:
  ~CPartieCleChamp() = default;
  static void __EcritCle(CTString& sCle, int nImprimeurs, std::u16string_view sBloc, std::u16string_view sChamp,
                         uint32_t nCompte);

  std::atomic<uint32_t> m_nReferences{1};
  std::u16string m_sBloc;
  std::u16string m_sChamp;
};
