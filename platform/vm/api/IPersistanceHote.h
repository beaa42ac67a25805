// The host's store "Persistance" (a named object of the program's owner, module 9): short texts a
// program keeps from one run to the next, by key and sub-key. Failures leave their reason in the
// caller's error object and change nothing kept. The host keeps the object: the caller never
// releases it.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CXError;
class IVM;

class IPersistanceHote {
 public:
  static constexpr int MODULE = 9;
  static constexpr int GENRE = 4;
  static constexpr const WCHAR* NOM = u"Persistance";

  // 7: gives back the reference the caller was handed with the store.
  virtual void Libere() = 0;
  // 8: keeps the text under the key and sub-key.
  virtual BOOL bEcrit(const WCHAR* pszCle, const WCHAR* pszSousCle, const WCHAR* pszValeur, CXError* pclErreur,
                      IVM* pclVM) = 0;
  // 9: the text kept there, else the default, copied into the buffer (cut to nTaille - 1
  // characters, always ended); FALSE when nothing could be read.
  virtual BOOL bLit(const WCHAR* pszCle, const WCHAR* pszSousCle, WCHAR* pszSortie, uint32_t nTaille,
                    const WCHAR* pszDefaut, CXError* pclErreur, IVM* pclVM) = 0;

 protected:
  ~IPersistanceHote() = default;
};

// The owner of the calling program (what IVM::pclGetObjet gives for GENRE): the identity its named
// objects are kept under.
class IProprietaireHote {
 public:
  static constexpr int GENRE = 8;
  static constexpr int IDENTITE = 2;
  // 7
  virtual uintptr_t nGetIdentite(int nGenre) = 0;

 protected:
  ~IProprietaireHote() = default;
};
