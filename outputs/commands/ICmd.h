// A recorded command of the print job, as the job and the outputs see it. Plain commands answer
// 0 (null) to every question; the text-bearing commands answer with their text part.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class CFont;
class COutput;
class ICmdManager;
class ICmdTexte;
class IInfoDC;
class ISourceTexteRTF;

class ICmd {
 public:
  virtual int nReserve0() = 0;
  virtual int nReserve1() = 0;
  // The command, or the n-th of its parts (nOccurrence from 0), when one of its drawn text
  // lines meets the rectangle (device units); null for a plain command.
  virtual ICmd* pChercheDansRectangle(COutput* pclSortie, IInfoDC* pclInfo, const RECT& rc, int nOccurrence) = 0;
  // Its text part; null for a plain command.
  virtual ICmdTexte* pGetCmdTexte() = 0;
  // Makes sure the run of rich text the output drew is in the command's cache (nothing for a
  // command without one).
  virtual void pChercheTexteRTF(ISourceTexteRTF* pclSource, const RECT& rc) = 0;
  // The command's font object, obtained through the command manager; null for a plain command.
  virtual CFont* pGetPoliceCommande(ICmdManager* pclManager) = 0;
  virtual ~ICmd() = default;
};
