/*
 * Walks a language value in either direction, by whichever means the value offers. The constructor
 * settles on one walk for the object's lifetime, and callers use it through a single interface.
 * Over a collection, the moves set an index and nCourant checks it and fetches the element. The
 * destructor gives back the references obtained from the value.
 */
#include "report/sources/binding/CManipObjetEnumerateurDouble.h"

using CPourCollection = CManipObjetEnumerateurDouble::CPourCollection;

int CPourCollection::nPremier(IElementLangage** pp, void* pContexte, CXError* pclErreur) {
  m_nIndice = 0;
  return nCourant(pp, pContexte, pclErreur);
}

int CPourCollection::nSuivant(IElementLangage** pp, void* pContexte, CXError* pclErreur) {
  // Once out of range the walk stays there until nPremier or nDernier: stepping from -1 would
  // otherwise land on element 0.
  if (m_nIndice == -1) return ENUM_HORS;
  ++m_nIndice;
  return nCourant(pp, pContexte, pclErreur);
}

int CPourCollection::nDernier(IElementLangage** pp, void* pContexte, CXError* pclErreur) {
  const int n = m_pclCollection != nullptr ? m_pclCollection->nGetNombre() : 0;
  if (n < 1) {
    m_nIndice = -1;
    return ENUM_HORS;
  }
  m_nIndice = n - 1;
  return nCourant(pp, pContexte, pclErreur);
}

int CPourCollection::nPrecedent(IElementLangage** pp, void* pContexte, CXError* pclErreur) {
  if (m_nIndice == -1) return ENUM_HORS;
  --m_nIndice;
  return nCourant(pp, pContexte, pclErreur);
}

int CPourCollection::nCourant(IElementLangage** pp, void*, CXError*) {
  *pp = nullptr;
  const int n = m_pclCollection != nullptr ? m_pclCollection->nGetNombre() : 0;
  if (n > 0 && m_nIndice >= 0 && m_nIndice < n) {
    *pp = m_bCle ? m_pclCollection->pclGetElementCle(m_nIndice) : m_pclCollection->pclGetElement(m_nIndice);
    // A null element keeps the index, so the walk can still step past it; leaving the range is
    // what sets -1.
    return *pp != nullptr ? ENUM_ELEMENT : ENUM_NUL;
  }
  m_nIndice = -1;
  return ENUM_HORS;
}

CManipObjetEnumerateurDouble::CManipObjetEnumerateurDouble(IValeurLangage* pclValeur) {
  if (pclValeur == nullptr) return;
  // the value's own walks first; an enumerator by identifier walks the same way
  m_pclPropre = pclValeur->pclGetEnumerateurDouble();
  if (m_pclPropre == nullptr) m_pclPropre = pclValeur->pclGetEnumerateurDoubleID();
  if (m_pclPropre != nullptr) {
    m_pclEnumerateur = m_pclPropre;
    return;
  }
  bool bCle = false;
  ICollectionLangage* pclCollection = pclValeur->pclGetCollection();
  if (pclCollection == nullptr) {
    pclCollection = pclValeur->pclGetCollectionCle();
    bCle = true;
  }
  if (pclCollection == nullptr) return;
  m_clCollection.Initialise(pclCollection, bCle);
  m_pclEnumerateur = &m_clCollection;
}

CManipObjetEnumerateurDouble::~CManipObjetEnumerateurDouble() {
  // m_pclEnumerateur needs no release of its own: it is either m_pclPropre or the adaptor, whose
  // Release does nothing.
  if (m_pclPropre != nullptr) m_pclPropre->Release();
  if (m_clCollection.pclGetCollection() != nullptr) m_clCollection.pclGetCollection()->Release();
}
