// The print-start record of a report run, filled by the report printer: its callbacks give the
// page-level blocks and the column header; the engine copies it at each run start.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "foundation/strings/CXYString.h"
#include "outputs/elements/IPrnElement.h"
#include "outputs/elements/ITTableau.h"

class CImageExt;

// (context, continuation flag) -> page-top blocks or null; the list carries one reference.
using PFNHautDePage = ITTableau<IPrnElement*>* (*)(void* pContexte, int bSuite);
// (context, out page footer, out body complement, out block of type 10, out in-flow flag,
// remaining height); each block handed out carries one reference.
using PFNBasDePage = void (*)(void* pContexte, IPrnElement** ppBasDePage, IPrnElement** ppComplement,
                              IPrnElement** ppBloc10, int* pbDansFlux, double dHauteurRestante);
// (context, out element): the header repeated at the top of each column, lent.
using PFNEnTeteColonne = void (*)(void* pContexte, IPrnElement** ppEnTete);
// (context, page) -> the page's background image with one reference, or null.
using PFNImageFondPage = CImageExt* (*)(void* pContexte, int nPage);

enum : uint32_t {
  INFOIMP_DEBUT_AVANT_HAUT = 0x1,  // report-start block before the page-top blocks
  INFOIMP_FIN_EN_BAS = 0x2,        // report-end block at the very bottom of the last page
  INFOIMP_FIN_DANS_FLUX = 0x4,     // report-end block follows the last element
};

struct STInfoImpression {
  void* pContexte = nullptr;
  CXYString<WCHAR> sNom;
  double dReserveBasPage = 0.0;
  PFNHautDePage pfnHautDePage = nullptr;
  PFNBasDePage pfnBasDePage = nullptr;
  uint32_t nOptions = 0;
  CXYString<WCHAR> sTexte2;
  int32_t bNbPages = 0;
  double dReserve1 = 0.0;
  double dReserve2 = 0.0;
  int32_t nReserve3 = 0;
  int32_t bModeColonne = 0;
  int32_t nReserve4 = 0;
  int32_t nNbColonnes = 1;
  PFNEnTeteColonne pfnEnTeteColonne = nullptr;
  int32_t bReinit = 1;
  int32_t nNbPagesEnLargeur = 1;
  // Carried for the job's settings, not read by the engine: the grouped reports' entries when
  // more than one report is grouped in the job (else null), and the report printer of the run.
  const void* pListeGroupe = nullptr;
  void* pImprimeur = nullptr;
  PFNImageFondPage pfnImageFondPage = nullptr;
};
