// Free functions of the data sources: the factory, and the reading of items by name.
//
// Item names: parts separated by a tab, names inside a part by "."; the first part names the item
// (file.item, or item alone), a second part file1.key1[.item1] a first link (the record of file1
// whose key1 equals the first item's value), a third part file2.key2[.item2] a second link from
// file1's item1. A name may end with "[n]", element n of an array item.
#pragma once
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "platform/win/WinTypes.h"

class CAny;
class CSource;
class CXError;
class IAddRefRelease;
class IEtatSource;
class IRQContexte;
class IRQDescriptionRubrique;
class ISourceEtat;

// A new source of the kind (one reference for the caller), or null when memory runs out or when
// the kind is one of those the library does not read yet (queries, table controls, text files,
// ODBC, bound values, hierarchical files).
ISourceEtat* SRC_pclCreeSource(int nTypeSource, IEtatSource* pclEtat, IRQContexte* pclContexte, const CAny* pclParametres);
ISourceEtat* SRC_pclCreeSourcePourEtat(IEtatSource* pclEtat, IRQContexte* pclContexte, const CAny* pclParametres);

BOOL SRC_bAnalyseNomRubrique(CSource* pclSource, const WCHAR* pszNom, CAny* pclValeur, BOOL bRestaure);
// The same walk, the final item read whole as a binary value.
BOOL SRC_bAnalyseNomMemo(CSource* pclSource, const WCHAR* pszNom, CAny* pclValeur, BOOL bRestaure);
// Mode 1: an image memo reads as binary. An item whose NULL indicator is set reads as the empty
// value and succeeds.
BOOL SRC_bLitValeurRubrique(int nMode, IRQDescriptionRubrique* pclDescription, CAny* pclValeur, int nIndice,
                            CXError* pclErreur);
// Cuts "[n]" off the name; the index is -1 without suffix. False for a suffix without "]".
BOOL SRC_nLitIndiceRubrique(CTString& clNom, int* pnIndice);
BOOL SRC_bLitRubriqueLiaison(CSource* pclSource, const WCHAR* pszFichier, const WCHAR* pszRubrique,
                             const WCHAR* pszFichierLie, const WCHAR* pszCleLiee);
// The description of the first part's item (one reference for the caller), or null.
IRQDescriptionRubrique* SRC_pclGetDescriptionRubrique(CSource* pclSource, const WCHAR* pszNom);
// The item of the current record read whole as a binary value.
BOOL SRC_bLitMemoBinaire(CSource* pclSource, const WCHAR* pszFichier, const WCHAR* pszRubrique, CAny* pclValeur);

// Whether the database layer says the item a one-part name designates ("item" alone naming the
// source's file) does not exist: a name that code or a dynamic text may mean otherwise is then
// not read, since reading an item its own file lacks fails the print. False without a context
// or for a linked name, which are read as they stand.
bool SRC_bRubriqueInconnue(ISourceEtat* pclSource, IRQContexte* pclContexte, const WCHAR* pszNom);

// The dotted names of one tab part: file, then the second and third names (empty when absent).
struct STNomRubrique {
  CTString sFichier;
  CTString sRubrique;
  CTString sTroisieme;
};
// Part nPartie (from 0) of a name; false when it is absent (empty).
bool SRC_bPartie(const WCHAR* pszNom, int nPartie, CTString& clSortie);
// Splits a part "a.b.c": one name alone is the item, without file.
void SRC_DecoupePartie(const CTString& clPartie, STNomRubrique& stSortie);

// --- the report's code in the host's VM -------------------------------------------------------------
// A name of the report's code for the report (its host variables, then its names); the VM's
// errors are dropped.
BOOL SRC_bEvalueNomVM(IEtatSource* pclEtat, const WCHAR* pszNom, CAny* pclValeur);
// An expression text, or a compiled procedure, evaluated for the report's current record; the
// VM's error goes to the component's error object.
BOOL SRC_bEvalueExpression(IEtatSource* pclEtat, const WCHAR* pszExpression, CAny* pclValeur);
BOOL SRC_bEvalueProcedure(IEtatSource* pclEtat, IAddRefRelease* pclProcedure, CAny* pclValeur);
// Compiles "RENVOYER " + the expression as the procedure of that name; the compiler's complaint
// raises 210048 ("ERR") or 210047 with the argument when bSignaleErreurs is set. The procedure
// replaces (and releases) what *ppclProcedure held.
BOOL SRC_bCompileExpressionTri(IEtatSource* pclEtat, const WCHAR* pszNomProcedure, const WCHAR* pszExpression,
                               BOOL bSignaleErreurs, int nArgumentErreur, IAddRefRelease** ppclProcedure);
