// Lines and rectangles (functions 13, 14, 15, 22, 25, 33 and 52). Every shorter syntax is the
// longest one of its function with the defaults of the arguments it lacks: integers 0 and 1 for
// lines (1 and 0 for function 25), 0, 0, 1, 1 for rectangles, a width of 1.0 point.
#include "host/functions/AppelsImpression.h"
#include "host/functions/CorpsDessin.h"
#include "host/stubs/CorpsModule9.h"
#include "print/interface/IImpression.h"

namespace {

// Puts the drawing bodies for lines and rectangles into the print module's table of function
// pointers, through which the entry stubs reach them. A call's arguments come in the host's order,
// coordinates first; a shorter form adds its defaults and calls the longest form, which moves the
// integers to the front and calls the drawing interface obtained from the component. The BOOL of
// that interface goes back unchanged, and the bodies keep no state between calls.
// COMPO_RemplitCorpsTraits has to run before the first call, since a stub that finds a null entry
// reports its syntax unavailable.
constexpr double EPAISSEUR_DEFAUT = 1.0;

// Functions 13 and 14: one axis, two reals along it.
template <auto pmTrait>
struct CTraitAxe {
  // The interface method is a template argument, so each axis gets its own static functions, whose
  // plain addresses fit the table. No range test is made here: STUB_nAppelleCorps has already
  // refused reals that are not finite or exceed 1.0e6 in magnitude.
  static BOOL b3(IKLLibrary* p, double d1, double d2, double dEpaisseur, INT a, INT b) {
    return (FCT_rImpression(p).*pmTrait)(a, b, d1, d2, dEpaisseur);
  }
  static BOOL b2(IKLLibrary* p, double d1, double d2, double dEpaisseur, INT a) { return b3(p, d1, d2, dEpaisseur, a, 1); }
  static BOOL b1(IKLLibrary* p, double d1, double d2, double dEpaisseur) { return b3(p, d1, d2, dEpaisseur, 0, 1); }
  // With d1 = 10.0 and d2 = 200.0 the interface method receives (0, 1, 10.0, 200.0, 1.0).
  static BOOL b0(IKLLibrary* p, double d1, double d2) { return b3(p, d1, d2, EPAISSEUR_DEFAUT, 0, 1); }

  // std::tie hands over references, so that the table's own members can be filled and not copies.
  // The caller must list the entries from the shortest syntax to the longest, to match b0 to b3.
  static void Remplit(auto&... rEntrees) { FCT_Remplit(std::tie(rEntrees...), &b0, &b1, &b2, &b3); }
};

// Function 22: a line between two points.
BOOL bTrait4(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur, INT a, INT b) {
  return FCT_rImpression(p).bTrait(a, b, dX1, dY1, dX2, dY2, dEpaisseur);
}
// A separate function is needed although the result is that of bTrait4: the table entry's pointer
// type includes the eighth argument, and C++ does not convert between function pointer types
// implicitly.
BOOL bTrait42(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur, INT a, INT b,
              INT /*c: not used*/) {
  return bTrait4(p, dX1, dY1, dX2, dY2, dEpaisseur, a, b);
}
BOOL bTrait3(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur, INT a) {
  return bTrait4(p, dX1, dY1, dX2, dY2, dEpaisseur, a, 1);
}
BOOL bTrait2(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur) {
  return bTrait4(p, dX1, dY1, dX2, dY2, dEpaisseur, 0, 1);
}
BOOL bTrait(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2) {
  return bTrait4(p, dX1, dY1, dX2, dY2, EPAISSEUR_DEFAUT, 0, 1);
}

// Function 25: the line variant; the width comes after the first integer.
BOOL bDessineTrait4(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, INT a, double dEpaisseur, INT b) {
  // Here an integer stands on each side of the width. INT and double convert implicitly into one
  // another, so swapping a and dEpaisseur in one of these calls would still compile and draw with
  // wrong values.
  return FCT_rImpression(p).bDessineTrait(a, b, dX1, dY1, dX2, dY2, dEpaisseur);
}
BOOL bDessineTrait3(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, INT a, double dEpaisseur) {
  return bDessineTrait4(p, dX1, dY1, dX2, dY2, a, dEpaisseur, 0);
}
BOOL bDessineTrait2(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, INT a) {
  return bDessineTrait4(p, dX1, dY1, dX2, dY2, a, EPAISSEUR_DEFAUT, 0);
}
BOOL bDessineTrait(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2) {
  // For the points (0, 0) and (10, 20) the interface receives (1, 0, 0, 0, 10, 20, 1.0): the two
  // integers, the four coordinates, then the width.
  return bDessineTrait4(p, dX1, dY1, dX2, dY2, 1, EPAISSEUR_DEFAUT, 0);
}

// Functions 15 and 33: a rectangle with four integers (shade or style words, colour, pen
// style, fill mode).
template <auto pmRectangle>
struct CRectangle {
  static BOOL b6(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur, INT a, INT b,
                 INT c, INT d) {
    // The four integers are passed before the coordinates, and the width stays last.
    return (FCT_rImpression(p).*pmRectangle)(a, b, c, d, dX1, dY1, dX2, dY2, dEpaisseur);
  }
  static BOOL b5(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur, INT a, INT b,
                 INT c) {
    return b6(p, dX1, dY1, dX2, dY2, dEpaisseur, a, b, c, 1);
  }
  static BOOL b4(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur, INT a, INT b) {
    return b6(p, dX1, dY1, dX2, dY2, dEpaisseur, a, b, 1, 1);
  }
  static BOOL b3(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur, INT a) {
    // The defaults are not uniform: a missing b is 0, while a missing c or d is 1. With a = 5 the
    // integers passed are 5, 0, 1, 1.
    return b6(p, dX1, dY1, dX2, dY2, dEpaisseur, a, 0, 1, 1);
  }
  static BOOL b2(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur) {
    return b6(p, dX1, dY1, dX2, dY2, dEpaisseur, 0, 0, 1, 1);
  }
  static BOOL b1(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2) {
    return b6(p, dX1, dY1, dX2, dY2, EPAISSEUR_DEFAUT, 0, 0, 1, 1);
  }

  // The shortest form is b1 here, not b0 as for the lines, so six entries are expected.
  static void Remplit(auto&... rEntrees) { FCT_Remplit(std::tie(rEntrees...), &b1, &b2, &b3, &b4, &b5, &b6); }
};

// 15.10: the fifth integer says whether the frame is drawn after the fill.
BOOL bRectangleTexte11(IKLLibrary* p, double dX1, double dY1, double dX2, double dY2, double dEpaisseur, INT a,
                       INT b, INT c, INT d, INT e) {
  // Unlike a to d, the fifth integer follows the width in the interface call. This form has no
  // default to supply and stands outside CRectangle, whose method type has no place for e.
  return FCT_rImpression(p).bRectangleTexteEx(a, b, c, d, dX1, dY1, dX2, dY2, dEpaisseur, e);
}

// Function 52: six reals and a width (drawn by the HTML-family outputs only).
BOOL bRectangleHTML6(IKLLibrary* p, double d1, double d2, double d3, double d4, double d5, double d6,
                     double dEpaisseur, INT a, INT b, INT c, INT d) {
  // The interface comes from FCT_rInterf here, not from FCT_rImpression as in the other functions.
  return FCT_rInterf(p).bRectangleHTML(a, b, c, d, d1, d2, d3, d4, d5, d6, dEpaisseur);
}
BOOL bRectangleHTML5(IKLLibrary* p, double d1, double d2, double d3, double d4, double d5, double d6,
                     double dEpaisseur, INT a, INT b, INT c) {
  return bRectangleHTML6(p, d1, d2, d3, d4, d5, d6, dEpaisseur, a, b, c, 1);
}
BOOL bRectangleHTML4(IKLLibrary* p, double d1, double d2, double d3, double d4, double d5, double d6,
                     double dEpaisseur, INT a, INT b) {
  return bRectangleHTML6(p, d1, d2, d3, d4, d5, d6, dEpaisseur, a, b, 1, 1);
}
BOOL bRectangleHTML3(IKLLibrary* p, double d1, double d2, double d3, double d4, double d5, double d6,
                     double dEpaisseur, INT a) {
  return bRectangleHTML6(p, d1, d2, d3, d4, d5, d6, dEpaisseur, a, 0, 1, 1);
}
BOOL bRectangleHTML2(IKLLibrary* p, double d1, double d2, double d3, double d4, double d5, double d6,
                     double dEpaisseur) {
  return bRectangleHTML6(p, d1, d2, d3, d4, d5, d6, dEpaisseur, 0, 0, 1, 1);
}
BOOL bRectangleHTML(IKLLibrary* p, double d1, double d2, double d3, double d4, double d5, double d6) {
  // The integer defaults are those of the rectangles above: 0, 0, 1, 1 after the six reals, with
  // the width at 1.0.
  return bRectangleHTML6(p, d1, d2, d3, d4, d5, d6, EPAISSEUR_DEFAUT, 0, 0, 1, 1);
}

// The syntaxes whose integers and texts stand in other orders draw nothing: they take the call
// and answer 1.
BOOL bIgnoreSyntaxe(IKLLibrary* p, uint32_t /*nArguments*/, void* const* /*ppArguments*/) {
  // The argument block is never read, which lets one body serve syntaxes whose arguments differ in
  // kind and number.
  CCompoPrn::pclDe(p)->__PasseContexteAppel();
  return TRUE;
}

}  // namespace

// Each entry's type is derived from its syntax row, so a body whose parameters differ from the row
// does not compile when assigned. A syntax added to the table also needs its entry filled, or it
// stays unavailable.
void COMPO_RemplitCorpsTraits(STCorpsModule9& s) {
  CTraitAxe<&IImpression::bTraitVertical>::Remplit(s.bTraitVertical, s.bTraitVertical2, s.bTraitVertical3,
                                                   s.bTraitVertical4);
  CTraitAxe<&IImpression::bTraitHorizontal>::Remplit(s.bTraitHorizontal, s.bTraitHorizontal2, s.bTraitHorizontal3,
                                                     s.bTraitHorizontal4);

  s.bTrait = &bTrait;
  s.bTrait2 = &bTrait2;
  s.bTrait3 = &bTrait3;
  s.bTrait4 = &bTrait4;
  s.bTrait42 = &bTrait42;

  s.bDessineTrait = &bDessineTrait;
  s.bDessineTrait2 = &bDessineTrait2;
  s.bDessineTrait3 = &bDessineTrait3;
  s.bDessineTrait4 = &bDessineTrait4;

  // The sixth entry is named bRectangleTexte7, yet it takes b6, the form with four integers:
  // position in this list decides the body, not the digit in the name.
  CRectangle<&IImpression::bRectangleTexte>::Remplit(s.bRectangleTexte, s.bRectangleTexte2, s.bRectangleTexte3,
                                                     s.bRectangleTexte4, s.bRectangleTexte5, s.bRectangleTexte7);
  s.bRectangleTexte11 = &bRectangleTexte11;
  CRectangle<&IImpression::bRectangleCadre>::Remplit(s.bRectangleCadre, s.bRectangleCadre2, s.bRectangleCadre3,
                                                     s.bRectangleCadre4, s.bRectangleCadre5, s.bRectangleCadre6);

  s.bRectangleHTML = &bRectangleHTML;
  s.bRectangleHTML2 = &bRectangleHTML2;
  s.bRectangleHTML3 = &bRectangleHTML3;
  s.bRectangleHTML4 = &bRectangleHTML4;
  s.bRectangleHTML5 = &bRectangleHTML5;
  s.bRectangleHTML6 = &bRectangleHTML6;

  s.vIgnoreSyntaxe = &bIgnoreSyntaxe;
}
