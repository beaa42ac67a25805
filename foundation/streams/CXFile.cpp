/*
 * Holds one reference on an IXStream and sends the reads, writes, moves, locks and formatted
 * output to it. The stream comes from the constructor or, failing that, from the first bOuvre,
 * which obtains it through pclCreeFlux. Ferme closes the stream but keeps it attached, so a later
 * bOuvre or bRouvre works on the same one until LibereFlux gives the reference back. Copies
 * between two file objects run through their own virtual reads and writes instead of going
 * straight to the streams.
 */
#include "foundation/streams/CXFile.h"

#include "foundation/streams/CDiskFile.h"

CXFile::CXFile(IXStream* pclFlux) : m_pclFlux(pclFlux) {
  if (m_pclFlux != nullptr) m_pclFlux->AddRef();
}

// During destruction the virtual call resolves to the LibereFlux of this class, so an override in
// a derived class is not run from here.
CXFile::~CXFile() { LibereFlux(); }

BOOL CXFile::bOuvre(const WCHAR* pszNom, DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags,
                    int* pbCree) {
  // A stream is made only when none is held. It stays attached even if the open below fails, which
  // lets pGetInfoA still reach the error of that attempt.
  if (m_pclFlux == nullptr) {
    IXStream* pcl = pclCreeFlux();
    if (pcl == nullptr) return FALSE;
    LibereFlux();
    m_pclFlux = pcl;
    // This reference is the one that LibereFlux gives back.
    m_pclFlux->AddRef();
    m_bFluxPropre = 1;
  }
  return m_pclFlux->bOuvre(pszNom, dwAcces, dwPartage, dwDisposition, dwFlags, pbCree);
}

void CXFile::Ferme() {
  if (m_pclFlux != nullptr) m_pclFlux->Ferme();
}

BOOL CXFile::bRouvre(DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags) {
  return m_pclFlux->bRouvre(dwAcces, dwPartage, dwDisposition, dwFlags);
}
BOOL CXFile::bEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) {
  return m_pclFlux->bEcrit(pDonnees, nOctets, pnEcrit);
}
BOOL CXFile::bEcritA(int64_t nPosition, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) {
  return m_pclFlux->bEcritA(nPosition, pDonnees, nOctets, pnEcrit);
}
BOOL CXFile::bLit(void* pBuffer, uint32_t nOctets, uint32_t* pnLu) { return m_pclFlux->bLit(pBuffer, nOctets, pnLu); }
BOOL CXFile::bLitA(int64_t nPosition, void* pBuffer, uint32_t nOctets, uint32_t* pnLu) {
  return m_pclFlux->bLitA(nPosition, pBuffer, nOctets, pnLu);
}
BOOL CXFile::bDeplace(int64_t nDecalage, int nOrigine) { return m_pclFlux->bDeplace(nDecalage, nOrigine); }
int64_t CXFile::nGetTaille() { return m_pclFlux->nGetTaille(); }
int64_t CXFile::nAllerFin() { return m_pclFlux->nAllerFin(); }
BOOL CXFile::bVideTampons() { return m_pclFlux->bVideTampons(); }
BOOL CXFile::bSetFin(int64_t nDecalage, int nMode) { return m_pclFlux->bSetFin(nDecalage, nMode); }
BOOL CXFile::bAgrandit(int64_t nOctets) { return m_pclFlux->bAgrandit(nOctets); }

// The argument list goes through the virtual nEcritFormatWV, so a class that overrides that method
// also changes this form.
int CXFile::nEcritFormatW(const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  int n = nEcritFormatWV(pszFormat, args);
  va_end(args);
  return n;
}

int CXFile::nEcritFormatA(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  int n = nEcritFormatAV(pszFormat, args);
  va_end(args);
  return n;
}

int CXFile::nEcritFormatWV(const WCHAR* pszFormat, va_list args) { return m_pclFlux->nEcritFormatWV(pszFormat, args); }
int CXFile::nEcritFormatAV(const char* pszFormat, va_list args) { return m_pclFlux->nEcritFormatAV(pszFormat, args); }
BOOL CXFile::bLitLigneW(WCHAR* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags) {
  return m_pclFlux->bLitLigneW(pszBuffer, nCapacite, pbCoupe, dwFlags);
}
BOOL CXFile::bLitLigneA(char* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags) {
  return m_pclFlux->bLitLigneA(pszBuffer, nCapacite, pbCoupe, dwFlags);
}

BOOL CXFile::bCopieVers(CXFile* pclCible, int64_t nOctets) {
  if (pclCible == nullptr) return FALSE;
  // Both positions move. A source that ends early still gives TRUE, so the result alone does not
  // prove that nOctets bytes were copied.
  return XSTREAM_bCopie(*this, *pclCible, nOctets);
}

BOOL CXFile::bVerrouille(int64_t nDecalage, int64_t nLongueur) { return m_pclFlux->bVerrouille(nDecalage, nLongueur); }
BOOL CXFile::bDeverrouille(int64_t nDecalage, int64_t nLongueur) {
  return m_pclFlux->bDeverrouille(nDecalage, nLongueur);
}
BOOL CXFile::bVerrouilleZone(int64_t nDecalage, int64_t nLongueur) {
  return m_pclFlux->bVerrouilleZone(nDecalage, nLongueur);
}
BOOL CXFile::bDeverrouilleZone(int64_t nDecalage, int64_t nLongueur) {
  return m_pclFlux->bDeverrouilleZone(nDecalage, nLongueur);
}
const WCHAR* CXFile::pszGetNom() { return m_pclFlux ? m_pclFlux->pszGetNom() : nullptr; }
int64_t CXFile::nGetPosition() { return m_pclFlux->nGetPosition(); }
BOOL CXFile::bEstOuvert() { return m_pclFlux ? m_pclFlux->bEstOuvert() : FALSE; }
CXError* CXFile::pGetInfoA() { return m_pclFlux ? m_pclFlux->pGetInfoA() : nullptr; }

void CXFile::LibereFlux() {
  if (m_pclFlux != nullptr) m_pclFlux->Release();
  // Clearing the pointer makes a second call harmless, such as the destructor's after an explicit
  // release.
  m_pclFlux = nullptr;
  m_bFluxPropre = 0;
}

IXStream* CXFile::pclCreeFlux() { return new (std::nothrow) CDiskFile; }
CXError* CXFile::pGetInfoB() { return m_pclFlux ? m_pclFlux->pGetInfoB() : nullptr; }
BOOL CXFile::bLitLigneWSimple(WCHAR* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe) {
  // With no flags, a lone CR, a lone LF and a CR LF each end a line.
  return m_pclFlux->bLitLigneW(pszBuffer, nCapacite, pbCoupe, 0);
}
DWORD CXFile::dwGetAcces() { return m_pclFlux ? m_pclFlux->dwGetAcces() : 0; }
