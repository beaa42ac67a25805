// A test with a fresh folder of its own under the temporary folder, named after a prefix and the
// process (tests run in processes of their own), removed at the end.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

namespace kltest {

class DossierEssaiTest : public ::testing::Test {
 protected:
  explicit DossierEssaiTest(std::string sPrefixe) : m_sPrefixe(std::move(sPrefixe)) {}
  void SetUp() override {
    m_cheDossier = std::filesystem::temp_directory_path() / (m_sPrefixe + std::to_string(::getpid()));
    std::filesystem::remove_all(m_cheDossier);
    std::filesystem::create_directories(m_cheDossier);
  }
  void TearDown() override { std::filesystem::remove_all(m_cheDossier); }

  std::filesystem::path m_cheDossier;

 private:
  std::string m_sPrefixe;
};

}  // namespace kltest
