// The path holder of disk streams: paths of up to 260 characters inline, longer ones in a host
// string. The stored path is the host string when there is one, else the inline text.
#pragma once
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CNomFichier {
 public:
  static constexpr int nCAPACITE_INTERNE = 260;  // characters, the NUL aside

  CNomFichier() = default;
  // Stores the path unchanged.
  explicit CNomFichier(const WCHAR* pszChemin);
  CNomFichier(const CNomFichier&) = delete;
  CNomFichier& operator=(const CNomFichier&) = delete;
  ~CNomFichier() = default;

  // Stores the full path of pszChemin (resolved against the local data folder and normalised);
  // a result of 261 characters or more gets the prefix "\\?\". False when there is no path
  // (an empty one, or no data folder for a relative one), the holder then empty.
  BOOL Set(const WCHAR* pszChemin);
  const WCHAR* pszGetChemin() const;
  int nLongueur() const;
  // Cuts the stored path down to the bare file name without its extension, and returns it.
  const WCHAR* pszNormalise();

 private:
  void __Stocke(const WCHAR* pszChemin, size_t nLongueur);

  WCHAR m_szChemin[nCAPACITE_INTERNE + 1] = {};
  CXYString<WCHAR> m_sLong;
};
