/*
 * Carries the print component's requests to the print interface object, to that object's current
 * job, or to the static formatters of the output base class. Most bodies only forward. The others
 * adapt the arguments on the way: five texts become one array, a byte string becomes a binary
 * typed value, an integer answer is written into an out value, and a host drawing is converted to
 * the graphic interface. The job is asked for again through pJob() in each call that needs it, so
 * no job pointer is kept between calls.
 */
#include "host/component/CInterfPrnComposante.h"

#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"
#include "host/stubs/STUB.h"
#include "outputs/base/COutput.h"
#include "print/interface/CInterfPrn.h"
#include "print/job/CPrint.h"

namespace {
// The out value is optional. The operation has already run when this is called, so a null pointer
// only drops its integer answer.
void SetResultatEntier(CAny* pclResultat, int nValeur) {
  if (pclResultat != nullptr) pclResultat->SetEntier(nValeur);
}
}  // namespace

void CInterfPrnComposante::SetContexteJob(int nIdAppelant, IVM* pclVM) {
  // The job is used without a test, so the print interface must have made its job before a call
  // context is handed over.
  m_pclInterf->pJob()->SetCallContext(nIdAppelant, pclVM, FALSE);
}

void CInterfPrnComposante::SetNomDestination(const WCHAR* pszNom) { m_pclInterf->SetNomDestination(pszNom); }

// None of the five arguments is passed on: the output opens from what the print interface already
// holds, and nothing is written to the caller's error object here.
BOOL CInterfPrnComposante::bOuvreSortie(IVM*, const WCHAR*, const WCHAR*, const WCHAR*, CXError*) {
  return m_pclInterf->bOuvreSortie();
}

const WCHAR* CInterfPrnComposante::pGetNomFichierSortie() {
  const CTString& clFichier = m_pclInterf->pJob()->GetFichierProduit();
  // An empty name becomes null, so callers test the pointer and not the length. The characters are
  // not copied here: they are those of the text the job hands out.
  return clFichier.bEstVide() ? nullptr : clFichier.pszGetTexte();
}

void CInterfPrnComposante::SetOptionsJob(DWORD dwBits, int nValeur) { m_pclInterf->SetOptionsJob(dwBits, nValeur); }
void CInterfPrnComposante::SetOptionTexte(int nBit, const WCHAR* pszTexte) { m_pclInterf->SetOptionTexte(nBit, pszTexte); }
void CInterfPrnComposante::SetParamDuplicata(int nMode, const WCHAR* psz1, const WCHAR* psz2, const WCHAR* psz3,
                                             const WCHAR* psz4, const WCHAR* psz5) {
  // The job takes the texts as one array in parameter order, and a null text stays a null entry.
  // The array itself lives only until this call returns.
  const WCHAR* const apszTextes[5] = {psz1, psz2, psz3, psz4, psz5};
  m_pclInterf->pJob()->SetParamDuplicata(nMode, apszTextes);
}
void CInterfPrnComposante::SetRepertoireExport(int nMode, const WCHAR* pszDossier) {
  m_pclInterf->pJob()->SetRepertoireExport(nMode, pszDossier);
}
void CInterfPrnComposante::SetValeurJob(int nValeur) { m_pclInterf->SetValeurJob(nValeur); }

void CInterfPrnComposante::SetProprieteFormatPageEntierAny(CAny* pclResultat, int nPropriete, int nValeur) {
  SetResultatEntier(pclResultat, m_pclInterf->nSetProprieteFormatPageEntier(nPropriete, nValeur, 0));
}
void CInterfPrnComposante::SetProprieteFormatPageChaineAny(CAny* pclResultat, int nPropriete, const WCHAR* pszValeur) {
  SetResultatEntier(pclResultat, m_pclInterf->nSetProprieteFormatPageChaine(nPropriete, pszValeur, 0));
}
void CInterfPrnComposante::SetProprieteFormatPageAny(CAny* pclResultat, int nPropriete,
                                                     const CXYString<char>& clOctets) {
  // The page-format setter wants a typed value, so the bytes are wrapped in a local one. The type
  // is set first, because pclValeur() must reach a binary value when the data is stored.
  CAny clValeur;
  clValeur.SetType(TYPE_BIN);
  // The length is given explicitly, so zero bytes inside the data do not cut it short.
  clValeur.pclValeur()->nSetDonnees(clOctets.pGetBuffer(), clOctets.nGetOctets());
  SetResultatEntier(pclResultat, m_pclInterf->nSetProprieteFormatPage(nPropriete, &clValeur, 0));
}

double CInterfPrnComposante::dGetLargeurUtilePolice(const STPolice* pstPolice) {
  return m_pclInterf->dGetLargeurUtilePolice(pstPolice);
}
double CInterfPrnComposante::dGetHauteurUtilePolice(const STPolice* pstPolice) {
  return m_pclInterf->dGetHauteurUtilePolice(pstPolice);
}

const WCHAR* CInterfPrnComposante::pFormateSequencePolice(CTString& clSortie, int nIdPolice) {
  // Needs neither the job nor the print interface, since the formatter is static. The variant that
  // takes a font description goes through m_pclInterf instead.
  return COutput::pFormateSequencePolice(clSortie, nIdPolice);
}
const WCHAR* CInterfPrnComposante::pFormateSequencePoliceDesc(CTString& clSortie, const STPolice* pstPolice) {
  return m_pclInterf->pFormateSequencePoliceDesc(clSortie, pstPolice);
}
const WCHAR* CInterfPrnComposante::pFormateSequencePositionH(CTString& clSortie, double dX) {
  return COutput::pFormateSequencePositionH(clSortie, dX);
}
const WCHAR* CInterfPrnComposante::pFormateSequencePositionV(CTString& clSortie, double dY) {
  return COutput::pFormateSequencePositionV(clSortie, dY);
}

BOOL CInterfPrnComposante::bSelectPoliceLogFont(const STPolice* pstPolice) { return m_pclInterf->bSelectPoliceLogFont(pstPolice); }
BOOL CInterfPrnComposante::bRectangleHTML(int a, int b, int nStyle, int d, double dX1, double dY1, double dX2,
                                          double dY2, double d5, double d6, double d7) {
  return m_pclInterf->bRectangleHTML(a, b, nStyle, d, dX1, dY1, dX2, dY2, d5, d6, d7);
}
int CInterfPrnComposante::bAjouteZoneCliquable(const char* pszLien, int a, int b, double dX1, double dY1, double dX2,
                                               double dY2) {
  return m_pclInterf->bAjouteZoneCliquable(pszLien, a, b, dX1, dY1, dX2, dY2);
}
BOOL CInterfPrnComposante::bAjouteCodeBarreHote(const CAny& clValeur, CXError* pclErreur, double dX1, double dY1,
                                                double dX2, double dY2) {
  return m_pclInterf->bAjouteCodeBarreHote(clValeur, pclErreur, dX1, dY1, dX2, dY2);
}
// The host's drawing reaches the job through the graphic objects' interface: the object word is
// taken as a language object's component part, and anything but a PDF signature value gives none.
BOOL CInterfPrnComposante::bImprimeDessin(const WCHAR* pszNom, void* pDessin, CXError* pclErreur) {
  // The cast from void* checks nothing: the word must have been an IObjetComposante pointer when
  // it was handed over. A null word, or a conversion function that is not installed, gives a null
  // drawing.
  ISignaturePDF* pclDessin = pDessin != nullptr && g_pfnSignatureDeValeur != nullptr
                                 ? g_pfnSignatureDeValeur(static_cast<IObjetComposante*>(pDessin))
                                 : nullptr;
  // Called with a null drawing too. The refusal is not made here, so the print interface gives the
  // answer and has the error object at hand.
  return m_pclInterf->bImprimeDessin(pszNom, pclDessin, pclErreur);
}
BOOL CInterfPrnComposante::bImprimeObjetGraphique(int nIndice, ISignaturePDF* pclObjet, CXError* pclErreur) {
  return m_pclInterf->bImprimeObjetGraphique(nIndice, pclObjet, pclErreur);
}
double CInterfPrnComposante::fMesureImageX(CKLMemoImage* pclMemo) { return m_pclInterf->fMesureImageX(pclMemo); }
double CInterfPrnComposante::fMesureImageY(CKLMemoImage* pclMemo) { return m_pclInterf->fMesureImageY(pclMemo); }
double CInterfPrnComposante::fMesureTexteXUnite(void* pclImage) { return m_pclInterf->fMesureTexteXUnite(pclImage); }
double CInterfPrnComposante::fMesureTexteYUnite(void* pclImage) { return m_pclInterf->fMesureTexteYUnite(pclImage); }
// The settings objects of this platform's outputs hold no settings text.
int CInterfPrnComposante::nLitReglageSortie(CTString& clTexte, BOOL) {
  // Emptied so that text left by an earlier use is not taken for settings. The 0 agrees with it as
  // the number of characters.
  clTexte.Vide();
  return 0;
}
