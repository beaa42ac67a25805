// klvm: the stand-in host. Loads libklprint.so with dlopen and drives it through its exported
// entry points only, printing each step, its answer and the commands the library sent to the
// host's own Execution entry meanwhile.
//
//   klvm [--library PATH] [STEP...]
//
// Steps (default: version init open=12 close term):
//   version        CheckVersion
//   init, term     bExternalInitLibrary (with the host's main service), ExternalTermLibrary
//   open[=N]       Execution 3985 with an open record of version N (default 12)
//   open-null      Execution 3985 with no host module in the record
//   close          Execution 4875
//   types[=L]      Execution 4963 with the host's type handshake at level L (default 2)
//   command=C      Execution C with no record
//   service=S:V    the host answers V to service S from now on
// After the steps the library is unloaded, which is a step of its own ("unload").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/vm/api/CanalExecution.h"
#include "platform/vm/lib/CBibliothequeKL.h"
#include "platform/vm/lib/CHoteVM.h"

namespace {

using klvm::CBibliothequeKL;
using klvm::CHoteVM;

const char* pszCommandeHote(uint32_t nCommande) {
  switch (nCommande) {
    case eHOTE_GETSERVICE: return "service";
    case eHOTE_DETACHE: return "detach";
    case eHOTE_DEBUTTHREAD: return "thread-start";
    case eHOTE_FINTHREAD: return "thread-end";
    default: return "command";
  }
}

// Prints what the host received since the last call.
void AfficheJournal(CHoteVM& clHote) {
  for (const auto& st : clHote.aJournal()) {
    std::printf("  host %s %u %lu\n", pszCommandeHote(st.nCommande), st.nCommande,
                static_cast<unsigned long>(st.nArgument));
  }
  clHote.EffaceJournal();
}

bool bNombre(const std::string& s, unsigned long& n) {
  if (s.empty()) return false;
  char* pszFin = nullptr;
  n = std::strtoul(s.c_str(), &pszFin, 0);
  return *pszFin == '\0';
}

// Runs one step; false for a step it does not know.
bool bEtape(const std::string& sEtape, CBibliothequeKL& clBib, CHoteVM& clHote) {
  const size_t nEgal = sEtape.find('=');
  const std::string sNom = sEtape.substr(0, nEgal);
  const std::string sValeur = nEgal == std::string::npos ? std::string() : sEtape.substr(nEgal + 1);
  unsigned long n = 0;
  long nReponse = 0;
  if (sNom == "version" && clBib.CheckVersion != nullptr) {
    nReponse = clBib.CheckVersion();
  } else if (sNom == "init" && clBib.bExternalInitLibrary != nullptr) {
    nReponse = clBib.bExternalInitLibrary(static_cast<IVMPrincipal*>(&clHote.clPrincipal()));
  } else if (sNom == "term" && clBib.ExternalTermLibrary != nullptr) {
    clBib.ExternalTermLibrary(nullptr);
  } else if ((sNom == "open" || sNom == "open-null") && clBib.Execution != nullptr) {
    if (!sValeur.empty() && !bNombre(sValeur, n)) return false;
    STOuvertureExecution st = clHote.stOuverture(sValeur.empty() ? 12 : static_cast<uint32_t>(n));
    if (sNom == "open-null") st.hModuleHote = nullptr;
    nReponse = clBib.Execution(eEXEC_OUVRE, &st, 0);
  } else if (sNom == "close" && clBib.Execution != nullptr) {
    nReponse = clBib.Execution(eEXEC_FERME, nullptr, 0);
  } else if (sNom == "types" && clBib.Execution != nullptr) {
    if (!sValeur.empty() && !bNombre(sValeur, n)) return false;
    clHote.clTypes().SetNiveauEchange(sValeur.empty() ? 2 : static_cast<int>(n));
    nReponse = clBib.Execution(eEXEC_TYPESCHARGES, nullptr, 0);
  } else if (sNom == "command" && clBib.Execution != nullptr && bNombre(sValeur, n)) {
    nReponse = clBib.Execution(static_cast<uint32_t>(n), nullptr, 0);
  } else if (sNom == "service") {
    const size_t nDeux = sValeur.find(':');
    unsigned long nService = 0, nValeur = 0;
    if (nDeux == std::string::npos || !bNombre(sValeur.substr(0, nDeux), nService) ||
        !bNombre(sValeur.substr(nDeux + 1), nValeur)) {
      return false;
    }
    clHote.SetValeurService(static_cast<uint32_t>(nService), nValeur);
  } else {
    return false;
  }
  std::printf("%s -> %ld\n", sEtape.c_str(), nReponse);
  AfficheJournal(clHote);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // every line out, whatever ends the process
  std::string sBibliotheque;
  std::vector<std::string> aEtapes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc) {
      sBibliotheque = argv[++i];
    } else {
      aEtapes.emplace_back(argv[i]);
    }
  }
  if (aEtapes.empty()) aEtapes = {"version", "init", "open=12", "close", "term"};

  CHoteVM clHote;
  if (!clHote.bEstPret()) {
    std::fprintf(stderr, "klvm: cannot load the host module: %s\n", clHote.sGetErreur().c_str());
    return 1;
  }
  auto pclBib = std::make_unique<CBibliothequeKL>(sBibliotheque);
  if (!pclBib->bEstChargee()) {
    std::fprintf(stderr, "klvm: cannot load the library: %s\n", pclBib->sGetErreur().c_str());
    return 1;
  }
  for (const auto& sEtape : aEtapes) {
    if (!bEtape(sEtape, *pclBib, clHote)) {
      std::fprintf(stderr, "klvm: unknown step or entry point missing: %s\n", sEtape.c_str());
      return 2;
    }
  }
  std::fflush(stdout);
  pclBib.reset();  // the library goes before its host
  std::printf("unload -> 0\n");
  AfficheJournal(clHote);
  return 0;
}
