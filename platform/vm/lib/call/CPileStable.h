// Values a call keeps while it runs, whose addresses stay valid as more are added (the argument
// block and the library point into them). The first N live inside the pile, so that a call with
// few arguments allocates nothing for it; the rest go to a deque made when first needed.
#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <new>
#include <utility>

namespace klvm {

template <class T, size_t N>
class CPileStable {
 public:
  CPileStable() = default;
  CPileStable(const CPileStable&) = delete;
  CPileStable& operator=(const CPileStable&) = delete;
  ~CPileStable() { clear(); }

  template <class... A>
  T& emplace_back(A&&... a) {
    if (m_nInterne < N) {
      T* p = ::new (static_cast<void*>(&m_aInterne[m_nInterne].x)) T(std::forward<A>(a)...);
      ++m_nInterne;
      return *p;
    }
    if (!m_pSuite) m_pSuite = std::make_unique<std::deque<T>>();
    return m_pSuite->emplace_back(std::forward<A>(a)...);
  }
  size_t size() const { return m_nInterne + (m_pSuite ? m_pSuite->size() : 0); }
  T& operator[](size_t i) { return i < N ? m_aInterne[i].x : (*m_pSuite)[i - N]; }
  const T& operator[](size_t i) const { return i < N ? m_aInterne[i].x : (*m_pSuite)[i - N]; }
  // Lets every value go; the overflow keeps its storage for the next call.
  void clear() {
    if (m_pSuite) m_pSuite->clear();
    while (m_nInterne > 0) m_aInterne[--m_nInterne].x.~T();
  }

 private:
  union UCase {
    UCase() {}
    ~UCase() {}
    T x;
  };
  UCase m_aInterne[N];
  size_t m_nInterne = 0;
  std::unique_ptr<std::deque<T>> m_pSuite;
};

}  // namespace klvm
