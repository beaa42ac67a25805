/*
 * Keeps saved places and the field values that go with them. A position's table maps a field name
 * to an entry the position owns, found through a locale comparison and a hash made to agree with
 * it; a file position also frees its id in the layer. The automatic restorer saves a place at each
 * Ajoute and does its restoring and freeing in its destructor.
 */
#include "report/sources/framework/CSourcePosition.h"

#include <new>

#include "foundation/text/TXT.h"
#include "platform/vm/api/IRQContexte.h"

namespace {

int nCompareNoms(CHashTableBounce::Mot nCle1, CHashTableBounce::Mot nCle2) {
  return TXT_nCompareLangue(reinterpret_cast<const WCHAR*>(nCle1), reinterpret_cast<const WCHAR*>(nCle2), 3);
}

// After the locale mapping, so that names equal for the comparison hash alike.
uint32_t nHacheNom(CHashTableBounce::Mot nCle) {
  const auto* psz = reinterpret_cast<const WCHAR*>(nCle);
  int n = 0;
  while (psz != nullptr && psz[n] != 0) ++n;
  uint32_t h = 0;
  if (n == 0) return h;
  WCHAR szPile[128];
  WCHAR* pCible = n <= 128 ? szPile : new (std::nothrow) WCHAR[size_t(n)];
  const int nMappe = pCible != nullptr ? TXT_nTransformeLocale(3, pCible, n, psz, n) : 0;
  // When the mapping fails, or no memory was had for a long name, the raw text is hashed instead.
  const WCHAR* p = nMappe > 0 ? pCible : psz;
  // For a mapped text "AB" the steps give 65, then 65 * 33 + 66 = 2211; long names simply wrap in
  // 32 bits.
  for (int i = 0; i < (nMappe > 0 ? nMappe : n); ++i) h = h * 33 + p[i];
  if (pCible != szPile) delete[] pCible;
  return h;
}

}  // namespace

CSourcePosition::CSourcePosition() : m_clValeurs(7) {
  m_clValeurs.SetFonctionCompare(nCompareNoms);
  m_clValeurs.SetFonctionHachage(nHacheNom);
}

CSourcePosition::~CSourcePosition() {
  uint32_t nPosition = 0;
  CHashTableBounce::Mot nValeur = 0, nCle = 0;
  while (m_clValeurs.bParcourt(&nPosition, FALSE, &nValeur, &nCle)) delete reinterpret_cast<STValeurPosition*>(nValeur);
  // The keys are texts inside the entries just deleted, so the table must not be searched between
  // the walk and this call.
  m_clValeurs.Vide(0);
}

STValeurPosition* CSourcePosition::pstEntree(CHashTableBounce* pclTable, const WCHAR* pszNom, bool bCree) {
  CHashTableBounce::Mot nValeur = 0, nCle = 0;
  if (pclTable->bCherche(reinterpret_cast<CHashTableBounce::Mot>(pszNom), &nValeur, &nCle))
    return reinterpret_cast<STValeurPosition*>(nValeur);
  if (!bCree) return nullptr;
  auto* pst = new (std::nothrow) STValeurPosition;
  if (pst == nullptr) return nullptr;
  pst->sNom.Set(pszNom);
  // the entry's own name is the key: it lives as long as the entry
  if (!pclTable->bAjoute(reinterpret_cast<CHashTableBounce::Mot>(pst->sNom.pszGetTexte()),
                         reinterpret_cast<CHashTableBounce::Mot>(pst))) {
    delete pst;
    return nullptr;
  }
  return pst;
}

CSourcePositionFichier::CSourcePositionFichier(IRQContexte* pclContexte) : m_pclContexte(pclContexte) {
  if (m_pclContexte != nullptr) m_pclContexte->AddRef();
}

CSourcePositionFichier::~CSourcePositionFichier() {
  if (m_pclContexte == nullptr) return;
  // The id goes first: the Release below may drop the last reference to the context that has to
  // free it.
  if (m_nId != -1) m_pclContexte->LiberePosition(m_nId);
  m_nId = -1;
  m_pclContexte->Release();
}

CTabAutoRestaurePosition::CRestaurePosition::CRestaurePosition(IRQContexte* pclContexte, const WCHAR* pszFichier,
                                                               const WCHAR* pszCle)
    : m_pclContexte(pclContexte), m_sFichier(pszFichier), m_sCle(pszCle) {
  if (m_pclContexte != nullptr)
    m_bSauve = m_pclContexte->bSauveIdPosition(&m_nId, m_sFichier.pszGetTexte(), m_sCle.pszGetTexte());
}

void CTabAutoRestaurePosition::CRestaurePosition::Restaure() {
  if (m_bSauve) m_pclContexte->bRestaureIdPosition(m_nId, IRQContexte::eRESTAURE_LIAISON);
}

// The layer's saved position is freed here: a restorer is used once.
void CTabAutoRestaurePosition::CRestaurePosition::Libere() {
  if (m_bSauve) m_pclContexte->LiberePosition(m_nId);
  m_bSauve = FALSE;
}

void CTabAutoRestaurePosition::Ajoute(const WCHAR* pszFichier, const WCHAR* pszCle) {
  auto* pcl = new (std::nothrow) CRestaurePosition(m_pclContexte, pszFichier, pszCle);
  if (pcl != nullptr) m_tabRestaurations.Ajoute(pcl);
}

CTabAutoRestaurePosition::~CTabAutoRestaurePosition() {
  const int n = m_tabRestaurations.nGetNombre();
  // Last first matters when a file was saved twice: its earliest save is restored last, so the
  // file ends where it stood before the first link.
  if (m_bRestaure)
    for (int i = n - 1; i >= 0; --i) m_tabRestaurations[i]->Restaure();
  // Freeing waits until every restore is done, and also runs when the flag is off, since the
  // layer's ids were taken in either case.
  for (int i = 0; i < n; ++i) {
    m_tabRestaurations[i]->Libere();
    delete m_tabRestaurations[i];
  }
}
