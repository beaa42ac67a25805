// Puts appointments that overlap in time side by side: open columns, each with the extent of
// the appointments placed in it; closing a column gives each of its appointments its rank (the
// column), the number of columns of its group less one, and how many columns it spans.
#pragma once
#include <vector>

#include "foundation/dates/CDateHeure.h"
#include "foundation/dates/CDuree.h"

class CEvenementAgenda;

class CTabEveAgEnSuperpositionEtat {
 public:
  struct CColonneEveEtat {
    CDateHeure m_dhDebut;
    CDateHeure m_dhFin;
    std::vector<CEvenementAgenda*> m_tabEvenements;  // not owned
  };

  // The number of columns when the last one ends after the appointment's start; else the lowest
  // index from which every column ends at or before it (0 without columns).
  int nPremiereColonneLibre(CEvenementAgenda* pclEvenement) const;
  // The column the appointment goes to: the highest column below the free ones that ends at or
  // before its start, else the first free one.
  int nChercheColonne(CEvenementAgenda* pclEvenement) const;
  // Appends to the column (a new one when the index is the number of columns), widening it to the
  // appointment's display bounds on a grid of the step.
  void AjouteEvenement(CEvenementAgenda* pclEvenement, int nColonne, const CDuree& clPas);
  // Closes the columns from the last down to the first index; from 0 the maximum restarts.
  void FermeColonnes(int nPremiere);
  void Reinitialise();
  int nGetNbColonnes() const { return static_cast<int>(m_tabColonnes.size()); }
  int nGetMaxColonnes() const { return m_nMaxColonnes; }

 private:
  std::vector<CColonneEveEtat> m_tabColonnes;
  int m_nMaxColonnes = 0;
};
