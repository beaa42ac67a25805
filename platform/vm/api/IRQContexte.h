// The host's database layer "RQManager" (kind 76, module 7; asked as a proxy with interface
// version 15 or below): one context per report, through which its data sources read data files,
// views and the items of their records.
//
// Names are UTF-16. A data file has a current record per file name; reads move it and set the
// file's past-the-end flag when they leave the records. A key item orders a read; a null or empty
// key reads in record-number order. After a failure the caller reads the last error: level 1
// means no error, and a read that found no record (an empty file, the end of the records, a key
// value that no record holds) fails at level 1 with the past-the-end flag set.
//
// Values cross as a type code and a value area (what a typed value of the library embeds): texts
// and binaries are host strings made with the host's allocator, and whoever receives a value owns
// what it holds. Every object handed out comes with one reference for the caller.
#pragma once
#include <cstdint>

#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinTypes.h"

class IVM;

struct STValeurRQ {
  uint16_t wType = 0;  // type code, with TYPEVALEUR_NULL for a NULL value
  alignas(8) uint8_t abZone[VALEUR_TAILLE_ZONE] = {};
};

// The last error of the layer; its texts stay the layer's until its next call.
struct STErreurRQ {
  uint32_t nNiveau = 1;  // 1 none, 2 warning, 3 error
  uint32_t nCode = 0;    // the layer's own code (the SQLite result code here)
  const WCHAR* pszMessage = u"";
};

// Storage of an item's value: how the layer keeps it.
class IRQStockage {
 public:
  enum : int { eSTOCKAGE_UNICODE = 2 };  // UTF-16 text: two bytes a character
  virtual int nGetGenre() = 0;
  virtual void Libere() = 0;

 protected:
  ~IRQStockage() = default;
};

// A key of a data file: how its text values compare.
class IRQDescriptionCle {
 public:
  // The three answers take the key part (-1: the whole key).
  virtual BOOL bSansCasse(int nPartie) = 0;
  virtual BOOL bSansPonctuation(int nPartie) = 0;
  virtual BOOL bSansAccents(int nPartie) = 0;
  virtual void Libere() = 0;

 protected:
  ~IRQDescriptionCle() = default;
};

class IRQDescriptionFichier {
 public:
  enum : int { eGENRE_REQUETE = 57 };  // an executed query: its records are read by number
  // The key whose key item is pszRubrique, or null.
  virtual IRQDescriptionCle* pclGetDescriptionCle(const WCHAR* pszRubrique) = 0;
  virtual void Libere() = 0;
  // The kind of what the name designates (eGENRE_REQUETE for a query), 0 when not said.
  virtual int nGetGenre() { return 0; }

 protected:
  ~IRQDescriptionFichier() = default;
};

// An item of a data file or a view; reading it gives its value in the current record.
class IRQDescriptionRubrique {
 public:
  enum : int { ePROPRIETE_NULL = 92 };  // answers a non-zero integer when the value is NULL
  // The value of element nIndice (from 1; -1 for a plain item) of the current record.
  virtual BOOL bLit(STValeurRQ* pstValeur, int nIndice) = 0;
  virtual int nGetType() = 0;    // the value's type code
  virtual int nGetTaille() = 0;  // in bytes (a text: its characters)
  virtual void Libere() = 0;
  virtual BOOL bEstCle() = 0;
  virtual BOOL bGetPropriete(int nIndice, int nPropriete, STValeurRQ* pstValeur) = 0;
  virtual IRQStockage* pclGetStockage() = 0;
  // The kind of value stored: the type code, or 30 (image), 28 (binary), 18 (text memo).
  virtual int nGetGenreStockage() = 0;
  // Whether a read now would find the item's value: its file has a current record.
  virtual BOOL bEstUtilisable() = 0;

 protected:
  ~IRQDescriptionRubrique() = default;
};

// A saved state of an executed query: its result and where its reads stand. Libere frees it.
class IRQEtatRequete {
 public:
  virtual void Libere() = 0;

 protected:
  ~IRQEtatRequete() = default;
};

class IRQContexte {
 public:
  static constexpr int GENRE = 76;
  static constexpr int MODULE = 7;
  static constexpr uint32_t VERSION = 15;
  static constexpr const WCHAR* CLASSE = u"RQManager";

  // Data file kinds (property 12): a file with keys, one without (read whole by record number), a
  // view, and a file whose records have no numbers.
  enum : int { eGENRE_FICHIER = 51, eGENRE_TABLE_ENTIERE = 56, eGENRE_VUE = 53, eGENRE_SANS_NUMERO = 52 };
  // Properties of bGetInfoFichier.
  enum : int { eINFO_IDENTITE = 0, eINFO_GENRE = 12, eINFO_NOM_LOGIQUE = 20 };
  // Restore modes of bRestaureIdPosition.
  // The file's range filters come back with the bounds and level modes.
  enum : int { eRESTAURE_ENTREE = 2, eRESTAURE_LIAISON = 4, eRESTAURE_BORNES = 8, eRESTAURE_NIVEAU = 10, eRESTAURE_SOURCE = 11 };
  static constexpr int OPTION_LECTURE = 128;

  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual const STErreurRQ* pclGetDerniereErreur() = 0;
  // A call bracket: what happens between the two runs for this VM and call.
  virtual void OuvreContexteAppel(IVM* pclVM, int nIdAppel) = 0;
  virtual void FermeContexteAppel() = 0;
  // Binds this new context to another (that of the report that prints this one as a part): it
  // then reads the data the other reads, with records, filters and positions of its own. FALSE
  // when it cannot be bound; the context is then of no use.
  virtual BOOL bLieContexte(IRQContexte* pclContexte) = 0;

  // --- reading records ---------------------------------------------------------------------------
  virtual BOOL bLitPremier(const WCHAR* pszNom, const WCHAR* pszCle, int nOption) = 0;
  virtual BOOL bLitSuivant(const WCHAR* pszNom, const WCHAR* pszCle, int nOption) = 0;
  virtual BOOL bLitPrecedent(const WCHAR* pszNom, const WCHAR* pszCle, int nOption) = 0;
  virtual BOOL bLitNumero(const WCHAR* pszFichier, int64_t nNumero, int nOption) = 0;
  // The first record, in key order, whose key item equals the value.
  virtual BOOL bRechercheCle(const WCHAR* pszFichier, const WCHAR* pszCle, const STValeurRQ* pstValeur,
                             int nOption) = 0;
  // *pnHors non-zero: the last read of the name (null: of the last name read) left the records.
  virtual BOOL bHorsFichier(int* pnHors, const WCHAR* pszNom) = 0;
  // *pnEtat 1: record n exists.
  virtual BOOL bGetEtatEnregistrement(int* pnEtat, const WCHAR* pszFichier, int64_t nNumero) = 0;
  // The records a read of the name gives (under the range filter of its browse key, when set).
  virtual BOOL nGetNbEnregistrements(int* pnNombre, const WCHAR* pszNom, int nOption) = 0;
  // The current record's number, -1 when there is none.
  virtual BOOL nGetNumeroEnregistrement(int64_t* pnNumero, const WCHAR* pszFichier) = 0;

  // --- range filter ------------------------------------------------------------------------------
  // Reads of the file keep to the records whose key item lies from the start value to the end
  // value, both included (every filter of the file counts, whatever the browse key). An empty 8-bit text start, or an end of the one byte 0xFF, bounds
  // nothing on its side.
  virtual BOOL bFiltreBornes(const WCHAR* pszFichier, const WCHAR* pszCle, const STValeurRQ* pstDebut,
                             const STValeurRQ* pstFin, int nOption) = 0;
  virtual void AnnuleFiltre(const WCHAR* pszFichier, const WCHAR* pszCle) = 0;

  // --- saved positions ---------------------------------------------------------------------------
  // The file's current record and browse key under a new id.
  virtual BOOL bSauveIdPosition(int* pnId, const WCHAR* pszFichier, const WCHAR* pszCle) = 0;
  // Puts the file back on the saved record and browse key; the id stays valid.
  virtual BOOL bRestaureIdPosition(int nId, int nMode) = 0;
  virtual void LiberePosition(int nId) = 0;

  // --- descriptions --------------------------------------------------------------------------------
  virtual BOOL bRubriqueExiste(const WCHAR* pszNom, const WCHAR* pszRubrique) = 0;
  virtual IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR* pszNom, const WCHAR* pszRubrique) = 0;
  virtual IRQDescriptionFichier* pclGetDescriptionFichier(const WCHAR* pszNom) = 0;
  virtual BOOL bGetInfoFichier(const WCHAR* pszFichier, int nReserve, int nInfo, STValeurRQ* pstValeur) = 0;
  // The links of a file, one line each ("\n"): file, item, -, linked file, linked item, tab
  // separated. The text goes back through LibereTexte.
  virtual BOOL bGetLiaisons(WCHAR** ppszTexte, const WCHAR* pszFichier, int nA, int nB, int nOptions) = 0;
  virtual void LibereTexte(WCHAR* pszTexte) = 0;

  // --- memos ---------------------------------------------------------------------------------------
  // The whole value of an item of the current record; the bytes stay the context's until its next
  // memo load. Non-zero on success.
  virtual int nChargeMemo(const WCHAR* pszFichier, const WCHAR* pszRubrique, const void** ppDonnees,
                          uint32_t* pnTaille) = 0;
  virtual int nEnregistreMemo(const WCHAR* pszFichier, const WCHAR* pszRubrique, const void* pDonnees,
                              uint32_t nOctets) = 0;

  // --- queries ---------------------------------------------------------------------------------------
  // An executed query is read by its name like a data file (its rows in the order it gives them;
  // along an item, in that item's order). Parameters are values, bound to the query's parameters
  // in order, never part of its text. The execution object, text and mode are the caller's words
  // for the host; a layer that needs none ignores them.
  // *pnActive non-zero: the query of that name has been executed and not ended.
  virtual BOOL bRequeteActive(const WCHAR* /*pszNom*/, int* pnActive) { return *pnActive = 0, FALSE; }
  // Runs the query known to the layer under that name (or kept in the file of that path: the
  // query then takes the file's name without folder and extension).
  virtual BOOL bExecuteRequete(void* /*pclExecution*/, const WCHAR* /*pszNom*/, const WCHAR* /*pszTexte*/,
                               int /*nMode*/, int /*nOption*/, int /*nParametres*/,
                               const STValeurRQ* /*pstParametres*/) {
    return FALSE;
  }
  // Runs the query a report describes itself (the description's bytes), under the name given.
  virtual BOOL bExecuteRequeteEtat(void* /*pclExecution*/, const WCHAR* /*pszNom*/, const void* /*pDescription*/,
                                   uint32_t /*nOctets*/, const WCHAR* /*pszTexte*/, int /*nMode*/, int /*nOption*/,
                                   int /*nParametres*/, const STValeurRQ* /*pstParametres*/) {
    return FALSE;
  }
  // Ends the query's run (its result goes); frees what the layer kept of it.
  virtual void TermineRequete(const WCHAR* /*pszNom*/) {}
  virtual void LibereRequete(const WCHAR* /*pszNom*/) {}
  // The item's value in the current record of the file or query (nIndice: element from 1, -1).
  virtual BOOL bLitValeurCourante(const WCHAR* /*pszFichier*/, const WCHAR* /*pszRubrique*/, STValeurRQ* /*pstValeur*/,
                                  int /*nIndice*/) {
    return FALSE;
  }
  // The query's state (one for the caller, freed by its Libere), or null when it is not active;
  // the restore makes that state the query's again.
  virtual IRQEtatRequete* pclSauveEtatRequete(const WCHAR* /*pszNom*/) { return nullptr; }
  virtual BOOL bRestaureEtatRequete(const WCHAR* /*pszNom*/, IRQEtatRequete* /*pclEtat*/) { return FALSE; }

 protected:
  ~IRQContexte() = default;
};
