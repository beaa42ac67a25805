// Hash table with a fixed number of buckets, each a list of {key, value} records.
#pragma once
#include <cstdint>

#include "foundation/containers/CListeCurseur.h"
#include "platform/win/WinTypes.h"

class CHashBase {
 public:
  virtual ~CHashBase() = default;
};

template <typename V, typename K>
class CTHashTable : public CHashBase {
  static_assert(sizeof(V) <= sizeof(uintptr_t) && sizeof(K) <= sizeof(uintptr_t), "word-sized keys and values");

 public:
  explicit CTHashTable(uint32_t nAlveoles);
  ~CTHashTable() override;
  CTHashTable(const CTHashTable&) = delete;
  CTHashTable& operator=(const CTHashTable&) = delete;

  virtual uint32_t nHache(K nCle) const = 0;
  virtual BOOL bEgal(K nCle1, K nCle2) const = 0;

  // Inserts without looking for an equal key; false when the record cannot be allocated.
  BOOL pAjoute(K nCle, V valeur);
  BOOL bCherche(K nCle, V* pValeur, K* pCle) const;
  BOOL bSupprime(K nCle);
  void Vide();
  uint32_t nGetNombre() const { return m_nNombre; }
  uint32_t nGetNbAlveoles() const { return m_nAlveoles; }
  // Calls f(key, value) for every record.
  template <typename F>
  void PourChaque(F&& f) const;

 private:
  struct STEnregistrement {
    K nCle;
    V valeur;
  };
  CListeCurseur& __Liste(K nCle) const { return m_pAlveoles[nHache(nCle) % m_nAlveoles]; }

  uint32_t m_nReserve3 = 3;  // set by the constructor, read by no operation
  uint32_t m_nReserve1 = 1;
  uint32_t m_nAlveoles = 0;
  CListeCurseur* m_pAlveoles = nullptr;
  uint32_t m_nNombre = 0;
};

// 32-bit keys hashed to themselves.
class CTHashTableDW_PTR : public CTHashTable<void*, uint32_t> {
 public:
  explicit CTHashTableDW_PTR(uint32_t nAlveoles) : CTHashTable<void*, uint32_t>(nAlveoles) {}
  uint32_t nHache(uint32_t nCle) const override { return nCle; }
  BOOL bEgal(uint32_t nCle1, uint32_t nCle2) const override { return nCle1 == nCle2; }
};

#include "foundation/containers/CTHashTable.inl"
