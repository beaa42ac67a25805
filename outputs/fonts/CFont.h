// The fonts of an output's font table. A font is identified by its id and stored under its key
// text, which is built from all its attributes (face, size, style bits, family, colour, angle,
// character set, temporary flag): fonts with the same attributes share one key, whatever their id.
#pragma once
#include <cstdint>

#include "foundation/objects/CZVUnknown.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "foundation/strings/CTString.h"
#include "outputs/fonts/CDescPolice.h"

class COutput;
class CPrinterFont;

// Width variants of a font: the average character width scaled by 60, 120 or 140 percent.
enum : uint32_t {
  POLICE_ETROITE = 256,
  POLICE_LARGE = 512,
  POLICE_TRES_LARGE = 1024,
  POLICE_VARIANTES_LARGEUR = POLICE_ETROITE | POLICE_LARGE | POLICE_TRES_LARGE,
};

// Pitch-and-family values a font keeps; any other becomes 0.
enum : int { FAMILLE_ROMAN = 16, FAMILLE_SWISS = 32, FAMILLE_MODERN = 48 };

class CFont : public CZVUnknown, public IAddRefRelease {
 public:
  enum : int { GENRE_FONT = 0, GENRE_PRINTER = 1 };
  static constexpr uint32_t OPTION_DEFAUT = 32768;
  static constexpr int POIDS = 400;

  CFont();  // empty: not valid
  CFont(int nId, int nTaille, uint32_t dwStyle, int nFamille, COLORREF nCouleur, int nAngle);
  CFont(int nId, int nTaille, uint32_t dwStyle, const WCHAR* pszNom, BOOL bTemporaire, COLORREF nCouleur, int nAngle,
        int nJeuCaracteres);
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;
  ~CFont() override = default;

  // Counting through the interface part (what the font table holds) and the object alike.
  uint32_t AddRef() override { return CZVUnknown::AddRef(); }
  uint32_t Release() override { return CZVUnknown::Release(); }

  virtual void* nGetHandle(COutput* pclSortie);
  virtual int nReserve3() { return 0; }
  // Drops the system resources the font caches (none in a plain font).
  virtual void vLibereRessources(int, int) {}
  virtual int nReserve5() { return 0; }
  // The font as a printer font, or null: asked for every field drawn, so a virtual answer
  // rather than a cast.
  virtual CPrinterFont* pclGetPoliceImprimante() { return nullptr; }

  // Every attribute but the key text; the copy is valid.
  void Copie(const CFont& clAutre);
  const WCHAR* nGetCleTexte();
  // "Arial" when the substitution flag is set and the caller asks for it, else the face.
  const WCHAR* pszGetNom(BOOL bSubstitution) const;

  static void __ConstruitCle(const WCHAR* pszNom, int nTaille, uint32_t dwStyle, int nFamille, COLORREF nCouleur,
                             int nAngle, int nJeuCaracteres, BOOL bTemporaire, CTString& clCle);
  static int nFamilleValide(int nFamille);

  BOOL m_bValide = 0;
  int32_t m_nId = 0;
  CTString m_clNom;
  int32_t m_nTaille = 0;
  uint32_t m_dwStyle = POLICE_DEFAUT;
  COLORREF m_nCouleur = 0;
  int32_t m_nAngle = 0;
  int32_t m_nPoids = 0;
  int32_t m_nFamille = 0;
  int32_t m_nGenre = GENRE_FONT;
  int32_t m_nJeuCaracteres = 0;
  BOOL m_bTemporaire = 0;
  uint32_t m_dwOption = OPTION_DEFAUT;
  CTString m_clCle;
  BOOL m_bSubstitution = 0;
};
