// The stand-in host's language for reports' code: what code may reach (the report's names
// through the library's access, the host's variables, nothing of the system), and how runaway
// or broken code stops with an error that says where.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/vm/api/IAccesCodeEtat.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "tests/support/ReglageEssai.h"

namespace {

using klvm::CMoteurCode;
using klvm::CProcedureCode;
using klvm::STValeurCode;

// Sets the type and the one member that type reads; the other members keep their defaults.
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
  // A field is kept under its whole dotted path, so "SALES.Price" is one key here and is found by
  // one lookup.
  std::map<std::u16string, STValeurCode> mapNoms;
  std::map<std::u16string, STValeurCode> mapEcrits;
  std::u16string sPrefixe = u"SALES";
  // The object given to the latest nLitNom call, kept so that a test can compare it with the
  // address of m_nObjet.
  void* pclObjetVu = nullptr;

  // Looks in mapNoms first, so an entry named like the prefix would win over it. A bare "SALES"
  // answers NOM_PREFIXE, which tells the caller that a longer name such as SALES.Price may still
  // be found; other names are unknown. The name must not be null, since a string is built from it.
  int nLitNom(void* pclObjet, const WCHAR* pszNom, STValeurHote* pstSortie) override {
    pclObjetVu = pclObjet;
    const auto it = mapNoms.find(pszNom);
    if (it != mapNoms.end()) {
      *pstSortie = it->second.stHote();
      return NOM_VALEUR;
    }
    return pszNom == sPrefixe ? NOM_PREFIXE : NOM_INCONNU;
  }
  // Accepts two names only. FALSE for the rest is what the SALES.Unknown assignment relies on to
  // fail.
  BOOL bEcritChamp(void*, const WCHAR* pszNom, const STValeurHote* pstValeur) override {
    if (std::u16string(pszNom) != u"Total" && std::u16string(pszNom) != u"SALES.Note") return FALSE;
    STValeurCode st;
    st.wType = pstValeur->wType;
    if (st.wType == TYPE_I8) std::memcpy(&st.nEntier, pstValeur->abZone, sizeof st.nEntier);
    if (st.wType == TYPE_I4) {
      // A 32-bit value fills only four bytes of the zone, so it is read through an int32_t and
      // then widened, which keeps the sign: -1 stays -1.
      int32_t n = 0;
      std::memcpy(&n, pstValeur->abZone, sizeof n);
      st.nEntier = n;
    }
    if (st.wType == TYPE_R8) std::memcpy(&st.dReel, pstValeur->abZone, sizeof st.dReel);
    if (st.wType == TYPE_PSTRW) {
      // For a text the zone holds a pointer, not the characters. They are copied into sTexte, so
      // the record does not depend on the caller's buffer after the return.
      const WCHAR* psz = nullptr;
      std::memcpy(&psz, pstValeur->abZone, sizeof psz);
      st.sTexte = psz;
    }
    // A second write to the same name replaces the first; a type not handled above would leave
    // only its wType in the record.
    mapEcrits[pszNom] = st;
    return TRUE;
  }
  // Knows a single property, number 7 of "Body", worth 5.5. The message for the others is a
  // literal, so the pointer handed out stays valid after the return.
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

// GoogleTest builds a new fixture for each test, so variables, names and recorded writes never
// pass from one test to another, while the runs inside one test share the same engine.
class MoteurCode : public ::testing::Test {
 protected:
  // Compiles and runs the code; false with the error.
  bool bExecute(const std::string& sSource, STValeurCode& stResultat, std::string& sErreur) {
    // The caller owns the reference it gets and gives it back with Release, whether the run
    // succeeds or not; that is why the run's result is held in b until then.
    CProcedureCode* pcl = m_clMoteur.pclCompile("Essai", sSource, sErreur);
    if (pcl == nullptr) return false;
    const klvm::STContexteCode stContexte{&m_clAcces, &m_nObjet};
    const bool b = m_clMoteur.bExecute(*pcl, stContexte, stResultat, sErreur);
    pcl->Release();
    return b;
  }
  // Expects a failure and returns its text. bExecute gives false for a compile error and for a run
  // error alike, so a test that cares which one it was must look at the message.
  std::string sErreur(const std::string& sSource) {
    STValeurCode st;
    std::string s;
    EXPECT_FALSE(bExecute(sSource, st, s)) << sSource;
    return s;
  }
  // Integers are converted, so a test need not know which number type the code returned. Any other
  // type gives -1e300, a value no test expects, so the comparison fails visibly.
  double dReel(const std::string& sSource) {
    STValeurCode st;
    std::string s;
    EXPECT_TRUE(bExecute(sSource, st, s)) << s;
    return st.wType == TYPE_R8 ? st.dReel : st.wType == TYPE_I8 || st.wType == TYPE_I4 ? double(st.nEntier) : -1e300;
  }

  // The first figure is the instruction budget that the error texts quote, so changing it means
  // changing the "budget of 200000" strings below.
  CMoteurCode m_clMoteur{200'000, 8u << 20};
  CAccesEssai m_clAcces;
  int m_nObjet = 0;
};

TEST_F(MoteurCode, NamesReadTheHostsVariablesThenTheReportsItemsAndFields) {
  m_clAcces.mapNoms[u"Qty"] = Reel(3);
  m_clAcces.mapNoms[u"SALES.Price"] = Reel(12.5);
  m_clAcces.mapNoms[u"Region"] = Texte(u"Nord");
  // 3 * 12.5 = 37.5, one factor found as a plain name and the other through the SALES prefix.
  EXPECT_DOUBLE_EQ(dReel("return Qty * SALES.Price"), 37.5);
  EXPECT_EQ(m_clAcces.pclObjetVu, &m_nObjet) << "names are read for the object the code runs for";
  STValeurCode st;
  std::string s;
  ASSERT_TRUE(bExecute("return Region .. '-' .. string.upper('x')", st, s)) << s;
  EXPECT_EQ(st.sTexte, u"Nord-X");
  // a host variable hides the report's name of the same name
  m_clMoteur.SetVariable("Qty", Reel(10));
  // The report's map still holds 3 for Qty, so 10 can only come from the host variable.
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
  // This is a separate compilation and run: Counter goes from 1 to 2 only if the engine itself
  // kept it, as the access never records it.
  ASSERT_TRUE(bExecute("Counter = Counter + 1", st, s)) << s;
  ASSERT_EQ(m_clAcces.mapEcrits.count(u"Total"), 1u);
  EXPECT_DOUBLE_EQ(m_clAcces.mapEcrits[u"Total"].dReel, 8);
  EXPECT_EQ(m_clAcces.mapEcrits[u"SALES.Note"].sTexte, u"ok");
  ASSERT_TRUE(m_clMoteur.bLitVariable("Counter", st));
  EXPECT_EQ(st.wType, TYPE_I4) << "an integer that fits 32 bits travels as one";
  EXPECT_EQ(st.nEntier, 2) << "a host variable lives from one run to the next";
  // 1 << 40 is 1099511627776, beyond 32 bits, so it has to come back as the wide type.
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
  // An unknown name reads as nil without an error, so each snippet calls or indexes what is
  // absent: "return io" alone would succeed, whereas "return _G.io" fails because _G itself is
  // nil.
  const char* const tabInterdits[] = {
      "return io.open('/etc/passwd')", "return os.execute('true')", "return require('os')",
      "return load('return 1')()",     "return dofile('/etc/passwd')", "return loadfile('/etc/passwd')",
      "return debug.getinfo(1)",       "return package.loadlib('libc.so.6', 'system')",
      "return string.dump(print)",     "return _G.io",                 "return collectgarbage('count')",
  };
  for (const char* psz : tabInterdits) {
    const std::string s = sErreur(psz);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the chunk name and line.
    EXPECT_EQ(s.rfind("Essai:1:", 0), 0u) << psz << ": " << s;
  }
}

TEST_F(MoteurCode, BrokenCodeFailsWithItsPlace) {
  std::string s;
  // The sum lacks its right side on the second line, so the place must say 2, not the line where
  // the statement starts.
  EXPECT_EQ(m_clMoteur.pclCompile("Essai", "local x = \n  x +", s), nullptr);
  EXPECT_EQ(s.rfind("Essai:2:", 0), 0u) << s;
  // a binary chunk is never loaded
  EXPECT_EQ(m_clMoteur.pclCompile("Essai", std::string("\x1bLua\x54\x00", 6), s), nullptr);
  EXPECT_NE(s.find("binary"), std::string::npos) << s;
  // This one compiles and fails only when run, and must still name its second line.
  EXPECT_EQ(sErreur("local t = nil\nreturn t.x").rfind("Essai:2:", 0), 0u);
  EXPECT_NE(sErreur("error('refused')").find("Essai:1: refused"), std::string::npos);
}

TEST_F(MoteurCode, RunawayCodeStopsAtItsBudgetAndTheNextRunHasItsOwn) {
  // The second loop would go on for ever if pcall could swallow the budget error. The third is a
  // tail call, which uses no stack, so no stack overflow would end it.
  for (const char* psz : {"while true do end", "while true do pcall(function() while true do end end) end",
                          "local function f() return f() end return f()"}) {
    const std::string s = sErreur(psz);
    EXPECT_NE(s.find("budget of 200000 instructions"), std::string::npos) << psz << ": " << s;
  }
  // The sum is 1000 * 1001 / 2 = 500500. The loop needs some thousands of instructions, which are
  // there only if the three exhausted runs left their spending behind.
  EXPECT_DOUBLE_EQ(dReel("local n = 0 for i = 1, 1000 do n = n + i end return n"), 500500);
}

// Work the count of instructions does not see: an error handler (which the language runs where
// the error is raised, past the hook), a finalizer (which runs where the collector happens to
// be), and long loops inside one call of the language's functions.
TEST_F(MoteurCode, WorkInsideHandlersFinalizersAndLibraryCallsStopsTheRun) {
  struct STCas {
    const char* pszCode;
    const char* pszErreur;
  };
  // Each snippet takes few instructions but much work. In '(a*)*b' the second star is a literal
  // character, so each of the 3000 starts scans to the end of the text: about 4.5 million
  // characters. A __len of 1 << 62 makes insert and remove shift that many slots. For table.move,
  // maxinteger - 1 is the largest end allowed with target 2; one more would be refused before any
  // looping.
  const STCas atab[] = {
      {"xpcall(function() error('x') end, function() while true do end end)", "budget of 200000"},
      {"xpcall(function() while true do end end, function() while true do end end)", "budget of 200000"},
      {"return string.find(string.rep('a', 100000), '.-.-.-.-.-b')", "budget of 200000"},
      {"return ('a'):rep(3000):match('(a*)*b')", "budget of 200000"},
      {"for w in string.rep('x', 5000):gmatch('.-.-y') do end", "budget of 200000"},
      {"return string.gsub(string.rep('a', 20000), '.-b', '')", "budget of 200000"},
      {"return string.find(string.rep('a', 1 << 20), string.rep('a', 1 << 19) .. 'b', 1, true)", "budget of 200000"},
      {"setmetatable({}, {__gc = function() while true do end end})", "finalizer (__gc)"},
      {"local t = setmetatable({}, {__len = function() return 1 << 62 end}) table.insert(t, 1, 'x')", "budget of"},
      {"local t = setmetatable({}, {__len = function() return 1 << 62 end}) table.remove(t, 1)", "budget of"},
      {"table.move({}, 1, math.maxinteger - 1, 2)", "budget of"},
      {"local s = string.rep('a', 1 << 20) while true do local t = s .. 'b' end", "budget of"},
  };
  for (const STCas& c : atab) EXPECT_NE(sErreur(c.pszCode).find(c.pszErreur), std::string::npos) << c.pszCode;
  // what such a call does in a few steps it still does
  STValeurCode st;
  std::string s;
  // An empty text repeated 1e18 times has length 0, and moving {1, 2, 3} one place up gives {1, 1,
  // 2, 3}; joined, they read "01,1,2,3".
  ASSERT_TRUE(bExecute("return #string.rep('', 1e18) .. table.concat(table.move({1, 2, 3}, 1, 3, 2), ',')", st, s)) << s;
  EXPECT_EQ(st.sTexte, u"01,1,2,3");
  EXPECT_DOUBLE_EQ(dReel("local ok = pcall(error, 'x') return ok and 1 or 2"), 2) << "pcall still catches errors";
}

// A run has a time of its own besides its budget, read inside the language's functions too; the
// setting gives the default.
TEST(MoteurCodeDuree, ARunStopsAtItsTime) {
  // Declared before the engine, so the setting is in place when the engine is built and is undone
  // only after the engine is destroyed.
  const kltest::CReglage clReglage("KLPRINT_CODE_TIME_MS", "1");
  // With the largest possible instruction budget, only the time can end these runs.
  CMoteurCode clMoteur(UINT64_MAX, 8u << 20);
  for (const char* psz : {"while true do end", "return string.find(string.rep('a', 100000), '.-.-.-.-.-b')",
                          "xpcall(error, function() while true do end end)"}) {
    std::string s;
    CProcedureCode* pcl = clMoteur.pclCompile("Essai", psz, s);
    ASSERT_NE(pcl, nullptr) << s;
    STValeurCode st;
    EXPECT_FALSE(clMoteur.bExecute(*pcl, {}, st, s)) << psz;
    EXPECT_NE(s.find("time of 1 ms"), std::string::npos) << psz << ": " << s;
    pcl->Release();
  }
}

// What one run does to the language and its environment does not reach the next run.
TEST_F(MoteurCode, EachRunStartsFromACleanEnvironment) {
  struct STCas {
    const char* pszCode;
    const char* pszErreur;  // null: the run succeeds
  };
  // The cases with an error try to alter the shared library tables or the metatable of strings and
  // must be refused. Those with null change only the run's own environment: they must succeed, and
  // the check that follows shows that nothing of them remains.
  const STCas atab[] = {
      {"getmetatable('').__index.upper = function() return 'hacked' end", "index a boolean value"},
      {"string.upper = function() return 'hacked' end", "cannot be changed"},
      {"rawset(string, 'upper', function() return 'hacked' end)", "cannot be changed"},
      {"table.insert(math, 1)", "cannot be changed"},
      {"setmetatable(string, {})", "protected metatable"},
      {"for k, v in pairs(string) do if k == 'upper' then local _, t = pairs(string) t.upper = nil end end",
       "cannot be changed"},
      {"rawset(_ENV, 'tostring', function() return 'hacked' end)", nullptr},
      {"Hook = function() return Y end rawset(_ENV, 'Y', 'hacked')", nullptr},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCode);
    STValeurCode st;
    std::string s;
    if (c.pszErreur != nullptr)
      EXPECT_NE(sErreur(c.pszCode).find(c.pszErreur), std::string::npos);
    else
      EXPECT_TRUE(bExecute(c.pszCode, st, s)) << s;
    // The result is "A", "B", "1", "nil" and then the number of entries in string. Hook may be
    // absent or may return a nil Y; both print "nil", whereas a surviving Y would print "hacked".
    ASSERT_TRUE(bExecute("local n = 0 for k in pairs(string) do n = n + 1 end\n"
                         "return ('a'):upper() .. string.upper('b') .. tostring(1) .. tostring(Hook and Hook()) .. n",
                         st, s))
        << s;
    EXPECT_EQ(st.sTexte.substr(0, 6), u"AB1nil") << "the next run sees the language as it was";
    // The digits after the first six characters are the count; stoi throws if none are there.
    EXPECT_GT(std::stoi(std::string(st.sTexte.begin() + 6, st.sTexte.end())), 10) << "pairs walks the library";
  }
}

// The text patterns and protected calls the host's code runs are the language's: each
// expression gives what the language's own library gives.
TEST_F(MoteurCode, PatternsMatchAsTheLanguagesOwn) {
  // Malformed patterns such as '[a' are here on purpose, as their error texts are compared too.
  // The zero byte is written '\\0' so that the language's own escape makes it, not the C++
  // literal, which would end there.
  const char* const tabExpressions[] = {
      "string.find('hello world', 'o w')",
      "string.find('hello world', 'l+')",
      "string.find('a.b', '.', 1, true)",
      "string.find('abc', 'b', -1)",
      "string.find('abc', '', 10)",
      "string.find('abc', '', 4)",
      "string.find('a\\0b', '\\0')",
      "string.find('abc', '^b')",
      "string.find('  trim  ', '^%s*(.-)%s*$')",
      "string.match('key = value', '(%w+)%s*=%s*(%w+)')",
      "string.match('2026-12-27', '(%d+)-(%d+)-(%d+)')",
      "string.match('hello', '()ll()')",
      "string.match('THE (quick) fox', '%((%a+)%)')",
      "string.match('f(a(b)c)d', '%b()')",
      "string.match('THE quick', '%f[%a]%a+', 4)",
      "string.match('abcabc', '(abc)%1')",
      "string.match('x = [[y]]', '%[(=*)%[(.-)%]%1%]')",
      "string.match('a+b', '[%+%-]')",
      "string.match('a]b', '[]]')",
      "string.match('abc', '[^a-b]')",
      "string.match('aaa', 'a-b')",
      "string.match('aaab', 'a-b')",
      "string.match('ab', 'a?b?c?')",
      "string.match('hello', '.-$')",
      "string.match('a$b', 'a$b')",
      "string.match('Ab1_', '[%u][%l]%d[%p]')",
      "string.match('x', '%')",
      "string.match('x', '[a')",
      "string.match('x', '(x')",
      "string.match('x', 'x)')",
      "string.match('x', '%1')",
      "string.match('x', '%b')",
      "string.match('x', '%fx')",
      "string.gsub('hello world', 'o', '0')",
      "string.gsub('hello world', '(%w+)', '<%1>')",
      "string.gsub('hello world', '%w+', '%0 %0', 1)",
      "string.gsub('abc', '', '-')",
      "string.gsub('abc', '%w', '%2')",
      "string.gsub('abc', '%w', '%x')",
      "string.gsub('a b c', '%a', {a = 1, b = true})",
      "string.gsub('a b c', '%a', function(x) if x ~= 'b' then return x:upper() end end)",
      "string.gsub('abc', '()', '%1')",
      "string.gsub('hello', '^h', 'H')",
      "string.gsub('x', 'x', {x = {}})",
      "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
      "return table.concat(t, ',') end)()",
      "(function() local t = {} for w in ('one two  three'):gmatch('%a*') do t[#t + 1] = '<' .. w .. '>' end "
      "return table.concat(t) end)()",
      "(function() local t = {} for w in ('abc'):gmatch('.', 2) do t[#t + 1] = w end return table.concat(t) end)()",
      "(function() local t = {} for w in ('^a^b'):gmatch('^.') do t[#t + 1] = w end return table.concat(t) end)()",
      // the protected calls too
      "select('#', pcall(function() return 1, 2, 3 end))",
      "pcall(error, 42)",
      "xpcall(function(a, b) return a + b, a * b end, tostring, 2, 3)",
      "xpcall(error, function(m) return 'handled ' .. m end, 'oops')",
      "xpcall(function() local x = nil; return x.y end, function(m) return 'handled ' .. m end)",
  };
  // each result as text, errors included, in the language's own interpreter and in ours
  const auto sEnveloppe = [](const std::string& sExpression) {
    // Joins success flag and results into one line: string.find('hello world', 'o w') gives
    // "true|5|7". The count r.n from table.pack keeps nil results, which the length operator could
    // miss.
    return "local r = table.pack(pcall(function() return " + sExpression +
           " end)) for i = 1, r.n do r[i] = tostring(r[i]) end return table.concat(r, '|', 1, r.n)";
  };
  lua_State* L = luaL_newstate();
  ASSERT_NE(L, nullptr);
  luaL_openlibs(L);
  for (const char* psz : tabExpressions) {
    SCOPED_TRACE(psz);
    const std::string sCode = sEnveloppe(psz);
    // under the same chunk name, so that the errors' places read alike
    ASSERT_EQ(luaL_loadbufferx(L, sCode.data(), sCode.size(), "=Essai", "t"), LUA_OK) << lua_tostring(L, -1);
    // The expression's own errors are caught inside the chunk, so a failure here would come from
    // the wrapper.
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
    // The pointer is good only while the value is on the stack, so the text is copied before the
    // pop.
    const std::string sAttendu = lua_tostring(L, -1);
    lua_pop(L, 1);
    STValeurCode st;
    std::string s;
    ASSERT_TRUE(bExecute(sCode, st, s)) << s;
    // Narrowing each UTF-16 unit to a char is right for ASCII only, which is all these expressions
    // produce.
    EXPECT_EQ(std::string(st.sTexte.begin(), st.sTexte.end()), sAttendu);
  }
  lua_close(L);
}

// Once closed, the interpreter runs nothing, and what is let go afterwards goes quietly.
TEST_F(MoteurCode, AClosedInterpreterRunsNothing) {
  std::string s;
  CProcedureCode* pcl = m_clMoteur.pclCompile("Essai", "return 1", s);
  ASSERT_NE(pcl, nullptr) << s;
  // The code was compiled before the closing, so the refusal below comes from the run and not from
  // the compilation.
  m_clMoteur.Ferme();
  STValeurCode st;
  EXPECT_FALSE(m_clMoteur.bExecute(*pcl, {}, st, s));
  EXPECT_NE(s.find("not available"), std::string::npos) << s;
  // A procedure may be held longer than the interpreter is open, so its release must still work
  // after Ferme.
  pcl->Release();
}

TEST_F(MoteurCode, CodeThatEatsMemoryFailsAndTheInterpreterGoesOn) {
  // Finishing would take about 41 GB. Some 2048 such strings already make 8 MiB, the fixture's
  // second figure, and so few passes fit well within the instruction budget, so memory runs out
  // first.
  const std::string s = sErreur("local t = {} for i = 1, 1e7 do t[i] = string.rep('x', 4096) .. i end");
  EXPECT_NE(s.find("not enough memory"), std::string::npos) << s;
  EXPECT_DOUBLE_EQ(dReel("return 2 + 2"), 4);
}

TEST_F(MoteurCode, ProcessesAndProceduresAreKeptByTheirKeys) {
  m_clMoteur.EnregistreTraitement(0x42, 0x5000c, "return 7");
  EXPECT_TRUE(m_clMoteur.bATraitement(0x42, 0x5000c));
  // Both numbers form the key: the same first one with another second one finds nothing.
  EXPECT_FALSE(m_clMoteur.bATraitement(0x42, 0x5000d));
  std::string s;
  CProcedureCode* pcl = m_clMoteur.pclTraitement(0x42, 0x5000c, s);
  ASSERT_NE(pcl, nullptr) << s;
  STValeurCode st;
  ASSERT_TRUE(m_clMoteur.bExecute(*pcl, {}, st, s)) << s;
  EXPECT_EQ(st.nEntier, 7);
  pcl->Release();
  // Registering reports no error for broken text; it shows only when the process is asked for,
  // which is why the message must carry the key, in hexadecimal.
  m_clMoteur.EnregistreTraitement(0x42, 0x5000d, "return (");
  EXPECT_EQ(m_clMoteur.pclTraitement(0x42, 0x5000d, s), nullptr);
  EXPECT_NE(s.find("process 5000d"), std::string::npos) << "the error names the process: " << s;
  // The reference from pclCompile goes straight to GardeProcedure and is not released here,
  // whereas the one pclGetProcedure returns belongs to the test and is.
  m_clMoteur.GardeProcedure("R._SORTING_PROC_1", m_clMoteur.pclCompile("R._SORTING_PROC_1", "return 1", s));
  pcl = m_clMoteur.pclGetProcedure("R._SORTING_PROC_1");
  ASSERT_NE(pcl, nullptr);
  pcl->Release();
  EXPECT_EQ(m_clMoteur.pclGetProcedure("R._SORTING_PROC_2"), nullptr);
}

}  // namespace
