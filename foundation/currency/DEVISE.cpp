/*
 * Converts an amount between two currencies of the host's rate table. Convertit drives the work:
 * it reads the source as an amount, fetches both factors with DEVISE_nGetValeur, passes through an
 * intermediate amount in DEVISE_bConvertitFacteur, then rounds. That intermediate is on the scale
 * of a factor of 1 000 000, which leaves an amount unchanged. The invalid amount carries a failure
 * to the target, since Convertit returns nothing.
 */
#include "foundation/currency/DEVISE.h"

#include <cstring>

#include "foundation/currency/CY.h"
#include "foundation/values/CAny.h"
#include "platform/win/WinModule.h"

namespace {

// Shared by out-of-range lookups, so their callers can read an entry without a null test.
const STEntreeDevise gstEntreeVide = {};

bool bTableVide(const STTableDevises* pstTable) { return pstTable == nullptr || pstTable->nNbDevises == 0; }

// pstTable must not be null here. The index it gives is still unchecked, so callers compare it
// with nNbDevises afterwards.
uint16_t nResoutIndex(const STTableDevises* pstTable, uint16_t nIndex, BOOL bAlternatif) {
  if (nIndex != DEVISE_INDEX_COURANT) return nIndex;
  return bAlternatif ? pstTable->nCouranteCible : pstTable->nCouranteSource;
}

// 1 000 000 / factor as an amount, six decimals truncated.
bool bQuotient(int nFacteur, WORD* pQuotient) {
  // A factor of 2 000 000 gives 0.5 and 3 000 000 gives 0.333333. A factor of 0 makes the division
  // fail.
  WORD awFacteur[CY_NB_MOTS];
  CY_DepuisEntier(pQuotient, static_cast<int>(CY_UNITE));
  CY_DepuisEntier(awFacteur, nFacteur);
  return CY_pDiviseMontant(pQuotient, awFacteur) != nullptr;
}

}  // namespace

// The export is looked up again at each call; nothing is cached.
STTableDevises* DEVISE_pclGetTauxDeChange(HMODULE hModule) {
  const auto pfn = reinterpret_cast<PFN_GetTauxDeChange>(GetProcAddress(hModule, "OBJ_pclGetTauxDeChange"));
  return pfn != nullptr ? pfn() : nullptr;
}

int DEVISE_nGetValeur(const STTableDevises* pstTable, uint16_t nIndex, BOOL bAlternatif) {
  // Index 65534 is refused before the current currency is resolved; the bound below then covers
  // the resolved index.
  if (bTableVide(pstTable) || nIndex == DEVISE_INDEX_ABSENT) return -2;
  nIndex = nResoutIndex(pstTable, nIndex, bAlternatif);
  if (nIndex >= pstTable->nNbDevises || pstTable->pnFacteurs == nullptr) return -2;
  return static_cast<int>(pstTable->pnFacteurs[nIndex]);
}

const STEntreeDevise* DEVISE_pGetEntree(const STTableDevises* pstTable, uint16_t nIndex, BOOL bAlternatif) {
  if (bTableVide(pstTable)) return nullptr;
  nIndex = nResoutIndex(pstTable, nIndex, bAlternatif);
  if (nIndex >= pstTable->nNbDevises || pstTable->pstEntrees == nullptr) return &gstEntreeVide;
  return &pstTable->pstEntrees[nIndex];
}

BOOL DEVISE_bDepuisFacteur(const WORD* pEntree, WORD* pSortie, int nFacteur) {
  // Working on a copy leaves pSortie untouched on failure and lets it be the same buffer as
  // pEntree.
  WORD aw[CY_NB_MOTS];
  std::memcpy(aw, pEntree, sizeof(aw));
  if (nFacteur != static_cast<int>(CY_UNITE)) {
    WORD awQuotient[CY_NB_MOTS];
    // Dividing by 1 000 000 / factor multiplies by the factor: 10 with factor 2 000 000 is 10 /
    // 0.5 = 20. The truncated quotient shows in the result: 1 with factor 3 000 000 gives 1 /
    // 0.333333 = 3.000003.
    if (!bQuotient(nFacteur, awQuotient) || CY_pDiviseMontant(aw, awQuotient) == nullptr) return FALSE;
  }
  std::memcpy(pSortie, aw, sizeof(aw));
  return TRUE;
}

BOOL DEVISE_bVersFacteur(const WORD* pEntree, WORD* pSortie, int nFacteur) {
  WORD aw[CY_NB_MOTS];
  std::memcpy(aw, pEntree, sizeof(aw));
  if (nFacteur != static_cast<int>(CY_UNITE)) {
    WORD awQuotient[CY_NB_MOTS];
    // The inverse step multiplies by the quotient: 20 towards factor 500 000 is 20 * 2 = 40.
    if (!bQuotient(nFacteur, awQuotient) || CY_pMultiplieMontant(aw, awQuotient) == nullptr) return FALSE;
  }
  std::memcpy(pSortie, aw, sizeof(aw));
  return TRUE;
}

BOOL DEVISE_bConvertitFacteur(const WORD* pEntree, WORD* pSortie, int nFacteurDepuis, int nFacteurVers) {
  // Equal factors skip both truncated quotients, so the amount comes back exact; memmove allows
  // pSortie to be pEntree.
  if (nFacteurDepuis == nFacteurVers) {
    std::memmove(pSortie, pEntree, sizeof(WORD) * CY_NB_MOTS);
    return TRUE;
  }
  WORD awIntermediaire[CY_NB_MOTS];
  return DEVISE_bDepuisFacteur(pEntree, awIntermediaire, nFacteurDepuis) &&
         DEVISE_bVersFacteur(awIntermediaire, pSortie, nFacteurVers);
}

// The source comes first here although nCible is the first field. The table pointer is kept as is,
// so the table must outlive the record's use.
void STConversionDevise::Init(uint16_t nIndexSource, uint16_t nIndexCible, uint32_t nNbDecimales,
                              STTableDevises* pstTableDevises) {
  nSource = nIndexSource;
  nCible = nIndexCible;
  nDecimales = nNbDecimales;
  pstTable = pstTableDevises;
}

void STConversionDevise::Convertit(const CAny& clSource, CAny* pclCible) const {
  STMontantCY stResultat{};
  // Starting from the invalid amount means that each step that fails below has nothing more to do.
  CY_SetInvalide(stResultat.aw);
  CAny clMontant(clSource);
  // the amount is read only when the source really became a currency value
  if (!clMontant.bEstNull() && !VALEUR_bEchec(clMontant.nConvertit(TYPE_CY, 0, 0)) && clMontant.nGetType() == TYPE_CY) {
    STMontantCY stMontant;
    clMontant.pclValeur()->nGetValeur(stMontant.aw);
    // absent currencies answer -2: only positive factors are rates
    const int nVers = DEVISE_nGetValeur(pstTable, nCible, TRUE);
    const int nDepuis = DEVISE_nGetValeur(pstTable, nSource, FALSE);
    STMontantCY stConverti;
    if (nVers > 0 && nDepuis > 0 && DEVISE_bConvertitFacteur(stMontant.aw, stConverti.aw, nDepuis, nVers)) {
      stResultat = stConverti;
    }
  }
  // rounding: an overflow, or a negative count of decimals read as a huge one, is handled by CY
  if (!CY_bEstInvalide(stResultat.aw) &&
      CY_pArrondit(stResultat.aw, nDecimales > 6 ? 6 : static_cast<int>(nDecimales)) == nullptr) {
    // The invalid amount skips the rounding, which would refuse it; a rounding that overflows ends
    // with the same invalid amount.
    CY_SetInvalide(stResultat.aw);
  }
  pclCible->SetType(TYPE_CY);
  pclCible->pclValeur()->SetValeur(stResultat.aw);
  pclCible->SetFlags(0);
}
