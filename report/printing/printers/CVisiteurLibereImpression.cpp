/*
 * Undoes a print's hold on a report tree, node by node; each callback returns kDescend on every
 * path, even for a null node.
 */
#include "report/printing/printers/CVisiteurLibereImpression.h"

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/CImprimeEtat.h"

namespace {
constexpr int kDescend = 2;
}

int CVisiteurLibereImpression::nVisiteEtat(CEtatExe* pclEtat, int) {
  if (!m_bComplet || pclEtat == nullptr) return kDescend;
  // An absent printer or one of another class makes the cast give null, which skips only this
  // step: the records below are still freed.
  if (auto* pclImprimeur = dynamic_cast<CImprimeEtat*>(pclEtat->pclImprimeur)) pclImprimeur->RemplaceSource(nullptr);
  pclEtat->LibereRupturesEtTris();
  return kDescend;
}

int CVisiteurLibereImpression::nVisiteBloc(CBlocExe* pclBloc, int) {
  if (pclBloc != nullptr) pclBloc->DesabonneImpression();
  return kDescend;
}

int CVisiteurLibereImpression::nVisiteChamp(CChampExe* pclChamp, int) {
  if (pclChamp == nullptr) return kDescend;
  pclChamp->DesabonneImpression();
  pclChamp->LibereApresImpression();
  return kDescend;
}
