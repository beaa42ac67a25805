// An output of the text parser that draws nothing: no margins, one pass, no job to hold. Tests
// derive from it and give the measures and the type they need.
#pragma once
#include "outputs/justification/ISortieParseur.h"

class CSortieParseurMuette : public ISortieParseur {
 public:
  int nGetMargeGauche() override { return 0; }
  int nGetMargeHaut() override { return 0; }
  void vSetModeSurface(int) override {}
  void vActiveModeHtml() override {}
  void vDesactiveModeHtml() override {}
  void vDessineElementTexte(IElementParseurTexte*, const RECT*, int) override {}
  void vDessineImageContenu(void*, const RECT*, const RECT*) override {}
  void vDessineCadreStyle(void*, const RECT*) override {}
  void vDessineFondStyle(void*, const RECT*) override {}
  void DebutSynchroJob() override {}
  void FinSynchroJob() override {}
  int nGetNbPassesJob() override { return 1; }
};
