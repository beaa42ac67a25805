// The printers this platform offers. No printer driver exists here: the host's setting
// KLPRINT_PRINTERS names them, separated by ";", the default one marked with a leading "*"
// (without a mark the first is the default). Without the setting there is one printer,
// "KL Printer". Printing to any of them measures and lays out through the printer output.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/WinText.h"

namespace klvm {

inline constexpr const char* IMPRIMANTES_REGLAGE = "KLPRINT_PRINTERS";
inline constexpr const char* IMPRIMANTE_PAR_DEFAUT = "KL Printer";

// The printer names, the default one first; empty names are left out.
inline std::vector<std::u16string> ListeImprimantes() {
  const char* psz = std::getenv(IMPRIMANTES_REGLAGE);
  const std::string sReglage = psz != nullptr && *psz != 0 ? psz : IMPRIMANTE_PAR_DEFAUT;
  std::vector<std::u16string> tab;
  size_t nDefaut = 0;
  size_t nDebut = 0;
  while (nDebut <= sReglage.size()) {
    size_t nFin = sReglage.find(';', nDebut);
    if (nFin == std::string::npos) nFin = sReglage.size();
    std::string sNom = sReglage.substr(nDebut, nFin - nDebut);
    const bool bDefaut = !sNom.empty() && sNom[0] == '*';
    if (bDefaut) sNom.erase(0, 1);
    if (!sNom.empty()) {
      if (bDefaut) nDefaut = tab.size();
      // names are taken as UTF-8
      std::u16string sNomW(sNom.size(), u'\0');
      const int n = MultiByteToWideChar(CP_UTF8, 0, sNom.data(), int(sNom.size()), sNomW.data(), int(sNomW.size()));
      sNomW.resize(n > 0 ? size_t(n) : 0);
      tab.push_back(sNomW);
    }
    nDebut = nFin + 1;
  }
  if (nDefaut > 0) std::swap(tab[0], tab[nDefaut]);
  return tab;
}

}  // namespace klvm
