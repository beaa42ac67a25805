// Statements run on a test's SQLite file, to shape the data a report then reads.
#pragma once
#include <sqlite3.h>

#include <string>

namespace kltest {

// false when the file does not open or a statement fails, with SQLite's reason in psErreur
// when given; SQLITE_OPEN_CREATE among the flags makes a missing file
inline bool bExecuteSQL(const std::string& sBase, const std::string& sSQL, int nOuverture = SQLITE_OPEN_READWRITE,
                        std::string* psErreur = nullptr) {
  sqlite3* p = nullptr;
  char* pszErreur = nullptr;
  const bool b = sqlite3_open_v2(sBase.c_str(), &p, nOuverture, nullptr) == SQLITE_OK &&
                 sqlite3_exec(p, sSQL.c_str(), nullptr, nullptr, &pszErreur) == SQLITE_OK;
  if (!b && psErreur != nullptr) *psErreur = pszErreur != nullptr ? pszErreur : sqlite3_errmsg(p);
  sqlite3_free(pszErreur);
  sqlite3_close(p);
  return b;
}

}  // namespace kltest
