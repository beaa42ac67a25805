/*
 * Carries out the report functions that the host's language calls. A definition is loaded through
 * the host, opened with its source and code context, stacked on a CBigImpression driver, given the
 * call's arguments and printed. That driver, m_pclImpression, is the shared state: the first
 * report or chain creates it, nested reports and chain members join it, and it is deleted once the
 * run is over. A chain is a special printer in the stack, known by its index. The page, block,
 * field and part functions act on the driver and check it before use.
 */
#include "report/printing/component/CComposanteEtat.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/currency/DEVISE.h"
#include "foundation/dates/CDateHeure.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/files/FICHIER.h"
#include "foundation/files/FICHIEREntete.h"
#include "foundation/host/HostServices.h"
#include "foundation/host/OBJGATE.h"
#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IObjetAppelHote.h"
#include "platform/vm/api/IObjetCodeHote.h"
#include "platform/vm/api/IParametresProjet.h"
#include "platform/vm/api/IPersistanceHote.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "platform/vm/api/STContexteAppel.h"
#include "platform/vm/api/STDemandeDescription.h"
#include "platform/vm/api/STDescripteurComposante.h"
#include "platform/vm/api/ValeursVM.h"
#include "print/interface/IImpression.h"
#include "report/model/calculations/ETATCalcul.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/elements/CCommunExe.h"
#include "report/model/elements/CGroupe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/component/CVisiteurChercheFromName.h"
#include "report/printing/component/IImprimeurEnchainement.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/CImprimeEtatComposite.h"
#include "report/sources/framework/RQ.h"

uint32_t g_nModeChargement = MODE_CHARGEMENT_DEFAUT;
// Both hooks stay null until another module sets them. Without the first, InitEnchainement opens
// no chain; without the second, bConstruitEtatSurTable reports the function as not available.
PFNCreeImprimeEnchainement ETAT_pfnCreeImprimeEnchainement = nullptr;
PFNConstruitEtatSurTable ETAT_pfnConstruitEtatSurTable = nullptr;

namespace {

// The bytes of the definition go into a serialisation buffer as the host hands them over.
class CRecepteurBuffer final : public IRecepteurDescription {
 public:
  CZVBuffer clBuffer{1, 0, 64};
  BOOL bEcrit(const void* pOctets, uint32_t nOctets) override { return clBuffer.EcritEncode(pOctets, nOctets); }
};

// The argument as the report keeps it: texts are copied out of the host's storage. An argument
// that feeds the source is asked so that the host can say why it cannot give it.
bool bLitParametre(IVM* pclVM, int nIndice, CAny& clValeur, bool bSource) {
  uint16_t nType = 0;
  // Receives the raw value whatever its type, hence the alignment to 8 bytes. The low byte of
  // nType says how to read it, and the null mark is tested on the whole word.
  alignas(8) uint8_t abZone[VALEUR_TAILLE_ZONE] = {};
  if (pclVM == nullptr) return false;
  if (!(bSource ? pclVM->bGetParametre(nIndice, &nType, abZone) : pclVM->nService154(nIndice, &nType, abZone)))
    return false;
  // For a text the zone holds a pointer, not the characters; memcpy takes it out without reading
  // the byte array through another type. A null pointer becomes an empty text.
  if ((nType & 0xFF) == TYPE_PSTRW) {
    const WCHAR* psz = nullptr;
    std::memcpy(&psz, abZone, sizeof(psz));
    clValeur.SetTexteWN(psz != nullptr ? psz : u"");
  } else {
    clValeur.SetValeurBrute(nType & 0xFF, abZone);
  }
  if ((nType & TYPEVALEUR_NULL) != 0) clValeur.SetNull(true);
  return true;
}

// Whether the report's type has a printer and its source kind a source (a part of a composite,
// type 0 or 8, is printed only inside its composite), and a composite has parts to print.
bool bTypesConnus(CEtatExe& clEtat) {
  // A composite prints nothing of its own accord, so one without even a first part is refused at
  // loading.
  if (clEtat.nTypeEtat == eETAT_COMPOSITE && clEtat.pclGetSousEtat(0) == nullptr) return false;
  switch (clEtat.nTypeEtat) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 10: case 11: case 13: break;
    default: return false;
  }
  switch (clEtat.nTypeSource) {
    case eSOURCE_AUCUNE: case eSOURCE_REQUETE: case eSOURCE_TABLE: case eSOURCE_ZONEMEMOIRE: case eSOURCE_VUE:
    case eSOURCE_FICHIER: case eSOURCE_FICHIERTEXTE: case eSOURCE_ODBC: case eSOURCE_REQUETEINVALIDE:
    case eSOURCE_DATABINDING: case eSOURCE_13: return true;
    default: return false;
  }
}

// A value that names a source: neither empty nor NULL, and not the text "0".
bool bNommeSource(const CAny& clSource) {
  if (clSource.nGetType() == TYPE_VIDE || clSource.bEstNull()) return false;
  // The text is asked of a copy because the value passed in is const. Return codes below 100 count
  // as success, so "Clients" answers true and "0" answers false.
  CAny clValeur(clSource);
  const WCHAR* psz = nullptr;
  if (clValeur.nGetPtrTexteW(&psz, 0) < 100 && psz != nullptr) return !CTString(psz).bEgalSansCasse(u"0");
  // a number whose text cannot be had here reads "0" when it is zero
  int n = 0;
  // A value that cannot be read as an integer either is taken to name a source; one that can names
  // a source unless it is 0.
  return clSource.nGetEntier(&n) >= 100 || n != 0;
}

// Recognises the marker a caller passes for an argument it leaves out. The comparison covers the
// whole text, so a value that merely contains the marker is kept as an ordinary argument.
bool bEstNoParam(CAny& clValeur) {
  if (clValeur.nGetType() == TYPE_VIDE) return false;
  const WCHAR* psz = nullptr;
  if (clValeur.nGetPtrTexteW(&psz, 0) >= 100 || psz == nullptr) return false;
  CTString s(psz);
  return s.bEgalExact(u"#NOPARAM#");
}

}  // namespace

CComposanteEtat::CComposanteEtat(IImpression* pclImpression, uintptr_t nHandleHote)
    : m_pclImpressionJob(pclImpression), m_nHandleHote(nHandleHote) {}

CComposanteEtat::~CComposanteEtat() {
  // The driver goes before the host reference is given up, because reports are opened with that
  // interface as their context object.
  SupprimeImpression();
  m_stRefHote.Libere();
}

// Saves the component's host reference and VM, then installs those of the current call, holding
// the VM and its current object. Instances nest as prints do: when a report's code prints another
// report, the inner instance puts back what the outer print was using.
CComposanteEtat::CRefHoteInstallee::CRefHoteInstallee(CComposanteEtat& clComposante)
    : m_clComposante(clComposante), m_stPrecedente(clComposante.m_stRefHote), m_pclVMPrecedent(clComposante.m_pclVMRef) {
  STRefObjetHote stNouvelle;
  IVM* pcl = clComposante.pclVM();
  if (pcl != nullptr) {
    pcl->nAcquiert();
    STContexteAppel* pst = clComposante.pstGetContexte();
    stNouvelle.nMot = pst != nullptr ? pst->hResultat : 0;
    // the host's current object is a counted one
    stNouvelle.pclInterface = static_cast<IAddRefRelease*>(pcl->pclGetObjetCourant());
    if (stNouvelle.pclInterface != nullptr) stNouvelle.pclInterface->AddRef();
  }
  clComposante.m_stRefHote = stNouvelle;
  clComposante.m_pclVMRef = pcl;
}

CComposanteEtat::CRefHoteInstallee::~CRefHoteInstallee() {
  // The VM to release is read before the members are restored, since m_pclVMRef afterwards names
  // the VM of the outer call.
  IVM* pcl = m_clComposante.m_pclVMRef;
  m_clComposante.m_stRefHote = m_stPrecedente;
  m_clComposante.m_pclVMRef = m_pclVMPrecedent;
  if (pcl != nullptr) pcl->nLibere();
}

void* CComposanteEtat::pclGetValeurIndice(uint32_t nIndice) {
  // The cast matters because the result travels as void*: the receiver can only turn it back into
  // an IAccesCodeEtat if that exact base pointer was stored.
  if (nIndice == IAccesCodeEtat::INDICE_ACCES_CODE) return static_cast<IAccesCodeEtat*>(&m_clAccesCode);
  // Indices 1 to 4 reach m_tabValeursLiees[0] to [3], the values bInitSourceEtat takes from the
  // call. Any other index gives null.
  return nIndice >= 1 && nIndice <= 4 ? &m_tabValeursLiees[nIndice - 1] : nullptr;
}

BOOL CComposanteEtat::bInitComposante(uintptr_t, uintptr_t) {
  // the print interface of the process, as the print module serves it to the host
  constexpr int GENRE_IMPRESSION = 30, MODULE_IMPRESSION = 9;
  constexpr uint32_t VERSION_IMPRESSION = 24;
  // A job handed to the constructor is kept; the host's print module is asked for one only when
  // there is none.
  if (m_pclImpressionJob == nullptr && g_pclVMPrincipal != nullptr)
    m_pclImpressionJob = static_cast<IImpression*>(g_pclVMPrincipal->pclGetProxyModule(
        GENRE_IMPRESSION, MODULE_IMPRESSION, VERSION_IMPRESSION, 1, u"Impression", MODULE_IMPRESSION,
        CKLLibrary::pclGetErreur()));
  if (m_pclImpressionJob == nullptr) return FALSE;
  return m_pclImpressionJob->bInitEx(m_nHandleHote, g_pclVMPrincipal, CKLLibrary::pclGetErreur());
}

// The driver is deleted before the job is released, because it was built on that job. The forced
// date is a global allocated by SetDateDuJour, so it is freed here as well. Each pointer is
// cleared, so a second call finds nothing left to release.
void CComposanteEtat::TermineComposante(uintptr_t, uintptr_t) {
  SupprimeImpression();
  delete ETAT_pDateForcee;
  ETAT_pDateForcee = nullptr;
  if (m_pclImpressionJob != nullptr) m_pclImpressionJob->vRelease();
  m_pclImpressionJob = nullptr;
  if (m_pclPersistance != nullptr) m_pclPersistance->Libere();
  m_pclPersistance = nullptr;
}

// The VM belongs to the call in progress and is read from its context each time. Outside a call
// from the host there is none, so callers test the result.
IVM* CComposanteEtat::pclVM() const {
  STContexteAppel* pst = pstGetContexte();
  return pst != nullptr ? pst->pclVM : nullptr;
}

int CComposanteEtat::nGetIdContexteAppel() {
  IVM* pcl = pclVM();
  return pcl != nullptr ? pcl->nGetContexteAppel() : 0;
}

void CComposanteEtat::ViderValeursLiees() {
  for (CAny& cl : m_tabValeursLiees) cl = CAny();
}

// Ends the run whatever its state; without a driver the delete does nothing. Printers and reports
// obtained from the driver must not be used afterwards, and the index of -1 makes
// bEntreeEnchainementValide refuse until a new chain is opened.
void CComposanteEtat::SupprimeImpression() {
  delete m_pclImpression;
  m_pclImpression = nullptr;
  ViderValeursLiees();
  // a chain's printer went with the driver
  m_nEntreeEnchainement = -1;
  m_bEnchainementOuvert = 0;
}

// Hands the driver over without deleting it, so that other runs can be made meanwhile with a
// driver of their own. The structure then holds the only pointer to it, and has to come back
// through RetablitImpression.
CComposanteEtat::STImpressionDetachee CComposanteEtat::stDetacheImpression() {
  STImpressionDetachee st;
  st.pclImpression = m_pclImpression;
  st.nEntreeEnchainement = m_nEntreeEnchainement;
  st.bEnchainementOuvert = m_bEnchainementOuvert;
  m_pclImpression = nullptr;
  return st;
}

void CComposanteEtat::RetablitImpression(const STImpressionDetachee& st) {
  // the reports of the runs made since then give their contexts back as their printers go
  if (m_pclImpression != st.pclImpression) delete m_pclImpression;
  m_pclImpression = st.pclImpression;
  m_nEntreeEnchainement = st.nEntreeEnchainement;
  m_bEnchainementOuvert = st.bEnchainementOuvert;
}

// The host is told in two places: the level of the library's error, and two marker words in the
// call context when a call is in progress.
void CComposanteEtat::__SignaleNonDisponible() {
  CKLLibrary::pclGetErreur()->SetNiveau(NIVEAU_NON_DISPONIBLE);
  if (STContexteAppel* pst = pstGetContexte()) {
    pst->nMot1 = APPEL_NON_DISPONIBLE_MOT1;
    pst->nMot2 = APPEL_NON_DISPONIBLE_MOT2;
  }
}

void CComposanteEtat::__FinTraitement() {
  if (IVM* pcl = pclVM()) pcl->vFinTraitement();
}

void CComposanteEtat::__CollecteParametres(int* pnNombre, CAny** ppParametres, BOOL bSeul, int nNumero) {
  // Counts the leading arguments that are not parameters: the name alone, the name and one option,
  // or the name and two options. With 4 arguments and only a name in front, nPremier is 1, nNombre
  // is 3, and the loop reads positions 2, 3 and 4. The array belongs to the caller, who frees it
  // with delete[].
  const int nPremier = bSeul ? 1 : (nNumero != -1 ? 3 : 2);
  IVM* pcl = pclVM();
  const int nArguments = pcl != nullptr ? pcl->nGetNbParametres() : 0;
  const int nNombre = nArguments > nPremier ? nArguments - nPremier : 0;
  *pnNombre = nNombre;
  *ppParametres = nNombre > 0 ? new CAny[nNombre] : nullptr;
  for (int i = 1; i <= nNombre; ++i) {
    CAny& cl = (*ppParametres)[i - 1];
    // An argument that cannot be read leaves its slot as the empty CAny it was created as, and the
    // marker for an omitted one is turned into the same. The slot is kept in both cases, so later
    // parameters do not change index.
    if (bLitParametre(pcl, nPremier + i, cl, true) && bEstNoParam(cl)) cl = CAny();
  }
}

// --- loading --------------------------------------------------------------------------------------

BOOL CComposanteEtat::__bAppelleDescription(STDemandeDescription& stDemande, IVM* pcl, const WCHAR** ppszMessage,
                                            uint32_t* pnErreur) {
  // the host looks the report up for the object that called, which is current meanwhile
  void* pclCourant = pcl->pclGetObjetCourant();
  pcl->SetObjetCourant(m_stRefHote.pclInterface);
  *ppszMessage = nullptr;
  *pnErreur = pcl->nChargeDescription(&stDemande, ppszMessage);
  // The object that was current before is put back whether or not the load succeeded.
  pcl->SetObjetCourant(pclCourant);
  return *pnErreur == 0;
}

// Returns a new report that the caller has to release, or null with the reason in the library's
// error. sNom works both ways: it comes in as the name or path asked for and leaves as the name
// found in the definition. The host writes the bytes into the receiver's buffer, from which the
// report then reads itself.
CEtatExe* CComposanteEtat::pclChargeEtat(CXYString<WCHAR>& sNom, uintptr_t* pnMotHote1, uintptr_t* pnMotHote2) {
  IVM* pcl = pclVM();
  if (pcl == nullptr) return nullptr;
  const WCHAR* pszNom = sNom.bEstVide() ? u"" : sNom.pGetBuffer();
  CRecepteurBuffer clRecepteur;
  // one more character than the host may write, so the path always ends
  WCHAR szChemin[DESCRIPTION_TAILLE_CHEMIN + 1] = {};
  STDemandeDescription stDemande;
  stDemande.pszNom = pszNom;
  // the mode the manager set counts only for hosts that ask for it, and only for this load
  stDemande.nModeChargement = (g_dwOptionsHote & 1) != 0 ? g_nModeChargement : MODE_CHARGEMENT_DEFAUT;
  // The mode is spent here, before the host is called, so a load that fails does not pass it on to
  // the next one.
  g_nModeChargement = MODE_CHARGEMENT_DEFAUT;
  stDemande.pclRecepteur = &clRecepteur;
  stDemande.pnMotHote1 = pnMotHote1;
  stDemande.pnMotHote2 = pnMotHote2;
  stDemande.pszCheminTrouve = szChemin;
  uint32_t nErreur = 0;
  const WCHAR* pszMessage = nullptr;
  BOOL bCharge = __bAppelleDescription(stDemande, pcl, &pszMessage, &nErreur);
  BOOL bDepuisFichier = 0;
  // The name is tried as a path in two cases: it is the name of an existing file, or the host
  // answered that it found nothing. Any other error of the host is final.
  if (!bCharge && (( pszNom[0] != 0 && FICHIER_bEstFichier(pszNom)) || nErreur == DESCRIPTION_ERREUR_INTROUVABLE)) {
    // exactly one retry, by path
    stDemande.pszNom = nullptr;
    stDemande.pszChemin = pszNom;
    // Drops what the first attempt may have written, so a path read further on can only come from
    // the second.
    szChemin[0] = 0;
    bCharge = __bAppelleDescription(stDemande, pcl, &pszMessage, &nErreur);
    bDepuisFichier = bCharge;
  }
  szChemin[DESCRIPTION_TAILLE_CHEMIN] = 0;
  // The host can ask for its path to be disregarded; the report then keeps no loading path and an
  // error message shows the name alone.
  if (szChemin[0] != 0 && stDemande.bIgnoreChemin == 1) szChemin[0] = 0;
  if (!bCharge) {
    CKLLibrary::pclGetErreur()->SetErreurHote(nErreur, pszMessage);
    return nullptr;
  }
  CZVBuffer& clBuffer = clRecepteur.clBuffer;
  if (clBuffer.bDecodeEnAttente()) clBuffer.Decode();
  clBuffer.SeekLecture(0, 0);
  auto* pclEtat = new CEtatExe;
  // the texts of the definition are in the project's character set
  uint32_t nPageDeCode = 1252;
  // Without project settings, or with a character set of 0, the texts are read in code page 1252.
  // The settings object comes with a reference, which is given back at the end of the block.
  if (IParametresProjet* pclProjet = pcl->pclGetParametresProjet()) {
    if (const int nJeu = pclProjet->nGetJeuCaracteres(); nJeu != 0)
      nPageDeCode = static_cast<uint32_t>(TXT_nPageCodeDeCharset(nJeu));
    pclProjet->Release();
  }
  CXError* pclErreur = CKLLibrary::pclGetErreur();
  const BOOL bLu = pclEtat->bCharge(&clBuffer, this, nPageDeCode, pclErreur);
  // a definition that loads but that nothing can print (a type or a source kind the system does
  // not have) is refused here, where the caller sees it, rather than printing nothing at all
  if (!bLu || !bTypesConnus(*pclEtat)) {
    // If bLu is set, the load itself went well and only bTypesConnus refused, so no error
    // describes the problem yet. If the load failed, its own error is kept, and this one is used
    // only when it left none.
    if (bLu || pclErreur->nGetNiveau() == ERR_NIVEAU_AUCUNE) pclErreur->SetErreur(&gstModuleDef, ERR_DEFINITION_INVALIDE);
    // which report, and where its definition was found
    const WCHAR* pszOu = bDepuisFichier ? pszNom : szChemin;
    CTString sQuoi;
    // The added line reads "Sales" (path), or just "Sales" when no path is known.
    sQuoi.Ajoute3(u"\"", pszNom, u"\"");
    if (pszOu[0] != 0) sQuoi.Ajoute3(u" (", pszOu, u")");
    pclErreur->AjouteLigneMessage(sQuoi.pszGetTexte());
    pclEtat->Release();
    return nullptr;
  }
  pclEtat->sCheminChargement.Set(bDepuisFichier ? pszNom : szChemin);
  pclEtat->bChargeDepuisFichier = bDepuisFichier != 0;
  pclEtat->nEtatChargement = 0;
  if (stDemande.nGenre == 21 || stDemande.nGenre == 22) {
    pclEtat->bOptionChargement1 = FICHIER_nLitOctetEntete(pclEtat->sCheminChargement.pszGetTexte()) != 20;
    pclEtat->bOptionChargement2 = stDemande.nGenre == 21;
  } else {
    pclEtat->bOptionChargement1 = 1;
    pclEtat->bOptionChargement2 = 1;
  }
  pclEtat->sNomAlternatif.Set(bDepuisFichier ? pclEtat->sGetNom().pszGetTexte() : pszNom);
  // sNom is replaced only now because pszNom points into its buffer, and the line above may still
  // read it.
  sNom = pclEtat->sGetNom().pszGetTexte();
  if ((g_dwOptionsHote & 1) != 0) pclEtat->RelocaliseChemins();
  return pclEtat;
}

BOOL CComposanteEtat::__OuvreEtat(const WCHAR* pszNom, const CAny* pParametres, int nParametres, CEtatExe** ppclEtat,
                                  BOOL bAjoute, BOOL bDemandeContexte, BOOL bCreeContexte) {
  CXYString<WCHAR> sNom(pszNom);
  uintptr_t nMot1 = 0, nMot2 = 0;
  CEtatExe* pclEtat = pclChargeEtat(sNom, &nMot1, &nMot2);
  // Past this test pclVM() is known to be set, since pclChargeEtat gives no report without one;
  // the code below relies on it.
  if (pclEtat == nullptr) return FALSE;
  CXError* pclErreur = CKLLibrary::pclGetErreur();
  // Nothing has been shared yet at this stage, so releasing the report is enough to undo the
  // opening, and *ppclEtat stays as the caller left it.
  if (bCreeContexte && !pclEtat->pclCreeContexteRQ(bDemandeContexte, nullptr, pclErreur)) {
    // the host said nothing: the report's source is what cannot be reached
    RQ_ErreurAvecRaison(pclErreur, ERR_OUVERTURE_SOURCE, pclEtat->sGetNom().pszGetTexte());
    pclEtat->Release();
    return FALSE;
  }
  if (ppclEtat != nullptr) *ppclEtat = pclEtat;
  // the host's exchange rates, for the report's currency conversions
  HMODULE hModule = g_pclVMPrincipal != nullptr ? g_pclVMPrincipal->hGetModule(0, nullptr) : nullptr;
  m_pclTableDevises = hModule != nullptr ? DEVISE_pclGetTauxDeChange(hModule) : nullptr;
  pclEtat->pclTableDevises = m_pclTableDevises;
  pclEtat->nNbParametresAppel = nParametres;
  // A driver made here stays in place even if the report is then refused. __ImprimeEtat removes it
  // in that case, once it sees that no printer was stacked.
  if (m_pclImpression == nullptr) m_pclImpression = new CBigImpression(this, m_pclImpressionJob);
  // the report's code runs in a context of its own, whose hold the report takes and gives back
  // at the end of its print; a host that makes none runs it in the calling one, lent
  IVM* pclContexte = pclVM()->nService100(0, 3, nMot2);
  if (pclContexte != nullptr) {
    if (IObjetAPCodeETA* pclFacade = pclEtat->pclGetInterface()) {
      pclContexte->SetObjetAttache(pclFacade);
      // Gives back the hold that came with pclGetInterface, now that the context has received the
      // object.
      pclFacade->Release();
    }
    pclEtat->SetVMPropre(pclContexte);
  } else {
    pclEtat->SetVM(pclVM());
  }
  // the report's code runs with the calling object as the host's current object
  pclEtat->SetObjetContexte(m_stRefHote.pclInterface);
  pclEtat->InitChamp();
  __ActualiseObjetContexte();
  BOOL bResultat = TRUE;
  if (bAjoute) bResultat = m_pclImpression->AjouteEtat(pclEtat, pParametres, nGetIdContexteAppel());
  // a report the run does not take is the caller's
  else if (ppclEtat != nullptr) pclEtat->AddRef();
  // Drops the hold that creation gave. From here the report lives by the driver that took it, so
  // what *ppclEtat holds is borrowed, or by the AddRef above, which the caller must release. After
  // a refusal the report may be gone, hence the pointer cleared on the next line.
  pclEtat->Release();
  if (!bResultat && ppclEtat != nullptr) *ppclEtat = nullptr;
  return bResultat;
}

void CComposanteEtat::LibereContexteEtatPartie(CEtatExe* pclEtat) {
  // a context made for the part goes with it; one it was lent (the caller's) stays its own
  if (pclEtat != nullptr && pclEtat->bContextePropre) pclEtat->LibereVM();
}

void CComposanteEtat::__ActualiseObjetContexte() {
  IVM* pcl = pclVM();
  m_pclObjetContexte = pcl != nullptr ? pcl->pclGetObjetContexte() : nullptr;
}

BOOL CComposanteEtat::bInitSourceEtat(CEtatExe* pclEtat, BOOL bImprimeMaintenant) {
  IVM* pcl = pclVM();
  const int n = pcl != nullptr ? pcl->nGetNbParametres() : 0;
  // Argument 1 is the report's name, so values start at argument 2 and p counts them from 0. With
  // 5 arguments and nMode at 2, nReste is 2: values 0 and 1 feed the source, values 2 and 3 go to
  // the object the report's code sees.
  const int nMode = pclEtat->nGetModeParametresSource();
  // the arguments past those that feed the source, as the host describes them to the report's code
  const int nReste = n - 1 - nMode;
  IAddRefRelease* pclParametres =
      pcl != nullptr && nReste > 0 ? pcl->pclCreeObjetParametres(nReste, 0, bImprimeMaintenant) : nullptr;
  // A report printed a second time still holds the object of its previous print, which is released
  // before the new one takes its place.
  if (pclEtat->pclObjetParametres != nullptr) pclEtat->pclObjetParametres->Release();
  pclEtat->pclObjetParametres = pclParametres;
  BOOL bStocke = TRUE;
  for (int i = 2, p = 0; i <= n; ++i, ++p) {
    CAny clValeur;
    // Failure weighs differently by position. A missing source value ends everything, and the
    // caller prints nothing. A later one only stops the storing of parameters: the loop goes on,
    // so that the linked values are still filled.
    if (!bLitParametre(pcl, i, clValeur, p < nMode)) {
      if (p < nMode) {
        pclEtat->VideParametres();
        return FALSE;
      }
      bStocke = FALSE;
      continue;
    }
    if (p == 0) {
      m_tabValeursLiees[0] = clValeur;
      // The first value becomes the start bound, or the end bound when the report has only that
      // one. It is the source's value in every case. When both bounds exist, the second value sets
      // the end.
      if (pclEtat->bBorneDebut)
        pclEtat->SetBorneDebut(clValeur);
      else if (pclEtat->bBorneFin)
        pclEtat->SetBorneFin(clValeur);
      pclEtat->SetValeurSource(clValeur);
    } else if (p == 1) {
      m_tabValeursLiees[1] = clValeur;
      if (pclEtat->bBorneDebut && pclEtat->bBorneFin) pclEtat->SetBorneFin(clValeur);
    } else if (p <= 3) {
      m_tabValeursLiees[p] = clValeur;
    }
    if (bStocke) pclEtat->SetParametre(p, clValeur);
  }
  // A list with a gap would shift the meaning of what follows, so the stored parameters are
  // dropped as a whole, and the host's error is cleared because the print goes on.
  if (!bStocke) {
    ReinitialiseErreur();
    pclEtat->VideParametres();
  }
  // a view report named the view to print: it reads that one through a source of its own; an
  // empty value, NULL or "0" leaves it its source
  auto* pclImprimeur = dynamic_cast<CImprimeEtat*>(pclEtat->pclImprimeur);
  if (pclEtat->nTypeSource == eSOURCE_VUE && nMode == 1 && pclImprimeur != nullptr &&
      bNommeSource(pclEtat->vValeurSource))
    pclImprimeur->bRemplaceSourceGenre(eSOURCE_VUE);
  return TRUE;
}

// --- printing ---------------------------------------------------------------------------------------

void CComposanteEtat::__ImprimeEtat(CAny& clResultat, const WCHAR* pszNom, BOOL bAjouteEnchainement) {
  // Three situations meet here: no run yet, a run in which the report is nested or already
  // stacked, and a chain that is being filled. Each ends with pclEtat set and the arguments read,
  // after which the report is either printed or only added to the chain. An exit taken once
  // bImbrique can be set has to go through AbandonneImbrique.
  clResultat = CAny();
  // Lives until the method returns, because opening and printing both use the installed reference;
  // each early return restores the previous one.
  const CRefHoteInstallee clRef(*this);
  CEtatExe* pclEtat = nullptr;
  BOOL bImbrique = FALSE;
  // a nested print that does not happen leaves no pending blocks to follow it
  auto AbandonneImbrique = [&] {
    if (bImbrique) m_pclImpression->SetSuiteEnAttente(0);
  };
  if (m_pclImpression == nullptr) {
    if (!__OuvreEtat(pszNom, nullptr, 0, &pclEtat, TRUE)) {
      // a driver made for a report that could not be stacked holds nothing
      if (m_pclImpression != nullptr && m_pclImpression->nGetNbImprimeurs() == 0) SupprimeImpression();
      __FinTraitement();
      return;
    }
  } else {
    if (m_pclImpression->bGenereHautDePage()) {
      // a page header cannot hold a whole report
      SetErreur(&gstModuleDef, ERR_ETAT_EN_TETE);
      m_pclImpression->SetArrete(1);
      return;
    }
    if (m_pclImpression->pclGetImprimeurCourant() != nullptr && m_pclImpression->bGenereBasDePage()) {
      // printed from the page foot: the page's pending blocks follow that report's print
      bImbrique = TRUE;
      m_pclImpression->SetSuiteEnAttente(1);
      if (m_pclImpression->bPageContinue()) m_pclImpression->pclGetImprimeurCourant()->EnvoieBlocsEnAttenteFinPage();
      m_pclImpression->SetChangementPageEnAttente(1);
    }
    BOOL bEnBas = 0;
    // a member joins a chain being filled, not a printing run; one already in the chain is not
    // taken again
    CImprimeEtat* pclImprimeur = !bAjouteEnchainement || m_pclImpression->nGetEtat() == CBigImpression::ETAT_REPOS
                                     ? m_pclImpression->pclChercheImprimeurNom(pszNom, &bEnBas)
                                     : nullptr;
    if (bAjouteEnchainement && pclImprimeur != nullptr && pclImprimeur->pclGetEtat() != nullptr &&
        pclImprimeur->pclGetEtat()->bMembreEnchainement)
      pclImprimeur = nullptr;
    if (pclImprimeur != nullptr && bEnBas) {
      // the run's first report printed again by name: a group made before is not its own
      m_pclImpression->clGetGroupe().Vide();
    } else if (pclImprimeur == nullptr && m_pclImpression->nGetNbImprimeurs() > 0 && m_pclImpression->nGetEtat() != 0 &&
        m_pclImpression->nGetEtat() != 1 && !bAjouteEnchainement && !m_pclImpression->bEstAnnule()) {
      // The driver holds other reports, this one is not among them, and no page is being made that
      // it could be nested in. Chain members and cancelled runs do not come here.
      SetErreur(&gstModuleDef, ERR_ETAT_PAS_PREMIER, pszNom);
      AbandonneImbrique();
      __FinTraitement();
      return;
    }
    if (pclImprimeur == nullptr) {
      if (!__OuvreEtat(pszNom, nullptr, 0, &pclEtat, TRUE)) {
        AbandonneImbrique();
        __FinTraitement();
        return;
      }
    } else if ((pclImprimeur->nGetDrapeaux() & IMPR_SOURCEAOUVRIR) != 0) {
      // its source could not be opened: nothing to print from
      SetErreur(&gstModuleDef, ERR_SOURCE_NON_OUVERTE);
      m_pclImpression->SetArrete(1);
      AbandonneImbrique();
      return;
    } else if ((pclImprimeur->nGetDrapeaux() & IMPR_ENBOUCLE) != 0) {
      // the report is reading its records: it cannot be printed again from within
      SetErreur(&gstModuleDef, ERR_ETAT_EN_BOUCLE, pszNom);
      m_pclImpression->SetArrete(1);
      AbandonneImbrique();
      return;
    } else {
      // A report stacked earlier, for instance by __ImprimeEtatParam, is reused instead of being
      // loaded again. Only its calling object is renewed.
      pclImprimeur->SetRefAppelant(m_stRefHote, nullptr, FALSE);
      pclEtat = pclImprimeur->pclGetEtat();
    }
    if (bImbrique) m_pclImpression->InitHauteurPage(pclEtat);
  }
  // Arguments are read at this point rather than at opening, so a report that was already stacked
  // takes the values of the present call.
  if (pclEtat == nullptr || !bInitSourceEtat(pclEtat, !bAjouteEnchainement)) {
    AbandonneImbrique();
    __FinTraitement();
    return;
  }
  if (bAjouteEnchainement) {
    // a member is only added: the chain prints it with the others
    if (IImprimeurEnchainement* pclEnchainement = __pclEnchainement()) {
      // The mark makes the search by name above pass over this report, so adding the same name
      // twice loads it twice and gives the chain two members.
      pclEtat->bMembreEnchainement = true;
      pclEnchainement->AjouteEtat(pclEtat);
    }
    AbandonneImbrique();
    return;
  }
  if (!m_pclImpression->bImprimeEtat(pclEtat->sGetNom().pszGetTexte())) {
    CXError* pclJob = m_pclImpressionJob != nullptr ? m_pclImpressionJob->pGetErreurJob() : nullptr;
    if (pclJob != nullptr && pclJob->nGetNiveau() != 1) CopieErreur(*pclJob);
  }
  AbandonneImbrique();
  // Read before the clean-up below, which may delete the driver and the report with it.
  clResultat = pclEtat->vValeurAssociee;
  __ImprimeMembresEnAttente(clResultat);
  // The driver goes only when the run is over and m_nTraitementCourant is -1. Another value means
  // that code of a report is still being run from inside the driver, which must then outlive this
  // call.
  if ((m_pclImpression->nGetNbImprimeurs() == 0 || m_pclImpression->nGetEtat() == CBigImpression::ETAT_REPOS ||
       m_pclImpression->bEstAnnule()) &&
      m_nTraitementCourant == -1)
    SupprimeImpression();
  g_nModeChargement = MODE_CHARGEMENT_DEFAUT;
  __FinTraitement();
}

CAny CComposanteEtat::ImprimeEtat(const WCHAR* pszNom) {
  CAny clResultat;
  __ImprimeEtat(clResultat, pszNom, FALSE);
  if (CKLLibrary::pclGetErreur()->nGetNiveau() != 1) CKLLibrary::pclGetErreur()->SetInfo(27, pszNom);
  return clResultat;
}

// Prepares a report with parameters and opens its source, without printing; __ImprimeEtat later
// finds it in the stack. The target is a report of the run, a part inside a composite, or a report
// loaded for the occasion.
void CComposanteEtat::__ImprimeEtatParam(const WCHAR* pszNom, const WCHAR* pszOptionA, int nOptionB) {
  // the options go to the data source as they are
  const uintptr_t nOptionA = reinterpret_cast<uintptr_t>(pszOptionA);
  // Goes through the signed type of pointer width, so -1, which the shorter forms pass for no
  // option, arrives with all bits set.
  const uintptr_t nOptionBMot = static_cast<uintptr_t>(static_cast<intptr_t>(nOptionB));
  // a chain being filled takes the report as a new member
  const BOOL bEnchainement = bEntreeEnchainementValide() && m_pclImpression->nGetEtat() == CBigImpression::ETAT_REPOS &&
                             m_bEnchainementOuvert;
  int nNombre = 0;
  CAny* pParametres = nullptr;
  // The array is this method's to free: the early return for a part and the normal end both do so,
  // and a new exit would have to as well. It is null when there are no values, which delete[]
  // accepts.
  __CollecteParametres(&nNombre, &pParametres, pszOptionA == nullptr, nOptionB);
  CImprimeEtat* pclImprimeur = nullptr;
  if (m_pclImpression != nullptr && !bEnchainement) {
    // The current printer is compared first, so when a report of that name is running, it is the
    // one that gets the parameters.
    CImprimeEtat* pclCourant = m_pclImpression->pclGetImprimeurCourant();
    if (pclCourant != nullptr && pclCourant->pclGetEtat() != nullptr && pszNom != nullptr &&
        pclCourant->pclGetEtat()->sGetNom().bEgalSansCasse(pszNom))
      pclImprimeur = pclCourant;
    else if (m_pclImpression->bContientEtat(pszNom))
      pclImprimeur = m_pclImpression->pclChercheImprimeur(pszNom, nullptr);
    // not a report of the run: a part of one of them, which its composite opens with these
    CImprimeEtat* pclTenant = nullptr;
    CEtatExe* pclSousEtat = pclImprimeur == nullptr ? pclChercheElementParNom(pszNom, nullptr, &pclTenant) : nullptr;
    if (pclSousEtat != nullptr) {
      pclSousEtat->nNbParametresAppel = nNombre;
      if (auto* pclComposite = dynamic_cast<CImprimeEtatComposite*>(pclTenant))
        pclComposite->SetParametresSousEtat(pclSousEtat, pParametres, nNombre);
      delete[] pParametres;
      return;
    }
  }
  CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
  if (pclImprimeur == nullptr) {
    const CRefHoteInstallee clRef(*this);
    // The new printer is looked up under the report's own name, since pszNom may be a path or
    // differ from the name in the definition.
    if (__OuvreEtat(pszNom, pParametres, nNombre, &pclEtat, TRUE) && pclEtat != nullptr)
      pclImprimeur = m_pclImpression->pclChercheImprimeurNom(pclEtat->sGetNom().pszGetTexte(), nullptr);
  }
  if (pclEtat != nullptr) {
    pclEtat->nNbParametresAppel = nNombre;
    for (int i = 0; i < nNombre; ++i) pclEtat->SetParametre(i, pParametres[i]);
  }
  if (pclImprimeur != nullptr) {
    // the source reads with the new parameters from its start
    pclImprimeur->SetParametresSource(pParametres, nNombre);
    // The parameters have to be in place before the source opens. The result is not tested here:
    // __ImprimeEtat looks at IMPR_SOURCEAOUVRIR when the report is asked for.
    pclImprimeur->bOuvreSource(nOptionA, nOptionBMot);
  }
  delete[] pParametres;
}

void CComposanteEtat::ImprimeEtatParam(const WCHAR* pszNom) { __ImprimeEtatParam(pszNom, nullptr, -1); }
void CComposanteEtat::ImprimeEtatParam2(const WCHAR* pszNom, const WCHAR* pszOptionA) {
  __ImprimeEtatParam(pszNom, pszOptionA, -1);
}
void CComposanteEtat::ImprimeEtatParam3(const WCHAR* pszNom, int nOptionB, const WCHAR* pszOptionA) {
  __ImprimeEtatParam(pszNom, pszOptionA, nOptionB);
}

// Loads the report just long enough to send its page format to the job, then releases it. It
// answers FALSE without a report or without a job, so a caller that got TRUE may use the job
// directly.
BOOL CComposanteEtat::__bEnvoieFormatPage(const WCHAR* pszNom, CEtatExe**) {
  CXYString<WCHAR> sNom(pszNom);
  uintptr_t nMot1 = 0, nMot2 = 0;
  CEtatExe* pclEtat = pclChargeEtat(sNom, &nMot1, &nMot2);
  if (pclEtat == nullptr || m_pclImpressionJob == nullptr) {
    if (pclEtat != nullptr) pclEtat->Release();
    return FALSE;
  }
  // a driver of its own, never the run's: these functions start no run
  CBigImpression clImpression(this, m_pclImpressionJob);
  clImpression.EnvoieFormatPage(pclEtat, m_pclImpressionJob);
  pclEtat->Release();
  return TRUE;
}

BOOL CComposanteEtat::bConfigureImprimanteEtat(const WCHAR* pszNom) {
  // The format is sent first, so that the printer is configured for this report's page; if that
  // fails, the printer is not touched.
  return __bEnvoieFormatPage(pszNom, nullptr) && m_pclImpressionJob->bConfigureImprimante(1);
}

BOOL CComposanteEtat::bParametreImprimanteEtat(const WCHAR* pszNom) {
  return __bEnvoieFormatPage(pszNom, nullptr) && m_pclImpressionJob->bParametreImprimante();
}

// --- run functions -----------------------------------------------------------------------------------

int CComposanteEtat::nGetEtatImpression() { return m_pclImpression != nullptr ? m_pclImpression->nGetEtat() : -1; }

// Returns 0 when nothing is printing and DBL_MAX for a page without end, so a caller that compares
// its need with the result gets the right answer in both cases.
double CComposanteEtat::dGetHauteurRestante() {
  if (m_pclImpression == nullptr || m_pclImpression->bEstAnnule()) return 0.0;
  if (m_pclImpression->bHauteurIllimitee()) return DBL_MAX;
  return m_pclImpression->dGetHauteurRestante();
}

// The shared check of the functions that end a page or a copy; nErreur lets each give its own
// message. No driver, no page in progress or no current printer is the caller's mistake and sets
// the error. A cancelled run, an endless page or a page foot being made gives null quietly.
CImprimeEtat* CComposanteEtat::__pclImprimeurPageEnCours(uint32_t nErreur) {
  if (m_pclImpression == nullptr) {
    SetErreur(&gstModuleDef, nErreur);
    return nullptr;
  }
  if (m_pclImpression->bEstAnnule()) return nullptr;
  const int32_t nEtat = m_pclImpression->nGetEtat();
  if (nEtat != 0 && nEtat != 1) {
    SetErreur(&gstModuleDef, nErreur);
    return nullptr;
  }
  // a page without end, or the page foot being made, has no page to end
  if (m_pclImpression->bHauteurIllimitee() || m_pclImpression->bGenereBasDePage()) return nullptr;
  CImprimeEtat* pclImprimeur = m_pclImpression->pclGetImprimeurCourant();
  if (pclImprimeur == nullptr) SetErreur(&gstModuleDef, nErreur);
  return pclImprimeur;
}

void CComposanteEtat::EnvoieBlocsEnAttenteFinPage() {
  if (CImprimeEtat* pclImprimeur = __pclImprimeurPageEnCours(ERR_PAS_DE_PAGE_EN_COURS))
    pclImprimeur->EnvoieBlocsEnAttenteFinPage();
}

void CComposanteEtat::EnvoieBlocsEnAttenteCopie() {
  // the next copy of the page is the printer's next column
  if (CImprimeEtat* pclImprimeur = __pclImprimeurPageEnCours(ERR_PAS_DE_COPIE_EN_COURS))
    pclImprimeur->EnvoieBlocsEnAttenteColonne();
}

int CComposanteEtat::nGetNumeroCopie() {
  const int32_t nEtat = m_pclImpression != nullptr ? m_pclImpression->nGetEtat() : CBigImpression::ETAT_REPOS;
  CImprimeEtat* pclImprimeur =
      nEtat == 0 || nEtat == 1 ? m_pclImpression->pclGetImprimeurCourant() : nullptr;
  if (pclImprimeur == nullptr) {
    SetErreur(&gstModuleDef, ERR_NUMERO_COPIE_HORS_PAGE);
    return -1;
  }
  // Columns stand for copies, so the number has a meaning only when the body is printed in
  // columns. A report without them is on copy 1 throughout.
  return (pclImprimeur->nGetDrapeaux() & IMPR_COLONNESCORPS) != 0 ? pclImprimeur->nGetColonne() : 1;
}

// The driver must exist. Callers place this last in their || test, after the check for null, and
// the order has to stay that way. A TRUE answer means that the whole run has been told to stop,
// not just that the call was refused.
BOOL CComposanteEtat::__bArreteSiEnTete() {
  if (!m_pclImpression->bGenereHautDePage()) return FALSE;
  SetErreur(&gstModuleDef, ERR_ETAT_EN_TETE);
  m_pclImpression->SetArrete(1);
  return TRUE;
}

void CComposanteEtat::ImprimeBloc(const WCHAR* pszNom) {
  if (m_pclImpression == nullptr || m_pclImpression->bEstAnnule() || __bArreteSiEnTete()) return;
  // the block belongs to the report whose code calls, which need not be the one on top
  CImprimeEtat* pclImprimeur = m_pclImpression->pclChercheImprimeurObjet(pclVM());
  if (pclImprimeur == nullptr) pclImprimeur = m_pclImpression->pclGetImprimeurCourant();
  if (pclImprimeur != nullptr) pclImprimeur->bImprimeBlocParNom(pszNom != nullptr ? pszNom : u"");
}

// Passes a height no page can have, so that both page breaks share the same checks and the same
// call to the printer.
void CComposanteEtat::SautDePage() { SautDePageSiHauteur(-1.0); }

void CComposanteEtat::SautDePageSiHauteur(double dHauteur) {
  if (m_pclImpression == nullptr || m_pclImpression->bEstAnnule() || __bArreteSiEnTete()) return;
  if (CImprimeEtat* pclImprimeur = m_pclImpression->pclGetImprimeurCourant()) pclImprimeur->SautDePage(dHauteur);
}

// Lowers the limit to what has been read: after 12 records the maximum becomes 12, so no further
// one is read. Unlike ArreteImpression, this does not mark the run as stopped.
void CComposanteEtat::ArreteLectureEnregistrements() {
  if (m_pclImpression == nullptr || m_pclImpression->bEstAnnule()) return;
  if (CImprimeEtat* pclImprimeur = m_pclImpression->pclGetImprimeurCourant())
    pclImprimeur->SetNbEnregistrementsMax(pclImprimeur->nGetNbEnregistrementsLus());
}

void CComposanteEtat::ArreteImpression() {
  CBigImpression* pcl = m_pclImpression != nullptr ? m_pclImpression : m_pclImpressionSecondaire;
  // The driver is marked and not deleted, because the call may come from the code of a report it
  // is printing.
  if (pcl != nullptr) pcl->SetArrete(1);
}

void CComposanteEtat::AnnuleImpression() {
  if (m_pclImpression != nullptr) {
    m_pclImpression->SetArrete(1);
    // For the component's own run, marking the driver and informing the VM is all that happens
    // here. The job is cancelled directly only for the secondary driver, further down.
    if (IVM* pcl = pclVM()) pcl->SetInfo(INFO_IMPRESSION_ANNULEE);
    return;
  }
  if (m_pclImpressionSecondaire == nullptr) return;
  // a run of another driver: its job is stopped and thrown away
  m_pclImpressionSecondaire->SetArrete(1);
  if (m_pclImpressionJob != nullptr) {
    m_pclImpressionJob->vArreteImpression();
    m_pclImpressionJob->vAnnule();
  }
}

void CComposanteEtat::AcquiertObjGate() {
  // Without the gate the run is told to stop instead of going on unprotected. ETAT_LibereObjGate
  // is the matching release.
  if (!OBJGATE_bAcquiert(g_pclVMPrincipal, pclGetErreur()) && m_pclImpression != nullptr) m_pclImpression->SetArrete(1);
}

void ETAT_LibereObjGate(uintptr_t) { OBJGATE_Libere(); }

void ETAT_LibereObjetRef(IAddRefRelease** ppclObjet) {
  // Null is accepted at both levels, so this can be called on a variable that never received an
  // object.
  if (ppclObjet != nullptr && *ppclObjet != nullptr) (*ppclObjet)->Release();
}

BOOL CComposanteEtat::bAppelleObjetHote(void* pclObjet, int nNumero) {
  if (pclObjet == nullptr) return FALSE;
  auto* pclHote = static_cast<IObjetAppelHote*>(pclObjet);
  uint32_t nErreur = 0;
  const WCHAR* pszMessage = nullptr;
  BOOL bResultat = FALSE;
  // Each of two host kinds has its own way to the interface that runs operations, and only the one
  // from pclGetOperations is released here. For any other kind nothing is called, and the answer
  // is FALSE without an error.
  if (g_nTypeHote == 0) {
    if (IOperationsHote* pclOperations = pclHote->pclGetOperations()) {
      bResultat = pclOperations->bExecuteOperation(nNumero, &nErreur, &pszMessage, 0);
      pclOperations->Release();
    }
  } else if (g_nTypeHote == HOTE_SANS_PASSERELLE) {
    if (IOperationsHote* pclExecutant = pclHote->pclGetExecutant())
      bResultat = pclExecutant->bExecuteOperation(nNumero, &nErreur, &pszMessage, 0);
  }
  if (!bResultat && nErreur != 0) {
    // the host's error reaches the caller; a refusal without one leaves the component's as it is
    _CXErrorModule9 clErreur;
    clErreur.SetErreurHote(nErreur, pszMessage);
    if (clErreur.nGetNiveau() != 1) CopieErreur(clErreur);
  }
  return bResultat;
}

CXYString<WCHAR> CComposanteEtat::GetListeChaines() {
  CXYString<WCHAR> s;
  if (m_pclImpression == nullptr || m_pclImpression->bEstAnnule()) return s;
  const CTTableau<CTString*>& tab = m_pclImpression->tabGetNomsEtats();
  for (int i = 0; i < tab.nGetNombre(); ++i) {
    // The tab goes before each name but the first, so reports A, B and C give A, tab, B, tab, C
    // with nothing at either end.
    if (i > 0) s.nAjouteSz(u"\t");
    s.nAjouteSz(tab[i]->pszGetTexte());
  }
  return s;
}

// Three places are tried in turn: the current report's fields, its groups, then the host's own
// names. Without a current report only the host is asked. An error left by an earlier call is
// cleared first.
BOOL CComposanteEtat::bExisteChamp(const WCHAR* pszNom) {
  ReinitialiseErreur();
  if (pszNom == nullptr) return FALSE;
  CEtatExe* pclEtat = m_pclImpression != nullptr && !m_pclImpression->bEstAnnule() ? m_pclImpression->pclGetEtatCourant()
                                                                                   : nullptr;
  // the name may be the host's (a control of a window)
  if (pclEtat == nullptr) return bEvalueNomHote(pszNom) != 0;
  const WCHAR* pszChamp = pszNom;
  for (int i = 0; pszNom[i] != 0; ++i) {
    // Only the first dot counts. With a report named Sales, "Sales.Total" is searched as "Total",
    // while in "Block.Total" the start is not the report's name, so the whole text is searched.
    if (pszNom[i] != u'.') continue;
    CTString sPremier;
    sPremier.SetN(pszNom, i);
    if (sPremier.bEgalSansCasse(pclEtat->sGetNom())) pszChamp = pszNom + i + 1;
    break;
  }
  if (pclEtat->pclChercheChamp(pszChamp) != nullptr) return TRUE;
  // the group is made unreferenced: the release frees it
  if (CGroupe* pclGroupe = pclEtat->pclCreeGroupe(pszNom)) {
    pclGroupe->Release();
    return TRUE;
  }
  return bEvalueNomHote(pszNom) != 0;
}

int CComposanteEtat::bEvalueNomHote(const WCHAR* pszNom) {
  IVM* pcl = pclVM();
  // only a dotted name (window.element) is the host's to know
  if (pcl == nullptr || pszNom == nullptr || pszNom[0] == 0) return 0;
  bool bPoint = false;
  // The scan starts at the second character, which is within the text since an empty name was
  // refused above. "Window.Edit" qualifies, while ".Edit" does not, as nothing comes before its
  // dot.
  for (const WCHAR* p = pszNom + 1; *p != 0 && !bPoint; ++p) bPoint = *p == u'.';
  if (!bPoint) return 0;
  pcl->AjouteArgumentTexte(pszNom, 0);
  STValeurHote stValeur;
  // The receiver is a local of this method and is withdrawn just after the evaluation. An
  // evaluation that writes nothing into it leaves the value as it was constructed.
  pcl->SetRecepteurEvaluation(&stValeur);
  const bool bSansPasserelle = g_nTypeHote == HOTE_SANS_PASSERELLE;
  // the host's function that names its own elements: the answer is the value it gives back
  pcl->nEvalue(bSansPasserelle ? 31 : 1, bSansPasserelle ? 60 : 129, 0, 1, CKLLibrary::pclGetErreur());
  pcl->SetRecepteurEvaluation(nullptr);
  const auto nType = stValeur.wType & 0xFF;
  if (nType != TYPE_BOOL && nType != TYPE_UI4 && nType != TYPE_I4) return 0;
  // those types hold nothing outside the value area
  CAny clValeur;
  clValeur.SetValeurBrute(nType, stValeur.abZone);
  int n = 0;
  // Codes up to 99 are taken as success; beyond that the answer is 0, as for an unknown name.
  return clValeur.nGetEntier(&n) <= 99 ? n : 0;
}

// --- chains ----------------------------------------------------------------------------------------

BOOL CComposanteEtat::bEntreeEnchainementValide() const {
  // An index of -1 means no chain. The upper bound is checked at each use because printers leave
  // the stack during a run, and an old index could then point past its end.
  return m_nEntreeEnchainement >= 0 && m_pclImpression != nullptr &&
         m_nEntreeEnchainement < m_pclImpression->nGetNbImprimeurs();
}

IImprimeurEnchainement* CComposanteEtat::__pclEnchainement() const {
  if (!bEntreeEnchainementValide()) return nullptr;
  // The printer found at the index may no longer be the chain's; the cast gives null in that case,
  // and callers treat it as no chain.
  return dynamic_cast<IImprimeurEnchainement*>(m_pclImpression->pclGetImprimeur(m_nEntreeEnchainement));
}

BOOL CComposanteEtat::__bImpressionTerminee() const {
  // Needs an existing driver. A run that was stopped counts as over, in the same way as one that
  // was cancelled, is at rest or has no printers left.
  return m_pclImpression->nGetNbImprimeurs() == 0 || m_pclImpression->nGetEtat() == CBigImpression::ETAT_REPOS ||
         m_pclImpression->bEstAnnule() || m_pclImpression->bEstArrete();
}

void CComposanteEtat::InitEnchainement() {
  // An open chain is left alone, which lets AjouteEtatEnchainement call this before each addition.
  if (m_bEnchainementOuvert) return;
  __ActualiseObjetContexte();
  if (m_pclImpression == nullptr) m_pclImpression = new CBigImpression(this, m_pclImpressionJob);
  IImprimeurEnchainement* pclEnchainement =
      ETAT_pfnCreeImprimeEnchainement != nullptr
          ? ETAT_pfnCreeImprimeEnchainement(m_pclImpression, this, m_pclImpressionJob)
          : nullptr;
  // without a chained printer no chain opens: adding to it then reports the missing chain
  if (pclEnchainement == nullptr || pclEnchainement->pclGetImprimeur() == nullptr) return;
  m_pclImpression->AjouteImprimeur(pclEnchainement->pclGetImprimeur());
  // The chain's printer was just put on top, so its index is the count less one: with one report
  // already stacked, the count becomes 2 and the index 1.
  m_nEntreeEnchainement = m_pclImpression->nGetNbImprimeurs() - 1;
  m_bEnchainementOuvert = 1;
}

void CComposanteEtat::AjouteEtatEnchainement(const WCHAR* pszNom) {
  InitEnchainement();
  if (!bEntreeEnchainementValide()) {
    SetErreur(&gstModuleDef, ERR_ENCHAINEMENT_ABSENT);
    return;
  }
  // Required by __ImprimeEtat but not used: with TRUE as last argument the report is only loaded
  // and added, and has no result until ImprimeEnchainement runs.
  CAny clResultat;
  __ImprimeEtat(clResultat, pszNom, TRUE);
}

void CComposanteEtat::ImprimeEnchainement() {
  // Closing the chain first means that reports which its members prepare through
  // __ImprimeEtatParam during the print are not taken for new members.
  m_bEnchainementOuvert = 0;
  // What remains of a cancelled or stopped run is thrown away together with its chain, so the call
  // then ends with the missing chain error.
  if (m_pclImpression != nullptr && (m_pclImpression->bEstAnnule() || m_pclImpression->bEstArrete()))
    SupprimeImpression();
  IImprimeurEnchainement* pclEnchainement = __pclEnchainement();
  if (pclEnchainement == nullptr) {
    SetErreur(&gstModuleDef, ERR_SANS_ENCHAINEMENT);
    m_nEntreeEnchainement = -1;
  } else if (m_pclImpressionJob != nullptr) {
    const CRefHoteInstallee clRef(*this);
    // the chain's reports run their code with the caller's object
    __ImprimePourAppelant(pclEnchainement->pclGetImprimeur());
    // The chain's printer is deleted with the driver, so pclEnchainement must not be used after
    // this line.
    if (__bImpressionTerminee()) SupprimeImpression();
    m_nEntreeEnchainement = -1;
  }
  __FinTraitement();
}

void CComposanteEtat::RazNombrePages() {
  if (m_pclImpression == nullptr) return;
  // During a print the driver's count is reset at once. At rest there is no count under way, so
  // the request is noted on the chain, if one exists.
  if (m_pclImpression->nGetEtat() != CBigImpression::ETAT_REPOS) {
    m_pclImpression->RazNombrePages();
  } else if (IImprimeurEnchainement* pclEnchainement = __pclEnchainement()) {
    pclEnchainement->MarqueRazNumerotation();
  }
}

void CComposanteEtat::SetReserveBasDePage(BOOL bReserve) {
  // The driver's switch works the other way round from the argument: TRUE passes 0 and FALSE
  // passes 1.
  if (m_pclImpression != nullptr) m_pclImpression->SetReserveBasInterrupteur(bReserve ? 0 : 1);
}

void CComposanteEtat::SetDateDuJour(const WCHAR* pszDateHeure) {
  // An empty or null text removes the forced date.
  if (pszDateHeure == nullptr || pszDateHeure[0] == 0) {
    delete ETAT_pDateForcee;
    ETAT_pDateForcee = nullptr;
    return;
  }
  // a shorter text is completed with zeros: a day alone is that day at midnight
  CTString sTexte(pszDateHeure);
  // The eight digits of a day receive nine zeros to reach the length of 17; a text that is long
  // enough is used as it stands.
  if (sTexte.nLongueur() < 17) sTexte.SetLongueur(17, u'0');
  if (ETAT_pDateForcee == nullptr) ETAT_pDateForcee = new CDateHeure;
  // A text that cannot be read as a date removes the forced date altogether, including one set by
  // an earlier call.
  if (ETAT_pDateForcee->nSetTexte(sTexte.pszGetTexte()) != 0) {
    delete ETAT_pDateForcee;
    ETAT_pDateForcee = nullptr;
  }
}

void CComposanteEtat::GetChampGroupe(const WCHAR* pszNomObjet, int nIndice, CTString& sNom, CChampExe** ppclChamp) {
  sNom.Vide();
  *ppclChamp = nullptr;
  CEtatExe* pclEtat = m_pclImpression != nullptr ? m_pclImpression->pclGetEtatCourant() : nullptr;
  if (pclEtat == nullptr) {
    SetErreur(&gstModuleDef, ERR_CHAMP_SANS_ETAT);
    return;
  }
  // sNom is empty and *ppclChamp null by now, so this return, like an index past the end, means no
  // field and sets no error.
  if (m_pclImpression->bEstAnnule() || nIndice < 1 || pszNomObjet == nullptr) return;
  CChampExe* pclChamp = nullptr;
  // The report's name must match in case too, and then the index runs over the report's fields.
  // Any other name is taken for a group.
  if (pclEtat->sGetNom().bEgalExact(pszNomObjet)) {
    pclChamp = pclEtat->pclGetChampParIndice(nIndice);
  } else {
    CTTableauPtr<CChampExe> tabChamps;
    pclEtat->ListeChampsDuGroupe(pszNomObjet, tabChamps);
    // Indices start at 1: in a group of 3 fields, 3 gives tabChamps[2] and 4 gives nothing.
    if (nIndice <= tabChamps.nGetNombre()) pclChamp = tabChamps[nIndice - 1];
  }
  if (pclChamp == nullptr) return;
  sNom.Set(pclChamp->sGetNom().pszGetTexte());
  *ppclChamp = pclChamp;
}

int CComposanteEtat::__nValeurChamp(const WCHAR* pszNom, CChampExe* pclChamp) {
  STContexteAppel* pst = pstGetContexte();
  IVM* pcl = pclVM();
  // pst needs no test of its own, since pclVM() returns null when there is no call context. The
  // result has two places, the name at 0 and the field's object at 1, and its handle is what the
  // host's function returns. A missing field leaves a null object in the second place.
  const INT hMultiple = pcl != nullptr ? pcl->nCreeResultatMultiple(pst->hResultat, 2) : 0;
  if (hMultiple == 0) return 0;
  const CXYString<WCHAR> sNom(pszNom != nullptr ? pszNom : u"");
  pcl->bSetValeurResultatMultiple(hMultiple, 0, &sNom, CODETYPE_CHAINE_W);
  // the host takes its own reference to what it keeps
  IObjetAPCodeETA* pclFacade = pclChamp != nullptr ? pclChamp->pclGetInterface() : nullptr;
  pcl->bSetValeurResultatMultiple(hMultiple, 1, &pclFacade, CODETYPE_OBJET_57);
  if (pclFacade != nullptr) pclFacade->Release();
  return hMultiple;
}

int CComposanteEtat::nGetChampGroupe(void* pclObjet, int nIndice, int) {
  auto* pclFacade = static_cast<IObjetAPCodeETA*>(pclObjet);
  const WCHAR* pszNom = pclFacade != nullptr ? pclFacade->pszGetNom() : nullptr;
  CTString sNom;
  CChampExe* pclChamp = nullptr;
  GetChampGroupe(pszNom != nullptr ? pszNom : u"", nIndice, sNom, &pclChamp);
  return __nValeurChamp(sNom.pszGetTexte(), pclChamp);
}

CBlocExe* CComposanteEtat::__pclBlocParNom(CEtatExe* pclEtat, const WCHAR* pszNom) {
  // The names given in the report come before the standard ones, so a block named like a standard
  // block is found under its own name.
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i)
    if (pclEtat->pclGetBloc(i)->sGetNom().bEgalSansCasse(pszNom)) return pclEtat->pclGetBloc(i);
  if (CBlocExe* pclBloc = pclEtat->pclGetBlocParNomStandard(pszNom)) return pclBloc;
  SetErreur(&gstModuleDef, ERR_BLOC_INCONNU, pszNom);
  return nullptr;
}

void CComposanteEtat::SubstitueBloc(const WCHAR* pszBlocA, const WCHAR* pszBlocB) {
  if (m_pclImpression == nullptr) {
    SetErreur(&gstModuleDef, ERR_SUBSTITUTION_SANS_ETAT);
    return;
  }
  if (m_pclImpression->bEstAnnule()) return;
  // the report of the code calling, else the one printing
  IVM* pcl = pclVM();
  IObjetCodeHote* pclObjet = pcl != nullptr ? pcl->pclGetObjetDeValeur() : nullptr;
  CEtatExe* pclEtat = pclObjet != nullptr && pclObjet->nGetCategorie() == IObjetCodeHote::CATEGORIE_ETAT
                          ? pclEtatObjetAppelant()
                          : m_pclImpression->pclGetEtatCourant();
  if (pclEtat == nullptr) {
    SetErreur(&gstModuleDef, ERR_SUBSTITUTION_SANS_ETAT);
    return;
  }
  // Both blocks are looked up in the same report, and nothing is changed until the names given are
  // resolved. An unknown name has already set its error in __pclBlocParNom.
  CBlocExe* pclA = __pclBlocParNom(pclEtat, pszBlocA != nullptr ? pszBlocA : u"");
  if (pclA == nullptr) return;
  CBlocExe* pclB = nullptr;
  // Without a second block, the substitution in force on the first one is removed.
  if (pszBlocB == nullptr || pszBlocB[0] == 0) {
    pclA->m_pclBlocComplement = nullptr;
  } else {
    pclB = __pclBlocParNom(pclEtat, pszBlocB);
    if (pclB == nullptr) return;
    // After a call with A and B, A points to B. A later call with B and A finds that link and
    // clears it instead of adding one from B to A, which would make the two blocks point at each
    // other. Naming the same block twice also removes its substitution.
    if (pclB == pclA)
      pclA->m_pclBlocComplement = nullptr;
    else if (pclB->m_pclBlocComplement == pclA)
      pclB->m_pclBlocComplement = nullptr;  // the pair is undone
    else
      pclA->m_pclBlocComplement = pclB;
  }
  // the page foot's height may have changed: the job keeps room for the new one
  const bool bBasDePage = pclA->nGetTypeElementCode() == eBLOC_BASDEPAGE ||
                          (pclB != nullptr && pclB->nGetTypeElementCode() == eBLOC_BASDEPAGE);
  if (bBasDePage && m_pclImpressionJob != nullptr)
    m_pclImpressionJob->SetReserveBasPage(m_pclImpression->dHauteurBasDePage(pclEtat));
}

void CComposanteEtat::SupprimeChamp(const WCHAR* pszNom) {
  CEtatExe* pclEtat = m_pclImpression != nullptr ? m_pclImpression->pclGetEtatCourant() : nullptr;
  if (pclEtat == nullptr) {
    SetErreur(&gstModuleDef, ERR_CHAMP_SANS_ETAT);
    return;
  }
  if (m_pclImpression->bEstAnnule()) return;
  CChampExe* pclChamp = pclEtat->pclChercheChamp(pszNom);
  if (pclChamp == nullptr) {
    SetErreur(&gstModuleDef, ERR_CHAMP_INTROUVABLE, pszNom != nullptr ? pszNom : u"");
    return;
  }
  pclEtat->SupprimeChamp(pclChamp);
}

// --- sub-reports ------------------------------------------------------------------------------------

CEtatExe* CComposanteEtat::pclChercheElementParNom(const WCHAR* pszNom, CEtatExe* pclDepart,
                                                   CImprimeEtat** ppclImprimeur) {
  // Stays null when the part is found under pclDepart, since only the search through the stack
  // knows which printer holds it.
  if (ppclImprimeur != nullptr) *ppclImprimeur = nullptr;
  if (pszNom == nullptr || pszNom[0] == 0) return nullptr;
  if (pclDepart != nullptr) {
    CVisiteurChercheSousEtatFromName clVisiteur(pszNom, 1);
    pclDepart->nAccepteVisiteur(&clVisiteur, 0);
    if (clVisiteur.pclGetSousEtat() != nullptr) return clVisiteur.pclGetSousEtat();
  }
  // Goes from the top of the stack down, so with three printers the order is 2, 1, 0 and the
  // report opened last wins when a part name occurs in several.
  for (int i = m_pclImpression != nullptr ? m_pclImpression->nGetNbImprimeurs() : 0; i-- > 0;) {
    CImprimeEtat* pclImprimeur = m_pclImpression->pclGetImprimeur(i);
    if (pclImprimeur == nullptr || pclImprimeur->pclGetEtat() == nullptr) continue;
    CVisiteurChercheSousEtatFromName clVisiteur(pszNom, 1);
    pclImprimeur->pclGetEtat()->nAccepteVisiteur(&clVisiteur, 0);
    if (clVisiteur.pclGetSousEtat() != nullptr) {
      if (ppclImprimeur != nullptr) *ppclImprimeur = pclImprimeur;
      return clVisiteur.pclGetSousEtat();
    }
  }
  return nullptr;
}

CEtatExe* CComposanteEtat::pclEtatObjetAppelant() {
  IVM* pcl = pclVM();
  IObjetCodeHote* pclObjet = pcl != nullptr ? pcl->pclGetObjetDeValeur() : nullptr;
  IObjetAPCodeETA* pclInterface = pclObjet != nullptr ? pclObjet->pclGetInterface() : nullptr;
  if (pclInterface == nullptr) return nullptr;
  CObjetAPCodeETA* pclElement = pclInterface->pclGetObjet();
  CEtatExe* pclEtat = nullptr;
  // Type 0 is the report itself, so the static cast is enough. Other elements lead to their report
  // through CCommunExe, and one that does not derive from it leaves the result null.
  if (pclInterface->nGetTypeElement() == 0)
    pclEtat = static_cast<CEtatExe*>(pclElement);
  else if (auto* pclCommun = dynamic_cast<CCommunExe*>(pclElement))
    pclEtat = pclCommun->pclGetEtat();
  // Only the interface is released. The report returned carries no reference of its own, so the
  // caller must not release it.
  pclInterface->Release();
  return pclEtat;
}

void CComposanteEtat::bConstruitEtatSurTable(const WCHAR* pszTable, const WCHAR* pszTexte1, const WCHAR* pszTexte2) {
  if (pszTable == nullptr) return;
  IVM* pcl = pclVM();
  // only the report itself, while its start of print runs, may change what it prints
  IObjetCodeHote* pclObjet =
      m_nTraitementCourant == static_cast<int32_t>(eTRAIT_DEBUTIMPRESSION) && pcl != nullptr ? pcl->pclGetObjetDeValeur()
                                                                                             : nullptr;
  IObjetAPCodeETA* pclInterface =
      pclObjet != nullptr && pclObjet->nGetCategorie() == IObjetCodeHote::CATEGORIE_ETAT ? pclObjet->pclGetInterface()
                                                                                        : nullptr;
  // A call from elsewhere, or at another moment, leaves the interface null. One that comes from an
  // element other than the report still holds it, and gives it back before the refusal.
  if (pclInterface == nullptr || pclInterface->nGetTypeElement() != 0) {
    if (pclInterface != nullptr) pclInterface->Release();
    SetErreur(&gstModuleDef, ERR_HORS_DEBUT_IMPRESSION);
    return;
  }
  // pclInterface is held from here on, and pclTable as well once it is found; each exit has to
  // release what it holds. pcl cannot be null, because the interface was obtained through it.
  IAddRefRelease* pclTable = pcl->pclGetObjetAssocie(pszTable);
  if (pclTable == nullptr) {
    pclInterface->Release();
    SetErreur(&gstModuleDef, ERR_TABLE_INCONNUE, pszTable);
    return;
  }
  if (ETAT_pfnConstruitEtatSurTable != nullptr) {
    // The cast relies on the type test above, which let only a report itself through.
    ETAT_pfnConstruitEtatSurTable(static_cast<CEtatExe*>(pclInterface->pclGetObjet()), pszTable, pclTable,
                                  pszTexte1 != nullptr ? pszTexte1 : u"", pszTexte2 != nullptr ? pszTexte2 : u"",
                                  m_pclInfoGroupeCourant, CKLLibrary::pclGetErreur());
  } else {
    // nothing here builds such reports
    __SignaleNonDisponible();
  }
  pclTable->Release();
  pclInterface->Release();
}

CEtatExe* CComposanteEtat::__pclSousEtatComposite(const WCHAR* pszNom) {
  const int n = m_pclImpression != nullptr ? m_pclImpression->nGetNbImprimeurs() : 0;
  CImprimeEtat* pclSommet = n > 0 ? m_pclImpression->pclGetImprimeur(n - 1) : nullptr;
  CEtatExe* pclEtat = pclSommet != nullptr ? pclSommet->pclGetEtat() : nullptr;
  // The report on top of the stack must be a composite or one of its parts; otherwise there is
  // nothing whose parts could still be set up.
  if (pclEtat == nullptr || (pclEtat->nTypeEtat != eETAT_COMPOSITE && !pclEtat->bEstSousEtat)) {
    SetErreur(&gstModuleDef, ERR_HORS_COMPOSITE);
    return nullptr;
  }
  // the search starts in the report whose code calls; code that is no report's changes nothing
  CEtatExe* pclAppelant = pclEtatObjetAppelant();
  if (pclAppelant == nullptr) return nullptr;
  CEtatExe* pclSousEtat = pclChercheElementParNom(pszNom, pclAppelant, nullptr);
  if (pclSousEtat == nullptr) SetErreur(&gstModuleDef, ERR_SOUS_ETAT_INTROUVABLE, pszNom != nullptr ? pszNom : u"");
  return pclSousEtat;
}

void CComposanteEtat::SetSourceSousEtat(const WCHAR* pszNom, const WCHAR* pszSource) {
  CEtatExe* pclSousEtat = __pclSousEtatComposite(pszNom);
  if (pclSousEtat == nullptr) return;
  // Type 0 becomes eETAT_PARTIE below, and that type is accepted here too, so the source of a part
  // can be set again. A part of any other type is refused and left unchanged.
  if (pclSousEtat->nTypeEtat != 0 && pclSousEtat->nTypeEtat != eETAT_PARTIE) {
    SetErreur(&gstModuleDef, ERR_SOUS_ETAT_AUTRE_SOURCE, pszNom);
    return;
  }
  pclSousEtat->sNomSource = pszSource != nullptr ? pszSource : u"";
  pclSousEtat->nTypeEtat = eETAT_PARTIE;
}

void CComposanteEtat::InitSourceSousEtat(const WCHAR* pszNom) {
  // The arguments after the part's name feed its source exactly as they would for a whole report.
  // FALSE says that nothing is printed by this call.
  if (CEtatExe* pclSousEtat = __pclSousEtatComposite(pszNom)) bInitSourceEtat(pclSousEtat, FALSE);
}

CChampExe* CComposanteEtat::pclDupliqueChamp(const WCHAR* pszSource, const WCHAR* pszNouveau, double dX, double dY) {
  if (m_pclImpression == nullptr) {
    SetErreur(&gstModuleDef, ERR_CHAMP_SANS_ETAT);
    return nullptr;
  }
  if (m_pclImpression->bEstAnnule()) return nullptr;
  CEtatExe* pclEtat = m_pclImpression->pclGetEtatCourant();
  if (pclEtat == nullptr) {
    SetErreur(&gstModuleDef, ERR_CHAMP_SANS_ETAT);
    return nullptr;
  }
  CChampExe* pclSource = pclEtat->pclChercheChamp(pszSource);
  if (pclSource == nullptr) {
    SetErreur(&gstModuleDef, ERR_CHAMP_SOURCE_ABSENT, pszSource != nullptr ? pszSource : u"");
    return nullptr;
  }
  // Fields are found by name, so a copy needs one that is not empty and not in use in this report.
  // Both refusals give the same error.
  if (pszNouveau == nullptr || pszNouveau[0] == 0 || pclEtat->pclChercheChamp(pszNouveau) != nullptr) {
    SetErreur(&gstModuleDef, ERR_CHAMP_NOM_PRIS, pszNouveau != nullptr ? pszNouveau : u"");
    return nullptr;
  }
  return pclSource->pclDuplique(pszNouveau, -1, dX, dY);
}
