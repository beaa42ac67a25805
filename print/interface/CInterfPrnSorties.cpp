// Print-interface operations of printers, settings, destinations, PDF options, fonts and page
// formats.
#include "print/interface/CInterfPrn.h"

BOOL CInterfPrn::bSetParametre(const WCHAR* /*pszParametre*/) { return 0; }
BOOL CInterfPrn::bParametreImprimante() { return 0; }
BOOL CInterfPrn::bSelectionneImprimante(const WCHAR* /*pszImprimante*/, int /*nDrapeau*/) { return 0; }
BOOL CInterfPrn::bConfigureImprimante(int /*nMode*/) { return 0; }
BOOL CInterfPrn::bSetIdentifiantImprimante(int /*nValeur*/) { return 0; }
BOOL CInterfPrn::bReglageImprimanteBool(int /*nValeur*/) { return 0; }
BOOL CInterfPrn::bLitInfoImprimante(WCHAR* /*pszTampon*/, int /*nTaille*/, int /*nQuoi*/) { return 0; }
BOOL CInterfPrn::bReinitialise() { return 0; }
int CInterfPrn::nReglageSortie(int /*a*/, int /*b*/, BOOL /*bImprimante*/) { return 0; }
BOOL CInterfPrn::bChoisitDestination(IVM* /*pclContexte*/, int /*nCode*/, const WCHAR* /*pszNom*/) { return 0; }
BOOL CInterfPrn::bSelectPolice(int /*nIdPolice*/) { return 0; }
int CInterfPrn::nCreePolice(int /*nIdPolice*/, int /*nTaille*/, int /*a*/, int /*b*/, int /*c*/, int /*d*/) { return 0; }
int CInterfPrn::nCreePoliceNom(int /*nIdPolice*/, int /*nTaille*/, int /*nAttribut*/, const WCHAR* /*pszNom*/, int /*a*/, int /*b*/) { return 0; }
int CInterfPrn::nCreePoliceSurface(int /*nIdPolice*/, int /*a*/, const WCHAR* /*pszNom*/, int /*b*/, int /*c*/, int /*d*/) { return 0; }
void CInterfPrn::vSetModeInfoDC(int /*nValeur*/) {}
int CInterfPrn::nGetPoliceCourante() { return 0; }
BOOL CInterfPrn::bListeImprimantes(WCHAR* /*pszTampon*/, int /*nTaille*/, int /*nMode*/) { return 0; }
int CInterfPrn::nGetValeurJob() { return 0; }
BOOL CInterfPrn::bSetParametreDefaut(const WCHAR* /*pszParametre*/) { return 0; }
int CInterfPrn::nCreePoliceNomEx(int /*nIdPolice*/, int /*nTaille*/, int /*nAttribut*/, const WCHAR* /*pszNom*/, int /*a*/, int /*b*/, int /*nDernier*/) { return 0; }
int CInterfPrn::nChoisitDestinationNonGereeEx() { return 0; }
int CInterfPrn::nChoisitDestinationNonGeree() { return 0; }
BOOL CInterfPrn::bOptionsPDFSimple(DWORD /*dwOptions*/, const WCHAR* /*pszTexte*/) { return 0; }
BOOL CInterfPrn::bOptionsPDFUtilisateur(DWORD /*dwOptions*/, const WCHAR* /*pszTexte*/, int /*nNombre*/) { return 0; }
BOOL CInterfPrn::bChoisitDestinationEx(IVM* /*pclContexte*/, int /*nIdAppelant*/, int /*nCode*/, const WCHAR* /*pszNom*/) { return 0; }
void CInterfPrn::vActualiseInfoDC() {}
BOOL CInterfPrn::bOptionsPDF(DWORD /*dwOptions*/, const char* /*pszTexte1*/, const char* /*pszTexte2*/, int /*nNombre*/) { return 0; }
BOOL CInterfPrn::bGetProprieteFormatPage(CAny* /*pclValeur*/, int /*nPropriete*/) { return 0; }
int CInterfPrn::nProprieteFormatPage(int /*nPropriete*/, const CAny* /*pclValeur*/) { return 0; }
int CInterfPrn::nProprieteFormatPageChaine(int /*nPropriete*/, const WCHAR* /*pszTexte*/) { return 0; }
int CInterfPrn::nProprieteFormatPageEntier(int /*nPropriete*/, int /*nValeur*/) { return 0; }
void CInterfPrn::vSelectionneImprimanteEnAttente() {}
BOOL CInterfPrn::bGetNomImprimante(WCHAR* /*pszNom*/, int /*nTaille*/) { return 0; }
BOOL CInterfPrn::bOptionsPDFDefaut() { return 0; }
BOOL CInterfPrn::bOptionPDF40() { return 0; }
BOOL CInterfPrn::bIndicateurJob() { return 0; }
int CInterfPrn::nSetProprieteFormatPage(int /*nPropriete*/, const CAny* /*pclValeur*/, int /*nDrapeau*/) { return 0; }
int CInterfPrn::nSetProprieteFormatPageChaine(int /*nPropriete*/, const WCHAR* /*pszTexte*/, int /*nDrapeau*/) { return 0; }
int CInterfPrn::nSetProprieteFormatPageEntier(int /*nPropriete*/, int /*nValeur*/, int /*nDrapeau*/) { return 0; }
IFormatPage* CInterfPrn::pCreeFormatPage(int /*a*/, int /*b*/, int /*nOrientation*/) { return 0; }
int CInterfPrn::nSetProprieteFormatPageDefaut(int /*nPropriete*/, int /*nDrapeau*/) { return 0; }
