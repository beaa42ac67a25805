// Preparing a field for the page: the height its content needs, shrinking its font when it is
// narrowed, and filling the printed field that carries it.
#include <cmath>

#include "outputs/fonts/STPolice.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/ValeursVM.h"
#include "outputs/export/IInfoChampImpression.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/fields/IFabriqueInfoChamp.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"

namespace {

// The displayed value as text; false when it cannot be had as one.
bool bTexteAffiche(CChampExe& clChamp, CXYStringW& sTexte) {
  CAny clValeur;
  clChamp.GetValeurAffichee(&clValeur);
  if (VALEUR_bEchec(clValeur.nConvertit(TYPE_DSTRW, 0, 1))) return false;
  const WCHAR* psz = nullptr;
  clValeur.nGetPtrTexteW(&psz, 0);
  // A null text pointer after a successful conversion becomes an empty string, so the caller can
  // tell "empty text" (true) from "no text form" (false).
  sTexte = psz != nullptr ? psz : u"";
  return true;
}

// A displayed value equal to the printed text is the text itself: no second copy.
void SetValeurAfficheeDe(CPrnChamp& e, const WCHAR* psz) {
  const WCHAR* pszTexte = e.pszGetTexte();
  if (psz == nullptr) psz = u"";
  // The walk stops at the first difference or at the end of the displayed value, so the test after
  // it holds only when both strings ended together. With "12" against "12,5" it stops at index 2,
  // where 0 differs from the comma, and the value is stored separately. The printed text must
  // already be set on the element, since it is what the value is compared with.
  int i = 0;
  while (psz[i] != 0 && psz[i] == pszTexte[i]) ++i;
  if (psz[i] == pszTexte[i])
    e.SetValeurAfficheeCommeTexte();
  else
    e.SetValeurAffichee(psz);
}

int nLongueur(const WCHAR* psz) {
  int n = 0;
  while (psz != nullptr && psz[n] != 0) ++n;
  return n;
}

}  // namespace

double CChampExe::dGetHauteurNecessaire(IImpression* pclImpression, double dLargeur) {
  // Without a print interface nothing can be measured, so the current height of the field stands
  // in.
  if (pclImpression == nullptr) return m_rect.dBas - m_rect.dHaut;
  const WCHAR* psz = pszGetTexteCourant();
  return pclImpression->dMesureTexteRicheLargeur(psz, nLongueur(psz), m_nIdPolice, dLargeur, static_cast<int>(m_nCadrageHorizontal));
}

void CChampExe::ReduitPolice(BOOL bSiPlusPetit, double a, double b) {
  // a is the divisor of the ratio; a zero width or height leaves the font alone.
  if (a == 0.0) return;
  if (bSiPlusPetit && b / a * 100.0 >= 100.0) return;
  // Truncation is towards zero, so the size never rounds up, whichever sign lfHeight has: -13
  // scaled from 100 to 80 gives -10.4, stored as -10.
  m_stPolice.lfHeight = static_cast<LONG>(std::trunc(m_stPolice.lfHeight * b / a));
}

void CChampExe::AjustePoliceALargeur(IImpression* p, double a, double b) {
  CXYStringW sTexte;
  const bool bTexte = bTexteAffiche(*this, sTexte);
  if (m_nTypeElement == eCHAMP_RTF) {
    // RTF text is not measured here: the font follows the ratio of the two widths, and only
    // downwards.
    ReduitPolice(TRUE, a, b);
    return;
  }
  if (!bTexte) {
    // With no text to measure, only a field of variable height shrinks, by the plain ratio of the
    // widths.
    if (m_bHauteurVariableChamp != 0) ReduitPolice(TRUE, a, b);
    return;
  }
  if (p == nullptr) return;
  const WCHAR* psz = sTexte.pGetBuffer() != nullptr ? sTexte.pGetBuffer() : u"";
  const int n = static_cast<int>(sTexte.nLongueur());
  if (m_bHauteurVariableChamp != 0) {
    // The text is measured wrapped at the new width b. If it is then taller than the field's
    // present rectangle, the font shrinks by b / a: from 100 to 80, a height of -20 becomes -16.
    const double h = p->dMesureTexteRicheLargeur(psz, n, m_nIdPolice, b, static_cast<int>(m_nCadrageHorizontal));
    if (h > m_rect.dBas - m_rect.dHaut) {
      ReduitPolice(TRUE, a, b);
      return;
    }
    // a text on several lines that fits keeps its font
    const double l = p->dMesureTexteRicheLargeur(u"Wy", 2, m_nIdPolice, b, static_cast<int>(m_nCadrageHorizontal));
    // "Wy" gives the height of one line in this font. A taller text spans several lines and has
    // already passed the height test; a single line goes on to the width test below.
    if (l < h) return;
  }
  const double w = p->dMesureElementEx(psz, m_nIdPolice, static_cast<int>(m_nParamImpression), 0);
  // The ratio starts from the measured width w, not from the old field width a, so the font
  // shrinks only as far as the text needs. A text 120 wide in a field of 90 turns a height of -16
  // into -12, and a text that already fits changes nothing.
  if (w > b) ReduitPolice(TRUE, w, b);
}

void CChampExe::RemplitPrnChamp(CPrnChamp* e) {
  if (e == nullptr) return;
  const CRectBloc rect{m_rect.dHaut, m_rect.dBas, m_rect.dGauche, m_rect.dDroite};
  e->SetRect(&rect);
  e->SetType(m_nTypeElement);
  e->SetInsecable((m_nOptionImpression & 1) != 0);
  // The option needs all three to agree: a report several pages wide, the block and the field
  // itself.
  e->SetOptionBloc(m_pclEtat != nullptr && m_pclEtat->bPlusieursPagesEnLargeur && m_pclBloc != nullptr &&
                   m_pclBloc->bUtiliseOptionBloc() != 0 && bUtiliseOptionBloc() != 0);
  if (CComplementBloc* pclComplement = e->pclGetComplement()) {
    pclComplement->m_nTypeAffichage = m_nTypeValeur;
    pclComplement->m_bHauteurVariable = static_cast<uint32_t>(m_bHauteurVariable) & 1u;
  }
  e->SetTypeValeur(m_nTypeValeur);
  e->SetTypeValeur2(m_nTypeValeur);
  e->SetOptionChamp1(static_cast<int>(m_nOptionAffichage1));
  e->SetOptionChamp2(static_cast<int>(m_nOptionAffichage2));
  e->SetDrapeauChamp(CPrnChamp::CHAMP_TEXTE_FORMATE, m_bDependNbPages != 0);
  e->SetDrapeauChamp(CPrnChamp::CHAMP_HAUTEUR_VARIABLE, m_bHauteurVariableChamp != 0);
  e->SetDrapeauChamp(CPrnChamp::CHAMP_ACTIF, m_bCliquable != 0);
  e->SetDrapeauChamp(CPrnChamp::CHAMP_INDICATEUR3, m_bIndicateur != 0);

  // a colour chosen by the mask prints in a copy of the field's font of that colour
  int32_t nPolice = m_nIdPolice;
  if (m_nCouleurMasque != COULEUR_MASQUE_AUCUNE) {
    // The copy starts from the registered font record when there is one, else from the field's own
    // font. Only the local id changes, so a later value without a mask colour prints in the normal
    // font again; a registration that returns 0 keeps the normal font too.
    const STPolice* pst = __pclGetPoliceEnregistree(m_nIdPolice);
    const int32_t nCopie = __nEnregistrePolice(pst != nullptr ? pst->m_lf : m_stPolice, m_nCouleurMasque,
                                               pst != nullptr ? pst->m_nExtra : m_nStylePolice);
    if (nCopie != 0) nPolice = nCopie;
  }
  e->SetPolice(nPolice);
  e->SetCadrageVertical(static_cast<int>(m_nCadrageVertical));
  e->SetCadrageHorizontal(static_cast<int>(m_nCadrageHorizontal));
  e->SetCleTri(m_nCleTri);
  // Reading the text through pszGetTexteCourant formats a pending calculation first. This has to
  // come before SetValeurAfficheeDe, which compares with the text set here.
  e->SetTexte(pszGetTexteCourant());
  e->SetTexteAnnexe1(m_sLienCible.pszGetTexte());
  e->SetTexteAnnexe2(m_sLienTexte.pszGetTexte());
  e->SetSource(this);

  // a click on the printed field goes back to the record it was printed for
  IAddRefRelease* pclPosition = nullptr;
  if (bEstCliquable() && m_pclEtat != nullptr && m_pclEtat->pclImpression != nullptr) {
    pclPosition = m_pclEtat->pclImpression->pclGetPositionSource();
  }
  e->SetInterfaceAction(pclPosition);
  // Gives back the reference obtained from the run; the printed field has to hold its own if it
  // keeps the position.
  if (pclPosition != nullptr) pclPosition->Release();

  // a mask held as UTF-16 text is read in place; any other text form is converted in a copy
  CAny clMasqueConverti;
  CAny* pclMasque = &m_clMasque;
  if (m_clMasque.nGetType() != TYPE_DSTRW && CAny::bTypeTexte(m_clMasque.nGetType())) {
    clMasqueConverti = m_clMasque;
    pclMasque = &clMasqueConverti;
  }
  const WCHAR* pszMasque = nullptr;
  const bool bMasqueTexte = CAny::bTypeTexte(pclMasque->nGetType()) && !VALEUR_bEchec(pclMasque->nGetPtrTexteW(&pszMasque, 0));
  bool bAffiche = false;
  if (bMasqueTexte) {
    e->SetValeurBrute(pszMasque != nullptr ? pszMasque : u"");
    CAny clValeur;
    GetValeurAffichee(&clValeur);
    const WCHAR* psz = nullptr;
    // Even with a text mask, the value is used directly only when it is itself a non-null text. A
    // number, for instance, falls through to the formatted text below.
    if (!clValeur.bEstNull() && CAny::bTypeTexte(clValeur.nGetType()) && !VALEUR_bEchec(clValeur.nGetPtrTexteW(&psz, 0))) {
      SetValeurAfficheeDe(*e, psz);
      bAffiche = true;
    }
  }
  if (!bAffiche) SetValeurAfficheeDe(*e, pszGetTexteCourant());
  e->SetParamChamp2(static_cast<int>(m_nParamImpression));
  e->SetOptionTexte(bOptionTexteActive() ? 2 : 1);

  if (m_bMargesPropres != 0) {
    // Margins travel as whole thousandths, the rest cut off: 0.125 becomes 125. The field's own
    // margins win over the report's.
    e->SetPaireMillieme(static_cast<int32_t>(m_dMargeHorizontale * 1000.0), static_cast<int32_t>(m_dMargeVerticale * 1000.0));
  } else if (m_pclEtat != nullptr) {
    e->SetPaireMillieme(static_cast<int32_t>(m_pclEtat->dMargeInterneHorizontale * 1000.0),
                        static_cast<int32_t>(m_pclEtat->dMargeInterneVerticale * 1000.0));
  }
}

IInfoChampImpression* CChampExe::pclCreeInfoChampImpression(CPrnChamp* pclPrn) {
  IFabriqueInfoChamp* pclFabrique = CHAMP_pclGetFabriqueInfo();
  // A hierarchical item takes its information from the factory and needs no run for it; without a
  // factory it falls back to the run like other fields.
  if (m_bRubriqueHierarchique != 0 && pclFabrique != nullptr) return pclFabrique->pclCreeInfoRubHierarchique(pclPrn, this);
  if (pclPrn == nullptr || m_pclEtat == nullptr || m_pclEtat->pclImpression == nullptr) return nullptr;
  return m_pclEtat->pclImpression->pclCreeInfoChamp(pclPrn, this);
}

IPrnElement* CChampExe::CreeElementsImpression(int nMot) {
  IImpressionEtat* pclRun = m_pclEtat != nullptr ? m_pclEtat->pclImpression : nullptr;
  CPrnChampDeriv* pclPrn = pclRun != nullptr ? pclRun->pclCreePrnChamp(this, nMot) : new CPrnChampDeriv(nullptr, pszGetNom());
  if (pclPrn == nullptr) return nullptr;
  // the reset before a print forgets the font id: the run's own registration is taken back, or
  // the field's font is registered now
  if (m_nIdPolice == 0 && pclRun != nullptr) {
    m_nIdPolice = pclRun->nGetIdPoliceChamp(this);
    // The id must be settled before the element is filled, because RemplitPrnChamp hands it to the
    // printed field.
    if (m_nIdPolice == 0) m_nIdPolice = __nEnregistrePolice(m_stPolice, m_nCouleur, m_nStylePolice);
  }
  pclPrn->InitDepuisChamp(this, nMot);
  // The reference returned by the creation is handed over here, so no Release follows, unlike the
  // label's information in __pclCreeElementsHierarchiques.
  pclPrn->AdopteInfoChampImpression(pclCreeInfoChampImpression(pclPrn));
  if (m_bRubriqueHierarchique == 0) return pclPrn;
  return __pclCreeElementsHierarchiques(pclPrn);
}

// A hierarchical item prints as a block of two: the item's own element, which keeps its print
// information (tree lines and symbol) but no text, then a label that carries the text, moved
// right by the item's indentation.
IPrnElement* CChampExe::__pclCreeElementsHierarchiques(CPrnChamp* pclPrn) {
  auto* pclBloc = new CPrnBloc;
  pclBloc->bInit();
  pclBloc->SetType(0);
  pclBloc->SetOptionBloc(pclPrn->bGetOptionBloc());
  if (m_pclBloc != nullptr) {
    const STRectElement& r = m_pclBloc->rectGet();
    const CRectBloc rcBloc{r.dHaut, r.dBas, r.dGauche, r.dDroite};
    pclBloc->SetRect(&rcBloc);
  }
  auto* pclLibelle = new CPrnChamp;
  pclLibelle->bInit();
  pclLibelle->SetOptionBloc(pclPrn->bGetOptionBloc());
  if (pclLibelle->pclGetComplement() != nullptr && pclPrn->pclGetComplement() != nullptr) {
    uint32_t& nDrapeaux = pclLibelle->pclGetComplement()->m_nDrapeaux;
    // Only bit 0 is copied from the item's element; the label keeps its other flags.
    nDrapeaux = (nDrapeaux & ~1u) | (pclPrn->pclGetComplement()->m_nDrapeaux & 1u);
  }
  pclLibelle->SetHauteurVariable(pclPrn->bHauteurVariable());
  pclLibelle->SetTexte(pclPrn->pszGetTexte());
  pclLibelle->SetValeurAffichee(pclPrn->pszGetValeurAffichee());
  // Taking the font from the element rather than from the field keeps a colour chosen by the mask.
  pclLibelle->SetPolice(pclPrn->nGetPolice());
  pclLibelle->SetCleTri(pclPrn->nGetCleTri());
  pclLibelle->SetCadrageHorizontal(pclPrn->nGetCadrageHorizontal());
  pclLibelle->SetCadrageVertical(pclPrn->nGetCadrageVertical());
  CRectBloc rc;
  pclPrn->GetRect(&rc);
  // Only the left edge moves, so the label gets narrower instead of sticking out on the right: 20
  // to 100 with an indentation of 5 becomes 25 to 100.
  rc.dGauche += pclPrn->dGetMillieme1();
  pclLibelle->SetRect(&rc);
  if (IFabriqueInfoChamp* pclFabrique = CHAMP_pclGetFabriqueInfo()) {
    const auto nSecond = static_cast<int32_t>(pclPrn->dGetMillieme2() * 1000.0);
    if (IInfoChampImpression* pclInfo = pclFabrique->pclCreeInfoLibHierarchique(pclLibelle, this, 0, nSecond)) {
      pclLibelle->SetInfoChampImpression(pclInfo);
      pclInfo->Release();
    }
  }
  // The texts are emptied only now because the label copied them above; clearing them earlier
  // would lose the text, and leaving them would print it twice.
  pclPrn->SetTexte(u"");
  pclPrn->SetValeurAffichee(u"");
  // The block takes over the item's element, so the caller receives and releases the block alone.
  pclBloc->AjouteElement(pclPrn);
  pclBloc->AjouteElement(pclLibelle);
  return pclBloc;
}
