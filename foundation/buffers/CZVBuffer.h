// The serialisation buffer: a counted, growable byte buffer with a cursor, through which every
// stored record of the library is written and read.
//
// Words and doubles are little-endian at any offset; byte blocks are a u32 count and the bytes;
// length-prefixed blocks start with a u32 that counts the whole block, itself included; texts are
// stored in one of five formats (TEXTE_...). The bytes from the start of the encoded range to the
// end can be compressed and enciphered as a whole; a buffer that holds encoded bytes decodes them
// before the first access that reaches them.
//
// Reads never go past the data: a read that does not fit reads nothing and leaves the cursor;
// while encoded bytes cannot be decoded, every access that reaches them fails.
#pragma once
#include <cstdint>

#include "foundation/objects/CZVUnknown.h"
#include "platform/win/WinTypes.h"

class CCompresseur;
class CCrypt;
class CSimpleBuffer;
class CTString;
template <typename T>
class CXYString;
struct LOGFONTW;

class CZVBuffer : public CZVUnknown {
 public:
  // Text formats of the text operations.
  enum : int {
    TEXTE_LECTURE_SOUPLE = 0,  // reads a marked record, the empty-text byte or a plain text; writes nothing
    TEXTE_MARQUE_OU_VIDE = 1,  // the empty-text byte or a marked UTF-8 record
    TEXTE_CODE_PAGE = 2,       // a plain text in the given code page
    TEXTE_MARQUE = 3,          // always a marked UTF-8 record
    TEXTE_UTF8 = 4,            // a plain UTF-8 text
  };
  static constexpr uint32_t MARQUE_DEBUT = 0xF188CEFF;
  static constexpr uint32_t MARQUE_FIN = 0xE198EDFE;
  static constexpr uint32_t TAILLE_MIN_MARQUE = 13;  // begin mark, length, NUL, end mark
  static constexpr uint32_t PAS_DEFAUT = 4096;
  static constexpr uint32_t CODE_PAGE_DEFAUT = 1252;

  CZVBuffer();
  // nCompression 0 none, 1 or 2 through the compressor; nTailleInitiale bytes are allocated
  // and counted as data.
  CZVBuffer(uint32_t nCompression, uint32_t nTailleInitiale, uint32_t nPas);
  explicit CZVBuffer(const CSimpleBuffer& clBloc);
  CZVBuffer(const CZVBuffer&) = delete;
  CZVBuffer& operator=(const CZVBuffer&) = delete;
  // Shared through the count of CZVUnknown: 0 after construction, the creator adds the first.
  ~CZVBuffer() override;  // vDetruit

  // --- state ------------------------------------------------------------------------------------
  const uint8_t* pGetDonnees() const { return m_pDonnees; }
  uint8_t* pGetDonnees() { return m_pDonnees; }
  uint32_t nGetTaille() const { return m_nTaille; }
  uint32_t nGetCapacite() const { return m_nCapacite; }
  uint32_t nGetCurseur() const { return m_nCurseur; }
  uint32_t nGetRestant() const { return m_nTaille - m_nCurseur; }
  uint32_t nGetPas() const { return m_nPas; }
  BOOL bDecodeEnAttente() const { return m_bDecodeEnAttente; }
  BOOL bEstCompresse() const { return m_bCompresse; }
  BOOL bEstCrypte() const { return m_bCrypte; }
  uint32_t nGetDebutEncode() const { return m_nDebutEncode; }
  void SetDebutEncode(uint32_t nDebut) { m_nDebutEncode = nDebut; }
  int nGetFormatTexte() const { return m_nFormatTexte; }
  void SetFormatTexte(int nFormat) { m_nFormatTexte = nFormat; }
  // Cipher mode 0 none, 1 the library's own cipher, keyed by the buffer's 16-byte key.
  void SetModeCryptage(uint32_t nMode);
  void SetCleCryptage(const uint8_t* pCle16);

  // --- cursor and size ----------------------------------------------------------------------------
  // Origin 0 start, 1 cursor, 2 end. Past the end the data grows to the position (zero bytes);
  // before the start the cursor stops at 0. FALSE when the room cannot be had.
  BOOL Seek(int nDecalage, int nOrigine);
  // The same, clamped to the data; any other origin only clamps the cursor.
  void SeekLecture(int nDecalage, int nOrigine);
  // Passes over n bytes from a position (from the start): the cursor goes to position + n, past
  // the end as Seek goes there. TRUE when at most n bytes followed the position, that is when
  // the skip reaches or passes the end of the data.
  BOOL bSaute(uint32_t nPosition, uint32_t nOctets);
  // 0 frees the data.
  BOOL SetTaille(uint32_t nTaille);
  // Sets the size within the capacity without reallocating; FALSE beyond the capacity.
  BOOL SetTailleDonnees(uint32_t nTaille);

  // --- writing ------------------------------------------------------------------------------------
  BOOL Ecrit(const void* pOctets, uint32_t nTaille);
  BOOL EcritU32(uint32_t n);
  BOOL EcritDouble(double d);
  BOOL EcritBuffer(const CSimpleBuffer& clBloc);
  void EcritTexteFormat(const WCHAR* pszTexte, int nFormat, UINT nCodePage);
  // The marked UTF-8 record; with bVideEnOctet a null or empty text is the empty-text byte.
  void EcritTexte(const WCHAR* pszTexte, BOOL bVideEnOctet, UINT nCodePage);
  void EcritTexteCp(const WCHAR* pszTexte, UINT nCodePage);
  void EcritTexteUTF8(const WCHAR* pszTexte);
  void EcritChaine(const CTString& clTexte);
  void EcritChaineW(const WCHAR* pszTexte);
  // Room for n bytes here; n bytes copied from the other's cursor when it holds them; this cursor
  // moves by n either way (bytes not copied stay zero).
  void CopieDepuis(CZVBuffer& clAutre, uint32_t nTaille);
  // Loads bytes that are already encoded: the next access that reaches them decodes them.
  BOOL EcritEncode(const void* pOctets, uint32_t nTaille);

  // --- reading ------------------------------------------------------------------------------------
  BOOL Lit(void* pSortie, uint32_t nTaille);
  uint32_t nLitMax(void* pSortie, uint32_t nTaille);
  BOOL LitU32(uint32_t* pn);
  BOOL LitDouble(double* pd);
  // A count that the buffer does not hold is refused and the cursor stays before it.
  BOOL LitBuffer(CSimpleBuffer& clBloc);
  BOOL LitChaineCp(CTString& clSortie, int nFormat, UINT nCodePage);
  BOOL LitChaineXYCp(CXYString<WCHAR>& clSortie, int nFormat, UINT nCodePage);
  BOOL LitChaine(CTString& clSortie);
  BOOL LitChaineXY(CXYString<WCHAR>& clSortie);
  // Negative capacity: the units needed with the NUL, cursor left. Otherwise the units written
  // (the last unit of the buffer is always NUL) and the cursor past the stored text. -1 when the
  // stored text does not match the format.
  int nLitTexteW(WCHAR* pSortie, int nCapacite, int nFormat, UINT nCodePage);
  int nLitTexteCp(WCHAR* pSortie, int nCapacite, UINT nCodePage);
  BOOL bPasseChaine(int nFormat);
  BOOL bReconnaitChaineUTF8(int nFormat);

  // --- length-prefixed blocks ---------------------------------------------------------------------
  uint32_t nDebutEcritureBloc();
  uint32_t nFinEcritureBloc(uint32_t nDebut);
  // The end offset of the block at the cursor. With fewer than 4 bytes left, or a length that
  // does not cover its own word or ends past the data, nothing is read: the length is 0 and the
  // end is the cursor.
  uint32_t nDebutLectureBloc(uint32_t* pnLongueur);
  void FinLectureBloc(uint32_t nFin);

  // --- encoding -----------------------------------------------------------------------------------
  BOOL bEncode();
  // FALSE when the encoded bytes cannot be decoded; the decode then stays pending.
  BOOL Decode();
  // Decode, except that bytes whose first byte names no container method were never
  // compressed (a host may hand stored bytes over as they are): they are then read as they
  // stand and the decode is dropped. FALSE for a container that fails to decode.
  BOOL bDecodeOuStocke();

  // --- font descriptions --------------------------------------------------------------------------
  static BOOL bLitLogFont(CZVBuffer& clBuffer, LOGFONTW* pLogFont);
  static BOOL bEcritLogFont(CZVBuffer& clBuffer, const LOGFONTW* pLogFont);

 protected:
  virtual uint8_t* pAlloue(uint32_t nTaille);
  virtual uint8_t* pRealloue(uint32_t nTaille);
  virtual void Libere();
  virtual uint8_t* pAlloueTravail(uint32_t nTaille);
  virtual void LibereTravail();
  virtual void CreeCompresseur();
  virtual void DetruitCompresseur();
  virtual void CreeCryptage();
  virtual void DetruitCryptage();

 private:
  struct STTexteStocke;

  BOOL __bSetTailleInterne(uint32_t nTaille);
  void __DonneRangesAuCompresseur();
  BOOL __bPret(uint32_t nTaille);
  BOOL __bPlace(uint32_t nTaille);
  BOOL __bDecompresse();
  BOOL __bTrouveTexte(int nFormat, UINT nCodePage, STTexteStocke& texte);
  int __nConvertit(const STTexteStocke& texte, WCHAR* pSortie, int nCapacite);
  // Finds and converts the stored text, hands it to fnStocke (null and 0 for an empty text),
  // and passes over it once stored.
  template <class F>
  BOOL __bLitTexteVers(int nFormat, UINT nCodePage, F fnStocke);
  BOOL __bEcritConverti(const WCHAR* pszTexte, UINT nCodePage, BOOL bMarque);

  uint32_t m_nModeCryptage = 0;
  uint32_t m_nModeCompression = 0;
  BOOL m_bCrypte = FALSE;
  BOOL m_bCompresse = FALSE;
  BOOL m_bDecodeEnAttente = FALSE;
  uint32_t m_nCapacite = 0;
  uint32_t m_nTaille = 0;
  uint32_t m_nDebutEncode = 0;
  uint32_t m_nPas = PAS_DEFAUT;
  uint8_t* m_pDonnees = nullptr;
  uint32_t m_nCurseur = 0;
  uint8_t* m_pTravail = nullptr;
  uint32_t m_nCapaciteTravail = 0;
  CCompresseur* m_pclCompresseur = nullptr;
  int m_nFormatTexte = TEXTE_LECTURE_SOUPLE;
  CCrypt* m_pclCrypt = nullptr;
  uint8_t m_abCle[16] = {};
};

// The same buffer under a type of its own, for owners that keep the two apart.
class CZVBufferMark : public CZVBuffer {
 public:
  using CZVBuffer::CZVBuffer;
};
