// The library's message block, built at compile time from the texts of MSGTextes.h, and the
// lookup in a block.
#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/messages/MSG.h"
#include "foundation/messages/MSGTextes.h"

namespace {

constexpr uint32_t nTailleEntete = 7;  // u16 length, u16 id, u8 flags, u16 payload length
constexpr const char* pszMarqueDebut = "ZARVON RES BLOC UTF16 START";
constexpr const char* pszMarqueFin = "ZARVON RES BLOC UTF16 STOP";

constexpr uint32_t nLongueur(const char* psz) {
  uint32_t n = 0;
  while (psz[n] != 0) ++n;
  return n;
}

constexpr bool bTableValide() {
  uint32_t nPrecedent = MSG_ID_DEBUT_BLOC;
  for (const STTexteMessage& st : gtabTextesMessages) {
    // MSG_bChercheRessource searches by halves and needs strictly ascending ids; these bounds also
    // keep both marker ids out of the table.
    if (st.nId <= nPrecedent || st.nId >= MSG_ID_FIN_BLOC) return false;
    if (nTailleEntete + nLongueur(st.pszTexte) > 0xFFFF) return false;
    nPrecedent = st.nId;
  }
  return true;
}
static_assert(bTableValide(), "message ids must ascend between the two markers, each text below 64 KB");

constexpr size_t nTailleBloc() {
  // Two marker headers, their texts and the 2 bytes of the closing zero length. This must cover
  // what BlocConstruit writes, or the constant evaluation fails to compile.
  size_t n = 2 * nTailleEntete + nLongueur(pszMarqueDebut) + nLongueur(pszMarqueFin) + 2;
  for (const STTexteMessage& st : gtabTextesMessages) n += nTailleEntete + nLongueur(st.pszTexte);
  return n;
}

using Bloc = std::array<uint8_t, nTailleBloc()>;

constexpr size_t nEcritEnregistrement(Bloc& bloc, size_t n, uint16_t nId, const char* pszTexte) {
  uint32_t nCharge = nLongueur(pszTexte);
  uint32_t nTotal = nTailleEntete + nCharge;
  // Low byte first, as nLitMot reads it: a total of 300 is stored as 0x2C, 0x01.
  bloc[n] = uint8_t(nTotal);
  bloc[n + 1] = uint8_t(nTotal >> 8);
  bloc[n + 2] = uint8_t(nId);
  bloc[n + 3] = uint8_t(nId >> 8);
  bloc[n + 4] = 0;  // kind 0: plain UTF-8 text
  bloc[n + 5] = uint8_t(nCharge);
  bloc[n + 6] = uint8_t(nCharge >> 8);
  for (uint32_t i = 0; i < nCharge; ++i) bloc[n + nTailleEntete + i] = uint8_t(pszTexte[i]);
  return n + nTotal;
}

constexpr Bloc BlocConstruit() {
  Bloc bloc{};
  size_t n = nEcritEnregistrement(bloc, 0, MSG_ID_DEBUT_BLOC, pszMarqueDebut);
  for (const STTexteMessage& st : gtabTextesMessages) n = nEcritEnregistrement(bloc, n, st.nId, st.pszTexte);
  n = nEcritEnregistrement(bloc, n, MSG_ID_FIN_BLOC, pszMarqueFin);
  bloc[n] = 0;  // a zero record length ends the block
  bloc[n + 1] = 0;
  return bloc;
}

constexpr Bloc g_tabBlocModule = BlocConstruit();

// Byte by byte, because a record may start at an odd offset; the result does not depend on the
// machine's byte order.
uint16_t nLitMot(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Walks the record lengths once; a record that would not fit the block ends the walk.
void ConstruitIndex(STBlocRessources& stBloc) {
  uint32_t n = 0;
  while (n + 2 <= stBloc.nTaille) {
    uint16_t nTotal = nLitMot(stBloc.pDebut + n);
    // A length below the header size could not hold an id and flags, and a zero length would never
    // advance n.
    if (nTotal == 0 || nTotal < nTailleEntete || n + nTotal > stBloc.nTaille) break;
    stBloc.tabIndex.push_back(n);
    n += nTotal;
  }
  // The end offset makes the index one longer than the record count, even for a block without
  // records.
  stBloc.tabIndex.push_back(n);
  stBloc.nNombre = uint32_t(stBloc.tabIndex.size() - 1);
}

}  // namespace

int MSG_nCompareIdRessource(uint32_t nId, const uint8_t* pEnregistrement) {
  // Both sides are 16-bit values widened to int, so the difference cannot overflow.
  return int(uint16_t(nId)) - int(nLitMot(pEnregistrement + 2));
}

BOOL MSG_bChercheRessource(STRequeteRessource* pRequete, STBlocRessources* pBloc) {
  if (pRequete == nullptr || pBloc == nullptr || pBloc->pDebut == nullptr) return FALSE;
  // Concurrent first callers wait here until the index is complete; after that it is only read.
  std::call_once(pBloc->flagIndex, [pBloc] { ConstruitIndex(*pBloc); });
  // With fewer than two records nothing follows the start marker, and the range below would be
  // empty or reversed.
  if (pBloc->nNombre < 2) return FALSE;
  // the first record is the start marker, outside the ascending order
  auto itDebut = pBloc->tabIndex.begin() + 1, itFin = pBloc->tabIndex.begin() + pBloc->nNombre;
  // A record sorts before the request while the wanted id is greater than its own, so the search
  // stops at the first id not below it.
  auto it = std::lower_bound(itDebut, itFin, pRequete->nIdMessage, [pBloc](uint32_t nOffset, uint32_t nId) {
    return pBloc->pfnCompare(nId, pBloc->pDebut + nOffset) > 0;
  });
  if (it == itFin || pBloc->pfnCompare(pRequete->nIdMessage, pBloc->pDebut + *it) != 0) return FALSE;
  const uint8_t* p = pBloc->pDebut + *it;
  uint32_t nCharge = nLitMot(p + 5);
  // ConstruitIndex checked only the record length against the block; this check keeps the payload
  // inside its record, and so inside the block.
  if (nTailleEntete + nCharge > nLitMot(p)) return FALSE;
  // Points into the block without a copy; no NUL follows the payload, so readers must use
  // nTailleCharge.
  pRequete->pCharge = p + nTailleEntete;
  pRequete->nTailleCharge = nCharge;
  pRequete->nOctetsParCaractere = (p[4] & MSG_FLAG_UTF16) ? 2 : 1;
  pRequete->nGenre = p[4] & MSG_MASQUE_GENRE;
  return TRUE;
}

STBlocRessources& MSG_BlocModule() {
  // One static instance, built on the first call, so that all lookups share the same index and
  // once_flag.
  static STBlocRessources s_stBloc{g_tabBlocModule.data(), uint32_t(g_tabBlocModule.size()), MSG_nCompareIdRessource,
                                   {}, 0, {}};
  return s_stBloc;
}

BOOL MSG_bChercheRessourceModule(STRequeteRessource* pRequete) {
  return MSG_bChercheRessource(pRequete, &MSG_BlocModule());
}
