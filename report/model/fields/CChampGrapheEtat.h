// The chart field (element type 21): a chart the host's chart engine draws from the field's
// parameters and from the series values the report collects while it prints.
#pragma once
#include <cstdint>

#include "outputs/styles/CStyleImage.h"
#include "report/model/charts/CChampGrapheBaseCommun.h"
#include "report/model/charts/CParcoursSerieEtat.h"
#include "report/model/charts/CStyleChampGrapheEtat.h"

class CDecor9Images;
class STDescriptionGrapheEtat;

inline constexpr uint32_t ERR_TEXTE_GRAPHE_REFUSE = 210063;

class CChampGrapheEtat : public NSPRN::CChampGrapheBaseCommun {
 public:
  static constexpr double BORNE_AUTOMATIQUE = -2000000000.0;
  // Report definitions of this version and below end the chart part after the decoration.
  static constexpr uint32_t VERSION_SANS_STYLE = 70;

  CChampGrapheEtat(CEtatExe* pclEtat, CBlocExe* pclBloc);
  ~CChampGrapheEtat() override;

  BOOL bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) override;
  BOOL bEcritDescription(CZVBuffer* pclBuffer) override;
  STDescriptionGrapheEtat* pclGetDescriptionGraphe(BOOL bCree) override;
  void AttacheDescriptionGraphe(STDescriptionGrapheEtat* pclDescription) override;
  void ReinitialisePourImpression() override;
  // A chart leaving its report keeps the report's word on its old pictures' files.
  void SetParent(CEtatExe* pclEtat) override;
  // The end of a print lets the instance go; the gate and the chart's parameters stay for the
  // next print.
  void DesabonneImpression() override { Reinitialise(FALSE); }
  // Tells the instance's print hook whether the print job's destination takes the chart.
  void AbonneImpression() override;
  // After a print the chart is made again, so that code reaching it between prints finds it.
  void LibereApresImpression() override { PrepareGraphe(); }
  // An old chart runs no code of its own.
  BOOL bACodeAttache(uint32_t nTraitement) override;
  // The field's copy, its chart made.
  CChampExe* pclDuplique(const WCHAR* pszNom, int32_t nOption, double x, double y) override;
  // The chart as the printed element's picture: the engine writes it as a vector picture into
  // the temporary folder before the element is made, so that the element shows that file.
  IPrnElement* CreeElementsImpression(int nMot) override;
  // A chart's own print information (the run's ordinary one for an old chart).
  IInfoChampImpression* pclCreeInfoChampImpression(CPrnChamp* pclPrn) override;
  // Hands the printed chart's information the drawer that draws the chart.
  void PreparePourImpression(CPrnBloc* pclBloc, int nMot) override;
  BOOL bExporteDessin(CTString&) override { return FALSE; }
  bool bExporteGraphe(CTString& sNom);

  BOOL bGetProp85(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetProp85(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropTexte(CAny* pclValeur, CXError* pclErreur) override;
  // The field's name.
  BOOL bGetPropValeur(CAny* pclValeur, CXError* pclErreur) override;
  // Kind 2: the chart's language object (its instance, or for an old chart a language instance
  // of its own), one reference for the caller.
  void* pGetInterfaceSpecifique(int nGenre) override;
  // chart[n]: the value becomes the language object of series n (or of the series a text names).
  BOOL bGetElementIndice(CAny* pclValeur, CXError* pclErreur) override;

  BOOL bSansVM() override;
  IVM* pclGetVMGraphe() override;
  IRQContexte* pclGetContexteRQGraphe() override;
  void vReserve345() override {}
  int32_t nReserve346() override { return 0; }
  IVMPrincipal* pclGetServicesVM() override;
  void RemplitInfoSupport(uintptr_t* anSupport) override;
  // Hands the instance a drawing support of its own.
  void CreeSupportDessin() override;
  BOOL AppliqueStyleSerie(int n, BOOL bLit, BOOL bForce) override;
  void EnvoieParametres() override;
  void LitParametres() override;

  // Called by the report printer for each chart when a block is printed.
  BOOL RAZSeriesSurBloc(const WCHAR* pszBloc, int nMot);
  BOOL AjouteValeursSeries(const WCHAR* pszBloc, CXError* pclErreur, IEvaluateurSerie* pclEvaluateur);
  void SetBorneAxe1(double d);
  void SetBorneAxe2(double d);
  void NouvelleDescription();
  // Turns the old description into engine parameters and series, then lets it go.
  void ConvertitDescription();
  // Whether the print job's destination is one the chart engine draws for.
  bool bDestinationCompatible();

  CStyleChampGrapheEtat& clGetStyle() { return m_clStyle; }
  CParcoursSerieEtat* pclGetParcours() const { return m_pclParcours; }
  STDescriptionGrapheEtat* pclGetDescription() const { return m_pclDescription; }
  uint32_t m_anMotsSerie[8] = {};

 private:
  void __SetBorne(double d, uint32_t nOctetDrapeau, uint32_t nOctetBorne);
  // One word of the 376-byte record, through the instance when there is one.
  void __SetMot376(uint32_t nOctet, int32_t n);
  // Steps of the conversion that keep the description: the parameters and series made from it.
  void __ConstruitDepuisDescription();
  void __SetTexteDescription(int i, const CTString& s);
  // Removes the picture files drawn from the old description: the one the element names in
  // the temporary folder and those numbered from 1.
  void __SupprimeImagesAnciennes();

  STDescriptionGrapheEtat* m_pclDescription = nullptr;
  // the report the chart left removes the old pictures' files with the chart (its geometry was
  // not kept)
  bool m_bImagesASupprimer = false;
  IInstanceGraphe* m_pclInstanceLangage = nullptr;
  // The old description the chart's parameters were last made from (not counted).
  const STDescriptionGrapheEtat* m_pclDescriptionConstruite = nullptr;
  CStyleChampGrapheEtat m_clStyle{this};
  CParcoursSerieEtat* m_pclParcours;
  CStyleImageLocal m_clStyleImage;
  CDecor9Images* m_pclDecor9;
};
