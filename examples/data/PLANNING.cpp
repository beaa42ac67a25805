/*
 * Builds the bookings database as one SQL script, the schema followed by an INSERT per
 * reservation, and runs it in a single call. Any old file is removed first, since CREATE TABLE
 * would fail on an existing table.
 */
#include "examples/data/PLANNING.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "examples/definition/EtatPlanning.h"

bool PLANNING_bEcritBase(const std::string& sChemin, std::string* psErreur) {
  std::error_code ec;
  std::filesystem::remove(sChemin, ec);
  sqlite3* p = nullptr;
  if (sqlite3_open(sChemin.c_str(), &p) != SQLITE_OK) {
    if (psErreur != nullptr) *psErreur = "cannot open " + sChemin;
    // SQLite can hand back a handle even when the open fails, so it is closed here too; closing
    // null does nothing.
    sqlite3_close(p);
    return false;
  }
  std::string sSQL = "CREATE TABLE BOOKINGS(Id INTEGER, Titre TEXT, Debut TEXT, Fin TEXT, Salle TEXT);"
                     "CREATE INDEX BOOKINGS_Id ON BOOKINGS(Id);";
  int i = 1;
  for (const STReservation& r : PLANNING_RESERVATIONS) {
    const std::u16string sSalle = def::PLANNING_SALLES[r.nSalle];
    sSQL += "INSERT INTO BOOKINGS VALUES (" + std::to_string(i++) + ",'" + r.pszTitre + "','" + r.pszDebut + "','" +
            r.pszFin + "','" + std::string(sSalle.begin(), sSalle.end()) + "');";
  }
  char* pszErreur = nullptr;
  const bool b = sqlite3_exec(p, sSQL.c_str(), nullptr, nullptr, &pszErreur) == SQLITE_OK;
  if (!b && psErreur != nullptr) *psErreur = pszErreur != nullptr ? pszErreur : "cannot write " + sChemin;
  sqlite3_free(pszErreur);
  sqlite3_close(p);
  return b;
}
