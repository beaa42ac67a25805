// The objects behind a host object: its inner object and that object's implementation. The
// pointers are borrowed: the host object keeps them alive, no reference is handed over.
#pragma once
#include "platform/win/WinTypes.h"

class IObjetVM;

IObjetVM* OBJVM_pclGetInterne(IObjetVM* pclObjet);
// The inner object's implementation, or null.
IObjetVM* OBJVM_pclGetImplementation(IObjetVM* pclObjet);
BOOL OBJVM_bAInterne(IObjetVM* pclObjet);
