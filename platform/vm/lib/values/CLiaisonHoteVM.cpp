/*
 * Binds to one member of the elements of a language value and reads it on demand. nLieEx tries the
 * name and path on the value's first element; on success it keeps both strings and a reference on
 * the value, and __bLit later applies these strings to whichever element the caller passes.
 * nAppelle16 returns the value read, while nAppelle14 gives it to a receiving object. Detache ends
 * the binding; it also runs before a new bind and on destruction.
 */
#include "platform/vm/lib/values/CLiaisonHoteVM.h"

#include "platform/vm/lib/values/ValeurHote.h"

namespace klvm {
namespace {

// Drops one leading colon, so u":CLIENT.NOM" gives u"CLIENT.NOM"; a null pointer gives an empty
// text.
std::u16string sSansDeuxPoints(const WCHAR* psz) {
  if (psz == nullptr) return {};
  return psz[0] == u':' ? psz + 1 : psz;
}

// The value's first element (one reference for the caller), null when it has none; false when
// the host cannot walk the value.
bool bPremierElement(IValeurLangage* pclValeur, IElementLangage** ppElement) {
  *ppElement = nullptr;
  ICollectionLangage* pclCollection = pclValeur->pclGetCollection();
  if (pclCollection == nullptr) pclCollection = pclValeur->pclGetCollectionCle();
  if (ICollectionLangage* pcl = pclCollection) {
    if (pcl->nGetNombre() > 0) *ppElement = pcl->pclGetElement(0);
    pcl->Release();
    return true;
  }
  // Enumerators are tried only when neither collection exists; whichever walk is found holds a
  // reference that must be released before returning.
  IObjetEnumerateurDouble* pcl = pclValeur->pclGetEnumerateurDouble();
  if (pcl == nullptr) pcl = pclValeur->pclGetEnumerateurDoubleID();
  if (pcl == nullptr) return false;
  // Any code but ENUM_ELEMENT counts as no element, so a pointer filled in all the same is
  // released here and the caller sees null.
  if (pcl->nPremier(ppElement, nullptr, nullptr) != ENUM_ELEMENT && *ppElement != nullptr) {
    (*ppElement)->Release();
    *ppElement = nullptr;
  }
  pcl->Release();
  return true;
}

}  // namespace

void* CLiaisonHoteVM::pclCree(void*, void*) { return static_cast<ILiaisonHote*>(new CLiaisonHoteVM); }

CLiaisonHoteVM::~CLiaisonHoteVM() { Detache(0); }

uint32_t CLiaisonHoteVM::Release() {
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

int CLiaisonHoteVM::nLie(const WCHAR*, uintptr_t*, CXError*) {
  Detache(0);
  return 0;
}

int CLiaisonHoteVM::nLieEx(void* pValeur, const WCHAR* pszNom, const WCHAR* pszChemin, uintptr_t* pnContexte,
                           CXError*) {
  // Detaching before the checks means that a failed bind leaves the object unbound instead of
  // still on its former value.
  Detache(0);
  auto* pclValeur = static_cast<IValeurLangage*>(pValeur);
  if (pclValeur == nullptr) return 0;
  IElementLangage* pclPremier = nullptr;
  if (!bPremierElement(pclValeur, &pclPremier)) return 0;
  m_sNom = sSansDeuxPoints(pszNom);
  m_sChemin = sSansDeuxPoints(pszChemin);
  bool bLie = true;
  if (pclPremier != nullptr) {
    STValeurHote st;
    bLie = pclPremier->bLitItem(m_sNom.c_str(), m_sChemin.c_str(), &st) != FALSE;
    // Only the success of this trial read matters, so what it produced is freed at once.
    if (bLie) VALEUR_Libere(st.abZone, st.wType & 0xFF);
    pclPremier->Release();
  }
  if (!bLie) return 0;
  pclValeur->AddRef();
  m_pclValeur = pclValeur;
  if (pnContexte != nullptr) *pnContexte = 1;
  return 1;
}

void CLiaisonHoteVM::Detache(uintptr_t) {
  if (m_pclValeur != nullptr) m_pclValeur->Release();
  m_pclValeur = nullptr;
  m_sNom.clear();
  m_sChemin.clear();
}

bool CLiaisonHoteVM::__bLit(IElementLangage* pclElement, STValeurHote* pstValeur) const {
  *pstValeur = STValeurHote{};
  return m_pclValeur != nullptr && pclElement != nullptr &&
         pclElement->bLitItem(m_sNom.c_str(), m_sChemin.c_str(), pstValeur) != FALSE;
}

// Bound to no variable (nLie binds none), there is no value of its own to read.
int CLiaisonHoteVM::nLitValeur(STValeurHote*, uintptr_t) { return 0; }

int CLiaisonHoteVM::nAppelle15(STValeurHote*, CXError*, uintptr_t) { return 0; }

int CLiaisonHoteVM::nAppelle16(void* pElement, STValeurHote* pstValeur, CXError*, uintptr_t) {
  return pstValeur != nullptr && __bLit(static_cast<IElementLangage*>(pElement), pstValeur) ? 1 : 0;
}

int CLiaisonHoteVM::nAppelle14(void* pElement, IRecepteurValeurHote* pclObjet, CXError*, uintptr_t) {
  STValeurHote st;
  if (pclObjet == nullptr || !__bLit(static_cast<IElementLangage*>(pElement), &st)) return 0;
  // Once accepted, the texts belong to the receiver, so freeing them here too would free them
  // twice.
  if (pclObjet->bRecoitValeur(&st)) return 1;
  VALEUR_Libere(st.abZone, st.wType & 0xFF);  // refused: the texts are still the host's
  return 0;
}

}  // namespace klvm
