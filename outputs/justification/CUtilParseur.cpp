/*
 * Measures and draws formatted contents through one parser that the utility keeps between calls.
 * The measuring and drawing methods go through pGetParseur, which reuses the held parser or
 * gathers the content's texts and runs the creation step, then they query the parser for a
 * position, a height or its elements. A recursive mutex guards the held record, as these methods
 * call one another while holding it. The three kinds differ in which texts they take from the
 * content and how they judge it empty.
 */
#include "outputs/justification/CUtilParseur.h"

#include <new>

#include "foundation/strings/CXYString.h"
#include "outputs/justification/CParseurJustification.h"

namespace {
// Used in both directions, by vTextesContenu to encode the plain text and by pCreeParseur to
// decode it, so the two must stay on the same code page.
constexpr uint32_t CP_1252 = 1252;
bool bTexteVide(const char* psz) { return psz == nullptr || psz[0] == 0; }
bool bTexteVide(const WCHAR* psz) { return psz == nullptr || psz[0] == 0; }
}  // namespace

// --- CUtilParseur ------------------------------------------------------------------------------

int CUtilParseur::nVerifieCoupure(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam,
                                  const RECT* pRect, int nPremier, int* pnFin, int nDernier) {
  // The end stays 0 when some text fits: the answer is then -1 and the caller gets no position
  // from here. It is set to what nMesure gave just when nothing past nPremier fits.
  if (pnFin != nullptr) *pnFin = 0;
  if ((nDernier == -1 || nPremier <= nDernier) && pContenu != nullptr && !bEstVide(pContenu)) {
    const int n = nMesure(pSortie, pRect, pContenu, nParam, nPremier, nDernier);
    if (n > nPremier) return -1;  // some text fits
    if (pnFin != nullptr) *pnFin = n;
  }
  return 0;
}

// The base version ignores the mode and gives no height, just the -1 or 0 of the check.
int CUtilParseur::nMesureCoupure(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam, int,
                                 const RECT* pRect, int nPremier, int* pnFin, int nDernier) {
  return nVerifieCoupure(pSortie, pContenu, nParam, pRect, nPremier, pnFin, nDernier);
}

// The record deletes itself, so it must come from new, and its holder has to drop the pointer
// afterwards as vLibereUtilisation does.
void STUtilisationParseur::Release() {
  if (pParseur != nullptr) pParseur->Release();
  delete this;
}

// --- CUtilParseurInterne -----------------------------------------------------------------------

CUtilParseurInterne::~CUtilParseurInterne() { vLibereUtilisation(); }

void CUtilParseurInterne::vLibereUtilisation() {
  if (m_pUtilisation != nullptr) m_pUtilisation->Release();
  m_pUtilisation = nullptr;
}

// Takes over the caller's reference to the parser: the record releases it later, or it is released
// here when the record cannot be allocated. The lock may already be held by the same thread, as
// when a creation step runs inside pGetParseur.
void CUtilParseurInterne::vInstalleParseur(IParseur* pParseur, UINT_PTR nParam) {
  std::lock_guard<std::recursive_mutex> verrou(m_cs);
  vLibereUtilisation();
  m_pUtilisation = new (std::nothrow) STUtilisationParseur{pParseur, nParam, 0};
  if (m_pUtilisation == nullptr && pParseur != nullptr) pParseur->Release();
}

int CUtilParseurInterne::pGetParseur(ISortieParseur* pSortie, const STTaille* pTaille, int nMode,
                                     IContenuParseur* pContenu, UINT_PTR nParam, int nPremier, int nDernier) {
  std::lock_guard<std::recursive_mutex> verrou(m_cs);
  CXUtilisationParseur occupe(m_pUtilisation);
  auto bUtilisable = [this] {
    return m_pUtilisation != nullptr && m_pUtilisation->pParseur != nullptr &&
           (bParseurSansParam() || m_pUtilisation->nParam != 0);
  };
  // A held parser is reused without comparing the content, size or range with those it was made
  // for. A caller that needs another range must free the record first, as nMesureCoupure does.
  if (m_pUtilisation != nullptr && m_pUtilisation->pParseur != nullptr) return bUtilisable() ? 1 : 0;
  // The font, framing and box size here are starting values; of the three kinds, just the
  // justification one replaces them in vTextesContenu.
  STDemandeParseur demande{pSortie, pTaille, nMode, nParam, nPremier, nDernier, nullptr, nullptr, -1, 4, 0.0, 0.0};
  // Declared out here because demande.pszTexteA may point into its buffer, which has to last
  // through __bCreeParseur. The pointer is dead once this method returns, so a creation step that
  // keeps the text needs its own copy.
  CXYString<char> clTampon;
  if (pContenu != nullptr) vTextesContenu(pContenu, demande, clTampon);
  if (!__bCreeParseur(demande)) return 0;
  return bUtilisable() ? 1 : 0;
}

// Just the size of the rectangle counts, not its place. The parser's position is added to
// nPremier: a start of 10 and a position of 25 give 35. Without a usable parser the result is 0,
// whatever nPremier is.
int CUtilParseurInterne::nMesure(ISortieParseur* pSortie, const RECT* pRect, IContenuParseur* pContenu,
                                 UINT_PTR nParam, int nPremier, int nDernier) {
  std::lock_guard<std::recursive_mutex> verrou(m_cs);
  const STTaille taille{pRect->right - pRect->left, pRect->bottom - pRect->top};
  if (!pGetParseur(pSortie, &taille, 0, pContenu, nParam, nPremier, nDernier)) return 0;
  // Taken after pGetParseur, which may have just created the record and whose own guard clears the
  // busy word of a held record as it returns.
  CXUtilisationParseur occupe(m_pUtilisation);
  return nPremier + m_pUtilisation->pParseur->nPositionEnIndice(m_pUtilisation->nParam, &taille);
}

// Takes no lock of its own; nMesureCoupure holds it around both calls.
int CUtilParseurInterne::nHauteurPlage(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam,
                                       int nMode, int nLargeur, int nPremier, int nDernier) {
  const STTaille taille{nLargeur, 0};
  if (!pGetParseur(pSortie, &taille, nMode, pContenu, nParam, nPremier, nDernier)) return 0;
  CXUtilisationParseur occupe(m_pUtilisation);
  return m_pUtilisation->pParseur->nGetHauteurTotale();
}

int CUtilParseurInterne::nMesureCoupure(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam,
                                        int nMode, const RECT* pRect, int nPremier, int* pnFin,
                                        int nDernier) {
  std::lock_guard<std::recursive_mutex> verrou(m_cs);
  // This check goes through nMesure, which leaves its parser in the record; the steps below rely
  // on it. When it fails, the end it may have stored is put back to 0.
  if (nVerifieCoupure(pSortie, pContenu, nParam, pRect, nPremier, pnFin, nDernier) == 0) {
    if (pnFin != nullptr) *pnFin = 0;
    return 0;
  }
  const int nLargeur = pRect->right - pRect->left;
  const int nHauteur = pRect->bottom - pRect->top;
  // Without a place for the end there is no break to find, so the height is that of the whole
  // range, not limited to the rectangle.
  if (pnFin == nullptr) return nHauteurPlage(pSortie, pContenu, nParam, nMode, nLargeur, nPremier, nDernier);
  if (nHauteur == 0 || m_pUtilisation == nullptr || m_pUtilisation->pParseur == nullptr) {
    *pnFin = 0;
    return 0;
  }
  const STTaille taille{nLargeur, nHauteur};
  *pnFin = nPremier + m_pUtilisation->pParseur->nPositionEnIndice(m_pUtilisation->nParam, &taille);
  // the part that fits is laid out again on its own to give its height
  vLibereUtilisation();
  // The end is one past the last character that fits, while the range takes its last index
  // included. With a start of 10 and an end of 35, characters 10 to 34 are laid out. The record
  // was freed just before, or the parser of the full range would be reused and give its height.
  // The new parser stays held afterwards.
  return nHauteurPlage(pSortie, pContenu, nParam, nMode, nLargeur, nPremier, *pnFin - 1);
}

// Gives the height of the first line for a width, or 0 without a usable parser.
int CUtilParseurInterne::nMesureEx(ISortieParseur* pSortie, int nLargeur, IContenuParseur* pContenu, int nPremier,
                                   int nDernier) {
  std::lock_guard<std::recursive_mutex> verrou(m_cs);
  const STTaille taille{nLargeur, 0};
  if (!pGetParseur(pSortie, &taille, 0, pContenu, 0, nPremier, nDernier)) return 0;
  CXUtilisationParseur occupe(m_pUtilisation);
  return m_pUtilisation->pParseur->nGetHauteurPremiereLigne();
}

int CUtilParseurInterne::bMesureContenu(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam,
                                        int nPremier, int nDernier, STTaille* pTaille) {
  std::lock_guard<std::recursive_mutex> verrou(m_cs);
  // the outputs of this system give no extent for a content
  const RECT etendue{0, 0, 0, 0};
  *pTaille = {etendue.right - etendue.left, etendue.bottom - etendue.top};
  // The size just set to zero is also the one handed to the parser, and the answer tells whether a
  // parser is ready, not whether a size was found.
  return pGetParseur(pSortie, pTaille, 0, pContenu, nParam, nPremier, nDernier);
}

// Axis 1 converts horizontal values and 0 vertical ones. The margins shift opposite edges alike,
// so they move the rectangle without changing its size.
RECT CUtilParseurInterne::rectUnites(ISortieParseur* pSortie, const STRectMm& rect) {
  const int nGauche = pSortie->nGetMargeGauche();
  const int nHaut = pSortie->nGetMargeHaut();
  return {pSortie->nMmVersUnite(1, rect.left) + nGauche, pSortie->nMmVersUnite(0, rect.top) + nHaut,
          pSortie->nMmVersUnite(1, rect.right) + nGauche, pSortie->nMmVersUnite(0, rect.bottom) + nHaut};
}

int CUtilParseurInterne::bDessine(ISortieParseur* pSortie, IObjetDessinParseur* pDessin, UINT_PTR nParam,
                                  const STRectMm* pRect, int nPremier, int nDernier) {
  std::lock_guard<std::recursive_mutex> verrou(m_cs);
  // No content is passed here, so if no parser is held, the creation step receives null texts.
  return __nDessine(pSortie, pDessin, nullptr, nParam, rectUnites(pSortie, *pRect), nPremier, nDernier);
}

int CUtilParseurInterne::bDessineEx(ISortieParseur* pSortie, IObjetDessinParseur* pDessin, IMargesElement* pElement,
                                    IContenuParseur* pContenu, const STRectMm* pRect, int nPremier, int nDernier) {
  std::lock_guard<std::recursive_mutex> verrou(m_cs);
  if (nPremier == nDernier) return 0;
  const double mx = pElement != nullptr ? pElement->dGetMillieme1() : 0.0;
  const double my = pElement != nullptr ? pElement->dGetMillieme2() : 0.0;
  // Done before __nDessine because a parser created there takes the width and height that the
  // content reports. The margins come off both sides: a width of 100 with 5 on each side leaves
  // 90.
  if (pContenu != nullptr)
    pContenu->SetBoiteMm(pRect->right - pRect->left - 2 * mx, pRect->bottom - pRect->top - 2 * my);
  const STRectMm interieur{pRect->left + mx, pRect->top + my, pRect->right - mx, pRect->bottom - my};
  // A positive end is passed on relative to nPremier, so 10 and 34 go on as 10 and 24; -1 and 0
  // stay as they are.
  if (nDernier > 0) nDernier -= nPremier;
  return __nDessine(pSortie, pDessin, pContenu, 0, rectUnites(pSortie, interieur), nPremier, nDernier);
}

int CUtilParseurInterne::__nDessine(ISortieParseur* pSortie, IObjetDessinParseur* pDessin,
                                    IContenuParseur* pContenu, UINT_PTR nParam, const RECT& rect,
                                    int nPremier, int nDernier) {
  if (rect.bottom - rect.top == 0) return 0;
  const STTaille taille{rect.right - rect.left, rect.bottom - rect.top};
  if (!pGetParseur(pSortie, &taille, 1, pContenu, nParam, nPremier, nDernier)) return 0;
  CXUtilisationParseur occupe(m_pUtilisation);
  IParseur* pParseur = m_pUtilisation->pParseur;
  pSortie->vActiveModeHtml();
  const int nType = pSortie->nGetTypeSortie();
  const int nElements = pParseur->nGetNbElements();
  for (int i = 0; i < nElements; ++i) {
    IElementParseur* pElement = pParseur->pGetElement(i);
    // Skipped before DebutSynchroJob, so that its calls stay paired with FinSynchroJob.
    if (pElement == nullptr) continue;
    pSortie->DebutSynchroJob();
    RECT r{};
    pElement->nGetRectangle(&r);
    // The parser places its elements from the corner of the box; this moves them to their place on
    // the output.
    r = {r.left + rect.left, r.top + rect.top, r.right + rect.left, r.bottom + rect.top};
    bool bDessiner = true;
    if (IElementParseurTexte* pTexte = pElement->pGetElementTexte()) {
      // A text is drawn when its full height lies within the rectangle, so a line cut by the top
      // or bottom edge is left out whole, along with any image, frame or background of the same
      // element. Elements without text are not tested.
      bDessiner = r.top >= rect.top && r.bottom <= rect.bottom;
      if (bDessiner) {
        // Types 1 and 2 get a rectangle twice as wide: edges 10 and 60 become 10 and 110. Other
        // types get one unit more. The widened rectangle also serves the image, frame and
        // background calls below.
        r.right = (nType == 1 || nType == 2) ? 2 * r.right - r.left : r.right + 1;
        if (pDessin != nullptr) pDessin->vRecoitElementTexte(pTexte, &r);
        const int nPasses = pDessin != nullptr && pDessin->nGetTypeObjet() == 19 ? pDessin->nGetPassesAssociees()
                                                                                  : pSortie->nGetNbPassesJob();
        pSortie->vDessineElementTexte(pTexte, &r, nPasses);
      }
    }
    if (bDessiner) {
      if (void* pImage = pElement->pGetElementImage()) pSortie->vDessineImageContenu(pImage, &r, nReserve12(&r));
      if (void* pCadre = pElement->pGetElementCadre()) pSortie->vDessineCadreStyle(pCadre, &r);
      if (void* pFond = pElement->pGetElementFond()) pSortie->vDessineFondStyle(pFond, &r);
      pElement->nFinDessin();
    }
    pSortie->FinSynchroJob();
    // Reached whether the element was drawn or not, as pGetElement's reference is given back here.
    pElement->Release();
  }
  pSortie->vDesactiveModeHtml();
  pSortie->vSetModeSurface(1);
  // Same sum as in nMesure: it comes from the parser's position for this size, not from the
  // elements drawn in the loop.
  return nPremier + pParseur->nPositionEnIndice(m_pUtilisation->nParam, &taille);
}

// --- the three kinds ---------------------------------------------------------------------------

int CUtilHTMLInterne::bEstVide(IContenuParseur* pContenu) { return bTexteVide(pContenu->pszGetHtmlA()); }

// Both forms of the HTML are handed over, although bEstVide judges by the 8-bit one alone.
void CUtilHTMLInterne::vTextesContenu(IContenuParseur* pContenu, STDemandeParseur& demande, CXYString<char>&) {
  demande.pszTexteA = pContenu->pszGetHtmlA();
  demande.pszTexteW = pContenu->pszGetHtmlW();
}

int CUtilRTFInterne::bEstVide(IContenuParseur* pContenu) { return bTexteVide(pContenu->pszGetRtf()); }

void CUtilRTFInterne::vTextesContenu(IContenuParseur* pContenu, STDemandeParseur& demande, CXYString<char>&) {
  demande.pszTexteA = pContenu->pszGetRtf();
}

int CUtilJustificationInterne::bEstVide(IContenuParseur* pContenu) { return bTexteVide(pContenu->pszGetTexte()); }

// The wide text is narrowed to code page 1252, so characters outside that page cannot reach the
// parser as they were.
void CUtilJustificationInterne::vTextesContenu(IContenuParseur* pContenu, STDemandeParseur& demande,
                                               CXYString<char>& clTampon) {
  const WCHAR* pszTexte = pContenu->pszGetTexte();
  clTampon.nSetDepuisUnicode(pszTexte != nullptr ? pszTexte : u"", -1, 0, CP_1252, 0, nullptr);
  // Points into the caller's clTampon, or to an empty text when there is no buffer, so the
  // creation step does not get null.
  demande.pszTexteA = clTampon.pGetBuffer() != nullptr ? clTampon.pGetBuffer() : "";
  demande.nPolice = pContenu->nGetPolice();
  demande.nCadrage = pContenu->nGetCadrageVertical();
  demande.dLargeurMm = pContenu->dGetLargeurMm();
  demande.dHauteurMm = pContenu->dGetHauteurMm();
}

// Works from the 8-bit text and ignores the wide one. A failed conversion or allocation gives
// null; otherwise the caller owns the parser's first reference.
IParseur* CUtilJustificationInterne::pCreeParseur(ISortieParseur* pSortie, const char* pszTexteA, const WCHAR*,
                                                  int nPolice, int nCadrage, int nPremier, int nDernier,
                                                  double dLargeurMm, double dHauteurMm) {
  CXYString<WCHAR> clTexte;
  if (clTexte.nSetDepuisMultiOctet(pszTexteA != nullptr ? pszTexteA : "", -1, 0, CP_1252, 0) != 0) return nullptr;
  const WCHAR* pszTexte = clTexte.pGetBuffer() != nullptr ? clTexte.pGetBuffer() : u"";
  return new (std::nothrow)
      CParseurJustification(pSortie, pszTexte, nPolice, nCadrage, nPremier, nDernier, dLargeurMm, dHauteurMm);
}

// The last two parameters are unused. Null also comes back when memory runs out, so callers must
// test the result even for a known kind.
CUtilParseur* UTILPARSEUR_pCreeUtilitaire(int nGenre, UINT_PTR, UINT_PTR) {
  CUtilParseur* p = nullptr;
  switch (nGenre) {
    case 0: p = new (std::nothrow) CUtilRTFInterne(); break;
    case 1: p = new (std::nothrow) CUtilHTMLInterne(); break;
    case 2: p = new (std::nothrow) CUtilJustificationInterne(); break;
    default: return nullptr;
  }
  if (p != nullptr) p->AddRef();  // the caller's reference
  return p;
}
