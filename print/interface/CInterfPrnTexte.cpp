// Print-interface operations of text printing and measures: each makes sure the job has an
// output, then asks the job.
#include <string_view>

#include "foundation/text/TXT.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/fonts/STPolice.h"
#include "print/interface/CInterfPrn.h"

// Sizes, conversions and element measures answer -1 without an output (0 for an aborted job),
// so that the caller can tell the two apart.
double CInterfPrn::dGetLargeurUtile(int nIdPolice) { return bOuvreSortie() ? pJob()->dGetLargeurUtile(nIdPolice) : -1.0; }
double CInterfPrn::dGetHauteurUtile(int nIdPolice) { return bOuvreSortie() ? pJob()->dGetHauteurUtile(nIdPolice) : -1.0; }
// The job takes the value first and the axis second, the reverse of this interface: (0, 100) here
// becomes (100, 0) there. Both are integers, so the compiler would not notice a wrong order.
double CInterfPrn::dUniteVersMm(int nAxe, int nValeur) { return bOuvreSortie() ? pJob()->dUniteVersMm(nValeur, nAxe) : -1.0; }
// The same reversal as in dUniteVersMm; a wrong order would still compile, through implicit
// conversions between int and double.
int CInterfPrn::nMmVersUnite(int nAxe, double dLongueur) { return bOuvreSortie() ? pJob()->nMmVersUnite(dLongueur, nAxe) : -1; }
double CInterfPrn::dGetPositionY() { return bOuvreSortie() ? pJob()->dGetPositionY() : -1.0; }
double CInterfPrn::dGetPositionX() { return bOuvreSortie() ? pJob()->dGetPositionX() : -1.0; }

double CInterfPrn::dMesureElementDefaut(const WCHAR* pszTexte, int nIdPolice) {
  // The language is read from the host at each call, so a change of it there counts from the next
  // measure on.
  return dMesureElementEx(pszTexte, nIdPolice, TXT_nGetLangueHote(), 0);
}
double CInterfPrn::dMesureElement(const WCHAR* pszTexte, int nIdPolice) {
  return dMesureElementEx(pszTexte, nIdPolice, TXT_nGetLangueHote(), 0);
}
double CInterfPrn::dMesureElementEx(const WCHAR* pszTexte, int nIdPolice, int nLangue, int /*nDrapeau*/) {
  return bOuvreSortie() ? pJob()->dMesureElement(pszTexte, nIdPolice, nLangue) : -1.0;
}
double CInterfPrn::dMesureTexteSimple(const WCHAR* pszTexte) {
  return bOuvreSortie() ? pJob()->dMesureTexteSimple(pszTexte) : -1.0;
}
double CInterfPrn::dMesureTexteRiche(const WCHAR* pszTexte, int nGenre, int nPremier, int nDernier, double dLargeur) {
  // Answers 0.0 without an output, not -1.0 as the measures around it do.
  return bOuvreSortie() ? pJob()->dMesureTexteRiche(pszTexte, nGenre, nPremier, nDernier, dLargeur) : 0.0;
}

double CInterfPrn::dMesureTexteRicheLargeurDefaut(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur) {
  return dMesureTexteRicheLargeur(pszTexte, nLongueur, nIdPolice, dLargeur, TXT_nGetLangueHote());
}
double CInterfPrn::dMesureTexteRicheLargeurEx(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur,
                                              int nLangue) {
  return dMesureTexteRicheLargeur(pszTexte, nLongueur, nIdPolice, dLargeur, nLangue);
}
// The two forms above both end here. They pass a language as the last argument, so that is what
// nGenre holds in their calls.
double CInterfPrn::dMesureTexteRicheLargeur(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur,
                                            int nGenre) {
  // Tested before the width, so a missing output gives -1.0 even when dLargeur is 0.
  if (!bOuvreSortie()) return -1.0;
  if (dLargeur <= 0.0) return 0.0;
  // a length given takes only that many characters of the text
  const CTString clTexte = nLongueur >= 0 && pszTexte != nullptr ? CTString(pszTexte, nLongueur) : CTString(pszTexte);
  // The job gets a pointer into clTexte, which therefore has to live until the call returns. For
  // "abcdef", a length of 3 measures "abc" and -1 measures the whole text.
  return pJob()->dMesureTexteRicheLargeur(nIdPolice, clTexte.pszGetTexte(), dLargeur, nGenre);
}

BOOL CInterfPrn::bImprimeTexteMultiligne(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bMultiligne) {
  if (!bOuvreSortie()) return FALSE;
  CPrint* pclJob = pJob();
  const std::u16string_view sTexte(pszTexte != nullptr ? pszTexte : u"");
  // With no measuring font and bMultiligne set, a text in mode 0, or an empty one, goes to the job
  // in one piece, line breaks included. In the other cases the loop below cuts it.
  if (pclJob->nGetPoliceMesure() <= 0 && bMultiligne && (pclJob->nGetModeTexte() == 0 || sTexte.empty())) {
    return pclJob->bImprimeTexteLigne(pszTexte != nullptr ? pszTexte : u"", bDrapeau, TRUE);
  }
  // Kept before anything is printed, since each following line has to start again at this X.
  const double dX = pclJob->dGetPositionX();
  size_t nDebut = 0;
  for (bool bPremiere = true;; bPremiere = false) {
    // Only the pair \r\n cuts; a lone \n stays inside its line. "AB\r\nCD" is cut at 2, then
    // nDebut is 4 and the last line takes 6 - 4 = 2 units. A text that ends in \r\n gives one
    // more, empty line.
    const size_t nFin = sTexte.find(u"\r\n", nDebut);
    // The copy is needed for its end mark: the job takes a bare pointer and would otherwise read
    // on past the cut.
    const CTString clLigne(sTexte.data() + nDebut, int((nFin == std::u16string_view::npos ? sTexte.size() : nFin) - nDebut));
    // Between two lines, an empty text is printed with TRUE whatever bMultiligne says, then X is
    // put back. A failure stops the loop, with the earlier lines already given to the job.
    if (!bPremiere && (!pclJob->bImprimeTexteLigne(u"", bDrapeau, TRUE) || !pclJob->bSetPositionX(dX))) return FALSE;
    if (!pclJob->bImprimeTexteLigne(clLigne.pszGetTexte(), bDrapeau, bMultiligne)) return FALSE;
    if (nFin == std::u16string_view::npos) return TRUE;
    nDebut = nFin + 2;
  }
}

BOOL CInterfPrn::bImprimeTexteZone(const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2,
                                   DWORD dwAlignement, int nPremier, int nDernier) {
  if (!bOuvreSortie()) return 0;
  // Each corner goes to the job with Y before X, and the alignment moves ahead of the two
  // integers: corners (10, 20) and (100, 50) arrive as 20, 10, 50, 100.
  return pJob()->bImprimeTexteZone(pszTexte, dwAlignement, nPremier, nDernier, dY1, dX1, dY2, dX2);
}

int CInterfPrn::bAjouteZoneCliquable(const char* pszTexte, int nPremier, int nOption, double dX1, double dY1,
                                     double dX2, double dY2) {
  if (!bOuvreSortie()) return 0;
  return pJob()->nImprimeTexteHTMLZone(pszTexte, nPremier, nOption, dY1, dX1, dY2, dX2);
}

double CInterfPrn::dMesureTexteX(IVM* pclContexte, const WCHAR* pszTexte) {
  if (!bOuvreSortie()) return 0.0;
  // The context is set before the measure, which runs with it; without an output the job's context
  // is left as it was.
  pJob()->SetObjetVM(pclContexte);
  return pJob()->dMesureTexteX(pszTexte);
}
double CInterfPrn::dMesureTexteY(IVM* pclContexte, const WCHAR* pszTexte) {
  if (!bOuvreSortie()) return 0.0;
  pJob()->SetObjetVM(pclContexte);
  return pJob()->dMesureTexteY(pszTexte);
}

double CInterfPrn::dGetDecalageY() { return bOuvreSortie() ? pJob()->dGetDecalageY() : 0.0; }
double CInterfPrn::dGetDecalageX() { return bOuvreSortie() ? pJob()->dGetDecalageX() : 0.0; }
double CInterfPrn::dGetHauteurPage() { return bOuvreSortie() ? pJob()->dGetHauteurPage() : 0.0; }
double CInterfPrn::dGetLargeurPage() { return bOuvreSortie() ? pJob()->dGetLargeurPage() : 0.0; }

// Formatted contents are not measured by the outputs of this library.
double CInterfPrn::dMesureHTML(const char* /*pszTexte*/, int /*nIdPolice*/, double dLargeur) {
  return dMesureContenu(dLargeur, nullptr, 1);
}
double CInterfPrn::dMesureContenuExDefaut(double dLargeur, const CXYString<char>& sRTF, int nMot, IAddRefRelease** ppclRendu) {
  // The option that this shorter form lacks is sent as 0.
  return dMesureContenuEx(dLargeur, sRTF, 0, nMot, ppclRendu);
}
// The outputs measure no rich content: it takes no height and no rendering is prepared.
double CInterfPrn::dMesureContenu(double, const CContenuHTML*, int) { return 0.0; }
// ppclRendu is not touched, so a rendering the caller already holds stays its own and no new
// reference is handed out.
double CInterfPrn::dMesureContenuEx(double, const CXYString<char>&, int, int, IAddRefRelease**) { return 0.0; }

// --- fonts given by a font record, image sizes ----------------------------------------------------

namespace {

constexpr int RESOLUTION_ECRAN = 96;  // the dots per inch of a font record's pixel heights

}  // namespace

void CInterfPrn::DescriptionPolice(const STPolice& stPolice, CDescPolice& clDescription) {
  // Saved first because nDepuisLogFont may overwrite it; the caller's description must therefore
  // come in with its default size already set.
  const int nTailleDefaut = clDescription.m_nTaille;
  clDescription.nDepuisLogFont(stPolice.m_lf, RESOLUTION_ECRAN, FALSE);
  const LONG nHauteur = stPolice.m_lf.lfHeight;
  // A height of 12 is taken as the size directly and 0 brings back the saved default. A negative
  // height, such as -16, keeps the size that nDepuisLogFont worked out at 96 dots per inch.
  if (nHauteur > 0) clDescription.m_nTaille = nHauteur;
  if (nHauteur == 0) clDescription.m_nTaille = nTailleDefaut;
  // Added to the style bits already there, so this has to come after nDepuisLogFont.
  clDescription.m_dwStyle |= stPolice.m_nExtra;
  // lfEscapement counts tenths of a degree: 900 gives 90, and 455 gives 45 as the division drops
  // the rest.
  clDescription.m_nAngle = stPolice.m_lf.lfEscapement / 10;
  clDescription.m_nCouleur = int32_t(stPolice.m_nCouleur);
}

BOOL CInterfPrn::bSelectPoliceLogFont(const STPolice* pstPolice) {
  if (pstPolice == nullptr || !bOuvreSortie()) return FALSE;
  CDescPolice clDescription;
  DescriptionPolice(*pstPolice, clDescription);
  CPrint* pclJob = pJob();
  // The job first turns the description into a font number, which is then selected like one given
  // by the caller.
  return pclJob->bSelectPolice(pclJob->nGetPolice(&clDescription));
}

double CInterfPrn::dGetLargeurUtilePolice(const STPolice* pstPolice) {
  // A null record gets the same -1.0 as a missing output.
  if (pstPolice == nullptr || !bOuvreSortie()) return -1.0;
  CDescPolice clDescription;
  DescriptionPolice(*pstPolice, clDescription);
  return pJob()->dGetLargeurUtileDesc(&clDescription);
}

double CInterfPrn::dGetHauteurUtilePolice(const STPolice* pstPolice) {
  if (pstPolice == nullptr || !bOuvreSortie()) return -1.0;
  CDescPolice clDescription;
  DescriptionPolice(*pstPolice, clDescription);
  return pJob()->dGetHauteurUtileDesc(&clDescription);
}

const WCHAR* CInterfPrn::pFormateSequencePoliceDesc(CTString& clSortie, const STPolice* pstPolice) {
  if (pstPolice == nullptr || !bOuvreSortie()) {
    // The output text is emptied so that nothing from an earlier call remains in it. The pointer
    // returned belongs to clSortie, so the caller must keep that object while using it.
    clSortie.Vide();
    return clSortie.pszGetTexte();
  }
  CDescPolice clDescription;
  DescriptionPolice(*pstPolice, clDescription);
  return pJob()->pFormateSequencePolice(clSortie, &clDescription);
}

double CInterfPrn::fMesureImageX(CKLMemoImage* pclMemo) { return bOuvreSortie() ? pJob()->dMesureImageX(pclMemo) : 0.0; }
double CInterfPrn::fMesureImageY(CKLMemoImage* pclMemo) { return bOuvreSortie() ? pJob()->dMesureImageY(pclMemo) : 0.0; }
double CInterfPrn::fMesureTexteXUnite(void* pclImage) {
  // The cast from void* checks and adjusts nothing: the caller must have passed an IObjetImage
  // pointer, not one to a derived class whose address may differ.
  return bOuvreSortie() ? pJob()->nMesureTexteXUnite(static_cast<IObjetImage*>(pclImage)) : 0.0;
}
double CInterfPrn::fMesureTexteYUnite(void* pclImage) {
  return bOuvreSortie() ? pJob()->nMesureTexteYUnite(static_cast<IObjetImage*>(pclImage)) : 0.0;
}
