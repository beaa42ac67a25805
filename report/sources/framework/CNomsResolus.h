// What a source works out from an item name that depends only on the name and on the source's own
// name: kept so that the same fields read record after record do not split and compare their
// names again. The layer is still asked every time (its answers follow the current record).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/win/WinTypes.h"

template <class T>
class CNomsResolus {
 public:
  // The entry kept for the name, or null; every entry goes when the source's name has changed
  // since it was kept.
  const T* pstTrouve(std::u16string_view sNom, const WCHAR* pszSource) {
    if (!bMemeSource(pszSource)) {
      Vide(pszSource);
      return nullptr;
    }
    const auto it = m_tab.find(sNom);
    return it != m_tab.end() ? &it->second : nullptr;
  }

  // The same for a name ending with its NUL. A field names its item from the same text record
  // after record: the entry last found from that text's address is checked against the text
  // before the table is searched.
  const T* pstTrouveTexte(const WCHAR* pszNom, const WCHAR* pszSource) {
    if (!bMemeSource(pszSource)) {
      Vide(pszSource);
      return nullptr;
    }
    STRecent& stRecent = m_aRecents[nPlace(pszNom)];
    if (stRecent.pszNom == pszNom && stRecent.pstEntree != nullptr && bMemeTexte(stRecent.pstEntree->first, pszNom))
      return &stRecent.pstEntree->second;
    const auto it = m_tab.find(sVue(pszNom));
    if (it == m_tab.end()) return nullptr;
    stRecent = {pszNom, &*it};
    return &it->second;
  }

  // Keeps the entry of the name (looked for with pstTrouve just before, with the same source
  // name) and gives the kept one; null, the entry left with the caller, once the table is full
  // (names made by code may be endless). Kept entries stay where they are until the source's name
  // changes.
  const T* pstGarde(std::u16string_view sNom, T& st) {
    if (m_tab.size() >= MAX_ENTREES) return nullptr;
    return &m_tab.insert_or_assign(std::u16string(sNom), std::move(st)).first->second;
  }

  static std::u16string_view sVue(const WCHAR* psz) {
    return psz != nullptr ? std::u16string_view(psz) : std::u16string_view();
  }

 private:
  static constexpr size_t MAX_ENTREES = 1024;
  struct STHachage {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  using Table = std::unordered_map<std::u16string, T, STHachage, std::equal_to<>>;
  struct STRecent {
    const WCHAR* pszNom = nullptr;
    const typename Table::value_type* pstEntree = nullptr;
  };
  static constexpr size_t NB_RECENTS = 32;
  // texts are often allocated a fixed size apart: the address is mixed before it picks a place
  static size_t nPlace(const WCHAR* psz) {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(psz)) * 0x9E3779B97F4A7C15ULL) >> 59);
  }

  // In one pass over the caller's text.
  static bool bMemeTexte(const std::u16string& s, const WCHAR* psz) {
    if (psz == nullptr) return s.empty();
    size_t i = 0;
    for (; i < s.size(); ++i)
      if (psz[i] != s[i] || psz[i] == 0) return false;
    return psz[i] == 0;
  }
  bool bMemeSource(const WCHAR* pszSource) const { return bMemeTexte(m_sSource, pszSource); }
  void Vide(const WCHAR* pszSource) {
    m_tab.clear();
    for (STRecent& st : m_aRecents) st = STRecent{};
    m_sSource = sVue(pszSource);
  }

  std::u16string m_sSource;
  Table m_tab;
  STRecent m_aRecents[NB_RECENTS];
};
