// The overlap layout of the appointments of one piece of an agenda or planning field, and the
// order the builders take them in.
#pragma once
#include <vector>

#include "foundation/dates/CDuree.h"

class CRendezVousAgenda;

enum eMODESUPERPOSITION { SUPERPOSITION_TOUS = 0, SUPERPOSITION_JOURNEES = 1, SUPERPOSITION_HORAIRES = 2 };

// Grouping text (case ignored), then start.
int AGENDA_nCompareRendezVous(CRendezVousAgenda* a, CRendezVousAgenda* b);
// All day by its flag, or stored from 00:00 to 00:00 of one date.
bool AGENDA_bJourneeEntiere(CRendezVousAgenda* pcl);
// Sorts the table and gives the appointments the mode selects their overlap words: columns of
// overlapping appointments within each group, or (bParJour) a line per appointment of each day.
// Only the selected appointments are reset, so that a second pass keeps the first one's layout.
void AGENDA_CalculeSuperpositions(std::vector<CRendezVousAgenda*>& tab, int nMode, bool bParJour, const CDuree& clMarge);
// The month view's layout: the appointments that start on one day get lines 0, 1, 2, ... and all
// carry the last line as their count, whatever their group.
void AGENDA_SuperpositionsParJour(std::vector<CRendezVousAgenda*>& tab);
