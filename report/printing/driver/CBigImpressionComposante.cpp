// What the report component's functions ask of the run: the printer whose report runs the
// calling code, and the page of a report printed inside the run.
#include "foundation/values/CAny.h"
#include "print/interface/IImpression.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/STReglagesEtat.h"
#include "report/printing/printers/CImprimeEtat.h"

namespace {

// The job's orientation property: 1 for the turned page, 2 for the upright one.
constexpr int PROPRIETE_ORIENTATION = 4;
constexpr int ORIENTATION_TOURNEE = 1;
constexpr int ORIENTATION_DROITE = 2;

}  // namespace

CImprimeEtat* CBigImpression::pclChercheImprimeurObjet(const IVM* pclVM) const {
  if (pclVM == nullptr) return nullptr;
  for (int i = m_tabImprimeurs.nGetNombre(); i-- > 0;) {
    CImprimeEtat* pclImprimeur = m_tabImprimeurs[i];
    CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
    if (pclEtat != nullptr && pclEtat->pclGetVM() == pclVM) return pclImprimeur;
  }
  return nullptr;
}

void CBigImpression::InitHauteurPage(IComposanteImpression*, CEtatExe* pclEtat) {
  if (pclEtat == nullptr || m_pclImpression == nullptr) return;
  CAny clValeur;
  int nAvant = 0;
  if (m_pclImpression->bGetProprieteFormatPage(&clValeur, PROPRIETE_ORIENTATION)) clValeur.nGetEntier(&nAvant);
  const bool bTourneeAvant = nAvant == ORIENTATION_TOURNEE;
  const bool bTournee = STReglagesEtat::Lit(*pclEtat).bOrientation;
  m_pclImpression->nSetProprieteFormatPageEntier(PROPRIETE_ORIENTATION,
                                                 bTournee ? ORIENTATION_TOURNEE : ORIENTATION_DROITE, -1);
  if (bTourneeAvant == bTournee) return;
  if (bTournee) {
    m_dLargeurPage = m_dHauteurOrientee;
    SetHauteurPage(m_dLargeurOrientee);
  } else {
    m_dLargeurPage = m_dLargeurOrientee;
    SetHauteurPage(m_dHauteurOrientee);
  }
  // the page foot of the turned page is not the one reserved for the first
  m_bInterrupteurReserve = 0;
}
