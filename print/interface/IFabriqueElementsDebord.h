// How the printable elements of a held command leave memory with it: the side that made them
// writes each in a compact form of its own when the job spills the command, and makes it again
// from those bytes when the worker reads the command back. The job knows no element type; the
// report side installs its maker here when its printing starts.
//
// A form may keep pointers to objects that outlive the run (a report field, a shared frame
// style) and counted objects with one reference of its own; it lives only in this process.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"

class IPrnElement;

// Whole pages of memory mapped for the bytes of held commands, outside the heap: what the records
// give up goes back to the system at once, where freed heap blocks would stay with the heap of
// the thread that recorded them and the threads that draw the document could not use them.
// PRN_pAllouePages answers null when the system has no room.
void* PRN_pAllouePages(size_t nOctets);
void PRN_LiberePages(void* p, size_t nOctets);

// The allocator of those bytes: pages of their own, left as they are when a size grows (the
// bytes are always written before they are read).
template <typename T>
class CAllocateurPages {
 public:
  using value_type = T;
  CAllocateurPages() = default;
  template <typename U>
  CAllocateurPages(const CAllocateurPages<U>&) noexcept {}
  T* allocate(size_t n) {
    void* p = n > SIZE_MAX / sizeof(T) ? nullptr : PRN_pAllouePages(n * sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) noexcept { PRN_LiberePages(p, n * sizeof(T)); }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  friend bool operator==(const CAllocateurPages&, const CAllocateurPages&) { return true; }
};

using CTabOctetsPages = std::vector<uint8_t, CAllocateurPages<uint8_t>>;

// Appends values to a form.
class CFormeEcrite {
 public:
  explicit CFormeEcrite(CTabOctetsPages& tab) : m_tab(tab) {}

  template <typename T>
  void Ecrit(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    m_tab.insert(m_tab.end(), p, p + sizeof(T));
  }
  void EcritPointeur(const void* p) { Ecrit(reinterpret_cast<uintptr_t>(p)); }
  // A byte count, then the bytes.
  void EcritOctets(const void* p, uint32_t nOctets) {
    Ecrit(nOctets);
    const auto* q = static_cast<const uint8_t*>(p);
    if (nOctets > 0) m_tab.insert(m_tab.end(), q, q + nOctets);
  }
  // A text to its terminating zero (null is empty).
  void EcritTexte(const char16_t* psz) {
    const size_t n = psz != nullptr ? std::char_traits<char16_t>::length(psz) : 0;
    EcritOctets(psz, uint32_t(n * sizeof(char16_t)));
  }
  void EcritTexte(const CTString& s) { EcritTexte(s.pszGetTexte()); }
  // A counted text: its units without the end mark, then whether it has one (an empty text
  // comes back without a buffer, which reads the same).
  void EcritTexte(const CXYString<char16_t>& s) {
    const bool bMarque = s.bEstMarque() && s.nLongueur() > 0;
    EcritOctets(s.pGetBuffer(), (s.nLongueur() - (bMarque ? 1 : 0)) * uint32_t(sizeof(char16_t)));
    Ecrit(uint8_t(bMarque));
  }

 private:
  CTabOctetsPages& m_tab;
};

// Reads values off a form; a read past its end fails, and so does every later one.
class CFormeLue {
 public:
  CFormeLue(const uint8_t* p, size_t n) : m_p(p), m_pFin(p + n) {}

  template <typename T>
  bool bLit(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!m_bOk || size_t(m_pFin - m_p) < sizeof(T)) return m_bOk = false;
    std::memcpy(&v, m_p, sizeof(T));
    m_p += sizeof(T);
    return true;
  }
  // Several values in a row, for the bounds checked once.
  template <typename... T>
  bool bLitSuite(T&... v) {
    static_assert((std::is_trivially_copyable_v<T> && ...));
    constexpr size_t nOctets = (sizeof(T) + ...);
    if (!m_bOk || size_t(m_pFin - m_p) < nOctets) return m_bOk = false;
    ((std::memcpy(&v, m_p, sizeof(T)), m_p += sizeof(T)), ...);
    return true;
  }
  template <typename T>
  bool bLitPointeur(T*& p) {
    uintptr_t n = 0;
    if (!bLit(n)) return false;
    p = reinterpret_cast<T*>(n);
    return true;
  }
  // Bytes written by EcritOctets, lent from the form.
  bool bLitOctets(const uint8_t*& p, uint32_t& nOctets) {
    if (!bLit(nOctets)) return false;
    if (size_t(m_pFin - m_p) < nOctets) return m_bOk = false;
    p = m_p;
    m_p += nOctets;
    return true;
  }
  bool bLitTexte(std::u16string& s) {
    const uint8_t* p = nullptr;
    uint32_t nOctets = 0;
    if (!bLitOctets(p, nOctets) || nOctets % sizeof(char16_t) != 0) return m_bOk = false;
    s.assign(nOctets / sizeof(char16_t), u'\0');
    if (nOctets > 0) std::memcpy(s.data(), p, nOctets);
    return true;
  }
  // Texts go straight from the form into their holder, with no copy in between (a text kept
  // where it fits writes over its buffer); an empty one reads as no text, as it was written.
  bool bLitTexte(CTString& s) {
    const char16_t* p = nullptr;
    uint32_t nUnites = 0;
    if (!__bLitUnites(p, nUnites)) return false;
    if (nUnites == 0) s.Vide();
    else s.SetExact(p, int(nUnites));
    return true;
  }
  bool bLitTexte(CXYString<char16_t>& s) {
    const char16_t* p = nullptr;
    uint32_t nUnites = 0;
    uint8_t nMarque = 0;
    if (!__bLitUnites(p, nUnites) || !bLit(nMarque)) return false;
    s.nSet(p, nUnites);
    if (nMarque != 0) s.nAjouteMarqueFin();
    return true;
  }
  bool bOk() const { return m_bOk; }
  bool bFini() const { return m_bOk && m_p == m_pFin; }

 private:
  // The units of a text written by EcritTexte, lent from the form (copied by bytes only).
  bool __bLitUnites(const char16_t*& p, uint32_t& nUnites) {
    const uint8_t* pOctets = nullptr;
    uint32_t nOctets = 0;
    if (!bLitOctets(pOctets, nOctets) || nOctets % sizeof(char16_t) != 0) return m_bOk = false;
    p = reinterpret_cast<const char16_t*>(pOctets);
    nUnites = nOctets / uint32_t(sizeof(char16_t));
    return true;
  }

  const uint8_t* m_p;
  const uint8_t* m_pFin;
  bool m_bOk = true;
};

class IFabriqueElementsDebord {
 public:
  // What the element and what it alone holds cost in memory, roughly; 0 for an element the
  // maker does not know.
  virtual size_t nTailleMemoire(IPrnElement* pclElement) = 0;
  // Appends the element's form: false, with nothing appended, for an element the maker does not
  // know, one someone else also holds, or one with state the form does not keep. The element is
  // left as it was; the form holds references of its own.
  virtual bool bEcrit(IPrnElement* pclElement, CTabOctetsPages& tab) = 0;
  // A new element with one reference, which takes over the form's references; null when the
  // bytes are not a whole form.
  virtual IPrnElement* pclRelit(const uint8_t* p, size_t nOctets) = 0;

 protected:
  ~IFabriqueElementsDebord() = default;
};

// The maker the job uses (null: the elements stay in memory with their commands).
void PRN_InstalleFabriqueElementsDebord(IFabriqueElementsDebord* pclFabrique);
IFabriqueElementsDebord* PRN_pclFabriqueElementsDebord();
