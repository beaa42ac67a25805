// Names bound to a report's data source: [:]source[.item]. The fields and the report printers
// both need to know whether a bound name designates the report's own source.
#pragma once
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

bool ETAT_bCommenceParDeuxPoints(const WCHAR* pszTexte);
void ETAT_SupprimeDeuxPointsInitial(CXYString<WCHAR>& sTexte);
bool ETAT_bCommencePar(const CXYString<WCHAR>& sTexte, const WCHAR* pszDebut);
// Whether a bound name ([:]source[.item]) designates the target source.
bool ETAT_bNomDesigne(const WCHAR* pszNom, const WCHAR* pszCible);
