// What the host's code of a report reaches of it, answered for the report component: the names
// of the report an object's code runs for (items of the running source, then fields), its
// elements' properties, and the receivers the library names for results.
#pragma once
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/strings/CXYString.h"
#include "platform/vm/api/IAccesCodeEtat.h"

class CBigImpression;
class CEtatExe;
class CObjetAPCodeETA;

class CAccesCodeEtat final : public IAccesCodeEtat {
 public:
  // fnImpression: the component's current run (null when there is none).
  using PFN_Impression = CBigImpression* (*)(void* pContexte);
  CAccesCodeEtat(PFN_Impression pfnImpression, void* pContexte)
      : m_pfnImpression(pfnImpression), m_pContexte(pContexte) {}

  int nLitNom(void* pclObjet, const WCHAR* pszNom, STValeurHote* pstSortie) override;
  BOOL bEcritChamp(void* pclObjet, const WCHAR* pszNom, const STValeurHote* pstValeur) override;
  BOOL bLitPropriete(void* pclObjet, const WCHAR* pszElement, uint32_t nPropriete, STValeurHote* pstSortie,
                     const WCHAR** ppszMessage) override;
  BOOL bEcritPropriete(void* pclObjet, const WCHAR* pszElement, uint32_t nPropriete, const STValeurHote* pstValeur,
                       const WCHAR** ppszMessage) override;
  BOOL bEcritValeur(void* pclRecepteur, const STValeurHote* pstValeur) override;
  BOOL bLitValeur(const void* pclValeur, STValeurHote* pstSortie) override;

 private:
  // The report the object belongs to (the facade's object, or the object itself when it is a
  // report); without an object, the report of the current run's current printer.
  CEtatExe* __pclEtat(void* pclObjet) const;
  // The element the code names (empty: the object itself), or null.
  CObjetAPCodeETA* __pclElement(void* pclObjet, const WCHAR* pszElement) const;
  BOOL __bRefus(const WCHAR** ppszMessage);

  PFN_Impression m_pfnImpression;
  void* m_pContexte;
  CXYStringW m_sTexte;  // the text of the last value handed out
  CXError m_clErreur{&gstModuleDef};  // the refusal of the last property access
};
