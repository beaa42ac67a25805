// The C heap as the containers and texts use it.
//
// Requests are limited to 32-bit byte sizes: a size past 0xFFFFFFFF fails as the heap would
// fail it. Tests can make later requests fail to check that no container loses data.
#pragma once
#include <cstddef>
#include <cstdint>

void* TAS_pAlloue(size_t nOctets);
void* TAS_pRealloue(void* p, size_t nOctets);  // on failure p stays valid and unchanged
void TAS_Libere(void* p);
// The bytes a block of TAS_pAlloue or TAS_pRealloue can hold: at least what was asked for, often
// more (the heap rounds sizes up); 0 for null.
size_t TAS_nTailleUtilisable(const void* p);

// The request after nReussites successful ones fails, and so do the following ones until
// TAS_ArreteEchecs(); nReussites < 0 turns the injection off.
void TAS_EchoueApres(int nReussites);
void TAS_ArreteEchecs();
