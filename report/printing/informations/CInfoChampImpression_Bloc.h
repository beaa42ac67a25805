// The print information of a printed block: its type is the element's, it has no key and no
// content of its own; it gives the block's frame and background.
#pragma once
#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

class CBlocExe;

class CInfoChampImpression_Bloc final : public CInfoChampImpression_BaseEtat {
 public:
  CInfoChampImpression_Bloc(IPrnElement* pclElement, CBlocExe* pclBloc);
  CInfoChampImpression_Bloc(const CInfoChampImpression_Bloc& clAutre) = default;

  int nGetTypeChamp() override;
  const WCHAR* pszGetCle() override { return nullptr; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  CBlocExe* pclGetBloc() const { return m_pclBloc; }
  BOOL bSuitElement() override { return 1; }

 protected:
  void DessineContenu(ISurfaceHote*, const RECT&) override {}
  BOOL bAContenu() override { return 0; }

 private:
  CBlocExe* m_pclBloc;
};
