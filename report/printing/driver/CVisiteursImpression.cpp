#include "report/printing/driver/CVisiteursImpression.h"

#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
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

// Before a report prints again: what the last print changed goes back to what the definition
// says. The fields copied by the code during the print are deleted, the substitutions the code
// made are undone, and the report's list of running calculations is made again from the fields
// that remain, each calculation reset.
class CVisiteurReinitImpression final : public IVisiteurEtatExe {
 public:
  int nVisiteEtat(CEtatExe* pclEtat, int) override {
    // the calculations of the deleted copies leave with them; the others come back in order
    pclEtat->tabCalculs.Libere();
    return VISITE_DESCEND;
  }
  int nVisiteBloc(CBlocExe* pclBloc, int) override {
    pclBloc->m_pclBlocComplement = nullptr;
    for (int i = pclBloc->nGetNbChamps() - 1; i >= 0; --i) {
      CChampExe* pclChamp = pclBloc->pclGetChamp(i);
      if (pclChamp->m_bDuplique == 0) continue;
      CEtatExe* pclEtat = pclChamp->pclGetEtat();
      if (pclEtat != nullptr) pclEtat->SupprimeChamp(pclChamp);
    }
    pclBloc->ReinitialisePourImpression();
    return VISITE_DESCEND;
  }
  int nVisiteChamp(CChampExe* pclChamp, int) override {
    CEtatExe* pclEtat = pclChamp->pclGetEtat();
    if (pclChamp->m_pclCalcul != nullptr && pclEtat != nullptr) {
      pclEtat->tabCalculs.Ajoute(pclChamp->m_pclCalcul);
      pclChamp->m_pclCalcul->Reinitialise();
    }
    pclChamp->ReinitialisePourImpression();
    return VISITE_DESCEND;
  }
};

// Whether the report has a field at all, and an input field (public type 15).
class CVisiteurInitImpression final : public IVisiteurEtatExe {
 public:
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe*, int) override { return VISITE_DESCEND; }
  int nVisiteChamp(CChampExe* pclChamp, int) override {
    m_st.bChamp = true;
    if (pclChamp->nGetTypeElement() != TYPE_PUBLIC_SAISIE) return VISITE_DESCEND;
    m_st.bChampSaisie = true;
    return VISITE_ARRETE;
  }
  CVisiteursImpression::STChamps m_st;

 private:
  static constexpr int TYPE_PUBLIC_SAISIE = 15;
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

CVisiteursImpression::STChamps CVisiteursImpression::stChamps(CEtatExe* pclEtat) {
  CVisiteurInitImpression clVisiteur;
  if (pclEtat != nullptr) pclEtat->nAccepteVisiteur(&clVisiteur, 0);
  return clVisiteur.m_st;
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
