// A print failure that unwinds to the print job: raised by the outputs (a barcode the host
// refuses, an export file that cannot be made) and by the document start, caught around each
// executed command. It never leaves the library.
#pragma once
#include <cstdint>

#include "foundation/errors/CXError.h"
#include "foundation/strings/CTString.h"
#include "platform/win/WinTypes.h"

class CPrintException {
 public:
  CPrintException(const CPrintException& clAutre);
  CPrintException& operator=(const CPrintException&) = delete;
  ~CPrintException() = default;

  // The text of the numbered message of the print module.
  CPrintException(int nCode, uint32_t nIdMessage, BOOL bArret, BOOL bSignale);
  // The record's message and debug texts joined by CR LF; with bCopie, a copy of the record.
  static CPrintException CPrintExceptionErreur(int nCode, const CXError& clErreur, BOOL bArret, BOOL bCopie,
                                               BOOL bSignale);
  // The text given (copied); the stop word set with code 0 lets the job go on.
  static CPrintException CPrintExceptionTexte(int nCode, const WCHAR* pszTexte, BOOL bArret, BOOL bSignale);

  int32_t m_nCode = 0;
  CTString m_clTexte;
  BOOL m_bArret = 0;        // stop word
  BOOL m_bAErreur = 0;      // the error record below is meaningful
  _CXErrorModule9 m_clErreur;
  BOOL m_bSignale = 0;      // the job reports the text

 private:
  CPrintException() = default;
};
