// Print-interface operations of positions, page breaks, margins, lines, rectangles, polygons,
// barcodes, links and images. Each checks that the job has an output, then forwards; a drawing
// call answers whether its command was recorded. Rectangle corners go to the job second
// coordinate first; the executors turn them back.
#include "foundation/images/CKLMemoImage.h"
#include "print/interface/CInterfPrn.h"

namespace {

constexpr uint32_t ERR_INDICATEUR_JOB = 90038;

// Corners and source corners of an image, second coordinate first.
struct STImageJob {
  // Corners (10, 20)-(110, 70) become ad[0..3] = 20, 10, 70, 110; the source corners follow in
  // ad[4..7], swapped the same way.
  STImageJob(double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2)
      : ad{dY1, dX1, dY2, dX2, dSY1, dSX1, dSY2, dSX2} {}
  double ad[8];
};

}  // namespace

// The && order matters: a missing output ends the call before the job is asked to move. pJob makes
// a job when none is current, hence no null test.
BOOL CInterfPrn::bSetPositionY(double dY) { return bOuvreSortie() && pJob()->bSetPositionY(dY); }
BOOL CInterfPrn::bSetPositionX(double dX) { return bOuvreSortie() && pJob()->bSetPositionX(dX); }
// Unlike bSetPositionY, no output is asked for here: the value goes straight to the job, and
// nothing is answered to the caller.
void CInterfPrn::SetPositionYEtat(double dY) { pJob()->SetPositionYEtat(dY); }
void CInterfPrn::SetPositionXEtat(double dX) { pJob()->SetPositionXEtat(dX); }
BOOL CInterfPrn::bPositionneSautPage(int nPosition) { return bOuvreSortie() && pJob()->bPositionneSautPage(nPosition); }

// The four margins pass in the order the output takes them: top, bottom, left, right.
BOOL CInterfPrn::bSetMarges(double d1, double d2, double d3, double d4) {
  return bOuvreSortie() && pJob()->bSetMarges(d1, d2, d3, d4);
}

// Without an output nothing is written through pdLargeur and pdHauteur, and the void return does
// not tell: a caller must give both variables a value beforehand.
void CInterfPrn::SetZoneImpression(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double d1, double d2, double d3,
                                   double d4) {
  if (bOuvreSortie()) pJob()->SetZoneImpression(bDrapeau, pdLargeur, pdHauteur, d1, d2, d3, d4);
}

void CInterfPrn::SetZoneImpressionEx(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double d1, double d2,
                                     double d3, double d4) {
  SetZoneImpression(bDrapeau, pdLargeur, pdHauteur, d1, d2, d3, d4);
}

BOOL CInterfPrn::bGetMarges(double adMarges[4]) { return bOuvreSortie() && pJob()->bGetMarges(adMarges); }
// The conditional keeps the job's number: an answer of 5 stays 5, where && would reduce it to 1.
// Without an output the answer is 0.
int CInterfPrn::nSetNumeroPage(int nValeur) { return bOuvreSortie() ? pJob()->nSetNumeroPage(nValeur) : 0; }

BOOL CInterfPrn::bTraitHorizontal(int a, int b, double d1, double d2, double d3) {
  return bOuvreSortie() && pJob()->bTraitHorizontal(a, b, d1, d2, d3);
}

BOOL CInterfPrn::bTraitVertical(int a, int b, double d1, double d2, double d3) {
  return bOuvreSortie() && pJob()->bTraitVertical(a, b, d1, d2, d3);
}

// End points go to the job x first, as received: the swap made for rectangle corners does not
// apply to lines.
BOOL CInterfPrn::bDessineTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double d) {
  return bOuvreSortie() && pJob()->bDessineTrait(a, b, dX1, dY1, dX2, dY2, d);
}

BOOL CInterfPrn::bRectangleTexte(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, double dX1, double dY1,
                                 double dX2, double dY2, double dStylo) {
  // Corners stay x first here because bRectangleTexteEx does the swap; swapping in both would
  // cancel out. 15 is the fixed border argument of this shorter form.
  return bRectangleTexteEx(nNuance, nCouleur, nStyle, nRemplissage, dX1, dY1, dX2, dY2, dStylo, 15);
}

BOOL CInterfPrn::bRectangleTexteEx(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, double dX1, double dY1,
                                   double dX2, double dY2, double dStylo, int nBordure) {
  // nBordure moves ahead of the corners in the job's parameter order. Corners (10, 20)-(110, 70)
  // are sent as 20, 10, 70, 110, then dStylo.
  return bOuvreSortie() &&
         pJob()->bRectangleTexte(nNuance, nCouleur, nStyle, nRemplissage, nBordure, dY1, dX1, dY2, dX2, dStylo);
}

BOOL CInterfPrn::bRectangleHTML(int a, int b, int nStyle, int d, double dX1, double dY1, double dX2, double dY2,
                                double d5, double d6, double d7) {
  return bOuvreSortie() && pJob()->bRectangleHTML(a, b, nStyle, d, dY1, dX1, dY2, dX2, d5, d6, d7);
}

BOOL CInterfPrn::bPolygone(const STPointMM* pstPoints, int nPoints, int a, int b, int nStyle, int d, double dStylo) {
  // The points array is passed as it is, each point's coordinates in the caller's order; no
  // swapped copy is made.
  return bOuvreSortie() && pJob()->bPolygone(pstPoints, nPoints, a, b, nStyle, d, dStylo);
}

BOOL CInterfPrn::bCodeBarre(const WCHAR* pszValeur, int nType, int e, double dX1, double dY1, double dX2, double dY2) {
  return bOuvreSortie() && pJob()->bCodeBarre(pszValeur, nType, e, dY1, dX1, dY2, dX2);
}

BOOL CInterfPrn::bAjouteCodeBarreHote(const CAny& clValeur, CXError* pclErreur, double dX1, double dY1, double dX2,
                                      double dY2) {
  // When no output is ready, the call ends before pclErreur is handed on, so FALSE can come back
  // with that record unchanged.
  return bOuvreSortie() && pJob()->bCodeBarreHote(clValeur, pclErreur, dY1, dX1, dY2, dX2);
}

BOOL CInterfPrn::bImprimeObjetGraphique(int nIndice, ISignaturePDF* pclObjet, CXError* pclErreur) {
  CPrint* pclJob = pJob();
  // Tested before bOuvreSortie, so a refused object does not trigger the output check. The refusal
  // holds even when pclErreur is null; only the error code is then lost.
  if (pclJob->bIndicateurJob()) {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_INDICATEUR_JOB);
    return FALSE;
  }
  return bOuvreSortie() && pclJob->bImprimeObjetGraphique(nIndice, pclObjet, pclErreur);
}

// The drawing chooses its own destination: no output is opened before.
BOOL CInterfPrn::bImprimeDessin(const WCHAR* pszNom, ISignaturePDF* pclDessin, CXError* pclErreur) {
  return pJob()->bImprimeDessin(pszNom, pclDessin, pclErreur);
}

int CInterfPrn::nImprimeLien(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3) {
  return nImprimeLienEx(pszTexte, pszCible, nGenre, pszTexte3, nullptr);
}

int CInterfPrn::nImprimeLienEx(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3,
                               const WCHAR* pszTexte4) {
  // The && makes the int answer 1 or 0, whatever nonzero value the job gives.
  return bOuvreSortie() && pJob()->nImprimeLien(pszTexte, pszCible, nGenre, pszTexte3, pszTexte4);
}

BOOL CInterfPrn::bImprimeImage(int a, int b, int c, int nAffichage, double dX1, double dY1, double dX2, double dY2,
                               double dSX1, double dSY1, double dSX2, double dSY2) {
  const STImageJob st(dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2);
  // the loader's third word is a name: an integer of this interface cannot carry its address
  (void)c;
  return bOuvreSortie() && pJob()->bImprimeImage(uintptr_t(a), uintptr_t(b), nullptr, nAffichage, st.ad, nullptr);
}

BOOL CInterfPrn::bImprimeImageMemoire(IVM* pclContexte, const WCHAR* pszNom, int nAffichage, double dX1, double dY1,
                                      double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) {
  if (!bOuvreSortie()) return FALSE;
  CPrint* pclJob = pJob();
  // Set before the image call, so the job already holds this context while it handles pszNom. A
  // null context keeps the earlier one, and nothing here restores the former one afterwards.
  if (pclContexte != nullptr) pclJob->SetObjetVM(pclContexte);
  const STImageJob st(dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2);
  return pclJob->bImprimeImageMemoire(pszNom, nAffichage, st.ad, nullptr);
}

BOOL CInterfPrn::bImprimeImageMode(void* pObjetImage, int nAffichage, double dX1, double dY1, double dX2, double dY2,
                                   double dSX1, double dSY1, double dSX2, double dSY2) {
  const STImageJob st(dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2);
  // static_cast from void* checks nothing: the caller must pass the address of a CKLMemoImage, not
  // of another type.
  return bOuvreSortie() &&
         pJob()->bImprimeImageMode(static_cast<CKLMemoImage*>(pObjetImage), nAffichage, st.ad, nullptr);
}

BOOL CInterfPrn::bImprimeImageModeEx(void* pObjetDessin, int nAffichage, double dX1, double dY1, double dX2, double dY2,
                                     double dSX1, double dSY1, double dSX2, double dSY2) {
  const STImageJob st(dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2);
  // The pointer must have been an IObjetImage* before it became void*: with multiple inheritance a
  // derived object's own address can differ, and this cast would not adjust it.
  return bOuvreSortie() &&
         pJob()->bImprimeImageModeEx(static_cast<IObjetImage*>(pObjetDessin), nAffichage, st.ad, nullptr);
}
