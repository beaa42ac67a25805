#include "platform/vm/lib/code/CMoteurCode.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/vm/api/IAccesCodeEtat.h"
#include "platform/vm/api/REGLAGE.h"
#include "platform/vm/lib/code/CMotifCode.h"
#include "platform/win/WinText.h"

namespace klvm {

// The run in progress was stopped: a protected call hands its error on.
bool CODE_bArrete(lua_State* L);

namespace {

// Registry keys of the interpreter's own tables.
constexpr const char* kCleBase = "klvm.base";      // the functions of the language the code may call
constexpr const char* kCleVariables = "klvm.var";  // the host's variables
constexpr const char* kCleEnv = "klvm.env";        // the metatable of every run's environment
constexpr const char* kCleLecture = "klvm.ro";     // the read-only faces of the language's libraries
// How often the budget is checked, in instructions.
constexpr int kPasBudget = 1000;
// An allocation from this size on is work the run is charged for (a byte in 64) at once.
constexpr size_t kGrandeAllocation = 64u << 10;

CMoteurCode& clMoteurDe(lua_State* L) { return **static_cast<CMoteurCode**>(lua_getextraspace(L)); }

// Pushes a value the library laid out.
void PousseHote(lua_State* L, const STValeurHote& st) {
  switch (st.wType & 0xFF) {
    case TYPE_BOOL: {
      BOOL b = FALSE;
      std::memcpy(&b, st.abZone, sizeof b);
      lua_pushboolean(L, b != FALSE);
      return;
    }
    case TYPE_I4: {
      int32_t n = 0;
      std::memcpy(&n, st.abZone, sizeof n);
      lua_pushinteger(L, n);
      return;
    }
    case TYPE_I8: {
      int64_t n = 0;
      std::memcpy(&n, st.abZone, sizeof n);
      lua_pushinteger(L, lua_Integer(n));
      return;
    }
    case TYPE_R8: {
      double d = 0;
      std::memcpy(&d, st.abZone, sizeof d);
      lua_pushnumber(L, d);
      return;
    }
    case TYPE_PSTRW: {
      const WCHAR* psz = nullptr;
      std::memcpy(&psz, st.abZone, sizeof psz);
      const std::string s = CODE_sUtf8(psz != nullptr ? std::u16string_view(psz) : std::u16string_view());
      lua_pushlstring(L, s.data(), s.size());
      return;
    }
    default:
      lua_pushnil(L);
  }
}

void PousseValeur(lua_State* L, const STValeurCode& st) { PousseHote(L, st.stHote()); }

// The value at the index, as the host hands it on: tables and functions as their text.
void LitValeur(lua_State* L, int nIndex, STValeurCode& stSortie) {
  stSortie = STValeurCode{};
  switch (lua_type(L, nIndex)) {
    case LUA_TNIL:
    case LUA_TNONE:
      return;
    case LUA_TBOOLEAN:
      stSortie.wType = TYPE_BOOL;
      stSortie.nEntier = lua_toboolean(L, nIndex);
      return;
    case LUA_TNUMBER:
      if (lua_isinteger(L, nIndex)) {
        // the library reads 32-bit integers everywhere; wider ones keep their 64 bits
        stSortie.nEntier = int64_t(lua_tointeger(L, nIndex));
        stSortie.wType = stSortie.nEntier == int32_t(stSortie.nEntier) ? TYPE_I4 : TYPE_I8;
      } else {
        stSortie.wType = TYPE_R8;
        stSortie.dReel = double(lua_tonumber(L, nIndex));
      }
      return;
    case LUA_TSTRING: {
      size_t n = 0;
      const char* p = lua_tolstring(L, nIndex, &n);
      stSortie.wType = TYPE_PSTRW;
      stSortie.sTexte = CODE_sUtf16(std::string_view(p, n));
      return;
    }
    default:
      // a table or a function hands on its kind: no metamethod runs here, so that nothing can
      // raise an error past the host's own objects
      stSortie.wType = TYPE_PSTRW;
      stSortie.sTexte = CODE_sUtf16(luaL_typename(L, nIndex));
  }
}

// Errors are raised by a jump over the C++ frames: what they say is copied first, and no object
// with a destructor may be alive where they are raised.
constexpr size_t kTailleMessage = 256;
void CopieMessage(char (&szSortie)[kTailleMessage], std::string_view s) {
  const size_t n = std::min(s.size(), kTailleMessage - 1);
  std::memcpy(szSortie, s.data(), n);
  szSortie[n] = 0;
}

IAccesCodeEtat* pclAccesDe(lua_State* L, void** ppObjet) {
  const STContexteCode* pst = clMoteurDe(L).pstGetContexte();
  if (pst == nullptr || pst->pclAcces == nullptr) return nullptr;
  *ppObjet = pst->pclObjet;
  return pst->pclAcces;
}

int nIndexPrefixe(lua_State* L);
int nEcritPrefixe(lua_State* L);

// A name of the report: its value, a table that reads the names it starts (a file, a block, the
// report), or nil.
int nPousseNomEtat(lua_State* L, const std::string& sNom) {
  void* pclObjet = nullptr;
  IAccesCodeEtat* pclAcces = pclAccesDe(L, &pclObjet);
  if (pclAcces == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  STValeurHote st;
  switch (pclAcces->nLitNom(pclObjet, CODE_sUtf16(sNom).c_str(), &st)) {
    case IAccesCodeEtat::NOM_VALEUR:
      PousseHote(L, st);
      return 1;
    case IAccesCodeEtat::NOM_PREFIXE:
      lua_newtable(L);
      lua_createtable(L, 0, 2);
      lua_pushlstring(L, sNom.data(), sNom.size());
      lua_pushcclosure(L, nIndexPrefixe, 1);
      lua_setfield(L, -2, "__index");
      lua_pushlstring(L, sNom.data(), sNom.size());
      lua_pushcclosure(L, nEcritPrefixe, 1);
      lua_setfield(L, -2, "__newindex");
      lua_setmetatable(L, -2);
      return 1;
    default:
      lua_pushnil(L);
      return 1;
  }
}

// The dotted name a prefix table reads or writes; empty for a key that is no name.
std::string sNomPrefixe(lua_State* L) {
  if (lua_type(L, 2) != LUA_TSTRING) return {};
  return std::string(lua_tostring(L, lua_upvalueindex(1))) + "." + lua_tostring(L, 2);
}

int nIndexPrefixe(lua_State* L) {
  const std::string sNom = sNomPrefixe(L);
  if (sNom.empty()) {
    lua_pushnil(L);
    return 1;
  }
  return nPousseNomEtat(L, sNom);
}

// Stores the value in the report's field of that name; false when there is none.
bool bEcritChamp(lua_State* L, const std::string& sNom, int nValeur) {
  void* pclObjet = nullptr;
  IAccesCodeEtat* pclAcces = pclAccesDe(L, &pclObjet);
  if (pclAcces == nullptr) return false;
  STValeurCode st;
  LitValeur(L, nValeur, st);
  const STValeurHote stHote = st.stHote();
  return pclAcces->bEcritChamp(pclObjet, CODE_sUtf16(sNom).c_str(), &stHote) != FALSE;
}

int nEcritPrefixe(lua_State* L) {
  char szNom[kTailleMessage];
  bool bEcrit = false;
  {
    const std::string sNom = sNomPrefixe(L);
    bEcrit = !sNom.empty() && bEcritChamp(L, sNom, 3);
    CopieMessage(szNom, sNom);
  }
  if (!bEcrit) return luaL_error(L, "the report has no field %s", szNom);
  return 0;
}

// The environment's look-up: the language's functions, the host's variables, the report's names.
int nIndexEnv(lua_State* L) {
  for (const char* pszTable : {kCleBase, kCleVariables}) {
    lua_getfield(L, LUA_REGISTRYINDEX, pszTable);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) != LUA_TNIL) return 1;
    lua_pop(L, 2);
  }
  if (lua_type(L, 2) != LUA_TSTRING) {
    lua_pushnil(L);
    return 1;
  }
  return nPousseNomEtat(L, lua_tostring(L, 2));
}

// An assignment: a field of the report takes the value, any other name is a host variable.
int nEcritEnv(lua_State* L) {
  if (lua_type(L, 2) == LUA_TSTRING && bEcritChamp(L, lua_tostring(L, 2), 3)) return 0;
  lua_getfield(L, LUA_REGISTRYINDEX, kCleVariables);
  lua_pushvalue(L, 2);
  lua_pushvalue(L, 3);
  lua_rawset(L, -3);
  return 0;
}

// Propriete(element, n): property n of the report's element of that name (nil: the object the
// code runs for). ModifiePropriete(element, n, value) sets it.
int nPropriete(lua_State* L) {
  const char* pszElement = luaL_optstring(L, 1, "");
  const auto nPropriete = uint32_t(luaL_checkinteger(L, 2));
  void* pclObjet = nullptr;
  IAccesCodeEtat* pclAcces = pclAccesDe(L, &pclObjet);
  if (pclAcces == nullptr) return luaL_error(L, "no report is running");
  STValeurHote st;
  char szMessage[kTailleMessage] = {};
  bool bLu = false;
  {
    const WCHAR* pszMessage = nullptr;
    bLu = pclAcces->bLitPropriete(pclObjet, CODE_sUtf16(pszElement).c_str(), nPropriete, &st, &pszMessage) != FALSE;
    if (!bLu) CopieMessage(szMessage, CODE_sUtf8(pszMessage != nullptr ? pszMessage : u"refused"));
  }
  if (!bLu) return luaL_error(L, "property %d of %s: %s", int(nPropriete), pszElement, szMessage);
  PousseHote(L, st);
  return 1;
}

int nModifiePropriete(lua_State* L) {
  const char* pszElement = luaL_optstring(L, 1, "");
  const auto nPropriete = uint32_t(luaL_checkinteger(L, 2));
  luaL_checkany(L, 3);
  void* pclObjet = nullptr;
  IAccesCodeEtat* pclAcces = pclAccesDe(L, &pclObjet);
  if (pclAcces == nullptr) return luaL_error(L, "no report is running");
  char szMessage[kTailleMessage] = {};
  bool bEcrit = false;
  {
    STValeurCode st;
    LitValeur(L, 3, st);
    const STValeurHote stHote = st.stHote();
    const WCHAR* pszMessage = nullptr;
    bEcrit = pclAcces->bEcritPropriete(pclObjet, CODE_sUtf16(pszElement).c_str(), nPropriete, &stHote, &pszMessage) !=
             FALSE;
    if (!bEcrit) CopieMessage(szMessage, CODE_sUtf8(pszMessage != nullptr ? pszMessage : u"refused"));
  }
  if (!bEcrit) return luaL_error(L, "property %d of %s: %s", int(nPropriete), pszElement, szMessage);
  return 0;
}

// AppelleFonction(module, function, syntax, ...): a function of the host's components, called
// as the host's code calls them; its first result, or nil.
int nAppelleFonction(lua_State* L) {
  const auto nModule = uint32_t(luaL_checkinteger(L, 1));
  const auto nFonction = uint32_t(luaL_checkinteger(L, 2));
  const auto nSyntaxe = uint32_t(luaL_checkinteger(L, 3));
  char szRefus[kTailleMessage] = {};
  bool bAppele = false;
  {
    std::vector<STValeurCode> tabArguments(size_t(std::max(0, lua_gettop(L) - 3)));
    for (size_t i = 0; i < tabArguments.size(); ++i) LitValeur(L, int(i) + 4, tabArguments[i]);
    STValeurCode stResultat;
    std::string sRefus;
    bAppele = clMoteurDe(L).bAppelleFonction(nModule, nFonction, nSyntaxe, tabArguments, stResultat, sRefus);
    if (bAppele)
      PousseValeur(L, stResultat);
    else
      CopieMessage(szRefus, sRefus);
  }
  if (!bAppele) return luaL_error(L, "function %d.%d: %s", int(nModule), int(nFonction), szRefus);
  return 1;
}

// pcall and xpcall hand on the error of a stopped run, and xpcall's handler runs after the
// call has failed, as ordinary code: the language would run it where the error is raised, past
// the budget's hook.
int nPcall(lua_State* L) {
  luaL_checkany(L, 1);
  lua_pushboolean(L, 1);  // the first result, put before the call
  lua_insert(L, 1);
  if (lua_pcall(L, lua_gettop(L) - 2, LUA_MULTRET, 0) == LUA_OK) return lua_gettop(L);
  if (CODE_bArrete(L)) return lua_error(L);
  lua_pushboolean(L, 0);
  lua_pushvalue(L, -2);
  return 2;
}

int nXpcall(lua_State* L) {
  const int n = lua_gettop(L);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_pushboolean(L, 1);
  lua_pushvalue(L, 1);
  lua_rotate(L, 3, 2);  // the function, the handler, true, the function, its arguments
  if (lua_pcall(L, n - 2, LUA_MULTRET, 0) == LUA_OK) return lua_gettop(L) - 2;
  if (CODE_bArrete(L)) return lua_error(L);
  lua_pushvalue(L, 2);
  lua_insert(L, -2);
  if (lua_pcall(L, 1, 1, 0) != LUA_OK && CODE_bArrete(L)) return lua_error(L);
  lua_pushboolean(L, 0);
  lua_replace(L, 3);
  return 2;
}

// setmetatable refuses finalizers: the language runs them where the collector happens to be
// (in a later run, or as the interpreter closes), out of any budget.
int nSetmetatable(lua_State* L) {
  const int nGenre = lua_type(L, 2);
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_argexpected(L, nGenre == LUA_TNIL || nGenre == LUA_TTABLE, 2, "nil or table");
  if (nGenre == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "the host's code may not set a finalizer (__gc)");
    lua_pop(L, 1);
  }
  if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL) return luaL_error(L, "cannot change a protected metatable");
  lua_settop(L, 2);
  lua_setmetatable(L, 1);
  return 1;
}

bool bLectureSeule(lua_State* L, int nIndex) {
  lua_getfield(L, LUA_REGISTRYINDEX, kCleLecture);
  lua_pushvalue(L, nIndex);
  const bool b = lua_rawget(L, -2) != LUA_TNIL;
  lua_pop(L, 2);
  return b;
}

int nRawset(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_checkany(L, 2);
  luaL_checkany(L, 3);
  if (bLectureSeule(L, 1)) return luaL_error(L, "the language's libraries cannot be changed");
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 1;
}

int nRefuseEcriture(lua_State* L) { return luaL_error(L, "the language's libraries cannot be changed"); }

// pairs over a read-only face walks the library without handing it out.
int nSuivantLecture(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 2);
  if (lua_next(L, -2) != 0) return 2;
  lua_pushnil(L);
  return 1;
}

int nParcoursLecture(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushcclosure(L, nSuivantLecture, 1);
  lua_pushvalue(L, 1);
  lua_pushnil(L);
  return 3;
}

// Puts in the table at the top, under the library's name, a read-only face of it; pushes the face.
void ProtegeBibliotheque(lua_State* L, const char* pszNom) {
  lua_getfield(L, -1, pszNom);
  lua_newtable(L);
  lua_createtable(L, 0, 4);
  lua_pushvalue(L, -3);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, nRefuseEcriture);
  lua_setfield(L, -2, "__newindex");
  lua_pushvalue(L, -3);
  lua_pushcclosure(L, nParcoursLecture, 1);
  lua_setfield(L, -2, "__pairs");
  lua_pushboolean(L, 0);
  lua_setfield(L, -2, "__metatable");
  lua_setmetatable(L, -2);
  lua_getfield(L, LUA_REGISTRYINDEX, kCleLecture);
  lua_pushvalue(L, -2);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  lua_remove(L, -2);
  lua_pushvalue(L, -1);
  lua_setfield(L, -3, pszNom);
}

// string.rep: nothing repeated n times is nothing, where the language's own would copy nothing
// n times (a long result is charged as it is allocated).
int nRepete(lua_State* L) {
  size_t n = 0, nSeparateur = 0;
  luaL_checklstring(L, 1, &n);
  const lua_Integer nFois = luaL_checkinteger(L, 2);
  luaL_optlstring(L, 3, "", &nSeparateur);
  if (nFois > 0 && n + nSeparateur == 0) {
    lua_pushliteral(L, "");
    return 1;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// table.insert, table.remove and table.move as the language's own, each element they shift
// charged: a length the code makes up would have them loop for ever.
int nInsere(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const auto nFin = lua_Integer(lua_Unsigned(luaL_len(L, 1)) + 1u);  // the first free place
  lua_Integer nPosition = nFin;
  switch (lua_gettop(L)) {
    case 2:
      break;
    case 3:
      nPosition = luaL_checkinteger(L, 2);
      luaL_argcheck(L, lua_Unsigned(nPosition) - 1u < lua_Unsigned(nFin), 2, "position out of bounds");
      for (lua_Integer i = nFin; i > nPosition; --i) {
        CMoteurCode::Consomme(L, 1);
        lua_geti(L, 1, i - 1);
        lua_seti(L, 1, i);
      }
      break;
    default:
      return luaL_error(L, "wrong number of arguments to 'insert'");
  }
  lua_seti(L, 1, nPosition);
  return 0;
}

int nRetire(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const lua_Integer nTaille = luaL_len(L, 1);
  lua_Integer nPosition = luaL_optinteger(L, 2, nTaille);
  if (nPosition != nTaille)
    luaL_argcheck(L, lua_Unsigned(nPosition) - 1u <= lua_Unsigned(nTaille), 2, "position out of bounds");
  lua_geti(L, 1, nPosition);
  for (; nPosition < nTaille; ++nPosition) {
    CMoteurCode::Consomme(L, 1);
    lua_geti(L, 1, nPosition + 1);
    lua_seti(L, 1, nPosition);
  }
  lua_pushnil(L);
  lua_seti(L, 1, nPosition);
  return 1;
}

int nDeplace(lua_State* L) {
  const lua_Integer nPremier = luaL_checkinteger(L, 2);
  const lua_Integer nDernier = luaL_checkinteger(L, 3);
  const lua_Integer nVers = luaL_checkinteger(L, 4);
  const int nDestination = lua_isnoneornil(L, 5) ? 1 : 5;
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_checktype(L, nDestination, LUA_TTABLE);
  if (nDernier >= nPremier) {
    luaL_argcheck(L, nPremier > 0 || nDernier < LUA_MAXINTEGER + nPremier, 3, "too many elements to move");
    const lua_Integer n = nDernier - nPremier + 1;
    luaL_argcheck(L, nVers <= LUA_MAXINTEGER - n + 1, 4, "destination wrap around");
    // forwards unless the ranges overlap with the destination after the source
    const bool bAvant = nVers > nDernier || nVers <= nPremier ||
                        (nDestination != 1 && !lua_compare(L, 1, nDestination, LUA_OPEQ));
    for (lua_Integer k = 0; k < n; ++k) {
      CMoteurCode::Consomme(L, 1);
      const lua_Integer i = bAvant ? k : n - 1 - k;
      lua_geti(L, 1, nPremier + i);
      lua_seti(L, nDestination, nVers + i);
    }
  }
  lua_pushvalue(L, nDestination);
  return 1;
}

// Replaces, in the library at the top, the function of that name.
void Remplace(lua_State* L, const char* pszNom, lua_CFunction pfn) {
  lua_pushcfunction(L, pfn);
  lua_setfield(L, -2, pszNom);
}

// The language's string and table functions whose work inside one call the budget must see.
void BorneBibliotheques(lua_State* L) {
  lua_getfield(L, -1, LUA_STRLIBNAME);
  CMotifCode::Installe(L, -1, CMoteurCode::Consomme);
  lua_getfield(L, -1, "rep");
  lua_pushcclosure(L, nRepete, 1);
  lua_setfield(L, -2, "rep");
  lua_pop(L, 1);
  lua_getfield(L, -1, LUA_TABLIBNAME);
  Remplace(L, "insert", nInsere);
  Remplace(L, "remove", nRetire);
  Remplace(L, "move", nDeplace);
  lua_pop(L, 1);
  Remplace(L, "pcall", nPcall);
  Remplace(L, "xpcall", nXpcall);
  Remplace(L, "setmetatable", nSetmetatable);
  Remplace(L, "rawset", nRawset);
}

// The libraries the code sees through read-only faces, the strings' own among them, whose
// metatable the code cannot reach.
void ProtegeBibliotheques(lua_State* L) {
  lua_newtable(L);
  lua_setfield(L, LUA_REGISTRYINDEX, kCleLecture);
  for (const char* pszNom : {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_MATHLIBNAME, LUA_UTF8LIBNAME}) {
    ProtegeBibliotheque(L, pszNom);
    if (std::strcmp(pszNom, LUA_STRLIBNAME) == 0) {
      lua_pushliteral(L, "");
      lua_getmetatable(L, -1);
      lua_pushvalue(L, -3);
      lua_setfield(L, -2, "__index");
      lua_pushboolean(L, 0);
      lua_setfield(L, -2, "__metatable");
      lua_pop(L, 2);
    }
    lua_pop(L, 1);
  }
}

// Opens the safe libraries and keeps, of the base, what reaches no file, module or loader.
void OuvreBase(lua_State* L) {
  luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
  lua_pop(L, 1);
  struct STBibliotheque {
    const char* pszNom;
    lua_CFunction pfnOuvre;
  };
  for (const STBibliotheque& st : {STBibliotheque{LUA_STRLIBNAME, luaopen_string}, STBibliotheque{LUA_TABLIBNAME, luaopen_table},
                                   STBibliotheque{LUA_MATHLIBNAME, luaopen_math}, STBibliotheque{LUA_UTF8LIBNAME, luaopen_utf8}}) {
    luaL_requiref(L, st.pszNom, st.pfnOuvre, 1);
    lua_pop(L, 1);
  }
  lua_pushglobaltable(L);
  for (const char* pszRetire : {"dofile", "loadfile", "load", "require", "collectgarbage", "print", "_G"}) {
    lua_pushnil(L);
    lua_setfield(L, -2, pszRetire);
  }
  lua_getfield(L, -1, LUA_STRLIBNAME);
  lua_pushnil(L);
  lua_setfield(L, -2, "dump");
  lua_pop(L, 1);
  BorneBibliotheques(L);
  ProtegeBibliotheques(L);
  lua_pushcfunction(L, nPropriete);
  lua_setfield(L, -2, "Propriete");
  lua_pushcfunction(L, nModifiePropriete);
  lua_setfield(L, -2, "ModifiePropriete");
  lua_pushcfunction(L, nAppelleFonction);
  lua_setfield(L, -2, "AppelleFonction");
  lua_setfield(L, LUA_REGISTRYINDEX, kCleBase);
  // the global table itself is no longer reachable: code sees only the environments below
  lua_newtable(L);
  lua_setfield(L, LUA_REGISTRYINDEX, kCleVariables);
  lua_createtable(L, 0, 3);
  lua_pushcfunction(L, nIndexEnv);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, nEcritEnv);
  lua_setfield(L, -2, "__newindex");
  lua_pushboolean(L, 0);
  lua_setfield(L, -2, "__metatable");
  lua_setfield(L, LUA_REGISTRYINDEX, kCleEnv);
}

int nNouvelEnvironnement(lua_State* L) {
  lua_newtable(L);
  lua_getfield(L, LUA_REGISTRYINDEX, kCleEnv);
  lua_setmetatable(L, -2);
  return 1;
}

// Pushes a fresh environment for a run; false (nothing pushed) when the memory is short.
bool bPousseEnvironnement(lua_State* L) {
  lua_pushcfunction(L, nNouvelEnvironnement);
  if (lua_pcall(L, 0, 1, 0) == LUA_OK) return true;
  lua_pop(L, 1);
  return false;
}

// Empties the environment at the index, which closures the run made may still hold.
void VideEnvironnement(lua_State* L, int nIndex) {
  nIndex = lua_absindex(L, nIndex);
  lua_pushnil(L);
  while (lua_next(L, nIndex) != 0) {
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_pushnil(L);
    lua_rawset(L, nIndex);
  }
}

// Opening the interpreter runs code of its own, which may fail for want of memory.
int nOuvre(lua_State* L) {
  OuvreBase(L);
  return 0;
}

}  // namespace

std::u16string CODE_sUtf16(std::string_view s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
  std::u16string r(size_t(n > 0 ? n : 0), u'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), r.data(), n);
  return r;
}

std::string CODE_sUtf8(std::u16string_view s) {
  if (s.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
  std::string r(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), r.data(), n, nullptr, nullptr);
  return r;
}

STValeurHote STValeurCode::stHote() const {
  STValeurHote st;
  st.wType = wType;
  switch (wType) {
    case TYPE_BOOL: {
      const BOOL b = nEntier != 0 ? TRUE : FALSE;
      std::memcpy(st.abZone, &b, sizeof b);
      break;
    }
    case TYPE_I4: {
      const auto n = int32_t(nEntier);
      std::memcpy(st.abZone, &n, sizeof n);
      break;
    }
    case TYPE_I8:
      std::memcpy(st.abZone, &nEntier, sizeof nEntier);
      break;
    case TYPE_R8:
      std::memcpy(st.abZone, &dReel, sizeof dReel);
      break;
    case TYPE_PSTRW: {
      const WCHAR* psz = sTexte.c_str();
      std::memcpy(st.abZone, &psz, sizeof psz);
      break;
    }
    default:
      st.wType = TYPE_VIDE;
  }
  return st;
}

uint32_t CProcedureCode::AddRef() {
  const std::lock_guard<std::recursive_mutex> verrou(m_clMoteur.m_verrou);
  return ++m_nCompte;
}

uint32_t CProcedureCode::Release() {
  const std::lock_guard<std::recursive_mutex> verrou(m_clMoteur.m_verrou);
  const uint32_t n = --m_nCompte;
  if (n == 0) m_clMoteur.__Libere(this);
  return n;
}

void CMoteurCode::__Libere(CProcedureCode* pclProcedure) {
  if (m_L != nullptr) luaL_unref(m_L, LUA_REGISTRYINDEX, pclProcedure->m_nReference);
  delete pclProcedure;
}

void* CMoteurCode::Alloue(void* pUtilisateur, void* pAncien, size_t nAncien, size_t nNouveau) {
  auto* pclMoteur = static_cast<CMoteurCode*>(pUtilisateur);
  if (pAncien == nullptr) nAncien = 0;  // then it is the kind of object being made
  if (nNouveau == 0) {
    std::free(pAncien);
    pclMoteur->m_nMemoire -= nAncien;
    return nullptr;
  }
  if (nNouveau > nAncien && pclMoteur->m_nMemoire + (nNouveau - nAncien) > pclMoteur->m_nMemoireMax) return nullptr;
  void* p = std::realloc(pAncien, nNouveau);
  if (p != nullptr) pclMoteur->m_nMemoire = pclMoteur->m_nMemoire - nAncien + nNouveau;
  if (p != nullptr && nNouveau > nAncien && nNouveau - nAncien >= kGrandeAllocation)
    pclMoteur->__ChargeAllocation(nNouveau - nAncien);
  return p;
}

// One instruction may fill a large block (a concatenation, a library call): the run is charged
// for it, and the budget's hook comes at the next instruction, to read the clock.
void CMoteurCode::__ChargeAllocation(size_t nOctets) {
  if (m_nExecutions == 0 || m_L == nullptr || m_eArret != EArret::AUCUN) return;
  m_nInstructions += nOctets / 64;
  m_nDepuisHorloge += kPasBudget;
  m_nPasCrochet = 1;
  lua_sethook(m_L, CompteInstructions, LUA_MASKCOUNT, 1);
}

void CMoteurCode::CompteInstructions(lua_State* L, lua_Debug*) {
  CMoteurCode& cl = clMoteurDe(L);
  const int nPas = cl.m_nPasCrochet;
  if (nPas != kPasBudget && cl.m_eArret == EArret::AUCUN) {
    cl.m_nPasCrochet = kPasBudget;
    lua_sethook(L, CompteInstructions, LUA_MASKCOUNT, kPasBudget);
  }
  Consomme(L, uint64_t(nPas));
}

void CMoteurCode::Consomme(lua_State* L, uint64_t nPas) {
  CMoteurCode& cl = clMoteurDe(L);
  if (cl.m_eArret == EArret::AUCUN && cl.m_nExecutions > 0) {
    cl.m_nInstructions += nPas;
    cl.m_nDepuisHorloge += nPas;
    if (cl.m_nInstructions > cl.m_nBudget) {
      cl.m_eArret = EArret::BUDGET;
    } else if (cl.m_nDepuisHorloge >= uint64_t(kPasBudget)) {
      cl.m_nDepuisHorloge = 0;
      if (std::chrono::steady_clock::now() > cl.m_tLimite) cl.m_eArret = EArret::DUREE;
    }
  }
  if (cl.m_eArret != EArret::AUCUN) cl.__Arrete(L);
}

void CMoteurCode::__Arrete(lua_State* L) {
  // from now on every instruction fails, so that no protected call can keep the code running
  m_nPasCrochet = 1;
  lua_sethook(L, CompteInstructions, LUA_MASKCOUNT, 1);
  if (m_eArret == EArret::DUREE)
    luaL_error(L, "the code ran over its time of %d ms", int(m_nDureeMs));
  luaL_error(L, "the code ran over its budget of %I instructions", lua_Integer(m_nBudget));
  std::abort();  // luaL_error does not return
}

bool CODE_bArrete(lua_State* L) { return clMoteurDe(L).m_eArret != CMoteurCode::EArret::AUCUN; }

uint32_t CMoteurCode::nDureeReglee() {
  return uint32_t(REGLAGE_nEntier("KLPRINT_CODE_TIME_MS", kDureeDefautMs, UINT32_MAX));
}

CMoteurCode::CMoteurCode(uint64_t nBudget, size_t nMemoireMax, uint32_t nDureeMs)
    : m_nBudget(nBudget), m_nMemoireMax(nMemoireMax), m_nDureeMs(nDureeMs) {
  lua_State* L = lua_newstate(Alloue, this);
  if (L == nullptr) return;
  *static_cast<CMoteurCode**>(lua_getextraspace(L)) = this;
  lua_pushcfunction(L, nOuvre);
  if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
    lua_close(L);
    return;
  }
  m_L = L;
}

CMoteurCode::~CMoteurCode() {
  for (auto& [stCle, st] : m_mapTraitements)
    if (st.pclCompile != nullptr) st.pclCompile->Release();
  for (auto& [sNom, pcl] : m_mapProcedures) pcl->Release();
  Ferme();
}

void CMoteurCode::Ferme() {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  m_fnFonctionsHote = nullptr;
  lua_State* L = m_L;
  m_L = nullptr;
  if (L != nullptr) lua_close(L);
}

CProcedureCode* CMoteurCode::pclCompile(std::string_view sNom, std::string_view sSource, std::string& sErreur) {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  if (m_L == nullptr) {
    sErreur = "the host's language is not available";
    return nullptr;
  }
  const std::string sNomBloc = "=" + std::string(sNom);
  // text only: a binary chunk is code the interpreter would trust blindly
  if (luaL_loadbufferx(m_L, sSource.data(), sSource.size(), sNomBloc.c_str(), "t") != LUA_OK) {
    const char* p = lua_tostring(m_L, -1);
    sErreur = p != nullptr ? p : "the code does not compile";
    lua_pop(m_L, 1);
    return nullptr;
  }
  // each run gives the chunk an environment of its own; until then, an empty one
  if (!bPousseEnvironnement(m_L)) {
    lua_pop(m_L, 1);
    sErreur = "not enough memory";
    return nullptr;
  }
  lua_setupvalue(m_L, -2, 1);
  const int nReference = luaL_ref(m_L, LUA_REGISTRYINDEX);
  if (nReference == LUA_REFNIL || nReference == LUA_NOREF) {
    sErreur = "not enough memory";
    return nullptr;
  }
  return new CProcedureCode(*this, std::string(sNom), nReference);
}

bool CMoteurCode::bExecute(CProcedureCode& clProcedure, const STContexteCode& stContexte, STValeurCode& stResultat,
                           std::string& sErreur) {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  stResultat = STValeurCode{};
  if (m_L == nullptr) {
    sErreur = "the host's language is not available";
    return false;
  }
  // a nested run (code that prints a report whose code runs) has a budget and a time of its own
  const STContexteCode* pstPrecedent = m_pstContexte;
  const uint64_t nInstructionsPrecedentes = m_nInstructions;
  const uint64_t nDepuisHorlogePrecedent = m_nDepuisHorloge;
  const auto tLimitePrecedente = m_tLimite;
  const int nBase = lua_gettop(m_L);
  // the chunk, its environment before (a run that encloses this one may be using it), and its
  // environment for this run
  lua_rawgeti(m_L, LUA_REGISTRYINDEX, clProcedure.m_nReference);
  lua_getupvalue(m_L, -1, 1);
  if (!bPousseEnvironnement(m_L)) {
    lua_settop(m_L, nBase);
    sErreur = "not enough memory";
    return false;
  }
  m_pstContexte = &stContexte;
  m_nInstructions = 0;
  m_nDepuisHorloge = 0;
  m_tLimite = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nDureeMs);
  ++m_nExecutions;
  lua_pushvalue(m_L, -1);
  lua_setupvalue(m_L, nBase + 1, 1);
  lua_pushvalue(m_L, nBase + 1);
  m_nPasCrochet = kPasBudget;
  lua_sethook(m_L, CompteInstructions, LUA_MASKCOUNT, kPasBudget);
  const bool bSucces = lua_pcall(m_L, 0, 1, 0) == LUA_OK;
  --m_nExecutions;
  m_eArret = EArret::AUCUN;
  m_nPasCrochet = kPasBudget;
  lua_sethook(m_L, CompteInstructions, LUA_MASKCOUNT, kPasBudget);
  if (bSucces) {
    LitValeur(m_L, -1, stResultat);
  } else {
    const char* p = lua_tostring(m_L, -1);
    sErreur = p != nullptr ? p : "the code failed";
  }
  lua_pop(m_L, 1);
  VideEnvironnement(m_L, nBase + 3);
  lua_pushvalue(m_L, nBase + 2);
  lua_setupvalue(m_L, nBase + 1, 1);
  lua_settop(m_L, nBase);
  m_pstContexte = pstPrecedent;
  m_nInstructions = nInstructionsPrecedentes;
  m_nDepuisHorloge = nDepuisHorlogePrecedent;
  m_tLimite = tLimitePrecedente;
  return bSucces;
}

bool CMoteurCode::bAppelleFonction(uint32_t nModule, uint32_t nFonction, uint32_t nSyntaxe,
                                   const std::vector<STValeurCode>& tabArguments, STValeurCode& stResultat,
                                   std::string& sRefus) {
  stResultat = STValeurCode{};
  if (!m_fnFonctionsHote) {
    sRefus = "the host has no functions";
    return false;
  }
  // the time the host's function takes is not the code's (its own runs have their own)
  const auto tAvant = std::chrono::steady_clock::now();
  const bool b = m_fnFonctionsHote(nModule, nFonction, nSyntaxe, tabArguments, stResultat, sRefus);
  m_tLimite += std::chrono::steady_clock::now() - tAvant;
  return b;
}

void CMoteurCode::SetVariable(std::string_view sNom, const STValeurCode& stValeur) {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  if (m_L == nullptr) return;
  lua_getfield(m_L, LUA_REGISTRYINDEX, kCleVariables);
  lua_pushlstring(m_L, sNom.data(), sNom.size());
  PousseValeur(m_L, stValeur);
  lua_rawset(m_L, -3);
  lua_pop(m_L, 1);
}

bool CMoteurCode::bLitVariable(std::string_view sNom, STValeurCode& stSortie) {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  if (m_L == nullptr) return false;
  lua_getfield(m_L, LUA_REGISTRYINDEX, kCleVariables);
  lua_pushlstring(m_L, sNom.data(), sNom.size());
  const bool bTrouve = lua_rawget(m_L, -2) != LUA_TNIL;
  if (bTrouve) LitValeur(m_L, -1, stSortie);
  lua_pop(m_L, 2);
  return bTrouve;
}

void CMoteurCode::EnregistreTraitement(uint64_t nIdCode, uint32_t nTraitement, std::string sSource) {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  STTraitement& st = m_mapTraitements[{nIdCode, nTraitement}];
  if (st.pclCompile != nullptr) st.pclCompile->Release();
  st = STTraitement{std::move(sSource), nullptr};
}

bool CMoteurCode::bATraitement(uint64_t nIdCode, uint32_t nTraitement) const {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  return m_mapTraitements.count({nIdCode, nTraitement}) != 0;
}

CProcedureCode* CMoteurCode::pclTraitement(uint64_t nIdCode, uint32_t nTraitement, std::string& sErreur) {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  const auto it = m_mapTraitements.find({nIdCode, nTraitement});
  if (it == m_mapTraitements.end()) {
    sErreur = "no code for the process";
    return nullptr;
  }
  STTraitement& st = it->second;
  if (st.pclCompile == nullptr) {
    char szNom[64];
    std::snprintf(szNom, sizeof szNom, "code %llx, process %x", static_cast<unsigned long long>(nIdCode), nTraitement);
    st.pclCompile = pclCompile(szNom, st.sSource, sErreur);
    if (st.pclCompile == nullptr) return nullptr;
  }
  st.pclCompile->AddRef();
  return st.pclCompile;
}

void CMoteurCode::GardeProcedure(const std::string& sNom, CProcedureCode* pclProcedure) {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  CProcedureCode*& pcl = m_mapProcedures[sNom];
  if (pcl != nullptr) pcl->Release();
  pcl = pclProcedure;
}

CProcedureCode* CMoteurCode::pclGetProcedure(const std::string& sNom) {
  const std::lock_guard<std::recursive_mutex> verrou(m_verrou);
  const auto it = m_mapProcedures.find(sNom);
  if (it == m_mapProcedures.end() || it->second == nullptr) return nullptr;
  it->second->AddRef();
  return it->second;
}

}  // namespace klvm
