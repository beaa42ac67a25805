// Statements run on a test's SQLite file, to shape the data a report then reads.
#pragma once
#include <sqlite3.h>

#include <string>

namespace kltest {

// false when the file does not open or a statement fails
inline bool bExecuteSQL(const std::string& sBase, const std::string& sSQL) {
  sqlite3* p = nullptr;
  const bool b = sqlite3_open_v2(sBase.c_str(), &p, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                 sqlite3_exec(p, sSQL.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(p);
  return b;
}

}  // namespace kltest
