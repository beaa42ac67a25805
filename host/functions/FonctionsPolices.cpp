// Fonts (functions 1, 2 and 26): creating a font under the program's id from a face name or a
// family number, selecting the current font by id or by description (the result is the in-text
// sequence that changes to it), and a font bound to the drawing surface.
#include "foundation/strings/CTString.h"
#include "host/functions/AppelsImpression.h"
#include "host/functions/CorpsDessin.h"
#include "host/stubs/CorpsModule9.h"

namespace {

// Function 1: a face name goes to the face-name creation, a number to the family creation; the
// fifth value and the angle are 0 when the syntax lacks them.
BOOL nCreePoliceNom5(IKLLibrary* p, INT nId, INT nTaille, INT nStyle, const WCHAR* pszNom, INT e, INT nAngle) {
  return FCT_rImpression(p).nCreePoliceNom(nId, nTaille, nStyle, FCT_pszTexte(pszNom), e, nAngle);
}
BOOL nCreePoliceNom3(IKLLibrary* p, INT nId, INT nTaille, INT nStyle, const WCHAR* pszNom, INT e) {
  return nCreePoliceNom5(p, nId, nTaille, nStyle, pszNom, e, 0);
}
BOOL nCreePoliceNom(IKLLibrary* p, INT nId, INT nTaille, INT nStyle, const WCHAR* pszNom) {
  return nCreePoliceNom5(p, nId, nTaille, nStyle, pszNom, 0, 0);
}
BOOL nCreePoliceNom6(IKLLibrary* p, INT nId, INT nTaille, INT nStyle, INT nFamille, INT e, INT nAngle) {
  return FCT_rImpression(p).nCreePolice(nId, nTaille, nStyle, nFamille, e, nAngle);
}
BOOL nCreePoliceNom4(IKLLibrary* p, INT nId, INT nTaille, INT nStyle, INT nFamille, INT e) {
  return nCreePoliceNom6(p, nId, nTaille, nStyle, nFamille, e, 0);
}
BOOL nCreePoliceNom2(IKLLibrary* p, INT nId, INT nTaille, INT nStyle, INT nFamille) {
  return nCreePoliceNom6(p, nId, nTaille, nStyle, nFamille, 0, 0);
}

// Function 2: the sequence is returned whether or not the font was selected.
CXYString<WCHAR> bSelectPolice2(IKLLibrary* p, INT nId, BOOL bSelectionne) {
  IImpression& clImpression = FCT_rImpression(p);
  if (bSelectionne) clImpression.bSelectPolice(nId);
  CTString clSequence;
  return CCompoPrn::ChaineResultat(CCompoPrn::pclDe(p)->pclGetInterfComposante()->pFormateSequencePolice(clSequence, nId));
}
CXYString<WCHAR> bSelectPolice(IKLLibrary* p, INT nId) { return bSelectPolice2(p, nId, TRUE); }
CXYString<WCHAR> bSelectPolice4(IKLLibrary* p, const STPolice* pstPolice, BOOL bSelectionne) {
  IInterfPrnComposante& cl = FCT_rInterf(p);
  if (bSelectionne) cl.bSelectPoliceLogFont(pstPolice);
  CTString clSequence;
  return CCompoPrn::ChaineResultat(cl.pFormateSequencePoliceDesc(clSequence, pstPolice));
}
CXYString<WCHAR> bSelectPolice3(IKLLibrary* p, const STPolice* pstPolice) { return bSelectPolice4(p, pstPolice, TRUE); }

// Function 26: the values after the id go to the output unchanged; 1, no face, 0, 1, 0 when
// the syntax lacks them.
INT nCreePoliceSurface6(IKLLibrary* p, INT nId, INT a, const WCHAR* pszNom, INT b, INT c, INT d) {
  return FCT_rImpression(p).nCreePoliceSurface(nId, a, pszNom, b, c, d);
}
INT nCreePoliceSurface5(IKLLibrary* p, INT nId, INT a, const WCHAR* pszNom, INT b, INT c) {
  return nCreePoliceSurface6(p, nId, a, pszNom, b, c, 0);
}
INT nCreePoliceSurface4(IKLLibrary* p, INT nId, INT a, const WCHAR* pszNom, INT b) {
  return nCreePoliceSurface6(p, nId, a, pszNom, b, 1, 0);
}
INT nCreePoliceSurface3(IKLLibrary* p, INT nId, INT a, const WCHAR* pszNom) {
  return nCreePoliceSurface6(p, nId, a, pszNom, 0, 1, 0);
}
INT nCreePoliceSurface2(IKLLibrary* p, INT nId, INT a) { return nCreePoliceSurface6(p, nId, a, nullptr, 0, 1, 0); }
INT nCreePoliceSurface(IKLLibrary* p, INT nId) { return nCreePoliceSurface6(p, nId, 1, nullptr, 0, 1, 0); }

}  // namespace

void COMPO_RemplitCorpsPolices(STCorpsModule9& s) {
  s.nCreePoliceNom = &nCreePoliceNom;
  s.nCreePoliceNom2 = &nCreePoliceNom2;
  s.nCreePoliceNom3 = &nCreePoliceNom3;
  s.nCreePoliceNom4 = &nCreePoliceNom4;
  s.nCreePoliceNom5 = &nCreePoliceNom5;
  s.nCreePoliceNom6 = &nCreePoliceNom6;
  s.bSelectPolice = &bSelectPolice;
  s.bSelectPolice2 = &bSelectPolice2;
  s.bSelectPolice3 = &bSelectPolice3;
  s.bSelectPolice4 = &bSelectPolice4;
  s.nCreePoliceSurface = &nCreePoliceSurface;
  s.nCreePoliceSurface2 = &nCreePoliceSurface2;
  s.nCreePoliceSurface3 = &nCreePoliceSurface3;
  s.nCreePoliceSurface4 = &nCreePoliceSurface4;
  s.nCreePoliceSurface5 = &nCreePoliceSurface5;
  s.nCreePoliceSurface6 = &nCreePoliceSurface6;
}
