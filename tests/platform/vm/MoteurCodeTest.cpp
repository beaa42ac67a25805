// The stand-in host's language for reports' code: what code may reach (the report's names
// through the library's access, the host's variables, nothing of the system), and how runaway
// or broken code stops with an error that says where.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/vm/api/IAccesCodeEtat.h"
#include "platform/vm/lib/code/CMoteurCode.h"

namespace {

using klvm::CMoteurCode;
using klvm::CProcedureCode;
using klvm::STValeurCode;

STValeurCode Texte(std::u16string s) {
  STValeurCode st;
  st.wType = TYPE_PSTRW;
  st.sTexte = std::move(s);
  return st;
}
STValeurCode Reel(double d) {
  STValeurCode st;
  st.wType = TYPE_R8;
  st.dReel = d;
  return st;
}

// A report of a few names: items and fields by name, "SALES" a prefix, writes recorded.
class CAccesEssai final : public IAccesCodeEtat {
 public:
  std::map<std::u16string, STValeurCode> mapNoms;
  std::map<std::u16string, STValeurCode> mapEcrits;
  std::u16string sPrefixe = u"SALES";
  void* pclObjetVu = nullptr;

  int nLitNom(void* pclObjet, const WCHAR* pszNom, STValeurHote* pstSortie) override {
    pclObjetVu = pclObjet;
    const auto it = mapNoms.find(pszNom);
    if (it != mapNoms.end()) {
      *pstSortie = it->second.stHote();
      return NOM_VALEUR;
    }
    return pszNom == sPrefixe ? NOM_PREFIXE : NOM_INCONNU;
  }
  BOOL bEcritChamp(void*, const WCHAR* pszNom, const STValeurHote* pstValeur) override {
    if (std::u16string(pszNom) != u"Total" && std::u16string(pszNom) != u"SALES.Note") return FALSE;
    STValeurCode st;
    st.wType = pstValeur->wType;
    if (st.wType == TYPE_I8) std::memcpy(&st.nEntier, pstValeur->abZone, sizeof st.nEntier);
    if (st.wType == TYPE_I4) {
      int32_t n = 0;
      std::memcpy(&n, pstValeur->abZone, sizeof n);
      st.nEntier = n;
    }
    if (st.wType == TYPE_R8) std::memcpy(&st.dReel, pstValeur->abZone, sizeof st.dReel);
    if (st.wType == TYPE_PSTRW) {
      const WCHAR* psz = nullptr;
      std::memcpy(&psz, pstValeur->abZone, sizeof psz);
      st.sTexte = psz;
    }
    mapEcrits[pszNom] = st;
    return TRUE;
  }
  BOOL bLitPropriete(void*, const WCHAR* pszElement, uint32_t nPropriete, STValeurHote* pstSortie,
                     const WCHAR** ppszMessage) override {
    if (std::u16string(pszElement) != u"Body" || nPropriete != 7) {
      *ppszMessage = u"no such property";
      return FALSE;
    }
    *pstSortie = Reel(5.5).stHote();
    return TRUE;
  }
  BOOL bEcritPropriete(void*, const WCHAR*, uint32_t, const STValeurHote*, const WCHAR**) override { return TRUE; }
  BOOL bEcritValeur(void*, const STValeurHote*) override { return FALSE; }
  BOOL bLitValeur(const void*, STValeurHote*) override { return FALSE; }
};

class MoteurCode : public ::testing::Test {
 protected:
  // Compiles and runs the code; false with the error.
  bool bExecute(const std::string& sSource, STValeurCode& stResultat, std::string& sErreur) {
    CProcedureCode* pcl = m_clMoteur.pclCompile("Essai", sSource, sErreur);
    if (pcl == nullptr) return false;
    const klvm::STContexteCode stContexte{&m_clAcces, &m_nObjet};
    const bool b = m_clMoteur.bExecute(*pcl, stContexte, stResultat, sErreur);
    pcl->Release();
    return b;
  }
  std::string sErreur(const std::string& sSource) {
    STValeurCode st;
    std::string s;
    EXPECT_FALSE(bExecute(sSource, st, s)) << sSource;
    return s;
  }
  double dReel(const std::string& sSource) {
    STValeurCode st;
    std::string s;
    EXPECT_TRUE(bExecute(sSource, st, s)) << s;
    return st.wType == TYPE_R8 ? st.dReel : st.wType == TYPE_I8 || st.wType == TYPE_I4 ? double(st.nEntier) : -1e300;
  }

  CMoteurCode m_clMoteur{200'000, 8u << 20};
  CAccesEssai m_clAcces;
  int m_nObjet = 0;
};

TEST_F(MoteurCode, NamesReadTheHostsVariablesThenTheReportsItemsAndFields) {
  m_clAcces.mapNoms[u"Qty"] = Reel(3);
  m_clAcces.mapNoms[u"SALES.Price"] = Reel(12.5);
  m_clAcces.mapNoms[u"Region"] = Texte(u"Nord");
  EXPECT_DOUBLE_EQ(dReel("return Qty * SALES.Price"), 37.5);
  EXPECT_EQ(m_clAcces.pclObjetVu, &m_nObjet) << "names are read for the object the code runs for";
  STValeurCode st;
  std::string s;
  ASSERT_TRUE(bExecute("return Region .. '-' .. string.upper('x')", st, s)) << s;
  EXPECT_EQ(st.sTexte, u"Nord-X");
  // a host variable hides the report's name of the same name
  m_clMoteur.SetVariable("Qty", Reel(10));
  EXPECT_DOUBLE_EQ(dReel("return Qty"), 10);
  // an unknown name is nil, not an error
  ASSERT_TRUE(bExecute("return Unknown == nil", st, s)) << s;
  EXPECT_EQ(st.wType, TYPE_BOOL);
  EXPECT_EQ(st.nEntier, 1);
}

TEST_F(MoteurCode, AssignmentsSetFieldsOrKeepHostVariables) {
  m_clAcces.mapNoms[u"Qty"] = Reel(4);
  STValeurCode st;
  std::string s;
  ASSERT_TRUE(bExecute("Total = Qty * 2; SALES.Note = 'ok'; Counter = (Counter or 0) + 1", st, s)) << s;
  ASSERT_TRUE(bExecute("Counter = Counter + 1", st, s)) << s;
  ASSERT_EQ(m_clAcces.mapEcrits.count(u"Total"), 1u);
  EXPECT_DOUBLE_EQ(m_clAcces.mapEcrits[u"Total"].dReel, 8);
  EXPECT_EQ(m_clAcces.mapEcrits[u"SALES.Note"].sTexte, u"ok");
  ASSERT_TRUE(m_clMoteur.bLitVariable("Counter", st));
  EXPECT_EQ(st.wType, TYPE_I4) << "an integer that fits 32 bits travels as one";
  EXPECT_EQ(st.nEntier, 2) << "a host variable lives from one run to the next";
  ASSERT_TRUE(bExecute("return 1 << 40", st, s)) << s;
  EXPECT_EQ(st.wType, TYPE_I8);
  EXPECT_EQ(st.nEntier, int64_t(1) << 40);
  EXPECT_NE(sErreur("SALES.Unknown = 1").find("no field SALES.Unknown"), std::string::npos);
}

TEST_F(MoteurCode, PropertiesOfElementsAreReadThroughTheReport) {
  EXPECT_DOUBLE_EQ(dReel("return Propriete('Body', 7)"), 5.5);
  EXPECT_NE(sErreur("return Propriete('Body', 8)").find("no such property"), std::string::npos);
}

// Code reaches nothing of the system: every way out is absent, and the error says where.
TEST_F(MoteurCode, CodeReachesNoFileProcessModuleOrLoader) {
  const char* const tabInterdits[] = {
      "return io.open('/etc/passwd')", "return os.execute('true')", "return require('os')",
      "return load('return 1')()",     "return dofile('/etc/passwd')", "return loadfile('/etc/passwd')",
      "return debug.getinfo(1)",       "return package.loadlib('libc.so.6', 'system')",
      "return string.dump(print)",     "return _G.io",                 "return collectgarbage('count')",
  };
  for (const char* psz : tabInterdits) {
    const std::string s = sErreur(psz);
    EXPECT_EQ(s.rfind("Essai:1:", 0), 0u) << psz << ": " << s;
  }
}

TEST_F(MoteurCode, BrokenCodeFailsWithItsPlace) {
  std::string s;
  EXPECT_EQ(m_clMoteur.pclCompile("Essai", "local x = \n  x +", s), nullptr);
  EXPECT_EQ(s.rfind("Essai:2:", 0), 0u) << s;
  // a binary chunk is never loaded
  EXPECT_EQ(m_clMoteur.pclCompile("Essai", std::string("\x1bLua\x54\x00", 6), s), nullptr);
  EXPECT_NE(s.find("binary"), std::string::npos) << s;
  EXPECT_EQ(sErreur("local t = nil\nreturn t.x").rfind("Essai:2:", 0), 0u);
  EXPECT_NE(sErreur("error('refused')").find("Essai:1: refused"), std::string::npos);
}

TEST_F(MoteurCode, RunawayCodeStopsAtItsBudgetAndTheNextRunHasItsOwn) {
  for (const char* psz : {"while true do end", "while true do pcall(function() while true do end end) end",
                          "local function f() return f() end return f()"}) {
    const std::string s = sErreur(psz);
    EXPECT_NE(s.find("budget of 200000 instructions"), std::string::npos) << psz << ": " << s;
  }
  EXPECT_DOUBLE_EQ(dReel("local n = 0 for i = 1, 1000 do n = n + i end return n"), 500500);
}

TEST_F(MoteurCode, CodeThatEatsMemoryFailsAndTheInterpreterGoesOn) {
  const std::string s = sErreur("local t = {} for i = 1, 1e7 do t[i] = string.rep('x', 4096) .. i end");
  EXPECT_NE(s.find("not enough memory"), std::string::npos) << s;
  EXPECT_DOUBLE_EQ(dReel("return 2 + 2"), 4);
}

TEST_F(MoteurCode, ProcessesAndProceduresAreKeptByTheirKeys) {
  m_clMoteur.EnregistreTraitement(0x42, 0x5000c, "return 7");
  EXPECT_TRUE(m_clMoteur.bATraitement(0x42, 0x5000c));
  EXPECT_FALSE(m_clMoteur.bATraitement(0x42, 0x5000d));
  std::string s;
  CProcedureCode* pcl = m_clMoteur.pclTraitement(0x42, 0x5000c, s);
  ASSERT_NE(pcl, nullptr) << s;
  STValeurCode st;
  ASSERT_TRUE(m_clMoteur.bExecute(*pcl, {}, st, s)) << s;
  EXPECT_EQ(st.nEntier, 7);
  pcl->Release();
  m_clMoteur.EnregistreTraitement(0x42, 0x5000d, "return (");
  EXPECT_EQ(m_clMoteur.pclTraitement(0x42, 0x5000d, s), nullptr);
  EXPECT_NE(s.find("process 5000d"), std::string::npos) << "the error names the process: " << s;
  m_clMoteur.GardeProcedure("R._SORTING_PROC_1", m_clMoteur.pclCompile("R._SORTING_PROC_1", "return 1", s));
  pcl = m_clMoteur.pclGetProcedure("R._SORTING_PROC_1");
  ASSERT_NE(pcl, nullptr);
  pcl->Release();
  EXPECT_EQ(m_clMoteur.pclGetProcedure("R._SORTING_PROC_2"), nullptr);
}

}  // namespace
