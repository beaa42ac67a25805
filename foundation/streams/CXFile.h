// The file object handed around by the report code: it owns one counted stream (a disk file it
// makes itself when it opens a name, or a stream it is given) and forwards to it. Operations
// other than opening, closing and the readers of name, state, error and access assume a stream.
#pragma once
#include <cstdarg>

#include "foundation/streams/IXStream.h"

class CXFile {
 public:
  CXFile() = default;
  explicit CXFile(IXStream* pclFlux);  // takes a reference
  CXFile(const CXFile&) = delete;
  CXFile& operator=(const CXFile&) = delete;
  virtual ~CXFile();

  virtual BOOL bOuvre(const WCHAR* pszNom, DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags,
                      int* pbCree = nullptr);
  virtual void Ferme();
  virtual BOOL bRouvre(DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags);
  virtual BOOL bEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit = nullptr);
  virtual BOOL bEcritA(int64_t nPosition, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit = nullptr);
  virtual BOOL bLit(void* pBuffer, uint32_t nOctets, uint32_t* pnLu = nullptr);
  virtual BOOL bLitA(int64_t nPosition, void* pBuffer, uint32_t nOctets, uint32_t* pnLu = nullptr);
  virtual BOOL bDeplace(int64_t nDecalage, int nOrigine);
  virtual int64_t nGetTaille();
  virtual int64_t nAllerFin();
  virtual BOOL bVideTampons();
  virtual BOOL bSetFin(int64_t nDecalage, int nMode);
  virtual BOOL bAgrandit(int64_t nOctets);
  virtual int nEcritFormatW(const WCHAR* pszFormat, ...);
  virtual int nEcritFormatA(const char* pszFormat, ...);
  virtual int nEcritFormatWV(const WCHAR* pszFormat, va_list args);
  virtual int nEcritFormatAV(const char* pszFormat, va_list args);
  virtual BOOL bLitLigneW(WCHAR* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags);
  virtual BOOL bLitLigneA(char* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe, uint32_t dwFlags);
  // n bytes (negative: up to the end) into the target, through the file objects' own reads and writes.
  virtual BOOL bCopieVers(CXFile* pclCible, int64_t nOctets);
  virtual BOOL bVerrouille(int64_t nDecalage, int64_t nLongueur);
  virtual BOOL bDeverrouille(int64_t nDecalage, int64_t nLongueur);
  virtual BOOL bVerrouilleZone(int64_t nDecalage, int64_t nLongueur);
  virtual BOOL bDeverrouilleZone(int64_t nDecalage, int64_t nLongueur);
  virtual const WCHAR* pszGetNom();
  virtual int64_t nGetPosition();
  virtual BOOL bEstOuvert();
  virtual CXError* pGetInfoA();
  virtual void LibereFlux();
  virtual IXStream* pclCreeFlux();
  virtual CXError* pGetInfoB();
  virtual BOOL bLitLigneWSimple(WCHAR* pszBuffer, uint32_t nCapacite, uint32_t* pbCoupe);
  virtual DWORD dwGetAcces();
  virtual void Reserve34() {}
  virtual void Reserve35() {}
  virtual void Reserve36() {}
  virtual void Reserve37() {}
  virtual void Reserve38() {}
  virtual void Reserve39() {}
  virtual void Reserve40() {}
  virtual void Reserve41() {}
  virtual void Reserve42() {}
  virtual void Reserve43() {}
  virtual void Reserve44() {}
  virtual void Reserve45() {}

  IXStream* pclGetFlux() const { return m_pclFlux; }

 private:
  IXStream* m_pclFlux = nullptr;
  int m_bFluxPropre = 0;  // 1 when this object made its own stream
};
