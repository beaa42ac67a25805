// Date and time digit texts held in the value area: "AAAAMMJJ" and "HHMMSSmmm", 8-bit or UTF-16.
#include <cstring>

#include "foundation/values/CAny.h"
#include "foundation/values/CAny_KL.h"
#include "platform/win/WinText.h"

// Keeps dates of eight digits and times of nine as zero-terminated texts directly in the value
// area, so there is no buffer to release. CAny_KLTexteFixe does the work common to both character
// widths and finds the length by scanning; the A and W classes add the text pointer and the
// conversion from the other width. Setters prepare the complete text in a zeroed local array and
// then copy all N + 1 characters, so no digit of a longer earlier text survives.
template <typename T, uint32_t N>
uint32_t CAny_KLTexteFixe<T, N>::__nLongueur() const {
  uint32_t n = 0;
  while (n < N && __pTexte()[n] != 0) ++n;
  return n;
}
template <typename T, uint32_t N>
int CAny_KLTexteFixe<T, N>::nGetTaille(uint32_t* pnTaille) const {
  *pnTaille = N * sizeof(T);
  return VALEUR_OK;
}
template <typename T, uint32_t N>
int CAny_KLTexteFixe<T, N>::nGetTailleDonnees(uint32_t* pnTaille) const {
  *pnTaille = (N + 1) * sizeof(T);
  return VALEUR_OK;
}
template <typename T, uint32_t N>
int CAny_KLTexteFixe<T, N>::nGetTailleBrute(uint32_t* pnTaille) const {
  // a date always counts its eight digits, a time what it holds
  *pnTaille = (N == 8 ? N : __nLongueur()) * sizeof(T);
  return VALEUR_OK;
}
template <typename T, uint32_t N>
int CAny_KLTexteFixe<T, N>::nGetLongueur(uint32_t* pnLongueur) const {
  *pnLongueur = __nLongueur();
  return VALEUR_OK;
}
template <typename T, uint32_t N>
int CAny_KLTexteFixe<T, N>::nGetValeur(void* pSortie) const {
  // Copies N characters without the terminator: a UTF-16 time gives 18 bytes here and 20 through
  // nGetDonnees.
  std::memcpy(pSortie, m_abValeur, N * sizeof(T));
  return VALEUR_OK;
}
template <typename T, uint32_t N>
int CAny_KLTexteFixe<T, N>::nGetDonnees(void* pSortie) const {
  std::memcpy(pSortie, m_abValeur, (N + 1) * sizeof(T));
  return VALEUR_OK;
}
template <typename T, uint32_t N>
int CAny_KLTexteFixe<T, N>::nGetDonneesBrutes(void* pSortie) const {
  const uint32_t n = __nLongueur();
  std::memcpy(pSortie, m_abValeur, n * sizeof(T));
  // The terminator comes on top of the n characters, so the output needs room for n + 1.
  static_cast<T*>(pSortie)[n] = 0;
  return VALEUR_OK;
}
template <typename T, uint32_t N>
void CAny_KLTexteFixe<T, N>::SetValeur(const void* pValeur) {
  T az[N + 1] = {};
  const T* pSource = static_cast<const T*>(pValeur);
  // Stops at the source's terminator, so a shorter text is not read past its end. A null source
  // leaves an empty text, and az[N] is never written, which keeps the result terminated.
  for (uint32_t i = 0; pSource != nullptr && i < N && pSource[i] != 0; ++i) az[i] = pSource[i];
  std::memcpy(m_abValeur, az, sizeof(az));
}

// The template bodies are visible in this file only, so each width and digit count used by the
// four date and time classes is instantiated here.
template class CAny_KLTexteFixe<char, 8>;
template class CAny_KLTexteFixe<char, 9>;
template class CAny_KLTexteFixe<WCHAR, 8>;
template class CAny_KLTexteFixe<WCHAR, 9>;

namespace {

// At most nUnites - 1 units converted from code page 1252, the last unit forced to 0.
void VersUnites(uint8_t* pZone, uint32_t nUnites, const char* pszTexte, int nOctets) {
  // Ten units fit the longest case, nine time digits and the terminator.
  WCHAR az[10] = {};
  if (pszTexte != nullptr && nOctets != 0) {
    // the conversion is bounded by the room, whatever the length of the text
    const int nSource = nOctets < 0 ? static_cast<int>(std::strlen(pszTexte)) : nOctets;
    // Code page 1252 yields one unit per byte, so taking no more bytes than there are units keeps
    // the call from failing for lack of room.
    const int nPris = nSource < static_cast<int>(nUnites) ? nSource : static_cast<int>(nUnites);
    MultiByteToWideChar(1252, 0, pszTexte, nPris, az, static_cast<int>(nUnites));
  }
  // A full-length source also fills the terminator's place: for a date, "2024-01-31" converts nine
  // characters and ends as "2024-01-".
  az[nUnites - 1] = 0;
  std::memcpy(pZone, az, nUnites * sizeof(WCHAR));
}

void VersOctets(uint8_t* pZone, uint32_t nOctets, const WCHAR* pszTexte) {
  char az[10] = {};
  if (pszTexte != nullptr) {
    int nSource = 0;
    while (nSource < static_cast<int>(nOctets) && pszTexte[nSource] != 0) ++nSource;
    // The API rejects a source length of 0, so an empty text skips the call and leaves the zeros.
    if (nSource > 0) WideCharToMultiByte(1252, 0, pszTexte, nSource, az, static_cast<int>(nOctets), nullptr, nullptr);
  }
  az[nOctets - 1] = 0;
  std::memcpy(pZone, az, nOctets);
}

}  // namespace

template <uint32_t N>
int CAny_KLTexteFixeA<N>::nGetPtrTexteA(const char** ppszTexte) {
  *ppszTexte = this->__pTexte();
  return VALEUR_OK;
}
template <uint32_t N>
int CAny_KLTexteFixeA<N>::nSetDepuisSzUnicode(const WCHAR* pszTexte) {
  VersOctets(this->m_abValeur, N + 1, pszTexte);
  return VALEUR_OK;
}
template <uint32_t N>
int CAny_KLTexteFixeW<N>::nGetPtrTexteW(const WCHAR** ppszTexte) {
  *ppszTexte = this->__pTexte();
  return VALEUR_OK;
}
template <uint32_t N>
int CAny_KLTexteFixeW<N>::nSetDepuisAnsi(const char* pszTexte, uint32_t nOctets) {
  // The size is capped before the cast: 0xFFFFFFFF would otherwise become -1, which VersUnites
  // takes as a request to measure the text.
  VersUnites(this->m_abValeur, N + 1, pszTexte, static_cast<int>(nOctets > N + 1 ? N + 1 : nOctets));
  return VALEUR_OK;
}
template <uint32_t N>
int CAny_KLTexteFixeW<N>::nSetDepuisSzAnsi(const char* pszTexte) {
  VersUnites(this->m_abValeur, N + 1, pszTexte, -1);
  return VALEUR_OK;
}

template class CAny_KLTexteFixeA<8>;
template class CAny_KLTexteFixeA<9>;
template class CAny_KLTexteFixeW<8>;
template class CAny_KLTexteFixeW<9>;
