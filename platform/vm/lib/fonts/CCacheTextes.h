// A bounded cache of what laying a text out gave, keyed by the font and the text (and whatever
// else the layout depends on, folded into the key): texts that repeat on the pages of a document
// (dates, names, amounts) are shaped once. The least recently used entry goes first once the
// count or the bytes of the keys reach their bound; the value's release runs when it goes.
//
// Several threads look texts up at once: a key is hashed before the lock is taken (once, when
// the caller gives the hash to both the look-up and the keeping), an entry is told from another
// by its hash before its bytes, and the values that go are released after the lock is let go.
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

  static size_t nHache(std::string_view sCle) { return std::hash<std::string_view>{}(sCle); }

  // The value of the key, moved to the front; null when it is not there.
  T* pTrouve(std::string_view sCle) {
    const STVue stVue{sCle, nHache(sCle)};
    std::lock_guard<std::mutex> garde(m_mutex);
    const auto it = m_mapIndex.find(stVue);
    if (it == m_mapIndex.end()) return nullptr;
    m_lstEntrees.splice(m_lstEntrees.begin(), m_lstEntrees, it->second);
    return &it->second->xValeur;
  }

  // A copy of the value of the key (hashed by nHache), moved to the front, taken under the
  // cache's lock.
  bool bCopie(std::string_view sCle, size_t nHachage, T& xValeur) {
    const STVue stVue{sCle, nHachage};
    std::lock_guard<std::mutex> garde(m_mutex);
    const auto it = m_mapIndex.find(stVue);
    if (it == m_mapIndex.end()) return false;
    m_lstEntrees.splice(m_lstEntrees.begin(), m_lstEntrees, it->second);
    xValeur = it->second->xValeur;
    return true;
  }
  bool bCopie(std::string_view sCle, T& xValeur) { return bCopie(sCle, nHache(sCle), xValeur); }

  // Keeps the value under the key hashed by nHache (false, and the value released, when the key
  // is too long to keep or is there already). The pointer handed out by pTrouve stays valid
  // until the next Ajoute.
  bool bAjoute(std::string sCle, size_t nHachage, T xValeur) {
    Liste lstRetirees;
    bool bGardee = false;
    if (sCle.size() <= CLE_MAX && m_nEntreesMax > 0) {
      lstRetirees.push_front({std::move(sCle), nHachage, std::move(xValeur)});
      std::lock_guard<std::mutex> garde(m_mutex);
      // the entry goes in first, so that its key is looked for once
      m_lstEntrees.splice(m_lstEntrees.begin(), lstRetirees, lstRetirees.begin());
      const STEntree& st = m_lstEntrees.front();
      bGardee = m_mapIndex.emplace(STVue{st.sCle, st.nHachage}, m_lstEntrees.begin()).second;
      if (!bGardee) {
        lstRetirees.splice(lstRetirees.end(), m_lstEntrees, m_lstEntrees.begin());
      } else {
        m_nOctets += st.sCle.size();
        while (m_lstEntrees.size() > m_nEntreesMax || (m_nOctets > m_nOctetsMax && m_lstEntrees.size() > 1))
          __RetireDernier(lstRetirees);
      }
    } else {
      lstRetirees.push_front({std::move(sCle), nHachage, std::move(xValeur)});
    }
    __Libere(lstRetirees);
    return bGardee;
  }
  bool bAjoute(std::string sCle, T xValeur) {
    const size_t nHachage = nHache(sCle);
    return bAjoute(std::move(sCle), nHachage, std::move(xValeur));
  }

  void Vide() {
    Liste lstRetirees;
    {
      std::lock_guard<std::mutex> garde(m_mutex);
      m_mapIndex.clear();
      lstRetirees.swap(m_lstEntrees);
      m_nOctets = 0;
    }
    // the least recently used first, as they would have gone one by one
    lstRetirees.reverse();
    __Libere(lstRetirees);
  }

  size_t nGetNombre() const {
    std::lock_guard<std::mutex> garde(m_mutex);
    return m_lstEntrees.size();
  }

 private:
  struct STEntree {
    std::string sCle;
    size_t nHachage;
    T xValeur;
  };
  using Liste = std::list<STEntree>;
  // a key in the index: a view into its entry's key, with its hash
  struct STVue {
    std::string_view s;
    size_t nHachage;
    bool operator==(const STVue& o) const { return nHachage == o.nHachage && s == o.s; }
  };
  struct STHachageVue {
    size_t operator()(const STVue& st) const { return st.nHachage; }
  };

  // Moves the least recently used entry to the list given (under the lock).
  void __RetireDernier(Liste& lstRetirees) {
    const STEntree& st = m_lstEntrees.back();
    m_mapIndex.erase(STVue{st.sCle, st.nHachage});
    m_nOctets -= st.sCle.size();
    lstRetirees.splice(lstRetirees.end(), m_lstEntrees, std::prev(m_lstEntrees.end()));
  }

  // Releases the values of the entries that went (without the lock).
  void __Libere(Liste& lstRetirees) {
    if (m_fnLibere) {
      for (STEntree& st : lstRetirees) m_fnLibere(st.xValeur);
    }
    lstRetirees.clear();
  }

  const size_t m_nEntreesMax;
  const size_t m_nOctetsMax;
  FnLibere m_fnLibere;
  mutable std::mutex m_mutex;
  Liste m_lstEntrees;  // most recently used first
  std::unordered_map<STVue, typename Liste::iterator, STHachageVue> m_mapIndex;  // views into the list's keys
  size_t m_nOctets = 0;
};

}  // namespace klvm
