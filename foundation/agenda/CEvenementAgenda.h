// The date logic of one appointment of an agenda or a planning: its real bounds (duration,
// recurrence, all day), the bounds it is shown with on a time grid and within the visible days
// and hours, the overlap test against a period, the words that place overlapping appointments
// side by side, and its category. The report layers create and fill appointments.
#pragma once
#include <cstdint>

#include "foundation/dates/CDateHeure.h"
#include "foundation/dates/CDuree.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

struct STRecurrenceAgenda;

// Computes an appointment's end from its start, its duration, the duration kind and its numeric
// category; given by the caller for duration kinds other than 0 and 1.
class ICalculFin {
 public:
  virtual BOOL bCalculeFin(const CDateHeure& clDebut, int64_t* pnDuree, int nGenreDuree, int nCategorie,
                           CDateHeure* pclFin) = 0;

 protected:
  ~ICalculFin() = default;
};

// Flags of bChevauche.
inline constexpr uint32_t AGENDA_CHEVAUCHE_DEPUIS_DEBUT = 4;  // test against the stored start and end
inline constexpr uint32_t AGENDA_CHEVAUCHE_FIN_CALCULEE = 32;  // with 4: the computed end

enum eGENREDUREE : int { DUREE_AUCUNE = 0, DUREE_FIXE = 1 };

class CEvenementAgenda {
 public:
  CEvenementAgenda() = default;
  virtual ~CEvenementAgenda() = default;

  // The real bounds: the stored ones, the end from the duration (or the end calculator), the
  // occurrence of a custom recurrence, and the whole day for an all-day appointment.
  void GetBornes(CDateHeure* pclDebut, CDateHeure* pclFin, ICalculFin* pclCalcul);
  CDateHeure* pGetDebut();
  CDateHeure* pGetFin(ICalculFin* pclCalcul);
  // Bounds for a time grid whose step is clPas.
  void GetBornesAffichage(CDateHeure* pclDebut, CDateHeure* pclFin, const CDuree& clPas, ICalculFin* pclCalcul);
  // Display bounds kept within the visible days and the visible hours of each day.
  void GetBornesVisibles(CDateHeure* pclDebut, CDateHeure* pclFin, const CDuree& clPas, CDateHeure& clPremiereHeure,
                         CDateHeure& clDerniereHeure, CDateHeure& clPremierJour, CDateHeure& clDernierJour,
                         ICalculFin* pclCalcul);
  BOOL bChevauche(const CDateHeure& clDebutPeriode, const CDateHeure& clFinPeriode, uint32_t nDrapeaux,
                  ICalculFin* pclCalcul);
  // Whether the recurrence has an occurrence from clDepuis and before clJusqua.
  BOOL nCalculeRecurrence(const CDateHeure& clDepuis, const CDateHeure& clJusqua);

  // The appointment this one stands for (an occurrence, its series), or null; not counted.
  virtual CEvenementAgenda* pclGetReference() { return nullptr; }

  void RAZSuperposition();
  void SetNbSuperposes(int nNombre) { m_nNbSuperposes = nNombre; }
  void SetSuperposition(int nRang, int nNombre, int nEtendue);
  void SetColonneSuperposition(int nColonne, int nNombre);

  // Categories compare by their delimited part when they have one, ignoring case and accents.
  BOOL bCategorieEgale(const WCHAR* pszCategorie) const;
  // 0 for no category, -1 when it does not start with a digit, else its leading number.
  int nCategorieNumerique() const;

  // --- what the report layers fill ---------------------------------------------------------------
  CDateHeure m_clDebut;
  CDateHeure m_clFin;
  STRecurrenceAgenda* m_pstRecurrence = nullptr;
  CXYStringW m_sCategorie;
  BOOL m_bJourneeEntiere = FALSE;
  CDateHeure m_clDebutCalcule;  // filled by pGetDebut and pGetFin
  CDateHeure m_clFinCalculee;
  int m_nRang = 0;  // the overlap layout
  int m_nNbSuperposes = 0;
  int m_nEtendue = 1;
  int m_nColonne = 0;
  int64_t m_nDuree = 0;  // milliseconds
  int m_nGenreDuree = DUREE_AUCUNE;
  BOOL m_bPonctuel = FALSE;  // the end is the start
  CDateHeure m_clFinMinimale;  // empty when unused

 protected:
  // Whether the occurrence is already set and must not be searched.
  virtual BOOL bOccurrenceResolue(int, const STRecurrenceAgenda*) { return FALSE; }
  // Whether the end is simply start + duration, whatever the duration kind.
  virtual BOOL bFinParDuree(int) { return FALSE; }

 private:
  // The end moved by the stored length of the appointment (after a recurrence moved the start).
  void __AjusteDuree(CDateHeure* pclFin) const;
};
