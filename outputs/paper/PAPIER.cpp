/*
 * Translates between the library's paper numbers, Windows paper codes, sizes and parameter texts
 * by scanning one constant table. The lookups keep no state, so they need no set-up and no lock.
 * Each has its own answer for an unknown paper, and the size lookup's answer is also the number of
 * row 0, so callers must test the result that belongs to the function they use.
 */
#include "outputs/paper/PAPIER.h"

#include <cmath>

#include "foundation/strings/CTString.h"

// Row order matters because codes and sizes repeat: code 12 stands in rows 10 and 17, and 279400 x
// 431800 in rows 14 and 21. Moving a row can change which number a lookup returns.
const STFormatPapier PAPIER_tabFormats[PAPIER_NB_FORMATS] = {
    {0, 0, 0, 28911, u"FORMATPAPIER = DEFINIUTILISATEUR", 256},
    {1, 297000, 420000, 28912, u"FORMATPAPIER = A3", 8},
    {2, 210000, 297000, 28913, u"FORMATPAPIER = A4", 9},
    {3, 148000, 210000, 28914, u"FORMATPAPIER = A5", 11},
    {4, 104775, 241300, 28931, u"FORMATPAPIER = ENVELOPPE10", 20},
    {5, 176000, 250000, 28932, u"FORMATPAPIER = ENVELOPPEB5", 34},
    {6, 162000, 229000, 28933, u"FORMATPAPIER = ENVELOPPEC5", 28},
    {7, 110000, 220000, 28934, u"FORMATPAPIER = ENVELOPPEDL", 27},
    {8, 98425, 190500, 28935, u"FORMATPAPIER = ENVELOPPEMONARQUE", 37},
    {9, 184150, 266700, 28936, u"FORMATPAPIER = EXECUTIF", 7},
    {10, 257000, 364000, 28939, u"FORMATPAPIER = B4", 12},
    {11, 182000, 257000, 28940, u"FORMATPAPIER = B5", 13},
    {12, 215900, 355600, 28941, u"FORMATPAPIER = LEGAL", 5},
    {13, 215900, 279400, 28942, u"FORMATPAPIER = LETTRE", 1},
    {14, 279400, 431800, 28946, u"FORMATPAPIER = TABLOIDE", 3},
    {15, 431800, 279400, 28938, u"FORMATPAPIER = GRANDLIVRE", 4},
    {16, 139700, 215900, 28947, u"FORMATPAPIER = RELEVE", 6},
    {17, 250000, 354000, 28915, u"FORMATPAPIER = B4", 12},
    {18, 215900, 330200, 28937, u"FORMATPAPIER = FOLIO", 14},
    {19, 215000, 275000, 28945, u"FORMATPAPIER = QUARTO", 15},
    {20, 254000, 355600, 28943, u"FORMATPAPIER = 10X14", 16},
    {21, 279400, 431800, 28944, u"FORMATPAPIER = 11X17", 17},
    {22, 98425, 225425, 28922, u"FORMATPAPIER = ENVELOPPE9", 19},
    {23, 114300, 263525, 28919, u"FORMATPAPIER = ENVELOPPE11", 21},
    {24, 114300, 279400, 28920, u"FORMATPAPIER = ENVELOPPE12", 22},
    {25, 127000, 292100, 28921, u"FORMATPAPIER = ENVELOPPE14", 23},
    {26, 324000, 458000, 28925, u"FORMATPAPIER = ENVELOPPEC3", 29},
    {27, 229000, 324000, 28926, u"FORMATPAPIER = ENVELOPPEC4", 30},
    {28, 114000, 162000, 28927, u"FORMATPAPIER = ENVELOPPEC6", 31},
    {29, 114000, 229000, 28928, u"FORMATPAPIER = ENVELOPPEC65", 32},
    {30, 250000, 353000, 28923, u"FORMATPAPIER = ENVELOPPEB4", 33},
    {31, 176000, 125000, 28924, u"FORMATPAPIER = ENVELOPPEB6", 35},
    {32, 110000, 230000, 28929, u"FORMATPAPIER = ENVELOPPEITALIE", 36},
    {33, 92075, 165100, 28930, u"FORMATPAPIER = ENVELOPPEPERSO", 38},
    {34, 377825, 279400, 28916, u"FORMATPAPIER = CONTINUAMERICAIN", 39},
    {35, 215900, 304800, 28918, u"FORMATPAPIER = CONTINUALLEMANDSTD", 40},
    {36, 215900, 330200, 28917, u"FORMATPAPIER = CONTINUALLEMANDLGL", 41},
};

namespace {

// The pointer refers to the constant table, so it stays valid and must not be freed.
const STFormatPapier* pFormat(int nFormat) {
  for (const STFormatPapier& st : PAPIER_tabFormats)
    if (st.nNumero == nFormat) return &st;
  return nullptr;
}

// Rounds a size to the nearest whole unit, as the lookup by size compares them.
long long nArrondi(int nValeur, int nDiviseur) {
  return static_cast<long long>(std::floor(static_cast<double>(nValeur) / nDiviseur + 0.5));
}

}  // namespace

// The number comes back unchanged even when it is unknown, so the return value does not tell
// whether clNom was set.
int PAPIER_nNom(int nFormat, CTString& clNom) {
  if (const STFormatPapier* pst = pFormat(nFormat)) clNom.Set(pst->pszNom);
  return nFormat;
}

void PAPIER_GetTaille(int nFormat, int& nLargeur, int& nHauteur) {
  const STFormatPapier* pst = pFormat(nFormat);
  nLargeur = pst ? pst->nLargeur : 0;
  nHauteur = pst ? pst->nHauteur : 0;
}

// Code 12 gives 10, never 17, since row 10 comes first. Converting a number to its code and back
// may therefore change it.
int PAPIER_nDepuisCodeWindows(int nCode) {
  for (const STFormatPapier& st : PAPIER_tabFormats)
    if (st.nCodeWindows == nCode) return st.nNumero;
  return -1;
}

int PAPIER_nCodeWindows(int nFormat) {
  const STFormatPapier* pst = pFormat(nFormat);
  return pst ? pst->nCodeWindows : 0;
}

int PAPIER_nDepuisTaille(int nLargeur, int nHauteur, int nDiviseur) {
  // A unit of zero or less has no meaning as a size unit; nothing matches it.
  if (nDiviseur <= 0) return 0;
  // Both sides are rounded to the unit before comparing, which absorbs small differences. With
  // nDiviseur 100, a width of 104775 becomes floor(1047.75 + 0.5) = 1048, so a caller's 104800
  // matches it.
  const long long nL = nArrondi(nLargeur, nDiviseur), nH = nArrondi(nHauteur, nDiviseur);
  // Width and height are compared in that order, with no swap: 210000 x 297000 with nDiviseur 1000
  // gives 2, while 297000 x 210000 gives 0.
  for (const STFormatPapier& st : PAPIER_tabFormats)
    if (nArrondi(st.nLargeur, nDiviseur) == nL && nArrondi(st.nHauteur, nDiviseur) == nH)
      return st.nNumero;
  return 0;
}
