/*
 * Turns HTML into RTF through the host's converter, and replaces text inside RTF without touching
 * its markup. The replacement is a single left-to-right scan: printed characters gather in a run,
 * and markup is copied as it stands. Each piece of markup first flushes the run, which is where
 * matches are replaced, so output keeps the input's order.
 */
#include "outputs/text/PRNTexteRtf.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/strings/CXYString.h"
#include "platform/vm/api/IConvertisseurHtmlRtf.h"
#include "foundation/text/STRRemplace.h"

void PRN_ConvertitTexte(IConvertisseurHtmlRtf* pConvertisseur, const char* pszTexte, CXYString<WCHAR>* pResultat) {
  if (pConvertisseur == nullptr || pResultat == nullptr) return;
  CXYString<WCHAR> clHtml;
  clHtml.nSetDepuisMultiOctet(pszTexte != nullptr ? pszTexte : "", -1, 0, CP_UTF8, 0);
  const WCHAR* pszHtml = clHtml.pGetBuffer() != nullptr ? clHtml.pGetBuffer() : u"";
  // whatever the converter answers, its result is tidied
  pConvertisseur->bConvertit(pszHtml, -1, 0, pResultat);
  STR_RemplaceTexte(pResultat, u"\r\n", 2, u"\n", 1, 0);
}

namespace {

bool bLettre(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool bChiffre(char16_t c) { return c >= u'0' && c <= u'9'; }

bool bSansTexte(std::u16string_view sMot) {
  for (std::u16string_view s : {u"fonttbl", u"colortbl", u"stylesheet", u"info", u"pict"})
    if (sMot == s) return true;
  return false;
}

// The length of the control word or symbol at the backslash s[i]; its word in *psMot.
size_t nLongueurControle(std::u16string_view s, size_t i, std::u16string_view* psMot) {
  size_t j = i + 1;
  *psMot = {};
  if (j >= s.size()) return j - i;
  // A symbol is two characters long, but \'e9 takes four with its hex digits; min keeps a cut-off
  // one inside the text.
  if (!bLettre(s[j])) return (s[j] == u'\'' ? std::min(s.size(), j + 3) : j + 1) - i;
  while (j < s.size() && bLettre(s[j])) ++j;
  *psMot = s.substr(i + 1, j - i - 1);
  if (j < s.size() && (s[j] == u'-' || bChiffre(s[j]))) {
    // Takes the sign or first digit, so "\b0 x" measures 4 with its blank and gives the word "b".
    ++j;
    while (j < s.size() && bChiffre(s[j])) ++j;
  }
  if (j < s.size() && s[j] == u' ') ++j;  // the delimiting blank belongs to the word
  return j - i;
}

}  // namespace

int PRN_nRemplaceDansTexteRtf(CXYString<char16_t>& sRtf, const char16_t* pszCherche, const char16_t* pszRemplace) {
  const std::u16string_view sCherche(pszCherche != nullptr ? pszCherche : u"");
  const std::u16string_view sRemplace(pszRemplace != nullptr ? pszRemplace : u"");
  if (sCherche.empty() || sRtf.pGetBuffer() == nullptr) return 0;
  // This view points into sRtf's own buffer, so sRtf must stay unchanged until the scan is over.
  const std::u16string_view s(sRtf.pGetBuffer(), sRtf.nLongueur());
  std::u16string sResultat;
  std::u16string sRun;
  int nRemplaces = 0;
  const auto Vide = [&] {
    // The search resumes after the inserted text, so replacing "a" with "aa" ends.
    for (size_t n = sRun.find(sCherche); n != std::u16string::npos; n = sRun.find(sCherche, n + sRemplace.size())) {
      sRun.replace(n, sCherche.size(), sRemplace);
      ++nRemplaces;
    }
    sResultat += sRun;
    sRun.clear();
  };
  std::vector<bool> pileSansTexte;  // each open group: whether the one around it held no text
  bool bSansTexteCourant = false;
  bool bDebutGroupe = false;
  for (size_t i = 0; i < s.size();) {
    const char16_t c = s[i];
    size_t n = 1;
    if (c == u'{' || c == u'}' || c == u'\\' || c == u'\r' || c == u'\n' || bSansTexteCourant) {
      Vide();
      if (c == u'{') {
        // Saving the state lets nested groups inherit it and the closing brace restore it.
        pileSansTexte.push_back(bSansTexteCourant);
      } else if (c == u'}' && !pileSansTexte.empty()) {
        bSansTexteCourant = pileSansTexte.back();
        pileSansTexte.pop_back();
      } else if (c == u'\\') {
        std::u16string_view sMot;
        // The whole control is consumed at once, so the brace of an escaped "\{" never opens a
        // group.
        n = nLongueurControle(s, i, &sMot);
        // a destination is named by the first control of its group
        if (bDebutGroupe && (bSansTexte(sMot) || s.substr(i, 2) == u"\\*")) bSansTexteCourant = true;
      }
      sResultat.append(s.substr(i, n));
    } else {
      sRun += c;
    }
    bDebutGroupe = c == u'{';
    i += n;
  }
  // Text after the last markup is still waiting in the run.
  Vide();
  if (nRemplaces > 0) sRtf = CXYString<char16_t>(sResultat.c_str());
  return nRemplaces;
}
