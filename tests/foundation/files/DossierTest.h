// A fixture with a data folder of its own: KLPRINT_DATA_DIR names a new temporary folder for the
// test, removed afterwards, and the stand-in host's allocator is installed for host strings.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/WinFile.h"
#include "tests/support/HostFixture.h"

namespace kltest {

class CTestDossier : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalleServicesHote();
    char szModele[] = "/tmp/kldonneesXXXXXX";
    ASSERT_NE(mkdtemp(szModele), nullptr);
    m_sDossier = szModele;
    setenv("KLPRINT_DATA_DIR", m_sDossier.c_str(), 1);
    ASSERT_TRUE(WIN_bCheminDepuisPosix(m_sDossier, m_sDossierW));
  }
  void TearDown() override {
    unsetenv("KLPRINT_DATA_DIR");
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(m_sDossier, ec)) {
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(m_sDossier, ec);
  }

  // A file of the data folder, in POSIX and in the library's syntax.
  std::string sPosix(const std::string& sNom) const { return m_sDossier + "/" + sNom; }
  std::u16string sChemin(const std::u16string& sNom) const { return m_sDossierW + u"\\" + sNom; }
  void Ecrit(const std::string& sNom, const std::string& sContenu) const {
    std::ofstream(sPosix(sNom), std::ios::binary) << sContenu;
  }
  std::string sLit(const std::string& sNom) const {
    std::ifstream f(sPosix(sNom), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  std::string m_sDossier;
  std::u16string m_sDossierW;
};

}  // namespace kltest
