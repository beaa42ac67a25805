// What prints one chart: the engine gate, the chart's drawing object, a copy of the chart's
// style, its rectangle in millimetres and the drawing support; the scale is taken at the first
// drawing from that drawing's destination.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "platform/vm/api/IGrapheHote.h"
#include "report/model/charts/CStyleChampGrapheEtat.h"
#include "report/model/charts/CSupportDessinGraphePRN.h"

// A chart's rectangle in millimetres.
struct STRectGraphe {
  double dHaut = 0, dBas = 0, dGauche = 0, dDroite = 0;
};

class CDessinateurGraphe {
 public:
  // References are added to the gate and the drawing object.
  CDessinateurGraphe(IPasserelleGraphe* pclMoteur, IDessinGraphe* pclGraphe, const STRectGraphe& rect,
                     const CStyleChampGrapheEtat& clStyle, uint32_t nOption, const WCHAR* pszNom, void* pclSupport);
  // Same gate and chart, style, rectangle and name; the support is shared.
  CDessinateurGraphe(const CDessinateurGraphe& cl);
  CDessinateurGraphe& operator=(const CDessinateurGraphe&) = delete;

  uint32_t AddRef() { return ++m_nCompte; }
  uint32_t Release();
  // Draws the chart into the destination of the target; nothing without a target or a chart.
  BOOL bDessine(ISurfaceHote* pclCible, const RECT& rcDestination);
  // Gives the chart back to the engine and lets both go.
  void Libere();

  CSupportDessinGraphePRN* pclGetSupport() const { return m_pclSupport; }
  bool bEchelleAFaire() const { return m_bEchelleAFaire != 0; }

 private:
  virtual ~CDessinateurGraphe();

  std::atomic<uint32_t> m_nCompte{1};
  IPasserelleGraphe* m_pclMoteur;
  IDessinGraphe* m_pclGraphe;
  uint32_t m_bEchelleAFaire = 1;
  CTString m_sNom;
  CStyleChampGrapheEtat m_Style;
  STRectGraphe m_rect;
  CSupportDessinGraphePRN* m_pclSupport;
  void* m_pclObjet2 = nullptr;
};

// What the chart field hands its printed element's information: the drawer it prints with.
class IInfoChampGraphe {
 public:
  virtual void SetDessinateurGraphe(CDessinateurGraphe* pclDessinateur) = 0;

 protected:
  ~IInfoChampGraphe() = default;
};
