// Host string: the reference-counted text buffer shared with the host.
//
// The object is one pointer to the first character; null is the empty string. The host
// allocator (IVMMemoire) lays a header of four 32-bit words before the characters: flags (bit 0
// = end mark), atomic reference count, capacity in bytes, length in bytes. Copies share the
// buffer; every write first makes it exclusive (copy on write). Two zero bytes follow content
// set from a text; raw byte content of the 8-bit string is not terminated.
//
// CXYString<WCHAR> holds UTF-16 text, CXYString<char> 8-bit text or plain bytes.
#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/vm/api/IVMMemoire.h"
#include "platform/win/WinTypes.h"

// Result codes of the host-string operations; any other non-zero result is the host
// allocator's own failure code.
enum : int {
  XYSTRING_OK = 0,
  XYSTRING_CONVERSION_VIDE = 105,  // a code-page conversion produced nothing
  XYSTRING_TROP_GRAND = 108,       // length of 0x7fffff00 units or more, or negative
};
inline constexpr uint32_t XYSTRING_LONGUEUR_MAX = VM_LONGUEUR_CHAINE_MAX;  // units; this length and above are refused
inline constexpr uint32_t XYSTRING_SCANNE = 0xFFFFFFFF;        // count: scan to the terminator
inline constexpr uint32_t XYSTRING_FLAG_MARQUE_FIN = 1;        // header flags bit 0

template <typename T>
inline constexpr bool XYSTRING_bLarge = std::is_same_v<T, WCHAR>;

template <typename T>
class CXYString {
  static_assert(std::is_same_v<T, WCHAR> || std::is_same_v<T, char>, "UTF-16 or 8-bit host strings only");
  static constexpr bool bLarge = XYSTRING_bLarge<T>;

 public:
  using Caractere = T;
  // the end-mark filler: 0xFFFF in UTF-16, 0xFF in 8-bit
  static constexpr T cMarqueFin = static_cast<T>(bLarge ? 0xFFFF : 0xFF);

  CXYString() noexcept = default;
  CXYString(const T* pszTexte);                                         // NOLINT: texts convert
  // from UTF-8 (a member template, so that the 8-bit string keeps its own constructor)
  template <typename U = T, typename = std::enable_if_t<std::is_same_v<U, WCHAR>>>
  explicit CXYString(const char* pszUtf8) {
    nSetDepuisMultiOctet(pszUtf8, -1, 0, 65001, 0);
  }
  CXYString(const CXYString& clAutre) noexcept;
  CXYString(CXYString&& clAutre) noexcept : m_pBuffer(clAutre.m_pBuffer) { clAutre.m_pBuffer = nullptr; }
  ~CXYString();

  CXYString& operator=(const CXYString& clAutre) noexcept;
  CXYString& operator=(CXYString&& clAutre) noexcept;
  CXYString& operator=(const T* pszTexte);

  // Lets go of the buffer (the last holder returns it to the host); the string is then empty.
  void Vide();
  // Releases one hold on a bare character pointer (null does nothing).
  static void LibereBuffer(T* pCaracteres);

  // --- reading -----------------------------------------------------------------------------
  const T* pGetBuffer() const { return m_pBuffer; }
  T* pGetBuffer() { return m_pBuffer; }
  bool bEstVide() const { return m_pBuffer == nullptr || pEntete()->nLongueur == 0; }
  uint32_t nGetOctets() const { return m_pBuffer ? pEntete()->nLongueur : 0; }
  uint32_t nLongueur() const { return nGetOctets() / sizeof(T); }  // units
  uint32_t nGetCapacite() const { return m_pBuffer ? pEntete()->nCapacite : 0; }  // bytes
  uint32_t dwGetFlags() const { return m_pBuffer ? pEntete()->dwFlags : 0; }
  bool bEstMarque() const { return (dwGetFlags() & XYSTRING_FLAG_MARQUE_FIN) != 0; }
  bool bEstPartage() const;  // two holders or more
  const STEnteteChaineVM* pGetEntete() const { return m_pBuffer ? pEntete() : nullptr; }

  // --- setting and appending ---------------------------------------------------------------
  // nCompte XYSTRING_SCANNE scans to the terminator; 0, a null or empty text, or a count that is
  // negative as a signed number releases the buffer.
  int nSet(const T* pTexte, uint32_t nCompte);
  int nSetSz(const T* pszTexte);
  int nAjoute(const T* pTexte, int nCompte);  // count below 1 or null: nothing
  int nAjouteSz(const T* pszTexte);
  int nAjoute(const CXYString& clAutre);  // the result takes the source's end mark
  // Appends the filler and sets the flags word to 1.
  int nAjouteMarqueFin();
  // Room for n units with a buffer made exclusive, or a new buffer of n units.
  int nReserve(int nUnites);

  // --- UTF-16 only --------------------------------------------------------------------------
  // nOctets -1: strlen; the end mark is kept when the code page is not 65001.
  int nSetDepuisMultiOctet(const char* pOctets, int nOctets, uint32_t nUnitesEnPlus, uint32_t nCodePage,
                           uint32_t dwFlags);
  int nConvertitDepuis(const CXYString<char>& clSource, uint32_t nCodePage, uint32_t dwFlags);
  // Part nIndex of the text between separators (the part after the last one counts).
  BOOL bExtraitMot(int nIndex, const WCHAR* pszSeparateur, CXYString& clSortie) const;
  // nCompte -1: to the end. Returns 0 (out empty when out of range) or the assignment's error.
  int nSousChaine(CXYString& clSortie, int nDebut, int nCompte) const;
  void SousChaine(CXYString& clSortie, int nDebut, int nCompte) const;
  // Position of the text from nDebut, -1 when absent.
  int nCherche(const WCHAR* pszTexte, int nDebut) const;
  // Replaces the text by the formatted one (PRN_FormateChaineV): 0, or the failure code.
  int Printf(const WCHAR* pszFormat, ...);

  // --- 8-bit only ---------------------------------------------------------------------------
  // Shares the other's buffer cut to nOctets bytes (-1 keeps all).
  void AffecteN(const CXYString& clAutre, int nOctets);
  // Cuts to nOctets bytes when 0 <= nOctets <= length; clears the end mark. CXYString<WCHAR>
  // takes a number of characters and only shortens (0 frees the buffer).
  void Tronque(int nOctets);
  // Raw bytes, not terminated; a null source only sizes the buffer.
  int nSetOctets(const void* pOctets, uint32_t nOctets, uint32_t dwFlags);
  int nAjouteOctets(const void* pOctets, int nOctets);
  // Room for nOctets bytes and a length of nOctets; content past the old length is undefined.
  int nSetTaille(uint32_t nOctets, uint32_t dwFlags);
  // nUnites -1: scan; pszDefaut replaces characters the code page cannot hold.
  int nSetDepuisUnicode(const WCHAR* pTexte, int nUnites, uint32_t nOctetsEnPlus, uint32_t nCodePage,
                        uint32_t dwFlags, const char* pszDefaut);
  int nConvertitDepuis(const CXYString<WCHAR>& clSource, uint32_t nCodePage, uint32_t dwFlags,
                       const char* pszDefaut);
  // A UTF-8 copy of a source in the given code page (shared when it is already 65001).
  void SetUTF8Depuis(const CXYString& clSource, uint32_t nCodePageSource);
  void SetUTF8DepuisUnicode(const CXYString<WCHAR>& clSource);

  // --- internal operations -----------------------------------------------------------------
  // Copies nCompte units at unit offset nDecalage, sets the length, writes the terminator.
  void __CopieA(const T* pSource, uint32_t nCompte, uint32_t nDecalage);
  // A new buffer for nUnites units holding nCompte units of pSource, terminated.
  int __nAlloue(uint32_t nUnites, const T* pSource, uint32_t nCompte, uint32_t dwFlags);
  // Makes the buffer exclusive with room for nUnites units (copy on write).
  int __nRealloue(int nUnites, uint32_t dwFlags);
  int __nAlloueEtCopie(uint32_t nOctets, const char* pSource, uint32_t nCompte, uint32_t dwFlags);
  // Like __nAlloueEtCopie with length = count and no terminator.
  int __nAlloueOctets(uint32_t nOctets, const void* pSource, uint32_t nCompte, uint32_t dwFlags);
  // Like __nRealloue, without copying the flags and without terminator.
  int __nRealloueOctets(int nOctets, uint32_t dwFlags);

 private:
  STEnteteChaineVM* pEntete() const { return VM_pEnteteChaine(m_pBuffer); }
  void __EcritTerminateur();
  void __EffaceMarque();

  T* m_pBuffer = nullptr;
};

using CXYStringW = CXYString<WCHAR>;
using CXYStringA = CXYString<char>;

