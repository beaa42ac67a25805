// Print-interface operations of positions, page breaks, margins, lines, rectangles, polygons,
// barcodes, links and images.
#include "print/interface/CInterfPrn.h"

BOOL CInterfPrn::bSetPositionY(double /*dY*/) { return 0; }
BOOL CInterfPrn::bSetPositionX(double /*dX*/) { return 0; }
BOOL CInterfPrn::bPositionneSautPage(int /*nPosition*/) { return 0; }
BOOL CInterfPrn::bSetMarges(double /*dHaut*/, double /*dGauche*/, double /*dBas*/, double /*dDroite*/) { return 0; }
int CInterfPrn::nSetNumeroPage(int /*nValeur*/) { return 0; }
BOOL CInterfPrn::bTraitHorizontal(int /*a*/, int /*b*/, double /*d1*/, double /*d2*/, double /*d3*/) { return 0; }
BOOL CInterfPrn::bTraitVertical(int /*a*/, int /*b*/, double /*d1*/, double /*d2*/, double /*d3*/) { return 0; }
BOOL CInterfPrn::bDessineTrait(int /*a*/, int /*b*/, double /*dX1*/, double /*dY1*/, double /*dX2*/, double /*dY2*/, double /*d*/) { return 0; }
BOOL CInterfPrn::bRectangleTexte(int /*nNuance*/, COLORREF /*nCouleur*/, int /*nStyle*/, int /*nRemplissage*/, double /*dX1*/, double /*dY1*/, double /*dX2*/, double /*dY2*/, double /*dStylo*/) { return 0; }
BOOL CInterfPrn::bImprimeImage(int /*a*/, int /*b*/, int /*c*/, int /*nAffichage*/, double /*dX1*/, double /*dY1*/, double /*dX2*/, double /*dY2*/, double /*dSX1*/, double /*dSY1*/, double /*dSX2*/, double /*dSY2*/) { return 0; }
BOOL CInterfPrn::bImprimeImageMemoire(IVM* /*pclContexte*/, const WCHAR* /*pszNom*/, int /*nAffichage*/, double /*dX1*/, double /*dY1*/, double /*dX2*/, double /*dY2*/, double /*dSX1*/, double /*dSY1*/, double /*dSX2*/, double /*dSY2*/) { return 0; }
BOOL CInterfPrn::bCodeBarre(const WCHAR* /*pszValeur*/, int /*nType*/, int /*e*/, double /*dX1*/, double /*dY1*/, double /*dX2*/, double /*dY2*/) { return 0; }
void CInterfPrn::SetZoneImpression(BOOL /*bDrapeau*/, double* /*pdLargeur*/, double* /*pdHauteur*/, double /*dHaut*/, double /*dGauche*/, double /*dBas*/, double /*dDroite*/) {}
int CInterfPrn::nImprimeLien(const WCHAR* /*pszTexte*/, const WCHAR* /*pszCible*/, int /*nGenre*/, const WCHAR* /*pszTexte3*/) { return 0; }
int CInterfPrn::nImprimeLienEx(const WCHAR* /*pszTexte*/, const WCHAR* /*pszCible*/, int /*nGenre*/, const WCHAR* /*pszTexte3*/, const WCHAR* /*pszTexte4*/) { return 0; }
BOOL CInterfPrn::bRectangleTexteEx(int /*nNuance*/, COLORREF /*nCouleur*/, int /*nStyle*/, int /*nRemplissage*/, double /*dX1*/, double /*dY1*/, double /*dX2*/, double /*dY2*/, double /*dStylo*/, int /*nBordure*/) { return 0; }
void CInterfPrn::SetPositionYEtat(double /*dY*/) {}
void CInterfPrn::SetPositionXEtat(double /*dX*/) {}
BOOL CInterfPrn::bPolygone(const STPointMM* /*pstPoints*/, int /*nPoints*/, int /*a*/, int /*b*/, int /*nStyle*/, int /*d*/, double /*dStylo*/) { return 0; }
void CInterfPrn::SetZoneImpressionEx(BOOL /*bDrapeau*/, double* /*pdLargeur*/, double* /*pdHauteur*/, double /*dHaut*/, double /*dGauche*/, double /*dBas*/, double /*dDroite*/) {}
BOOL CInterfPrn::bGetMarges(double* /*pd1*/, double* /*pd2*/) { return 0; }
BOOL CInterfPrn::bImprimeImageMode(void* /*pObjetImage*/, int /*nAffichage*/, double /*dX1*/, double /*dY1*/, double /*dX2*/, double /*dY2*/, double /*dSX1*/, double /*dSY1*/, double /*dSX2*/, double /*dSY2*/) { return 0; }
BOOL CInterfPrn::bImprimeImageModeEx(void* /*pObjetDessin*/, int /*nAffichage*/, double /*dX1*/, double /*dY1*/, double /*dX2*/, double /*dY2*/, double /*dSX1*/, double /*dSY1*/, double /*dSX2*/, double /*dSY2*/) { return 0; }
