// PLACEHOLDER — to be deleted when the real field-value operations (CImprimeEtatValeurs.cpp,
// CImprimeEtatTextes.cpp) come in from main. Never lands on main.
#include "report/printing/printers/CImprimeEtat.h"

void CImprimeEtat::MetAJourTousChampsCalcules() {}
void CImprimeEtat::PreCalculeCalculs() {}
void CImprimeEtat::PrepareChampsBloc(CBlocExe*) {}
void CImprimeEtat::MetAJourChampsCalcules(CBlocExe*) {}
void CImprimeEtat::PrepareValeursChampsBloc(CBlocExe*) {}
void CImprimeEtat::PrepareChampImage(CChampExe*) {}
void CImprimeEtat::MetAJourCalculs(CBlocExe*) {}
void CImprimeEtat::AjouteCalculEnregistrement(CCalcul*) {}
void CImprimeEtat::FormateValeurChamp(CChampExe*, BOOL) {}
double CImprimeEtat::dGetHauteurChampNecessaire(CChampExe*) { return 0.0; }
double CImprimeEtat::dGetHauteurBlocNecessaire(CBlocExe*) { return 0.0; }
