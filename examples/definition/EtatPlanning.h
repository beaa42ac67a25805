// The week planning of three rooms: a planning report (type 10) over the data file BOOKINGS
// browsed on its key Id, the template block above the body holds the header, the
// body the planning field, whose resources are the rooms, as columns or as rows.
// The page is A4 portrait.
#pragma once
#include "examples/definition/DefinitionEtat.h"

namespace def {

inline constexpr char16_t PLANNING_NOM_COLONNES[] = u"WeekPlanning";
inline constexpr char16_t PLANNING_NOM_LIGNES[] = u"WeekPlanningRows";
inline constexpr char16_t PLANNING_FICHIER[] = u"BOOKINGS";
inline constexpr const char16_t* PLANNING_SALLES[3] = {u"Atelier", u"Bureau", u"Studio"};

// The page: margins and the blocks' and field's places within them (mm).
struct GeometriePlanning {
  static constexpr double MARGE_GAUCHE = 10, MARGE_HAUT = 10;
  static constexpr double HAUTEUR_MODELE = 20;  // the template block, the header's area
  static constexpr double CHAMP_HAUT = 0, CHAMP_GAUCHE = 0, CHAMP_DROITE = 190;
  static constexpr double CHAMP_BAS_COLONNES = 250, CHAMP_BAS_LIGNES = 30;
  static constexpr double LARGEUR_ENTETE = 30;  // the hour column, or the resource names
  static constexpr int PREMIERE_HEURE = 9, DERNIERE_HEURE = 13;
};

// Resources as columns (all three rooms side by side) or as rows (one room a piece), over the
// week (view 1) or the month (view 2) of the first booking.
Etat EtatPlanning(bool bColonnes, uint32_t nVue = 1);

}  // namespace def
