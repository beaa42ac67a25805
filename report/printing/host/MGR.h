// The print run of the host code that calls the library now: computed on every call, never kept.
#pragma once

class CBigImpression;
class CComposanteEtat;
class IVM;

// The report component of a call context (the host's object of kind 21), or null.
CComposanteEtat* MGR_pclGetComposante(IVM* pclVM);
// The print run of the calling host code, or null when it runs no report.
CBigImpression* MGR_pclGetImpressionAppelante();
