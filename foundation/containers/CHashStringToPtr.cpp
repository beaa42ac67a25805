/*
 * Stores text keys and counted objects in the base class's word table by casting both pointers to
 * Mot. The constructor installs a compare and a hash function that work with the same flags, so
 * that a lookup reaches the right bucket whatever the case or accents of the key. bAjoute gives
 * the table its own copy of the key and a reference on the object, and SupprimeTout, which the
 * destructor also runs, gives both back.
 */
#include "foundation/containers/CHashStringToPtr.h"

#include <vector>

#include "foundation/memory/TAS.h"
#include "foundation/text/TXT.h"

namespace {

constexpr uint32_t dwFLAGS_CLE = TXT_IGNORE_CASSE | TXT_IGNORE_ACCENTS;
constexpr size_t nPILE_HACHAGE = 1024;  // bytes of key hashed on the stack

const WCHAR* pszCle(CHashTableBounce::Mot n) { return reinterpret_cast<const WCHAR*>(n); }
IAddRefRelease* pclObjet(CHashTableBounce::Mot n) { return reinterpret_cast<IAddRefRelease*>(n); }

uint32_t nDjb(const WCHAR* p, int n) {
  uint32_t h = 5381;
  for (int i = 0; i < n && p[i]; ++i) h = h * 33 + p[i];
  return h;
}

}  // namespace

int CHashStringToPtr::nCompareCles(Mot nCle1, Mot nCle2) { return TXT_nCompareLangue(pszCle(nCle1), pszCle(nCle2), dwFLAGS_CLE); }

// The first try maps into 512 two-byte units on the stack, enough for a key of 511 units and its
// zero; a longer key gets a heap buffer of its own length. If no mapping succeeds, the unmapped
// text is hashed.
uint32_t CHashStringToPtr::nHacheCle(Mot nCle) {
  const WCHAR* psz = pszCle(nCle) ? pszCle(nCle) : TXT_pszTexteVide;
  int n = 0;
  while (psz[n]) ++n;
  // keys equal under the compare function map to the same text, so they hash alike
  const int nAvecNul = n + 1;
  WCHAR tabPile[nPILE_HACHAGE / sizeof(WCHAR)];
  std::vector<WCHAR> tabTas;
  WCHAR* pTravail = tabPile;
  int nTravail = int(std::size(tabPile));
  if (size_t(nAvecNul) * sizeof(WCHAR) > nPILE_HACHAGE) {
    tabTas.resize(size_t(nAvecNul));
    pTravail = tabTas.data();
    nTravail = nAvecNul;
  }
  int nEcrits = TXT_nTransformeLocale(dwFLAGS_CLE, pTravail, nTravail, psz, nAvecNul);
  if (nEcrits <= 0) {
    // a mapping longer than the key: ask its size and map again
    const int nRequis = TXT_nTransformeLocale(dwFLAGS_CLE, nullptr, 0, psz, nAvecNul);
    if (nRequis > 0) {
      tabTas.resize(size_t(nRequis));
      pTravail = tabTas.data();
      nEcrits = TXT_nTransformeLocale(dwFLAGS_CLE, pTravail, nRequis, psz, nAvecNul);
    }
  }
  return nEcrits > 0 ? nDjb(pTravail, nEcrits) : nDjb(psz, n);
}

// The functions are set while the table is still empty: entries already chained under another hash
// would no longer be found.
CHashStringToPtr::CHashStringToPtr() : CHashTableBounce(7) {
  SetFonctionCompare(nCompareCles);
  SetFonctionHachage(nHacheCle);
}

CHashStringToPtr::~CHashStringToPtr() { SupprimeTout(); }

BOOL CHashStringToPtr::bAjoute(const WCHAR* pszCleTexte, IAddRefRelease* pcl) {
  WCHAR* pszCopie = TXT_pDupliqueW(pszCleTexte ? pszCleTexte : TXT_pszTexteVide);
  if (pszCopie == nullptr) return FALSE;
  if (pcl) pcl->AddRef();
  // When the table cannot take the entry, the reference and the key copy made above are given
  // back, so the object's count ends as it began.
  if (CHashTableBounce::bAjoute(reinterpret_cast<Mot>(pszCopie), reinterpret_cast<Mot>(pcl))) return TRUE;
  if (pcl) pcl->Release();
  TXT_Libere(pszCopie);
  return FALSE;
}

const WCHAR* CHashStringToPtr::pCherche(const WCHAR* pszCleTexte, IAddRefRelease** ppcl) const {
  Mot nValeur = 0, nCle = 0;
  const WCHAR* psz = pszCleTexte ? pszCleTexte : TXT_pszTexteVide;
  // A key stored with a null object still returns its key text, which tells it from an absent key.
  // No reference is added here for the caller.
  if (!bCherche(reinterpret_cast<Mot>(psz), &nValeur, &nCle)) return nullptr;
  if (ppcl) *ppcl = pclObjet(nValeur);
  return pszCle(nCle);
}

void CHashStringToPtr::SupprimeTout() {
  uint32_t nPosition = 0;
  Mot nValeur = 0, nCle = 0;
  // bParcourt unlinks the entry before returning it, and unlinking may hash the key, so the text
  // can be freed only afterwards.
  while (bParcourt(&nPosition, TRUE, &nValeur, &nCle)) {
    TXT_Libere(const_cast<WCHAR*>(pszCle(nCle)));
    if (nValeur) pclObjet(nValeur)->Release();
  }
}
