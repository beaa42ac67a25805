#include "report/printing/driver/STReglagesEtat.h"

#include "report/model/report/CEtatExe.h"

STReglagesEtat STReglagesEtat::Lit(const CEtatExe& clEtat) {
  STReglagesEtat st;
  st.bOrientation = !clEtat.bPortrait;
  st.bAjusteTaillePage = !clEtat.bTaillePageFixe;
  st.bGestionPage = !clEtat.bReserveBasFixe;
  st.bToujoursReserveBasPage = clEtat.bReserveBasFixe;
  st.nMotSortie1 = static_cast<int32_t>(clEtat.nMotEtat12);
  // the full mask restricts nothing
  if (clEtat.nMasqueOptions != 0x1FFFF) st.nMotSortie2 = static_cast<int32_t>(clEtat.nMasqueOptions);
  st.nMotSortie3 = clEtat.nOptionDebutDocument;
  // a report with a page top or page foot block has page-level blocks
  if (clEtat.pclGetBlocParType(2) != nullptr || clEtat.pclGetBlocParType(11) != nullptr)
    st.nOptionsEtat |= 1;
  return st;
}
