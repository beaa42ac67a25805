// A recording output for the parser tests: a text is 10 mm wide per character and 20 mm high,
// millimetres convert to units by a factor per axis, and drawings are kept.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "outputs/justification/IContenuParseur.h"
#include "outputs/justification/ISortieParseur.h"

// Lets the tests compare a recorded rectangle with an expected one in a single check, edge by
// edge.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// GoogleTest uses this operator to print the edges when a comparison of rectangles fails.
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

// Also checks the locking protocol: a text must be drawn between DebutSynchroJob and
// FinSynchroJob, and locks must not nest. A breach fails the running test.
class CSortieEssai : public ISortieParseur {
 public:
  struct Dessin {
    std::u16string sTexte;
    RECT rect;
    int nPasses;
  };
  int nGetMargeGauche() override { return nMargeGauche; }
  int nGetMargeHaut() override { return nMargeHaut; }
  // Axis 1 takes the horizontal factor and any other value the vertical one. The cast cuts the
  // fraction off: 18.52 at factor 1 gives 18.
  int nMmVersUnite(int nAxe, double dMm) override { return static_cast<int>(dMm * (nAxe == 1 ? dEchelleX : dEchelleY)); }
  double dMesureTexteUtile(LPCWSTR psz, BOOL bLargeur, int nPolice) override {
    nDernierePolice = nPolice;
    // The width counts UTF-16 units, spaces included, so "aa bb" gives 50. The height is 20 even
    // for an empty text.
    return bLargeur ? 10.0 * std::u16string(psz).size() : 20.0;
  }
  void vSetModeSurface(int nMode) override { nModeSurface = nMode; }
  void vActiveModeHtml() override { ++nModeHtml; }
  void vDesactiveModeHtml() override { --nModeHtml; }
  int nGetTypeSortie() override { return nType; }
  void vDessineElementTexte(IElementParseurTexte* pTexte, const RECT* pRect, int nPasses) override {
    EXPECT_TRUE(bDansVerrou);
    // Text and rectangle are copied, so the record stays valid after the parser and its elements
    // are gone.
    aDessins.push_back({pTexte->pGetTexte(), *pRect, nPasses});
  }
  void vDessineImageContenu(void*, const RECT*, const RECT*) override {}
  void vDessineCadreStyle(void*, const RECT*) override {}
  void vDessineFondStyle(void*, const RECT*) override {}
  void DebutSynchroJob() override {
    EXPECT_FALSE(bDansVerrou);
    bDansVerrou = true;
    // Counts locks taken and is not lowered on release, unlike the flag.
    ++nVerrous;
  }
  void FinSynchroJob() override { bDansVerrou = false; }
  int nGetNbPassesJob() override { return 1; }
  // Describes its fonts only when given one; otherwise answers as an output that cannot tell.
  void vGetLogFont(int nPolice, LOGFONTW* plf, int* pnResolution) override {
    ++nRequetesPolice;
    nPoliceDemandee = nPolice;
    // The request is recorded before this choice, so tests can count it even when the base class
    // answers.
    if (pPolice == nullptr) return ISortieParseur::vGetLogFont(nPolice, plf, pnResolution);
    *plf = *pPolice;
    *pnResolution = nResolution;
  }

  // The default type 9 differs from the 1 that gives printer behaviour, so a test must ask for
  // that explicitly.
  int nMargeGauche = 0, nMargeHaut = 0, nType = 9, nModeSurface = 0, nModeHtml = 0, nVerrous = 0;
  int nDernierePolice = 0;
  const LOGFONTW* pPolice = nullptr;
  int nResolution = 96, nRequetesPolice = 0, nPoliceDemandee = 0;
  double dEchelleX = 1.0, dEchelleY = 1.0;
  bool bDansVerrou = false;
  std::vector<Dessin> aDessins;
};

// Holds the caller's pointers without copying, so the texts must outlive their use. Null stands
// for a text that is absent.
class CContenuEssai : public IContenuParseur {
 public:
  const char* pszGetHtmlA() override { return pszHtmlA; }
  const WCHAR* pszGetHtmlW() override { return pszHtmlW; }
  const char* pszGetRtf() override { return pszRtf; }
  const WCHAR* pszGetTexte() override { return pszTexte; }
  int nGetPolice() override { return nPolice; }
  int nGetCadrageVertical() override { return nCadrage; }
  double dGetLargeurMm() override { return dLargeur; }
  double dGetHauteurMm() override { return dHauteur; }
  // Overwrites the very sizes the getters return, so a test can read back the box that a drawing
  // has set.
  void SetBoiteMm(double l, double h) override {
    dLargeur = l;
    dHauteur = h;
  }
  const char* pszHtmlA = nullptr;
  const WCHAR* pszHtmlW = nullptr;
  const char* pszRtf = nullptr;
  const WCHAR* pszTexte = nullptr;
  int nPolice = -1, nCadrage = 4;
  double dLargeur = 0.0, dHauteur = 0.0;
};
