/*
 * Keeps texts in a map under a key and a sub-key, with one mutex around each access to the map.
 * The registration gives the store to the virtual machine as a named object, whose factory counts
 * a reference for each request.
 */
#include "platform/vm/lib/persistence/CPersistanceHote.h"

#include <algorithm>

#include "platform/vm/lib/CVMPrincipal.h"

namespace klvm {

namespace {
std::u16string sTexte(const WCHAR* psz) { return psz != nullptr ? std::u16string(psz) : std::u16string(); }
}  // namespace

// A null value is stored as an empty text, so a later read finds that and not its default.
BOOL CPersistanceHote::bEcrit(const WCHAR* pszCle, const WCHAR* pszSousCle, const WCHAR* pszValeur, CXError*, IVM*) {
  if (pszCle == nullptr || pszSousCle == nullptr) return FALSE;
  std::lock_guard<std::mutex> garde(m_verrou);
  m_mapTextes[{sTexte(pszCle), sTexte(pszSousCle)}] = sTexte(pszValeur);
  ++m_nEcritures;
  return TRUE;
}

BOOL CPersistanceHote::bLit(const WCHAR* pszCle, const WCHAR* pszSousCle, WCHAR* pszSortie, uint32_t nTaille,
                            const WCHAR* pszDefaut, CXError*, IVM*) {
  if (pszCle == nullptr || pszSousCle == nullptr || pszSortie == nullptr || nTaille == 0) return FALSE;
  std::u16string s;
  {
    std::lock_guard<std::mutex> garde(m_verrou);
    const auto it = m_mapTextes.find({sTexte(pszCle), sTexte(pszSousCle)});
    s = it != m_mapTextes.end() ? it->second : sTexte(pszDefaut);
  }
  // nTaille counts the terminator: with 4, "abcdef" comes out as "abc", still with TRUE. The
  // refusal of 0 above keeps nTaille - 1 from wrapping.
  const size_t n = std::min<size_t>(s.size(), nTaille - 1);
  s.copy(pszSortie, n);
  pszSortie[n] = 0;
  return TRUE;
}

std::u16string CPersistanceHote::sLit(const std::u16string& sCle, const std::u16string& sSousCle) const {
  std::lock_guard<std::mutex> garde(m_verrou);
  const auto it = m_mapTextes.find({sCle, sSousCle});
  return it != m_mapTextes.end() ? it->second : std::u16string();
}

// The factory holds the store by reference, so the store must outlive its registration.
void EnregistrePersistance(CVMPrincipal& clPrincipal, uintptr_t nProprietaire, CPersistanceHote& clPersistance) {
  clPrincipal.EnregistreObjetNomme(nProprietaire, IPersistanceHote::MODULE, IPersistanceHote::NOM,
                                   [&clPersistance](int, CXError*) -> void* {
                                     clPersistance.Prend();
                                     // The cast comes before the change to void*, so that the
                                     // pointer is the interface's own address.
                                     return static_cast<IPersistanceHote*>(&clPersistance);
                                   });
}

}  // namespace klvm
