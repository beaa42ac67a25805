// The bookings of the week planning: a few bookings of three rooms in the week of Monday
// 8 January 2024, and the SQLite data file BOOKINGS that holds them (Id, Titre, Debut, Fin,
// Salle; an index on Id).
#pragma once
#include <string>

struct STReservation {
  const char* pszTitre;
  const char* pszDebut;  // "AAAAMMJJHHMMSS"
  const char* pszFin;
  int nSalle;  // in def::PLANNING_SALLES
  int nJour;   // of the week, from Monday 0
  int nHeure, nMinute;
};

inline constexpr STReservation PLANNING_RESERVATIONS[] = {
    {"Montage", "20240108090000", "20240108120000", 0, 0, 9, 0},
    {"Revue", "20240110110000", "20240110130000", 1, 2, 11, 0},
    {"Prise", "20240112100000", "20240112123000", 2, 4, 10, 0},
};
inline constexpr char PLANNING_LUNDI[] = "20240108";

// Writes the bookings into a new file at the path; false with the reason in *psErreur.
bool PLANNING_bEcritBase(const std::string& sChemin, std::string* psErreur);
