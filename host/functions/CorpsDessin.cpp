/*
 * Fills the drawing and measuring entries of the table, one function family after another.
 */
#include "host/functions/CorpsDessin.h"

#include "host/stubs/CorpsModule9.h"

void COMPO_RemplitCorpsDessin(STCorpsModule9& stCorps) {
  COMPO_RemplitCorpsPolices(stCorps);
  COMPO_RemplitCorpsTexte(stCorps);
  COMPO_RemplitCorpsTraits(stCorps);
  COMPO_RemplitCorpsImages(stCorps);
}
