// A bounded cache of what laying a text out gave, keyed by the font and the text (and whatever
// else the layout depends on, folded into the key): texts that repeat on the pages of a document
// (dates, names, amounts) are shaped once. The least recently used entry goes first once the
// count or the bytes of the keys reach their bound; the value's release runs when it goes.
//
// Kept on second sight, a cache takes a text only when it was offered before: the texts met once
// (amounts, totals) then never push out those that come back (prices, dates, names), however
// many more of the first kind there are, and what the cache holds stops growing once the texts
// that repeat are in. It remembers what it was offered by a fixed table of hashes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace klvm {

template <typename T>
class CCacheTextes {
 public:
  using FnLibere = std::function<void(T&)>;

  enum class eAdmission { Toujours, SecondeVue };

  explicit CCacheTextes(size_t nEntreesMax, size_t nOctetsMax = size_t(8) << 20, FnLibere fnLibere = {},
                        eAdmission eQuand = eAdmission::Toujours)
      : m_nEntreesMax(nEntreesMax), m_nOctetsMax(nOctetsMax), m_fnLibere(std::move(fnLibere)), m_eAdmission(eQuand) {}
  CCacheTextes(const CCacheTextes&) = delete;
  CCacheTextes& operator=(const CCacheTextes&) = delete;
  ~CCacheTextes() { Vide(); }

  // A key longer than this is not kept: a text that big is laid out once anyway.
  static constexpr size_t CLE_MAX = 4096;

  // The value of the key, moved to the front; null when it is not there.
  T* pTrouve(std::string_view sCle) {
    std::lock_guard<std::mutex> garde(m_mutex);
    const auto it = m_mapIndex.find(sCle);
    if (it == m_mapIndex.end()) return nullptr;
    m_lstEntrees.splice(m_lstEntrees.begin(), m_lstEntrees, it->second);
    return &it->second->second;
  }

  // A copy of the value of the key, moved to the front, taken under the cache's lock.
  bool bCopie(std::string_view sCle, T& xValeur) {
    std::lock_guard<std::mutex> garde(m_mutex);
    const auto it = m_mapIndex.find(sCle);
    if (it == m_mapIndex.end()) return false;
    m_lstEntrees.splice(m_lstEntrees.begin(), m_lstEntrees, it->second);
    xValeur = it->second->second;
    return true;
  }

  // Keeps the value under the key (false, and the value released, when the key is too long to
  // keep, is there already, or is offered for the first time to a cache kept on second sight).
  // The pointer handed out by pTrouve stays valid until the next Ajoute.
  bool bAjoute(std::string sCle, T xValeur) {
    std::lock_guard<std::mutex> garde(m_mutex);
    if (sCle.size() > CLE_MAX || m_nEntreesMax == 0 || !__bAdmis(sCle) || m_mapIndex.count(sCle) != 0) {
      if (m_fnLibere) m_fnLibere(xValeur);
      return false;
    }
    m_nOctets += sCle.size();
    m_lstEntrees.emplace_front(std::move(sCle), std::move(xValeur));
    m_mapIndex.emplace(m_lstEntrees.front().first, m_lstEntrees.begin());
    while (m_lstEntrees.size() > m_nEntreesMax || (m_nOctets > m_nOctetsMax && m_lstEntrees.size() > 1)) __RetireDernier();
    return true;
  }

  void Vide() {
    std::lock_guard<std::mutex> garde(m_mutex);
    while (!m_lstEntrees.empty()) __RetireDernier();
  }

  size_t nGetNombre() const {
    std::lock_guard<std::mutex> garde(m_mutex);
    return m_lstEntrees.size();
  }

 private:
  using Entree = std::pair<std::string, T>;

  // Table of the hashes of the keys offered, one slot per hash: a slot taken over by another
  // key only delays that key's admission to its next offer.
  static constexpr size_t VUES = size_t(1) << 17;

  bool __bAdmis(std::string_view sCle) {
    if (m_eAdmission == eAdmission::Toujours) return true;
    if (m_anVues.empty()) m_anVues.assign(VUES, 0);
    const size_t nHash = std::hash<std::string_view>()(sCle);
    const uint32_t nMarque = uint32_t(nHash >> 32) | 1;  // never 0, the empty slot
    uint32_t& nSlot = m_anVues[nHash & (VUES - 1)];
    if (nSlot == nMarque) return true;
    nSlot = nMarque;
    return false;
  }

  void __RetireDernier() {
    Entree& e = m_lstEntrees.back();
    m_mapIndex.erase(std::string_view(e.first));
    m_nOctets -= e.first.size();
    if (m_fnLibere) m_fnLibere(e.second);
    m_lstEntrees.pop_back();
  }

  const size_t m_nEntreesMax;
  const size_t m_nOctetsMax;
  FnLibere m_fnLibere;
  const eAdmission m_eAdmission;
  std::vector<uint32_t> m_anVues;  // made at the first offer
  mutable std::mutex m_mutex;
  std::list<Entree> m_lstEntrees;  // most recently used first
  std::unordered_map<std::string_view, typename std::list<Entree>::iterator> m_mapIndex;  // views into the list's keys
  size_t m_nOctets = 0;
};

}  // namespace klvm
