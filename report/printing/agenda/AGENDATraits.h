// What every agenda and planning builder does with the style's colours and an element's frame:
// whether a colour is set, and hairlines on chosen sides.
#pragma once
#include "platform/win/WinGdi.h"
#include "platform/win/WinTypes.h"

class CConstructeurChampPRNBase;
class CMasque;
class CPrnChamp;
class CPrnElement;
class IPrnElement;
struct CRectBloc;

// Bits of the sides in an element's visible-border mask.
inline constexpr int AGENDA_BORD_HAUT = 1, AGENDA_BORD_BAS = 2, AGENDA_BORD_GAUCHE = 4, AGENDA_BORD_DROIT = 8;

// 1 for the style's "no colour" values (0xFF000000 and -1).
BOOL AGENDA_bCouleurTransparente(COLORREF nCouleur);
// Makes the sides of the mask visible, each a plain line of the colour and width (mm).
void AGENDA_TraceBordures(CPrnElement* pclElement, int nMasque, COLORREF nCouleur, double dEpaisseur);
// A label (element type 14) of the builder, with no background; the caller appends it.
CPrnChamp* AGENDA_pclCreeLibelle(CConstructeurChampPRNBase& clConstructeur, IPrnElement* pclBloc, const CRectBloc& rect,
                                 const WCHAR* pszTexte, int nPolice, int nCadrageH, int nCadrageV);
// Hands the run's language object (an IInfoLangueHote, or null) to the mask, which keeps a
// reference of its own.
void AGENDA_DonneLangue(CMasque* pclMasque, void* pclLangue);
