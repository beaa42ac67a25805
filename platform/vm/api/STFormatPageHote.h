// The page format that the PDF export pushes to the host's page object (IPageHTML::bSetFormatPage):
// 76 bytes of 32-bit words, all zero unless set. Each length comes with a word that says it was
// given; a record that gives only some of them leaves the others as they were.
#pragma once
#include <cstdint>

struct STFormatPageHote {
  static constexpr int32_t TAILLE = 76;
  static constexpr int32_t VERSION = 3;

  int32_t nTaille;                 // 0: 76
  int32_t nVersion;                // 4: 3
  int32_t bOrientationDonnee;      // 8
  int32_t bPaysage;                // 12
  int32_t bHauteurDonnee;          // 16
  int32_t nHauteur;                // 20: thousandths of a millimetre
  int32_t bLargeurDonnee;          // 24
  int32_t nLargeur;                // 28
  int32_t bMargeHautDonnee;        // 32
  int32_t nMargeHaut;              // 36
  int32_t bMargeBasDonnee;         // 40
  int32_t nMargeBas;               // 44
  int32_t bMargeGaucheDonnee;      // 48
  int32_t nMargeGauche;            // 52
  int32_t bMargeDroiteDonnee;      // 56
  int32_t nMargeDroite;            // 60
  int32_t bFormatPapierDonne;      // 64
  int32_t nFormatPapier;           // 68: DMPAPER numbering
  // 72: the printer name of the settings; the record keeps its 32-bit width, and no printer
  // name is handed over on this platform, so it stays 0.
  uint32_t nNomImprimante;
};
static_assert(sizeof(STFormatPageHote) == STFormatPageHote::TAILLE);
