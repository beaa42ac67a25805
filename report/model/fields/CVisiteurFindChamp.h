// Finds a field of a report by name: a qualified name is looked for by its last part.
#pragma once
#include "foundation/strings/CTString.h"
#include "report/model/visitors/IVisiteurEtatExe.h"

class CVisiteurFindChamp final : public IVisiteurEtatExe {
 public:
  explicit CVisiteurFindChamp(const WCHAR* pszNomQualifie);
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe*, int) override { return VISITE_DESCEND; }
  int nVisiteChamp(CChampExe* pclChamp, int nContexte) override;
  CChampExe* pclGetTrouve() const { return m_pclTrouve; }
  const CTString& sGetNom() const { return m_sNom; }

 private:
  CTString m_sNom;
  CChampExe* m_pclTrouve = nullptr;
};
