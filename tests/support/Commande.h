// Runs a shell command of a test (a checker of the files the library writes) and gives back its
// output, standard error included, and its exit code (-1 when it did not run or did not exit).
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace kltest {

struct STResultatCommande {
  int nCode = -1;
  std::string sSortie;  // standard output and error
};

inline STResultatCommande stExecute(const std::string& sCommande) {
  STResultatCommande st;
  std::unique_ptr<FILE, int (*)(FILE*)> pFlux(popen((sCommande + " 2>&1").c_str(), "r"), pclose);
  if (!pFlux) return st;
  std::array<char, 65536> aTampon{};
  for (size_t n; (n = fread(aTampon.data(), 1, aTampon.size(), pFlux.get())) > 0;) st.sSortie.append(aTampon.data(), n);
  const int nStatut = pclose(pFlux.release());
  st.nCode = WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : -1;
  return st;
}

// The output alone, the exit code in *pnCode when asked for.
inline std::string sExecute(const std::string& sCommande, int* pnCode = nullptr) {
  STResultatCommande st = stExecute(sCommande);
  if (pnCode != nullptr) *pnCode = st.nCode;
  return std::move(st.sSortie);
}

}  // namespace kltest
