// The component descriptors the host reads, and the records of the "pdfSignature" type that the
// print module defines.
#pragma once
#include "host/descriptors/COMPO.h"
#include "platform/vm/api/STDescripteurComposante.h"

extern const STDescripteurComposante g_stDescripteurPrn;   // module 9, head of the chain
extern const STDescripteurComposante g_stDescripteurEtat;  // module 21, its successor

// "pdfSignature": number 280, members 281 to 294. The entry points of the type and of its members
// are installed by the component that defines the value (they stay null until then, and the host
// does not call a null one).
inline constexpr uint32_t SIGNATURE_PDF_NB_MEMBRES = 14;
extern STTypeDesc g_stTypeSignaturePDF;
extern STMembreDesc g_tabMembresSignaturePDF[SIGNATURE_PDF_NB_MEMBRES];
extern STMethodeDesc g_stMethodeSignaturePDF;

