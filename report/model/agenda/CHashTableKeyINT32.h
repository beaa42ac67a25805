// Values by 32-bit integer key, over the open hash table (bucket = key taken as unsigned, modulo
// a prime; new entries at the head of their chain; growth to the next prime when the entry pool
// is full). Each value is owned by the table, which copies it in and deletes it on removal.
// A table that cannot grow ignores the insertion.
#pragma once
#include <cstdint>
#include <utility>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CHashTableBounce.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

template <typename V>
class CHashTableKeyINT32 {
 public:
  static constexpr uint32_t TAILLE_INITIALE = 7;

  CHashTableKeyINT32() : m_clTable(TAILLE_INITIALE) {}
  ~CHashTableKeyINT32() { __LibereValeurs(); }
  CHashTableKeyINT32(const CHashTableKeyINT32&) = delete;
  CHashTableKeyINT32& operator=(const CHashTableKeyINT32&) = delete;

  // The value stored under the key, null when there is none.
  V* pCherche(int32_t nCle) const {
    CHashTableBounce::Mot nValeur = 0;
    if (!m_clTable.bCherche(__nMot(nCle), &nValeur, nullptr)) return nullptr;
    return reinterpret_cast<V*>(nValeur);
  }
  // Replaces the value of the key, or stores a new entry; FALSE when the table could not grow.
  BOOL bEcrit(int32_t nCle, V valeur) {
    if (V* p = pCherche(nCle)) {
      *p = std::move(valeur);
      return TRUE;
    }
    return bAjoute(nCle, std::move(valeur));
  }
  // Stores a new entry without looking for the key: an entry already there stays, and the new
  // one, at the head of the chain, is the one found. FALSE when the table could not grow.
  BOOL bAjoute(int32_t nCle, V valeur) {
    V* pNouvelle = new V(std::move(valeur));
    if (!m_clTable.bAjoute(__nMot(nCle), reinterpret_cast<CHashTableBounce::Mot>(pNouvelle))) {
      delete pNouvelle;
      return FALSE;
    }
    return TRUE;
  }
  BOOL bSupprime(int32_t nCle) {
    CHashTableBounce::Mot nValeur = 0;
    if (!m_clTable.bSupprime(__nMot(nCle), &nValeur, nullptr)) return FALSE;
    delete reinterpret_cast<V*>(nValeur);
    return TRUE;
  }
  // Empties the table, back to its initial size.
  void Vide() {
    __LibereValeurs();
    m_clTable.Vide(TAILLE_INITIALE);
  }
  uint32_t nGetNombre() const { return m_clTable.nGetNbElements(); }
  uint32_t nGetNbAlveoles() const { return m_clTable.nGetNbAlveoles(); }
  uint32_t nGetNbEntrees() const { return m_clTable.nGetNbEntrees(); }

  // The serialised table: u32 count, then each entry as u32 key and its value, in the order of
  // the entry pool.
  template <typename F>
  void Ecrit(CZVBuffer& clBuffer, F&& fnEcritValeur) const {
    clBuffer.EcritU32(nGetNombre());
    PourChaque([&](int32_t nCle, const V& v) {
      clBuffer.EcritU32(static_cast<uint32_t>(nCle));
      fnEcritValeur(clBuffer, v);
    });
  }
  // Inserts the entries of a serialised table into this one as they are read: an entry of a key
  // the table holds, or a key read twice, is one more entry, and the last one read is found.
  // FALSE when the count or an entry is not whole; the entries read before stay.
  // nTailleMin is the fewest bytes one entry takes, so that a count the buffer cannot hold is
  // refused before anything is read.
  template <typename F>
  BOOL bLit(CZVBuffer& clBuffer, uint32_t nTailleMin, F&& fnLitValeur) {
    uint32_t n = 0;
    if (!clBuffer.LitU32(&n) || uint64_t{n} * nTailleMin > clBuffer.nGetRestant()) return FALSE;
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t nCle = 0;
      V valeur{};
      if (!clBuffer.LitU32(&nCle) || !fnLitValeur(clBuffer, valeur)) return FALSE;
      bAjoute(static_cast<int32_t>(nCle), std::move(valeur));
    }
    return TRUE;
  }

  // f(key, value) for every entry, in the order of the entry pool.
  template <typename F>
  void PourChaque(F&& f) const {
    auto& clTable = const_cast<CHashTableBounce&>(m_clTable);
    uint32_t nPosition = 0;
    CHashTableBounce::Mot nCle = 0, nValeur = 0;
    while (clTable.bParcourt(&nPosition, FALSE, &nValeur, &nCle))
      f(static_cast<int32_t>(static_cast<uint32_t>(nCle)), *reinterpret_cast<V*>(nValeur));
  }

 private:
  static CHashTableBounce::Mot __nMot(int32_t nCle) { return static_cast<uint32_t>(nCle); }
  void __LibereValeurs() {
    PourChaque([](int32_t, V& v) { delete &v; });
  }

  CHashTableBounce m_clTable;
};

using CHashTableKeyINT32_CXString = CHashTableKeyINT32<CXYStringW>;

// Texts of the serialised tables: marked UTF-8 (the empty-text byte for none), read back in any
// stored form with code page 1252 for plain texts.
inline void AGENDA_EcritTexteTable(CZVBuffer& clBuffer, const CXYStringW& s) {
  clBuffer.EcritTexte(s.pGetBuffer(), TRUE, 1252);
}
inline BOOL AGENDA_bLitTexteTable(CZVBuffer& clBuffer, CXYStringW& s) {
  return clBuffer.LitChaineXYCp(s, CZVBuffer::TEXTE_LECTURE_SOUPLE, 1252);
}
inline constexpr uint32_t AGENDA_TAILLE_MIN_TEXTE = 5;  // a key and the empty-text byte
