// The entries of the language type "pdfSignature" that its descriptor names: the member getters
// and setters and the type's copy, SetType, creation method and re-initialisation.
#pragma once
#include <cstdint>

#include "platform/vm/api/STContexteAppel.h"

// The value's ISignaturePDF part, from its component part as function 65's stubs receive it
// (null for any other object); installed in g_pfnSignatureDeValeur.
class IObjetComposante;
class ISignaturePDF;
ISignaturePDF* STUB_pclSignatureDeValeur(IObjetComposante* pclValeur);

// Getters hand the value back through word 2 of the property context.
void VMPROP_GetCertificat(void* pValeur, STContextePropriete* pstContexte);  // 281, code 133
void VMPROP_GetValeur2(void* pValeur, STContextePropriete* pstContexte);     // 282, code 8
void VMPROP_GetTexte(void* pValeur, STContextePropriete* pstContexte);       // 283, code 131
void VMPROP_GetValeur3(void* pValeur, STContextePropriete* pstContexte);     // 284
void VMPROP_GetValeur4(void* pValeur, STContextePropriete* pstContexte);     // 285
void VMPROP_GetImage(void* pValeur, STContextePropriete* pstContexte);       // 286, code 30
void VMPROP_GetObjet(void* pValeur, STContextePropriete* pstContexte);       // 287, code 111
void VMPROP_GetCoordonnee1(void* pValeur, STContextePropriete* pstContexte);  // 288, code 12
void VMPROP_GetCoordonnee2(void* pValeur, STContextePropriete* pstContexte);
void VMPROP_GetCoordonnee3(void* pValeur, STContextePropriete* pstContexte);
void VMPROP_GetCoordonnee4(void* pValeur, STContextePropriete* pstContexte);
void VMPROP_GetValeur5(void* pValeur, STContextePropriete* pstContexte);  // 292
void VMPROP_GetValeur6(void* pValeur, STContextePropriete* pstContexte);  // 293
void VMPROP_GetValeur7(void* pValeur, STContextePropriete* pstContexte);  // 294

// Setters store argument 0; the two further words are not read.
void VMPROP_SetValeur2(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetTexte(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetValeur3(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetValeur4(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetImage(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetCoordonnee1(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetCoordonnee2(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetCoordonnee3(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetCoordonnee4(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetValeur5(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetValeur6(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);
void VMPROP_SetValeur7(void* pValeur, void* const* ppArguments, uintptr_t, uintptr_t);

void VMTYPE_CopieSignaturePDF(void* pDestination, const void* pSource, void* pContexte, uintptr_t nMot);
void VMTYPE_SetTypeSignaturePDF(void* hType);
// A new value's component part (one reference), or null when memory is short.
void* VMTYPE_MethodeSignaturePDF(uintptr_t nMot, void* pContexte, uintptr_t nMot2);
void VMTYPE_OperationSignaturePDF(void* pValeur, void* pContexte, uintptr_t nMot2);
