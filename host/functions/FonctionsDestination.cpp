// The print functions that choose where a job goes, select and configure the printer, read and
// set printer parameters and page-format properties, list the printers and set the job's
// options (option masks, text options, PDF protection, duplicate copies, export folder).
#include <array>

#include "foundation/errors/STModuleDef.h"
#include "host/component/CCompoPrn.h"
#include "host/stubs/CorpsModule9.h"
#include "outputs/settings/eDESTINATIONPRN.h"
#include "platform/vm/api/IPageHTML.h"
#include "platform/win/WinError.h"
#include "platform/win/WinText.h"

namespace {

constexpr int TAILLE_LISTE_IMPRIMANTES = 501;  // 500 characters and the NUL
// ATTENDUE is for syntaxes that take only DESTINATION_NON_GEREE, and SYNTAXE for a code that the
// Ex3 and Ex4 forms do not take. REFUSEE is for a destination turned down, and also for a
// protection text that cannot be converted.
constexpr uint32_t ERR_DESTINATION_ATTENDUE = 90001;
constexpr uint32_t ERR_DESTINATION_NON_GEREE = 90002;
constexpr uint32_t ERR_DESTINATION_SYNTAXE = 90003;
constexpr uint32_t ERR_DESTINATION_REFUSEE = 90004;
constexpr uint32_t ERR_NIVEAU_PDF = 90041;
constexpr uint32_t ERR_DUPLICATA = 90043;

CCompoPrn& Compo(IKLLibrary* pcl) { return *CCompoPrn::pclDe(pcl); }
IImpression& Impression(IKLLibrary* pcl) { return *Compo(pcl).pclGetImpression(); }
IInterfPrnComposante& Interf(IKLLibrary* pcl) { return *Compo(pcl).pclGetInterfComposante(); }
// Sets the component's error and gives FALSE, so that a body can refuse in a single return; the
// INT syntaxes hand it on as 0.
BOOL bRefuse(IKLLibrary* pcl, uint32_t nIdErreur) {
  Compo(pcl).SetErreur(&gstModuleDef, nIdErreur);
  return FALSE;
}
// The hand-over, then the print interface (and the component's further operations).
IImpression& Passe(IKLLibrary* pcl) {
  // The hand-over must come before the operation that depends on the call context. Bodies that
  // have already made it use Impression or Interf directly, which do not repeat it.
  Compo(pcl).__PasseContexteAppel();
  return Impression(pcl);
}

// --- function 20 and 51: the destination ---------------------------------------------------------
// Destinations for which the job makes no output of their own: a document sent there would be
// written nowhere while the call answered success.
bool bSansSortie(int nCode) { return nCode == 5 || nCode == 10002; }

// Omitted integers are 1, then four times -1.
BOOL bChoisit(IKLLibrary* pcl, int nCode, const WCHAR* pszNom, int p = 1, int q1 = -1, int q2 = -1, int q3 = -1,
              int q4 = -1) {
  // Tested before the hand-over, so a refused code reaches neither the call context nor the print
  // interface.
  if (bSansSortie(nCode)) return bRefuse(pcl, ERR_DESTINATION_REFUSEE);
  // The object expression is evaluated before the arguments (C++17), so pclGetVMAppel is read
  // after Passe has made the hand-over.
  return Passe(pcl).bChoisitDestination(Compo(pcl).pclGetVMAppel(), nCode, pszNom, p, q1, q2, q3, q4);
}
// The five syntaxes from here differ only in how many arguments they give, and bChoisit fills in
// the rest. A code and a name alone reach the interface followed by 1, -1, -1, -1, -1.
BOOL bChoisitDestination(IKLLibrary* pcl) { return bChoisit(pcl, DESTINATION_DEFAUT, nullptr); }
BOOL bChoisitDestination2(IKLLibrary* pcl, INT nCode) { return bChoisit(pcl, nCode, nullptr); }
BOOL bChoisitDestination3(IKLLibrary* pcl, INT nCode, const WCHAR* pszNom) { return bChoisit(pcl, nCode, pszNom); }
BOOL bChoisitDestination4(IKLLibrary* pcl, INT nCode, const WCHAR* pszNom, INT p) { return bChoisit(pcl, nCode, pszNom, p); }
BOOL bChoisitDestination5(IKLLibrary* pcl, INT nCode, const WCHAR* pszNom, INT p, INT q1, INT q2, INT q3, INT q4) {
  return bChoisit(pcl, nCode, pszNom, p, q1, q2, q3, q4);
}

// Destination 9 goes to the operation for kinds this library does not handle, with the texts
// (and the integer of the syntaxes that have one): its 0 is reported as a warning with the
// system's last error.
struct STNonGeree {
  const WCHAR* pszA;
  const WCHAR* pszB;
  // Sent only when bEntier is false: one operation takes a third text, the other an integer in its
  // place.
  const WCHAR* pszC = nullptr;
  // Tells an integer given as 0 from no integer at all, which the value of n alone could not do.
  bool bEntier = false;
  int n = 0;
};
INT nNonGeree(IKLLibrary* pcl, const STNonGeree& st) {
  // Uses Impression and not Passe: the caller must have made the hand-over already, as
  // nDestinationNeuf and the Ex3 to Ex5 syntaxes do.
  IImpression& i = Impression(pcl);
  IVM* pclVM = Compo(pcl).pclGetVMAppel();
  const int nResultat = st.bEntier ? i.nChoisitDestinationNonGereeEx(pclVM, DESTINATION_NON_GEREE, st.pszA, st.pszB, st.n)
                                   : i.nChoisitDestinationNonGeree(pclVM, DESTINATION_NON_GEREE, st.pszA, st.pszB, st.pszC);
  if (nResultat == 0) {
    CXError* pclErreur = Compo(pcl).pclErreur();
    pclErreur->SetErreur(&gstModuleDef, ERR_DESTINATION_NON_GEREE);
    pclErreur->SetErreurSysteme(GetLastError());
  }
  // The operation's number goes back unchanged, after an error too; 0 is the one value that sets
  // an error here.
  return nResultat;
}
INT nDestinationNeuf(IKLLibrary* pcl, int nCode, const STNonGeree& st) {
  // Here the hand-over runs even for a code that is then refused, unlike in
  // bChoisitDestinationEx5.
  Compo(pcl).__PasseContexteAppel();
  if (nCode != DESTINATION_NON_GEREE) return bRefuse(pcl, ERR_DESTINATION_ATTENDUE);
  return nNonGeree(pcl, st);
}
INT bChoisitDestination6(IKLLibrary* pcl, INT nCode, const WCHAR* pszA, const WCHAR* pszB) {
  // The third text keeps its default, so the operation gets null for it.
  return nDestinationNeuf(pcl, nCode, {pszA, pszB});
}
INT bChoisitDestination7(IKLLibrary* pcl, INT nCode, const WCHAR* pszA, const WCHAR* pszB, const WCHAR* pszC) {
  return nDestinationNeuf(pcl, nCode, {pszA, pszB, pszC});
}
INT bChoisitDestination8(IKLLibrary* pcl, INT nCode, const WCHAR* pszA, const WCHAR* pszB, INT n) {
  // The null only fills the place of pszC: with bEntier true, that field is not sent.
  return nDestinationNeuf(pcl, nCode, {pszA, pszB, nullptr, true, n});
}

bool bAccepte(int nCode, std::initializer_list<int> tabCodes) {
  for (int n : tabCodes)
    if (n == nCode) return true;
  return false;
}
INT bChoisitDestinationEx(IKLLibrary* pcl, INT nCode) {
  // This syntax has its own short list of codes. A listed code still goes through bChoisit, and so
  // through its refusal of destinations without output.
  if (!bAccepte(nCode, {DESTINATION_XML, DESTINATION_PDF, DESTINATION_XML_GENERIQUE, DESTINATION_PDF_GENERIQUE, DESTINATION_PDF2})) return bRefuse(pcl, ERR_DESTINATION_REFUSEE);
  return bChoisit(pcl, nCode, nullptr);
}
INT bChoisitDestinationEx2(IKLLibrary* pcl, INT nCode, const WCHAR* pszNom) {
  // Being in this list is not enough: 5 passes here, but bChoisit then refuses it through
  // bSansSortie, with the same error. The export destinations are accepted as a range, both ends
  // included.
  const bool bAccepte1 = bAccepte(nCode, {-1, 0, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 12352, 12353, 12354, 12355}) ||
                         (nCode >= DESTINATION_EXPORT_PREMIERE && nCode <= DESTINATION_EXPORT_DERNIERE);
  if (!bAccepte1) return bRefuse(pcl, ERR_DESTINATION_REFUSEE);
  return bChoisit(pcl, nCode, pszNom);
}
INT bChoisitDestinationEx3(IKLLibrary* pcl, INT nCode, const WCHAR* pszNom, const WCHAR* pszTexte) {
  // Two codes share this syntax and use the second text differently: DESTINATION_NON_GEREE sends
  // both texts to nNonGeree, while DESTINATION_NOMMEE stores the second one and chooses by the
  // first. Any other code is refused before the hand-over.
  if (nCode != DESTINATION_NON_GEREE && nCode != DESTINATION_NOMMEE) return bRefuse(pcl, ERR_DESTINATION_SYNTAXE);
  if (nCode == DESTINATION_NON_GEREE) {
    Compo(pcl).__PasseContexteAppel();
    return nNonGeree(pcl, {pszNom, pszTexte});
  }
  // the second text is what the named destination carries; the name chooses it
  Compo(pcl).__PasseContexteAppel();
  // Set before the choice, so that the text is already in place when bChoisitDestination runs.
  Interf(pcl).SetNomDestination(pszTexte);
  // Calls the interface directly with the same defaults as bChoisit, 1 and then four times -1,
  // because the hand-over has been made above.
  return Impression(pcl).bChoisitDestination(Compo(pcl).pclGetVMAppel(), DESTINATION_NOMMEE, pszNom, 1, -1, -1, -1, -1);
}
INT bChoisitDestinationEx4(IKLLibrary* pcl, INT nCode, const WCHAR* pszNom, const WCHAR* pszB, const WCHAR* pszC) {
  // The named destination has its own error in this syntax, so it must be tested first: the next
  // line would report it as a code of the wrong syntax.
  if (nCode == DESTINATION_NOMMEE) return bRefuse(pcl, ERR_DESTINATION_REFUSEE);
  if (nCode != DESTINATION_NON_GEREE) return bRefuse(pcl, ERR_DESTINATION_SYNTAXE);
  Compo(pcl).__PasseContexteAppel();
  return nNonGeree(pcl, {pszNom, pszB, pszC});
}
INT bChoisitDestinationEx5(IKLLibrary* pcl, INT nCode, const WCHAR* pszA, const WCHAR* pszB, INT n) {
  // this syntax checks the code before the hand-over
  if (nCode != DESTINATION_NON_GEREE) return bRefuse(pcl, ERR_DESTINATION_ATTENDUE);
  Compo(pcl).__PasseContexteAppel();
  return nNonGeree(pcl, {pszA, pszB, nullptr, true, n});
}
INT bChoisitDestinationEx6(IKLLibrary* pcl, INT, const WCHAR*, IObjetComposante*) {
  // Refused whatever the arguments are, and without a hand-over.
  return bRefuse(pcl, ERR_DESTINATION_REFUSEE);
}
INT bChoisitDestinationEx62(IKLLibrary* pcl, INT n, const WCHAR* psz, IObjetComposante* pcl2, const WCHAR*) {
  return bChoisitDestinationEx6(pcl, n, psz, pcl2);
}
// Only reads the current destination, so it goes to the interface without a hand-over.
INT bChoisitDestinationEx8(IKLLibrary* pcl) { return Impression(pcl).nGetDestination(); }

// --- function 16: printer parameters and page-format properties ------------------------------
template <typename F>
auto AvecErreurJob(IKLLibrary* pcl, F&& f) {
  // The result is kept in r because the job's error must be imported after the operation and
  // before the return. The lambda's own type is handed back, so the same frame serves operations
  // with different results.
  auto r = f(Passe(pcl));
  Compo(pcl).__ImporteErreurJob();
  return r;
}
BOOL ParametreImpression(IKLLibrary* pcl) {
  return AvecErreurJob(pcl, [](IImpression& i) { return i.bParametreImprimante(); });
}
CAny ParametreImpression2(IKLLibrary* pcl, INT nPropriete) {
  // In this syntax 0 and 1 are not page-format properties: they are set as the printer identifier,
  // and the result is that of bParametreImprimante, as an integer. Any other number is read as a
  // property.
  if (nPropriete == 0 || nPropriete == 1) {
    IImpression& i = Passe(pcl);
    i.bSetIdentifiantImprimante(nPropriete);
    return CCompoPrn::AnyEntier(i.bParametreImprimante());
  }
  CAny clValeur;
  // The operation's own answer is dropped: the caller receives clValeur as the operation left it.
  AvecErreurJob(pcl, [&](IImpression& i) { return i.bGetProprieteFormatPage(&clValeur, nPropriete); });
  return clValeur;
}
BOOL ParametreImpression3(IKLLibrary* pcl, const WCHAR* pszParametre) {
  return AvecErreurJob(pcl, [=](IImpression& i) { return i.bSetParametre(pszParametre); });
}
template <typename F>
CAny ProprieteFormatPage(IKLLibrary* pcl, F&& f) {
  // Same order as AvecErreurJob, but for the component's further operations: hand-over, setter,
  // import of the job's error. The setter has no return value to pass on; it writes into
  // clResultat through the pointer it is given.
  CAny clResultat;
  Compo(pcl).__PasseContexteAppel();
  f(Interf(pcl), &clResultat);
  Compo(pcl).__ImporteErreurJob();
  return clResultat;
}
CAny ParametreImpression4(IKLLibrary* pcl, INT nPropriete, INT nValeur) {
  return ProprieteFormatPage(pcl, [=](IInterfPrnComposante& i, CAny* p) { i.SetProprieteFormatPageEntierAny(p, nPropriete, nValeur); });
}
CAny ParametreImpression5(IKLLibrary* pcl, INT nPropriete, const WCHAR* pszValeur) {
  return ProprieteFormatPage(pcl, [=](IInterfPrnComposante& i, CAny* p) { i.SetProprieteFormatPageChaineAny(p, nPropriete, pszValeur); });
}
CAny ParametreImpression6(IKLLibrary* pcl, INT nPropriete, CXYString<char> clValeur) {
  // Captured by reference, so the lambda holds no copy of the text; this is enough because
  // ProprieteFormatPage runs it before returning.
  return ProprieteFormatPage(pcl, [&](IInterfPrnComposante& i, CAny* p) { i.SetProprieteFormatPageAny(p, nPropriete, clValeur); });
}

// --- function 17: the printer ----------------------------------------------------------------
BOOL bConfigureImprimante4(IKLLibrary* pcl, INT nMode) { return Passe(pcl).bConfigureImprimante(nMode); }
// The mode is 1 when the syntax gives none.
BOOL bConfigureImprimante(IKLLibrary* pcl) { return bConfigureImprimante4(pcl, 1); }
BOOL bConfigureImprimante3(IKLLibrary* pcl, const WCHAR* pszNom, INT nDrapeau) {
  return Passe(pcl).bSelectionneImprimante(pszNom, nDrapeau);
}
BOOL bConfigureImprimante2(IKLLibrary* pcl, const WCHAR* pszNom) { return bConfigureImprimante3(pcl, pszNom, 1); }

// --- functions 21, 23, 59: drawing-context mode, options without effect ---------------------
void vSetModeInfoDC2(IKLLibrary* pcl, INT nMode) { Passe(pcl).vSetModeInfoDC(nMode); }
void vSetModeInfoDC(IKLLibrary* pcl) { vSetModeInfoDC2(pcl, 1); }
// Options this library has no use for: the interface's operations answer 0.
BOOL bOptionImpression3(IKLLibrary* pcl, INT n, const WCHAR* pszA, const WCHAR* pszB) {
  // The call is made for its hand-over and its operation, but the answer is not looked at: the
  // result is FALSE in the three syntaxes that end here.
  Passe(pcl).nReserve33(n, pszA, pszB);
  return FALSE;
}
BOOL bOptionImpression(IKLLibrary* pcl, INT n) { return bOptionImpression3(pcl, n, nullptr, nullptr); }
BOOL bOptionImpression2(IKLLibrary* pcl, INT n, const WCHAR* pszA) { return bOptionImpression3(pcl, n, pszA, nullptr); }
BOOL bOptionImpressionB2(IKLLibrary* pcl, const WCHAR* pszA, const WCHAR* pszB) {
  // Here the interface's answer does decide the result, and the component's error object goes with
  // the call.
  return Passe(pcl).nReserve137(pszA, pszB, Compo(pcl).pclErreur()) != 0;
}
BOOL bOptionImpressionB(IKLLibrary* pcl, const WCHAR* pszA) { return bOptionImpressionB2(pcl, pszA, nullptr); }

// --- function 44: the list of printers -------------------------------------------------------
// Which list, which of its parts, and whether its line breaks come as tabs.
CXYString<WCHAR> bListeImprimantes4(IKLLibrary* pcl, BOOL bQuoi, INT nPartie, BOOL bMode) {
  std::array<WCHAR, TAILLE_LISTE_IMPRIMANTES> aTampon{};
  // On failure the result is made from null, so whatever the buffer holds by then is not returned.
  if (!Passe(pcl).bListeImprimantes(aTampon.data(), TAILLE_LISTE_IMPRIMANTES, bQuoi, nPartie, bMode))
    return CCompoPrn::ChaineResultat(nullptr);
  // Ends the text inside the buffer even if the list filled all 501 places: element 500 becomes
  // the NUL and at most 500 characters remain.
  aTampon.back() = 0;
  return CCompoPrn::ChaineResultat(aTampon.data());
}
// Arguments not given are 1 for the list, 0 for the part and 1 for the line-break mode.
CXYString<WCHAR> bListeImprimantes(IKLLibrary* pcl) { return bListeImprimantes4(pcl, 1, 0, 1); }
CXYString<WCHAR> bListeImprimantes2(IKLLibrary* pcl, BOOL b) { return bListeImprimantes4(pcl, b, 0, 1); }
CXYString<WCHAR> bListeImprimantes3(IKLLibrary* pcl, BOOL b, INT n) { return bListeImprimantes4(pcl, b, n, 1); }

// --- function 49: PDF protection -------------------------------------------------------------
constexpr int NIVEAU_PDF_DEFAUT = 2;
constexpr UINT PAGE_CODE_PDF = 1252;
// Bits 4 to 9 (0x3F0) may hold anything; what is left once they are cleared must lie between 0 and
// 8. So 0x12 leaves 2 and passes, while 9 fails, and 0x400 fails because bit 10 is not cleared.
// The unsigned cast makes negative levels fail: -1 leaves 0xFFFFFC0F.
bool bNiveauValide(int nNiveau) { return (uint32_t(nNiveau) & ~0x3F0u) <= 8; }

// A protection text in code page 1252 for the PDF output; false when it cannot be converted.
// The text is never written anywhere else.
// A character the code page lacks would silently become another one: such a text is refused.
// A password longer than the cipher takes would be cut short: such a text is refused too.
bool bConvertit(const WCHAR* pszTexte, CXYString<char>& clSortie) {
  // No text is not an error: clSortie is left as it was, and pszOuVide later gives "" if its
  // buffer is null.
  if (pszTexte == nullptr || pszTexte[0] == 0) return true;
  BOOL bRemplace = FALSE;
  // With no output buffer this call only measures and tests; the conversion itself is done at the
  // end. A result of 0 is a failed call, and bRemplace reports that the default character had to
  // be used.
  if (WideCharToMultiByte(PAGE_CODE_PDF, 0, pszTexte, -1, nullptr, 0, nullptr, &bRemplace) <= 0 || bRemplace) return false;
  // the count includes the NUL
  const int nUtf8 = WideCharToMultiByte(CP_UTF8, 0, pszTexte, -1, nullptr, 0, nullptr, nullptr);
  // The limit is on UTF-8 bytes, not on characters: an accented letter such as é takes one byte in
  // code page 1252 but counts as two here. The NUL is taken off first, so a text of exactly the
  // maximum length is accepted.
  if (nUtf8 <= 0 || size_t(nUtf8 - 1) > TAILLE_MAX_MOT_DE_PASSE_PDF) return false;
  // 0 is the success value of nSetDepuisUnicode, hence the comparison that turns it into true.
  return clSortie.nSetDepuisUnicode(pszTexte, -1, 0, PAGE_CODE_PDF, 0, nullptr) == 0;
}
const char* pszOuVide(const CXYString<char>& cl) { return cl.pGetBuffer() ? cl.pGetBuffer() : ""; }

// A protection that cannot be taken (a text or a level refused) is not dropped: the job is told, and refuses to write a PDF
// until a protection it can apply is given.
BOOL bRefuseProtection(IKLLibrary* pcl, int nNiveau, uint32_t nIdErreur) {
  // Sends no text, and replaces a level that is itself invalid: 9 goes out as 2, the default. The
  // job is told first; bRefuse then sets the component's error and gives the FALSE that the caller
  // returns.
  Passe(pcl).bOptionsPDF(OPTION_PDF_PROTECTION_REFUSEE, "", "", bNiveauValide(nNiveau) ? nNiveau : NIVEAU_PDF_DEFAUT);
  return bRefuse(pcl, nIdErreur);
}

BOOL bOptionsUtilisateur(IKLLibrary* pcl, DWORD dwOptions, const WCHAR* pszTexte, int nNiveau) {
  CXYString<char> clTexte;
  // The converted text serves only as a test here: the operation below receives the wide text
  // itself. The text is tested before the level, so when both are bad the error reported is the
  // one for the text.
  if (pszTexte != nullptr && !bConvertit(pszTexte, clTexte)) return bRefuseProtection(pcl, nNiveau, ERR_DESTINATION_REFUSEE);
  if (!bNiveauValide(nNiveau)) return bRefuseProtection(pcl, nNiveau, ERR_NIVEAU_PDF);
  return Passe(pcl).bOptionsPDFUtilisateur(dwOptions, pszTexte, nNiveau);
}
BOOL bOptionsDeux(IKLLibrary* pcl, DWORD dwOptions, const WCHAR* psz1, const WCHAR* psz2, int nNiveau) {
  CXYString<char> cl1, cl2;
  // Both texts must pass before the level is looked at. One bad text refuses the whole call, so
  // the other is not applied alone.
  if (!bConvertit(psz1, cl1) || !bConvertit(psz2, cl2)) return bRefuseProtection(pcl, nNiveau, ERR_DESTINATION_REFUSEE);
  if (!bNiveauValide(nNiveau)) return bRefuseProtection(pcl, nNiveau, ERR_NIVEAU_PDF);
  // Unlike the single-text form, this one sends the converted texts. The pointers belong to cl1
  // and cl2, which live until the call has returned; a text that was null or empty goes out as "".
  return Passe(pcl).bOptionsPDF(dwOptions, pszOuVide(cl1), pszOuVide(cl2), nNiveau);
}
// The ten syntaxes fall into two groups: those with one text or none end in bOptionsUtilisateur,
// those with two in bOptionsDeux. Options not given are 0 and a level not given is 2.
BOOL bOptionsPDF(IKLLibrary* pcl, const WCHAR* psz) { return bOptionsUtilisateur(pcl, 0, psz, NIVEAU_PDF_DEFAUT); }
BOOL bOptionsPDF2(IKLLibrary* pcl, const WCHAR* psz, INT n) { return bOptionsUtilisateur(pcl, 0, psz, n); }
// Without a text, null is passed: it skips the conversion test and reaches the operation as null,
// not as an empty text.
BOOL bOptionsPDF3(IKLLibrary* pcl, INT f) { return bOptionsUtilisateur(pcl, f, nullptr, NIVEAU_PDF_DEFAUT); }
BOOL bOptionsPDF4(IKLLibrary* pcl, INT f, const WCHAR* psz) { return bOptionsUtilisateur(pcl, f, psz, NIVEAU_PDF_DEFAUT); }
BOOL bOptionsPDF5(IKLLibrary* pcl, INT f, const WCHAR* psz, INT n) { return bOptionsUtilisateur(pcl, f, psz, n); }
BOOL bOptionsPDF6(IKLLibrary* pcl, INT f, INT n) { return bOptionsUtilisateur(pcl, f, nullptr, n); }
// From here on the syntaxes carry two texts, whose order is kept down to the operation.
BOOL bOptionsPDF7(IKLLibrary* pcl, const WCHAR* p1, const WCHAR* p2) { return bOptionsDeux(pcl, 0, p1, p2, NIVEAU_PDF_DEFAUT); }
BOOL bOptionsPDF8(IKLLibrary* pcl, const WCHAR* p1, const WCHAR* p2, INT n) { return bOptionsDeux(pcl, 0, p1, p2, n); }
BOOL bOptionsPDF9(IKLLibrary* pcl, INT f, const WCHAR* p1, const WCHAR* p2) {
  return bOptionsDeux(pcl, f, p1, p2, NIVEAU_PDF_DEFAUT);
}
BOOL bOptionsPDF10(IKLLibrary* pcl, INT f, const WCHAR* p1, const WCHAR* p2, INT n) { return bOptionsDeux(pcl, f, p1, p2, n); }

// --- functions 54, 56, 57: option mask, export folder, text options ---------------------------
void SetMasqueOptions(IKLLibrary* pcl, INT nMasque) { Passe(pcl).SetMasqueOptions(DWORD(nMasque), 0); }
void SetMasqueOptions2(IKLLibrary* pcl, INT nMasque, INT nValeur) {
  // This call makes the hand-over, so Interf can be used directly on the next line; swapping the
  // two lines would set the value before the context is passed.
  SetMasqueOptions(pcl, nMasque);
  Interf(pcl).SetValeurJob(nValeur);
}
void SetRepertoireExport2(IKLLibrary* pcl, INT nMode, const WCHAR* pszDossier) {
  Compo(pcl).__PasseContexteAppel();
  Interf(pcl).SetRepertoireExport(nMode, pszDossier);
}
// The mode alone: the folder goes to the interface as null.
void SetRepertoireExport(IKLLibrary* pcl, INT nMode) { SetRepertoireExport2(pcl, nMode, nullptr); }
void SetOptionTexte(IKLLibrary* pcl, INT nBit, const WCHAR* pszTexte) {
  Compo(pcl).__PasseContexteAppel();
  Interf(pcl).SetOptionTexte(nBit, pszTexte);
}
void SetOptionTexte2(IKLLibrary* pcl, INT nBits, INT nValeur) {
  // This syntax takes no text: its bits and its integer go to SetOptionsJob, whereas
  // SetOptionTexte sends a bit with a text.
  Compo(pcl).__PasseContexteAppel();
  Interf(pcl).SetOptionsJob(DWORD(nBits), nValeur);
}

// --- function 60: duplicate-copy parameters ----------------------------------------------------
// Mode 4 is refused: reported, and nothing stored, as a failed call changes nothing.
void Duplicata(IKLLibrary* pcl, int nMode, const WCHAR* p1 = nullptr, const WCHAR* p2 = nullptr,
               const WCHAR* p3 = nullptr, const WCHAR* p4 = nullptr, const WCHAR* p5 = nullptr) {
  // Tested before the hand-over, so a refused mode does not reach the interface. SetErreur returns
  // nothing, which lets the refusal and the return share one statement.
  if (nMode == 4) return Compo(pcl).SetErreur(&gstModuleDef, ERR_DUPLICATA);
  Compo(pcl).__PasseContexteAppel();
  // Texts not given arrive as null: a mode alone sends five nulls, a mode with two texts sends
  // those two and three nulls.
  Interf(pcl).SetParamDuplicata(nMode, p1, p2, p3, p4, p5);
}
// The six syntaxes from here only add one text each, always from the left, so p3 cannot be given
// without p1 and p2 holding a place.
void SetParamDuplicata(IKLLibrary* pcl, INT m) { Duplicata(pcl, m); }
void SetParamDuplicata2(IKLLibrary* pcl, INT m, const WCHAR* p1) { Duplicata(pcl, m, p1); }
void SetParamDuplicata3(IKLLibrary* pcl, INT m, const WCHAR* p1, const WCHAR* p2) { Duplicata(pcl, m, p1, p2); }
void SetParamDuplicata4(IKLLibrary* pcl, INT m, const WCHAR* p1, const WCHAR* p2, const WCHAR* p3) {
  Duplicata(pcl, m, p1, p2, p3);
}
void SetParamDuplicata5(IKLLibrary* pcl, INT m, const WCHAR* p1, const WCHAR* p2, const WCHAR* p3, const WCHAR* p4) {
  Duplicata(pcl, m, p1, p2, p3, p4);
}
void SetParamDuplicata6(IKLLibrary* pcl, INT m, const WCHAR* p1, const WCHAR* p2, const WCHAR* p3, const WCHAR* p4,
                        const WCHAR* p5) {
  Duplicata(pcl, m, p1, p2, p3, p4, p5);
}
// Parameters given as an object are not supported: reported, nothing stored.
void SetParamDuplicata7(IKLLibrary* pcl, INT, IObjetComposante*) { Compo(pcl).SetErreur(&gstModuleDef, ERR_DUPLICATA); }

}  // namespace

// Installs the bodies of this unit into the table and leaves its other entries as they are. A new
// syntax needs its name added to the list below, or its entry keeps what it held before.
void COMPO_RemplitCorpsDestination(STCorpsModule9& st) {
// The same word names the table entry and the body, so renaming one means renaming the other. The
// semicolon is part of the macro, which is why the list below has no separators.
#define KL_CORPS(nom) st.nom = &nom;
  KL_CORPS(bChoisitDestination) KL_CORPS(bChoisitDestination2) KL_CORPS(bChoisitDestination3)
  KL_CORPS(bChoisitDestination4) KL_CORPS(bChoisitDestination5) KL_CORPS(bChoisitDestination6)
  KL_CORPS(bChoisitDestination7) KL_CORPS(bChoisitDestination8)
  KL_CORPS(bChoisitDestinationEx) KL_CORPS(bChoisitDestinationEx2) KL_CORPS(bChoisitDestinationEx3)
  KL_CORPS(bChoisitDestinationEx4) KL_CORPS(bChoisitDestinationEx5) KL_CORPS(bChoisitDestinationEx6)
  KL_CORPS(bChoisitDestinationEx62) KL_CORPS(bChoisitDestinationEx8)
  KL_CORPS(ParametreImpression) KL_CORPS(ParametreImpression2) KL_CORPS(ParametreImpression3)
  KL_CORPS(ParametreImpression4) KL_CORPS(ParametreImpression5) KL_CORPS(ParametreImpression6)
  KL_CORPS(bConfigureImprimante) KL_CORPS(bConfigureImprimante2) KL_CORPS(bConfigureImprimante3)
  KL_CORPS(bConfigureImprimante4)
  KL_CORPS(vSetModeInfoDC) KL_CORPS(vSetModeInfoDC2)
  KL_CORPS(bOptionImpression) KL_CORPS(bOptionImpression2) KL_CORPS(bOptionImpression3)
  KL_CORPS(bOptionImpressionB) KL_CORPS(bOptionImpressionB2)
  KL_CORPS(bListeImprimantes) KL_CORPS(bListeImprimantes2) KL_CORPS(bListeImprimantes3) KL_CORPS(bListeImprimantes4)
  KL_CORPS(bOptionsPDF) KL_CORPS(bOptionsPDF2) KL_CORPS(bOptionsPDF3) KL_CORPS(bOptionsPDF4) KL_CORPS(bOptionsPDF5)
  KL_CORPS(bOptionsPDF6) KL_CORPS(bOptionsPDF7) KL_CORPS(bOptionsPDF8) KL_CORPS(bOptionsPDF9) KL_CORPS(bOptionsPDF10)
  KL_CORPS(SetMasqueOptions) KL_CORPS(SetMasqueOptions2) KL_CORPS(SetRepertoireExport) KL_CORPS(SetRepertoireExport2)
  KL_CORPS(SetOptionTexte) KL_CORPS(SetOptionTexte2)
  KL_CORPS(SetParamDuplicata) KL_CORPS(SetParamDuplicata2) KL_CORPS(SetParamDuplicata3) KL_CORPS(SetParamDuplicata4)
  KL_CORPS(SetParamDuplicata5) KL_CORPS(SetParamDuplicata6) KL_CORPS(SetParamDuplicata7)
#undef KL_CORPS
}
