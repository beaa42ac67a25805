// The table printer (report types 2 and 11) and its variant for reports with a body complement.
// A table keeps the first block that repeats on each page (its header) to print it again above
// the rows carried over to a new page, and keeps a row with the header it follows.
#pragma once
#include "report/printing/printers/CImprimeEtat.h"

class CPrnBloc;

// Bits of a report's table options.
enum : uint32_t {
  OPTION_TABLE_GARDE_AVEC_ENTETE = 0x1,  // rows may be kept with their header
  OPTION_TABLE_ENTETE_REPETE = 0x2,      // the kept header comes again above a row carried over
};

class CImprimeTableau : public CImprimeEtat {
 public:
  CImprimeTableau(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                  IImpression* pclImpression, IRQContexte* pclContexteRQ, const CAny* pclParametres);

  CBlocExe* pclGetBlocEnTeteRepete() const { return m_pclBlocEnTeteRepete; }
  // While no page-foot height is reserved and no header is kept, a page top that repeats on
  // each page becomes the kept header and prints as one.
  void ImprimeHautDePage(BOOL bParPilote) override;
  // A page top made while rows continue on a new page comes back merged with the kept header
  // below it ("fusion"); without a kept header, the element itself.
  IPrnElement* pclFinaliseBlocGenere(IPrnElement* pclElement) override;
  // A row that starts a page, or that does not fit and goes to the next page, comes under the
  // kept header.
  void EnvoieBloc(IPrnElement* pclElement, CBlocExe* pclBloc, BOOL bAvecHaut) override;
  // The first row after the kept header that does not fit below it takes the header (and what
  // waits after it) to the next page; TRUE when they moved.
  BOOL bGardeAvecEnTete(IPrnElement* pclElement) override;
  void EnvoieBlocsRestants() override;

 protected:
  // The kept header generated for the current record (one reference), or null; its calculations
  // and after-print steps done.
  IPrnElement* __pclGenereEnTeteRepete();
  // The kept header (or its replacement) generated, with the kept header's type.
  IPrnElement* __pclGenereEnTeteMemorise(CBlocExe** ppUtilise);
  // Prints the kept header as a block of the page.
  void ImprimeHautDePageMemorise();
  // Where the kept header waits on the page when no row followed it yet: its index in the
  // driver's pending list, else -1 and FALSE.
  BOOL __bChercheEnTeteEnAttente(int* pnPosition);
  // One part of a merged page top: a frame copied from the part at dHaut, then its children
  // moved down by dHaut; every sort key one higher.
  void __AjoutePartieFusion(CPrnBloc* pclFusion, IPrnElement* pclPartie, double dHaut);

  CBlocExe* m_pclBlocEnTeteRepete = nullptr;
};

class CImprimeTableauComplCorps : public CImprimeTableau {
 public:
  using CImprimeTableau::CImprimeTableau;
  // Every page this printer finishes gets its body complement first.
  void EnvoieBlocsEnAttente(BOOL bAvecHaut) override;
  void EnvoieBlocsEnAttenteFinPage() override;
  void ImprimeComplementCorps() override { ComplementeCorps(); }
};
