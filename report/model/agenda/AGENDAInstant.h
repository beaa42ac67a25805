// Date-times to and from the host's agenda controls, which take them as 17-digit texts.
#pragma once
#include "foundation/dates/CDateHeure.h"
#include "platform/vm/api/IAgendaHote.h"

STInstantHote AGENDA_stVersHote(const CDateHeure& clDate);
// An empty or malformed text gives an empty date-time.
CDateHeure AGENDA_clDepuisHote(const STInstantHote& stInstant);
