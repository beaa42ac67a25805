/*
 * Shows stored date and time texts through a mask such as "JJ/MM/AAAA". The stored format and the
 * mask are each cut into a token list against MASQUE_tabJetonsDate; the constructor first replaces
 * a keyword mask by a real one, and a change of mask text needs the lists read again. Formate then
 * runs __bAnalyse, which fills an STDateHeureMasque from the value, and __Ecrit, which builds the
 * shown text from it. MASQUE_MANQUANT marks a part the value did not give and ends as underscores
 * or, for a day name, as nothing. Names and markers come from the language object when it supplies
 * them.
 */
#include "foundation/masks/CMasqueDateHeure.h"

#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "foundation/dates/DATE.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/masks/MASQUE.h"
#include <algorithm>
#include "foundation/messages/MSG.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IInfoLangueHote.h"

// Each entry gives the token, its length in the mask, the width it reads in a value and its kind.
// The order matters because nJetonSuivant takes the first match: "MMMM" must stand before "MMM",
// "MM" and "M". "MM" is there twice, as the month among the date tokens and as the minutes among
// the time tokens.
const STJetonMasque MASQUE_tabJetonsDate[MASQUE_NOMBRE_JETONS_DATE] = {
    {u"AAAA", 4, 4, 20}, {u"AA", 2, 2, 19},   {u"YYYY", 4, 4, 20}, {u"YY", 2, 2, 19},  {u"MMMM", 4, 2, 16},
    {u"Mmmm", 4, 2, 17}, {u"mmmm", 4, 2, 18}, {u"MMM", 3, 2, 13},  {u"Mmm", 3, 2, 14}, {u"mmm", 3, 2, 15},
    {u"MM", 2, 2, 12},   {u"M", 1, 2, 11},    {u"JJJJ", 4, 0, 8},  {u"Jjjj", 4, 0, 9}, {u"jjjj", 4, 0, 10},
    {u"JJJ", 3, 0, 5},   {u"Jjj", 3, 0, 6},   {u"jjj", 3, 0, 7},   {u"JJ", 2, 2, 3},   {u"J", 1, 2, 2},
    {u"DDDD", 4, 0, 8},  {u"Dddd", 4, 0, 9},  {u"dddd", 4, 0, 10}, {u"DDD", 3, 0, 5},  {u"Ddd", 3, 0, 6},
    {u"ddd", 3, 0, 7},   {u"DD", 2, 2, 3},    {u"D", 1, 2, 2},     {u"L", 1, 1, 4},    {u"HH", 2, 2, 21},
    {u"H", 1, 2, 22},    {u"MM", 2, 2, 23},   {u"mm", 2, 2, 23},   {u"SS", 2, 2, 24},  {u"CCC", 3, 3, 26},
    {u"CC", 2, 2, 25},   {u"AM", 2, 2, 27},   {u"AP", 2, 2, 27},   {u"PM", 2, 2, 27},
};

namespace {

// Kinds of the token table.
enum : int {
  // These are the numbers in the table's last column, and their order counts: bNomJour and
  // bNomMois test the ranges 5 to 10 and 13 to 18, and __Ecrit takes name kinds up to 7, or up to
  // 15 for months, as abbreviated.
  JOUR = 2, JOUR2 = 3, INITIALE_JOUR = 4,
  JOUR_ABREGE = 5, JOUR_ABREGE_MAJ = 6, JOUR_ABREGE_MIN = 7, NOM_JOUR = 8, NOM_JOUR_MAJ = 9, NOM_JOUR_MIN = 10,
  MOIS = 11, MOIS2 = 12,
  MOIS_ABREGE = 13, MOIS_ABREGE_MAJ = 14, MOIS_ABREGE_MIN = 15, NOM_MOIS = 16, NOM_MOIS_MAJ = 17, NOM_MOIS_MIN = 18,
  ANNEE2 = 19, ANNEE4 = 20, HEURE2 = 21, HEURE = 22, MINUTES = 23, SECONDES = 24, CENTIEMES = 25,
  MILLIEMES = 26, MARQUEUR = 27,
};

// Month-name search flags.
enum : int { ABREGE = 1, ABREGE_QUATRE = 2, PREMIERE_MAJ = 4, PREMIERE_MIN = 8, SANS_CASSE = 16 };

constexpr int nTAILLE_NOM = 31;
constexpr int nTAILLE_TRANCHE = 15;
constexpr WORD nVALEUR_MAX = 65534;

// The numbers run on from one another: January 28192 to December 28203, Monday 28204 to Saturday
// 28209, then Sunday 28210.
constexpr uint32_t nMSG_DIMANCHE = 28210;
constexpr uint32_t nMSG_LUNDI = 28204;
constexpr uint32_t nMSG_JANVIER = 28192;

// A stored format equal to one of these makes the mask a date-time mask, which opens the whole
// token table to it.
constexpr const WCHAR* s_tabFormatsDateHeure[] = {
    u"YYYYMMDDHHmmSS",    u"YYYYMMDDHHmmSSCC", u"AAAAMMJJHHmmSSCC",
    u"YYYYMMDDHHmmSSCCC", u"AAAAMMJJHHmmSSCCC", u"AAAAMMJJHHmmSS",
};

int nLong(const WCHAR* psz) { return psz ? static_cast<int>(std::char_traits<WCHAR>::length(psz)) : 0; }
bool bChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }
bool bNomJour(int n) { return n >= JOUR_ABREGE && n <= NOM_JOUR_MIN; }
bool bNomMois(int n) { return n >= MOIS_ABREGE && n <= NOM_MOIS_MIN; }
bool bPresent(WORD n) { return n != MASQUE_MANQUANT; }

bool bEgalSansCasse(const WCHAR* p1, const WCHAR* p2) { return TXT_nCompareSansCasse(p1, p2, 0) == 0; }

// The entries of the table that a mask searches.
struct STPlage {
  int nPremier;
  int nDernier;
};

// The range settles what "MM" means: the month in a date or date-time mask, the minutes in a time
// mask. The date-time test comes first, so bDate does not count there.
STPlage Plage(BOOL bDate, bool bFormatDateHeure) {
  if (bFormatDateHeure) return {0, MASQUE_NOMBRE_JETONS_DATE - 1};
  if (bDate) return {0, MASQUE_PREMIER_JETON_HEURE - 1};
  return {MASQUE_PREMIER_JETON_HEURE, MASQUE_NOMBRE_JETONS_DATE - 1};
}

// The kind of the token at p (p moves past it); *ppJeton is the entry, null for a literal.
// The entries of the token table that start with each ASCII character, in the table's order:
// a text is matched against those alone.
struct STInitiales {
  std::array<std::vector<uint8_t>, 128> tab;
  std::vector<uint8_t> tabToutes;  // for the other characters
  STInitiales() {
    for (int i = 0; i < MASQUE_NOMBRE_JETONS_DATE; ++i) {
      const WCHAR c = MASQUE_tabJetonsDate[i].szJeton[0];
      if (c < 128) tab[c].push_back(uint8_t(i));
      tabToutes.push_back(uint8_t(i));
    }
  }
  const std::vector<uint8_t>& tabPour(WCHAR c) const { return c < 128 ? tab[c] : tabToutes; }
};

// Takes the first matching entry within stPlage; text that matches none is a literal of one
// character. pszTexte must end with a null, because the test for the day initial looks one
// character past the token.
int nJetonSuivant(const WCHAR* pszTexte, int nLongueur, int& p, STPlage stPlage, const STJetonMasque** ppJeton) {
  *ppJeton = nullptr;
  if (p >= nLongueur) return MASQUE_JETON_FIN;
  // Built on the first call and shared by all later ones.
  static const STInitiales s_stInitiales;
  for (const int i : s_stInitiales.tabPour(pszTexte[p])) {
    if (i < stPlage.nPremier || i > stPlage.nDernier) continue;
    const STJetonMasque& stJeton = MASQUE_tabJetonsDate[i];
    if (pszTexte[p] != stJeton.szJeton[0] || p + stJeton.nLongueur > nLongueur ||
        std::char_traits<WCHAR>::compare(pszTexte + p, stJeton.szJeton, size_t(stJeton.nLongueur)) != 0)
      continue;
    // "L" is the day initial only when it is the whole mask or is followed by a bar, a space or
    // the end; in a word such as "Le" it stays a literal.
    if (stJeton.nGenre == INITIALE_JOUR && nLongueur != 1) {
      const WCHAR cApres = pszTexte[p + 1];
      if (cApres != u'|' && cApres != u' ' && cApres != 0) continue;
    }
    p += stJeton.nLongueur;
    *ppJeton = &stJeton;
    return stJeton.nGenre;
  }
  ++p;
  return MASQUE_JETON_LITTERAL;
}

// nChiffres is a minimum, not a limit: 7 with 2 digits gives "07", while 123 with 2 gives "123".
// The digits come out last first into tab and are then added in reverse; the test on i makes 0
// write one digit.
void AjouteEntier(std::u16string& s, int n, int nChiffres) {
  WCHAR tab[12];
  int i = 0;
  // Negating as unsigned keeps the smallest int from overflowing.
  for (unsigned u = n < 0 ? 0u - unsigned(n) : unsigned(n); i == 0 || u != 0; u /= 10) tab[i++] = WCHAR(u'0' + u % 10);
  if (n < 0) s += u'-';
  for (int j = i; j < nChiffres; ++j) s += u'0';
  while (i > 0) s += tab[--i];
}

// A missing part is written as underscores, and __bAnalyse takes a slice that starts with one as
// missing.
void AjouteDeuxChiffres(std::u16string& s, WORD n) {
  if (!bPresent(n)) s += u"__";
  else AjouteEntier(s, n > 100 ? 99 : n, 2);
}

void AjouteNombre(std::u16string& s, WORD n) {
  if (!bPresent(n)) s += u'_';
  else AjouteEntier(s, n, 1);
}

void MappePremier(std::u16string& s, uint32_t dwDrapeau) {
  if (s.empty()) return;
  WCHAR c = s[0];
  TXT_nMappeCaractereDefaut(dwDrapeau, &c, s[0]);
  s[0] = c;
}

// In French, "juin" and "juillet" share their first three letters, so a cut at three would make
// them the same; four letters give "juin" and "juil".
bool bCommenceParJui(const std::u16string& s) {
  return s.size() >= 3 && bEgalSansCasse(s.substr(0, 3).c_str(), u"jui");
}

std::u16string sNom(const CTString& cl) {
  std::u16string s(cl.pszGetTexte());
  if (s.size() > size_t(nTAILLE_NOM)) s.resize(nTAILLE_NOM);
  return s;
}

// Rebuilds the list from nothing; a null text gives an empty one. Each entry also keeps the
// character after its token, which is 0 for the last, and __bAnalyse uses it to find where a name
// ends.
void LitJetons(const WCHAR* psz, STPlage stPlage, STJetonsLus& st) {
  st.tab.clear();
  st.nLongueur = nLong(psz);
  st.bMarqueur = MASQUE_bAMarqueurMatinSoir(psz) != FALSE;
  st.bMoisNomme = false;
  st.bJourNomme = false;
  for (int f = 0;;) {
    const int nDebut = f;
    const STJetonMasque* pstJeton;
    const int nGenre = nJetonSuivant(psz, st.nLongueur, f, stPlage, &pstJeton);
    if (nGenre == MASQUE_JETON_FIN) break;
    // Set by the "MMM" and "MMMM" forms alone; it changes how __bAnalyse reads a one-letter day.
    if (nGenre == MOIS_ABREGE || nGenre == NOM_MOIS) st.bMoisNomme = true;
    if (nGenre == INITIALE_JOUR || bNomJour(nGenre)) st.bJourNomme = true;
    st.tab.push_back({nGenre, pstJeton, psz[nDebut], psz[f]});
  }
}

// The name of a list of the language's date record, or the library's message.
void Nom(IInfoLangueHote* pclLangue, int nTexte, int nIndex, int nNombre, uint32_t nMessage, CTString& clSortie) {
  // The language's names are one text separated by semicolons. When it is empty or has no word at
  // nIndex, the message below is used instead.
  if (pclLangue != nullptr && !pclLangue->bDateStandard()) {
    const STTextesLangueHote* pstDate = pclLangue->pGetInfoDate();
    if (pstDate != nullptr && *pstDate->pszTexte(nTexte) != 0 &&
        CTString(pstDate->pszTexte(nTexte)).bExtraitMotCar(nIndex, u';', clSortie))
      return;
  }
  clSortie.Vide();
  // The range test keeps a wrong index from fetching a neighbouring message: month 13 would give
  // 28192 + 12 = 28204, which is Monday.
  if (nIndex >= 0 && nIndex < nNombre) MSG_bChargeTexte(&gstModuleDef, nMessage, clSortie);
}

// The integer at the start of a slice (spaces skipped, no sign), kept below the missing mark.
WORD nValeurTranche(const WCHAR* psz) {
  while (*psz == u' ') ++psz;
  uint32_t n = 0;
  for (; bChiffre(*psz); ++psz) {
    n = n * 10 + uint32_t(*psz - u'0');
    // Capped at every digit, so a long run cannot overflow: "70000" goes 7, 70, 700, 7000, then
    // 65534. A slice without leading digits gives 0, and the caller must look at the text to tell
    // that from a real zero.
    if (n > nVALEUR_MAX) n = nVALEUR_MAX;
  }
  return static_cast<WORD>(n);
}

// These flags make __nChercheMois shape each month name as the token would have written it before
// comparing.
int nDrapeauxMois(int nGenre) {
  switch (nGenre) {
    case MOIS_ABREGE: return ABREGE;
    case MOIS_ABREGE_MAJ: return ABREGE | PREMIERE_MAJ;
    case MOIS_ABREGE_MIN: return ABREGE | PREMIERE_MIN;
    case NOM_MOIS_MAJ: return PREMIERE_MAJ;
    case NOM_MOIS_MIN: return PREMIERE_MIN;
    default: return 0;
  }
}

}  // namespace

// --- helpers ---------------------------------------------------------------------------------

BOOL MASQUE_bFormatDateHeure(const WCHAR* pszFormat) {
  if (pszFormat == nullptr) return FALSE;
  // Case counts in the comparison, as it does in the tokens, where "MM" and "mm" differ.
  for (const WCHAR* psz : s_tabFormatsDateHeure) {
    if (std::char_traits<WCHAR>::length(psz) == std::char_traits<WCHAR>::length(pszFormat) &&
        std::char_traits<WCHAR>::compare(psz, pszFormat, std::char_traits<WCHAR>::length(psz)) == 0)
      return TRUE;
  }
  return FALSE;
}

BOOL MASQUE_bAMarqueurMatinSoir(const WCHAR* pszTexte) {
  for (const WCHAR* p = pszTexte; p && *p; ++p) {
    // "AM" followed by another M is a year next to a month: in "AAMMJJ" the second A is followed
    // by "MM", so no marker is found, while "HH:MM AM" has one.
    if (p[0] == u'A' && p[1] == u'M' && p[2] != u'M') return TRUE;
    if ((p[0] == u'A' || p[0] == u'P') && p[1] == (p[0] == u'A' ? u'P' : u'M')) return TRUE;
  }
  return FALSE;
}

void MASQUE_AjouteDeuxChiffres(CTString& clSortie, WORD nValeur) {
  std::u16string s;
  AjouteDeuxChiffres(s, nValeur);
  clSortie.Ajoute(s.c_str());
}

void MASQUE_CalculeJourSemaine(STDateHeureMasque& stDate) {
  stDate.wDayOfWeek = MASQUE_MANQUANT;
  if (!bPresent(stDate.wYear) || !bPresent(stDate.wMonth) || !bPresent(stDate.wDay)) return;
  int nNumero = 0;
  if (!DATE_bVersNumeroJour(stDate.wDay, stDate.wMonth, stDate.wYear, &nNumero, FALSE)) return;
  // Gives 0 for Sunday up to 6 for Saturday, as MASQUE_GetNomJour expects. Day number 5 gives 7 %
  // 7 = 0. The second modulo keeps negative numbers in range: -5 gives -3, then 4.
  stDate.wDayOfWeek = static_cast<WORD>(((nNumero + 2) % 7 + 7) % 7);
}

void MASQUE_GetNomJour(IInfoLangueHote* pclLangue, int nJourSemaine, CTString& clSortie) {
  // The name list starts on Monday while day 0 is Sunday, so 0 goes to index 6 and Wednesday, 3,
  // to index 2 with message 28206.
  const int nIndex = nJourSemaine == 0 ? 6 : nJourSemaine - 1;
  const uint32_t nMessage = nJourSemaine == 0 ? nMSG_DIMANCHE : nMSG_LUNDI + uint32_t(nJourSemaine - 1);
  Nom(pclLangue, LANGUE_DATE_JOURS, nIndex, 7, nMessage, clSortie);
  // Needed because Nom alone would accept 7: it also gives index 6 and message 28210, which are
  // Sunday's.
  if (nJourSemaine < 0 || nJourSemaine > 6) clSortie.Vide();
}

void MASQUE_GetNomMois(IInfoLangueHote* pclLangue, int nMois, CTString& clSortie) {
  Nom(pclLangue, LANGUE_DATE_MOIS, nMois - 1, 12, nMSG_JANVIER + uint32_t(nMois - 1), clSortie);
}

void MASQUE_GetMasqueDateSysteme(IInfoLangueHote* pclLangue, CTString& clSortie) {
  // The regional format is rewritten with mask tokens, so "dd/MM/yyyy" becomes "JJ/MM/AAAA". A
  // non-empty mask of a language that does not use the standard dates then replaces it whole.
  MASQUE_GetInfoLocale(MASQUE_INFO_FORMAT_DATE, u"dd/MM/yyyy", clSortie);
  clSortie.Remplace(u"d", u"J", 0);
  clSortie.Remplace(u"yyyy", u"AAAA", 0);
  clSortie.Remplace(u"yy", u"AA", 0);
  if (pclLangue == nullptr) return;
  const STTextesLangueHote* pstDate = pclLangue->pGetInfoDate();
  if (pstDate != nullptr && !pclLangue->bDateStandard() && *pstDate->pszTexte(LANGUE_DATE_MASQUE) != 0)
    clSortie.Set(pstDate->pszTexte(LANGUE_DATE_MASQUE));
}

void MASQUE_GetMasqueHeureSysteme(IInfoLangueHote* pclLangue, CTString& clSortie) {
  // The same translation for times: "h:mm tt" becomes "H:MM AM", with "MM" for the minutes as a
  // time mask expects.
  MASQUE_GetInfoLocale(MASQUE_INFO_FORMAT_HEURE, u"HH:mm:ss", clSortie);
  clSortie.Remplace(u"m", u"M", 0);
  clSortie.Remplace(u"s", u"S", 0);
  clSortie.Remplace(u"tt", u"AM", 0);
  clSortie.Remplace(u"h", u"H", 0);
  if (pclLangue == nullptr) return;
  const STTextesLangueHote* pstHeure = pclLangue->pGetInfoHeure();
  if (pstHeure != nullptr && !pclLangue->bHeureStandard() && *pstHeure->pszTexte(LANGUE_HEURE_MASQUE) != 0)
    clSortie.Set(pstHeure->pszTexte(LANGUE_HEURE_MASQUE));
}

// Gives null when memory runs out; the caller owns the object.
CMasqueDateHeure* MASQUE_pclCreeMasqueDate(const WCHAR* pszMasque, const WCHAR* pszFormatStockage) {
  return new (std::nothrow) CMasqueDateHeure(pszMasque, TRUE, pszFormatStockage);
}

CMasqueDateHeure* MASQUE_pclCreeMasqueHeure(const WCHAR* pszMasque, const WCHAR* pszFormatStockage) {
  return new (std::nothrow) CMasqueDateHeure(pszMasque, FALSE, pszFormatStockage);
}

// --- the mask --------------------------------------------------------------------------------

CMasqueDateHeure::CMasqueDateHeure(const WCHAR* pszMasque, BOOL bDate, const WCHAR* pszFormatStockage)
    : m_sMasque(pszMasque), m_bDate(bDate), m_sMasqueOrigine(pszMasque) {
  if (pszFormatStockage != nullptr) m_sFormatStockage.Set(pszFormatStockage);
  else m_sFormatStockage.Set(bDate ? u"AAAAMMJJ" : u"HHMMSS");
  // Must be known before the two calls below, as both depend on it. The keyword is resolved before
  // the tokens are read, since it replaces the mask text; no language object is held yet, so the
  // system's formats serve until SetMasque.
  m_bFormatDateHeure = MASQUE_bFormatDateHeure(m_sFormatStockage.pszGetTexte());
  __ResoutMotCle();
  __LitJetons();
}

void CMasqueDateHeure::__LitJetons() {
  const STPlage stPlage = Plage(m_bDate, m_bFormatDateHeure);
  LitJetons(m_sMasque.pszGetTexte(), stPlage, m_stJetonsMasque);
  // With an empty stored format, values are read by the shown mask itself.
  LitJetons((m_sFormatStockage.bEstVide() ? m_sMasque : m_sFormatStockage).pszGetTexte(), stPlage, m_stJetonsSource);
}

BOOL CMasqueDateHeure::bGetMasque(CTString& clSortie) const {
  clSortie = m_sMasque;
  return TRUE;
}

void CMasqueDateHeure::SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode) {
  SetObjetLangue(pclLangue, dwOptions, nPageCode);
  // The resolved mask may depend on the language, so it is worked out again from the keyword,
  // which m_sMasque no longer holds. A mask written out in full is left as it is.
  if (m_sMasqueOrigine.bEgalSansCasse(u"UseSystemMask")) {
    m_sMasque = m_sMasqueOrigine;
    __ResoutMotCle();
    __LitJetons();
  }
}

void CMasqueDateHeure::SetBornes(const CAny& clMinimum, const CAny& clMaximum) {
  auto Annee = [this](const CAny& clBorne, int& nAnnee) {
    // An empty bound, or one with no readable text or year, leaves the year already held.
    if (clBorne.nGetType() == TYPE_VIDE) return;
    CAny clCopie(clBorne);
    CXYStringW sTexte;
    if (VALEUR_bEchec(clCopie.nGetTexteW(&sTexte, 0))) return;
    STDateHeureMasque stDate;
    STJetonsLus stFormat;
    // Bounds are read as "AAAAMMJJ" whatever the stored format: "20240131" gives 2024, and only
    // the year is kept.
    LitJetons(u"AAAAMMJJ", Plage(TRUE, m_bFormatDateHeure), stFormat);
    __bAnalyse(sTexte.pGetBuffer() ? sTexte.pGetBuffer() : u"", stFormat, stDate);
    if (bPresent(stDate.wYear)) nAnnee = stDate.wYear;
  };
  Annee(clMinimum, m_nAnneeMin);
  Annee(clMaximum, m_nAnneeMax);
}

void CMasqueDateHeure::__ResoutMotCle() {
  // A mask that is none of the keywords passes through unchanged. Two of them follow m_bDate along
  // with "UseSystemMask"; "UseDatePickerTimeMask" gives the time mask in either case.
  const bool bSysteme = m_sMasque.bEgalSansCasse(u"UseSystemMask") || m_sMasque.bEgalSansCasse(u"UseDatePickerDateMask") ||
                        m_sMasque.bEgalSansCasse(u"UseDatePickerDateTimeMask");
  if (bSysteme && m_bDate) {
    MASQUE_GetMasqueDateSysteme(m_pclLangue, m_sMasque);
    if (m_bFormatDateHeure) {
      // in a date-time mask "MM" is the month: the minutes are written "mm"
      CTString sHeure;
      MASQUE_GetMasqueHeureSysteme(m_pclLangue, sHeure);
      // This also spoils the marker, which the next line restores: "H:MM AM" becomes "H:mm Am",
      // then "H:mm AM".
      sHeure.Remplace(u"M", u"m", 0);
      sHeure.Remplace(u"Am", u"AM", 0);
      m_sMasque.Ajoute(u" ");
      m_sMasque.Ajoute(sHeure.pszGetTexte());
    }
  } else if (bSysteme || m_sMasque.bEgalSansCasse(u"UseDatePickerTimeMask")) {
    MASQUE_GetMasqueHeureSysteme(m_pclLangue, m_sMasque);
  }
}

void CMasqueDateHeure::__Marqueurs(const WCHAR** ppszMatin, const WCHAR** ppszApresMidi) const {
  *ppszMatin = u"AM";
  *ppszApresMidi = u"PM";
  const STTextesLangueHote* pstHeure = m_pclLangue ? m_pclLangue->pGetInfoHeure() : nullptr;
  if (pstHeure == nullptr) return;
  // An empty text in the language's record keeps the default marker. The pointers given out are
  // borrowed, not copies.
  if (*pstHeure->pszTexte(LANGUE_HEURE_MATIN) != 0) *ppszMatin = pstHeure->pszTexte(LANGUE_HEURE_MATIN);
  if (*pstHeure->pszTexte(LANGUE_HEURE_APRES_MIDI) != 0) *ppszApresMidi = pstHeure->pszTexte(LANGUE_HEURE_APRES_MIDI);
}

BOOL CMasqueDateHeure::Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny*) {
  STDateHeureMasque stDate;
  // The result is not tested: parts read before a failure are still shown and the others count as
  // missing. With stored format "AAAAMMJJ" and mask "JJ/MM/AAAA", "20240315" is read as 2024, 3
  // and 15 and written as "15/03/2024".
  __bAnalyse(pszValeur ? pszValeur : u"", m_stJetonsSource, stDate);
  // A zero year with neither day nor month is no date, and would otherwise be shown as "0000".
  if (!bPresent(stDate.wDay) && !bPresent(stDate.wMonth) && stDate.wYear == 0) stDate.wYear = MASQUE_MANQUANT;
  // the day of the week is only ever shown as a name
  if (m_bDate && m_stJetonsMasque.bJourNomme) MASQUE_CalculeJourSemaine(stDate);
  thread_local std::u16string s_sTexte;  // kept from one value to the next
  std::u16string& s = s_sTexte;
  s.clear();
  __Ecrit(stDate, m_stJetonsMasque, s);
  if (s.empty()) clSortie.Vide();
  else clSortie.SetExact(s.data(), static_cast<int>(s.size()));
  return TRUE;
}

// Builds the twelve names in the form the flags ask for and returns the first that equals the
// slice, or MASQUE_MANQUANT.
int CMasqueDateHeure::__nChercheMois(const WCHAR* pszTranche, int nDrapeaux) const {
  CTString sNomMois;
  for (int nMois = 1; nMois <= 12; ++nMois) {
    MASQUE_GetNomMois(m_pclLangue, nMois, sNomMois);
    std::u16string s = sNom(sNomMois);
    if (nDrapeaux & ABREGE) {
      size_t nGarde = 3;
      // With ABREGE_QUATRE a four-letter name stays whole, so "mars" is matched as "mars" and not
      // as "mar".
      if (bCommenceParJui(s) || ((nDrapeaux & ABREGE_QUATRE) && s.size() == 4)) nGarde = 4;
      if (s.size() > nGarde) s.resize(nGarde);
    }
    if (nDrapeaux & PREMIERE_MAJ) MappePremier(s, TXT_MAPPAGE_MAJUSCULES);
    if (nDrapeaux & PREMIERE_MIN) MappePremier(s, TXT_MAPPAGE_MINUSCULES);
    const bool bEgal = (nDrapeaux & SANS_CASSE) ? bEgalSansCasse(s.c_str(), pszTranche) : s == pszTranche;
    if (bEgal) return nMois;
  }
  return MASQUE_MANQUANT;
}

// Walks the format's tokens while p moves through the value, cutting one slice for each. FALSE
// means a slice was not a number where one was needed; stDate then keeps what was read before it.
BOOL CMasqueDateHeure::__bAnalyse(const WCHAR* pszValeur, const STJetonsLus& stFormat, STDateHeureMasque& stDate) const {
  stDate = {MASQUE_MANQUANT, MASQUE_MANQUANT, MASQUE_MANQUANT, MASQUE_MANQUANT,
            MASQUE_MANQUANT, MASQUE_MANQUANT, MASQUE_MANQUANT, MASQUE_MANQUANT};
  const int nLongValeur = nLong(pszValeur), nLongFormat = stFormat.nLongueur;
  const bool bMarqueur = stFormat.bMarqueur;
  const WCHAR *pszMatin, *pszApresMidi;
  __Marqueurs(&pszMatin, &pszApresMidi);
  const bool bMoisNomme = stFormat.bMoisNomme;

  // Ends the reading of a value shorter than its format, without the completion at the end of the
  // method. "1430" read as "HHMMSS" gives 14:30 with the seconds set to 0. A day or an hour is
  // enough to succeed.
  auto bFinTexte = [&]() -> BOOL {
    if (!bPresent(stDate.wSecond) && bPresent(stDate.wMinute) && bPresent(stDate.wHour)) stDate.wSecond = 0;
    return bPresent(stDate.wDay) || bPresent(stDate.wHour);
  };

  int p = 0;
  for (const STJetonsLus::STJeton& stLu : stFormat.tab) {
    const STJetonMasque* pstJeton = stLu.pstJeton;
    const int nGenre = stLu.nGenre;
    const WCHAR cSuivant = stLu.cSuivant;

    int n = pstJeton ? pstJeton->nLargeur : 1;
    bool bNomDelimite = false;
    // A name has no fixed width: it runs to the character that follows its token in the format,
    // else to the first digit, and a last token takes the rest. In "15 mars 2024" read as "JJ MMMM
    // AAAA", p is 3 and the space is at 7, so n is 4.
    if (bNomJour(nGenre) || bNomMois(nGenre)) {
      int q = -1;
      if (cSuivant == 0) {
        q = nLongValeur;
      } else {
        for (int i = p; i < nLongValeur && q < 0; ++i) {
          if (pszValeur[i] == cSuivant) q = i;
        }
        for (int i = p; i < nLongValeur && q < 0; ++i) {
          if (bChiffre(pszValeur[i])) q = i;
        }
      }
      if (q >= p) {
        n = q - p;
        bNomDelimite = true;
      }
    }
    // a name longer than the slice buffer ends the reading as the end of the text does
    if (p + n > nLongValeur || n > nTAILLE_TRANCHE) return bFinTexte();

    WCHAR szTranche[nTAILLE_TRANCHE + 1];
    TXT_nCopie(szTranche, nTAILLE_TRANCHE + 1, pszValeur + p, n);
    // A year lacking only its last digit is completed with 0: "202_" is read as 2020, where the
    // number would otherwise stop at 202.
    if (nGenre == ANNEE4 && szTranche[2] != u'_' && szTranche[3] == u'_') szTranche[3] = u'0';
    const bool bManquant = szTranche[0] == u'_';
    const WORD nValeur = bManquant ? MASQUE_MANQUANT : nValeurTranche(szTranche);

    // A slice worth 0 that does not begin with '0' is refused as no number: "AB" for a day returns
    // FALSE. Literals, names with a found end and the morning or afternoon markers are let
    // through.
    if (nValeur == 0 && szTranche[0] != u'0' && nGenre != MASQUE_JETON_LITTERAL && !bNomDelimite && n > 0) {
      const bool bEstMarqueur = bEgalSansCasse(szTranche, pszMatin) || bEgalSansCasse(szTranche, pszApresMidi);
      if (!bMarqueur || !bEstMarqueur) return FALSE;
    }
    // One-letter tokens look at two characters but use one when the second is no digit: "5/" gives
    // 5, and p stops on the slash.
    if ((nGenre == JOUR || nGenre == MOIS || nGenre == HEURE) && !bChiffre(szTranche[1])) n = 1;

    switch (nGenre) {
      case JOUR:
        if (bMoisNomme && cSuivant == u' ') {
          stDate.wDay = nValeur;
        } else if (nValeur < 10 && szTranche[0] != u'0') {
          n = 1;
          stDate.wDay = nValeur;
        } else if (nLongValeur == nLongFormat) {
          // A value as long as its format has one character for a one-letter day. With "JMMAAAA",
          // "5032024" first gives the slice "50", but both lengths are 7, so the day is 5 and "03"
          // is left for the month; the longer "15032024" keeps 15.
          n = 1;
          stDate.wDay = bChiffre(szTranche[0]) ? WORD(szTranche[0] - u'0') : 0;
        } else {
          stDate.wDay = nValeur;
        }
        break;
      case JOUR2: stDate.wDay = nValeur; break;
      case MOIS:
        if (nValeur < 10 && szTranche[0] != u'0') n = 1;
        stDate.wMonth = nValeur;
        break;
      case MOIS2: stDate.wMonth = nValeur; break;
      case MOIS_ABREGE: case MOIS_ABREGE_MAJ: case MOIS_ABREGE_MIN: case NOM_MOIS: case NOM_MOIS_MAJ:
      case NOM_MOIS_MIN: {
        const int nDrapeaux = nDrapeauxMois(nGenre);
        int nMois = __nChercheMois(szTranche, nDrapeaux);
        if (nDrapeaux & ABREGE) {
          // The later tries accept four-letter names left whole, then any case.
          if (!bPresent(WORD(nMois))) nMois = __nChercheMois(szTranche, nDrapeaux | ABREGE_QUATRE);
          if (!bPresent(WORD(nMois))) nMois = __nChercheMois(szTranche, ABREGE | SANS_CASSE);
        }
        // When no name matches, the slice's number serves: "03" gives March, and plain letters
        // give 0, which becomes missing below.
        stDate.wMonth = bPresent(WORD(nMois)) ? WORD(nMois) : nValeur;
        break;
      }
      // Two digits always fall in the 2000s: 99 gives 2099.
      case ANNEE2: stDate.wYear = bManquant ? MASQUE_MANQUANT : WORD(2000 + nValeur); break;
      case ANNEE4: stDate.wYear = nValeur; break;
      case HEURE2: case HEURE:
        // An afternoon marker read before the hour has left 12 there, so "PM 03" gives 12 + 3 =
        // 15.
        if (bMarqueur && bPresent(nValeur) && bPresent(stDate.wHour)) stDate.wHour = WORD(stDate.wHour + nValeur);
        else stDate.wHour = nValeur;
        break;
      case MINUTES: stDate.wMinute = nValeur; break;
      case SECONDES: stDate.wSecond = nValeur; break;
      case CENTIEMES: stDate.wMilliseconds = bManquant ? MASQUE_MANQUANT : WORD(10 * nValeur); break;
      case MILLIEMES: stDate.wMilliseconds = nValeur; break;
      case MARQUEUR:
        if (bEgalSansCasse(szTranche, pszApresMidi)) {
          // After the hour, 3 becomes 15 and 12 stays 12; with no hour yet, 12 is left for the
          // hour token to add to. The morning marker below turns 12 into 0.
          stDate.wHour = (stDate.wHour == 12 || !bPresent(stDate.wHour)) ? WORD(12) : WORD(stDate.wHour + 12);
        }
        if (bEgalSansCasse(szTranche, pszMatin) && stDate.wHour == 12) stDate.wHour = 0;
        break;
      default: break;
    }
    p += n;
  }

  // In a date-time value, an all-zero date means that only the time is given, so the year must
  // become missing too.
  if (stDate.wDay == 0 && stDate.wMonth == 0 && stDate.wYear == 0 && m_bFormatDateHeure) {
    stDate.wDay = stDate.wMonth = stDate.wYear = MASQUE_MANQUANT;
  } else {
    if (stDate.wDay == 0) stDate.wDay = MASQUE_MANQUANT;
    if (stDate.wMonth == 0) stDate.wMonth = MASQUE_MANQUANT;
    // A day without a year takes the current one, and the current month if that is missing as
    // well. GetSystemTime gives UTC, not local time.
    if (bPresent(stDate.wDay) && !bPresent(stDate.wYear)) {
      SYSTEMTIME stMaintenant;
      GetSystemTime(&stMaintenant);
      if (!bPresent(stDate.wMonth)) stDate.wMonth = stMaintenant.wMonth;
      stDate.wYear = stMaintenant.wYear;
    }
  }
  // From the hour down, missing smaller units become 0, so a value with only an hour shows "00"
  // rather than underscores for the rest.
  if (bPresent(stDate.wHour)) {
    if (!bPresent(stDate.wMinute)) stDate.wMinute = 0;
    if (!bPresent(stDate.wSecond)) stDate.wSecond = 0;
  }
  if (bPresent(stDate.wMinute) && bPresent(stDate.wSecond) && !bPresent(stDate.wMilliseconds)) stDate.wMilliseconds = 0;
  return TRUE;
}

void CMasqueDateHeure::__Ecrit(const STDateHeureMasque& stDate, const STJetonsLus& stMasque, std::u16string& s) const {
  const bool bMarqueur = stMasque.bMarqueur;
  const bool bPageCodeIdeogrammes = m_nPageCode == 936 || m_nPageCode == 950 || m_nPageCode == 1256;
  CTString sLu;

  auto sNomJour = [&](int nGenre) {
    MASQUE_GetNomJour(m_pclLangue, stDate.wDayOfWeek, sLu);
    std::u16string sJour = sNom(sLu);
    const bool bMajuscule = nGenre == JOUR_ABREGE_MAJ || nGenre == NOM_JOUR_MAJ;
    // these code pages write the day names behind a two-character prefix ("星期一")
    if (bMajuscule && bPageCodeIdeogrammes && !TXT_bEstCp1252(sJour.c_str()) && sJour.size() >= 3) sJour.erase(0, 2);
    // Cut only after the prefix is gone, so that the three characters kept belong to the name
    // proper.
    if (nGenre <= JOUR_ABREGE_MIN && sJour.size() > 3) sJour.resize(3);
    if (bMajuscule) MappePremier(sJour, TXT_MAPPAGE_MAJUSCULES);
    if (nGenre == JOUR_ABREGE_MIN || nGenre == NOM_JOUR_MIN) MappePremier(sJour, TXT_MAPPAGE_MINUSCULES);
    return sJour;
  };

  for (const STJetonsLus::STJeton& stLu : stMasque.tab) {
    const int nGenre = stLu.nGenre;
    WORD nHeure = stDate.wHour;
    // With a marker in the mask the hour is shown on twelve hours: 0 gives 12 and 15 gives 3. Only
    // this copy changes, because the marker below needs the hour of stDate.
    if (bMarqueur && bPresent(nHeure)) {
      if (nHeure == 0) nHeure = 12;
      else if (nHeure > 12) nHeure = WORD(nHeure - 12);
    }
    switch (nGenre) {
      case MASQUE_JETON_LITTERAL: s += stLu.cTexte; break;
      case JOUR: AjouteNombre(s, stDate.wDay); break;
      case MOIS: AjouteNombre(s, stDate.wMonth); break;
      case JOUR2: AjouteDeuxChiffres(s, stDate.wDay); break;
      case MOIS2: AjouteDeuxChiffres(s, stDate.wMonth); break;
      case MINUTES: AjouteDeuxChiffres(s, stDate.wMinute); break;
      case SECONDES: AjouteDeuxChiffres(s, stDate.wSecond); break;
      case INITIALE_JOUR:
        // Asking for the abbreviated capital form gives the initial the same prefix removal and
        // capital as "Jjj".
        if (bPresent(stDate.wDayOfWeek)) s += sNomJour(JOUR_ABREGE_MAJ).substr(0, 1);
        break;
      case JOUR_ABREGE: case JOUR_ABREGE_MAJ: case JOUR_ABREGE_MIN: case NOM_JOUR: case NOM_JOUR_MAJ:
      case NOM_JOUR_MIN:
        if (bPresent(stDate.wDayOfWeek)) s += sNomJour(nGenre);
        break;
      case MOIS_ABREGE: case MOIS_ABREGE_MAJ: case MOIS_ABREGE_MIN: case NOM_MOIS: case NOM_MOIS_MAJ:
      case NOM_MOIS_MIN: {
        if (!bPresent(stDate.wMonth)) {
          s += u"__";
          break;
        }
        MASQUE_GetNomMois(m_pclLangue, stDate.wMonth, sLu);
        std::u16string sMois = sNom(sLu);
        // The same cut as in __nChercheMois, so that written names can be read back. The minimum
        // keeps resize from padding a shorter name with nulls.
        if (nGenre <= MOIS_ABREGE_MIN) sMois.resize(std::min(sMois.size(), size_t(bCommenceParJui(sMois) ? 4 : 3)));
        if (nGenre == MOIS_ABREGE_MAJ || nGenre == NOM_MOIS_MAJ) MappePremier(sMois, TXT_MAPPAGE_MAJUSCULES);
        if (nGenre == MOIS_ABREGE_MIN || nGenre == NOM_MOIS_MIN) MappePremier(sMois, TXT_MAPPAGE_MINUSCULES);
        s += sMois;
        break;
      }
      // the last two digits (years below 1000 keep two digits too)
      case ANNEE2:
        if (!bPresent(stDate.wYear)) s += u"__";
        else AjouteEntier(s, stDate.wYear % 100, 2);
        break;
      case ANNEE4:
        if (!bPresent(stDate.wYear)) s += u"____";
        else AjouteEntier(s, stDate.wYear, 4);
        break;
      case HEURE2: AjouteDeuxChiffres(s, nHeure); break;
      case HEURE: AjouteNombre(s, nHeure); break;
      case CENTIEMES:
        // 457 milliseconds give 45; a missing value is passed on as such, since dividing the mark
        // would make it look like a number.
        AjouteDeuxChiffres(s, bPresent(stDate.wMilliseconds) ? WORD(stDate.wMilliseconds / 10) : MASQUE_MANQUANT);
        break;
      case MILLIEMES:
        if (!bPresent(stDate.wMilliseconds)) s += u"___";
        else AjouteEntier(s, stDate.wMilliseconds, 3);
        break;
      case MARQUEUR: {
        if (!bPresent(stDate.wHour)) {
          s += u"__";
          break;
        }
        const WCHAR *pszMatin, *pszApresMidi;
        __Marqueurs(&pszMatin, &pszApresMidi);
        // Noon counts as afternoon and midnight as morning: 12 gives the afternoon marker, 0 the
        // morning one.
        s += stDate.wHour >= 12 ? pszApresMidi : pszMatin;
        break;
      }
      default: break;
    }
  }
}
