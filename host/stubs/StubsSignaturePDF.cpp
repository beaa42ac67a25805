/*
 * Bridges the VM's untyped entries for a "pdfSignature" value to the methods of CSignaturePDF.
 * Property entries receive the whole object as a bare pointer: getters call an accessor and pass
 * the address of its result to the VM with a type code, setters read argument 0 and call the
 * matching setter. The templates Lit and Ecrit carry most of these entries, while the certificate,
 * frame and image have their own bodies. The type entries create, copy and reinitialise values and
 * record the type handle. Missing pointers make an entry return without doing anything.
 */
#include "host/stubs/StubsSignaturePDF.h"

#include "foundation/images/CKLMemoImage.h"
#include "host/stubs/STUB.h"
#include "host/types/CSignaturePDF.h"
#include "platform/vm/api/IVM.h"

namespace {

// The host passes a value as its whole object (what its component part's pclGetObjet answers).
CSignaturePDF* pclSignature(void* pValeur) { return static_cast<CSignaturePDF*>(pValeur); }

// pValeur is the address of the value, not the value itself: for a text or an object it points to
// a pointer.
void Renvoie(STContextePropriete* pstContexte, const void* pValeur, uint32_t nCode) {
  pstContexte->pclVM->bRenvoieValeurPropriete(pstContexte, pValeur, nCode);
}

// Tested before the accessor runs, because pclGetImage and pclGetCertificatHote add a reference
// for the receiver: without a VM to take the result, that reference would never be released.
bool bPeutRenvoyer(void* pValeur, const STContextePropriete* pstContexte) {
  return pValeur != nullptr && pstContexte != nullptr && pstContexte->pclVM != nullptr;
}

// A member read by an accessor of the value and handed back with its code.
template <auto pmLit, uint32_t nCode>
void Lit(void* pValeur, STContextePropriete* pstContexte) {
  if (!bPeutRenvoyer(pValeur, pstContexte)) return;
  // The local takes the accessor's own return type, so nCode must describe that type:
  // dGetCoordonnee1 yields a double and goes with CODE_REEL. It lives on the stack, so its address
  // is good just for the duration of the call below.
  const auto xValeur = (pclSignature(pValeur)->*pmLit)();
  Renvoie(pstContexte, &xValeur, nCode);
}

// Argument 0 stored through a setter of the value.
template <typename T, auto pmEcrit>
void Ecrit(void* pValeur, void* const* ppArguments) {
  // Both the argument block and its first slot are tested, as the slot holds the address of the
  // argument. For SetTexte, T is itself a pointer, so one dereference gives the text pointer.
  if (pValeur == nullptr || ppArguments == nullptr || ppArguments[0] == nullptr) return;
  (pclSignature(pValeur)->*pmEcrit)(*static_cast<const T*>(ppArguments[0]));
}

// Goes with the int32_t accessors, Valeur2 to Valeur7. Valeur1 has no getter or setter entry here.
constexpr uint32_t CODE_MOT = CODETYPE_ENTIER;
constexpr uint32_t CODE_REEL = CODETYPE_REEL;

}  // namespace

// The cast to ISignaturePDF adjusts the pointer to that part of the object. No reference is added,
// so the caller borrows the value.
ISignaturePDF* STUB_pclSignatureDeValeur(IObjetComposante* pclValeur) {
  return CSignaturePDF::pclDepuisComposante(pclValeur);
}

// Cannot go through Lit: the accessor needs the property context, whose VM creates the certificate
// on first read. Reading this member can therefore change the value. A null certificate is still
// handed back, as a null pointer.
void VMPROP_GetCertificat(void* pValeur, STContextePropriete* pstContexte) {
  if (!bPeutRenvoyer(pValeur, pstContexte)) return;
  IInterfaceComposante* pclCertificat = pclSignature(pValeur)->pclGetCertificatHote(pstContexte);
  Renvoie(pstContexte, &pclCertificat, CODETYPE_OBJET_133);
}

// Hands back the component part of the frame, or a null pointer if the value has no frame.
void VMPROP_GetObjet(void* pValeur, STContextePropriete* pstContexte) {
  if (!bPeutRenvoyer(pValeur, pstContexte)) return;
  IObjetComposante* pclCadre = pclSignature(pValeur)->pclGetObjet2();
  Renvoie(pstContexte, &pclCadre, CODETYPE_OBJET);
}

void VMPROP_GetTexte(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::pszGetTexte, CODETYPE_TEXTE_131>(p, c); }
void VMPROP_GetImage(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::pclGetImage, CODETYPE_MEMO_IMAGE>(p, c); }
void VMPROP_GetValeur2(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::nGetValeur2, CODE_MOT>(p, c); }
void VMPROP_GetValeur3(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::nGetValeur3, CODE_MOT>(p, c); }
void VMPROP_GetValeur4(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::nGetValeur4, CODE_MOT>(p, c); }
void VMPROP_GetValeur5(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::nGetValeur5, CODE_MOT>(p, c); }
void VMPROP_GetValeur6(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::nGetValeur6, CODE_MOT>(p, c); }
void VMPROP_GetValeur7(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::nGetValeur7, CODE_MOT>(p, c); }
void VMPROP_GetCoordonnee1(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::dGetCoordonnee1, CODE_REEL>(p, c); }
void VMPROP_GetCoordonnee2(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::dGetCoordonnee2, CODE_REEL>(p, c); }
void VMPROP_GetCoordonnee3(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::dGetCoordonnee3, CODE_REEL>(p, c); }
void VMPROP_GetCoordonnee4(void* p, STContextePropriete* c) { Lit<&CSignaturePDF::dGetCoordonnee4, CODE_REEL>(p, c); }

void VMPROP_SetTexte(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<const WCHAR*, &CSignaturePDF::SetTexte>(p, a); }
void VMPROP_SetValeur2(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<int32_t, &CSignaturePDF::SetValeur2>(p, a); }
void VMPROP_SetValeur3(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<int32_t, &CSignaturePDF::SetValeur3>(p, a); }
void VMPROP_SetValeur4(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<int32_t, &CSignaturePDF::SetValeur4>(p, a); }
void VMPROP_SetValeur5(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<int32_t, &CSignaturePDF::SetValeur5>(p, a); }
void VMPROP_SetValeur6(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<int32_t, &CSignaturePDF::SetValeur6>(p, a); }
void VMPROP_SetValeur7(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<int32_t, &CSignaturePDF::SetValeur7>(p, a); }
void VMPROP_SetCoordonnee1(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<double, &CSignaturePDF::SetCoordonnee1>(p, a); }
void VMPROP_SetCoordonnee2(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<double, &CSignaturePDF::SetCoordonnee2>(p, a); }
void VMPROP_SetCoordonnee3(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<double, &CSignaturePDF::SetCoordonnee3>(p, a); }
void VMPROP_SetCoordonnee4(void* p, void* const* a, uintptr_t, uintptr_t) { Ecrit<double, &CSignaturePDF::SetCoordonnee4>(p, a); }

// Written apart from Ecrit because SetImage takes the two further words before the image. The slot
// holds the address of an image pointer; a null image gets through this test and is ignored by
// SetImage itself.
void VMPROP_SetImage(void* pValeur, void* const* ppArguments, uintptr_t nMot1, uintptr_t nMot2) {
  if (pValeur == nullptr || ppArguments == nullptr || ppArguments[0] == nullptr) return;
  pclSignature(pValeur)->SetImage(nMot1, nMot2, *static_cast<CKLMemoImage* const*>(ppArguments[0]));
}

// The destination must already be a constructed value: Copie reads and replaces its members rather
// than building them.
void VMTYPE_CopieSignaturePDF(void* pDestination, const void* pSource, void* pContexte, uintptr_t nMot) {
  if (pDestination == nullptr || pSource == nullptr) return;
  pclSignature(pDestination)->Copie(pContexte, nMot, *static_cast<const CSignaturePDF*>(pSource));
}

// Stores the handle that pclGetTypeHote answers for each value; until this entry has run, that
// answer is null.
void VMTYPE_SetTypeSignaturePDF(void* hType) { g_pclTypeSignaturePDF = static_cast<CTypeVM*>(hType); }

// Returns the component part, not the whole object that the property entries expect. The cast must
// come before the conversion to void*, since the part may lie at another address and void* loses
// the type needed to adjust it.
void* VMTYPE_MethodeSignaturePDF(uintptr_t, void* pContexte, uintptr_t nMot2) {
  CSignaturePDF* pclValeur = CSignaturePDF::pclCree(pContexte, nMot2);
  return pclValeur != nullptr ? static_cast<IObjetComposante*>(pclValeur) : nullptr;
}

// Resets an existing value in place, so its address and reference count stay the same while its
// members return to their initial state.
void VMTYPE_OperationSignaturePDF(void* pValeur, void* pContexte, uintptr_t nMot2) {
  if (pValeur != nullptr) pclSignature(pValeur)->InitDepuisArguments(pContexte, nMot2);
}
