// Reading and filling the values that property accessors exchange with the host.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class CZVUnknown;
class IInterfaceObjetBase;
class IAddRefRelease;
class IObjetComposante;
template <typename T>
class CXYString;

// A real from any numeric value (an integer 10 reads as 10.0); other values are converted to a
// real first. FALSE when the value is NULL or cannot be had as a real.
bool PROPVAL_bLitReel(CAny* pclValeur, double& dSortie);
// A 32-bit integer from an integer, boolean or real value (reals truncated), else by
// conversion. FALSE when the value is NULL or cannot be had.
bool PROPVAL_bLitEntier(CAny* pclValeur, int32_t& nSortie);
// The same two, with the default where the value cannot be had.
double PROPVAL_dLitReel(CAny* pclValeur, double dDefaut);
int32_t PROPVAL_nLitEntier(CAny* pclValeur, int32_t nDefaut);
// The value's UTF-16 text (a non-text value converted first); null when none can be had.
const WCHAR* PROPVAL_pszLitTexte(CAny* pclValeur);
// The same, with the empty text where none can be had: what a text property stores.
const WCHAR* PROPVAL_pszLitTexteOuVide(CAny* pclValeur);

// The value as an 8-bit dynamic text (type 19): its bytes shared, or those of its conversion.
// FALSE, the text emptied, for a NULL value and one that cannot be had as 8-bit text.
bool PROPVAL_bLitOctets(const CAny& clValeur, CXYString<char>& sSortie);
// An 8-bit dynamic text value (type 19) sharing the bytes.
void PROPVAL_SetOctets(CAny* pclValeur, const CXYString<char>& sOctets);

// The setters give the value its type with no NULL mark.
void PROPVAL_SetReel(CAny* pclValeur, double d);
void PROPVAL_SetEntier(CAny* pclValeur, int32_t n);
void PROPVAL_SetBooleen(CAny* pclValeur, bool b);
void PROPVAL_SetTexte(CAny* pclValeur, const WCHAR* pszTexte);

// Object values: a language object (type 111) by its component part, and the library's counted
// values (image memo 30, font description 65). The value keeps its own reference. The readers
// answer null for a NULL value or one of another type, and lend the object (no reference).
void PROPVAL_SetObjet(CAny* pclValeur, IObjetComposante* pclObjet);
// Any counted object of the host, as an object value (one reference taken).
void PROPVAL_SetReference(CAny* pclValeur, IAddRefRelease* pclObjet);
IAddRefRelease* PROPVAL_pclLitReference(CAny* pclValeur);
IObjetComposante* PROPVAL_pclLitObjet(CAny* pclValeur);
void PROPVAL_SetCompte(CAny* pclValeur, int nType, CZVUnknown* pclObjet);
CZVUnknown* PROPVAL_pclLitCompte(CAny* pclValeur, int nType);
// A host object (type 133) by its language interface.
void PROPVAL_SetObjetHote(CAny* pclValeur, IInterfaceObjetBase* pclObjet);
IInterfaceObjetBase* PROPVAL_pclLitObjetHote(CAny* pclValeur);
