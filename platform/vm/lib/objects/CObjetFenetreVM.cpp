/*
 * Keeps a process-wide register that turns numeric handles into live window objects, and converts
 * values into the host's value record. An object enters the register when its base is constructed
 * and leaves it when that base is destroyed. Lookups by handle take the same lock, then either
 * read a property through the object or hand the object out with a reference added. A control
 * answers a property read by passing its stored value to the shared conversion.
 */
#include "platform/vm/lib/objects/CObjetFenetreVM.h"

#include <cstring>
#include <mutex>
#include <string>

#include "platform/vm/lib/values/ValeurHote.h"

namespace klvm {

namespace {

// Each entry keeps two pointers to one object: the interface handed to callers and the base that
// reads properties. The mutex is recursive because a property read runs with it held and may come
// back to the register on the same thread.
struct STRegistre {
  std::recursive_mutex verrou;
  std::map<uintptr_t, std::pair<IObjetFenetreHote*, CProprietesFenetreVM*>> mapObjets;
  uintptr_t nDernier = 0;
};

STRegistre& Registre() {
  static STRegistre st;
  return st;
}

constexpr int PROP_VALEUR = 1, PROP_TYPE = 2, PROP_TEXTE_AFFICHE = 46;

}  // namespace

CProprietesFenetreVM::CProprietesFenetreVM(IObjetFenetreHote* pclObjet) {
  STRegistre& st = Registre();
  std::lock_guard<std::recursive_mutex> garde(st.verrou);
  // Incremented before use, so the first object gets 1 and the next 2; a destroyed object's number
  // is not given to the next one.
  m_nPoignee = ++st.nDernier;
  st.mapObjets[m_nPoignee] = {pclObjet, this};
}

CProprietesFenetreVM::~CProprietesFenetreVM() {
  STRegistre& st = Registre();
  std::lock_guard<std::recursive_mutex> garde(st.verrou);
  st.mapObjets.erase(m_nPoignee);
}

BOOL FENETRE_bLitPropriete(uintptr_t hObjet, int nPropriete, STValeurHote* pstValeur) {
  STRegistre& st = Registre();
  std::lock_guard<std::recursive_mutex> garde(st.verrou);
  const auto it = st.mapObjets.find(hObjet);
  if (it == st.mapObjets.end() || pstValeur == nullptr) return FALSE;
  *pstValeur = STValeurHote{};
  return it->second.second->bLitPropriete(nPropriete, pstValeur);
}

IObjetFenetreHote* FENETRE_pclObjet(uintptr_t hObjet) {
  STRegistre& st = Registre();
  std::lock_guard<std::recursive_mutex> garde(st.verrou);
  const auto it = st.mapObjets.find(hObjet);
  if (it == st.mapObjets.end()) return nullptr;
  it->second.first->AddRef();
  return it->second.first;
}

BOOL FENETRE_bEcritValeur(const CValeurVM& x, bool bTexte, STValeurHote* pstValeur) {
  *pstValeur = STValeurHote{};
  if (!bTexte) {
    if (const bool* pb = std::get_if<bool>(&x)) {
      pstValeur->wType = TYPE_BOOL;
      pstValeur->abZone[0] = *pb ? 1 : 0;
      return TRUE;
    }
    if (const int32_t* pn = std::get_if<int32_t>(&x)) {
      pstValeur->wType = TYPE_I4;
      std::memcpy(pstValeur->abZone, pn, sizeof *pn);
      return TRUE;
    }
    if (const double* pd = std::get_if<double>(&x)) {
      pstValeur->wType = TYPE_R8;
      std::memcpy(pstValeur->abZone, pd, sizeof *pd);
      return TRUE;
    }
    if (const std::string* ps = std::get_if<std::string>(&x)) {
      pstValeur->wType = TYPE_BIN;
      // The zone receives the pointer to the created byte string, not the bytes themselves.
      void* p = CHAINE::pCree(ps->data(), uint32_t(ps->size()));
      std::memcpy(pstValeur->abZone, &p, sizeof p);
      return TRUE;
    }
  }
  // UTF-16 text arrives here even when bTexte is false, having no branch above.
  std::u16string sTexte;
  if (const std::u16string* ps = std::get_if<std::u16string>(&x)) {
    sTexte = *ps;
  } else if (const int32_t* pn = std::get_if<int32_t>(&x)) {
    const std::string s = std::to_string(*pn);
    // Digits and the minus sign are ASCII, so widening char by char is enough: 42 becomes u"42".
    sTexte.assign(s.begin(), s.end());
  } else if (const bool* pb = std::get_if<bool>(&x)) {
    sTexte = *pb ? u"1" : u"0";
  }
  pstValeur->wType = TYPE_DSTRW;
  return !VALEUR_bEchec(VALEUR_nEcritTexte(sTexte, pstValeur->abZone, TYPE_DSTRW));
}

uint32_t CControleVM::Release() {
  // The count is kept in a local because the member is gone after the delete.
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

BOOL CControleVM::bLitPropriete(int nPropriete, STValeurHote* pstValeur) {
  if (nPropriete == PROP_VALEUR) return FENETRE_bEcritValeur(xValeur, false, pstValeur);
  if (nPropriete == PROP_TEXTE_AFFICHE)
    return sTexte.empty() ? FENETRE_bEcritValeur(xValeur, true, pstValeur) : FENETRE_bEcritValeur(sTexte, true, pstValeur);
  // Properties 1 and 46 were answered above, so table entries under those numbers are not
  // consulted; an entry for 2 replaces the default 0 below.
  const auto it = mapProprietes.find(nPropriete);
  if (it != mapProprietes.end()) return FENETRE_bEcritValeur(it->second, false, pstValeur);
  // a control read as a column holds a value
  return nPropriete == PROP_TYPE && FENETRE_bEcritValeur(int32_t(0), false, pstValeur);
}

}  // namespace klvm
