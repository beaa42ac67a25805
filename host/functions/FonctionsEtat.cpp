#include "host/functions/FonctionsEtat.h"

#include <new>

#include "host/entry/EXT.h"
#include "print/interface/IImpression.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/printers/ETAT.h"

namespace {

// The component the host makes: the print interface it took is given back when it goes, also
// when the host destroys it without ending it first.
class CComposanteEtatHote final : public CComposanteEtat {
 public:
  using CComposanteEtat::CComposanteEtat;
  ~CComposanteEtatHote() override { TermineComposante(0, 0); }
};

CComposanteEtat* pclDe(IKLLibrary* pclComposante) { return static_cast<CComposanteEtat*>(pclComposante); }

// The body entry of a member of the component: the component first, then the member's own
// arguments.
template <auto pmMethode, typename PM = decltype(pmMethode)>
struct CCorpsDe;
template <auto pmMethode, typename R, typename... A>
struct CCorpsDe<pmMethode, R (CComposanteEtat::*)(A...)> {
  static R Corps(IKLLibrary* pclComposante, A... a) { return (pclDe(pclComposante)->*pmMethode)(a...); }
};
template <auto pmMethode>
constexpr auto CORPS = &CCorpsDe<pmMethode>::Corps;

// The date arrives as the body's own copy; the component reads its characters.
void SetDateDuJour(IKLLibrary* pclComposante, CXYString<WCHAR> sDateHeure) {
  pclDe(pclComposante)->SetDateDuJour(sDateHeure.pGetBuffer());
}

// The copy is handed to the host as its facade. Its block owns the copy, so the facade stays
// valid as long as the report; the host takes its own reference to what it keeps.
void* pclDupliqueChamp(IKLLibrary* pclComposante, const WCHAR* pszSource, const WCHAR* pszNouveau, double dX,
                       double dY) {
  CChampExe* pclCopie = pclDe(pclComposante)->pclDupliqueChamp(pszSource, pszNouveau, dX, dY);
  IObjetAPCodeETA* pclFacade = pclCopie != nullptr ? pclCopie->pclGetInterface() : nullptr;
  if (pclFacade != nullptr) pclFacade->Release();
  return pclFacade;
}

}  // namespace

void COMPO_RemplitCorpsEtat(STCorpsModule21& st) {
  st.ImprimeEtat = CORPS<&CComposanteEtat::ImprimeEtat>;
  st.ImprimeEtatParam = CORPS<&CComposanteEtat::ImprimeEtatParam>;
  st.ImprimeEtatParam2 = CORPS<&CComposanteEtat::ImprimeEtatParam2>;
  st.ImprimeEtatParam3 = CORPS<&CComposanteEtat::ImprimeEtatParam3>;
  st.nGetEtatImpression = CORPS<&CComposanteEtat::nGetEtatImpression>;
  st.dGetHauteurRestante = CORPS<&CComposanteEtat::dGetHauteurRestante>;
  st.GetListeChaines = CORPS<&CComposanteEtat::GetListeChaines>;
  st.SetReserveBasDePage = CORPS<&CComposanteEtat::SetReserveBasDePage>;
  st.bExisteChamp = CORPS<&CComposanteEtat::bExisteChamp>;
  st.bConfigureImprimanteEtat = CORPS<&CComposanteEtat::bConfigureImprimanteEtat>;
  st.bParametreImprimanteEtat = CORPS<&CComposanteEtat::bParametreImprimanteEtat>;
  st.InitEnchainement = CORPS<&CComposanteEtat::InitEnchainement>;
  st.ImprimeEnchainement = CORPS<&CComposanteEtat::ImprimeEnchainement>;
  st.AjouteEtatEnchainement = CORPS<&CComposanteEtat::AjouteEtatEnchainement>;
  st.RazNombrePages = CORPS<&CComposanteEtat::RazNombrePages>;
  st.SetDateDuJour = &SetDateDuJour;
  st.EnvoieBlocsEnAttenteFinPage = CORPS<&CComposanteEtat::EnvoieBlocsEnAttenteFinPage>;
  st.ArreteLectureEnregistrements = CORPS<&CComposanteEtat::ArreteLectureEnregistrements>;
  st.EnvoieBlocsEnAttenteCopie = CORPS<&CComposanteEtat::EnvoieBlocsEnAttenteCopie>;
  st.ImprimeBloc = CORPS<&CComposanteEtat::ImprimeBloc>;
  st.SautDePage = CORPS<&CComposanteEtat::SautDePage>;
  st.SautDePageSiHauteur = CORPS<&CComposanteEtat::SautDePageSiHauteur>;
  st.nGetNumeroCopie = CORPS<&CComposanteEtat::nGetNumeroCopie>;
  st.AnnuleImpression = CORPS<&CComposanteEtat::AnnuleImpression>;
  st.SupprimeChamp = CORPS<&CComposanteEtat::SupprimeChamp>;
  st.SubstitueBloc = CORPS<&CComposanteEtat::SubstitueBloc>;
  st.GetChampGroupe = CORPS<&CComposanteEtat::nGetChampGroupe>;
  st.InitSourceSousEtat = CORPS<&CComposanteEtat::InitSourceSousEtat>;
  st.SetSourceSousEtat = CORPS<&CComposanteEtat::SetSourceSousEtat>;
  st.nAjouteEtatGroupe = CORPS<&CComposanteEtat::nAjouteEtatGroupe>;
  st.SetParametreEtat = CORPS<&CComposanteEtat::SetParametreEtat>;
  st.SetParametreEtatIndice = CORPS<&CComposanteEtat::SetParametreEtatIndice>;
  st.GetGroupeEtat = CORPS<&CComposanteEtat::GetGroupeEtat>;
  st.GetGroupeEtatIndice = CORPS<&CComposanteEtat::GetGroupeEtatIndice>;
  st.pclDupliqueChamp = &pclDupliqueChamp;
  st.bAppelleObjetHote = CORPS<&CComposanteEtat::bAppelleObjetHote>;
  st.bConstruitEtatSurTable = CORPS<&CComposanteEtat::bConstruitEtatSurTable>;
  // documents print at once only where a document printer is installed; until then their
  // syntaxes say they are not available
  const bool bDocuments = ETAT_pfnCreeImprimeDocument != nullptr;
  st.AjouteObjetEnchainement = bDocuments ? CORPS<&CComposanteEtat::AjouteObjetEnchainement> : nullptr;
  st.AjouteObjetEnchainement2 = bDocuments ? CORPS<&CComposanteEtat::AjouteObjetEnchainement2> : nullptr;
  st.AjouteEtatObjetEnchainement = CORPS<&CComposanteEtat::AjouteEtatObjetEnchainement>;
}

IKLLibrary* COMPO_pclConstruitComposanteEtat() {
  // the driver makes the printers of the report types; without them no report prints
  ETAT_InstalleFabrique();
  COMPO_RemplitCorpsEtat(g_stCorpsModule21);
  // the component asks the host for the print interface when it is initialised, and starts it
  // with the handle the host gave the library
  return new (std::nothrow) CComposanteEtatHote(nullptr, reinterpret_cast<uintptr_t>(g_pInterfaceInit));
}
