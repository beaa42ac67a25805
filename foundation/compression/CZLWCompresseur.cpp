#include "foundation/compression/CZLWCompresseur.h"

#include <algorithm>
#include <cstring>

#include "foundation/buffers/Octets.h"
#include "foundation/memory/TAS.h"

namespace {
constexpr uint32_t TAILLE_MIN_COMPRESSEE = 20;  // shorter inputs are always stored
constexpr uint8_t OCTET_FIN_ENTREE = 15;        // the byte paired with the last code
constexpr uint32_t CAPACITE_DICTIONNAIRE_INITIALE = 512;
}  // namespace

CZLWCompresseur::~CZLWCompresseur() { __LibereTables(); }

CZLWCompresseur& CZLWCompresseur::clMoteur() {
  static CZLWCompresseur s_clMoteur;
  return s_clMoteur;
}

// ---- tables -------------------------------------------------------------------------------------

bool CZLWCompresseur::__bAlloueTables(bool bHachage) {
  m_nCapaciteDictionnaire = CAPACITE_DICTIONNAIRE_INITIALE;
  m_pDictionnaire = static_cast<STEntree*>(TAS_pAlloue(m_nCapaciteDictionnaire * sizeof(STEntree)));
  if (bHachage) m_pHachage = static_cast<uint16_t*>(TAS_pAlloue(NB_CASES_HACHAGE * sizeof(uint16_t)));
  if (m_pDictionnaire && (!bHachage || m_pHachage)) return true;
  __LibereTables();
  return false;
}

void CZLWCompresseur::__LibereTables() {
  TAS_Libere(m_pHachage);
  TAS_Libere(m_pDictionnaire);
  m_pHachage = nullptr;
  m_pDictionnaire = nullptr;
  m_nCapaciteDictionnaire = 0;
  m_nEntreesUtilisees = 0;
}

bool CZLWCompresseur::__bReserveDictionnaire(uint32_t nCode) {
  if (nCode < m_nCapaciteDictionnaire) return true;
  uint32_t nCapacite = m_nCapaciteDictionnaire;
  while (nCapacite <= nCode) nCapacite *= 2;
  auto* p = static_cast<STEntree*>(TAS_pRealloue(m_pDictionnaire, size_t{nCapacite} * sizeof(STEntree)));
  if (!p) return false;
  m_pDictionnaire = p;
  m_nCapaciteDictionnaire = nCapacite;
  return true;
}

void CZLWCompresseur::__Demarre() {
  for (uint32_t c = 1; c <= 256; ++c) m_pDictionnaire[c] = {0, static_cast<uint8_t>(c - 1), 0};
  m_pDictionnaire[CODE_RAZ] = {};
  m_pDictionnaire[CODE_FIN] = {};
  m_dConsommes = m_dProduits = 0;
  m_nAccumulateur = 0;
  m_nBits = 0;
  __Redemarre();
}

// Back to the single-byte dictionary; the byte counters run on across resets.
void CZLWCompresseur::__Redemarre() {
  if (m_pHachage) std::memset(m_pHachage, 0, NB_CASES_HACHAGE * sizeof(uint16_t));
  m_nProchainCode = PREMIER_CODE_LIBRE;
  m_nEntreesUtilisees = PREMIER_CODE_LIBRE - 1;
  m_nLargeur = 9;
  m_nSeuil = 512;
  m_dMeilleurRatio = 0;
}

// ---- compression --------------------------------------------------------------------------------

void CZLWCompresseur::__Emet(uint32_t nCode) {
  m_nAccumulateur |= nCode << m_nBits;
  m_nBits = static_cast<uint16_t>(m_nBits + m_nLargeur);
  while (m_nBits > 7) {
    m_pSortie[m_nPosSortie++] = static_cast<uint8_t>(m_nAccumulateur);
    m_dProduits += 1;
    m_nAccumulateur >>= 8;
    m_nBits = static_cast<uint16_t>(m_nBits - 8);
  }
}

void CZLWCompresseur::__Vide() {
  if (m_nBits) m_pSortie[m_nPosSortie++] = static_cast<uint8_t>(m_nAccumulateur);
  m_nAccumulateur = 0;
  m_nBits = 0;
}

uint32_t CZLWCompresseur::__nCase0(uint32_t nPrefixe, uint8_t nOctet) {
  return ((nPrefixe + (uint32_t{nOctet} << 8)) * 2 + 1) & 0x1FFFF;
}

uint32_t CZLWCompresseur::__nCaseSuivante(uint32_t nCase, uint32_t k) { return ((nCase + k + 1019) & 0xFFFF) * 2; }

// An insertion never goes past the tenth probe, so neither does a lookup.
uint32_t CZLWCompresseur::__nCherche(uint32_t nPrefixe, uint8_t nOctet) const {
  uint32_t nCase = __nCase0(nPrefixe, nOctet);
  for (uint32_t k = 0;; ++k) {
    const uint32_t nCode = m_pHachage[nCase];
    if (!nCode) return 0;
    const STEntree& e = m_pDictionnaire[nCode];
    if (e.nPrefixe == nPrefixe && e.nOctet == nOctet) return nCode;
    if (k == MAX_SONDAGES) return 0;
    nCase = __nCaseSuivante(nCase, k);
  }
}

bool CZLWCompresseur::__bAjoutePaire(uint32_t nPrefixe, uint8_t nOctet) {
  if (m_nProchainCode == NB_CODES) {
    // A full dictionary stays while it compresses about as well as the best seen so far.
    const double dRatio = (1.0 - m_dProduits / m_dConsommes) * 100.0;
    m_dMeilleurRatio = std::max(m_dMeilleurRatio, dRatio);
    const double dMarge = (100.0 - m_dMeilleurRatio) / 100.0 < 0.2 ? 0.2 : 0.0;
    if (m_dMeilleurRatio > dRatio + dMarge) {
      __Emet(CODE_RAZ);
      __Redemarre();
    }
    return true;
  }
  uint32_t nCase = __nCase0(nPrefixe, nOctet);
  for (uint32_t k = 0; m_pHachage[nCase]; ++k) {
    if (k == MAX_SONDAGES) {
      // The decoder adds this step's entry before it reads the reset code, and widens when its
      // next code reaches the threshold: widen with it so the reset code is read at our width.
      if (m_nLargeur < 16 && m_nProchainCode == m_nSeuil) ++m_nLargeur;
      __Emet(CODE_RAZ);
      __Redemarre();
      return true;
    }
    nCase = __nCaseSuivante(nCase, k);
  }
  if (!__bReserveDictionnaire(m_nProchainCode)) return false;
  m_pHachage[nCase] = static_cast<uint16_t>(m_nProchainCode);
  m_pDictionnaire[m_nProchainCode] = {static_cast<uint16_t>(nPrefixe), nOctet, 0};
  m_nEntreesUtilisees = ++m_nProchainCode;
  if (m_nLargeur < 16 && m_nProchainCode > m_nSeuil) {
    m_nSeuil *= 2;
    ++m_nLargeur;
  }
  return true;
}

int CZLWCompresseur::bCompresse() {
  const uint32_t n = m_nTailleEntree;
  if (!m_pSortie || (n && !m_pEntree) || n > TAILLE_ENTREE_MAX || m_nCapaciteSortie < nGetTailleMaxSortie(n)) return 0;
  if (n < TAILLE_MIN_COMPRESSEE) return nCopieStockee();
  if (!__bAlloueTables(true)) return 0;
  __Demarre();
  m_nPosSortie = TAILLE_ENTETE_LZW;
  // LZW output this long no longer pays: the stored form is at most 2 bytes longer
  const uint32_t nLimite = n + 3;
  bool bEchec = false;
  uint32_t nPos = 0;
  while (nPos < n && m_nPosSortie < nLimite) {
    uint32_t nCode = m_pEntree[nPos] + 1u;
    for (;;) {
      ++nPos;
      m_dConsommes += 1;
      if (nPos >= n) break;
      const uint32_t nTrouve = __nCherche(nCode, m_pEntree[nPos]);
      if (!nTrouve) break;
      nCode = nTrouve;
    }
    __Emet(nCode);
    if (!__bAjoutePaire(nCode, nPos < n ? m_pEntree[nPos] : OCTET_FIN_ENTREE)) {
      bEchec = true;
      break;
    }
  }
  int nResultat;
  if (bEchec || m_nPosSortie >= nLimite) {
    nResultat = nCopieStockee();
  } else {
    __Emet(CODE_FIN);
    __Vide();
    EcritEntete(METHODE_LZW, m_nPosSortie - TAILLE_ENTETE_LZW);
    nResultat = static_cast<int>(m_nPosSortie);
  }
  __LibereTables();
  return nResultat;
}

// ---- decompression ------------------------------------------------------------------------------

int CZLWCompresseur::bDecompresse() {
  if (!m_pEntree || !m_nTailleEntree) return 0;
  switch (m_pEntree[0]) {
    case METHODE_STOCKEE:
      return nLitStockee();
    case METHODE_LZW:
      return __nDecodeLZW();
    default:
      return 0;
  }
}

uint32_t CZLWCompresseur::__nLitCode() {
  while (m_nBits < 24 && m_nPosLecture < m_nFinLecture) {
    m_nAccumulateur |= uint32_t{m_pEntree[m_nPosLecture++]} << m_nBits;
    m_nBits = static_cast<uint16_t>(m_nBits + 8);
  }
  // a stream cut short ends the data rather than yielding a code made of missing bits
  if (m_nPosLecture >= m_nFinLecture && (m_nAccumulateur == 0 || m_nBits < m_nLargeur)) return CODE_FIN;
  const uint32_t nCode = m_nAccumulateur & ((1u << m_nLargeur) - 1);
  m_nAccumulateur >>= m_nLargeur;
  m_nBits = static_cast<uint16_t>(m_nBits - m_nLargeur);
  return nCode;
}

// Writes the string of a code: the prefix chain walked backwards, then turned around in place.
// Every prefix is below its own code, so the walk ends; the string must fit the declared size.
bool CZLWCompresseur::__bEcritChaine(uint32_t nCode, uint32_t nTaille) {
  const uint32_t nDebut = m_nPosDecodee;
  uint32_t nPos = nDebut;
  while (nCode >= PREMIER_CODE_LIBRE) {
    if (nPos >= nTaille) return false;
    const STEntree& e = m_pDictionnaire[nCode];
    m_pSortie[nPos++] = e.nOctet;
    nCode = e.nPrefixe;
  }
  if (nCode == CODE_RAZ || nCode == CODE_FIN || nPos >= nTaille) return false;
  m_pSortie[nPos++] = static_cast<uint8_t>(nCode - 1);
  std::reverse(m_pSortie + nDebut, m_pSortie + nPos);
  m_nPosDecodee = nPos;
  return true;
}

// The decoder adds each pair one code after the coder did, hence "at or above" the threshold here.
bool CZLWCompresseur::__bAjouteEntreeDecodeur(uint32_t nPrefixe, uint8_t nOctet) {
  if (m_nProchainCode >= NB_CODES) return true;
  if (!__bReserveDictionnaire(m_nProchainCode)) return false;
  m_pDictionnaire[m_nProchainCode] = {static_cast<uint16_t>(nPrefixe), nOctet, 0};
  m_nEntreesUtilisees = ++m_nProchainCode;
  if (m_nLargeur < 16 && m_nProchainCode >= m_nSeuil) {
    m_nSeuil *= 2;
    ++m_nLargeur;
  }
  return true;
}

int CZLWCompresseur::__nDecodeLZW() {
  if (m_nTailleEntree < TAILLE_ENTETE_LZW || !m_pSortie) return -1;
  const uint32_t nPaquet = octets::nLitU32(m_pEntree + 1);
  const uint32_t nTaille = octets::nLitU32(m_pEntree + 5);
  // the payload must lie within the input; the output within its room and the configured limit
  if (nPaquet > m_nTailleEntree - TAILLE_ENTETE_LZW || nTaille > m_nCapaciteSortie ||
      nTaille > nGetTailleMaxDecompressee() || nTaille > static_cast<uint32_t>(TAILLE_ENTREE_MAX))
    return -1;
  if (!__bAlloueTables(false)) return -1;
  __Demarre();
  m_nPosLecture = TAILLE_ENTETE_LZW;
  m_nFinLecture = TAILLE_ENTETE_LZW + nPaquet;
  m_nPosDecodee = 0;

  bool bValide = true;
  uint32_t nCode = __nLitCode();
  if (nCode != CODE_FIN) {
    bValide = nCode != CODE_RAZ && nCode < CODE_FIN && __bEcritChaine(nCode, nTaille);
    while (bValide && m_nPosDecodee < nTaille) {
      const uint32_t nPrecedent = nCode;
      nCode = __nLitCode();
      if (nCode == CODE_RAZ) {
        __Redemarre();
        nCode = __nLitCode();
        if (nCode == CODE_FIN) break;
        bValide = nCode != CODE_RAZ && nCode < CODE_FIN && __bEcritChaine(nCode, nTaille);
      } else if (nCode == CODE_FIN) {
        break;
      } else if (nCode < m_nProchainCode) {
        const uint32_t nDebut = m_nPosDecodee;
        bValide = __bEcritChaine(nCode, nTaille) && __bAjouteEntreeDecodeur(nPrecedent, m_pSortie[nDebut]);
      } else if (nCode == m_nProchainCode) {
        // the one code a decoder can meet before knowing it: previous string + its first byte
        const uint32_t nDebut = m_nPosDecodee;
        bValide = __bEcritChaine(nPrecedent, nTaille) && m_nPosDecodee < nTaille;
        if (bValide) {
          const uint8_t nPremier = m_pSortie[nDebut];
          m_pSortie[m_nPosDecodee++] = nPremier;
          bValide = __bAjouteEntreeDecodeur(nPrecedent, nPremier);
          nCode = m_nProchainCode - 1;
        }
      } else {
        bValide = false;
      }
    }
  }
  __LibereTables();
  m_nAccumulateur = 0;
  m_nBits = 0;
  // a stream that ends short of its declared size is as corrupt as one with a bad code
  if (!bValide || m_nPosDecodee != nTaille) return -1;
  return static_cast<int>(nTaille);
}
