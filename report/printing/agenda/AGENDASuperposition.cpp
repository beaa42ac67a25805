/*
 * Sorts appointments and gives those that share a group or a day their overlap positions.
 * AGENDA_CalculeSuperpositions orders the caller's table, keeps the appointments that the mode
 * selects and resets them. It then either numbers them day by day or places them in columns, one
 * group after another. The column pass relies on the sort, which puts the appointments of a group
 * side by side.
 */
#include "report/printing/agenda/AGENDASuperposition.h"

#include <algorithm>

#include "foundation/text/TXT.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/printing/agenda/CTabEveAgEnSuperpositionEtat.h"

namespace {

const WCHAR* pszGroupe(CRendezVousAgenda* pcl) {
  return pcl->m_sCategorie.pGetBuffer() != nullptr ? pcl->m_sCategorie.pGetBuffer() : u"";
}

bool bSelectionne(CRendezVousAgenda* pcl, int nMode) {
  if (nMode == SUPERPOSITION_JOURNEES) return AGENDA_bJourneeEntiere(pcl);
  if (nMode == SUPERPOSITION_HORAIRES) return !AGENDA_bJourneeEntiere(pcl);
  return true;
}

}  // namespace

int AGENDA_nCompareRendezVous(CRendezVousAgenda* a, CRendezVousAgenda* b) {
  // The group decides first, ignoring case, and a missing category compares as an empty one. The
  // start matters only within a group.
  const int n = TXT_nCompareSansCasse(pszGroupe(a), pszGroupe(b), 0);
  if (n != 0) return n;
  const int nDebut = a->pGetDebut()->nCompare(*b->pGetDebut());
  if (nDebut != 0) return nDebut;
  // occurrences at the same instant: in the order of the appointments they stand for
  CEvenementAgenda* pa = a->pclGetReference() != nullptr ? a->pclGetReference() : a;
  // An appointment without a reference stands for itself.
  CEvenementAgenda* pb = b->pclGetReference() != nullptr ? b->pclGetReference() : b;
  return pa->pGetDebut()->nCompare(*pb->pGetDebut());
}

bool AGENDA_bJourneeEntiere(CRendezVousAgenda* pcl) {
  if (pcl->m_bJourneeEntiere) return true;
  CDateHeure d, f;
  pcl->GetBornes(&d, &f, nullptr);
  // Bounds on the same day that both fall in its first minute, such as 00:00 to 00:00, also count
  // as a whole day.
  return d.bMemeJour(f) && d.m_stDate.nMillisecondes < 60000 && f.m_stDate.nMillisecondes < 60000;
}

void AGENDA_SuperpositionsParJour(std::vector<CRendezVousAgenda*>& tab) {
  // by start alone: the groups come first in the table, the days here
  std::vector<CRendezVousAgenda*> tabJours(tab);
  // The stable sort keeps appointments with equal starts in the order they had in the table.
  std::stable_sort(tabJours.begin(), tabJours.end(),
                   [](CRendezVousAgenda* a, CRendezVousAgenda* b) { return a->pGetDebut()->nCompare(*b->pGetDebut()) < 0; });
  size_t nPremier = 0;
  // Runs one step past the end so that the last day is closed too.
  for (size_t i = 1; i <= tabJours.size(); ++i) {
    if (i < tabJours.size() && tabJours[i]->pGetDebut()->bMemeJour(*tabJours[nPremier]->pGetDebut())) continue;
    // The index of the day's last appointment: three on one day get positions 0, 1 and 2, each
    // with 2 as second argument.
    const int nDernier = static_cast<int>(i - nPremier) - 1;
    for (size_t j = nPremier; j < i; ++j) {
      if (nDernier == 0) continue;  // alone on its day: keeps line 0 and no count
      tabJours[j]->SetColonneSuperposition(static_cast<int>(j - nPremier), nDernier);
    }
    nPremier = i;
  }
}

void AGENDA_CalculeSuperpositions(std::vector<CRendezVousAgenda*>& tab, int nMode, bool bParJour, const CDuree& clMarge) {
  // Returns before any reset, so a lone appointment keeps the values it came with.
  if (tab.size() < 2) return;
  std::stable_sort(tab.begin(), tab.end(),
                   [](CRendezVousAgenda* a, CRendezVousAgenda* b) { return AGENDA_nCompareRendezVous(a, b) < 0; });
  std::vector<CRendezVousAgenda*> tabMode;
  for (CRendezVousAgenda* pcl : tab) {
    if (!bSelectionne(pcl, nMode)) continue;
    // Only selected appointments are reset; the others keep the positions of an earlier call, so
    // one table can be processed once per mode.
    pcl->RAZSuperposition();
    tabMode.push_back(pcl);
  }
  if (bParJour) {
    AGENDA_SuperpositionsParJour(tabMode);
    return;
  }
  CTabEveAgEnSuperpositionEtat clColonnes;
  const WCHAR* pszCourant = nullptr;
  for (CRendezVousAgenda* pcl : tabMode) {
    // A new category closes the columns of the previous one and starts afresh, so appointments of
    // different groups never share columns.
    if (pszCourant != nullptr && !pcl->bCategorieEgale(pszCourant)) {
      clColonnes.FermeColonnes(0);
      clColonnes.Reinitialise();
    }
    pszCourant = pszGroupe(pcl);
    const int k = clColonnes.nChercheColonne(pcl);
    const int m = clColonnes.nPremiereColonneLibre(pcl);
    // Both numbers are read before the appointment is added. With k = 1, m = 2 closes columns
    // first, while m = 3 leaves them open.
    if (m <= k + 1) clColonnes.FermeColonnes(m);
    clColonnes.AjouteEvenement(pcl, k, clMarge);
  }
  // No later category follows the last group, so its columns are closed here.
  clColonnes.FermeColonnes(0);
}
