// Print-interface operations of text printing and measures.
#include "print/interface/CInterfPrn.h"

double CInterfPrn::dGetLargeurUtile(int /*nIdPolice*/) { return 0.0; }
double CInterfPrn::dGetHauteurUtile(int /*nIdPolice*/) { return 0.0; }
double CInterfPrn::dUniteVersMm(int /*nAxe*/, int /*nValeur*/) { return 0.0; }
int CInterfPrn::nMmVersUnite(int /*nAxe*/, double /*dLongueur*/) { return 0; }
double CInterfPrn::dMesureElementDefaut(const WCHAR* /*pszTexte*/, int /*nIdPolice*/) { return 0.0; }
double CInterfPrn::dMesureElement(const WCHAR* /*pszTexte*/, int /*nIdPolice*/) { return 0.0; }
double CInterfPrn::dMesureTexteRicheLargeurDefaut(const WCHAR* /*pszTexte*/, int /*nLongueur*/, int /*nIdPolice*/, double /*dLargeur*/) { return 0.0; }
double CInterfPrn::dMesureTexteSimple(const WCHAR* /*pszTexte*/) { return 0.0; }
double CInterfPrn::dMesureTexteRiche(const WCHAR* /*pszTexte*/, int /*nLongueur*/, int /*nIdPolice*/, double /*dLargeur*/) { return 0.0; }
BOOL CInterfPrn::bImprimeTexteMultiligne(const WCHAR* /*pszTexte*/, BOOL /*bDrapeau*/, BOOL /*bMultiligne*/) { return 0; }
BOOL CInterfPrn::bImprimeTexteZone(const WCHAR* /*pszTexte*/, double /*dX1*/, double /*dY1*/, double /*dX2*/, double /*dY2*/, DWORD /*dwAlignement*/, int /*nPremier*/, int /*nDernier*/) { return 0; }
double CInterfPrn::dMesureTexteX(IVM* /*pclContexte*/, const WCHAR* /*pszTexte*/) { return 0.0; }
double CInterfPrn::dMesureTexteY(IVM* /*pclContexte*/, const WCHAR* /*pszTexte*/) { return 0.0; }
double CInterfPrn::dGetDecalageY() { return 0.0; }
double CInterfPrn::dGetDecalageX() { return 0.0; }
double CInterfPrn::dGetHauteurPage() { return 0.0; }
double CInterfPrn::dGetLargeurPage() { return 0.0; }
double CInterfPrn::dMesureTexteRicheLargeurEx(const WCHAR* /*pszTexte*/, int /*nLongueur*/, int /*nIdPolice*/, double /*dLargeur*/, int /*nLangue*/) { return 0.0; }
double CInterfPrn::dMesureElementEx(const WCHAR* /*pszTexte*/, int /*nIdPolice*/, int /*nLangue*/, int /*nDrapeau*/) { return 0.0; }
double CInterfPrn::dMesureHTML(const char* /*pszTexte*/, int /*nIdPolice*/, double /*dLargeur*/) { return 0.0; }
double CInterfPrn::dMesureContenuExDefaut() { return 0.0; }
double CInterfPrn::dMesureContenu(const CContenuHTML* /*pclContenu*/) { return 0.0; }
double CInterfPrn::dMesureContenuEx() { return 0.0; }
double CInterfPrn::dMesureTexteRicheLargeur(const WCHAR* /*pszTexte*/, int /*nLongueur*/, int /*nIdPolice*/, double /*dLargeur*/, int /*nGenre*/) { return 0.0; }
