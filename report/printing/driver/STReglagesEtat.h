// The report settings the print driver reads, gathered from the report in one place: the page
// size and orientation, the page-foot options and the words passed on to the print job.
//
// A report of fixed page size (its record says so) keeps its page; any other is fitted to the
// page the job gives, with the printer's margins.
//
// The report record has one word for the page foot, its fixed-reserve setting: a fixed reserve
// means the foot is always reserved, whether shown or not, and is never sent again at page
// changes; a reserve that is not fixed is managed by the report, recomputed at each report start
// and each page end. The footer placement has no word of its own in the record and stays 0 (the
// footer goes to the page bottom).
#pragma once
#include <cstdint>

class CEtatExe;

struct STReglagesEtat {
  bool bOrientation = false;          // landscape: the two page dimensions are exchanged
  bool bAjusteTaillePage = false;     // the report is fitted to the page the job gives
  bool bGestionPage = false;          // the report manages its own page-foot reserve
  bool bToujoursReserveBasPage = false;
  int32_t nPlacementBasDePage = 0;    // the footer goes right below the content
  uint32_t nOptionsEtat = 0;          // three low bits: page-level blocks present
  int32_t nMotSortie1 = 0;            // the word handed to the job when a print starts (slot 127)
  int32_t nMotSortie2 = -1;           // option mask restriction, -1 = none
  int32_t nMotSortie3 = 0;            // document-start option

  static STReglagesEtat Lit(const CEtatExe& clEtat);
};
