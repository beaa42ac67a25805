/*
 * Wires the services, object factories and settings of one host together and answers the commands
 * that arrive through the loaded host module. The constructor fills the service map and the class
 * registry before it installs itself in the module; from then on ExecutionInstallee passes calls
 * to nExecution, which logs them and looks services up in the map. One mutex guards both the map
 * and the log. The destructor withdraws the host from the module before the members that those
 * calls use are destroyed.
 */
#include "platform/vm/lib/CHoteVM.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/call/CDescripteurHote.h"
#include "platform/vm/lib/charts/CMoteurGraphe.h"
#include "platform/vm/lib/database/CRQContexteSQLite.h"
#include "platform/vm/lib/htmlrtf/CConvertisseurHtmlRtf.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/vm/lib/values/CLiaisonHoteVM.h"
#include "platform/vm/lib/values/ValeurHote.h"
#include "platform/vm/lib/values/ValeursHote.h"

namespace klvm {
namespace {

using PFN_ExecutionInstallee = uintptr_t (*)(void*, uint32_t, uintptr_t, void*);
using PFN_Installe = void (*)(PFN_ExecutionInstallee, void*);
using PFN_Retire = void (*)(void*);

// Callers name the interface so that the object's address is converted to that base before it
// becomes an integer. The address of a base can differ from that of the whole object, and an
// integer no longer carries the type needed to correct it.
template <class I>
uintptr_t nInterface(I* pclInterface) {
  return reinterpret_cast<uintptr_t>(pclInterface);
}

}  // namespace

CHoteVM::CHoteVM(const std::string& sModule) : m_pclObjGate(new CObjGate) {
  m_pclObjGate->SetMemoire(&m_clMemoire);
  // Each creation gives a new object, but all of them refer to m_clModele, so they must not
  // outlive this host.
  m_clPrincipal.EnregistreClasse(IMainModel::CLASSE, IMainModel::MODULE, [this](int, CXError*) -> void* {
    return static_cast<IMainModel*>(new CMainModel(m_clModele));
  });
  // Every creation hands out the same gateway. The added reference belongs to the caller; the one
  // the host holds is given up in the destructor.
  m_clPrincipal.EnregistreClasse(IObjGate::CLASSE, IObjGate::MODULE, [this](int, CXError*) -> void* {
    m_pclObjGate->AddRef();
    return static_cast<IObjGate*>(m_pclObjGate);
  });
  m_mapServices = {
      {eSERVICE_PRINCIPAL, nInterface<IVMPrincipal>(&m_clPrincipal)},
      {eSERVICE_TYPES, nInterface<IVMTypes>(&m_clTypes)},
      {eSERVICE_MEMOIRE, nInterface<IVMMemoire>(&m_clMemoire)},
      {eSERVICE_THREADUI, nInterface<IVMThreadUI>(&m_clThreadUI)},
      {eSERVICE_LOCALE, nInterface<IVMLocale>(&m_clLocale)},
  };
  m_clTypes.SetFabriqueLiaison(&CLiaisonHoteVM::pclCree);
  EnregistrePeintre(m_clPrincipal);
  EnregistrePageHTML(m_clPrincipal);
  EnregistreCodeBarre(m_clPrincipal);
  EnregistreMoteurGraphe(m_clPrincipal);
  EnregistreConvertisseurHtmlRtf(m_clPrincipal, m_clMemoire);
  if (const char* psz = std::getenv("KLVM_BASE_DONNEES")) m_sBaseDonnees = psz;
  m_nAttenteBaseMs = CBaseSQLite::ATTENTE_VERROU_MS;
  // Text that does not start with a number gives 0 here, not the default.
  if (const char* psz = std::getenv("KLVM_ATTENTE_BASE_MS")) m_nAttenteBaseMs = std::atoi(psz);
  // Takes the addresses of the two settings, not their values, so the members must stay in place
  // as long as the registration can be used.
  EnregistreRQManager(m_clPrincipal, &m_sBaseDonnees, &m_nAttenteBaseMs);
  // Never unloaded: the library may keep the module's entry past this host's life, and the
  // entry answers 0 once the host has withdrawn.
  const std::string sFichier = sModule.empty() ? std::string(KLVM_MODULE_PATH) : sModule;
  m_hModule = dlopen(sFichier.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (m_hModule == nullptr) {
    const char* pszErreur = dlerror();
    m_sErreur = pszErreur != nullptr ? pszErreur : "dlopen failed";
    return;
  }
  const auto pfnInstalle = reinterpret_cast<PFN_Installe>(dlsym(m_hModule, "KLVM_InstalleExecution"));
  const auto pfnRetire = reinterpret_cast<PFN_Retire>(dlsym(m_hModule, "KLVM_RetireExecution"));
  // On this failure the handle stays set for the destructor to close, while m_pfnRetire stays
  // null, so bEstPret() answers false.
  if (pfnInstalle == nullptr || pfnRetire == nullptr || dlsym(m_hModule, "Execution") == nullptr) {
    m_sErreur = sFichier + " is not the host module";
    return;
  }
  m_clPrincipal.EnregistreModule(0, m_hModule);
  m_clPrincipal.EnregistreModule(1, m_hModule);
  // Calls can arrive from here on, so the services and classes are already registered.
  pfnInstalle(&CHoteVM::ExecutionInstallee, this);
  // Set only once the host is installed: bEstPret() reads it, and the destructor takes it as the
  // sign that there is something to withdraw.
  m_pfnRetire = pfnRetire;
  // the value entry points the library binds by name, making their strings with this allocator
  VALEURS_bInstalle(m_hModule, &m_clMemoire);
}

CHoteVM::~CHoteVM() {
  // The value layer has a single current allocator; it is cleared only if it is still this host's,
  // so that one installed since by another host stays in place.
  if (VALEURS_pMemoire() == &m_clMemoire) VALEURS_SetMemoire(nullptr);
  // Must come before the members go, since a running nExecution uses the mutex, the log and the
  // map.
  if (m_pfnRetire != nullptr) m_pfnRetire(this);  // waits for the calls in flight
  if (m_hModule != nullptr) dlclose(m_hModule);
  m_pclObjGate->vLibere();
}

void CHoteVM::ServeZonesMemoire(uintptr_t nProprietaire) {
  EnregistreZonesMemoire(m_clPrincipal, nProprietaire, m_clZones);
}

void CHoteVM::ServePersistance(uintptr_t nProprietaire) {
  EnregistrePersistance(m_clPrincipal, nProprietaire, m_clPersistance);
}

// Replaces the map entry only: clLocale() still returns the host's own locale. The pointer is kept
// without a reference, and null makes the service answer 0.
void CHoteVM::SetLocale(IVMLocale* pclLocale) { SetValeurService(eSERVICE_LOCALE, nInterface(pclLocale)); }

void CHoteVM::SetValeurService(uint32_t nService, uintptr_t nValeur) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_mapServices[nService] = nValeur;
}

STOuvertureExecution CHoteVM::stOuverture(uint32_t nVersion) const {
  STOuvertureExecution st{};
  st.nVersion = nVersion;
  st.hModuleHote = m_hModule;
  // The record holds a non-const pointer, hence the cast in this const method.
  st.pclVMPrincipal = const_cast<CVMPrincipal*>(&m_clPrincipal);
  return st;
}

std::vector<STAppelHote> CHoteVM::aJournal() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  return {m_aJournal.begin(), m_aJournal.end()};
}

std::vector<uint32_t> CHoteVM::aServicesDemandes() const {
  std::vector<uint32_t> aServices;
  // Works on the copy that aJournal() makes. Taking m_verrou here as well would deadlock, because
  // aJournal() locks it and the mutex is not recursive.
  for (const auto& st : aJournal()) {
    if (st.nCommande == eHOTE_GETSERVICE) aServices.push_back(static_cast<uint32_t>(st.nArgument));
  }
  return aServices;
}

void CHoteVM::EffaceJournal() {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_aJournal.clear();
}

// Logs the command before answering it, so unknown commands and services are recorded too. One
// lock covers both steps, which keeps the log in the order the calls were answered.
uintptr_t CHoteVM::nExecution(uint32_t nCommande, uintptr_t nArgument, void* pObjet) {
  std::lock_guard<std::mutex> garde(m_verrou);
  // Drops the oldest call to make room: after 4097 calls the log holds calls 2 to 4097.
  if (m_aJournal.size() == JOURNAL_MAX) m_aJournal.pop_front();
  m_aJournal.push_back({nCommande, nArgument, pObjet});
  switch (nCommande) {
    case eHOTE_GETSERVICE: {
      // Uses find, since operator[] would add an entry for every unknown service asked.
      const auto it = m_mapServices.find(static_cast<uint32_t>(nArgument));
      return it != m_mapServices.end() ? it->second : 0;
    }
    case eHOTE_DETACHE:
    case eHOTE_DEBUTTHREAD:
    case eHOTE_FINTHREAD:
      return 1;
    default:
      return 0;
  }
}

void CHoteVM::ServeBibliotheque(uintptr_t (*pfnInfoComposante)(uint32_t, uint32_t), void* (*pfnQueryProxy)(uint32_t nGenre)) {
  // Runs before the null test, so a call with a null argument still withdraws the library served
  // before.
  RetireBibliotheque();
  if (pfnInfoComposante == nullptr || pfnQueryProxy == nullptr) return;
  for (const CDescripteurHote& cl : LitChaineDescripteurs(pfnInfoComposante).tabDescripteurs) {
    const int nModule = static_cast<int>(cl.nGetModule());
    // The captured pointer leads into the library's code, so the registration must be withdrawn
    // before that library is unloaded.
    m_clPrincipal.EnregistreProxiesModule(nModule, [pfnQueryProxy](int nGenre, uint32_t, int, CXError*) {
      return pfnQueryProxy(static_cast<uint32_t>(nGenre));
    });
    m_tabModulesServis.push_back(nModule);
  }
}

void CHoteVM::RetireBibliotheque() {
  // A null maker takes the place of the one that called into the library. The list is then
  // emptied, so a second call does nothing.
  for (int nModule : m_tabModulesServis) m_clPrincipal.EnregistreProxiesModule(nModule, nullptr);
  m_tabModulesServis.clear();
}

// The module stores a plain function and a context, so this static method turns the context, the
// pointer given at installation, back into the host.
uintptr_t CHoteVM::ExecutionInstallee(void* pContexte, uint32_t nCommande, uintptr_t nArgument, void* pObjet) {
  return static_cast<CHoteVM*>(pContexte)->nExecution(nCommande, nArgument, pObjet);
}

}  // namespace klvm
