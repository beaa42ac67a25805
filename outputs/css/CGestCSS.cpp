/*
 * Carries out the operations that treat a CSS style as a whole: reset, copy, compare, inherit,
 * intersect, count and reduce to overrides. Words, unit and value pairs, texts, colours and
 * lengths are driven by tables of getters and setters; borders and background sizes are handled
 * separately after them. vHerite and vSurcharge are near opposites: the first fills unset
 * properties from a parent, the second unsets those equal to a base and marks those the base alone
 * sets.
 */
#include "outputs/css/CGestCSS.h"

#include <new>
#include <string_view>

#include "foundation/text/TXT.h"
#include "outputs/css/CSS.h"

// The whole-style operations read both styles through the interface, so the other style may be
// any implementation, and they walk tables of the properties of each kind, so that every
// operation treats a property the same way.
namespace {

using I = IPseudoElementCSS;
using CValeur = I::CValeur;
using CTailleFond = I::CTailleFond;

// Which whole-style operations look at a property.
enum : unsigned {
  // The bits of a row's mask. Not every loop tests them: bCopieDe copies every row, and rows of
  // the kinds without a mask take part in every operation.
  OP_RAZ = 1,          // vReinitialise
  OP_COPIE = 2,        // bCopieDe
  OP_COMPARE = 4,      // bCompare
  OP_HERITE = 8,       // vHerite
  OP_INTERSECTE = 16,  // vIntersecte
  OP_ADES = 32,        // bADesProprietes
  OP_COMPTE = 64,      // nGetNbProprietes
  OP_SURCHARGE = 128,  // vSurcharge
  OP_MARQUE = 256,     // vSurcharge gives it the override marker
  // The nine bits above added together, 1 + 2 + 4 and so on up to 256.
  OP_TOUT = 511,
};

// One integer property. The member pointers belong to the interface, so the same row reads this
// style and any other implementation.
struct STMot {
  int (I::*pGet)() const;
  void (I::*pSet)(int);
  int nIndefini;  // the unset value
  unsigned nOps;
};
// Most words are unset at 0, but the percentage is unset at 100 and the character set at 1. The
// annex word and the character set lack OP_RAZ, OP_HERITE and OP_SURCHARGE, so a reset, an
// inheritance or a reduction leaves them alone. The last three rows lack the marker bit, so
// vSurcharge never marks them.
constexpr STMot s_astMots[] = {
    {&I::nGetStylePolice, &I::vSetStylePolice, 0, OP_TOUT},
    {&I::nGetVariantePolice, &I::vSetVariantePolice, 0, OP_TOUT},
    {&I::nGetGraisse, &I::vSetGraisse, 0, OP_TOUT},
    {&I::nGetCadrageHorizontal, &I::vSetCadrageHorizontal, 0, OP_TOUT},
    {&I::nGetMotAnnexe, &I::vSetMotAnnexe, 0, OP_COPIE},
    {&I::nGetDecoration, &I::vSetDecoration, 0, OP_TOUT},
    {&I::nGetPropriete1, &I::vSetPropriete1, 0, OP_TOUT},
    {&I::nGetCadrageVertical, &I::vSetCadrageVertical, 0, OP_TOUT},
    {&I::nGetPropriete2, &I::vSetPropriete2, 0, OP_TOUT},
    {&I::nGetPropriete3, &I::vSetPropriete3, 0, OP_TOUT},
    {&I::nGetJeuCaracteres, &I::vSetJeuCaracteres, 1, OP_COPIE | OP_COMPARE},
    {&I::nGetPropriete4, &I::vSetPropriete4, 0, OP_TOUT},
    {&I::nGetPourcentage, &I::vSetPourcentage, 100, OP_TOUT},
    {&I::nGetPropriete5, &I::vSetPropriete5, 0, OP_TOUT},
    {&I::nGetPropriete6, &I::vSetPropriete6, 0, OP_TOUT & ~(OP_COMPTE | OP_MARQUE)},
    {&I::nGetPropriete7, &I::vSetPropriete7, 0, OP_TOUT & ~(OP_COMPTE | OP_ADES | OP_MARQUE)},
    {&I::nGetPropriete8, &I::vSetPropriete8, 0, OP_TOUT & ~(OP_COMPTE | OP_ADES | OP_MARQUE)},
};

// The plain pairs: a unit and a value compared as they stand.
struct STPaire {
  // One property whose unit and value have separate getters but a common setter; unit 0 means
  // unset.
  I::eUNITCSS (I::*pUnite)() const;
  double (I::*pValeur)() const;
  void (I::*pSet)(I::eUNITCSS, double);
  bool bValeurSansUnite;  // the values count even when the unit is 0 (not for the font size)
};
constexpr STPaire s_astPaires[] = {
    {&I::nGetUniteTaillePolice, &I::dGetTaillePolice, &I::vSetTaillePolice, false},
    {&I::nGetUniteLongueur1, &I::dGetLongueur1, &I::vSetLongueur1, true},
    {&I::nGetUniteHauteurLigne, &I::dGetHauteurLigne, &I::vSetHauteurLigne, true},
    {&I::nGetUniteLongueur2, &I::dGetLongueur2, &I::vSetLongueur2, true},
    {&I::nGetUniteLongueur3, &I::dGetLongueur3, &I::vSetLongueur3, true},
    {&I::nGetUniteLongueur4, &I::dGetLongueur4, &I::vSetLongueur4, true},
};

// The side lengths and dimensions, compared by the rule of the values with a unit.
struct STValeur {
  // The operations dereference what the getter returns without a test, so an implementation must
  // lend a value even for an unset property.
  const CValeur* (I::*pGet)() const;
  void (I::*pSet)(const CValeur&);
};
constexpr STValeur s_astValeurs[] = {
    {&I::pGetEspace1, &I::vSetEspace1},         {&I::pGetEspace2, &I::vSetEspace2},
    {&I::pGetEspace3, &I::vSetEspace3},         {&I::pGetEspace4, &I::vSetEspace4},
    {&I::pGetDimension1, &I::vSetDimension1}, {&I::pGetDimension2, &I::vSetDimension2},
};

struct STTexte {
  const WCHAR* (I::*pGet)() const;
  void (I::*pSet)(const WCHAR*);
  unsigned nOps;
};
// The annex text is copied, compared and reduced like the others, but a style never takes it from
// a parent or from an intersection.
constexpr STTexte s_astTextes[] = {
    {&I::pszGetFamillePolice, &I::vSetFamillePolice, OP_TOUT},
    {&I::pszGetTexteAnnexe, &I::vSetTexteAnnexe, OP_TOUT & ~(OP_HERITE | OP_INTERSECTE)},
    {&I::pszGetTexteStyle, &I::vSetTexteStyle, OP_TOUT},
};

// As with the lengths, the getter has to return a colour object even when no colour is set.
struct STCouleur {
  const STValeurStyle* (I::*pGet)() const;
  void (I::*pSet)(const STValeurStyle&);
};
constexpr STCouleur s_astCouleurs[] = {
    {&I::pGetValeurCouleur, &I::vSetValeurCouleur},
    {&I::pGetValeurCouleurFond, &I::vSetValeurCouleurFond},
};

// The position of a getter here is also the index of the same border in m_aclBordure, so both
// orders must stay in step.
constexpr IStyleTrait* (I::*s_apBordures[])() const = {&I::pGetBordure1, &I::pGetBordure2, &I::pGetBordure3,
                                                         &I::pGetBordure4};

// Joins the two getters into one value, so that a pair can be compared and passed on as a whole.
CValeur Paire(const I& cl, const STPaire& st) { return CValeur((cl.*st.pValeur)(), (cl.*st.pUnite)()); }

bool bPairesEgales(const CValeur& a, const CValeur& b, bool bValeurSansUnite) {
  // With no unit on either side, values of 12 and 14 are equal when the flag is false, as for the
  // font size, and different when it is true.
  return a.nUnite == b.nUnite && (a.dValeur == b.dValeur || (!bValeurSansUnite && a.nUnite == I::UNITCSS_AUCUNE));
}

bool bVide(const WCHAR* psz) { return psz == nullptr || *psz == 0; }

// Both empty, or both set and equal by the comparison given.
template <class F>
bool bTextesEgaux(const WCHAR* a, const WCHAR* b, F fEgaux) {
  // Null and an empty string both mean unset, so they equal each other, and the comparison
  // function only ever receives two non-empty texts.
  if (bVide(a) || bVide(b)) return bVide(a) && bVide(b);
  return fEgaux(a, b);
}

// The three comparers below are not interchangeable: vIntersecte uses this one, vSurcharge the
// next and bCompare the last.
bool bEgauxSansCasseHote(const WCHAR* a, const WCHAR* b) { return TXT_nCompareSansCasse(a, b, 0) == 0; }
bool bEgauxHote(const WCHAR* a, const WCHAR* b) { return TXT_nCompareLangue(a, b, 0) == 0; }
bool bEgauxSansCasse(const WCHAR* a, const WCHAR* b) { return CSS_bEgalSansCasse(a, b) != 0; }

// Unset: no colour; the resolver stays attached.
void EffaceCouleur(STValeurStyle& st) {
  st.vSetValeur(STValeurStyle::COULEUR_AUCUNE);
  st.nPourcentage = 100;
}

bool bCodeDefini(const CTailleFond& cl) { return cl.nUnite != I::BACKGROUNDSIZE_AUCUNE; }

// The line style that another implementation lends; a missing one reads as an unset line.
const IStyleTrait& Bordure(const I& cl, int i) {
  // A shared constant object, so the returned reference stays valid after the call.
  static const CStyleTrait s_clVide;
  const IStyleTrait* pcl = (cl.*s_apBordures[i])();
  return pcl != nullptr ? *pcl : s_clVide;
}

const CTailleFond* TaillesFond(const I& cl) {
  // Two entries, because callers read both indexes of the result without asking whether it was
  // lent or replaced.
  static const CTailleFond s_aclVides[2];
  const CTailleFond* pcl = cl.pGetTailleFond();
  return pcl != nullptr ? pcl : s_aclVides;
}

}  // namespace

// The style text is the one allocation held through a raw pointer here, so it has to be released
// by hand.
CGestCSS::~CGestCSS() { TXT_Libere(m_pszTexteStyle); }

const WCHAR* CGestCSS::pszTexteHote(const CXYString<WCHAR>& s) {
  // An empty string is lent as the shared empty text instead of its own buffer.
  return s.bEstVide() ? TXT_pszTexteVide : s.pGetBuffer();
}

void CGestCSS::SetTexteHote(CXYString<WCHAR>& s, const WCHAR* pszTexte) {
  // Returning early avoids copying a string from the very buffer that the copy would replace.
  if (pszTexte != nullptr && pszTexte == s.pGetBuffer()) return;  // its own text
  if (bVide(pszTexte)) {
    s.Vide();
  } else {
    s.nSetSz(pszTexte);
  }
}

void CGestCSS::vSetTexteStyle(const WCHAR* pszTexte) {
  if (pszTexte != nullptr && pszTexte == m_pszTexteStyle) return;
  // The copy is made before the old text is released, so a pointer into the middle of the current
  // text is still readable here.
  WCHAR* pszCopie = bVide(pszTexte) ? nullptr : TXT_pDupliqueW(pszTexte);
  TXT_Libere(m_pszTexteStyle);
  m_pszTexteStyle = pszCopie;
}

void CGestCSS::vSetTailleFond(const CTailleFond* pclPaire) {
  if (pclPaire == nullptr) return;
  // Both entries are read before either is written, so the source may be this style's own pair.
  // The pointer must lead to two entries; null leaves the sizes as they were.
  const CTailleFond aclPaire[2] = {pclPaire[0], pclPaire[1]};
  m_aclTailleFond[0] = aclPaire[0];
  m_aclTailleFond[1] = aclPaire[1];
}

void CGestCSS::vEffacePolice() {
  vSetFamillePolice(nullptr);
  vSetTaillePolice(UNITCSS_AUCUNE, 0.0);
  vSetStylePolice(0);
  vSetVariantePolice(0);
  vSetGraisse(0);
}

// Each colour keeps its own reference to the resolver, so the text, background and border colours
// must all be given it.
void CGestCSS::vSetResolveur(IResolveurStyle* pclResolveur) {
  m_stCouleur.vSetObjet(pclResolveur);
  m_stCouleurFond.vSetObjet(pclResolveur);
  for (CStyleTrait& clBordure : m_aclBordure) clBordure.m_stCouleur.vSetObjet(pclResolveur);
}

BOOL CGestCSS::bABordure() const {
  for (int i : {1, 2, 3, 0}) {
    // Only the number is looked at, not its unit, so a width of 0 with a unit is no border.
    if (m_aclBordure[i].m_clEpaisseur.dValeur > 0.0) return TRUE;
  }
  // Failing a width, any lower-case occurrence of the word in the style text is enough, even
  // inside a longer property name such as border-radius.
  return m_pszTexteStyle != nullptr && std::u16string_view(m_pszTexteStyle).find(u"border") != std::u16string_view::npos;
}

void CGestCSS::vReinitialise() {
  for (const STMot& st : s_astMots) {
    // Rows without the reset bit keep their value, so a reset style is not wholly equal to a new
    // one if its character set was changed.
    if (st.nOps & OP_RAZ) (this->*st.pSet)(st.nIndefini);
  }
  for (const STPaire& st : s_astPaires) (this->*st.pSet)(UNITCSS_AUCUNE, 0.0);
  for (const STTexte& st : s_astTextes) (this->*st.pSet)(nullptr);
  // The colours are cleared in place and not through their setters, which keeps the resolver
  // attached.
  EffaceCouleur(m_stCouleur);
  EffaceCouleur(m_stCouleurFond);
  for (const STValeur& st : s_astValeurs) (this->*st.pSet)(CValeur());
  for (CStyleTrait& clBordure : m_aclBordure) clBordure.vReinitialise();
  m_aclTailleFond[0] = m_aclTailleFond[1] = CTailleFond();
}

BOOL CGestCSS::bCopieDe(const IPseudoElementCSS* pclAutre) {
  if (pclAutre == nullptr) {
    // A null source still changes the style: it ends up reset, although the answer is FALSE.
    // vHerite relies on this to start from unset values when it has no base.
    vReinitialise();
    return FALSE;
  }
  if (pclAutre == this) return TRUE;
  const I& clAutre = *pclAutre;
  // No mask is tested, so words that a reset spares are copied too.
  for (const STMot& st : s_astMots) (this->*st.pSet)((clAutre.*st.pGet)());
  for (const STPaire& st : s_astPaires) {
    const CValeur cl = Paire(clAutre, st);
    (this->*st.pSet)(cl.nUnite, cl.dValeur);
  }
  for (const STTexte& st : s_astTextes) (this->*st.pSet)((clAutre.*st.pGet)());
  for (const STCouleur& st : s_astCouleurs) (this->*st.pSet)(*(clAutre.*st.pGet)());
  for (const STValeur& st : s_astValeurs) (this->*st.pSet)(*(clAutre.*st.pGet)());
  // The index pairs each border with its getter, and a border the other style doesn't lend is
  // copied as an unset one.
  for (int i = 0; i < 4; ++i) m_aclBordure[i].vCopieDe(Bordure(clAutre, i));
  vSetTailleFond(TaillesFond(clAutre));
  return TRUE;
}

IPseudoElementCSS* CGestCSS::pclClone() const {
  // The caller owns the clone; null means that memory ran out.
  auto* pclClone = new (std::nothrow) CGestCSS;
  if (pclClone == nullptr) return nullptr;
  if (!pclClone->bCopieDe(this)) {
    delete pclClone;
    return nullptr;
  }
  return pclClone;
}

BOOL CGestCSS::bCompare(const IPseudoElementCSS* pclAutre) const {
  if (pclAutre == nullptr) return FALSE;
  const I& clAutre = *pclAutre;
  for (const STMot& st : s_astMots) {
    // The annex word has no compare bit, so two styles that differ only there are equal.
    if ((st.nOps & OP_COMPARE) && (this->*st.pGet)() != (clAutre.*st.pGet)()) return FALSE;
  }
  for (const STPaire& st : s_astPaires) {
    // The flag comes from the row, so font sizes without a unit match whatever their values.
    if (!bPairesEgales(Paire(*this, st), Paire(clAutre, st), st.bValeurSansUnite)) return FALSE;
  }
  for (const STTexte& st : s_astTextes) {
    if (!bTextesEgaux((this->*st.pGet)(), (clAutre.*st.pGet)(), bEgauxSansCasse)) return FALSE;
  }
  for (const STCouleur& st : s_astCouleurs) {
    if ((this->*st.pGet)()->bDifferent(*(clAutre.*st.pGet)())) return FALSE;
  }
  for (const STValeur& st : s_astValeurs) {
    if ((this->*st.pGet)()->bDifferent(*(clAutre.*st.pGet)())) return FALSE;
  }
  for (int i = 0; i < 4; ++i) {
    // A missing border on the other side compares as an unset line, not as a difference.
    if (!m_aclBordure[i].bCompare(Bordure(clAutre, i))) return FALSE;
  }
  const CTailleFond* pclTailles = TaillesFond(clAutre);
  return m_aclTailleFond[0].bEgal(pclTailles[0]) && m_aclTailleFond[1].bEgal(pclTailles[1]);
}

void CGestCSS::vHerite(const IPseudoElementCSS* pclBase, const IPseudoElementCSS* pclParent) {
  // Without a parent nothing happens at all: the base isn't copied either.
  if (pclParent == nullptr) return;
  if (pclParent == this) {
    // the parent's values must not change while this style takes them
    CGestCSS clParent;
    clParent.bCopieDe(this);
    // The second call can't come back here, because the snapshot is a different object from this
    // style.
    vHerite(pclBase, &clParent);
    return;
  }
  // When the base is this style, its values are already in place. Otherwise they replace
  // everything held so far, and the parent then fills the gaps.
  if (pclBase != this) bCopieDe(pclBase);
  __vHerite(*pclParent);
}

// Every unset property of the inheritance list takes the parent's value; markers are set.
void CGestCSS::__vHerite(const IPseudoElementCSS& clParent) {
  for (const STMot& st : s_astMots) {
    // Equality with the unset value is the only test. A percentage of 100 takes a parent's 80,
    // while 90 stays, and a marker stays because it differs from the unset value.
    if ((st.nOps & OP_HERITE) && (this->*st.pGet)() == st.nIndefini) (this->*st.pSet)((clParent.*st.pGet)());
  }
  for (const STPaire& st : s_astPaires) {
    // The unit alone decides: a value left without a unit is overwritten by the parent's pair.
    if ((this->*st.pUnite)() != UNITCSS_AUCUNE) continue;
    const CValeur cl = Paire(clParent, st);
    (this->*st.pSet)(cl.nUnite, cl.dValeur);
  }
  for (const STTexte& st : s_astTextes) {
    if ((st.nOps & OP_HERITE) && bVide((this->*st.pGet)())) (this->*st.pSet)((clParent.*st.pGet)());
  }
  for (const STCouleur& st : s_astCouleurs) {
    // A colour that holds the override marker is meant to count as defined, which is what stops
    // the parent's colour from coming back.
    if (!(this->*st.pGet)()->bCouleurDefinie()) (this->*st.pSet)(*(clParent.*st.pGet)());
  }
  for (const STValeur& st : s_astValeurs) {
    if ((this->*st.pGet)()->nUnite == UNITCSS_AUCUNE) (this->*st.pSet)(*(clParent.*st.pGet)());
  }
  for (int i = 0; i < 4; ++i) {
    CStyleTrait& clTrait = m_aclBordure[i];
    const IStyleTrait& clAutre = Bordure(clParent, i);
    // The three parts of a border are inherited one by one, so a line can combine its own width
    // with the parent's style and colour.
    if (clTrait.m_nStyle == 0) clTrait.m_nStyle = clAutre.nGetStyle();
    if (clTrait.m_clEpaisseur.nUnite == UNITCSS_AUCUNE) clTrait.m_clEpaisseur = *clAutre.pGetEpaisseur();
    if (!clTrait.m_stCouleur.bCouleurDefinie()) clTrait.m_stCouleur.Copie(*clAutre.pGetCouleur());
  }
  const CTailleFond* pclTailles = TaillesFond(clParent);
  for (int i = 0; i < 2; ++i) {
    // The two sizes are also independent: the first may be this style's own and the second the
    // parent's.
    if (!bCodeDefini(m_aclTailleFond[i])) m_aclTailleFond[i] = pclTailles[i];
  }
}

void CGestCSS::vIntersecte(const IPseudoElementCSS* pclPremier, const IPseudoElementCSS* pclSecond) {
  // If either style is missing, this one is left untouched. It is never reset on the way, so a
  // caller who wants nothing but the common properties must start from a reset style.
  if (pclPremier == nullptr || pclSecond == nullptr) return;
  const I& a = *pclPremier;
  const I& b = *pclSecond;
  // Texts are kept only when both styles have them and they agree; the second text is left as it
  // is whatever the two styles hold, so it is not looked at.
  for (const STTexte& st : s_astTextes) {
    if (!(st.nOps & OP_INTERSECTE)) continue;
    const WCHAR* pszA = (a.*st.pGet)();
    const WCHAR* pszB = (b.*st.pGet)();
    // Texts differ from the other kinds: without agreement the property is cleared. On agreement
    // the second style's spelling is the one kept.
    const bool bCommun = !bVide(pszA) && !bVide(pszB) && bEgauxSansCasseHote(pszA, pszB);
    (this->*st.pSet)(bCommun ? pszB : nullptr);
  }
  // Every other property: the second's value where the two agree, else this style's own.
  for (const STMot& st : s_astMots) {
    if (!(st.nOps & OP_INTERSECTE)) continue;
    const int n = (b.*st.pGet)();
    // Agreement on an unset value counts as well: if both words are 0, this style's word becomes 0
    // even if it was set before.
    if ((a.*st.pGet)() == n) (this->*st.pSet)(n);
  }
  for (const STPaire& st : s_astPaires) {
    const CValeur cl = Paire(b, st);
    // The flag is forced to true, so font sizes of 12 and 14 without a unit don't agree here,
    // although bCompare would treat them as equal.
    if (bPairesEgales(Paire(a, st), cl, true)) (this->*st.pSet)(cl.nUnite, cl.dValeur);
  }
  for (const STCouleur& st : s_astCouleurs) {
    const STValeurStyle& stB = *(b.*st.pGet)();
    if ((a.*st.pGet)()->bEgal(stB)) (this->*st.pSet)(stB);
  }
  for (const STValeur& st : s_astValeurs) {
    const CValeur cl = *(b.*st.pGet)();
    if ((a.*st.pGet)()->bEgal(cl)) (this->*st.pSet)(cl);
  }
  for (int i = 0; i < 4; ++i) {
    const IStyleTrait& clA = Bordure(a, i);
    const IStyleTrait& clB = Bordure(b, i);
    CStyleTrait& clTrait = m_aclBordure[i];
    // Style, width and colour are matched separately, so two borders that differ in width can
    // still pass on a common colour.
    if (clA.nGetStyle() == clB.nGetStyle()) clTrait.m_nStyle = clB.nGetStyle();
    const CValeur clEpaisseur = *clB.pGetEpaisseur();
    if (clA.pGetEpaisseur()->bEgal(clEpaisseur)) clTrait.m_clEpaisseur = clEpaisseur;
    if (clA.pGetCouleur()->bEgal(*clB.pGetCouleur())) clTrait.m_stCouleur.Copie(*clB.pGetCouleur());
  }
  const CTailleFond* pclA = TaillesFond(a);
  const CTailleFond* pclB = TaillesFond(b);
  for (int i = 0; i < 2; ++i) {
    const CTailleFond cl = pclB[i];
    // Each entry is matched by itself; one that differs leaves this style's entry in place.
    if (pclA[i].bEgal(cl)) m_aclTailleFond[i] = cl;
  }
}

int CGestCSS::__nProprietes(bool bCompte) const {
  // One walk serves both questions, and the mask picks the words that matter to the one being
  // asked.
  const unsigned nOp = bCompte ? OP_COMPTE : OP_ADES;
  int n = 0;
  for (const STMot& st : s_astMots) {
    if ((st.nOps & nOp) && (this->*st.pGet)() != st.nIndefini) ++n;
  }
  // The comparison adds 0 or 1. Units that hold the override marker differ from the unset unit and
  // so count as set.
  for (const STPaire& st : s_astPaires) n += (this->*st.pUnite)() != UNITCSS_AUCUNE;
  for (const STTexte& st : s_astTextes) n += !bVide((this->*st.pGet)());
  n += m_stCouleur.bCouleurDefinie() + m_stCouleurFond.bCouleurDefinie();
  for (const STValeur& st : s_astValeurs) n += (this->*st.pGet)()->nUnite != UNITCSS_AUCUNE;
  for (const CStyleTrait& clTrait : m_aclBordure) {
    // A border adds at most 2 to the count, for its style and colour, and at most 3 when only
    // presence is asked.
    n += (clTrait.m_nStyle != 0) + clTrait.m_stCouleur.bCouleurDefinie();
    // the count leaves the border widths out
    if (!bCompte) n += clTrait.m_clEpaisseur.nUnite != UNITCSS_AUCUNE;
  }
  n += bCodeDefini(m_aclTailleFond[0]);
  // the count leaves out a second size that is only a keyword
  const int nCode = m_aclTailleFond[1].nUnite;
  if (bCompte) {
    // With both sizes on the first keyword, the count gains 1 for the first entry and nothing for
    // the second, while the presence test gains 2.
    n += nCode != BACKGROUNDSIZE_AUCUNE && nCode != BACKGROUNDSIZE_MOT1 && nCode != BACKGROUNDSIZE_MOT2;
  } else {
    n += nCode != BACKGROUNDSIZE_AUCUNE;
  }
  return n;
}

// This can be TRUE while the count is 0, for example when a border width is the one property set,
// because the two masks and the border rules differ.
BOOL CGestCSS::bADesProprietes() const { return __nProprietes(false) > 0; }
int CGestCSS::nGetNbProprietes() const { return __nProprietes(true); }

// Each property becomes unset where it equals the base's; a property that the base sets and
// this style does not gets its override marker; anything else stays.
void CGestCSS::vSurcharge(const IPseudoElementCSS* pclBase) {
  // No base means nothing to reduce against, so the style keeps all its values.
  if (pclBase == nullptr) return;
  const I& clBase = *pclBase;
  for (const STMot& st : s_astMots) {
    if (!(st.nOps & OP_SURCHARGE)) continue;
    const int n = (this->*st.pGet)();
    // With a base of 4, an own value of 4 becomes unset, an unset 0 becomes the marker, and 5
    // stays. The order matters: two unset values are equal and so never reach the marker test.
    if (n == (clBase.*st.pGet)()) {
      (this->*st.pSet)(st.nIndefini);
    } else if (n == st.nIndefini && (st.nOps & OP_MARQUE)) {
      (this->*st.pSet)(CSS_MOT_SURCHARGE);
    }
  }
  for (const STPaire& st : s_astPaires) {
    const CValeur cl = Paire(*this, st);
    const CValeur clB = Paire(clBase, st);
    // Both branches change only the unit and hand back the number the style already had.
    if (bPairesEgales(cl, clB, st.bValeurSansUnite)) {
      (this->*st.pSet)(UNITCSS_AUCUNE, cl.dValeur);
    } else if (cl.nUnite == UNITCSS_AUCUNE && clB.nUnite != UNITCSS_AUCUNE) {
      (this->*st.pSet)(UNITCSS_SURCHARGE, cl.dValeur);
    }
  }
  for (const STTexte& st : s_astTextes) {
    const WCHAR* psz = (this->*st.pGet)();
    // If the texts differ and this one is empty, the base's must be set, so the marker needs no
    // further test of the base.
    if (bTextesEgaux(psz, (clBase.*st.pGet)(), bEgauxHote)) {
      (this->*st.pSet)(nullptr);
    } else if (bVide(psz)) {
      (this->*st.pSet)(CSS_TEXTE_SURCHARGE);
    }
  }
  // The colours are edited as members to keep their resolver; their order must match
  // s_astCouleurs, which supplies the base's getter by the same index.
  STValeurStyle* const apstCouleurs[] = {&m_stCouleur, &m_stCouleurFond};
  for (int i = 0; i < 2; ++i) {
    STValeurStyle& stCouleur = *apstCouleurs[i];
    const STValeurStyle& stBase = *(clBase.*s_astCouleurs[i].pGet)();
    if (stCouleur.bEgal(stBase)) {
      EffaceCouleur(stCouleur);
    } else if (!stCouleur.bCouleurDefinie() && stBase.bCouleurDefinie()) {
      stCouleur.vSetValeur(STValeurStyle::COULEUR_SURCHARGE);
    }
  }
  for (const STValeur& st : s_astValeurs) {
    // A copy, because the setter below overwrites the value that the getter points to.
    const CValeur cl = *(this->*st.pGet)();
    const CValeur& clB = *(clBase.*st.pGet)();
    if (cl.bEgal(clB)) {
      (this->*st.pSet)(CValeur());
    } else if (cl.nUnite == UNITCSS_AUCUNE && clB.nUnite != UNITCSS_AUCUNE) {
      (this->*st.pSet)(CValeur(cl.dValeur, UNITCSS_SURCHARGE));
    }
  }
  for (int i = 0; i < 4; ++i) {
    CStyleTrait& clTrait = m_aclBordure[i];
    const IStyleTrait& clB = Bordure(clBase, i);
    // As with the texts, a difference from an unset own style already proves that the base has
    // one.
    if (clTrait.m_nStyle == clB.nGetStyle()) {
      clTrait.m_nStyle = 0;
    } else if (clTrait.m_nStyle == 0) {
      clTrait.m_nStyle = CStyleTrait::STYLE_SURCHARGE;
    }
    const CValeur& clEpaisseurB = *clB.pGetEpaisseur();
    if (clTrait.m_clEpaisseur.bEgal(clEpaisseurB)) {
      clTrait.m_clEpaisseur = CValeur();
    } else if (clTrait.m_clEpaisseur.nUnite == UNITCSS_AUCUNE && clEpaisseurB.nUnite != UNITCSS_AUCUNE) {
      // Unlike the lengths above, a marked width loses its own number and is stored as 0.
      clTrait.m_clEpaisseur = CValeur(0.0, UNITCSS_SURCHARGE);
    }
    // a border colour that changes here starts afresh, without the resolver
    const STValeurStyle& stB = *clB.pGetCouleur();
    if (clTrait.m_stCouleur.bEgal(stB)) {
      clTrait.m_stCouleur.Copie(STValeurStyle(STValeurStyle::COULEUR_AUCUNE));
    } else if (!clTrait.m_stCouleur.bCouleurDefinie() && stB.bCouleurDefinie()) {
      clTrait.m_stCouleur.Copie(STValeurStyle(STValeurStyle::COULEUR_SURCHARGE));
    }
  }
  const CTailleFond* pclTailles = TaillesFond(clBase);
  for (int i = 0; i < 2; ++i) {
    CTailleFond& cl = m_aclTailleFond[i];
    // Each size is reduced on its own, so one entry can become unset while the other keeps its
    // value.
    const CTailleFond clB = pclTailles[i];
    if (cl.bEgal(clB)) {
      cl = CTailleFond();
    } else if (!bCodeDefini(cl) && bCodeDefini(clB)) {
      // The marker lies in the value of -1.0, as the unit remains the unset code; bCodeDefini
      // still sees no code in such an entry.
      cl = CTailleFond(-1.0, BACKGROUNDSIZE_AUCUNE);
    }
  }
}
