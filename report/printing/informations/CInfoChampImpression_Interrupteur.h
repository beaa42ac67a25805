// The print information of a check box: a white square outlined in the field's text colour,
// with a tick inside when the printed value is true. It places the box inside the field from the
// field's font size, alignments and offsets, and gives the host the state and the colour.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"
#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

class CChampExe;
class ISurfaceHote;

// Where the box goes, in thousandths of a millimetre relative to the field's top-left corner.
struct STInfoCoche {
  int32_t nGauche;  // always 0
  int32_t nHaut;    // always 0
  int32_t nDroite;  // the field's width
  int32_t nBas;     // the field's height
  int32_t nTaille;  // the box's side
  int32_t nEtat;
  int32_t nCadrageHorizontal;
  int32_t nCadrageVertical;
  int32_t nDecalageX;
  int32_t nDecalageY;
};
static_assert(sizeof(STInfoCoche) == 40, "the mark record is ten words");

// The host's view of a check box.
class IInfoChampImpression_Interrupteur {
 public:
  virtual int nGetVersion() = 0;  // 2
  virtual int nGetEtat() = 0;
  virtual uint32_t nGetCouleur() = 0;

 protected:
  ~IInfoChampImpression_Interrupteur() = default;
};

class CInfoChampImpression_Interrupteur final : public CInfoChampImpression_BaseChamp,
                                                public IInfoChampImpression_Interrupteur {
 public:
  static constexpr int TYPE = 26;

  CInfoChampImpression_Interrupteur(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  CInfoChampImpression_Interrupteur(const CInfoChampImpression_Interrupteur& clAutre) = default;

  int nGetTypeChamp() override { return TYPE; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  IInfoChampImpression_Interrupteur* pclGetInterrupteur() { return this; }
  void SetRectInterieur(const CRectBloc& rect, int nOption) override;
  // The box, grown by half its line on every side: {left, top, right, bottom}.
  void GetTailleContenu(int32_t anRect[4]) override;

  int nGetVersion() override { return 2; }
  // The printed value as a boolean: 1 for a true value, 0 for false, empty or not a boolean.
  int nGetEtat() override;
  uint32_t nGetCouleur() override { return m_nCouleur; }
  const STInfoCoche& stGetCoche() const { return m_stCoche; }

 protected:
  void DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) override;
  BOOL bAContenu() override { return 1; }

 private:
  void __RemplitRect();

  uint32_t m_nCouleur = 0;
  CRectBloc m_rect;
  STInfoCoche m_stCoche{};
};

// The box side for a font height: the integer part of 0.9 times its size.
int INTERRUPTEUR_dTailleCoche(const LOGFONTW& stPolice);
// The box inside the record's rectangle, before and after growing by half its line.
void INTERRUPTEUR_CalculePositionCoche(const STInfoCoche* pstCoche, RECT* prcSortie);
// A white box outlined in the colour with, when checked, the tick inside; device units.
void INTERRUPTEUR_DessineCoche(ISurfaceHote* pclSurface, const RECT* prc, BOOL bCoche, const uint32_t* pnCouleur);
