/*
 * Opens an existing SQLite file, reads its schema on first need, and hands out prepared statements
 * that run inside one read transaction. The schema is kept in STTableSQL objects, whose columns
 * get a value type, size and array element from their declared type and name. Statements asked by
 * text come from a cache owned by the connection, while a caller may also prepare its own.
 * FinLecture ends the transaction and resets the statements, and a counter then tells callers that
 * a statement left on a row has lost its place.
 */
#include "platform/vm/lib/database/CBaseSQLite.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <new>

#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/REGLAGE.h"
#include "platform/vm/lib/database/TexteBase.h"

namespace klvm {
namespace {

using namespace textebase;

// A null pointer reads as an empty text. The text ends at its first NUL, which suits names and
// messages; values go through LitColonne, which keeps their NULs.
std::u16string sTexteSQL(const void* p) { return p != nullptr ? std::u16string(static_cast<const char16_t*>(p)) : u""; }

// "TEXT(40)" gives 40, or the default.
int nTailleDeclaree(const std::u16string& sType, int nDefaut) {
  const size_t nDebut = sType.find(u'(');
  if (nDebut == std::u16string::npos) return nDefaut;
  // a size too large for an item is no size at all
  constexpr int nPlusGrande = 1 << 30;
  int n = 0;
  for (size_t i = nDebut + 1; i < sType.size() && sType[i] >= u'0' && sType[i] <= u'9'; ++i) {
    // The test comes before the multiplication: n is then at most 107374182, so the next value is
    // at most 1073741829 and cannot overflow an int.
    if (n > nPlusGrande / 10) return nDefaut;
    n = n * 10 + (sType[i] - u'0');
  }
  // "TEXT()" and "TEXT(0)" both end with n at 0 and take the default, while "DECIMAL(10,2)" would
  // give 10, since the digits stop at the comma.
  return n > 0 ? n : nDefaut;
}

// The item's value type, size and storage from the column's declared type.
void Type(const std::u16string& sDeclare, STColonneSQL& st) {
  // The words are looked for anywhere in the upper-cased type, so "unsigned integer" is found by
  // INT and becomes a TYPE_I4 of 4 bytes.
  const std::u16string s = sMajuscules(sDeclare);
  const auto bContient = [&s](const char16_t* psz) { return s.find(psz) != std::u16string::npos; };
  struct STGenre {
    const char16_t* pszMot;
    int nType, nTaille, nStockage;
  };
  // order matters: the first word found decides ("DATETIME" before "DATE", "BIGINT" before "INT")
  static const STGenre s_aGenres[] = {
      {u"BOOL", TYPE_BOOL, 4, TYPE_BOOL},        {u"BIGINT", TYPE_I8, 8, TYPE_I8},
      {u"INT8", TYPE_I8, 8, TYPE_I8},            {u"INT", TYPE_I4, 4, TYPE_I4},
      {u"REAL", TYPE_R8, 8, TYPE_R8},            {u"DOUB", TYPE_R8, 8, TYPE_R8},
      {u"FLOA", TYPE_R8, 8, TYPE_R8},            {u"CURRENCY", TYPE_CY, 10, TYPE_CY},
      {u"DATETIME", TYPE_DATETIME, 8, TYPE_DATETIME}, {u"DATE", TYPE_DATEW, 8, TYPE_DATEW},
      {u"TIME", TYPE_TIMEW, 9, TYPE_TIMEW},      {u"DURATION", TYPE_DUREE, 8, TYPE_DUREE},
      {u"IMAGE", TYPE_MEMOIMG, 0, TYPE_MEMOIMG}, {u"BLOB", TYPE_BIN, 0, TYPE_BIN},
      {u"BINARY", TYPE_BIN, 0, TYPE_BIN},        {u"MEMO", TYPE_DSTRW, 0, TYPE_PSTRA},
  };
  for (const auto& g : s_aGenres) {
    if (!bContient(g.pszMot)) continue;
    st.nType = g.nType;
    st.nTaille = g.nTaille;
    st.nGenreStockage = g.nStockage;
    return;
  }
  // No word matched: the column is a text. "VARCHAR(40)" gets 40 characters; an empty declared
  // type, as an expression in a view has, gets 255.
  st.nType = TYPE_DSTRW;
  st.nTaille = nTailleDeclaree(s, 255);
  st.nGenreStockage = TYPE_DSTRW;
}

// "Notes[3]" is element 3 of the array item Notes.
void Element(STColonneSQL& st) {
  // Set before any test, so that each early return below leaves a plain item: the whole name as
  // its base, and nElement still -1.
  st.sBase = st.sNom;
  const size_t nOuvre = st.sNom.find(u'[');
  // The last test refuses empty brackets: "Notes[]" has nOuvre 5 and size 7, and 5 + 2 >= 7
  // returns, while "Notes[3]" has size 8 and goes on.
  if (nOuvre == std::u16string::npos || st.sNom.back() != u']' || nOuvre + 2 >= st.sNom.size()) return;
  int n = 0;
  for (size_t i = nOuvre + 1; i + 1 < st.sNom.size(); ++i) {
    if (st.sNom[i] < u'0' || st.sNom[i] > u'9') return;
    n = n * 10 + (st.sNom[i] - u'0');
  }
  st.sBase = st.sNom.substr(0, nOuvre);
  st.nElement = n;
}

// The memory a kept value takes.
size_t nOctetsValeur(const STValeurSQL& st) {
  // Counts capacities rather than lengths, since the bound in nLitLignes is on the memory held,
  // not on the characters used.
  return sizeof(STValeurSQL) + st.sTexte.capacity() * sizeof(char16_t) + st.sOctets.capacity();
}

// Stops a statement past its time (SQLite calls it every few thousand steps).
int nVerifieDelai(void* p) { return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(p); }

}  // namespace

STBornesLecture STBornesLecture::Reglees() {
  STBornesLecture st;
  // The lower limit of 1 keeps a setting of 0 from giving a byte bound of zero, which the
  // constructor also passes to SQLite as its length limit.
  st.nOctets = size_t(std::max<uint64_t>(REGLAGE_nEntier("KLPRINT_QUERY_BYTES", OCTETS_DEFAUT, SIZE_MAX), 1));
  st.nMs = int64_t(REGLAGE_nEntier("KLPRINT_QUERY_MS", uint64_t(MS_DEFAUT), INT64_MAX));
  return st;
}

namespace {

// The UTF-8 text widened into s when it is ASCII alone (NULs included); false, s undefined, otherwise.
bool bLitAscii(const unsigned char* p, size_t n, std::u16string& s) {
  // Sized for the whole text at once, as ASCII gives one UTF-16 unit per byte. At the first byte
  // from 0x80 up, s is left half filled and the caller has to clear it.
  s.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if (p[i] >= 0x80) return false;
    s[i] = char16_t(p[i]);
  }
  return true;
}

}  // namespace

void STValeurSQL::LitColonne(sqlite3_stmt* pStmt, int i, bool bUtf8) {
  // The type is asked before any value is read, because SQLite no longer defines it once a
  // conversion has taken place. The clear() calls below empty the texts but keep their memory for
  // the next row.
  nType = sqlite3_column_type(pStmt, i);
  nEntier = 0;
  dReel = 0.0;
  sTexte.clear();
  sOctets.clear();
  switch (nType) {
    case SQLITE_INTEGER: nEntier = sqlite3_column_int64(pStmt, i); break;
    case SQLITE_FLOAT: dReel = sqlite3_column_double(pStmt, i); break;
    case SQLITE_TEXT: {
      // SQLite gives a UTF-8 file's text as it is kept; any other is converted as before
      if (bUtf8) {
        // The pointer is taken before the byte count: sqlite3_column_bytes then gives the length
        // of this same UTF-8 form.
        const unsigned char* p = sqlite3_column_text(pStmt, i);
        if (p != nullptr && bLitAscii(p, size_t(sqlite3_column_bytes(pStmt, i)), sTexte)) break;
        sTexte.clear();
      }
      // the whole text, NULs included
      const void* p = sqlite3_column_text16(pStmt, i);
      // sqlite3_column_bytes16 counts bytes, hence the division by 2 to get UTF-16 units. It comes
      // after sqlite3_column_text16, which has already made the conversion.
      if (p != nullptr) sTexte.assign(static_cast<const char16_t*>(p), size_t(sqlite3_column_bytes16(pStmt, i)) / 2);
      break;
    }
    case SQLITE_BLOB: {
      const void* p = sqlite3_column_blob(pStmt, i);
      sOctets.assign(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(pStmt, i)));
      break;
    }
    default: break;
  }
}

int STValeurSQL::nLie(sqlite3_stmt* pStmt, int i) const {
  // Lengths are given in bytes, so a text of 3 units binds 6. SQLITE_TRANSIENT makes SQLite take
  // its own copy, so this value may change or go before the statement runs. An empty text or
  // binary stays an empty value and does not become NULL, as data() is not null.
  switch (nType) {
    case SQLITE_INTEGER: return sqlite3_bind_int64(pStmt, i, nEntier);
    case SQLITE_FLOAT: return sqlite3_bind_double(pStmt, i, dReel);
    case SQLITE_TEXT: return sqlite3_bind_text16(pStmt, i, sTexte.data(), int(sTexte.size() * 2), SQLITE_TRANSIENT);
    case SQLITE_BLOB: return sqlite3_bind_blob(pStmt, i, sOctets.data(), int(sOctets.size()), SQLITE_TRANSIENT);
    default: return sqlite3_bind_null(pStmt, i);
  }
}

int STTableSQL::nColonne(const std::u16string& sRubrique, int nElement) const {
  // With columns Notes[1] and Notes[2], element 2 gives the second and -1 gives the first. A plain
  // column answers to -1 alone, so asking for element 1 of a plain item finds nothing.
  for (size_t i = 0; i < aColonnes.size(); ++i) {
    const auto& c = aColonnes[i];
    if (!CBaseSQLite::bEgalSansCasse(c.sBase, sRubrique)) continue;
    if (c.nElement == -1 ? nElement == -1 : (c.nElement == nElement || (nElement == -1 && c.nElement == 1)))
      return int(i);
  }
  return -1;
}

bool STTableSQL::bAItem(const std::u16string& sRubrique) const {
  // Looks at the base name alone: an array whose columns start at element 2 is an item here,
  // though nColonne with -1 does not find it.
  for (const auto& c : aColonnes)
    if (CBaseSQLite::bEgalSansCasse(c.sBase, sRubrique)) return true;
  return false;
}

CBaseSQLite::CBaseSQLite(const std::string& sChemin, int nAttenteMs) : m_sChemin(sChemin), m_nAttenteMs(nAttenteMs) {
  // never creates a file: the database a report reads must exist. A context is used by one
  // thread at a time, so the connection takes no lock of its own at each call.
  const int nOuvre = sqlite3_open_v2(sChemin.c_str(), &m_pBase, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (nOuvre != SQLITE_OK) {
    // SQLite usually gives a handle even when the opening fails, and the reason is read from it.
    // So the message is copied before the close, and m_pBase is then nulled, which is what
    // bEstOuverte and the other methods test.
    m_nCodeErreur = nOuvre;
    m_sErreur = m_pBase != nullptr ? sMessage() : u"out of memory";
    sqlite3_close(m_pBase);
    m_pBase = nullptr;
    return;
  }
  // a writer's lock is waited for (SQLite sleeps between tries), never taken for an empty file
  sqlite3_busy_timeout(m_pBase, nAttenteMs > 0 ? nAttenteMs : 0);
  // no text or binary value larger than what a read may keep is ever made
  sqlite3_limit(m_pBase, SQLITE_LIMIT_LENGTH,
                int(std::min<size_t>(STBornesLecture::Reglees().nOctets, size_t(std::numeric_limits<int>::max()))));
  // a report reads along keys all over the file, through a page cache of 4 MB: neither a larger
  // cache nor a mapping of the file, which would grow the process with the file
  sqlite3_exec(m_pBase, "PRAGMA mmap_size = 0; PRAGMA cache_size = -4096;", nullptr, nullptr, nullptr);
}

CBaseSQLite::~CBaseSQLite() {
  // The order matters: the transaction is ended, the cached statements are finalized, and only
  // then is the connection closed, since sqlite3_close refuses while a statement remains.
  // Statements from pPreparePropre must already be gone by now.
  FinLecture();
  for (auto& [s, p] : m_mapRequetes) sqlite3_finalize(p);
  sqlite3_close(m_pBase);
}

std::u16string CBaseSQLite::sMessage() const { return m_pBase ? sTexteSQL(sqlite3_errmsg16(m_pBase)) : m_sErreur; }

void CBaseSQLite::TypeDeclare(const std::u16string& sDeclare, STColonneSQL& st) { Type(sDeclare, st); }

std::u16string CBaseSQLite::sIdentifiant(const std::u16string& sNom) {
  std::u16string s = u"\"";
  for (char16_t c : sNom) {
    if (c == u'"') s += u'"';
    s += c;
  }
  return s + u"\"";
}

std::u16string CBaseSQLite::sDepuisUtf8(const std::string& s) {
  std::u16string r;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. A
    // continuation byte standing alone, or a byte from 0xF8 up, gives -1. For C3 A9, nSuite is 1
    // and n starts at 3, then becomes 3 << 6 | 0x29, that is U+00E9.
    const int nSuite = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    uint32_t n = nSuite == 0 ? c : nSuite == 1 ? c & 0x1F : nSuite == 2 ? c & 0x0F : c & 0x07;
    // A sequence cut short by the end of the text is refused here, before the loop reads past the
    // end.
    bool bValide = nSuite >= 0 && i + size_t(nSuite) < s.size() + (nSuite == 0 ? 1 : 0);
    for (int k = 1; bValide && k <= nSuite; ++k) {
      const auto d = static_cast<unsigned char>(s[i + size_t(k)]);
      bValide = (d & 0xC0) == 0x80;
      n = n << 6 | (d & 0x3F);
    }
    if (!bValide || n > 0x10FFFF) {
      // Only one byte is passed over, so a good character right after a bad byte is still read.
      r += u'\uFFFD';
      ++i;
      continue;
    }
    i += size_t(nSuite) + 1;
    if (n >= 0x10000) {
      // A code point above the first plane takes two units: U+1F600 less 0x10000 is 0xF600, which
      // gives 0xD83D then 0xDE00.
      r += char16_t(0xD800 + ((n - 0x10000) >> 10));
      r += char16_t(0xDC00 + ((n - 0x10000) & 0x3FF));
    } else {
      r += char16_t(n);
    }
  }
  return r;
}

bool CBaseSQLite::bEgalSansCasse(const std::u16string& s1, const std::u16string& s2) {
  if (s1.size() != s2.size()) return false;
  for (size_t i = 0; i < s1.size(); ++i)
    if (cMajuscule(s1[i]) != cMajuscule(s2[i])) return false;
  return true;
}

void CBaseSQLite::__ResetTout() {
  // the cache's statements and the callers' own alike
  for (sqlite3_stmt* p = sqlite3_next_stmt(m_pBase, nullptr); p != nullptr; p = sqlite3_next_stmt(m_pBase, p))
    sqlite3_reset(p);
  ++m_nGenerationLecture;
}

void CBaseSQLite::FinLecture() {
  if (!m_bLecture || m_pBase == nullptr) return;
  // The statements are reset before the COMMIT, because one left on a row would keep the file's
  // read lock beyond it.
  __ResetTout();
  // Some errors make SQLite roll the transaction back by itself; autocommit is then on again and
  // there is nothing left to commit.
  if (!sqlite3_get_autocommit(m_pBase)) sqlite3_exec(m_pBase, "COMMIT", nullptr, nullptr, nullptr);
  m_bLecture = false;
}

void CBaseSQLite::DebutLecture() {
  // When autocommit is already off, somebody else began a transaction. It is left alone, and
  // m_bLecture stays false so that FinLecture does not commit it.
  if (m_bLecture || m_pBase == nullptr || !sqlite3_get_autocommit(m_pBase)) return;
  sqlite3_exec(m_pBase, "BEGIN", nullptr, nullptr, nullptr);
  m_bLecture = true;
}

int CBaseSQLite::nLitLignes(sqlite3_stmt* pStmt, const STBornesLecture& stBornes,
                            std::vector<std::vector<STValeurSQL>>& aLignes, std::u16string* psRaison) {
  psRaison->clear();
  auto tFin = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<int64_t>(stBornes.nMs, 0));
  // SQLite keeps the address of the local tFin, so the handler has to be removed before this
  // function returns. Catching bad_alloc below makes sure that the removal is reached.
  sqlite3_progress_handler(m_pBase, 1000, nVerifieDelai, &tFin);
  int nPas = SQLITE_DONE;
  size_t nOctets = 0;
  try {
    const int nColonnes = sqlite3_column_count(pStmt);
    while ((nPas = sqlite3_step(pStmt)) == SQLITE_ROW) {
      std::vector<STValeurSQL>& a = aLignes.emplace_back(size_t(nColonnes));
      nOctets += sizeof a;
      // The byte count is checked between columns too, so a wide row stops being copied as soon as
      // the bound is passed.
      for (int i = 0; i < nColonnes && nOctets <= stBornes.nOctets; ++i) {
        a[size_t(i)].LitColonne(pStmt, i, m_bTexteUtf8);
        nOctets += nOctetsValeur(a[size_t(i)]);
      }
      if (nOctets > stBornes.nOctets) {
        nPas = SQLITE_TOOBIG;
        *psRaison = u"its rows take more than " + sNombre(int64_t(stBornes.nOctets)) +
                    u" bytes (the setting KLPRINT_QUERY_BYTES)";
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    nPas = SQLITE_NOMEM;
    *psRaison = u"out of memory for its rows";
  }
  sqlite3_progress_handler(m_pBase, 0, nullptr, nullptr);
  // SQLITE_INTERRUPT is what the step returns once nVerifieDelai has answered true, so the message
  // names the time limit.
  if (nPas == SQLITE_INTERRUPT)
    *psRaison = u"it ran longer than " + sNombre(stBornes.nMs) + u" ms (the setting KLPRINT_QUERY_MS)";
  else if (nPas != SQLITE_DONE && psRaison->empty())
    *psRaison = sMessage();
  sqlite3_reset(pStmt);
  // The swap gives the rows' memory back at once, where clear() would keep the outer vector's
  // room.
  if (nPas != SQLITE_DONE) std::vector<std::vector<STValeurSQL>>().swap(aLignes);
  return nPas;
}

sqlite3_stmt* CBaseSQLite::pPrepare(const std::u16string& sSQL) {
  if (m_pBase == nullptr) return nullptr;
  DebutLecture();
  auto it = m_mapRequetes.find(sSQL);
  sqlite3_stmt* pStmt = nullptr;
  if (it != m_mapRequetes.end()) {
    // The cache owns the statement, and the same text gives the same one again: a caller has to be
    // done with its rows before asking for that text anew.
    pStmt = it->second;
    sqlite3_reset(pStmt);
    sqlite3_clear_bindings(pStmt);
  } else {
    pStmt = pPreparePropre(sSQL);
    // A failure is not cached, so the same text is prepared again at the next request.
    if (pStmt == nullptr) return nullptr;
    m_mapRequetes.emplace(sSQL, pStmt);
  }
  // a write never runs beside a read left on its row
  if (!sqlite3_stmt_readonly(pStmt)) __ResetTout();
  return pStmt;
}

sqlite3_stmt* CBaseSQLite::pPreparePropre(const std::u16string& sSQL) {
  if (m_pBase == nullptr) return nullptr;
  DebutLecture();
  sqlite3_stmt* pStmt = nullptr;
  if (sqlite3_prepare16_v3(m_pBase, sSQL.data(), int(sSQL.size() * 2), SQLITE_PREPARE_PERSISTENT, &pStmt, nullptr) !=
      SQLITE_OK)
    return nullptr;
  return pStmt;
}

// The pointer belongs to the loaded schema and stays good until a failed schema read clears the
// tables; nGenerationSchema tells when that happened.
const STTableSQL* CBaseSQLite::pclTable(const std::u16string& sNom) {
  __ChargeSchema();
  for (const auto& p : m_aTables)
    if (bEgalSansCasse(p->sNom, sNom)) return p.get();
  return nullptr;
}

std::vector<const STTableSQL*> CBaseSQLite::aTables() {
  __ChargeSchema();
  std::vector<const STTableSQL*> a;
  for (const auto& p : m_aTables) a.push_back(p.get());
  return a;
}

void CBaseSQLite::__ChargeSchema() {
  if (m_bSchemaCharge || m_pBase == nullptr) return;
  m_bSchemaCharge = true;
  sqlite3_stmt* pStmt = pPrepare(u"SELECT name, type FROM sqlite_schema WHERE type IN ('table', 'view') "
                                 u"AND name NOT LIKE 'sqlite_%' ORDER BY name");
  // a file that is no database, or one a writer holds, has no schema to read: that is the
  // reason every later look-up fails, not that its tables are missing
  if (pStmt == nullptr) return __EchecSchema();
  int nPas;
  while ((nPas = sqlite3_step(pStmt)) == SQLITE_ROW) {
    auto p = std::make_unique<STTableSQL>();
    p->sNom = sTexteSQL(sqlite3_column_text16(pStmt, 0));
    p->bVue = sTexteSQL(sqlite3_column_text16(pStmt, 1)) == u"view";
    m_aTables.push_back(std::move(p));
  }
  if (nPas != SQLITE_DONE) {
    // The error code and text are taken from the connection before the statement is reset.
    // __EchecSchema resets the statement too but does not finalize it, so the reset that follows
    // still has a live one.
    __EchecSchema();
    sqlite3_reset(pStmt);
    return;
  }
  sqlite3_reset(pStmt);
  for (auto& p : m_aTables) __ChargeTable(*p);
  if (sqlite3_stmt* pEncodage = pPrepare(u"PRAGMA encoding")) {
    const unsigned char* p = sqlite3_step(pEncodage) == SQLITE_ROW ? sqlite3_column_text(pEncodage, 0) : nullptr;
    m_bTexteUtf8 = p != nullptr && sqlite3_stricmp(reinterpret_cast<const char*>(p), "UTF-8") == 0;
    sqlite3_reset(pEncodage);
  }
}

void CBaseSQLite::__EchecSchema() {
  // Code and message are copied first, since the COMMIT in FinLecture would replace the
  // connection's last error.
  m_nCodeSchema = sqlite3_errcode(m_pBase);
  m_sErreurSchema = sMessage();
  // Destroys the tables handed out before; the counter raised next is how a holder of such
  // pointers learns to drop them.
  m_aTables.clear();
  ++m_nGenerationSchema;
  // the next request tries again: a lock may be gone by then
  m_bSchemaCharge = false;
  FinLecture();
}

void CBaseSQLite::__ChargeTable(STTableSQL& stTable) {
  const std::u16string sTable = sIdentifiant(stTable.sNom);
  // This statement is prepared but not stepped: the column names and declared types are known
  // without reading a row.
  if (sqlite3_stmt* pStmt = pPrepare(u"SELECT * FROM " + sTable + u" LIMIT 0")) {
    for (int i = 0; i < sqlite3_column_count(pStmt); ++i) {
      STColonneSQL st;
      st.sNom = sTexteSQL(sqlite3_column_name16(pStmt, i));
      Type(sTexteSQL(sqlite3_column_decltype16(pStmt, i)), st);
      Element(st);
      // SQLite gives no column metadata for a view, so a view's columns keep bSansCasse false.
      if (!stTable.bVue) {
        const std::string sNomTable = sVersUtf8(stTable.sNom);
        const char* pszColl = nullptr;
        const char* pszNom = static_cast<const char*>(sqlite3_column_name(pStmt, i));
        if (sqlite3_table_column_metadata(m_pBase, "main", sNomTable.c_str(), pszNom, nullptr, &pszColl, nullptr,
                                          nullptr, nullptr) == SQLITE_OK &&
            pszColl != nullptr)
          st.bSansCasse = sqlite3_stricmp(pszColl, "NOCASE") == 0;
      }
      stTable.aColonnes.push_back(std::move(st));
    }
  }
  // A view has no record numbers, indexes or foreign keys of its own to look up.
  if (stTable.bVue) return;
  if (sqlite3_stmt* pStmt = pPrepare(u"SELECT wr FROM pragma_table_list WHERE name = ?1")) {
    sqlite3_bind_text16(pStmt, 1, stTable.sNom.data(), int(stTable.sNom.size() * 2), SQLITE_TRANSIENT);
    stTable.bSansNumero = sqlite3_step(pStmt) == SQLITE_ROW && sqlite3_column_int(pStmt, 0) != 0;
    sqlite3_reset(pStmt);
  }
  // a key is an index whose first column is the item
  if (sqlite3_stmt* pStmt = pPrepare(u"SELECT ii.name FROM pragma_index_list(?1) AS il, pragma_index_info(il.name) "
                                     u"AS ii WHERE ii.seqno = 0")) {
    sqlite3_bind_text16(pStmt, 1, stTable.sNom.data(), int(stTable.sNom.size() * 2), SQLITE_TRANSIENT);
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      // An index on an expression has no column name; it reads as an empty text and marks nothing.
      // An INTEGER PRIMARY KEY is the record number itself and has no index in this list, so it is
      // not marked by it.
      const std::u16string sColonne = sTexteSQL(sqlite3_column_text16(pStmt, 0));
      for (auto& c : stTable.aColonnes)
        if (bEgalSansCasse(c.sNom, sColonne)) c.bCle = true;
    }
    sqlite3_reset(pStmt);
  }
  if (sqlite3_stmt* pStmt = pPrepare(u"SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list(?1)")) {
    sqlite3_bind_text16(pStmt, 1, stTable.sNom.data(), int(stTable.sNom.size() * 2), SQLITE_TRANSIENT);
    // A foreign key over two columns gives two links. When it does not name the parent's column,
    // "to" is NULL and sColonneParent is empty.
    while (sqlite3_step(pStmt) == SQLITE_ROW)
      stTable.aLiens.push_back({sTexteSQL(sqlite3_column_text16(pStmt, 0)), sTexteSQL(sqlite3_column_text16(pStmt, 1)),
                                sTexteSQL(sqlite3_column_text16(pStmt, 2))});
    sqlite3_reset(pStmt);
  }
}

}  // namespace klvm
