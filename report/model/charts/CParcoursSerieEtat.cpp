/*
 * Keeps a table of series data keyed by the address of the engine's series object. Declaring a
 * series creates or updates its entry, feeding and restarting pass over the whole table, and the
 * value getters look up one entry by its key. The table holds plain pointers, so this class
 * deletes the entries itself, on removal or in Vide.
 */
#include "report/model/charts/CParcoursSerieEtat.h"

#include <string>

#include "foundation/values/CAny.h"

CParcoursSerieEtat::CParcoursSerieEtat() = default;

CParcoursSerieEtat::~CParcoursSerieEtat() { Vide(); }

uint32_t CParcoursSerieEtat::vRelease() {
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

// One iteration of the table: removals meanwhile never shrink it under the walk.
template <class F>
void CParcoursSerieEtat::__PourChaque(F fn) {
  uint32_t nPos = 0;
  STSerieDonnees* p = nullptr;
  while (m_clTable.bSuivant(nPos, &p)) fn(*p);
  m_clTable.FinParcours();
}

STSerieDonnees* CParcoursSerieEtat::pclGetSerie(uintptr_t nCle) const {
  STSerieDonnees* p = nullptr;
  return m_clTable.bCherche(nCle, &p) ? p : nullptr;
}

BOOL CParcoursSerieEtat::bGetValeur(uintptr_t, uintptr_t nCle, int nIndice, CAny* pclValeur) {
  const STSerieDonnees* p = pclGetSerie(nCle);
  return p != nullptr && pclValeur != nullptr && p->bGetValeur(nIndice, *pclValeur);
}

BOOL CParcoursSerieEtat::bGetValeurHote(uintptr_t nCle, int nIndice, int* pnType, const void** ppZone) {
  const STSerieDonnees* p = pclGetSerie(nCle);
  const CAny* pcl = p != nullptr ? p->pclGetValeur(nIndice) : nullptr;
  // On failure both outputs stay untouched, whether the series, the value or an output pointer is
  // lacking.
  if (pcl == nullptr || pnType == nullptr || ppZone == nullptr) return FALSE;
  *pnType = pcl->nGetType();
  *ppZone = pcl->pGetZone();
  return TRUE;
}

BOOL CParcoursSerieEtat::bDeclareSerie(ISerie* pclSerie, const WCHAR* pszNom, const WCHAR* pszSpecification,
                                       const WCHAR* pszLibelle) {
  if (pclSerie == nullptr || pclSerie->nGetGenre() != GENRE_SERIE_ETAT) return FALSE;
  const auto nCle = reinterpret_cast<uintptr_t>(pclSerie);
  STSerieDonnees* p = pclGetSerie(nCle);
  // A second declaration of the same series reuses its entry, so values already collected stay and
  // only the source settings change.
  if (p == nullptr) {
    p = new STSerieDonnees;
    if (!m_clTable.bAjoute(nCle, p)) {
      delete p;
      return FALSE;
    }
  }
  p->m_sBlocSource.Set(pszLibelle != nullptr ? pszLibelle : u"");
  p->m_sSource.Set(pszNom != nullptr ? pszNom : u"");
  if (pszSpecification == nullptr) {
    p->m_nGenreSource = 0;
    return TRUE;
  }
  // "kind\trestart": each part read as a decimal number when present
  const std::u16string s(pszSpecification);
  const size_t nTab = s.find(u'\t');
  auto Nombre = [](std::u16string_view v) {
    int32_t n = 0;
    bool bNegatif = !v.empty() && v[0] == u'-';
    // Stops at the first character that is not a digit, and after nine significant digits so that
    // the result fits int32_t: "12345678901" gives 123456789. Empty text gives 0.
    for (size_t i = bNegatif ? 1 : 0; i < v.size() && v[i] >= u'0' && v[i] <= u'9' && n < 100000000; ++i)
      n = n * 10 + (v[i] - u'0');
    return bNegatif ? -n : n;
  };
  const std::u16string_view v(s);
  // "3\t1" gives 3 here and 1 for m_bRedemarre. Without a tab the whole text is the kind, and
  // m_bRedemarre keeps its earlier value.
  p->m_nGenreSource = Nombre(v.substr(0, nTab));
  if (nTab != std::u16string::npos) p->m_bRedemarre = Nombre(v.substr(nTab + 1));
  return TRUE;
}

void CParcoursSerieEtat::SupprimeSerie(uintptr_t nCle) {
  STSerieDonnees* p = pclGetSerie(nCle);
  if (p == nullptr) return;
  // Taken out of the table before the deletion, so that no entry is left pointing at freed data.
  m_clTable.bSupprime(nCle);
  delete p;
}

IParcoursSeriePerso* CParcoursSerieEtat::pclDupliqueSerie(uintptr_t nNouvelleCle, uintptr_t nCle) {
  auto* pclCopie = new CParcoursSerieEtat;
  // An unknown key still yields a new, empty object. Its count starts at 1, and that reference
  // passes to the caller.
  if (const STSerieDonnees* p = pclGetSerie(nCle)) {
    auto* pclSerie = new STSerieDonnees(*p);
    if (!pclCopie->m_clTable.bAjoute(nNouvelleCle, pclSerie)) delete pclSerie;
  }
  return pclCopie;
}

void CParcoursSerieEtat::AlimenteSeries(const WCHAR* pszBloc, IEvaluateurSerie* pclEvaluateur, CChampExe* pclChamp,
                                        CXError* pclErreur) {
  __PourChaque([&](STSerieDonnees& s) { s.AjouteValeur(pszBloc, pclEvaluateur, pclChamp, pclErreur); });
}

void CParcoursSerieEtat::RedemarreSeries(const WCHAR* pszProprietaire, const WCHAR* pszBloc) {
  __PourChaque([&](STSerieDonnees& s) { s.RAZSiBloc(pszProprietaire, pszBloc); });
}

void CParcoursSerieEtat::Vide() {
  // The table still holds the deleted addresses until InitTable runs, so nothing may look up a
  // series in between.
  __PourChaque([](STSerieDonnees& s) { delete &s; });
  if (m_clTable.nGetNombre() != 0) m_clTable.InitTable(TAILLE_INITIALE, true);
}

void CParcoursSerieEtat::VideValeurs() {
  __PourChaque([](STSerieDonnees& s) { s.VideValeurs(); });
}
