// The byte-stream interface through which the library reads and writes files and memory values.
//
// Every operation returns 1 on success and 0 on failure (-1 for sizes and positions); a failure
// fills the stream's own error object, which the caller copies or moves into its own. A stream
// is used by one thread at a time; only its reference count is atomic.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "platform/win/WinTypes.h"

class CXError;

enum : int { XSTREAM_DEBUT = 0, XSTREAM_COURANT = 1, XSTREAM_FIN = 2 };
enum : uint32_t { XSTREAM_LIGNE_CRLF_SEUL = 0x1 };  // line readers: only CR LF ends a line

class IXStream {
 public:
  virtual ~IXStream() = default;
  virtual uint32_t Release() = 0;
  // Disposition as Windows: 1 create new, 2 create always, 3 open existing, 4 open always,
  // 5 truncate existing. *pbCree (when given) tells whether the file was made.
  virtual BOOL bOuvre(const WCHAR* pszNom, DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags,
                      int* pbCree) = 0;
  virtual void Ferme() = 0;
  virtual BOOL bRouvre(DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags) = 0;
  // Without an out count a write must write everything and a read must deliver exactly n bytes.
  virtual BOOL bEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) = 0;
  virtual BOOL bEcritA(int64_t nPosition, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) = 0;
  virtual BOOL bLit(void* pBuffer, uint32_t nOctets, uint32_t* pnLu) = 0;
  virtual BOOL bLitA(int64_t nPosition, void* pBuffer, uint32_t nOctets, uint32_t* pnLu) = 0;
  virtual BOOL bDeplace(int64_t nDecalage, int nOrigine) = 0;
  virtual int64_t nGetTaille() = 0;
  virtual int64_t nAllerFin() = 0;
  virtual BOOL bVideTampons() = 0;
  virtual BOOL bSetFin(int64_t nDecalage, int nMode) = 0;  // mode 0 from the start, 1 from the end
  virtual BOOL bAgrandit(int64_t nOctets) = 0;
  // Formatted writes (the library's own formats, C runtime conventions), bounded to 1,024
  // characters (bytes for the 8-bit forms); the result is that of the write.
  virtual int nEcritFormatW(const WCHAR* pszFormat, ...);
  virtual int nEcritFormatA(const char* pszFormat, ...);
  virtual int nEcritFormatWV(const WCHAR* pszFormat, va_list args);
  virtual int nEcritFormatAV(const char* pszFormat, va_list args);
  // One text line without its end, NUL-terminated in nCapacite characters. A line longer than
  // the buffer gives its first nCapacite - 1 characters with *pbCoupe set, and the next call
  // goes on with the rest. 0 at the end of the stream, and for a capacity below 2.
  virtual BOOL bLitLigneW(WCHAR* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags);
  virtual BOOL bLitLigneA(char* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags);
  virtual BOOL bCopieVers(IXStream* pclCible, int64_t nOctets) = 0;  // negative: up to the end
  virtual BOOL bVerrouille(int64_t nDecalage, int64_t nLongueur) = 0;
  virtual BOOL bDeverrouille(int64_t nDecalage, int64_t nLongueur) = 0;
  virtual BOOL bVerrouilleZone(int64_t nDecalage, int64_t nLongueur) = 0;
  virtual BOOL bDeverrouilleZone(int64_t nDecalage, int64_t nLongueur) = 0;
  virtual const WCHAR* pszGetNom() = 0;
  virtual int64_t nGetPosition() = 0;
  virtual BOOL bEstOuvert() = 0;
  virtual CXError* pGetInfoA() = 0;
  virtual CXError* pGetInfoB() = 0;
  virtual BOOL bSetNomAffichage(const WCHAR* pszNom) = 0;
  virtual DWORD dwGetAcces() = 0;
  virtual int nReserve33() { return 0; }
  virtual BOOL bVerrouilleAttente(BOOL bVerrouille, BOOL bExclusif) = 0;
  // The text up to the separator (CR or LF when none is given): the caller's buffer while the
  // text fits, then the overflow's; null at the end of the stream.
  virtual const WCHAR* bLitJusquASeparateur(WCHAR* pszBuffer, uint32_t nCapacite, CTString* pclDebordement,
                                           const WCHAR* pszSeparateur) = 0;
  virtual BOOL bSetTaille(int64_t nTaille) = 0;
  virtual int nReserve37() { return 0; }
  virtual void Reserve38() {}
  virtual void Reserve39() {}
  virtual void Reserve40() {}
  virtual void Reserve41() {}
  virtual void Reserve42() {}
  virtual void Reserve43() {}
  virtual void Reserve44() {}
  virtual void Reserve45() {}
  virtual void Reserve46() {}
  virtual void Reserve47() {}
  virtual void Reserve48() {}
  virtual void Reserve49() {}
  virtual void Reserve50() {}
  // The holds that a file object takes on the stream it is given.
  virtual uint32_t AddRef() = 0;

 private:
  template <typename T>
  BOOL __bLitLigne(T* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags);
};

// Copies n bytes (negative: up to the end) from the source's position to the target through one
// 64 KB buffer, for streams and file objects alike. Stops at n or at a short chunk.
template <typename S, typename C>
BOOL XSTREAM_bCopie(S& clSource, C& clCible, int64_t nOctets);

// ---------------------------------------------------------------------------------------------
#include <cstdlib>

template <typename S, typename C>
BOOL XSTREAM_bCopie(S& clSource, C& clCible, int64_t nOctets) {
  constexpr uint32_t nMorceau = 65536;
  if (nOctets == 0) return TRUE;
  void* pBuffer = malloc(nMorceau);
  if (pBuffer == nullptr) return FALSE;
  BOOL bOk = TRUE;
  int64_t nReste = nOctets;
  while (nOctets < 0 || nReste > 0) {
    uint32_t nDemande = (nOctets < 0 || nReste > nMorceau) ? nMorceau : uint32_t(nReste);
    uint32_t nLu = 0;
    if (!clSource.bLit(pBuffer, nDemande, &nLu) || (nLu > 0 && !clCible.bEcrit(pBuffer, nLu, nullptr))) {
      bOk = FALSE;
      break;
    }
    nReste -= nLu;
    if (nLu < nDemande) break;
  }
  free(pBuffer);
  return bOk;
}
