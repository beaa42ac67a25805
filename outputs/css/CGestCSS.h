// The CSS property set of an exported element. It keeps values only: the export code sets the
// properties it knows, the page object reads them back, and the whole-style operations of
// IPseudoElementCSS combine sets. A new set has every property unset (character set 1,
// percentage 100, no colours, borders without style, width or colour).
#pragma once
#include "foundation/objects/CClasseVideInterface.h"
#include "foundation/strings/CXYString.h"
#include "platform/vm/api/IPseudoElementCSS.h"
#include "outputs/styles/CStyleTrait.h"
#include "outputs/styles/STValeurStyle.h"

// Holds each property as a plain member behind a getter and setter pair, most of them inline, so
// no setter here checks ranges; the readers interpret the codes. Zero or an empty text usually
// means unset, and the font conversions skip such values or use a default. Font data flows from
// these members through vVersLogFont, vVersLogFontDefaut or bGetPoliceHtml, which rely on the CSS_
// functions for sizes. Pointers returned for lengths, colours, borders and background sizes lead
// into the object itself, so they show later changes and end with it.
class CGestCSS : public CClasseVideInterface, public IPseudoElementCSS {
 public:
  CGestCSS() = default;
  // A member-wise copy would leave two sets holding the same m_pszTexteStyle pointer, so
  // duplication has to go through bCopieDe or pclClone.
  CGestCSS(const CGestCSS&) = delete;
  CGestCSS& operator=(const CGestCSS&) = delete;
  ~CGestCSS() override;

  // First table. Both copies take the other's interface part (null for a null other).
  virtual BOOL bCopieDe(const CGestCSS* pclAutre) { return bCopieDe(static_cast<const IPseudoElementCSS*>(pclAutre)); }
  // Goes through the pointer overload above. The cast there selects the IPseudoElementCSS
  // overload; without it the call would choose itself again and recurse without end.
  virtual BOOL bCopieDe(const CGestCSS& clAutre) { return bCopieDe(&clAutre); }
  virtual BOOL bCompare(const CGestCSS* pclAutre) const { return bCompare(static_cast<const IPseudoElementCSS*>(pclAutre)); }
  // The font size as one HTML size digit "1" to "7", or 0.
  virtual WCHAR wGetTailleHtml() const;

  // --- IPseudoElementCSS ---------------------------------------------------------------------
  const WCHAR* pszGetFamillePolice() const override { return pszTexteHote(m_sFamillePolice); }
  // The text may be a comma-separated list in order of preference. vVersLogFont tries each name
  // after trimming spaces, then single quotes, then spaces again, so " 'Arial' , Verdana" tries
  // Arial first. It looks at no more than 199 characters of the list.
  void vSetFamillePolice(const WCHAR* pszFamille) override { SetTexteHote(m_sFamillePolice, pszFamille); }
  // Returns FALSE only for a null argument. The seven absolute size codes give "1" to "7", the
  // larger and smaller codes give "+1" and "-1", and other set units go through wGetTailleHtml: 16
  // pixels are 12 points, which reaches the thresholds 10 and 12 but not 14, so the digit is 3. A
  // unit it cannot convert leaves the size text empty.
  BOOL bGetPoliceHtml(STPoliceHtml* pstPolice) const override;
  void vEffacePolice() override;
  DWORD nGetCouleur() const override { return *m_stCouleur.pResout(); }
  DWORD nGetCouleurResolue() const override { return m_stCouleur.nResout(); }
  const STValeurStyle* pGetValeurCouleur() const override { return &m_stCouleur; }
  void vSetCouleur(DWORD nCouleur) override { m_stCouleur.vSetValeur(nCouleur); }
  void vSetValeurCouleur(const STValeurStyle& stValeur) override { m_stCouleur.Copie(stValeur); }
  int nGetJeuCaracteres() const override { return m_nJeuCaracteres; }
  void vSetJeuCaracteres(int nJeu) override { m_nJeuCaracteres = nJeu; }
  eUNITCSS nGetUniteTaillePolice() const override { return m_clTaillePolice.nUnite; }
  double dGetTaillePolice() const override { return m_clTaillePolice.dValeur; }
  // Unit and value are replaced together because the value has no meaning without its unit; note
  // that CValeur takes them in the opposite order. For 150 percent with the serif flag, the
  // default height of -16 becomes -24 in the LOGFONTW.
  void vSetTaillePolice(eUNITCSS nUnite, double dTaille) override { m_clTaillePolice = CValeur(dTaille, nUnite); }
  int nGetStylePolice() const override { return m_nStylePolice; }
  // For a LOGFONTW, 0 leaves the italic flag clear, 1 clears it explicitly and other codes set it.
  // The HTML description is stricter: only code 2 is italic there.
  void vSetStylePolice(int nStyle) override { m_nStylePolice = nStyle; }
  int nGetVariantePolice() const override { return m_nVariantePolice; }
  void vSetVariantePolice(int nVariante) override { m_nVariantePolice = nVariante; }
  int nGetGraisse() const override { return m_nGraisse; }
  // A code, not a LOGFONTW weight: codes 1 to 13 index a table, and others leave lfWeight at 0.
  // Codes 2 and 11 both give 700, yet only code 2 counts as bold in bGetPoliceHtml.
  void vSetGraisse(int nGraisse) override { m_nGraisse = nGraisse; }
  eUNITCSS nGetUniteLongueur1() const override { return m_clLongueur1.nUnite; }
  double dGetLongueur1() const override { return m_clLongueur1.dValeur; }
  void vSetLongueur1(eUNITCSS nUnite, double d) override { m_clLongueur1 = CValeur(d, nUnite); }
  eUNITCSS nGetUniteHauteurLigne() const override { return m_clHauteurLigne.nUnite; }
  double dGetHauteurLigne() const override { return m_clHauteurLigne.dValeur; }
  void vSetHauteurLigne(eUNITCSS nUnite, double d) override { m_clHauteurLigne = CValeur(d, nUnite); }
  int nGetCadrageHorizontal() const override { return m_nCadrageHorizontal; }
  void vSetCadrageHorizontal(int n) override { m_nCadrageHorizontal = n; }
  int nGetMotAnnexe() const override { return m_nMotAnnexe; }
  void vSetMotAnnexe(int n) override { m_nMotAnnexe = n; }
  int nGetDecoration() const override { return m_nDecoration; }
  // A bit mask: 2 underlines and 8 strikes out, so 10 does both. Other bits have no effect on the
  // font conversions.
  void vSetDecoration(int n) override { m_nDecoration = n; }
  eUNITCSS nGetUniteLongueur2() const override { return m_clLongueur2.nUnite; }
  double dGetLongueur2() const override { return m_clLongueur2.dValeur; }
  void vSetLongueur2(eUNITCSS nUnite, double d) override { m_clLongueur2 = CValeur(d, nUnite); }
  // The numbered words are stored from index 0, so word n is at n - 1; word 5, for instance, is
  // m_anPropriete[4].
  int nGetPropriete1() const override { return m_anPropriete[0]; }
  void vSetPropriete1(int n) override { m_anPropriete[0] = n; }
  int nGetCadrageVertical() const override { return m_nCadrageVertical; }
  void vSetCadrageVertical(int n) override { m_nCadrageVertical = n; }
  int nGetPropriete5() const override { return m_anPropriete[4]; }
  void vSetPropriete5(int n) override { m_anPropriete[4] = n; }
  const WCHAR* pszGetTexteAnnexe() const override { return pszTexteHote(m_sTexteAnnexe); }
  void vSetTexteAnnexe(const WCHAR* pszTexte) override { SetTexteHote(m_sTexteAnnexe, pszTexte); }
  int nGetPropriete2() const override { return m_anPropriete[1]; }
  void vSetPropriete2(int n) override { m_anPropriete[1] = n; }
  DWORD nGetCouleurFond() const override { return *m_stCouleurFond.pResout(); }
  DWORD nGetCouleurFondResolue() const override { return m_stCouleurFond.nResout(); }
  const STValeurStyle* pGetValeurCouleurFond() const override { return &m_stCouleurFond; }
  void vSetValeurCouleurFond(const STValeurStyle& stValeur) override { m_stCouleurFond.Copie(stValeur); }
  void vSetCouleurFond(DWORD nCouleur) override { m_stCouleurFond.vSetValeur(nCouleur); }
  eUNITCSS nGetUniteLongueur3() const override { return m_clLongueur3.nUnite; }
  double dGetLongueur3() const override { return m_clLongueur3.dValeur; }
  void vSetLongueur3(eUNITCSS nUnite, double d) override { m_clLongueur3 = CValeur(d, nUnite); }
  eUNITCSS nGetUniteLongueur4() const override { return m_clLongueur4.nUnite; }
  double dGetLongueur4() const override { return m_clLongueur4.dValeur; }
  void vSetLongueur4(eUNITCSS nUnite, double d) override { m_clLongueur4 = CValeur(d, nUnite); }
  int nGetPropriete3() const override { return m_anPropriete[2]; }
  void vSetPropriete3(int n) override { m_anPropriete[2] = n; }
  int nGetPourcentage() const override { return m_nPourcentage; }
  void vSetPourcentage(int n) override { m_nPourcentage = n; }
  const WCHAR* pszGetTexteStyle() const override { return m_pszTexteStyle; }
  void vSetTexteStyle(const WCHAR* pszTexte) override;
  int nGetPropriete4() const override { return m_anPropriete[3]; }
  void vSetPropriete4(int n) override { m_anPropriete[3] = n; }
  const CValeur* pGetEspace1() const override { return &m_aclEspace[0]; }
  const CValeur* pGetEspace2() const override { return &m_aclEspace[1]; }
  const CValeur* pGetEspace3() const override { return &m_aclEspace[2]; }
  const CValeur* pGetEspace4() const override { return &m_aclEspace[3]; }
  void vSetEspace1(const CValeur& cl) override { m_aclEspace[0] = cl; }
  void vSetEspace2(const CValeur& cl) override { m_aclEspace[1] = cl; }
  void vSetEspace3(const CValeur& cl) override { m_aclEspace[2] = cl; }
  void vSetEspace4(const CValeur& cl) override { m_aclEspace[3] = cl; }
  // The border is an element of m_aclBordure, not a separate allocation. A change made through the
  // pointer changes this set, and the pointer must not outlive it.
  IStyleTrait* pGetBordure1() const override { return pclBordure(0); }
  IStyleTrait* pGetBordure2() const override { return pclBordure(1); }
  IStyleTrait* pGetBordure3() const override { return pclBordure(2); }
  IStyleTrait* pGetBordure4() const override { return pclBordure(3); }
  // Copies into the existing border object, so a pointer obtained earlier from pGetBordure1 stays
  // valid and refers to the updated border.
  void vSetBordure1(const IStyleTrait& cl) override { m_aclBordure[0].vCopieDe(cl); }
  void vSetBordure2(const IStyleTrait& cl) override { m_aclBordure[1].vCopieDe(cl); }
  void vSetBordure3(const IStyleTrait& cl) override { m_aclBordure[2].vCopieDe(cl); }
  void vSetBordure4(const IStyleTrait& cl) override { m_aclBordure[3].vCopieDe(cl); }
  void vReinitialise() override;
  BOOL bCopieDe(const IPseudoElementCSS* pclAutre) override;
  IPseudoElementCSS* pclClone() const override;
  BOOL bCompare(const IPseudoElementCSS* pclAutre) const override;
  void vHerite(const IPseudoElementCSS* pclBase, const IPseudoElementCSS* pclParent) override;
  void vIntersecte(const IPseudoElementCSS* pclPremier, const IPseudoElementCSS* pclSecond) override;
  BOOL bADesProprietes() const override;
  int nGetNbProprietes() const override;
  void vSurcharge(const IPseudoElementCSS* pclBase) override;
  // Clears the whole structure first, so nothing the caller put there survives. The face search
  // writes each candidate into lfFaceName as it goes, which is why the default face is copied
  // again when none matches. The test font is released before returning.
  void vVersLogFont(LOGFONTW* pstLogFont, BOOL bSerif, IServicePolice* pclService) const override;
  // Ignores the family list and needs no service: the serif flag alone picks the face, while
  // height and styles are computed as in vVersLogFont.
  void vVersLogFontDefaut(LOGFONTW* pstLogFont, BOOL bSerif) const override;
  void vSetResolveur(IResolveurStyle* pclResolveur) override;
  const CTailleFond* pGetTailleFond() const override { return m_aclTailleFond; }
  // Replaces only the first of the two sizes; vSetTailleFond receives a pointer for the pair.
  void vSetTailleFond1(const CTailleFond& cl) override { m_aclTailleFond[0] = cl; }
  BOOL bABordure() const override;
  // Gives the same object as pGetValeurCouleurFond; there is no second background colour in this
  // set.
  const STValeurStyle* pGetValeurCouleurFond2() const override { return &m_stCouleurFond; }
  int nGetPropriete6() const override { return m_anPropriete[5]; }
  void vSetPropriete6(int n) override { m_anPropriete[5] = n; }
  int nGetPropriete7() const override { return m_anPropriete[6]; }
  void vSetPropriete7(int n) override { m_anPropriete[6] = n; }
  int nGetPropriete8() const override { return m_anPropriete[7]; }
  void vSetPropriete8(int n) override { m_anPropriete[7] = n; }
  const CTailleFond* pGetTailleFond2() const override { return m_aclTailleFond; }
  void vSetTailleFond(const CTailleFond* pclPaire) override;
  const CValeur* pGetDimension1() const override { return &m_aclDimension[0]; }
  const CValeur* pGetDimension2() const override { return &m_aclDimension[1]; }
  void vSetDimension1(const CValeur& cl) override { m_aclDimension[0] = cl; }
  void vSetDimension2(const CValeur& cl) override { m_aclDimension[1] = cl; }

 private:
  static const WCHAR* pszTexteHote(const CXYString<WCHAR>& s);
  static void SetTexteHote(CXYString<WCHAR>& s, const WCHAR* pszTexte);
  // Lending a border is what lets a caller count references on it, even through a const set.
  IStyleTrait* pclBordure(int nIndex) const { return const_cast<CStyleTrait*>(&m_aclBordure[nIndex]); }
  // Takes a reference, unlike the pointers of vHerite, so a null parent has to be dealt with
  // before the call.
  void __vHerite(const IPseudoElementCSS& clParent);
  // How many properties are set, among those counted (bCompte) or those of bADesProprietes.
  int __nProprietes(bool bCompte) const;

  // When empty, vVersLogFont searches the default faces and bGetPoliceHtml returns an empty face
  // name.
  CXYString<WCHAR> m_sFamillePolice;
  CXYString<WCHAR> m_sTexteAnnexe;
  CValeur m_clTaillePolice;
  int m_nStylePolice = 0;
  int m_nVariantePolice = 0;
  int m_nGraisse = 0;
  CValeur m_clLongueur1;
  CValeur m_clHauteurLigne;
  int m_nCadrageHorizontal = 0;
  int m_nMotAnnexe = 0;
  int m_nDecoration = 0;
  CValeur m_clLongueur2;
  int m_nCadrageVertical = 0;
  CValeur m_clLongueur3;
  CValeur m_clLongueur4;
  // Starts at 1, which LOGFONTW defines as DEFAULT_CHARSET, so a test against 0 does not detect an
  // unset value. Both font conversions keep only the low 8 bits.
  int m_nJeuCaracteres = 1;
  // A raw pointer, unlike the other two texts: pszGetTexteStyle returns it as it stands, so a new
  // set gives null.
  WCHAR* m_pszTexteStyle = nullptr;
  // Unset is 100 here, not 0, so 0 is a distinct value.
  int m_nPourcentage = 100;
  STValeurStyle m_stCouleur;
  STValeurStyle m_stCouleurFond;
  int m_anPropriete[8] = {};  // the free words 1 to 8
  CValeur m_aclEspace[4];
  CStyleTrait m_aclBordure[4];
  CTailleFond m_aclTailleFond[2];
  CValeur m_aclDimension[2];
};
