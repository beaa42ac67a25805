// Loading message texts: the host's string loader first, then the module's own block.
#include <new>
#include <string>

#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/MSG.h"
#include "platform/win/WinText.h"

// Read through an atomic load, so the loader can be set or cleared while messages are being
// loaded; null means no host loader, and texts then come from the module's block.
std::atomic<PFNCHARGECHAINEVM> g_pfnChargeChaineVM{nullptr};

namespace {

constexpr int nCapaciteHote = 256;

std::atomic<void*> g_pInterfaceVM{nullptr};

// A first call with 256 characters; a larger answer is the length needed, asked for once more.
// Lengths that the formatting could not hold are not asked for.
bool bChargeHote(uint32_t nIdMessage, std::u16string& s) {
  // Loaded once, so that the null test and both calls below use the same function even if the
  // global changes in between.
  PFNCHARGECHAINEVM pfn = g_pfnChargeChaineVM.load();
  if (pfn == nullptr) return false;
  // One character more than the capacity announced to the host, here and in the second call.
  std::u16string sBuffer(nCapaciteHote + 1, u'\0');
  int n = pfn(nIdMessage, sBuffer.data(), nCapaciteHote);
  if (n >= 1 && n <= nCapaciteHote) {
    s.assign(sBuffer.data(), size_t(n));
    return true;
  }
  // Zero and negative answers mean no text. An answer of 300 passes, gets a buffer of 301 and a
  // second call with capacity 300.
  if (n <= nCapaciteHote || n >= MSG_TAILLE_FORMATAGE) return false;
  sBuffer.assign(size_t(n) + 1, u'\0');
  int nSecond = pfn(nIdMessage, sBuffer.data(), n);
  // The second answer is checked again: a length above n would make the assign read past the
  // buffer.
  if (nSecond < 1 || nSecond > n) return false;
  s.assign(sBuffer.data(), size_t(nSecond));
  return true;
}

// A record that cannot be turned into text is found with an empty text.
bool bChargeBloc(const STModuleDef* pModule, uint32_t nIdMessage, std::u16string& s) {
  if (pModule == nullptr || pModule->pfnChercheRessource == nullptr) return false;
  STRequeteRessource stRequete{nIdMessage, 0, nullptr, 0, 0, 0xFFFFFFFF};
  if (!pModule->pfnChercheRessource(&stRequete)) return false;
  s.clear();
  // True with an empty text means found but empty, which callers report as success, unlike a
  // missing record.
  if (stRequete.nGenre != 0 || stRequete.nTailleCharge == 0) return true;  // packed kinds are not ours
  const uint8_t* p = stRequete.pCharge;
  if (stRequete.nOctetsParCaractere == 2) {
    // Units are stored low byte first: 0x41 0x00 gives 0x0041. The i + 1 bound drops an odd last
    // byte, so 5 bytes give 2 characters.
    for (uint32_t i = 0; i + 1 < stRequete.nTailleCharge; i += 2) s.push_back(WCHAR(p[i] | (p[i + 1] << 8)));
  } else if (stRequete.nOctetsParCaractere == 1) {
    int nOctets = int(stRequete.nTailleCharge);
    // UTF-8 needs at least one byte for each UTF-16 unit it yields, so a buffer of nOctets units
    // suffices; the resize then cuts it to the real length.
    s.assign(size_t(nOctets), u'\0');
    int n = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(p), nOctets, s.data(), nOctets);
    s.resize(size_t(n > 0 ? n : 0));
  }
  return true;
}

bool bChargeBrut(const STModuleDef* pModule, uint32_t nIdMessage, std::u16string& s) {
  // The order matters: the module's block is searched only when the host gave no text, so a host
  // text replaces the module's own.
  return bChargeHote(nIdMessage, s) || bChargeBloc(pModule, nIdMessage, s);
}

}  // namespace

BOOL MSG_bChargeTexteBrut(const STModuleDef* pModule, uint32_t nIdMessage, CTString& clSortie) {
  try {
    std::u16string s;
    // When no text is found clSortie keeps its former content; only a found record, even an empty
    // one, changes it.
    if (!bChargeBrut(pModule, nIdMessage, s)) return FALSE;
    if (s.empty()) clSortie.Vide();
    else clSortie.SetExact(s.data(), int(s.size()));
    return TRUE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

BOOL MSG_bChargeTexte(const STModuleDef* pModule, uint32_t nIdMessage, CTString& clSortie) {
  return MSG_bChargeTexteBrut(pModule, nIdMessage, clSortie);
}

BOOL MSG_bChargeTexteXY(const STModuleDef* pModule, uint32_t nIdMessage, CXYString<WCHAR>& clSortie) {
  CTString cl;
  if (!MSG_bChargeTexteBrut(pModule, nIdMessage, cl)) return FALSE;
  clSortie.nSet(cl.pszGetTexte(), uint32_t(cl.nLongueur()));
  return TRUE;
}

BOOL MSG_bChargeTexteFormateV(const STModuleDef* pModule, uint32_t nIdMessage, CTString& clSortie,
                              const CListeArgumentsMessage& args) {
  CTString clModele;
  // A missing model leaves clSortie as it was, whereas a failed formatting empties it. FALSE alone
  // does not tell the two apart.
  if (!MSG_bChargeTexteBrut(pModule, nIdMessage, clModele)) return FALSE;
  try {
    return MSG_bFormateTexteV(clModele.pszGetTexte(), clSortie, args);
  } catch (const std::bad_alloc&) {
    clSortie.Vide();
    return FALSE;
  }
}

BOOL MSG_bChargeTexteFormateXYV(const STModuleDef* pModule, uint32_t nIdMessage, CXYString<WCHAR>& clSortie,
                                const CListeArgumentsMessage& args) {
  CTString cl;
  CTString clModele;
  if (!MSG_bChargeTexteBrut(pModule, nIdMessage, clModele)) return FALSE;
  BOOL bOk = FALSE;
  try {
    bOk = MSG_bFormateTexteV(clModele.pszGetTexte(), cl, args);
  } catch (const std::bad_alloc&) {
  }
  // Set even when the formatting failed, so the caller's former text does not survive beside a
  // FALSE result.
  clSortie.nSet(cl.pszGetTexte(), uint32_t(cl.nLongueur()));
  return bOk;
}

CTString MSG_CTStringMessage(const STModuleDef* pModule, uint32_t nIdMessage) {
  CTString cl;
  // The result is dropped: a message that cannot be loaded gives the string as it was constructed.
  MSG_bChargeTexte(pModule, nIdMessage, cl);
  return cl;
}

BOOL MSG_bSetInterfaceVM(void* pInterface, int /*nFlag*/) {
  // Only the pointer is kept; no reference is taken here, so its lifetime stays with the caller.
  g_pInterfaceVM.store(pInterface);
  return TRUE;
}

void MSG_ViderInterfaceVM() { g_pInterfaceVM.store(nullptr); }

void* MSG_pGetInterfaceVM() { return g_pInterfaceVM.load(); }
