#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

#include <atomic>
#include <charconv>
#include <memory>
#include <string>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"

namespace {

size_t nLongueur(const WCHAR* psz) { return psz != nullptr ? std::char_traits<char16_t>::length(psz) : 0; }

char16_t* pAjouteNombre(char16_t* p, long long n) {
  char ac[24];
  const char* const pFin = std::to_chars(ac, ac + sizeof(ac), n).ptr;
  for (const char* q = ac; q < pFin; ++q) *p++ = char16_t(*q);
  return p;
}

char16_t* pAjouteTexte(char16_t* p, const WCHAR* psz, size_t n) {
  if (n > 0) std::char_traits<char16_t>::copy(p, psz, n);
  return p + n;
}

}  // namespace

CInfoChampImpression_BaseChamp::CInfoChampImpression_BaseChamp(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs)
    : CInfoChampImpression_BaseEtat(pclElement) {
  if (pclChamp == nullptr) return;
  // the field may print on the report thread while another run's worker reads it
  const uint32_t n = std::atomic_ref<uint32_t>(pclChamp->m_nCompteurImpression).fetch_add(1) + 1;
  // the key is written once into a buffer of its size: a field prints at every record
  const WCHAR* pszBloc = pclChamp->pclGetBloc() != nullptr ? pclChamp->pclGetBloc()->pszGetNom() : nullptr;
  const WCHAR* pszChamp = pclChamp->pszGetNom();
  const size_t nBloc = nLongueur(pszBloc), nChamp = nLongueur(pszChamp);
  constexpr size_t NOMBRE_MAX = 20;  // the digits of a 64-bit number and its sign
  const size_t nMax = 2 * NOMBRE_MAX + 3 + nBloc + nChamp;
  char16_t acPile[160];
  std::unique_ptr<char16_t[]> pTas;
  char16_t* const pDebut = nMax <= std::size(acPile) ? acPile : (pTas = std::make_unique<char16_t[]>(nMax)).get();
  char16_t* p = pAjouteNombre(pDebut, nImprimeurs);
  *p++ = u'_';
  p = pAjouteTexte(p, pszBloc, nBloc);
  *p++ = u'_';
  p = pAjouteTexte(p, pszChamp, nChamp);
  *p++ = u'_';
  p = pAjouteNombre(p, n);
  m_sCle.SetExact(pDebut, int(p - pDebut));
  m_clValeur = pclChamp->m_clValeur;
}
