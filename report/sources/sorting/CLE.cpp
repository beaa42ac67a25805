#include "report/sources/sorting/CLE.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/currency/CY.h"
#include "foundation/dates/STDateHeureVM.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"

namespace {

constexpr uint32_t CODE_PAGE_DEFAUT = 1252;

void EcritGrandBoutiste(uint8_t* p, uint64_t n, int nOctets) {
  for (int i = nOctets - 1; i >= 0; --i, n >>= 8) p[i] = static_cast<uint8_t>(n);
}

template <typename T>
T tLit(const void* p) {
  T v{};
  std::memcpy(&v, p, sizeof(T));
  return v;
}

uint32_t nMin(uint32_t a, uint32_t b) { return a < b ? a : b; }

uint32_t nPageCode() {
  const int n = TXT_nPageCodeHote(0, 0);
  return n > 0 ? static_cast<uint32_t>(n) : CODE_PAGE_DEFAUT;
}

uint32_t nDrapeauxLocale(uint16_t wOptions) {
  uint32_t n = 0;
  if (wOptions & CLE_SANS_CASSE) n |= 1;
  if (wOptions & CLE_SANS_SYMBOLES) n |= 4;
  if (wOptions & CLE_SANS_ACCENTS) n |= 2;
  return n;
}

// The text as the key compares it (native code units): trailing zero characters dropped, then
// mapped through the locale when the options ask for it.
std::u16string sTexteCle(const WCHAR* pTexte, uint32_t nOctets, uint16_t wOptions, uint32_t nMaxCaracteres) {
  if (pTexte == nullptr || nOctets == 0) return {};
  uint32_t n = nOctets / 2;
  while (n > 1 && pTexte[n - 1] == 0) --n;
  if (n == 1 && pTexte[0] == 0) return {};
  const uint32_t dwFlags = nDrapeauxLocale(wOptions);
  if (dwFlags == 0) return std::u16string(pTexte, n);
  std::u16string s(nMaxCaracteres, u'\0');
  const int nEcrits = nMaxCaracteres == 0 ? 0 : TXT_nTransformeLocale(dwFlags, s.data(), int(nMaxCaracteres), pTexte, int(n));
  s.resize(nEcrits > 0 ? size_t(nEcrits) : 0);
  return s;
}

// bTermine: the key ends with a zero byte that its length counts (8-bit texts); without it
// (8-bit date and time texts) the key is the text's bytes, and a larger buffer's zero fill ends it.
int nCleTexteAnsi(uint8_t* pCle, uint32_t nTaille, const char* pTexte, uint32_t nOctets, uint16_t wOptions,
                  bool bTermine) {
  std::memset(pCle, 0, nTaille);
  CXYStringW clLarge;
  CLE_ConvertitTexteAnsi(&clLarge, pTexte, nOctets);
  const std::u16string s = sTexteCle(clLarge.pGetBuffer(), clLarge.nGetOctets(), wOptions, nTaille);
  if (s.empty()) return 0;
  CXYStringW clCle;
  clCle.nSet(s.data(), uint32_t(s.size()));
  CXYStringA clOctets;
  if (clOctets.nConvertitDepuis(clCle, nPageCode(), 0, nullptr) != XYSTRING_OK || clOctets.bEstVide()) return 0;
  // the bytes (and their terminator), never beyond the buffer: a multi-byte code page can make
  // the text longer than the buffer, and then the key is its first bytes
  const uint32_t nFin = bTermine ? 1 : 0;
  if (nTaille < nFin || nTaille == 0) return 0;
  const uint32_t n = nMin(clOctets.nGetOctets(), nTaille - nFin);
  std::memcpy(pCle, clOctets.pGetBuffer(), n);
  return int(n + nFin);
}

}  // namespace

void CLE_Inverse(uint8_t* pCle, uint32_t nLongueur) {
  for (uint32_t i = 0; i < nLongueur; ++i) pCle[i] = static_cast<uint8_t>(~pCle[i]);
}

static void EncodeReel(uint8_t* pSortie, const uint8_t* pEntree, int nOctets) {
  for (int i = 0; i < nOctets; ++i) pSortie[i] = pEntree[nOctets - 1 - i];  // most significant first
  if (pSortie[0] & 0x80) {
    CLE_Inverse(pSortie, uint32_t(nOctets));
  } else {
    pSortie[0] |= 0x80;
  }
}

void CLE_EncodeReel4(uint8_t* pSortie, const void* pReel) { EncodeReel(pSortie, static_cast<const uint8_t*>(pReel), 4); }
void CLE_EncodeReel8(uint8_t* pSortie, const void* pReel) { EncodeReel(pSortie, static_cast<const uint8_t*>(pReel), 8); }

int CLE_nFinaliseCleTexte(uint8_t* pCle, uint32_t nTaille, const WCHAR* pTexte, uint32_t nOctets, uint16_t wOptions) {
  std::memset(pCle, 0, nTaille);
  const std::u16string s = sTexteCle(pTexte, nOctets, wOptions, nTaille / 2);
  // high byte first, so that byte order is code-unit order; what the buffer cannot hold is cut,
  // and an unmapped text still answers its whole length
  for (size_t i = 0; i < s.size() && 2 * i < nTaille; ++i) {
    uint8_t ab[2];
    EcritGrandBoutiste(ab, s[i], 2);
    std::memcpy(pCle + 2 * i, ab, nMin(2, nTaille - uint32_t(2 * i)));
  }
  return int(s.size() * 2);
}

void CLE_ConvertitTexteAnsi(CXYStringW* pclSortie, const char* pTexte, uint32_t nOctets) {
  pclSortie->Vide();
  if (pTexte == nullptr || nOctets == 0) return;
  pclSortie->nSetDepuisMultiOctet(pTexte, int(nOctets), 0, nPageCode(), 0);
}

int CLE_nEncodeHexa(uint8_t* pCle, uint32_t nTaille, const uint8_t* pOctets, uint32_t nOctets) {
  static const char s_szChiffres[] = "0123456789abcdef";
  std::memset(pCle, 0, nTaille);
  const uint32_t n = nMin(nOctets, nTaille / 2);
  for (uint32_t i = 0; i < n; ++i) {
    pCle[2 * i] = uint8_t(s_szChiffres[pOctets[i] >> 4]);
    pCle[2 * i + 1] = uint8_t(s_szChiffres[pOctets[i] & 0xF]);
  }
  return int(2 * n);
}

int CLE_nEncodeParType(uint8_t* pCle, uint32_t nTaille, const void* pValeur, uint32_t nLongueur, int nType,
                       uint16_t wOptions) {
  const auto* p = static_cast<const uint8_t*>(pValeur);
  // a fixed-size key: the bytes, or nothing when the buffer cannot hold them
  const auto nFixe = [&](int nOctets, auto pfnEcrit) -> int {
    std::memset(pCle, 0, nTaille);
    if (nTaille < uint32_t(nOctets) || p == nullptr) return 0;
    pfnEcrit();
    return nOctets;
  };
  switch (nType) {
    case TYPE_BOOL: case TYPE_I4: case TYPE_I4_ALIAS:
      return nFixe(4, [&] { EcritGrandBoutiste(pCle, tLit<uint32_t>(p) ^ 0x80000000u, 4); });
    case TYPE_UI1: case TYPE_CARA: return nFixe(1, [&] { pCle[0] = p[0]; });
    case TYPE_UI2: return nFixe(2, [&] { EcritGrandBoutiste(pCle, tLit<uint16_t>(p), 2); });
    case TYPE_UI4: return nFixe(4, [&] { EcritGrandBoutiste(pCle, tLit<uint32_t>(p), 4); });
    case TYPE_UI8: return nFixe(8, [&] { EcritGrandBoutiste(pCle, tLit<uint64_t>(p), 8); });
    case TYPE_DATETIME:
      return nFixe(8, [&] {
        const auto st = tLit<STDateHeureVM>(p);
        EcritGrandBoutiste(pCle, st.nAnnee, 2);
        pCle[2] = st.nMois;
        pCle[3] = st.nJour;
        EcritGrandBoutiste(pCle + 4, st.nMillisecondes, 4);
      });
    case TYPE_I1: return nFixe(1, [&] { pCle[0] = uint8_t(p[0] ^ 0x80); });
    case TYPE_I2: return nFixe(2, [&] { EcritGrandBoutiste(pCle, uint16_t(tLit<uint16_t>(p) ^ 0x8000u), 2); });
    case TYPE_I8: case TYPE_DUREE:
      return nFixe(8, [&] { EcritGrandBoutiste(pCle, tLit<uint64_t>(p) ^ 0x8000000000000000ull, 8); });
    case TYPE_CY:
      return nFixe(10, [&] {
        WORD aw[CY_NB_MOTS];
        std::memcpy(aw, p, sizeof aw);
        CY_VersCleTri(pCle, aw);
      });
    case TYPE_R4: return nFixe(4, [&] { CLE_EncodeReel4(pCle, p); });
    case TYPE_R8: case TYPE_DECIMAL: return nFixe(8, [&] { CLE_EncodeReel8(pCle, p); });
    case TYPE_DSTRW: case TYPE_DATEW: case TYPE_TIMEW: case TYPE_PSTRW:
      return CLE_nFinaliseCleTexte(pCle, nTaille, static_cast<const WCHAR*>(pValeur), nLongueur, wOptions);
    case TYPE_PSTRA: case TYPE_DSTRA: case TYPE_DATEA: case TYPE_TIMEA: {
      // the terminator counted in the length is not text
      uint32_t n = nLongueur;
      while (n > 0 && p[n - 1] == 0) --n;
      return nCleTexteAnsi(pCle, nTaille, static_cast<const char*>(pValeur), n, wOptions,
                           nType == TYPE_PSTRA || nType == TYPE_DSTRA);
    }
    case TYPE_BIN: case TYPE_BUFFER: return CLE_nEncodeHexa(pCle, nTaille, p, nLongueur);
    case TYPE_CARW: return nFixe(2, [&] { EcritGrandBoutiste(pCle, tLit<uint16_t>(p), 2); });
    default: std::memset(pCle, 0, nTaille); return 0;
  }
}

namespace {

bool bTexteLarge(int nType) {
  return nType == TYPE_DSTRW || nType == TYPE_DATEW || nType == TYPE_TIMEW || nType == TYPE_PSTRW || nType == TYPE_CARW;
}
bool bTexteAnsi(int nType) {
  return nType == TYPE_CARA || nType == TYPE_PSTRA || nType == TYPE_DSTRA || nType == TYPE_DATEA || nType == TYPE_TIMEA;
}

// The bytes of a value converted to the key's type, the length the key reads (texts with their
// terminator) and the size of the buffer made for its key.
struct STValeurCle {
  const void* p = nullptr;
  uint32_t nLongueur = 0;
  uint32_t nTaille = 0;
  double dDecimal = 0.0;
};

void PrepareValeur(CAny& clCopie, STValeurCle& st) {
  const int nType = clCopie.nGetType();
  CAny_Intern* pcl = clCopie.pclValeur();
  if (nType == TYPE_DECIMAL) {
    // the host's decimals have no sortable form of their own: their real value orders them
    clCopie.nGetReel(&st.dDecimal);
    st.p = &st.dDecimal;
    st.nLongueur = 8;
    st.nTaille = 32;
    return;
  }
  if (bTexteLarge(nType)) {
    const WCHAR* psz = nullptr;
    pcl->nGetPtrTexteW(&psz);
    st.p = psz;
  } else if (bTexteAnsi(nType)) {
    const char* psz = nullptr;
    pcl->nGetPtrTexteA(&psz);
    st.p = psz;
  } else {
    void* p = nullptr;
    if (VALEUR_bEchec(pcl->nGetAdresseDonnees(&p))) p = clCopie.pGetZone();
    st.p = p;
  }
  // the stored size, not the text up to its first zero character
  uint32_t n = 0;
  if (VALEUR_bEchec(pcl->nGetTailleBrute(&n))) n = 0;
  if (nType == TYPE_CARW || nType == TYPE_DSTRW || nType == 20 || nType == TYPE_PSTRW) {
    n += 2;
  } else if ((nType >= TYPE_CARA && nType <= 23) || nType == 134) {
    n += 1;
  }
  st.nLongueur = n;
  if (nType == TYPE_PSTRA || nType == TYPE_DSTRA || nType == TYPE_BIN || nType == TYPE_BUFFER) {
    st.nTaille = 2 * n;
  } else {
    st.nTaille = n;
  }
}

}  // namespace

int CLE_nEncodeValeur(CAny* pclValeur, int nType, uint16_t wOptions, uint8_t** ppCle, uint32_t nTaille) {
  if (pclValeur->bEstNull() || pclValeur->nGetType() == TYPE_VIDE) pclValeur->SetPtrTexteW(u"");
  if (nType == 0) nType = pclValeur->nGetType();
  CAny clCopie(*pclValeur);
  if (VALEUR_bEchec(clCopie.nConvertit(nType, 0, 0))) clCopie.SetPtrTexteW(u"");  // encodes as an empty key
  nType = clCopie.nGetType();
  STValeurCle st;
  PrepareValeur(clCopie, st);
  if (nTaille == 0) {
    nTaille = st.nTaille;
    // a key of no bytes has no buffer
    if (nTaille == 0) return 0;
    *ppCle = static_cast<uint8_t*>(std::malloc(nTaille));
    if (*ppCle == nullptr) return 0;
  }
  const int nCle = CLE_nEncodeParType(*ppCle, nTaille, st.p, st.nLongueur, nType, wOptions);
  if (wOptions & CLE_DECROISSANT) CLE_Inverse(*ppCle, nTaille);
  return nCle;
}

uint32_t CLE_nTailleCle(const CAny& clValeur, int nType) {
  CAny clCopie(clValeur);
  if (clCopie.bEstNull() || clCopie.nGetType() == TYPE_VIDE) clCopie.SetPtrTexteW(u"");
  if (nType != 0 && VALEUR_bEchec(clCopie.nConvertit(nType, 0, 0))) clCopie.SetPtrTexteW(u"");
  STValeurCle st;
  PrepareValeur(clCopie, st);
  return st.nTaille;
}

int CLE_nCleDepuisValeur(CAny* pclValeur, int nType, uint16_t wOptions, uint8_t** ppCle) {
  *ppCle = nullptr;
  return CLE_nEncodeValeur(pclValeur, nType, wOptions, ppCle, 0);
}
