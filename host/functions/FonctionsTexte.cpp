#include "host/functions/CorpsDessin.h"
#include "host/stubs/CorpsModule9.h"

void COMPO_RemplitCorpsTexte(STCorpsModule9& /*stCorps*/) {}
