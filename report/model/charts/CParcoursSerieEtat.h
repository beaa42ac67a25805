// The series of one chart field while its report prints: the chart engine declares each series
// to it and reads the collected values back; the report printer feeds and restarts them through
// the chart field.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/vm/api/IGrapheHote.h"
#include "report/model/charts/CTemplateHashTable.h"
#include "report/model/charts/STSerieDonnees.h"

class CChampExe;
class CXError;

class CParcoursSerieEtat final : public IParcoursSeriePerso {
 public:
  static constexpr uint32_t TAILLE_INITIALE = 7;
  // The kind of the engine's series objects a report feeds.
  static constexpr int GENRE_SERIE_ETAT = 6;

  CParcoursSerieEtat();
  ~CParcoursSerieEtat();
  CParcoursSerieEtat(const CParcoursSerieEtat&) = delete;
  CParcoursSerieEtat& operator=(const CParcoursSerieEtat&) = delete;

  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t vRelease() override;
  BOOL bGetValeur(uintptr_t nMot, uintptr_t nCle, int nIndice, CAny* pclValeur) override;
  BOOL bDeclareSerie(ISerie* pclSerie, const WCHAR* pszNom, const WCHAR* pszSpecification,
                     const WCHAR* pszLibelle) override;
  void SupprimeSerie(uintptr_t nCle) override;
  IParcoursSeriePerso* pclDupliqueSerie(uintptr_t nNouvelleCle, uintptr_t nCle) override;
  BOOL bGetValeurHote(uintptr_t nCle, int nIndice, int* pnType, const void** ppZone) override;

  void AlimenteSeries(const WCHAR* pszBloc, IEvaluateurSerie* pclEvaluateur, CChampExe* pclChamp, CXError* pclErreur);
  void RedemarreSeries(const WCHAR* pszProprietaire, const WCHAR* pszBloc);
  void Vide();
  // Every series keeps its declaration and loses its values: a new print starts from none.
  void VideValeurs();

  STSerieDonnees* pclGetSerie(uintptr_t nCle) const;
  uint32_t nGetNbSeries() const { return m_clTable.nGetNombre(); }

 private:
  template <class F>
  void __PourChaque(F fn);

  std::atomic<uint32_t> m_nCompte{1};
  CTemplateHashTable<uintptr_t, STSerieDonnees*, CHashCompValuePtr<uintptr_t>> m_clTable{TAILLE_INITIALE};
};
