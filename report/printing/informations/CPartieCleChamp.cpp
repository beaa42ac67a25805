/*
 * Keeps a counted pair of block and field names, compares it with other names, and writes it
 * between two numbers as a key. Both public EcritCle forms end in __EcritCle, which sizes a buffer
 * for the worst case, appends the pieces through a moving pointer and hands over the text once.
 */
#include "report/printing/informations/CPartieCleChamp.h"

#include <charconv>
#include <memory>

namespace {

std::u16string_view sVue(const WCHAR* psz) { return psz != nullptr ? std::u16string_view(psz) : std::u16string_view(); }

char16_t* pAjouteNombre(char16_t* p, long long n) {
  char ac[24];
  const char* const pFin = std::to_chars(ac, ac + sizeof(ac), n).ptr;
  for (const char* q = ac; q < pFin; ++q) *p++ = char16_t(*q);
  return p;
}

char16_t* pAjouteTexte(char16_t* p, std::u16string_view s) {
  // An empty view may carry a null pointer, so nothing is copied from it.
  if (!s.empty()) std::char_traits<char16_t>::copy(p, s.data(), s.size());
  return p + s.size();
}

}  // namespace

CPartieCleChamp::CPartieCleChamp(const WCHAR* pszBloc, const WCHAR* pszChamp) : m_sBloc(sVue(pszBloc)), m_sChamp(sVue(pszChamp)) {}

void CPartieCleChamp::Release() {
  // fetch_sub returns the count before the decrement, so 1 means the last reference;
  // acquire-release ordering makes other threads' earlier work visible before the delete.
  if (m_nReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

namespace {

// One pass over both texts: the names are checked at every print of a field.
bool bEgal(const std::u16string& s, const WCHAR* psz) {
  if (psz == nullptr) return s.empty();
  size_t i = 0;
  for (const char16_t c : s) {
    if (psz[i] != c) return false;  // the end of psz as well (s holds no NUL)
    ++i;
  }
  // With "AB" stored, "ABC" passes the loop and is refused here, because psz[2] is not the
  // terminator.
  return psz[i] == 0;
}

}  // namespace

bool CPartieCleChamp::bPour(const WCHAR* pszBloc, const WCHAR* pszChamp) const {
  return bEgal(m_sChamp, pszChamp) && bEgal(m_sBloc, pszBloc);
}

void CPartieCleChamp::EcritCle(CTString& sCle, int nImprimeurs, uint32_t nCompte) const {
  __EcritCle(sCle, nImprimeurs, m_sBloc, m_sChamp, nCompte);
}

void CPartieCleChamp::EcritCle(CTString& sCle, int nImprimeurs, const WCHAR* pszBloc, const WCHAR* pszChamp, uint32_t nCompte) {
  __EcritCle(sCle, nImprimeurs, sVue(pszBloc), sVue(pszChamp), nCompte);
}

void CPartieCleChamp::__EcritCle(CTString& sCle, int nImprimeurs, std::u16string_view sBloc, std::u16string_view sChamp,
                                 uint32_t nCompte) {
  // written once into a buffer of its size
  constexpr size_t NOMBRE_MAX = 20;  // the digits of a 64-bit number and its sign
  // Two numbers and three underscores take at most 43 characters, so names totalling up to 117 fit
  // the 160 on the stack.
  const size_t nMax = 2 * NOMBRE_MAX + 3 + sBloc.size() + sChamp.size();
  char16_t acPile[160];
  std::unique_ptr<char16_t[]> pTas;
  // pTas owns the larger buffer until the function returns, so pDebut is still valid at SetExact.
  char16_t* const pDebut = nMax <= std::size(acPile) ? acPile : (pTas = std::make_unique<char16_t[]>(nMax)).get();
  char16_t* p = pAjouteNombre(pDebut, nImprimeurs);
  *p++ = u'_';
  p = pAjouteTexte(p, sBloc);
  *p++ = u'_';
  p = pAjouteTexte(p, sChamp);
  *p++ = u'_';
  p = pAjouteNombre(p, nCompte);
  // No terminator is written, so the length is passed: 2, "B", "F" and 7 give "2_B_F_7", length 7.
  sCle.SetExact(pDebut, int(p - pDebut));
}
