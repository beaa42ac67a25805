/*
 * Moves numbers, texts, bytes and object pointers between plain C++ variables and CAny values. The
 * number readers take one of two paths: plain numeric types are read directly through a double,
 * and the rest are converted on a local copy so that the caller's value keeps its type. Object
 * pointers go through one pair of helpers that store and return an untyped pointer, so a setter
 * and its reader must agree on the base class behind it. No state is kept between calls.
 */
#include "report/model/objects/PROPValeur.h"

#include <cmath>
#include <cstring>

#include "foundation/objects/CZVUnknown.h"
#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IInterfaceObjetBase.h"
#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/api/ValeursVM.h"

namespace {

// Relies on the order of the type constants. TYPE_CY and TYPE_DECIMAL are taken out of the range,
// so their values go through the conversion on a copy.
bool bEstNumerique(int nType) { return nType >= TYPE_BOOL && nType <= TYPE_I4_ALIAS && nType != TYPE_CY && nType != TYPE_DECIMAL; }

bool bLitNumerique(const CAny& cl, double& d) {
  const int nType = cl.nGetType();
  if (nType == TYPE_R4 || nType == TYPE_R8) return !VALEUR_bEchec(cl.nGetReel(&d));
  if (nType == TYPE_UI8 || nType == TYPE_I8) {
    // The 64-bit types are copied from the raw zone, as nGetEntier yields only an int. Beyond 2^53
    // the double can no longer hold each integer exactly.
    int64_t n = 0;
    std::memcpy(&n, cl.pGetZone(), sizeof(n));
    d = nType == TYPE_UI8 ? static_cast<double>(static_cast<uint64_t>(n)) : static_cast<double>(n);
    return true;
  }
  int n = 0;
  if (VALEUR_bEchec(cl.nGetEntier(&n))) return false;
  // An unsigned 4294967295 arrives in the signed n as -1; the cast restores it before it becomes a
  // double.
  d = nType == TYPE_UI4 ? static_cast<double>(static_cast<uint32_t>(n)) : n;
  return true;
}

}  // namespace

bool PROPVAL_bLitReel(CAny* pclValeur, double& dSortie) {
  if (pclValeur == nullptr || pclValeur->bEstNull()) return false;
  if (bEstNumerique(pclValeur->nGetType())) return bLitNumerique(*pclValeur, dSortie);
  CAny clCopie(*pclValeur);
  if (VALEUR_bEchec(clCopie.nConvertit(TYPE_R8, 0, 0)) || clCopie.nGetType() != TYPE_R8) return false;
  return !VALEUR_bEchec(clCopie.nGetReel(&dSortie));
}

bool PROPVAL_bLitEntier(CAny* pclValeur, int32_t& nSortie) {
  if (pclValeur == nullptr || pclValeur->bEstNull()) return false;
  if (bEstNumerique(pclValeur->nGetType())) {
    double d = 0.0;
    // NaN would pass both range comparisons, so isfinite must reject it before the casts below,
    // which are undefined for it.
    if (!bLitNumerique(*pclValeur, d) || !std::isfinite(d) || d < -2147483648.0 || d > 4294967295.0) return false;
    // Values above the signed maximum keep their unsigned bit pattern: 3000000000.0 is stored as
    // -1294967296. A direct cast to int32_t would be undefined there.
    nSortie = d > 2147483647.0 ? static_cast<int32_t>(static_cast<uint32_t>(d)) : static_cast<int32_t>(d);
    return true;
  }
  CAny clCopie(*pclValeur);
  if (VALEUR_bEchec(clCopie.nConvertit(TYPE_I4, 0, 0))) return false;
  const int nType = clCopie.nGetType();
  if (nType != TYPE_I4 && nType != TYPE_UI4 && nType != TYPE_BOOL) return false;
  int n = 0;
  if (VALEUR_bEchec(clCopie.nGetEntier(&n))) return false;
  nSortie = n;
  return true;
}

double PROPVAL_dLitReel(CAny* pclValeur, double dDefaut) {
  double d = 0.0;
  return PROPVAL_bLitReel(pclValeur, d) ? d : dDefaut;
}

int32_t PROPVAL_nLitEntier(CAny* pclValeur, int32_t nDefaut) {
  int32_t n = 0;
  return PROPVAL_bLitEntier(pclValeur, n) ? n : nDefaut;
}

const WCHAR* PROPVAL_pszLitTexte(CAny* pclValeur) {
  if (pclValeur == nullptr) return nullptr;
  const WCHAR* psz = nullptr;
  // The text is asked of the value itself, not of a local copy that would be gone when the caller
  // uses the pointer.
  if (VALEUR_bEchec(pclValeur->nGetPtrTexteW(&psz, 0))) return nullptr;
  return psz != nullptr ? psz : u"";
}

const WCHAR* PROPVAL_pszLitTexteOuVide(CAny* pclValeur) {
  const WCHAR* psz = PROPVAL_pszLitTexte(pclValeur);
  return psz != nullptr ? psz : u"";
}

void PROPVAL_SetReel(CAny* pclValeur, double d) {
  // The buffer covers the whole zone, so the bytes after the double are zero and not stack
  // leftovers.
  unsigned char ab[VALEUR_TAILLE_ZONE] = {};
  std::memcpy(ab, &d, sizeof(d));
  pclValeur->SetValeurBrute(TYPE_R8, ab);
  pclValeur->SetFlags(0);
}

void PROPVAL_SetEntier(CAny* pclValeur, int32_t n) { pclValeur->SetEntier(n); }

void PROPVAL_SetBooleen(CAny* pclValeur, bool b) {
  unsigned char ab[VALEUR_TAILLE_ZONE] = {};
  // Stored as a 32-bit 0 or 1, not as a one-byte bool.
  const int32_t n = b ? 1 : 0;
  std::memcpy(ab, &n, sizeof(n));
  pclValeur->SetValeurBrute(TYPE_BOOL, ab);
  pclValeur->SetFlags(0);
}

void PROPVAL_SetTexte(CAny* pclValeur, const WCHAR* pszTexte) { pclValeur->SetPtrTexteW(pszTexte != nullptr ? pszTexte : u""); }

namespace {

void* pLitObjet(CAny* pclValeur, int nType) {
  if (pclValeur == nullptr || pclValeur->bEstNull() || pclValeur->nGetType() != nType) return nullptr;
  void* p = nullptr;
  return VALEUR_bEchec(pclValeur->pclValeur()->nGetValeur(&p)) ? nullptr : p;
}

void SetObjetType(CAny* pclValeur, int nType, const void* pObjet) {
  pclValeur->SetType(nType);
  pclValeur->pclValeur()->SetValeur(pObjet);
  pclValeur->SetFlags(0);
}

}  // namespace

// An object value holds its object by the counting part.
void PROPVAL_SetObjet(CAny* pclValeur, IObjetComposante* pclObjet) {
  // The cast to the counting base comes before the pointer loses its type: with several bases the
  // address can differ, and the readers cast back to exactly this base.
  SetObjetType(pclValeur, TYPE_DINO, static_cast<IAddRefRelease*>(pclObjet));
}

void PROPVAL_SetReference(CAny* pclValeur, IAddRefRelease* pclObjet) { SetObjetType(pclValeur, TYPE_DINO, pclObjet); }

IAddRefRelease* PROPVAL_pclLitReference(CAny* pclValeur) {
  return static_cast<IAddRefRelease*>(pLitObjet(pclValeur, TYPE_DINO));
}

IObjetComposante* PROPVAL_pclLitObjet(CAny* pclValeur) {
  // the host may hold another kind of object in such a value
  return dynamic_cast<IObjetComposante*>(static_cast<IAddRefRelease*>(pLitObjet(pclValeur, TYPE_DINO)));
}

void PROPVAL_SetObjetHote(CAny* pclValeur, IInterfaceObjetBase* pclObjet) {
  SetObjetType(pclValeur, TYPE_OBJET_HOTE, static_cast<IAddRefRelease*>(pclObjet));
}

IInterfaceObjetBase* PROPVAL_pclLitObjetHote(CAny* pclValeur) {
  return dynamic_cast<IInterfaceObjetBase*>(static_cast<IAddRefRelease*>(pLitObjet(pclValeur, TYPE_OBJET_HOTE)));
}

void PROPVAL_SetCompte(CAny* pclValeur, int nType, CZVUnknown* pclObjet) { SetObjetType(pclValeur, nType, pclObjet); }

// The type number is the only check made here: the static cast holds just for types whose pointer
// was stored as a CZVUnknown.
CZVUnknown* PROPVAL_pclLitCompte(CAny* pclValeur, int nType) {
  return static_cast<CZVUnknown*>(pLitObjet(pclValeur, nType));
}

bool PROPVAL_bLitOctets(const CAny& clValeur, CXYString<char>& sSortie) {
  sSortie.Vide();
  if (clValeur.bEstNull()) return false;
  // The source is const and the conversion changes a value in place, hence the copy; a value
  // already of type TYPE_DSTRA skips the conversion.
  CAny clCopie(clValeur);
  if (clCopie.nGetType() != TYPE_DSTRA && VALEUR_bEchec(clCopie.nConvertit(TYPE_DSTRA, 0, 1))) return false;
  return !VALEUR_bEchec(clCopie.pclValeur()->nGetValeur(&sSortie));
}

void PROPVAL_SetOctets(CAny* pclValeur, const CXYString<char>& sOctets) {
  if (pclValeur == nullptr) return;
  pclValeur->SetType(TYPE_DSTRA);
  pclValeur->pclValeur()->SetValeur(&sOctets);
  pclValeur->SetFlags(0);
}
