// A portable font description (face, size in points, style bits, angle, colour, character set)
// that the report model and the exports pass around and convert to and from a LOGFONTW.
#pragma once
#include <cstdint>

#include "foundation/objects/CZVUnknown.h"
#include "platform/win/WinGdi.h"

// Style bits shared by font descriptions and fonts.
enum : uint32_t {
  POLICE_DEFAUT = 1,  // no style bit set
  POLICE_SOULIGNE = 2,
  POLICE_ITALIQUE = 4,
  POLICE_GRAS = 8,
  POLICE_BARRE = 16,
};

class CDescPolice : public CZVUnknown {
 public:
  static constexpr int TAILLE_NOM = 32;  // units, the last one always NUL
  static constexpr uint32_t TAILLE_DESCRIPTION = 108;
  static constexpr int32_t COULEUR_AUCUNE = -3;

  CDescPolice();

  // At most 31 characters of the face are kept.
  void vSetNom(const WCHAR* pszNom);
  // Fills the description from a LOGFONTW at a resolution in dots per inch; answers
  // MulDiv(lfHeight, 72, resolution).
  int nDepuisLogFont(const LOGFONTW& lf, int nResolution, BOOL bRazCouleur);
  void vVersLogFont(LOGFONTW* plf, int nResolution) const;

  BYTE nGetJeuCaracteres() const { return static_cast<BYTE>(m_nJeuCaracteres & 0xFF); }
  void vSetJeuCaracteres(BYTE n) { m_nJeuCaracteres = (m_nJeuCaracteres & ~0xFFu) | n; }

  WCHAR m_szNom[TAILLE_NOM];
  uint32_t m_dwStyle = POLICE_DEFAUT;
  int32_t m_nTaille = 12;
  int32_t m_nAngle = 0;
  int32_t m_nCouleur = COULEUR_AUCUNE;
  uint32_t m_nTailleDescription = TAILLE_DESCRIPTION;
  uint32_t m_nJeuCaracteres = 1;  // DEFAULT_CHARSET in the low byte
  uint32_t m_anReserve[3] = {};
};
