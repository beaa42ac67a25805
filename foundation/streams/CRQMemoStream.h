// A memo value of the database layer (a text or binary value stored with a data-file record),
// readable and writable as a stream. The data-source code hands it the layer's access object
// and the two names that designate the value; the loaded memory stays the access object's.
// Refusals return 0 and report nothing in the error object.
#pragma once
#include "foundation/errors/CXError.h"
#include "foundation/objects/CZVUnknown.h"
#include "foundation/streams/IXStream.h"

// What the stream asks of the database layer's access object.
class IAccesMemo {
 public:
  // Non-zero on success; *ppDonnees and *pnTaille then give the value.
  virtual int nChargeMemo(const WCHAR* pszNom1, const WCHAR* pszNom2, const void** ppDonnees, uint32_t* pnTaille) = 0;
  virtual int nEnregistreMemo(const WCHAR* pszNom1, const WCHAR* pszNom2, const void* pDonnees, uint32_t nOctets) = 0;

 protected:
  ~IAccesMemo() = default;
};

class CRQMemoStream : public IXStream, public CZVUnknown {
 public:
  CRQMemoStream(IAccesMemo* pclProprietaire, const WCHAR* pszNom1, const WCHAR* pszNom2);
  CRQMemoStream(const CRQMemoStream&) = delete;
  CRQMemoStream& operator=(const CRQMemoStream&) = delete;
  ~CRQMemoStream() override;

  uint32_t Release() override { return CZVUnknown::Release(); }
  uint32_t AddRef() override { return CZVUnknown::AddRef(); }

  // Only disposition 3 (open existing); access GENERIC_READ loads the value, GENERIC_WRITE
  // prepares to store one.
  BOOL bOuvre(const WCHAR* pszNom, DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags,
              int* pbCree) override;
  void Ferme() override { m_bOuvert = 0; }
  BOOL bRouvre(DWORD, DWORD, DWORD, DWORD) override { return TRUE; }
  // Hands the bytes to the access object's store.
  BOOL bEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) override;
  BOOL bEcritA(int64_t nPosition, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) override;
  BOOL bLit(void* pBuffer, uint32_t nOctets, uint32_t* pnLu) override;
  BOOL bLitA(int64_t nPosition, void* pBuffer, uint32_t nOctets, uint32_t* pnLu) override;
  // Only when open for reading alone; a position at or beyond the size is refused.
  BOOL bDeplace(int64_t nDecalage, int nOrigine) override;
  int64_t nGetTaille() override { return m_nTaille; }
  int64_t nAllerFin() override { return m_nTaille; }
  BOOL bVideTampons() override { return TRUE; }
  BOOL bSetFin(int64_t, int) override { return TRUE; }
  BOOL bAgrandit(int64_t) override { return TRUE; }
  BOOL bCopieVers(IXStream*, int64_t) override { return TRUE; }
  BOOL bVerrouille(int64_t, int64_t) override { return TRUE; }
  BOOL bDeverrouille(int64_t, int64_t) override { return TRUE; }
  BOOL bVerrouilleZone(int64_t, int64_t) override { return TRUE; }
  BOOL bDeverrouilleZone(int64_t, int64_t) override { return TRUE; }
  const WCHAR* pszGetNom() override;
  int64_t nGetPosition() override { return m_pCurseur - m_pDebut; }
  BOOL bEstOuvert() override { return m_bOuvert; }
  CXError* pGetInfoA() override { return m_pclErreur; }
  CXError* pGetInfoB() override { return m_pclErreur; }
  BOOL bSetNomAffichage(const WCHAR*) override { return TRUE; }
  DWORD dwGetAcces() override;
  BOOL bVerrouilleAttente(BOOL, BOOL) override { return TRUE; }
  const WCHAR* bLitJusquASeparateur(WCHAR*, uint32_t, CTString*, const WCHAR*) override { return nullptr; }
  BOOL bSetTaille(int64_t) override { return TRUE; }

 private:
  enum : uint8_t { eMODE_LECTURE = 1, eMODE_ECRITURE = 2 };

  CXError* m_pclErreur;
  uint8_t m_bOuvert = 0;
  uint8_t m_nMode = 0;
  const uint8_t* m_pDebut = nullptr;
  const uint8_t* m_pCurseur = nullptr;
  uint32_t m_nTaille = 0;
  WCHAR* m_pszNom = nullptr;
  IAccesMemo* m_pclProprietaire;  // not counted
  WCHAR* m_pszNom1;
  WCHAR* m_pszNom2;
};
