// The label printers (report type 4): each record's body block is a label put in the next cell of
// a row of labels; rows go down the page and a row that no longer fits starts a new page. Labels
// go straight to the print engine, have no breaks, and may be copied, skipped at the start of the
// sheet or repeated to fill the page. The second variant also puts the report's start and end
// blocks in cells.
#pragma once
#include "report/printing/printers/CImprimeEtat.h"

class CImprimeEtiquette : public CImprimeEtat {
 public:
  using CImprimeEtat::CImprimeEtat;

  BOOL bImprimeEnregistrement(BOOL bPremier) override;
  // Unless the report forbids it, a page break and the next row is a page's first.
  void EnvoieBlocsEnAttente(BOOL bAvecHaut) override;
  void EnvoieBlocsEnAttenteFinPage() override;
  void ChangePage() override;
  void EnvoieBlocsRestants() override {}
  void AjusteLargeurRect(CRectBloc& /*rect*/) override {}
  int nDetecteRuptures() override { return 0; }
  void ImprimeHautsRupture(int) override {}
  void FermeRuptures(int) override {}
  // The first labels of the sheet are left empty: their cells are used without drawing.
  void SauteEtiquettes() override;
  // Copies of the label, or the label repeated to the end of the page.
  void CompleteAvecCorps() override;
  // Prints one label through the engine; bFinRangee when it ends its row.
  void EnvoieBloc(IPrnElement* pclElement, CBlocExe* pclBloc, BOOL bFinRangee) override;

  // The label of the current record in the next cell.
  virtual void PlaceEtiquette();
  // Moves a generated label into cell n (from 0) of the current row.
  virtual void DeplaceVersColonne(IPrnElement* pclElement, int n);

  int32_t nGetColonneEtiquette() const { return m_nColonneEtiquette; }

 protected:
  // Labels across, at least one.
  int nEnLargeur() const;
  // Takes the next cell (a new row after a full one); TRUE when that cell ends its row.
  BOOL bCelluleSuivante();
  BOOL bRangeePleine() const { return m_nColonneEtiquette == nEnLargeur(); }
  // A page change left pending by the driver, done now; the counter starts at nColonne.
  void __ChangementPageEnAttente(int32_t nColonne);
  // A fresh page body: full height and the driver's page blocks.
  void __DebutePage();
  // The body block generated again for a copy or a fill, put in the next cell; FALSE when
  // nothing more can follow.
  BOOL __bRepeteEtiquette(CBlocExe* pclCorps);

  int32_t m_nColonneEtiquette = 0;
};

class CImprimeEtiquette55 : public CImprimeEtiquette {
 public:
  CImprimeEtiquette55(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                      IImpression* pclImpression, IRQContexte* pclContexteRQ, const CAny* pclParametres);
  // The report's start and end blocks take a label cell of their own.
  void ImprimeBlocParType(int nType) override;
};
