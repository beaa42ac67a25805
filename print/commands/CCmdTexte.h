// The text part shared by the commands that draw text: the list of lines the output laid out
// for the command (filled on the first search that needs it), searched by point or rectangle.
#pragma once
#include "print/commands/CRectLigneTexteCmd.h"
#include "print/commands/ICmdTexte.h"

class CCmd;
class COutput;

class CCmdTexte : public ICmdTexte {
 public:
  explicit CCmdTexte(CCmd* pclProprietaire) : m_pclProprietaire(pclProprietaire) {}
  CCmdTexte(const CCmdTexte&) = delete;
  CCmdTexte& operator=(const CCmdTexte&) = delete;

  int nReserve0() override { return 0; }
  const WCHAR* pGetTexte() override { return nullptr; }
  int nPositionEnIndice(const POINT& pt, CRectLigneTexteCmd** ppclLigne) override;
  CTabLignesTexteCmd* pGetLignes() override { return &m_tabLignes; }
  void GetRectangle(RECT* prc) override;

  CCmd* pGetProprietaire() const { return m_pclProprietaire; }

 protected:
  // For a command whose own part is built after this one.
  void SetProprietaire(CCmd* pclProprietaire) { m_pclProprietaire = pclProprietaire; }
  // Lets the output lay the lines out when there are none yet.
  void DisposeLignes(COutput* pclSortie, int nIdPolice);
  // Whether one of the lines meets the rectangle.
  BOOL bLigneDans(const RECT& rc) const;

  CCmd* m_pclProprietaire;
  CTabLignesTexteCmd m_tabLignes{20};
};
