// The stand-in host's binding object: it binds to a member of the elements of a language value
// (a path inside a value bound by name), reads that member of an element and fills a library
// object with it. The host has no language variables of its own that a name alone could bind to.
#pragma once
#include <atomic>
#include <string>

#include "platform/vm/api/ILiaisonHote.h"
#include "platform/vm/api/IValeurLangage.h"

namespace klvm {

class CLiaisonHoteVM final : public ILiaisonHote {
 public:
  // What the type service makes for a binding holder: a new binding object, one reference.
  static void* pclCree(void* pProprietaire, void* pArgument);

  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  int nLie(const WCHAR* pszNom, uintptr_t* pnContexte, CXError* pclErreur) override;
  // Binds to the path inside the value; a path the value's first element lacks does not bind (a
  // value without elements refuses no path), nor does a value the host cannot walk.
  int nLieEx(void* pValeur, const WCHAR* pszNom, const WCHAR* pszChemin, uintptr_t* pnContexte,
             CXError* pclErreur) override;
  void Detache(uintptr_t nArgument) override;
  int nLitValeur(STValeurHote* pstValeur, uintptr_t nArgument) override;
  int nAppelle14(void* pElement, IRecepteurValeurHote* pclObjet, CXError* pclErreur, uintptr_t nArgument) override;
  int nAppelle15(STValeurHote* pstValeur, CXError* pclErreur, uintptr_t nArgument) override;
  int nAppelle16(void* pElement, STValeurHote* pstValeur, CXError* pclErreur, uintptr_t nArgument) override;

 private:
  CLiaisonHoteVM() = default;
  ~CLiaisonHoteVM();
  // The bound member of the element; false when nothing is bound or the element lacks it.
  bool __bLit(IElementLangage* pclElement, STValeurHote* pstValeur) const;

  std::atomic<uint32_t> m_nCompte{1};
  IValeurLangage* m_pclValeur = nullptr;  // one reference while bound
  std::u16string m_sNom, m_sChemin;
};

}  // namespace klvm
