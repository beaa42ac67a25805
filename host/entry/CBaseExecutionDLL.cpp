/*
 * Ties the library to its host: it finds the host's Execution entry, asks it for one service after
 * another and keeps the answers in globals. Two tables pair a service number with the function
 * that stores its answer, so binding is a walk over the first table, the main service, then the
 * second table. The base class's command slots do nothing or answer a constant. The derived class
 * replaces only the type lookup, which relies on the type service that binding stored.
 */
#include "host/entry/CBaseExecutionDLL.h"

#include "foundation/host/HostServices.h"
#include "platform/vm/api/IVMTypes.h"
#include "platform/win/WinModule.h"

std::atomic<CPrnExecutionDLL*> g_pclExecutionDLL{nullptr};
std::atomic<int32_t> g_nNbOuvertures{0};

namespace {

// A service and the global that keeps its answer.
struct STServiceLie {
  uint32_t nService;
  void (*pfnGarde)(uintptr_t nReponse);
};

// An answer of 0 becomes a null pointer, which lets OublieServicesHote clear the globals through
// the same setters.
template <class T>
T* pInterface(uintptr_t n) {
  return reinterpret_cast<T*>(n);
}

uint32_t nMot(uintptr_t n) { return static_cast<uint32_t>(n); }

// Asked first, in this order; the host's Execution entry is kept once they are in.
const STServiceLie g_aServicesInterfaces[] = {
    {eSERVICE_TYPES, [](uintptr_t n) { g_pclVMTypes = pInterface<IVMTypes>(n); }},
    {eSERVICE_HOTE10, [](uintptr_t n) { g_pServiceHote10 = pInterface<void>(n); }},
    {eSERVICE_LOCALE, [](uintptr_t n) { g_pclVMLocale = pInterface<IVMLocale>(n); }},
    {eSERVICE_MEMOIRE, [](uintptr_t n) { g_pclVMMemoire = pInterface<IVMMemoire>(n); }},
    {eSERVICE_HOTE15, [](uintptr_t n) { g_pServiceHote15 = pInterface<void>(n); }},
    {eSERVICE_HOTE14, [](uintptr_t n) { g_pServiceHote14 = pInterface<void>(n); }},
    {eSERVICE_HOTE17, [](uintptr_t n) { g_pServiceHote17 = pInterface<void>(n); }},
    {eSERVICE_THREADUI, [](uintptr_t n) { g_pclVMThreadUI = pInterface<IVMThreadUI>(n); }},
};

// Asked after the main service.
const STServiceLie g_aServicesValeurs[] = {
    {eSERVICE_TYPEHOTE, [](uintptr_t n) { g_nTypeHote = nMot(n); }},
    {eSERVICE_VALEUR5, [](uintptr_t n) { g_nValeurHote5 = nMot(n); }},
    {eSERVICE_VALEUR2, [](uintptr_t n) { g_nValeurHote2 = nMot(n); }},
    {eSERVICE_VALEUR3, [](uintptr_t n) { g_nValeurHote3 = nMot(n); }},
    {eSERVICE_OPTIONS, [](uintptr_t n) { g_dwOptionsHote = nMot(n); }},
};

// Each answer is stored before the next request goes out, and a 0 is stored like any other answer.
template <size_t N>
void DemandeServices(PFN_ExecutionHote pfnHote, const STServiceLie (&aServices)[N]) {
  for (const auto& st : aServices) st.pfnGarde(pfnHote(eHOTE_GETSERVICE, st.nService, nullptr));
}

}  // namespace

int CBaseExecutionDLL::nGetEtat() { return 1; }
void CBaseExecutionDLL::Ouvre(uint32_t, uint32_t) {}
void CBaseExecutionDLL::Ferme(void*, int) {}
void CBaseExecutionDLL::Commande4879(void*, uint32_t) {}
void CBaseExecutionDLL::Commande5684(void*, uint32_t) {}
void CBaseExecutionDLL::Commande5864(void*, uint32_t) {}
int CBaseExecutionDLL::bResoutTypes(void*) { return 1; }
int CBaseExecutionDLL::bCommande5238(void*, uint32_t) { return 0; }

int CBaseExecutionDLL::bLieHote(HMODULE hModule, IVMPrincipal* pclVMPrincipal) {
  if (hModule == nullptr) return nGetEtat();
  m_hModule = hModule;
  const auto pfnHote = reinterpret_cast<PFN_ExecutionHote>(GetProcAddress(hModule, "Execution"));
  if (pfnHote == nullptr) return 0;

  DemandeServices(pfnHote, g_aServicesInterfaces);
  // Stored only after the first table's answers, so a thread that sees bEstLie() true also sees
  // those globals written; the main service and the second table's values still follow.
  m_pfnExecutionHote.store(pfnHote);
  // The caller's object takes precedence; the host is asked only when none was passed.
  if (pclVMPrincipal == nullptr) {
    pclVMPrincipal = pInterface<IVMPrincipal>(pfnHote(eHOTE_GETSERVICE, eSERVICE_PRINCIPAL, nullptr));
  }
  g_pclVMPrincipal = pclVMPrincipal;
  DemandeServices(pfnHote, g_aServicesValeurs);
  // service 8 only ever raises the kept value
  const uint32_t nMax8 = nMot(pfnHote(eHOTE_GETSERVICE, eSERVICE_VALEURMAX8, nullptr));
  // With 5 kept, an answer of 3 changes nothing and an answer of 9 replaces it.
  if (nMax8 > g_nValeurHoteMax8) g_nValeurHoteMax8 = nMax8;
  return nGetEtat();
}

void CBaseExecutionDLL::OublieServicesHote() {
  // Only pointers are reset; the values from the second table and the service 8 maximum stay.
  for (const auto& st : g_aServicesInterfaces) st.pfnGarde(0);
  g_pclVMPrincipal = nullptr;
  g_pclTypeCadre = nullptr;
  g_pclTypeCertificat = nullptr;
}

uintptr_t CBaseExecutionDLL::nEnvoieHote(uint32_t nCommande, uintptr_t nArgument, void* pObjet) const {
  // Loaded once, so the null test and the call use the same pointer.
  const PFN_ExecutionHote pfnHote = m_pfnExecutionHote.load();
  return pfnHote != nullptr ? pfnHote(nCommande, nArgument, pObjet) : 0;
}

int CPrnExecutionDLL::bResoutTypes(void* pEnregistrement) {
  // Without a prior bLieHote that obtained the type service, there is nothing to search and the
  // answer is 0.
  if (g_pclVMTypes == nullptr) return 0;
  g_pclTypeCadre = g_pclVMTypes->pclChercheType(u"+:000:0:VM:Cadre", pEnregistrement);
  if (g_pclTypeCadre == nullptr) return 0;
  g_pclTypeCertificat = g_pclVMTypes->pclChercheType(u"+:008:2:STD:Certificat", pEnregistrement);
  return g_pclTypeCertificat != nullptr ? 1 : 0;
}
