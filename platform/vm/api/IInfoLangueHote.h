// The host's description of a language, as the display masks read it: number and currency
// formats, time and date texts, units of sizes, the duration mask. Reference counted: the
// operations answer the count left, and the object deletes itself at zero.
//
// A "standard" answer that is non-zero tells the masks to use the user's regional settings for
// that part instead of the object's record. Records stay valid as long as the object.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

// Number format: the separators are texts whose first character is used.
struct STFormatNombreHote {
  int32_t nDecimales;
  int32_t nZeroInitial;
  int32_t nGroupement;
  int32_t nFormeNegative;  // 0 "(1,1)", 1 "-1,1", 2 "- 1,1", 3 "1,1-", 4 "1,1 -"
  const WCHAR* pszDecimal;
  const WCHAR* pszMilliers;
};

// Currency format.
struct STFormatMonetaireHote {
  int32_t nDecimales;
  int32_t nZeroInitial;
  int32_t nGroupement;
  const WCHAR* pszDecimal;
  const WCHAR* pszMilliers;
  int32_t nFormePositive;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  int32_t nFormeNegative;  // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-",
                           // 8 "-1 $", 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)"
  const WCHAR* pszSymbole;
};

// A record of numbered texts; a null entry reads as an empty text.
struct STTextesLangueHote {
  static constexpr int NOMBRE = 20;
  const WCHAR* tabTextes[NOMBRE];

  const WCHAR* pszTexte(int i) const {
    return (i >= 0 && i < NOMBRE && tabTextes[i] != nullptr) ? tabTextes[i] : u"";
  }
};

// Texts of the time record, the date record and the duration record. Masks are written in the
// masks' own tokens (JJ/MM/AAAA, HH:MM:SS AM, +2J j HH h MM m SS s CC); name lists are
// separated by ";", Monday first for days and January first for months.
enum : int {
  LANGUE_HEURE_MATIN = 0,
  LANGUE_HEURE_APRES_MIDI = 1,
  LANGUE_HEURE_MASQUE = 9,
  LANGUE_DATE_MASQUE = 7,
  LANGUE_DATE_JOURS = 17,
  LANGUE_DATE_MOIS = 18,
  LANGUE_DUREE_MASQUE = 7,
};

class IInfoLangueHote {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Non-zero when a space group separator is to be kept from breaking.
  virtual BOOL bEspaceInsecable() = 0;
  virtual const STFormatNombreHote* pGetFormatNombre() = 0;
  virtual const STFormatMonetaireHote* pGetFormatMonetaire() = 0;
  virtual const STTextesLangueHote* pGetInfoHeure() = 0;  // null when none
  virtual const STTextesLangueHote* pGetInfoDate() = 0;   // null when none
  virtual BOOL bFormatNombreStandard() = 0;
  // nChiffres: integer digits asked for (-1 all); bSymbole: the mask shows the currency symbol.
  virtual BOOL bFormatMonetaireStandard(int nChiffres, BOOL bSymbole) = 0;
  virtual BOOL bHeureStandard() = 0;
  virtual BOOL bDateStandard() = 0;
  virtual BOOL bUnitesTailleStandard() = 0;
  // The byte unit, then the units of 1024 to 1024^5, separated by ";"; a byte unit ending in
  // "(s)" is written singular below 2 and plural from 2.
  virtual const WCHAR* pszUnitesTaille() = 0;
  virtual const STTextesLangueHote* pGetInfoDuree() = 0;  // null when none

 protected:
  ~IInfoLangueHote() = default;
};
