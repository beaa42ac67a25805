// A recorded command of the print job, as the job and the outputs see it. Plain commands answer
// 0 (null) to every question; the text-bearing commands answer with their text part.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CFont;
class ICmdManager;
struct STRectDouble;

class ICmd {
 public:
  virtual int nReserve0() = 0;
  virtual int nReserve1() = 0;
  // The command when one of its drawn text lines meets the rectangle; null for a plain command.
  virtual ICmd* pChercheDansRectangle(const STRectDouble* pstRect) = 0;
  // Its text part; null for a plain command.
  virtual ICmd* pGetCmdTexte() = 0;
  // Its cached RTF text; null for a plain command.
  virtual ICmd* pChercheTexteRTF(const WCHAR* pszCle) = 0;
  // The command's font object, obtained through the command manager; null for a plain command.
  virtual CFont* pGetPoliceCommande(ICmdManager* pclManager) = 0;
  virtual ~ICmd() = default;
};
