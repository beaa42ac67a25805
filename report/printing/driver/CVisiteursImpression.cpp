#include "report/printing/driver/CVisiteursImpression.h"

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/visitors/IVisiteurEtatExe.h"

namespace {

class CVisiteurInitDebutImpression final : public IVisiteurEtatExe {
 public:
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int) override {
    pclBloc->AbonneImpression();
    return VISITE_DESCEND;
  }
  int nVisiteChamp(CChampExe* pclChamp, int) override {
    pclChamp->AbonneImpression();
    return VISITE_SAUTE;
  }
};

class CVisiteurReinitImpression final : public IVisiteurEtatExe {
 public:
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int) override {
    pclBloc->ReinitialisePourImpression();
    return VISITE_DESCEND;
  }
  int nVisiteChamp(CChampExe* pclChamp, int) override {
    pclChamp->ReinitialisePourImpression();
    return VISITE_DESCEND;
  }
};

}  // namespace

void CVisiteursImpression::AbonneImpression(CEtatExe* pclEtat) {
  if (pclEtat == nullptr) return;
  CVisiteurInitDebutImpression clVisiteur;
  pclEtat->nAccepteVisiteur(&clVisiteur, 0);
}

void CVisiteursImpression::ReinitialiseImpression(CEtatExe* pclEtat) {
  if (pclEtat == nullptr) return;
  CVisiteurReinitImpression clVisiteur;
  pclEtat->nAccepteVisiteur(&clVisiteur, 0);
}
