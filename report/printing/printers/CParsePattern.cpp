/*
 * Replaces the tags of a printed text by values of the current record. Analyse cuts the text into
 * literals and tags; each tag goes through bEvalueExpression, which finds a value with
 * bValeurExpression and turns it into text with bFormateValeur, and GetResultat then joins the
 * pieces. DetecteCp1252 has to run before Analyse, because EncodeRTF reads its flag while the tags
 * are being evaluated. Work is done on standard strings, with VersHote and DepuisHote converting
 * at the edges.
 */
#include "report/printing/printers/CParsePattern.h"

#include <cstdio>
#include <type_traits>

#include "foundation/errors/CXError.h"
#include "foundation/host/CLiaisonVM.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/sources/framework/ISourceEtat.h"
#include "report/sources/framework/SRC.h"

namespace {

// The text constants in the parser's width (all ASCII).
template <typename T>
std::basic_string<T> Lit(const char* psz) {
  std::basic_string<T> s;
  for (; *psz != 0; ++psz) s += static_cast<T>(static_cast<unsigned char>(*psz));
  return s;
}

template <typename T>
std::basic_string<T> Rogne(const std::basic_string<T>& s) {
  size_t d = 0, f = s.size();
  while (d < f && s[d] == static_cast<T>(' ')) ++d;
  while (f > d && s[f - 1] == static_cast<T>(' ')) --f;
  return s.substr(d, f - d);
}

template <typename T>
CXYString<T> VersHote(const std::basic_string<T>& s) {
  CXYString<T> clTexte;
  if (!s.empty()) clTexte.nSet(s.data(), static_cast<uint32_t>(s.size()));
  return clTexte;
}

template <typename T>
std::basic_string<T> DepuisHote(const CXYString<T>& s) {
  // A null buffer becomes an empty string here, since a standard string must not be built from a
  // null pointer.
  const T* p = s.pGetBuffer();
  return p != nullptr ? std::basic_string<T>(p, s.nLongueur()) : std::basic_string<T>();
}

// 8-bit texts of the host are in its ANSI code page.
uint32_t nPageCodeAnsi() {
  // Without a positive code page from the host, 1252 is used.
  const int n = TXT_nPageCodeHote(0, 0);
  return n > 0 ? static_cast<uint32_t>(n) : 1252u;
}

std::u16string VersUTF16(const std::string& s) {
  if (s.empty()) return {};
  CXYString<WCHAR> clTexte;
  clTexte.nSetDepuisMultiOctet(s.data(), static_cast<int>(s.size()), 0, nPageCodeAnsi(), 0);
  return DepuisHote(clTexte);
}

bool bTypeTexteW(int nType) {
  return nType == TYPE_DSTRW || nType == 20 || nType == TYPE_CARW || nType == TYPE_PSTRW;
}

// How the report field of that name gives its value to a dynamic text.
void ValeurDuChamp(CChampExe* pclChamp, CAny& clValeur) {
  const int nType = pclChamp->nGetTypeElementCode();
  const int nGenre = pclChamp->m_nTypeCalcul;
  const bool bPage = nType == eCHAMP_PREDEFINI && nGenre >= CALCUL_NUMERO_PAGE && nGenre <= CALCUL_PAGE_SUR_NOMBRE;
  if (bPage || nType == eCHAMP_INTERRUPTEUR || nType == eCHAMP_SAISIE ||
      (nType == eCHAMP_TEXTE && pclChamp->m_nTypeContenu == 2)) {
    // The displayed value is kept only if it converts to text: sEssai is just that trial, and when
    // it fails the field's current text replaces the value below.
    pclChamp->GetValeurAffichee(&clValeur);
    CXYStringW sEssai;
    if (!VALEUR_bEchec(clValeur.nGetTexteW(&sEssai, 0))) return;
  } else if (nType == eCHAMP_TEXTE && pclChamp->m_nTypeContenu == 1) {
    // An empty text still counts as a found value, so the tag prints nothing instead of staying
    // visible.
    clValeur.SetTexteWN(u"");
    return;
  }
  clValeur.SetTexteWN(pclChamp->pszGetTexteCourant());
}

}  // namespace

template <typename T>
CParsePattern<T>::CParsePattern(const CXYString<T>& sTexte, int bRTF, CChampExe* pclChamp, ISourceEtat* pclSource)
    : m_sTexte(sTexte), m_bRTF(bRTF), m_pclChamp(pclChamp), m_pclSource(pclSource) {}

template <typename T>
void CParsePattern<T>::DetecteCp1252() {
  const Texte s = DepuisHote(m_sTexte);
  const Texte sCle = Lit<T>("\\ansicpg");
  const size_t p = s.find(sCle);
  // A second declaration makes the code page ambiguous, so the flag then stays off and non-ASCII
  // characters are written as numbers.
  if (p == Texte::npos || s.find(sCle, p + 1) != Texte::npos) return;
  if (s.compare(p + sCle.size(), 4, Lit<T>("1252")) == 0) m_bAnsi1252 = 1;
}

// Literals and tags alternate, and there is one literal more than there are tags. "A [%x%] B"
// gives the literals "A " and " B" around one tag; a text without tags gives a single literal.
// Both lists are only appended to, so a second call on the same parser would double the content.
template <typename T>
void CParsePattern<T>::Analyse() {
  static const Texte sOuvre = Lit<T>("[%"), sFerme = Lit<T>("%]");
  Texte sReste = DepuisHote(m_sTexte);
  for (size_t p = sReste.find(sOuvre); p != Texte::npos; p = sReste.find(sOuvre)) {
    const size_t q = sReste.find(sFerme, p + sOuvre.size());
    // an opening marker that nothing closes is text like the rest, kept whole
    if (q == Texte::npos) break;
    m_tabLitteraux.Ajoute(VersHote(sReste.substr(0, p)));
    Texte sExpression = Rogne(sReste.substr(p + sOuvre.size(), q - p - sOuvre.size()));
    Texte sResultat;
    int nJeu = 0;
    if (sExpression.empty()) {
      // Nothing is looked up for a blank expression: "[%  %]" comes out as "[%%]".
      sResultat = sOuvre + sFerme;
    } else {
      if (m_bRTF) sExpression = DecodeExpressionRTF(sExpression);
      bEvalueExpression(sExpression, sResultat, &nJeu);
      // One UTF-8 field is enough to mark the whole text; later tags do not reset the flag.
      if (nJeu == 65001) m_bUTF8 = 1;
      // trimmed before the paragraph marks go in, so that each keeps the blank ending it
      sResultat = Rogne(sResultat);
      if (m_bRTF) {
        static const Texte sLigne = Lit<T>("\n"), sPar = Lit<T>("\\par ");
        for (size_t n = sResultat.find(sLigne); n != Texte::npos; n = sResultat.find(sLigne, n + sPar.size()))
          sResultat.replace(n, sLigne.size(), sPar);
      }
    }
    m_tabTags.Ajoute(new CTagParsing<T>(VersHote(sResultat), nJeu));
    // The scan goes on behind the closing marker. Results are stored apart from the remaining
    // text, so a value that itself contains "[%" is not evaluated again.
    sReste.erase(0, q + sFerme.size());
  }
  m_tabLitteraux.Ajoute(VersHote(sReste));
}

template <typename T>
void CParsePattern<T>::GetResultat(CXYString<T>& sTexte, int* pnJeu) const {
  sTexte.Vide();
  if (pnJeu != nullptr) *pnJeu = m_bUTF8 ? 65001 : 0;
  Texte s;
  for (int i = 0; i < m_tabLitteraux.nGetNombre(); ++i) {
    s += DepuisHote(m_tabLitteraux[i]);
    if (i < m_tabTags.nGetNombre()) s += DepuisHote(m_tabTags[i]->m_sResultat);
  }
  sTexte = VersHote(s);
}

template <typename T>
typename CParsePattern<T>::Texte CParsePattern<T>::DecodeExpressionRTF(const Texte& s) {
  Texte sSortie;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != static_cast<T>('\\')) {
      sSortie += s[i];
      continue;
    }
    // Both hex digits must lie inside the text before they are read. For "\'e9", h is 14 and l is
    // 9, which gives byte 233; i then skips three characters and the loop the fourth. With a bad
    // digit, only the backslash and the quote are dropped.
    if (i + 3 < s.size() && s[i + 1] == static_cast<T>('\'')) {
      auto Chiffre = [](T c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
      };
      const int h = Chiffre(s[i + 2]), l = Chiffre(s[i + 3]);
      if (h >= 0 && l >= 0) {
        // The cast through unsigned char keeps bytes above 127 positive in the 16-bit parser.
        sSortie += static_cast<T>(static_cast<unsigned char>(h * 16 + l));
        i += 3;
        continue;
      }
    }
    ++i;  // the backslash and the character after it go
  }
  return sSortie;
}

template <typename T>
void CParsePattern<T>::EncodeRTF(const std::u16string& sTexte, std::string& sSortie) const {
  sSortie.clear();
  bool bGroupe = false;
  auto Ferme = [&] {
    if (bGroupe) sSortie += '}';
    bGroupe = false;
  };
  for (const char16_t c : sTexte) {
    BYTE b = 0;
    if (c < 0x80) {
      Ferme();
      sSortie += static_cast<char>(c);
    } else if (m_bAnsi1252 && TXT_bCaractereEnCp1252(c, &b)) {
      Ferme();
      sSortie += static_cast<char>(b);
    } else {
      if (!bGroupe) sSortie += "{\\uc0";
      bGroupe = true;
      char sz[16];
      snprintf(sz, sizeof sz, "\\u%u", static_cast<unsigned>(c));
      sSortie += sz;
    }
  }
  // A text that ends in a run of numbered characters still has its group open.
  Ferme();
}

template <typename T>
bool CParsePattern<T>::bEvalueExpression(const Texte& sExpression, Texte& sResultat, int* pnJeu) {
  *pnJeu = 0;
  // The tag put back for an unknown name is rebuilt from the trimmed expression, so "[% x %]"
  // returns as "[%x%]". Analyse ignores the return value and uses only sResultat, which therefore
  // has to be right on failure too.
  sResultat.clear();
  std::u16string sNom;
  if constexpr (std::is_same_v<T, char>)
    sNom = VersUTF16(sExpression);
  else
    sNom = sExpression;
  CAny clValeur;
  bool bBinding = false;
  if (!bValeurExpression(sNom, clValeur, pnJeu, &bBinding)) {
    // a failed binding prints nothing; a name nothing resolves stays visible as written
    if (!bBinding) sResultat = Lit<T>("[%") + sExpression + Lit<T>("%]");
    return false;
  }
  // A name that was found but holds NULL, or a value that cannot become text, prints nothing.
  if (!bFormateValeur(clValeur, sResultat)) {
    sResultat.clear();
    return false;
  }
  return true;
}

// The order of the searches decides which value wins when a name exists in several places: data
// source item, then report field, then the source's own evaluation of the name. A leading ":"
// bypasses all three.
template <typename T>
bool CParsePattern<T>::bValeurExpression(const std::u16string& sNom, CAny& clValeur, int* pnJeu, bool* pbLiaison) {
  CEtatExe* pclEtat = m_pclChamp != nullptr ? m_pclChamp->pclGetEtat() : nullptr;
  if (!sNom.empty() && sNom[0] == u':') {
    *pbLiaison = true;
    _CXErrorModule9 clErreur;
    CLiaisonVM clLiaison;
    const std::u16string sLie = sNom.substr(1);
    const bool bLu = clLiaison.nLie(sLie.c_str(), &clErreur) != 0 &&
                     clLiaison.nAppelle15(&clValeur, &clErreur, clLiaison.nGetContexte()) != 0;
    // The outcome is already in bLu, so the binding is detached after a success and after a
    // failure alike.
    clLiaison.Detache(0);
    return bLu;
  }
  // a name the data file lacks may be a field's or the code's: it is not read as an item
  if (m_pclSource != nullptr &&
      !SRC_bRubriqueInconnue(m_pclSource, pclEtat != nullptr ? pclEtat->pclGetContexteRQ() : nullptr, sNom.c_str())) {
    // A failed read is not final: the search continues with the report's fields.
    STOptionsLecture stOptions;
    stOptions.nOptions = 1;
    if (m_pclSource->bLitRubrique(sNom.c_str(), &clValeur, &stOptions)) return true;
  }
  // Only this branch sets *pnJeu; values found elsewhere leave it at 0.
  if (CChampExe* pclChamp = pclEtat != nullptr ? pclEtat->pclChercheChamp(sNom.c_str()) : nullptr) {
    ValeurDuChamp(pclChamp, clValeur);
    *pnJeu = static_cast<int>(pclChamp->m_nParamImpression);
    return true;
  }
  if (m_pclSource != nullptr) {
    const CXYString<WCHAR> clNom(sNom.c_str());
    if (m_pclSource->bEvalueNom(clNom, &clValeur)) return true;
  }
  return false;
}

template <typename T>
bool CParsePattern<T>::bFormateValeur(CAny& clValeur, Texte& sResultat) const {
  if (clValeur.bEstNull()) return false;
  if constexpr (std::is_same_v<T, WCHAR>) {
    CXYStringW s;
    if (VALEUR_bEchec(clValeur.nGetTexteW(&s, 0))) return false;
    sResultat = DepuisHote(s);
  } else {
    // Wide text goes through EncodeRTF, which keeps characters an 8-bit string could not hold.
    if (bTypeTexteW(clValeur.nGetType())) {
      CXYStringW s;
      if (VALEUR_bEchec(clValeur.nGetTexteW(&s, 0))) return false;
      if (!s.bEstVide()) EncodeRTF(DepuisHote(s), sResultat);
      return true;
    }
    // The conversion changes the type, so it works on a copy and leaves the caller's value as it
    // was.
    CAny clTexte(clValeur);
    const char* psz = nullptr;
    if (VALEUR_bEchec(clTexte.nConvertit(TYPE_DSTRA, 0, 1)) || VALEUR_bEchec(clTexte.nGetPtrTexteA(&psz, 0)))
      return false;
    sResultat = psz != nullptr ? psz : "";
  }
  return true;
}

// The template bodies are visible only in this source, and the header declares both instances
// extern; without these two lines their users would not link.
template class CParsePattern<char>;
template class CParsePattern<WCHAR>;
