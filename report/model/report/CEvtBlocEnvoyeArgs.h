// The event a report printer raises when a generated block went to the page; report objects
// (a planning field) register on it through the printer's model interface.
#pragma once
#include "foundation/events/CTEventProvider.h"

class CImprimeEtat;
class IPrnElement;

// A generated block went to the page.
struct CEvtBlocEnvoyeArgs {
  IPrnElement* pclBloc;
};

using CEvtProviderBlocEnvoye = CTEventProvider<CImprimeEtat, CEvtBlocEnvoyeArgs>;
