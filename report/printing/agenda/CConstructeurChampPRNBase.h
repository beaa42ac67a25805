// The base of the agenda and planning builders: counting, the build / continue / rebuild-on-demand
// protocol, the host painter a build fetches, and the element factory with which every builder
// makes its printed blocks, boxes and labels.
#pragma once
#include <atomic>
#include <cstdint>

#include "outputs/elements/CRectBloc.h"
#include "report/model/agenda/IConstructeurChampPRN.h"

class CPrnBloc;
class CPrnChamp;
class IMainPnt;

class CConstructeurChampPRNBase : public IConstructeurChampPRN {
 public:
  static constexpr int TYPE_CADRE = 17;
  static constexpr int TYPE_LIBELLE = 14;
  static constexpr int TYPE_IMAGE = 18;

  CConstructeurChampPRNBase() = default;
  CConstructeurChampPRNBase(const CConstructeurChampPRNBase&) = delete;
  CConstructeurChampPRNBase& operator=(const CConstructeurChampPRNBase&) = delete;

  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override;
  // Keeps the font proxy and language object and fetches the host painter; 0 without one.
  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  // A builder never built has no font proxy to build with: refused.
  BOOL bReconstruitSiDemande(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  void DemandeReconstruction() override { m_bReconstruire = 1; }

  // Lays the next piece into the output block, making the block when the pointer is null.
  virtual BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) = 0;
  // The block-option flag of every block the builder makes.
  virtual int nGetEtat() = 0;

  // --- element factory: each element has one reference, the caller's ----------------------------
  CPrnBloc* pclCreeBloc();
  CPrnChamp* pclCreeChamp(IPrnElement* pclBloc, BOOL bAvecImage);
  // A box: a printed field of element type 17 with a frame style of visible lines.
  CPrnChamp* pclCreeCadre(IPrnElement* pclBloc);
  // Appends the element to the block's children (the block takes the reference).
  static void Ajoute(IPrnElement* pclBloc, IPrnElement* pclElement);
  // Reserves an area of the output block: the block itself when there is none yet, else the
  // area below its content, the block growing by the area's height. The rectangle becomes the
  // area's place in the block.
  void AjouteZone(IPrnElement** ppclBloc, CRectBloc* pRect);

  IProxyPoliceTexte* pclGetProxyPolice() const { return m_pclProxyPolice; }
  void* pclGetLangue() const { return m_pclLangue; }
  BOOL bAReconstruire() const { return m_bReconstruire; }
  // The painter's adjustment of a colour for the page (the colour itself when there is none).
  COLORREF nCouleurPeintre(COLORREF nCouleur) const { return nCouleur; }

 protected:
  virtual ~CConstructeurChampPRNBase();

 private:
  std::atomic<uint32_t> m_nCompte{1};
  IMainPnt* m_pclPeintre = nullptr;
  IProxyPoliceTexte* m_pclProxyPolice = nullptr;
  void* m_pclLangue = nullptr;  // the run's; it outlives the builders
  BOOL m_bReconstruire = 1;
};
