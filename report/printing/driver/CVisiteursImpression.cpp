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

class CVisiteurSetLargeurBlocEtire final : public IVisiteurEtatExe {
 public:
  explicit CVisiteurSetLargeurBlocEtire(double dEcart) : m_dEcart(dEcart) {}
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int) override {
    const bool bEnTete = pclBloc->m_bEnTeteRepete != 0;
    if (pclBloc->bUtiliseOptionBloc() || bEnTete) pclBloc->rectGet().dDroite += m_dEcart;
    if (bEnTete) pclBloc->m_bLargeurModifiee = 1;
    return VISITE_SAUTE;
  }
  int nVisiteChamp(CChampExe*, int) override { return VISITE_SAUTE; }

 private:
  double m_dEcart;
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

void CVisiteursImpression::DeplaceBordsEtires(CEtatExe* pclEtat, double dEcart) {
  if (pclEtat == nullptr) return;
  CVisiteurSetLargeurBlocEtire clVisiteur(dEcart);
  pclEtat->nAccepteVisiteur(&clVisiteur, 0);
}
