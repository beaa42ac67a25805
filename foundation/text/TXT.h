// Text helpers on NUL-terminated texts (UTF-16 unless the name ends in A), shared by the string
// classes: the length bound used before formatting, trimming, bounded copies and heap
// duplicates, Windows-1252 conversions, and comparisons and mappings through the host's
// language service (g_pclVMLocale).
#pragma once
#include <cstdarg>
#include <cstdint>

#include "platform/win/WinTypes.h"

// Comparison flags: the Windows ones (1 ignore case, 2 ignore accents) plus two of our own.
enum : uint32_t {
  TXT_IGNORE_CASSE = 0x1,
  TXT_IGNORE_ACCENTS = 0x2,
  TXT_LANGUE_HOTE = 0x10000000,     // use the host's language instead of the default locale
  TXT_NATUREL_LOCALE = 0x20000000,  // natural comparison: non-digit runs through the host collation
};
enum : int {
  TXT_LOCALE_COMPARAISON = 1024,  // the user's default locale
  TXT_LOCALE_MAPPAGE = 1036,      // locale of the host string mapping
  TXT_MAPPAGE_MAJUSCULES = 1,
  TXT_MAPPAGE_MINUSCULES = 256,
};

extern const WCHAR TXT_pszTexteVide[1];

// --- length bound before formatting ------------------------------------------------------
// An upper bound of the characters the C runtime's formatted output produces for the format and
// arguments; the arguments are consumed in order.
int TXT_nLongueurFormatW(const WCHAR* pszFormat, va_list args);
int TXT_nLongueurFormatA(const char* pszFormat, va_list args);

// --- trimming in place (null or empty texts are left alone) --------------------------------
void TXT_SupprimeEspacesDebut(WCHAR* pszTexte);
void TXT_SupprimeEspacesFin(WCHAR* pszTexte);
void TXT_SupprimeEspacesBords(WCHAR* pszTexte);
void TXT_SupprimeCaracteresDebut(WCHAR* pszTexte, WCHAR c);
void TXT_SupprimeCaracteresFin(WCHAR* pszTexte, WCHAR c);
void TXT_SupprimeCaracteresBords(WCHAR* pszTexte, WCHAR c);

// --- case mapping through the host -----------------------------------------------------------
void TXT_MajusculesHote(WCHAR* pszTexte);
void TXT_MinusculesHote(WCHAR* pszTexte);
int TXT_nMappeCaractere(uint32_t dwFlags, WCHAR* pSortie, WCHAR c);
int TXT_nMappeCaractereDefaut(uint32_t dwFlags, WCHAR* pSortie, WCHAR c);
int TXT_nTransformeLocale(uint32_t dwFlags, WCHAR* pCible, int nCible, const WCHAR* pSource, int nSource);

// --- comparisons -----------------------------------------------------------------------------
int TXT_nCompareLangue(const WCHAR* psz1, const WCHAR* psz2, uint32_t dwFlags);
int TXT_nCompareSansCasse(const WCHAR* psz1, const WCHAR* psz2, uint32_t dwFlags);
int TXT_nCompareChaines(const WCHAR* psz1, const WCHAR* psz2, uint32_t dwFlags);
// -1, 0 or 1; -2 when the system comparison fails.
int TXT_nCompareLocale(const WCHAR* psz1, const WCHAR* psz2, int nMax, uint32_t dwFlags);
int TXT_nCompareCaractere(WCHAR c1, WCHAR c2);
int TXT_nCompareCaractereLocale(WCHAR c1, WCHAR c2, uint32_t dwFlags);
// Digit runs compare as numbers; only the sign of a non-zero result is meaningful.
int TXT_nCompareNaturel(const WCHAR* p1, int n1, const WCHAR* p2, int n2, uint32_t dwFlags);
int TXT_nCompareNaturelSz(const WCHAR* psz1, const WCHAR* psz2);
const WCHAR* TXT_pChercheSansCasse(const WCHAR* pszTexte, const WCHAR* pszCherche);
int TXT_nCompareStringLcid(LCID nLocale, uint32_t dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2);

// --- copies and duplicates (C heap; null when the allocation fails) ---------------------------
int TXT_nCopie(WCHAR* pBuffer, int nTaille, const WCHAR* pszTexte, int nCompte);
int TXT_nCopieApres(WCHAR* pBuffer, int nTaille, const WCHAR* pszTexte, int nCompte);
WCHAR* TXT_pAlloueW(int n);
char* TXT_pAlloueA(int n);
WCHAR* TXT_pDupliqueW(const WCHAR* pszTexte);
char* TXT_pDupliqueA(const char* pszTexte);
char* TXT_pDupliqueNA(int nCompte, const char* pszTexte);
WCHAR* TXT_pDupliqueNW(int nCompte, const WCHAR* pszTexte);
WCHAR* TXT_pDupliqueWNonAligne(const void* pTexte);
void TXT_Libere(void* p);
int TXT_nLongueurMax(const WCHAR* pszTexte, int nMax);

// --- Windows-1252 ----------------------------------------------------------------------------
int TXT_nCp1252VersUnicode(const char* pOctets, int nOctets, WCHAR* pSortie, int nSortie);
BOOL TXT_bCaractereEnCp1252(WCHAR c, BYTE* pOctet);
BOOL TXT_bEstCp1252(const WCHAR* pszTexte);

// --- other -----------------------------------------------------------------------------------
BOOL TXT_bEstRTF(const char* pszTexte);
int TXT_nGetLangueHote();
// The code page of the host's 8-bit texts; 0 without the host's language service.
int TXT_nPageCodeHote(uint32_t nIgnore, int nValeur);
uint32_t TXT_nSommeMajuscules(const WCHAR* pszTexte);
int TXT_nPageCodeDeCharset(int nCharset);
int TXT_nFormatMessage(DWORD dwFlags, const void* pSource, DWORD nMessage, DWORD nLangue, WCHAR** ppBuffer,
                       DWORD nTaille, va_list* pArguments);

// Part nIndex of a counted text between separators, as CTString::bTrouveMot.
BOOL TXT_bTrouveMot(int nIndex, const WCHAR* pTexte, int nLongueur, const WCHAR* pszSeparateur, int& nDebut,
                    int& nLongueurMot);
