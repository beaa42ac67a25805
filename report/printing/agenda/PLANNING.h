// What the planning builders ask of the host's language.
#pragma once
#include "platform/win/WinTypes.h"

class CDateHeure;
class IVM;

// Whether the host's language flags the date (a day the planning marks): the answer of its
// function, 0 without a context or when the call fails.
BOOL PLANNING_bTesteDateHote(IVM* pclVM, const CDateHeure& clDate);
