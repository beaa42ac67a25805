// Text printing on the print job: lines of text at the current position in the default and the
// MODE55 modes, the in-text control sequences, and text fitted into a rectangle. Everything runs
// on the caller's thread; the job's position moves at once, as the measuring output lays the
// text out, so that the next call knows where the text ended.
#include <algorithm>
#include <charconv>
#include <string>

#include "foundation/text/TXT.h"
#include "outputs/base/COutput.h"
#include "outputs/fonts/CFont.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/CContenuHTML.h"
#include "print/job/CPrint.h"
#include "print/job/CPrintEnregistrement.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

constexpr WCHAR ECHAPPEMENT = 0x1B;
// A sequence is this opening, a code of LONGUEUR_CODE characters, a value, and a closing escape
// character.
constexpr std::u16string_view OUVERTURE = u"\u001BZV";
constexpr size_t LONGUEUR_CODE = 2;

// Each code is a control character followed by its letter, and the letter alone goes on. An
// unknown code gives 0, which LitSequence refuses: the sequence then has no effect but is still
// taken out of the text.
WCHAR cCodeSequence(std::u16string_view sCode) {
  if (sCode == std::u16string_view(u"\u0002F", 2)) return u'F';
  if (sCode == std::u16string_view(u"\u0003H", 2)) return u'H';
  if (sCode == std::u16string_view(u"\u0004V", 2)) return u'V';
  return 0;
}

// The whole value as a number; anything but plain ASCII digits, sign and point is refused.
template <typename T>
bool bLitValeur(const CTString& clValeur, T* pValeur) {
  std::string s;
  for (int i = 0; i < clValeur.nLongueur(); ++i) {
    const WCHAR c = clValeur.nGetCaractere(i);
    if (c > 0x7F) return false;
    s.push_back(char(c));
  }
  T valeur{};
  // from_chars ignores the locale and skips no blanks, and the whole text must be consumed: as an
  // int "12" is read, while "12.5", " 12" and an empty value are refused. *pValeur keeps its
  // former value on a refusal.
  const auto r = std::from_chars(s.data(), s.data() + s.size(), valeur);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  *pValeur = valeur;
  return true;
}

// Null gives an empty text. Line ends are reduced to a line feed, while a carriage return standing
// alone stays.
CTString clSansRetourChariot(const WCHAR* pszTexte) {
  CTString cl(pszTexte != nullptr ? pszTexte : u"");
  cl.Remplace(u"\r\n", u"\n", 0);
  return cl;
}

}  // namespace

// --- control sequences -----------------------------------------------------------------------

std::vector<CPrint::STSegmentTexte> CPrint::DecoupeSequences(const WCHAR* pszTexte) {
  // Cuts the text into pieces, each with the sequence that follows it. The last one carries no
  // sequence and is added even when empty, so callers may use back() and loop up to i + 1 <
  // size().
  std::vector<STSegmentTexte> tab;
  const std::u16string_view s(pszTexte != nullptr ? pszTexte : u"");
  size_t nDebut = 0;
  for (size_t n = s.find(OUVERTURE); n != std::u16string_view::npos; n = s.find(OUVERTURE, nDebut)) {
    // For "ab", a sequence with code F and value 3, then "cd": the opening is at 2, the value at 2
    // + 3 + 2 = 7, the closing escape at 8, and the next piece starts at 9.
    const size_t nValeur = n + OUVERTURE.size() + LONGUEUR_CODE;
    const size_t nFin = nValeur <= s.size() ? s.find(ECHAPPEMENT, nValeur) : std::u16string_view::npos;
    // A sequence without its closing escape is not one: it stays in the last piece as ordinary
    // text.
    if (nFin == std::u16string_view::npos) break;
    STSegmentTexte& st = tab.emplace_back();
    st.clTexte.SetExact(s.data() + nDebut, int(n - nDebut));
    st.bSequence = TRUE;
    st.cCode = cCodeSequence(s.substr(n + OUVERTURE.size(), LONGUEUR_CODE));
    st.clValeur.SetExact(s.data() + nValeur, int(nFin - nValeur));
    nDebut = nFin + 1;
  }
  tab.emplace_back().clTexte.SetExact(s.data() + nDebut, int(s.size() - nDebut));
  return tab;
}

// Applies the sequence to the job at once, through the same methods a caller would use, so it is
// recorded as a command too. The MODE55 path calls LitSequence instead, to keep the values for its
// next piece.
void CPrint::AppliqueSequence(const STSegmentTexte& stSequence) {
  int nPolice = 0;
  double dX = 0.0, dY = 0.0;
  if (!LitSequence(stSequence, &nPolice, &dX, &dY)) return;
  if (stSequence.cCode == u'F') bSelectPolice(nPolice);
  if (stSequence.cCode == u'H') bSetPositionX(dX);
  if (stSequence.cCode == u'V') bSetPositionY(dY);
}

// Writes just the variable that matches the code, and nothing on FALSE, so values read from
// earlier sequences survive.
BOOL CPrint::LitSequence(const STSegmentTexte& stSequence, int* pnPolice, double* pdX, double* pdY) {
  switch (stSequence.cCode) {
    case u'F':
      return bLitValeur(stSequence.clValeur, pnPolice);
    case u'H':
      return bLitValeur(stSequence.clValeur, pdX);
    case u'V':
      return bLitValeur(stSequence.clValeur, pdY);
    default:
      return FALSE;
  }
}

// Positions count from 1 and both ends are included: 2 to 4 of "ABCDE" skips 1 character and takes
// 3, "BCD". A last position of -1 or past the end means the end of the text; a start beyond the
// last position gives FALSE. pszTexte must not be null.
BOOL CPrint::__bSousTexte(const WCHAR* pszTexte, int nPremier, int nDernier, CTString& clSortie) {
  const int nLongueur = int(std::char_traits<WCHAR>::length(pszTexte));
  if (nPremier < 1) nPremier = 1;
  if (nDernier == -1 || nDernier > nLongueur) nDernier = nLongueur;
  if (nPremier > nDernier) return FALSE;
  clSortie.SetExact(pszTexte + nPremier - 1, nDernier - nPremier + 1);
  return TRUE;
}

// --- recording -------------------------------------------------------------------------------

BOOL CPrint::__bEnregistreTexte(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne, const double adMarges[4]) {
  // Seven values and four margins make the 11 parameters. The position and page are read from the
  // job here, so the command must be recorded before __AvanceTexte moves them.
  return __bEnregistre(CMD_TEXTE, 11, [&](CCmd& cmd) {
    bool b = cmd.bAjouteParamTexte(pszTexte) && cmd.bAjouteParamEntier(bDrapeau) &&
             cmd.bAjouteParamEntier(bNouvelleLigne) && cmd.bAjouteParamDouble(m_dX) &&
             cmd.bAjouteParamDouble(m_dY) && cmd.bAjouteParamEntier(m_nIndicePageCourante) &&
             cmd.bAjouteParamEntier(m_nPoliceCourante);
    for (int i = 0; i < 4; ++i) b = b && cmd.bAjouteParamDouble(adMarges[i]);
    return b;
  });
}

// The order is left, top, right, bottom, unlike the arguments of bSetMarges. Without a measuring
// output all four are 0.
void CPrint::__LitMarges(double adMarges[4]) {
  std::fill(adMarges, adMarges + 4, 0.0);
  COutput* pclMesure = pGetSortieMesure();
  if (pclMesure == nullptr) return;
  adMarges[0] = pclMesure->dUniteVersMm(pclMesure->nGetMargeGauche(), 1);
  adMarges[1] = pclMesure->dUniteVersMm(pclMesure->nGetMargeHaut(), 0);
  adMarges[2] = pclMesure->dUniteVersMm(pclMesure->nGetMargeDroite(), 1);
  adMarges[3] = pclMesure->dUniteVersMm(pclMesure->nGetMargeBas(), 0);
}

// Lays the text out on the measuring output, which updates a local copy of x, y and page; the
// result then goes back to the job. A text that runs over the page therefore moves the job's page
// index as well.
void CPrint::__AvanceTexte(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne) {
  COutput* pclMesure = pGetSortieMesure();
  if (pclMesure == nullptr) return;
  STEtatTexte st = LitEtatTexte();
  pclMesure->nImprimeTexteMultiligne(nullptr, pszTexte, bDrapeau, st.dLargeurZone, st.dHauteurZone, bNouvelleLigne,
                                     st.nPolice, TXT_nGetLangueHote(), &st.dX, &st.dY, &st.nPage, 0, 0, 0, 0);
  SetFinTexte(st.dX, st.dY, st.nPage);
}

CPrint::STEtatTexte CPrint::LitEtatTexte() {
  // One lock for all the values, so that they belong together. The initialiser follows the order
  // of the structure's fields.
  CXPrintAutoSynchro verrou(this);
  return STEtatTexte{m_dX, m_dY, m_nIndicePageCourante, m_nPoliceCourante, m_dLargeurZone, m_dHauteurZone};
}

void CPrint::SetFinTexte(double dX, double dY, int nPage) {
  CXPrintAutoSynchro verrou(this);
  m_dX = dX;
  m_dY = dY;
  m_nIndicePageCourante = nPage;
}

// --- lines of text -----------------------------------------------------------------------------

void CPrint::SetModeTexte(int nMode) {
  CXPrintAutoSynchro verrou(this);
  m_nModeTexte = nMode;
}

int CPrint::nGetModeTexte() {
  CXPrintAutoSynchro verrou(this);
  return m_nModeTexte;
}

BOOL CPrint::bImprimeTexteLigne(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne) {
  if (m_bAnnule.load()) return FALSE;
  if (!bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return FALSE;
  return nGetModeTexte() != 0 ? bImprimeTexteMode55(pszTexte, bDrapeau, bNouvelleLigne)
                              : bImprimeTexteDirect(pszTexte, bDrapeau, bNouvelleLigne);
}

// Each piece is recorded and measured before its sequence is applied, so a font or position change
// affects the text after it. FALSE can leave earlier pieces recorded and the position moved.
BOOL CPrint::bImprimeTexteDirect(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne) {
  const CTString clTexte = clSansRetourChariot(pszTexte);
  double adMarges[4];
  __LitMarges(adMarges);
  const std::vector<STSegmentTexte> tab = DecoupeSequences(clTexte.pszGetTexte());
  for (size_t i = 0; i + 1 < tab.size(); ++i) {
    const CTString& clMorceau = tab[i].clTexte;
    if (!clMorceau.bEstVide()) {
      // Pieces before a sequence go without a line end; just the remainder carries the caller's
      // bNouvelleLigne.
      if (!__bEnregistreTexte(clMorceau.pszGetTexte(), bDrapeau, FALSE, adMarges)) return FALSE;
      __AvanceTexte(clMorceau.pszGetTexte(), bDrapeau, FALSE);
    }
    AppliqueSequence(tab[i]);
  }
  // an empty remainder without a line end draws nothing: no command for it
  const CTString& clReste = tab.back().clTexte;
  if (clReste.bEstVide() && !bNouvelleLigne) return TRUE;
  // An empty line is recorded as one blank, so that a command exists to carry the line end.
  if (!__bEnregistreTexte(clReste.bEstVide() ? u" " : clReste.pszGetTexte(), bDrapeau, bNouvelleLigne, adMarges)) {
    return FALSE;
  }
  // The command carries the line end as a flag, while the measured copy has it written into the
  // text as well.
  CTString clMesure(clReste);
  if (bNouvelleLigne) clMesure.Ajoute(u"\r\n");
  __AvanceTexte(clMesure.pszGetTexte(), bDrapeau, bNouvelleLigne);
  return TRUE;
}

BOOL CPrint::__bFinLigneMode55(BOOL bDrapeau) {
  const BOOL bFait = bEcritMorceauxTexte(bDrapeau);
  // x returns to 0 even when writing the pieces failed, because the position is set before bFait
  // is tested.
  return bSetPositionX(0.0) && bFait;
}

BOOL CPrint::bImprimeTexteMode55(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bNouvelleLigne) {
  // With bNouvelleLigne the pieces already waiting are written first and the text then forms a row
  // of its own, written at the end. Without it, the pieces wait for a later call.
  if (bNouvelleLigne && !__bFinLigneMode55(bDrapeau)) return FALSE;
  const CTString clTexte = clSansRetourChariot(pszTexte);
  int nPolice = LitEtatTexte().nPolice;
  // -1.0 means that no position was given. It is restored after each piece, so a position serves
  // one piece, whereas a font stays for those that follow.
  double dX = -1.0, dY = -1.0;
  const std::vector<STSegmentTexte> tab = DecoupeSequences(clTexte.pszGetTexte());
  for (size_t i = 0; i + 1 < tab.size(); ++i) {
    if (!tab[i].clTexte.bEstVide()) {
      AjouteMorceauTexte(tab[i].clTexte.pszGetTexte(), nPolice, TRUE, dX, dY);
      dX = dY = -1.0;
    }
    LitSequence(tab[i], &nPolice, &dX, &dY);
  }
  AjouteMorceauTexte(tab.back().clTexte.pszGetTexte(), nPolice, TRUE, dX, dY);
  return !bNouvelleLigne || __bFinLigneMode55(bDrapeau);
}

// --- MODE55 pieces -----------------------------------------------------------------------------

void CPrint::AjouteMorceauTexte(const WCHAR* pszTexte, int nPolice, BOOL bLimite, double dX, double dY) {
  STInfoTexte st;
  st.dX = dX;
  st.dY = dY;
  st.nPolice = nPolice;
  st.clTexte = pszTexte;
  // the first piece takes the job's current values for those it leaves open
  const STEtatTexte stEtat = LitEtatTexte();
  // Later pieces keep their -1 values: DisposeMorceauxTexte gives them a place once the whole row
  // is known.
  if (m_tabMorceaux.empty()) {
    if (st.dX == -1.0) st.dX = stEtat.dX;
    if (st.dY == -1.0) st.dY = stEtat.dY;
    if (st.nPolice == -1) st.nPolice = stEtat.nPolice;
  }
  double dLargeur = stEtat.dLargeurZone;
  // The width left runs from the piece's x, or from the job's x if it has none: a zone of 190 and
  // an x of 50 leave 140.
  if (bLimite) dLargeur -= st.dX == -1.0 ? stEtat.dX : st.dX;
  if (COutput* pclMesure = pGetSortieMesure()) {
    st.dHauteurLigne = pclMesure->dReserve75();
    if (!m_bAnnule.load() && !bEchecImpression()) {
      st.dHauteur = pclMesure->dMesureTexteDansLargeur(st.nPolice == -1 ? stEtat.nPolice : st.nPolice,
                                                       st.clTexte.pszGetTexte(), bLimite, dLargeur, 0.0, 0, 0,
                                                       nullptr);
    }
  }
  m_tabMorceaux.push_back(std::move(st));
}

void CPrint::DisposeMorceauxTexte() {
  if (m_tabMorceaux.empty()) return;
  const double dLargeurZone = LitEtatTexte().dLargeurZone;
  size_t iGrand = 0;
  for (size_t i = 1; i < m_tabMorceaux.size(); ++i) {
    // The strict comparison keeps the first of several pieces of equal height.
    if (m_tabMorceaux[i].dHauteur > m_tabMorceaux[iGrand].dHauteur) iGrand = i;
  }
  const double dGrand = m_tabMorceaux[iGrand].dHauteur;
  const double dXDebut = m_tabMorceaux[0].dX;
  double dX = dXDebut;
  // The row's y runs from piece to piece; each piece sits lower by what its line height lacks of
  // the tallest one, without carrying that offset to the next piece.
  double dYLigne = m_tabMorceaux[0].dY;
  for (size_t i = 0; i < m_tabMorceaux.size(); ++i) {
    STInfoTexte& st = m_tabMorceaux[i];
    if (i > 0) {
      if (st.dX == -1.0) st.dX = dX; else dX = st.dX;
      if (st.dY == -1.0) st.dY = dYLigne; else dYLigne = st.dY;
    }
    const double dLargeur = dMesureElement(st.clTexte.pszGetTexte(), st.nPolice, TXT_nGetLangueHote());
    // A piece that would pass the right edge goes back to the x of the first piece: with a zone of
    // 100 and a start at 10, a piece 30 wide at 80 moves to 10 and the next follows at 40.
    if (dX + dLargeur > dLargeurZone) {
      dX = st.dX = dXDebut;
      if (i != iGrand) dYLigne += dGrand;
    }
    // With a tallest piece of 10, a line height of 4 and a row at 20, the piece sits at 26. The
    // floor of 0 keeps a line height above the tallest measure from lifting the piece.
    st.dY = dYLigne + std::max(0.0, dGrand - st.dHauteurLigne);
    dX += dLargeur;
  }
}

BOOL CPrint::EmetMorceauxTexte(BOOL bAvecSaut) {
  if (m_tabMorceaux.empty()) return TRUE;
  const STEtatTexte stEtat = LitEtatTexte();
  double dLigne = 0.0;
  for (const STInfoTexte& st : m_tabMorceaux) dLigne = std::max(dLigne, st.dHauteurLigne);
  BOOL bFait = TRUE;
  for (size_t i = 0; i < m_tabMorceaux.size(); ++i) {
    const STInfoTexte& st = m_tabMorceaux[i];
    if (st.nPolice != -1) bSelectPolice(st.nPolice);
    // Just with bAvecSaut is the bottom of the zone watched; the greatest line height of the row
    // is used, so one tall piece counts for its neighbours.
    if (bAvecSaut && st.dY + dLigne > stEtat.dHauteurZone) {
      // the rest of the row moves to the top of the new page
      const double dDecalage = st.dY;
      // The shift is taken from a copy because the loop changes st.dY itself on its first turn.
      // Pieces at 280 and 286 move to 0 and 6, keeping their relative heights.
      for (size_t j = i; j < m_tabMorceaux.size(); ++j) m_tabMorceaux[j].dY -= dDecalage;
      bSautPage();
    }
    // the page break puts x back to the start of the line: the piece's position comes after it
    bSetPositionX(st.dX);
    bSetPositionY(st.dY);
    const BOOL bDernier = i + 1 == m_tabMorceaux.size();
    // bFait is tested after the call, so a failure does not stop the remaining pieces from being
    // recorded. This form of CMD_TEXTE has 6 parameters, against 11 in __bEnregistreTexte.
    bFait = __bEnregistre(CMD_TEXTE, 6, [&](CCmd& cmd) {
              return cmd.bAjouteParamTexte(st.clTexte.pszGetTexte()) && cmd.bAjouteParamEntier(bAvecSaut) &&
                     cmd.bAjouteParamEntier(bDernier) && cmd.bAjouteParamDouble(m_dX) &&
                     cmd.bAjouteParamDouble(m_dY) && cmd.bAjouteParamTexteLongueur(u"", 0);
            }) && bFait;
  }
  // x returns to where it was before the row and y goes one line below the last piece, counted
  // after any page break. The font is not put back.
  bSetPositionX(stEtat.dX);
  bSetPositionY(m_tabMorceaux.back().dY + dLigne);
  return bFait;
}

void CPrint::VideMorceauxTexte() { m_tabMorceaux.clear(); }

void CPrint::ReinitialiseTexte() {
  VideMorceauxTexte();
  // -1 makes nGetPoliceMesure look the font up again instead of answering from its stored value.
  m_nPoliceMesure = -1;
  m_nAttributPoliceMesure = 0;
}

BOOL CPrint::bEcritMorceauxTexte(BOOL bAvecSaut) {
  // The order matters: pieces get their places, are recorded, then dropped. They are dropped after
  // a failure too, so the next row starts empty.
  DisposeMorceauxTexte();
  const BOOL bFait = EmetMorceauxTexte(bAvecSaut);
  VideMorceauxTexte();
  return bFait;
}

// --- fonts and zones ---------------------------------------------------------------------------

int CPrint::nGetPoliceMesure() {
  if (m_bAnnule.load()) return 0;
  int nPolice;
  {
    CXPrintAutoSynchro verrou(this);
    // Answers 1 when the current font has a nonzero angle and 0 otherwise; the angle is kept until
    // the font number changes.
    if (m_nPoliceMesure == m_nPoliceCourante) return m_nAttributPoliceMesure != 0;
    nPolice = m_nPoliceCourante;
  }
  // The font is looked up outside the job's lock: the output takes its own lock, under which
  // making a system font asks the job for its host object (output lock, then job lock).
  COutput* pclMesure = pGetSortieMesure();
  CFont* pclPolice = pclMesure != nullptr ? pclMesure->pGetPolice(nPolice) : nullptr;
  if (pclPolice == nullptr) return 0;
  CXPrintAutoSynchro verrou(this);
  // The number looked up is stored, not m_nPoliceCourante, which may have changed while the lock
  // was released. A font that was not found is not stored, so the next call tries again.
  m_nPoliceMesure = nPolice;
  m_nAttributPoliceMesure = pclPolice->m_nAngle;
  return m_nAttributPoliceMesure != 0;
}

int CPrint::bImprimeTexteZone(const WCHAR* pszTexte, DWORD dwAlignement, int nPremier, int nDernier, double dY1,
                              double dX1, double dY2, double dX2) {
  if (m_bAnnule.load() || pszTexte == nullptr || pszTexte[0] == 0) return 0;
  if (!bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return 0;
  CTString clTexte;
  if (!__bSousTexte(pszTexte, nPremier, nDernier, clTexte)) return 0;
  COutput* pclMesure = pGetSortieMesure();
  if (pclMesure == nullptr) return 0;
  const int nPolice = LitEtatTexte().nPolice;
  // The measuring output says how many characters fit, and the minimum keeps that within the
  // extracted text. Just this part is recorded, and its length is returned: starting at 1 with 40
  // returned, the caller can go on at 41. 0 means nothing was recorded.
  const int n = std::min(pclMesure->nNbCaracteresDansRectangle(nPolice, clTexte.pszGetTexte(), dX1, dY1, dX2, dY2),
                         clTexte.nLongueur());
  if (n <= 0) return 0;
  clTexte.Tronque(n);
  const BOOL bFait = __bEnregistre(CMD_COLONNETEXTE, 7, [&](CCmd& cmd) {
    return cmd.bAjouteParamTexte(clTexte.pszGetTexte()) && cmd.bAjouteParamDouble(dX1) &&
           cmd.bAjouteParamDouble(dY1) && cmd.bAjouteParamDouble(dX2) && cmd.bAjouteParamDouble(dY2) &&
           cmd.bAjouteParamEntier(int32_t(dwAlignement)) && cmd.bAjouteParamEntier(nPolice);
  });
  return bFait ? n : 0;
}

int CPrint::nImprimeTexteHTMLZone(const char* pszTexte, int nPremier, int nOption, double dY1, double dX1,
                                  double dY2, double dX2) {
  if (m_bAnnule.load()) return 0;
  if (!bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return 0;
  // The caller's position counts from 1 and the offset from 0: 5 becomes 4, while 0 or less starts
  // at the beginning.
  const int nDebut = nPremier > 0 ? nPremier - 1 : 0;
  // Unlike bImprimeTexteZone, the whole text is recorded with its start offset, before anything is
  // measured. The measuring output then gets the same offset, option and rectangle, and its answer
  // is returned.
  const BOOL bFait = __bEnregistre(CMD_ZONECLIQUABLE, 7, [&](CCmd& cmd) {
    return cmd.bAjouteParamTexteA(pszTexte != nullptr ? pszTexte : "") && cmd.bAjouteParamDouble(dX1) &&
           cmd.bAjouteParamDouble(dY1) && cmd.bAjouteParamDouble(dX2) && cmd.bAjouteParamDouble(dY2) &&
           cmd.bAjouteParamEntier(nDebut) && cmd.bAjouteParamEntier(nOption);
  });
  COutput* pclMesure = pGetSortieMesure();
  if (!bFait || pclMesure == nullptr) return 0;
  CContenuHTML clContenu(pszTexte);
  return pclMesure->nMesureTexteRicheRectangle(&clContenu, nDebut, nOption, dX1, dY1, dX2, dY2);
}
