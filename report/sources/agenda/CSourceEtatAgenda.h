// The data source of agenda reports: wraps the report's own source, loads its records (or the
// appointments of a window's agenda control) into the agenda control of the report's agenda or
// planning field, and then offers one record per period of the agenda between the first and the
// last date. Items, names, parameters and sorting go to the wrapped source.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/dates/CDateHeure.h"
#include "report/sources/framework/CSourcePosition.h"
#include "report/sources/framework/ISourceEtat.h"

class IEtatSource;
class IInfoDataAgenda;
class IControleAgendaHote;
class IModeleAgendaHote;
struct STRendezVousHote;

// Where an agenda source was: the period, and the wrapped source's own position (counted).
class CSourcePositionEtatAgenda final : public CSourcePosition {
 public:
  CSourcePositionEtatAgenda(int nPeriode, ISourcePosition* pclPositionEnveloppee);
  ~CSourcePositionEtatAgenda() override;
  int nGetPeriode() const { return m_nPeriode; }
  ISourcePosition* pclGetPositionEnveloppee() const { return m_pclPositionEnveloppee; }

 private:
  int m_nPeriode;
  ISourcePosition* m_pclPositionEnveloppee;
};

inline constexpr uint32_t ERR_CONTROLE_AGENDA_INCONNU = 210106;
// More periods than the host's bound (argument: the report's name, the bound).
inline constexpr uint32_t ERR_PERIODES_AGENDA = 210135;

class CSourceEtatAgenda final : public ISourceEtat {
 public:
  // The source kind of a report without a data source, which prints a window's control.
  static constexpr int SOURCE_CONTROLE = 13;
  // How the loading of the appointments ended.
  enum eCHARGEMENT { eCHARGE, eARRETE, eECHEC };

  // Takes a reference on the wrapped source.
  CSourceEtatAgenda(IEtatSource* pclEtat, ISourceEtat* pclSource);
  CSourceEtatAgenda(const CSourceEtatAgenda&) = delete;
  CSourceEtatAgenda& operator=(const CSourceEtatAgenda&) = delete;

  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override;
  CAny* pGetParametres() override { return m_pclSource->pGetParametres(); }
  int nGetNbParametres() override { return m_pclSource->nGetNbParametres(); }
  BOOL bLitPremier() override;
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override;
  void Ferme() override { m_pclSource->Ferme(); }
  void vFinImpression() override { m_pclSource->vFinImpression(); }
  BOOL bRemplitChamp(CChampExe* pclChamp) override { return m_pclSource->bRemplitChamp(pclChamp); }
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override {
    return m_pclSource->bLitRubrique(pszNom, pclValeur, pstOptions);
  }
  BOOL bEvalueNom(const CXYString<WCHAR>& clNom, CAny* pclValeur) override { return m_pclSource->bEvalueNom(clNom, pclValeur); }
  BOOL bLitRubriqueChaine(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) override {
    return m_pclSource->bLitRubriqueChaine(clNom, pclValeur, nSupplement);
  }
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  void SetParametres(const CAny* pclParametres, int nNombre) override { m_pclSource->SetParametres(pclParametres, nNombre); }
  void SetNomSource(const WCHAR* pszNom) override { m_pclSource->SetNomSource(pszNom); }
  // Every period is printed.
  int nExecuteFiltre(CObjetAPCodeETA*) override { return 1; }
  int bExecuteLecture() override { return m_pclSource->bExecuteLecture(); }
  int nGetNbMaxEnregistrements() override { return m_nNbPeriodes; }
  const WCHAR* pszGetNom() override { return m_pclSource->pszGetNom(); }
  IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR* pszNom) override {
    return m_pclSource->pclGetDescriptionRubrique(pszNom);
  }
  BOOL bLitRubriqueLiee(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) override {
    return m_pclSource->bLitRubriqueLiee(clNom, pclValeur, nSupplement);
  }
  void Reinitialise(uintptr_t nOptionA, uintptr_t nOptionB) override { m_pclSource->Reinitialise(nOptionA, nOptionB); }
  BOOL bParcoursSansTri() override { return m_pclSource->bParcoursSansTri(); }
  ISourcePosition* pclGetPositionMemorisee() override { return m_pclPositionMemorisee; }
  ISourcePosition* pclSauvePosition() override;
  BOOL bRestaurePosition(ISourcePosition* pclPosition) override;
  void MemoriseValeursChamps(ISourcePosition* pclPosition) override { m_pclSource->MemoriseValeursChamps(pclPosition); }
  void MemorisePosition() override;
  BOOL bLieElement(CCommunExe* pclElement) override { return m_pclSource->bLieElement(pclElement); }
  int nGetEtatColonne(const WCHAR* pszColonne) override { return m_pclSource->nGetEtatColonne(pszColonne); }
  int nGetNiveau() override { return 0; }
  BOOL bAllerAuNiveau(int) override { return TRUE; }
  BOOL bASousNiveau() override { return FALSE; }

  int nGetPeriode() const { return m_nPeriode; }
  // The most periods a report lays: the host's setting KLPRINT_AGENDA_PERIODS (a decimal count),
  // else PERIODES_MAX_DEFAUT, ten years of days.
  static constexpr int PERIODES_MAX_DEFAUT = 3660;
  static int nPeriodesMax();
  const CDateHeure& GetPremiereDate() const { return m_clPremiereDate; }
  const CDateHeure& GetDerniereDate() const { return m_clDerniereDate; }
  ISourceEtat* pclGetSourceEnveloppee() const { return m_pclSource; }

 private:
  ~CSourceEtatAgenda();
  // The report's bounds as the first and the last date; the end bound of a date alone, or at
  // midnight, moves to the end of the day it means.
  BOOL __bLitBornes();
  eCHARGEMENT __eChargeEnregistrements(IModeleAgendaHote* pclModele);
  // A report without a data source prints the agenda or planning control of a window, found
  // by the report's source name.
  eCHARGEMENT __eChargeControle(IModeleAgendaHote* pclModele);
  IControleAgendaHote* __pclTrouveControle();
  // Whether a window's appointment falls within the bounds (one of its occurrences, when it repeats).
  bool __bCopieRetenue(const STRendezVousHote& st, int nIndice);
  void __CopieAffichage(IControleAgendaHote* pclControle, IModeleAgendaHote* pclSource, IModeleAgendaHote* pclModele);
  BOOL __bCompteperiodes(IModeleAgendaHote* pclModele);
  // Whether the appointment just added falls within the bounds (one of its occurrences, when
  // it repeats).
  bool __bDansBornes(IModeleAgendaHote* pclModele, int nIndice, const CDateHeure& clDebut, const CDateHeure& clFin);

  std::atomic<uint32_t> m_nCompte{1};
  IEtatSource* m_pclEtat;
  ISourceEtat* m_pclSource;
  IInfoDataAgenda* m_pclInfoData = nullptr;
  ISourcePosition* m_pclPositionMemorisee = nullptr;
  CDateHeure m_clPremiereDate;
  CDateHeure m_clDerniereDate;
  int m_nNbPeriodes = 0;
  int m_nPeriode = 0;
};
