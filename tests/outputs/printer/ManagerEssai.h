// A report manager of the test's own, installed as the one the print engine reaches, with the
// frame information objects it makes: each keeps its size record and a frame style with four
// border records, a background record and corner radii that the tests read back.
#pragma once
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "outputs/export/IInfoChampImpression.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "outputs/elements/IStyleCadrePRN.h"

namespace kltest {

class CStyleCadreEssai final : public IStyleCadrePRN {
 public:
  CStyleCadreEssai() {
    for (auto& t : m_astTraits) t = STTraitCadre{0, 0, 0.0, 0, 7};
    m_stFond = STFondCadre{0, 9, 9, 9};
  }
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }  // owned by its information object
  STTraitCadre* pGetTrait9(int nCote) override {
    switch (nCote) {
      case COTE_GAUCHE: return &m_astTraits[0];
      case COTE_DROIT: return &m_astTraits[1];
      case COTE_HAUT: return &m_astTraits[2];
      case COTE_BAS: return &m_astTraits[3];
      default: return nullptr;
    }
  }
  STFondCadre* pGetCouleurFond2() override { return &m_stFond; }
  void vReserve22(int nMode, double dRayonX, double dRayonY) override {
    m_nModeCoins = nMode;
    m_dRayonX = dRayonX;
    m_dRayonY = dRayonY;
  }

  STTraitCadre m_astTraits[4];  // left, right, top, bottom
  STFondCadre m_stFond;
  int m_nModeCoins = 0;
  double m_dRayonX = 0.0, m_dRayonY = 0.0;
  std::atomic<uint32_t> m_nCompte{1};
};

// The frame part of a test print information: it shares the count of the whole object and gives
// the information's frame style.
template <class TInfo>
class CCadreEssai final : public IInfoChampImpression_CadreEtat {
 public:
  explicit CCadreEssai(TInfo& clInfo) : m_clInfo(clInfo) {}
  uint32_t AddRef() override { return m_clInfo.AddRef(); }
  uint32_t Release() override { return m_clInfo.Release(); }
  int nGetVersion() override { return 2; }
  IStyleCadrePRN* pclGetStyleCadre() override {
    m_clInfo.m_clStyle.AddRef();
    return &m_clInfo.m_clStyle;
  }

 private:
  TInfo& m_clInfo;
};

// A print information object, with a frame part when asked.
class CInfoCadreEssai final : public IInfoChampImpression, public IInfoChampImpressionCadre {
 public:
  explicit CInfoCadreEssai(BOOL bCadre, int nType = 17) : m_bCadre(bCadre), m_nType(nType) {}
  ~CInfoCadreEssai() {
    if (m_pclConvertisseur != nullptr) m_pclConvertisseur->vRelease();
  }
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  int nGetVersion() override { return 21; }
  int nGetTypeChamp() override { return m_nType; }
  BOOL bADessiner(uint32_t* pdw) override {
    *pdw &= m_dwDessin;
    return *pdw != 0;
  }
  BOOL bDessine(ISurfaceHote*, const RECT&, uint32_t) override { return 0; }
  void GetTailleContenu(int32_t an[4]) override { std::memset(an, 0, 4 * sizeof(int32_t)); }
  void SetObjetCadre(IConvertisseurPeintre* pcl, BOOL) override {
    if (pcl != nullptr) pcl->AddRef();
    if (m_pclConvertisseur != nullptr) m_pclConvertisseur->vRelease();
    m_pclConvertisseur = pcl;
  }
  void SetObjetLie(IConvertisseurCouleur*) override {}
  IInfoChampImpression_Saisie* pclGetSaisie() override { return nullptr; }
  int nGetModeCadre() override { return 2; }
  IInfoChampImpression_CadreEtat* pclGetCadreEtat() override {
    if (!m_bCadre) return nullptr;
    AddRef();
    return &m_clCadre;
  }

  BOOL m_bCadre;
  int m_nType;
  uint32_t m_dwDessin = 0;
  int32_t m_anTaille[4] = {};
  CStyleCadreEssai m_clStyle;
  CCadreEssai<CInfoCadreEssai> m_clCadre{*this};
  IConvertisseurPeintre* m_pclConvertisseur = nullptr;
  std::atomic<uint32_t> m_nCompte{1};
};

// Every operation answers as without a calling run, but the ones the engine and the outputs use.
class CManagerEssai : public IManagerEtatExe {
 public:
  CManagerEssai() { PRN_SetManagerEtatExe(this); }
  virtual ~CManagerEssai() {
    PRN_SetManagerEtatExe(nullptr);
    for (auto* p : m_tabInfos) p->Release();
  }

  int nGetVersionInterface() override { return 8; }
  int nGetVersion() override { return 1; }
  int nGetNumeroModule() override { return 9; }
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void ArreteImpressionAppelante() override {}
  void TermineImpressionAppelante() override {}
  void SetNumeroPage(int) override {}
  void FermeImpressionAppelante() override {}
  void SetOptionMasque(uint32_t) override {}
  void SetParamPolice(uint32_t) override {}
  void ReimprimeEtatAppelant(intptr_t, intptr_t) override {}
  IPrnElement* pclCreePrnChamp() override { return m_fnCreeElement ? m_fnCreeElement(TRUE) : nullptr; }
  IPrnElement* pclCreePrnBloc() override { return m_fnCreeElement ? m_fnCreeElement(FALSE) : nullptr; }
  void nDeclencheTraitementChamp(IPrnElement*, intptr_t, intptr_t, intptr_t, intptr_t) override {}
  void vReserve16() override {}
  void* pReserve17() override { return nullptr; }
  void* pReserve18() override { return nullptr; }
  void nDeclencheTraitement(IPrnElement*, int, intptr_t, intptr_t, intptr_t) override {}
  void SetModeChargement(uint32_t) override {}
  int nGetNumeroPage() override { return 0; }
  BOOL bAjouteSignet(void*, CXError*, void*) override { return 0; }
  void* pReserve23() override { return nullptr; }
  void AnnuleImpressionAppelante(int) override {}
  // Keeps a reference on each frame information it makes, for the test to read.
  IInfoChampImpression* pclCreeInfoCadre(const int32_t anTaille[4]) override {
    auto* pcl = new CInfoCadreEssai(TRUE);
    std::memcpy(pcl->m_anTaille, anTaille, sizeof(pcl->m_anTaille));
    pcl->AddRef();
    m_tabInfos.push_back(pcl);
    return pcl;
  }
  IInfoChampImpression* pclCreeInfoImage(const int32_t*) override { return nullptr; }
  // Keeps what an error handed over says.
  void LibereValeurObjet(IPrnElement* pclElement, void* pValeur) override {
    const auto* pclErreur = static_cast<const CXError*>(pValeur);
    m_tabValeurs.push_back({pclElement, pclErreur->nGetIdErreur(), pclErreur->nGetNiveau(),
                            pclErreur->pszGetMessage() ? pclErreur->pszGetMessage() : u""});
  }
  IInfoChampImpression* pclCreeInfoSignature(const int32_t*) override { return nullptr; }
  IInfoEtatCourant* nGetInfoEtatCourant() override { return m_pclInfoEtat; }
  void* pReserve30() override { return nullptr; }

  struct STValeur {
    IPrnElement* pclElement;
    uint32_t nIdErreur, nNiveau;
    std::u16string sMessage;
  };
  std::vector<STValeur> m_tabValeurs;
  std::function<IPrnElement*(BOOL)> m_fnCreeElement;
  IInfoEtatCourant* m_pclInfoEtat = nullptr;
  std::vector<CInfoCadreEssai*> m_tabInfos;
};

}  // namespace kltest
