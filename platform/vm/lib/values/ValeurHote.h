// The host's reading and writing of value areas by type code: numbers (exact or double), texts
// and date-time forms, and the host strings those areas hold.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vm/api/IVMMemoire.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/vm/lib/values/CDecimalHote.h"

namespace klvm {

// The allocator of the strings the host's value functions make; set before they run.
void VALEURS_SetMemoire(IVMMemoire* pclMemoire);
IVMMemoire* VALEURS_pMemoire();

// Host strings in value areas: a pointer to the characters, a four-word header before them.
namespace CHAINE {
void* pCree(const void* pOctets, uint32_t nOctets);  // null when empty or refused
void Partage(void* pCaracteres);
void Libere(void* pCaracteres);
uint32_t nOctets(const void* pCaracteres);
}  // namespace CHAINE

struct STNombreHote {
  bool bReel = false;  // a double, else the exact decimal
  double dReel = 0.0;
  CNombreDecimal clExact;

  double dValeur() const { return bReel ? dReel : clExact.dVersReel(); }
};

bool VALEUR_bEstNombre(int nType);    // integers, floats, currency, decimal, duration
bool VALEUR_bEstTexte(int nType);     // strings, heap texts and characters
bool VALEUR_bEstDateHeure(int nType);  // date and time texts and the date-time record

// 0, or 102 when the type holds no number.
int VALEUR_nLitNombre(const void* pZone, int nType, STNombreHote* pstNombre);
// The text form of any value but objects; 102 for those.
int VALEUR_nLitTexte(const void* pZone, int nType, std::u16string* psTexte);
// Writes a number into a fresh value area of a numeric type: 108 when it does not fit.
int VALEUR_nEcritNombre(const STNombreHote& stNombre, void* pZone, int nType);
// Writes a text into a fresh value area of a text, date, time or numeric type: 110 and 111 for
// an invalid date or time, 102 for a text that is not a number.
int VALEUR_nEcritTexte(const std::u16string& sTexte, void* pZone, int nType);
// A copy of a value of the same type (strings shared, texts and decimals duplicated).
int VALEUR_nCopie(const void* pSource, void* pCible, int nType);
// Releases what a value area holds.
void VALEUR_Libere(void* pZone, int nType);

}  // namespace klvm
