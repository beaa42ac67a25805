// 16-bit additive checksum of a byte range.
#pragma once
#include <cstdint>

// The little-endian 32-bit words of the range and the bytes left over are added modulo 2^32,
// then the high half is folded onto the low one.
uint16_t TXT_nSommeControle16(const void* pOctets, uint32_t nTaille);
