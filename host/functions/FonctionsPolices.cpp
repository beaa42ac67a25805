#include "host/functions/CorpsDessin.h"
#include "host/stubs/CorpsModule9.h"

void COMPO_RemplitCorpsPolices(STCorpsModule9& /*stCorps*/) {}
