// The print functions that drive the job as a whole: line skips, page breaks and numbers,
// reinitialisation, the document's state flags and end, the output's opening and file name, the
// print messages, and the functions without effect.
#include "host/component/CCompoPrn.h"
#include "host/stubs/CorpsModule9.h"

namespace {

// The result of pclDe is dereferenced without a null test, so each body below relies on being
// called with a component that pclDe can convert.
CCompoPrn& Compo(IKLLibrary* pcl) { return *CCompoPrn::pclDe(pcl); }

// The call-context hand-over, then one operation of the print interface.
template <typename F>
auto Appelle(IKLLibrary* pcl, F&& f) {
  CCompoPrn& cl = Compo(pcl);
  // The hand-over comes first, so that the operation in f runs with the context of the present
  // call and not that of an earlier one.
  cl.__PasseContexteAppel();
  // The plain auto return type gives the caller f's result by value, whether BOOL, INT or a text
  // pointer.
  return f(*cl.pclGetImpression());
}

// Without an argument the value passed is 1, so this syntax equals bPositionneSautPage2(pcl, 1).
BOOL bPositionneSautPage(IKLLibrary* pcl) { return Appelle(pcl, [](IImpression& i) { return i.bPositionneSautPage(1); }); }
BOOL bPositionneSautPage2(IKLLibrary* pcl, INT n) {
  return Appelle(pcl, [n](IImpression& i) { return i.bPositionneSautPage(n); });
}
BOOL bSautPage(IKLLibrary* pcl) { return Appelle(pcl, [](IImpression& i) { return i.bSautPage(); }); }
// -1 stands for the omitted number; a host that passes -1 to nSetNumeroPage2 makes the very same
// call.
INT nSetNumeroPage(IKLLibrary* pcl) { return Appelle(pcl, [](IImpression& i) { return i.nSetNumeroPage(-1); }); }
INT nSetNumeroPage2(IKLLibrary* pcl, INT n) { return Appelle(pcl, [n](IImpression& i) { return i.nSetNumeroPage(n); }); }
BOOL bReinitialise(IKLLibrary* pcl) { return Appelle(pcl, [](IImpression& i) { return i.bReinitialise(); }); }
BOOL bDocumentTermine(IKLLibrary* pcl) { return Appelle(pcl, [](IImpression& i) { return i.bDocumentTermine(); }); }
BOOL bEchecImpression(IKLLibrary* pcl) { return Appelle(pcl, [](IImpression& i) { return i.bEchecImpression(); }); }
// The end of the document goes through the component's own method, not straight to the print
// interface, and no hand-over is made here.
BOOL bFinDocument(IKLLibrary* pcl) { return Compo(pcl).bFinDocument(); }

CXYString<WCHAR> pGetMessages2(IKLLibrary* pcl, INT n) {
  // ChaineResultat turns the interface's text into the string type the host receives.
  return CCompoPrn::ChaineResultat(Appelle(pcl, [n](IImpression& i) { return i.pGetMessages(n); }));
}
CXYString<WCHAR> pGetMessages(IKLLibrary* pcl) { return pGetMessages2(pcl, -1); }

BOOL bOuvreSortie2(IKLLibrary* pcl, const WCHAR* pszA, const WCHAR* pszB, const WCHAR* pszC) {
  CCompoPrn& cl = Compo(pcl);
  cl.__PasseContexteAppel();
  // The three texts are forwarded as received, a null one included; the component's error object
  // goes along with them.
  return cl.pclGetInterfComposante()->bOuvreSortie(cl.pclGetVMAppel(), pszA, pszB, pszC, cl.pclErreur());
}
BOOL bOuvreSortie(IKLLibrary* pcl, const WCHAR* pszA, const WCHAR* pszB) { return bOuvreSortie2(pcl, pszA, pszB, nullptr); }

// The name comes from the component interface, which Appelle does not give access to, so the
// hand-over is written out here.
CXYString<WCHAR> pGetNomFichierSortie(IKLLibrary* pcl) {
  CCompoPrn& cl = Compo(pcl);
  cl.__PasseContexteAppel();
  return CCompoPrn::ChaineResultat(cl.pclGetInterfComposante()->pGetNomFichierSortie());
}

// No effect, not even the hand-over.
void vReserveImpression(IKLLibrary*) {}
void vReserveImpression2(IKLLibrary*, INT) {}
// Only the hand-over: the job learns the caller.
void vLitArguments(IKLLibrary* pcl) { Compo(pcl).__PasseContexteAppel(); }
void vLitArguments2(IKLLibrary* pcl, INT) { vLitArguments(pcl); }
// The text is accepted to match the syntax but never read.
void JustifieTexte(IKLLibrary* pcl, CXYString<char>) { vLitArguments(pcl); }

}  // namespace

// Only the entries named here are written, so the other functions that fill the same record can
// run before or after this one.
void COMPO_RemplitCorpsJob(STCorpsModule9& st) {
  st.bPositionneSautPage = &bPositionneSautPage;
  st.bPositionneSautPage2 = &bPositionneSautPage2;
  st.bSautPage = &bSautPage;
  st.nSetNumeroPage = &nSetNumeroPage;
  st.nSetNumeroPage2 = &nSetNumeroPage2;
  st.bReinitialise = &bReinitialise;
  st.bDocumentTermine = &bDocumentTermine;
  st.bEchecImpression = &bEchecImpression;
  st.bFinDocument = &bFinDocument;
  st.pGetMessages = &pGetMessages;
  st.pGetMessages2 = &pGetMessages2;
  st.bOuvreSortie = &bOuvreSortie;
  st.bOuvreSortie2 = &bOuvreSortie2;
  st.pGetNomFichierSortie = &pGetNomFichierSortie;
  st.vReserveImpression = &vReserveImpression;
  // The B and C entries share the body without arguments; the entry taking an INT needs its own,
  // since the pointer types must match.
  st.vReserveImpressionB = &vReserveImpression;
  st.vReserveImpression2 = &vReserveImpression2;
  st.vReserveImpressionC = &vReserveImpression;
  st.vLitArguments = &vLitArguments;
  st.vLitArguments2 = &vLitArguments2;
  st.JustifieTexte = &JustifieTexte;
}
