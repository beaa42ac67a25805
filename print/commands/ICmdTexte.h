// The text part of a command that draws text: the rectangles of its drawn lines, which a viewer
// of the pages searches for the text under a point.
#pragma once
#include "foundation/containers/CTTableau.h"
#include "platform/win/WinGdi.h"

class CRectLigneTexteCmd;
using CTabLignesTexteCmd = CTTableauPtr_DeleteRCV<CRectLigneTexteCmd>;

class ICmdTexte {
 public:
  virtual int nReserve0() = 0;
  // The command's text, or null.
  virtual const WCHAR* pGetTexte() = 0;
  // The index in its line of the character under the point, with the line; -1 (no line) when
  // no character is there.
  virtual int nPositionEnIndice(const POINT& pt, CRectLigneTexteCmd** ppclLigne) = 0;
  virtual CTabLignesTexteCmd* pGetLignes() = 0;
  // The bounding rectangle of the drawn lines; all zero without lines.
  virtual void GetRectangle(RECT* prc) = 0;
  virtual ~ICmdTexte() = default;
};
