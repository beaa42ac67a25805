// The font of the printer family: it also makes the drawing font of the host surface and keeps it
// for the size it was made for.
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>

#include "outputs/fonts/CFont.h"
#include "platform/win/WinGdi.h"

class COutputDC;
class IPoliceHote;

class CPrinterFont : public CFont {
 public:
  CPrinterFont();
  CPrinterFont(int nId, int nTaille, uint32_t dwStyle, int nFamille, COLORREF nCouleur, int nAngle);
  CPrinterFont(int nId, int nTaille, uint32_t dwStyle, const WCHAR* pszNom, BOOL bTemporaire, COLORREF nCouleur,
               int nAngle, int nJeuCaracteres);
  // Bound to a surface: angle 0, character set 1; the two words are not read.
  CPrinterFont(int nId, COutputDC* pclSurface, int a, int b, const WCHAR* pszNom, BOOL bTemporaire, int nTaille,
               uint32_t dwStyle, COLORREF nCouleur);
  ~CPrinterFont() override;

  void* nGetHandle(COutput* pclSortie) override;
  // Drops the drawing font; the caller holds the locks it needs.
  void vLibereRessources(int, int) override;
  int nReserve5() override { return 0; }
  CPrinterFont* pclGetPoliceImprimante() final { return this; }
  virtual BOOL bGetOption() const { return (m_dwOption & 1) != 0; }

  // The drawing font for the surface's point size and the width (0 the font's own), made on first
  // use and whenever the size changes; the font keeps it (no reference for the caller). Takes the
  // output's lock, then the font's.
  IPoliceHote* pGetPoliceSysteme(COutput* pclSortie, COutputDC* pclSurface, int nLargeur);
  void SetMetriques(const TEXTMETRICW& tm);
  BOOL bGetMetriques(TEXTMETRICW* ptm);

  // The measure of a line of this font in a box on a surface, kept with the drawing font it was
  // made with: a new drawing font (a change of size) or vLibereRessources drops it, so it is never
  // older than the font it measures. The caller holds the font's lock.
  bool bLigneGardee(const COutputDC* pclSurface, const RECT& rc, int32_t anTaille[2], int32_t* pnPlaces) const;
  void GardeLigne(const COutputDC* pclSurface, const RECT& rc, const int32_t anTaille[2], int32_t nPlaces);

  void SetSurface(COutputDC* pclSurface) { m_pclSurface = pclSurface; }
  COutputDC* pGetSurface() const { return m_pclSurface; }
  std::recursive_mutex& GetVerrou() { return m_csPolice; }

 private:
  COutputDC* m_pclSurface = nullptr;
  IPoliceHote* m_pclPoliceSysteme = nullptr;
  int m_nHauteurCache = 0;
  int m_nLargeurCache = 0;
  TEXTMETRICW m_tm{};
  BOOL m_bMetriques = 0;
  struct STLigne {
    const COutputDC* pclSurface = nullptr;
    RECT rc{};
    int32_t anTaille[2] = {};
    int32_t nPlaces = 0;
  };
  std::optional<STLigne> m_stLigne;
  std::recursive_mutex m_csPolice;
};

// A new drawing font for the font at the height and width in device units, made on the output's
// page surface; the width variants of the style bits apply when no width is given.
IPoliceHote* PRN_pCreePoliceSysteme(COutput* pclSortie, CPrinterFont* pclPolice, int nHauteur, int nLargeur);

// Marks the font as substituted when the host, asked on the output's page surface, gives another
// face than the font's own for it. A font without a face, or a host that cannot tell, is left as
// it is.
void PRN_MarqueSubstitution(COutput* pclSortie, CPrinterFont& clPolice);
