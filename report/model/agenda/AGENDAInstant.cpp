/*
 * Both directions copy at most 17 characters and stop at the first zero; an empty date-time leaves
 * the host record all zero, and the way back parses a local copy that is always terminated.
 */
#include "report/model/agenda/AGENDAInstant.h"

STInstantHote AGENDA_stVersHote(const CDateHeure& clDate) {
  STInstantHote st{};
  if (clDate.bEstVide()) return st;
  CDateHeure cl(clDate);
  const CXYStringW& s = cl.GetTexte();
  const WCHAR* p = s.pGetBuffer();
  for (int i = 0; p != nullptr && i < 17 && p[i] != 0; ++i) st.szTexte[i] = p[i];
  return st;
}

CDateHeure AGENDA_clDepuisHote(const STInstantHote& stInstant) {
  CDateHeure cl;
  WCHAR sz[18] = {};
  for (int i = 0; i < 17 && stInstant.szTexte[i] != 0; ++i) sz[i] = stInstant.szTexte[i];
  if (sz[0] != 0 && cl.nSetTexte(sz) != 0) cl.RAZ();
  return cl;
}
