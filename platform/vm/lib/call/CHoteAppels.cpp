/*
 * Calls the functions that a library's descriptors list: it picks the syntax, fills a call object
 * with the arguments, runs the stub and collects the results. Appelle does this for the host and,
 * through the callback set in the constructor, for report code. Components are created on first
 * use and kept until the destructor. A finished call object goes to a single free slot for reuse,
 * or to a held list while the library keeps a hold on it. The Declare methods and ResoutTypes fill
 * tables that calls share.
 */
#include "platform/vm/lib/call/CHoteAppels.h"

#include <cstdint>

#include "platform/vm/api/IAgendaHote.h"
#include "platform/vm/api/IKLLibrary.h"
#include "platform/vm/api/ITableHote.h"
#include "platform/vm/api/IValeurLangage.h"
#include "platform/vm/lib/call/FonctionsLangageVM.h"

namespace klvm {

namespace {
// The report module, whose component report runs reach through their calls.
constexpr uint32_t MODULE_ETAT = 21;
}  // namespace

namespace {

// The code's values as a call's arguments, and a call's result as the code's value.
CValeurVM ValeurAppel(const STValeurCode& st) {
  switch (st.wType) {
    case TYPE_BOOL:
      return st.nEntier != 0;
    case TYPE_I4:
    case TYPE_I8:
      // 2147483647 goes as an int32_t, while 2147483648 is one too large and goes as the double
      // 2147483648.0.
      if (st.nEntier >= INT32_MIN && st.nEntier <= INT32_MAX) return int32_t(st.nEntier);
      return double(st.nEntier);
    case TYPE_R8:
      return st.dReel;
    case TYPE_PSTRW:
      return st.sTexte;
    default:
      return std::monostate{};
  }
}

// A value of another kind, such as an object or an empty value, matches no branch and comes back
// as a default STValeurCode.
STValeurCode ValeurCode(const CValeurVM& x) {
  STValeurCode st;
  if (const bool* p = std::get_if<bool>(&x)) {
    st.wType = TYPE_BOOL;
    st.nEntier = *p ? 1 : 0;
  } else if (const int32_t* p = std::get_if<int32_t>(&x)) {
    st.wType = TYPE_I4;
    st.nEntier = *p;
  } else if (const double* p = std::get_if<double>(&x)) {
    st.wType = TYPE_R8;
    st.dReel = *p;
  } else if (const std::u16string* p = std::get_if<std::u16string>(&x)) {
    st.wType = TYPE_PSTRW;
    st.sTexte = *p;
  }
  return st;
}

}  // namespace

// The interpreter's callback captures this, so the object must stay at its address for as long as
// report code can run.
CHoteAppels::CHoteAppels(PFN_InfoComposante pfnInfoComposante, IVMMemoire& clMemoire)
    : m_stChaine(LitChaineDescripteurs(pfnInfoComposante)), m_clMemoire(clMemoire) {
  AjouteFonctionsLangage(m_tabFonctions);
  // the code of a report calls the components' functions as the host's code does
  m_clCode.SetFonctionsHote([this](uint32_t nModule, uint32_t nFonction, uint32_t nSyntaxe,
                                   const std::vector<STValeurCode>& tabArguments, STValeurCode& stResultat,
                                   std::string& sRefus) {
    std::vector<CValeurVM> tab;
    tab.reserve(tabArguments.size());
    for (const STValeurCode& st : tabArguments) tab.push_back(ValeurAppel(st));
    const STResultatAppel r = Appelle(nModule, nFonction, nSyntaxe, tab);
    // A stub that ran but answers that it is not available counts as a refusal too, with a fixed
    // text since sRefus is filled only when no call was made.
    if (!r.bAppele || r.bNonDisponible()) {
      sRefus = r.bAppele ? "not available" : r.sRefus;
      return false;
    }
    // Report code gets the first result only. When the call leaves none, stResultat stays as the
    // caller passed it.
    if (!r.tabResultats.empty()) stResultat = ValeurCode(r.tabResultats.front().xValeur);
    return true;
  });
}

// The declared values, tables and controls are released last, because the calls held until then
// carry the addresses of their maps.
CHoteAppels::~CHoteAppels() {
  // no report code runs once the components start to go: what they hold of it is let go with
  // the interpreter closed
  m_clCode.Ferme();
  for (const auto& [nModule, pclComposante] : m_tabComposantes) pclComposante->nDetruit();
  m_tabAppelsTenus.clear();  // after the components, which may let their last VM go
  for (auto& [sNom, pclValeur] : m_mapValeursLangage)
    if (pclValeur != nullptr) pclValeur->Release();
  for (auto& [sNom, pclTable] : m_mapTables)
    if (pclTable != nullptr) pclTable->Release();
  for (auto& [sNom, pclControle] : m_mapControles)
    if (pclControle != nullptr) pclControle->Release();
  for (auto& [sNom, pclControle] : m_mapControlesAgenda)
    if (pclControle != nullptr) pclControle->Release();
}

IKLLibrary* CHoteAppels::pclGetComposante(uint32_t nModule) {
  const auto it = m_tabComposantes.find(nModule);
  if (it != m_tabComposantes.end()) return it->second;
  const CDescripteurHote* pclDescripteur = pGetModule(nModule);
  if (pclDescripteur == nullptr || pclDescripteur->stGet().pfnCreeComposante == nullptr) return nullptr;
  IKLLibrary* pclComposante = pclDescripteur->stGet().pfnCreeComposante();
  // Only a component that was really made is remembered, so after a null answer the next request
  // tries again.
  if (pclComposante != nullptr) m_tabComposantes[nModule] = pclComposante;
  return pclComposante;
}

// Answers the innermost call, the last one pushed by Appelle, with a hold added that the caller
// must give back.
IVM* CHoteAppels::pclGetAppelEnCours() {
  if (m_pileAppels.empty()) return nullptr;
  CAppelVM* pclAppel = m_pileAppels.back();
  pclAppel->nAcquiert();
  return pclAppel;
}

std::vector<std::string> CHoteAppels::ResoutTypes(CVMTypes& clTypes) {
  m_pclTypes = &clTypes;
  auto sLarge = [](const char* psz) { return std::u16string(psz, psz + std::char_traits<char>::length(psz)); };
  // All modules add their own types before any external type is looked up, so a module can refer
  // to a type that a later descriptor in the chain brings.
  for (const CDescripteurHote& clDescripteur : m_stChaine.tabDescripteurs)
    for (const STTypeDesc* pstType : clDescripteur.tabTypes()) {
      CTypeVM* pclType = clTypes.pclAjouteType(sLarge(pstType->pszReference));
      if (pstType->pfnSetType != nullptr) pstType->pfnSetType(pclType);
    }
  std::vector<std::string> tabManquants;
  for (const CDescripteurHote& clDescripteur : m_stChaine.tabDescripteurs) {
    std::vector<CTypeVM*>& tabHandles = m_tabTypesExternes[clDescripteur.nGetModule()];
    tabHandles.clear();
    for (const char* pszType : clDescripteur.tabTypesExternes()) {
      CTypeVM* pclType = clTypes.pclChercheType(sLarge(pszType).c_str(), nullptr);
      if (pclType == nullptr) tabManquants.push_back(pszType);
      // A type that was not found still takes its place as null. Skipping it would shift the ones
      // after it, and pclGetTypeExterne finds them by position.
      tabHandles.push_back(pclType);
    }
  }
  return tabManquants;
}

// Positions count from 1: position 2 reads handle 1, and 0 gives null. Null therefore stands for
// an unknown module, a position out of range or a type that was not resolved.
CTypeVM* CHoteAppels::pclGetTypeExterne(uint32_t nModule, uint32_t nPosition) const {
  const auto it = m_tabTypesExternes.find(nModule);
  if (it == m_tabTypesExternes.end() || nPosition == 0 || nPosition > it->second.size()) return nullptr;
  return it->second[nPosition - 1];
}

// The map takes over the caller's hold without adding one, and gives it back when the name is
// declared again or in the destructor. Declaring null empties the name but leaves its entry, hence
// the null tests there.
void CHoteAppels::DeclareValeurLangage(const std::u16string& sNom, IValeurLangage* pclValeur) {
  IAddRefRelease*& pcl = m_mapValeursLangage[sNom];
  if (pcl != nullptr) pcl->Release();
  pcl = pclValeur;
}

void CHoteAppels::DeclareTable(const std::u16string& sNom, ITableHote* pclTable) {
  ITableHote*& pcl = m_mapTables[sNom];
  if (pcl != nullptr) pcl->Release();
  pcl = pclTable;
}

void CHoteAppels::DeclareControle(const std::u16string& sNom, IObjetFenetreHote* pclControle) {
  IObjetFenetreHote*& pcl = m_mapControles[sNom];
  if (pcl != nullptr) pcl->Release();
  pcl = pclControle;
}

void CHoteAppels::DeclareControleAgenda(const std::u16string& sNom, IControleAgendaHote* pclControle) {
  IControleAgendaHote*& pcl = m_mapControlesAgenda[sNom];
  if (pcl != nullptr) pcl->Release();
  pcl = pclControle;
}

// Runs for new and reused call objects alike, so a setting made between two calls reaches the next
// one. The maps go by address: what is declared while a call runs can be seen by that call.
void CHoteAppels::__Prepare(CAppelVM& clAppel) {
  clAppel.SetTypes(m_pclTypes);
  clAppel.SetMagasin(&m_clMagasin);
  clAppel.SetProprietaire(m_pclProprietaire);
  clAppel.SetTraitements(&m_tabTraitements);
  clAppel.SetOptionProjet(m_bOptionProjet);
  clAppel.SetFonctions(&m_tabFonctions);
  clAppel.SetValeursLangage(&m_mapValeursLangage);
  clAppel.SetTables(&m_mapTables);
  clAppel.SetControles(&m_mapControles);
  clAppel.SetJournal122(&m_tabService122);
  clAppel.SetControlesAgenda(&m_mapControlesAgenda);
  clAppel.SetCode(&m_clCode);
  clAppel.SetObjetContexte(m_pclObjetContexte);
  if (m_pclObjetDeValeur != nullptr) clAppel.SetObjetDeValeur(m_pclObjetDeValeur);
  clAppel.SetFabriqueContexte([this](uintptr_t) { return __pclCreeContexte(); });
  // the report component the session made, which report runs of this call reach
  const auto itEtat = m_tabComposantes.find(MODULE_ETAT);
  // The map is searched directly, because pclGetComposante would create the report component just
  // to prepare a call that may not need it.
  if (itEtat != m_tabComposantes.end()) clAppel.SetComposanteEtat(itEtat->second);
}

// Makes a context with its own number and no external types. The held list owns it until a later
// Appelle finds that the caller's hold is gone.
CAppelVM* CHoteAppels::__pclCreeContexte() {
  auto pclContexte = std::make_unique<CAppelVM>(m_clMemoire, ++m_nIdAppel, std::span<const char* const>{});
  __Prepare(*pclContexte);
  pclContexte->nAcquiert();  // the caller's hold; the host's own lets it go once the caller has
  CAppelVM* pcl = pclContexte.get();
  m_tabAppelsTenus.push_back(std::move(pclContexte));
  return pcl;
}

// The module, the syntax, the entry point and the argument count are checked before a call object
// is taken. A refusal leaves bAppele false and the reason in sRefus.
STResultatAppel CHoteAppels::Appelle(uint32_t nModule, uint32_t nFonction, uint32_t nSyntaxe,
                                     const std::vector<CValeurVM>& tabArguments) {
  STResultatAppel stResultat;
  const CDescripteurHote* pclDescripteur = pGetModule(nModule);
  if (pclDescripteur == nullptr) {
    stResultat.sRefus = "no component describes module " + std::to_string(nModule);
    return stResultat;
  }
  const auto stSyntaxe = pclDescripteur->GetSyntaxe(nFonction, nSyntaxe);
  if (!stSyntaxe) {
    stResultat.sRefus = "module " + std::to_string(nModule) + " has no function " + std::to_string(nFonction) +
                        " with a syntax " + std::to_string(nSyntaxe);
    return stResultat;
  }
  if (stSyntaxe->pstSyntaxe->pfnStub == nullptr) {
    stResultat.sRefus = "the syntax has no entry point";
    return stResultat;
  }
  // a syntax whose listed parameters may be followed by more takes them
  const bool bEnPlus = (stSyntaxe->pstSyntaxe->nNbParametres & SYNTAXE_ARGUMENTS_EN_PLUS) != 0;
  // With two listed parameters, an open syntax takes two arguments or more and a closed one
  // exactly two.
  if (bEnPlus ? tabArguments.size() < stSyntaxe->tabParametres.size()
              : tabArguments.size() != stSyntaxe->tabParametres.size()) {
    stResultat.sRefus = "the syntax takes " + std::to_string(stSyntaxe->tabParametres.size()) + " arguments, not " +
                        std::to_string(tabArguments.size());
    return stResultat;
  }
  // Until ResoutTypes has run there is no entry for the module, and unresolved types do not cause
  // a refusal.
  const bool bTypesResolus = m_tabTypesExternes.count(nModule) != 0;
  // the held calls the library let go of: one is kept, emptied, for this call
  for (auto it = m_tabAppelsTenus.begin(); it != m_tabAppelsTenus.end();) {
    // One hold is the host's own; more means the library still keeps the call.
    if ((*it)->nGetHolds() > 1) {
      ++it;
      continue;
    }
    // With the slot empty and three calls let go, the first fills the slot and erase destroys the
    // other two. The hold count was just tested, so __Rends does not push into the list being
    // walked and the iterator stays valid.
    if (!m_pclAppelLibre) __Rends(std::move(*it));
    it = m_tabAppelsTenus.erase(it);
  }
  // Taking the object out empties the slot, so a call made from inside this one cannot be given
  // the same object.
  std::unique_ptr<CAppelVM> pclAppel = std::move(m_pclAppelLibre);
  if (pclAppel)
    pclAppel->Renumerote(++m_nIdAppel, pclDescripteur->tabTypesExternes());
  else
    pclAppel = std::make_unique<CAppelVM>(m_clMemoire, ++m_nIdAppel, pclDescripteur->tabTypesExternes());
  CAppelVM& clAppel = *pclAppel;
  __Prepare(clAppel);
  clAppel.ReserveArguments(tabArguments.size());
  for (size_t i = 0; i < tabArguments.size(); ++i) {
    // a further argument goes as its own kind of value
    const uint32_t nCode = i < stSyntaxe->tabParametres.size()                   ? stSyntaxe->tabParametres[i]
                           : std::holds_alternative<double>(tabArguments[i])    ? uint32_t(CODETYPE_REEL)
                           : std::holds_alternative<std::u16string>(tabArguments[i]) ? uint32_t(CODETYPE_TEXTE_W)
                                                                                : uint32_t(CODETYPE_ENTIER);
    const STObjetVM* pstObjet = std::get_if<STObjetVM>(&tabArguments[i]);
    // Only a real object whose code names an external type is refused; a null object passes even
    // when the type is unresolved.
    if (bTypesResolus && pstObjet != nullptr && pstObjet->pObjet != nullptr && CODETYPE_nTypeExterne(nCode) != 0 &&
        pclGetTypeExterne(nModule, CODETYPE_nTypeExterne(nCode)) == nullptr) {
      stResultat.sRefus = "argument " + std::to_string(i + 1) + ": its host type is not resolved";
      __Rends(std::move(pclAppel));
      return stResultat;
    }
    if (!clAppel.bAjouteArgument(nCode, tabArguments[i])) {
      stResultat.sRefus = clAppel.sGetErreur();
      __Rends(std::move(pclAppel));
      return stResultat;
    }
  }
  STContexteAppel& stContexte = clAppel.stGetContexte();
  // the component knows the call in progress while its stub runs, as with the real host
  IKLLibrary* pclComposante = pclGetComposante(nModule);
  // The previous context is kept and put back after the stub. When a function calls another of the
  // same module, the outer call finds its own context again.
  STContexteAppel* pstPrecedent = pclComposante ? pclComposante->pSetContexteAppel(&stContexte) : nullptr;
  m_pileAppels.push_back(&clAppel);
  stResultat.nStatut = stSyntaxe->pstSyntaxe->pfnStub(&stContexte, pclComposante, clAppel.ppGetArguments());
  m_pileAppels.pop_back();
  if (pclComposante != nullptr) pclComposante->pSetContexteAppel(pstPrecedent);
  stResultat.nFinsTraitement = clAppel.nGetFinsTraitement();
  // Says that the stub ran, not that it succeeded; its own answer is in nStatut.
  stResultat.bAppele = true;
  stResultat.nMot1 = stContexte.nMot1;
  stResultat.nMot2 = stContexte.nMot2;
  // Results and warnings are taken out before __Rends, which may empty the object for the next
  // call.
  stResultat.tabResultats = clAppel.tabPrendsResultats();
  stResultat.tabAvertissements = clAppel.tabPrendsAvertissements();
  __Rends(std::move(pclAppel));
  return stResultat;
}

// Every path that took a call object ends here, refusals included.
void CHoteAppels::__Rends(std::unique_ptr<CAppelVM> pclAppel) {
  if (pclAppel->nGetHolds() > 1) {
    m_tabAppelsTenus.push_back(std::move(pclAppel));
    return;
  }
  pclAppel->Vide();
  // The slot holds one object, and this assignment destroys the one already there. With nested
  // calls the inner one fills the slot first and the outer one then replaces it.
  m_pclAppelLibre = std::move(pclAppel);
}

}  // namespace klvm
