// The visitors the report model walks over its own trees.
#pragma once
#include <cstddef>
#include <vector>

#include "report/model/report/CEtatExe.h"
#include "report/model/visitors/IVisiteurEtatExe.h"

class CCommunExe;
class IServiceModele;
class IVM;

// Prepares every block and field for a print and lends each sub-report the main report's VM.
class CVisitInitialise final : public IVisiteurEtatExe {
 public:
  int nVisiteEtat(CEtatExe* pclEtat, int nContexte) override;
  int nVisiteBloc(CBlocExe* pclBloc, int nContexte) override;
  int nVisiteChamp(CChampExe* pclChamp, int nContexte) override;
  int nVisiteEtatInterne(CEtatExe* pclEtat, int nContexte) override;
  // The sub-reports' own VMs with their ownership, in walk order.
  std::vector<CEtatExe::STContexteVM>& tabGetVMs() { return m_tabVMs; }

 private:
  IVM* m_pclVM = nullptr;
  std::vector<CEtatExe::STContexteVM> m_tabVMs;
};

// Gives each sub-report back the VM the initialisation kept, in walk order.
class CVisitClean final : public IVisiteurEtatExe {
 public:
  explicit CVisitClean(std::vector<CEtatExe::STContexteVM>& tabVMs) : m_tabVMs(tabVMs) {}
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe*, int) override { return VISITE_SAUTE; }
  int nVisiteChamp(CChampExe*, int) override { return VISITE_SAUTE; }
  int nVisiteEtatInterne(CEtatExe* pclEtat, int nContexte) override;

 private:
  std::vector<CEtatExe::STContexteVM>& m_tabVMs;
  std::size_t m_nSuivant = 0;
};

// Widens every block that uses the block option to the usable page width times the pages across.
class CVisitSetLargeurSelonNbPages final : public IVisiteurEtatExe {
 public:
  int nVisiteEtat(CEtatExe* pclEtat, int nContexte) override;
  int nVisiteBloc(CBlocExe* pclBloc, int nContexte) override;
  int nVisiteChamp(CChampExe*, int) override { return VISITE_SAUTE; }

 private:
  double m_dLargeur = 0.0;
};

// Empties every block's image text.
class CVisitSetImageFond final : public IVisiteurEtatExe {
 public:
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int nContexte) override;
  int nVisiteChamp(CChampExe*, int) override { return VISITE_SAUTE; }
};

// Gives every block a layer.
class CVisiteurSetPlan final : public IVisiteurEtatExe {
 public:
  explicit CVisiteurSetPlan(int nPlan) : m_nPlan(nPlan) {}
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int nContexte) override;
  int nVisiteChamp(CChampExe*, int) override { return VISITE_SAUTE; }

 private:
  int m_nPlan;
};

// Scales blocks and fields to a new usable width (stretch mode 1).
class CVisiteurStretchAutomatique final : public IVisiteurEtatExe {
 public:
  // The model service, when given, is told the ratio of each element (not held).
  CVisiteurStretchAutomatique(double dAncienneLargeur, double dNouvelleLargeur, IServiceModele* pclService = nullptr)
      : m_dAncienneLargeur(dAncienneLargeur),
        m_dNouvelleLargeur(dNouvelleLargeur),
        m_dRapport(dAncienneLargeur != 0.0 ? dNouvelleLargeur / dAncienneLargeur : 1.0),
        m_pclService(pclService) {}
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int nContexte) override;
  // The field's font grows or shrinks with it.
  int nVisiteChamp(CChampExe* pclChamp, int nContexte) override;

 private:
  void __SignaleRapport(CCommunExe& clElement);

  double m_dAncienneLargeur;
  double m_dNouvelleLargeur;
  double m_dRapport;
  IServiceModele* m_pclService;
};

// Moves and grows blocks and fields by their anchoring settings (stretch modes 2 and 3).
class CVisiteurStretchAncrage final : public IVisiteurEtatExe {
 public:
  CVisiteurStretchAncrage(double dAncienneLargeur, double dNouvelleLargeur, double dAncienneHauteur, double dNouvelleHauteur,
                          bool bProportionnel)
      : m_dNouvelleLargeur(dNouvelleLargeur),
        m_dDeltaLargeur(dNouvelleLargeur - dAncienneLargeur),
        m_dDeltaHauteur(dNouvelleHauteur - dAncienneHauteur),
        m_bProportionnel(bProportionnel) {}
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int nContexte) override;
  int nVisiteChamp(CChampExe* pclChamp, int nContexte) override;

 private:
  double m_dNouvelleLargeur;
  double m_dDeltaLargeur;
  double m_dDeltaHauteur;
  bool m_bProportionnel;
};
