/*
 * Maps int keys to reference-counted objects over a table of plain words, with the comparison and
 * hash functions set in the base constructor. The map holds one reference for each non-null
 * object: adding takes it, removing or emptying gives it back. A null object is accepted as a
 * value.
 */
#include "foundation/containers/CHashIntToPtr.h"

namespace {
int nCompareEntiers(CHashTableBounce::Mot a, CHashTableBounce::Mot b) {
  // signed 32-bit difference, computed without overflow
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
uint32_t nHacheEntier(CHashTableBounce::Mot a) { return static_cast<uint32_t>(a); }

IAddRefRelease* pclObjet(CHashTableBounce::Mot n) { return reinterpret_cast<IAddRefRelease*>(n); }
CHashTableBounce::Mot nMot(IAddRefRelease* pcl) { return reinterpret_cast<CHashTableBounce::Mot>(pcl); }
}  // namespace

CHashIntToPtrBase::CHashIntToPtrBase() : CHashTableBounce(7) {
  SetFonctionCompare(nCompareEntiers);
  SetFonctionHachage(nHacheEntier);
}

CHashIntToPtr::~CHashIntToPtr() { LibereTout(); }

BOOL CHashIntToPtr::bAjouteObjet(int nCle, IAddRefRelease* pcl) {
  if (pcl) pcl->AddRef();
  // The cast through uint32_t keeps a negative key from being sign-extended: -1 becomes
  // 0xFFFFFFFF, here and in the lookups.
  if (bAjoute(static_cast<Mot>(static_cast<uint32_t>(nCle)), nMot(pcl))) return TRUE;
  if (pcl) pcl->Release();  // not stored: the reference goes back
  return FALSE;
}

BOOL CHashIntToPtr::bSupprimeObjet(int nCle) {
  Mot nValeur = 0;
  if (!bSupprime(static_cast<Mot>(static_cast<uint32_t>(nCle)), &nValeur, nullptr)) return FALSE;
  if (nValeur) pclObjet(nValeur)->Release();
  return TRUE;
}

int CHashIntToPtr::nCherche(int nCle, IAddRefRelease** ppcl) const {
  Mot nValeur = 0, nTrouvee = 0;
  if (!bCherche(static_cast<Mot>(static_cast<uint32_t>(nCle)), &nValeur, &nTrouvee)) return -1;
  // Lent without an AddRef, so a caller that keeps the object must take its own reference.
  if (ppcl) *ppcl = pclObjet(nValeur);
  return static_cast<int>(static_cast<uint32_t>(nTrouvee));
}

void CHashIntToPtr::LibereTout() {
  uint32_t nPosition = 0;
  Mot nValeur = 0;
  while (bParcourt(&nPosition, TRUE, &nValeur, nullptr)) {
    if (nValeur) pclObjet(nValeur)->Release();
  }
}
