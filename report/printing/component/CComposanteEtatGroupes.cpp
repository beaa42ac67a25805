// The report component's group functions: reports opened into one run, one printed at a time,
// the host choosing the next member while one is shown; the member printed is remembered in the
// host's store for the next time.
#include <cstdio>
#include <cwchar>

#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/IPersistanceHote.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "print/interface/IImpression.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/groups/CDelegueGroupeEtat.h"
#include "report/printing/printers/CImprimeEtat.h"

namespace {

// Every read and write of the remembered member uses this name; changing it would lose what hosts
// have already stored.
constexpr const WCHAR* CLE_GROUPE = u"GroupeEtat";
// Also the size of the buffer the store's text is read into; the longest int, "-2147483648", needs
// 12 units with its terminator.
constexpr uint32_t TAILLE_NUMERO = 32;

// "%d" as the host's texts are.
CXYString<WCHAR> sNumero(int n) {
  char sz[TAILLE_NUMERO];
  std::snprintf(sz, sizeof(sz), "%d", n);
  WCHAR szW[TAILLE_NUMERO] = {};
  // The digits and the minus sign widen one for one, and the zero-filled szW supplies the
  // terminator.
  for (int i = 0; sz[i] != 0; ++i) szW[i] = static_cast<WCHAR>(sz[i]);
  return CXYString<WCHAR>(szW);
}

// The decimal value at the start of the text, 0 when there is none.
int nLitNumero(const WCHAR* psz) {
  while (*psz == u' ' || *psz == u'\t') ++psz;
  const bool bNegatif = *psz == u'-';
  if (*psz == u'-' || *psz == u'+') ++psz;
  long long n = 0;
  // Stops as soon as the value reaches the int limit, so the long long cannot overflow however
  // long the text is: "99999999999" stops after ten digits at 9999999999 and is brought down to
  // 2147483647. "-12abc" gives -12.
  for (; *psz >= u'0' && *psz <= u'9' && n < 0x7FFFFFFF; ++psz) n = n * 10 + (*psz - u'0');
  if (n > 0x7FFFFFFF) n = 0x7FFFFFFF;
  return static_cast<int>(bNegatif ? -n : n);
}

}  // namespace

// Zero also stands for "no driver", so a caller that has checked a number against this count may
// use m_pclImpression without testing it.
int CComposanteEtat::__nNombreMembres() const {
  return m_pclImpression != nullptr ? m_pclImpression->clGetGroupe().nGetNombre() : 0;
}

// The store is looked up through the identity of the calling VM's owner and kept once found. A
// failed lookup is not remembered, so the next call tries again; callers must accept null.
IPersistanceHote* CComposanteEtat::pclGetPersistance() {
  if (m_pclPersistance != nullptr) return m_pclPersistance;
  IVM* pcl = pclVM();
  auto* pclProprietaire = pcl != nullptr ? static_cast<IProprietaireHote*>(pcl->pclGetObjet(IProprietaireHote::GENRE))
                                         : nullptr;
  if (pclProprietaire == nullptr || g_pclVMPrincipal == nullptr) return nullptr;
  const uintptr_t nIdentite = pclProprietaire->nGetIdentite(IProprietaireHote::IDENTITE);
  // the host's reason for a refusal stays here: groups then simply remember nothing
  _CXErrorModule9 clErreur;
  m_pclPersistance = static_cast<IPersistanceHote*>(g_pclVMPrincipal->pclGetObjetNomme(
      nIdentite, IPersistanceHote::MODULE, IPersistanceHote::GENRE, 1, IPersistanceHote::NOM, &clErreur));
  return m_pclPersistance;
}

// Returns the member's number, counted from 1, or -1. The new report's printer is taken to be the
// last on the stack, so nothing may be stacked between the opening and nAjoute.
int CComposanteEtat::nAjouteEtatGroupe(const WCHAR* pszNom) {
  const CRefHoteInstallee clRef(*this);
  CEtatExe* pclEtat = nullptr;
  const BOOL bOuvert = __OuvreEtat(pszNom, nullptr, 0, &pclEtat, TRUE) && pclEtat != nullptr &&
                       bInitSourceEtat(pclEtat, FALSE);
  // Tested only after the opening, because the driver may have been made by it.
  if (m_pclImpression == nullptr) return -1;
  const int n = m_pclImpression->nGetNbImprimeurs();
  if (!bOuvert || n == 0 || m_pclImpression->pclGetImprimeur(n - 1) == nullptr) {
    // a driver made for a report that could not be stacked holds nothing
    if (n == 0) SupprimeImpression();
    return -1;
  }
  return m_pclImpression->clGetGroupe().nAjoute(m_pclImpression->pclGetImprimeur(n - 1)) + 1;
}

void CComposanteEtat::__SetParametreEtat(STInfoEtatGroupe* pclInfo, const WCHAR* pszTexte, CKLMemoImage* pclObjet) {
  // A null text is stored as an empty one, so the member's text from an earlier call never
  // survives.
  pclInfo->sTexte2 = pszTexte != nullptr ? pszTexte : u"";
  pclInfo->SetInterface(pclObjet);
}

void CComposanteEtat::SetParametreEtat(const WCHAR* pszNom, const WCHAR* pszTexte, CKLMemoImage* pclObjet) {
  STInfoEtatGroupe* pclInfo =
      m_pclImpression != nullptr ? m_pclImpression->clGetGroupe().pclChercheParNom(pszNom) : nullptr;
  if (pclInfo == nullptr) {
    SetErreur(&gstModuleDef, ERR_GROUPE_NOM_INCONNU, pszNom != nullptr ? pszNom : u"");
    return;
  }
  __SetParametreEtat(pclInfo, pszTexte, pclObjet);
}

void CComposanteEtat::SetParametreEtatIndice(int nNumero, const WCHAR* pszTexte, CKLMemoImage* pclObjet) {
  const int nNombre = __nNombreMembres();
  // Hosts count from 1 and pclGetInfo from 0: with three members, 1 to 3 are accepted and become 0
  // to 2. Without a driver the count is 0 and each number is refused here, before m_pclImpression
  // is used.
  if (nNumero < 1 || nNumero > nNombre) {
    const CXYString<WCHAR> sNumeroTexte = sNumero(nNumero), sUn = sNumero(1), sNombre = sNumero(nNombre);
    SetErreur(&gstModuleDef, ERR_GROUPE_NUMERO_HORS_BORNES, sNumeroTexte.pGetBuffer(), sUn.pGetBuffer(),
              sNombre.pGetBuffer());
    return;
  }
  __SetParametreEtat(m_pclImpression->clGetGroupe().pclGetInfo(nNumero - 1), pszTexte, pclObjet);
}

// An unknown name raises the error and leaves the run in place. A known one starts the printing,
// after which the run is gone and the groups must be opened again.
CAny CComposanteEtat::GetGroupeEtat(const WCHAR* pszNom) {
  CAny clResultat;
  STInfoEtatGroupe* pclInfo =
      m_pclImpression != nullptr ? m_pclImpression->clGetGroupe().pclChercheParNom(pszNom) : nullptr;
  if (pclInfo == nullptr) {
    SetErreur(&gstModuleDef, ERR_GROUPE_NOM_INCONNU, pszNom != nullptr ? pszNom : u"");
    return clResultat;
  }
  __GetGroupeEtat(clResultat, pclInfo);
  return clResultat;
}

// A number above the count is an error, while one below 1 asks for the remembered member. With
// three members and 0 given, a stored "2" prints the second; a stored "5", a failed read or no
// store prints the first.
CAny CComposanteEtat::GetGroupeEtatIndice(int nNumero) {
  CAny clResultat;
  const int nNombre = __nNombreMembres();
  if (nNumero > nNombre) {
    SetErreur(&gstModuleDef, ERR_GROUPE_NUMERO_TROP_GRAND);
    return clResultat;
  }
  if (nNombre == 0) return clResultat;  // no group: nothing to print
  if (nNumero < 1) {
    nNumero = 1;
    IPersistanceHote* pclPersistance =
        m_pclImpression->clGetGroupe().bPersistance() ? pclGetPersistance() : nullptr;
    if (pclPersistance != nullptr) {
      CXYString<WCHAR> sNoms;
      // The joined names are the key within the section, so groups made of different reports
      // remember their choice separately.
      m_pclImpression->clGetGroupe().GetNomsJoints(sNoms);
      WCHAR szTexte[TAILLE_NUMERO] = {};
      _CXErrorModule9 clErreur;
      if (pclPersistance->bLit(CLE_GROUPE, sNoms.bEstVide() ? u"" : sNoms.pGetBuffer(), szTexte, TAILLE_NUMERO, u"1",
                               &clErreur, pclVM()))
        nNumero = szTexte[0] == 0 ? 1 : nLitNumero(szTexte);
    }
    // a remembered member the group no longer has
    if (nNumero < 1 || nNumero > nNombre) nNumero = 1;
  }
  if (STInfoEtatGroupe* pclInfo = m_pclImpression->clGetGroupe().pclGetInfo(nNumero - 1))
    __GetGroupeEtat(clResultat, pclInfo);
  return clResultat;
}

// Prints one member as a main pass, so that it ends its own job. bReinit is for a driver that has
// already printed, bFormat applies the member's paper format and orientation. FALSE tells the
// calling loops to stop.
BOOL CComposanteEtat::__bImprimeMembre(STInfoEtatGroupe* pclInfo, BOOL bReinit, BOOL bFormat,
                                       IPersistanceHote* pclPersistance, const CXYString<WCHAR>& sNoms,
                                       CAny& clResultat) {
  CDelegueGroupeEtat& clGroupe = m_pclImpression->clGetGroupe();
  CImprimeEtat* pclImprimeur = pclInfo->pclImprimeur;
  // a member whose printer the run let go (a restarted run keeps only its first report) is
  // not printed
  if (!m_pclImpression->bDetientImprimeur(pclImprimeur)) return FALSE;
  if (pclImprimeur != nullptr) pclImprimeur->SetRefAppelant(m_stRefHote, nullptr, FALSE);
  clGroupe.SetCourant(pclInfo);
  // Without it the next member would go on from the last one's page number, and a cancelled print
  // would leave m_bAnnule set for it.
  if (bReinit) m_pclImpression->ReinitPourImpression(pclImprimeur);
  CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
  if (bFormat && pclEtat != nullptr) {
    pclEtat->nFormatPapier = static_cast<uint32_t>(pclInfo->nFormat);
    // Any orientation value other than 1 counts as not portrait.
    pclEtat->bPortrait = pclInfo->nOrientation == 1;
  }
  const int nIndice = clGroupe.nChercheIndice(pclInfo);
  // Written before the print, so the choice is remembered even when the print fails or is
  // cancelled. Index 2 is stored as "3", the numbering GetGroupeEtatIndice reads back.
  if (pclPersistance != nullptr && nIndice >= 0) {
    _CXErrorModule9 clErreur;
    const CXYString<WCHAR> sTexte = sNumero(nIndice + 1);
    pclPersistance->bEcrit(CLE_GROUPE, sNoms.bEstVide() ? u"" : sNoms.pGetBuffer(), sTexte.pGetBuffer(), &clErreur,
                           pclVM());
  }
  // Set only while bImprime runs, so that code reached from the print can tell which member is
  // printing.
  m_pclInfoGroupeCourant = pclInfo;
  const BOOL bImprime = m_pclImpression->bImprime(pclImprimeur, TRUE);
  m_pclInfoGroupeCourant = nullptr;
  if (!bImprime) {
    CXError* pclJob = m_pclImpressionJob != nullptr ? m_pclImpressionJob->pGetErreurJob() : nullptr;
    if (pclJob != nullptr && pclJob->nGetNiveau() != 1) CopieErreur(*pclJob);
    return FALSE;
  }
  // Each member overwrites the value of the one before; the host receives that of the last member
  // printed.
  if (pclEtat != nullptr) clResultat = pclEtat->vValeurAssociee;
  return TRUE;
}

// Needs a driver. The run is removed at the end whether or not a member failed, so pclPremier must
// not be used afterwards.
void CComposanteEtat::__GetGroupeEtat(CAny& clResultat, STInfoEtatGroupe* pclPremier) {
  clResultat = CAny();
  const CRefHoteInstallee clRef(*this);
  CDelegueGroupeEtat& clGroupe = m_pclImpression->clGetGroupe();
  IPersistanceHote* pclPersistance = clGroupe.bPersistance() ? pclGetPersistance() : nullptr;
  CXYString<WCHAR> sNoms;
  clGroupe.GetNomsJoints(sNoms);
  BOOL bReinit = FALSE;
  // The first member prints on a fresh driver, the later ones after a reset. If the host picks
  // member 3 while 1 is shown, 1 prints with bReinit FALSE, then 3 with TRUE, and the loop ends
  // when nothing is waiting.
  for (STInfoEtatGroupe* pclInfo = pclPremier; pclInfo != nullptr; bReinit = TRUE) {
    if (!__bImprimeMembre(pclInfo, bReinit, FALSE, pclPersistance, sNoms, clResultat)) break;
    pclInfo = clGroupe.pclPrendEnAttente();
    if (pclInfo != nullptr && m_pclImpressionJob != nullptr) m_pclImpressionJob->vSelectionneImprimanteEnAttente();
  }
  // the group lives as long as its run
  m_pclImpression->clGetGroupe().Vide();
  SupprimeImpression();
}

// Prints only the members already waiting, each with a reset and its own format. Unlike
// __GetGroupeEtat it leaves the group and the run in place for the caller, and clResultat keeps
// its value when nothing prints.
void CComposanteEtat::__ImprimeMembresEnAttente(CAny& clResultat) {
  if (__nNombreMembres() == 0) return;
  CDelegueGroupeEtat& clGroupe = m_pclImpression->clGetGroupe();
  IPersistanceHote* pclPersistance = clGroupe.bPersistance() ? pclGetPersistance() : nullptr;
  CXYString<WCHAR> sNoms;
  clGroupe.GetNomsJoints(sNoms);
  while (STInfoEtatGroupe* pclInfo = clGroupe.pclPrendEnAttente()) {
    if (m_pclImpressionJob != nullptr) m_pclImpressionJob->vSelectionneImprimanteEnAttente();
    if (!__bImprimeMembre(pclInfo, TRUE, TRUE, pclPersistance, sNoms, clResultat)) break;
  }
}
