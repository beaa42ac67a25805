// The print run of the host code that calls the library now: computed on every call, never kept.
#pragma once
#include <cstdint>

class CBigImpression;
class CComposanteEtat;
class CImprimeEtat;
class ISourcePosition;
class IVM;

// The report component of a call context (the host's object of kind 21), or null.
CComposanteEtat* MGR_pclGetComposante(IVM* pclVM);
// The print run of the calling host code, or null when it runs no report.
CBigImpression* MGR_pclGetImpressionAppelante();
// The fields of the printer's report take back, by name, the values saved with the position
// (after being bound to the printer's source); fields the position has no value for keep theirs.
void MGR_RestaureValeursChamps(ISourcePosition* pclPosition, CImprimeEtat* pclImprimeur);
// Prints the document of the calling run's document printer again, in a nested run; the host
// values go to the print interface around it.
void MGR_ReimprimeDocument(CBigImpression& clAppelante, CImprimeEtat& clImprimeur, intptr_t a, intptr_t b);
