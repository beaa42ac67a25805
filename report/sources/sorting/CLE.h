// Sort keys: a typed value becomes a byte string whose plain byte order (memcmp) is the value
// order of its type, optionally inverted for a descending sort, texts optionally mapped through
// the host's locale for case-, accent- or symbol-blind order.
//
// Integers and UTF-16 code units are written most significant byte first; a date-time orders by
// year, month, day, then time of day. Key buffers are allocated with std::malloc; the caller
// frees them with std::free.
#pragma once
#include <cstdint>

#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CAny;

// Options word of a key.
enum : uint16_t {
  CLE_DECROISSANT = 0x400,   // every byte of the key buffer inverted
  CLE_CROISSANT = 0x800,     // marks an ascending key item; no effect on the bytes
  CLE_SANS_CASSE = 0x80,     // texts: locale mapping flag 1
  CLE_SANS_SYMBOLES = 0x40,  // texts: locale mapping flag 4
  CLE_SANS_ACCENTS = 0x20,   // texts: locale mapping flag 2
};

// The key of a value in a new buffer (*ppCle, null first); its length. A NULL or empty value is
// turned into the empty UTF-16 text in place (its key is empty).
int CLE_nCleDepuisValeur(CAny* pclValeur, int nType, uint16_t wOptions, uint8_t** ppCle);
// nTaille 0: a buffer of CLE_nTailleCle bytes is allocated and handed back through ppCle (none
// when that size is 0); otherwise *ppCle is the caller's buffer of nTaille bytes. The key
// length; an unmapped UTF-16 text answers its whole length even when the buffer holds less.
int CLE_nEncodeValeur(CAny* pclValeur, int nType, uint16_t wOptions, uint8_t** ppCle, uint32_t nTaille);
// The size of the buffer CLE_nEncodeValeur makes for the key of a value of that type (0: the
// value's own type): texts count their terminator, 8-bit texts and binaries twice their length.
uint32_t CLE_nTailleCle(const CAny& clValeur, int nType);
// The key of a value's bytes (nLongueur with its terminator for texts) by type; the rest of the
// buffer is zero-filled. Never writes beyond nTaille.
int CLE_nEncodeParType(uint8_t* pCle, uint32_t nTaille, const void* pValeur, uint32_t nLongueur, int nType,
                       uint16_t wOptions);
void CLE_EncodeReel4(uint8_t* pSortie, const void* pReel);
void CLE_EncodeReel8(uint8_t* pSortie, const void* pReel);
void CLE_Inverse(uint8_t* pCle, uint32_t nLongueur);
// The text key of nOctets bytes of UTF-16 text; the bytes written (never more than nTaille).
int CLE_nFinaliseCleTexte(uint8_t* pCle, uint32_t nTaille, const WCHAR* pTexte, uint32_t nOctets, uint16_t wOptions);
void CLE_ConvertitTexteAnsi(CXYStringW* pclSortie, const char* pTexte, uint32_t nOctets);
// Two lowercase hexadecimal digits per byte, as far as the buffer holds them; the bytes written.
int CLE_nEncodeHexa(uint8_t* pCle, uint32_t nTaille, const uint8_t* pOctets, uint32_t nOctets);
