// A host setting (an environment variable) for the life of the object: a null value leaves it as
// it was; the value it had before comes back at the end.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace kltest {

class CReglage {
 public:
  CReglage(const char* pszNom, const char* pszValeur) : m_sNom(pszNom) {
    if (const char* psz = std::getenv(pszNom)) m_sAvant = psz;
    if (pszValeur != nullptr) setenv(pszNom, pszValeur, 1);
  }
  ~CReglage() {
    if (m_sAvant) setenv(m_sNom.c_str(), m_sAvant->c_str(), 1);
    else unsetenv(m_sNom.c_str());
  }
  CReglage(const CReglage&) = delete;
  CReglage& operator=(const CReglage&) = delete;

 private:
  std::string m_sNom;
  std::optional<std::string> m_sAvant;
};

}  // namespace kltest
