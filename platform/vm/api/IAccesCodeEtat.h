// What the host's code of a report reaches of the report while the library has it evaluate a
// name, an expression or a procedure, or run a process: the names of the running report (the
// items of its source, its fields), its elements' properties, and the receivers the library
// names for results. The report component gives it (IKLLibrary::pclGetValeurIndice with
// INDICE_ACCES_CODE) to the host that keeps the component for the report module's kind (21).
//
// Values cross as STValeurHote: the empty type, TYPE_BOOL, TYPE_I4, TYPE_I8, TYPE_R8, or a text
// as TYPE_PSTRW whose pointer (at the start of the area) stays valid until the next call of the
// interface. Any other type reads as its text.
#pragma once
#include <cstdint>

#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinTypes.h"

class IAccesCodeEtat {
 public:
  static constexpr uint32_t INDICE_ACCES_CODE = 5;

  // Answers of nLitNom.
  enum : int {
    NOM_INCONNU = 0,  // the report has no such name
    NOM_VALEUR = 1,   // the value is in *pstSortie
    NOM_PREFIXE = 2,  // a file, the report or one of its blocks: the name is the start of a dotted one
  };
  // A name of the report the code of the object runs for (pclObjet: the facade the library gave
  // with SetObjetTraitement; null: the running report): an item of the running source ("item"
  // alone is an item of the source's file), then a field of the report.
  virtual int nLitNom(void* pclObjet, const WCHAR* pszNom, STValeurHote* pstSortie) = 0;
  // Stores the value in the report's field of that name (as code does: the field's value-set
  // mark is set); FALSE when the report has no such field.
  virtual BOOL bEcritChamp(void* pclObjet, const WCHAR* pszNom, const STValeurHote* pstValeur) = 0;
  // Property nPropriete of the report's element of that name (null or empty: the object
  // itself). FALSE, with the library's message in *ppszMessage, when it cannot be read or set.
  virtual BOOL bLitPropriete(void* pclObjet, const WCHAR* pszElement, uint32_t nPropriete, STValeurHote* pstSortie,
                             const WCHAR** ppszMessage) = 0;
  virtual BOOL bEcritPropriete(void* pclObjet, const WCHAR* pszElement, uint32_t nPropriete,
                               const STValeurHote* pstValeur, const WCHAR** ppszMessage) = 0;
  // Fills a receiver the library named (SetValeurRetour, the out value of nEvalueNom).
  virtual BOOL bEcritValeur(void* pclRecepteur, const STValeurHote* pstValeur) = 0;
  // Reads a value the library hands by address (IVM::bAjouteCode).
  virtual BOOL bLitValeur(const void* pclValeur, STValeurHote* pstSortie) = 0;

 protected:
  ~IAccesCodeEtat() = default;
};
