// The print information of an ordinary printed field: the field's key and value, its frame and
// background; the text itself is drawn by the outputs from the printed field.
#pragma once
#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

class IReserveChampsPrn;

class CInfoChampImpression_ChampExeCadre : public CInfoChampImpression_BaseChamp {
 public:
  CInfoChampImpression_ChampExeCadre(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  // Built in a slot of the pool (the caller holds the pool's lock); its last release gives the
  // slot back under that lock. With the shared part of the field's keys, the key is written when
  // first asked for.
  CInfoChampImpression_ChampExeCadre(IReserveChampsPrn* pclReserve, IPrnElement* pclElement, CChampExe* pclChamp,
                                     int nImprimeurs, CPartieCleChamp* pclPartieCle = nullptr);
  // A copy is an ordinary heap object.
  CInfoChampImpression_ChampExeCadre(const CInfoChampImpression_ChampExeCadre& clAutre);

  // The field's element type code when the information was made.
  int nGetTypeChamp() override { return m_nTypeChamp; }
  // An old chart prints its picture as an image field does.
  void SetTypeChamp(int nType) { m_nTypeChamp = nType; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  BOOL bSuitElement() override { return 1; }

  // A held element keeps its information as its type code, key and value: everything else the
  // information answers comes from the element it is bound to again. Only this kind, with no
  // converter nor image record, and a value that is empty or a heap text, has the form.
  bool bAForme() override;
  void EcritForme(CFormeEcrite& clForme) override;
  // The information of a form, an ordinary heap object bound to no element; null when the bytes
  // are not a whole form.
  static IInfoChampImpression* pclRelitForme(CFormeLue& clForme);

 protected:
  void DessineContenu(ISurfaceHote*, const RECT&) override {}
  BOOL bAContenu() override { return 0; }
  void Detruit() override;

 private:
  int m_nTypeChamp;
  IReserveChampsPrn* m_pclReserve = nullptr;
};
