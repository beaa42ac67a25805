/*
 * Turns a number's text, with "." as its decimal point, into display text through a mask of up to
 * four sections separated by ";" (positive, negative, zero, and a fourth read just for its
 * colour). A mask resolves its keyword, then holds the cut sections, which masks with the same
 * text share within a thread; SetMasque repeats this once the language object is known. Separators
 * and symbol come from the mask, unless the process format imposes its own. That format is shared
 * state under a mutex, with a generation number that lets each thread keep a copy. bTexteArrondi
 * and ValeurEnTexte prepare rounded texts from typed values.
 */
#include "foundation/masks/CMasqueNumerique.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/conversions/TXTConversion.h"
#include "foundation/currency/CY.h"
#include "foundation/dates/DATE.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/masks/MASQUE.h"
#include "foundation/masks/TXTChiffres.h"
#include "foundation/messages/MSG.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IInfoLangueHote.h"

namespace {

constexpr WCHAR szDEPASSEMENT_DEFAUT[] = u"+++++";
constexpr WCHAR szTAILLE_DISQUE[] = u"DiskSize";
constexpr WCHAR szCHIFFRES_LANGUE[] = u"99 999 999 999 999 999";
constexpr uint32_t nMSG_UNITES_TAILLE = 25202;
constexpr int nDECIMALES_MAX = 17;
// The decimal and group characters of the mask texts.
constexpr WCHAR cDECIMAL_MASQUE = u',';
// Mask texts use these two characters whatever the regional settings are; Formate puts the real
// separators in their place when it writes.
constexpr WCHAR cMILLIERS_MASQUE = u' ';

using std::u16string;
using std::u16string_view;

bool bChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }
bool bPlace(WCHAR c) { return c == u'9' || c == u'0'; }

// --- the process's number format ---------------------------------------------------------------

std::mutex s_mutexFormat;
// A zero character or an empty symbol means "not read yet" and is filled by FormatRempli.
STFormatNumerique s_stFormat{};
// Moves on whenever s_stFormat changes (written under the lock).
std::atomic<uint32_t> s_nGenerationFormat{0};

// To be called with s_mutexFormat held, after the change. The release pairs with the acquire loads
// of the readers.
void FormatChange() { s_nGenerationFormat.fetch_add(1, std::memory_order_release); }

// The process's format as this thread last read it, read again once it has changed: a copy
// taken while the generation stays the same is what the lock would give.
const STFormatNumerique& FormatCourant() {
  struct STLu {
    bool bLu = false;
    uint32_t nGeneration = 0;
    STFormatNumerique st{};
  };
  thread_local STLu s_stLu;
  STLu& stLu = s_stLu;
  // Loaded before the copy is taken. If a change lands in between, the copy is newer than the
  // number noted and is simply read again next time; the other way round, an old copy could pass
  // for current. The reference returned is overwritten by a later call on the same thread.
  const uint32_t nGeneration = s_nGenerationFormat.load(std::memory_order_acquire);
  if (!stLu.bLu || stLu.nGeneration != nGeneration) {
    stLu.st = MASQUE_GetFormatNumerique();
    stLu.nGeneration = nGeneration;
    stLu.bLu = true;
  }
  return stLu.st;
}

WCHAR cPremier(const CTString& s, WCHAR cDefaut) { return s.bEstVide() ? cDefaut : s.nGetCaractere(0); }

// Values still empty are read from the regional settings.
STFormatNumerique FormatRempli() {
  // The lock is held across the calls below and is not recursive, so nothing called from here may
  // take it again. A separator imposed as an empty text counts as empty too and is filled from the
  // regional settings.
  std::lock_guard<std::mutex> verrou(s_mutexFormat);
  CTString s;
  if (s_stFormat.cSeparateurDecimal == 0) {
    MASQUE_GetInfoLocale(MASQUE_INFO_SEPARATEUR_DECIMAL, u",", s);
    s_stFormat.cSeparateurDecimal = cPremier(s, u',');
    FormatChange();
  }
  if (s_stFormat.cSeparateurMilliers == 0) {
    MASQUE_GetInfoLocale(MASQUE_INFO_SEPARATEUR_MILLIERS, u" ", s);
    s_stFormat.cSeparateurMilliers = cPremier(s, u' ');
    FormatChange();
  }
  if (s_stFormat.szSymboleMonetaire[0] == 0) {
    MASQUE_GetInfoLocale(MASQUE_INFO_SYMBOLE, MASQUE_SYMBOLE_DEFAUT, s);
    TXT_nCopie(s_stFormat.szSymboleMonetaire, MASQUE_TAILLE_SYMBOLE, s.bEstVide() ? MASQUE_SYMBOLE_DEFAUT : s.pszGetTexte(), -1);
    FormatChange();
  }
  return s_stFormat;
}

// --- sections ------------------------------------------------------------------------------

using STSection = CMasqueNumerique::STSection;
using STSections = CMasqueNumerique::STSections;

// What every value shown with the section reads of its text.
void LitPositions(STSection& st) {
  // For "99 999,90" this gives nDecimal 6, five integer places, two decimals, the last place at 8
  // and the last "9" at 7. Without a comma nDecimal is npos, so all the places count as integer
  // ones.
  const u16string& s = st.sTexte;
  st.nDecimal = s.find(cDECIMAL_MASQUE);
  for (size_t i = 0; i < s.size(); ++i) {
    const WCHAR c = s[i];
    if (bPlace(c)) {
      st.nDernierePlace = int(i);
      if (i < st.nDecimal) ++st.nPlacesEntieres;
    }
    if (c == u'9') st.nDernierNeuf = int(i);
    if (c != u' ' && c != u')' && c != u'-' && c != u'+') st.nDernierSignificatif = int(i);
  }
  if (st.nDecimal == u16string::npos) return;
  // Counting stops at the first character that is neither a place nor a space: "9,99 %" has two
  // decimals.
  for (size_t i = st.nDecimal + 1; i < s.size(); ++i) {
    if (bPlace(s[i])) ++st.nDecimales;
    else if (s[i] != u' ') break;
  }
}

// Takes the bracketed parts out of the text and keeps the first as the colour: "[Red]99" gives the
// colour "Red" and the text "99". A "[" that is never closed stays in the text. An empty section
// still counts as existing, which differs from a section that is absent.
STSection Section(const u16string& s) {
  STSection stSection;
  stSection.bExiste = true;
  bool bCouleur = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const size_t nFin = s[i] == u'[' ? s.find(u']', i + 1) : u16string::npos;
    if (nFin == u16string::npos) {
      stSection.sTexte += s[i];
      continue;
    }
    if (!bCouleur) stSection.sCouleur = s.substr(i + 1, nFin - i - 1);
    bCouleur = true;
    i = nFin;
  }
  LitPositions(stSection);
  return stSection;
}

bool bParenthesesNegatif(const STSections& st);
bool bPourcentageDans(const u16string& s);

STSections Sections(const CTString& sMasque) {
  STSections st;
  const u16string s(sMasque.pszGetTexte());
  st.bPointVirgule = s.find(u';') != u16string::npos;
  size_t nDebut = 0;
  // The "<=" lets a final ";" open an empty section: "99;" has an existing, empty negative
  // section, so a negative value shows nothing. Text after a fourth ";" is ignored.
  for (int i = 0; i < 4 && nDebut <= s.size(); ++i) {
    const size_t nFin = s.find(u';', nDebut);
    st.tab[i] = Section(s.substr(nDebut, nFin == u16string::npos ? u16string::npos : nFin - nDebut));
    if (nFin == u16string::npos) break;
    nDebut = nFin + 1;
  }
  st.bParentheses = bParenthesesNegatif(st);
  st.bPourcentage = bPourcentageDans(st.tab[0].sTexte);
  return st;
}

// A report makes a mask for each value it shows, from a few mask texts: their cuts are kept per
// thread, a bounded number of texts at a time.
std::shared_ptr<const STSections> pstSectionsPartagees(const CTString& sMasque) {
  // The bound applies per thread. Clearing the table does not disturb masks in use, since each
  // holds its sections through its own shared pointer.
  constexpr size_t nTEXTES_MAX = 256;
  // Transparent hashing and comparison let the table be searched with a view, so a hit makes no
  // string.
  struct STHachage {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  thread_local std::unordered_map<u16string, std::shared_ptr<const STSections>, STHachage, std::equal_to<>> s_tabCoupes;
  const std::u16string_view sCle(sMasque.pszGetTexte());
  if (auto it = s_tabCoupes.find(sCle); it != s_tabCoupes.end()) return it->second;
  if (s_tabCoupes.size() >= nTEXTES_MAX) s_tabCoupes.clear();
  auto pst = std::make_shared<const STSections>(Sections(sMasque));
  s_tabCoupes.emplace(u16string(sCle), pst);
  return pst;
}

// Parentheses are looked for in the negative section when there is one, else in the first. They
// count when a ")" follows the "(", and from then on they stand for the sign.
bool bParenthesesNegatif(const STSections& st) {
  const u16string& s = (st.bPointVirgule && st.tab[1].bExiste) ? st.tab[1].sTexte : st.tab[0].sTexte;
  const size_t nOuvrante = s.find(u'(');
  return nOuvrante != u16string::npos && s.find(u')', nOuvrante) != u16string::npos;
}

// These spellings alone are zero; "0.00" is not. bTexteArrondi removes the zeros after the point
// but leaves the point, hence "0.".
bool bValeurZero(u16string_view v) { return v.empty() || v == u"0" || v == u"0."; }

bool bValeurNegative(u16string_view v, bool bParentheses) {
  return v.find(u'-') != u16string::npos ||
         (bParentheses && v.find(u'(') != u16string::npos && v.find(u')') != u16string::npos);
}

// Falls back to the first section when the one for the value's sign is absent: with "99;(99)",
// zero uses "99".
int nIndexSection(const STSections& st, u16string_view v) {
  if (!st.bPointVirgule) return 0;
  int n = bValeurZero(v) ? 2 : (bValeurNegative(v, st.bParentheses) ? 1 : 0);
  return st.tab[n].bExiste ? n : 0;
}

// A doubled "%%" and an escaped "\%" are plain text: "99 %" multiplies the value by 100, "99 %%"
// does not.
bool bPourcentageDans(const u16string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\\' && i + 1 < s.size()) {
      ++i;
    } else if (s[i] == u'%') {
      if (i + 1 < s.size() && s[i + 1] == u'%') ++i;
      else return true;
    }
  }
  return false;
}

// The value's text without a leading "+" (still ending at the value's NUL).
u16string_view sValeurTexte(const WCHAR* psz) {
  u16string_view v(psz ? psz : u"");
  if (!v.empty() && v[0] == u'+') v.remove_prefix(1);
  return v;
}

// A text written character by character into room made for it beforehand, with one place kept
// in front for a sign.
class CEcriture {
 public:
  // The += operators do not check for room, so nPlaces must cover the longest text that can be
  // written. One place more is kept for the sign, which leaves 255 characters before the larger
  // buffer is needed.
  explicit CEcriture(size_t nPlaces) {
    if (nPlaces + 1 > sizeof(m_tab) / sizeof(WCHAR)) {
      m_sGrand.resize(nPlaces + 1);
      m_pDebut = m_sGrand.data();
    }
    m_p = m_pDebut + 1;
  }
  // Not copyable, because m_p and m_pDebut may point into the object's own array.
  CEcriture(const CEcriture&) = delete;
  CEcriture& operator=(const CEcriture&) = delete;
  CEcriture& operator+=(WCHAR c) {
    *m_p++ = c;
    return *this;
  }
  CEcriture& operator+=(const WCHAR* psz) {
    while (*psz != 0) *m_p++ = *psz++;
    return *this;
  }
  // Uses the reserved place, so the text already written does not have to move.
  void SigneDevant() {
    *m_pDebut = u'-';
    m_bSigne = true;
  }
  u16string_view sTexte() const {
    const WCHAR* pDebut = m_bSigne ? m_pDebut : m_pDebut + 1;
    return u16string_view(pDebut, size_t(m_p - pDebut));
  }

 private:
  WCHAR m_tab[256];
  u16string m_sGrand;  // for a text longer than m_tab
  WCHAR* m_pDebut = m_tab;
  WCHAR* m_p;
  bool m_bSigne = false;
};

// The text into clSortie (an empty text leaves no buffer, as setting "" does).
void Ecrit(CTString& clSortie, u16string_view s) {
  if (s.empty()) clSortie.Vide();
  else clSortie.SetExact(s.data(), static_cast<int>(s.size()));
}

// The search goes on after the inserted text, so replacing "$" by a symbol that itself contains
// "$" ends. sCherche must not be empty.
void Remplace(u16string& s, const u16string& sCherche, const u16string& sRemplace) {
  for (size_t p = s.find(sCherche); p != u16string::npos; p = s.find(sCherche, p + sRemplace.size()))
    s.replace(p, sCherche.size(), sRemplace);
}

u16string sSansCaracteres(const u16string& s, const u16string& sRetires) {
  u16string r;
  for (WCHAR c : s) {
    if (sRetires.find(c) == u16string::npos) r += c;
  }
  return r;
}

int nEntierTexte(const CTString& s) { return DATE_nWtoi(s.pszGetTexte()); }

// Keeps a count of decimals from a host or regional setting within 0 to 17 before it sizes a mask.
int nBorneDecimales(int n) { return n < 0 ? 0 : (n > nDECIMALES_MAX ? nDECIMALES_MAX : n); }

}  // namespace

// --- process format ----------------------------------------------------------------------------

STFormatNumerique MASQUE_GetFormatNumerique() {
  // A copy, since the shared format may change as soon as the lock is released. Its fields may
  // still be empty if FormatRempli has not run.
  std::lock_guard<std::mutex> verrou(s_mutexFormat);
  return s_stFormat;
}

void MASQUE_SetFormatNumerique(int nGenre, const WCHAR* pszTexte) {
  if (nGenre < 0 || nGenre > 2) return;
  std::lock_guard<std::mutex> verrou(s_mutexFormat);
  const STFormatNumerique stAvant = s_stFormat;
  const WCHAR c = pszTexte ? pszTexte[0] : 0;
  if (nGenre == 0) s_stFormat.cSeparateurDecimal = c;
  else if (nGenre == 1) s_stFormat.cSeparateurMilliers = c;
  else TXT_nCopie(s_stFormat.szSymboleMonetaire, MASQUE_TAILLE_SYMBOLE, pszTexte, -1);
  // The flag is part of what is compared below, so imposing a value equal to the current one still
  // counts as a change the first time.
  s_stFormat.bFormatImpose[nGenre] = TRUE;
  // the host imposes the same separators before every mask: only a real change counts
  if (std::memcmp(&stAvant, &s_stFormat, sizeof(s_stFormat)) != 0) FormatChange();
}

uint32_t MASQUE_nGenerationFormatNumerique() { return s_nGenerationFormat.load(std::memory_order_acquire); }

// --- named colours and built masks --------------------------------------------------------------

COLORREF MASQUE_nCouleurNommee(const WCHAR* pszNom) {
  struct STCouleur {
    const WCHAR* pszFrancais;
    const WCHAR* pszAnglais;
    COLORREF nCouleur;
  };
  static constexpr STCouleur s_tab[] = {
      {u"Rouge", u"Red", 0x0000FF},          {u"RougePastel", u"PastelRed", 0x9999FF},
      {u"Vert", u"Green", 0x00FF00},         {u"VertPastel", u"PastelGreen", 0x99FF99},
      {u"Bleu", u"Blue", 0xFF0000},          {u"BleuPastel", u"PastelBlue", 0xFF9999},
      {u"Noir", u"Black", 0x000000},         {u"Blanc", u"White", 0xFFFFFF},
      {u"Jaune", u"Yellow", 0x00FFFF},       {u"JaunePastel", u"PastelYellow", 0x99FFFF},
      {u"Orange", nullptr, 0x40C0FF},        {u"OrangePastel", u"PastelOrange", 0x47B3FF},
  };
  if (pszNom == nullptr) return MASQUE_SANS_COULEUR;
  const u16string sNom(pszNom);
  // Matched exactly, case included, unlike the names in the table.
  if (sNom == u"transparent") return 0xFFFFFFFF;
  if (!sNom.empty() && sNom[0] == u'#') {
    uint32_t n = 0;
    // Reads at most six hexadecimal digits and stops at the first character that is not one.
    for (size_t i = 1; i < sNom.size() && i <= 6; ++i) {
      const WCHAR c = sNom[i];
      const int nChiffre = bChiffre(c) ? c - u'0' : (c >= u'a' && c <= u'f') ? c - u'a' + 10 : (c >= u'A' && c <= u'F') ? c - u'A' + 10 : -1;
      if (nChiffre < 0) break;
      n = n * 16 + uint32_t(nChiffre);
    }
    // The text is in red, green, blue order, while a COLORREF has red in its low byte: "#FF8000"
    // becomes 0x0080FF.
    return ((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF);
  }
  // Lengths are compared first, so the loop can index both texts; only the letters A to Z are
  // folded.
  auto bEgal = [&](const WCHAR* psz) {
    if (psz == nullptr || std::char_traits<WCHAR>::length(psz) != sNom.size()) return false;
    for (size_t i = 0; i < sNom.size(); ++i) {
      auto cMin = [](WCHAR c) { return (c >= u'A' && c <= u'Z') ? WCHAR(c + 32) : c; };
      if (cMin(sNom[i]) != cMin(psz[i])) return false;
    }
    return true;
  };
  for (const STCouleur& st : s_tab) {
    if (bEgal(st.pszFrancais) || bEgal(st.pszAnglais)) return st.nCouleur;
  }
  return MASQUE_SANS_COULEUR;
}

void MASQUE_ConstruitMasqueNumerique(int nChiffres, int nDecimales, WCHAR cMilliers, WCHAR cDecimal, CTString& clSortie) {
  u16string s(1, u'+');
  // Above 17 digits the groups are counted out: 20 gives "99" and six groups of "999". Otherwise
  // the mask starts with 17 places, which are cut down below; -1 keeps all 17.
  if (nChiffres > 17) {
    s.append(size_t(nChiffres % 3), u'9');
    for (int i = 0; i < nChiffres / 3; ++i) s += cMilliers + u16string(u"999");
  } else {
    s += u"99";
    for (int i = 0; i < 5; ++i) s += cMilliers + u16string(u"999");
  }
  if (nDecimales > 0) s += cDecimal;
  if (nChiffres != -1 && nChiffres < 17) {
    // Places are removed from the left and at least one integer place stays, as at most 16 of the
    // 17 go. The group characters are not removed: 5 digits with 2 decimals give "+", four group
    // characters, then "99 999,99".
    int nRetires = 17 - (nChiffres > 1 ? nChiffres : 1);
    for (size_t i = 0; i < s.size() && nRetires > 0;) {
      if (s[i] == u'9') {
        s.erase(i, 1);
        --nRetires;
      } else {
        ++i;
      }
    }
  }
  if (nDecimales > 0) s.append(size_t(nDecimales), u'9');
  clSortie.Set(s.c_str());
}

void MASQUE_AjouteSymboleMonetaire(CTString& clMasque) {
  CTString sPosition;
  MASQUE_GetInfoLocale(MASQUE_INFO_POSITION_SYMBOLE, u"3", sPosition);
  const u16string s(clMasque.pszGetTexte());
  // "$" is the mask's place for the symbol; Formate writes the real one there.
  switch (nEntierTexte(sPosition)) {
    case 0: clMasque.Set((u"$" + s).c_str()); break;
    case 1: clMasque.Set((s + u"$").c_str()); break;
    case 2: clMasque.Set((u"$ " + s).c_str()); break;
    default: clMasque.Set((s + u" $").c_str()); break;
  }
}

namespace {
u16string sChiffresLangue(int nDecimales) {
  u16string s(szCHIFFRES_LANGUE);
  nDecimales = nBorneDecimales(nDecimales);
  if (nDecimales > 0) s += u',' + u16string(size_t(nDecimales), u'9');
  return s;
}

u16string sForme(const WCHAR* pszForme, const u16string& sChiffres) {
  u16string s(pszForme);
  Remplace(s, u"%s", sChiffres);
  return s;
}
}  // namespace

void MASQUE_MasqueDepuisFormat(const STFormatNombreHote& stFormat, CTString& clSortie) {
  // The forms use "+" as the sign place, which Formate turns into "-" for a negative value and
  // leaves out for a positive one. A form number outside the table gives "+%s".
  static constexpr const WCHAR* s_tabNegatifs[5] = {u"(%s)", u"+%s", u"+ %s", u"%s +", u"%s +"};
  const int n = stFormat.nFormeNegative;
  clSortie.Set(sForme(n >= 0 && n < 5 ? s_tabNegatifs[n] : u"+%s", sChiffresLangue(stFormat.nDecimales)).c_str());
}

void MASQUE_MasqueMonetaire(const STFormatMonetaireHote& stFormat, CTString& clSortie) {
  static constexpr const WCHAR* s_tabPositifs[4] = {u"$%s", u"%s$", u"$ %s", u"%s $"};
  static constexpr const WCHAR* s_tabNegatifs[16] = {
      u"($%s)", u"-$%s", u"$-%s", u"$%s-", u"(%s$)", u"-%s$", u"%s-$", u"%s$-",
      u"-%s $", u"-$ %s", u"%s $-", u"$ %s-", u"$ -%s", u"%s- $", u"($ %s)", u"(%s $)"};
  const u16string sChiffres = sChiffresLangue(stFormat.nDecimales);
  const int nPositif = stFormat.nFormePositive, nNegatif = stFormat.nFormeNegative;
  const u16string sPositif = sForme(nPositif >= 0 && nPositif < 4 ? s_tabPositifs[nPositif] : u"$ %s", sChiffres);
  const u16string sNegatif = sForme(nNegatif >= 0 && nNegatif < 16 ? s_tabNegatifs[nNegatif] : u"-$%s", sChiffres);
  // a negative form that only adds a sign or parentheses is one mask with a sign place
  if (CTString(sSansCaracteres(sNegatif, u"-)( ").c_str()).bEgalSansCasse(sSansCaracteres(sPositif, u" ").c_str())) {
    u16string s = sNegatif;
    for (WCHAR& c : s) {
      // Done for the single mask only: in a mask with sections, Formate writes "+" as a real plus
      // sign, so there the negative section keeps its "-".
      if (c == u'-') c = u'+';
    }
    clSortie.Set(s.c_str());
  } else {
    clSortie.Set((sPositif + u";" + sNegatif).c_str());
  }
}

// Moves the point two places within the text, so no binary rounding comes in: "0.125" gives
// "12.5", "-0.5" gives "-50." and "3" gives "300.". The point stays even with no decimals after
// it, and Formate allows for that.
void MASQUE_MultipliePar100(const WCHAR* pszValeur, CTString& clSortie) {
  u16string v(pszValeur ? pszValeur : u"");
  if (v == u"0") {
    clSortie.Set(u"0");
    return;
  }
  const bool bNegatif = !v.empty() && v[0] == u'-';
  if (bNegatif) v.erase(0, 1);
  const size_t p = v.find(u'.');
  u16string sEntier = v.substr(0, p);
  const u16string sDecimales = p == u16string::npos ? u16string() : v.substr(p + 1);
  if (sEntier == u"0") sEntier.clear();
  // Missing decimals are filled with zeros up to two: "0.5" takes "50".
  u16string s = sEntier + (sDecimales.size() >= 2 ? sDecimales.substr(0, 2) : sDecimales + u16string(2 - sDecimales.size(), u'0'));
  s += u'.';
  if (sDecimales.size() > 2) s += sDecimales.substr(2);
  while (s.size() > 1 && s[0] == u'0' && s[1] != u'.') s.erase(0, 1);
  clSortie.Set(((bNegatif ? u"-" : u"") + s).c_str());
}

// Returns null when memory runs out; otherwise the new mask belongs to the caller.
CMasqueNumerique* MASQUE_pclCreeMasqueNumerique(const WCHAR* pszMasque, PFNTEXTEDEPASSEMENT pfnTexteDepassement) {
  return new (std::nothrow) CMasqueNumerique(pszMasque, pfnTexteDepassement);
}

// --- the mask --------------------------------------------------------------------------------

CMasqueNumerique::CMasqueNumerique(const WCHAR* pszMasque, PFNTEXTEDEPASSEMENT pfnTexteDepassement)
    : m_sMasque(pszMasque), m_sSymbole(MASQUE_SYMBOLE_DEFAUT), m_pfnTexteDepassement(pfnTexteDepassement) {
  // The order matters: the keyword must be resolved before the sections are cut, since it replaces
  // the text they are cut from.
  const STFormatNumerique stFormat = FormatRempli();
  m_cSeparateurDecimal = stFormat.cSeparateurDecimal;
  m_cSeparateurMilliers = stFormat.cSeparateurMilliers;
  m_sSymbole.Set(stFormat.szSymboleMonetaire);
  __ResoutMotCle();
  m_pstSections = pstSectionsPartagees(m_sMasque);
}

void CMasqueNumerique::__ResoutMotCle() {
  // The options set below are found afresh from the mask's text. Once a keyword has been replaced,
  // MASQUE_OPTION_MOT_CLE is what tells SetMasque to build the mask again.
  m_nOptions &= ~0xF;
  if (m_sMasque.bEgalExact(u"MoneySystemMask")) {
    __MasqueSysteme(m_nChiffres, false, true, m_sMasque);
    m_nOptions |= MASQUE_OPTION_MOT_CLE;
  } else if (m_sMasque.bEgalExact(u"MoneySystemMask$")) {
    __MasqueSysteme(m_nChiffres, true, true, m_sMasque);
    m_nOptions |= MASQUE_OPTION_MOT_CLE | MASQUE_OPTION_SYMBOLE;
  } else if (m_sMasque.bEgalExact(u"NumSystemMask")) {
    __MasqueSysteme(m_nChiffres, false, false, m_sMasque);
    m_nOptions |= MASQUE_OPTION_MOT_CLE;
  }
}

// Tries the language object first, then the regional settings. An amount without its symbol uses
// the language's number format with the decimals of its currency; with the symbol, the full
// monetary format is used. A language that declares its format standard falls through to the
// regional settings.
void CMasqueNumerique::__MasqueSysteme(int nChiffres, bool bSymbole, bool bMonetaire, CTString& clSortie) const {
  if (m_pclLangue != nullptr) {
    const BOOL bStandard =
        bMonetaire ? m_pclLangue->bFormatMonetaireStandard(nChiffres, bSymbole) : m_pclLangue->bFormatNombreStandard();
    const STFormatNombreHote* pstNombre = m_pclLangue->pGetFormatNombre();
    const STFormatMonetaireHote* pstMonnaie = m_pclLangue->pGetFormatMonetaire();
    if (!bStandard && !bSymbole && pstNombre != nullptr && (!bMonetaire || pstMonnaie != nullptr)) {
      // A copy, because the decimals may be changed and the structure belongs to the language
      // object.
      STFormatNombreHote stFormat = *pstNombre;
      if (bMonetaire) stFormat.nDecimales = pstMonnaie->nDecimales;
      MASQUE_MasqueDepuisFormat(stFormat, clSortie);
      return;
    }
    if (!bStandard && bSymbole && pstMonnaie != nullptr) {
      MASQUE_MasqueMonetaire(*pstMonnaie, clSortie);
      return;
    }
  }
  CTString sDecimales;
  MASQUE_GetInfoLocale(bMonetaire ? MASQUE_INFO_DECIMALES_MONETAIRES : MASQUE_INFO_DECIMALES, u"0", sDecimales);
  MASQUE_ConstruitMasqueNumerique(nChiffres, nBorneDecimales(nEntierTexte(sDecimales)), cMILLIERS_MASQUE,
                                  cDECIMAL_MASQUE, clSortie);
  if (bSymbole) MASQUE_AjouteSymboleMonetaire(clSortie);
}

void CMasqueNumerique::SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode) {
  SetObjetLangue(pclLangue, dwOptions, nPageCode);
  // Without a language object, the separators, symbol and sections found by the constructor stay
  // as they are.
  if (m_pclLangue == nullptr) return;
  // The mask counts as an amount when it has a symbol place or when either of the two low option
  // bits is set. The lowest bit also keeps the symbol the mask already has.
  const bool bMonetaire = m_sMasque.nChercheCaractere(u'$', 0) >= 0 || (dwOptions & 0x3) != 0;
  const bool bPropres = (m_nOptions & MASQUE_OPTION_SEPARATEURS_PROPRES) != 0;
  const bool bGardeSymbole = (dwOptions & 0x1) != 0;
  const STFormatNumerique stProcessus = FormatRempli();
  auto Separateurs = [&](WCHAR cMilliers, WCHAR cDecimal) {
    // A mask with separators of its own keeps them, whatever the language says.
    if (bPropres) return;
    m_cSeparateurMilliers = cMilliers;
    m_cSeparateurDecimal = cDecimal;
  };

  if (bMonetaire) {
    const STFormatMonetaireHote* pst = m_pclLangue->pGetFormatMonetaire();
    if (m_pclLangue->bFormatMonetaireStandard(m_nChiffres, (m_nOptions & MASQUE_OPTION_SYMBOLE) != 0) || pst == nullptr) {
      Separateurs(stProcessus.cSeparateurMilliers, stProcessus.cSeparateurDecimal);
      if (!bGardeSymbole) m_sSymbole.Set(stProcessus.szSymboleMonetaire);
    } else {
      Separateurs(pst->pszMilliers ? pst->pszMilliers[0] : 0, pst->pszDecimal ? pst->pszDecimal[0] : 0);
      if (!bGardeSymbole) m_sSymbole.Set(pst->pszSymbole);
    }
  } else {
    const STFormatNombreHote* pst = m_pclLangue->pGetFormatNombre();
    if (m_pclLangue->bFormatNombreStandard() || pst == nullptr) {
      Separateurs(stProcessus.cSeparateurMilliers, stProcessus.cSeparateurDecimal);
    } else {
      WCHAR cMilliers = pst->pszMilliers ? pst->pszMilliers[0] : 0;
      // the host marks a space that must not break with this character
      if (cMilliers == u' ' && m_pclLangue->bEspaceInsecable()) cMilliers = 0xFFA0;
      Separateurs(cMilliers, pst->pszDecimal ? pst->pszDecimal[0] : 0);
    }
  }
  // Applied after the language's values, so that what the process imposes wins over them.
  if (!bPropres) {
    if (stProcessus.bFormatImpose[0]) m_cSeparateurDecimal = stProcessus.cSeparateurDecimal;
    if (stProcessus.bFormatImpose[1]) m_cSeparateurMilliers = stProcessus.cSeparateurMilliers;
  }
  if (stProcessus.bFormatImpose[2]) m_sSymbole.Set(stProcessus.szSymboleMonetaire);
  // The language may call for another layout, so a mask that came from a keyword is built again.
  // This must come before the sections are taken below, or they would describe the old text.
  if (m_nOptions & MASQUE_OPTION_MOT_CLE)
    __MasqueSysteme(m_nChiffres, (m_nOptions & MASQUE_OPTION_SYMBOLE) || bGardeSymbole, bMonetaire, m_sMasque);
  // A language without a group character gets a space.
  if (m_cSeparateurMilliers == 0) m_cSeparateurMilliers = u' ';
  m_pstSections = pstSectionsPartagees(m_sMasque);
}

// The imposed value is looked up at the time of writing, so one imposed after the mask was made
// still applies, unless the mask has separators of its own.
WCHAR CMasqueNumerique::__cDecimal(const STFormatNumerique& st) const {
  const bool bImpose = !(m_nOptions & MASQUE_OPTION_SEPARATEURS_PROPRES) && st.bFormatImpose[0];
  return bImpose ? st.cSeparateurDecimal : m_cSeparateurDecimal;
}

WCHAR CMasqueNumerique::__cMilliers(const STFormatNumerique& st) const {
  const bool bImpose = !(m_nOptions & MASQUE_OPTION_SEPARATEURS_PROPRES) && st.bFormatImpose[1];
  return bImpose ? st.cSeparateurMilliers : m_cSeparateurMilliers;
}

// Separators of its own do not shield the mask from an imposed symbol. The pointer leads into st
// or into m_sSymbole, so it must not outlive st.
const WCHAR* CMasqueNumerique::__pszSymbole(const STFormatNumerique& st) const {
  return st.bFormatImpose[2] ? st.szSymboleMonetaire : m_sSymbole.pszGetTexte();
}

WCHAR CMasqueNumerique::cSeparateurDecimal() const { return __cDecimal(MASQUE_GetFormatNumerique()); }

WCHAR CMasqueNumerique::cSeparateurMilliers() const { return __cMilliers(MASQUE_GetFormatNumerique()); }

void CMasqueNumerique::SymboleMonetaire(CTString& clSortie) const { clSortie.Set(__pszSymbole(MASQUE_GetFormatNumerique())); }

namespace {
void TexteDepassement(PFNTEXTEDEPASSEMENT pfn, CTString& clSortie) {
  if (pfn != nullptr) pfn(clSortie);
  else clSortie.Set(szDEPASSEMENT_DEFAUT);
}

constexpr int nDECIMALES_REEL_MAX = 50;

// The digits of a double: nDecimales of them after the point, or as few as read back the same.
u16string sReel(double d, int nDecimales) {
  // Room for the longest case: 309 digits before the point, 50 after it, a sign and the point make
  // 361 characters. std::to_chars ignores the locale, so the decimal character is always ".".
  char tab[400 + nDECIMALES_REEL_MAX];
  const auto r = nDecimales < 0 ? std::to_chars(tab, tab + sizeof(tab), d, std::chars_format::fixed)
                                : std::to_chars(tab, tab + sizeof(tab), d, std::chars_format::fixed,
                                                nDecimales > nDECIMALES_REEL_MAX ? nDECIMALES_REEL_MAX : nDecimales);
  return r.ec == std::errc() ? u16string(tab, r.ptr) : u16string();
}

// The value's text as a number text, rounded; false when the value gives no text.
bool bTexteNombre(const CAny& clValeur, int nDecimales, PFNTEXTEDEPASSEMENT pfn, u16string& s) {
  switch (clValeur.nGetType()) {
    case TYPE_DECIMAL: case TYPE_R4: {
      // The conversion is run on a copy, because clValeur is const.
      CAny clCopie(clValeur);
      CXYStringW sTexte;
      u16string sBrut;
      if (!VALEUR_bEchec(clCopie.nGetTexteW(&sTexte, 0)) && sTexte.pGetBuffer() != nullptr) {
        sBrut = sTexte.pGetBuffer();
      } else if (clValeur.nGetType() == TYPE_R4) {
        // without the host's conversion, the float's own shortest digits
        float f = 0;
        std::memcpy(&f, clValeur.pGetZone(), sizeof(f));
        char tab[64];
        const auto r = std::to_chars(tab, tab + sizeof(tab), f);
        sBrut.assign(tab, r.ptr);
      }
      CTString sNormalise;
      TXT_NormaliseNombre(sBrut.c_str(), sNormalise, 0, nDecimales, 0, 0, TRUE, FALSE);
      s = sNormalise.pszGetTexte();
      return true;
    }
    case TYPE_R8: {
      double d = 0;
      // A null real counts as 0.
      if (!clValeur.bEstNull()) std::memcpy(&d, clValeur.pGetZone(), sizeof(d));
      // Infinities and NaN have no digits, so the overflow text stands in for them.
      if (std::isfinite(d)) {
        s = sReel(d, nDecimales);
      } else {
        CTString sDepassement;
        TexteDepassement(pfn, sDepassement);
        s = sDepassement.pszGetTexte();
      }
      return true;
    }
    case TYPE_CY: {
      STMontantCY stMontant;
      std::memcpy(&stMontant, clValeur.pGetZone(), sizeof(stMontant));
      // A type with flags set, an invalid amount or a failed rounding gives no text. A negative
      // count of decimals means six here.
      if ((clValeur.wGetType() & TYPEVALEUR_FLAGS) != 0 || CY_bEstInvalide(stMontant.aw) ||
          CY_pArrondit(stMontant.aw, nDecimales < 0 ? 6 : nDecimales) == nullptr)
        return false;
      WCHAR sz[CY_TAILLE_TEXTE];
      CY_VersTexte(sz, stMontant.aw);
      s = sz;
      return true;
    }
    // Types not listed above give an empty text and still count as a success.
    default:
      s.clear();
      return true;
  }
}
}  // namespace

bool CMasqueNumerique::bTexteArrondi(const CAny& clValeur, int nDecimales, PFNTEXTEDEPASSEMENT pfnTexteDepassement,
                                     std::u16string& s) {
  if (!bTexteNombre(clValeur, nDecimales, pfnTexteDepassement, s)) {
    s.clear();
    return false;
  }
  // Zeros at the end are removed after the point only, and the point itself stays: "12.50" gives
  // "12.5", "12.00" gives "12." and "100" is unchanged.
  const size_t p = s.find(u'.');
  if (p != u16string::npos) {
    while (s.size() > p + 1 && s.back() == u'0') s.pop_back();
  }
  return true;
}

void CMasqueNumerique::ValeurEnTexte(const CAny& clValeur, CAny& clResultat, int nDecimales,
                                     PFNTEXTEDEPASSEMENT pfnTexteDepassement) {
  u16string s;
  if (!bTexteArrondi(clValeur, nDecimales, pfnTexteDepassement, s)) {
    clResultat.SetTexteW(CXYStringW());
    return;
  }
  clResultat.SetPtrTexteW(s.c_str());
}

void CMasqueNumerique::__TexteDepassement(CTString& clSortie) const { TexteDepassement(m_pfnTexteDepassement, clSortie); }

BOOL CMasqueNumerique::bPourcentage() const { return m_pstSections->bPourcentage; }

BOOL CMasqueNumerique::bMasqueEtendu() const {
  const STSections& st = *m_pstSections;
  // The ";" and "-" are looked for in the whole mask, including text that Formate would write as
  // it stands.
  return st.bPourcentage || st.bParentheses || m_sMasque.nChercheCaractere(u';', 0) >= 0 ||
         m_sMasque.nChercheCaractere(u'-', 0) >= 0;
}

int CMasqueNumerique::nGetNbDecimales(BOOL bLibres) const {
  // -1 asks the conversions above for as many digits as the value needs; it is returned only when
  // the caller accepts it and the mask has free decimals.
  if (bLibres && (m_nOptions & MASQUE_OPTION_DECIMALES_LIBRES)) return -1;
  return m_pstSections->tab[0].nDecimales;
}

COLORREF CMasqueNumerique::nGetCouleurSection(const WCHAR* pszValeur, int) const {
  const STSections& st = *m_pstSections;
  // A colour in a mask without ";" is not used. With one, the section is chosen by the same rule
  // as in Formate, so text and colour agree.
  if (!st.bPointVirgule) return MASQUE_SANS_COULEUR;
  const STSection& stSection = st.tab[nIndexSection(st, sValeurTexte(pszValeur))];
  return stSection.sCouleur.empty() ? MASQUE_SANS_COULEUR : MASQUE_nCouleurNommee(stSection.sCouleur.c_str());
}

COLORREF CMasqueNumerique::nGetCouleurQuatrieme() const {
  const STSections& st = *m_pstSections;
  // nIndexSection never returns 3, so this colour is reached through this method alone.
  if (!st.bPointVirgule || !st.tab[3].bExiste || st.tab[3].sCouleur.empty()) return MASQUE_SANS_COULEUR;
  return MASQUE_nCouleurNommee(st.tab[3].sCouleur.c_str());
}

void CMasqueNumerique::GetMasqueSaisie(CTString& clSortie) const {
  if (m_sMasque.bEgalExact(szTAILLE_DISQUE)) {
    clSortie.Set(szCHIFFRES_LANGUE);
    return;
  }
  const STSections& st = *m_pstSections;
  // The negative section is preferred because it carries the sign. Sign marks and parentheses are
  // then reduced to one leading "+": "($99 999,99)" gives "+$99 999,99".
  u16string s = (st.bPointVirgule && st.tab[1].bExiste) ? st.tab[1].sTexte : st.tab[0].sTexte;
  if (st.bPourcentage) s = sSansCaracteres(s, u"%");
  if (s.find_first_of(u"+-") != u16string::npos || st.bParentheses) s = u"+" + sSansCaracteres(s, u"+-()");
  const size_t nDebut = s.find_first_not_of(u' ');
  s = nDebut == u16string::npos ? u16string() : s.substr(nDebut, s.find_last_not_of(u' ') - nDebut + 1);
  clSortie.Set(s.c_str());
}

void CMasqueNumerique::__FormateTailleDisque(double dTaille, CTString& clSortie) const {
  CTString sUnites;
  if (m_pclLangue != nullptr && !m_pclLangue->bUnitesTailleStandard() && m_pclLangue->pszUnitesTaille() != nullptr)
    sUnites.Set(m_pclLangue->pszUnitesTaille());
  else
    MSG_bChargeTexte(&gstModuleDef, nMSG_UNITES_TAILLE, sUnites);
  CTString sOctet;
  sUnites.bExtraitMotCar(0, u';', sOctet);
  // An ending "(s)" marks an optional plural: "octet(s)" is written "octet" below 2 and "octets"
  // from 2 on.
  if (sOctet.bFinitPar(u"(s)")) {
    sOctet.Tronque(sOctet.nLongueur() - 3);
    if (dTaille >= 2) sOctet.AjouteCaractere(u's');
  }
  u16string s;
  // Below 1024 the size is a count of bytes, shown without decimals.
  if (std::fabs(dTaille) < 1024) {
    const std::string sEntier = std::to_string(static_cast<long long>(dTaille));
    s.assign(sEntier.begin(), sEntier.end());
    s += u' ';
    s += sOctet.pszGetTexte();
    clSortie.Set(s.c_str());
    return;
  }
  int nUnite = 0;
  // Stops at the fourth unit; the fifth is used just below, and only if the list has a word for
  // it. 1536 is divided once and shows as 1.5 with two decimals and the word at position 1.
  while (std::fabs(dTaille) >= 1024 && nUnite < 4) {
    dTaille /= 1024;
    ++nUnite;
  }
  CTString sUnite;
  if (std::fabs(dTaille) >= 1024 && sUnites.bExtraitMotCar(5, u';', sUnite)) {
    dTaille /= 1024;
    nUnite = 5;
  }
  sUnites.bExtraitMotCar(nUnite, u';', sUnite);
  char tab[400];
  const auto r = std::to_chars(tab, tab + sizeof(tab), dTaille, std::chars_format::fixed, 2);
  for (const char* p = tab; p < r.ptr; ++p) s += *p == '.' ? cSeparateurDecimal() : WCHAR(*p);
  s += u' ';
  s += sUnite.pszGetTexte();
  clSortie.Set(s.c_str());
}

BOOL CMasqueNumerique::Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny*) {
  // Dropping a leading "+" only moves the start of the view, so v.data() can still be passed on as
  // a NUL-ended text.
  u16string_view v = sValeurTexte(pszValeur);
  // kept from one value to the next
  thread_local CTString s_sDepassement;
  CTString& sDepassement = s_sDepassement;
  __TexteDepassement(sDepassement);
  if (v == sDepassement.pszGetTexte()) {
    Ecrit(clSortie, v);
    return TRUE;
  }
  const STSections& st = *m_pstSections;
  const bool bParentheses = st.bParentheses;
  const STSection& stSection = st.tab[nIndexSection(st, v)];
  const u16string& sSection = stSection.sTexte;
  // An empty section hides the value: with "99;;" negative values and zero show nothing.
  if (sSection.empty()) {
    clSortie.Vide();
    return TRUE;
  }

  // one reading of the process's format for the whole text
  const STFormatNumerique& stFormat = FormatCourant();
  // The symbol may lie inside stFormat, so FormatCourant must not be called again before the last
  // use of pszSymbole.
  const WCHAR* const pszSymbole = __pszSymbole(stFormat);
  const WCHAR cDecimal = __cDecimal(stFormat), cMilliers = __cMilliers(stFormat);
  // A zero section is text, not a layout: its digits are written as they stand, and just the
  // symbol and the decimal character are replaced. "99;-99;0,00" shows zero as "0,00" when the
  // decimal character is a comma.
  if (bValeurZero(v) && st.bPointVirgule && st.tab[2].bExiste) {
    u16string s = sSection;
    Remplace(s, u"$", pszSymbole);
    for (WCHAR& c : s) {
      if (c == cDECIMAL_MASQUE) c = cDecimal;
    }
    Ecrit(clSortie, s);
    return TRUE;
  }
  CTString sCent;  // holds a percentage's value
  // 0.125 becomes "12.5", which "99,9 %" shows as "12,5 %". From here on v looks into sCent, which
  // is why sCent is declared outside the block.
  if (st.bPourcentage) {
    MASQUE_MultipliePar100(v.data(), sCent);  // v ends at the value's NUL
    v = sCent.pszGetTexte();
  }
  if (sSection == szTAILLE_DISQUE) {
    __FormateTailleDisque(TXT_dVersReel(v.data(), nullptr), clSortie);
    return TRUE;
  }
  if (v.empty()) v = u"0";
  bool bNegatif = false;
  // The sign is taken off so that only digits are counted against the places. After the
  // parentheses are cut, v no longer ends at a NUL; the calls that need one come before this step.
  if (v[0] == u'-') {
    bNegatif = true;
    v.remove_prefix(1);
  } else if (bParentheses && v.size() >= 2 && v.front() == u'(' && v.back() == u')') {
    bNegatif = true;
    v = v.substr(1, v.size() - 2);
  }
  const size_t nPointValeur = v.find(u'.');
  const int nChiffresEntiers = static_cast<int>(nPointValeur == u16string::npos ? v.size() : nPointValeur);
  const bool bSansDecimales = nPointValeur == u16string::npos || nPointValeur + 1 == v.size();
  const int nPlacesEntieres = stSection.nPlacesEntieres;
  // Number of leading places the value leaves unused. "12345" in "999" gives -2: the value does
  // not fit and is never cut short. With the default overflow text a mask of fewer than five
  // places gets one "+" per place, here "+++".
  int k = nPlacesEntieres - nChiffresEntiers;
  if (k < 0) {
    if (sDepassement.bEgalSansCasse(szDEPASSEMENT_DEFAUT) && nPlacesEntieres < 5)
      clSortie.Set(u16string(size_t(nPlacesEntieres), u'+').c_str());
    else
      clSortie = sDepassement;
    return TRUE;
  }

  // whether a digit place, a "9", or a character other than a space, ")", "-" or "+" follows i
  auto bPlaceApres = [&](size_t i) { return int(i) < stSection.nDernierePlace; };
  auto bNeufApres = [&](size_t i) { return int(i) < stSection.nDernierNeuf; };
  auto bSignificatifApres = [&](size_t i) { return int(i) < stSection.nDernierSignificatif; };
  const bool bAvecSections = st.bPointVirgule;
  // a mask character writes at most one character, or the symbol; one more for a leading sign
  const size_t nSymbole = std::char_traits<WCHAR>::length(pszSymbole);
  CEcriture s(sSection.size() * (nSymbole > 1 ? nSymbole : 1) + 1);
  size_t iv = 0;
  bool bPlaceVue = false, bChiffreEcrit = false, bDecimalMuet = false, bDecimalVu = false, bSigneEcrit = false;
  // "1234.5" in "99 999,99" has k = 1: the first "9" writes nothing, the second 1, the space
  // becomes the group character, then 234, the decimal character, 5, and a 0 to fill the last
  // place: "1 234,50" with a space and a comma as separators.
  for (size_t i = 0; i < sSection.size(); ++i) {
    const WCHAR c = sSection[i];
    const WCHAR cSuivant = i + 1 < sSection.size() ? sSection[i + 1] : 0;
    // False at the point, so integer places do not run into the decimals.
    const bool bChiffreReste = iv < v.size() && v[iv] != u'.';
    if (c == u'9' || c == u'0') {
      bPlaceVue = true;
      // In unused leading places "0" writes a zero and "9" nothing: 7 shows as "007" in "000" and
      // as "7" in "999".
      if (k > 0) {
        --k;
        if (c == u'0') {
          s += u'0';
          bChiffreEcrit = true;
        }
      } else if (bChiffreReste) {
        s += v[iv++];
        bChiffreEcrit = true;
      } else if (c == u'9' && !bDecimalMuet) {
        s += u'0';
        bChiffreEcrit = true;
      }
    } else if (c == cDECIMAL_MASQUE && !bDecimalVu) {
      bDecimalVu = true;
      // A "0" right after the comma makes the decimals optional: a value without decimals loses
      // the comma as well, so 5 in "99,00" shows as "5".
      if (cSuivant == u'0' && bSansDecimales) bDecimalMuet = true;
      else s += cDecimal;
      // Steps over the point even when no decimals follow it, as in the "300." of a percentage.
      if (iv < v.size() && v[iv] == u'.') ++iv;
    } else if (c == cMILLIERS_MASQUE || c == u'.') {
      // Before the first place a space or "." is plain text, and so is a "." after the last place.
      // In between it is a group place, written once a digit has been: 123 in "99 999" gets no
      // leading separator. After the last "9" it becomes a plain space.
      if (!bPlaceVue) {
        s += c;
      } else if (c == u'.' && !bPlaceApres(i)) {
        s += c;
      } else if (!bNegatif && !bSignificatifApres(i)) {
        // a group place before the closing sign of a positive value
      } else if (bChiffreEcrit) {
        s += bNeufApres(i) ? cMilliers : u' ';
      }
    } else if (c == u'+') {
      // With sections the sign is already settled by the choice of section, so "+" is a real plus
      // sign. Without them it is the sign place.
      if (bAvecSections) {
        s += u'+';
        bSigneEcrit = true;
      } else if (bNegatif) {
        s += u'-';
        bSigneEcrit = true;
      }
    } else if (c == u'-') {
      // A doubled "-" writes one dash that does not count as the sign, so a negative value still
      // gets its own.
      if (cSuivant == u'-') {
        s += u'-';
        ++i;
      } else if (bNegatif) {
        s += u'-';
        bSigneEcrit = true;
      }
    } else if ((c == u'(' || c == u')') && bParentheses) {
      // Parentheses vanish for a positive value. For a negative one they count as the sign, which
      // keeps a "-" from being added at the end.
      if (bNegatif) {
        s += c;
        bSigneEcrit = true;
      }
    } else if (c == u'$') {
      // "$$" is how a mask writes a real dollar sign instead of the symbol.
      if (cSuivant == u'$') {
        s += u'$';
        ++i;
      } else {
        s += pszSymbole;
      }
    } else if (c == u'%' && cSuivant == u'%') {
      s += u'%';
      ++i;
    } else if (c == u'\\' && cSuivant == u'%') {
      // The backslash is written along with the "%".
      s += u'\\';
      s += u'%';
      ++i;
    } else {
      s += c;
    }
  }
  // A mask without a sign place still shows that the value is negative, with the sign before
  // everything else: -12 in "$99" gives "-$12" when the symbol is "$". This also holds for a
  // negative section that has no sign of its own.
  if (bNegatif && !bSigneEcrit) s.SigneDevant();
  Ecrit(clSortie, s.sTexte());
  return TRUE;
}
