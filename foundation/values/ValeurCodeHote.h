// Values as they cross between the library and the code of the host: the empty value, a
// boolean, a 32- or 64-bit integer, a real, or a text (TYPE_PSTRW: a pointer to UTF-16 at the
// start of the area, valid as long as whoever laid it out says).
#pragma once
#include "foundation/strings/CXYString.h"
#include "platform/vm/api/ValeursVM.h"

class CAny;

// The host's value as a library value; false for a type the host's code does not hand.
bool VAL_bDepuisHote(const STValeurHote& stValeur, CAny& clSortie);
// The library value as the host's code reads it: numbers stay numbers, every other value is
// given as its text, kept in clTexte (the area points into it).
void VAL_VersHote(const CAny& clValeur, STValeurHote& stSortie, CXYStringW& clTexte);
