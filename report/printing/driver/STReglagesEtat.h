// The report settings the print driver reads, gathered from the report in one place: the page
// size and orientation, the page-foot options and the words passed on to the print job.
#pragma once
#include <cstdint>

class CEtatExe;

struct STReglagesEtat {
  bool bOrientation = false;          // set: the two page dimensions are exchanged
  bool bGestionPage = false;          // the report manages its own page foot reserve
  bool bToujoursReserveBasPage = false;
  int32_t nPlacementBasDePage = 0;    // the footer goes right below the content
  uint32_t nOptionsEtat = 0;          // three low bits: page-level blocks present
  int32_t nMotSortie1 = 0;            // first output word (slot 127)
  int32_t nMotSortie2 = -1;           // option mask restriction, -1 = none
  int32_t nMotSortie3 = 0;            // document-start option

  static STReglagesEtat Lit(const CEtatExe& clEtat);
};
