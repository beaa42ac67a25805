/*
 * Reads a stored duration text into a signed count of milliseconds and writes that count through a
 * display mask. Formate runs both halves: DUREE_LitTexte pads a short text and picks the reader
 * driven by a storage format or the plain digit reader, then __Ecrit walks the display mask from
 * left to right. The halves name their units differently: a storage format uses letters taken from
 * the library's messages, a display mask the fixed tokens of MASQUE_tabJetonsDuree. The
 * constructor already resolves the keywords; SetMasque may put the language's own mask in their
 * place later.
 */
#include "foundation/masks/CMasqueDuree.h"

#include <algorithm>
#include <new>
#include <string>

#include "foundation/dates/DUREE.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/MSG.h"
#include "platform/vm/api/IInfoLangueHote.h"

// nJetonSuivant takes the first entry that matches, so a longer token must stand before its own
// prefix: with H ahead of HH, the text HH would be read as two single hours. The comparison is
// case-sensitive, which is why the j, h, m and s of the default mask are plain text.
const STJetonMasque MASQUE_tabJetonsDuree[MASQUE_NOMBRE_JETONS_DUREE] = {
    {u"J", 1, 4, 2},  {u"D", 1, 4, 2},  {u"HH", 2, 2, 3},   {u"H", 1, 2, 4},    {u"MM", 2, 2, 5}, {u"M", 1, 2, 6},
    {u"SS", 2, 2, 7}, {u"S", 1, 2, 8},  {u"CCC", 3, 3, 10}, {u"00C", 3, 3, 11}, {u"CC", 2, 2, 9},
};

namespace {

enum : int {
  LITTERAL = 1, JOURS = 2, HEURES2 = 3, HEURES = 4, MINUTES2 = 5, MINUTES = 6, SECONDES2 = 7, SECONDES = 8,
  CENTIEMES = 9, MILLIEMES3 = 10, MILLIEMES = 11,
};

constexpr int64_t nMS_JOUR = 86400000, nMS_HEURE = 3600000, nMS_MINUTE = 60000, nMS_SECONDE = 1000;
// Far below the days whose count of milliseconds would not fit in 64 bits.
constexpr int64_t nJOURS_MAX = 100000000000;
// One digit of days, two each of hours, minutes and seconds, three of milliseconds: 1 + 2 + 2 + 2
// + 3.
constexpr int nLONGUEUR_STOCKEE = 10;

int nLong(const WCHAR* psz) { return psz ? static_cast<int>(std::char_traits<WCHAR>::length(psz)) : 0; }
bool bChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }

bool bEstMotCleDuree(const CTString& s) {
  return s.bEgalSansCasse(u"DureeProjetMask") || s.bEgalSansCasse(u"UseDatePickerDurationMask");
}

// Moves p past the token it returns, or by one character for a literal, so a loop over it always
// ends; 0 means the end of the text.
int nJetonSuivant(const WCHAR* psz, int nLongueur, int& p) {
  if (p >= nLongueur) return 0;
  for (const STJetonMasque& stJeton : MASQUE_tabJetonsDuree) {
    if (p + stJeton.nLongueur <= nLongueur &&
        std::char_traits<WCHAR>::compare(psz + p, stJeton.szJeton, size_t(stJeton.nLongueur)) == 0) {
      p += stJeton.nLongueur;
      return stJeton.nGenre;
    }
  }
  ++p;
  return LITTERAL;
}

bool bContientJeton(const WCHAR* psz, int nGenreCherche) {
  const int nLongueur = nLong(psz);
  for (int p = 0;;) {
    const int nGenre = nJetonSuivant(psz, nLongueur, p);
    if (nGenre == 0) return false;
    if (nGenre == nGenreCherche) return true;
  }
}

// The unit letter: the first character of the unit's message.
WCHAR cLettre(uint32_t nMessage, WCHAR cDefaut) {
  CTString s;
  if (!MSG_bChargeTexte(&gstModuleDef, nMessage, s) || s.bEstVide()) return cDefaut;
  return s.nGetCaractere(0);
}

// The decimal value of n characters from p (those that are not digits count for nothing).
int64_t nValeur(const WCHAR* psz, int p, int n) {
  int64_t nTotal = 0;
  for (int i = p; i < p + n; ++i) {
    if (bChiffre(psz[i])) nTotal = nTotal * 10 + (psz[i] - u'0');
    // Capped inside the loop, so a long run of digits cannot overflow before it is multiplied:
    // 10^11 days of 86,400,000 ms make 8.64 x 10^18, still under the 9.22 x 10^18 of 64 bits.
    if (nTotal > nJOURS_MAX) nTotal = nJOURS_MAX;
  }
  return nTotal;
}

void AjouteEntier(std::u16string& s, int64_t n, int nChiffres) {
  std::string sChiffres = std::to_string(n);
  for (int i = static_cast<int>(sChiffres.size()); i < nChiffres; ++i) s += u'0';
  for (char c : sChiffres) s += static_cast<WCHAR>(c);
}

}  // namespace

// --- readers ---------------------------------------------------------------------------------

void DUREE_NormaliseTexte(const WCHAR* pszTexte, CTString& clSortie) {
  // The ten places are counted without the sign: "-123" becomes "-0000000123", and a null text
  // gives ten zeros.
  std::u16string s;
  for (const WCHAR* p = pszTexte; p && *p; ++p) {
    if (*p != u'-') s += *p;
  }
  if (s.size() < size_t(nLONGUEUR_STOCKEE)) s.insert(0, size_t(nLONGUEUR_STOCKEE) - s.size(), u'0');
  if (pszTexte && *pszTexte == u'-') s.insert(0, 1, u'-');
  clSortie.Set(s.c_str());
}

int DUREE_LitTexte(const WCHAR* pszTexte, int64_t* pnDuree, const WCHAR* pszFormatStockage) {
  CTString sTexte(pszTexte);
  if (!sTexte.bEstVide() && sTexte.nLongueur() < nLONGUEUR_STOCKEE) DUREE_NormaliseTexte(pszTexte, sTexte);
  if (pszFormatStockage != nullptr && *pszFormatStockage != 0) {
    CTString sFormat(pszFormatStockage);
    // The format reader accepts a "-" where the format has a "+". Without one put in front, the
    // walk would end before it reached the sign and a negative duration would come out positive.
    if (sTexte.nGetCaractere(0) == u'-' && *pszFormatStockage != u'+') sFormat.InsereCaractereDebut(u'+');
    return DUREE_nDepuisTexteMasque(pnDuree, sTexte.pszGetTexte(), sFormat.pszGetTexte());
  }
  return DUREE_nLitTexteBrut(pnDuree, sTexte.pszGetTexte());
}

// Going from the end lets the days take however many digits are left. With the default letters,
// "+JHHMMSSLLL" and "-0000001500": LLL takes 500, SS 01, MM and HH 00, J the remaining 0, and "+"
// finds the "-", so the result is -1500.
int DUREE_nDepuisTexteMasque(int64_t* pnDuree, const WCHAR* pszTexte, const WCHAR* pszMasque) {
  const WCHAR d = cLettre(28577, u'J'), h = cLettre(28578, u'H'), m = cLettre(28579, u'M'),
              s = cLettre(28580, u'S'), l = cLettre(28581, u'L');
  const int nLongMasque = nLong(pszMasque);
  int i = nLongMasque - 1;     // mask position
  int j = nLong(pszTexte) - 1;  // text position
  int64_t nJours = 0, nHeures = 0, nMinutes = 0, nSecondes = 0, nMillisecondes = 0;
  bool bNegatif = false;

  // the mask ends at i with n times the letter c, and n text characters remain
  auto bFinit = [&](WCHAR c, int n) {
    if (i + 1 < n || j + 1 < n) return false;
    for (int k = 0; k < n; ++k) {
      if (pszMasque[i - k] != c) return false;
    }
    return true;
  };
  // the "-" at or before the text position, past the zeros only
  auto nSigne = [&](int k) {
    while (k >= 0 && pszTexte[k] == u'0') --k;
    return (k >= 0 && pszTexte[k] == u'-') ? k : -1;
  };
  // The factor brings a shorter fraction to milliseconds: LL over "25" gives 250, L over "5" gives
  // 500.
  auto Prend = [&](int n, int64_t& nSortie, int64_t nFacteur) {
    nSortie = nValeur(pszTexte, j - n + 1, n) * nFacteur;
    i -= n;
    j -= n;
  };

  while (i >= 0) {
    // The longer runs are tested first, since a mask that ends in LLL also ends in LL and L. Units
    // the text is too short to reach stay 0.
    if (bFinit(l, 3)) Prend(3, nMillisecondes, 1);
    else if (bFinit(l, 2)) Prend(2, nMillisecondes, 10);
    else if (bFinit(l, 1)) Prend(1, nMillisecondes, 100);
    else if (bFinit(s, 2)) Prend(2, nSecondes, 1);
    else if (bFinit(m, 2)) Prend(2, nMinutes, 1);
    else if (bFinit(h, 2)) Prend(2, nHeures, 1);
    else if (pszMasque[i] == d) {
      int k = j;
      while (k >= 0 && bChiffre(pszTexte[k])) --k;
      nJours = nValeur(pszTexte, k + 1, j - k);
      --i;
      j = k;
    } else if (pszMasque[i] == u'+' && nSigne(j) >= 0) {
      // the sign may stand before zeros that padded a short text
      bNegatif = true;
      // With "+HHMMSS" and "-13045" padded to "-0000013045", four zeros are left when "+" is
      // reached; stepping over them finds the sign and gives -5445000.
      j = nSigne(j) - 1;
      --i;
    } else {
      // A separator, or a "+" with no sign to match, uses up one character of the text as well.
      --i;
      --j;
    }
  }
  const int64_t nTotal = nJours * nMS_JOUR + nHeures * nMS_HEURE + nMinutes * nMS_MINUTE + nSecondes * nMS_SECONDE +
                         nMillisecondes;
  *pnDuree = bNegatif ? -nTotal : nTotal;
  return 0;
}

// --- the mask --------------------------------------------------------------------------------

CMasqueDuree* MASQUE_pclCreeMasqueDuree(const WCHAR* pszMasque, const WCHAR* pszFormatStockage) {
  return new (std::nothrow) CMasqueDuree(pszMasque, pszFormatStockage);
}

CMasqueDuree::CMasqueDuree(const WCHAR* pszMasque, const WCHAR* pszFormatStockage)
    : m_sMasque(pszMasque), m_sFormatStockage(pszFormatStockage), m_sMasqueOrigine(pszMasque) {
  // The keyword is lost from m_sMasque here; m_sMasqueOrigine keeps it so that SetMasque can still
  // ask the language for its own mask.
  if (bEstMotCleDuree(m_sMasque)) m_sMasque.Set(MASQUE_MASQUE_DUREE_PROJET);
}

void CMasqueDuree::SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode) {
  SetObjetLangue(pclLangue, dwOptions, nPageCode);
  if (m_pclLangue != nullptr && m_sMasqueOrigine.bEgalSansCasse(u"DureeProjetMask")) {
    const STTextesLangueHote* pstDuree = m_pclLangue->pGetInfoDuree();
    if (pstDuree != nullptr) {
      const WCHAR* psz = pstDuree->pszTexte(LANGUE_DUREE_MASQUE);
      m_sMasque.Set(*psz != 0 ? psz : MASQUE_MASQUE_DUREE_PROJET);
    }
  }
  // The language's text may itself be one of the keywords.
  if (bEstMotCleDuree(m_sMasque)) m_sMasque.Set(MASQUE_MASQUE_DUREE_PROJET);
}

BOOL CMasqueDuree::Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny*) {
  int64_t nDuree = 0;
  // The result code is not looked at: a text that leaves nDuree untouched is shown as a zero
  // duration.
  DUREE_LitTexte(pszValeur, &nDuree, m_sFormatStockage.pszGetTexte());
  const WCHAR* pszMasque =
      m_sMasque.bEgalSansCasse(u"DureeProjetMask") ? MASQUE_MASQUE_DUREE_PROJET : m_sMasque.pszGetTexte();
  __Ecrit(pszMasque, nDuree, clSortie);
  return TRUE;
}

void CMasqueDuree::__Ecrit(const WCHAR* pszMasque, int64_t nDuree, CTString& clSortie) const {
  // Division truncates towards zero and remainders take the sign of nDuree, so the parts can be
  // made positive one by one: -5445000 gives -1, -30 and -45, shown as 1 h 30 min 45 s.
  int64_t nJours = nDuree / nMS_JOUR;
  int64_t nHeures = (nDuree % nMS_JOUR) / nMS_HEURE;
  const int64_t nMinutes = (nDuree % nMS_HEURE) / nMS_MINUTE;
  const int64_t nSecondes = (nDuree % nMS_MINUTE) / nMS_SECONDE;
  const int64_t nMillisecondes = nDuree % nMS_SECONDE;
  auto Absolu = [](int64_t n) { return n < 0 ? -n : n; };
  nJours = Absolu(nJours);
  nHeures = Absolu(nHeures);
  const int64_t nMin = Absolu(nMinutes), nSec = Absolu(nSecondes), nMs = Absolu(nMillisecondes);
  // Without a day token the days would be lost, so they go into the hours: 2 days 3 hours become
  // 51.
  if (!bContientJeton(pszMasque, JOURS)) {
    nHeures += nJours * 24;
    nJours = 0;
  }
  const bool bMillemesSimples = bContientJeton(pszMasque, MILLIEMES);

  const int nLongMasque = nLong(pszMasque);
  int p = 0;
  // Number of units that may be written, unless a number after "+" replaces it; a bare "+" or "+0"
  // keeps five.
  int nMaximum = 5;
  if (nLongMasque > 0 && pszMasque[0] == u'+') {
    ++p;
    int n = 0;
    while (p < nLongMasque && bChiffre(pszMasque[p])) {
      if (n < 1000) n = n * 10 + (pszMasque[p] - u'0');
      ++p;
    }
    if (n > 0) nMaximum = n;
  }

  std::u16string s;
  int k = 0;
  bool bUniteEcrite = false;  // the last unit token was written
  bool bTexteUnite = false;   // the text ends with a unit's own text
  const WCHAR* pszSuffixe = nullptr;
  auto Ecrit = [&](int64_t nValeurUnite, int nChiffres, const WCHAR* pszSuffixeUnite, bool bEfface) {
    AjouteEntier(s, nValeurUnite, nChiffres);
    ++k;
    bUniteEcrite = true;
    pszSuffixe = pszSuffixeUnite;
    if (bEfface) bTexteUnite = false;
  };

  // With the default mask "+2J j HH h MM m SS s CC", 5445000 ms has no days, so J and its "j" are
  // skipped; hours and minutes give "01 h 30 m " and use up the two units, so SS and CC are
  // dropped with their text.
  while (p < nLongMasque) {
    const int nDebut = p;
    const int nGenre = nJetonSuivant(pszMasque, nLongMasque, p);
    const bool bReste = k < nMaximum;
    switch (nGenre) {
      case LITTERAL: {
        const WCHAR c = pszMasque[nDebut];
        // a backslash is written and takes the character after it with it
        if (c == u'\\' && p < nLongMasque) ++p;
        const bool bSeparateur = c == u':' || c == u'.' || c == u'\'';
        // Text belongs to the unit before it, so it goes when that unit was skipped; a separator
        // also goes once no further unit may follow.
        if (!bUniteEcrite || (bSeparateur && k >= nMaximum)) break;
        s += c;
        if (!bSeparateur) bTexteUnite = true;
        break;
      }
      case JOURS:
        bUniteEcrite = nJours > 0;
        if (bUniteEcrite) Ecrit(nJours, 1, nullptr, true);
        break;
      case HEURES2: case HEURES:
        // A zero is still written below a larger unit: 1 day 0 hours shows its hours.
        bUniteEcrite = (nJours > 0 || nHeures > 0) && bReste;
        if (bUniteEcrite) Ecrit(nHeures, nGenre == HEURES2 ? 2 : 1, u" h", true);
        break;
      case MINUTES2: case MINUTES:
        bUniteEcrite = (nJours > 0 || nHeures > 0 || nMin > 0) && bReste;
        if (bUniteEcrite) Ecrit(nMin, nGenre == MINUTES2 ? 2 : 1, u" m", false);
        break;
      case SECONDES2: case SECONDES: {
        const bool bPlusGrande = nJours > 0 || nHeures > 0 || nMin > 0;
        // With the "00C" token, zero seconds are left out when nothing larger was present;
        // otherwise they are written even at zero.
        bUniteEcrite = bMillemesSimples ? bReste && (bPlusGrande || nSec > 0) : bReste;
        if (bUniteEcrite) Ecrit(nSec, nGenre == SECONDES2 ? 2 : 1, u" s", false);
        break;
      }
      case CENTIEMES:
        bUniteEcrite = bReste;
        // rounded, but kept to the two places it is shown in (996 ms gives 99, not 100)
        if (bUniteEcrite) Ecrit(std::min<int64_t>((nMs + 5) / 10, 99), 2, u" cs", false);
        break;
      case MILLIEMES3: case MILLIEMES:
        bUniteEcrite = bReste;
        if (bUniteEcrite) Ecrit(nMs, nGenre == MILLIEMES3 ? 3 : 1, u" ms", false);
        break;
      default: break;
    }
  }
  // A mask that gives the last unit no text of its own gets a default one: "HH:MM" shows 5445000
  // ms as "01:30 m".
  if (!bTexteUnite && pszSuffixe != nullptr) s += pszSuffixe;
  if (nDuree < 0) s.insert(0, 1, u'-');
  clSortie.Set(s.c_str());
}
