// The stored form of a font description: the 28 fixed bytes of the logical font, then the face
// name as a marked text (older records hold 32 raw bytes of the face in code page 1252).
#include <cstring>

#include "foundation/buffers/CZVBuffer.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinText.h"

namespace {
constexpr uint32_t TAILLE_FIXE = 28;
constexpr UINT CODE_PAGE_NOM = 1252;
}  // namespace

BOOL CZVBuffer::bLitLogFont(CZVBuffer& clBuffer, LOGFONTW* pLogFont) {
  if (!pLogFont) return FALSE;
  uint8_t abFixe[TAILLE_FIXE];
  if (!clBuffer.Lit(abFixe, TAILLE_FIXE)) return FALSE;
  std::memcpy(pLogFont, abFixe, TAILLE_FIXE);
  if (clBuffer.nLitTexteW(nullptr, -1, TEXTE_MARQUE, CODE_PAGE_NOM) >= 0)
    return clBuffer.nLitTexteW(pLogFont->lfFaceName, LF_FACESIZE, TEXTE_MARQUE, CODE_PAGE_NOM) >= 0;
  char abNom[LF_FACESIZE];
  std::memset(pLogFont->lfFaceName, 0, sizeof(pLogFont->lfFaceName));
  if (!clBuffer.Lit(abNom, LF_FACESIZE)) return FALSE;
  const void* pNul = std::memchr(abNom, 0, LF_FACESIZE);
  const int nOctets = pNul ? static_cast<int>(static_cast<const char*>(pNul) - abNom) : LF_FACESIZE;
  if (nOctets) MultiByteToWideChar(CODE_PAGE_NOM, 0, abNom, nOctets, pLogFont->lfFaceName, LF_FACESIZE - 1);
  pLogFont->lfFaceName[LF_FACESIZE - 1] = 0;
  return TRUE;
}

BOOL CZVBuffer::bEcritLogFont(CZVBuffer& clBuffer, const LOGFONTW* pLogFont) {
  if (!pLogFont) return FALSE;
  if (!clBuffer.Ecrit(pLogFont, TAILLE_FIXE)) return FALSE;
  // the face may fill its 32 units without a terminator
  WCHAR szNom[LF_FACESIZE + 1];
  std::memcpy(szNom, pLogFont->lfFaceName, sizeof(pLogFont->lfFaceName));
  szNom[LF_FACESIZE] = 0;
  clBuffer.EcritTexteFormat(szNom, TEXTE_MARQUE, CODE_PAGE_NOM);
  return TRUE;
}
