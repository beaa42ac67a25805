// Queries of the stand-in's database layer: a query is SQL that SQLite prepares with its
// parameters bound (never written into the text), run once; its rows are then read by the query's
// name like a view's, in their own order or along an item.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/vm/lib/database/CRQContexteSQLite.h"
#include "platform/vm/lib/database/TexteBase.h"
#include "platform/vm/lib/values/ValeurHote.h"

namespace klvm {
namespace {

using namespace textebase;

// NULL, then numbers, then texts, then binaries, as SQLite orders them.
int nRangType(const STValeurSQL& st) {
  switch (st.nType) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: case SQLITE_FLOAT: return 1;
    case SQLITE_TEXT: return 2;
    default: return 3;
  }
}

// Orders values for the sort in __Ordonne. The rank decides first, so the number 10 comes before
// the text "2"; values are compared only within one rank.
bool bAvant(const STValeurSQL& a, const STValeurSQL& b) {
  const int na = nRangType(a), nb = nRangType(b);
  if (na != nb) return na < nb;
  switch (na) {
    case 1: {
      const double da = a.nType == SQLITE_INTEGER ? double(a.nEntier) : a.dReel;
      const double db = b.nType == SQLITE_INTEGER ? double(b.nEntier) : b.dReel;
      // Two integers are compared as integers because a double rounds beyond 2^53:
      // 9007199254740992 and 9007199254740993 would come out equal.
      if (a.nType == SQLITE_INTEGER && b.nType == SQLITE_INTEGER) return a.nEntier < b.nEntier;
      return da < db;
    }
    case 2: return a.sTexte < b.sTexte;
    case 3: return a.sOctets < b.sOctets;
    // Two NULLs are equal, neither before the other, so the stable sort leaves them in the rows'
    // own order.
    default: return false;
  }
}

// A column without declared type (an expression) takes the kind of the values it holds.
std::u16string sTypeDesValeurs(const std::vector<std::vector<STValeurSQL>>& aLignes, size_t i) {
  bool bEntier = false, bReel = false, bTexte = false, bOctets = false;
  for (const auto& a : aLignes) {
    bEntier |= a[i].nType == SQLITE_INTEGER;
    bReel |= a[i].nType == SQLITE_FLOAT;
    bTexte |= a[i].nType == SQLITE_TEXT;
    bOctets |= a[i].nType == SQLITE_BLOB;
  }
  // NULLs set no flag, so a column of NULLs or a result without rows is TEXT. One text outweighs
  // every other kind, and a binary outweighs numbers; 1, NULL, 2.5 gives REAL.
  if (bTexte || (!bEntier && !bReel && !bOctets)) return u"TEXT";
  if (bOctets) return u"BLOB";
  return bReel ? u"REAL" : u"BIGINT";
}

// The statement's first word, past blanks and comments, upper-cased.
std::string sPremierMot(const char* psz) {
  // Goes round again after each comment, since blanks and comments may alternate before the first
  // word.
  for (;;) {
    while (*psz == ' ' || *psz == '\t' || *psz == '\n' || *psz == '\r' || *psz == '\f') ++psz;
    if (psz[0] == '-' && psz[1] == '-') {
      while (*psz != 0 && *psz != '\n') ++psz;
    } else if (psz[0] == '/' && psz[1] == '*') {
      // A comment that is never closed runs to the end of the text; the next turn then finds no
      // letter and the word is empty.
      const char* pFin = std::strstr(psz + 2, "*/");
      psz = pFin != nullptr ? pFin + 2 : psz + std::strlen(psz);
    } else {
      break;
    }
  }
  std::string s;
  // Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41) and leaves capitals alone. The word ends at
  // the first character that is not a letter, so "select*" gives SELECT.
  for (; (*psz >= 'A' && *psz <= 'Z') || (*psz >= 'a' && *psz <= 'z'); ++psz) s += char(*psz & ~0x20);
  return s;
}

// A share in an executed query, which keeps its rows and cursor alive after the context drops or
// replaces it. It is held as void because STRequete is private to the context.
class CEtatRequeteSQLite final : public IRQEtatRequete {
 public:
  explicit CEtatRequeteSQLite(std::shared_ptr<void> pcl) : m_pcl(std::move(pcl)) {}
  void Libere() override { delete this; }
  const std::shared_ptr<void>& pclGet() const { return m_pcl; }

 private:
  std::shared_ptr<void> m_pcl;
};

}  // namespace

// The name must already be in upper case, as the map's keys are. The caller gets a share of the
// query, not a copy.
std::shared_ptr<CRQContexteSQLite::STRequete> CRQContexteSQLite::__pclRequete(const std::u16string& sNom) const {
  const auto it = m_mapRequetes.find(sNom);
  return it != m_mapRequetes.end() ? it->second : nullptr;
}

// Expects the upper-case name. A query is looked for before a file's cursor, so it hides a file of
// the same name while it is active.
CRQContexteSQLite::STCurseur* CRQContexteSQLite::__pclCurseurExistant(const std::u16string& sNom) {
  if (m_pclDernierCurseur != nullptr && m_nRequetesDernierCurseur == m_nGenerationRequetes && m_sDernierCurseur == sNom)
    return m_pclDernierCurseur;
  STCurseur* pst = nullptr;
  // found in place: a copy of the query's pointer would cost two atomic counts at each read
  if (const auto itRequete = m_mapRequetes.find(sNom); itRequete != m_mapRequetes.end() && itRequete->second) {
    pst = &itRequete->second->stCurseur;
  } else if (const auto it = m_mapCurseurs.find(sNom); it != m_mapCurseurs.end()) {
    pst = &it->second;
  }
  if (pst != nullptr) {
    m_sDernierCurseur = sNom;
    m_pclDernierCurseur = pst;
    m_nRequetesDernierCurseur = m_nGenerationRequetes;
  }
  return pst;
}

// The share taken here ends with the call, so the pointer lives only as long as the map or a saved
// state holds the query. Do not keep it across a change of the queries.
const STTableSQL* CRQContexteSQLite::__pclTableNom(const std::u16string& sNom) {
  if (const auto pcl = __pclRequete(sMajuscules(sNom))) return &pcl->stTable;
  return m_pclBase->pclTable(sNom);
}

void CRQContexteSQLite::__Ordonne(STCurseur& st, int nColonne) {
  if (!st.pclTable->bRequete) {
    st.aOrdre.clear();
    st.aRang.clear();
    return;
  }
  // A query's rows are read once, so the same column and row count mean the order still holds.
  // nColonneOrdre starts at -2, so the first call builds the order even for -1.
  if (st.nColonneOrdre == nColonne && st.aOrdre.size() == st.aLignesVue.size()) return;
  st.nColonneOrdre = nColonne;
  st.aOrdre.resize(st.aLignesVue.size());
  for (size_t i = 0; i < st.aOrdre.size(); ++i) st.aOrdre[i] = i;
  if (nColonne >= 0) {
    const auto& a = st.aLignesVue;
    const size_t c = size_t(nColonne);
    // Stable, so rows with equal values keep the query's own order among themselves.
    std::stable_sort(st.aOrdre.begin(), st.aOrdre.end(), [&a, c](size_t i, size_t j) { return bAvant(a[i][c], a[j][c]); });
  }
  st.aRang.resize(st.aOrdre.size());
  // aRang is the inverse of aOrdre. Values 30, 10, 20 give aOrdre 1, 2, 0 and aRang 2, 0, 1: row 0
  // is in place 2.
  for (size_t n = 0; n < st.aOrdre.size(); ++n) st.aRang[st.aOrdre[n]] = n;
}

// Looks in the table of named queries, then among the views, then for a file; the first match
// wins. psNom changes only for a file.
bool CRQContexteSQLite::__bTexteRequete(std::u16string* psNom, std::string* psSQL) {
  if (m_pclBase->pclTable(TABLE_REQUETES) != nullptr) {
    sqlite3_stmt* pStmt =
        m_pclBase->pPrepare(u"SELECT Texte FROM " + CBaseSQLite::sIdentifiant(TABLE_REQUETES) + u" WHERE Nom = ?1 COLLATE NOCASE");
    if (pStmt == nullptr) {
      __bEchecSQL();
      return false;
    }
    // The length is in bytes, two for each UTF-16 unit. NOCASE in the statement folds only ASCII
    // letters, so accented capitals stay distinct from their small forms.
    sqlite3_bind_text16(pStmt, 1, psNom->data(), int(psNom->size() * 2), SQLITE_TRANSIENT);
    const int nPas = sqlite3_step(pStmt);
    if (nPas == SQLITE_ROW) {
      const auto* p = sqlite3_column_text(pStmt, 0);
      // The text is copied before the reset, which ends the life of SQLite's pointer. A NULL text
      // becomes an empty query, which __bExecuteSQL refuses.
      psSQL->assign(p != nullptr ? reinterpret_cast<const char*>(p) : "");
      sqlite3_reset(pStmt);
      return true;
    }
    sqlite3_reset(pStmt);
    // SQLITE_DONE only means that no row has the name, and the search goes on; anything else is a
    // failure and stops it.
    if (nPas != SQLITE_DONE) {
      __bEchecSQL();
      return false;
    }
  }
  if (const STTableSQL* pclVue = m_pclBase->pclTable(*psNom); pclVue != nullptr && pclVue->bVue) {
    *psSQL = "SELECT * FROM " + sVersUtf8(CBaseSQLite::sIdentifiant(pclVue->sNom));
    return true;
  }
  // a query kept in a file, named after it
  std::error_code ec;
  const std::filesystem::path clChemin(*psNom);
  // With the error code, a path that cannot be examined counts as no file instead of throwing.
  if (!psNom->empty() && std::filesystem::is_regular_file(clChemin, ec)) {
    std::ifstream clFichier(clChemin, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(clFichier)), std::istreambuf_iterator<char>());
    // The query then goes by the file's name without folder or extension: "etats/Ventes.sql" is
    // read afterwards as "Ventes".
    if (!clFichier.bad()) {
      *psSQL = std::move(s);
      *psNom = clChemin.stem().u16string();
      return true;
    }
  }
  Erreur(SQLITE_NOTFOUND, u"Unknown query: " + *psNom);
  return false;
}

// Prepares, checks and binds the statement, then reads all its rows before the map is touched. A
// failure at any step therefore leaves an earlier query of the same name active.
BOOL CRQContexteSQLite::__bExecuteSQL(const std::u16string& sNom, const std::string& sSQL, int nParametres,
                                      const STValeurRQ* pstParametres) {
  // one statement that only reads: the text may carry a byte-order mark and end with NULs
  std::string_view sTexte(sSQL);
  if (sTexte.substr(0, 3) == "\xEF\xBB\xBF") sTexte.remove_prefix(3);
  while (!sTexte.empty() && sTexte.back() == 0) sTexte.remove_suffix(1);
  // SQLite stops reading at a NUL, so whatever follows one would be dropped without an error.
  if (sTexte.find('\0') != std::string_view::npos) {
    Erreur(SQLITE_MISUSE, u"The query " + sNom + u" holds a NUL character");
    return FALSE;
  }
  sqlite3* pBase = m_pclBase->pBase();
  sqlite3_stmt* pStmt = nullptr;
  const char* pszReste = nullptr;
  if (sqlite3_prepare_v3(pBase, sTexte.data(), int(sTexte.size()), 0, &pStmt, &pszReste) != SQLITE_OK) return __bEchecSQL();
  const auto Refuse = [&](const std::u16string& sMessage) {
    sqlite3_finalize(pStmt);
    Erreur(SQLITE_MISUSE, u"The query " + sNom + sMessage);
    return FALSE;
  };
  // Blanks or comments alone prepare without error but give no statement.
  if (pStmt == nullptr) return Refuse(u" is empty");
  const size_t nLu = size_t(pszReste - sTexte.data());
  sqlite3_stmt* pSuite = nullptr;
  const int nSuite = sqlite3_prepare_v3(pBase, pszReste, int(sTexte.size() - nLu), 0, &pSuite, nullptr);
  sqlite3_finalize(pSuite);
  // What follows the first statement is prepared too. A final semicolon, blanks or comments give
  // no statement and pass; "SELECT 1; SELECT 2" is refused, as is a tail that does not parse.
  if (nSuite != SQLITE_OK || pSuite != nullptr) return Refuse(u" holds more than one statement");
  // a query reads rows: no statement that writes, attaches or sets the database up
  const std::string sMot = sPremierMot(sqlite3_sql(pStmt));
  if (!sqlite3_stmt_readonly(pStmt) || sqlite3_column_count(pStmt) == 0 ||
      (sMot != "SELECT" && sMot != "WITH" && sMot != "VALUES"))
    return Refuse(u" does not only read rows");
  // This is the highest parameter number, not how many are written: a query using only ?3 needs
  // three values. Extra values are ignored.
  const int nAttendus = sqlite3_bind_parameter_count(pStmt);
  if (nAttendus > nParametres) {
    return Refuse(u" has " + sNombre(nAttendus) + u" parameters and is given " + sNombre(std::max(nParametres, 0)));
  }
  for (int i = 1; i <= nAttendus; ++i) stDepuisValeur(pstParametres[i - 1]).nLie(pStmt, i);

  auto pclRequete = std::make_shared<STRequete>();
  STTableSQL& stTable = pclRequete->stTable;
  stTable.sNom = sNom;
  stTable.bVue = stTable.bRequete = true;
  STCurseur& st = pclRequete->stCurseur;
  // The rows come before the columns because a column without declared type takes its type from
  // them.
  if (!__bLitLignes(pStmt, sNom, st.aLignesVue)) {
    sqlite3_finalize(pStmt);
    return FALSE;
  }
  for (int i = 0; i < sqlite3_column_count(pStmt); ++i) {
    STColonneSQL stColonne;
    const auto* pNom = static_cast<const char16_t*>(sqlite3_column_name16(pStmt, i));
    stColonne.sNom = stColonne.sBase = pNom != nullptr ? std::u16string(pNom) : std::u16string();
    const auto* pType = static_cast<const char16_t*>(sqlite3_column_decltype16(pStmt, i));
    CBaseSQLite::TypeDeclare(pType != nullptr ? std::u16string(pType) : sTypeDesValeurs(st.aLignesVue, size_t(i)), stColonne);
    stTable.aColonnes.push_back(std::move(stColonne));
  }
  sqlite3_finalize(pStmt);
  // Points into the same shared block as the cursor, so it stays valid when the query's pointer
  // moves into the map or a saved state.
  st.pclTable = &stTable;
  st.bHors = st.aLignesVue.empty();
  m_mapRequetes[sMajuscules(sNom)] = std::move(pclRequete);
  // Must follow each change of the map: the last cursor found may belong to the query just
  // replaced, and the new count stops __pclCurseurExistant from using it.
  __ChangeRequetes();
  return TRUE;
}

BOOL CRQContexteSQLite::bRequeteActive(const WCHAR* pszNom, int* pnActive) {
  __Reinitialise();
  *pnActive = __pclRequete(sMajuscules(sTexte(pszNom))) != nullptr ? 1 : 0;
  return TRUE;
}

BOOL CRQContexteSQLite::bExecuteRequete(void* pExecution, const WCHAR* pszNom, const WCHAR*, int, int, int nParametres,
                                        const STValeurRQ* pstParametres) {
  __Reinitialise();
  m_pExecution = pExecution;
  std::u16string sNom = sTexte(pszNom);
  // a data file is read as it is: there is nothing to run
  if (const STTableSQL* pclTable = m_pclBase->pclTable(sNom); pclTable != nullptr && !pclTable->bVue) return TRUE;
  std::string sSQL;
  if (!__bTexteRequete(&sNom, &sSQL)) return FALSE;
  // Without an array the count becomes 0, so a query with parameters is refused before the null
  // pointer is read.
  return __bExecuteSQL(sNom, sSQL, pstParametres != nullptr ? nParametres : 0, pstParametres);
}

BOOL CRQContexteSQLite::bExecuteRequeteEtat(void* pExecution, const WCHAR* pszNom, const void* pDescription,
                                            uint32_t nOctets, const WCHAR*, int, int, int nParametres,
                                            const STValeurRQ* pstParametres) {
  __Reinitialise();
  m_pExecution = pExecution;
  const std::u16string sNom = sTexte(pszNom);
  if (sNom.empty() || pDescription == nullptr) {
    Erreur(SQLITE_MISUSE, u"A query needs a name and a description");
    return FALSE;
  }
  // The length comes from the caller, so the description needs no final NUL.
  const std::string sSQL(static_cast<const char*>(pDescription), nOctets);
  return __bExecuteSQL(sNom, sSQL, pstParametres != nullptr ? nParametres : 0, pstParametres);
}

void CRQContexteSQLite::TermineRequete(const WCHAR* pszNom) {
  __Reinitialise();
  // An unknown name changes nothing, and what was found before stays usable. A saved state still
  // holds its query after the erase.
  if (m_mapRequetes.erase(sMajuscules(sTexte(pszNom))) != 0) __ChangeRequetes();
}

void CRQContexteSQLite::LibereRequete(const WCHAR* pszNom) { TermineRequete(pszNom); }

BOOL CRQContexteSQLite::bLitValeurCourante(const WCHAR* pszFichier, const WCHAR* pszRubrique, STValeurRQ* pstValeur,
                                           int nIndice) {
  IRQDescriptionRubrique* pcl = pclGetDescriptionRubrique(pszFichier, pszRubrique);
  if (pcl == nullptr) return FALSE;
  // The result is kept aside because the description must be freed whether or not the read
  // succeeds.
  const BOOL b = pcl->bLit(pstValeur, nIndice);
  pcl->Libere();
  return b;
}

// The state shares the query and does not copy it, so cursor moves made after the save show in it
// too. The caller frees it with Libere.
IRQEtatRequete* CRQContexteSQLite::pclSauveEtatRequete(const WCHAR* pszNom) {
  __Reinitialise();
  auto pcl = __pclRequete(sMajuscules(sTexte(pszNom)));
  return pcl != nullptr ? new CEtatRequeteSQLite(std::static_pointer_cast<void>(pcl)) : nullptr;
}

BOOL CRQContexteSQLite::bRestaureEtatRequete(const WCHAR* pszNom, IRQEtatRequete* pclEtat) {
  __Reinitialise();
  // The cast gives null for a null state or one of another class, and both are refused.
  auto* pcl = dynamic_cast<CEtatRequeteSQLite*>(pclEtat);
  if (pcl == nullptr || pcl->pclGet() == nullptr) {
    Erreur(SQLITE_MISUSE, u"Not a saved query state");
    return FALSE;
  }
  // Replaces any active query of that name. The state keeps its own share, so it can be restored
  // again and must still be freed.
  m_mapRequetes[sMajuscules(sTexte(pszNom))] = std::static_pointer_cast<STRequete>(pcl->pclGet());
  __ChangeRequetes();
  return TRUE;
}

}  // namespace klvm
