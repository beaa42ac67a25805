/*
 * Keeps UTF-16 and 8-bit texts in reference-counted buffers that come from the host allocator
 * g_pclVMMemoire. A string object holds just the character pointer; count, capacity, length and
 * flags sit in the header before the characters, so holders of one buffer share them. Copying a
 * string adds a hold and RelacheBuffer drops one. Setting and appending either reuse a buffer with
 * a single holder, growing it if needed, or detach from a shared one and fill a new buffer before
 * letting the old one go. Conversions between the two widths hold the source, size the result,
 * allocate once and then convert.
 */
#include "foundation/strings/CXYString.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "foundation/host/HostServices.h"
#include "foundation/strings/PRNChaine.h"
#include "foundation/text/STR.h"
#include "foundation/text/TXT.h"
#include "platform/win/WinText.h"

namespace {

constexpr int nERREUR_SANS_ALLOCATEUR = 109;  // no host allocator bound

// Counts units up to the terminator; p must not be null, so callers test the pointer first.
template <typename T>
uint32_t nLongueurTexte(const T* p) {
  uint32_t n = 0;
  while (p[n]) ++n;
  return n;
}

// Takes 64 bits so that callers can add two 32-bit counts before the test without the sum
// wrapping.
bool bTropGrand(int64_t nUnites) { return nUnites < 0 || nUnites >= XYSTRING_LONGUEUR_MAX; }

int nAlloueHote(void** pp, uint32_t nOctets, uint32_t dwFlags) {
  return g_pclVMMemoire ? g_pclVMMemoire->nAlloue(pp, nOctets, dwFlags) : nERREUR_SANS_ALLOCATEUR;
}

// On entry *pp is the current buffer and on success the one to use from then on. Callers pass a
// local copy and store it in m_pBuffer only when the result is 0, so a refusal leaves the string
// on its old buffer.
int nRealloueHote(void** pp, uint32_t nOctets, uint32_t dwFlags) {
  return g_pclVMMemoire ? g_pclVMMemoire->nRealloue(pp, nOctets, dwFlags) : nERREUR_SANS_ALLOCATEUR;
}

// Gives up one hold on a buffer; the last holder returns it to the host.
void RelacheBuffer(void* p) {
  if (p == nullptr) return;
  // fetch_sub returns the count before the subtraction, so 1 means this was the last hold. The
  // acquire-release order makes the other holders' earlier work on the buffer visible before it is
  // freed. With no allocator bound the count still drops but nothing is freed.
  if (VM_pEnteteChaine(p)->nCompteur.fetch_sub(1, std::memory_order_acq_rel) == 1 && g_pclVMMemoire)
    g_pclVMMemoire->Libere(p);
}

// A source that lies in the buffer about to be reallocated is copied aside first.
template <typename T>
class CSourceSure {
 public:
  CSourceSure(const T* pSource, uint32_t nCompte, const void* pBuffer, uint32_t nCapacite) : m_p(pSource) {
    const char* pDebut = static_cast<const char*>(pBuffer);
    const char* pSrc = reinterpret_cast<const char*>(pSource);
    // The range runs two bytes past the capacity to take in the terminator. A source outside it is
    // used in place, without a copy.
    if (pBuffer != nullptr && pSrc >= pDebut && pSrc < pDebut + nCapacite + 2) {
      m_tab.assign(pSource, pSource + nCompte);
      m_p = m_tab.data();
    }
  }
  const T* p() const { return m_p; }

 private:
  // Points either at the caller's text or into m_tab, so a copy of this object would point into
  // the first one's vector.
  const T* m_p;
  std::vector<T> m_tab;
};

}  // namespace

// The members of one width are explicit specializations, declared before any use.
template <> void CXYString<char>::Tronque(int nOctets);
template <> void CXYString<WCHAR>::Tronque(int nUnites);
template <> int CXYString<WCHAR>::Printf(const WCHAR* pszFormat, ...);
template <> int CXYString<char>::__nAlloueOctets(uint32_t nOctets, const void* pSource, uint32_t nCompte, uint32_t dwFlags);
template <> int CXYString<char>::__nRealloueOctets(int nOctets, uint32_t dwFlags);
template <> int CXYString<char>::nSetDepuisUnicode(const WCHAR* pTexte, int nUnites, uint32_t nOctetsEnPlus, uint32_t nCodePage,
                                                   uint32_t dwFlags, const char* pszDefaut);
template <> int CXYString<WCHAR>::nConvertitDepuis(const CXYString<char>& clSource, uint32_t nCodePage, uint32_t dwFlags);

// --- construction and release ------------------------------------------------------------

template <typename T>
CXYString<T>::CXYString(const Caractere* pszTexte) {
  // The result code is dropped: when the allocation is refused the string is simply empty.
  nSet(pszTexte, XYSTRING_SCANNE);
}


template <typename T>
CXYString<T>::CXYString(const CXYString& clAutre) noexcept : m_pBuffer(clAutre.m_pBuffer) {
  if (m_pBuffer) pEntete()->nCompteur.fetch_add(1, std::memory_order_acq_rel);
}

template <typename T>
CXYString<T>::~CXYString() {
  Vide();
}

template <typename T>
CXYString<T>& CXYString<T>::operator=(const CXYString& clAutre) noexcept {
  // Two strings already on the same buffer, or both empty, need no change of count.
  if (this == &clAutre || m_pBuffer == clAutre.m_pBuffer) return *this;
  if (clAutre.m_pBuffer) VM_pEnteteChaine(clAutre.m_pBuffer)->nCompteur.fetch_add(1, std::memory_order_acq_rel);
  RelacheBuffer(m_pBuffer);
  m_pBuffer = clAutre.m_pBuffer;
  return *this;
}

template <typename T>
CXYString<T>& CXYString<T>::operator=(CXYString&& clAutre) noexcept {
  if (this != &clAutre) {
    // If both strings share one buffer its count is at least 2, so this release cannot free it;
    // the hold of clAutre then passes to this string.
    RelacheBuffer(m_pBuffer);
    m_pBuffer = clAutre.m_pBuffer;
    clAutre.m_pBuffer = nullptr;
  }
  return *this;
}

template <typename T>
CXYString<T>& CXYString<T>::operator=(const Caractere* pszTexte) {
  // The result code is dropped. If a sole holder's buffer cannot grow, the old text stays; if a
  // shared one cannot be replaced, the string ends up empty.
  nSetSz(pszTexte);
  return *this;
}

template <typename T>
void CXYString<T>::Vide() {
  RelacheBuffer(m_pBuffer);
  m_pBuffer = nullptr;
}

template <typename T>
void CXYString<T>::LibereBuffer(Caractere* pCaracteres) {
  // The header is found from the pointer, so it must be the first character of a host buffer and
  // not a position inside the text.
  RelacheBuffer(pCaracteres);
}

template <typename T>
bool CXYString<T>::bEstPartage() const {
  // A count of 1 means that this string is the only holder and may write in place.
  return m_pBuffer != nullptr && pEntete()->nCompteur.load(std::memory_order_acquire) >= 2;
}

// --- internal operations -------------------------------------------------------------------

template <typename T>
void CXYString<T>::__EcritTerminateur() {
  // nLongueur is in bytes, hence the char pointer. Both widths get two zero bytes. nSet asks the
  // host for exactly the bytes of the text, so this write counts on two more bytes being there
  // beyond the size asked for.
  std::memset(reinterpret_cast<char*>(m_pBuffer) + pEntete()->nLongueur, 0, 2);
}

template <typename T>
void CXYString<T>::__EffaceMarque() {
  if (m_pBuffer) pEntete()->dwFlags &= ~XYSTRING_FLAG_MARQUE_FIN;
}

// Needs an exclusive buffer with enough room; it checks neither. The new length ends at the copied
// text, so whatever followed is dropped: 2 UTF-16 units at offset 3 give (3 + 2) * 2 = 10 bytes,
// with the terminator in bytes 10 and 11.
template <typename T>
void CXYString<T>::__CopieA(const Caractere* pSource, uint32_t nCompte, uint32_t nDecalage) {
  // memmove, because nSet may be given a part of this same buffer. A count of 0 skips the call, so
  // pSource may then be null.
  if (nCompte) std::memmove(m_pBuffer + nDecalage, pSource, size_t(nCompte) * sizeof(T));
  pEntete()->nLongueur = (nDecalage + nCompte) * sizeof(T);
  __EcritTerminateur();
}

// Does not release a buffer already held: callers detach m_pBuffer first and release the old one
// themselves. On failure m_pBuffer is left as it was.
template <typename T>
int CXYString<T>::__nAlloue(uint32_t nUnites, const Caractere* pSource, uint32_t nCompte, uint32_t dwFlags) {
  void* p = nullptr;
  const int r = nAlloueHote(&p, nUnites * sizeof(T), dwFlags);
  if (r != 0) return r;
  m_pBuffer = static_cast<Caractere*>(p);
  __CopieA(pSource, nCompte, 0);
  return 0;
}

template <typename T>
int CXYString<T>::__nRealloue(int nUnites, uint32_t dwFlags) {
  // nReserve sends non-null buffers back here and null ones are handled there, so the two calls
  // cannot loop.
  if (m_pBuffer == nullptr) return nReserve(nUnites);
  if (!bEstPartage()) {
    // The product is taken in 64 bits so that it cannot wrap. Enough room means no change at all:
    // the length stays, even when nUnites is shorter than the text.
    if (nUnites >= 0 && uint64_t(nUnites) * sizeof(T) <= pEntete()->nCapacite) return 0;
    if (bTropGrand(nUnites)) return XYSTRING_TROP_GRAND;
    void* p = m_pBuffer;
    const int r = nRealloueHote(&p, uint32_t(nUnites) * sizeof(T), dwFlags);
    if (r == 0) m_pBuffer = static_cast<Caractere*>(p);
    return r;
  }
  // shared: this string lets go first; the other holders keep their text whatever happens
  Caractere* pAncien = m_pBuffer;
  // From here the string is empty unless the copy below succeeds, so asking for 0 units on a
  // shared buffer returns 0 with a null pointer, and a failure also loses this string's text.
  m_pBuffer = nullptr;
  int r = 0;
  if (nUnites != 0) {
    if (bTropGrand(nUnites)) {
      r = XYSTRING_TROP_GRAND;
    } else {
      const STEnteteChaineVM* pEnteteAncien = VM_pEnteteChaine(pAncien);
      // Keeps what fits: a shared text of 12 bytes is 6 UTF-16 units, so a request for 4 keeps 4
      // and a request for 10 keeps 6.
      const uint32_t nGarde = std::min<uint32_t>(uint32_t(nUnites), pEnteteAncien->nLongueur / sizeof(T));
      r = __nAlloue(uint32_t(nUnites), pAncien, nGarde, dwFlags);
      // The flags follow the text, so an end mark survives the copy; callers that change the text
      // clear it afterwards.
      if (r == 0) pEntete()->dwFlags = pEnteteAncien->dwFlags;
    }
  }
  RelacheBuffer(pAncien);
  return r;
}

// --- setting and appending ---------------------------------------------------------------

template <typename T>
int CXYString<T>::nSet(const Caractere* pTexte, uint32_t nCompte) {
  // Must come before the sign test below, since XYSTRING_SCANNE is itself -1 as a signed number.
  if (nCompte == XYSTRING_SCANNE) nCompte = pTexte ? nLongueurTexte(pTexte) : 0;
  if (pTexte == nullptr || nCompte == 0 || int32_t(nCompte) < 0) {
    Vide();
    return 0;
  }
  if (nCompte >= XYSTRING_LONGUEUR_MAX) return XYSTRING_TROP_GRAND;
  // Cannot wrap: the longest accepted UTF-16 text, 0x7ffffeff units, takes 0xfffffdfe bytes.
  const uint32_t nOctets = nCompte * sizeof(T);
  if (m_pBuffer != nullptr && !bEstPartage()) {
    if (nOctets > pEntete()->nCapacite) {
      // a text inside this buffer always fits in it, so growing never moves a source we read
      void* p = m_pBuffer;
      const int r = nRealloueHote(&p, nOctets, 0);
      if (r != 0) return r;
      m_pBuffer = static_cast<Caractere*>(p);
    }
    __EffaceMarque();
    __CopieA(pTexte, nCompte, 0);
    return 0;
  }
  // shared or absent: a new buffer, filled before the share is released (the text may be in it)
  Caractere* pAncien = m_pBuffer;
  m_pBuffer = nullptr;
  const int r = __nAlloue(nCompte, pTexte, nCompte, 0);
  RelacheBuffer(pAncien);
  return r;
}

template <typename T>
int CXYString<T>::nSetSz(const Caractere* pszTexte) {
  return nSet(pszTexte, XYSTRING_SCANNE);
}

template <typename T>
int CXYString<T>::nAjoute(const Caractere* pTexte, int nCompte) {
  if (pTexte == nullptr || nCompte < 1) return 0;
  if (bEstVide()) return nSet(pTexte, uint32_t(nCompte));
  const uint32_t nAvant = nLongueur();
  if (bTropGrand(int64_t(nAvant) + nCompte)) return XYSTRING_TROP_GRAND;
  // Must be built before the reallocation, which may move or release the buffer that pTexte points
  // into, as when a string appends part of itself.
  CSourceSure<T> clSource(pTexte, uint32_t(nCompte), m_pBuffer, pEntete()->nCapacite);
  const int r = __nRealloue(int(nAvant + nCompte), 0);
  if (r != 0) return r;
  // Done after __nRealloue, when the header belongs to this string alone, so the mark of other
  // holders is untouched.
  __EffaceMarque();
  __CopieA(clSource.p(), uint32_t(nCompte), nAvant);
  return 0;
}

template <typename T>
int CXYString<T>::nAjouteSz(const Caractere* pszTexte) {
  if (pszTexte == nullptr) return 0;
  const uint32_t n = nLongueurTexte(pszTexte);
  // Tested before the cast to int, which a longer count would turn negative.
  if (n >= XYSTRING_LONGUEUR_MAX) return XYSTRING_TROP_GRAND;
  return nAjoute(pszTexte, int(n));
}

template <typename T>
int CXYString<T>::nAjoute(const CXYString& clAutre) {
  if (clAutre.bEstVide()) return 0;
  // Appending to an empty string just shares the source's buffer, flags included, without a copy.
  if (bEstVide()) {
    *this = clAutre;
    return 0;
  }
  // Read before the append, because nAjoute clears the mark and clAutre may be this very string.
  const bool bMarque = clAutre.bEstMarque();
  const CXYString clSource(clAutre);  // keeps the source alive even when it is this string
  const int r = nAjoute(clSource.m_pBuffer, int(clSource.nLongueur()));
  if (r == 0 && bMarque) pEntete()->dwFlags |= XYSTRING_FLAG_MARQUE_FIN;
  return r;
}

template <typename T>
int CXYString<T>::nAjouteMarqueFin() {
  const Caractere c = cMarqueFin;
  const int r = nAjoute(&c, 1);
  // Replaces the whole flags word, and must follow nAjoute, which clears the mark when it appends
  // to existing text.
  if (r == 0) pEntete()->dwFlags = XYSTRING_FLAG_MARQUE_FIN;
  return r;
}

template <typename T>
int CXYString<T>::nReserve(int nUnites) {
  if (m_pBuffer != nullptr) {
    // The 8-bit string goes through the byte version, where the count is already in bytes.
    if constexpr (bLarge) return __nRealloue(nUnites, 0);
    else return __nRealloueOctets(nUnites, 0);
  }
  if (nUnites == 0) return 0;
  if (nUnites < 1 || bTropGrand(nUnites)) return XYSTRING_TROP_GRAND;
  void* p = nullptr;
  const int r = nAlloueHote(&p, uint32_t(nUnites) * sizeof(T), 0);
  if (r == 0) m_pBuffer = static_cast<Caractere*>(p);
  return r;
}

// --- UTF-16 only ---------------------------------------------------------------------------

template <>
int CXYString<WCHAR>::nSetDepuisMultiOctet(const char* pOctets, int nOctets, uint32_t nUnitesEnPlus, uint32_t nCodePage,
                                       uint32_t dwFlags) {
  // The old text goes first, so it is lost even when the conversion fails, and pOctets must not
  // point into a buffer that only this string holds.
  Vide();
  if (pOctets == nullptr) return 0;
  if (nOctets == -1) {
    const size_t n = std::strlen(pOctets);
    if (n >= XYSTRING_LONGUEUR_MAX) return XYSTRING_TROP_GRAND;
    nOctets = int(n);
  }
  if (nOctets < 1) return 0;
  int nUnites = nOctets;
  // Code page 1252 gives one unit for each byte, so nOctets is already the size needed and the
  // measuring call is saved. Non-zero flags have a meaning only for MultiByteToWideChar and take
  // the general way.
  const bool bRapide = nCodePage == 1252 && dwFlags == 0;
  if (!bRapide) {
    nUnites = MultiByteToWideChar(nCodePage, dwFlags, pOctets, nOctets, nullptr, 0);
    if (nUnites <= 0) return XYSTRING_CONVERSION_VIDE;
  }
  if (bTropGrand(int64_t(nUnites) + nUnitesEnPlus + 1)) return XYSTRING_TROP_GRAND;
  void* p = nullptr;
  // One unit more for the terminator, plus nUnitesEnPlus so that a caller can append without a
  // second allocation.
  const int r = nAlloueHote(&p, (uint32_t(nUnites) + nUnitesEnPlus + 1) * sizeof(WCHAR), 0);
  if (r != 0) return r;
  m_pBuffer = static_cast<Caractere*>(p);
  const int nEcrits = bRapide ? TXT_nCp1252VersUnicode(pOctets, nOctets, m_pBuffer, nUnites)
                              : MultiByteToWideChar(nCodePage, dwFlags, pOctets, nOctets, m_pBuffer, nUnites);
  if (nEcrits <= 0) return XYSTRING_CONVERSION_VIDE;
  pEntete()->nLongueur = uint32_t(nEcrits) * sizeof(WCHAR);
  __EcritTerminateur();
  return 0;
}

template <>
int CXYString<WCHAR>::nConvertitDepuis(const CXYString<char>& clSource, uint32_t nCodePage, uint32_t dwFlags) {
  const CXYString<char> clGarde(clSource);  // the source stays alive while this string changes
  const char* p = clGarde.pGetBuffer();
  const uint32_t n = clGarde.nGetOctets();
  // The filler byte is not text, so it is left out of the conversion and put back as 0xFFFF.
  // Marked bytes 61 62 FF in page 1252 convert as 2 bytes into room for 2 + 1 + 1 units, and
  // nAjouteMarqueFin makes the third unit 0xFFFF. The cast is needed because a signed char holding
  // FF would compare as -1.
  const bool bMarque = nCodePage != CP_UTF8 && clGarde.bEstMarque() && n > 0 &&
                       static_cast<unsigned char>(p[n - 1]) == 0xFF;
  if (!bMarque) return nSetDepuisMultiOctet(p, int(n), 0, nCodePage, dwFlags);
  int r = nSetDepuisMultiOctet(p, int(n - 1), 1, nCodePage, dwFlags);
  if (r == 0) r = nAjouteMarqueFin();
  return r;
}

template <>
BOOL CXYString<WCHAR>::bExtraitMot(int nIndex, const WCHAR* pszSeparateur, CXYString& clSortie) const {
  if (m_pBuffer == nullptr) return FALSE;
  int nDebut = 0, nLongueurMot = 0;
  // When the part is not found clSortie keeps its content; an empty part gives TRUE and an empty
  // clSortie.
  if (!TXT_bTrouveMot(nIndex, m_pBuffer, int(nLongueur()), pszSeparateur, nDebut, nLongueurMot)) return FALSE;
  // If clSortie is this string, the extra hold makes the buffer shared, so nSet copies the part
  // into a new buffer instead of writing over the source.
  const CXYString clGarde(*this);
  clSortie.nSet(clGarde.m_pBuffer + nDebut, uint32_t(nLongueurMot));
  return TRUE;
}

template <>
int CXYString<WCHAR>::nSousChaine(CXYString& clSortie, int nDebut, int nCompte) const {
  // Without this hold, the Vide below could free the text that is about to be read.
  const CXYString clGarde(*this);  // out may be this string
  clSortie.Vide();
  const int n = int(clGarde.nLongueur());
  if (nDebut < 0 || nDebut >= n || nCompte == 0) return 0;
  // The sum is taken in 64 bits so that a huge count cannot wrap. With 5 units, start 3 and count
  // 10, 13 > 5 and the count becomes 2.
  if (nCompte < 0 || int64_t(nDebut) + nCompte > n) nCompte = n - nDebut;
  return clSortie.nSet(clGarde.m_pBuffer + nDebut, uint32_t(nCompte));
}

template <>
void CXYString<WCHAR>::SousChaine(CXYString& clSortie, int nDebut, int nCompte) const {
  if (nSousChaine(clSortie, nDebut, nCompte) != 0) clSortie.Vide();
}

template <>
int CXYString<WCHAR>::nCherche(const WCHAR* pszTexte, int nDebut) const {
  // This local hides the method's own name inside the body. A null text counts as length 0.
  const int nCherche = pszTexte ? int(nLongueurTexte(pszTexte)) : 0;
  return STR_nChercheTexte(m_pBuffer, int(nLongueur()), pszTexte, nCherche, nDebut);
}

// --- 8-bit only ----------------------------------------------------------------------------

template <>
void CXYString<char>::AffecteN(const CXYString& clAutre, int nOctets) {
  const CXYString clSource(clAutre);  // the other may be this string
  Vide();
  if (nOctets == 0 || clSource.m_pBuffer == nullptr) return;
  *this = clSource;
  // clSource still holds the buffer, so Tronque finds it shared and cuts a copy. A count above the
  // length, or a negative one other than -1, is refused by Tronque and the whole text stays
  // shared.
  if (nOctets != -1) Tronque(nOctets);
}

template <>
void CXYString<char>::Tronque(int nOctets) {
  if (m_pBuffer == nullptr || nOctets < 0 || uint32_t(nOctets) > nGetOctets()) return;
  __EffaceMarque();
  if (!bEstPartage()) {
    pEntete()->nLongueur = uint32_t(nOctets);
    __EcritTerminateur();
    return;
  }
  Caractere* pAncien = m_pBuffer;
  // The string is detached before the copy, so a refused allocation leaves it empty; Tronque has
  // no result to report that.
  m_pBuffer = nullptr;
  __nAlloueOctets(uint32_t(nOctets), pAncien, uint32_t(nOctets), 0);
  RelacheBuffer(pAncien);
}

// A shorter UTF-16 text: 0 frees the buffer, a shared buffer is copied first.
template <>
void CXYString<WCHAR>::Tronque(int nUnites) {
  // A count equal to the length changes nothing here, so the end mark stays; the 8-bit version
  // accepts that count and clears the mark.
  if (m_pBuffer == nullptr || nUnites < 0 || uint32_t(nUnites) >= nLongueur()) return;
  if (nUnites == 0) {
    Vide();
    return;
  }
  if (bEstPartage()) {
    const CXYString clGarde(*this);  // keeps the shared text alive while it is copied
    // nSet sees two holders or more and builds a new buffer, so the other strings keep their full
    // text. If it fails this string is empty.
    nSet(clGarde.m_pBuffer, uint32_t(nUnites));
    return;
  }
  __EffaceMarque();
  pEntete()->nLongueur = uint32_t(nUnites) * sizeof(WCHAR);
  __EcritTerminateur();
}

template <>
int CXYString<char>::nSetOctets(const void* pOctets, uint32_t nOctets, uint32_t dwFlags) {
  if (nOctets == 0) {
    Vide();
    return 0;
  }
  if (nOctets >= XYSTRING_LONGUEUR_MAX) return XYSTRING_TROP_GRAND;
  // With a null source the room is made but the length is 0: the caller fills the bytes and sets
  // the length later, for example with nSetTaille.
  const uint32_t nLongueurNouvelle = pOctets ? nOctets : 0;
  if (m_pBuffer != nullptr && !bEstPartage()) {
    // Bytes that lie inside this buffer cannot exceed its capacity, so pOctets is never a source
    // in the buffer being moved. The memmove below handles the overlap.
    if (nOctets > pEntete()->nCapacite) {
      void* p = m_pBuffer;
      const int r = nRealloueHote(&p, nOctets, dwFlags);
      if (r != 0) return r;
      m_pBuffer = static_cast<Caractere*>(p);
    }
    if (pOctets) std::memmove(m_pBuffer, pOctets, nOctets);
    __EffaceMarque();
    pEntete()->nLongueur = nLongueurNouvelle;
    return 0;
  }
  Caractere* pAncien = m_pBuffer;
  m_pBuffer = nullptr;
  const int r = __nAlloueOctets(nOctets, pOctets, nLongueurNouvelle, dwFlags);
  RelacheBuffer(pAncien);
  return r;
}

template <>
int CXYString<char>::nAjouteOctets(const void* pOctets, int nOctets) {
  if (pOctets == nullptr || nOctets < 1) return 0;
  if (bEstVide()) return nSet(static_cast<const char*>(pOctets), uint32_t(nOctets));
  const uint32_t nAvant = nGetOctets();
  if (bTropGrand(int64_t(nAvant) + nOctets)) return XYSTRING_TROP_GRAND;
  // Taken before the buffer can move, as in nAjoute. Unlike nSetOctets, the append ends in
  // __CopieA and so leaves a terminator.
  CSourceSure<char> clSource(static_cast<const char*>(pOctets), uint32_t(nOctets), m_pBuffer, pEntete()->nCapacite);
  const int r = __nRealloueOctets(int(nAvant + nOctets), 0);
  if (r != 0) return r;
  __EffaceMarque();
  __CopieA(clSource.p(), uint32_t(nOctets), nAvant);
  return 0;
}

template <>
int CXYString<char>::nSetTaille(uint32_t nOctets, uint32_t dwFlags) {
  if (nOctets >= XYSTRING_LONGUEUR_MAX) return XYSTRING_TROP_GRAND;
  int r;
  if (m_pBuffer == nullptr) {
    if (nOctets == 0) return 0;
    r = __nAlloueOctets(nOctets, nullptr, 0, dwFlags);
  } else {
    r = __nRealloueOctets(int(nOctets), dwFlags);
  }
  // The pointer can be null with r == 0: a size of 0 on a shared buffer just lets it go. No
  // terminator is written at the new length.
  if (r == 0 && m_pBuffer != nullptr) pEntete()->nLongueur = nOctets;
  return r;
}

template <>
int CXYString<char>::nSetDepuisUnicode(const WCHAR* pTexte, int nUnites, uint32_t nOctetsEnPlus, uint32_t nCodePage,
                                    uint32_t dwFlags, const char* pszDefaut) {
  Vide();
  if (pTexte == nullptr) return 0;
  if (nUnites == -1) {
    const uint32_t n = nLongueurTexte(pTexte);
    if (n >= XYSTRING_LONGUEUR_MAX) return XYSTRING_TROP_GRAND;
    nUnites = int(n);
  }
  if (nUnites < 1) return 0;
  // WideCharToMultiByte also fails for CP_UTF8 when it is given a default character, so the
  // argument must be null here.
  if (nCodePage == CP_UTF8) pszDefaut = nullptr;  // UTF-8 holds every character
  const int nOctets = WideCharToMultiByte(nCodePage, dwFlags, pTexte, nUnites, nullptr, 0, pszDefaut, nullptr);
  if (nOctets <= 0) return XYSTRING_CONVERSION_VIDE;
  if (bTropGrand(int64_t(nOctets) + nOctetsEnPlus + 1)) return XYSTRING_TROP_GRAND;
  void* p = nullptr;
  const int r = nAlloueHote(&p, uint32_t(nOctets) + nOctetsEnPlus + 1, 0);
  if (r != 0) return r;
  m_pBuffer = static_cast<Caractere*>(p);
  const int nEcrits = WideCharToMultiByte(nCodePage, dwFlags, pTexte, nUnites, m_pBuffer, nOctets, pszDefaut, nullptr);
  if (nEcrits <= 0) return XYSTRING_CONVERSION_VIDE;
  pEntete()->nLongueur = uint32_t(nEcrits);
  __EcritTerminateur();
  return 0;
}

template <>
int CXYString<char>::nConvertitDepuis(const CXYString<WCHAR>& clSource, uint32_t nCodePage, uint32_t dwFlags,
                                   const char* pszDefaut) {
  const CXYString<WCHAR> clGarde(clSource);
  const WCHAR* p = clGarde.pGetBuffer();
  const uint32_t n = clGarde.nLongueur();
  // The reverse of the UTF-16 case: units 0061 0062 FFFF convert as 2 units, and the mark is
  // appended again as the byte FF. For UTF-8 the filler is not treated apart and goes through the
  // conversion with the text.
  const bool bMarque = nCodePage != CP_UTF8 && clGarde.bEstMarque() && n > 0 && p[n - 1] == 0xFFFF;
  if (!bMarque) return nSetDepuisUnicode(p, int(n), 0, nCodePage, dwFlags, pszDefaut);
  int r = nSetDepuisUnicode(p, int(n - 1), 1, nCodePage, dwFlags, pszDefaut);
  if (r == 0) r = nAjouteMarqueFin();
  return r;
}

template <>
void CXYString<char>::SetUTF8Depuis(const CXYString& clSource, uint32_t nCodePageSource) {
  if (nCodePageSource == CP_UTF8) {
    *this = clSource;
    return;
  }
  // Goes through UTF-16 in a separate string, so clSource may be this string: it has been read
  // completely before nSetDepuisUnicode empties this one. If the first step yields no buffer, the
  // null pointer leaves this string empty.
  CXYString<WCHAR> clLarge;
  clLarge.nConvertitDepuis(clSource, nCodePageSource, 0);
  nSetDepuisUnicode(clLarge.pGetBuffer(), int(clLarge.nLongueur()), 0, CP_UTF8, 0, nullptr);
}

template <>
void CXYString<char>::SetUTF8DepuisUnicode(const CXYString<WCHAR>& clSource) {
  nConvertitDepuis(clSource, CP_UTF8, 0, nullptr);
}

template <>
int CXYString<char>::__nAlloueEtCopie(uint32_t nOctets, const char* pSource, uint32_t nCompte, uint32_t dwFlags) {
  // Goes through __CopieA, so the result is terminated, unlike that of __nAlloueOctets.
  return __nAlloue(nOctets, pSource, nCompte, dwFlags);
}

template <>
int CXYString<char>::__nAlloueOctets(uint32_t nOctets, const void* pSource, uint32_t nCompte, uint32_t dwFlags) {
  void* p = nullptr;
  const int r = nAlloueHote(&p, nOctets, dwFlags);
  if (r != 0) return r;
  m_pBuffer = static_cast<Caractere*>(p);
  // memcpy is enough because the buffer is new and cannot overlap the source. The length takes
  // nCompte even for a null source, so such callers pass 0.
  if (pSource && nCompte) std::memcpy(m_pBuffer, pSource, nCompte);
  pEntete()->nLongueur = nCompte;
  return 0;
}

template <>
int CXYString<char>::__nRealloueOctets(int nOctets, uint32_t dwFlags) {
  if (m_pBuffer == nullptr) return nReserve(nOctets);
  if (!bEstPartage()) {
    if (nOctets >= 0 && uint32_t(nOctets) <= pEntete()->nCapacite) return 0;
    if (bTropGrand(nOctets)) return XYSTRING_TROP_GRAND;
    void* p = m_pBuffer;
    const int r = nRealloueHote(&p, uint32_t(nOctets), dwFlags);
    if (r == 0) m_pBuffer = static_cast<Caractere*>(p);
    return r;
  }
  Caractere* pAncien = m_pBuffer;
  m_pBuffer = nullptr;
  int r = 0;
  if (nOctets != 0) {
    if (bTropGrand(nOctets)) {
      r = XYSTRING_TROP_GRAND;
    } else {
      // Keeps at most the old length: 10 shared bytes cut to a room of 4 keep 4, while a room of
      // 20 keeps 10 and leaves the length at 10.
      const uint32_t nGarde = std::min<uint32_t>(uint32_t(nOctets), VM_pEnteteChaine(pAncien)->nLongueur);
      r = __nAlloueOctets(uint32_t(nOctets), pAncien, nGarde, dwFlags);
    }
  }
  RelacheBuffer(pAncien);
  return r;
}

template <>
int CXYString<WCHAR>::Printf(const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  // The formatter writes into this string directly, and its result code is passed on after va_end.
  const int r = PRN_FormateChaineV(*this, pszFormat, args);
  va_end(args);
  return r;
}

// Generates the shared members for both widths, whose template bodies are visible only here. It
// must stay after the specializations, since a member may not be specialized once it has been
// instantiated. Members defined for one width alone are not generated for the other, so calling
// one there fails at link time.
template class CXYString<WCHAR>;
template class CXYString<char>;

// The host writes into a string through its character pointer (its converter's results).
static_assert(sizeof(CXYString<WCHAR>) == sizeof(WCHAR*) && std::is_standard_layout_v<CXYString<WCHAR>>,
              "a host string is one pointer to its characters");
