// Currency conversion through the exchange-rate table of the host's currency module.
#pragma once
#include <cstdint>

#include "platform/vm/api/TauxDeChange.h"
#include "platform/win/WinTypes.h"

class CAny;

inline constexpr uint16_t DEVISE_INDEX_ABSENT = 65534;
inline constexpr uint16_t DEVISE_INDEX_COURANT = 65535;  // the current target or source currency

// The table the module's export "OBJ_pclGetTauxDeChange" gives; null when it has none.
STTableDevises* DEVISE_pclGetTauxDeChange(HMODULE hModule);
// The rate factor of a currency; -2 for an empty table, index 65534 or an index past the count.
int DEVISE_nGetValeur(const STTableDevises* pstTable, uint16_t nIndex, BOOL bAlternatif);
// The currency's entry; null for an empty table, a constant empty entry past the count.
const STEntreeDevise* DEVISE_pGetEntree(const STTableDevises* pstTable, uint16_t nIndex, BOOL bAlternatif);
// in * from / to, through the two truncated quotients 1 000 000 / factor.
BOOL DEVISE_bConvertitFacteur(const WORD* pEntree, WORD* pSortie, int nFacteurDepuis, int nFacteurVers);
BOOL DEVISE_bDepuisFacteur(const WORD* pEntree, WORD* pSortie, int nFacteur);
BOOL DEVISE_bVersFacteur(const WORD* pEntree, WORD* pSortie, int nFacteur);

struct STConversionDevise {
  uint16_t nCible;
  uint16_t nSource;
  uint32_t nDecimales;
  STTableDevises* pstTable;

  void Init(uint16_t nIndexSource, uint16_t nIndexCible, uint32_t nNbDecimales, STTableDevises* pstTableDevises);
  // The target becomes the currency amount of the source in the target currency, rounded to the
  // record's decimals, both flags cleared. A source that is NULL or cannot be read as currency,
  // or a conversion without usable rates, gives the invalid amount.
  void Convertit(const CAny& clSource, CAny* pclCible) const;
};
