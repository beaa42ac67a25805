// The print job as its commands see it: the outputs' fonts, and the search of a page's commands
// for the drawn text inside a rectangle.
#pragma once
#include "foundation/containers/CTTableau.h"
#include "platform/win/WinGdi.h"

class CDescPolice;
class CFont;
class ICmd;

class ICmdManager {
 public:
  virtual BOOL bRenvoieVrai() = 0;
  virtual int nRenvoieFaux() = 0;
  // Appends to the array the commands of the page (0-based index) whose drawn text meets the
  // rectangle (device units); answers how many were appended.
  virtual int nChercheCommandes(int nPage, const RECT& rc, CTTableau<ICmd*>& tabCommandes) = 0;
  virtual int nSortieOp6(int a, int b) = 0;
  virtual CFont* pGetPoliceCherchee(const CDescPolice* pclDescription) = 0;
  // The current output's font of that id, or null.
  virtual CFont* pGetPolice(int nId) = 0;
  // The current output's font for the description, added to the current and to the measuring
  // output when they do not hold it yet.
  virtual CFont* pGetPoliceSortie(const CDescPolice* pclDescription, BOOL bTemporaire) = 0;

 protected:
  ~ICmdManager() = default;
};
