// The builders of agenda and planning fields: a body builder lays out the grid and the
// appointments of a period, a header builder the titles above it. The builders are report
// printing's; the field holds them through this interface and has them made by the maker that
// report printing installs at start-up.
#pragma once
#include <cstdint>

#include "foundation/dates/CDateHeure.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CChampAgendaEtat;
class CEtatExe;
class IPrnElement;
class IProxyPoliceTexte;

// What one build is given: the font proxy and the language object of the run, whether the
// period was already handled, the period, and for a planning the resource it shows.
struct STParamConstructionAgenda {
  IProxyPoliceTexte* pclProxyPolice = nullptr;
  void* pclLangue = nullptr;
  BOOL bTraite = FALSE;
  CDateHeure clDebut;
  CDateHeure clFin;
  BOOL bAvecRessource = FALSE;
  CXYStringW sRessource;
  int nIndiceRessource = -1;
  // The printed block the field's element goes into, when the caller knows it.
  IPrnElement* pclBlocImprime = nullptr;
};

class IConstructeurChampPRN {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Takes the run's font proxy and language object and computes the layout; 0 on failure.
  virtual BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) = 0;
  // Rebuilds first when asked to, then lays the next piece into the output block (made when
  // the pointer is null).
  virtual BOOL bReconstruitSiDemande(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) = 0;
  virtual void DemandeReconstruction() = 0;

 protected:
  ~IConstructeurChampPRN() = default;
};

class IFabriqueConstructeursAgenda {
 public:
  // The body builder for the field, with one reference for the caller, and its header builder
  // (null when the view has none) into *ppclEntete; null when the view has no builders.
  virtual IConstructeurChampPRN* pclCreeConstructeurs(CChampAgendaEtat* pclChamp, IConstructeurChampPRN** ppclEntete) = 0;
  // A font proxy on the report's print run, with one reference for the caller; null without a run.
  virtual IProxyPoliceTexte* pclCreeProxyPolice(CEtatExe* pclEtat) = 0;

 protected:
  ~IFabriqueConstructeursAgenda() = default;
};

// The installed maker, or null; set once by the static initialisers.
IFabriqueConstructeursAgenda* AGENDA_pclGetFabriqueConstructeurs();
void AGENDA_InstalleFabriqueConstructeurs(IFabriqueConstructeursAgenda* pclFabrique);
