// The CSS properties of an exported element as the page object and the export code see them:
// getters and setters of each property, and the operations that combine whole styles (copy,
// compare, inherit from a parent, common part, override of a base, count, reset).
//
// Override markers: vSurcharge marks a property that the base sets and this style does not as
// explicitly undefined: -1 in a word or in the unit of a length, COULEUR_SURCHARGE in a colour,
// -1 in the percentage, the value -1.0 with code 0 in a background size, and the text
// CSS_TEXTE_SURCHARGE. A marker counts as set, except the background-size one (its code is 0).
#pragma once
#include <cstdint>

#include "platform/vm/api/TValeurUniteCSS.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTypes.h"

struct STValeurStyle;
struct STPoliceHtml;
class IStyleTrait;
class IResolveurStyle;
class IServicePolice;

inline constexpr WCHAR CSS_TEXTE_SURCHARGE[] = u"*##@NON DEFINI SURCHARGE@##*";
inline constexpr int CSS_MOT_SURCHARGE = -1;

class IPseudoElementCSS {
 public:
  // Units of lengths and font sizes.
  enum eUNITCSS : int32_t {
    UNITCSS_AUCUNE = 0,
    UNITCSS_RELATIVE1 = 1,
    UNITCSS_RELATIVE2 = 2,
    UNITCSS_CM = 3,
    UNITCSS_MM = 4,
    UNITCSS_IN = 5,
    UNITCSS_PT = 6,
    UNITCSS_PC = 7,   // 12 points
    UNITCSS_PX = 8,   // 96 per inch
    UNITCSS_POURCENT = 9,
    // font sizes only
    UNITCSS_TAILLE1 = 10,
    UNITCSS_TAILLE2,
    UNITCSS_TAILLE3,
    UNITCSS_TAILLE4,
    UNITCSS_TAILLE5,
    UNITCSS_TAILLE6,
    UNITCSS_TAILLE7 = 16,
    UNITCSS_PLUSGRAND = 17,
    UNITCSS_PLUSPETIT = 18,
    UNITCSS_PLUS1 = 19,
    UNITCSS_PLUS2,
    UNITCSS_PLUS3,
    UNITCSS_PLUS4,
    UNITCSS_PLUS5,
    UNITCSS_PLUS6 = 24,
    UNITCSS_MOINS1 = 25,
    UNITCSS_MOINS2,
    UNITCSS_MOINS3,
    UNITCSS_MOINS4,
    UNITCSS_MOINS5,
    UNITCSS_MOINS6 = 30,
    UNITCSS_SURCHARGE = -1,
  };
  // Codes of a background size: 0 not set, 1 to 9 the length units, 10 and 11 two keyword sizes.
  enum eBACKGROUNDSIZE : int32_t {
    BACKGROUNDSIZE_AUCUNE = 0,
    BACKGROUNDSIZE_MOT1 = 10,
    BACKGROUNDSIZE_MOT2 = 11,
  };
  using CValeur = TValeurUniteCSS<double, eUNITCSS, 0>;
  using CTailleFond = TValeurUniteCSS<double, eBACKGROUNDSIZE, 1>;

  virtual int nGetVersion() const { return 12; }
  virtual const WCHAR* pszGetFamillePolice() const = 0;  // empty text when none
  virtual void vSetFamillePolice(const WCHAR* pszFamille) = 0;  // null or empty clears
  virtual BOOL bGetPoliceHtml(STPoliceHtml* pstPolice) const = 0;
  virtual void vEffacePolice() = 0;
  virtual DWORD nGetCouleur() const = 0;
  virtual DWORD nGetCouleurResolue() const = 0;
  virtual const STValeurStyle* pGetValeurCouleur() const = 0;
  virtual void vSetCouleur(DWORD nCouleur) = 0;
  virtual void vSetValeurCouleur(const STValeurStyle& stValeur) = 0;
  virtual int nGetJeuCaracteres() const = 0;
  virtual void vSetJeuCaracteres(int nJeu) = 0;
  virtual eUNITCSS nGetUniteTaillePolice() const = 0;
  virtual double dGetTaillePolice() const = 0;
  virtual void vSetTaillePolice(eUNITCSS nUnite, double dTaille) = 0;
  virtual int nGetStylePolice() const = 0;
  virtual void vSetStylePolice(int nStyle) = 0;
  virtual int nGetVariantePolice() const = 0;
  virtual void vSetVariantePolice(int nVariante) = 0;
  virtual int nGetGraisse() const = 0;
  virtual void vSetGraisse(int nGraisse) = 0;
  virtual eUNITCSS nGetUniteLongueur1() const = 0;
  virtual double dGetLongueur1() const = 0;
  virtual void vSetLongueur1(eUNITCSS nUnite, double dLongueur) = 0;
  virtual eUNITCSS nGetUniteHauteurLigne() const = 0;
  virtual double dGetHauteurLigne() const = 0;
  virtual void vSetHauteurLigne(eUNITCSS nUnite, double dHauteur) = 0;
  virtual int nGetCadrageHorizontal() const = 0;
  virtual void vSetCadrageHorizontal(int nCadrage) = 0;
  virtual int nGetMotAnnexe() const = 0;
  virtual void vSetMotAnnexe(int nMot) = 0;
  virtual int nGetDecoration() const = 0;
  virtual void vSetDecoration(int nDecoration) = 0;  // replaces the whole word
  virtual eUNITCSS nGetUniteLongueur2() const = 0;
  virtual double dGetLongueur2() const = 0;
  virtual void vSetLongueur2(eUNITCSS nUnite, double dLongueur) = 0;
  virtual int nGetPropriete1() const = 0;
  virtual void vSetPropriete1(int n) = 0;
  virtual int nGetCadrageVertical() const = 0;
  virtual void vSetCadrageVertical(int nCadrage) = 0;
  virtual int nGetPropriete5() const = 0;
  virtual void vSetPropriete5(int n) = 0;
  virtual const WCHAR* pszGetTexteAnnexe() const = 0;  // empty text when none
  virtual void vSetTexteAnnexe(const WCHAR* pszTexte) = 0;
  virtual int nGetPropriete2() const = 0;
  virtual void vSetPropriete2(int n) = 0;
  virtual DWORD nGetCouleurFond() const = 0;
  virtual DWORD nGetCouleurFondResolue() const = 0;
  virtual const STValeurStyle* pGetValeurCouleurFond() const = 0;
  virtual void vSetValeurCouleurFond(const STValeurStyle& stValeur) = 0;
  virtual void vSetCouleurFond(DWORD nCouleur) = 0;
  virtual eUNITCSS nGetUniteLongueur3() const = 0;
  virtual double dGetLongueur3() const = 0;
  virtual void vSetLongueur3(eUNITCSS nUnite, double dLongueur) = 0;
  virtual eUNITCSS nGetUniteLongueur4() const = 0;
  virtual double dGetLongueur4() const = 0;
  virtual void vSetLongueur4(eUNITCSS nUnite, double dLongueur) = 0;
  virtual int nGetPropriete3() const = 0;
  virtual void vSetPropriete3(int n) = 0;
  virtual int nGetPourcentage() const = 0;
  virtual void vSetPourcentage(int nPourcentage) = 0;
  virtual const WCHAR* pszGetTexteStyle() const = 0;  // null when none
  virtual void vSetTexteStyle(const WCHAR* pszTexte) = 0;  // keeps its own copy; null or empty clears
  virtual int nGetPropriete4() const = 0;
  virtual void vSetPropriete4(int n) = 0;
  // The embedded values: the caller may read them while the style lives, not keep them.
  virtual const CValeur* pGetEspace1() const = 0;
  virtual const CValeur* pGetEspace2() const = 0;
  virtual const CValeur* pGetEspace3() const = 0;
  virtual const CValeur* pGetEspace4() const = 0;
  virtual void vSetEspace1(const CValeur& clValeur) = 0;
  virtual void vSetEspace2(const CValeur& clValeur) = 0;
  virtual void vSetEspace3(const CValeur& clValeur) = 0;
  virtual void vSetEspace4(const CValeur& clValeur) = 0;
  // The embedded line styles, lent: a caller that keeps one adds its own reference.
  virtual IStyleTrait* pGetBordure1() const = 0;
  virtual IStyleTrait* pGetBordure2() const = 0;
  virtual IStyleTrait* pGetBordure3() const = 0;
  virtual IStyleTrait* pGetBordure4() const = 0;
  virtual void vSetBordure1(const IStyleTrait& clTrait) = 0;
  virtual void vSetBordure2(const IStyleTrait& clTrait) = 0;
  virtual void vSetBordure3(const IStyleTrait& clTrait) = 0;
  virtual void vSetBordure4(const IStyleTrait& clTrait) = 0;
  virtual void vReinitialise() = 0;
  virtual int nReserve82() { return 0; }
  virtual int nReserve83() { return 0; }
  // Null: reset and 0. Otherwise every property of the other, read through its getters; 1.
  virtual BOOL bCopieDe(const IPseudoElementCSS* pclAutre) = 0;
  virtual IPseudoElementCSS* pclClone() const = 0;  // null when memory is exhausted
  virtual BOOL bCompare(const IPseudoElementCSS* pclAutre) const = 0;
  // This style becomes the base (null: nothing) completed by the parent.
  virtual void vHerite(const IPseudoElementCSS* pclBase, const IPseudoElementCSS* pclParent) = 0;
  // This style takes every property on which the two agree; it may be one of them.
  virtual void vIntersecte(const IPseudoElementCSS* pclPremier, const IPseudoElementCSS* pclSecond) = 0;
  virtual BOOL bADesProprietes() const = 0;
  virtual int nGetNbProprietes() const = 0;
  // This style becomes what must be written over the base to obtain it.
  virtual void vSurcharge(const IPseudoElementCSS* pclBase) = 0;
  virtual void vVersLogFont(LOGFONTW* pstLogFont, BOOL bSerif, IServicePolice* pclService) const = 0;
  virtual void vVersLogFontDefaut(LOGFONTW* pstLogFont, BOOL bSerif) const = 0;
  // Attaches the resolver to the six colour records (text, background, the four borders).
  virtual void vSetResolveur(IResolveurStyle* pclResolveur) = 0;
  virtual int nReserve95() { return 0; }
  virtual int nReserve96() { return 0; }
  virtual int nReserve97() { return 0; }
  virtual int nReserve98() { return 0; }
  // The first of the two background sizes; the second follows it.
  virtual const CTailleFond* pGetTailleFond() const = 0;
  virtual void vSetTailleFond1(const CTailleFond& clTaille) = 0;
  virtual BOOL bABordure() const = 0;
  virtual const STValeurStyle* pGetValeurCouleurFond2() const = 0;
  virtual int nReserve103() { return 0; }
  virtual int nReserve104() { return 0; }
  virtual int nReserve105() { return 0; }
  virtual int nReserve106() { return 0; }
  virtual int nGetPropriete6() const = 0;
  virtual void vSetPropriete6(int n) = 0;
  virtual int nReserve109() { return 0; }
  virtual int nReserve110() { return 0; }
  virtual int nReserve111() { return 0; }
  virtual int nReserve112() { return 0; }
  virtual int nReserve113() { return 0; }
  virtual int nReserve114() { return 0; }
  virtual void vReserve115() {}
  virtual int nGetPropriete7() const = 0;
  virtual void vSetPropriete7(int n) = 0;
  virtual int nGetPropriete8() const = 0;
  virtual void vSetPropriete8(int n) = 0;
  virtual const CTailleFond* pGetTailleFond2() const = 0;
  // Both sizes, from a pair stored one after the other.
  virtual void vSetTailleFond(const CTailleFond* pclPaire) = 0;
  virtual int nReserve122() { return 0; }
  virtual int nReserve123() { return 0; }
  virtual void vReserve124() {}
  virtual void vReserve125() {}
  virtual const CValeur* pGetDimension1() const = 0;
  virtual const CValeur* pGetDimension2() const = 0;
  virtual void vSetDimension1(const CValeur& clValeur) = 0;
  virtual void vSetDimension2(const CValeur& clValeur) = 0;

 protected:
  ~IPseudoElementCSS() = default;
};

using CValeurUniteCSS = IPseudoElementCSS::CValeur;
using CBackgroundSize = IPseudoElementCSS::CTailleFond;
