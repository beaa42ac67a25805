// What the report component needs of the chained printer of a run: the printer itself (on the
// driver's stack), adding a member, and restarting the page numbering with the next member.
// The chained printer implements it beside CImprimeEtat and installs its factory.
#pragma once

class CBigImpression;
class CEtatExe;
class CImprimeEtat;
class IComposanteImpression;
class IImpression;

class IImprimeurEnchainement {
 public:
  virtual CImprimeEtat* pclGetImprimeur() = 0;
  // The report becomes a member of the chain, printed after the others.
  virtual void AjouteEtat(CEtatExe* pclEtat) = 0;
  virtual void MarqueRazNumerotation() = 0;

 protected:
  ~IImprimeurEnchainement() = default;
};

// Null (no chain can be opened) until the chained printer installs it.
using PFNCreeImprimeEnchainement = IImprimeurEnchainement* (*)(CBigImpression* pclImpression,
                                                              IComposanteImpression* pclComposante,
                                                              IImpression* pclImpressionJob);
extern PFNCreeImprimeEnchainement ETAT_pfnCreeImprimeEnchainement;
