/*
 * Translates values between the library's CAny and the host's record of a type code and a raw
 * area. Incoming records are accepted for a short list of types. Outgoing values are reduced to
 * boolean, I8, R8 or UTF-16 text, with text as the fallback.
 */
#include "foundation/values/ValeurCodeHote.h"

#include <cstdint>
#include <cstring>

#include "foundation/values/CAny.h"

namespace {

// The value converted to the type, its area copied into the host's; false when it does not
// convert.
bool bConvertitVers(const CAny& clValeur, int nType, STValeurHote& stSortie) {
  // nConvertit works in place, so a copy is converted and the caller's value stays as it was. A
  // code of 100 or more means failure.
  CAny clCopie(clValeur);
  if (clCopie.nConvertit(nType, 0, 0) >= 100 || clCopie.nGetType() != nType) return false;
  stSortie.wType = static_cast<uint16_t>(nType);
  std::memcpy(stSortie.abZone, clCopie.pGetZone(), VALEUR_TAILLE_ZONE);
  return true;
}

}  // namespace

bool VAL_bDepuisHote(const STValeurHote& stValeur, CAny& clSortie) {
  // Only the low byte selects the type; the upper bits are ignored.
  const int nType = stValeur.wType & 0xFF;
  switch (nType) {
    case TYPE_VIDE:
      clSortie = CAny();
      return true;
    case TYPE_BOOL:
    case TYPE_I4:
    case TYPE_I8:
    case TYPE_R8:
      // those hold nothing outside the area
      clSortie.SetValeurBrute(nType, stValeur.abZone);
      return true;
    case TYPE_PSTRW: {
      const WCHAR* psz = nullptr;
      // The area holds the address of the text, not its characters.
      std::memcpy(&psz, stValeur.abZone, sizeof psz);
      clSortie.SetTexteWN(psz != nullptr ? psz : u"");
      return true;
    }
    default:
      return false;
  }
}

void VAL_VersHote(const CAny& clValeur, STValeurHote& stSortie, CXYStringW& clTexte) {
  // Cleared first, so a NULL or empty value leaves a zeroed record.
  stSortie = STValeurHote{};
  if (clValeur.bEstNull()) return;
  switch (clValeur.nGetType()) {
    case TYPE_VIDE:
      return;
    case TYPE_BOOL: {
      int n = 0;
      clValeur.nGetEntier(&n);
      // Any non-zero value becomes exactly TRUE.
      const BOOL b = n != 0 ? TRUE : FALSE;
      stSortie.wType = TYPE_BOOL;
      std::memcpy(stSortie.abZone, &b, sizeof b);
      return;
    }
    case TYPE_UI1: case TYPE_UI2: case TYPE_UI4: case TYPE_UI8: case TYPE_I1: case TYPE_I2: case TYPE_I4:
    case TYPE_I8: case TYPE_UIX: case TYPE_I4_ALIAS:
      // A refused conversion is not an error: the value goes out as text below.
      if (bConvertitVers(clValeur, TYPE_I8, stSortie)) return;
      break;
    case TYPE_CY: case TYPE_R4: case TYPE_R8: case TYPE_DECIMAL:
      if (bConvertitVers(clValeur, TYPE_R8, stSortie)) return;
      break;
    default:
      break;
  }
  CAny clCopie(clValeur);
  if (clCopie.nGetTexteW(&clTexte, 0) >= 100) clTexte.nSetSz(u"");
  const WCHAR* psz = clTexte.pGetBuffer() != nullptr ? clTexte.pGetBuffer() : u"";
  stSortie.wType = TYPE_PSTRW;
  // The record only borrows clTexte's buffer, so the caller must keep clTexte alive and unchanged
  // while the host reads it.
  std::memcpy(stSortie.abZone, &psz, sizeof psz);
}
