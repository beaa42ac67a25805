#include "host/functions/CorpsDessin.h"
#include "host/stubs/CorpsModule9.h"

void COMPO_RemplitCorpsImages(STCorpsModule9& /*stCorps*/) {}
