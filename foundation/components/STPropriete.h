// The property table of report objects: for each property number 0 to 115, the accessor pair
// (getter, setter) that reads and writes it on a report object, then the number and a reserved
// word. The host reads and writes properties by number; the report objects dispatch here.
//
// Row n holds the pair of accessor n, except rows 75 and 76, which hold those of 41 (Barre) and
// 40 (Souligne). The report model gives each accessor its pair from its own static initialiser:
// each pair is a small function that calls the object's accessor operation of that number
// through its virtual table, so that overrides are reached. An accessor without its pair yet is
// null. The table does not change after the static initialisers.
#pragma once
#include <array>
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class CObjetAPCodeETA;
class CXError;

// Reads (getter) or writes (setter) one property of the object through the value.
using PFN_ACCESSEUR = BOOL (*)(CObjetAPCodeETA* pclObjet, CAny* pclValeur, CXError* pclErreur);

struct STPropriete {
  PFN_ACCESSEUR pfnGet;
  PFN_ACCESSEUR pfnSet;
  uint32_t nPropriete;
  uint32_t nReserve;
};

inline constexpr uint32_t PROP_NB_PROPRIETES = 116;
using TableProprietes = std::array<STPropriete, PROP_NB_PROPRIETES>;

// The accessors by number with the word that follows bGetProp and bSetProp in their names
// (bGetPropValeur / bSetPropValeur for 0, bGetProp8 / bSetProp8 for 8, ...).
#define PROP_LISTE_ACCESSEURS(F)                                                                             \
  F(0, Valeur) F(1, CadreEntier) F(2, Texte) F(3, Hauteur) F(4, Largeur) F(5, ValeurBrute) F(6, X) F(7, Y)   \
  F(8, 8) F(9, 9) F(10, Visible) F(11, AliasX) F(12, AliasY) F(13, Couleur) F(14, Etat) F(15, Libelle)       \
  F(16, Nom) F(17, 17) F(18, 18) F(19, BorneDebut) F(20, BorneFin) F(21, ZoneMemoire)                        \
  F(22, NbEnregistrementsMax) F(23, NbEnregistrementsImprimes) F(24, NbEnregistrementsLus) F(25, Vue)        \
  F(26, 26) F(27, MargeHaut) F(28, MargeBas) F(29, MargeGauche) F(30, MargeDroite) F(31, LargeurCorps)       \
  F(32, HauteurCorps) F(33, EcartVerticalEtiquettes) F(34, EcartHorizontalEtiquettes)                        \
  F(35, NbEtiquettesEnLargeur) F(36, TaillePolice) F(37, NomPolice) F(38, Gras) F(39, Italique)              \
  F(40, Souligne) F(41, Barre) F(42, SourceDonnees) F(43, Police) F(44, 44) F(45, 45) F(46, 46)              \
  F(47, NbExemplairesEtiquette) F(48, 48) F(49, RubriqueParcours) F(50, XInitial) F(51, YInitial)            \
  F(52, LargeurInitiale) F(53, HauteurInitiale) F(54, LignesSelectionnees) F(55, NbEtiquettesASauter)        \
  F(56, LargeurImprimee) F(57, CadrageHorizontal) F(58, CadrageVertical) F(59, ConnexionODBC5)               \
  F(60, ConnexionODBC3) F(61, ConnexionODBC4) F(62, ConnexionODBC1) F(63, ConnexionODBC2)                    \
  F(64, HauteurPixels) F(65, LargeurPixels) F(66, TexteEtatInterne) F(67, Liaison) F(68, 68) F(69, 69)       \
  F(70, 70) F(71, 71) F(72, 72) F(73, CibleLien) F(74, JeuDeCaracteres) F(77, 77) F(78, 78) F(79, 79)        \
  F(80, 80) F(81, Cadre) F(82, NbCopies) F(83, OptionProjet) F(84, OptionProjetEffective) F(85, 85)          \
  F(86, 86) F(87, 87) F(88, 88) F(89, 89) F(90, 90) F(91, 91) F(92, Plan) F(93, 93) F(94, 94) F(95, 95)      \
  F(96, 96) F(97, 97) F(98, ControleTable) F(99, 99) F(100, 100) F(101, NbPagesEnLargeur) F(102, 102)        \
  F(103, 103) F(104, 104) F(105, ImageFond) F(106, 106) F(107, 107) F(108, 108) F(109, 109) F(110, 110)      \
  F(111, 111) F(112, 112) F(113, 113) F(114, 114) F(115, 115)

// The accessor whose pair row nLigne holds.
constexpr uint32_t PROP_nAccesseur(uint32_t nLigne) {
  return nLigne == 75 ? 41 : nLigne == 76 ? 40 : nLigne;
}
// Whether a number is an accessor of its own (every row but 75 and 76).
constexpr bool PROP_bEstAccesseur(uint32_t nPropriete) {
  return nPropriete < PROP_NB_PROPRIETES && PROP_nAccesseur(nPropriete) == nPropriete;
}

// The table as start-up lays it out: each row with its number, no pair yet.
constexpr TableProprietes PROP_tabProprietesInitiale() {
  TableProprietes tab{};
  for (uint32_t n = 0; n < PROP_NB_PROPRIETES; ++n) tab[n] = STPropriete{nullptr, nullptr, n, 0};
  return tab;
}

extern TableProprietes g_tabProprietes;

// Gives accessor nAccesseur its pair in every row that holds it (41 fills rows 41 and 75, 40
// rows 40 and 76). Refused (FALSE, nothing changed): a number outside 0..115 or that is no
// accessor of its own (75, 76), a null getter or setter.
BOOL PROP_bInstalleAccesseur(TableProprietes& tab, uint32_t nAccesseur, PFN_ACCESSEUR pfnGet, PFN_ACCESSEUR pfnSet);
// The row of a property number, or null outside the table.
const STPropriete* PROP_pGetPropriete(uint32_t nPropriete);
