/*
 * Builds small reports in memory and looks up their blocks by numeric type: 2 for the page header,
 * 4 for the body, 11 for the page footer.
 */
#include "tests/report/printing/EtatsEssai.h"

#include <utility>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"

namespace klessai {

CEtatExe* pclEtatEssai(const char16_t* pszNom, double dHaut, double dBas) {
  auto* pcl = new CEtatExe();
  pcl->SetNom(pszNom);
  pcl->dLargeurPage = 210.0;
  pcl->dHauteurPage = 297.0;
  for (auto [nType, h] : {std::pair{2, dHaut}, std::pair{4, 20.0}, std::pair{11, dBas}}) {
    // A height of 0 still makes a block: heights -1 and 0 give types 4 and 11.
    if (h < 0.0) continue;
    auto* pclBloc = new CBlocExe(pcl);
    pclBloc->SetTypeElementCode(static_cast<uint16_t>(nType));
    pclBloc->SetRect({0.0, h, 0.0, 190.0});
    pcl->tabBlocs.Ajoute(pclBloc);
  }
  return pcl;
}

CChampExe* pclAjouteChamp(CEtatExe* pclEtat, int nTypeBloc, const LOGFONTW& lf) {
  // The report needs a block of this type already; type 2 requires a dHaut of at least 0.
  CBlocExe* pclBloc = pclEtat->pclGetBlocParType(nTypeBloc);
  auto* pcl = new CChampExe(pclEtat, pclBloc);
  pcl->m_stPolice = lf;
  pclBloc->AjouteChamp(pcl);
  return pcl;
}

void SetVisibiliteBloc(CEtatExe* pclEtat, int nTypeBloc, int nVisibilite) {
  pclEtat->pclGetBlocParType(nTypeBloc)->SetVisible(nVisibilite);
}

int nVisibiliteBloc(CEtatExe* pclEtat, int nTypeBloc) {
  CBlocExe* pclBloc = pclEtat != nullptr ? pclEtat->pclGetBlocParType(nTypeBloc) : nullptr;
  // CImprimeurScripte withholds a block on 0 only, so -1 does not stop it.
  return pclBloc != nullptr ? pclBloc->bEstVisible() : -1;
}

}  // namespace klessai
