// Finding a report element by a dotted name: the first part names an element anywhere below
// the start of the walk, each further part an element inside the one before.
#pragma once
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "report/model/visitors/CVisiteurIdentiqueToutElement.h"

class CEtatExe;

class CVisiteurChercheFromName : public CVisiteurIdentiqueToutElement {
 public:
  // Modes 0 and 4 never match the element the walk starts on.
  CVisiteurChercheFromName(const WCHAR* pszNom, int32_t nMode);
  virtual ~CVisiteurChercheFromName() = default;

  int nVisiteElement(CObjetAPCodeETA* pclElement, int nContexte) override;
  CObjetAPCodeETA* pclGetTrouve() const { return m_pclTrouve; }

 protected:
  int32_t m_nMode;
  CTString m_sPremier;
  CObjetAPCodeETA* m_pclTrouve = nullptr;
  CTString m_sReste;
  bool m_bPremiereVisite = true;
};

// Keeps what it found only when that is a report that is part of a composite report.
class CVisiteurChercheSousEtatFromName final : public CVisiteurChercheFromName {
 public:
  using CVisiteurChercheFromName::CVisiteurChercheFromName;
  int nVisiteElement(CObjetAPCodeETA* pclElement, int nContexte) override;
  CEtatExe* pclGetSousEtat() const { return m_pclSousEtat; }

 private:
  CEtatExe* m_pclSousEtat = nullptr;
};
