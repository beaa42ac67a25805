/*
 * Chains reports added one by one into a composite report printed as one job. A restart request
 * notes the index the next added part will get, and AjouteEtat then appends that part. When parts
 * begin to print, DebutPartie uses up the noted indexes in order.
 */
#include "report/printing/printers/CImprimeEnchainementEtat.h"

#include <new>

#include "report/model/report/CEtatCompositePourEnchainement.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/sources/framework/ISourceEtat.h"

namespace {

// Made here so that the printer's base takes its own hold on it.
CEtatExe* pclNouvelEtatChaine() { return new CEtatCompositePourEnchainement(); }

}  // namespace

CImprimeEnchainementEtat::CImprimeEnchainementEtat(CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                                   IImpression* pclImpression)
    : CImprimeEtatComposite(pclDriver, pclComposante, pclNouvelEtatChaine(), pclImpression, nullptr, nullptr) {
  // the printer's hold keeps the report for the printer's life
  m_pclEtat->Release();
  // These links are set here because the report was made inside the base constructor's argument
  // list, before this printer existed.
  m_pclEtat->pclImprimeur = this;
  m_pclEtat->pclImpression = pclDriver;
}

void CImprimeEnchainementEtat::AjouteEtat(CEtatExe* pclEtat) {
  if (pclEtat == nullptr) return;
  m_pclEtat->AjouteSousEtat(pclEtat);
  // A report with no printer or no source yet is still added, only without parameters.
  auto* pclImprimeur = dynamic_cast<CImprimeEtat*>(pclEtat->pclImprimeur);
  ISourceEtat* pclSource = pclImprimeur != nullptr ? pclImprimeur->pclGetSource() : nullptr;
  if (pclSource != nullptr && pclSource->nGetNbParametres() > 0)
    MemoriseParametres(pclEtat, pclSource->pGetParametres(), pclSource->nGetNbParametres());
}

void CImprimeEnchainementEtat::RAZNombrePagesPartieSuivante() {
  // The count is the next part's zero-based index: with two parts added, 2 is stored.
  m_tabPartiesRAZNumerotation.nAjoute(m_pclEtat->nGetNbSousEtats());
}

void CImprimeEnchainementEtat::DebutPartie(int nIndice) {
  // Only the front entry is compared, which works because the indexes are stored in rising order.
  if (m_tabPartiesRAZNumerotation.nNombre == 0 || m_tabPartiesRAZNumerotation.pnDonnees[0] != nIndice) return;
  m_pclBigImpression->RazNombrePages();
  m_tabPartiesRAZNumerotation.Supprime(0, 1);
}

IImprimeurEnchainement* ETAT_pclCreeImprimeEnchainement(CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                                        IImpression* pclImpression) {
  return new (std::nothrow) CImprimeEnchainementEtat(pclDriver, pclComposante, pclImpression);
}
