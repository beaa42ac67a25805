// The frame of a report element (block or field) as a language frame object. Bound to the
// element's frame style, it copies that style into itself; from then on every change made
// through it, and its destruction, write the frame back into the style so that the element
// prints with it.
#pragma once
#include <cstdint>

#include "report/model/frames/CObjetCadre.h"

class IStyleCadrePRN;

class CObjetCadreEtat final : public CObjetCadre {
 public:
  // One reference for the creator; unbound.
  explicit CObjetCadreEtat(const CCtxInfo* pstContexte);
  // Writes the frame back, then lets the style go.
  ~CObjetCadreEtat() override;

  // Binds the style (a reference taken; null unbinds) after copying it into the frame; the
  // copy writes nothing back.
  void Attache(IStyleCadrePRN* pclStyle);
  IStyleCadrePRN* pclGetStyleCadre() const { return m_pclStyle; }

  // After a change of the frame: written into the bound style, unless the style is being read.
  void vNotifieModification() override { Modifie(); }
  void Modifie();

  // Writes a frame into an element's style: corners, visible sides, line style, thickness and
  // colour, then each side and corner object's own values. Nothing when either is null.
  static void CopieVersElement(const CObjetCadre* pclCadre, IStyleCadrePRN* pclStyle);
  void CopieVersElement(IStyleCadrePRN* pclStyle) const { CopieVersElement(this, pclStyle); }
  // Reads an element's style into the frame: common values where the four sides or corners
  // agree, else each side or corner object its own. Nothing for a null style.
  void CopieDepuisElement(IStyleCadrePRN* pclStyle);

  // Line styles: the language's 1 to 12 to the element's 1 to 4, and back (2, 3, 4 kept, any
  // other 1).
  static int32_t nConvertitTypeTrait(int32_t nTypeLangage);
  static int32_t nConvertitTypeTraitLangage(int32_t nTypeElement);

 private:
  IStyleCadrePRN* m_pclStyle = nullptr;  // one reference
  int32_t m_bSynchro = 0;                // set while the style is copied in
};
