// The stand-in host: its services (main service, types, user-interface thread, string memory,
// locale), the host module through which the library reaches the host's own Execution entry,
// and a log of every command the library sent there.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vm/api/CanalExecution.h"
#include "platform/vm/lib/CMainModel.h"
#include "platform/vm/lib/CObjGate.h"
#include "platform/vm/lib/CVMLocale.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/CVMThreadUI.h"
#include "platform/vm/lib/CVMTypes.h"
#include "platform/vm/lib/database/CZonesMemoire.h"
#include "platform/vm/lib/persistence/CPersistanceHote.h"

namespace klvm {

// One command received by the host's Execution entry.
struct STAppelHote {
  uint32_t nCommande;
  uintptr_t nArgument;  // the service number of eHOTE_GETSERVICE
  void* pObjet;         // the execution object of eHOTE_DETACHE
  bool operator==(const STAppelHote&) const = default;
};

class CHoteVM {
 public:
  // Loads the host module (the one built beside the host when the path is empty) and installs
  // this host as its Execution entry. On failure bEstPret() is false and sGetErreur() says why.
  explicit CHoteVM(const std::string& sModule = {});
  ~CHoteVM();
  CHoteVM(const CHoteVM&) = delete;
  CHoteVM& operator=(const CHoteVM&) = delete;

  bool bEstPret() const { return m_pfnRetire != nullptr; }
  const std::string& sGetErreur() const { return m_sErreur; }
  // The handle the open record gives the library, where it finds "Execution".
  HMODULE hGetModule() const { return m_hModule; }

  CVMPrincipal& clPrincipal() { return m_clPrincipal; }
  CVMTypes& clTypes() { return m_clTypes; }
  CVMThreadUI& clThreadUI() { return m_clThreadUI; }
  CVMMemoire& clMemoire() { return m_clMemoire; }
  CVMLocale& clLocale() { return m_clLocale; }
  // What the objects "MainModel" answer, and the one object gateway "ObjGate".
  CModeleHote& clModele() { return m_clModele; }
  CObjGate& clObjGate() { return *m_pclObjGate; }
  // The SQLite database file that "RQManager" contexts open (empty: none; the setting
  // KLVM_BASE_DONNEES gives the first value).
  void SetBaseDonnees(std::string sChemin) { m_sBaseDonnees = std::move(sChemin); }
  const std::string& sGetBaseDonnees() const { return m_sBaseDonnees; }
  // How long a read waits for a database file another connection holds locked before it fails
  // (milliseconds; the setting KLVM_ATTENTE_BASE_MS gives the first value, else 5 seconds).
  void SetAttenteBaseMs(int nMs) { m_nAttenteBaseMs = nMs; }
  // The memory zones, served as "ZoneMemoire" to the owners given to ServeZonesMemoire.
  CZonesMemoire& clZonesMemoire() { return m_clZones; }
  void ServeZonesMemoire(uintptr_t nProprietaire);
  // The remembered texts, served as "Persistance" to the owners given to ServePersistance.
  CPersistanceHote& clPersistance() { return m_clPersistance; }
  void ServePersistance(uintptr_t nProprietaire);
  // Service 12 answers this locale instead of the host's own.
  void SetLocale(IVMLocale* pclLocale);
  // A loaded library serves the proxies of the modules its descriptors name (those no named
  // proxy answers for): its pQueryProxy makes them by the kind asked. RetireBibliotheque forgets
  // them before the library goes.
  void ServeBibliotheque(uintptr_t (*pfnInfoComposante)(uint32_t, uint32_t), void* (*pfnQueryProxy)(uint32_t nGenre));
  void RetireBibliotheque();

  // The answer of a service: interfaces are answered by default (7, 9, 12, 13, 16), every other
  // service answers 0 until it is given a value here.
  void SetValeurService(uint32_t nService, uintptr_t nValeur);
  // The open record: this host's module and, from version 12 on, its main service.
  STOuvertureExecution stOuverture(uint32_t nVersion = 12) const;

  // The last calls the host received (JOURNAL_MAX at most: a host that runs long, whose library
  // starts a worker thread at every page, would otherwise keep every call it ever had), in order.
  static constexpr size_t JOURNAL_MAX = 4096;
  std::vector<STAppelHote> aJournal() const;
  // The service numbers asked, in order.
  std::vector<uint32_t> aServicesDemandes() const;
  void EffaceJournal();

  // The host's Execution entry.
  uintptr_t nExecution(uint32_t nCommande, uintptr_t nArgument, void* pObjet);

 private:
  static uintptr_t ExecutionInstallee(void* pContexte, uint32_t nCommande, uintptr_t nArgument, void* pObjet);

  CVMPrincipal m_clPrincipal;
  CVMTypes m_clTypes;
  CVMMemoire m_clMemoire;
  CVMLocale m_clLocale;
  CVMThreadUI m_clThreadUI;
  CModeleHote m_clModele;
  CObjGate* m_pclObjGate;  // the host's reference
  std::string m_sBaseDonnees;
  int m_nAttenteBaseMs;
  CZonesMemoire m_clZones;
  CPersistanceHote m_clPersistance;

  mutable std::mutex m_verrou;
  std::map<uint32_t, uintptr_t> m_mapServices;
  std::vector<int> m_tabModulesServis;
  std::deque<STAppelHote> m_aJournal;

  void* m_hModule = nullptr;
  void (*m_pfnRetire)(void*) = nullptr;
  std::string m_sErreur;
};

}  // namespace klvm
