// Between the library's values and errors and the database layer's: values cross as a type code
// and a value area, the layer's last error is a record of its own.
#pragma once
#include "platform/vm/api/IRQContexte.h"

class CAny;
class CXError;

// The value becomes the layer's (the layer's strings become the value's).
void RQ_VersValeur(const STValeurRQ& stValeur, CAny* pclValeur);
// A view of the value for the layer to read; it stays the value's.
STValeurRQ RQ_stVue(const CAny& clValeur);
// The layer's last error level (1 when there is no context).
uint32_t RQ_nNiveauErreur(IRQContexte* pclContexte);
// The layer's last error into the error object, at the level given (0: its own).
void RQ_CopieErreur(IRQContexte* pclContexte, CXError* pclErreur, uint32_t nNiveau = 0);
void RQ_CopieErreur(const STErreurRQ& stErreur, CXError* pclErreur, uint32_t nNiveau = 0);
// Raises the library's error nId (the name as its argument) in front of the layer's reason that
// the object holds without an id, which stays as the next line of the message. An error of the
// library's own is left as it is.
void RQ_ErreurAvecRaison(CXError* pclErreur, uint32_t nId, const WCHAR* pszNom);
