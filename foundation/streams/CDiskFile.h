// A stream over a disk file.
//
// Relative names are resolved against the application's local data folder. Failures leave in
// the stream's error object: level 3, the system code and text, trace lines beginning
// "##(IXStream)-", a numbered message naming the file (by its display name when one is set)
// and information item 1 = that name.
#pragma once
#include "foundation/errors/CXError.h"
#include "foundation/files/CNomFichier.h"
#include "foundation/objects/CZVUnknown.h"
#include "foundation/streams/IXStream.h"

class CDiskFile : public IXStream, public CZVUnknown {
 public:
  CDiskFile();
  CDiskFile(const CDiskFile&) = delete;
  CDiskFile& operator=(const CDiskFile&) = delete;
  ~CDiskFile() override;

  uint32_t Release() override { return CZVUnknown::Release(); }
  uint32_t AddRef() override { return CZVUnknown::AddRef(); }

  BOOL bOuvre(const WCHAR* pszNom, DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags,
              int* pbCree) override;
  void Ferme() override;
  BOOL bRouvre(DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags) override;
  BOOL bEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) override;
  BOOL bEcritA(int64_t nPosition, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) override;
  BOOL bLit(void* pBuffer, uint32_t nOctets, uint32_t* pnLu) override;
  BOOL bLitA(int64_t nPosition, void* pBuffer, uint32_t nOctets, uint32_t* pnLu) override;
  BOOL bDeplace(int64_t nDecalage, int nOrigine) override;
  int64_t nGetTaille() override;
  int64_t nAllerFin() override;
  BOOL bVideTampons() override;
  BOOL bSetFin(int64_t nDecalage, int nMode) override;
  // Grows the file by n bytes (nothing for n below 1).
  BOOL bAgrandit(int64_t nOctets) override;
  BOOL bCopieVers(IXStream* pclCible, int64_t nOctets) override;
  BOOL bVerrouille(int64_t nDecalage, int64_t nLongueur) override;
  BOOL bDeverrouille(int64_t nDecalage, int64_t nLongueur) override;
  BOOL bVerrouilleZone(int64_t nDecalage, int64_t nLongueur) override;
  BOOL bDeverrouilleZone(int64_t nDecalage, int64_t nLongueur) override;
  const WCHAR* pszGetNom() override { return m_clNom.pszGetChemin(); }
  int64_t nGetPosition() override { return int64_t(m_nPosition); }
  BOOL bEstOuvert() override { return m_hFichier != INVALID_HANDLE_VALUE; }
  CXError* pGetInfoA() override { return m_pclErreur; }
  CXError* pGetInfoB() override { return m_pclErreur; }
  BOOL bSetNomAffichage(const WCHAR* pszNom) override;
  DWORD dwGetAcces() override { return m_dwAcces; }
  // The reader and writer lock of the file: exclusive holds the first two bytes, shared the
  // first one; a lock waits until granted.
  BOOL bVerrouilleAttente(BOOL bVerrouille, BOOL bExclusif) override;
  const WCHAR* bLitJusquASeparateur(WCHAR* pszBuffer, uint32_t nCapacite, CTString* pclDebordement,
                                   const WCHAR* pszSeparateur) override;
  // Truncates or extends the file to the size; the bytes kept are left as they are.
  BOOL bSetTaille(int64_t nTaille) override;

  // Copies n bytes from the offset into a new file of that name (deleted when the copy fails).
  virtual BOOL bExtraitVersFichier(const WCHAR* pszNom, int64_t nDecalage, int64_t nOctets);
  // Appends n bytes of the named file, from its offset, at the end of this stream.
  virtual BOOL bAjouteDepuisFichier(const WCHAR* pszNom, int64_t nDecalage, int64_t nOctets);
  virtual int nReserve53() { return 0; }
  virtual int nReserve54() { return 0; }
  virtual const WCHAR* pszGetNomComplet() { return pszGetNom(); }
  virtual BOOL bReserve56() { return TRUE; }
  virtual int nReserve57() { return 0; }
  virtual int nReserve58() { return 0; }
  virtual void Reserve59() {}
  virtual void Reserve60() {}
  virtual void Reserve61() {}
  virtual void Reserve62() {}
  virtual void Reserve63() {}
  virtual void Reserve64() {}
  virtual void Reserve65() {}
  virtual void Reserve66() {}

 private:
  const WCHAR* __pszNomAffiche() const;
  // The failure report: level 3, module texts, system error, the handle trace line, the message
  // with the name and the further arguments, item 1 = the name.
  template <typename... A>
  void __Echec(DWORD nSysteme, uint32_t nIdMessage, const A&... args);
  BOOL __bDeplace(int64_t nDecalage, DWORD dwOrigine, uint64_t* pnNouvelle);
  BOOL __bVerrou(bool bVerrouille, DWORD dwFlags, int64_t nDecalage, int64_t nLongueur);
  // Fills the read-ahead buffer from its first nGarde characters on; the characters read.
  uint32_t __nRemplitLecture(uint32_t nGarde);

  CXError* m_pclErreur;
  CNomFichier m_clNom;
  HANDLE m_hFichier = INVALID_HANDLE_VALUE;
  uint64_t m_nPosition = 0;
  WCHAR* m_pLecture = nullptr;   // read-ahead of bLitJusquASeparateur
  uint32_t m_nCurseur = 0;       // its cursor, in characters
  uint32_t m_nDansLecture = 0;   // characters it holds
  DWORD m_dwAcces = 0;
  WCHAR* m_pszNomAffichage = nullptr;
};
