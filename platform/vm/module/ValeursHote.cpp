// The host module's value entry points, found by name by the library ("bCanCompareEx" ...
// "nModuloEx", "nConversionDepassementExt", "FinConversion", "pQueryProxy",
// "OBJ_pclGetTauxDeChange"). Each forwards to the table that the host core installed; without
// one the operations answer 105 and the object queries null.
#include <atomic>

#include "platform/vm/lib/values/ValeursHote.h"

namespace {

// Held by address, not copied: the table must outlive each call that may still reach it. Storing
// null withdraws it, and calls that load the pointer afterwards give their no-table answer.
std::atomic<const STValeursHote*> g_pstTable{nullptr};

// Loads the table pointer once, so the null test and the slot read concern the same table even if
// another is installed meanwhile. Neither the index nor the cast is checked: PFN must be the
// signature the slot was filled with. An empty slot gives null, which callers treat like a missing
// table.
template <typename PFN>
PFN pfnCalcul(int nIndex) {
  const STValeursHote* pst = g_pstTable.load();
  return pst != nullptr ? reinterpret_cast<PFN>(pst->apfnCalcul[nIndex]) : nullptr;
}

// Status for an operation nobody can carry out; outputs are then left unwritten, so callers must
// test the status first.
constexpr int NON_DISPONIBLE = 105;

}  // namespace

// C linkage keeps the names unmangled and default visibility keeps them in the dynamic symbol
// table; a lookup by name needs both.
#define KLVM_EXPORT extern "C" __attribute__((visibility("default")))

KLVM_EXPORT void KLVM_InstalleValeurs(const STValeursHote* pstTable) { g_pstTable.store(pstTable); }

// The value returned is not a status here, so absence gives 0 and not NON_DISPONIBLE.
#define KLVM_TYPE(NOM, INDEX)                                   \
  KLVM_EXPORT uint16_t NOM(int ta, int tb) {                    \
    const auto pfn = pfnCalcul<PFN_TypeResultatVM>(INDEX);      \
    return pfn != nullptr ? pfn(ta, tb) : 0;                    \
  }
// Without a function *pn stays untouched.
#define KLVM_COMPARAISON(NOM, INDEX)                                                            \
  KLVM_EXPORT int NOM(const void* pA, int ta, const void* pB, int tb, int* pn, int o, int r) {  \
    const auto pfn = pfnCalcul<PFN_ComparaisonVM>(INDEX);                                       \
    return pfn != nullptr ? pfn(pA, ta, pB, tb, pn, o, r) : NON_DISPONIBLE;                     \
  }
// Without a function neither pRes nor pt is written.
#define KLVM_OPERATION(NOM, INDEX)                                                                       \
  KLVM_EXPORT int NOM(const void* pA, int ta, const void* pB, int tb, void* pRes, int* pt, int o, int r) {  \
    const auto pfn = pfnCalcul<PFN_OperationVM>(INDEX);                                                  \
    return pfn != nullptr ? pfn(pA, ta, pB, tb, pRes, pt, o, r) : NON_DISPONIBLE;                        \
  }
#define KLVM_UNAIRE(NOM, INDEX)                                                    \
  KLVM_EXPORT int NOM(const void* pA, int ta, void* pRes, int* pt, int o, int r) {  \
    const auto pfn = pfnCalcul<PFN_UnaireVM>(INDEX);                               \
    return pfn != nullptr ? pfn(pA, ta, pRes, pt, o, r) : NON_DISPONIBLE;          \
  }

// Written out because it alone returns int from two types; it takes slot 0.
KLVM_EXPORT int bCanCompareEx(int ta, int tb) {
  const auto pfn = pfnCalcul<PFN_PeutComparerVM>(0);
  return pfn != nullptr ? pfn(ta, tb) : 0;
}
// The numbers are the layout agreed with whoever fills apfnCalcul: wDiviseEx calls slot 4,
// nDivisionEx slot 28. Renumbering one side alone would call a function through the wrong
// signature.
KLVM_TYPE(wAjouteEx, 1)
KLVM_TYPE(wSoustraitEx, 2)
KLVM_TYPE(wMultiplieEx, 3)
KLVM_TYPE(wDiviseEx, 4)
KLVM_TYPE(wModuloEx, 5)
KLVM_COMPARAISON(nComparaisonEx, 6)
KLVM_COMPARAISON(nEgaliteEx, 7)
KLVM_COMPARAISON(nSuperieurEx, 8)
KLVM_COMPARAISON(nInferieurEx, 9)
KLVM_COMPARAISON(nPresqueEgalEx, 10)
KLVM_COMPARAISON(nSoupleEgalEx, 11)
KLVM_COMPARAISON(nCommenceParEx, 12)
KLVM_COMPARAISON(nCommenceParSoupleEx, 13)
KLVM_COMPARAISON(nCommenceParTresSoupleEx, 14)
KLVM_COMPARAISON(nContientEx, 15)
KLVM_COMPARAISON(nContientSoupleEx, 16)
KLVM_COMPARAISON(nContientTresSoupleEx, 17)
KLVM_COMPARAISON(nTermineParEx, 18)
KLVM_COMPARAISON(nTermineParSoupleEx, 19)
KLVM_COMPARAISON(nTermineParTresSoupleEx, 20)
KLVM_OPERATION(nETLogiqueEx, 21)
KLVM_OPERATION(nOULogiqueEx, 22)
KLVM_UNAIRE(nNONLogiqueEx, 23)
KLVM_UNAIRE(nNegationEx, 24)
KLVM_OPERATION(nAdditionEx, 25)
KLVM_OPERATION(nSoustractionEx, 26)
KLVM_OPERATION(nMultiplicationEx, 27)
KLVM_OPERATION(nDivisionEx, 28)
KLVM_OPERATION(nModuloEx, 29)

KLVM_EXPORT int nConversionDepassementExt(const void* pSource, int ts, void* pCible, int tc, int b, int a) {
  const STValeursHote* pst = g_pstTable.load();
  // Only the table is tested, not its member: an installed table must have pfnConversion filled,
  // and likewise the three members used below.
  return pst != nullptr ? pst->pfnConversion(pSource, ts, pCible, tc, b, a) : NON_DISPONIBLE;
}
KLVM_EXPORT void FinConversion(void* pValeur, int nType) {
  const STValeursHote* pst = g_pstTable.load();
  // With no table this does nothing, and the value is left as it was.
  if (pst != nullptr) pst->pfnFinConversion(pValeur, nType);
}
KLVM_EXPORT void* pQueryProxy(uint32_t nService) {
  const STValeursHote* pst = g_pstTable.load();
  return pst != nullptr ? pst->pfnQueryProxy(nService) : nullptr;
}
KLVM_EXPORT STTableDevises* OBJ_pclGetTauxDeChange() {
  const STValeursHote* pst = g_pstTable.load();
  return pst != nullptr ? pst->pfnTauxDeChange() : nullptr;
}
