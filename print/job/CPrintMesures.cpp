// Measures of the print job: usable sizes, unit conversions, text measures summed over the pieces
// between in-text control sequences, and the printer output's page metrics. Text and unit
// measures are answered at once by the measuring output; page metrics wait for the worker.
#include <functional>
#include <vector>

#include "foundation/images/CKLMemoImage.h"
#include "foundation/text/TXT.h"
#include "platform/win/WinText.h"
#include "outputs/base/COutput.h"
#include "platform/vm/api/IImageHote.h"
#include "outputs/elements/CContenuHTML.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

constexpr int GENRE_TEXTE = 0;
constexpr int GENRE_HTML = 5;
constexpr int GENRE_RTF = 7;
constexpr UINT CP_1252 = 1252;

// Converts in two passes: the first call only asks for the size, which includes the ending zero
// because the length is given as -1. If the conversion fails the vector holds a single zero, so
// its data still reads as an empty string.
std::vector<char> TexteCp1252(const WCHAR* pszTexte) {
  const int n = WideCharToMultiByte(CP_1252, 0, pszTexte, -1, nullptr, 0, nullptr, nullptr);
  std::vector<char> tab(size_t(n > 0 ? n : 1), 0);
  if (n > 0) WideCharToMultiByte(CP_1252, 0, pszTexte, -1, tab.data(), n, nullptr, nullptr);
  return tab;
}

}  // namespace

// Entry condition of the measures that need an open document: it opens one if necessary and
// refuses a cancelled or failed job. Callers answer 0 in that case.
BOOL CPrint::__bOuvrePourMesure() {
  if (m_bAnnule.load()) return FALSE;
  return bOuvreDocument(FALSE, FALSE) && !bEchecImpression();
}

// --- usable sizes and conversions ----------------------------------------------------------------

double CPrint::__dTailleUtile(int nPolice, BOOL bLargeur) {
  if (m_bAnnule.load()) return 0.0;
  // an export output knows its page only once its document is open
  const int nDestination = nGetDestination();
  if (!bModeEtat() && nDestination >= DESTINATION_EXPORT_PREMIERE && nDestination <= DESTINATION_EXPORT_DERNIERE) {
    bOuvreDocument(FALSE, FALSE);
  }
  const STEtatTexte stEtat = LitEtatTexte();
  const double dZone = bLargeur ? stEtat.dLargeurZone : stEtat.dHauteurZone;
  // With -1 the width or height of the current text zone is the answer, provided one is set; a
  // zone size of 0 means none and falls through to the output, as any other nPolice does.
  if (nPolice == -1 && dZone != 0.0) return dZone;
  COutput* pclSortie = pGetSortieCourante();
  if (pclSortie == nullptr) return 0.0;
  return bLargeur ? pclSortie->dGetLargeurUtile(nPolice) : pclSortie->dGetHauteurUtile(nPolice);
}

double CPrint::dGetLargeurUtile(int nPolice) { return __dTailleUtile(nPolice, TRUE); }
double CPrint::dGetHauteurUtile(int nPolice) { return __dTailleUtile(nPolice, FALSE); }

double CPrint::dUniteVersMm(int nValeur, int nAxe) {
  if (!__bOuvrePourMesure()) return 0.0;
  // The lock is held through the conversion because the member is used directly rather than
  // through pGetSortieMesure.
  CXPrintAutoSynchro verrou(this);
  return m_pclSortieMesure != nullptr ? m_pclSortieMesure->dUniteVersMm(nValeur, nAxe) : 0.0;
}

int CPrint::nMmVersUnite(double dMm, int nAxe) {
  if (!__bOuvrePourMesure()) return 0;
  COutput* pclMesure = pGetSortieMesure();
  // The output takes the axis first and the value second, the reverse of this method's own
  // parameters.
  return pclMesure != nullptr ? pclMesure->nMmVersUnite(nAxe, dMm) : 0;
}

// --- text measures ---------------------------------------------------------------------------

template <typename F>
double CPrint::__dSommeMorceaux(const WCHAR* pszTexte, F&& mesure) {
  // Sums the widths of the text pieces between control sequences. For "AB", a font sequence, then
  // "CD", "AB" is measured in the state's font and "CD" in the font that the sequence names.
  double dSomme = 0.0;
  // the sequences are read, never applied: a font sequence changes the font measured here only,
  // a position sequence changes no width
  const STEtatTexte stEtat = LitEtatTexte();
  int nPolice = stEtat.nPolice;
  const std::vector<STSegmentTexte> tab = DecoupeSequences(pszTexte);
  for (const STSegmentTexte& st : tab) {
    COutput* pclMesure = pGetSortieMesure();
    // A piece is measured before its own sequence is read, so a font change counts from the next
    // piece on.
    if (!st.clTexte.bEstVide() && pclMesure != nullptr)
      dSomme += mesure(*pclMesure, st.clTexte.pszGetTexte(), nPolice, stEtat.dLargeurZone);
    double dX = 0.0, dY = 0.0;
    // Only font sequences are read. The two positions are there because LitSequence needs
    // somewhere to put them, and they are dropped.
    if (st.bSequence && st.cCode == u'F') LitSequence(st, &nPolice, &dX, &dY);
  }
  return dSomme;
}

double CPrint::dMesureElement(const WCHAR* pszTexte, int nPolice, int nOption) {
  if (m_bAnnule.load()) return 0.0;
  return __dSommeMorceaux(pszTexte, [&](COutput& clMesure, const WCHAR* pszMorceau, int nCourante, double dZone) {
    // An explicit nPolice overrides the font for the whole text, font sequences included; -1
    // follows the font current at each piece.
    return clMesure.dMesureLargeurTexte(pszMorceau, nPolice == -1 ? nCourante : nPolice, nOption, dZone);
  });
}

double CPrint::dMesureTexteSimple(const WCHAR* pszTexte) {
  if (m_bAnnule.load()) return 0.0;
  return __dSommeMorceaux(pszTexte, [](COutput& clMesure, const WCHAR* pszMorceau, int nCourante, double) {
    return clMesure.dMesureTexteSimple(pszMorceau, nCourante);
  });
}

// Measures the part of a text between two positions within a given width. Plain text is cut first
// and then measured in the current font, while HTML is handed over whole with its bounds. Empty
// text and other kinds give 0.
double CPrint::dMesureTexteRiche(const WCHAR* pszTexte, int nGenre, int nPremier, int nDernier, double dLargeur) {
  if (pszTexte == nullptr || pszTexte[0] == 0 || !__bOuvrePourMesure()) return 0.0;
  COutput* pclMesure = pGetSortieMesure();
  if (pclMesure == nullptr) return 0.0;
  if (nGenre == GENRE_TEXTE) {
    CTString clTexte;
    if (!__bSousTexte(pszTexte, nPremier, nDernier, clTexte)) return 0.0;
    return pclMesure->dMesureTexteZone(LitEtatTexte().nPolice, clTexte.pszGetTexte(), dLargeur);
  }
  if (nGenre == GENRE_HTML) {
    // The converted bytes stay in a local variable so that they outlive the content object built
    // on their address.
    const std::vector<char> tabTexte = TexteCp1252(pszTexte);
    CContenuHTML clContenu(tabTexte.data());
    // The first position counts from 1 for the caller and from 0 for the output: 5 becomes 4, and
    // both 1 and 0 become 0. The last position is passed unchanged.
    return pclMesure->dMesureTexteRicheParam(&clContenu, nPremier > 0 ? nPremier - 1 : 0, nDernier, dLargeur);
  }
  return 0.0;
}

double CPrint::dMesureTexteRicheLargeur(int nPolice, const WCHAR* pszTexte, double dLargeur, int nGenre) {
  if (!__bOuvrePourMesure()) return 0.0;
  COutput* pclMesure = pGetSortieMesure();
  if (pclMesure == nullptr) return 0.0;
  // RTF is handled by its own call; every other kind is measured as ordinary text within the
  // width.
  if (nGenre == GENRE_RTF) return pclMesure->dMesureTexteRicheLargeur(pszTexte, -1, nPolice, dLargeur, 0.0, 0, 0, 0);
  return pclMesure->dMesureTexteDansLargeur(nPolice, pszTexte, 1, dLargeur, 0.0, 0, 0, nullptr);
}

double CPrint::dMesureTexteX(const WCHAR* pszTexte) {
  if (m_bAnnule.load()) return 0.0;
  // Unlike the rich text measures, this one does not open a document; with no measuring output yet
  // it answers 0.
  COutput* pclMesure = pGetSortieMesure();
  return pclMesure != nullptr ? pclMesure->dMesureTexteUtile(pszTexte, TRUE, LitEtatTexte().nPolice) : 0.0;
}

double CPrint::dMesureTexteY(const WCHAR* pszTexte) {
  if (m_bAnnule.load()) return 0.0;
  COutput* pclMesure = pGetSortieMesure();
  return pclMesure != nullptr ? pclMesure->dMesureTexteUtile(pszTexte, FALSE, LitEtatTexte().nPolice) : 0.0;
}

// --- image sizes -------------------------------------------------------------------------------

STDescripteurImage CPrint::DescripteurMemo(const CKLMemoImage& clMemo) {
  STDescripteurImage st;
  st.pszNom = clMemo.pszGetNomFichier();
  st.pclImage = clMemo.pclGetImage();
  st.pOctets = clMemo.GetContenu().pGetBuffer();
  st.nOctets = clMemo.GetContenu().nGetOctets();
  return st;
}

// Shared guard of the four image measures: a cancelled job or a missing measuring output gives 0
// without calling the measure.
double CPrint::__dMesureImage(const std::function<double(COutput&)>& mesure) {
  if (m_bAnnule.load()) return 0.0;
  COutput* pclMesure = pGetSortieMesure();
  return pclMesure != nullptr ? mesure(*pclMesure) : 0.0;
}

double CPrint::dMesureImageX(CKLMemoImage* pclMemo) {
  if (pclMemo == nullptr) return 0.0;
  const STDescripteurImage st = DescripteurMemo(*pclMemo);
  return __dMesureImage([&](COutput& cl) { return cl.dLargeurImage(&st); });
}

double CPrint::dMesureImageY(CKLMemoImage* pclMemo) {
  if (pclMemo == nullptr) return 0.0;
  const STDescripteurImage st = DescripteurMemo(*pclMemo);
  return __dMesureImage([&](COutput& cl) { return cl.dHauteurImage(&st); });
}

// Despite its name this measures the width of an image object, and the next method its height.
double CPrint::nMesureTexteXUnite(IObjetImage* pclImage) {
  return __dMesureImage([&](COutput& cl) { return cl.dLargeurImageValeur(pclImage); });
}

double CPrint::nMesureTexteYUnite(IObjetImage* pclImage) {
  return __dMesureImage([&](COutput& cl) { return cl.dHauteurImageValeur(pclImage); });
}

// --- page metrics ------------------------------------------------------------------------------

double CPrint::__dMetriqueImprimante(double (COutput::*pfnMetrique)()) {
  // The printer output is also used by the worker, so its metrics are read only once the worker is
  // idle. The member pointer lets the four page metrics share this wait and the 0 given when there
  // is no printer output.
  WaitWorkerIdle(0);
  COutput* pclImprimante = pGetSortieImprimante();
  return pclImprimante != nullptr ? (pclImprimante->*pfnMetrique)() : 0.0;
}

double CPrint::dGetDecalageY() { return __dMetriqueImprimante(&COutput::dGetDecalageY); }
double CPrint::dGetDecalageX() { return __dMetriqueImprimante(&COutput::dGetDecalageX); }
double CPrint::dGetHauteurPage() { return __dMetriqueImprimante(&COutput::dGetHauteurPage); }
double CPrint::dGetLargeurPage() { return __dMetriqueImprimante(&COutput::dGetLargeurPage); }
