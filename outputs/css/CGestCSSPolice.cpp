// The font properties of a property set as a LOGFONTW or an HTML font description.
#include <cmath>
#include <cstring>

#include "foundation/text/TXT.h"
#include "outputs/css/CGestCSS.h"
#include "outputs/css/CSS.h"
#include "outputs/css/STPoliceHtml.h"
#include "platform/vm/api/IServicePolice.h"

namespace {

constexpr WCHAR s_szFaceSerif[] = u"Times New Roman";
constexpr WCHAR s_szFaceSansSerif[] = u"ms sans serif";
constexpr WCHAR s_szListeSansSerif[] = u"Microsoft sans serif,ms sans serif";
// The working copy of the family list, terminator included; a longer list is cut.
constexpr int LISTE_MAX = 200;
// The size in points that the HTML default size stands for.
constexpr double POINTS_DEFAUT_HTML = 12.0;

// LOGFONTW weights of the weight codes 1 to 13.
constexpr LONG s_anPoids[13] = {400, 700, 900, 200, 100, 200, 300, 400, 500, 600, 700, 800, 900};

void CopieFace(LOGFONTW& stLogFont, const WCHAR* pszFace) { TXT_nCopie(stLogFont.lfFaceName, LF_FACESIZE, pszFace, -1); }

}  // namespace

WCHAR CGestCSS::wGetTailleHtml() const {
  const double v = m_clTaillePolice.dValeur;
  double dPoints;
  switch (m_clTaillePolice.nUnite) {
    case UNITCSS_CM: dPoints = v * 72 / 2.54; break;
    case UNITCSS_MM: dPoints = v * 72 / 25.4; break;
    case UNITCSS_IN: dPoints = v * 72; break;
    case UNITCSS_PX: dPoints = v * 72 / 96; break;
    case UNITCSS_PT: dPoints = v; break;
    case UNITCSS_PC: dPoints = v * 12; break;
    // the relative units are the default size; a percentage is a share of it
    case UNITCSS_RELATIVE1:
    case UNITCSS_RELATIVE2: dPoints = POINTS_DEFAUT_HTML; break;
    case UNITCSS_POURCENT: dPoints = POINTS_DEFAUT_HTML * v / 100; break;
    default: return 0;
  }
  // any size beyond the largest threshold is size 7, so large values need not fit an int
  const double dTronque = std::trunc(dPoints);
  const int nPoints = std::fabs(dTronque) < 1e6 ? static_cast<int>(dTronque) : 1000000;
  return static_cast<WCHAR>(u'0' + CSS_nTailleHtml(nPoints));
}

BOOL CGestCSS::bGetPoliceHtml(STPoliceHtml* pstPolice) const {
  if (pstPolice == nullptr) return FALSE;
  STPoliceHtml& st = *pstPolice;
  st.szFace[0] = 0;
  if (!m_sFamillePolice.bEstVide()) TXT_nCopie(st.szFace, 201, m_sFamillePolice.pGetBuffer(), -1);
  st.szFace[200] = 0;

  st.szTaille[0] = 0;
  st.szTaille[1] = 0;
  const int nUnite = m_clTaillePolice.nUnite;
  if (nUnite >= UNITCSS_TAILLE1 && nUnite <= UNITCSS_TAILLE7) {
    st.szTaille[0] = static_cast<WCHAR>(u'1' + (nUnite - UNITCSS_TAILLE1));
  } else if (nUnite == UNITCSS_PLUSGRAND || nUnite == UNITCSS_PLUSPETIT) {
    st.szTaille[0] = nUnite == UNITCSS_PLUSGRAND ? u'+' : u'-';
    st.szTaille[1] = u'1';
  } else if (nUnite != UNITCSS_AUCUNE) {
    st.szTaille[0] = wGetTailleHtml();
  }
  st.szTaille[2] = 0;

  st.bGras = m_nGraisse == 2;
  st.bItalique = m_nStylePolice == 2;
  st.nSouligne = m_nDecoration & 2;
  st.nBarre = m_nDecoration & 8;
  st.nJeuCaracteres = static_cast<BYTE>(m_nJeuCaracteres & 0xFF);
  return TRUE;
}

namespace {

// Style, decoration, weight and character set, the same for both conversions.
void AppliqueStyles(LOGFONTW& stLogFont, int nStyle, int nDecoration, int nGraisse, int nJeuCaracteres) {
  if (nStyle != 0) stLogFont.lfItalic = nStyle != 1;
  if (nDecoration != 0) {
    stLogFont.lfUnderline = (nDecoration & 2) != 0;
    stLogFont.lfStrikeOut = (nDecoration & 8) != 0;
  }
  if (nGraisse >= 1 && nGraisse <= 13) stLogFont.lfWeight = s_anPoids[nGraisse - 1];
  stLogFont.lfCharSet = static_cast<BYTE>(nJeuCaracteres & 0xFF);
}

// Cuts the working copy into faces and returns the first whose font the service realises under
// that very name (case aside), copied into the LOGFONTW.
bool bChercheFace(LOGFONTW& stLogFont, const WCHAR* pszListe, IPoliceTest& clPolice) {
  WCHAR szListe[LISTE_MAX];
  TXT_nCopie(szListe, LISTE_MAX, pszListe, -1);
  WCHAR* pszFace = szListe;
  for (bool bFin = false; !bFin;) {
    WCHAR* pszSuite = pszFace;
    while (*pszSuite != 0 && *pszSuite != u',') ++pszSuite;
    bFin = *pszSuite == 0;
    *pszSuite = 0;
    TXT_SupprimeEspacesBords(pszFace);
    TXT_SupprimeCaracteresBords(pszFace, u'\'');
    TXT_SupprimeEspacesBords(pszFace);
    if (*pszFace != 0) {
      CopieFace(stLogFont, pszFace);
      clPolice.vSetLogFont(&stLogFont);
      if (CSS_bEgalSansCasse(clPolice.pszGetNomFace(0), stLogFont.lfFaceName)) return true;
    }
    pszFace = pszSuite + 1;
  }
  return false;
}

}  // namespace

void CGestCSS::vVersLogFontDefaut(LOGFONTW* pstLogFont, BOOL bSerif) const {
  if (pstLogFont == nullptr) return;
  LOGFONTW& st = *pstLogFont;
  std::memset(&st, 0, sizeof(st));
  CopieFace(st, bSerif ? s_szFaceSerif : s_szFaceSansSerif);
  st.lfHeight = CSS_nTaillePoliceEnPoints(m_clTaillePolice.nUnite, bSerif, m_clTaillePolice.dValeur);
  AppliqueStyles(st, m_nStylePolice, m_nDecoration, m_nGraisse, m_nJeuCaracteres);
}

void CGestCSS::vVersLogFont(LOGFONTW* pstLogFont, BOOL bSerif, IServicePolice* pclService) const {
  if (pstLogFont == nullptr) return;
  LOGFONTW& st = *pstLogFont;
  std::memset(&st, 0, sizeof(st));
  st.lfHeight = CSS_nTaillePoliceEnPoints(m_clTaillePolice.nUnite, bSerif, m_clTaillePolice.dValeur);
  const WCHAR* pszListe = m_sFamillePolice.bEstVide() ? (bSerif ? s_szFaceSerif : s_szListeSansSerif)
                                                      : m_sFamillePolice.pGetBuffer();
  // without a font object no face can be checked, so the default face is taken
  IPoliceTest* pclPolice = pclService != nullptr ? pclService->pclCreePoliceTest() : nullptr;
  const bool bTrouve = pclPolice != nullptr && bChercheFace(st, pszListe, *pclPolice);
  if (!bTrouve) CopieFace(st, bSerif ? s_szFaceSerif : s_szFaceSansSerif);
  if (pclPolice != nullptr) pclPolice->Release();
  AppliqueStyles(st, m_nStylePolice, m_nDecoration, m_nGraisse, m_nJeuCaracteres);
}
