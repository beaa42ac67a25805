// Pooled print objects and the mirrored layout of right-to-left reports.
#include <new>
#include <utility>

#include "outputs/elements/IStyleCadrePRN.h"
#include "print/interface/IImpression.h"
#include "report/printing/driver/CLecteurEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/informations/CInfoChampImpression_CadrePrnElement.h"
#include "report/printing/informations/CInfoChampImpression_Bloc.h"
#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"
#include "report/printing/informations/CInfoChampImpression_Predefini.h"
#include "report/printing/informations/CInfoChampImpression_Saisie.h"
#include "report/printing/informations/CPartieCleChamp.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"

// Builds the print objects of fields and blocks, many of them directly in slots taken from locked
// pools, and mirrors finished elements for right-to-left layout. Pooled objects receive their pool
// at construction, and a pool with no slot left gives null, which callers must expect. Field
// information also carries a key part, cached by field address so that repeated prints of a field
// share it. Mirroring starts in PlaceElements, which checks the destination and the report's
// option, then goes down through the child elements.
CPrnChampDeriv* CBigImpression::pclGetPrnChampDeriv(CChampExe* pclChamp, int /*nMot*/) {
  void* pSlotComplement = nullptr;
  {
    CVerrouPool clVerrou(*m_pclPoolComplements);
    pSlotComplement = m_pclPoolComplements->pPrendSlot();
  }
  if (pSlotComplement == nullptr) return nullptr;
  auto* pclComplement = new (pSlotComplement)
      CComplementChampDeriv(pclChamp != nullptr ? CLecteurEtat::pszNom(pclChamp) : nullptr, m_pclPoolComplements);
  CVerrouPool clVerrou(*m_pclPoolChamps);
  void* pSlot = m_pclPoolChamps->pPrendSlot();
  if (pSlot == nullptr) {
    // Nothing else refers to the complement yet, so it would be lost if it were not released here.
    pclComplement->Release();
    return nullptr;
  }
  return new (pSlot) CPrnChampDeriv(m_pclPoolChamps, pclComplement);
}

// Picks the information class from the field's type. A null field counts as type 0 and gets the
// plain frame information, with no key part.
IInfoChampImpression* CBigImpression::pclCreeInfoChamp(IPrnElement* pclElement, CChampExe* pclChamp) {
  const int nImprimeurs = nGetNbImprimeursEmpiles();
  switch (pclChamp != nullptr ? pclChamp->nGetTypeElementCode() : 0) {
    // The value set is one more than the calculation's base page: a base of 4 makes page 5 the
    // first.
    case eCHAMP_PREDEFINI: {
      auto* pcl = new CInfoChampImpression_Predefini(pclElement, pclChamp, nImprimeurs);
      // the first page of the field's numbering: the engine counts each report's page total from it
      if (pclChamp->m_pclCalcul != nullptr) pcl->SetValeurPredefinie(pclChamp->m_pclCalcul->nGetBasePage() + 1);
      return pcl;
    }
    case eCHAMP_SAISIE: return new CInfoChampImpression_Saisie(pclElement, pclChamp, nImprimeurs);
    case eCHAMP_GRAPHE: {
      // a chart without a drawer of its own (an old chart) prints the picture its field made
      auto* pcl = static_cast<CInfoChampImpression_ChampExeCadre*>(pclGetInfoChampCadre(pclElement, pclChamp, nImprimeurs));
      // The cast holds because pclGetInfoChampCadre builds exactly this class; the pointer is null
      // when the pool has no slot.
      if (pcl != nullptr) pcl->SetTypeChamp(IInfoChampImpression::IMAGE);
      return pcl;
    }
    default: return pclGetInfoChampCadre(pclElement, pclChamp, nImprimeurs);
  }
}

IInfoChampImpression* CBigImpression::pclGetInfoChampCadre(IPrnElement* pclElement, CChampExe* pclChamp, int nMot) {
  // Held until the return, so the key-part lookup made for the constructor runs under the same
  // lock and its cache is not changed by two threads coming through here.
  CVerrouPool clVerrou(*m_pclPoolCadres);
  void* pSlot = m_pclPoolCadres->pPrendSlot();
  if (pSlot == nullptr) return nullptr;
  return new (pSlot) CInfoChampImpression_ChampExeCadre(m_pclPoolCadres, pclElement, pclChamp, nMot, __pclPartieCle(pclChamp));
}

// One entry per cell: a field landing on an occupied cell replaces its entry. The cache keeps the
// reference and none is added for the caller, so whoever stores the part must take its own.
CPartieCleChamp* CBigImpression::__pclPartieCle(CChampExe* pclChamp) {
  if (pclChamp == nullptr) return nullptr;
  const auto n = reinterpret_cast<uintptr_t>(pclChamp);
  // Mixes two ranges of address bits, skipping the low four, which vary little between aligned
  // objects. Address 0x1000 gives 256 xor 4, that is 260, before the modulo.
  const size_t i = ((n >> 4) ^ (n >> 10)) % kPartiesCle;
  const WCHAR* pszBloc = pclChamp->pclGetBloc() != nullptr ? pclChamp->pclGetBloc()->pszGetNom() : nullptr;
  const WCHAR* pszChamp = pclChamp->pszGetNom();
  // A reference to the cell itself, so the assignment below updates the cache.
  CPartieCleChamp*& pclPartie = m_apclPartiesCle[i];
  // a field renamed, or another field at the address of one gone, gets a part of its own
  if (m_apclChampsCle[i] == pclChamp && pclPartie != nullptr && pclPartie->bPour(pszBloc, pszChamp)) return pclPartie;
  if (pclPartie != nullptr) pclPartie->Release();
  pclPartie = new CPartieCleChamp(pszBloc, pszChamp);
  m_apclChampsCle[i] = pclChamp;
  return pclPartie;
}

IInfoChampImpression* CBigImpression::pclCreeInfoBloc(IPrnElement* pclElement, CBlocExe* pclBloc) {
  return new CInfoChampImpression_Bloc(pclElement, pclBloc);
}

CPrnChampDeriv* CBigImpression::pclGetComplementChampDeriv(const WCHAR* pszNom, double dX, double dY) {
  CPrnChampDeriv* pcl = nullptr;
  {
    CVerrouPool clVerrou(*m_pclPoolChamps);
    void* pSlot = m_pclPoolChamps->pPrendSlot();
    if (pSlot == nullptr) return nullptr;
    pcl = new (pSlot) CPrnChampDeriv(m_pclPoolChamps, pszNom);
  }
  // Kept in thousandths, with the rest cut off: 12.3456 becomes 12345.
  pcl->SetPaireMillieme(static_cast<int32_t>(dX * 1000.0), static_cast<int32_t>(dY * 1000.0));
  // the complement draws its frame and background as any printed element does
  auto* pclInfo = new CInfoChampImpression_CadrePrnElement(pcl, 0);
  pcl->SetInfoChampImpression(pclInfo);
  // Drops the creation reference now that the complement has been given the information.
  pclInfo->Release();
  return pcl;
}

namespace {

// Destinations drawn as they are given, and those where only alignment and frames follow.
bool bSansMiroir(int nDestination) {
  switch (nDestination) {
    case 7: case 8: case 12: case 10004: case 10005: case 10007:
      return true;
    default:
      return false;
  }
}
bool bSansMiroirPositions(int nDestination) {
  return nDestination == 4 || nDestination == 5 || nDestination == 10001 || nDestination == 10002;
}

// Swaps the contents of the left and right strokes, then two pairs of corners, leaving the
// pointers in place. A pair with a missing member stays as it is.
void EchangeCotes(IStyleCadrePRN* pclStyle) {
  if (pclStyle == nullptr) return;
  STTraitCadre* pGauche = pclStyle->pGetTrait9(IStyleCadrePRN::COTE_GAUCHE);
  STTraitCadre* pDroit = pclStyle->pGetTrait9(IStyleCadrePRN::COTE_DROIT);
  if (pGauche != nullptr && pDroit != nullptr) std::swap(*pGauche, *pDroit);
  auto EchangeCoins = [](STCoinCadre* a, STCoinCadre* b) {
    if (a != nullptr && b != nullptr) std::swap(*a, *b);
  };
  EchangeCoins(pclStyle->pGetDescripteurB1(), pclStyle->pGetDescripteurB3());
  EchangeCoins(pclStyle->pGetDescripteurB5(), pclStyle->pGetDescripteurB7());
}

}  // namespace

// Entry point for a whole element tree; -1.0 as parent width stands for the page. Without a
// current report the option is off, so positions stay as they are.
void CBigImpression::PlaceElements(IPrnElement* pclElement, double dLargeurParent) {
  if (pclElement == nullptr) return;
  const int nDestination = m_pclImpression->nGetDestination();
  if (bSansMiroir(nDestination)) return;
  CEtatExe* pclEtat = pclGetEtatCourant();
  const BOOL bOption = pclEtat != nullptr && pclEtat->bOptionProjetActive();
  __Miroir(pclElement, dLargeurParent, !bSansMiroirPositions(nDestination), bOption);
}

// Applied twice, this puts positions, alignments and frames back as they were, so an element must
// pass through once.
void CBigImpression::__Miroir(IPrnElement* pclElement, double dLargeurParent, BOOL bPositions, BOOL bOption) {
  CRectBloc r;
  pclElement->GetRect(&r);
  const BOOL bChamp = pclElement->bEstChamp();
  if (bPositions && bOption) {
    // A field is mirrored within its parent's width, a block within the page. At a width of 210,
    // edges 10 and 60 become 150 and 200, and the width of 50 is unchanged.
    const double W = bChamp && dLargeurParent != -1.0 ? dLargeurParent : m_dLargeurPage;
    const double g = r.dGauche;
    r.dGauche = W - r.dDroite;
    r.dDroite = W - g;
    pclElement->SetRect(&r);
  }
  if (bChamp) {
    const int nOptionTexte = pclElement->nGetOptionTexte();
    const int nTypeValeur = pclElement->nGetTypeValeur2();
    // Left and right alignment codes 1 and 3 trade places and other codes stay; value types 1, 4
    // and 7 keep their alignment.
    if (nOptionTexte == 2 && nTypeValeur != 1 && nTypeValeur != 4 && nTypeValeur != 7) {
      const int nCadrage = pclElement->nGetCadrageHorizontal();
      if (nCadrage == 1) pclElement->SetCadrageHorizontal(3);
      else if (nCadrage == 3) pclElement->SetCadrageHorizontal(1);
    }
    const int nOptionChamp = pclElement->nGetOptionChamp2();
    // Option 0 makes the frame follow the text's direction; any other value makes it follow the
    // report's option.
    if ((nOptionChamp == 0 && nOptionTexte == 2) || (nOptionChamp != 0 && bOption))
      EchangeCotes(pclElement->pGetStyleCadre2());
  }
  CTabPrnElements* ptab = pclElement->pclGetListeElementsSiExiste();
  if (ptab == nullptr) return;
  // Children receive this element's width, which mirroring did not change: in a parent of 100, a
  // field from 5 to 25 moves to 75 to 95.
  for (int i = 0; i < ptab->nGetNombre(); ++i)
    if ((*ptab)[i] != nullptr) __Miroir((*ptab)[i], r.dDroite - r.dGauche, bPositions, bOption);
}
