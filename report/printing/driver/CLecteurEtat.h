// What the print driver reads of a report's blocks and fields, kept apart from the print
// engine's headers (the two name block types alike).
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class CBlocExe;
class CChampExe;
class CEtatExe;

class CLecteurEtat {
 public:
  static CBlocExe* pclBlocParType(const CEtatExe& clEtat, int nType);
  // 0 not printed, 1 printed, 2 not on the first page of the numbering, 4 only on it.
  static int nVisibilite(const CBlocExe* pclBloc);
  static void SetVisibilite(CBlocExe* pclBloc, int nVisibilite);
  static double dHauteur(const CBlocExe* pclBloc);
  // Calls fn(field) for every field of every block, in order.
  template <typename F>
  static void PourChaqueChamp(const CEtatExe& clEtat, F&& fn) {
    for (int b = 0; b < nNbBlocs(clEtat); ++b)
      for (int c = 0; c < nNbChamps(clEtat, b); ++c) fn(pclChamp(clEtat, b, c));
  }
  static const LOGFONTW& lfPolice(const CChampExe* pclChamp);
  static COLORREF nCouleurPolice(const CChampExe* pclChamp);
  // The style word registered with the font (the record's extra word).
  static uint32_t nExtraPolice(const CChampExe* pclChamp);
  static int nIdPolice(const CChampExe* pclChamp);
  static void SetIdPolice(CChampExe* pclChamp, int nId);
  static const WCHAR* pszNom(const CChampExe* pclChamp);

 private:
  static int nNbBlocs(const CEtatExe& clEtat);
  static int nNbChamps(const CEtatExe& clEtat, int nBloc);
  static CChampExe* pclChamp(const CEtatExe& clEtat, int nBloc, int nChamp);
};
