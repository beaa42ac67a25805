// Test doubles of the printables suites: a counted print information with the report-side
// element part, a bookmark node and a printed field that tells when it is destroyed.
#pragma once
#include <atomic>
#include <vector>

#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/IInfoChampImpressionElement.h"
#include "report/model/printables/INoeudSignet.h"
#include "tests/support/CInfoChampNeutre.h"

namespace kltest {

class CInfoPrnEssai final : public CInfoChampNeutre, public IInfoChampImpressionElement {
 public:
  explicit CInfoPrnEssai(int nVersion = 21) : m_nVersion(nVersion) {}
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_nReferences); }
  uint32_t Release() override {
    const int n = --m_nReferences;
    if (n == 0 && m_bTas) delete this;
    return static_cast<uint32_t>(n);
  }
  int nGetVersion() override { return m_nVersion; }
  BOOL bADessiner(uint32_t* pdw) override { return (*pdw & m_dwADessiner) != 0; }

  void SetRectInterieur(const CRectBloc& rect, int) override { m_rectInterieur = rect; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override {
    auto* pcl = new CInfoPrnEssai(m_nVersion);
    pcl->m_bTas = true;
    pcl->m_pclPour = pclElement;
    return pcl;
  }
  BOOL bIndicateurImage() override { return m_bImage; }
  intptr_t nGetObjetPredefini() override { return m_nPredefini; }
  BOOL bGetRetrait(int32_t* pn1, int32_t* pn2) override {
    if (!m_bRetrait) return FALSE;
    *pn1 = m_anRetrait[0];
    *pn2 = m_anRetrait[1];
    return TRUE;
  }
  BOOL bASignature() override { return FALSE; }

  std::atomic<int> m_nReferences{1};
  int m_nVersion;
  bool m_bTas = false;  // made by a clone: deletes itself at 0
  IPrnElement* m_pclPour = nullptr;
  uint32_t m_dwADessiner = 0;
  CRectBloc m_rectInterieur;
  BOOL m_bImage = FALSE;
  intptr_t m_nPredefini = 0;
  bool m_bRetrait = false;
  int32_t m_anRetrait[2] = {0, 0};
};

class CNoeudEssai final : public INoeudSignet {
 public:
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_nReferences); }
  uint32_t Release() override { return static_cast<uint32_t>(--m_nReferences); }
  std::atomic<int> m_nReferences{1};
};

// A printed field that counts its destructions.
class CChampCompte final : public CPrnChamp {
 public:
  explicit CChampCompte(std::atomic<int>* pnDetruits) : m_pnDetruits(pnDetruits) {}
  ~CChampCompte() override { ++*m_pnDetruits; }

 private:
  std::atomic<int>* m_pnDetruits;
};

// A printed field with a name and a rectangle {top, bottom, left, right}.
inline CPrnChamp* pclChamp(const CRectBloc& rect, uint16_t nType = 14, const WCHAR* pszNom = nullptr) {
  auto* pcl = new CPrnChamp;
  if (pszNom != nullptr) {
    pcl->SetComplement(new CComplementBloc(pszNom));
  } else {
    pcl->bInit();
  }
  pcl->SetType(nType);
  pcl->SetRect(&rect);
  return pcl;
}

}  // namespace kltest
