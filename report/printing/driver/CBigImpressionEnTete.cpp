// The header the layout engine repeats at the top of each column: built from the forced
// printer's report block marked as repeated header, its label and text fields taken from the
// field pool and moved to the top of the block.
#include <algorithm>

#include "foundation/strings/CTString.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/STReglagesEtat.h"
#include "report/printing/printers/CImprimeEtat.h"

namespace {

// The first marked block in index order wins, so a second marked block in the same report is
// ignored. A null report gives null, which lets callers pass on the result of a missing forced
// printer.
CBlocExe* pclBlocEnTeteRepete(CEtatExe* pclEtat) {
  if (pclEtat == nullptr) return nullptr;
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i)
    if (pclEtat->pclGetBloc(i)->m_bEnTeteRepete != 0) return pclEtat->pclGetBloc(i);
  return nullptr;
}

bool bChampEnTete(CChampExe* pclChamp) {
  const int n = pclChamp->nGetTypeElementCode();
  return n == eCHAMP_LIBELLE || n == eCHAMP_TEXTE;
}

}  // namespace

// Hands the caller a reference of its own, on top of the one the driver keeps, so the caller must
// release it. Null means no header for this column.
IPrnElement* CBigImpression::pclGetBlocEnteteColonne(int nColonne) {
  CEtatExe* pclEtat = m_pclImprimeurForce != nullptr ? m_pclImprimeurForce->pclGetEtat() : nullptr;
  CBlocExe* pclBloc = pclBlocEnTeteRepete(pclEtat);
  if (pclBloc == nullptr) return nullptr;
  CEtatExe* pclCourant = pclGetEtatCourant();
  // With page management on and the reserve switch set, only a page-header block is repeated.
  // Column 1 also has the current printer print its page header first, before the copy is rebuilt.
  if (pclCourant != nullptr && STReglagesEtat::Lit(*pclCourant).bGestionPage && m_bInterrupteurReserve) {
    if (pclBloc->nGetTypeElementCode() != eBLOC_HAUTDEPAGE) return nullptr;
    if (nColonne == 1 && pclGetImprimeurCourant() != nullptr) pclGetImprimeurCourant()->ImprimeHautDePage(0);
  }
  ConstruitBlocEnteteRepete();
  if (m_pclBlocEnTeteRepete == nullptr) return nullptr;
  m_pclBlocEnTeteRepete->AddRef();
  return m_pclBlocEnTeteRepete;
}

void CBigImpression::__LibereBlocEnTeteRepete() {
  if (m_pclBlocEnTeteRepete != nullptr) m_pclBlocEnTeteRepete->Release();
  m_pclBlocEnTeteRepete = nullptr;
  m_bEnTeteRepeteConstruit = 0;
}

void CBigImpression::ConstruitBlocEnteteRepete() {
  // The old header goes first, so each early return below leaves the driver with none rather than
  // a stale one.
  __LibereBlocEnTeteRepete();
  CEtatExe* pclEtat = m_pclImprimeurForce != nullptr ? m_pclImprimeurForce->pclGetEtat() : nullptr;
  CBlocExe* pclBloc = pclBlocEnTeteRepete(pclEtat);
  if (pclBloc == nullptr) {
    // Having no marked block counts as a finished build, unlike the early returns below, which
    // leave this flag at 0.
    m_bEnTeteRepeteConstruit = 1;
    return;
  }
  if (m_bModeImbrique && !m_bEnTeteSecondaire) {
    // nested in another report's page: the header waits with the nested report's page blocks
    CImprimeEtat* pclCourant = pclGetImprimeurCourant();
    if (pclCourant == nullptr) return;
    CBlocExe* pclGenere = nullptr;
    IPrnElement* pcl = pclCourant->pclGenereBloc(pclBloc->nGetTypeElementCode(), &pclGenere);
    if (pcl != nullptr) {
      // This reference belongs to the waiting list; the one that came with the generated block is
      // released below, after the block is finalised.
      pcl->AddRef();
      m_tabEnAttenteSecondaire.Ajoute(pcl);
    }
    // While this stays set, later calls skip the nested branch and build the column header itself.
    m_bEnTeteSecondaire = 1;
    pclCourant->FinaliseBloc(pclBloc->nGetTypeElementCode(), pclGenere);
    if (pcl != nullptr) pcl->Release();
    return;
  }
  CTString sNom;
  sNom.Format(u"__%s__H_", pclEtat->sGetNom().pszGetTexte());
  CPrnBlocDeriv* pclEnTete = CPrnBlocDeriv::pclCree(sNom.pszGetTexte(), nullptr);
  if (pclEnTete == nullptr) return;
  pclEnTete->InitDepuisBlocExe(pclBloc);
  double dHauteur = 0.0;
  for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) {
    CChampExe* pclChamp = pclBloc->pclGetChamp(i);
    if (pclChamp == nullptr || !bChampEnTete(pclChamp)) continue;
    CPrnChampDeriv* pclPrn = pclGetPrnChampDeriv(pclChamp, 0);
    if (pclPrn == nullptr) continue;
    pclPrn->InitDepuisChamp(pclChamp, 0);
    CRectBloc r;
    pclPrn->GetRect(&r);
    // The height is measured before the field moves: one spanning 12 to 20 counts for 8 and ends
    // up at 0 to 8. The header takes the tallest field's height.
    dHauteur = std::max(dHauteur, r.dBas - r.dHaut);
    r.dBas -= r.dHaut;
    r.dHaut = 0.0;
    pclPrn->SetRect(&r);
    pclEnTete->AjouteElement(pclPrn);
  }
  const STRectElement& rBloc = pclBloc->rectGet();
  CEtatExe* pclCourant = pclGetEtatCourant();
  // A missing report or a column count of zero falls back to one column, which keeps the division
  // below valid. A page width of 210 over 3 columns gives a header 70 wide.
  const int nColonnes = pclCourant != nullptr && pclCourant->nNbColonnes > 0 ? pclCourant->nNbColonnes : 1;
  const CRectBloc r{rBloc.dHaut, rBloc.dHaut + dHauteur, rBloc.dGauche, rBloc.dGauche + m_dLargeurPage / nColonnes};
  pclEnTete->SetRect(&r);
  m_pclBlocEnTeteRepete = pclEnTete;
  m_bEnTeteRepeteConstruit = 1;
}

void CBigImpression::__EnTeteColonnePourMoteur(IPrnElement** ppEnTete) {
  if (ppEnTete == nullptr) return;
  *ppEnTete = nullptr;
  // The engine's current column is raised by one, so 0 becomes the column 1 that triggers the page
  // header.
  IPrnElement* pcl = pclGetBlocEnteteColonne(m_pclImpression->nGetColonneCourante() + 1);
  if (pcl == nullptr) return;
  // the engine borrows the header: the driver's own reference keeps it until the next one
  *ppEnTete = pcl;
  pcl->Release();
}
