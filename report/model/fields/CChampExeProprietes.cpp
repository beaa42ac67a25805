// The properties every field answers: value, position, font, colours, alignments, layers,
// anchoring. A font registered for the print is never changed: a changed copy is registered
// and the field takes its id.
#include <cstring>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinMath.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/fonts/STPolice.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"
#include "outputs/elements/IPrnElement.h"



namespace {

// Reads and writes the properties of a report field through getter and setter pairs that pass a
// CAny and answer FALSE when they refuse. Font and text colour changes share one path:
// __GetCiblePolice copies the font in force, the setter edits the copy, and __AppliqueCiblePolice
// writes it back where it came from. The caption properties work with the deferred text: reading
// forces its formatting, writing cancels it. Setters of computed or initial geometry only refuse.
// COULEUR_INITIALE is a request to go back to the initial colour, not a colour to store.
constexpr int32_t COULEUR_INITIALE = -3;
constexpr LONG POIDS_GRAS = 700;
constexpr LONG POIDS_NORMAL = 400;

int32_t nLitEntier(CAny* pclValeur) { return PROPVAL_nLitEntier(pclValeur, 0); }
bool bLitBooleen(CAny* pclValeur) { return nLitEntier(pclValeur) != 0; }
double dLitReel(CAny* pclValeur) { return PROPVAL_dLitReel(pclValeur, 0.0); }
// Colours go out as an unsigned 4-byte value, so one with its top bit set is not read as a
// negative number. The buffer is zeroed because only its first four bytes are copied in.
void SetNonSigne(CAny* pclValeur, uint32_t n) {
  uint8_t ab[VALEUR_TAILLE_ZONE] = {};
  std::memcpy(ab, &n, sizeof(n));
  pclValeur->SetValeurBrute(TYPE_UI4, ab);
  pclValeur->SetFlags(0);
}
// The result is FALSE in every case, so a property can refuse with a single return. A null error
// object only loses the message, and a null name becomes an empty text.
BOOL bErreurNom(CXError* pclErreur, uint32_t nErreur, const WCHAR* pszNom) {
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, nErreur, pszNom != nullptr ? pszNom : u"");
  return FALSE;
}
// Points from a stored height and back, at 96 dpi.
int32_t nPoints(LONG nHauteur) { return nHauteur < 0 ? -MulDiv(nHauteur, 72, 96) : nHauteur; }
// The result is negative because a negative lfHeight asks for a character height: 12 points gives
// -16, and nPoints turns -16 back into 12. MulDiv rounds, yet whole sizes survive the trip: 10
// points gives -13, which reads back as 10.
LONG nHauteurDePoints(int32_t nPoints) { return -MulDiv(nPoints, 96, 72); }

}  // namespace

// Tells where a font was read from, and so where __AppliqueCiblePolice must write it.
enum eGENREPOLICE { POLICE_PROPRE, POLICE_ENREGISTREE, POLICE_SAISIE };

// A working copy of a font with its colour and style bits. Editing it changes nothing in the field
// until it is passed to __AppliqueCiblePolice.
struct CChampExe::STCiblePolice {
  LOGFONTW stPolice;
  uint32_t nCouleur;
  uint32_t nStyle;
  eGENREPOLICE eGenre;
};

// Ids start at 1. The reset before a print puts the id back to 0, so the field then answers
// nullptr here and falls back to its own font.
const STPolice* CChampExe::__pclGetPoliceEnregistree(int32_t nId) const {
  if (nId < 1 || m_pclEtat == nullptr || m_pclEtat->pclImpression == nullptr) return nullptr;
  return m_pclEtat->pclImpression->pclGetPolice(nId);
}

// Outside a print the result is 0, an id that __pclGetPoliceEnregistree turns into no font.
int32_t CChampExe::__nEnregistrePolice(const LOGFONTW& stPolice, uint32_t nCouleur, uint32_t nStyle) const {
  if (m_pclEtat == nullptr || m_pclEtat->pclImpression == nullptr) return 0;
  return m_pclEtat->pclImpression->nAjoutePolice(stPolice, nCouleur, nStyle);
}

// The order of the tests decides which font wins: the input font, then the font registered for the
// print, then the field's own. With bSaisie false, an input field skips its input font; the size,
// name and style bit properties ask for that, while colour, bold, italic and the whole font pass
// true.
CChampExe::STCiblePolice CChampExe::__GetCiblePolice(bool bSaisie) {
  // The input font has no style bits: they read as 0 here and are not written back.
  if (bSaisie && m_nTypeElement == eCHAMP_SAISIE) return {m_stSaisiePolice, m_nSaisieCouleur, 0, POLICE_SAISIE};
  const STPolice* pst = __pclGetPoliceEnregistree(m_nIdPolice);
  if (pst != nullptr) return {pst->m_lf, pst->m_nCouleur, pst->m_nExtra, POLICE_ENREGISTREE};
  return {m_stPolice, m_nCouleur, m_nStylePolice, POLICE_PROPRE};
}

void CChampExe::__AppliqueCiblePolice(const STCiblePolice& st) {
  switch (st.eGenre) {
    case POLICE_SAISIE:
      m_stSaisiePolice = st.stPolice;
      m_nSaisieCouleur = st.nCouleur;
      break;
    case POLICE_ENREGISTREE:
      // The changed copy gets its own id and only this field moves to it, so other fields that
      // share the former id keep their look.
      m_nIdPolice = __nEnregistrePolice(st.stPolice, st.nCouleur, st.nStyle);
      break;
    case POLICE_PROPRE:
      m_stPolice = st.stPolice;
      m_nCouleur = st.nCouleur;
      m_nStylePolice = st.nStyle;
      break;
  }
}

// --- 0: value --------------------------------------------------------------------------------------

BOOL CChampExe::bGetPropValeur(CAny* pclValeur, CXError*) {
  // While a print element displays the field, the answer is the text shown there, which may differ
  // from the stored value.
  if (m_pclPrnAffiche != nullptr) {
    PROPVAL_SetTexte(pclValeur, m_pclPrnAffiche->pszGetValeurAffichee());
  } else {
    *pclValeur = m_clValeur;
  }
  TexteVersVM(pclValeur);
  return TRUE;
}

// Going through SetValeur also passes the value to the observer and the linked field, which
// bSetPropLibelle does not do.
BOOL CChampExe::bSetPropValeur(CAny* pclValeur, CXError*) { return SetValeur(*pclValeur, 0); }

// --- 1: background colour -----------------------------------------------------------------------------

BOOL CChampExe::bGetPropCadreEntier(CAny* pclValeur, CXError* pclErreur) {
  if (m_nTypeElement != eCHAMP_SAISIE) return CCommunExe::bGetPropCadreEntier(pclValeur, pclErreur);
  SetNonSigne(pclValeur, m_nSaisieCouleurFond);
  return TRUE;
}

// Three kinds of input are told apart: COULEUR_INITIALE restores, -1 or COULEUR_TRANSPARENTE makes
// the background transparent, and any other value is an opaque colour. An input field has only its
// own background colour and stores even -1 as it comes.
BOOL CChampExe::bSetPropCadreEntier(CAny* pclValeur, CXError*) {
  const int32_t v = nLitEntier(pclValeur);
  if (m_nTypeElement == eCHAMP_SAISIE) {
    // an input field keeps no loaded background to go back to
    if (v != COULEUR_INITIALE) m_nSaisieCouleurFond = static_cast<uint32_t>(v);
    return TRUE;
  }
  const uint32_t n = static_cast<uint32_t>(v);
  if (v == COULEUR_INITIALE) {
    // The style, the transparency flag and the colour are held apart and must be restored
    // together, or the style would disagree with what the field reports.
    __SetCouleurFondStyle(m_nFondTransparent != 0 ? COULEUR_TRANSPARENTE : m_nCouleurFondStockee);
    m_bFondTransparent = m_bFondTransparentInitial;
    m_nCouleurFond = m_nCouleurFondInitiale;
  } else if (v == -1 || n == COULEUR_TRANSPARENTE) {
    // m_nCouleurFond is left alone here, so the last opaque colour stays known while the
    // background is transparent.
    __SetCouleurFondStyle(COULEUR_TRANSPARENTE);
    m_bFondTransparent = 1;
  } else {
    __SetCouleurFondStyle(n);
    m_bFondTransparent = 0;
    m_nCouleurFond = n;
  }
  return TRUE;
}

// --- 5: mask -----------------------------------------------------------------------------------------------

BOOL CChampExe::bGetPropValeurBrute(CAny* pclValeur, CXError*) {
  *pclValeur = m_clMasque;
  return TRUE;
}

BOOL CChampExe::bSetPropValeurBrute(CAny* pclValeur, CXError*) {
  // The caller may pass the mask itself, in which case there is nothing to copy.
  if (pclValeur != &m_clMasque) m_clMasque = *pclValeur;
  return TRUE;
}

// --- 6, 7 (and 12, 11): position ---------------------------------------------------------------------

BOOL CChampExe::bGetPropX(CAny* pclValeur, CXError*) {
  PROPVAL_SetReel(pclValeur, m_rect.dGauche);
  return TRUE;
}

BOOL CChampExe::bSetPropX(CAny* pclValeur, CXError* pclErreur) {
  const double x = dLitReel(pclValeur);
  if (m_pclBloc == nullptr) return bErreurNom(pclErreur, ERR_POSITION_REFUSEE, pszGetNom());
  m_rect.PlaceGauche(x);
  return TRUE;
}

BOOL CChampExe::bGetPropY(CAny* pclValeur, CXError*) {
  PROPVAL_SetReel(pclValeur, m_rect.dHaut);
  return TRUE;
}

BOOL CChampExe::bSetPropY(CAny* pclValeur, CXError* pclErreur) {
  const double y = dLitReel(pclValeur);
  // The test comes before the rectangle is touched, so a refused position leaves the field where
  // it was. Zero is accepted.
  if (y < 0.0) return bErreurNom(pclErreur, ERR_POSITION_REFUSEE, pszGetNom());
  m_rect.PlaceHaut(y);
  return TRUE;
}

// --- 8, 9, 17, 18: variable height, sort key, maximum length, empty ------------------------------

BOOL CChampExe::bGetProp8(CAny* pclValeur, CXError*) {
  PROPVAL_SetEntier(pclValeur, static_cast<int32_t>(m_bHauteurVariableChamp));
  return TRUE;
}
BOOL CChampExe::bSetProp8(CAny* pclValeur, CXError*) {
  m_bHauteurVariableChamp = bLitBooleen(pclValeur) ? 1 : 0;
  return TRUE;
}
BOOL CChampExe::bGetProp9(CAny* pclValeur, CXError*) {
  PROPVAL_SetEntier(pclValeur, m_nCleTri);
  return TRUE;
}
BOOL CChampExe::bSetProp9(CAny* pclValeur, CXError*) {
  m_nCleTri = nLitEntier(pclValeur);
  return TRUE;
}
BOOL CChampExe::bGetProp17(CAny* pclValeur, CXError*) {
  PROPVAL_SetEntier(pclValeur, m_nLongueurMax);
  return TRUE;
}
BOOL CChampExe::bSetProp17(CAny* pclValeur, CXError*) {
  m_nLongueurMax = nLitEntier(pclValeur);
  return TRUE;
}
BOOL CChampExe::bGetProp18(CAny* pclValeur, CXError*) {
  // Only the stored value is looked at, not the caption or the displayed text.
  PROPVAL_SetEntier(pclValeur, m_clValeur.bEstNull() || m_clValeur.nGetType() == TYPE_VIDE ? 1 : 0);
  return TRUE;
}
BOOL CChampExe::bSetProp18(CAny*, CXError* pclErreur) { return bRefuse(pclErreur); }

// --- 13: text colour ------------------------------------------------------------------------------------

BOOL CChampExe::bGetPropCouleur(CAny* pclValeur, CXError*) {
  SetNonSigne(pclValeur, __GetCiblePolice(true).nCouleur);
  return TRUE;
}

BOOL CChampExe::bSetPropCouleur(CAny* pclValeur, CXError*) {
  const int32_t v = nLitEntier(pclValeur);
  STCiblePolice st = __GetCiblePolice(true);
  // Apart from COULEUR_INITIALE, the number is taken as it is: -1 becomes 0xFFFFFFFF and has no
  // transparent meaning, unlike for the background.
  st.nCouleur = v == COULEUR_INITIALE ? m_nCouleurInitiale : static_cast<uint32_t>(v);
  __AppliqueCiblePolice(st);
  return TRUE;
}

// --- 15: caption -----------------------------------------------------------------------------------------

BOOL CChampExe::bGetPropLibelle(CAny* pclValeur, CXError*) {
  // Formatting of the text can be deferred; without this call the caption read would be the one
  // from before the formatting.
  AssureTexte();
  PROPVAL_SetTexte(pclValeur, m_sTexteChamp.pszGetTexte());
  return TRUE;
}

// The caption doubles as the value. It is written straight into m_clValeur, so unlike SetValeur it
// does not convert to the field's value type, keep the previous value, or tell the observer and
// the linked field.
BOOL CChampExe::bSetPropLibelle(CAny* pclValeur, CXError*) {
  // A formatting still pending would otherwise run at the next AssureTexte and replace the text
  // given here.
  OublieTexteDiffere();
  m_sTexteChamp.Set(PROPVAL_pszLitTexteOuVide(pclValeur));
  PROPVAL_SetTexte(&m_clValeur, m_sTexteChamp.pszGetTexte());
  m_bValeurAffectee = 1;
  return TRUE;
}

BOOL CChampExe::bRefuseLibelle(CXError* pclErreur) { return bErreurNom(pclErreur, ERR_LIBELLE_REFUSE, pszGetNom()); }

// --- 36 to 41, 74: font --------------------------------------------------------------------------------

BOOL CChampExe::bGetPropTaillePolice(CAny* pclValeur, CXError*) {
  PROPVAL_SetEntier(pclValeur, nPoints(__GetCiblePolice(false).stPolice.lfHeight));
  return TRUE;
}

BOOL CChampExe::bSetPropTaillePolice(CAny* pclValeur, CXError*) {
  STCiblePolice st = __GetCiblePolice(false);
  st.stPolice.lfHeight = nHauteurDePoints(nLitEntier(pclValeur));
  __AppliqueCiblePolice(st);
  return TRUE;
}

BOOL CChampExe::bGetPropNomPolice(CAny* pclValeur, CXError*) {
  const STCiblePolice st = __GetCiblePolice(false);
  // One character more than the face name, so that a name filling all of lfFaceName still ends
  // with a zero.
  WCHAR szNom[LF_FACESIZE + 1] = {};
  std::memcpy(szNom, st.stPolice.lfFaceName, sizeof(st.stPolice.lfFaceName));
  PROPVAL_SetTexte(pclValeur, szNom);
  return TRUE;
}

BOOL CChampExe::bSetPropNomPolice(CAny* pclValeur, CXError*) {
  const WCHAR* psz = PROPVAL_pszLitTexte(pclValeur);
  STCiblePolice st = __GetCiblePolice(false);
  // Clearing the whole name first leaves no tail of a longer one and supplies the final zero. A
  // null text therefore gives an empty name.
  std::memset(st.stPolice.lfFaceName, 0, sizeof(st.stPolice.lfFaceName));
  // At most 31 characters are kept, as LF_FACESIZE is 32 and the last place is for the zero.
  for (int i = 0; psz != nullptr && i < LF_FACESIZE - 1 && psz[i] != 0; ++i) st.stPolice.lfFaceName[i] = psz[i];
  __AppliqueCiblePolice(st);
  return TRUE;
}

BOOL CChampExe::bGetPropGras(CAny* pclValeur, CXError*) {
  // Bold means a weight of exactly 700: a font of weight 600 or 900 answers false.
  PROPVAL_SetBooleen(pclValeur, __GetCiblePolice(true).stPolice.lfWeight == POIDS_GRAS);
  return TRUE;
}

BOOL CChampExe::bSetPropGras(CAny* pclValeur, CXError*) {
  STCiblePolice st = __GetCiblePolice(true);
  // Any former weight is lost: turning bold off on a font of weight 300 gives 400.
  st.stPolice.lfWeight = bLitBooleen(pclValeur) ? POIDS_GRAS : POIDS_NORMAL;
  __AppliqueCiblePolice(st);
  return TRUE;
}

// --- 43: the font as a font description ---------------------------------------------------------------

void CChampExe::SetValeurPolice(CAny* pclValeur, const LOGFONTW& lf, COLORREF nCouleur) {
  auto* pclDesc = new CDescPolice();
  pclDesc->m_nCouleur = static_cast<int32_t>(nCouleur);
  WCHAR szNom[LF_FACESIZE + 1] = {};
  std::memcpy(szNom, lf.lfFaceName, sizeof(lf.lfFaceName));
  pclDesc->vSetNom(szNom);
  pclDesc->m_nTaille = nPoints(lf.lfHeight);
  // lfEscapement counts tenths of a degree and the description whole degrees: 900 gives 90, and
  // 455 is cut to 45.
  pclDesc->m_nAngle = lf.lfEscapement / 10;
  uint32_t nStyle = 0;
  if (lf.lfItalic != 0) nStyle |= POLICE_ITALIQUE;
  if (lf.lfUnderline != 0) nStyle |= POLICE_SOULIGNE;
  if (lf.lfStrikeOut != 0) nStyle |= POLICE_BARRE;
  if (lf.lfWeight == POIDS_GRAS) nStyle |= POLICE_GRAS;
  pclDesc->m_dwStyle = nStyle;
  PROPVAL_SetCompte(pclValeur, TYPE_POLICE, pclDesc);
}

// The reverse of SetValeurPolice. Anything but a font description gives nullptr and leaves
// *pLogFont untouched, so the caller must test the result before using the font.
const CDescPolice* CChampExe::pclLitValeurPolice(CAny* pclValeur, LOGFONTW* pLogFont) {
  const auto* pclDesc = dynamic_cast<const CDescPolice*>(PROPVAL_pclLitCompte(pclValeur, TYPE_POLICE));
  if (pclDesc == nullptr) return nullptr;
  // What the description does not hold, such as the width, stays at zero instead of coming from
  // the field's former font.
  LOGFONTW lf = {};
  lf.lfHeight = nHauteurDePoints(pclDesc->m_nTaille);
  lf.lfEscapement = pclDesc->m_nAngle * 10;
  lf.lfWeight = (pclDesc->m_dwStyle & POLICE_GRAS) != 0 ? POIDS_GRAS : POIDS_NORMAL;
  lf.lfItalic = static_cast<BYTE>(pclDesc->m_dwStyle & POLICE_ITALIQUE);
  lf.lfUnderline = static_cast<BYTE>(pclDesc->m_dwStyle & POLICE_SOULIGNE);
  lf.lfStrikeOut = static_cast<BYTE>(pclDesc->m_dwStyle & POLICE_BARRE);
  // DEFAULT_CHARSET in the Windows font interface. The description brings no character set, so one
  // chosen earlier for the field is replaced.
  lf.lfCharSet = 1;
  for (int i = 0; i < LF_FACESIZE - 1 && pclDesc->m_szNom[i] != 0; ++i) lf.lfFaceName[i] = pclDesc->m_szNom[i];
  *pLogFont = lf;
  return pclDesc;
}

BOOL CChampExe::bGetPropPolice(CAny* pclValeur, CXError*) {
  const STCiblePolice st = __GetCiblePolice(true);
  SetValeurPolice(pclValeur, st.stPolice, st.nCouleur);
  return TRUE;
}

// Only a font description gives a font.
BOOL CChampExe::bSetPropPolice(CAny* pclValeur, CXError* pclErreur) {
  LOGFONTW lf = {};
  const CDescPolice* pclDesc = pclLitValeurPolice(pclValeur, &lf);
  // The refusal comes before any font is copied or registered, so a wrong value changes nothing.
  if (pclDesc == nullptr) return bRefuse(pclErreur);
  STCiblePolice st = __GetCiblePolice(true);
  st.stPolice = lf;
  // An input field keeps its text colour when its font is replaced; other fields take the colour
  // of the description, with 0 when it has none.
  if (st.eGenre != POLICE_SAISIE) {
    const int32_t nCouleur = pclDesc->m_nCouleur;
    st.nCouleur = static_cast<uint32_t>(nCouleur == CDescPolice::COULEUR_AUCUNE ? 0 : nCouleur);
  }
  // On a registered font only bit 0x200 is taken from the description, and the bits behind
  // properties 70 and 71 are cleared. The field's own font keeps the style bits it had.
  if (st.eGenre == POLICE_ENREGISTREE) st.nStyle = pclDesc->m_dwStyle & 0x200;
  __AppliqueCiblePolice(st);
  return TRUE;
}

// The italic, underline, strike-out and character set bytes take the low byte of the value.
#define KL_OCTET_POLICE(Nom, Membre, Booleen)                              \
  BOOL CChampExe::bGetProp##Nom(CAny* pclValeur, CXError*) {              \
    const BYTE n = __GetCiblePolice(true).stPolice.Membre;                \
    if (Booleen) {                                                        \
      PROPVAL_SetBooleen(pclValeur, n != 0);                              \
    } else {                                                              \
      PROPVAL_SetEntier(pclValeur, n);                                    \
    }                                                                     \
    return TRUE;                                                          \
  }                                                                       \
  BOOL CChampExe::bSetProp##Nom(CAny* pclValeur, CXError*) {              \
    STCiblePolice st = __GetCiblePolice(true);                            \
    const int32_t n = nLitEntier(pclValeur);                              \
    st.stPolice.Membre = static_cast<BYTE>(Booleen ? (n != 0 ? 1 : 0) : n); \
    __AppliqueCiblePolice(st);                                            \
    return TRUE;                                                          \
  }
// With true as last argument, any nonzero value is stored as 1, so 256 turns italic on although
// its low byte is 0. The character set passes false and does keep the low byte: 300 is stored as
// 44.
KL_OCTET_POLICE(Italique, lfItalic, true)
KL_OCTET_POLICE(Souligne, lfUnderline, true)
KL_OCTET_POLICE(Barre, lfStrikeOut, true)
KL_OCTET_POLICE(JeuDeCaracteres, lfCharSet, false)
#undef KL_OCTET_POLICE

// --- 69 to 71: style bits of the font -----------------------------------------------------------

#define KL_STYLE_POLICE(Nom, Bit)                                         \
  BOOL CChampExe::bGetProp##Nom(CAny* pclValeur, CXError*) {             \
    const bool b = m_nTypeElement != eCHAMP_SAISIE && (__GetCiblePolice(false).nStyle & (Bit)) != 0; \
    PROPVAL_SetBooleen(pclValeur, b);                                    \
    return TRUE;                                                         \
  }                                                                      \
  BOOL CChampExe::bSetProp##Nom(CAny* pclValeur, CXError*) {             \
    const bool b = bLitBooleen(pclValeur);                               \
    if (m_nTypeElement == eCHAMP_SAISIE) return TRUE;                    \
    STCiblePolice st = __GetCiblePolice(false);                          \
    st.nStyle = b ? (st.nStyle | (Bit)) : (st.nStyle & ~static_cast<uint32_t>(Bit)); \
    __AppliqueCiblePolice(st);                                           \
    return TRUE;                                                         \
  }
KL_STYLE_POLICE(69, 0x200)
KL_STYLE_POLICE(70, 0x100)
KL_STYLE_POLICE(71, 0x400)
#undef KL_STYLE_POLICE

// --- 44, 45: currencies -------------------------------------------------------------------------------

BOOL CChampExe::bGetProp44(CAny* pclValeur, CXError*) {
  PROPVAL_SetEntier(pclValeur, m_nDeviseCible);
  return TRUE;
}
BOOL CChampExe::bSetProp44(CAny* pclValeur, CXError*) {
  // Only 16 bits are kept: 70000 is stored as 4464 and -1 as 65535. GetValeurAffichee uses the two
  // currencies only when conversion is switched on for the field.
  m_nDeviseCible = static_cast<uint16_t>(nLitEntier(pclValeur));
  return TRUE;
}
BOOL CChampExe::bGetProp45(CAny* pclValeur, CXError*) {
  PROPVAL_SetEntier(pclValeur, m_nDeviseSource);
  return TRUE;
}
BOOL CChampExe::bSetProp45(CAny* pclValeur, CXError*) {
  m_nDeviseSource = static_cast<uint16_t>(nLitEntier(pclValeur));
  return TRUE;
}

// --- 50 to 52, 56, 64, 65: read-only geometry -------------------------------------------------------

BOOL CChampExe::bGetPropXInitial(CAny* pclValeur, CXError*) {
  PROPVAL_SetReel(pclValeur, m_rectInitial.dGauche);
  return TRUE;
}
BOOL CChampExe::bSetPropXInitial(CAny*, CXError* pclErreur) { return bRefuse(pclErreur); }
BOOL CChampExe::bGetPropYInitial(CAny* pclValeur, CXError*) {
  PROPVAL_SetReel(pclValeur, m_rectInitial.dHaut);
  return TRUE;
}
BOOL CChampExe::bSetPropYInitial(CAny*, CXError* pclErreur) { return bRefuse(pclErreur); }
BOOL CChampExe::bGetPropLargeurInitiale(CAny* pclValeur, CXError*) {
  PROPVAL_SetReel(pclValeur, m_rectInitial.dDroite - m_rectInitial.dGauche);
  return TRUE;
}
BOOL CChampExe::bSetPropLargeurInitiale(CAny*, CXError* pclErreur) { return bRefuse(pclErreur); }

// The printed height: what the content needs when the element grows with it, else its height.
BOOL CChampExe::bGetPropLargeurImprimee(CAny* pclValeur, CXError*) {
  double d = m_rect.dBas - m_rect.dHaut;
  // The content can be measured only during a print, since the print interface does the measuring.
  // The current width is passed because it decides how high the content gets.
  if (m_bHauteurVariable != 0 && m_pclEtat != nullptr && m_pclEtat->pclImpression != nullptr) {
    d = dGetHauteurNecessaire(m_pclEtat->pclImpression->pclGetInterfaceImpression(), m_rect.dDroite - m_rect.dGauche);
  }
  PROPVAL_SetReel(pclValeur, d);
  return TRUE;
}
BOOL CChampExe::bSetPropLargeurImprimee(CAny*, CXError* pclErreur) { return bRefuse(pclErreur); }

BOOL CChampExe::bGetPropHauteurPixels(CAny* pclValeur, CXError*) {
  double ad[4];
  GetRectPixels(ad);
  // GetRectPixels fills two pairs: the height is taken from the first and the width, in
  // bGetPropLargeurPixels, from the second. Changing their order there breaks both properties.
  PROPVAL_SetReel(pclValeur, ad[1] - ad[0]);
  return TRUE;
}
BOOL CChampExe::bSetPropHauteurPixels(CAny*, CXError* pclErreur) { return bRefuse(pclErreur); }
BOOL CChampExe::bGetPropLargeurPixels(CAny* pclValeur, CXError*) {
  double ad[4];
  GetRectPixels(ad);
  PROPVAL_SetReel(pclValeur, ad[3] - ad[2]);
  return TRUE;
}
BOOL CChampExe::bSetPropLargeurPixels(CAny*, CXError* pclErreur) { return bRefuse(pclErreur); }

// --- 57, 58: alignments -----------------------------------------------------------------------------------

BOOL CChampExe::bGetPropCadrageHorizontal(CAny* pclValeur, CXError*) {
  const uint32_t n = m_nCadrageHorizontal;
  // Stored codes 1, 2, 3 and 7 are answered as 0, 1, 2 and 3; any other stored code answers 0.
  PROPVAL_SetEntier(pclValeur, n == 2 ? 1 : n == 3 ? 2 : n == 7 ? 3 : 0);
  return TRUE;
}
BOOL CChampExe::bSetPropCadrageHorizontal(CAny* pclValeur, CXError*) {
  static constexpr uint32_t anCadrages[4] = {1, 2, 3, 7};
  const int32_t n = nLitEntier(pclValeur);
  // The inverse of the getter's table: 3 is stored as 7 and reads back as 3. A value outside 0 to
  // 3 is not refused but stored as 1, which reads back as 0.
  m_nCadrageHorizontal = n >= 0 && n <= 3 ? anCadrages[n] : 1;
  return TRUE;
}
BOOL CChampExe::bGetPropCadrageVertical(CAny* pclValeur, CXError*) {
  const uint32_t n = m_nCadrageVertical;
  // Codes 4 to 6 answer 0 to 2. With any other code the caller's value is left as it was, though
  // the result is TRUE.
  if (n >= 4 && n <= 6) PROPVAL_SetEntier(pclValeur, static_cast<int32_t>(n - 4));
  return TRUE;
}
BOOL CChampExe::bSetPropCadrageVertical(CAny* pclValeur, CXError*) {
  // Two notations are accepted, the index 0, 1, 2 or the values 4, 8, 16: both 1 and 8 are stored
  // as 5 and read back as 1. Unlike the horizontal alignment, an unknown value keeps the present
  // one.
  switch (nLitEntier(pclValeur)) {
    case 0:
    case 4: m_nCadrageVertical = 4; break;
    case 1:
    case 8: m_nCadrageVertical = 5; break;
    case 2:
    case 16: m_nCadrageVertical = 6; break;
    default: break;
  }
  return TRUE;
}

// --- 66, 67, 73: properties of some field kinds --------------------------------------------------------

BOOL CChampExe::bGetPropTexteEtatInterne(CAny* pclValeur, CXError* pclErreur) {
  if (m_nTypeElement != eCHAMP_ETATINTERNE) return bErreurNom(pclErreur, ERR_PAS_ETAT_INTERNE, pszGetNom());
  AssureTexte();
  PROPVAL_SetTexte(pclValeur, m_sTexteChamp.pszGetTexte());
  return TRUE;
}
BOOL CChampExe::bSetPropTexteEtatInterne(CAny* pclValeur, CXError* pclErreur) {
  if (m_nTypeElement != eCHAMP_ETATINTERNE) return bErreurNom(pclErreur, ERR_PAS_ETAT_INTERNE, pszGetNom());
  // The text takes the caption's path, so the field's value changes with it.
  return bSetPropLibelle(pclValeur, pclErreur);
}

// A field with no binding answers an empty binding, and says so.
BOOL CChampExe::bGetPropLiaison(CAny* pclValeur, CXError* pclErreur) {
  // The call is made only to fill the error; its FALSE is dropped and the getter still succeeds.
  bErreurNom(pclErreur, ERR_PAS_LIE, pszGetNom());
  PROPVAL_SetTexte(pclValeur, u"");
  return TRUE;
}
BOOL CChampExe::bSetPropLiaison(CAny*, CXError* pclErreur) { return bErreurNom(pclErreur, ERR_PAS_LIE, pszGetNom()); }

BOOL CChampExe::bGetPropCibleLien(CAny* pclValeur, CXError* pclErreur) {
  if (m_nTypeElement != eCHAMP_LIEN) return bErreurNom(pclErreur, ERR_PAS_LIEN, pszGetNom());
  PROPVAL_SetTexte(pclValeur, m_sLienCible.pszGetTexte());
  return TRUE;
}
BOOL CChampExe::bSetPropCibleLien(CAny* pclValeur, CXError* pclErreur) {
  if (m_nTypeElement != eCHAMP_LIEN) return bErreurNom(pclErreur, ERR_PAS_LIEN, pszGetNom());
  m_sLienCible.Set(PROPVAL_pszLitTexteOuVide(pclValeur));
  return TRUE;
}

// --- 72, 83: groups, text option --------------------------------------------------------------------

BOOL CChampExe::bGetProp72(CAny* pclValeur, CXError*) {
  PROPVAL_SetTexte(pclValeur, m_sGroupes.pszGetTexte());
  return TRUE;
}
BOOL CChampExe::bSetProp72(CAny* pclValeur, CXError*) {
  m_sGroupes.Set(PROPVAL_pszLitTexteOuVide(pclValeur));
  return TRUE;
}
BOOL CChampExe::bGetPropOptionProjet(CAny* pclValeur, CXError* pclErreur) {
  if (!bEstTypeTexte()) return bRefuse(pclErreur);
  PROPVAL_SetEntier(pclValeur, m_nOptionTexte);
  return TRUE;
}
BOOL CChampExe::bSetPropOptionProjet(CAny* pclValeur, CXError* pclErreur) {
  if (!bEstTypeTexte()) return bRefuse(pclErreur);
  // Stored without a range check. bOptionTexteActive reads 2 as on, 0 as whatever the report's
  // project option says, and other values as off.
  m_nOptionTexte = nLitEntier(pclValeur);
  return TRUE;
}

// --- 92: layers -----------------------------------------------------------------------------------------

BOOL CChampExe::bGetPropPlan(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  CTString sPlans;
  for (int i = 0; i < m_tabPlans.nGetNombre(); ++i) {
    if (i > 0) sPlans.AjouteCaractere(u',');
    // The cast to int writes layers from 0x80000000 up as negative numbers; nLitPlan accepts a
    // minus sign and turns -1 back into 0xFFFFFFFF.
    sPlans.AjouteEntier(static_cast<int>(m_tabPlans[i]));
  }
  // A field with no layer belongs to every layer, and so does one that lists layer 0. Answering 0
  // lets the text be set back without changing where the field shows.
  if (m_tabPlans.nGetNombre() == 0) sPlans.Set(u"0");
  pclValeur->SetTexteWN(sPlans.pszGetTexte());
  pclValeur->SetFlags(0);
  return TRUE;
}

BOOL CChampExe::bSetPropPlan(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  // The conversion works on a copy, so the caller's value keeps its type.
  CAny clTexte(*pclValeur);
  // A value that is null or cannot become text is refused before DefinitPlans empties the list, so
  // the present layers stay.
  if (VALEUR_bEchec(clTexte.nConvertit(TYPE_DSTRW, 0, 1)) || clTexte.bEstNull()) return FALSE;
  const WCHAR* psz = nullptr;
  clTexte.nGetPtrTexteW(&psz, 0);
  // The whole list is replaced, not extended. An item without a leading number counts as 0: "3,x"
  // gives layers 3 and 0, and that 0 puts the field on every layer.
  DefinitPlans(psz);
  return TRUE;
}

// --- 94 to 97, 102, 103: hierarchy level and anchoring, strict ---------------------------------------

#define KL_ENTIER_STRICT(Nom, Membre)                                       \
  BOOL CChampExe::bGetProp##Nom(CAny* pclValeur, CXError*) {               \
    if (pclValeur == nullptr) return FALSE;                                \
    PROPVAL_SetEntier(pclValeur, static_cast<int32_t>(Membre));            \
    return TRUE;                                                           \
  }                                                                        \
  BOOL CChampExe::bSetProp##Nom(CAny* pclValeur, CXError*) {               \
    int32_t n = 0;                                                         \
    if (pclValeur == nullptr || !PROPVAL_bLitEntier(pclValeur, n)) return FALSE; \
    Membre = static_cast<decltype(Membre)>(n);                             \
    return TRUE;                                                           \
  }
// A null value, or one PROPVAL_bLitEntier cannot read as an integer, answers FALSE and leaves the
// member unchanged; the error object is not filled. The number read is cast to the member's own
// type without a range check.
KL_ENTIER_STRICT(94, m_nNiveauHierarchie)
KL_ENTIER_STRICT(95, m_nAncrage)
KL_ENTIER_STRICT(96, m_nAncrageDeplacementX)
KL_ENTIER_STRICT(97, m_nAncrageLargeur)
KL_ENTIER_STRICT(102, m_nAncrageDeplacementY)
KL_ENTIER_STRICT(103, m_nAncrageHauteur)
#undef KL_ENTIER_STRICT
