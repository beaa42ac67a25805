#include "platform/vm/lib/page/CAssemblagePdf.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace klvm {
namespace {

bool bBlanc(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool bDelimiteur(char c) {
  switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%': case '\0': return true;
    default: return false;
  }
}

void PasseBlancs(std::string_view s, size_t& i) {
  while (i < s.size() && bBlanc(s[i])) ++i;
}

std::optional<uint64_t> onNombre(std::string_view s, size_t& i) {
  PasseBlancs(s, i);
  uint64_t n = 0;
  const auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), n);
  if (ec != std::errc()) return std::nullopt;
  i = size_t(p - s.data());
  return n;
}

// The object number of a reference "N G R" that follows the key in the dictionary text.
std::optional<uint32_t> onReference(std::string_view s, std::string_view sCle) {
  size_t i = s.find(sCle);
  if (i == std::string_view::npos) return std::nullopt;
  i += sCle.size();
  const auto on = onNombre(s, i);
  if (!on || !onNombre(s, i)) return std::nullopt;
  PasseBlancs(s, i);
  if (i >= s.size() || s[i] != 'R') return std::nullopt;
  return uint32_t(*on);
}

// The end of the token that starts at i (a string, a name, a number or a word); delimiters of
// arrays and dictionaries are tokens of their own.
size_t nFinJeton(std::string_view s, size_t i) {
  const char c = s[i];
  if (c == '(') {
    int nProfondeur = 0;
    for (; i < s.size(); ++i) {
      if (s[i] == '\\') ++i;
      else if (s[i] == '(') ++nProfondeur;
      else if (s[i] == ')' && --nProfondeur == 0) return i + 1;
    }
    return s.size();
  }
  if (c == '<' || c == '>') {
    if (i + 1 < s.size() && s[i + 1] == c) return i + 2;
    if (c == '>') return i + 1;
    const size_t n = s.find('>', i);
    return n == std::string_view::npos ? s.size() : n + 1;
  }
  if (c == '%') {
    const size_t n = s.find_first_of("\r\n", i);
    return n == std::string_view::npos ? s.size() : n;
  }
  if (c == '[' || c == ']' || c == '{' || c == '}') return i + 1;
  ++i;  // a name's slash, or the first character of a word
  while (i < s.size() && !bBlanc(s[i]) && !bDelimiteur(s[i])) ++i;
  return i;
}

bool bEntier(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text of an object's dictionary (or value), up to its stream or its end.
std::string_view sValeurObjet(std::string_view sObjet) {
  size_t i = 0;
  while (i < sObjet.size()) {
    if (bBlanc(sObjet[i])) {
      ++i;
      continue;
    }
    const size_t n = nFinJeton(sObjet, i);
    const std::string_view sJeton = sObjet.substr(i, n - i);
    if (sJeton == "stream" || sJeton == "endobj") return sObjet.substr(0, i);
    i = n;
  }
  return sObjet;
}

struct STPartie {
  std::vector<uint64_t> anPositions;  // by object number; 0: none
  uint32_t nTaille = 0;               // the trailer's Size
  uint32_t nRacine = 0, nInfo = 0, nArbre = 0;
  std::vector<uint32_t> anPages;      // the page objects, in order
  uint64_t nXref = 0;                 // where the cross-reference table starts
};

// Objects are read whole up to this size; a longer one (a picture's stream) has its text read
// from its first bytes and the rest copied in pieces of this size.
constexpr size_t MORCEAU = 1 << 20;

bool bLit(const CAssemblagePdf::FnLecture& fnLit, uint64_t nPosition, uint64_t nFin, std::string& s) {
  s.clear();
  return nFin >= nPosition && fnLit(nPosition, size_t(std::min<uint64_t>(nFin - nPosition, MORCEAU)), s);
}

// The text of the object at that place, up to its stream or its end (null when the part has no
// such object).
std::optional<std::string> osValeur(const CAssemblagePdf::FnLecture& fnLit, const STPartie& st, uint32_t nObjet) {
  if (nObjet == 0 || nObjet >= st.nTaille || st.anPositions[nObjet] == 0) return std::nullopt;
  std::string s;
  if (!bLit(fnLit, st.anPositions[nObjet], st.nXref, s)) return std::nullopt;
  s.resize(sValeurObjet(s).size());
  return s;
}

bool bLitPartie(const CAssemblagePdf::FnLecture& fnLit, uint64_t nTaillePartie, STPartie& st) {
  // the file's end: where its cross-reference table starts
  constexpr uint64_t FIN = 64;
  std::string sFin;
  if (!bLit(fnLit, nTaillePartie > FIN ? nTaillePartie - FIN : 0, nTaillePartie, sFin)) return false;
  const size_t nDebutXref = sFin.rfind("startxref");
  if (nDebutXref == std::string::npos) return false;
  size_t i = nDebutXref + 9;
  const auto onXref = onNombre(sFin, i);
  if (!onXref || *onXref >= nTaillePartie) return false;
  st.nXref = *onXref;
  std::string s;
  // the table (20 bytes an object) and the trailer
  if (!fnLit(st.nXref, size_t(nTaillePartie - st.nXref), s)) return false;
  i = 0;
  if (s.compare(0, 4, "xref") != 0) return false;
  i += 4;
  // one section from object 0, as cairo writes it
  const auto onPremier = onNombre(s, i), onNombreObjets = onNombre(s, i);
  if (!onPremier || !onNombreObjets || *onPremier != 0 || *onNombreObjets > s.size() / 20) return false;
  st.anPositions.assign(size_t(*onNombreObjets), 0);
  for (size_t n = 0; n < st.anPositions.size(); ++n) {
    const auto onPosition = onNombre(s, i), onGeneration = onNombre(s, i);
    PasseBlancs(s, i);
    if (!onPosition || !onGeneration || i >= s.size()) return false;
    if (s[i] == 'n') {
      if (*onPosition >= st.nXref) return false;
      st.anPositions[n] = *onPosition;
    }
    ++i;
  }
  const size_t nTrailer = s.find("trailer", i);
  if (nTrailer == std::string::npos) return false;
  const std::string_view sTrailer = std::string_view(s).substr(nTrailer);
  size_t j = sTrailer.find("/Size");
  const auto onTaille = j == std::string_view::npos ? std::nullopt : onNombre(sTrailer, j += 5);
  const auto onRacine = onReference(sTrailer, "/Root"), onInfo = onReference(sTrailer, "/Info");
  if (!onTaille || *onTaille != st.anPositions.size() || !onRacine || *onRacine >= *onTaille) return false;
  st.nTaille = uint32_t(*onTaille);
  st.nRacine = *onRacine;
  st.nInfo = onInfo && *onInfo < st.nTaille ? *onInfo : 0;
  const auto osRacine = osValeur(fnLit, st, st.nRacine);
  const auto onArbre = osRacine ? onReference(*osRacine, "/Pages") : std::nullopt;
  if (!onArbre || *onArbre == st.nRacine) return false;
  st.nArbre = *onArbre;
  const auto osArbre = osValeur(fnLit, st, st.nArbre);
  if (!osArbre) return false;
  const std::string_view sArbre = *osArbre;
  size_t k = sArbre.find("/Kids");
  if (k == std::string_view::npos || (k = sArbre.find('[', k)) == std::string_view::npos) return false;
  const size_t nFin = sArbre.find(']', k);
  if (nFin == std::string_view::npos) return false;
  const std::string_view sEnfants = sArbre.substr(k + 1, nFin - k - 1);
  for (size_t m = 0;;) {
    const auto onPage = onNombre(sEnfants, m);
    if (!onPage) break;
    if (!onNombre(sEnfants, m)) return false;
    PasseBlancs(sEnfants, m);
    if (m >= sEnfants.size() || sEnfants[m] != 'R' || *onPage >= st.nTaille) return false;
    ++m;
    st.anPages.push_back(uint32_t(*onPage));
  }
  return true;
}

}  // namespace

CAssemblagePdf::FnLecture CAssemblagePdf::fnLitMemoire(std::string_view sOctets) {
  return [sOctets](uint64_t nPosition, size_t n, std::string& s) {
    if (nPosition >= sOctets.size()) return false;
    s.assign(sOctets.substr(size_t(nPosition), n));
    return true;
  };
}

void CAssemblagePdf::__Ecrit(std::string_view s) {
  constexpr size_t TAMPON = 64 * 1024;
  m_sTampon.append(s);
  m_nEcrits += s.size();
  if (m_sTampon.size() >= TAMPON) {
    m_fnSortie(m_sTampon);
    m_sTampon.clear();
  }
}

void CAssemblagePdf::__CopieObjet(std::string_view sObjet, std::string_view sValeur, uint32_t nBase, uint32_t nArbre) {
  // the text before the stream: "N G obj", then tokens where each reference "N G R" moves; the
  // stream and what follows it go as they are
  struct STJeton {
    size_t nDebut, nFin;
    std::string_view sDans(std::string_view s) const { return s.substr(nDebut, nFin - nDebut); }
  };
  STJeton astDerniers[3] = {};  // the last three tokens, the token t at t % 3
  size_t t = 0;                 // the tokens seen
  size_t nCopie = 0;
  for (size_t i = 0; i < sValeur.size();) {
    if (bBlanc(sValeur[i])) {
      ++i;
      continue;
    }
    const size_t n = nFinJeton(sValeur, i);
    astDerniers[t % 3] = {i, n};
    ++t;
    const std::string_view sJeton = sValeur.substr(i, n - i);
    const bool bEntete = sJeton == "obj" && t == 3;
    if ((sJeton == "R" || bEntete) && t >= 3) {
      const STJeton& stNumero = astDerniers[(t - 3) % 3];
      const std::string_view sNumero = stNumero.sDans(sValeur);
      if (bEntier(sNumero) && bEntier(astDerniers[(t - 2) % 3].sDans(sValeur))) {
        uint32_t nNumero = 0;
        std::from_chars(sNumero.data(), sNumero.data() + sNumero.size(), nNumero);
        const uint32_t nNouveau = !bEntete && nNumero == nArbre ? m_nArbre : nNumero + nBase;
        __Ecrit(sValeur.substr(nCopie, stNumero.nDebut - nCopie));
        char sz[16];
        __Ecrit(std::string_view(sz, size_t(std::to_chars(sz, sz + sizeof sz, nNouveau).ptr - sz)));
        nCopie = stNumero.nFin;
      }
    }
    i = n;
  }
  __Ecrit(sObjet.substr(nCopie));
}

bool CAssemblagePdf::__bPages(const std::vector<uint32_t>& anObjets, uint32_t nBase, const std::vector<int>& anPages) {
  if (anObjets.size() != anPages.size()) return false;
  for (size_t j = 0; j < anPages.size(); ++j) {
    if (anPages[j] < 0 || anPages[j] > (1 << 24)) return false;
    if (size_t(anPages[j]) >= m_asPages.size()) m_asPages.resize(size_t(anPages[j]) + 1);
    m_asPages[size_t(anPages[j])] = std::to_string(anObjets[j] + nBase) + " 0 R";
  }
  return true;
}

bool CAssemblagePdf::bAjoute(const FnLecture& fnLit, uint64_t nTaille, const std::vector<int>& anPages) {
  STPartie st;
  if (!bLitPartie(fnLit, nTaille, st)) return false;
  if (m_nTaillePremiere == 0) {
    // the first part stays where it is; the others follow it as an update of its objects
    m_nTaillePremiere = st.nTaille;
    m_nEcrits = nTaille;
    m_nXrefPremiere = st.nXref;
    m_nArbre = st.nArbre;
    m_sRacine = std::to_string(st.nRacine) + " 0 R";
    if (st.nInfo != 0) m_sInfo = std::to_string(st.nInfo) + " 0 R";
    // a part ending without a line end would run into what follows it
    __Ecrit("\n");
    return __bPages(st.anPages, 0, anPages);
  }
  // the part's objects follow those of the parts before: its object n is the whole's n + nBase
  const uint32_t nBase = uint32_t(m_nTaillePremiere + m_anPositions.size() - 1);
  const size_t nPremier = m_anPositions.size();
  m_anPositions.resize(nPremier + st.nTaille - 1, 0);
  // each object spans from its place to the next object's (or the cross-reference table)
  std::vector<std::pair<uint64_t, uint32_t>> aOrdre;
  for (uint32_t n = 1; n < st.nTaille; ++n)
    if (st.anPositions[n] != 0) aOrdre.push_back({st.anPositions[n], n});
  std::sort(aOrdre.begin(), aOrdre.end());
  std::string sObjet;
  for (size_t k = 0; k < aOrdre.size(); ++k) {
    const uint64_t nDebut = aOrdre[k].first, nFin = k + 1 < aOrdre.size() ? aOrdre[k + 1].first : st.nXref;
    const uint32_t n = aOrdre[k].second;
    if (nFin <= nDebut) return false;
    m_anPositions[nPremier + n - 1] = m_nEcrits;
    // its tree, catalog and information give way to the first part's
    if (n == st.nArbre || n == st.nRacine || n == st.nInfo) {
      __Ecrit(std::to_string(n + nBase) + " 0 obj\nnull\nendobj\n");
      continue;
    }
    if (!bLit(fnLit, nDebut, nFin, sObjet)) return false;
    const std::string_view sValeur = sValeurObjet(sObjet);
    if (sValeur.size() == sObjet.size() && nFin - nDebut > sObjet.size()) return false;  // no end in sight
    __CopieObjet(sObjet, sValeur, nBase, st.nArbre);
    for (uint64_t nSuite = nDebut + sObjet.size(); nSuite < nFin; nSuite += sObjet.size()) {
      if (!bLit(fnLit, nSuite, nFin, sObjet) || sObjet.empty()) return false;
      __Ecrit(sObjet);
    }
  }
  return __bPages(st.anPages, nBase, anPages);
}

bool CAssemblagePdf::bTermine() {
  if (m_nTaillePremiere == 0 ||
      std::any_of(m_asPages.begin(), m_asPages.end(), [](const std::string& s) { return s.empty(); }))
    return false;
  // the whole's tree takes the place of the first part's
  const uint64_t nArbre = m_nEcrits;
  std::string s = std::to_string(m_nArbre) + " 0 obj\n<< /Type /Pages\n   /Kids [";
  for (const std::string& sPage : m_asPages) s += " " + sPage;
  s += " ]\n   /Count " + std::to_string(m_asPages.size()) + "\n>>\nendobj\n";
  __Ecrit(s);
  const uint64_t nXref = m_nEcrits;
  char sz[32];
  const auto entree = [&sz](uint64_t nPosition) {
    if (nPosition == 0) return std::string("0000000000 65535 f \n");
    std::snprintf(sz, sizeof sz, "%010llu 00000 n \n", static_cast<unsigned long long>(nPosition));
    return std::string(sz);
  };
  s = "xref\n" + std::to_string(m_nArbre) + " 1\n" + entree(nArbre);
  const size_t nTotal = m_nTaillePremiere + m_anPositions.size();
  if (!m_anPositions.empty()) {
    s += std::to_string(m_nTaillePremiere) + " " + std::to_string(m_anPositions.size()) + "\n";
    for (const uint64_t n : m_anPositions) s += entree(n);
  }
  s += "trailer\n<< /Size " + std::to_string(nTotal) + "\n   /Root " + m_sRacine + "\n";
  if (!m_sInfo.empty()) s += "   /Info " + m_sInfo + "\n";
  s += "   /Prev " + std::to_string(m_nXrefPremiere) + "\n>>\nstartxref\n" + std::to_string(nXref) + "\n%%EOF\n";
  __Ecrit(s);
  m_fnSortie(m_sTampon);
  m_sTampon.clear();
  return true;
}

}  // namespace klvm
