// Print-interface operations of printers, settings, destinations, PDF options, fonts and page
// formats: each forwards to the current job.
#include <algorithm>

#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "outputs/paper/CFormatPage.h"
#include "print/interface/CInterfPrn.h"

namespace {

// The host kind that keeps its own printer settings and configuration.
constexpr uint32_t HOTE_REGLAGES_PROPRES = 30;
// Sent as nDrapeau by the three property setters that take no flag of their own, so the job then
// gets -1 both as the flag and as the last argument.
constexpr int DRAPEAU_FORMAT_DEFAUT = -1;

}  // namespace

// --- printer and settings ------------------------------------------------------------------------

BOOL CInterfPrn::bSetParametre(const WCHAR* pszParametre) { return pJob()->bSetParametre(pszParametre, FALSE); }
// Differs from bSetParametre only in the TRUE handed to the job as second argument.
BOOL CInterfPrn::bSetParametreDefaut(const WCHAR* pszParametre) { return pJob()->bSetParametre(pszParametre, TRUE); }

BOOL CInterfPrn::bParametreImprimante() {
  // For host kind 30 the test stops at the left side: the answer is TRUE and the job is not even
  // fetched.
  return g_nTypeHote == HOTE_REGLAGES_PROPRES || pJob()->bParametreImprimante();
}

BOOL CInterfPrn::bSelectionneImprimante(const WCHAR* pszImprimante, int nDrapeau) {
  return pJob()->bSelectionneImprimante(pszImprimante, nDrapeau, FALSE, TRUE);
}

BOOL CInterfPrn::bConfigureImprimante(int nMode) {
  // As in bParametreImprimante, host kind 30 answers TRUE at once and nMode is then not used. A
  // TRUE here therefore does not prove that the job configured anything.
  return g_nTypeHote == HOTE_REGLAGES_PROPRES || pJob()->bConfigureImprimante(nMode);
}

BOOL CInterfPrn::bSetIdentifiantImprimante(int nValeur) { return pJob()->bSetIdentifiantImprimante(nValeur); }
BOOL CInterfPrn::bReglageImprimanteBool(int nValeur) { return pJob()->bReglageImprimanteBool(nValeur, TRUE); }
BOOL CInterfPrn::bLitInfoImprimante(WCHAR* pszTampon, int nTaille, int nQuoi) {
  return pJob()->bLitInfoImprimante(pszTampon, nTaille, nQuoi);
}

BOOL CInterfPrn::bReinitialise() {
  // The job's result is not passed on; the caller reads TRUE whatever the job answered.
  pJob()->bReinitialise(TRUE, TRUE);
  return TRUE;
}

int CInterfPrn::nReglageSortie(int a, int b, BOOL bImprimante) { return pJob()->nReglageSortie(a, b, bImprimante); }
void CInterfPrn::vSetModeInfoDC(int nValeur) { pJob()->vSetModeInfoDC(nValeur); }
BOOL CInterfPrn::bListeImprimantes(WCHAR* pszTampon, int nTaille, int nQuoi, int nPartie, int nMode) {
  return pJob()->bListeImprimantes(pszTampon, nTaille, nQuoi, nPartie, nMode);
}
// A run stops after the last page the calling code gave the job; the job's own default is no
// limit, or a long report would lose its pages past it without a word.
int CInterfPrn::nGetValeurJob() { return pJob()->nGetValeurJobDonnee(); }
void CInterfPrn::vActualiseInfoDC() { pJob()->vActualiseInfoDC(); }
void CInterfPrn::vSelectionneImprimanteEnAttente() { pJob()->vSelectionneImprimanteEnAttente(); }
BOOL CInterfPrn::bGetNomImprimante(WCHAR* pszNom, int nTaille) { return pJob()->bGetNomImprimante(pszNom, nTaille); }
BOOL CInterfPrn::bIndicateurJob() { return pJob()->bIndicateurJob(); }

// --- destinations ----------------------------------------------------------------------------------

// The five integers the language passes have no reader in this library's outputs.
BOOL CInterfPrn::bChoisitDestination(IVM* pclContexte, int nCode, const WCHAR* pszNom, int /*nValeur*/, int /*a*/,
                                     int /*b*/, int /*c*/, int /*d*/) {
  CPrint* pclJob = pJob();
  // The context goes to the job before the destination is chosen, so that the choice already runs
  // with the caller's VM. The job is fetched once so that both calls reach the same one.
  pclJob->SetObjetVM(pclContexte);
  return pclJob->bChoisitDestination(nCode, pszNom);
}

BOOL CInterfPrn::bChoisitDestinationEx(IVM* pclContexte, int nIdAppelant, int nCode, const WCHAR* pszNom) {
  // The caller's identifier and context must be set first, since the job's call below receives
  // neither of them.
  SetContexteAppel(nIdAppelant, pclContexte);
  return pJob()->bChoisitDestination(nCode, pszNom);
}


// --- PDF options ------------------------------------------------------------------------------------

BOOL CInterfPrn::bOptionsPDF(DWORD dwOptions, const char* pszTexte1, const char* pszTexte2, int nNombre) {
  return pJob()->bOptionsPDF(dwOptions, pszTexte1, pszTexte2, nNombre);
}

// The shorter bOptionsPDFSimple comes through here, and this method goes on through bOptionsPDF,
// so both Unicode entries share one conversion and one clearing of the converted text.
BOOL CInterfPrn::bOptionsPDFUtilisateur(DWORD dwOptions, const WCHAR* pszTexte, int nNombre) {
  // the text travels as 8-bit text, as the host's own PDF functions give it
  CXYString<char> clTexte;
  // A null text is converted as an empty one. The target is code page 1252, so characters outside
  // it cannot reach the job unchanged.
  clTexte.nSetDepuisUnicode(pszTexte != nullptr ? pszTexte : u"", -1, 0, 1252, 0, nullptr);
  // The first text is replaced by "" when the conversion leaves no buffer, so the job never gets
  // null for it from here; the second text is always null.
  const BOOL b = bOptionsPDF(dwOptions, clTexte.pGetBuffer() != nullptr ? clTexte.pGetBuffer() : "", nullptr, nNombre);
  // The zeros are written only after the call, because the job is handed this very buffer and
  // would otherwise read an empty text. The caller's pszTexte is not touched.
  if (clTexte.pGetBuffer() != nullptr) std::fill_n(clTexte.pGetBuffer(), clTexte.nGetOctets(), '\0');
  return b;
}

BOOL CInterfPrn::bOptionsPDFSimple(DWORD dwOptions, const WCHAR* pszTexte) {
  return bOptionsPDFUtilisateur(dwOptions, pszTexte, 2);
}

// Unlike the entries that take a user's text, this one gives the job null for both texts, not an
// empty string.
BOOL CInterfPrn::bOptionsPDFDefaut() { return pJob()->bOptionsPDF(0x1000, nullptr, nullptr, 2); }
// Tests one bit of the job's option word: 0x1040 & 0x40 gives 0x40, so TRUE, while 0x1000 & 0x40
// gives 0, so FALSE.
BOOL CInterfPrn::bOptionPDF40() { return (pJob()->dwGetOptionsPDF() & 0x40) != 0; }

// --- fonts --------------------------------------------------------------------------------------------

BOOL CInterfPrn::bSelectPolice(int nIdPolice) { return bOuvreSortie() && pJob()->bSelectPolice(nIdPolice); }

int CInterfPrn::nCreePolice(int nIdPolice, int nTaille, int a, int b, int c, int d) {
  if (!bOuvreSortie()) return 0;
  // The job's own result is dropped: 1 says that there was an output and the request was passed
  // on, 0 that there was no output.
  pJob()->nCreePolice(nIdPolice, nTaille, a, b, c, d);
  return 1;
}

int CInterfPrn::nCreePoliceNom(int nIdPolice, int nTaille, int nAttribut, const WCHAR* pszNom, int a, int b) {
  // The trailing 1 is the nDernier that callers of the shorter form cannot choose.
  return nCreePoliceNomEx(nIdPolice, nTaille, nAttribut, pszNom, a, b, 1);
}

int CInterfPrn::nCreePoliceNomEx(int nIdPolice, int nTaille, int nAttribut, const WCHAR* pszNom, int a, int b,
                                 int nDernier) {
  if (!bOuvreSortie()) return 0;
  pJob()->nCreePoliceNom(nIdPolice, nTaille, nAttribut, pszNom, a, b, nDernier);
  return 1;
}

int CInterfPrn::nCreePoliceSurface(int nIdPolice, int a, const WCHAR* pszNom, int b, int c, int d) {
  // Here the job's value is returned, unlike in nCreePolice and nCreePoliceNomEx, so a 0 may come
  // from the job as well as from the missing output.
  return bOuvreSortie() ? pJob()->nCreePoliceSurface(nIdPolice, a, pszNom, b, c, d) : 0;
}

int CInterfPrn::nGetPoliceCourante() { return bOuvreSortie() ? pJob()->nGetPoliceCourante() : 0; }

// --- page-format properties ------------------------------------------------------------------------------

BOOL CInterfPrn::bGetProprieteFormatPage(CAny* pclValeur, int nPropriete) {
  // A null pclValeur is refused before the job is asked, as there would be nowhere to put the
  // value. The property calls share this object's m_stFormatPage.
  return pclValeur != nullptr && pJob()->bGetProprieteFormatPage(pclValeur, nPropriete, m_stFormatPage);
}

int CInterfPrn::nProprieteFormatPage(int nPropriete, const CAny* pclValeur) {
  return nSetProprieteFormatPage(nPropriete, pclValeur, DRAPEAU_FORMAT_DEFAUT);
}
int CInterfPrn::nProprieteFormatPageChaine(int nPropriete, const WCHAR* pszTexte) {
  return nSetProprieteFormatPageChaine(nPropriete, pszTexte, DRAPEAU_FORMAT_DEFAUT);
}
int CInterfPrn::nProprieteFormatPageEntier(int nPropriete, int nValeur) {
  return nSetProprieteFormatPageEntier(nPropriete, nValeur, DRAPEAU_FORMAT_DEFAUT);
}

int CInterfPrn::nSetProprieteFormatPage(int nPropriete, const CAny* pclValeur, int nDrapeau) {
  CXYString<char> clOctets;
  // A null value leaves clOctets empty and the job is still called. With no flag given, property 5
  // travels as (5, bytes, m_stFormatPage, -1, -1).
  if (pclValeur != nullptr) pclValeur->nGetBinaire(&clOctets);
  return pJob()->nSetProprieteFormatPage(nPropriete, clOctets, m_stFormatPage, nDrapeau, -1);
}

int CInterfPrn::nSetProprieteFormatPageChaine(int nPropriete, const WCHAR* pszTexte, int nDrapeau) {
  return pJob()->nSetProprieteFormatPageChaine(nPropriete, pszTexte, m_stFormatPage, nDrapeau, -1);
}

int CInterfPrn::nSetProprieteFormatPageEntier(int nPropriete, int nValeur, int nDrapeau) {
  return pJob()->nSetProprieteFormatPageEntier(nPropriete, nValeur, m_stFormatPage, nDrapeau, -1);
}

IFormatPage* CInterfPrn::pCreeFormatPage(int a, int b, int nOrientation) {
  return pJob()->pCreeFormatPage(a, b, nOrientation);
}

int CInterfPrn::nSetProprieteFormatPageDefaut(IFormatPage* pclFormat, int nPage) {
  // The one property setter that does not involve m_stFormatPage: the job works from the format
  // and page given.
  return pJob()->nSetProprieteFormatPageDefaut(pclFormat, nPage);
}
