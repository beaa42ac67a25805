/*
 * Implements language values held in memory, their elements and the walks over them. A value owns
 * its elements and, according to its kind, hands out a CParcours through one of its getters; that
 * walk gives out elements with a reference added, and bLitItem turns a member of an element into a
 * host value. Every object here counts its own references and deletes itself at zero. A walk also
 * holds its value, so the value outlives the walks still in use.
 */
#include "platform/vm/lib/values/CValeurLangageVM.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/vm/lib/values/ValeurHote.h"

namespace klvm {
namespace {

// Only a to z change, so accented letters still differ by case.
std::u16string sMajuscules(std::u16string s) {
  for (auto& c : s)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return s;
}

// Copies the alternative held into the value's zone and sets the matching type code. An empty
// variant succeeds and leaves the value as just cleared; an alternative not listed here is
// refused.
bool bVersHote(const CValeurVM& x, STValeurHote* pst) {
  *pst = STValeurHote{};
  if (const bool* pb = std::get_if<bool>(&x)) {
    pst->wType = TYPE_BOOL;
    std::memcpy(pst->abZone, pb, sizeof *pb);
  } else if (const int32_t* pn = std::get_if<int32_t>(&x)) {
    pst->wType = TYPE_I4;
    std::memcpy(pst->abZone, pn, sizeof *pn);
  } else if (const double* pd = std::get_if<double>(&x)) {
    pst->wType = TYPE_R8;
    std::memcpy(pst->abZone, pd, sizeof *pd);
  } else if (const std::u16string* ps = std::get_if<std::u16string>(&x)) {
    pst->wType = TYPE_DSTRW;
    // Writing a text can fail, unlike the plain copies above, so its result code decides.
    return !VALEUR_bEchec(VALEUR_nEcritTexte(*ps, pst->abZone, TYPE_DSTRW));
  } else if (!std::holds_alternative<std::monostate>(x)) {
    return false;
  }
  return true;
}

// The walks over the value's elements; each holds the value and counts itself.
class CParcours : public IObjetEnumerateurDouble, public ICollectionLangage {
 public:
  CParcours(CValeurLangageVM* pclValeur, const std::vector<CElementLangageVM*>& tab, std::shared_ptr<int> pnVivants)
      : m_pclValeur(pclValeur), m_tab(tab), m_pnVivants(std::move(pnVivants)) {
    // m_tab refers to the value's own vector, so this reference is what keeps the vector alive
    // during the walk.
    m_pclValeur->AddRef();
    ++*m_pnVivants;
  }
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    if (--m_nCompte != 0) return m_nCompte;
    --*m_pnVivants;
    // This may destroy the value and with it the vector behind m_tab, so no element may be touched
    // afterwards.
    m_pclValeur->Release();
    delete this;
    return 0;
  }
  IObjetBase* pclGetObjetBase() override { return nullptr; }
  // the enumerator
  int nPremier(IElementLangage** pp, void*, CXError*) override { return nA(0, pp); }
  // Once the walk has left the elements, m_n is -1 and stepping stays outside until nPremier or
  // nDernier sets a position again. Without the test, nSuivant would restart at element 0.
  int nSuivant(IElementLangage** pp, void*, CXError*) override { return m_n < 0 ? ENUM_HORS : nA(m_n + 1, pp); }
  int nDernier(IElementLangage** pp, void*, CXError*) override { return nA(int(m_tab.size()) - 1, pp); }
  int nPrecedent(IElementLangage** pp, void*, CXError*) override { return m_n < 0 ? ENUM_HORS : nA(m_n - 1, pp); }
  int nCourant(IElementLangage** pp, void*, CXError*) override { return nA(m_n, pp); }
  // the collections
  int nGetNombre() override { return int(m_tab.size()); }
  IElementLangage* pclGetElement(int i) override { return pclA(i); }
  IElementLangage* pclGetElementCle(int i) override { return pclA(i); }

 private:
  virtual ~CParcours() = default;
  IElementLangage* pclA(int i) {
    if (i < 0 || size_t(i) >= m_tab.size() || m_tab[size_t(i)] == nullptr) return nullptr;
    m_tab[size_t(i)]->AddRef();
    return m_tab[size_t(i)];
  }
  int nA(int i, IElementLangage** pp) {
    *pp = nullptr;
    // Leaving by either end forgets the position: with 3 elements, nSuivant from index 2 asks for
    // 3, sets m_n to -1 and returns ENUM_HORS.
    if (i < 0 || size_t(i) >= m_tab.size()) {
      m_n = -1;
      return ENUM_HORS;
    }
    // A null element still becomes the current position and reports ENUM_NUL, so the walk can step
    // past it.
    m_n = i;
    *pp = pclA(i);
    return *pp != nullptr ? ENUM_ELEMENT : ENUM_NUL;
  }
  uint32_t m_nCompte = 1;
  CValeurLangageVM* m_pclValeur;
  const std::vector<CElementLangageVM*>& m_tab;
  std::shared_ptr<int> m_pnVivants;
  int m_n = -1;
};

}  // namespace

CElementLangageVM* CElementLangageVM::pclEnregistrement(std::map<std::u16string, CValeurVM> mapMembres) {
  auto* pcl = new CElementLangageVM;
  pcl->m_bEnregistrement = true;
  // Names that differ only by case fall on one key and emplace keeps the first: of u"NOM" and
  // u"nom", the map yields u"NOM" first, so its value stays.
  for (auto& [s, x] : mapMembres) pcl->m_mapMembres.emplace(sMajuscules(s), std::move(x));
  return pcl;
}

CElementLangageVM* CElementLangageVM::pclValeur(CValeurVM xValeur) {
  auto* pcl = new CElementLangageVM;
  pcl->m_xValeur = std::move(xValeur);
  return pcl;
}

uint32_t CElementLangageVM::Release() {
  if (--m_nCompte != 0) return m_nCompte;
  delete this;
  return 0;
}

BOOL CElementLangageVM::bLitItem(const WCHAR* pszNomValeur, const WCHAR* pszChemin, STValeurHote* pstValeur) {
  const std::u16string sValeur = sMajuscules(pszNomValeur != nullptr ? pszNomValeur : u"");
  // With the name u"Client", the path u"client.nom" becomes u"NOM" and the path u"client" becomes
  // empty. u"CLIENTS.NOM" stays whole, since no dot follows the name.
  std::u16string sChemin = sMajuscules(pszChemin != nullptr ? pszChemin : u"");
  // the path names the value, then the member
  if (!sValeur.empty() && sChemin.rfind(sValeur, 0) == 0 &&
      (sChemin.size() == sValeur.size() || sChemin[sValeur.size()] == u'.'))
    sChemin.erase(0, std::min(sChemin.size(), sValeur.size() + 1));
  // An empty path means the element itself, which only a plain value can answer; a record needs a
  // member name.
  if (sChemin.empty()) return !m_bEnregistrement && bVersHote(m_xValeur, pstValeur);
  const auto it = m_mapMembres.find(sChemin);
  return it != m_mapMembres.end() && bVersHote(it->second, pstValeur);
}

CValeurLangageVM::CValeurLangageVM(eGENRE eGenre, std::vector<CElementLangageVM*> tabElements,
                                   std::vector<std::u16string> tabCles)
    : m_eGenre(eGenre), m_tabElements(std::move(tabElements)) {
  // Elements stay in the order given unless the value is keyed and has exactly one key per
  // element.
  if (eGenre != eGENRE::CLES || tabCles.size() != m_tabElements.size()) return;
  std::vector<size_t> tab(m_tabElements.size());
  std::iota(tab.begin(), tab.end(), size_t(0));
  // Indices are sorted rather than elements, which keeps each key paired with its element: keys
  // {b, a} give the order {1, 0}. The stable sort leaves equal keys in the order received.
  std::stable_sort(tab.begin(), tab.end(), [&tabCles](size_t a, size_t b) { return tabCles[a] < tabCles[b]; });
  std::vector<CElementLangageVM*> tabTries;
  for (size_t i : tab) tabTries.push_back(m_tabElements[i]);
  m_tabElements = std::move(tabTries);
}

CValeurLangageVM::~CValeurLangageVM() {
  for (CElementLangageVM* pcl : m_tabElements)
    if (pcl != nullptr) pcl->Release();
}

uint32_t CValeurLangageVM::Release() {
  if (--m_nCompte != 0) return m_nCompte;
  delete this;
  return 0;
}

IObjetEnumerateurDouble* CValeurLangageVM::pclGetEnumerateurDouble() {
  return m_eGenre == eGENRE::ENUMERATEUR ? new CParcours(this, m_tabElements, m_pnVivants) : nullptr;
}

ICollectionLangage* CValeurLangageVM::pclGetCollection() {
  return m_eGenre == eGENRE::TABLEAU ? new CParcours(this, m_tabElements, m_pnVivants) : nullptr;
}

ICollectionLangage* CValeurLangageVM::pclGetCollectionCle() {
  return m_eGenre == eGENRE::CLES ? new CParcours(this, m_tabElements, m_pnVivants) : nullptr;
}

}  // namespace klvm
