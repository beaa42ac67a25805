// The host's typed values as they cross between the host and the library: type codes, the
// type word's flags, the value area, the value layer's result codes, and the entry points that
// the host exports by name for arithmetic, comparison and conversion of values.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

// Type codes (low byte of a type word).
enum eTYPEVALEUR : uint8_t {
  TYPE_VIDE = 0,
  TYPE_BOOL = 1,
  TYPE_UI1 = 2,
  TYPE_UI2 = 3,
  TYPE_UI4 = 4,
  TYPE_UI8 = 5,
  TYPE_I1 = 6,
  TYPE_I2 = 7,
  TYPE_I4 = 8,
  TYPE_I8 = 9,
  TYPE_CY = 10,
  TYPE_R4 = 11,
  TYPE_R8 = 12,
  TYPE_DECIMAL = 13,
  TYPE_UIX = 14,
  TYPE_I4_ALIAS = 15,  // stored as TYPE_I4
  TYPE_DSTRW = 16,
  TYPE_CARA = 17,
  TYPE_PSTRA = 18,
  TYPE_DSTRA = 19,
  TYPE_DATEW = 24,
  TYPE_TIMEW = 25,
  TYPE_DATETIME = 26,
  TYPE_DUREE = 27,
  TYPE_BIN = 28,
  TYPE_BUFFER = 29,
  TYPE_MEMOIMG = 30,
  TYPE_CONVOYEUR = 50,
  TYPE_POLICE = 65,
  TYPE_CARW = 81,
  TYPE_TABVALANY = 83,
  TYPE_OBJET_BASE = 108,
  TYPE_PSTRW = 110,
  TYPE_DINO = 111,
  TYPE_DATEA = 128,
  TYPE_TIMEA = 129,
  TYPE_OBJET_HOTE = 133,  // a host object (an image, a certificate) by its language interface
  TYPE_OBJET_BASE_135 = 135,
  TYPE_OBJET_BASE_136 = 136,
  TYPE_OBJET_BASE_141 = 141,
  TYPE_OBJET_BASE_142 = 142,
  TYPE_OBJET_BASE_143 = 143,
  TYPE_DSTRW_148 = 148,
  TYPE_DSTRW_149 = 149,
  TYPE_POINT = 150,
  TYPE_RECTANGLE = 151,
};

// Flags of the type word above the type code.
inline constexpr uint16_t TYPEVALEUR_NULL = 0x100;
inline constexpr uint16_t TYPEVALEUR_FLAG400 = 0x400;  // the host's; carried, never set here
inline constexpr uint16_t TYPEVALEUR_FLAGS = TYPEVALEUR_NULL | TYPEVALEUR_FLAG400;

// The value area: the value inline, or a pointer-sized reference (host string, heap text,
// object, decimal handle) at its start.
inline constexpr int VALEUR_TAILLE_ZONE = 20;

// A value as the host lays it out when it fills a receiver the library names: the type word and
// the value area (a type that holds nothing outside the area).
struct STValeurHote {
  uint16_t wType = TYPE_VIDE;
  alignas(8) uint8_t abZone[VALEUR_TAILLE_ZONE] = {};
};

// Result codes of the value layer: below 100 is success.
enum : int {
  VALEUR_OK = 0,
  VALEUR_NON_CONVERTIBLE = 102,
  VALEUR_NULL = 103,
  VALEUR_NON_SUPPORTE = 105,
  VALEUR_TROP_GRAND = 108,
  VALEUR_DATE_INVALIDE = 110,
  VALEUR_HEURE_INVALIDE = 111,
  VALEUR_DUREE_TROP_COURTE = 112,
};
inline constexpr bool VALEUR_bEchec(int nResultat) { return nResultat >= 100; }

// Entry points of the host, found by name in its module.
// Arithmetic: (value A, type A, value B, type B, result area, result type out, options, 0).
using PFN_OperationVM = int (*)(const void* pA, int nTypeA, const void* pB, int nTypeB, void* pResultat,
                                int* pnTypeResultat, int nOptions, int nReserve);
// Comparisons: (value A, type word A, value B, type word B, result out (1 when it holds), options, 0).
using PFN_ComparaisonVM = int (*)(const void* pA, int nTypeA, const void* pB, int nTypeB, int* pnResultat,
                                  int nOptions, int nReserve);
// The type code an operation gives for two operand types (0 when it has none).
using PFN_TypeResultatVM = uint16_t (*)(int nTypeA, int nTypeB);
// Whether two types can be compared: (type A, type B) -> non-zero when they can.
using PFN_PeutComparerVM = int (*)(int nTypeA, int nTypeB);
// Logical not and negation: (value, type, result area, result type out, options, 0).
using PFN_UnaireVM = int (*)(const void* pA, int nTypeA, void* pResultat, int* pnTypeResultat, int nOptions,
                             int nReserve);
// Conversion: (source area, source type, target area, target type, option B, option A); the
// target holds a value the caller owns until FinConversion.
using PFN_ConversionVM = int (*)(const void* pSource, int nTypeSource, void* pCible, int nTypeCible, int nOptionB,
                                 int nOptionA);
using PFN_FinConversionVM = void (*)(void* pValeur, int nType);
// The host module's proxy entry: service 102 is the decimal service (IVMDecimal).
using PFN_QueryProxyVM = void* (*)(uint32_t nService);
inline constexpr uint32_t VM_PROXY_DECIMAL = 102;

// Names of the 30 arithmetic and comparison entry points, in the order the library binds them.
inline constexpr const char* VM_apszNomsCalcul[30] = {
    "bCanCompareEx",        "wAjouteEx",           "wSoustraitEx",          "wMultiplieEx",
    "wDiviseEx",            "wModuloEx",           "nComparaisonEx",        "nEgaliteEx",
    "nSuperieurEx",         "nInferieurEx",        "nPresqueEgalEx",        "nSoupleEgalEx",
    "nCommenceParEx",       "nCommenceParSoupleEx", "nCommenceParTresSoupleEx", "nContientEx",
    "nContientSoupleEx",    "nContientTresSoupleEx", "nTermineParEx",        "nTermineParSoupleEx",
    "nTermineParTresSoupleEx", "nETLogiqueEx",     "nOULogiqueEx",          "nNONLogiqueEx",
    "nNegationEx",          "nAdditionEx",         "nSoustractionEx",       "nMultiplicationEx",
    "nDivisionEx",          "nModuloEx",
};
