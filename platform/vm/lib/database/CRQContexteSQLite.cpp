/*
 * Serves record-by-record reading of a SQLite file: a cursor per table, view or query result,
 * moved by first, next, previous, number or key, with range filters and saved positions. A request
 * clears the last error, finds its cursor by the upper-cased name and moves it; item descriptions
 * then read values from the cursor's current row, loading it if needed. Tables are browsed with a
 * statement left on its row, while views and query results are walked in memory. The outermost
 * call bracket's end closes the read transaction, after which a browse starts again from the
 * cursor's record.
 */
#include "platform/vm/lib/database/CRQContexteSQLite.h"

#include <cstring>
#include <new>

#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/database/TexteBase.h"
#include "platform/vm/lib/values/ValeurHote.h"

namespace klvm {
namespace {

using namespace textebase;

// Copies the bytes of v as they are, so T has to be the exact representation of nType and fit in
// abZone. For a text or binary type, what is copied is the pointer.
template <typename T>
void Ecrit(STValeurRQ* pst, int nType, const T& v) {
  pst->wType = uint16_t(nType);
  std::memcpy(pst->abZone, &v, sizeof(T));
}

std::u16string sTexteSQL(const STValeurSQL& st) {
  switch (st.nType) {
    case SQLITE_TEXT: return st.sTexte;
    case SQLITE_INTEGER: return sNombre(st.nEntier);
    case SQLITE_FLOAT: {
      char sz[40];
      // 17 significant digits are enough to read the same double back; 0.1 is written
      // 0.10000000000000001.
      std::snprintf(sz, sizeof sz, "%.17g", st.dReel);
      return std::u16string(sz, sz + std::strlen(sz));
    }
    default: return u"";
  }
}

// A number of a row as a value of a number type (already set in *pstValeur).
bool bVersNombre(const STValeurSQL& st, int nType, STValeurRQ* pstValeur) {
  STNombreHote stNombre;
  if (st.nType == SQLITE_FLOAT) {
    // Only the two real types take the double as it is. For the others it goes through an exact
    // decimal, and the conversion fails when the decimal cannot be made from it.
    stNombre.bReel = nType == TYPE_R4 || nType == TYPE_R8;
    stNombre.dReel = st.dReel;
    if (!stNombre.bReel && !stNombre.clExact.bDepuisReel(st.dReel)) return false;
  } else {
    stNombre.clExact = CNombreDecimal::DepuisEntier(st.nEntier);
  }
  return !VALEUR_bEchec(VALEUR_nEcritNombre(stNombre, pstValeur->abZone, nType));
}

// The last numbers made, by SQLite value and item type: a report reads the same item of a record
// several times (to print it, to sum it, to compare it), and a decimal from a real costs. Only
// values that hold nothing allocated are kept (a decimal object is made anew each time).
class CNombresFaits {
 public:
  bool bConvertit(const STValeurSQL& st, int nType, STValeurRQ* pstValeur) {
    // Decimals hold an allocated object that must not be shared between two values, so they bypass
    // the table, as does anything that is not a number in SQLite.
    if (nType == TYPE_DECIMAL || (st.nType != SQLITE_INTEGER && st.nType != SQLITE_FLOAT))
      return bVersNombre(st, nType, pstValeur);
    uint64_t nBits = 0;
    if (st.nType == SQLITE_FLOAT)
      std::memcpy(&nBits, &st.dReel, sizeof nBits);
    else
      nBits = uint64_t(st.nEntier);
    // The shift by 58 leaves 6 bits, 0 to 63, and the item type masked to the same range is mixed
    // in, so the index stays below TAILLE.
    STFait& f = m_aFaits[((nBits * 0x9E3779B97F4A7C15ULL) >> 58) ^ (uint64_t(nType) & (TAILLE - 1))];
    // The whole key is compared, so two numbers that fall on the same entry only replace each
    // other and cannot be mistaken for one another.
    if (f.nTypeSQL != st.nType || f.nType != nType || f.nBits != nBits) {
      f.nTypeSQL = st.nType;
      f.nType = nType;
      f.nBits = nBits;
      // The caller's value is copied first because it already carries the item's type in wType;
      // the conversion then fills the zone. A failure is remembered in bFait like a success.
      f.st = *pstValeur;
      f.bFait = bVersNombre(st, nType, &f.st);
    }
    *pstValeur = f.st;
    return f.bFait;
  }

 private:
  // Must stay a power of two for the mask, and match the shift by 58 in bConvertit: 64 - 58 bits
  // make 64 entries.
  static constexpr uint64_t TAILLE = 64;
  struct STFait {
    int nTypeSQL = 0, nType = 0;  // no SQLite value has type 0: an entry never used matches nothing
    uint64_t nBits = 0;
    bool bFait = false;
    STValeurRQ st;
  };
  STFait m_aFaits[TAILLE];
};

// A row's value as a value of the item's type.
bool bVersValeur(const STValeurSQL& st, int nType, STValeurRQ* pstValeur) {
  *pstValeur = STValeurRQ{};
  if (st.nType == SQLITE_NULL) {
    // A NULL keeps the item's type beside the null flag, so the receiver still knows what kind of
    // value is missing.
    pstValeur->wType = uint16_t(nType | TYPEVALEUR_NULL);
    return true;
  }
  if (nType == TYPE_BIN || nType == TYPE_MEMOIMG) {
    // A number or a text found in a binary item reads as an empty binary. A new CHAINE is made for
    // each call, even for an empty value.
    const std::string s = st.nType == SQLITE_BLOB ? st.sOctets : std::string();
    Ecrit(pstValeur, TYPE_BIN, CHAINE::pCree(s.data(), uint32_t(s.size())));
    return true;
  }
  // Set before the conversions, which write only the zone; the table of numbers copies this type
  // along with the value.
  pstValeur->wType = uint16_t(nType);
  if (VALEUR_bEstNombre(nType) && nType != TYPE_DUREE && st.nType != SQLITE_TEXT) {
    // each thread its own: a context may be read from one thread, then another
    static thread_local CNombresFaits s_clFaits;
    return s_clFaits.bConvertit(st, nType, pstValeur);
  }
  // A text is parsed into the item's type, which is how a date kept as text is read; one that does
  // not fit gives false. A number in a text or date item takes the same road through its written
  // form, so 42 becomes "42" first.
  if (st.nType == SQLITE_TEXT) return !VALEUR_bEchec(VALEUR_nEcritTexte(st.sTexte, pstValeur->abZone, nType));
  return !VALEUR_bEchec(VALEUR_nEcritTexte(sTexteSQL(st), pstValeur->abZone, nType));
}

bool bEstSansBorne(const STValeurRQ* pst, bool bFin) {
  if (pst == nullptr) return true;
  // Only a TYPE_DSTRA value can mean "no bound": the empty text at the start of a range, or the
  // single byte 0xFF at its end. An empty text given as the end is a real bound.
  if ((pst->wType & 0xFF) != TYPE_DSTRA) return false;
  const void* p = nullptr;
  std::memcpy(&p, pst->abZone, sizeof p);
  const uint32_t n = p != nullptr ? CHAINE::nOctets(p) : 0;
  return bFin ? n == 1 && static_cast<const uint8_t*>(p)[0] == 0xFF : n == 0;
}


class CStockageSQLite final : public IRQStockage {
 public:
  explicit CStockageSQLite(int nGenre) : m_nGenre(nGenre) {}
  int nGetGenre() override { return m_nGenre; }
  // The object was handed to its caller, who ends it with this call; the key and file descriptions
  // below work the same way.
  void Libere() override { delete this; }

 private:
  int m_nGenre;
};

class CDescriptionCleSQLite final : public IRQDescriptionCle {
 public:
  explicit CDescriptionCleSQLite(bool bSansCasse) : m_bSansCasse(bSansCasse) {}
  BOOL bSansCasse(int) override { return m_bSansCasse; }
  BOOL bSansPonctuation(int) override { return FALSE; }
  BOOL bSansAccents(int) override { return FALSE; }
  void Libere() override { delete this; }

 private:
  bool m_bSansCasse;
};

class CDescriptionFichierSQLite final : public IRQDescriptionFichier {
 public:
  explicit CDescriptionFichierSQLite(const STTableSQL* pclTable) : m_pclTable(pclTable) {}
  int nGetGenre() override { return m_pclTable->bRequete ? eGENRE_REQUETE : 0; }
  IRQDescriptionCle* pclGetDescriptionCle(const WCHAR* pszRubrique) override {
    const int n = m_pclTable->nColonne(sTexte(pszRubrique), -1);
    // An item without an index has no key description: null is returned with no error set, unlike
    // an unknown file name. For an array item, it is element 1 that decides.
    if (n < 0 || !m_pclTable->aColonnes[size_t(n)].bCle) return nullptr;
    return new CDescriptionCleSQLite(m_pclTable->aColonnes[size_t(n)].bSansCasse);
  }
  void Libere() override { delete this; }

 private:
  const STTableSQL* m_pclTable;
};

// Holds the context: a description may outlive the caller's other references.
class CDescriptionRubriqueSQLite final : public IRQDescriptionRubrique {
 public:
  using STRubrique = CRQContexteSQLite::STRubriqueConnue;
  // Made in the context's description memory; Libere gives it back.
  static CDescriptionRubriqueSQLite* pclCree(CRQContexteSQLite* pclContexte, std::shared_ptr<const STRubrique> pclRubrique) {
    // The block may be the one of a description released just before, hence the placement new on
    // it in place of an ordinary new.
    void* p = pclContexte->pPrendMemoireDescription(sizeof(CDescriptionRubriqueSQLite));
    return new (p) CDescriptionRubriqueSQLite(pclContexte, std::move(pclRubrique));
  }

  BOOL bLit(STValeurRQ* pstValeur, int nIndice) override {
    const STValeurSQL* pst = __pstValeur(nIndice);
    if (pst == nullptr) return FALSE;
    if (bVersValeur(*pst, nGetType(), pstValeur)) return TRUE;
    m_pclContexte->Erreur(SQLITE_MISMATCH, u"The value of " + m_pclRubrique->sRubrique + u" does not fit its type");
    return FALSE;
  }
  int nGetType() override { return rColonne().nType; }
  int nGetTaille() override { return rColonne().nTaille; }
  void Libere() override {
    // the memory goes back while the context is still held
    CRQContexteSQLite* pclContexte = m_pclContexte;
    // The destructor is run by hand because the memory goes back to the context. The context
    // pointer was copied beforehand, as the member is gone after this line, and Release comes last
    // since it may delete the context.
    this->~CDescriptionRubriqueSQLite();
    pclContexte->RendMemoireDescription(this);
    pclContexte->Release();
  }
  BOOL bEstCle() override { return rColonne().bCle; }
  BOOL bGetPropriete(int nIndice, int nPropriete, STValeurRQ* pstValeur) override {
    if (nPropriete != ePROPRIETE_NULL) {
      m_pclContexte->Erreur(SQLITE_MISUSE, u"Unknown item property");
      return FALSE;
    }
    const STValeurSQL* pst = __pstValeur(nIndice);
    if (pst == nullptr) return FALSE;
    *pstValeur = STValeurRQ{};
    // The property is 1 for a NULL and 0 otherwise. A missing record is not a NULL: __pstValeur
    // has then set an error and the call has returned FALSE.
    Ecrit(pstValeur, TYPE_I4, int32_t(pst->nType == SQLITE_NULL ? 1 : 0));
    return TRUE;
  }
  IRQStockage* pclGetStockage() override {
    const int n = rColonne().nType;
    // Dates and times count as Unicode along with the wide texts.
    const bool bUnicode = n == TYPE_DSTRW || n == TYPE_DATEW || n == TYPE_TIMEW;
    return new CStockageSQLite(bUnicode ? IRQStockage::eSTOCKAGE_UNICODE : 0);
  }
  int nGetGenreStockage() override { return rColonne().nGenreStockage; }
  BOOL bEstUtilisable() override { return m_pclContexte->bACourant(*m_pclRubrique); }

 private:
  CDescriptionRubriqueSQLite(CRQContexteSQLite* pclContexte, std::shared_ptr<const STRubrique> pclRubrique)
      : m_pclContexte(pclContexte), m_pclRubrique(std::move(pclRubrique)) {
    // Matched by the Release in Libere; without it, the context could go while a description still
    // points to it.
    m_pclContexte->AddRef();
  }
  ~CDescriptionRubriqueSQLite() = default;

  const STColonneSQL& rColonne() const { return m_pclRubrique->pclTable->aColonnes[size_t(m_pclRubrique->nColonne)]; }
  const STValeurSQL* __pstValeur(int nIndice) {
    // a plain item's column is the one found when the description was made
    const STRubrique& st = *m_pclRubrique;
    // The remembered column serves the plain request, which is the frequent one. With an index,
    // say 3 on Notes, the table is searched for the column Notes[3].
    const int nColonne = nIndice == -1 && st.nColonne >= 0 ? st.nColonne : st.pclTable->nColonne(st.sRubrique, nIndice);
    if (nColonne < 0) {
      m_pclContexte->Erreur(SQLITE_RANGE, u"No element " + sNombre(nIndice) + u" in " + st.sRubrique);
      return nullptr;
    }
    return m_pclContexte->pstValeurCourante(st, nColonne);
  }

  CRQContexteSQLite* m_pclContexte;
  // the item as its name found it; a query's columns (its guard) live as long as the description
  std::shared_ptr<const STRubrique> m_pclRubrique;
};

}  // namespace

// The way back from a host value to one SQLite can bind. What cannot be read stays NULL, and since
// a comparison with NULL is not true in SQL, a search or a bound on it matches no record.
STValeurSQL stDepuisValeur(const STValeurRQ& st) {
  STValeurSQL r;
  const int nType = st.wType & 0xFF;
  if ((st.wType & TYPEVALEUR_NULL) != 0 || nType == TYPE_VIDE) return r;
  if (nType == TYPE_BIN) {
    const void* p = nullptr;
    std::memcpy(&p, st.abZone, sizeof p);
    r.nType = SQLITE_BLOB;
    if (p != nullptr) r.sOctets.assign(static_cast<const char*>(p), CHAINE::nOctets(p));
    return r;
  }
  if (VALEUR_bEstNombre(nType) && nType != TYPE_DUREE) {
    STNombreHote stNombre;
    if (VALEUR_nLitNombre(st.abZone, nType, &stNombre) != VALEUR_OK) return r;
    __int128 n = 0;
    // The number is bound as an integer only if writing that integer gives the same text: 12
    // passes, but 12.5 does not, as no integer is written so. Values beyond 64 bits go on as reals
    // too.
    if (!stNombre.bReel && stNombre.clExact.bVersEntier(&n) &&
        CNombreDecimal::DepuisEntier(n).sVersTexte() == stNombre.clExact.sVersTexte() && n >= INT64_MIN &&
        n <= INT64_MAX) {
      r.nType = SQLITE_INTEGER;
      r.nEntier = int64_t(n);
    } else {
      r.nType = SQLITE_FLOAT;
      r.dReel = stNombre.dValeur();
    }
    return r;
  }
  // Texts, dates, times and durations are bound as text, and so compare with the column in their
  // written form.
  if (VALEUR_nLitTexte(st.abZone, nType, &r.sTexte) == VALEUR_OK) r.nType = SQLITE_TEXT;
  return r;
}

CRQContexteSQLite::CRQContexteSQLite(std::unique_ptr<CBaseSQLite> pclBase) : m_pclBase(std::move(pclBase)) {}

// Frees the one spare block, if there is one; the descriptions still in use hold a reference, so
// none is left by now.
CRQContexteSQLite::~CRQContexteSQLite() { ::operator delete(m_pDescriptionLibre.load()); }

// At most one block is kept. The atomic exchange takes it out in one step, so two threads cannot
// get the same one. Reuse relies on the blocks having one size, that of the only class made in
// them.
void* CRQContexteSQLite::pPrendMemoireDescription(size_t nTaille) {
  void* p = m_pDescriptionLibre.exchange(nullptr);
  return p != nullptr ? p : ::operator new(nTaille);
}

// Keeps p as the spare block and frees the one it replaces, so the reserve does not grow however
// many descriptions are released.
void CRQContexteSQLite::RendMemoireDescription(void* p) { ::operator delete(m_pDescriptionLibre.exchange(p)); }

// Gives null and the reason when the file does not open, whereas pclContexte below makes the
// context anyway and lets the later requests report the reason.
CRQContexteSQLite* CRQContexteSQLite::pclOuvre(const std::string& sChemin, std::u16string* psErreur, int nAttenteMs) {
  auto pclBase = std::make_unique<CBaseSQLite>(sChemin, nAttenteMs);
  if (!pclBase->bEstOuverte()) {
    if (psErreur != nullptr) *psErreur = pclBase->sErreurOuverture();
    return nullptr;
  }
  return new CRQContexteSQLite(std::move(pclBase));
}

CRQContexteSQLite* CRQContexteSQLite::pclContexte(const std::string& sChemin, int nAttenteMs) {
  return new CRQContexteSQLite(std::make_unique<CBaseSQLite>(sChemin, nAttenteMs));
}

uint32_t CRQContexteSQLite::AddRef() { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t CRQContexteSQLite::Release() {
  // The acquire and release order makes what other threads wrote to the context visible before it
  // is deleted. The count is returned from the local n, as the object may be gone.
  const uint32_t n = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (n == 1) delete this;
  return n - 1;
}

// Brackets may nest; this only counts them, and the read transaction itself begins with the first
// statement.
void CRQContexteSQLite::OuvreContexteAppel(IVM*, int) { ++m_nProfondeurAppel; }
void CRQContexteSQLite::FermeContexteAppel() {
  if (m_nProfondeurAppel > 0) --m_nProfondeurAppel;
  // Only the outermost end closes the read. Cursors keep their number and row, but the statements
  // lose their place, so the next step searches again from the current record.
  if (m_nProfondeurAppel == 0) m_pclBase->FinLecture();
}

BOOL CRQContexteSQLite::bLieContexte(IRQContexte* pclContexte) {
  __Reinitialise();
  auto* pclAutre = dynamic_cast<CRQContexteSQLite*>(pclContexte);
  if (pclAutre == nullptr) {
    Erreur(SQLITE_MISUSE, u"A context of another database layer cannot be bound to");
    return FALSE;
  }
  const std::string& sChemin = pclAutre->m_pclBase->sGetChemin();
  // Binding to itself, or to a context on the same path, needs no change of connection and is
  // accepted even after reads.
  if (pclAutre == this || sChemin == m_pclBase->sGetChemin()) return TRUE;
  // Cursors and known items hold pointers to tables of the present database, so it can be replaced
  // only while none has been made and no call is under way.
  if (!m_mapCurseurs.empty() || !m_mapRequetes.empty() || !m_mapRubriquesConnues.empty() || m_nProfondeurAppel != 0) {
    Erreur(SQLITE_MISUSE, u"A context that has read data cannot be bound to another");
    return FALSE;
  }
  // The other file's lock wait is taken over as well. Whether the file opens is not tested here:
  // the next request that looks for a table gives the reason.
  m_pclBase = std::make_unique<CBaseSQLite>(sChemin, pclAutre->m_pclBase->nGetAttenteMs());
  return TRUE;
}

void CRQContexteSQLite::__Reinitialise() {
  // The error is replaced before its text is cleared, as pszMessage points into m_sMessage. Later
  // tests rely on this reset: level 1 means that nothing failed, so a FALSE then stands for a
  // missing record, while Erreur sets level 3.
  m_stErreur = STErreurRQ{};
  m_sMessage.clear();
}

const STTableSQL* CRQContexteSQLite::__pclTable(const std::u16string& sNom) {
  // an executed query is known by its name before the database's tables and views
  if (const STTableSQL* pcl = __pclTableNom(sNom)) return pcl;
  // The causes are tried from the deepest up: a file that did not open, then a schema that could
  // not be read, and only then a name that is not there. Otherwise a locked file would be reported
  // as a missing table.
  if (!m_pclBase->bEstOuverte())
    Erreur(m_pclBase->nCodeOuverture(), m_pclBase->sErreurOuverture());
  else if (!m_pclBase->sErreurSchema().empty())
    Erreur(m_pclBase->nCodeSchema(), m_pclBase->sErreurSchema());
  else
    Erreur(SQLITE_NOTFOUND, u"Unknown data file: " + sNom);
  return nullptr;
}

void CRQContexteSQLite::Erreur(int nCode, const std::u16string& sMessage) {
  // the reason is read far from here: it says which database file it comes from
  m_sMessage = sMessage + u" (" + CBaseSQLite::sDepuisUtf8(m_pclBase->sGetChemin()) + u")";
  m_stErreur.nNiveau = 3;
  m_stErreur.nCode = uint32_t(nCode);
  // The pointer is into m_sMessage, so the caller can read it only until the next error or the
  // next request, which clears it.
  m_stErreur.pszMessage = m_sMessage.c_str();
}

bool CRQContexteSQLite::__bLitLignes(sqlite3_stmt* pStmt, const std::u16string& sNom,
                                     std::vector<std::vector<STValeurSQL>>& aLignes) {
  std::u16string sRaison;
  const int nPas = m_pclBase->nLitLignes(pStmt, STBornesLecture::Reglees(), aLignes, &sRaison);
  if (nPas == SQLITE_DONE) return true;
  Erreur(nPas, u"Reading " + sNom + u" stopped: " + sRaison);
  return false;
}

BOOL CRQContexteSQLite::__bEchecSQL() {
  // Reads the connection's last error, so it has to be called before another statement runs. It
  // returns FALSE so that callers can leave with it in one line.
  Erreur(sqlite3_errcode(m_pclBase->pBase()), m_pclBase->sMessage());
  return FALSE;
}

CRQContexteSQLite::STCurseur* CRQContexteSQLite::__pclCurseur(const WCHAR* pszNom) {
  // A cursor already made is found without looking at the schema again. A new one is created only
  // once the table is known, so a wrong name leaves no empty cursor behind.
  if (STCurseur* pst = __pclCurseurExistant(__sCleNom(pszNom))) return pst;
  const std::u16string sNom = sTexte(pszNom);
  const std::u16string sCle = sMajuscules(sNom);
  const STTableSQL* pclTable = __pclTable(sNom);
  if (pclTable == nullptr) return nullptr;
  STCurseur& st = m_mapCurseurs[sCle];
  st.pclTable = pclTable;
  return &st;
}

bool CRQContexteSQLite::__bColonneCle(const STCurseur& st, const WCHAR* pszCle, int* pnColonne) {
  *pnColonne = -1;
  // True with column -1 means "no key": no key was named, or the file is a view, whose own order
  // stands. An executed query does take a key, as its rows are sorted in memory. False comes only
  // with an error set.
  if (pszCle == nullptr || pszCle[0] == 0 || (st.pclTable->bVue && !st.pclTable->bRequete)) return true;
  *pnColonne = st.pclTable->nColonne(pszCle, -1);
  if (*pnColonne >= 0) return true;
  Erreur(SQLITE_NOTFOUND, u"Unknown key item " + sTexte(pszCle) + u" in " + st.pclTable->sNom);
  return false;
}

std::u16string CRQContexteSQLite::__sBornes(const STCurseur& st) const {
  std::u16string s;
  // Parameters 1 and 2 belong to the step itself, the key and the record number, so the bounds
  // start at 3 with two numbers for each filtered column. The first column has ?3 and ?4, the
  // second ?5 and ?6, and a missing bound leaves its number unused.
  int nParametre = 3;
  for (const auto& [nColonne, stBornes] : st.mapBornes) {
    const std::u16string sCol = CBaseSQLite::sIdentifiant(st.pclTable->aColonnes[size_t(nColonne)].sNom);
    const auto sNumero = [](int n) {
      const std::string t = std::to_string(n);
      return std::u16string(t.begin(), t.end());
    };
    if (stBornes.bDebut) s += u" AND " + sCol + u" >= ?" + sNumero(nParametre);
    if (stBornes.bFin) s += u" AND " + sCol + u" <= ?" + sNumero(nParametre + 1);
    nParametre += 2;
  }
  return s;
}

void CRQContexteSQLite::__LieBornes(const STCurseur& st, sqlite3_stmt* pStmt) const {
  // Has to walk the map and count exactly as __sBornes does, or a bound would land on another
  // column's condition.
  int nParametre = 3;
  for (const auto& [nColonne, stBornes] : st.mapBornes) {
    if (stBornes.bDebut) stBornes.stDebut.nLie(pStmt, nParametre);
    if (stBornes.bFin) stBornes.stFin.nLie(pStmt, nParametre + 1);
    nParametre += 2;
  }
}

int CRQContexteSQLite::__nPasLigne(STCurseur& st, sqlite3_stmt* pStmt) {
  const int nPas = sqlite3_step(pStmt);
  // The end of the rows leaves no current record. On an error, by contrast, the cursor is left as
  // it was, and callers tell the two apart by the code returned.
  if (nPas == SQLITE_DONE) {
    st.nNumero = -1;
    st.bHors = true;
    st.bLigne = false;
  }
  if (nPas != SQLITE_ROW) return nPas;
  // The SELECT lists rowid before the columns, so the item at index 0 of aLigne is column 1 of the
  // statement.
  st.nNumero = sqlite3_column_int64(pStmt, 0);
  st.bHors = false;
  // the row read into the values of the one before, keeping the room of their texts
  const int nColonnes = sqlite3_column_count(pStmt);
  st.aLigne.resize(size_t(nColonnes > 1 ? nColonnes - 1 : 0));
  const bool bUtf8 = m_pclBase->bTexteUtf8();
  for (int i = 1; i < nColonnes; ++i) st.aLigne[size_t(i - 1)].LitColonne(pStmt, i, bUtf8);
  st.bLigne = true;
  return nPas;
}

BOOL CRQContexteSQLite::__bPositionne(STCurseur& st, sqlite3_stmt* pStmt) {
  // For a search that wants one record: the row has been copied into the cursor, so the statement
  // can be reset at once and holds nothing open.
  const int nPas = __nPasLigne(st, pStmt);
  if (nPas == SQLITE_DONE) return FALSE;  // no record: level 1, past the end
  if (nPas != SQLITE_ROW) return __bEchecSQL();
  sqlite3_reset(pStmt);
  return TRUE;
}

bool CRQContexteSQLite::__bChargeLigne(STCurseur& st) {
  // The row is read only when wanted: restoring a position sets a number alone, and the record is
  // fetched here by that number.
  if (st.bLigne) return true;
  if (st.nNumero < 0) return false;
  if (st.pclTable->bVue) {
    if (st.nNumero > int64_t(st.aLignesVue.size())) return false;
    // View rows are numbered from 1, so number 1 is at index 0. The row is copied, and aLigne
    // stays apart from the kept rows.
    st.aLigne = st.aLignesVue[size_t(st.nNumero - 1)];
    return st.bLigne = true;
  }
  sqlite3_stmt* pStmt =
      m_pclBase->pPrepare(u"SELECT rowid, * FROM " + CBaseSQLite::sIdentifiant(st.pclTable->sNom) + u" WHERE rowid = ?1");
  if (pStmt == nullptr) return __bEchecSQL();
  sqlite3_bind_int64(pStmt, 1, st.nNumero);
  // A search that finds nothing sets the number to -1, so it is kept aside and put back: the
  // cursor still tells which record it stood on.
  const int64_t nNumero = st.nNumero;
  if (__bPositionne(st, pStmt)) return true;
  st.nNumero = nNumero;  // the record went away under the cursor
  return false;
}

BOOL CRQContexteSQLite::__bLitVue(STCurseur& st, eSENS eSens, int nColonne) {
  // Reading first runs a view's SELECT afresh, while next and previous walk the rows kept then. A
  // query's rows were stored when it was executed and are not read again.
  if (eSens == eSENS_PREMIER && !st.pclTable->bRequete) {
    st.aLignesVue.clear();
    sqlite3_stmt* pStmt = m_pclBase->pPrepare(u"SELECT * FROM " + CBaseSQLite::sIdentifiant(st.pclTable->sNom));
    if (pStmt == nullptr) return __bEchecSQL();
    if (!__bLitLignes(pStmt, st.pclTable->sNom, st.aLignesVue)) return FALSE;
  }
  __Ordonne(st, nColonne);
  const int64_t nTaille = int64_t(st.aLignesVue.size());
  // the place in the read's order, from 1; a view's order is its own
  const auto nPlace = [&st](int64_t nNumero) { return st.aRang.empty() ? nNumero : int64_t(st.aRang[size_t(nNumero - 1)]) + 1; };
  // A step works on places in the sorted order, not on row numbers. With aOrdre {2, 0, 1}, row 3
  // has place 1; the next place is 2, and aOrdre[1] is 0, which gives row 1. A cursor with no
  // current row gets -1 and ends below.
  const int64_t n = eSens == eSENS_PREMIER                    ? 1
                    : st.nNumero < 1 || st.nNumero > nTaille ? -1
                                                             : nPlace(st.nNumero) + (eSens == eSENS_SUIVANT ? 1 : -1);
  // Stepping off either end leaves the same state, with no current record, so a further step fails
  // as well.
  if (n < 1 || n > nTaille) {
    st.nNumero = -1;
    st.bHors = true;
    st.bLigne = false;
    return FALSE;
  }
  // The cursor keeps the row's number as it was read, not its place, so the number stays the same
  // row when the key changes.
  st.nNumero = st.aOrdre.empty() ? n : int64_t(st.aOrdre[size_t(n - 1)]) + 1;
  st.nColonneCle = nColonne;
  st.bHors = false;
  st.aLigne = st.aLignesVue[size_t(st.nNumero - 1)];
  st.bLigne = true;
  return TRUE;
}

const std::vector<std::u16string>& CRQContexteSQLite::__aTextesPas(STCurseur& st, eSENS eSens, int nColonne) {
  static const std::u16string s_sAucune;
  const std::u16string& sNomColonne = nColonne >= 0 ? st.pclTable->aColonnes[size_t(nColonne)].sNom : s_sAucune;
  // Whether the current key is NULL is part of what the texts depend on, since "= ?1" does not
  // match a NULL and other conditions are needed.
  const bool bNul = nColonne >= 0 && eSens != eSENS_PREMIER && st.aLigne[size_t(nColonne)].nType == SQLITE_NULL;
  std::u16string sBornes = __sBornes(st);
  STCurseur::STTextesPas& stPas = st.stPas;
  // The texts are rebuilt only when something that shapes them changed; the key's value and the
  // record number are bound, so going from record to record keeps them.
  if (stPas.nSens == int(eSens) && stPas.nColonne == nColonne && stPas.bNul == bNul && stPas.sBornes == sBornes &&
      stPas.sTable == st.pclTable->sNom && stPas.sColonne == sNomColonne)
    return stPas.aTextes;
  const std::u16string sCol = nColonne >= 0 ? CBaseSQLite::sIdentifiant(st.pclTable->aColonnes[size_t(nColonne)].sNom) : u"";
  // The next record along (key, record number) is searched in the parts of the key order that
  // follow the current record, one after the other, each a plain condition the key's index
  // answers directly: a single condition joined with OR would make SQLite scan the records of
  // the current key again at each step.
  std::vector<std::u16string> aParties;
  if (eSens == eSENS_PREMIER) {
    // A condition that is true for every record, there so that the bounds, which start with AND,
    // can follow it.
    aParties = {u"1"};
  } else {
    const bool bApres = eSens == eSENS_SUIVANT;
    const std::u16string sOpNumero = bApres ? u"rowid > ?2" : u"rowid < ?2";
    if (nColonne < 0) {
      aParties = {sOpNumero};
    } else if (st.aLigne[size_t(nColonne)].nType == SQLITE_NULL) {  // NULL sorts first
      // In descending order the NULL keys come last, so going back from one of them leaves only
      // the NULL keys with smaller numbers. Going forward, all the other keys follow.
      aParties = {sCol + u" IS NULL AND " + sOpNumero};
      if (bApres) aParties.push_back(sCol + u" IS NOT NULL");
    } else {
      // From key 5 and record 12, the next record is first looked for in "key = 5 and rowid > 12",
      // then in "key > 5". Going back, the keys below 5 are followed by the NULL ones, which no
      // comparison would find.
      aParties = {sCol + u" = ?1 AND " + sOpNumero, sCol + (bApres ? u" > ?1" : u" < ?1")};
      if (!bApres) aParties.push_back(sCol + u" IS NULL");
    }
  }
  const std::u16string sDesc = eSens == eSENS_PRECEDENT ? u" DESC" : u"";
  // The record number settles the order among equal keys; without it, a step could skip or repeat
  // duplicates.
  const std::u16string sOrdre = (nColonne >= 0 ? sCol + sDesc + u", " : u"") + u"rowid" + sDesc;
  stPas.aTextes.clear();
  for (const std::u16string& sPartie : aParties)
    stPas.aTextes.push_back(u"SELECT rowid, * FROM " + CBaseSQLite::sIdentifiant(st.pclTable->sNom) + u" WHERE " + sPartie +
                            sBornes + u" ORDER BY " + sOrdre);
  stPas.nSens = int(eSens);
  stPas.nColonne = nColonne;
  stPas.bNul = bNul;
  stPas.sBornes = std::move(sBornes);
  stPas.sTable = st.pclTable->sNom;
  stPas.sColonne = sNomColonne;
  return stPas.aTextes;
}

BOOL CRQContexteSQLite::__bLit(const WCHAR* pszNom, const WCHAR* pszCle, eSENS eSens) {
  __Reinitialise();
  STCurseur* pst = __pclCurseur(pszNom);
  if (pst == nullptr) return FALSE;
  STCurseur& st = *pst;
  // Remembered so that bHorsFichier, called without a name, answers for the file read last.
  m_sDernierNom = __sCleNom(pszNom);
  int nColonne = -1;
  if (!__bColonneCle(st, pszCle, &nColonne)) return FALSE;
  // Views and query results have no rowid to search by and leave here; the statements below are
  // for tables alone.
  if (st.pclTable->bVue) return __bLitVue(st, eSens, nColonne);
  // a step goes from the current record, along the key asked
  if (eSens != eSENS_PREMIER && (st.nNumero < 0 || !__bChargeLigne(st))) {
    st.bHors = true;
    st.nNumero = -1;
    return FALSE;
  }
  st.nColonneCle = nColonne;
  // the row after the one the browse gave last is the record a search from it would find
  if (__bParcoursSuit(st, eSens, nColonne)) return __bPasParcours(st);
  return __bOuvreParcours(st, eSens, nColonne);
}

bool CRQContexteSQLite::__bParcoursSuit(const STCurseur& st, eSENS eSens, int nColonne) const {
  // The open statement can go on only if the cursor still stands on the record it gave last, in
  // the same direction and key, with the same filters, and if no reset came between. A search, a
  // restored position or a new filter breaks one of these, and the step then searches again.
  const STCurseur::STParcours& p = st.stParcours;
  return p.nSens == int(eSens) && p.nColonne == nColonne && p.nNumero == st.nNumero &&
         p.nFiltres == st.nFiltres && p.nLecture == m_pclBase->nGenerationLecture();
}

BOOL CRQContexteSQLite::__bOuvreParcours(STCurseur& st, eSENS eSens, int nColonne) {
  STCurseur::STParcours& p = st.stParcours;
  // The former statement may still stand on a row, so it is reset before it is let go; it stays in
  // mapRequetesPas for later use.
  if (p.pStmt != nullptr) sqlite3_reset(p.pStmt);
  p.pStmt = nullptr;
  // a browse from the start goes on as the next records do
  p.nSens = int(eSens == eSENS_PREMIER ? eSENS_SUIVANT : eSens);
  // A browse from the first record has no starting key or number, so parameters 1 and 2 are not in
  // its text and are not bound.
  p.bLie = eSens != eSENS_PREMIER;
  p.nColonne = nColonne;
  p.nFiltres = st.nFiltres;
  // the current record's key and number, which a part that ends clears from the cursor
  p.stCle = nColonne >= 0 && eSens != eSENS_PREMIER ? st.aLigne[size_t(nColonne)] : STValeurSQL{};
  p.nDepart = st.nNumero;
  p.nPartie = 0;
  // Called for its effect: the texts stay in st.stPas, where __bPasParcours reads them. As they
  // are rebuilt only here, they remain those of the open browse.
  __aTextesPas(st, eSens, nColonne);
  m_pclBase->DebutLecture();
  // Taken when the browse starts: a transaction ended or a write handed out later changes the
  // counter, and __bParcoursSuit then refuses to go on.
  p.nLecture = m_pclBase->nGenerationLecture();
  return __bPasParcours(st);
}

BOOL CRQContexteSQLite::__bPasParcours(STCurseur& st) {
  STCurseur::STParcours& p = st.stParcours;
  const std::vector<std::u16string>& aTextes = st.stPas.aTextes;
  // Cleared so that the value after a step means something: __nPasLigne sets it at the end of a
  // part but leaves it on an error.
  st.bHors = false;
  // Parts are taken in order, and one that is spent passes on to the next. From key 5, record 12,
  // the rest of key 5 is read to its end, then the statement for the keys above 5 opens with the
  // same saved start.
  for (; p.nPartie < aTextes.size(); ++p.nPartie) {
    if (p.pStmt == nullptr) {
      // Each cursor has statements of its own, kept by text. The shared cache would hand the same
      // one to another request, which would reset it in the middle of this browse.
      auto& pclStmt = st.mapRequetesPas[aTextes[p.nPartie]];
      if (pclStmt == nullptr) pclStmt.reset(m_pclBase->pPreparePropre(aTextes[p.nPartie]));
      if (pclStmt == nullptr) {
        st.mapRequetesPas.erase(aTextes[p.nPartie]);
        // No direction has the value -1, so __bParcoursSuit cannot accept this browse again and
        // the next step opens a new one.
        p.nSens = -1;
        return __bEchecSQL();
      }
      p.pStmt = pclStmt.get();
      sqlite3_reset(p.pStmt);
      sqlite3_clear_bindings(p.pStmt);
      if (p.bLie) {
        if (p.nColonne >= 0) p.stCle.nLie(p.pStmt, 1);
        sqlite3_bind_int64(p.pStmt, 2, p.nDepart);
      }
      __LieBornes(st, p.pStmt);
    }
    const int nPas = __nPasLigne(st, p.pStmt);
    if (nPas == SQLITE_ROW) {
      // Recorded to be compared with the cursor's number at the next step: they differ as soon as
      // something else has moved the cursor.
      p.nNumero = st.nNumero;
      return TRUE;
    }
    // The error is read before the reset of the statement that caused it.
    if (nPas != SQLITE_DONE) __bEchecSQL();
    sqlite3_reset(p.pStmt);
    p.pStmt = nullptr;
    if (!st.bHors) {  // an SQL failure, not the end of this part
      p.nSens = -1;
      return FALSE;
    }
  }
  p.nSens = -1;
  return FALSE;
}

BOOL CRQContexteSQLite::bLitPremier(const WCHAR* pszNom, const WCHAR* pszCle, int) {
  return __bLit(pszNom, pszCle, eSENS_PREMIER);
}
BOOL CRQContexteSQLite::bLitSuivant(const WCHAR* pszNom, const WCHAR* pszCle, int) {
  return __bLit(pszNom, pszCle, eSENS_SUIVANT);
}
BOOL CRQContexteSQLite::bLitPrecedent(const WCHAR* pszNom, const WCHAR* pszCle, int) {
  return __bLit(pszNom, pszCle, eSENS_PRECEDENT);
}

BOOL CRQContexteSQLite::bLitNumero(const WCHAR* pszFichier, int64_t nNumero, int) {
  __Reinitialise();
  STCurseur* pst = __pclCurseur(pszFichier);
  if (pst == nullptr) return FALSE;
  m_sDernierNom = sMajuscules(sTexte(pszFichier));
  if (pst->pclTable->bVue) {
    // A view not read yet is read whole first, as its record numbers are just the places of its
    // rows. Reading it moves the cursor to its first row, and the lines below then set the number
    // asked.
    if (pst->aLignesVue.empty() && !pst->pclTable->bRequete && !__bLitVue(*pst, eSENS_PREMIER)) return FALSE;
    pst->bLigne = false;
    pst->nNumero = nNumero;
    pst->bHors = nNumero < 1 || nNumero > int64_t(pst->aLignesVue.size());
    if (!pst->bHors) return __bChargeLigne(*pst);
    pst->nNumero = -1;
    return FALSE;
  }
  pst->nNumero = nNumero;
  pst->bLigne = false;
  if (__bChargeLigne(*pst)) return TRUE;
  // A level other than 1 means the read itself failed; only a record that is simply absent goes on
  // to the question of the end.
  if (m_stErreur.nNiveau != 1) return FALSE;
  // a hole in the numbers is not the end: only a number past the last one is
  sqlite3_stmt* pStmt = m_pclBase->pPrepare(u"SELECT max(rowid) FROM " + CBaseSQLite::sIdentifiant(pst->pclTable->sNom));
  if (pStmt == nullptr) return __bEchecSQL();
  const bool bLigne = sqlite3_step(pStmt) == SQLITE_ROW;
  // With records 1, 2 and 5, asking for 3 fails without being past the end, while asking for 6 is
  // past it. An empty table gives one row holding NULL, which reads as 0, so any number from 1 up
  // is past the end.
  pst->bHors = !bLigne || nNumero > sqlite3_column_int64(pStmt, 0);
  sqlite3_reset(pStmt);
  pst->nNumero = -1;
  return FALSE;
}

BOOL CRQContexteSQLite::bRechercheCle(const WCHAR* pszFichier, const WCHAR* pszCle, const STValeurRQ* pstValeur, int) {
  __Reinitialise();
  STCurseur* pst = __pclCurseur(pszFichier);
  if (pst == nullptr) return FALSE;
  int nColonne = -1;
  if (!__bColonneCle(*pst, pszCle, &nColonne)) return FALSE;
  // A plain view comes here with column -1 even when a key is named, and so is refused.
  if (nColonne < 0 || pstValeur == nullptr) {
    Erreur(SQLITE_MISUSE, u"A key search needs a key item and a value");
    return FALSE;
  }
  m_sDernierNom = sMajuscules(sTexte(pszFichier));
  const std::u16string sCol = CBaseSQLite::sIdentifiant(pst->pclTable->aColonnes[size_t(nColonne)].sNom);
  // Among records with the same key, the lowest number is taken, so that reading next along this
  // key goes through the other duplicates. The range filters play no part in this search.
  sqlite3_stmt* pStmt = m_pclBase->pPrepare(u"SELECT rowid, * FROM " + CBaseSQLite::sIdentifiant(pst->pclTable->sNom) +
                                            u" WHERE " + sCol + u" = ?1 ORDER BY rowid LIMIT 1");
  if (pStmt == nullptr) return __bEchecSQL();
  stDepuisValeur(*pstValeur).nLie(pStmt, 1);
  pst->nColonneCle = nColonne;
  // When nothing matches, the cursor is left with no current record and past the end, and FALSE is
  // returned without an error.
  return __bPositionne(*pst, pStmt);
}

BOOL CRQContexteSQLite::bHorsFichier(int* pnHors, const WCHAR* pszNom) {
  __Reinitialise();
  const std::u16string sNom = pszNom != nullptr ? sMajuscules(pszNom) : m_sDernierNom;
  // A file that has no cursor yet counts as being past its end. The cursor is only looked up, not
  // made, so asking has no effect on the file.
  const STCurseur* pst = __pclCurseurExistant(sNom);
  *pnHors = pst == nullptr || pst->bHors ? 1 : 0;
  return TRUE;
}

BOOL CRQContexteSQLite::bGetEtatEnregistrement(int* pnEtat, const WCHAR* pszFichier, int64_t nNumero) {
  __Reinitialise();
  STCurseur* pst = __pclCurseur(pszFichier);
  if (pst == nullptr) return FALSE;
  if (pst->pclTable->bVue) {
    *pnEtat = nNumero >= 1 && nNumero <= int64_t(pst->aLignesVue.size()) ? 1 : 0;
    return TRUE;
  }
  sqlite3_stmt* pStmt =
      m_pclBase->pPrepare(u"SELECT 1 FROM " + CBaseSQLite::sIdentifiant(pst->pclTable->sNom) + u" WHERE rowid = ?1");
  if (pStmt == nullptr) return __bEchecSQL();
  sqlite3_bind_int64(pStmt, 1, nNumero);
  const int nPas = sqlite3_step(pStmt);
  sqlite3_reset(pStmt);
  if (nPas != SQLITE_ROW && nPas != SQLITE_DONE) return __bEchecSQL();
  *pnEtat = nPas == SQLITE_ROW ? 1 : 0;
  return TRUE;
}

BOOL CRQContexteSQLite::nGetNbEnregistrements(int* pnNombre, const WCHAR* pszNom, int) {
  __Reinitialise();
  STCurseur* pst = __pclCurseur(pszNom);
  if (pst == nullptr) return FALSE;
  if (pst->pclTable->bRequete) {
    *pnNombre = int(pst->aLignesVue.size());
    return TRUE;
  }
  // "WHERE 1" lets the bounds follow with their AND, so a table's count takes its range filters
  // into account. A view is counted without them, and a query by its kept rows above.
  sqlite3_stmt* pStmt = m_pclBase->pPrepare(u"SELECT count(*) FROM " + CBaseSQLite::sIdentifiant(pst->pclTable->sNom) +
                                            u" WHERE 1" + (pst->pclTable->bVue ? u"" : __sBornes(*pst)));
  if (pStmt == nullptr) return __bEchecSQL();
  if (!pst->pclTable->bVue) __LieBornes(*pst, pStmt);
  if (sqlite3_step(pStmt) != SQLITE_ROW) return __bEchecSQL();
  *pnNombre = int(sqlite3_column_int64(pStmt, 0));
  sqlite3_reset(pStmt);
  return TRUE;
}

BOOL CRQContexteSQLite::nGetNumeroEnregistrement(int64_t* pnNumero, const WCHAR* pszFichier) {
  __Reinitialise();
  const STCurseur* pst = __pclCurseurExistant(__sCleNom(pszFichier));
  *pnNumero = pst != nullptr ? pst->nNumero : -1;
  return TRUE;
}

BOOL CRQContexteSQLite::bFiltreBornes(const WCHAR* pszFichier, const WCHAR* pszCle, const STValeurRQ* pstDebut,
                                      const STValeurRQ* pstFin, int) {
  __Reinitialise();
  STCurseur* pst = __pclCurseur(pszFichier);
  if (pst == nullptr) return FALSE;
  int nColonne = -1;
  if (!__bColonneCle(*pst, pszCle, &nColonne)) return FALSE;
  if (nColonne < 0) {
    Erreur(SQLITE_MISUSE, u"A range filter needs a key item");
    return FALSE;
  }
  // There is one range for each key item: a second call on the same item replaces the first, while
  // ranges on different items add up, joined by AND.
  STBornes& stBornes = pst->mapBornes[nColonne];
  stBornes.bDebut = !bEstSansBorne(pstDebut, false);
  stBornes.bFin = !bEstSansBorne(pstFin, true);
  if (stBornes.bDebut) stBornes.stDebut = stDepuisValeur(*pstDebut);
  if (stBornes.bFin) stBornes.stFin = stDepuisValeur(*pstFin);
  // The counter is part of what __bParcoursSuit checks, so the browse under way is dropped and the
  // next step uses the new bounds.
  ++pst->nFiltres;
  return TRUE;
}

void CRQContexteSQLite::AnnuleFiltre(const WCHAR* pszFichier, const WCHAR* pszCle) {
  __Reinitialise();
  STCurseur* pst = __pclCurseur(pszFichier);
  int nColonne = -1;
  if (pst != nullptr && __bColonneCle(*pst, pszCle, &nColonne)) {
    pst->mapBornes.erase(nColonne);
    ++pst->nFiltres;
  }
}

BOOL CRQContexteSQLite::bSauveIdPosition(int* pnId, const WCHAR* pszFichier, const WCHAR* pszCle) {
  __Reinitialise();
  STCurseur* pst = __pclCurseur(pszFichier);
  if (pst == nullptr) return FALSE;
  // Without a key named, the position remembers the one the cursor last moved along.
  int nColonne = pst->nColonneCle;
  if (pszCle != nullptr && pszCle[0] != 0 && !__bColonneCle(*pst, pszCle, &nColonne)) return FALSE;
  *pnId = m_nProchainePosition++;
  // Only the number is saved, not the row, together with the end mark, the key and a copy of the
  // bounds. The entry stays until LiberePosition, and as identifiers only go up, one that was
  // released is not given again.
  m_mapPositions[*pnId] = {sMajuscules(sTexte(pszFichier)), pst->nNumero, pst->bHors, nColonne, pst->mapBornes};
  return TRUE;
}

BOOL CRQContexteSQLite::bRestaureIdPosition(int nId, int nMode) {
  __Reinitialise();
  if (nMode != eRESTAURE_ENTREE && nMode != eRESTAURE_LIAISON && nMode != eRESTAURE_BORNES &&
      nMode != eRESTAURE_NIVEAU && nMode != eRESTAURE_SOURCE) {
    Erreur(SQLITE_MISUSE, u"Unknown restore mode");
    return FALSE;
  }
  const auto it = m_mapPositions.find(nId);
  if (it == m_mapPositions.end()) {
    Erreur(SQLITE_NOTFOUND, u"Unknown saved position");
    return FALSE;
  }
  STCurseur* pst = __pclCurseur(it->second.sFichier.c_str());
  if (pst == nullptr) return FALSE;
  pst->nNumero = it->second.nNumero;
  pst->bHors = it->second.bHors;
  pst->nColonneCle = it->second.nColonneCle;
  // The number, end mark and key come back in all five modes, but the filters in these two only;
  // in the others, the filters set since the save remain.
  if (nMode == eRESTAURE_BORNES || nMode == eRESTAURE_NIVEAU) {
    pst->mapBornes = it->second.mapBornes;
    ++pst->nFiltres;
  }
  pst->bLigne = false;
  // A position saved without a current record is restored as such and succeeds. Otherwise the
  // record is read again now, which shows whether it still exists.
  if (pst->nNumero < 0 || __bChargeLigne(*pst)) return TRUE;
  if (m_stErreur.nNiveau == 1) Erreur(SQLITE_NOTFOUND, u"The saved record no longer exists");
  return FALSE;
}

void CRQContexteSQLite::LiberePosition(int nId) { m_mapPositions.erase(nId); }

bool CRQContexteSQLite::bACourant(const std::u16string& sNom) const {
  const std::u16string sCle = sMajuscules(sNom);
  // A query's name comes before a table's, in the same order as when names are looked up for
  // reading.
  if (const auto pclRequete = __pclRequete(sCle)) return pclRequete->stCurseur.nNumero >= 0;
  const auto it = m_mapCurseurs.find(sCle);
  return it != m_mapCurseurs.end() && it->second.nNumero >= 0;
}

const STValeurSQL* CRQContexteSQLite::pstValeurCourante(const std::u16string& sNom, int nColonne) {
  return __pstValeurCurseur(__pclCurseurExistant(sMajuscules(sNom)), sNom, nColonne);
}

CRQContexteSQLite::STCurseur* CRQContexteSQLite::__pclCurseurRubrique(const STRubriqueConnue& stRubrique) {
  // a file's cursor stays once made; a query's goes with a change of the queries
  if (stRubrique.pclCurseur == nullptr || stRubrique.nRequetesCurseur != m_nGenerationRequetes) {
    // Kept with the item so that reading it for each record does not search the name again. A
    // cursor that does not exist yet gives null, and the search is made anew the next time.
    stRubrique.pclCurseur = __pclCurseurExistant(stRubrique.sCle);
    stRubrique.nRequetesCurseur = m_nGenerationRequetes;
  }
  return stRubrique.pclCurseur;
}

bool CRQContexteSQLite::bACourant(const STRubriqueConnue& stRubrique) {
  const STCurseur* pst = __pclCurseurRubrique(stRubrique);
  return pst != nullptr && pst->nNumero >= 0;
}

const STValeurSQL* CRQContexteSQLite::pstValeurCourante(const STRubriqueConnue& stRubrique, int nColonne) {
  return __pstValeurCurseur(__pclCurseurRubrique(stRubrique), stRubrique.sNom, nColonne);
}

const STValeurSQL* CRQContexteSQLite::__pstValeurCurseur(STCurseur* pst, const std::u16string& sNom, int nColonne) {
  // A column of -1 becomes a huge number once unsigned, so the same test refuses it along with
  // columns beyond the row.
  if (pst == nullptr || pst->nNumero < 0 || !__bChargeLigne(*pst) || size_t(nColonne) >= pst->aLigne.size()) {
    // An error already set by __bChargeLigne says more than this one and is kept.
    if (m_stErreur.nNiveau == 1) Erreur(SQLITE_NOTFOUND, u"No current record in " + sNom);
    return nullptr;
  }
  // Points into the cursor's row, so it is good only until the cursor moves or its row is read
  // again.
  return &pst->aLigne[size_t(nColonne)];
}

namespace {

// In one pass over the caller's text, which may be long.
bool bMemeNom(const std::u16string& s, const WCHAR* psz) {
  if (psz == nullptr) return s.empty();
  size_t i = 0;
  for (; i < s.size(); ++i)
    if (psz[i] != s[i] || psz[i] == 0) return false;
  // The caller's text must end where s does: "Name" and "Name2" agree on four letters and are told
  // apart here. A null text equals an empty one.
  return psz[i] == 0;
}

// Whether the name in upper case is sMajuscules.
bool bMemeNomMajuscules(const std::u16string& sMajuscules, const WCHAR* psz) {
  if (psz == nullptr) return sMajuscules.empty();
  size_t i = 0;
  for (; i < sMajuscules.size(); ++i)
    if (psz[i] == 0 || cMajuscule(psz[i]) != sMajuscules[i]) return false;
  return psz[i] == 0;
}

// A hash of a name and an item as written (FNV-1a over their code units, the item after a NUL
// no name holds).
uint64_t nHashNoms(const WCHAR* pszNom, const WCHAR* pszRubrique) {
  uint64_t h = 0xCBF29CE484222325ULL;
  const auto Ajoute = [&h](const WCHAR* psz) {
    if (psz != nullptr)
      for (; *psz != 0; ++psz) h = (h ^ uint64_t(*psz)) * 0x100000001B3ULL;
  };
  Ajoute(pszNom);
  // The step for the NUL between the two texts: without it, "AB" with "C" and "A" with "BC" would
  // give the same hash. The hash only narrows the search, and the names themselves are compared
  // afterwards.
  h *= 0x100000001B3ULL;
  Ajoute(pszRubrique);
  return h;
}

}  // namespace

const std::shared_ptr<const CRQContexteSQLite::STRubriqueConnue>& CRQContexteSQLite::__pclRubriqueConnue(
    const WCHAR* pszNom, const WCHAR* pszRubrique) {
  static const std::shared_ptr<const STRubriqueConnue> s_pclAucune;
  // Known items hold pointers to tables and cursors, so they are all dropped when the queries or
  // the schema change, before any of them is looked at.
  if (m_nRequetesConnues != m_nGenerationRequetes || m_nSchemaConnu != m_pclBase->nGenerationSchema()) {
    m_mapRubriquesConnues.clear();
    for (STRubriqueRecente& st : m_aRubriquesRecentes) st = STRubriqueRecente{};
    m_nRequetesConnues = m_nGenerationRequetes;
    m_nSchemaConnu = m_pclBase->nGenerationSchema();
  }
  // a caller reading record after record names its items from the same texts
  STRubriqueRecente& stRecente =
      m_aRubriquesRecentes[(uint64_t(reinterpret_cast<uintptr_t>(pszRubrique)) * 0x9E3779B97F4A7C15ULL) >> 60];
  if (const STRubriqueConnue* pst = stRecente.pcl.get(); pst != nullptr && stRecente.pszRubrique == pszRubrique &&
                                                         bMemeNom(pst->sRubrique, pszRubrique) && bMemeNom(pst->sNom, pszNom))
    return stRecente.pcl;
  stRecente.pszRubrique = pszRubrique;
  const uint64_t nHash = nHashNoms(pszNom, pszRubrique);
  // Two pairs of names may share a hash, so every entry under it is compared by text.
  for (auto [it, itFin] = m_mapRubriquesConnues.equal_range(nHash); it != itFin; ++it)
    if (bMemeNom(it->second->sRubrique, pszRubrique) && bMemeNom(it->second->sNom, pszNom))
      return stRecente.pcl = it->second;
  auto pcl = std::make_shared<STRubriqueConnue>();
  STRubriqueConnue& st = *pcl;
  st.sNom = sTexte(pszNom);
  st.pclTable = __pclTableNom(st.sNom);
  // reading the schema may have failed and dropped its tables: nothing is kept then
  if (st.pclTable == nullptr || m_nSchemaConnu != m_pclBase->nGenerationSchema()) return s_pclAucune;
  st.sRubrique = sTexte(pszRubrique);
  st.sCle = sMajuscules(st.sNom);
  // For a query, this holds its result while a description uses the item, even if the query is
  // replaced meanwhile.
  st.pclGarde = __pclRequete(st.sCle);
  st.nColonne = st.pclTable->nColonne(st.sRubrique, -1);
  // An unknown item of a known table is remembered too, with bItem false, so asking for it again
  // costs no new search.
  st.bItem = st.pclTable->bAItem(st.sRubrique);
  // The reference returned is to the recent slot, which another item may take over at the next
  // call; a caller that keeps the item has to copy the shared pointer, as the description does.
  return stRecente.pcl = m_mapRubriquesConnues.emplace(nHash, std::move(pcl))->second;
}

const std::u16string& CRQContexteSQLite::__sCleNom(const WCHAR* pszNom) {
  // most often the name of the last cursor found, which then is the key already
  if (bMemeNomMajuscules(m_sDernierCurseur, pszNom)) return m_sDernierCurseur;
  // The key is built in a member to reuse its memory. The reference returned is overwritten by the
  // next call with another name, so it is used at once or copied.
  m_sCleNom.assign(pszNom != nullptr ? pszNom : u"");
  MetEnMajuscules(m_sCleNom);
  return m_sCleNom;
}

BOOL CRQContexteSQLite::bRubriqueExiste(const WCHAR* pszNom, const WCHAR* pszRubrique) {
  __Reinitialise();
  const STRubriqueConnue* pst = __pclRubriqueConnue(pszNom, pszRubrique).get();
  // An unknown file or item gives FALSE without an error, whereas pclGetDescriptionRubrique sets
  // one for the same names.
  return pst != nullptr && pst->bItem;
}

IRQDescriptionRubrique* CRQContexteSQLite::pclGetDescriptionRubrique(const WCHAR* pszNom, const WCHAR* pszRubrique) {
  __Reinitialise();
  const std::shared_ptr<const STRubriqueConnue>& pcl = __pclRubriqueConnue(pszNom, pszRubrique);
  if (pcl == nullptr) {
    __pclTable(sTexte(pszNom));  // gives the reason
    return nullptr;
  }
  if (!pcl->bItem) {
    Erreur(SQLITE_NOTFOUND, u"Unknown item " + pcl->sNom + u"." + pcl->sRubrique);
    return nullptr;
  }
  return CDescriptionRubriqueSQLite::pclCree(this, pcl);
}

IRQDescriptionFichier* CRQContexteSQLite::pclGetDescriptionFichier(const WCHAR* pszNom) {
  __Reinitialise();
  const STTableSQL* pclTable = __pclTable(sTexte(pszNom));
  if (pclTable == nullptr) return nullptr;
  return new CDescriptionFichierSQLite(pclTable);
}

BOOL CRQContexteSQLite::bGetInfoFichier(const WCHAR* pszFichier, int, int nInfo, STValeurRQ* pstValeur) {
  __Reinitialise();
  const STTableSQL* pclTable = __pclTable(sTexte(pszFichier));
  if (pclTable == nullptr) return FALSE;
  *pstValeur = STValeurRQ{};
  switch (nInfo) {
    case eINFO_IDENTITE:
      // The type is written only when the text was: if the write fails, the comma expression is
      // not reached.
      return !VALEUR_bEchec(VALEUR_nEcritTexte(sMajuscules(pclTable->sNom), pstValeur->abZone, TYPE_DSTRW)) &&
             (pstValeur->wType = TYPE_DSTRW, true);
    case eINFO_GENRE: {
      // a table without any key can only be read whole, by record number
      bool bCle = false;
      for (const auto& c : pclTable->aColonnes) bCle = bCle || c.bCle;
      // The order decides. A view comes first; then a WITHOUT ROWID table, even one with keys,
      // because the table reads here go by rowid, which it lacks.
      const int32_t nGenre = pclTable->bVue          ? eGENRE_VUE
                             : pclTable->bSansNumero ? eGENRE_SANS_NUMERO
                             : bCle                  ? eGENRE_FICHIER
                                                     : eGENRE_TABLE_ENTIERE;
      Ecrit(pstValeur, TYPE_I4, nGenre);
      return TRUE;
    }
    case eINFO_NOM_LOGIQUE:
      pstValeur->wType = TYPE_DSTRW;
      return !VALEUR_bEchec(VALEUR_nEcritTexte(pclTable->sNom, pstValeur->abZone, TYPE_DSTRW));
    default: Erreur(SQLITE_MISUSE, u"Unknown data file property"); return FALSE;
  }
}

BOOL CRQContexteSQLite::bGetLiaisons(WCHAR** ppszTexte, const WCHAR* pszFichier, int, int, int) {
  __Reinitialise();
  *ppszTexte = nullptr;
  const STTableSQL* pclTable = __pclTable(sTexte(pszFichier));
  if (pclTable == nullptr) return FALSE;
  std::u16string s;
  for (const STTableSQL* pclAutre : m_pclBase->aTables()) {
    for (const auto& l : pclAutre->aLiens) {
      // Keeps the links that start from this table and those of other tables that point to it, so
      // a link between two other tables is passed over.
      if (pclAutre != pclTable && !CBaseSQLite::bEgalSansCasse(l.sParent, pclTable->sNom)) continue;
      // One line per link, with an empty third field: a foreign key of Orders on Clients gives
      // "Orders", "ClientId", "", "Clients" and "Id", parted by tabs and ended by a line feed.
      s += pclAutre->sNom + u"\t" + l.sColonne + u"\t\t" + l.sParent + u"\t" + l.sColonneParent + u"\n";
    }
  }
  // Allocated with new[] to match the delete[] in LibereTexte, which the caller has to use. A file
  // without links gives an empty text, not a null pointer.
  auto* psz = new WCHAR[s.size() + 1];
  std::memcpy(psz, s.c_str(), (s.size() + 1) * sizeof(WCHAR));
  *ppszTexte = psz;
  return TRUE;
}

void CRQContexteSQLite::LibereTexte(WCHAR* pszTexte) { delete[] pszTexte; }

int CRQContexteSQLite::nChargeMemo(const WCHAR* pszFichier, const WCHAR* pszRubrique, const void** ppDonnees,
                                   uint32_t* pnTaille) {
  __Reinitialise();
  const STTableSQL* pclTable = __pclTable(sTexte(pszFichier));
  if (pclTable == nullptr) return 0;
  const int nColonne = pclTable->nColonne(sTexte(pszRubrique), -1);
  if (nColonne < 0) {
    Erreur(SQLITE_NOTFOUND, u"Unknown item " + sTexte(pszFichier) + u"." + sTexte(pszRubrique));
    return 0;
  }
  const STValeurSQL* pst = pstValeurCourante(sTexte(pszFichier), nColonne);
  if (pst == nullptr) return 0;
  // A text is given as its UTF-16 bytes, so "ab" has a size of 4. A number or a NULL has no bytes
  // here and gives a size of 0. The data is in m_sMemo and lasts until the next memo is loaded.
  if (pst->nType == SQLITE_TEXT)
    m_sMemo.assign(reinterpret_cast<const char*>(pst->sTexte.data()), pst->sTexte.size() * 2);
  else
    m_sMemo = pst->sOctets;
  *ppDonnees = m_sMemo.data();
  *pnTaille = uint32_t(m_sMemo.size());
  return 1;
}

int CRQContexteSQLite::nEnregistreMemo(const WCHAR* pszFichier, const WCHAR* pszRubrique, const void* pDonnees,
                                       uint32_t nOctets) {
  __Reinitialise();
  STCurseur* pst = __pclCurseur(pszFichier);
  if (pst == nullptr) return 0;
  const int nColonne = pst->pclTable->nColonne(sTexte(pszRubrique), -1);
  // Storing needs a current record in a real table: a view or a query result has no rowid for the
  // UPDATE to aim at.
  if (nColonne < 0 || pst->pclTable->bVue || pst->nNumero < 0) {
    Erreur(SQLITE_MISUSE, u"No record item to store the memo in");
    return 0;
  }
  // As this statement writes, pPrepare resets all the others, and a browse under way starts again
  // from the current record at its next step. The write joins the open transaction and is
  // committed when FinLecture ends it.
  sqlite3_stmt* pStmt = m_pclBase->pPrepare(u"UPDATE " + CBaseSQLite::sIdentifiant(pst->pclTable->sNom) + u" SET " +
                                            CBaseSQLite::sIdentifiant(pst->pclTable->aColonnes[size_t(nColonne)].sNom) +
                                            u" = ?1 WHERE rowid = ?2");
  if (pStmt == nullptr) return __bEchecSQL();
  sqlite3_bind_blob(pStmt, 1, pDonnees, int(nOctets), SQLITE_TRANSIENT);
  sqlite3_bind_int64(pStmt, 2, pst->nNumero);
  const int nPas = sqlite3_step(pStmt);
  sqlite3_reset(pStmt);
  if (nPas != SQLITE_DONE) return __bEchecSQL();
  // The row in memory still has the old content, so it is marked as not loaded and read again at
  // the next use.
  pst->bLigne = false;
  return 1;
}

void EnregistreRQManager(CVMPrincipal& clPrincipal, const std::string* psBaseDonnees, const int* pnAttenteMs) {
  // The function registered keeps the two pointers, not the values: the path and the wait are read
  // each time a context is made, so both have to outlive the registration, and a change applies to
  // the contexts made after it.
  clPrincipal.EnregistreProxy(
      IRQContexte::CLASSE, IRQContexte::MODULE,
      [psBaseDonnees, pnAttenteMs](int, uint32_t nVersionMin, int, CXError*) -> void* {
        // Gives nothing when the caller needs a newer interface than this one, or when no database
        // was set.
        if (nVersionMin > IRQContexte::VERSION || psBaseDonnees->empty()) return nullptr;
        // the context is made even when the file cannot be opened: each request then fails with
        // the reason, which reaches the report's caller through the layer's last error
        return static_cast<IRQContexte*>(CRQContexteSQLite::pclContexte(
            *psBaseDonnees, pnAttenteMs != nullptr ? *pnAttenteMs : CBaseSQLite::ATTENTE_VERROU_MS));
      });
}

}  // namespace klvm
