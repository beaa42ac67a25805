/*
 * Stores a style value and finds its effective value through an optional resolver. Both lookups
 * start from __pclEntree, whose entry comes with a reference to give back: nResout releases it at
 * once, pResout leaves that to the returned holder. Without an entry, the record's own value is
 * used.
 */
#include "outputs/styles/STValeurStyle.h"

void STValeurStyle::Init(DWORD nValeurInitiale) {
  // Set directly, because vSetObjet would read, and might release, a pointer not yet initialised.
  pclResolveur = nullptr;
  nValeur = nValeurInitiale;
  nIdentifiant = IDENTIFIANT_AUCUN;
  nComplement = 0xFFFFFFFF;
  nPourcentage = 100;
}

void STValeurStyle::Copie(const STValeurStyle& stAutre) {
  if (&stAutre == this) return;
  vSetObjet(stAutre.pclResolveur);
  nValeur = stAutre.nValeur;
  nIdentifiant = stAutre.nIdentifiant;
  nComplement = stAutre.nComplement;
  nPourcentage = stAutre.nPourcentage;
}

BOOL STValeurStyle::bEgal(const STValeurStyle& stAutre) const {
  // Two records with identifier 7 and percentage 100 are equal even if their plain values differ.
  return nIdentifiant == stAutre.nIdentifiant && nPourcentage == stAutre.nPourcentage &&
         (nIdentifiant != IDENTIFIANT_AUCUN || nValeur == stAutre.nValeur);
}

void STValeurStyle::vSetValeur(DWORD nNouvelleValeur) {
  nValeur = nNouvelleValeur;
  // Without an identifier the resolver is no longer asked, even though it stays attached.
  nIdentifiant = IDENTIFIANT_AUCUN;
  nComplement = 0xFFFFFFFF;
}

void STValeurStyle::vSetObjet(IResolveurStyle* pclNouveau) {
  if (pclNouveau == pclResolveur) return;
  // the new reference is taken first, in case the old one is the last that keeps it alive
  if (pclNouveau != nullptr) pclNouveau->AddRef();
  IResolveurStyle* pclAncien = pclResolveur;
  pclResolveur = pclNouveau;
  if (pclAncien != nullptr) pclAncien->Release();
}

IStyleResolu* STValeurStyle::__pclEntree() const {
  if (pclResolveur == nullptr || nIdentifiant == IDENTIFIANT_AUCUN) return nullptr;
  return pclResolveur->pclGetStyle(nIdentifiant);
}

STValeurStyle::CValeurResolue STValeurStyle::pResout() const {
  IStyleResolu* pclEntree = __pclEntree();
  if (pclEntree != nullptr) {
    const DWORD* pnValeur = pclEntree->pnGetValeur(this);
    if (pnValeur != nullptr) return CValeurResolue(pclEntree, pnValeur);
    pclEntree->Release();
  }
  // This address lies inside the record, so the holder must not outlive it.
  return CValeurResolue(nullptr, &nValeur);
}

DWORD STValeurStyle::nResout() const {
  IStyleResolu* pclEntree = __pclEntree();
  if (pclEntree == nullptr) return nValeur;
  const DWORD nEffective = pclEntree->nGetValeur(this);
  pclEntree->Release();
  return nEffective;
}
