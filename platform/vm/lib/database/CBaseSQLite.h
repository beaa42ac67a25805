// One SQLite database file as the database layer sees it: its tables (data files) and views with
// their columns (items), typed from the columns' declared types, the indexed columns (keys) and
// the foreign keys (links), and a cache of prepared statements.
//
// Names given by callers are matched against the schema without regard to ASCII case; SQL is only
// ever written with the schema's own names, quoted, and every value is bound.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace klvm {

// One value of a row as SQLite gives it.
struct STValeurSQL {
  int nType = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
  int64_t nEntier = 0;
  double dReel = 0.0;
  std::u16string sTexte;
  std::string sOctets;

  // Column i of the statement's row, into this value: the room of its texts is kept for the next row.
  // bUtf8: the database keeps its texts in UTF-8, so a text of ASCII alone is widened here rather
  // than converted by SQLite into memory of its own.
  void LitColonne(sqlite3_stmt* pStmt, int i, bool bUtf8 = false);
  // Binds at parameter i (from 1).
  int nLie(sqlite3_stmt* pStmt, int i) const;
};

struct STColonneSQL {
  std::u16string sNom;   // as declared ("Notes[2]" for element 2 of the array item Notes)
  std::u16string sBase;  // the item name: sNom without its element suffix
  int nElement = -1;     // from 1 for an element of an array item, else -1
  int nType = 0;         // the value type code
  int nTaille = 0;       // bytes (a text: characters)
  int nGenreStockage = 0;
  bool bCle = false;        // the first column of an index
  bool bSansCasse = false;  // compared with the NOCASE collation
};

struct STLienSQL {
  std::u16string sColonne;  // of the table holding the foreign key
  std::u16string sParent;
  std::u16string sColonneParent;
};

struct STTableSQL {
  std::u16string sNom;
  bool bVue = false;
  bool bRequete = false;     // an executed query's result: read like a view, its rows kept
  bool bSansNumero = false;  // WITHOUT ROWID: its records have no number
  std::vector<STColonneSQL> aColonnes;
  std::vector<STLienSQL> aLiens;  // foreign keys of this table

  // The column of an item, element nElement (-1: a plain item, or element 1 of an array); -1.
  int nColonne(const std::u16string& sRubrique, int nElement) const;
  bool bAItem(const std::u16string& sRubrique) const;
};

// What a read that keeps all its rows (a query's, a view's) may take: the bytes its rows hold
// (the setting KLPRINT_QUERY_BYTES, 512 MB by default, which also bounds any one text or binary
// value SQLite makes) and the time its statement runs (KLPRINT_QUERY_MS, five minutes by default).
struct STBornesLecture {
  static constexpr size_t OCTETS_DEFAUT = size_t(512) << 20;
  static constexpr int64_t MS_DEFAUT = 300000;
  size_t nOctets = OCTETS_DEFAUT;
  int64_t nMs = MS_DEFAUT;
  static STBornesLecture Reglees();  // from the environment, each setting its default when unset or unreadable
};

class CBaseSQLite {
 public:
  // How long a statement waits for another connection's lock by default before it fails.
  static constexpr int ATTENTE_VERROU_MS = 5000;

  // Opens an existing database file; bEstOuverte() tells. A statement that meets another
  // connection's lock waits for it up to nAttenteMs milliseconds, then fails as busy.
  explicit CBaseSQLite(const std::string& sChemin, int nAttenteMs = ATTENTE_VERROU_MS);
  ~CBaseSQLite();
  CBaseSQLite(const CBaseSQLite&) = delete;
  CBaseSQLite& operator=(const CBaseSQLite&) = delete;

  bool bEstOuverte() const { return m_pBase != nullptr; }
  sqlite3* pBase() const { return m_pBase; }
  const std::u16string& sErreurOuverture() const { return m_sErreur; }
  int nCodeOuverture() const { return m_nCodeErreur; }
  const std::string& sGetChemin() const { return m_sChemin; }
  int nGetAttenteMs() const { return m_nAttenteMs; }
  // Why the schema could not be read (the file is no database, is locked...); empty when it was.
  const std::u16string& sErreurSchema() { return __ChargeSchema(), m_sErreurSchema; }
  int nCodeSchema() { return __ChargeSchema(), m_nCodeSchema; }
  // Whether the file keeps its texts in UTF-8 (known once its schema is read).
  bool bTexteUtf8() const { return m_bTexteUtf8; }

  // The table or view of a name, or null.
  const STTableSQL* pclTable(const std::u16string& sNom);
  // Changes whenever tables found before may be gone (a schema read that failed drops them).
  uint64_t nGenerationSchema() const { return m_nGenerationSchema; }
  // Every table (for links that point at one).
  std::vector<const STTableSQL*> aTables();
  // Reads run in one read transaction, begun by the first statement and ended here (the call
  // bracket's end, the context's release): SQLite then checks the file once rather than at each
  // statement, and a report reads one state of the file.
  void FinLecture();
  // Begins the read transaction when none is under way (pPrepare does it for its statements).
  void DebutLecture();
  // Changes whenever a statement stepped before may no longer stand where it was left: the read
  // transaction ended (every statement is reset then), or a statement that writes was handed out
  // (the statements under way are reset before it runs).
  uint64_t nGenerationLecture() const { return m_nGenerationLecture; }
  // Steps the statement to its end, keeping its rows in aLignes, within the bounds: SQLITE_DONE,
  // or why it stopped with the reason in psRaison (the bounds', or SQLite's own); the rows kept
  // are then let go. Memory running out is a reason too (SQLITE_NOMEM), never an exception.
  int nLitLignes(sqlite3_stmt* pStmt, const STBornesLecture& stBornes, std::vector<std::vector<STValeurSQL>>& aLignes,
                 std::u16string* psRaison);
  // A prepared statement, reset, its bindings cleared; null with the error in the database.
  sqlite3_stmt* pPrepare(const std::u16string& sSQL);
  // A statement of the caller's own, which it finalizes before the database goes: nobody else
  // resets or binds it, so it may stay on a row from one call to the next. Null with the error.
  sqlite3_stmt* pPreparePropre(const std::u16string& sSQL);
  std::u16string sMessage() const;  // the database's last error text

  static std::u16string sIdentifiant(const std::u16string& sNom);  // "name" with '"' doubled
  static std::u16string sDepuisUtf8(const std::string& s);  // a byte that is no UTF-8 reads U+FFFD
  // The item's value type, size and storage from a column's declared type.
  static void TypeDeclare(const std::u16string& sDeclare, STColonneSQL& st);
  static bool bEgalSansCasse(const std::u16string& s1, const std::u16string& s2);

 private:
  void __ChargeSchema();
  void __EchecSchema();
  void __ChargeTable(STTableSQL& stTable);
  void __ResetTout();

  sqlite3* m_pBase = nullptr;
  std::string m_sChemin;
  int m_nAttenteMs;
  std::u16string m_sErreur;
  int m_nCodeErreur = SQLITE_OK;
  std::u16string m_sErreurSchema;
  int m_nCodeSchema = SQLITE_OK;
  bool m_bSchemaCharge = false;
  bool m_bTexteUtf8 = false;
  uint64_t m_nGenerationSchema = 0;
  bool m_bLecture = false;
  uint64_t m_nGenerationLecture = 0;
  std::vector<std::unique_ptr<STTableSQL>> m_aTables;
  // by SQL text, hashed: the texts of one table share long beginnings an ordered map would compare
  std::unordered_map<std::u16string, sqlite3_stmt*> m_mapRequetes;
};

}  // namespace klvm
