// The stand-in host's database layer on SQLite: a data file is a table, an item a column, a key an
// index, a record number the row id, a link a foreign key; views are SQLite views read in their
// own order. Each file name has a cursor: its current record, browse key, range filters and
// past-the-end flag.
#pragma once
#include <array>
#include <atomic>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/lib/database/CBaseSQLite.h"

namespace klvm {

// A value of the library as SQLite binds and compares it (no value for a null or empty one).
STValeurSQL stDepuisValeur(const STValeurRQ& st);

class CVMPrincipal;

class CRQContexteSQLite final : public IRQContexte {
 public:
  // A context over the database file, or null with the reason (the file must exist).
  static CRQContexteSQLite* pclOuvre(const std::string& sChemin, std::u16string* psErreur,
                                     int nAttenteMs = CBaseSQLite::ATTENTE_VERROU_MS);
  // A context over the database file even when it cannot be opened: its requests then fail with
  // the reason.
  static CRQContexteSQLite* pclContexte(const std::string& sChemin, int nAttenteMs);

  uint32_t AddRef() override;
  uint32_t Release() override;
  const STErreurRQ* pclGetDerniereErreur() override { return &m_stErreur; }
  void OuvreContexteAppel(IVM* pclVM, int nIdAppel) override;
  void FermeContexteAppel() override;
  // A context of this layer that has read nothing yet moves to the database file of the one it
  // is bound to; another layer's context cannot be bound to.
  BOOL bLieContexte(IRQContexte* pclContexte) override;

  BOOL bLitPremier(const WCHAR* pszNom, const WCHAR* pszCle, int nOption) override;
  BOOL bLitSuivant(const WCHAR* pszNom, const WCHAR* pszCle, int nOption) override;
  BOOL bLitPrecedent(const WCHAR* pszNom, const WCHAR* pszCle, int nOption) override;
  BOOL bLitNumero(const WCHAR* pszFichier, int64_t nNumero, int nOption) override;
  BOOL bRechercheCle(const WCHAR* pszFichier, const WCHAR* pszCle, const STValeurRQ* pstValeur, int nOption) override;
  BOOL bHorsFichier(int* pnHors, const WCHAR* pszNom) override;
  BOOL bGetEtatEnregistrement(int* pnEtat, const WCHAR* pszFichier, int64_t nNumero) override;
  BOOL nGetNbEnregistrements(int* pnNombre, const WCHAR* pszNom, int nOption) override;
  BOOL nGetNumeroEnregistrement(int64_t* pnNumero, const WCHAR* pszFichier) override;

  BOOL bFiltreBornes(const WCHAR* pszFichier, const WCHAR* pszCle, const STValeurRQ* pstDebut,
                     const STValeurRQ* pstFin, int nOption) override;
  void AnnuleFiltre(const WCHAR* pszFichier, const WCHAR* pszCle) override;

  BOOL bSauveIdPosition(int* pnId, const WCHAR* pszFichier, const WCHAR* pszCle) override;
  BOOL bRestaureIdPosition(int nId, int nMode) override;
  void LiberePosition(int nId) override;

  BOOL bRubriqueExiste(const WCHAR* pszNom, const WCHAR* pszRubrique) override;
  IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR* pszNom, const WCHAR* pszRubrique) override;
  IRQDescriptionFichier* pclGetDescriptionFichier(const WCHAR* pszNom) override;
  BOOL bGetInfoFichier(const WCHAR* pszFichier, int nReserve, int nInfo, STValeurRQ* pstValeur) override;
  BOOL bGetLiaisons(WCHAR** ppszTexte, const WCHAR* pszFichier, int nA, int nB, int nOptions) override;
  void LibereTexte(WCHAR* pszTexte) override;

  int nChargeMemo(const WCHAR* pszFichier, const WCHAR* pszRubrique, const void** ppDonnees,
                  uint32_t* pnTaille) override;
  int nEnregistreMemo(const WCHAR* pszFichier, const WCHAR* pszRubrique, const void* pDonnees,
                      uint32_t nOctets) override;

  // Queries: named queries are rows of the table _Requetes (Nom, Texte: its SQL) or views; a
  // query may also be kept in a file (its SQL, UTF-8). A report's own query description is its
  // SQL in UTF-8. Either is one statement that only reads; the parameters are bound to ?1, ?2...
  // in order and a query that has more parameters than it is given is refused.
  static constexpr const char16_t* TABLE_REQUETES = u"_Requetes";
  BOOL bRequeteActive(const WCHAR* pszNom, int* pnActive) override;
  // The execution object the last run was given (not held).
  void* pGetExecution() const { return m_pExecution; }
  BOOL bExecuteRequete(void* pclExecution, const WCHAR* pszNom, const WCHAR* pszTexte, int nMode, int nOption,
                       int nParametres, const STValeurRQ* pstParametres) override;
  BOOL bExecuteRequeteEtat(void* pclExecution, const WCHAR* pszNom, const void* pDescription, uint32_t nOctets,
                           const WCHAR* pszTexte, int nMode, int nOption, int nParametres,
                           const STValeurRQ* pstParametres) override;
  void TermineRequete(const WCHAR* pszNom) override;
  void LibereRequete(const WCHAR* pszNom) override;
  BOOL bLitValeurCourante(const WCHAR* pszFichier, const WCHAR* pszRubrique, STValeurRQ* pstValeur,
                          int nIndice) override;
  IRQEtatRequete* pclSauveEtatRequete(const WCHAR* pszNom) override;
  BOOL bRestaureEtatRequete(const WCHAR* pszNom, IRQEtatRequete* pclEtat) override;
  size_t nGetNbRequetesActives() const { return m_mapRequetes.size(); }

  // What tests look at: open call brackets and saved positions not freed.
  int nGetProfondeurAppel() const { return m_nProfondeurAppel; }
  size_t nGetNbPositions() const { return m_mapPositions.size(); }

  // Whether the file of that name has a current record.
  bool bACourant(const std::u16string& sNom) const;
  // The current row's value of an item element, or null when there is no current record.
  const STValeurSQL* pstValeurCourante(const std::u16string& sNom, int nColonne);
  const STTableSQL* pclTable(const std::u16string& sNom) { return __pclTableNom(sNom); }
  std::vector<const STTableSQL*> aTables() { return m_pclBase->aTables(); }
  void Erreur(int nCode, const std::u16string& sMessage);

  // An item of a name as the caller wrote both: the table or query it is found in, its column
  // and whether the table has it. Kept from one read to the next until a query runs, ends or
  // comes back, or the schema's tables go: each of those changes what a name finds. An item's
  // description shares it.
 private:
  struct STCurseur;

 public:
  struct STRubriqueConnue {
    std::u16string sNom, sCle, sRubrique;  // sCle: the name in upper case
    const STTableSQL* pclTable = nullptr;
    std::shared_ptr<const void> pclGarde;  // a query's columns, null for a table
    int nColonne = -1;
    bool bItem = false;
    // the cursor its name found, while the queries are those it was found among
    mutable STCurseur* pclCurseur = nullptr;
    mutable uint64_t nRequetesCurseur = 0;
  };
  // The memory of an item's description: a caller reads record after record through a
  // description made and freed for each read, so the last one freed is kept for the next.
  void* pPrendMemoireDescription(size_t nTaille);
  void RendMemoireDescription(void* p);
  // The current row's value of an item's column, or null when there is no current record.
  const STValeurSQL* pstValeurCourante(const STRubriqueConnue& stRubrique, int nColonne);
  // Whether the file or query the item's name finds has a current record.
  bool bACourant(const STRubriqueConnue& stRubrique);

 private:
  struct STBornes {
    bool bDebut = false, bFin = false;
    STValeurSQL stDebut, stFin;
  };
  struct STCurseur {
    const STTableSQL* pclTable = nullptr;
    int64_t nNumero = -1;  // the row id (a view: the row's place from 1), -1 none
    bool bHors = false;
    int nColonneCle = -1;  // the browse key, -1 record-number order
    bool bLigne = false;   // aLigne holds the current row
    std::vector<STValeurSQL> aLigne;
    std::vector<std::vector<STValeurSQL>> aLignesVue;
    // A query's rows in the order of an item (nColonneOrdre; -1 their own): row indices and, for
    // each row, its place. A query's record number is its row's place in its own order, from 1.
    std::vector<size_t> aOrdre, aRang;
    int nColonneOrdre = -2;
    std::map<int, STBornes> mapBornes;  // by key column
    uint64_t nFiltres = 0;              // counts the changes of mapBornes
    // The statements of the last step along the cursor, with all they are made from: steps ask
    // for the same ones again and again, and a text is used only while each of these is equal,
    // so it is never stale.
    struct STTextesPas {
      std::u16string sTable, sColonne, sBornes;
      int nSens = -1, nColonne = -2;
      bool bNul = false;
      std::vector<std::u16string> aTextes;
    } stPas;
    // The cursor's own statements of those texts: a step leaves its statement on the row it gave.
    struct STFinalise {
      void operator()(sqlite3_stmt* p) const { sqlite3_finalize(p); }
    };
    std::unordered_map<std::u16string, std::unique_ptr<sqlite3_stmt, STFinalise>> mapRequetesPas;
    // The browse under way: the parts of stPas stepped in turn from the record it began at. The
    // next record the same way is the next row as long as the cursor is still on the row the
    // browse gave last, along the same key, under the same filters, in the same read.
    struct STParcours {
      int nSens = -1, nColonne = -2;  // nSens: the way it goes on (-1: none under way)
      bool bLie = false;               // its parts go from a record: ?1 its key, ?2 its number
      uint64_t nFiltres = 0, nLecture = 0;
      int64_t nNumero = -1;  // the record its last row gave
      int64_t nDepart = -1;  // the record it began at, and that record's key: what the parts are bound with
      STValeurSQL stCle;
      size_t nPartie = 0;
      sqlite3_stmt* pStmt = nullptr;  // the part being stepped, null before it is bound
    } stParcours;
  };
  struct STPosition {
    std::u16string sFichier;
    int64_t nNumero;
    bool bHors;
    int nColonneCle;
    std::map<int, STBornes> mapBornes;
  };
  enum eSENS { eSENS_PREMIER, eSENS_SUIVANT, eSENS_PRECEDENT };
  // One executed query: its columns, rows and cursor; a saved state shares it.
  struct STRequete {
    STTableSQL stTable;
    STCurseur stCurseur;
  };

  explicit CRQContexteSQLite(std::unique_ptr<CBaseSQLite> pclBase);
  ~CRQContexteSQLite();

  void __Reinitialise();
  STCurseur* __pclCurseur(const WCHAR* pszNom);
  // The table or view of a name; null with the reason: the file not opened, its schema not
  // read, or no such table.
  const STTableSQL* __pclTable(const std::u16string& sNom);
  // The browse key's column (-1 for none); false with the error for an unknown item.
  bool __bColonneCle(const STCurseur& st, const WCHAR* pszCle, int* pnColonne);
  BOOL __bLit(const WCHAR* pszNom, const WCHAR* pszCle, eSENS eSens);
  BOOL __bLitVue(STCurseur& st, eSENS eSens, int nColonne = -1);
  // The statements of a step along the key's column (-1: the record number), one after the other.
  const std::vector<std::u16string>& __aTextesPas(STCurseur& st, eSENS eSens, int nColonne);
  void __Ordonne(STCurseur& st, int nColonne);
  // The cursor of a name already read, or null.
  STCurseur* __pclCurseurExistant(const std::u16string& sNom);
  const STValeurSQL* __pstValeurCurseur(STCurseur* pst, const std::u16string& sNom, int nColonne);
  STCurseur* __pclCurseurRubrique(const STRubriqueConnue& stRubrique);
  // The active query's or the database's table or view of the name, or null.
  const STTableSQL* __pclTableNom(const std::u16string& sNom);
  std::shared_ptr<STRequete> __pclRequete(const std::u16string& sNom) const;
  // Null for a name no table or query has. The answer stays valid until the next call.
  const std::shared_ptr<const STRubriqueConnue>& __pclRubriqueConnue(const WCHAR* pszNom, const WCHAR* pszRubrique);
  // The name in upper case (the cursors' key), in a room kept from one call to the next; valid
  // until the next call.
  const std::u16string& __sCleNom(const WCHAR* pszNom);
  void __ChangeRequetes() { ++m_nGenerationRequetes; }
  BOOL __bExecuteSQL(const std::u16string& sNom, const std::string& sSQL, int nParametres,
                     const STValeurRQ* pstParametres);
  // The SQL of a named query (or of a view, or of a query file, whose name becomes psNom's).
  bool __bTexteRequete(std::u16string* psNom, std::string* psSQL);
  bool __bChargeLigne(STCurseur& st);
  // All the rows of a query or view of that name, within the settings' bounds; false with the error.
  bool __bLitLignes(sqlite3_stmt* pStmt, const std::u16string& sNom, std::vector<std::vector<STValeurSQL>>& aLignes);
  // Runs a statement that selects rowid, * and puts the cursor on its first row.
  BOOL __bPositionne(STCurseur& st, sqlite3_stmt* pStmt);
  // The statement's next row as the cursor's current record: SQLITE_ROW, SQLITE_DONE (the cursor
  // then has no record and is past the end) or the failure, the statement left as it is.
  int __nPasLigne(STCurseur& st, sqlite3_stmt* pStmt);
  // A browse from the current record (or from the start) along the key, then its first row.
  BOOL __bOuvreParcours(STCurseur& st, eSENS eSens, int nColonne);
  // The browse's next row, through its parts.
  BOOL __bPasParcours(STCurseur& st);
  bool __bParcoursSuit(const STCurseur& st, eSENS eSens, int nColonne) const;
  // The conditions of the file's range filters (parameters from ?3 on) and their binding.
  std::u16string __sBornes(const STCurseur& st) const;
  void __LieBornes(const STCurseur& st, sqlite3_stmt* pStmt) const;
  BOOL __bEchecSQL();

  std::atomic<uint32_t> m_nCompte{1};
  std::atomic<void*> m_pDescriptionLibre{nullptr};
  std::unique_ptr<CBaseSQLite> m_pclBase;
  STErreurRQ m_stErreur;
  std::u16string m_sMessage;
  std::map<std::u16string, STCurseur> m_mapCurseurs;  // by upper-case name
  std::u16string m_sDernierNom;
  std::map<int, STPosition> m_mapPositions;
  int m_nProchainePosition = 1;
  int m_nProfondeurAppel = 0;
  std::string m_sMemo;
  // by upper-case name; each change calls __ChangeRequetes
  std::map<std::u16string, std::shared_ptr<STRequete>> m_mapRequetes;
  uint64_t m_nGenerationRequetes = 0;
  // by a hash of the name and the item as written; names alike in hash are told apart by the names
  std::unordered_multimap<uint64_t, std::shared_ptr<const STRubriqueConnue>> m_mapRubriquesConnues;
  // the last ones found, by the address of the item's text as the caller gave it
  struct STRubriqueRecente {
    const WCHAR* pszRubrique = nullptr;
    std::shared_ptr<const STRubriqueConnue> pcl;
  };
  std::array<STRubriqueRecente, 16> m_aRubriquesRecentes;
  std::u16string m_sCleNom;  // __sCleNom's room
  // The last cursor __pclCurseurExistant found, by name, and the generation of the queries it was
  // found in: a file's cursor is never removed, and a query's goes only with a change of the
  // queries, which also may give the name to a query instead of the file.
  std::u16string m_sDernierCurseur;
  STCurseur* m_pclDernierCurseur = nullptr;
  uint64_t m_nRequetesDernierCurseur = 0;
  uint64_t m_nRequetesConnues = 0, m_nSchemaConnu = 0;  // the generations the kept items hold for
  void* m_pExecution = nullptr;
};

// Registers the proxy "RQManager": each request opens a new context over the database file that
// the host's setting names at that moment (empty: no database, the request fails); a lock is
// waited for as long as the other setting says (null: the default).
void EnregistreRQManager(CVMPrincipal& clPrincipal, const std::string* psBaseDonnees,
                         const int* pnAttenteMs = nullptr);

}  // namespace klvm
