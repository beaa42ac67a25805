// The one switch from type codes to classes, and the default value of each class.
#include <cstring>
#include <new>

#include "foundation/values/CAny_KL.h"
#include "foundation/values/CalculVM.h"
#include "platform/vm/api/IVMDecimal.h"

namespace {

// Turns a type code into a live value object inside storage supplied by the caller, and gives such
// an object its starting content. ANY_wConstruitClasse picks the class, and wConstruit builds it
// there with placement new and hands back the type word without storing it. The caller has to
// write that word into the object before ANY_SetDefaut runs, because the default is chosen from
// the stored code.
template <typename C>
uint16_t wConstruit(void* pStockage, int nType) {
  // The storage has room for a CAny_Intern only, so a data member added to a typed class would be
  // written past its end.
  static_assert(sizeof(C) == sizeof(CAny_Intern), "a typed class adds no members");
  new (pStockage) C();
  return static_cast<uint16_t>(nType);
}

}  // namespace

uint16_t ANY_wConstruitClasse(void* pStockage, int nType) {
  // Bits above the low byte play no part in the choice and are missing from the returned word:
  // 0x40F selects code 15 and comes back as 8.
  const int nCode = nType & 0xFF;
  switch (nCode) {
    case TYPE_BOOL: return wConstruit<CAny_KLBOOL>(pStockage, nCode);
    case TYPE_UI1: return wConstruit<CAny_KLUI1>(pStockage, nCode);
    case TYPE_UI2: return wConstruit<CAny_KLUI2>(pStockage, nCode);
    case TYPE_UI4: return wConstruit<CAny_KLUI4>(pStockage, nCode);
    case TYPE_UI8: return wConstruit<CAny_KLUI8>(pStockage, nCode);
    case TYPE_I1: return wConstruit<CAny_KLI1>(pStockage, nCode);
    case TYPE_I2: return wConstruit<CAny_KLI2>(pStockage, nCode);
    case TYPE_I4:
    case TYPE_I4_ALIAS: return wConstruit<CAny_KLI4>(pStockage, TYPE_I4);
    case TYPE_I8: return wConstruit<CAny_KLI8>(pStockage, nCode);
    case TYPE_CY: return wConstruit<CAny_KLCY>(pStockage, nCode);
    case TYPE_R4: return wConstruit<CAny_KLR4>(pStockage, nCode);
    case TYPE_R8: return wConstruit<CAny_KLR8>(pStockage, nCode);
    case TYPE_DECIMAL: return wConstruit<CAny_KLDECIMAL>(pStockage, nCode);
    case TYPE_UIX: return wConstruit<CAny_KLUIX>(pStockage, nCode);
    // Codes that share a class here still return their own code, so the type word keeps telling
    // them apart; only the I4 alias is folded into another code.
    case TYPE_DSTRW:
    case TYPE_DSTRW_148:
    case TYPE_DSTRW_149: return wConstruit<CAny_KLDSTRW>(pStockage, nCode);
    case TYPE_CARA: return wConstruit<CAny_KLCARA>(pStockage, nCode);
    case TYPE_PSTRA: return wConstruit<CAny_KLPSTRA>(pStockage, nCode);
    case TYPE_DSTRA: return wConstruit<CAny_KLDSTRA>(pStockage, nCode);
    case TYPE_DATEW: return wConstruit<CAny_KLDATEW>(pStockage, nCode);
    case TYPE_TIMEW: return wConstruit<CAny_KLTIMEW>(pStockage, nCode);
    case TYPE_DATETIME: return wConstruit<CAny_KLDATETIME>(pStockage, nCode);
    case TYPE_DUREE: return wConstruit<CAny_KLDUREE>(pStockage, nCode);
    case TYPE_BIN: return wConstruit<CAny_KLBIN>(pStockage, nCode);
    case TYPE_BUFFER: return wConstruit<CAny_KLBUFFER>(pStockage, nCode);
    case TYPE_MEMOIMG: return wConstruit<CAny_KLMEMOIMG>(pStockage, nCode);
    case TYPE_CONVOYEUR: return wConstruit<CAny_KLCONVOYEUR>(pStockage, nCode);
    case TYPE_POLICE: return wConstruit<CAny_KLPOLICE>(pStockage, nCode);
    case TYPE_CARW: return wConstruit<CAny_KLCARW>(pStockage, nCode);
    case TYPE_TABVALANY: return wConstruit<CAny_KLTABVALANY>(pStockage, nCode);
    case TYPE_OBJET_BASE:
    case TYPE_OBJET_HOTE:
    case TYPE_OBJET_BASE_135:
    case TYPE_OBJET_BASE_136:
    case TYPE_OBJET_BASE_141:
    case TYPE_OBJET_BASE_142:
    case TYPE_OBJET_BASE_143: return wConstruit<CAny_KLOBJET_BASE>(pStockage, nCode);
    case TYPE_PSTRW: return wConstruit<CAny_KLPSTRW>(pStockage, nCode);
    case TYPE_DINO: return wConstruit<CAny_KLDINO>(pStockage, nCode);
    case TYPE_DATEA: return wConstruit<CAny_KLDATEA>(pStockage, nCode);
    case TYPE_TIMEA: return wConstruit<CAny_KLTIMEA>(pStockage, nCode);
    case TYPE_POINT: return wConstruit<CAny_KLPOINT>(pStockage, nCode);
    case TYPE_RECTANGLE: return wConstruit<CAny_KLRECTANGLE>(pStockage, nCode);
    // An unknown code still gets a constructed object, so the virtual calls and the later in-place
    // destruction remain valid.
    default: wConstruit<CAny_Intern>(pStockage, 0); return 0;
  }
}

// Overwrites the area without releasing what it held, so it belongs right after construction.
void ANY_SetDefaut(CAny_Intern* pclValeur) {
  std::memset(pclValeur->m_abValeur, 0, sizeof(pclValeur->m_abValeur));
  switch (pclValeur->nGetCode()) {
    case TYPE_DECIMAL: {
      // Without the decimal service the handle stays null, a state the CAny_KLDECIMAL methods test
      // for.
      IObjetDecimal* pclDecimal = g_pclVMDecimal != nullptr ? g_pclVMDecimal->pCree(0) : nullptr;
      std::memcpy(pclValeur->m_abValeur, &pclDecimal, sizeof(pclDecimal));
      break;
    }
    // Nine digits are copied and the tenth byte, cleared above, terminates them. Dates have no
    // case here and so start as empty texts.
    case TYPE_TIMEA:
      std::memcpy(pclValeur->m_abValeur, "000000000", 9);
      break;
    case TYPE_TIMEW: {
      const WCHAR szHeure[] = u"000000000";
      std::memcpy(pclValeur->m_abValeur, szHeure, 9 * sizeof(WCHAR));
      break;
    }
    default:
      break;  // zeros: numbers 0, empty strings and texts, null pointers
  }
}
