// The growable array and its pointer forms.
//
// Elements are plain bytes copied with memcpy/memmove (no constructors or destructors run).
// The array grows by a fixed step; a step of 1 switches to 20 past 100 elements of at most 256
// bytes. A growth the heap refuses leaves the content and the capacity as they were, and the
// operation that needed it stores nothing.
#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/win/WinTypes.h"

// The bodies shared by every element type.
class CTableauDeBuffer {
 public:
  CTableauDeBuffer() = default;
  CTableauDeBuffer(const CTableauDeBuffer&) = delete;
  CTableauDeBuffer& operator=(const CTableauDeBuffer&) = delete;

  // Grows the capacity by one step; false (nothing changed) when the heap refuses.
  virtual BOOL Agrandit();
  virtual ~CTableauDeBuffer();
  // Exactly n elements, each a copy of the one given; count = capacity = n. For an empty array.
  virtual void SetDonnees(const void* pElement, int n);
  // Count 0 frees the data; otherwise the capacity becomes the count.
  virtual void Compacte();
  virtual void CopieDonnees(const void* pElement, int n);

  void Init(uint32_t nTailleElement, int nPas, int nReserve30 = 30);
  void Libere();
  void Ajoute(const void* pElement);
  void Reserve(int n);  // room for n more elements in one growth
  void InsereA(const void* pElement, int nIndex);
  void SetElement(const void* pElement, int nIndex);
  void SetAtAgrandit(int nIndex, const void* pElement, const void* pRemplissage);
  void Supprime(int nIndex, int n = 1);
  void SupprimeFin(int n);
  void Transfere(CTableauDeBuffer& clAutre);  // takes the other's elements and leaves it empty

  uint32_t nGetTailleElement() const { return m_nTailleElement; }
  int nGetNombre() const { return m_nNombre; }
  int nGetCapacite() const { return m_nCapacite; }
  int nGetPas() const { return m_nPas; }
  void SetPas(int nPas) { m_nPas = nPas; }
  const void* pGetDonnees() const { return m_pDonnees; }
  void* pGetDonnees() { return m_pDonnees; }

 protected:
  uint8_t* pElement_(int nIndex) const { return static_cast<uint8_t*>(m_pDonnees) + size_t(nIndex) * m_nTailleElement; }

  uint32_t m_nTailleElement = 0;
  int32_t m_nNombre = 0;
  int32_t m_nCapacite = 0;
  int32_t m_nPas = 0;
  int32_t m_nReserve30 = 30;  // set by every initialisation, read by no operation
  void* m_pDonnees = nullptr;
};

template <typename T>
class CTTableau : public CTableauDeBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "array elements are copied as bytes");

 public:
  explicit CTTableau(int nPas = 20) { Init(sizeof(T), nPas, 30); }

  void Ajoute(const T& element) { CTableauDeBuffer::Ajoute(&element); }
  void InsereA(const T& element, int nIndex) { CTableauDeBuffer::InsereA(&element, nIndex); }
  void SetElement(const T& element, int nIndex) { CTableauDeBuffer::SetElement(&element, nIndex); }
  void SetAtAgrandit(int nIndex, const T& element, const T& remplissage) {
    CTableauDeBuffer::SetAtAgrandit(nIndex, &element, &remplissage);
  }
  void SetDonnees(const T& element, int n) { CTableauDeBuffer::SetDonnees(&element, n); }
  using CTableauDeBuffer::SetDonnees;

  T& operator[](int nIndex) { return pGetDonneesT()[nIndex]; }
  const T& operator[](int nIndex) const { return pGetDonneesT()[nIndex]; }
  T GetAt(int nIndex) const { return pGetDonneesT()[nIndex]; }
  T* pGetDonneesT() { return static_cast<T*>(m_pDonnees); }
  const T* pGetDonneesT() const { return static_cast<const T*>(m_pDonnees); }
};

// An array of object pointers that does not own them.
template <typename T>
class CTTableauPtr : public CTTableau<T*> {
 public:
  explicit CTTableauPtr(int nPas = 20) : CTTableau<T*>(nPas) {}
};

// Releasers: what an owning pointer array does to each non-null element. Each calls the
// element's release operation of its own name, or Release when the class has only that one.
struct CTReleaser_vRelease {
  template <typename T>
  static void Libere(T* p) {
    if constexpr (requires { p->vRelease(); }) p->vRelease(); else p->Release();
  }
};
struct CTReleaser_dwRelease {
  template <typename T>
  static void Libere(T* p) {
    if constexpr (requires { p->dwRelease(); }) p->dwRelease(); else p->Release();
  }
};
struct CTReleaser_nRelease {
  template <typename T>
  static void Libere(T* p) {
    if constexpr (requires { p->nRelease(); }) p->nRelease(); else p->Release();
  }
};
struct CTReleaser_Release {
  template <typename T>
  static void Libere(T* p) { p->Release(); }
};
struct CTReleaser_DeleteRCV {
  template <typename T>
  static void Libere(T* p) { delete p; }
};

// A pointer array that owns its elements: releases every one when destroyed.
template <typename T, typename R>
class CTTableauPtr_ReleaseMeth : public CTTableauPtr<T> {
 public:
  explicit CTTableauPtr_ReleaseMeth(int nPas = 20) : CTTableauPtr<T>(nPas) {}
  ~CTTableauPtr_ReleaseMeth() override { LibereTout(); }

  // Releases every non-null element in index order; the count becomes 0.
  void LibereTout() {
    T** pDonnees = this->pGetDonneesT();
    for (int i = 0; i < this->m_nNombre; ++i) {
      if (pDonnees[i] != nullptr) R::Libere(pDonnees[i]);
    }
    this->m_nNombre = 0;
  }
};

template <typename T>
using CTTableauPtr_vRelease = CTTableauPtr_ReleaseMeth<T, CTReleaser_vRelease>;
template <typename T>
using CTTableauPtr_dwRelease = CTTableauPtr_ReleaseMeth<T, CTReleaser_dwRelease>;
template <typename T>
using CTTableauPtr_nRelease = CTTableauPtr_ReleaseMeth<T, CTReleaser_nRelease>;
template <typename T>
using CTTableauPtr_Release = CTTableauPtr_ReleaseMeth<T, CTReleaser_Release>;
template <typename T>
using CTTableauPtr_DeleteRCV = CTTableauPtr_ReleaseMeth<T, CTReleaser_DeleteRCV>;

// The shared empty body of many virtual slots, and the shared body that answers 0.
void bRenvoieVide();
int nRenvoieZero();
