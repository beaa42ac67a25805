// An open hash table whose entries live in one array, chained by 1-based index, so that it grows
// and shrinks by reallocating two arrays and never allocates per entry. The bucket counts follow
// a fixed list of primes; the entries array holds half the current prime.
//
// Entries are also stamped with their insertion order, so that rebuilding the chains after a
// resize puts the newest entry of a bucket first again: a key inserted twice is found as
// inserted last whatever the table went through.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <vector>

template <typename K>
struct CHashCompValue {
  static bool bEgal(const K& a, const K& b) { return a == b; }
};
template <typename K>
struct CHashCompValuePtr {
  static bool bEgal(const K& a, const K& b) { return a == b; }
};

template <typename K, typename V, typename C = CHashCompValue<K>, typename KArg = K>
class CTemplateHashTable {
 public:
  static constexpr uint32_t LIBRE = 0xFFFFFFFF;
  static constexpr int NB_PREMIERS = 29;
  static constexpr uint32_t PREMIERS[NB_PREMIERS] = {
      17,       53,       97,        193,       389,       769,        1543,       3079,       6151,      12289,
      24593,    49157,    98317,     196613,    393241,    786433,     1572869,    3145739,    6291469,   12582917,
      25165843, 50331653, 100663319, 201326611, 402653189, 805306457, 1610612741, 3221225473, 4294967291};

  struct STEntree {
    uint32_t nPrecedent;  // LIBRE for a free entry
    uint32_t nSuivant;
    K cle;
    V valeur;
    uint64_t nOrdre;  // insertion stamp
  };

  static_assert(std::is_trivially_copyable_v<K> && std::is_trivially_copyable_v<V>, "entries move as bytes");

  explicit CTemplateHashTable(uint32_t nDemande = 0) { InitTable(nDemande, false); }
  virtual ~CTemplateHashTable() { __Libere(); }
  CTemplateHashTable(const CTemplateHashTable&) = delete;
  CTemplateHashTable& operator=(const CTemplateHashTable&) = delete;

  uint32_t nGetCapacite() const { return m_nCapacite; }
  uint32_t nGetNbSeaux() const { return m_nNbSeaux; }
  uint32_t nGetNombre() const { return m_nNombre; }
  int nGetIndiceTaille() const { return m_nIndiceTaille; }
  int nGetProfondeurParcours() const { return m_nProfondeur; }

  // Request 0 leaves the table without arrays; otherwise the first prime (from the current size
  // index on) whose half holds the request.
  void InitTable(uint32_t nDemande, bool bLibereAncien) {
    if (bLibereAncien) {
      m_nNombre = 0;
      m_nIndiceTaille = 0;
      __Libere();
    }
    if (nDemande == 0) {
      __Libere();
      m_nCapacite = m_nLibre = m_nNbSeaux = m_nNombre = 0;
      m_nIndiceTaille = -1;
      return;
    }
    int n = std::max(m_nIndiceTaille, 0);
    while (n < NB_PREMIERS - 1 && PREMIERS[n] / 2 < nDemande) ++n;
    __Libere();
    m_nIndiceTaille = n;
    m_nNombre = 0;
    if (!__bAlloue(PREMIERS[n] / 2, PREMIERS[n])) return;
    __ChaineLibres(0, m_nCapacite);
  }

  // Inserts without looking for the key; 0 when the table could not grow.
  bool bAjoute(const KArg& cle, const V& valeur) {
    if (m_nLibre == 0 && !bAgrandit()) return false;
    const uint32_t i = m_nLibre;
    STEntree& e = m_pEntrees[i - 1];
    m_nLibre = e.nSuivant;
    e.cle = cle;
    e.valeur = valeur;
    e.nOrdre = ++m_nOrdre;
    __ChaineEnTete(i);
    ++m_nNombre;
    return true;
  }

  bool bCherche(const KArg& cle, V* pValeur = nullptr, K* pCle = nullptr) const {
    const uint32_t i = __nTrouve(cle);
    if (i == 0) return false;
    if (pValeur != nullptr) *pValeur = m_pEntrees[i - 1].valeur;
    if (pCle != nullptr) *pCle = m_pEntrees[i - 1].cle;
    return true;
  }

  // Removes the key's first entry; shrinks when no walk runs and few entries are left.
  bool bSupprime(const KArg& cle) {
    const uint32_t i = __nTrouve(cle);
    if (i == 0) return false;
    __Detache(i);
    STEntree& e = m_pEntrees[i - 1];
    e.nPrecedent = LIBRE;
    e.nSuivant = m_nLibre;
    m_nLibre = i;
    --m_nNombre;
    if (m_nProfondeur <= 0 && bReductionDue()) return bReduit();
    return true;
  }

  // A walk starts at position 0 (one more running walk); each call moves to the next used
  // entry. The caller ends it with FinParcours.
  bool bSuivant(uint32_t& nPosition, V* pValeur = nullptr, K* pCle = nullptr, uint32_t* pnIndice = nullptr) {
    if (nPosition == 0) ++m_nProfondeur;
    for (uint32_t i = nPosition + 1; i <= m_nCapacite; ++i) {
      const STEntree& e = m_pEntrees[i - 1];
      if (e.nPrecedent == LIBRE) continue;
      nPosition = i;
      if (pValeur != nullptr) *pValeur = e.valeur;
      if (pCle != nullptr) *pCle = e.cle;
      if (pnIndice != nullptr) *pnIndice = i;
      return true;
    }
    nPosition = m_nCapacite + 1;
    return false;
  }
  // Ends a walk: the shrink held back by it is made once no walk runs.
  void FinParcours() {
    if (m_nProfondeur > 0) --m_nProfondeur;
    if (m_nProfondeur == 0 && bReductionDue()) bReduit();
  }

  bool bReductionDue() const {
    return m_nIndiceTaille > 0 && m_pEntrees != nullptr && m_nNombre < PREMIERS[m_nIndiceTaille - 1] / 4;
  }

  bool bAgrandit() {
    if (m_nIndiceTaille < 0) {
      InitTable(1, false);
      return m_pEntrees != nullptr;
    }
    if (m_nIndiceTaille >= NB_PREMIERS - 1) return false;
    const int n = m_nIndiceTaille + 1;
    const uint32_t nAncienne = m_nCapacite;
    if (!__bRealloue(PREMIERS[n] / 2, PREMIERS[n])) return false;
    m_nIndiceTaille = n;
    __ChaineLibres(nAncienne, m_nCapacite);
    Rehache();
    return true;
  }

  bool bReduit() {
    if (m_nIndiceTaille <= 0) return true;
    int n = m_nIndiceTaille - 1;
    while (n > 0 && m_nNombre < PREMIERS[n - 1] / 2) --n;
    const uint32_t nCapacite = PREMIERS[n] / 2;
    Compacte(nCapacite);
    if (!__bRealloue(nCapacite, PREMIERS[n])) return false;
    m_nIndiceTaille = n;
    Rehache();
    return true;
  }

  // Moves every used entry at or above the capacity into the lowest free entry below it, then
  // chains the free entries below it again, the highest first.
  void Compacte(uint32_t nCapacite) {
    uint32_t nBas = 1;
    for (uint32_t i = m_nCapacite; i > nCapacite; --i) {
      STEntree& e = m_pEntrees[i - 1];
      if (e.nPrecedent == LIBRE) continue;
      while (nBas <= nCapacite && m_pEntrees[nBas - 1].nPrecedent != LIBRE) ++nBas;
      if (nBas > nCapacite) break;
      __Deplace(i, nBas);
    }
    m_nLibre = 0;
    for (uint32_t i = 1; i <= std::min(nCapacite, m_nCapacite); ++i) {
      STEntree& e = m_pEntrees[i - 1];
      if (e.nPrecedent != LIBRE) continue;
      e.nSuivant = m_nLibre;
      m_nLibre = i;
    }
  }

  // Rebuilds the chains: each used entry, oldest first, at the head of its bucket.
  virtual void Rehache() {
    std::fill(m_pSeaux, m_pSeaux + m_nNbSeaux, 0u);
    std::vector<uint32_t> tab;
    tab.reserve(m_nNombre);
    for (uint32_t i = 1; i <= m_nCapacite; ++i)
      if (m_pEntrees[i - 1].nPrecedent != LIBRE) tab.push_back(i);
    std::sort(tab.begin(), tab.end(),
              [this](uint32_t a, uint32_t b) { return m_pEntrees[a - 1].nOrdre < m_pEntrees[b - 1].nOrdre; });
    for (uint32_t i : tab) __ChaineEnTete(i);
  }

 private:
  uint32_t __nSeau(const KArg& cle) const { return static_cast<uint32_t>(static_cast<uint64_t>(cle) % m_nNbSeaux); }

  uint32_t __nTrouve(const KArg& cle) const {
    if (m_pSeaux == nullptr || m_nNbSeaux == 0) return 0;
    for (uint32_t i = m_pSeaux[__nSeau(cle)]; i != 0; i = m_pEntrees[i - 1].nSuivant)
      if (C::bEgal(m_pEntrees[i - 1].cle, cle)) return i;
    return 0;
  }

  void __ChaineEnTete(uint32_t i) {
    STEntree& e = m_pEntrees[i - 1];
    uint32_t& nTete = m_pSeaux[__nSeau(e.cle)];
    e.nPrecedent = 0;
    e.nSuivant = nTete;
    if (nTete != 0) m_pEntrees[nTete - 1].nPrecedent = i;
    nTete = i;
  }

  void __Detache(uint32_t i) {
    STEntree& e = m_pEntrees[i - 1];
    if (e.nPrecedent != 0)
      m_pEntrees[e.nPrecedent - 1].nSuivant = e.nSuivant;
    else
      m_pSeaux[__nSeau(e.cle)] = e.nSuivant;
    if (e.nSuivant != 0) m_pEntrees[e.nSuivant - 1].nPrecedent = e.nPrecedent;
  }

  // Moves used entry i into free entry j, relinking its neighbours.
  void __Deplace(uint32_t i, uint32_t j) {
    STEntree& e = m_pEntrees[i - 1];
    if (e.nPrecedent != 0)
      m_pEntrees[e.nPrecedent - 1].nSuivant = j;
    else
      m_pSeaux[__nSeau(e.cle)] = j;
    if (e.nSuivant != 0) m_pEntrees[e.nSuivant - 1].nPrecedent = j;
    m_pEntrees[j - 1] = e;
    e.nPrecedent = LIBRE;
  }

  void __ChaineLibres(uint32_t nDe, uint32_t nA) {
    for (uint32_t i = nDe; i < nA; ++i) {
      m_pEntrees[i].nPrecedent = LIBRE;
      m_pEntrees[i].nSuivant = i + 1 < nA ? i + 2 : m_nLibre;
    }
    if (nA > nDe) m_nLibre = nDe + 1;
  }

  bool __bAlloue(uint32_t nCapacite, uint32_t nSeaux) {
    m_pEntrees = static_cast<STEntree*>(std::calloc(nCapacite, sizeof(STEntree)));
    m_pSeaux = static_cast<uint32_t*>(std::calloc(nSeaux, sizeof(uint32_t)));
    if (m_pEntrees == nullptr || m_pSeaux == nullptr) {
      __Libere();
      return false;
    }
    m_nCapacite = nCapacite;
    m_nNbSeaux = nSeaux;
    m_nLibre = 0;
    return true;
  }

  bool __bRealloue(uint32_t nCapacite, uint32_t nSeaux) {
    auto* pEntrees = static_cast<STEntree*>(std::realloc(m_pEntrees, std::max<size_t>(nCapacite, 1) * sizeof(STEntree)));
    if (pEntrees == nullptr) return false;
    m_pEntrees = pEntrees;
    auto* pSeaux = static_cast<uint32_t*>(std::realloc(m_pSeaux, nSeaux * sizeof(uint32_t)));
    if (pSeaux == nullptr) return false;
    m_pSeaux = pSeaux;
    m_nCapacite = nCapacite;
    m_nNbSeaux = nSeaux;
    return true;
  }

  void __Libere() {
    std::free(m_pEntrees);
    std::free(m_pSeaux);
    m_pEntrees = nullptr;
    m_pSeaux = nullptr;
    m_nCapacite = m_nLibre = m_nNbSeaux = 0;
  }

  STEntree* m_pEntrees = nullptr;
  uint32_t* m_pSeaux = nullptr;
  uint32_t m_nCapacite = 0;
  uint32_t m_nLibre = 0;
  uint32_t m_nNbSeaux = 0;
  uint32_t m_nNombre = 0;
  int32_t m_nProfondeur = 0;
  int32_t m_nIndiceTaille = -1;
  uint64_t m_nOrdre = 0;
};
