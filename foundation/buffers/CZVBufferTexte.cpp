// The text records of the serialisation buffer: marked UTF-8 records, plain texts in a code
// page, the empty-text byte, and byte blocks.
#include <cstring>
#include <string>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/buffers/Octets.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/memory/TAS.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinText.h"

namespace {
// Counted in bytes, so the stack area holds 1024 char or 512 WCHAR.
constexpr uint32_t TAILLE_TRAVAIL_PILE = 1024;

// A work area on the stack for small conversions, on the heap beyond.
template <typename T>
class CTravail {
 public:
  // p() is null when the heap allocation fails, so callers test it before use.
  explicit CTravail(uint32_t nElements)
      : m_p(nElements <= TAILLE_TRAVAIL_PILE / sizeof(T) ? m_ab : static_cast<T*>(TAS_pAlloue(nElements * sizeof(T)))) {}
  ~CTravail() {
    if (m_p != m_ab) TAS_Libere(m_p);
  }
  // A copy would point into the other object's stack area or free the same heap block twice.
  CTravail(const CTravail&) = delete;
  CTravail& operator=(const CTravail&) = delete;
  T* p() const { return m_p; }

 private:
  T m_ab[TAILLE_TRAVAIL_PILE / sizeof(T)];
  T* m_p;
};

// A null text counts as empty.
uint32_t nLongueurW(const WCHAR* psz) {
  return psz ? static_cast<uint32_t>(std::char_traits<WCHAR>::length(psz)) : 0;
}
}  // namespace

// A stored text found at the cursor: its bytes (without the NUL), its code page, and the number
// of bytes it takes in the buffer.
struct CZVBuffer::STTexteStocke {
  // Points into the buffer's own data, so it holds only until the data is moved or resized.
  const uint8_t* pOctets;
  uint32_t nOctets;
  // How far the cursor moves to pass the text. For "abc" it is 16 in a marked record and 4 as a
  // plain text; for the empty-text byte it is 1.
  uint32_t nTotal;
  UINT nCodePage;
};

// Tests the bytes at the cursor without moving it: either the empty-text byte, where the format
// allows one, or a complete marked record.
BOOL CZVBuffer::bReconnaitChaineUTF8(int nFormat) {
  if (!__bPret(1)) return FALSE;
  const bool bOctetVide = nFormat != TEXTE_MARQUE;
  const uint32_t nRestant = nGetRestant();
  const uint8_t* p = m_pDonnees + m_nCurseur;
  if (bOctetVide && nRestant >= 1 && p[0] == 0) return TRUE;
  // Where the empty-text byte is allowed, a marked record must hold at least one byte of text,
  // hence 14. The 13-byte empty record is accepted only under TEXTE_MARQUE.
  const uint32_t nMin = bOctetVide ? TAILLE_MIN_MARQUE + 1 : TAILLE_MIN_MARQUE;
  if (nRestant < nMin || octets::nLitU32(p) != MARQUE_DEBUT) return FALSE;
  const uint32_t nLongueur = octets::nLitU32(p + 4);
  // The length is checked against both bounds before it is used to find the end mark, so that read
  // stays inside the data.
  if (nLongueur < nMin || nLongueur > nRestant || octets::nLitU32(p + nLongueur - 4) != MARQUE_FIN) return FALSE;
  // the text runs to its first NUL, which must be the one before the end mark
  const void* pNul = std::memchr(p + 8, 0, nLongueur - 12);
  // For "abc" the length is 16: the search covers 4 bytes and the NUL must be at index 3, which is
  // 16 - 13. An earlier NUL inside the text refuses the record.
  return pNul && static_cast<const uint8_t*>(pNul) - (p + 8) == nLongueur - TAILLE_MIN_MARQUE;
}

BOOL CZVBuffer::__bTrouveTexte(int nFormat, UINT nCodePage, STTexteStocke& texte) {
  if (!__bPret(1)) return FALSE;
  // An empty buffer has no data pointer; nothing is read through it because the remaining count is
  // then 0.
  const uint8_t* p = m_pDonnees ? m_pDonnees + m_nCurseur : nullptr;
  switch (nFormat) {
    case TEXTE_UTF8:
      nCodePage = CP_UTF8;
      break;
    case TEXTE_CODE_PAGE:
      break;
    case TEXTE_LECTURE_SOUPLE:
    case TEXTE_MARQUE_OU_VIDE:
    case TEXTE_MARQUE:
      if (bReconnaitChaineUTF8(nFormat)) {
        // The first byte tells the two forms apart, since a marked record starts with 0xFF, the
        // low byte of the begin mark.
        if (p[0] == 0) texte = {p, 0, 1, CP_UTF8};
        else texte = {p + 8, octets::nLitU32(p + 4) - TAILLE_MIN_MARQUE, octets::nLitU32(p + 4), CP_UTF8};
        return TRUE;
      }
      // Only the lenient format falls through to a plain text in the caller's code page.
      if (nFormat != TEXTE_LECTURE_SOUPLE) return FALSE;
      break;
    default:
      return FALSE;
  }
  // a plain text must end with its NUL inside the data
  const uint32_t nRestant = nGetRestant();
  const void* pNul = nRestant ? std::memchr(p, 0, nRestant) : nullptr;
  if (!pNul) return FALSE;
  const auto nOctets = static_cast<uint32_t>(static_cast<const uint8_t*>(pNul) - p);
  texte = {p, nOctets, nOctets + 1, nCodePage};
  return TRUE;
}

// Converts the stored text; with a null output only counts. Units without the NUL, -1 on failure.
int CZVBuffer::__nConvertit(const STTexteStocke& texte, WCHAR* pSortie, int nCapacite) {
  // MultiByteToWideChar returns 0 for a zero length, which would look like a failure, so an empty
  // text is answered here.
  if (!texte.nOctets) return 0;
  if (texte.nOctets > 0x7FFFFFFF) return -1;
  // With an explicit byte count no NUL is converted or counted, so callers add their own.
  const int n = MultiByteToWideChar(texte.nCodePage, 0, reinterpret_cast<const char*>(texte.pOctets),
                                    static_cast<int>(texte.nOctets), pSortie, pSortie ? nCapacite : 0);
  return n > 0 ? n : -1;
}

int CZVBuffer::nLitTexteW(WCHAR* pSortie, int nCapacite, int nFormat, UINT nCodePage) {
  STTexteStocke texte;
  if (!__bTrouveTexte(nFormat, nCodePage, texte)) return -1;
  const int nUnites = __nConvertit(texte, nullptr, 0);
  if (nUnites < 0) return -1;
  // Measuring returns before the cursor moves, so the same text can then be read.
  if (nCapacite < 0) return nUnites + 1;
  int nEcrites = 0;
  if (nCapacite > 0) {
    if (!pSortie) return -1;
    // A text of 5 units with capacity 6 fits with its NUL and returns 6. With capacity 4 it is cut
    // to 3 units and a NUL, and returns 4.
    if (nUnites < nCapacite) {
      __nConvertit(texte, pSortie, nUnites);
      pSortie[nUnites] = 0;
      nEcrites = nUnites + 1;
    } else {
      // too long for the caller: the text is cut, the last unit stays NUL
      CTravail<WCHAR> travail(static_cast<uint32_t>(nUnites));
      if (!travail.p()) return -1;
      __nConvertit(texte, travail.p(), nUnites);
      std::memcpy(pSortie, travail.p(), sizeof(WCHAR) * static_cast<uint32_t>(nCapacite - 1));
      nEcrites = nCapacite;
    }
    pSortie[nCapacite - 1] = 0;
  }
  // The cursor passes the whole stored text even when the output was cut or the capacity was 0, so
  // the next field lines up.
  m_nCurseur += texte.nTotal;
  return nEcrites;
}

int CZVBuffer::nLitTexteCp(WCHAR* pSortie, int nCapacite, UINT nCodePage) {
  return nLitTexteW(pSortie, nCapacite, TEXTE_CODE_PAGE, nCodePage);
}

template <class F>
BOOL CZVBuffer::__bLitTexteVers(int nFormat, UINT nCodePage, F fnStocke) {
  STTexteStocke texte;
  if (!__bTrouveTexte(nFormat, nCodePage, texte)) return FALSE;
  const int nUnites = __nConvertit(texte, nullptr, 0);
  if (nUnites < 0) return FALSE;
  // An empty text still reaches fnStocke, so the output is emptied and does not keep an old value.
  if (nUnites == 0) {
    if (!fnStocke(nullptr, 0)) return FALSE;
  } else {
    CTravail<WCHAR> travail(static_cast<uint32_t>(nUnites));
    if (!travail.p()) return FALSE;
    __nConvertit(texte, travail.p(), nUnites);
    if (!fnStocke(travail.p(), nUnites)) return FALSE;
  }
  // Reached only once the text is stored; after a failure the cursor is still at its start.
  m_nCurseur += texte.nTotal;
  return TRUE;
}

BOOL CZVBuffer::LitChaineCp(CTString& clSortie, int nFormat, UINT nCodePage) {
  return __bLitTexteVers(nFormat, nCodePage, [&](const WCHAR* p, int n) {
    clSortie.SetExact(p, n);
    return true;
  });
}

BOOL CZVBuffer::LitChaineXYCp(CXYString<WCHAR>& clSortie, int nFormat, UINT nCodePage) {
  return __bLitTexteVers(nFormat, nCodePage, [&](const WCHAR* p, int n) {
    return clSortie.nSet(p, static_cast<uint32_t>(n)) == XYSTRING_OK;
  });
}

// The code page matters only for plain texts, since marked records are UTF-8.
BOOL CZVBuffer::LitChaine(CTString& clSortie) { return LitChaineCp(clSortie, m_nFormatTexte, CODE_PAGE_DEFAUT); }

// Reads leniently whatever m_nFormatTexte says, unlike LitChaine.
BOOL CZVBuffer::LitChaineXY(CXYString<WCHAR>& clSortie) {
  return LitChaineXYCp(clSortie, TEXTE_LECTURE_SOUPLE, CODE_PAGE_DEFAUT);
}

BOOL CZVBuffer::bPasseChaine(int nFormat) {
  STTexteStocke texte;
  // Nothing is converted, so a text that the code page cannot convert can still be passed over.
  if (!__bTrouveTexte(nFormat, CODE_PAGE_DEFAUT, texte)) return FALSE;
  m_nCurseur += texte.nTotal;
  return TRUE;
}

// ---- writing ------------------------------------------------------------------------------------

// The text converted to the code page, then either framed as a marked record or followed by
// its NUL. The whole record is placed at once, so a refused growth writes nothing.
BOOL CZVBuffer::__bEcritConverti(const WCHAR* pszTexte, UINT nCodePage, BOOL bMarque) {
  const uint32_t nUnites = nLongueurW(pszTexte);
  if (nUnites > 0x7FFFFFFF) return FALSE;
  int nOctets = 0;
  // An empty text skips the conversion, whose result of 0 would be taken for an error.
  if (nUnites) {
    nOctets = WideCharToMultiByte(nCodePage, 0, pszTexte, static_cast<int>(nUnites), nullptr, 0, nullptr, nullptr);
    if (nOctets <= 0 || static_cast<uint64_t>(nOctets) + TAILLE_MIN_MARQUE > 0xFFFFFFFF - 8) return FALSE;
  }
  // "abc" takes 16 bytes as a marked record and 4 as a plain text.
  const uint32_t nTotal = static_cast<uint32_t>(nOctets) + (bMarque ? TAILLE_MIN_MARQUE : 1);
  CTravail<char> travail(static_cast<uint32_t>(nOctets) + 1);
  if (!travail.p()) return FALSE;
  if (nOctets) WideCharToMultiByte(nCodePage, 0, pszTexte, static_cast<int>(nUnites), travail.p(), nOctets, nullptr, nullptr);
  travail.p()[nOctets] = 0;
  // The text is already converted at this point, so a failed conversion has not changed the
  // buffer.
  if (!__bPret(nTotal) || !__bPlace(nTotal)) return FALSE;
  uint8_t* p = m_pDonnees + m_nCurseur;
  if (bMarque) {
    octets::EcritU32(p, MARQUE_DEBUT);
    octets::EcritU32(p + 4, nTotal);
    p += 8;
  }
  std::memcpy(p, travail.p(), static_cast<uint32_t>(nOctets) + 1);
  // p now stands after the begin mark and length, so for "abc" the end mark lands at offset 12 of
  // the 16-byte record.
  if (bMarque) octets::EcritU32(p + nOctets + 1, MARQUE_FIN);
  m_nCurseur += nTotal;
  return TRUE;
}

void CZVBuffer::EcritTexte(const WCHAR* pszTexte, BOOL bVideEnOctet, UINT /*nCodePage: always UTF-8*/) {
  // One 0 byte stands for a null or empty text; without bVideEnOctet the same text becomes a
  // 13-byte record.
  if (bVideEnOctet && nLongueurW(pszTexte) == 0) {
    const uint8_t nVide = 0;
    Ecrit(&nVide, 1);
    return;
  }
  __bEcritConverti(pszTexte, CP_UTF8, TRUE);
}

void CZVBuffer::EcritTexteCp(const WCHAR* pszTexte, UINT nCodePage) { __bEcritConverti(pszTexte, nCodePage, FALSE); }

void CZVBuffer::EcritTexteUTF8(const WCHAR* pszTexte) { __bEcritConverti(pszTexte, CP_UTF8, FALSE); }

void CZVBuffer::EcritTexteFormat(const WCHAR* pszTexte, int nFormat, UINT nCodePage) {
  switch (nFormat) {
    case TEXTE_MARQUE_OU_VIDE: EcritTexte(pszTexte, TRUE, nCodePage); break;
    case TEXTE_CODE_PAGE: EcritTexteCp(pszTexte, nCodePage); break;
    case TEXTE_MARQUE: EcritTexte(pszTexte, FALSE, nCodePage); break;
    case TEXTE_UTF8: EcritTexteUTF8(pszTexte); break;
    default: break;
  }
}

// Writes this form whatever m_nFormatTexte is; the lenient format and TEXTE_MARQUE_OU_VIDE both
// read it back.
void CZVBuffer::EcritChaine(const CTString& clTexte) { EcritTexte(clTexte.pszGetTexte(), TRUE, CODE_PAGE_DEFAUT); }

void CZVBuffer::EcritChaineW(const WCHAR* pszTexte) { EcritTexte(pszTexte, TRUE, CODE_PAGE_DEFAUT); }

// ---- byte blocks --------------------------------------------------------------------------------

CZVBuffer::CZVBuffer(const CSimpleBuffer& clBloc) {
  Ecrit(clBloc.pGetDonnees(), clBloc.nGetTaille());
  // Back to the start, so that the copied bytes can be read at once.
  m_nCurseur = 0;
}

BOOL CZVBuffer::EcritBuffer(const CSimpleBuffer& clBloc) {
  const uint32_t n = clBloc.nGetTaille();
  // Room for the count and the bytes is made together, so a refused growth does not leave a count
  // without its bytes.
  if (!__bPret(4 + n) || !__bPlace(4 + n)) return FALSE;
  return EcritU32(n) && Ecrit(clBloc.pGetDonnees(), n);
}

BOOL CZVBuffer::LitBuffer(CSimpleBuffer& clBloc) {
  const uint32_t nDebut = m_nCurseur;
  uint32_t n = 0;
  if (!LitU32(&n)) return FALSE;
  if (n > nGetRestant()) {  // a count the data does not hold: nothing is allocated for it
    m_nCurseur = nDebut;
    return FALSE;
  }
  clBloc.SetTaille(n);
  // When the block gets no memory, its bytes are still passed over, so the cursor stands at the
  // next field despite the FALSE.
  if (n && !clBloc.pGetDonnees()) {
    m_nCurseur += n;
    return FALSE;
  }
  // For a count of 0, Lit returns TRUE before it looks at the pointer, so an empty block may have
  // none.
  return Lit(clBloc.pGetDonnees(), n);
}
