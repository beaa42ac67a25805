// The host's model object "MainModel": each call makes one, asks it one thing and releases it.
// Without the host's main service, or when the host cannot make the object, the answer is 0.
#pragma once
#include <cstdint>

class CXError;
class IObjetModele;
class IServiceModele;
class ITypeAgendaHote;

// The model service, with one reference for the caller (released through its Release).
IServiceModele* MODEL_pclGetServiceModele(CXError* pclErreur);
uintptr_t MODEL_nGetValeurModele(CXError* pclErreur);
IObjetModele* MODEL_pclGetObjetModele(CXError* pclErreur);
// The host's agenda or planning control type, with one reference for the caller.
ITypeAgendaHote* MODEL_pclGetTypeAgenda(bool bPlanning, CXError* pclErreur);
