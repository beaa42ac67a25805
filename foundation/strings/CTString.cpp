/*
 * Keeps a NUL-terminated text of 16-bit units in one heap block, m_psz, and counts its length
 * afresh each time it is needed. An empty text is either a null pointer or a block that starts
 * with NUL, so readers must accept both. Plain setting ends in SetExact, joining in SetConcatene,
 * and appending or inserting mostly in Insere, which builds apart when the source lies in this
 * very buffer. Extractors fill a temporary and move it into the output, which may therefore be the
 * source object itself. When memory runs out, SetExact empties the text, whereas joining,
 * inserting, replacing and formatting leave it as it was.
 */
#include "foundation/strings/CTString.h"

#include <unicode/uchar.h>

#include <cstring>

#include "foundation/memory/TAS.h"
#include "foundation/text/TXT.h"
#include "platform/win/WinPrintf.h"

namespace {

constexpr int nPILE_REMPLACE = 1024;  // results up to this many units are built on the stack

// A null pointer counts as an empty text, which lets callers pass optional parts without testing
// them.
int nLong(const WCHAR* p) {
  if (p == nullptr) return 0;
  int n = 0;
  while (p[n]) ++n;
  return n;
}

// units before the first NUL, at most nMax
int nLongMax(const WCHAR* p, int nMax) {
  // The bound is tested before the unit is read, so a source without a NUL is fine as long as it
  // has nMax units.
  int n = 0;
  while (n < nMax && p[n]) ++n;
  return n;
}

// The ranges may overlap, which in-place inserting and deleting rely on. A count of zero or less
// touches neither pointer, so a null part of length 0 can be passed.
void Copie(WCHAR* pCible, const WCHAR* pSource, int n) {
  if (n > 0) std::memmove(pCible, pSource, size_t(n) * sizeof(WCHAR));
}

}  // namespace

// --- construction ---------------------------------------------------------------------------

CTString::CTString(const CTString& clAutre) { Set(clAutre.m_psz); }
CTString::CTString(const WCHAR* pszTexte) { Set(pszTexte); }
CTString::CTString(const WCHAR* pszTexte, int nCompte) { SetN(pszTexte, nCompte); }
CTString::~CTString() { TAS_Libere(m_psz); }

CTString& CTString::operator=(const CTString& clAutre) {
  if (this != &clAutre) Set(clAutre.m_psz);
  return *this;
}

CTString& CTString::operator=(CTString&& clAutre) noexcept {
  // Without this test, moving a string onto itself would free its buffer and then lose the
  // pointer.
  if (this != &clAutre) {
    TAS_Libere(m_psz);
    m_psz = clAutre.m_psz;
    clAutre.m_psz = nullptr;
  }
  return *this;
}

CTString& CTString::operator=(const WCHAR* pszTexte) {
  Set(pszTexte);
  return *this;
}

// --- setting --------------------------------------------------------------------------------

bool CTString::Reserve(int n) {
  // n excludes the NUL, so the largest accepted value is 0x7FFFFFFE. Success may move the block,
  // which makes earlier pointers into the text stale, and a caller that changes the length must
  // write the new NUL itself.
  if (n < 0 || int64_t(n) + 1 > 0x7FFFFFFF) return false;  // past what the heap is asked for
  auto* p = static_cast<WCHAR*>(TAS_pRealloue(m_psz, (size_t(n) + 1) * sizeof(WCHAR)));
  if (p == nullptr) return false;  // the old text stays
  // A first block comes without content; the NUL gives it a defined length of 0.
  if (m_psz == nullptr) p[0] = 0;
  m_psz = p;
  return true;
}

void CTString::Vide() {
  TAS_Libere(m_psz);
  m_psz = nullptr;
}

void CTString::Set(const WCHAR* pszTexte) {
  // Null and empty texts both release the buffer, so this path ends with a null m_psz.
  if (pszTexte == nullptr || *pszTexte == 0) {
    Vide();
    return;
  }
  if (pszTexte == m_psz) return;
  SetExact(pszTexte, nLong(pszTexte));
}

void CTString::SetN(const WCHAR* pszTexte, int nCompte) {
  if (pszTexte == nullptr) {
    Vide();
    return;
  }
  // A NUL inside the count ends the text, and a negative count is taken as 0. The empty result
  // goes through SetExact and may keep a block, unlike the null case above.
  SetExact(pszTexte, nLongMax(pszTexte, nCompte < 0 ? 0 : nCompte));
}

// Takes nCompte units as they stand, without looking for a NUL, so the source must really have
// that many. Callers with a doubtful count go through nLongMax first.
void CTString::SetExact(const WCHAR* pTexte, int nCompte) {
  if (pTexte == nullptr || nCompte < 0) {
    Vide();
    return;
  }
  // A prefix of the own text needs no copy, just an earlier NUL.
  if (pTexte == m_psz && nCompte <= nLongueur()) {
    m_psz[nCompte] = 0;
    return;
  }
  // A buffer with room enough is written over (Copie moves, so a text inside it is safe): a
  // text set again and again keeps its buffer instead of a heap round trip each time.
  if (m_psz != nullptr && (size_t(nCompte) + 1) * sizeof(WCHAR) <= TAS_nTailleUtilisable(m_psz)) {
    Copie(m_psz, pTexte, nCompte);
    m_psz[nCompte] = 0;
    return;
  }
  auto* p = static_cast<WCHAR*>(TAS_pAlloue((size_t(nCompte) + 1) * sizeof(WCHAR)));
  if (p == nullptr) {
    Vide();
    return;
  }
  // The source may lie inside the old block, so that block is freed only after the copy.
  Copie(p, pTexte, nCompte);
  p[nCompte] = 0;
  TAS_Libere(m_psz);
  m_psz = p;
}

void CTString::SetCaractere(WCHAR c) {
  if (c == 0) {
    Vide();
    return;
  }
  // The single unit needs no NUL after it, because SetExact goes by the count.
  SetExact(&c, 1);
}

void CTString::SetConcatene(const WCHAR* psz1, const WCHAR* psz2, const WCHAR* psz3, const WCHAR* psz4) {
  const WCHAR* tab[4] = {psz1, psz2, psz3, psz4};
  int nTab[4];
  int64_t nTotal = 0;
  // Each length is stored and summed in one step. The parts "ab", null and "c" with a null fourth
  // give 2, 0, 1 and 0, so 4 units are allocated with the NUL.
  for (int i = 0; i < 4; ++i) nTotal += nTab[i] = nLong(tab[i]);
  if (nTotal == 0) {
    Vide();
    return;
  }
  // A total too large for an int length is refused and the old text stays.
  if (nTotal >= 0x7FFFFFFF) return;
  // always built in a new buffer: any of the parts may be this text
  auto* p = static_cast<WCHAR*>(TAS_pAlloue((size_t(nTotal) + 1) * sizeof(WCHAR)));
  if (p == nullptr) return;
  int nPos = 0;
  for (int i = 0; i < 4; ++i) {
    Copie(p + nPos, tab[i], nTab[i]);
    nPos += nTab[i];
  }
  p[nPos] = 0;
  TAS_Libere(m_psz);
  m_psz = p;
}

// --- reading --------------------------------------------------------------------------------

const WCHAR* CTString::pszGetTexte() const { return m_psz ? m_psz : TXT_pszTexteVide; }
int CTString::nLongueur() const { return nLong(m_psz); }
// i must lie between 0 and the length, where the length itself gives the NUL. With no buffer,
// every index gives 0.
WCHAR CTString::nGetCaractere(int i) const { return m_psz ? m_psz[i] : 0; }

// --- appending and inserting ---------------------------------------------------------------

void CTString::Ajoute(const WCHAR* pszTexte) {
  if (pszTexte) AjouteN(pszTexte, nLong(pszTexte));
}

void CTString::AjouteN(const WCHAR* pszTexte, int nCompte) {
  if (pszTexte == nullptr || nCompte < 1) return;
  nCompte = nLongMax(pszTexte, nCompte);  // a NUL within the count ends the text
  if (nCompte == 0) return;
  if (bEstVide()) {
    SetExact(pszTexte, nCompte);
    return;
  }
  // Insere also copes with a source inside this text, so a string can be appended to itself.
  Insere(pszTexte, nCompte, nLongueur());
}

void CTString::Ajoute3(const WCHAR* psz1, const WCHAR* psz2, const WCHAR* psz3) {
  if (bEstVide()) SetConcatene(psz1, psz2, psz3, nullptr);
  else SetConcatene(m_psz, psz1, psz2, psz3);
}

// Appending the character 0 changes nothing, since AjouteN counts no unit before the NUL.
void CTString::AjouteCaractere(WCHAR c) { AjouteN(&c, 1); }

void CTString::AjouteEntier(int n) {
  WCHAR tab[16];
  int i = 15;
  tab[i] = 0;
  // The wider type lets the smallest int be negated without overflow. Its 10 digits, sign and NUL
  // fit in the 16 units.
  int64_t v = n;
  const bool bNegatif = v < 0;
  if (bNegatif) v = -v;
  // Digits are written backwards from the end: for -305, 5 goes to index 14, 0 to 13, 3 to 12 and
  // the sign to 11. Testing after the step makes 0 come out as one digit.
  do {
    tab[--i] = static_cast<WCHAR>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (bNegatif) tab[--i] = u'-';
  Ajoute(tab + i);
}

void CTString::Concatene(CTString& clSortie, const WCHAR* pszTexte) const {
  // The temporary lets clSortie be this string, or the one that pszTexte points into.
  CTString clResultat;
  clResultat.SetConcatene(m_psz, pszTexte);
  clSortie = static_cast<CTString&&>(clResultat);
}

void CTString::Insere(const WCHAR* pszTexte, int nCompte, int nPosition) {
  // A count of -1 means the whole text; lower counts are refused.
  if (pszTexte == nullptr || *pszTexte == 0 || nCompte < -1) return;
  nCompte = nCompte == -1 ? nLong(pszTexte) : nLongMax(pszTexte, nCompte);
  if (nCompte == 0) return;
  if (bEstVide()) {
    SetN(pszTexte, nCompte);
    return;
  }
  const int nLongueurActuelle = nLongueur();
  // A position outside the text is brought to the nearer end instead of being refused.
  if (nPosition < 0) nPosition = 0;
  if (nPosition > nLongueurActuelle) nPosition = nLongueurActuelle;
  const int64_t nTotal = int64_t(nLongueurActuelle) + nCompte;
  if (nTotal >= 0x7FFFFFFF) return;
  const bool bInterne = pszTexte >= m_psz && pszTexte <= m_psz + nLongueurActuelle;
  if (!bInterne) {
    if (!Reserve(int(nTotal))) return;
    // The tail moves first, with its NUL, or the new text would overwrite it. Inserting "XY" at 1
    // in "abc" moves "bc" and the NUL from 1 to 3, then fills 1 and 2 to give "aXYbc".
    Copie(m_psz + nPosition + nCompte, m_psz + nPosition, nLongueurActuelle - nPosition + 1);
    Copie(m_psz + nPosition, pszTexte, nCompte);
    return;
  }
  // the inserted text lies in this buffer, which growing may move: build in a new one
  auto* p = static_cast<WCHAR*>(TAS_pAlloue((size_t(nTotal) + 1) * sizeof(WCHAR)));
  if (p == nullptr) return;
  Copie(p, m_psz, nPosition);
  Copie(p + nPosition, pszTexte, nCompte);
  Copie(p + nPosition + nCompte, m_psz + nPosition, nLongueurActuelle - nPosition);
  p[nTotal] = 0;
  TAS_Libere(m_psz);
  m_psz = p;
}

void CTString::InsereCaractereDebut(WCHAR c) {
  if (c == 0) return;
  if (bEstVide()) SetCaractere(c);
  else Insere(&c, 1, 0);
}

// --- cutting and editing -------------------------------------------------------------------

void CTString::Tronque(int n) {
  // Can only shorten; a longer or negative n is ignored. The block is kept, even for n = 0.
  if (m_psz != nullptr && n >= 0 && n <= nLongueur()) m_psz[n] = 0;
}

void CTString::SetLongueur(int n, WCHAR cRemplissage) {
  if (n < 0) return;
  const int nAvant = nLongueur();
  if (!Reserve(n)) return;
  // Only the added part is filled: going from 2 to 5 writes units 2 to 4, then the NUL at 5. With
  // a fill of 0 the room is there, but nLongueur still reports the old length.
  for (int i = nAvant; i < n; ++i) m_psz[i] = cRemplissage;
  m_psz[n] = 0;
}

void CTString::Supprime(int nDebut, int nCompte) {
  const int n = nLongueur();
  if (m_psz == nullptr || nDebut < 0 || nCompte < 0 || nDebut > n) return;
  // The sum is taken in 64 bits, so a huge count meaning "to the end" cannot wrap.
  if (int64_t(nDebut) + nCompte > n) {
    m_psz[nDebut] = 0;
    return;
  }
  // The extra unit carries the NUL along. Removing 2 units at 1 from "abcdef" moves 4 units, "def"
  // and its NUL, and leaves "adef".
  Copie(m_psz + nDebut, m_psz + nDebut + nCompte, n - nDebut - nCompte + 1);
}

void CTString::SupprimeEspacesFin() {
  if (m_psz == nullptr) return;
  int n = nLongueur();
  while (n > 0 && m_psz[n - 1] == u' ') --n;
  // Only the plain space is cut; a tab or another blank at the end stops the loop.
  m_psz[n] = 0;
}

const WCHAR* CTString::pszSupprimeEspaces() {
  TXT_SupprimeEspacesBords(m_psz);
  return pszGetTexte();
}

void CTString::SupprimeCaracteres(WCHAR c) { TXT_SupprimeCaracteresBords(m_psz, c); }

void CTString::RemplaceCaractere(WCHAR cAncien, WCHAR cNouveau, int nDebut) {
  // The length is taken once, so the loop covers the old text to its end. A cNouveau of 0 makes
  // the text end at the first replaced character.
  const int n = nLongueur();
  for (int i = nDebut < 0 ? 0 : nDebut; i < n; ++i) {
    if (m_psz[i] == cAncien) m_psz[i] = cNouveau;
  }
}

void CTString::Majuscules() {
  if (!bEstVide()) TXT_MajusculesHote(m_psz);
}

void CTString::Minuscules() {
  if (!bEstVide()) TXT_MinusculesHote(m_psz);
}

void CTString::Remplace(const WCHAR* pszCherche, const WCHAR* pszRemplace, int nDebut) {
  RemplaceEx(pszCherche, pszRemplace, FALSE, nDebut);
}

// Replaces from nDebut on in two passes: the first counts the matches to size the result, the
// second builds it apart. As m_psz is not touched until the end, both arguments may point into
// this text. A null pszRemplace deletes the matches.
void CTString::RemplaceEx(const WCHAR* pszCherche, const WCHAR* pszRemplace, BOOL bSansCasse, int nDebut) {
  const int nLongCherche = nLong(pszCherche);
  const int nTexte = nLongueur();
  if (nLongCherche == 0 || nTexte == 0 || nDebut < 0 || nDebut > nTexte) return;
  auto pTrouve = [&](const WCHAR* pDepuis) -> const WCHAR* {
    if (bSansCasse) return TXT_pChercheSansCasse(pDepuis, pszCherche);
    for (const WCHAR* p = pDepuis; *p; ++p) {
      // the length first: the comparison must not read past the end of the text
      if (nLongMax(p, nLongCherche) == nLongCherche && std::memcmp(p, pszCherche, size_t(nLongCherche) * sizeof(WCHAR)) == 0)
        return p;
    }
    return nullptr;
  };
  const WCHAR* pPremier = pTrouve(m_psz + nDebut);
  if (pPremier == nullptr) return;
  const int nLongRemplace = nLong(pszRemplace);
  int64_t nOccurrences = 0;
  // The search resumes after each match, so matches do not overlap: "aa" is found once in "aaa".
  for (const WCHAR* p = pPremier; p != nullptr; p = pTrouve(p + nLongCherche)) ++nOccurrences;
  // For "a-b-c" with "-" replaced by "::", this is 5 + 2 * (2 - 1) = 7.
  const int64_t nNouvelle = nTexte + nOccurrences * (nLongRemplace - nLongCherche);
  if (nNouvelle >= 0x7FFFFFFF) return;
  WCHAR tabPile[nPILE_REMPLACE + 1];
  WCHAR* pTravail = nNouvelle <= nPILE_REMPLACE
                        ? tabPile
                        : static_cast<WCHAR*>(TAS_pAlloue((size_t(nNouvelle) + 1) * sizeof(WCHAR)));
  if (pTravail == nullptr) return;
  Copie(pTravail, m_psz, nDebut);
  WCHAR* pEcrit = pTravail + nDebut;
  const WCHAR* pSource = m_psz + nDebut;
  // The search goes on in the old text, so inserted text is never searched, and replacing "a" by
  // "aa" ends.
  for (const WCHAR* p = pPremier; p != nullptr; p = pTrouve(pSource)) {
    Copie(pEcrit, pSource, static_cast<int>(p - pSource));
    pEcrit += p - pSource;
    Copie(pEcrit, pszRemplace, nLongRemplace);
    pEcrit += nLongRemplace;
    pSource = p + nLongCherche;
  }
  // Copies what follows the last match, together with the NUL.
  Copie(pEcrit, pSource, nLong(pSource) + 1);
  // If the block cannot be resized, the old text stays and the work is dropped.
  if (Reserve(static_cast<int>(nNouvelle))) Copie(m_psz, pTravail, static_cast<int>(nNouvelle) + 1);
  if (pTravail != tabPile) TAS_Libere(pTravail);
}

// --- extracting ----------------------------------------------------------------------------

void CTString::SousChaine(CTString& clSortie, int nDebut, int nCompte) const {
  const int n = nLongueur();
  // A start equal to the length is accepted and gives an empty text.
  if (n == 0 || nDebut < 0 || nDebut > n || nCompte < 0) {
    clSortie.Vide();
    return;
  }
  // Comparing with what is left avoids adding two ints that could overflow. From "abcdef", start 4
  // and count 10 become 2 units, "ef".
  if (nCompte > n - nDebut) nCompte = n - nDebut;
  CTString clResultat;
  clResultat.SetExact(m_psz + nDebut, nCompte);
  clSortie = static_cast<CTString&&>(clResultat);
}

void CTString::Gauche(CTString& clSortie, int n) const { SousChaine(clSortie, 0, n); }

void CTString::Droite(CTString& clSortie, int n) const {
  const int nTexte = nLongueur();
  if (n <= 0 || nTexte == 0) {
    clSortie.Vide();
    return;
  }
  // Asking for more than there is gives the whole text, which keeps the start below from going
  // negative.
  if (n > nTexte) n = nTexte;
  SousChaine(clSortie, nTexte - n, n);
}

void CTString::Milieu(CTString& clSortie, int nDebut) const {
  const int n = nLongueur();
  // A start beyond the end, or a negative one, leaves the output empty through the checks of
  // SousChaine.
  SousChaine(clSortie, nDebut, nDebut > n ? 0 : n - nDebut);
}

BOOL CTString::bTrouveMot(int nIndex, const WCHAR* pszSeparateur, int& nDebut, int& nLongueurMot) const {
  if (m_psz == nullptr) return FALSE;
  return TXT_bTrouveMot(nIndex, m_psz, nLongueur(), pszSeparateur, nDebut, nLongueurMot);
}

BOOL CTString::bTrouveMotCar(int nIndex, WCHAR cSeparateur, int& nDebut, int& nLongueurMot) const {
  const WCHAR szSeparateur[2] = {cSeparateur, 0};
  return bTrouveMot(nIndex, szSeparateur, nDebut, nLongueurMot);
}

BOOL CTString::bExtraitMot(int nIndex, const WCHAR* pszSeparateur, CTString& clSortie) const {
  int nDebut = 0, nLongueurMot = 0;
  // When the word is not found, clSortie keeps its former content.
  if (!bTrouveMot(nIndex, pszSeparateur, nDebut, nLongueurMot)) return FALSE;
  CTString clMot(m_psz + nDebut, nLongueurMot);
  clSortie = static_cast<CTString&&>(clMot);
  return TRUE;
}

BOOL CTString::bExtraitMotCar(int nIndex, WCHAR cSeparateur, CTString& clSortie) const {
  const WCHAR szSeparateur[2] = {cSeparateur, 0};
  return bExtraitMot(nIndex, szSeparateur, clSortie);
}

// Tokens are counted from 0, and any character of pszSeparateurs separates. A run of separators
// counts as one, so no token is empty: in ",,a;b" with ",;", index 1 gives "b". A negative index
// empties the output and succeeds, while an index past the last token fails and leaves the output
// alone.
BOOL CTString::bExtraitJeton(int nIndex, const WCHAR* pszSeparateurs, CTString& clSortie) const {
  if (nIndex < 0) {
    clSortie.Vide();
    return TRUE;
  }
  auto bSeparateur = [pszSeparateurs](WCHAR c) {
    for (const WCHAR* p = pszSeparateurs; p && *p; ++p) {
      if (*p == c) return true;
    }
    return false;
  };
  const WCHAR* p = pszGetTexte();
  for (int i = 0;; ++i) {
    while (*p && bSeparateur(*p)) ++p;
    if (*p == 0) return FALSE;
    const WCHAR* pDebut = p;
    while (*p && !bSeparateur(*p)) ++p;
    if (i == nIndex) {
      CTString clJeton(pDebut, static_cast<int>(p - pDebut));
      clSortie = static_cast<CTString&&>(clJeton);
      return TRUE;
    }
  }
}

// --- searching and comparing ---------------------------------------------------------------

int CTString::nCherche(const WCHAR* pszTexte, int nDebut) const {
  const int n = nLongueur();
  if (n == 0 || pszTexte == nullptr || nDebut < 0 || nDebut > n) return -1;
  const int nCherche = nLong(pszTexte);
  // An empty search text matches at once and gives nDebut, provided this text is not empty.
  for (int i = nDebut; i + nCherche <= n; ++i) {
    if (std::memcmp(m_psz + i, pszTexte, size_t(nCherche) * sizeof(WCHAR)) == 0) return i;
  }
  return -1;
}

int CTString::nChercheCaractere(WCHAR c, int nDebut) const {
  const int n = nLongueur();
  if (n == 0 || nDebut < 0 || nDebut > n) return -1;
  for (int i = nDebut; i <= n; ++i) {  // the NUL itself is found for c = 0
    if (m_psz[i] == c) return i;
  }
  return -1;
}

// Compares unit by unit through the simple one-to-one upper case of ICU, so a match always has the
// length of the searched text. Accents count here, and an empty search text gives -1, unlike in
// nCherche.
int CTString::nChercheSansCasse(const WCHAR* pszTexte, int nDebut) const {
  const int n = nLongueur(), nCherche = nLong(pszTexte);
  if (n == 0 || nCherche == 0 || nDebut < 0 || nDebut + nCherche > n) return -1;
  for (int p = nDebut; p <= n - nCherche; ++p) {
    int i = 0;
    while (i < nCherche && u_toupper(m_psz[p + i]) == u_toupper(pszTexte[i])) ++i;
    if (i == nCherche) return p;
  }
  return -1;
}

BOOL CTString::bEgalExact(const WCHAR* pszTexte) const {
  const int n = nLongueur();
  if (n != nLong(pszTexte)) return FALSE;
  // The length test comes first because m_psz may be null when both texts are empty.
  return n == 0 || std::memcmp(m_psz, pszTexte, size_t(n) * sizeof(WCHAR)) == 0;
}

BOOL CTString::bEgalSansCasse(const WCHAR* pszTexte) const {
  const bool bVide = pszTexte == nullptr || *pszTexte == 0;
  // Null and empty are equal to each other and to nothing else. Settling them here means the
  // comparison below gets two real texts.
  if (bEstVide() || bVide) return bEstVide() && bVide;
  return TXT_nCompareSansCasse(m_psz, pszTexte, TXT_IGNORE_ACCENTS) == 0;
}

BOOL CTString::bEgalSansCasse(const CTString& clAutre) const { return bEgalSansCasse(clAutre.m_psz); }

BOOL CTString::bCommencePar(const WCHAR* pszTexte) const {
  CTString clDebut;
  Gauche(clDebut, nLong(pszTexte));
  // The start is empty when the prefix or this text is; only an empty or null prefix then counts
  // as found.
  if (clDebut.bEstVide()) return pszTexte == nullptr || *pszTexte == 0;
  return TXT_nCompareSansCasse(clDebut.m_psz, pszTexte, TXT_IGNORE_ACCENTS) == 0;
}

BOOL CTString::bFinitPar(const WCHAR* pszTexte) const {
  CTString clFin;
  Droite(clFin, nLong(pszTexte));
  if (clFin.bEstVide()) return pszTexte == nullptr || *pszTexte == 0;
  // The end is compared exactly, case included, whereas bCommencePar ignores case. A text shorter
  // than the suffix comes back whole from Droite and fails on the length.
  return clFin.bEgalExact(pszTexte);
}

// --- formatting ----------------------------------------------------------------------------

void CTString::Format(const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CTString::FormatV(const WCHAR* pszFormat, va_list args) {
  const int nBorne = TXT_nLongueurFormatW(pszFormat, args);
  // a new buffer: the arguments may point into the old text
  auto* p = static_cast<WCHAR*>(TAS_pAlloue((size_t(nBorne) + 1) * sizeof(WCHAR)));
  // Without memory the old text stays, and the caller is not told.
  if (p == nullptr) return;
  CRT_vsnwprintf(p, size_t(nBorne) + 1, pszFormat, args);  // cut, never past, when the bound is short
  TAS_Libere(m_psz);
  m_psz = p;
  // An empty result gives its block back, so it ends as a null m_psz, as with Set.
  if (*p == 0) Vide();
}
