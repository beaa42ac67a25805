// The runs of rich text a command drew: each run the output hands in is cached once (keyed by
// its rectangle and text) as a CCmdTexteRTF, whose lines the page searches then look at.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/containers/CHashStringToPtr.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/commands/CCmd.h"
#include "print/commands/CCmdTexte.h"

// A run of rich text as the output hands it in while drawing.
class ISourceTexteRTF {
 public:
  virtual const WCHAR* pszGetTexte() = 0;
  virtual int nReserve1() = 0;
  virtual int nReserve2() = 0;
  // Fills the description with the run's font.
  virtual void RemplitPolice(CDescPolice* pclDescription) = 0;
  // One position per character of the text, or null.
  virtual const int32_t* pGetPositions() = 0;

 protected:
  ~ISourceTexteRTF() = default;
};

class CCmdTexteRTF : public CCmdTexte, public CCmd {
 public:
  CCmdTexteRTF(ISourceTexteRTF* pclSource, const RECT& rc);

  const WCHAR* pGetTexte() override { return m_clTexte.pszGetTexte(); }
  // The run test: the first search lays the run's lines out like a text command's.
  ICmd* pChercheDansRectangle(COutput* pclSortie, IInfoDC* pclInfo, const RECT& rc, int nOccurrence) override;
  ICmdTexte* pGetCmdTexte() override { return this; }
  CFont* pGetPoliceCommande(ICmdManager* pclManager) override;

  const RECT& GetRect() const { return m_rc; }
  const std::vector<int32_t>& GetPositions() const { return m_tabPositions; }

 private:
  BOOL __bConstruitParametres(COutput* pclSortie, IInfoDC* pclInfo, int* pnIdPolice);

  RECT m_rc;
  CTString m_clTexte;
  CDescPolice m_clPolice;
  std::vector<int32_t> m_tabPositions;
  BOOL m_bParametres = FALSE;
};

class CCmdRTF {
 public:
  CCmdRTF() = default;
  CCmdRTF(const CCmdRTF&) = delete;
  CCmdRTF& operator=(const CCmdRTF&) = delete;

  // Adds the run unless one of the same rectangle and text is there already.
  void pCherche(ISourceTexteRTF* pclSource, const RECT& rc);
  // The cached run that is the n-th (from 0) to meet the rectangle, or null.
  ICmd* pChercheRun(COutput* pclSortie, IInfoDC* pclInfo, const RECT& rc, int nOccurrence);
  int nGetNbRuns() const { return m_tabRuns.nGetNombre(); }
  CCmdTexteRTF* pGetRun(int i) { return m_tabRuns[i]; }

  static void ConstruitCle(const WCHAR* pszTexte, const RECT& rc, CTString& clCle);

 private:
  CTTableauPtr_DeleteRCV<CCmdTexteRTF> m_tabRuns{20};
  // made at the first run: most commands draw none, and every queued command has this part
  std::unique_ptr<CHashStringToPtr> m_pclCles;
};
