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
//   descriptors    reads the component descriptors through InfoComposante and resolves the
//                  host types they name in the host's type table
//   call=M.F.S[:A,...]  calls syntax S of function F of module M with typed arguments:
//                  iN integer, rX real, bN boolean, tTEXT text, aTEXT 8-bit text, n null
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
#include "platform/vm/lib/call/CHoteAppels.h"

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

// The host's side of language calls, made by the first step that needs it.
std::unique_ptr<klvm::CHoteAppels> g_pclAppels;
klvm::CHoteAppels& Appels(CBibliothequeKL& clBib, CHoteVM& clHote) {
  if (!g_pclAppels) {
    g_pclAppels = std::make_unique<klvm::CHoteAppels>(clBib.InfoComposante, clHote.clMemoire());
    g_pclAppels->ResoutTypes(clHote.clTypes());
  }
  return *g_pclAppels;
}

// One typed argument of a call step; false when it does not read.
bool bArgument(const std::string& s, klvm::CValeurVM& x) {
  if (s == "n") return x = std::monostate{}, true;
  if (s.size() < 2) return false;
  const std::string sReste = s.substr(1);
  char* pszFin = nullptr;
  switch (s[0]) {
    case 'i': x = static_cast<int32_t>(std::strtol(sReste.c_str(), &pszFin, 0)); return *pszFin == '\0';
    case 'b': x = std::strtol(sReste.c_str(), &pszFin, 0) != 0; return *pszFin == '\0';
    case 'r': x = std::strtod(sReste.c_str(), &pszFin); return *pszFin == '\0';
    case 't': x = std::u16string(sReste.begin(), sReste.end()); return true;  // ASCII
    case 'a': x = sReste; return true;
    default: return false;
  }
}

std::string sTexteValeur(const klvm::CValeurVM& x) {
  if (const int32_t* pn = std::get_if<int32_t>(&x)) return std::to_string(*pn);
  if (const double* pd = std::get_if<double>(&x)) return std::to_string(*pd);
  if (const std::u16string* ps = std::get_if<std::u16string>(&x)) {
    std::string sTexte;
    for (char16_t c : *ps) sTexte += c < 0x80 ? static_cast<char>(c) : '?';
    return "\"" + sTexte + "\"";
  }
  return "null";
}

// "descriptors": one line per component.
long nDescripteurs(CBibliothequeKL& clBib, CHoteVM& clHote) {
  klvm::CHoteAppels& clAppels = Appels(clBib, clHote);
  if (!clAppels.bValide()) {
    std::printf("  descriptors refused: %s\n", clAppels.sGetErreur().c_str());
    return 0;
  }
  for (const klvm::CDescripteurHote& d : clAppels.stGetChaine().tabDescripteurs) {
    size_t nResolus = 0;
    for (uint32_t i = 1; i <= d.tabTypesExternes().size(); ++i) nResolus += clAppels.pclGetTypeExterne(d.nGetModule(), i) != nullptr;
    std::printf("  module %u: %zu functions, %zu syntaxes, %zu constants, %zu host types (%zu resolved)\n",
                d.nGetModule(), d.tabFonctions().size(), d.nNbSyntaxes(), d.tabConstantes().size(),
                d.tabTypesExternes().size(), nResolus);
  }
  return static_cast<long>(clAppels.stGetChaine().tabDescripteurs.size());
}

// "call=M.F.S[:A,...]": the stub's status, then what came back.
bool bAppel(const std::string& sValeur, CBibliothequeKL& clBib, CHoteVM& clHote, long& nReponse) {
  unsigned long aNumeros[3] = {};
  const size_t nDeux = sValeur.find(':');
  const std::string sNumeros = sValeur.substr(0, nDeux);
  size_t nDebut = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t nPoint = sNumeros.find('.', nDebut);
    if ((i < 2) == (nPoint == std::string::npos) || !bNombre(sNumeros.substr(nDebut, nPoint - nDebut), aNumeros[i]))
      return false;
    nDebut = nPoint + 1;
  }
  std::vector<klvm::CValeurVM> tabArguments;
  for (size_t n = nDeux; n != std::string::npos && n + 1 <= sValeur.size();) {
    const size_t nVirgule = sValeur.find(',', n + 1);
    if (!bArgument(sValeur.substr(n + 1, nVirgule == std::string::npos ? std::string::npos : nVirgule - n - 1),
                   tabArguments.emplace_back()))
      return false;
    n = nVirgule;
  }
  const klvm::STResultatAppel r = Appels(clBib, clHote).Appelle(static_cast<uint32_t>(aNumeros[0]), static_cast<uint32_t>(aNumeros[1]),
                                                               static_cast<uint32_t>(aNumeros[2]), tabArguments);
  if (!r.bAppele) {
    std::printf("  call refused: %s\n", r.sRefus.c_str());
    nReponse = -1;
    return true;
  }
  nReponse = r.nStatut;
  if (r.bNonDisponible()) std::printf("  unavailable\n");
  for (const klvm::STRenvoiVM& st : r.tabResultats) std::printf("  result code %u: %s\n", st.nCode, sTexteValeur(st.xValeur).c_str());
  return true;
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
  } else if (sNom == "descriptors" && clBib.InfoComposante != nullptr) {
    nReponse = nDescripteurs(clBib, clHote);
  } else if (sNom == "call" && clBib.InfoComposante != nullptr) {
    if (!bAppel(sValeur, clBib, clHote, nReponse)) return false;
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
  clHote.ServeBibliotheque(pclBib->InfoComposante, pclBib->pQueryProxy);
  for (const auto& sEtape : aEtapes) {
    if (!bEtape(sEtape, *pclBib, clHote)) {
      std::fprintf(stderr, "klvm: unknown step or entry point missing: %s\n", sEtape.c_str());
      return 2;
    }
  }
  std::fflush(stdout);
  g_pclAppels.reset();
  clHote.RetireBibliotheque();
  pclBib.reset();  // the library goes before its host
  std::printf("unload -> 0\n");
  AfficheJournal(clHote);
  return 0;
}
