// A growable array of host strings of one width: slots made empty, grown by a fixed step, each
// holding its own reference to the text it was given.
#pragma once
#include <cstdint>
#include <new>

#include "foundation/strings/CXYString.h"

template <typename T>
class CXYStringArray {
 public:
  explicit CXYStringArray(int nInitial = 10, int nPas = 10) : m_nPas(nPas > 0 ? nPas : 1) { Alloue(nInitial); }
  virtual ~CXYStringArray() { Libere(); }
  CXYStringArray(const CXYStringArray&) = delete;
  CXYStringArray& operator=(const CXYStringArray&) = delete;

  // n empty slots in place of the current ones; the count becomes 0.
  virtual void Alloue(int n) {
    Libere();
    if (n > 0) __bRealloue(n);
  }
  // Capacity + n; the new slots are empty. False (nothing changed) when the heap refuses.
  virtual bool Agrandit(int n) { return n <= 0 || __bRealloue(m_nCapacite + n); }
  virtual bool AgranditPas() { return Agrandit(m_nPas); }
  // Releases every string and frees the slots.
  virtual void Libere() {
    delete[] m_pSlots;
    m_pSlots = nullptr;
    m_nCapacite = 0;
    m_nNombre = 0;
  }

  // Appends a copy (shared) of the text; false when no slot could be had.
  bool Ajoute(const CXYString<T>& clTexte) {
    if (m_nNombre == m_nCapacite && !AgranditPas()) return false;
    m_pSlots[m_nNombre++] = clTexte;
    return true;
  }
  // Releases every string; the slots stay.
  void Vide() {
    for (int i = 0; i < m_nNombre; ++i) m_pSlots[i].Vide();
    m_nNombre = 0;
  }

  int nGetNombre() const { return m_nNombre; }
  int nGetCapacite() const { return m_nCapacite; }
  int nGetPas() const { return m_nPas; }
  const CXYString<T>& operator[](int i) const { return m_pSlots[i]; }

 private:
  bool __bRealloue(int nCapacite) {
    auto* pNouveaux = new (std::nothrow) CXYString<T>[static_cast<size_t>(nCapacite)];
    if (pNouveaux == nullptr) return false;
    for (int i = 0; i < m_nNombre; ++i) pNouveaux[i] = static_cast<CXYString<T>&&>(m_pSlots[i]);
    delete[] m_pSlots;
    m_pSlots = pNouveaux;
    m_nCapacite = nCapacite;
    return true;
  }

  CXYString<T>* m_pSlots = nullptr;
  int32_t m_nCapacite = 0;
  int32_t m_nNombre = 0;
  int32_t m_nPas;
};
