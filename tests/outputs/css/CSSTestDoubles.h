// A style resolver of the caller's kind and a font service that knows a few faces.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "outputs/styles/STValeurStyle.h"
#include "platform/vm/api/IServicePolice.h"

namespace csstest {

// A style table: each identifier gives a fresh entry that holds its value and frees itself
// with its last reference, so a value read after the release reads freed memory.
class CResolveurTest final : public IResolveurStyle {
 public:
  ULONG AddRef() override { return ++m_nReferences; }
  ULONG Release() override { return --m_nReferences; }
  IStyleResolu* pclGetStyle(uint64_t nIdentifiant) override {
    auto it = m_mapValeurs.find(nIdentifiant);
    if (it == m_mapValeurs.end()) return nullptr;
    return new CEntree(*this, it->second);
  }

  void Definit(uint64_t nIdentifiant, DWORD nValeur) { m_mapValeurs[nIdentifiant] = nValeur; }
  int nReferences() const { return m_nReferences; }   // beyond the test's own
  int nEntreesVivantes() const { return m_nEntrees; }

 private:
  class CEntree final : public IStyleResolu {
   public:
    CEntree(CResolveurTest& clResolveur, DWORD nValeur) : m_clResolveur(clResolveur), m_nValeur(nValeur) {
      ++m_clResolveur.m_nEntrees;
    }
    ULONG Release() override {
      const ULONG n = --m_nReferences;
      if (n == 0) delete this;
      return n;
    }
    const DWORD* pnGetValeur(const STValeurStyle*) override { return &m_nValeur; }
    // the resolved form applies the record's percentage to the blue channel
    DWORD nGetValeur(const STValeurStyle* pst) override {
      const DWORD nBleu = ((m_nValeur >> 16) & 0xFF) * static_cast<DWORD>(pst->nPourcentage) / 100;
      return (m_nValeur & 0xFFFF) | (std::min<DWORD>(nBleu, 0xFF) << 16);
    }

   private:
    ~CEntree() { --m_clResolveur.m_nEntrees; }
    CResolveurTest& m_clResolveur;
    DWORD m_nValeur;
    ULONG m_nReferences = 1;
  };

  std::map<uint64_t, DWORD> m_mapValeurs;
  int m_nReferences = 0;
  int m_nEntrees = 0;
};

// A font service that realises the faces it knows (whatever the case of the request) under
// their own names and any other face as "Repli"; it records which faces it was asked for.
class CServicePoliceTest final : public IServicePolice {
 public:
  explicit CServicePoliceTest(std::set<std::u16string> setFaces) : m_setFaces(std::move(setFaces)) {}
  IPoliceTest* pclCreePoliceTest() override { return m_bSansPolice ? nullptr : new CPolice(*this); }

  std::vector<std::u16string> m_tabDemandes;
  int m_nPolicesVivantes = 0;
  bool m_bSansPolice = false;

 private:
  class CPolice final : public IPoliceTest {
   public:
    explicit CPolice(CServicePoliceTest& clService) : m_clService(clService) { ++m_clService.m_nPolicesVivantes; }
    ULONG AddRef() override { return ++m_nReferences; }
    ULONG Release() override {
      const ULONG n = --m_nReferences;
      if (n == 0) delete this;
      return n;
    }
    void vSetLogFont(const LOGFONTW* pst) override {
      const std::u16string sFace(pst->lfFaceName);
      m_clService.m_tabDemandes.push_back(sFace);
      m_sFace = u"Repli";
      for (const std::u16string& sConnue : m_clService.m_setFaces) {
        if (bEgalSansCasse(sConnue, sFace)) m_sFace = sConnue;
      }
    }
    const WCHAR* pszGetNomFace(int) override { return m_sFace.c_str(); }

   private:
    ~CPolice() { --m_clService.m_nPolicesVivantes; }
    CServicePoliceTest& m_clService;
    ULONG m_nReferences = 1;
    std::u16string m_sFace;
  };

  static bool bEgalSansCasse(const std::u16string& a, const std::u16string& b) {
    auto minuscule = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
             return minuscule(x) == minuscule(y);
           });
  }

  std::set<std::u16string> m_setFaces;
};

}  // namespace csstest
