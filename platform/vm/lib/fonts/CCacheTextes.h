// A bounded cache of what laying a text out gave, keyed by the font and the text (and whatever
// else the layout depends on, folded into the key): texts that repeat on the pages of a document
// (dates, names, amounts) are shaped once. The least recently used entry goes first once the
// count or the bytes of the keys reach their bound; the value's release runs when it goes.
#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace klvm {

template <typename T>
class CCacheTextes {
 public:
  using FnLibere = std::function<void(T&)>;

  explicit CCacheTextes(size_t nEntreesMax, size_t nOctetsMax = size_t(8) << 20, FnLibere fnLibere = {})
      : m_nEntreesMax(nEntreesMax), m_nOctetsMax(nOctetsMax), m_fnLibere(std::move(fnLibere)) {}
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
  // keep or is there already). The pointer handed out by pTrouve stays valid until the next Ajoute.
  bool bAjoute(std::string sCle, T xValeur) {
    std::lock_guard<std::mutex> garde(m_mutex);
    if (sCle.size() > CLE_MAX || m_nEntreesMax == 0) {
      if (m_fnLibere) m_fnLibere(xValeur);
      return false;
    }
    // the entry goes in first, so that its key is hashed and looked for once
    m_lstEntrees.emplace_front(std::move(sCle), std::move(xValeur));
    if (!m_mapIndex.emplace(m_lstEntrees.front().first, m_lstEntrees.begin()).second) {
      if (m_fnLibere) m_fnLibere(m_lstEntrees.front().second);
      m_lstEntrees.pop_front();
      return false;
    }
    m_nOctets += m_lstEntrees.front().first.size();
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
  mutable std::mutex m_mutex;
  std::list<Entree> m_lstEntrees;  // most recently used first
  std::unordered_map<std::string_view, typename std::list<Entree>::iterator> m_mapIndex;  // views into the list's keys
  size_t m_nOctets = 0;
};

}  // namespace klvm
