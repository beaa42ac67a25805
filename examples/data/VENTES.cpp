/*
 * Generates sales records from their number alone, stores them in an SQLite file and reads them
 * back. The writer fills a temporary file beside the target and renames it once the database is
 * closed, so readers of the target path don't meet a half-filled one. Amounts are whole cents in
 * memory and decimal numbers in the file; the writer formats them and the reader rounds them back.
 */
#include "examples/data/VENTES.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const char* const REGIONS[VENTES_NB_REGIONS] = {"Atlantic", "Baltic",    "Central", "Danube",  "Eastern",
                                                "Fjords",   "Highlands", "Islands", "Lowlands", "Northern"};
const char* const CLIENTS[12] = {"Anderson Ltd",  "Baker & Sons",   "Carter Supplies", "Dalton Trading",
                                 "Evans Retail",  "Foster Imports", "Grant Wholesale", "Harper Stores",
                                 "Irwin Partners", "Jensen Goods",  "Keller Market",   "Lambert Co"};
const char* const PRODUITS[8] = {"Oak desk", "Lamp", "Filing cabinet", "Office chair",
                                 "Bookcase", "Printer paper", "Whiteboard", "Stapler"};

// Takes off whole months until the rest fits in the current one: day 45 leaves 14 after January,
// giving 20260215. The day must lie in 0 to 364, or the loop would run past the table.
std::string sDateJour(int nJour) {  // day 0 is 2026-01-01 (not a leap year)
  static const int JOURS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int nMois = 0;
  while (nJour >= JOURS[nMois]) nJour -= JOURS[nMois++];
  char sz[32];
  std::snprintf(sz, sizeof sz, "2026%02d%02d", nMois + 1, nJour + 1);
  return sz;
}

using Base = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Requete = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Reads the message from the open connection, so it must be called before the handle is closed.
bool bEchec(sqlite3* p, const std::string& sQuoi, std::string* psErreur) {
  if (psErreur != nullptr) *psErreur = sQuoi + ": " + (p != nullptr ? sqlite3_errmsg(p) : "no database");
  return false;
}

}  // namespace

// For record 10: region 70 % 10 = 0, Atlantic; day 370 % 365 = 5, 20260106; customer 51 % 12 = 3,
// Dalton Trading; product 31 % 8 = 7, Stapler.
STVente VENTES_stVente(int i) {
  STVente st;
  st.sRegion = REGIONS[i * 7 % 10];
  st.sDate = sDateJour(i * 37 % 365);
  st.sClient = CLIENTS[(i * 5 + i / 10) % 12];
  st.sProduit = PRODUITS[(i * 3 + i / 10) % 8];
  // Evaluated left to right: record 10 gives 70 / 3 = 23, 23 % 20 = 3, so a quantity of 4.
  st.nQuantite = 1 + i * 7 / 3 % 20;
  // The cast makes the product 64-bit. Record 10 costs 250 + 3890 = 4140 cents, and its amount is
  // 16560.
  st.nPrix = 250 + int64_t(i) * 389 % 9750;
  st.nMontant = st.nQuantite * st.nPrix;
  return st;
}

std::string VENTES_sCentimes(int64_t n) {
  char sz[32];
  // The sign is set apart because -5 / 100 is 0, which would lose it.
  const int64_t a = n < 0 ? -n : n;
  std::snprintf(sz, sizeof sz, "%s%lld.%02lld", n < 0 ? "-" : "", static_cast<long long>(a / 100),
                static_cast<long long>(a % 100));
  return sz;
}

std::string VENTES_sDate(const std::string& sDate) {
  // A text of another length is returned unchanged.
  if (sDate.size() != 8) return sDate;
  return sDate.substr(0, 4) + "-" + sDate.substr(4, 2) + "-" + sDate.substr(6, 2);
}

bool VENTES_bEcritBase(const std::string& sChemin, int n, std::string* psErreur) {
  // A leftover temporary file is deleted first, or its tables would make the schema fail.
  const std::string sTemporaire = sChemin + ".part";
  ::unlink(sTemporaire.c_str());
  bool bFait = false;
  {
    sqlite3* pOuverte = nullptr;
    const int nOuvre = sqlite3_open(sTemporaire.c_str(), &pOuverte);
    // Owning the handle in this inner block closes the database before the rename below.
    Base pBase(pOuverte, sqlite3_close);
    if (nOuvre != SQLITE_OK) return bEchec(pBase.get(), "cannot create " + sTemporaire, psErreur);
    // Without a journal there is no rollback, which is bearable because the target is untouched
    // until the rename. The closing BEGIN puts all the inserts in one transaction, much faster
    // than one per row.
    const char* const SCHEMA =
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
        "CREATE TABLE SALES(Region TEXT(20), Date DATE, Customer TEXT(40), Product TEXT(30), Qty INTEGER,"
        " Price CURRENCY, Amount CURRENCY);"
        "CREATE TABLE _Requetes(Nom TEXT PRIMARY KEY, Texte TEXT);"
        "INSERT INTO _Requetes VALUES ('SalesOfRegion', 'SELECT Date, Customer, Product, Qty, Price, Amount"
        " FROM SALES WHERE Region = ?1 ORDER BY Customer, rowid');"
        "BEGIN;";
    if (sqlite3_exec(pBase.get(), SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK)
      return bEchec(pBase.get(), "schema", psErreur);
    sqlite3_stmt* pPreparee = nullptr;
    sqlite3_prepare_v2(pBase.get(), "INSERT INTO SALES(rowid, Region, Date, Customer, Product, Qty, Price, Amount)"
                                    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", -1, &pPreparee, nullptr);
    // Declared after the connection, so it is finalised first on early returns; sqlite3_close
    // refuses while a statement is alive.
    Requete pInsere(pPreparee, sqlite3_finalize);
    if (!pInsere) return bEchec(pBase.get(), "insert", psErreur);
    for (int i = 1; i <= n; ++i) {
      const STVente st = VENTES_stVente(i);
      sqlite3_stmt* p = pInsere.get();
      sqlite3_bind_int(p, 1, i);
      sqlite3_bind_text(p, 2, st.sRegion.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(p, 3, st.sDate.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(p, 4, st.sClient.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(p, 5, st.sProduit.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(p, 6, st.nQuantite);
      // amounts go in as decimal texts, which the column's numeric affinity stores as numbers
      sqlite3_bind_text(p, 7, VENTES_sCentimes(st.nPrix).c_str(), -1, SQLITE_TRANSIENT);
      // SQLITE_TRANSIENT makes SQLite copy the text, as this temporary string is gone before the
      // step.
      sqlite3_bind_text(p, 8, VENTES_sCentimes(st.nMontant).c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(p) != SQLITE_DONE) return bEchec(pBase.get(), "insert", psErreur);
      // A stepped statement must be reset before it can be bound again.
      sqlite3_reset(p);
    }
    pInsere.reset();
    // Indexing after the load builds the index once instead of updating it at each insert.
    if (sqlite3_exec(pBase.get(), "COMMIT; CREATE INDEX SALES_Region ON SALES(Region);", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
      return bEchec(pBase.get(), "index", psErreur);
    bFait = true;
  }
  if (bFait && std::rename(sTemporaire.c_str(), sChemin.c_str()) != 0) {
    if (psErreur != nullptr) *psErreur = "cannot move " + sTemporaire + " to " + sChemin;
    bFait = false;
  }
  if (!bFait) ::unlink(sTemporaire.c_str());
  return bFait;
}

bool VENTES_bLitBase(const std::string& sChemin, std::vector<STVente>& tabVentes, std::string* psErreur) {
  tabVentes.clear();
  sqlite3* pOuverte = nullptr;
  const int nOuvre = sqlite3_open_v2(sChemin.c_str(), &pOuverte, SQLITE_OPEN_READONLY, nullptr);
  Base pBase(pOuverte, sqlite3_close);
  if (nOuvre != SQLITE_OK) return bEchec(pBase.get(), "cannot open " + sChemin, psErreur);
  sqlite3_stmt* pPreparee = nullptr;
  sqlite3_prepare_v2(pBase.get(), "SELECT Region, Date, Customer, Product, Qty, Price, Amount FROM SALES"
                                  " ORDER BY Region, rowid", -1, &pPreparee, nullptr);
  Requete pLit(pPreparee, sqlite3_finalize);
  if (!pLit) return bEchec(pBase.get(), "select", psErreur);
  // A NULL column becomes an empty string. Dates, stored as numbers by the DATE column's numeric
  // affinity, come back as their eight digits.
  const auto sTexte = [&](int i) {
    const unsigned char* p = sqlite3_column_text(pLit.get(), i);
    return std::string(p != nullptr ? reinterpret_cast<const char*>(p) : "");
  };
  int nPas;
  while ((nPas = sqlite3_step(pLit.get())) == SQLITE_ROW) {
    STVente st;
    st.sRegion = sTexte(0);
    st.sDate = sTexte(1);
    st.sClient = sTexte(2);
    st.sProduit = sTexte(3);
    st.nQuantite = sqlite3_column_int(pLit.get(), 4);
    // Rounds because a decimal such as 19.99 times 100 can land just under 1999, which truncation
    // would turn into 1998.
    st.nPrix = std::llround(sqlite3_column_double(pLit.get(), 5) * 100);
    st.nMontant = std::llround(sqlite3_column_double(pLit.get(), 6) * 100);
    tabVentes.push_back(std::move(st));
  }
  // The loop also stops on an error; the vector then keeps the rows read so far.
  if (nPas != SQLITE_DONE) return bEchec(pBase.get(), "select", psErreur);
  return true;
}
