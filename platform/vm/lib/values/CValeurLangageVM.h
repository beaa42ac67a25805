// The stand-in host's language values that reports bind to: arrays (walked as indexed
// collections) and keyed collections of elements, each element a record of named members or a
// plain value; a value walked by its own two-way enumerator; and a value that offers no walk.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vm/api/IValeurLangage.h"
#include "platform/vm/lib/call/CValeurVM.h"

namespace klvm {

class CElementLangageVM final : public IElementLangage {
 public:
  // A record of members (names compared without regard to ASCII case), or a plain value.
  static CElementLangageVM* pclEnregistrement(std::map<std::u16string, CValeurVM> mapMembres);
  static CElementLangageVM* pclValeur(CValeurVM xValeur);

  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  BOOL bLitItem(const WCHAR* pszNomValeur, const WCHAR* pszChemin, STValeurHote* pstValeur) override;

 private:
  CElementLangageVM() = default;
  ~CElementLangageVM() = default;
  uint32_t m_nCompte = 1;
  bool m_bEnregistrement = false;
  std::map<std::u16string, CValeurVM> m_mapMembres;  // by upper-case name
  CValeurVM m_xValeur;
};

class CValeurLangageVM final : public IValeurLangage {
 public:
  enum class eGENRE { TABLEAU, CLES, ENUMERATEUR, AUCUN };
  // Takes the caller's references on the elements (null elements stay null); the keys of a keyed
  // collection order its elements.
  CValeurLangageVM(eGENRE eGenre, std::vector<CElementLangageVM*> tabElements, std::vector<std::u16string> tabCles = {});

  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  IObjetBase* pclGetObjetBase() override { return nullptr; }
  IObjetEnumerateurDouble* pclGetEnumerateurDouble() override;
  ICollectionLangage* pclGetCollection() override;
  ICollectionLangage* pclGetCollectionCle() override;

  size_t nGetNbElements() const { return m_tabElements.size(); }
  // The walks handed out and not given back yet.
  int nGetParcoursVivants() const { return *m_pnVivants; }

 private:
  ~CValeurLangageVM();
  uint32_t m_nCompte = 1;
  eGENRE m_eGenre;
  std::vector<CElementLangageVM*> m_tabElements;  // in the walk's order
  std::shared_ptr<int> m_pnVivants = std::make_shared<int>(0);
};

}  // namespace klvm
