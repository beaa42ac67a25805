// Text printing and measuring (functions 3, 4, 12, 19, 27, 28, 36, 37, 38, 43, 45 and 63).
// Lengths are millimetres; the integers the syntaxes pass reach the job's text, column-text and
// clickable-zone commands unchanged.
#include "foundation/strings/CTString.h"

#include "host/functions/AppelsImpression.h"
#include "host/functions/CorpsDessin.h"
#include "host/stubs/CorpsModule9.h"

namespace {

// Functions 3 and 4: function 3 leaves the position after the text, function 4 ends with a line
// feed (and only feeds a line without a text).
BOOL bImprimeLignes(IKLLibrary* p, const WCHAR* pszTexte, INT nMode, BOOL bSautLigne) {
  return FCT_rImpression(p).bImprimeTexteMultiligne(FCT_pszTexte(pszTexte), nMode, bSautLigne);
}
BOOL bImprimeTexteMultiligne2(IKLLibrary* p, const WCHAR* pszTexte, INT nMode) { return bImprimeLignes(p, pszTexte, nMode, FALSE); }
BOOL bImprimeTexteMultiligne(IKLLibrary* p, const WCHAR* pszTexte) { return bImprimeLignes(p, pszTexte, 1, FALSE); }
BOOL bImprimeTexteMultiligneEx3(IKLLibrary* p, const WCHAR* pszTexte, INT nMode) { return bImprimeLignes(p, pszTexte, nMode, TRUE); }
BOOL bImprimeTexteMultiligneEx2(IKLLibrary* p, const WCHAR* pszTexte) { return bImprimeLignes(p, pszTexte, 1, TRUE); }
BOOL bImprimeTexteMultiligneEx(IKLLibrary* p) { return bImprimeLignes(p, nullptr, 1, TRUE); }

// Function 37: the text fitted in a rectangle; 4, 0 and -1 when the syntax lacks the integers.
INT bImprimeTexteZone4(IKLLibrary* p, const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2, INT a,
                       INT b, INT c) {
  return FCT_rImpression(p).bImprimeTexteZone(FCT_pszTexte(pszTexte), dX1, dY1, dX2, dY2, a, b, c);
}
INT bImprimeTexteZone3(IKLLibrary* p, const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2, INT a,
                       INT b) {
  return bImprimeTexteZone4(p, pszTexte, dX1, dY1, dX2, dY2, a, b, -1);
}
INT bImprimeTexteZone2(IKLLibrary* p, const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2, INT a) {
  return bImprimeTexteZone4(p, pszTexte, dX1, dY1, dX2, dY2, a, 0, -1);
}
INT bImprimeTexteZone(IKLLibrary* p, const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2) {
  return bImprimeTexteZone4(p, pszTexte, dX1, dY1, dX2, dY2, 4, 0, -1);
}

// Function 38: zone options have no effect in this library; the interface's operation answers 0.
INT nOptionTexteZone3(IKLLibrary* p, const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2, INT a,
                      INT b) {
  FCT_rImpression(p).nReserve49(FCT_pszTexte(pszTexte), a, b, dX1, dY1, dX2, dY2);
  return 0;
}
INT nOptionTexteZone2(IKLLibrary* p, const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2, INT a) {
  return nOptionTexteZone3(p, pszTexte, dX1, dY1, dX2, dY2, a, -1);
}
INT nOptionTexteZone(IKLLibrary* p, const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2) {
  return nOptionTexteZone3(p, pszTexte, dX1, dY1, dX2, dY2, 0, -1);
}

// Function 45: a text carrying a link target.
BOOL nImprimeLien2(IKLLibrary* p, const WCHAR* pszTexte, const WCHAR* pszLien, BOOL b) {
  return FCT_rImpression(p).nImprimeLien(FCT_pszTexte(pszTexte), FCT_pszTexte(pszLien), b, nullptr);
}
BOOL nImprimeLien(IKLLibrary* p, const WCHAR* pszTexte, const WCHAR* pszLien) { return nImprimeLien2(p, pszTexte, pszLien, TRUE); }

// Function 63: a clickable zone kept with its page, not drawn; 0 and -1 when omitted.
INT bAjouteZoneCliquable3(IKLLibrary* p, const char* pszTexte, double dX1, double dY1, double dX2, double dY2, INT a,
                          INT b) {
  return FCT_rInterf(p).bAjouteZoneCliquable(pszTexte ? pszTexte : "", a, b, dX1, dY1, dX2, dY2);
}
INT bAjouteZoneCliquable2(IKLLibrary* p, const char* pszTexte, double dX1, double dY1, double dX2, double dY2, INT a) {
  return bAjouteZoneCliquable3(p, pszTexte, dX1, dY1, dX2, dY2, a, -1);
}
INT bAjouteZoneCliquable(IKLLibrary* p, const char* pszTexte, double dX1, double dY1, double dX2, double dY2) {
  return bAjouteZoneCliquable3(p, pszTexte, dX1, dY1, dX2, dY2, 0, -1);
}

// Measures (millimetres).
double dMesureElement(IKLLibrary* p, const WCHAR* pszTexte) {
  return FCT_rImpression(p).dMesureElement(FCT_pszTexte(pszTexte), -1);  // -1: the current font
}
double dMesureTexteSimple(IKLLibrary* p, const WCHAR* pszTexte) {
  return FCT_rImpression(p).dMesureTexteSimple(FCT_pszTexte(pszTexte));
}
double dMesureTexteY(IKLLibrary* p, const WCHAR* pszTexte) {
  return FCT_rImpression(p).dMesureTexteY(FCT_pclVM(p), FCT_pszTexte(pszTexte));
}
double dMesureTexteX(IKLLibrary* p, const WCHAR* pszTexte) {
  return FCT_rImpression(p).dMesureTexteX(FCT_pclVM(p), FCT_pszTexte(pszTexte));
}
double dMesureTexteY2(IKLLibrary* p, CKLMemoImage* pclMemo) { return FCT_rInterf(p).fMesureImageY(pclMemo); }
double dMesureTexteX2(IKLLibrary* p, CKLMemoImage* pclMemo) { return FCT_rInterf(p).fMesureImageX(pclMemo); }
double dMesureTexteY3(IKLLibrary* p, void* pclImage) { return FCT_rInterf(p).fMesureTexteYUnite(pclImage); }
double dMesureTexteX3(IKLLibrary* p, void* pclImage) { return FCT_rInterf(p).fMesureTexteXUnite(pclImage); }

// Function 36: a rich text laid out in a width; kind 0 (plain text) when omitted, 5 is HTML.
double dMesureTexteRiche4(IKLLibrary* p, const WCHAR* pszTexte, double dLargeur, INT nGenre, INT a, INT b) {
  return FCT_rImpression(p).dMesureTexteRiche(FCT_pszTexte(pszTexte), nGenre, a, b, dLargeur);
}
double dMesureTexteRiche3(IKLLibrary* p, const WCHAR* pszTexte, double dLargeur, INT nGenre, INT a) {
  return dMesureTexteRiche4(p, pszTexte, dLargeur, nGenre, a, -1);
}
double dMesureTexteRiche2(IKLLibrary* p, const WCHAR* pszTexte, double dLargeur, INT nGenre) {
  return dMesureTexteRiche4(p, pszTexte, dLargeur, nGenre, 0, -1);
}
double dMesureTexteRiche(IKLLibrary* p, const WCHAR* pszTexte, double dLargeur) {
  return dMesureTexteRiche4(p, pszTexte, dLargeur, 0, 0, -1);
}

// Function 43, without the hand-over: the output's text read whole in one call, so that a text
// that changes meanwhile is neither cut nor able to overrun anything.
CXYString<WCHAR> GetTexteImpression2(IKLLibrary* p, BOOL bImprimante) {
  CTString clTexte;
  CCompoPrn::pclDe(p)->pclGetInterfComposante()->nLitReglageSortie(clTexte, bImprimante);
  return CCompoPrn::ChaineResultat(clTexte.pszGetTexte());
}
CXYString<WCHAR> GetTexteImpression(IKLLibrary* p) { return GetTexteImpression2(p, TRUE); }

}  // namespace

void COMPO_RemplitCorpsTexte(STCorpsModule9& s) {
  s.bImprimeTexteMultiligne = &bImprimeTexteMultiligne;
  s.bImprimeTexteMultiligne2 = &bImprimeTexteMultiligne2;
  s.bImprimeTexteMultiligneEx = &bImprimeTexteMultiligneEx;
  s.bImprimeTexteMultiligneEx2 = &bImprimeTexteMultiligneEx2;
  s.bImprimeTexteMultiligneEx3 = &bImprimeTexteMultiligneEx3;
  s.bImprimeTexteZone = &bImprimeTexteZone;
  s.bImprimeTexteZone2 = &bImprimeTexteZone2;
  s.bImprimeTexteZone3 = &bImprimeTexteZone3;
  s.bImprimeTexteZone4 = &bImprimeTexteZone4;
  s.nOptionTexteZone = &nOptionTexteZone;
  s.nOptionTexteZone2 = &nOptionTexteZone2;
  s.nOptionTexteZone3 = &nOptionTexteZone3;
  s.nImprimeLien = &nImprimeLien;
  s.nImprimeLien2 = &nImprimeLien2;
  s.bAjouteZoneCliquable = &bAjouteZoneCliquable;
  s.bAjouteZoneCliquable2 = &bAjouteZoneCliquable2;
  s.bAjouteZoneCliquable3 = &bAjouteZoneCliquable3;
  s.dMesureElement = &dMesureElement;
  s.dMesureTexteSimple = &dMesureTexteSimple;
  s.dMesureTexteY = &dMesureTexteY;
  s.dMesureTexteY2 = &dMesureTexteY2;
  s.dMesureTexteY3 = &dMesureTexteY3;
  s.dMesureTexteX = &dMesureTexteX;
  s.dMesureTexteX2 = &dMesureTexteX2;
  s.dMesureTexteX3 = &dMesureTexteX3;
  s.dMesureTexteRiche = &dMesureTexteRiche;
  s.dMesureTexteRiche2 = &dMesureTexteRiche2;
  s.dMesureTexteRiche3 = &dMesureTexteRiche3;
  s.dMesureTexteRiche4 = &dMesureTexteRiche4;
  s.GetTexteImpression = &GetTexteImpression;
  s.GetTexteImpression2 = &GetTexteImpression2;
}
