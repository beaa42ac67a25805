/*
 * Fills a text-attribute record with defaults; both setters compare against the stored size, so
 * Init must run before them.
 */
#include "platform/vm/api/STAttributTexte.h"

#include <cstddef>

void STAttributTexte::Init(uint32_t nPremier, uint32_t nSecond) {
  nTaille = TAILLE;
  n04 = nSecond;
  n08 = nPremier;
  n12 = 1;
  n16 = 0;
  n20 = 1;
  n24 = 0;
  n28 = 0;
  nCouleur = g_nCouleurDefaut;
  n36 = 255;
  n40 = 0;
  n44 = 0;
  n48 = -1;
  n52 = 0;
  n56 = 0;
  nCodePage = -1;
  n64 = -1;
  n68 = 0;
}

void STAttributTexte::SetChamp44(uint32_t n) {
  // A 44-byte record ends just before this field: 44 > 44 fails and nothing is written.
  if (nTaille > offsetof(STAttributTexte, n44)) n44 = n;
}

void STAttributTexte::SetChamp60(int32_t nCodePageTexte) {
  if (nTaille > offsetof(STAttributTexte, nCodePage)) nCodePage = nCodePageTexte;
}
