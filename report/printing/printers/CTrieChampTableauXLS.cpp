/*
 * Sorts a block's report fields by left edge and numbers their printed elements from 1 in that
 * order. Fields and elements are first laid out in slots by their present column number. Each
 * sorted field then looks for the element that names it as its source and gives it the next
 * number. The report fields themselves keep their column numbers.
 */
#include "report/printing/printers/CTrieChampTableauXLS.h"

#include <algorithm>
#include <vector>

#include "outputs/elements/IPrnElement.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"

namespace {

int nColonne(const CChampExe* pcl) { return pcl->nGetNumeroColonne(); }

// One slot per column from 1 to n; a second item of a column goes in just after the first.
template <typename T, typename F>
std::vector<T*> tabParColonne(const std::vector<T*>& tab, int n, F fnColonne) {
  // Slot c - 1 stands for column c; items without a column from 1 to n are left out.
  std::vector<T*> tabSlots(static_cast<size_t>(n), nullptr);
  std::vector<T*> tabEnPlus;
  for (T* p : tab) {
    const int c = fnColonne(p);
    if (c <= 0 || c > n) continue;
    if (tabSlots[static_cast<size_t>(c - 1)] == nullptr)
      tabSlots[static_cast<size_t>(c - 1)] = p;
    else
      tabEnPlus.push_back(p);
  }
  // Going backwards keeps several extras of one column in their first order. With A and B in
  // column 1 and C in column 2, the slots A, C become A, B, C.
  for (auto it = tabEnPlus.rbegin(); it != tabEnPlus.rend(); ++it) {
    const size_t c = std::min(static_cast<size_t>(fnColonne(*it)), tabSlots.size());
    tabSlots.insert(tabSlots.begin() + static_cast<std::ptrdiff_t>(c), *it);
  }
  return tabSlots;
}

}  // namespace

int CTrieChampTableauXLS::nCompare(const CChampExe* a, const CChampExe* b) {
  const double ga = a->rectGet().dGauche, gb = b->rectGet().dGauche;
  return ga < gb ? -1 : (ga > gb ? 1 : 0);
}

void CTrieChampTableauXLS::Trie() {
  if (m_pclBloc == nullptr || m_pclSource == nullptr) return;
  std::vector<CChampExe*> tabChamps;
  int n = 0;
  for (int i = 0; i < m_pclSource->nGetNbChamps(); ++i) {
    CChampExe* pcl = m_pclSource->pclGetChamp(i);
    tabChamps.push_back(pcl);
    n = std::max(n, nColonne(pcl));
  }
  // No field carries a column number, so the elements stay untouched.
  if (n <= 0) return;
  std::vector<IPrnElement*> tabEnfants;
  if (CTabPrnElements* ptab = m_pclBloc->pclGetListeElementsSiExiste())
    for (int i = 0; i < ptab->nGetNombre(); ++i)
      if ((*ptab)[i] != nullptr) tabEnfants.push_back((*ptab)[i]);
  std::vector<CChampExe*> tabSlots = tabParColonne(tabChamps, n, nColonne);
  const std::vector<IPrnElement*> tabElements =
      tabParColonne(tabEnfants, n, [](IPrnElement* p) { return p->nGetOptionChamp2(); });
  if (tabSlots.size() <= 1) return;
  // empty slots keep their places; the fields present are sorted among themselves
  std::vector<CChampExe*> tabPresents;
  for (CChampExe* p : tabSlots)
    if (p != nullptr) tabPresents.push_back(p);
  std::stable_sort(tabPresents.begin(), tabPresents.end(),
                   [](const CChampExe* a, const CChampExe* b) { return nCompare(a, b) < 0; });
  // If B lies left of A, the slots A, empty, B become B, empty, A.
  for (size_t i = 0, j = 0; i < tabSlots.size(); ++i)
    if (tabSlots[i] != nullptr) tabSlots[i] = tabPresents[j++];
  int k = 1;
  for (CChampExe* pclChamp : tabSlots) {
    if (pclChamp == nullptr) continue;
    // Insertions only push items to the right, so an element numbered like its field cannot lie
    // before this slot.
    for (size_t i = static_cast<size_t>(std::max(nColonne(pclChamp) - 1, 0)); i < tabElements.size(); ++i) {
      IPrnElement* pcl = tabElements[i];
      if (pcl == nullptr || pcl->pclGetObjetSource() != pclChamp) continue;
      // k advances only when an element is found, so a field that was not printed leaves no gap.
      pcl->SetOptionChamp2(k++);
      break;
    }
  }
}
