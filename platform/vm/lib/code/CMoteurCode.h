// The language of the host's code: reports' processes, filters, computed sort items and names
// run as Lua chunks in one sandboxed interpreter. The code sees the safe part of the language
// (no files, processes, modules, debug hooks or loading of code), the host's variables, and the
// names of the report it runs for; a run stops at an instruction budget or a time ceiling (the
// work inside the language's own functions counts) and the interpreter at a memory ceiling,
// each with a clear error. Every run starts from a clean environment: what it puts in its
// environment goes with it, the language's libraries cannot be changed and no finalizer can be
// set, so that nothing of one print's code runs in or changes the next.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/ValeursVM.h"

struct lua_Debug;
struct lua_State;
class IAccesCodeEtat;

namespace klvm {

class CMoteurCode;

// Texts between the library (UTF-16) and the language (UTF-8).
std::string CODE_sUtf8(std::u16string_view s);
std::u16string CODE_sUtf16(std::string_view s);

// A compiled piece of code (a chunk kept by the interpreter), counted: what the host hands the
// library as a procedure.
class CProcedureCode final : public IAddRefRelease {
 public:
  uint32_t AddRef() override;
  uint32_t Release() override;
  const std::string& sGetNom() const { return m_sNom; }

 private:
  friend class CMoteurCode;
  CProcedureCode(CMoteurCode& clMoteur, std::string sNom, int nReference)
      : m_clMoteur(clMoteur), m_sNom(std::move(sNom)), m_nReference(nReference) {}
  ~CProcedureCode() = default;
  CMoteurCode& m_clMoteur;
  std::string m_sNom;
  int m_nReference;  // the chunk's slot in the interpreter's registry
  uint32_t m_nCompte = 1;
};

// What a run of code reaches: the report's names through the library's access (none: only the
// host's variables), for the object the library named.
struct STContexteCode {
  IAccesCodeEtat* pclAcces = nullptr;
  void* pclObjet = nullptr;
};

// A value of the code as it leaves a run or a look-up: a number, a boolean or a text.
struct STValeurCode {
  uint16_t wType = TYPE_VIDE;  // TYPE_VIDE, TYPE_BOOL, TYPE_I4, TYPE_I8, TYPE_R8 or TYPE_PSTRW
  int64_t nEntier = 0;         // the boolean (0 or 1) or the integer
  double dReel = 0;
  std::u16string sTexte;
  // The host's layout of the value; a text points into sTexte, valid while this lives unchanged.
  STValeurHote stHote() const;
};

class CMoteurCode {
 public:
  static constexpr uint64_t kBudgetDefaut = 20'000'000;    // instructions of one run
  static constexpr size_t kMemoireDefaut = 64u << 20;      // bytes the interpreter may hold
  static constexpr uint32_t kDureeDefautMs = 10'000;       // the time of one run
  // The host's error id of code that does not compile or fails while it runs.
  static constexpr uint32_t ERREUR_CODE = 1040;

  // The time of one run in milliseconds: the setting KLPRINT_CODE_TIME_MS of the environment (a
  // decimal count), else the default.
  static uint32_t nDureeReglee();

  explicit CMoteurCode(uint64_t nBudget = kBudgetDefaut, size_t nMemoireMax = kMemoireDefaut,
                       uint32_t nDureeMs = nDureeReglee());
  ~CMoteurCode();
  // Closes the interpreter: no code runs after this (a run then fails), and what it held is let go.
  void Ferme();
  // Charges work done inside the language's own functions to the run in progress; past the
  // budget or the time it raises the language's error that ends the run.
  static void Consomme(lua_State* L, uint64_t nPas);
  CMoteurCode(const CMoteurCode&) = delete;
  CMoteurCode& operator=(const CMoteurCode&) = delete;

  bool bPret() const { return m_L != nullptr; }
  // Compiles source text (never a binary chunk) under the name, which the errors cite; one
  // reference for the caller, or null with the error.
  CProcedureCode* pclCompile(std::string_view sNom, std::string_view sSource, std::string& sErreur);
  // Runs the code for the context, in an environment of its own: its first returned value (the
  // empty value without one) goes to stResultat. False with the error (its place in the code)
  // when it fails or is stopped.
  bool bExecute(CProcedureCode& clProcedure, const STContexteCode& stContexte, STValeurCode& stResultat,
                std::string& sErreur);

  // The host's variables, which the code reads and writes by name before the report's names.
  void SetVariable(std::string_view sNom, const STValeurCode& stValeur);
  bool bLitVariable(std::string_view sNom, STValeurCode& stSortie);

  // --- the code of report objects' processes, by code identifier and process -----------------------
  void EnregistreTraitement(uint64_t nIdCode, uint32_t nTraitement, std::string sSource);
  bool bATraitement(uint64_t nIdCode, uint32_t nTraitement) const;
  // The process's compiled code (compiled on first use), one reference for the caller; null
  // with the error when there is none or it does not compile.
  CProcedureCode* pclTraitement(uint64_t nIdCode, uint32_t nTraitement, std::string& sErreur);

  // --- procedures compiled by name (sort expressions) ----------------------------------------------
  void GardeProcedure(const std::string& sNom, CProcedureCode* pclProcedure);  // takes one reference
  CProcedureCode* pclGetProcedure(const std::string& sNom);  // one reference for the caller, or null

  // --- the host's functions ------------------------------------------------------------------------
  // How the code calls a function of a component (module, function, syntax, arguments): true
  // with its first result (empty without one), false with the host's refusal.
  using FnFonctionHote = std::function<bool(uint32_t nModule, uint32_t nFonction, uint32_t nSyntaxe,
                                            const std::vector<STValeurCode>& tabArguments, STValeurCode& stResultat,
                                            std::string& sRefus)>;
  void SetFonctionsHote(FnFonctionHote fn) { m_fnFonctionsHote = std::move(fn); }
  bool bAppelleFonction(uint32_t nModule, uint32_t nFonction, uint32_t nSyntaxe,
                        const std::vector<STValeurCode>& tabArguments, STValeurCode& stResultat, std::string& sRefus);

  uint64_t nGetBudget() const { return m_nBudget; }
  // The context of the run in progress (null between runs).
  const STContexteCode* pstGetContexte() const { return m_pstContexte; }

 private:
  friend class CProcedureCode;
  struct STTraitement {
    std::string sSource;
    CProcedureCode* pclCompile = nullptr;
  };
  static void* Alloue(void* pUtilisateur, void* pAncien, size_t nAncien, size_t nNouveau);
  static void CompteInstructions(lua_State* L, lua_Debug* pstDebug);
  // Raises the error of the stop, which every later step of the run raises again.
  [[noreturn]] void __Arrete(lua_State* L);
  void __ChargeAllocation(size_t nOctets);
  void __Libere(CProcedureCode* pclProcedure);
  // Why the run in progress was stopped (nothing, the budget, the time).
  enum class EArret { AUCUN, BUDGET, DUREE };
  friend bool CODE_bArrete(lua_State* L);

  // the interpreter is re-entered when code of one report prints another
  mutable std::recursive_mutex m_verrou;
  lua_State* m_L = nullptr;
  uint64_t m_nBudget;
  uint64_t m_nInstructions = 0;
  uint64_t m_nDepuisHorloge = 0;  // steps since the clock was last read
  int m_nPasCrochet = 0;          // the steps between two calls of the budget's hook
  int m_nExecutions = 0;          // runs in progress (nested when code prints a report)
  EArret m_eArret = EArret::AUCUN;
  std::chrono::steady_clock::time_point m_tLimite;
  size_t m_nMemoire = 0;
  size_t m_nMemoireMax;
  uint32_t m_nDureeMs;
  const STContexteCode* m_pstContexte = nullptr;
  std::map<std::pair<uint64_t, uint32_t>, STTraitement> m_mapTraitements;
  std::map<std::string, CProcedureCode*> m_mapProcedures;
  FnFonctionHote m_fnFonctionsHote;
};

}  // namespace klvm
