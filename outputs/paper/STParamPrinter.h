// The printer-parameter record: one field per bit of a field mask, and its stored block.
#pragma once
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CZVBuffer;

// Field mask bits of the record.
inline constexpr DWORD PRN_MASQUE_IDENTIFIANT = 0x2;
inline constexpr DWORD PRN_MASQUE_ORIENTATION = 0x4;
inline constexpr DWORD PRN_MASQUE_PAPIER = 0x8;
inline constexpr DWORD PRN_MASQUE_LONGUEUR = 0x20;
inline constexpr DWORD PRN_MASQUE_LARGEUR = 0x40;
inline constexpr DWORD PRN_MASQUE_FORMAT5 = 0x100;
inline constexpr DWORD PRN_MASQUE_COPIES = 0x2000;
inline constexpr DWORD PRN_MASQUE_DONNEES_PILOTE = 0x20000;
inline constexpr DWORD PRN_MASQUE_NOM_IMPRIMANTE = 0x40000;
inline constexpr DWORD PRN_MASQUE_TOUT = 0xFFFFFFFF;
// The page-format fields: orientation, paper, page length and width, fifth word.
inline constexpr DWORD PRN_MASQUE_FORMAT_PAGE = 0x16C;

// 1 when the mask names a page-format field.
inline BOOL PRN_bMasqueFormatPage(DWORD dwMasque) { return (dwMasque & PRN_MASQUE_FORMAT_PAGE) != 0; }

struct STParamPrinter {
  INT m_nIdentifiant = 0;   // 0x2
  INT m_nOrientation = 0;   // 0x4: 1 portrait, 2 landscape
  INT m_nFormatPapier = 0;  // 0x8: DMPAPER code
  INT m_nLongueurPage = 0;  // 0x20: tenths of a millimetre
  INT m_nLargeurPage = 0;   // 0x40: tenths of a millimetre
  CTString m_clTexte1;
  INT m_nFormat5 = 0;       // 0x100
  INT m_anMots8a11[4] = {};
  INT m_nCopies = 0;        // 0x2000
  INT m_anMots13a15[3] = {};
  INT m_nMot16 = 0;                     // not stored
  CXYString<WCHAR> m_clDonneesPilote;   // 0x20000, bytes of the driver; not stored
  CTString m_clNomImprimante;           // 0x40000
};

// The record with its stored form: one length-prefixed block.
class CParamPrinter : public STParamPrinter {
 public:
  CParamPrinter() = default;
  virtual ~CParamPrinter() = default;
  virtual void Ecrit(CZVBuffer& clBuffer) const;
  // Reads one block and leaves the cursor at its recorded end, so that fields added by a later
  // writer are skipped. Returns 0 when the block ends before its fields (those keep their
  // values) or runs past the data.
  virtual BOOL Lit(CZVBuffer& clBuffer);
};
