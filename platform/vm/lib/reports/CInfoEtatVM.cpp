/*
 * Records destination kinds and print statistics under one mutex and gives them back as copies,
 * which stay valid while the print goes on adding.
 */
#include "platform/vm/lib/reports/CInfoEtatVM.h"

namespace klvm {

std::vector<int> CInfoEtatVM::tabDestinations() const {
  std::lock_guard<std::mutex> verrou(m_cs);
  return m_tabDestinations;
}

std::vector<CInfoEtatVM::STStatistiques> CInfoEtatVM::tabStatistiques() const {
  std::lock_guard<std::mutex> verrou(m_cs);
  return m_tabStatistiques;
}

void CInfoEtatVM::Release() {
  // fetch_sub gives the count before the decrease, so the caller that sees 1 held the last
  // reference.
  if (m_nReferences.fetch_sub(1) == 1) delete this;
}

void CInfoEtatVM::__Note(int nGenre) {
  std::lock_guard<std::mutex> verrou(m_cs);
  m_tabDestinations.push_back(nGenre);
}

void CInfoEtatVM::TransmetStatistiques(int nPages, int64_t nMillisecondes) {
  std::lock_guard<std::mutex> verrou(m_cs);
  m_tabStatistiques.push_back({nPages, nMillisecondes});
}

}  // namespace klvm
