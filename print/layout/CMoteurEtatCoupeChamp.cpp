// Splitting a text field that crosses the cut: what fits stays above it, a new field carries
// the rest into the block's remainder.
#include <algorithm>

#include "foundation/text/TXT.h"
#include "outputs/elements/CContenuHTML.h"
#include "print/layout/CMoteurEtat.h"

namespace {
bool bTexteFormateVide(IPrnElement* c) {
  CXYString<WCHAR>* p = c->pGetTexteFormate();
  return p == nullptr || p->bEstVide();
}

bool bHtmlVide(IPrnElement* c) {
  CContenuHTML* p = c->pclGetContenuHTML();
  return p == nullptr || p->bTexteAVide();
}

void VideTexteFormate(IPrnElement* c) {
  if (CXYString<WCHAR>* p = c->pGetTexteFormate(); p != nullptr) p->Vide();
}
}  // namespace

BOOL CMoteurEtat::bChampSansTexte(IPrnElement* c) {
  // Field kinds outside this list are never reported as empty, whatever they contain.
  switch (c->nGetType()) {
    case 14: case 15: case 16: case 19: case 20: case 39: break;
    default: return 0;
  }
  if (c->bATexteFormate()) return bTexteFormateVide(c);
  return c->pszGetTexte()[0] == 0 && bHtmlVide(c);
}

// Decides whether the cut counts lines of rich text or characters of plain text. Bar codes are
// never rich, a formatted page-count field is rich even when its text is empty, and other fields
// need formatted or HTML content that is not empty.
BOOL CMoteurEtat::bCoupeEnTexteRiche(IPrnElement* c) {
  if (c->pclGetParamCodeBarre() != nullptr) return 0;
  if (c->bAfficheNbPages() && c->bATexteFormate()) return 1;
  if (c->bATexteFormate() || !bHtmlVide(c)) return !bChampSansTexte(c);
  return 0;
}

void CMoteurEtat::MesureLignesRiches(IPrnElement* c, double dLargeur, double dHauteur, int* pnLignes,
                                     double* pdHauteur) {
  *pnLignes = 0;
  *pdHauteur = 0.0;
  // RTF contents are measured by operations that answer nothing in the outputs of this system:
  // no line of them fits
  if (c->bATexteFormate()) return;
  CContenuHTML* pclHtml = c->pclGetContenuHTML();
  ISortieMoteur* m = pclSortieMesure();
  if (pclHtml == nullptr || pclHtml->bTexteAVide() || m == nullptr) return;
  const int f = c->nGetParamChamp1();
  const BOOL v = c->bHauteurVariable();
  auto vMesure = [&](double dMax) {
    int n = 0;
    m->dMesureTexteRiche(pclHtml, v, f, &n, -1, dLargeur, dMax);
    const double u = n > 0 ? m->dMesureTexteRiche(pclHtml, v, f, nullptr, f + n - 1, dLargeur, dMax) : 0.0;
    *pnLignes = n;
    *pdHauteur = u;
  };
  vMesure(dHauteur);
  if (!v || *pdHauteur <= dHauteur || *pnLignes <= 0) return;
  // Only variable-height fields can get here with more than the allowed height. With 52 used for
  // 50 allowed and w at 12, the text is measured again within 40; if nothing remains after taking
  // w off, no line is kept.
  const double w = m->dReserve73(pclHtml, f, f + *pnLignes - 1, dLargeur);
  if (*pdHauteur - w > 0.0001) {
    vMesure(*pdHauteur - w);  // the last line dropped
  } else {
    *pnLignes = 0;
    *pdHauteur = 0.0;
  }
}

// Cuts the field in place, adds its page position to tabRestants and returns a new field with the
// rest, or null when the job cannot create one, in which case pdDecalage is not written.
IPrnElement* CMoteurEtat::pclCoupeChamp(IPrnElement* c, const CZoneSecable& clZone, const CRectBloc& rClip,
                                        double* pdDecalage, CTTableau<STBlocPosition>& tabRestants) {
  const STMemoBordures stBordures = MemoriseBordures(c);
  const BOOL bRiche = bCoupeEnTexteRiche(c);
  const double h = c->dGetHauteur(), dHaut = c->dGetHaut(), dGauche = c->dGetGauche(), w = c->dGetLargeur();
  // The cut is at the zone's end or at the end of the remaining height, whichever comes first.
  // Zone end 100, remaining height 80 and field top 20 leave 60, or 56 for the text with vertical
  // margins of 2.
  const double dCoupe = std::min(clZone.m_dFin, m_dHauteurRestante);
  const double dDispo = dCoupe - dHaut;
  const double mh = c->dGetMillieme1(), mv = c->dGetMillieme2();
  const double dTexteH = std::max(0.0, dDispo - 2 * mv);
  const double dTexteW = w - 2 * mh;
  // too narrow for its margins: measured as an empty text, nothing fits
  const bool bVide = dTexteW <= 2 * mh;
  // The rest is taken from this string later, once TronqueTexte has shortened the field.
  const CTString sTexte(c->pszGetTexte());
  const int nPolice = c->nGetPolice(), nParam1 = c->nGetParamChamp1();
  const BOOL bVariable = c->bHauteurVariable();
  // the text is broken by the host's rules for its language
  const int nLangue = TXT_nGetLangueHote();
  ISortieMoteur* m = pclSortieMesure();
  int n = 0;
  double dUtilise = bRiche ? 0.0 : 2 * mv;
  if (dTexteH != 0.0) {
    if (!bRiche) {
      if (!bVide && m != nullptr)
        m->nImprimeTexte(nPolice, sTexte.pszGetTexte(), bVariable, nLangue, nParam1, &n, dTexteW, dTexteH);
      // A plain field counts the whole available height as used, even when no character fits.
      dUtilise = dDispo;
    } else if (!bVide) {
      MesureLignesRiches(c, dTexteW, dTexteH, &n, &dUtilise);
    }
  }
  // For plain text the upper bound keeps the start of the rest inside the string.
  n = std::clamp(n, 0, bRiche ? n : sTexte.nLongueur());

  if (!bRiche) {
    c->TronqueTexte(n);
    const CRectBloc r{dHaut, dHaut + dTexteH, dGauche, dGauche + w};
    c->SetRect(&r);
  } else {
    const CRectBloc r{dHaut, dHaut + dDispo, dGauche, dGauche + w};
    c->SetRect(&r);
    // the lines shown here end where the continuation starts
    c->SetOptionChamp3(n > 0 ? nParam1 + n - 1 : nParam1);
  }
  tabRestants.Ajoute({c, rClip.dGauche + dGauche, rClip.dHaut + dHaut, rClip.dGauche + dGauche + w,
                      rClip.dHaut + dHaut + dDispo});

  IPrnElement* pclReste = m_pclJob->pclCreeElement(c->bEstChamp());
  if (pclReste == nullptr) return nullptr;
  pclReste->bInit();
  // The field is already cut here, so the text or line range and the rectangle copied from it are
  // set again below.
  pclReste->Copie(c);
  pclReste->EffaceFond(stBordures.bTransparent);
  double H;
  if (!bRiche) {
    const WCHAR* pszReste = sTexte.pszGetTexte() + n;
    pclReste->SetTexte(pszReste);
    *pdDecalage = dDispo - dUtilise;
    H = h - dUtilise;
    if (pszReste[0] != 0 && m != nullptr) {
      const double t = m->nImprimeTexte(nPolice, pszReste, bVariable, nLangue, nParam1, nullptr, dTexteW, 0.0);
      // The rest must grow when its text needs more than the height left. Field 100, available 60,
      // margin 2 and rest text 45: 49 exceeds 40, so H becomes 49 and the shift 45 + 8 - 40 = 13.
      if (t + 2 * mv > H) {
        H = t + 2 * mv;
        *pdDecalage = t + 4 * mv - (h - dDispo);
      }
    }
  } else {
    pclReste->SetParamChamp1(nParam1 + n);
    pclReste->SetOptionChamp3(-1);
    if (n == 0) {
      // Comes after Copie, otherwise the rest would receive an emptied text too.
      VideTexteFormate(c);
      *pdDecalage = dDispo;
      H = h;
    } else {
      *pdDecalage = dDispo - dUtilise;
      // Unused space above the cut becomes the shift, and the rest gets its own vertical margins.
      // Field 100, available 60, used 50, margin 2: shift 10, height 54.
      H = h - dUtilise + 2 * mv;
    }
  }
  // The top is 0 because the rest opens the block's remainder; left edge and width stay those of
  // the field.
  const CRectBloc rReste{0.0, H, dGauche, dGauche + w};
  pclReste->SetRect(&rReste);
  return pclReste;
}
