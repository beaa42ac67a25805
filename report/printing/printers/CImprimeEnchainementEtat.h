// The printer of a chained print: the reports the code adds one by one become the parts of a
// composite report of its own, printed as one job, with the page numbering restarted at the
// parts asked for.
#pragma once
#include "outputs/records/STTableauEntier.h"
#include "report/printing/component/IImprimeurEnchainement.h"
#include "report/printing/printers/CImprimeEtatComposite.h"

class CImprimeEnchainementEtat final : public CImprimeEtatComposite, public IImprimeurEnchainement {
 public:
  CImprimeEnchainementEtat(CBigImpression* pclDriver, IComposanteImpression* pclComposante, IImpression* pclImpression);

  // A chain has no processes of its own.
  BOOL bExecuteTraitement(int /*n*/, BOOL /*bSuite*/) override { return TRUE; }
  void DebutPartie(int nIndice) override;

  // The numbering restarts with the part added next.
  void RAZNombrePagesPartieSuivante();
  int nGetNbRazEnAttente() const { return m_tabPartiesRAZNumerotation.nNombre; }

  // --- what the report component asks --------------------------------------------------------------
  CImprimeEtat* pclGetImprimeur() override { return this; }
  // Once per report; the query parameters its printer's source holds go with it.
  void AjouteEtat(CEtatExe* pclEtat) override;
  void MarqueRazNumerotation() override { RAZNombrePagesPartieSuivante(); }

 private:
  STTableauEntier m_tabPartiesRAZNumerotation{1};
};

// The chained printer of a run, as the report component's factory makes it.
IImprimeurEnchainement* ETAT_pclCreeImprimeEnchainement(CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                                        IImpression* pclImpression);
