// The print information of a chart field: its content is the chart, drawn by the chart drawer the
// field hands it, one drawing at a time.
#pragma once
#include <mutex>

#include "report/model/charts/CDessinateurGraphe.h"
#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

class CInfoChampImpression_Graphe final : public CInfoChampImpression_BaseChamp, public IInfoChampGraphe {
 public:
  static constexpr int TYPE = 21;

  CInfoChampImpression_Graphe(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  // A copy draws with its own copy of the drawer.
  CInfoChampImpression_Graphe(const CInfoChampImpression_Graphe& cl);
  ~CInfoChampImpression_Graphe() override;

  void SetDessinateurGraphe(CDessinateurGraphe* pclDessinateur) override;
  CDessinateurGraphe* pclGetDessinateur() const { return m_pclDessinateur; }
  int nGetTypeChamp() override { return TYPE; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  void DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) override;
  BOOL bAContenu() override { return 1; }

 private:
  CDessinateurGraphe* m_pclDessinateur = nullptr;
  std::mutex m_verrou;
};
