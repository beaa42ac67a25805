/*
 * Builds the planning definition from the constants of GeometriePlanning: a template block without
 * fields, and under it a body whose single field carries the planning settings. The bColonnes flag
 * chooses the report name, field height, orientation and resources per page, which belong
 * together; nVue is stored unchecked.
 */
#include "examples/definition/EtatPlanning.h"

#include <algorithm>
#include <iterator>

namespace def {

Etat EtatPlanning(bool bColonnes, uint32_t nVue) {
  using G = GeometriePlanning;
  Etat e;
  e.nom = bColonnes ? PLANNING_NOM_COLONNES : PLANNING_NOM_LIGNES;
  e.type = 10;   // planning
  e.source = 5;  // data file
  e.nomSource = PLANNING_FICHIER;
  e.rubriqueParcours = u"Id";
  const double geometrie[10] = {297, 210, G::MARGE_GAUCHE, 10, G::MARGE_HAUT, 10, 0, 0, 1, 1};
  std::copy(std::begin(geometrie), std::end(geometrie), std::begin(e.geometrie));
  const double dBas = bColonnes ? G::CHAMP_BAS_COLONNES : G::CHAMP_BAS_LIGNES;
  Bloc modele;
  modele.element.nom = u"Modele";
  modele.element.type = 32;
  modele.element.rect = {0, G::HAUTEUR_MODELE, 0, G::CHAMP_DROITE};
  modele.element.hauteurVariable = 0;
  Bloc corps;
  corps.element.nom = u"Corps";
  corps.element.type = 4;
  // Blocks are placed one below the other here, so the body runs from 20 to 270 mm with columns
  // and from 20 to 50 with rows. The field's own rectangle starts again at 0 inside the body.
  corps.element.rect = {G::HAUTEUR_MODELE, G::HAUTEUR_MODELE + dBas, 0, G::CHAMP_DROITE};
  corps.element.hauteurVariable = 0;
  Champ c;
  c.element.nom = u"PLN";
  c.element.type = 31;
  c.element.rect = {G::CHAMP_HAUT, dBas, G::CHAMP_GAUCHE, G::CHAMP_DROITE};
  c.element.hauteurVariable = 0;
  // the room of a booking feeds its resource (and so its colour)
  c.agenda.textes = {{0, u"Titre"}, {3, u"Debut"}, {4, u"Fin"}, {9, u"Salle"}};
  c.agenda.vue = nVue;
  // Hours become minutes of the day: 9 gives 540 and 13 gives 780.
  c.agenda.premiereMinute = G::PREMIERE_HEURE * 60;
  c.agenda.derniereMinute = G::DERNIERE_HEURE * 60;
  c.agenda.mode = static_cast<uint32_t>(G::LARGEUR_ENTETE * 1000);  // thousandths of a mm
  c.agenda.orientation = bColonnes ? 1 : 0;
  c.agenda.maxParPage = bColonnes ? 3 : 1;
  c.agenda.ressources = {PLANNING_SALLES[0], PLANNING_SALLES[1], PLANNING_SALLES[2]};
  corps.champs = {c};
  e.blocs = {modele, corps};
  return e;
}

}  // namespace def
