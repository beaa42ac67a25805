// One appointment as the agenda builders and the agenda source handle it: the date logic of an
// agenda appointment with what the host's control gives of it (title, description, colour,
// resource), counted. A repeated appointment of the control is handed out as its occurrences.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "foundation/agenda/CEvenementAgenda.h"
#include "foundation/recurrence/RECURAgenda.h"
#include "platform/vm/api/IAgendaHote.h"
#include "platform/win/WinTypes.h"

class CRendezVousAgenda final : public CEvenementAgenda {
 public:
  static constexpr COLORREF COULEUR_DEFAUT = 0xFF000001;  // the colour of its category

  CRendezVousAgenda() = default;
  uint32_t AddRef() { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release();

  CXYStringW m_sTitre;
  CXYStringW m_sContenu;
  CXYStringW m_sRessource;
  CXYStringW m_sNomImage;
  COLORREF m_nCouleur = COULEUR_DEFAUT;
  COLORREF m_nCouleurAvancement = COULEUR_DEFAUT;
  int m_nIndiceHote = -1;  // its place among the control's appointments
  STRecurrenceAgenda m_stRecurrence = STRecurrenceAgenda();

  CEvenementAgenda* pclGetReference() override { return m_pclReference; }
  // The appointment it stands for (one reference taken), null for none.
  void SetReference(CRendezVousAgenda* pcl);

 private:
  ~CRendezVousAgenda() override;
  CRendezVousAgenda* m_pclReference = nullptr;
  std::atomic<uint32_t> m_nCompte{1};
};

// The library's appointment of the control's record (its repetition kept, not applied), with
// one reference for the caller.
CRendezVousAgenda* AGENDA_pclCreeRendezVous(const STRendezVousHote& st, int nIndice);

// The appointment of the record as it meets the period [start, end]: itself, or each of its
// occurrences when it repeats; nothing when it does not meet it.
void AGENDA_Occurrences(const STRendezVousHote& st, int nIndice, const CDateHeure& clDebut, const CDateHeure& clFin,
                        std::vector<CRendezVousAgenda*>& tabSortie);

// The control's appointments that meet the period [start, end], each repeated one as every
// occurrence of it that meets the period; only those of the resource when one is given. The
// caller owns one reference on each.
void AGENDA_RendezVousPeriode(IModeleAgendaHote* pclModele, const CDateHeure& clDebut, const CDateHeure& clFin,
                              const WCHAR* pszRessource, std::vector<CRendezVousAgenda*>& tabSortie);
