/*
 * Builds the printed element of one generated report block and fills its list of children. The
 * build goes in order: waiting bookmarks, frame and image settings, rectangle, type and flags,
 * source and print information, then the fields. A field's element is then placed as a child,
 * repeated to the right for the further pages across, or dissolved into this block when it is
 * itself a block. Placing an element consumes the caller's reference, whether the element is kept
 * or not. The compact form adds the count of pages across to what the base element writes.
 */
#include "report/model/printables/CPrnBloc.h"

#include "print/interface/IFabriqueElementsDebord.h"

#include "outputs/export/IInfoChampImpression.h"
#include "outputs/images/IMGExtension.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CStyleCadreSimple.h"

namespace {

// A type-36 child keeps its place unless it is taller than the block by this much.
constexpr double TOLERANCE_HAUTEUR = 0.1;
// The mark of a background taken from the report, in a block's image display mode.
constexpr uint32_t FOND_DEPUIS_ETAT = 0x200000;
// The image stretched over the whole block.
constexpr int AFFICHAGE_ETIRE = 3;

// The image display mode the printed block gets: the block's own, or, with the report's first
// image switch, its background mark and mode 3; a vector image the report prints as its
// background then is exactly mode 3.
int nModeAffichageImage(const CBlocExe& clBloc, const CEtatExe* pclEtat) {
  const uint32_t nMode = clBloc.nGetModeAffichageImage();
  // Without a report, or with its first image switch off, the block's own mode passes through
  // unchanged.
  if (pclEtat == nullptr || !pclEtat->bPremiereImage) return static_cast<int>(nMode);
  const WCHAR* pszImage = clBloc.sGetTexte().pszGetTexte();
  // The tests run from cheap to costly, and the name is known to be non-null and non-empty before
  // its kind is asked. This branch drops the background mark as well.
  if (pszImage != nullptr && *pszImage != 0 && pclEtat->bImprimeImageFond && IMG_bEstFichierVectoriel(pszImage))
    return AFFICHAGE_ETIRE;
  // Of the block's own mode just the mark survives: 0x200005 gives 0x200003, and 5 gives 3.
  return static_cast<int>((nMode & FOND_DEPUIS_ETAT) | AFFICHAGE_ETIRE);
}

// Both side edges move by the same amount, so the width stays: 10 to 60 shifted by 200 becomes 210
// to 260. The rectangle is read whole and set back whole, which keeps top and bottom.
void DecaleADroite(IPrnElement* pclElement, double dDecalage) {
  CRectBloc rect;
  pclElement->GetRect(&rect);
  rect.dGauche += dDecalage;
  rect.dDroite += dDecalage;
  pclElement->SetRect(&rect);
}

}  // namespace

STPagesEnLargeur STPagesEnLargeur::stCalcule(int nNbPages, bool bCorpsOuTableau, bool bReplication,
                                             bool bPagesEnLargeur, bool bPleineLargeur, double dLargeurBloc) {
  STPagesEnLargeur st;
  st.nNbPages = nNbPages;
  // Across several pages both switches are needed. With one page the answer is yes, but the copy
  // loop then has nothing to add.
  st.bCopiesPermises = (bReplication && bPagesEnLargeur) || nNbPages <= 1;
  // The whole "or" is the condition of the choice. For 3 pages and a block 600 wide, a full-width
  // body or table moves its copies by 600, another block by 200. A count of zero or less takes the
  // full width too, which keeps the division away from zero.
  st.dDecalage = (bCorpsOuTableau && bPleineLargeur) || nNbPages <= 0 ? dLargeurBloc : dLargeurBloc / nNbPages;
  return st;
}

void CPrnBloc::InitDepuis(IPrnElement* pclSource) {
  if (pclSource == nullptr || pclSource == this) return;
  // The common state comes first; a source that is a field leaves this block's count of pages
  // across as it was.
  CPrnElement::InitDepuis(pclSource);
  if (!pclSource->bEstChamp()) {
    // the engine's bare elements are no printed blocks: only ours carry pages across
    if (auto* pclBloc = dynamic_cast<CPrnBloc*>(pclSource)) nNbPagesEnLargeur = pclBloc->nNbPagesEnLargeur;
  }
}

int CPrnBloc::AjouteElement(IPrnElement* pclElement) {
  CTabPrnElements* pclEnfants = pclGetListeElements();
  if (pclElement == nullptr) return 0;
  if (pclEnfants == nullptr) {
    pclElement->Release();  // no complement to hold it: the reference would be lost otherwise
    return 0;
  }
  // The reference passes to the list with no AddRef here: a caller that still needs its own must
  // add one before the call.
  pclEnfants->Ajoute(pclElement);
  return 0;
}

IPrnElement* CPrnBloc::pclChercheElement(const WCHAR* pszNom) {
  CTabPrnElements* pclEnfants = pclGetListeElements();
  if (pclEnfants == nullptr) return nullptr;
  for (int i = 0; i < pclEnfants->nGetNombre(); ++i) {
    IPrnElement* pclEnfant = (*pclEnfants)[i];
    CComplementBloc* pclComplement = pclEnfant != nullptr ? pclEnfant->pclGetComplement() : nullptr;
    // A null name is replaced before the comparison, which needs a text. Null entries and children
    // without a complement are passed over.
    if (pclComplement != nullptr && pclComplement->sGetNom().bEgalSansCasse(pszNom != nullptr ? pszNom : u"")) {
      return pclEnfant;
    }
  }
  return nullptr;
}

void CPrnBloc::MasqueElementsTropHauts(double dHauteur) {
  // The block's own mark is cleared first, so this happens even when there is no list of children.
  SetInsecable(FALSE);
  CTabPrnElements* pclEnfants = pclGetListeElements();
  if (pclEnfants == nullptr) return;
  for (int i = 0; i < pclEnfants->nGetNombre(); ++i) {
    IPrnElement* pclEnfant = (*pclEnfants)[i];
    if (pclEnfant == nullptr) continue;
    // For a height of 20, a type-36 child 20.05 high keeps its mark and one 20.5 high loses it; a
    // child of another type loses it whatever its height.
    if (pclEnfant->nGetType() != eCHAMP_36 || pclEnfant->dGetHauteur() >= dHauteur + TOLERANCE_HAUTEUR) {
      pclEnfant->SetInsecable(FALSE);
    }
  }
}

void CPrnBloc::AjouteElementChamp(IPrnElement* pclElement, int nOption, BOOL bRepeteSurPages,
                                  const STPagesEnLargeur& stPages, ISourceCopiesChamp* pclCopies) {
  if (pclElement == nullptr) return;
  if (nOption != -1) pclElement->SetOptionChamp1(nOption);
  if (bRepeteSurPages) {
    // The reference was handed over, so an element that is not placed must be released here.
    if (!stPages.bCopiesPermises) {
      pclElement->Release();
      return;
    }
    AjouteElement(pclElement);
    // The element itself stands for the first page, so copies start at 1: with 3 pages and a shift
    // of 200 they move by 200 and 400. The shift depends on the index, so a copy that could not be
    // made leaves its place empty without moving the later ones.
    for (int i = 1; i < stPages.nNbPages && pclCopies != nullptr; ++i) {
      IPrnElement* pclCopie = pclCopies->pclCreeCopie();
      if (pclCopie == nullptr) continue;
      DecaleADroite(pclCopie, i * stPages.dDecalage);
      AjouteElement(pclCopie);
    }
    return;
  }
  if (pclElement->bEstChamp()) {
    AjouteElement(pclElement);
    return;
  }
  // a block the field built (an internal report): this block takes its place and its children
  CRectBloc rect;
  pclElement->GetRect(&rect);
  m_rect = rect;
  CTabPrnElements* pclEnfantsAutre = pclElement->pclGetListeElementsSiExiste();
  if (pclEnfantsAutre != nullptr && pclGetListeElements() != nullptr) {
    for (int i = 0; i < pclEnfantsAutre->nGetNombre(); ++i) {
      IPrnElement* pclEnfant = (*pclEnfantsAutre)[i];
      if (pclEnfant == nullptr) continue;
      // The other block still holds its reference on the child, and AjouteElement consumes one:
      // this adds the one that the new list will own.
      pclEnfant->AddRef();
      AjouteElement(pclEnfant);
    }
  }
  // Released last, because its rectangle and its list are read up to here.
  pclElement->Release();
}

// The name lives in the complement, made along with the block. The factory passes a null name when
// it is about to fill the block from a compact form.
CPrnBlocDeriv::CPrnBlocDeriv(const WCHAR* pszNom) { SetComplement(new CComplementBlocDeriv(pszNom)); }

CPrnBlocDeriv* CPrnBlocDeriv::pclCree(const WCHAR* pszNom, IInfoChampImpression* pclInfo) {
  auto* pclBloc = new CPrnBlocDeriv(pszNom);
  pclBloc->AdopteInfoChampImpression(pclInfo);
  return pclBloc;
}

void CPrnBloc::InitDepuisBlocExe(CBlocExe* pclBloc) {
  if (pclBloc == nullptr) return;
  // The creation's reference is given back once the style is set on the block.
  IStyleCadrePRN* pclStyle = STYLECADRE_pclCreePourElement(pclBloc->pclGetStyleCadre(), FALSE);
  SetStyleCadre(pclStyle);
  if (pclStyle != nullptr) pclStyle->Release();
  // The frame is set before this test, so a block without complement still gets it; the rest is
  // skipped.
  if (m_pclComplement == nullptr) return;
  SetTexteComplement(pclBloc->sGetTexte().pszGetTexte());
  m_pclComplement->SetInterface(nullptr);
  m_pclComplement->m_nIndiceDansParent = pclBloc->nGetIndiceDansParent();
  SetParametreA(static_cast<int>(pclBloc->nGetTypeSourceImage()));
  SetParametreB(nModeAffichageImage(*pclBloc, pclBloc->pclGetEtat()));
  const STRectElement& z = pclBloc->rectGetZone();
  const CRectBloc rectZone{z.dHaut, z.dBas, z.dGauche, z.dDroite};
  SetRectZone(&rectZone);
  const STRectElement& c = pclBloc->rectGetContenu();
  const CRectBloc rectContenu{c.dHaut, c.dBas, c.dGauche, c.dDroite};
  SetRectContenu(&rectContenu);
}

namespace {

// Further copies of a field repeated across pages: new printed fields of the same report field.
class CCopiesChamp final : public ISourceCopiesChamp {
 public:
  // The field is borrowed, not counted: the object lives on the stack of the build loop for the
  // placing of one field.
  CCopiesChamp(CChampExe* pclChamp, int nMot) : m_pclChamp(pclChamp), m_nMot(nMot) {}
  IPrnElement* pclCreeCopie() override { return m_pclChamp->CreeElementsImpression(m_nMot); }

 private:
  CChampExe* m_pclChamp;
  int m_nMot;
};

}  // namespace

void CPrnBloc::ConstruitDepuisBlocExe(CBlocExe* pclBloc, int nMot, int nOption,
                                      CTTableauPtr_vRelease<INoeudSignet>* pclSignetsEnAttente) {
  if (pclBloc == nullptr) return;
  RecupereSignetsEnAttente(pclSignetsEnAttente);
  InitDepuisBlocExe(pclBloc);
  CEtatExe* pclEtat = pclBloc->pclGetEtat();
  const STRectElement& r = pclBloc->rectGet();
  m_rect = CRectBloc{r.dHaut, r.dBas, r.dGauche, r.dDroite};
  SetType(pclBloc->nGetTypeElementCode());
  // Just the lowest bit of the answer counts here, unlike the fields below, where any non-zero
  // answer means visible.
  __SetDrapeau(DRAPEAU_VISIBLE, (pclBloc->bEstVisible() & 1) != 0);
  SetOptionBloc(pclEtat != nullptr && pclEtat->bPlusieursPagesEnLargeur && pclBloc->bUtiliseOptionBloc() != 0);

  const int nPages = pclEtat != nullptr ? pclEtat->nNbPagesEnLargeur : 1;
  const bool bCorpsOuTableau = pclBloc->bEstCorpsDeFicheOuTableau();
  // Other kinds of block keep their own count, yet the report's count still serves below to place
  // their repeated fields.
  if (bCorpsOuTableau) nNbPagesEnLargeur = nPages;
  auto* pclComplement = CComplementBlocDeriv::pclDe(m_pclComplement);
  if (pclComplement != nullptr) {
    pclComplement->m_nNumeroRupture = pclBloc->m_nNumeroRupture;
    // Layout flags are added to those already there, whereas in the next field bit 0 alone is
    // rewritten from the visibility and the other bits stay.
    pclComplement->m_nDrapeauxMiseEnPage |= pclBloc->nGetDrapeauxMiseEnPage();
    pclComplement->m_nDrapeaux = (pclComplement->m_nDrapeaux & ~1u) | ((pclBloc->bEstVisible() & 1) != 0 ? 1u : 0u);
  }
  SetSource(pclBloc);
  // The printer receives this block itself, so it is called once rectangle, type, flags and source
  // are in place.
  if (pclEtat != nullptr && pclEtat->pclImpression != nullptr)
    AdopteInfoChampImpression(pclEtat->pclImpression->pclCreeInfoBloc(this, pclBloc));

  const STPagesEnLargeur stPages =
      STPagesEnLargeur::stCalcule(nPages, bCorpsOuTableau, pclBloc->m_bReplication != 0, pclBloc->m_bPagesEnLargeur != 0,
                                  pclBloc->m_bPleineLargeur != 0, r.dDroite - r.dGauche);
  for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) {
    CChampExe* pclChamp = pclBloc->pclGetChamp(i);
    // A field listed here but attached to another block is left out, as are hidden ones.
    if (pclChamp == nullptr || pclChamp->bEstVisible() == 0 || pclChamp->pclGetBloc() != pclBloc) continue;
    // Marked before the element is made, so the flag stands even if the field then yields none.
    if (pclChamp->nGetTypeElementCode() == eCHAMP_ETATINTERNE && pclComplement != nullptr)
      pclComplement->m_nDrapeauxMiseEnPage |= CComplementBlocDeriv::CONTIENT_ETAT_INTERNE;
    IPrnElement* pclElement = pclChamp->CreeElementsImpressionDansBloc(nMot, this);
    if (pclElement == nullptr) continue;
    CCopiesChamp clCopies(pclChamp, nMot);
    AjouteElementChamp(pclElement, nOption, pclChamp->m_nModeRepetition == 1, stPages, &clCopies);
  }
}

// The base part goes first and the count last; bLitForme must read in the same order.
void CPrnBloc::EcritForme(CFormeEcrite& clForme) {
  CPrnElement::EcritForme(clForme);
  clForme.Ecrit(nNbPagesEnLargeur);
}

// The count is read only if the base part was read whole.
bool CPrnBloc::bLitForme(CFormeLue& clForme) { return CPrnElement::bLitForme(clForme) && clForme.bLit(nNbPagesEnLargeur); }
