// The stand-in host's window objects: each answers its numbered properties and is known to the
// object gateway by its handle while it lives; and the window's plain controls (an edit field,
// a check box), which hold one value.
#pragma once
#include <atomic>
#include <map>
#include <string>

#include "platform/vm/api/ITableHote.h"
#include "platform/vm/lib/call/CValeurVM.h"

namespace klvm {

class CProprietesFenetreVM {
 public:
  CProprietesFenetreVM(const CProprietesFenetreVM&) = delete;
  CProprietesFenetreVM& operator=(const CProprietesFenetreVM&) = delete;
  // FALSE when the object has no such property.
  virtual BOOL bLitPropriete(int nPropriete, STValeurHote* pstValeur) = 0;
  uintptr_t nGetPoigneeVM() const { return m_nPoignee; }

 protected:
  // Known to the gateway from here on, as the window object it is.
  explicit CProprietesFenetreVM(IObjetFenetreHote* pclObjet);
  virtual ~CProprietesFenetreVM();

 private:
  uintptr_t m_nPoignee;
};

// What the gateway asks by handle: a property, and the object (one reference), null when no
// object of that handle lives.
BOOL FENETRE_bLitPropriete(uintptr_t hObjet, int nPropriete, STValeurHote* pstValeur);
IObjetFenetreHote* FENETRE_pclObjet(uintptr_t hObjet);

// A value as the host hands it over: numbers and booleans as such, bytes as a binary value,
// and everything as text when the shown text is asked for.
BOOL FENETRE_bEcritValeur(const CValeurVM& xValeur, bool bTexte, STValeurHote* pstValeur);

// A control of the window: property 1 its value, 46 the text it shows (its value's text unless
// given), any other from its table.
class CControleVM final : public IObjetFenetreHote, public CProprietesFenetreVM {
 public:
  CControleVM(std::u16string sNomControle, CValeurVM xValeurControle, int nCategorieControle = 2)
      : CProprietesFenetreVM(this), sNom(std::move(sNomControle)), xValeur(std::move(xValeurControle)),
        nCategorie(nCategorieControle) {}
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  const WCHAR* pszGetNom() override { return sNom.c_str(); }
  int nGetCategorie() override { return nCategorie; }
  uintptr_t nGetPoignee() override { return nGetPoigneeVM(); }
  IObjetFenetreHote* pclGetInterne() override { return this; }
  BOOL bLitPropriete(int nPropriete, STValeurHote* pstValeur) override;

  std::u16string sNom;
  CValeurVM xValeur;
  int nCategorie;
  std::u16string sTexte;  // empty: the value's text
  std::map<int, CValeurVM> mapProprietes;

 private:
  ~CControleVM() override = default;
  std::atomic<uint32_t> m_nCompte{1};
};

}  // namespace klvm
