/*
 * Scrambles byte ranges in place under a 16-byte key and derives such keys from texts or bytes.
 * The text methods reduce their text to 8-bit bytes and end in bTraiteOctetsCle, which scrambles a
 * copy of its input with bCode and folds the result into the starting key. bDecode gives the bytes
 * back only with the key and the length that bCode had, since the length sets which positions are
 * paired at each step. The two derivation keys are shared by the whole process behind a mutex; the
 * own key and the mode belong to one object and have no lock.
 */
#include "foundation/cipher/CCryptHomeMade.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "foundation/cipher/TXTSommeControle.h"
#include "foundation/memory/TAS.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinText.h"

namespace {
using Cle = CCryptHomeMade::Cle;

constexpr uint8_t OCTET_SEUL = 0x5B;        // added to a range of one byte
constexpr uint8_t OCTET_RENCONTRE = 0xA7;   // added where the two running positions meet
constexpr uint8_t MODULE_PREMIER = 7;       // the derivation takes its first input byte modulo this
constexpr uint32_t TAILLE_TRAVAIL_PILE = 1024;

constexpr Cle CLE_DEPART_DEFAUT = {0x3C, 0x91, 0x5E, 0x07, 0xD2, 0x68, 0xAB, 0x14,
                                   0xF0, 0x4D, 0x86, 0x2B, 0xC9, 0x73, 0x1A, 0xE5};
constexpr Cle CLE_BROUILLAGE_DEFAUT = {0xA4, 0x17, 0x6B, 0xD8, 0x02, 0x9F, 0x35, 0xCE,
                                       0x58, 0xE1, 0x7A, 0x23, 0xB6, 0x4C, 0x90, 0x0D};

struct STClesDerivation {
  std::mutex cs;
  Cle clDepart = CLE_DEPART_DEFAUT;
  Cle clBrouillage = CLE_BROUILLAGE_DEFAUT;
};

int nChiffreHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 64 hex digits: the starting key, then the scrambling key. Anything else leaves the defaults.
void LitClesEnvironnement(STClesDerivation& cles) {
  const char* psz = std::getenv("KLPRINT_CIPHER_KEYS");
  if (!psz || std::strlen(psz) != 4 * CCrypt::TAILLE_CLE) return;
  uint8_t ab[2 * CCrypt::TAILLE_CLE];
  for (uint32_t i = 0; i < sizeof(ab); ++i) {
    const int h = nChiffreHexa(psz[2 * i]), l = nChiffreHexa(psz[2 * i + 1]);
    // The digits go to a local array first, so a bad digit, even the last one, leaves both default
    // keys whole.
    if (h < 0 || l < 0) return;
    // The digits "3C" give 3 << 4 | 12, that is 0x3C.
    ab[i] = static_cast<uint8_t>(h << 4 | l);
  }
  std::memcpy(cles.clDepart.data(), ab, CCrypt::TAILLE_CLE);
  std::memcpy(cles.clBrouillage.data(), ab + CCrypt::TAILLE_CLE, CCrypt::TAILLE_CLE);
}

// The environment is read before the first caller gets the reference, so it cannot overwrite keys
// set later through SetClesDerivation.
STClesDerivation& ClesDerivation() {
  static STClesDerivation s_cles;
  static std::once_flag s_lu;
  std::call_once(s_lu, [] { LitClesEnvironnement(s_cles); });
  return s_cles;
}
}  // namespace

CCryptHomeMade::CCryptHomeMade() { Init(); }

void CCryptHomeMade::Init() {
  m_nCompte.store(0);
  m_abCle.fill(0);
  m_nModeCle = 0;
}

BOOL CCryptHomeMade::bSetCle(DWORD n0, DWORD n1, DWORD n2, DWORD n3) {
  const DWORD an[4] = {n0, n1, n2, n3};
  // Byte 5, for example, is bits 8 to 15 of n1; n0 = 0x04030201 gives the bytes 01 02 03 04.
  for (uint32_t i = 0; i < TAILLE_CLE; ++i) m_abCle[i] = static_cast<uint8_t>(an[i / 4] >> 8 * (i % 4));
  return TRUE;
}

BOOL CCryptHomeMade::bSetCleOctets(const void* pOctets, uint32_t nTaille) {
  m_abCle.fill(0);
  // The key was zeroed just before, so a short input leaves no byte of the previous key behind,
  // and a null input gives the zero key.
  if (pOctets) std::memcpy(m_abCle.data(), pOctets, std::min(nTaille, TAILLE_CLE));
  return TRUE;
}

BOOL CCryptHomeMade::bTraiteSzCle(uint8_t* pCle, const char* pszTexte) {
  return bTraiteOctetsCle(pCle, pszTexte, pszTexte ? static_cast<uint32_t>(std::strlen(pszTexte)) : 0);
}

BOOL CCryptHomeMade::bTraiteChaineCle(uint8_t* pCle, const CXYString<WCHAR>& clTexte) {
  const int nUnites = static_cast<int>(clTexte.nLongueur());
  // The first conversion only measures, the second writes. An empty text skips both, because
  // WideCharToMultiByte refuses a length of zero. The length is passed explicitly, so no
  // terminator enters the key.
  const int nOctets =
      nUnites ? WideCharToMultiByte(1252, 0, clTexte.pGetBuffer(), nUnites, nullptr, 0, nullptr, nullptr) : 0;
  if (nOctets < 0) return FALSE;
  char abPile[TAILLE_TRAVAIL_PILE];
  char* p = abPile;
  if (static_cast<uint32_t>(nOctets) > TAILLE_TRAVAIL_PILE) {
    p = static_cast<char*>(TAS_pAlloue(static_cast<size_t>(nOctets)));
    if (!p) return FALSE;
  }
  if (nOctets) WideCharToMultiByte(1252, 0, clTexte.pGetBuffer(), nUnites, p, nOctets, nullptr, nullptr);
  const BOOL bOk = bTraiteOctetsCle(pCle, p, static_cast<uint32_t>(nOctets));
  if (p != abPile) TAS_Libere(p);
  return bOk;
}

BOOL CCryptHomeMade::bTraiteChaine(const CXYString<WCHAR>& clTexte) {
  // The previous own key has no influence on the new one: the derivation first overwrites it with
  // the starting key.
  bTraiteChaineCle(m_abCle.data(), clTexte);
  return TRUE;
}

BOOL CCryptHomeMade::bTraiteSz(const char* pszTexte) {
  bTraiteSzCle(m_abCle.data(), pszTexte);
  return TRUE;
}

BOOL CCryptHomeMade::bCode(void* pOctets, uint32_t nTaille, const uint8_t* pCle) {
  if (!nTaille) return TRUE;
  if (!pOctets) return FALSE;
  auto* b = static_cast<uint8_t*>(pOctets);
  const uint8_t* k = pCle ? pCle : m_abCle.data();
  if (nTaille == 1) {
    // With one byte there is no neighbour to mix in, so the whole key acts through the low byte of
    // its checksum.
    b[0] = static_cast<uint8_t>((b[0] + OCTET_SEUL) ^ static_cast<uint8_t>(TXT_nSommeControle16(k, TAILLE_CLE)));
    return TRUE;
  }
  // Takes the last byte before the loop changes it; bDecode therefore undoes this line last, once
  // that byte is restored.
  b[0] = static_cast<uint8_t>((b[0] + b[nTaille - 1]) ^ k[15]);
  // step i: the front position 1 + i runs forward, the back one n - 2 - i backward
  for (uint32_t i = 0; i + 1 < nTaille; ++i) {
    // For 5 bytes the pairs (f, r) are (1, 3), (2, 2), (3, 1), (4, 0). The positions meet only
    // when the length is odd.
    const uint32_t f = 1 + i, r = nTaille - 2 - i;
    const uint8_t kAvant = k[i % TAILLE_CLE], kArriere = k[15 - i % TAILLE_CLE];
    if (f != r) {
      b[f] = static_cast<uint8_t>((b[r] + b[f - 1] + b[f]) ^ kArriere);
      b[r] = static_cast<uint8_t>((b[f] + b[r]) ^ kAvant);
    } else {
      // The general step would add the byte to itself here, and doubling modulo 256 loses the top
      // bit, which bDecode could not recover. The meeting byte gets two reversible steps of its
      // own instead.
      b[f] = static_cast<uint8_t>((b[f - 1] + b[f]) ^ kArriere);
      b[f] = static_cast<uint8_t>((b[f] + OCTET_RENCONTRE) ^ kAvant);
    }
  }
  return TRUE;
}

// Undoes the steps of bCode from the last to the first; within a step the back byte is restored
// before the front one, which was computed from it.
BOOL CCryptHomeMade::bDecode(void* pOctets, uint32_t nTaille, const uint8_t* pCle) {
  if (!nTaille) return TRUE;
  if (!pOctets) return FALSE;
  auto* b = static_cast<uint8_t*>(pOctets);
  const uint8_t* k = pCle ? pCle : m_abCle.data();
  if (nTaille == 1) {
    b[0] = static_cast<uint8_t>((b[0] ^ static_cast<uint8_t>(TXT_nSommeControle16(k, TAILLE_CLE))) - OCTET_SEUL);
    return TRUE;
  }
  // The test comes before the decrement, so the unsigned index runs from nTaille - 2 down to 0 and
  // stops without wrapping.
  for (uint32_t i = nTaille - 1; i-- > 0;) {
    const uint32_t f = 1 + i, r = nTaille - 2 - i;
    const uint8_t kAvant = k[i % TAILLE_CLE], kArriere = k[15 - i % TAILLE_CLE];
    if (f != r) {
      b[r] = static_cast<uint8_t>((b[r] ^ kAvant) - b[f]);
      // b[f - 1] still has the value bCode added, because the step that changed it as a front byte
      // is undone only in the next turn.
      b[f] = static_cast<uint8_t>((b[f] ^ kArriere) - b[r] - b[f - 1]);
    } else {
      b[f] = static_cast<uint8_t>((b[f] ^ kAvant) - OCTET_RENCONTRE);
      b[f] = static_cast<uint8_t>((b[f] ^ kArriere) - b[f - 1]);
    }
  }
  b[0] = static_cast<uint8_t>((b[0] ^ k[15]) - b[nTaille - 1]);
  return TRUE;
}

BOOL CCryptHomeMade::bTraiteOctetsCle(uint8_t* pCle, const void* pOctets, uint32_t nTaille) {
  if (!pCle) return FALSE;
  if (!pOctets) nTaille = 0;
  Cle clDepart, clBrouillage;
  GetClesDerivation(&clDepart, &clBrouillage);
  // The output is written before the input is copied, so the two ranges must not overlap.
  std::memcpy(pCle, clDepart.data(), TAILLE_CLE);

  uint8_t abPile[TAILLE_TRAVAIL_PILE];
  uint8_t* pTravail = abPile;
  if (nTaille > TAILLE_TRAVAIL_PILE) {
    pTravail = static_cast<uint8_t*>(TAS_pAlloue(nTaille));
    if (!pTravail) return FALSE;
  }
  if (nTaille) {
    std::memcpy(pTravail, pOctets, nTaille);
    pTravail[0] = static_cast<uint8_t>(pTravail[0] % MODULE_PREMIER);
    // Each byte takes in the result of the one before it: 65, 66 becomes 65 % 7 = 2, then 66 ^ 2 =
    // 64.
    for (uint32_t i = 1; i < nTaille; ++i) pTravail[i] ^= pTravail[i - 1];
    // In the other modes pCle holds just the starting key at this point, so that is the key used
    // here.
    bCode(pTravail, nTaille, m_nModeCle == 0 ? clBrouillage.data() : pCle);
  }
  // an empty text mixes zero bytes into the starting key
  const uint32_t nTours = std::max(nTaille, TAILLE_CLE);
  // At least 16 rounds, so every key byte is rewritten: a 3-byte text is reread from its start at
  // round 3, while a 20-byte one passes over key bytes 0 to 3 twice.
  for (uint32_t i = 0; i < nTours; ++i) {
    const uint8_t nOctet = nTaille ? pTravail[i % nTaille] : 0;
    // Order matters: round 15 reads key byte 0 as round 0 left it. Only the low byte of i * nTours
    // counts, for example 3 * 16 = 48.
    pCle[i % TAILLE_CLE] =
        static_cast<uint8_t>((nOctet + pCle[(i + 1) % TAILLE_CLE]) ^ static_cast<uint8_t>(i * nTours));
  }
  if (pTravail != abPile) TAS_Libere(pTravail);
  return TRUE;
}

void CCryptHomeMade::SetClesDerivation(const Cle& clDepart, const Cle& clBrouillage) {
  STClesDerivation& cles = ClesDerivation();
  // Both keys change under one lock, so GetClesDerivation cannot return one old key and one new.
  std::lock_guard<std::mutex> verrou(cles.cs);
  cles.clDepart = clDepart;
  cles.clBrouillage = clBrouillage;
}

void CCryptHomeMade::GetClesDerivation(Cle* pclDepart, Cle* pclBrouillage) {
  STClesDerivation& cles = ClesDerivation();
  std::lock_guard<std::mutex> verrou(cles.cs);
  if (pclDepart) *pclDepart = cles.clDepart;
  if (pclBrouillage) *pclBrouillage = cles.clBrouillage;
}
