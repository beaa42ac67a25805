// Columns and rows of the stand-in host's table control as the tests fill them: the members a
// test does not give keep their defaults.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/vm/lib/objects/CTableHoteVM.h"

namespace kltest {

inline klvm::CTableHoteVM::STColonne Colonne(std::u16string sNom, std::u16string sLibelle, int nLargeur,
                                             bool bVisible = true) {
  klvm::CTableHoteVM::STColonne st;
  st.sNom = std::move(sNom);
  st.sLibelle = std::move(sLibelle);
  st.nLargeur = nLargeur;
  st.bVisible = bVisible;
  return st;
}

inline klvm::CTableHoteVM::STLigne Ligne(std::vector<klvm::CValeurVM> tabCellules) {
  klvm::CTableHoteVM::STLigne st;
  st.tabCellules = std::move(tabCellules);
  return st;
}

}  // namespace kltest
