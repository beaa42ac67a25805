/*
 * Gathers the distinct values of one item from another source into a vector, then serves them as
 * if each were a record. bChargeValeursColonne must fill m_tabValeurs before the reads have
 * anything to give; it walks the other source's query by name, which moves that query's current
 * record. After that the database is not needed: the reads only move m_nCourant, and bLitRubrique
 * returns the value at that index.
 */
#include "report/sources/query/CSourceReqCol.h"

#include <algorithm>
#include <new>

#include "foundation/errors/CXError.h"
#include "foundation/strings/CTString.h"
#include "platform/vm/api/IRQContexte.h"
#include "report/model/names/STR.h"
#include "report/sources/framework/CParentheseRQ.h"
#include "report/sources/framework/CSourcePosition.h"
#include "report/sources/framework/RQ.h"
#include "report/sources/framework/SRC.h"

// From A, A, B, A the sorted route keeps A, B, A, because it compares with the last value alone;
// with bSansTri the result is A, B.
void CSourceReqCol::AjouteValeurDistincte(std::vector<CAny>& tabValeurs, const CAny& clValeur, bool bSansTri) {
  const bool bNouvelle =
      tabValeurs.empty() ||
      (bSansTri ? std::all_of(tabValeurs.begin(), tabValeurs.end(), [&](const CAny& cl) { return cl.bDifferentDe(clValeur); })
                : tabValeurs.back().bDifferentDe(clValeur));
  if (bNouvelle) tabValeurs.push_back(clValeur);
}

void CSourceReqCol::TrieValeurs(std::vector<CAny>& tabValeurs) {
  // Asking whether b is greater than a gives ascending order, and equal values answer false both
  // ways, as stable_sort requires.
  std::stable_sort(tabValeurs.begin(), tabValeurs.end(), [](const CAny& a, const CAny& b) { return b.bSuperieurA(a); });
}

BOOL CSourceReqCol::bLitPremier() {
  m_nCourant = 0;
  return !m_tabValeurs.empty();
}

BOOL CSourceReqCol::bLitSuivant(uintptr_t) {
  ++m_nCourant;
  return size_t(m_nCourant) < m_tabValeurs.size();
}

BOOL CSourceReqCol::bLitPrecedent() {
  // After a walk over 3 values the index rests at 3, so one step back gives 2, the last value.
  if (m_nCourant <= 0) return FALSE;
  --m_nCourant;
  return size_t(m_nCourant) < m_tabValeurs.size();
}

BOOL CSourceReqCol::bLitRubrique(const WCHAR*, CAny* pclValeur, const STOptionsLecture*) {
  if (m_nCourant < 0 || size_t(m_nCourant) >= m_tabValeurs.size()) return FALSE;
  *pclValeur = m_tabValeurs[size_t(m_nCourant)];
  return TRUE;
}

ISourcePosition* CSourceReqCol::pclSauvePosition() {
  // There is no position to save before the first value or past the last one.
  if (m_nCourant < 0 || size_t(m_nCourant) >= m_tabValeurs.size()) return nullptr;
  return new (std::nothrow) CSourcePositionIndice(m_nCourant);
}

BOOL CSourceReqCol::bRestaurePosition(ISourcePosition* pclPosition) {
  // A position of another kind, or null, leaves the index where it is.
  if (auto* pcl = dynamic_cast<CSourcePositionIndice*>(pclPosition)) m_nCourant = pcl->nGetIndice();
  return TRUE;
}

BOOL CSourceReqCol::bChargeValeursColonne(ISourceEtat* pclAutre, const WCHAR* pszRubrique) {
  if (m_pclContexte == nullptr) {
    pclGetErreur()->SetErreur(&gstModuleDef, 210016);
    return FALSE;
  }
  // Emptied before the name is checked, so a refusal below leaves no values from an earlier load.
  m_tabValeurs.clear();
  m_nCourant = 0;
  const WCHAR* pszNom = pclAutre != nullptr ? pclAutre->pszGetNom() : nullptr;
  if (pszNom == nullptr || pszNom[0] == 0) {
    pclGetErreur()->SetErreur(&gstModuleDef, 210077);
    m_pclEtat->ArreteImpression();
    return FALSE;
  }
  // "file.item" names the item of the other source's own file
  CTString sRubrique(pszRubrique != nullptr ? pszRubrique : u"");
  CTString sPrefixe;
  sPrefixe.SetConcatene(pszNom, u".");
  if (STR_nCompareSansBlancs(sRubrique.pszGetTexte(), -1, sPrefixe.pszGetTexte(), -1, 1) == 0) {
    CTString sSeul;
    sRubrique.Milieu(sSeul, sRubrique.nCherche(u".", 0) + 1);
    sRubrique = sSeul;
  }
  // Points into sRubrique, which must stay unchanged until the walk is over.
  pszRubrique = sRubrique.pszGetTexte();
  CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
  if (!m_pclContexte->bLitPremier(pszNom, pszRubrique, IRQContexte::OPTION_LECTURE)) {
    CopieErreurRQ();
    return FALSE;
  }
  int nHors = 0;
  m_pclContexte->bHorsFichier(&nHors, nullptr);
  IRQDescriptionRubrique* pclDescription = m_pclContexte->pclGetDescriptionRubrique(pszNom, pszRubrique);
  if (pclDescription == nullptr) return FALSE;
  const bool bSansTri = pclAutre->bParcoursSansTri() != 0;
  bool bLu = true;
  // If the first read is already beyond the records, the loop is skipped and the load succeeds
  // with no values.
  while (nHors == 0) {
    CAny clValeur;
    if (!SRC_bLitValeurRubrique(m_pclEtat->bImagesEnBinaire() ? 1 : 0, pclDescription, &clValeur, -1, pclGetErreur()) ||
        clValeur.nGetType() == TYPE_VIDE) {
      bLu = false;
      break;
    }
    AjouteValeurDistincte(m_tabValeurs, clValeur, bSansTri);
    m_pclContexte->bLitSuivant(pszNom, pszRubrique, IRQContexte::OPTION_LECTURE);
    m_pclContexte->bHorsFichier(&nHors, nullptr);
  }
  // Reached from both ends of the loop, so the description is given back before a failed read
  // returns.
  pclDescription->Libere();
  if (!bLu) return FALSE;
  if (bSansTri) TrieValeurs(m_tabValeurs);
  return TRUE;
}
