// The print information of an ordinary printed field: the field's key and value, its frame and
// background; the text itself is drawn by the outputs from the printed field.
#pragma once
#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

class CInfoChampImpression_ChampExeCadre : public CInfoChampImpression_BaseChamp {
 public:
  CInfoChampImpression_ChampExeCadre(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  CInfoChampImpression_ChampExeCadre(const CInfoChampImpression_ChampExeCadre& clAutre) = default;

  // The field's element type code when the information was made.
  int nGetTypeChamp() override { return m_nTypeChamp; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;

 protected:
  void DessineContenu(ISurfaceHote*, const RECT&) override {}
  BOOL bAContenu() override { return 0; }

 private:
  int m_nTypeChamp;
};
