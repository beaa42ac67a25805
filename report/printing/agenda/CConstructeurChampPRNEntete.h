// The base of the header builders of agendas and plannings: the body builder whose layout the
// header reads, the field's template block and the header area (that block's rectangle moved to
// 0, 0), and the block option every block takes from the body.
#pragma once
#include <memory>

#include "foundation/masks/CMasqueDateHeure.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "report/printing/agenda/AGENDATraits.h"
#include "report/printing/agenda/CConstructeurChampPRNBase.h"

class CBlocExe;
class CChampAgendaEtat;

// The field's template block, null without a field or a block; the area gets its rectangle moved
// to 0, 0 when there is one and stays as it was otherwise.
CBlocExe* AGENDA_pclBlocModele(CChampAgendaEtat* pclChamp, CRectBloc* pZone);
bool AGENDA_bBlocVisible(const CBlocExe* pclBloc);
// The box of a row of titles: its top, left and right lines in the colour, behind the titles.
void AGENDA_AjouteCadreTitres(CConstructeurChampPRNBase& clConstructeur, IPrnElement* pclBloc, const CRectBloc& rect,
                              COLORREF nCouleur);

template <typename TCorps>
class CConstructeurChampPRNEntete : public CConstructeurChampPRNBase {
 public:
  // The body is not counted: the field keeps it alive as long as its header.
  explicit CConstructeurChampPRNEntete(TCorps* pclCorps) : m_pclCorps(pclCorps) {}

  int nGetEtat() override { return m_pclCorps != nullptr ? m_pclCorps->nGetEtat() : 0; }
  const CRectBloc& GetZoneEntete() const { return m_rectEntete; }

 protected:
  ~CConstructeurChampPRNEntete() override { m_pclCorps = nullptr; }

  // The base's build, then the template block and the header area; FALSE when the base's build
  // fails, or without a body or the body's style, host agenda and font proxy.
  BOOL bConstruitEntete(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
    if (!CConstructeurChampPRNBase::bConstruit(pclProxyPolice, pclLangue) || m_pclCorps == nullptr) return FALSE;
    if (m_pclCorps->pclGetStyle() == nullptr || m_pclCorps->pclGetModele() == nullptr ||
        m_pclCorps->pclGetProxyPolice() == nullptr)
      return FALSE;
    m_pclModele = AGENDA_pclBlocModele(m_pclCorps->pclGetChamp(), &m_rectEntete);
    return TRUE;
  }
  // A date mask of the style, for dates stored in the given format (the mask's own without one),
  // speaking the run's language.
  std::unique_ptr<CMasqueDateHeure> MasqueDate(const WCHAR* pszMasque, const WCHAR* pszStockage = nullptr) const {
    std::unique_ptr<CMasqueDateHeure> p(MASQUE_pclCreeMasqueDate(pszMasque, pszStockage));
    AGENDA_DonneLangue(p.get(), pclGetLangue());
    return p;
  }
  // The box of the title row at the header's bottom, a title high and 1 mm more, from left to right.
  void AjouteCadreTitres(IPrnElement* pclBloc, double dHauteurTitre, double dGauche, double dDroite) {
    const CRectBloc r{m_rectEntete.dBas - dHauteurTitre - 1.0, m_rectEntete.dBas, dGauche, dDroite};
    AGENDA_AjouteCadreTitres(*this, pclBloc, r, m_pclCorps->pclGetStyle()->nGetCouleur(0, nullptr));
  }
  // A header is laid only into a visible template block.
  bool bModeleVisible() const { return AGENDA_bBlocVisible(m_pclModele); }

  TCorps* m_pclCorps;
  CBlocExe* m_pclModele = nullptr;
  CRectBloc m_rectEntete;
};
