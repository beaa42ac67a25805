// The print information of an ordinary printed field: the field's key and value, its frame and
// background; the text itself is drawn by the outputs from the printed field.
#pragma once
#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

class IReserveChampsPrn;

class CInfoChampImpression_ChampExeCadre : public CInfoChampImpression_BaseChamp {
 public:
  CInfoChampImpression_ChampExeCadre(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  // Built in a slot of the pool (the caller holds the pool's lock); its last release gives the
  // slot back under that lock.
  CInfoChampImpression_ChampExeCadre(IReserveChampsPrn* pclReserve, IPrnElement* pclElement, CChampExe* pclChamp,
                                     int nImprimeurs);
  // A copy is an ordinary heap object.
  CInfoChampImpression_ChampExeCadre(const CInfoChampImpression_ChampExeCadre& clAutre);

  // The field's element type code when the information was made.
  int nGetTypeChamp() override { return m_nTypeChamp; }
  // An old chart prints its picture as an image field does.
  void SetTypeChamp(int nType) { m_nTypeChamp = nType; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  BOOL bSuitElement() override { return 1; }

 protected:
  void DessineContenu(ISurfaceHote*, const RECT&) override {}
  BOOL bAContenu() override { return 0; }
  void Detruit() override;

 private:
  int m_nTypeChamp;
  IReserveChampsPrn* m_pclReserve = nullptr;
};
