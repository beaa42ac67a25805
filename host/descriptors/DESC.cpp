/*
 * Answers queries on a component descriptor with one machine word: a number as it is, a table as
 * its address. The caller must know from the query which of the two it has received. The
 * process-wide query goes through the same switch as the query on a single descriptor, with the
 * print module's descriptor as its subject. The host interface pointer is kept beside this and
 * plays no part in the answers.
 */
#include "host/descriptors/DESC.h"

#include "host/descriptors/Descripteurs.h"

namespace {

// Null until the first set. Each set replaces the pointer before it, and nothing here uses or
// frees it.
void* g_pInterfaceHoteDescripteurs = nullptr;

template <typename T>
uintptr_t nMot(const T* p) {
  // Hands out the address and not a copy, so what it points to must outlive every reader of the
  // answer.
  return reinterpret_cast<uintptr_t>(p);
}

// An entry of one of the three-text arrays; an index past them answers 0 rather than reading
// beyond the array.
uintptr_t nTexte(const WCHAR* const* ppszTextes, uint32_t nIndex) {
  // The index is unsigned, so a caller's -1 arrives as a very large number and is refused by the
  // same test.
  return ppszTextes != nullptr && nIndex < DESCRIPTEUR_NB_TEXTES ? nMot(ppszTextes[nIndex]) : 0;
}

}  // namespace

const STDescripteurComposante* DESC_pGetTete() { return &g_stDescripteurPrn; }

uintptr_t DESC_nInfoDescripteur(const STDescripteurComposante& d, uint32_t nRequete, uint32_t nIndex) {
  switch (nRequete) {
    case INFO_VERSION: return INFO_VERSION_DESCRIPTEURS;
    case INFO_MODULE: return d.nModule;
    case INFO_INFO2: return d.nInfo2;
    case INFO_INFO3: return d.nInfo3;
    // Only the two text queries use nIndex; the others ignore it.
    case INFO_TEXTE2: return nTexte(d.ppszTexte2, nIndex);
    case INFO_MATRICE_ACCES: return nMot(d.pMatriceAcces);
    case INFO_NB_GENRES: return d.nNbGenres;
    case INFO_CONSTANTES: return nMot(d.pConstantes);
    case INFO_NB_CONSTANTES: return d.nNbConstantes;
    case INFO_TABLE_RESERVEE: return nMot(d.pTableReservee);
    case INFO_NB_TABLE_RESERVEE: return d.nNbTableReservee;
    case INFO_TYPES: return nMot(d.ppTypes);
    case INFO_NB_TYPES: return d.nNbTypes;
    case INFO_TYPES_EXTERNES: return nMot(d.ppszTypesExternes);
    case INFO_NB_TYPES_EXTERNES: return d.nNbTypesExternes;
    case INFO_FONCTIONS: return nMot(d.pFonctions);
    case INFO_NB_FONCTIONS: return d.nNbFonctions;
    case INFO_PROPRIETES: return nMot(d.pProprietes);
    case INFO_NB_PROPRIETES: return d.nNbProprietes;
    case INFO_TYPES_GENRE: return nMot(d.ppTypesGenre);
    case INFO_NB_TYPES_GENRE: return d.nNbTypesGenre;
    case INFO_TEXTE1: return nTexte(d.ppszTexte1, nIndex);
    case INFO_NOMS_COMPACTES: return nMot(d.pNomsCompactes);
    case INFO_TAILLE_NOMS: return d.nTailleNoms;
    case INFO_INFO44: return d.nInfo44;
    case INFO_DESCRIPTEUR: return nMot(&d);
    // A null table or a zero count also gives 0, so this answer alone does not tell an unknown
    // query from an empty field.
    default: return 0;
  }
}

uintptr_t DESC_nInfoComposante(uint32_t nRequete, uint32_t nIndex) {
  return DESC_nInfoDescripteur(*DESC_pGetTete(), nRequete, nIndex);
}

// Null is stored like any other pointer, and the answer is TRUE whatever is given.
BOOL DESC_bSetInterfaceHote(void* pInterface) {
  g_pInterfaceHoteDescripteurs = pInterface;
  return TRUE;
}

void* DESC_pGetInterfaceHote() { return g_pInterfaceHoteDescripteurs; }
