// The language's text patterns (find, match, gmatch, gsub) for the host's code. The language's
// own matcher backtracks inside one call with no way to stop it, so that one pattern over a long
// text can run for hours; this one works the same patterns the same way but charges its steps
// to the run in progress, which stops it at the run's budget or time.
#pragma once
#include <cstddef>
#include <cstdint>

struct lua_State;

namespace klvm {

class CMotifCode {
 public:
  // What a step costs the run: called now and then with the steps done since, it raises the
  // language's error to stop the run.
  using PFN_Consomme = void (*)(lua_State* L, uint64_t nPas);

  // Puts find, match, gmatch and gsub in the table at the index (the language's string table).
  static void Installe(lua_State* L, int nIndexTable, PFN_Consomme pfnConsomme);

 private:
  static constexpr int kCapturesMax = 32;
  struct STCapture {
    const char* p;
    ptrdiff_t n;  // its length, or one of the marks below
  };

  CMotifCode(lua_State* L, const char* pSource, size_t nSource, const char* pMotif, size_t nMotif);
  void Repart();
  void Compte();
  void Solde();
  const char* pFinClasse(const char* p);
  bool bUn(const char* s, const char* p, const char* pFin);
  const char* pEquilibre(const char* s, const char* p);
  const char* pPlusLong(const char* s, const char* p, const char* pFin);
  const char* pPlusCourt(const char* s, const char* p, const char* pFin);
  const char* pOuvreCapture(const char* s, const char* p, ptrdiff_t nGenre);
  const char* pFermeCapture(const char* s, const char* p);
  const char* pRepeteCapture(const char* s, int nChiffre);
  int nCaptureAFermer();
  int nCaptureCitee(int nChiffre);
  const char* pAccorde(const char* s, const char* p);
  ptrdiff_t nLitCapture(int i, const char* s, const char* e, const char** pp);
  void PousseCapture(int i, const char* s, const char* e);
  int nPousseCaptures(const char* s, const char* e);
  void AjouteRemplacement(void* pBuffer, const char* s, const char* e);
  bool bAjouteValeur(void* pBuffer, const char* s, const char* e, int nGenre);

  static int nTrouve(lua_State* L, bool bPosition);
  static int nFind(lua_State* L);
  static int nMatch(lua_State* L);
  static int nGmatch(lua_State* L);
  static int nGmatchSuivant(lua_State* L);
  static int nGsub(lua_State* L);
  static PFN_Consomme pfnConsommeDe(lua_State* L);

  lua_State* m_L;
  PFN_Consomme m_pfnConsomme = nullptr;
  const char* m_pDebutSource;
  const char* m_pFinSource;
  const char* m_pFinMotif;
  int m_nProfondeur = 0;  // the nesting still allowed
  int m_nNiveau = 0;      // captures open or closed
  uint32_t m_nPas = 0;    // steps not charged yet
  STCapture m_atabCaptures[kCapturesMax];
};

}  // namespace klvm
