// One series of a chart as a report collects it while it prints: where each value comes from,
// at which printed block a value is taken, whether the values restart, and the values so far.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CTString.h"

class CAny;
class CChampExe;
class CXError;

// Evaluates a series' value source (a data item of the running source, or a host expression)
// for the report that prints; report printing gives it.
class IEvaluateurSerie {
 public:
  virtual bool bEvalue(const WCHAR* pszSource, CAny& clValeur) = 0;

 protected:
  ~IEvaluateurSerie() = default;
};

inline constexpr uint32_t ERR_SERIE_SANS_SOURCE = 210072;
inline constexpr uint32_t ERR_SERIE_EVALUATION = 210097;
inline constexpr uint32_t ERR_SERIE_ELEMENT_INCONNU = 210014;

class STSerieDonnees {
 public:
  STSerieDonnees();
  STSerieDonnees(const STSerieDonnees& clAutre);
  STSerieDonnees& operator=(const STSerieDonnees&) = delete;
  ~STSerieDonnees();

  // Collects one value when the printed block is the series' source block.
  void AjouteValeur(const WCHAR* pszBloc, IEvaluateurSerie* pclEvaluateur, CChampExe* pclChamp, CXError* pclErreur);
  // With restart set and equal names, the values start again.
  void RAZSiBloc(const WCHAR* pszA, const WCHAR* pszB);
  // Value nIndice (1 = first); false, the output untouched, outside 1 to the count.
  bool bGetValeur(int nIndice, CAny& clSortie) const;
  const CAny* pclGetValeur(int nIndice) const { return nIndice >= 1 && nIndice <= m_tabValeurs.nGetNombre() ? m_tabValeurs[nIndice - 1] : nullptr; }
  int nGetNbValeurs() const { return m_tabValeurs.nGetNombre(); }
  void VideValeurs();

  CTString m_sSource;
  int32_t m_nGenreSource = 0;
  CTString m_sBlocSource;
  int32_t m_bRedemarre = 0;

 private:
  CTTableauPtr<CAny> m_tabValeurs;
};
