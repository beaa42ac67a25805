/*
 * Presents one stored memo value as a stream with a single direction per opening. Opening for
 * reading loads the whole value through the access object, and reads and moves then work on that
 * borrowed memory with a cursor; opening for writing loads nothing, and bEcrit passes its bytes
 * straight to the access object. The open flag and the mode decide which calls are accepted.
 */
#include "foundation/streams/CRQMemoStream.h"

#include <cstdlib>
#include <cstring>

#include "foundation/text/TXT.h"
#include "platform/win/WinFile.h"

// The two names are copied, but the access object is only pointed to and must outlive the use of
// the stream.
CRQMemoStream::CRQMemoStream(IAccesMemo* pclProprietaire, const WCHAR* pszNom1, const WCHAR* pszNom2)
    : m_pclErreur(new CXError(&gstModuleDef)),
      m_pclProprietaire(pclProprietaire),
      m_pszNom1(pszNom1 ? TXT_pDupliqueW(pszNom1) : nullptr),
      m_pszNom2(pszNom2 ? TXT_pDupliqueW(pszNom2) : nullptr) {
  m_pclErreur->AddRef();
}

CRQMemoStream::~CRQMemoStream() {
  free(m_pszNom);
  free(m_pszNom1);
  free(m_pszNom2);
  m_pclErreur->Release();
}

const WCHAR* CRQMemoStream::pszGetNom() { return m_pszNom ? m_pszNom : TXT_pszTexteVide; }

BOOL CRQMemoStream::bOuvre(const WCHAR* pszNom, DWORD dwAcces, DWORD, DWORD dwDisposition, DWORD, int* pbCree) {
  if (pbCree != nullptr) *pbCree = 0;
  if (m_bOuvert) return FALSE;
  free(m_pszNom);
  // The name is replaced before the disposition is checked, so a refused opening still changes
  // what pszGetNom returns.
  m_pszNom = pszNom ? TXT_pDupliqueW(pszNom) : nullptr;
  if (dwDisposition != OPEN_EXISTING) return FALSE;
  m_nMode = 0;
  // The access is compared whole: GENERIC_READ and GENERIC_WRITE combined match neither branch and
  // are refused.
  if (dwAcces == GENERIC_READ) {
    const void* pDonnees = nullptr;
    uint32_t nTaille = 0;
    // a load that fails leaves the stream closed
    if (m_pclProprietaire == nullptr || !m_pclProprietaire->nChargeMemo(m_pszNom1, m_pszNom2, &pDonnees, &nTaille)) {
      return FALSE;
    }
    m_bOuvert = 1;
    m_pDebut = m_pCurseur = static_cast<const uint8_t*>(pDonnees);
    // A load that succeeds with null data is an empty value, whatever size came with it.
    m_nTaille = pDonnees ? nTaille : 0;
    m_nMode = eMODE_LECTURE;
    return TRUE;
  }
  if (dwAcces == GENERIC_WRITE) {
    m_bOuvert = 1;
    m_nMode = eMODE_ECRITURE;
    return TRUE;
  }
  return FALSE;
}

BOOL CRQMemoStream::bLit(void* pBuffer, uint32_t nOctets, uint32_t* pnLu) {
  if (pnLu != nullptr) *pnLu = 0;
  if (!m_bOuvert || !(m_nMode & eMODE_LECTURE)) return FALSE;
  uint32_t nReste = m_nTaille - uint32_t(m_pCurseur - m_pDebut);
  // With 3 bytes left and 5 asked, the caller gets 3 through pnLu; with pnLu null the call fails
  // and the cursor stays.
  if (nOctets > nReste) {
    if (pnLu == nullptr) return FALSE;
    nOctets = nReste;
  }
  // Skipped for zero bytes, as the cursor is null for an empty value.
  if (nOctets != 0) memcpy(pBuffer, m_pCurseur, nOctets);
  m_pCurseur += nOctets;
  if (pnLu != nullptr) *pnLu = nOctets;
  return TRUE;
}

// No move is tried when the cursor is already there, so a read at the very end gives 0 bytes
// instead of the refusal of bDeplace.
BOOL CRQMemoStream::bLitA(int64_t nPosition, void* pBuffer, uint32_t nOctets, uint32_t* pnLu) {
  if (nPosition != nGetPosition() && !bDeplace(nPosition, XSTREAM_DEBUT)) {
    if (pnLu != nullptr) *pnLu = 0;
    return FALSE;
  }
  return bLit(pBuffer, nOctets, pnLu);
}

BOOL CRQMemoStream::bDeplace(int64_t nDecalage, int nOrigine) {
  if (!m_bOuvert || m_nMode != eMODE_LECTURE) return FALSE;
  int64_t nNouvelle;
  switch (nOrigine) {
    case XSTREAM_DEBUT: nNouvelle = nDecalage; break;
    case XSTREAM_COURANT: nNouvelle = nGetPosition() + nDecalage; break;
    // The offset counts back from the end: 3 in a value of 10 bytes gives position 7, and 0 gives
    // 10, which is refused below.
    case XSTREAM_FIN: nNouvelle = int64_t(m_nTaille) - nDecalage; break;
    default: return FALSE;
  }
  if (nNouvelle < 0 || nNouvelle >= int64_t(m_nTaille)) return FALSE;
  m_pCurseur = m_pDebut + nNouvelle;
  return TRUE;
}

// The cursor does not advance on writing, so nGetPosition tells nothing about the bytes stored.
BOOL CRQMemoStream::bEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) {
  if (pnEcrit != nullptr) *pnEcrit = 0;
  if (!m_bOuvert || !(m_nMode & eMODE_ECRITURE) || m_pclProprietaire == nullptr) return FALSE;
  if (!m_pclProprietaire->nEnregistreMemo(m_pszNom1, m_pszNom2, pDonnees, nOctets)) return FALSE;
  if (pnEcrit != nullptr) *pnEcrit = nOctets;
  return TRUE;
}

BOOL CRQMemoStream::bEcritA(int64_t nPosition, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) {
  if (pnEcrit != nullptr) *pnEcrit = 0;
  if (nPosition != 0 || nGetPosition() != 0) return FALSE;
  return bEcrit(pDonnees, nOctets, pnEcrit);
}

DWORD CRQMemoStream::dwGetAcces() {
  DWORD dw = 0;
  if (m_nMode & eMODE_LECTURE) dw |= GENERIC_READ;
  if (m_nMode & eMODE_ECRITURE) dw |= GENERIC_WRITE;
  return dw;
}
