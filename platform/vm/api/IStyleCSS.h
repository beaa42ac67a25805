// The counted CSS style record of an exported element as the page object sees it: a name and
// the property set, reached through pGetPseudoElement.
#pragma once
#include "platform/vm/api/IPseudoElementCSS.h"
#include "platform/win/WinTypes.h"

class IStyleCSS {
 public:
  virtual ULONG AddRef() = 0;
  virtual void vRelease() = 0;
  virtual int nReserve2() { return 0; }
  virtual int nReserve3() { return 0; }
  virtual int nReserve4() { return 0; }
  virtual int nReserve5() { return 0; }
  // The properties of both styles compared; 0 for a style without properties.
  virtual BOOL bCompare(IStyleCSS* pclAutre) = 0;
  virtual void vReserve7() {}
  virtual void vReinitialise() = 0;
  // A new style (one reference for the caller) with the same properties and no name; null when
  // memory is exhausted.
  virtual IStyleCSS* pclClone() = 0;
  virtual int nReserve10() { return 0; }
  virtual void vReserve11() {}
  virtual void vSetNom(const WCHAR* pszNom) = 0;  // null or empty empties the name
  virtual const WCHAR* pszGetNom() = 0;           // the empty text when there is none
  virtual BOOL bReserve14() { return TRUE; }
  // The properties for selector 0, null for any other; the flag is set to 1 either way.
  virtual IPseudoElementCSS* pGetPseudoElementEx(int nSelecteur, BOOL* pbTrouve) = 0;
  virtual int nReserve16() { return 0; }
  // The properties for selector 1, null for any other.
  virtual IPseudoElementCSS* pGetPseudoElement(int nSelecteur) = 0;
  virtual void vReserve18() {}

 protected:
  ~IStyleCSS() = default;
};
