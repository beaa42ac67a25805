// The string services the host asks of the library.
#include <new>

#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/MSG.h"
#include "platform/vm/api/Exports.h"

namespace {

// Command 3: the host's request for the unformatted text of a message.
struct STDemandeTexte {
  uint32_t nReserve;
  uint32_t nIdMessage;
  WCHAR* pszBuffer;
  uint32_t nCapacite;  // characters, with the NUL
  uint32_t nResultat;  // out: characters written
};

intptr_t nCopieTexte(STDemandeTexte* pst) {
  if (pst == nullptr) return 0;
  // Cleared before the checks, so a refused request reports 0 characters.
  pst->nResultat = 0;
  CTString cl;
  if (pst->pszBuffer == nullptr || pst->nCapacite == 0 || !MSG_bChargeTexteBrut(&gstModuleDef, pst->nIdMessage, cl)) {
    return 0;
  }
  uint32_t n = uint32_t(cl.nLongueur());
  // Keeps one place for the NUL: with a capacity of 10 and a text of 25, 9 characters are copied,
  // the NUL goes to index 9 and the result is 9. A capacity of 1 yields an empty string.
  if (n > pst->nCapacite - 1) n = pst->nCapacite - 1;
  std::char_traits<WCHAR>::copy(pst->pszBuffer, cl.pszGetTexte(), n);
  pst->pszBuffer[n] = 0;
  pst->nResultat = n;
  return intptr_t(n);
}

}  // namespace

// The command decides what nArgument is: a function pointer for 2, a request record for 3, a
// 32-bit number for 4.
KL_EXPORT intptr_t CommandeComposante(uint32_t nCommande, intptr_t nArgument) {
  // An exception thrown while serving a command ends here and the host receives 0.
  try {
    switch (nCommande) {
      case 2:
        g_pfnChargeChaineVM.store(reinterpret_cast<PFNCHARGECHAINEVM>(nArgument));
        return 1;
      case 3:
        return nCopieTexte(reinterpret_cast<STDemandeTexte*>(nArgument));
      case 4: {
        STRequeteRessource stRequete{uint32_t(nArgument), 0, nullptr, 0, 0, 0xFFFFFFFF};
        // A failed search answers -1, distinct from the 0 of an unknown command.
        if (!MSG_bChercheRessourceModule(&stRequete)) return -1;
        return reinterpret_cast<intptr_t>(stRequete.pCharge);
      }
      default:
        return 0;
    }
  } catch (...) {
    return 0;
  }
}
