/*
 * Translates a portable font description to and from a LOGFONTW, turning device heights into
 * points and tenths of a degree into whole degrees. Both directions need the same resolution for a
 * size to survive the trip, apart from rounding. Face names go through one bounded copy that
 * leaves a terminated, zero-filled buffer, empty when the name is null.
 */
#include "outputs/fonts/CDescPolice.h"

#include <cstring>

#include "platform/win/WinMath.h"

namespace {

// Copies at most n - 1 units of a face; the rest of the buffer is zero.
void CopieNom(WCHAR* pszSortie, int n, const WCHAR* pszNom) {
  std::memset(pszSortie, 0, sizeof(WCHAR) * size_t(n));
  for (int i = 0; pszNom != nullptr && i < n - 1 && pszNom[i] != 0; ++i) pszSortie[i] = pszNom[i];
}

}  // namespace

CDescPolice::CDescPolice() { vSetNom(u"Arial"); }

void CDescPolice::vSetNom(const WCHAR* pszNom) { CopieNom(m_szNom, TAILLE_NOM, pszNom); }

int CDescPolice::nDepuisLogFont(const LOGFONTW& lf, int nResolution, BOOL bRazCouleur) {
  vSetNom(lf.lfFaceName);
  m_dwStyle = 0;
  if (lf.lfStrikeOut) m_dwStyle |= POLICE_BARRE;
  if (lf.lfUnderline) m_dwStyle |= POLICE_SOULIGNE;
  if (lf.lfItalic) m_dwStyle |= POLICE_ITALIQUE;
  if (lf.lfWeight >= 700) m_dwStyle |= POLICE_GRAS;
  // A negative lfHeight gives a positive size: -16 at 96 dots per inch is MulDiv(-16, 72, 96) =
  // -12, so the size is 12 and the answer -12.
  const int nPoints = MulDiv(lf.lfHeight, 72, nResolution);
  m_nTaille = -nPoints;
  vSetJeuCaracteres(lf.lfCharSet);
  if (bRazCouleur) m_nCouleur = 0;
  // The integer division drops the tenths: 455 becomes 45, which goes back as 450.
  m_nAngle = lf.lfOrientation / 10;
  return nPoints;
}

void CDescPolice::vVersLogFont(LOGFONTW* plf, int nResolution) const {
  std::memset(plf, 0, sizeof(*plf));
  plf->lfHeight = -MulDiv(m_nTaille, nResolution, 72);
  plf->lfEscapement = plf->lfOrientation = m_nAngle * 10;
  plf->lfWeight = (m_dwStyle & POLICE_GRAS) ? 700 : 400;
  plf->lfItalic = (m_dwStyle & POLICE_ITALIQUE) ? 1 : 0;
  plf->lfUnderline = (m_dwStyle & POLICE_SOULIGNE) ? 1 : 0;
  plf->lfStrikeOut = (m_dwStyle & POLICE_BARRE) ? 1 : 0;
  plf->lfCharSet = nGetJeuCaracteres();
  CopieNom(plf->lfFaceName, LF_FACESIZE, m_szNom);
}
