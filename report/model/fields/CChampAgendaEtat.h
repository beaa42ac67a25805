// The agenda field (element type 30): prints a calendar view of the appointments of one period
// through the builders report printing makes for it; the field owns the agenda data of its
// control and moves the period on after each build.
#pragma once
#include <cstdint>

#include "report/model/fields/CChampExe.h"

class CBlocEnvoyeEventHandler;
class CDateHeure;
class IConstructeurChampPRN;
class IInfoDataAgenda;
class IProxyPoliceTexte;
class ITypeAgendaHote;
struct STParamConstructionAgenda;

inline constexpr uint32_t ERR_AGENDA_SANS_ELEMENT = 210129;
inline constexpr uint32_t ERR_AGENDA_INDICE_HORS_BORNES = 210113;
inline constexpr uint32_t ERR_PLANNING_SANS_AGENDA = 210130;
inline constexpr uint32_t ERR_PLANNING_ELEMENT_INCONNU = 210131;

class CChampAgendaEtat : public CChampExe {
 public:
  // The element type of the template block of agenda and planning elements.
  static constexpr int TYPE_BLOC_AGENDA = 32;

  CChampAgendaEtat(CEtatExe* pclEtat, CBlocExe* pclBloc);
  ~CChampAgendaEtat() override;

  void InitApresCreation() override;
  // The report's first block of type 32, null when none.
  virtual CBlocExe* pclGetBlocAgenda();
  // The control type of the field's kind, with one reference for the caller; null without one.
  virtual ITypeAgendaHote* pclGetTypeControle();
  // The header builder with one reference for the caller, once the builders are ready.
  virtual IConstructeurChampPRN* pclGetConstructeurEntete(STParamConstructionAgenda* pstParam);
  // The current period into the parameters.
  virtual void RemplitEvenement(STParamConstructionAgenda* pstParam);
  // Builds the element of the current period, then moves the period on.
  virtual IPrnElement* CreeElementsImpression(STParamConstructionAgenda* pstParam);

  // The agenda data, not counted; null before InitApresCreation.
  IInfoDataAgenda* pclGetInfoData() const { return m_pclInfoData; }
  IConstructeurChampPRN* pclGetConstructeur() const { return m_pclConstructeur; }

  // --- replaced operations ---------------------------------------------------------------------------
  int nGetFamille() override { return 3; }
  // The appointment of that number (from 1), as an object of the control's type.
  BOOL bGetElementIndice(CAny* pclValeur, CXError* pclErreur) override;
  uintptr_t nOperationAgenda() override;
  BOOL bGetPropValeur(CAny*, CXError* pclErreur) override { return bRefuse(pclErreur); }
  BOOL bSetPropValeur(CAny*, CXError* pclErreur) override { return bRefuse(pclErreur); }
  BOOL bSetPropHauteur(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetProp86(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetProp86(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetProp87(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetProp88(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetProp89(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetProp89(CAny* pclValeur, CXError* pclErreur) override;
  // 90, 91: the style's fonts of parts 2 and 3, with their colours.
  BOOL bGetProp90(CAny* pclValeur, CXError*) override { return __bGetPoliceStyle(2, pclValeur); }
  BOOL bSetProp90(CAny* pclValeur, CXError* pclErreur) override { return __bSetPoliceStyle(2, pclValeur, pclErreur); }
  BOOL bGetProp91(CAny* pclValeur, CXError*) override { return __bGetPoliceStyle(3, pclValeur); }
  BOOL bSetProp91(CAny* pclValeur, CXError* pclErreur) override { return __bSetPoliceStyle(3, pclValeur, pclErreur); }
  void ReinitialisePourImpression() override;
  IPrnElement* CreeElementsImpression(int nMot) override;
  // The same, knowing the printed block the element goes into (a planning waits for it to be sent).
  IPrnElement* CreeElementsImpressionDansBloc(int nMot, IPrnElement* pclBloc) override;
  BOOL LitPartieClasse(CZVBuffer* pclBuffer, uint32_t nSousVersion) override;
  void EcritPartieClasse(CZVBuffer* pclBuffer) override;

 protected:
  // Makes the builders once per print and builds them with the run's font proxy; FALSE when
  // there is none or a build fails.
  virtual BOOL bPrepareConstructeurs(STParamConstructionAgenda* pstParam);
  void LibereConstructeurs();
  // The bounds of the control's current period.
  void GetPeriode(CDateHeure* pclDebut, CDateHeure* pclFin);
  // Moves the control's current period one step on.
  void AvancePeriode();
  // The value becomes an object of the control's type bound to the model's element.
  BOOL bRenvoieElement(CAny* pclValeur, int nGenre, int nIndice);

  IConstructeurChampPRN* m_pclConstructeur = nullptr;
  IConstructeurChampPRN* m_pclConstructeurEntete = nullptr;
  IInfoDataAgenda* m_pclInfoData = nullptr;

 private:
  BOOL __bGetPoliceStyle(int nPartie, CAny* pclValeur);
  BOOL __bSetPoliceStyle(int nPartie, CAny* pclValeur, CXError* pclErreur);
};

// The planning field (element type 31): the agenda's period against resources, as rows or as
// columns; a block prints again for the next resources until they are exhausted.
class CChampPlanningEtat : public CChampAgendaEtat {
 public:
  CChampPlanningEtat(CEtatExe* pclEtat, CBlocExe* pclBloc) : CChampAgendaEtat(pclEtat, pclBloc) {}
  ~CChampPlanningEtat() override;
  void ReinitialisePourImpression() override;

  ITypeAgendaHote* pclGetTypeControle() override;
  // A number is an appointment's; any other value names a resource.
  BOOL bGetElementIndice(CAny* pclValeur, CXError* pclErreur) override;
  void RemplitEvenement(STParamConstructionAgenda* pstParam) override;
  IPrnElement* CreeElementsImpression(STParamConstructionAgenda* pstParam) override;
  // The resources to show next: the index moves by a page of them (columns) or by one (rows);
  // past the last the block is flagged as printed for the period.
  void MajDepuisControle(STParamConstructionAgenda* pstParam);
  // Back to the first resource of the following period, once the flagged block was sent.
  void SurBlocEnvoye();
  int nGetRessourceCourante() const { return m_nRessourceCourante; }
  // 1: resources as columns.
  int nGetOrientation();
  CBlocEnvoyeEventHandler* pclGetGestionnaireBlocEnvoye() const { return m_pclGestionnaire; }

 protected:
  // The base's, then once per print the handler of the printer's sent blocks.
  BOOL bPrepareConstructeurs(STParamConstructionAgenda* pstParam) override;

 private:
  void __LibereGestionnaire();
  int m_nRessourceCourante = 0;
  CBlocEnvoyeEventHandler* m_pclGestionnaire = nullptr;
};

// Has the field's header builder lay the header of the current period (and resource) into the
// output block, made when *ppclBloc is null; FALSE when the view has no header or it failed.
BOOL AGENDA_RemplitEvenement(CChampAgendaEtat* pclChamp, IPrnElement** ppclBloc, IProxyPoliceTexte* pclProxyPolice,
                             void* pclLangue);

// The first agenda or planning field of the report's first block of the type, null when none.
CChampAgendaEtat* ETAT_pclChercheChampAgenda(CEtatExe* pclEtat, int nTypeBloc);
