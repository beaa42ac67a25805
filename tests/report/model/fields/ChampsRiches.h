// What the tests of the rich-text fields share: a counted object that tells when it is gone, a
// print run that belongs to a report component holding the stand-in host's object gateway, and
// files made in a temporary folder.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/host/OBJGATE.h"
#include "foundation/strings/CXYString.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/lib/CObjGate.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "tests/report/model/fields/ImpressionPolices.h"
#include "tests/support/HostFixture.h"
#include "tests/support/CImpressionEtatNeutre.h"

namespace riches {

// A field of the kind made by the report's factory, in a block of a report whose print run
// measures with the registered fonts; each test sets what it needs of it.
template <typename T, uint16_t TYPE>
class ChampDansEtat : public kltest::ValeursHoteTest {
 protected:
  void SetUp() override {
    etat = new CEtatExe();
    etat->pclImpression = &polices;
    bloc = new CBlocExe(etat);
    champ = static_cast<T*>(CChampExe::pclCreeChamp(TYPE, etat, bloc));
    champ->m_nIdPolice = 1001;
  }
  void TearDown() override {
    champ->Release();
    bloc->Release();
    etat->Release();
  }
  CImpressionPolices polices;
  CEtatExe* etat = nullptr;
  CBlocExe* bloc = nullptr;
  T* champ = nullptr;
};

class CCompte final : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return ++m_n; }
  uint32_t Release() override { return --m_n; }
  int nGetCompte() const { return m_n; }

 private:
  std::atomic<int> m_n{1};  // the test's own
};

// A run of a report component: the component's holds on the gateway are counted and make the
// stand-in host's gateway the process's.
class CRunComposante final : public kltest::CImpressionEtatNeutre {
 public:
  CRunComposante() : m_pclPasserelle(new klvm::CObjGate) { m_pclPasserelle->SetMemoire(&kltest::MemoireHote()); }
  ~CRunComposante() {
    if (g_pclObjGate == m_pclPasserelle) g_pclObjGate = nullptr;
    m_pclPasserelle->vLibere();
  }
  bool bAComposante() override { return true; }
  void AcquiertObjGate() override {
    ++m_nPrises;
    g_pclObjGate = m_bPasserelle ? m_pclPasserelle : nullptr;
  }
  void LibereObjGate() override { ++m_nRendues; }

  klvm::CObjGate& clPasserelle() { return *m_pclPasserelle; }
  void SansPasserelle() { m_bPasserelle = false; }
  int m_nPrises = 0;
  int m_nRendues = 0;

 private:
  klvm::CObjGate* m_pclPasserelle;
  bool m_bPasserelle = true;
};

inline std::string sOctets(const CXYString<char>& s) { return std::string(s.pGetBuffer() ? s.pGetBuffer() : "", s.nGetOctets()); }
inline CXYString<char> Octets(const std::string& s) {
  CXYString<char> c;
  c.nSetOctets(s.data(), static_cast<uint32_t>(s.size()), 0);
  return c;
}

// A temporary folder, removed with its files.
class CDossier {
 public:
  CDossier() {
    char sz[] = "/tmp/champsrichesXXXXXX";
    m_s = mkdtemp(sz) != nullptr ? sz : "";
  }
  ~CDossier() {
    std::error_code e;
    std::filesystem::remove_all(m_s, e);
  }
  // A file of that content whose path has exactly nLongueur characters (0: any name).
  std::u16string Fichier(const std::string& sContenu, size_t nLongueur = 0, const std::string& sNom = "f.txt") {
    std::string sChemin = m_s + "/" + sNom;
    if (nLongueur > 0) sChemin = m_s + "/" + std::string(nLongueur - m_s.size() - 1, 'n');
    std::ofstream(sChemin, std::ios::binary) << sContenu;
    return std::u16string(sChemin.begin(), sChemin.end());
  }

 private:
  std::string m_s;
};

}  // namespace riches
