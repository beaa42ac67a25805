// The visitor over a report tree. Each visit answers what the walk does next.
#pragma once

class CBlocExe;
class CChampExe;
class CEtatExe;

// Results of a visit (and of a walk).
enum : int {
  VISITE_SAUTE = 1,     // skip the element's children
  VISITE_DESCEND = 2,   // visit the children
  VISITE_ARRETE = 3,    // stop the whole walk
};

class IVisiteurEtatExe {
 public:
  virtual int nVisiteEtat(CEtatExe* pclEtat, int nContexte) = 0;
  virtual int nVisiteBloc(CBlocExe* pclBloc, int nContexte) = 0;
  virtual int nVisiteChamp(CChampExe* pclChamp, int nContexte) = 0;
  // A sub-report of a composite report; by default visited as a report.
  virtual int nVisiteEtatInterne(CEtatExe* pclEtat, int nContexte) { return nVisiteEtat(pclEtat, nContexte); }
  // Bit 0: the report is visited after its children.
  virtual int nGetOrdre(int /*nContexte*/) { return 0; }

 protected:
  ~IVisiteurEtatExe() = default;
};
