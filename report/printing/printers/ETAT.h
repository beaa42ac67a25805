// The report printer factory, the fit rule of blocks on a page, and the names that designate a
// report's own data source.
#pragma once
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"
#include "report/model/names/ETATNom.h"

#include <cstdint>

class CAny;
class CBigImpression;
class CEtatExe;
class CImprimeEtat;
class IComposanteImpression;
class IImpression;
class IRQContexte;

// The printer of the report's type code: form 1, 3, 5, table 2, 11, each with its
// body-complement variant, labels 4, cross table 6, composite 7, document 13. Its page handlers
// are installed and it keeps the caller's call-context id. A code no printer serves gives null
// and error 210134 in the component's error object.
CImprimeEtat* ETAT_pclCreeImprimeEtat(CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                      CEtatExe* pclEtat, IImpression* pclImpression, IRQContexte* pclContexteRQ,
                                      const CAny* pclParametres, int nContexteAppelant);
// Installs the factory in the print driver, and the chained and document printers' in the
// report component.
void ETAT_InstalleFabrique();

// Whether a height does not fit the space left: up to 0.1 mm over still fits. The comparison
// allows for binary fractions as the layout engine does (0.8 against 0.7 fits).
bool ETAT_bHauteurDepasse(double dHauteur, double dDisponible);


// Mask switch set by the report manager: when not 0, the trailing blanks of an item text of a
// database source are always removed, whatever the report's own setting.
extern uint32_t g_nOptionMasqueEtat;
