// The field class of each element type code, for the field factory.
#pragma once
#include <cstdint>

class CBlocExe;
class CChampExe;
class CEtatExe;

// A new field of the class that element type shows (the field base for the codes without a
// class of their own); the caller has checked the code is one the factory makes.
CChampExe* CHAMP_pclNouveau(uint16_t nTypeElement, CEtatExe* pclEtat, CBlocExe* pclBloc);
