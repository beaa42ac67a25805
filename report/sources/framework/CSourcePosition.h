// Saved positions: the base with its table of field values, the data-file position (a saved
// position of the database layer), and the automatic restorer that puts linked files back after
// an item was read through links.
#pragma once
#include <cstdint>

#include "foundation/containers/CHashTableBounce.h"
#include "foundation/containers/CTTableau.h"
#include "foundation/objects/CZVUnknown.h"
#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"
#include "report/sources/framework/ISourcePosition.h"

class IRQContexte;

// One entry of a position's value table.
struct STValeurPosition {
  CTString sNom;
  CAny clValeur;
};

class CSourcePosition : public ISourcePosition, public CZVUnknown {
 public:
  CSourcePosition();
  ~CSourcePosition() override;
  CSourcePosition(const CSourcePosition&) = delete;
  CSourcePosition& operator=(const CSourcePosition&) = delete;

  uint32_t AddRef() override { return CZVUnknown::AddRef(); }
  uint32_t Release() override { return CZVUnknown::Release(); }
  CHashTableBounce* pclGetTableValeurs() override { return &m_clValeurs; }

  // The entry of a field name, made (with an empty value) when absent; null when memory runs out.
  static STValeurPosition* pstEntree(CHashTableBounce* pclTable, const WCHAR* pszNom, bool bCree);

 private:
  CHashTableBounce m_clValeurs;
};

class CSourcePositionFichier final : public CSourcePosition {
 public:
  explicit CSourcePositionFichier(IRQContexte* pclContexte);
  ~CSourcePositionFichier() override;

  IRQContexte* pclGetContexte() const { return m_pclContexte; }
  int nGetId() const { return m_nId; }
  void SetId(int nId) { m_nId = nId; }

 private:
  IRQContexte* m_pclContexte;  // one reference
  int m_nId = -1;
};

// A place given as a row index (a query's collected values, a table control's rows).
class CSourcePositionIndice final : public CSourcePosition {
 public:
  explicit CSourcePositionIndice(int nIndice = -1) : m_nIndice(nIndice) {}
  int nGetIndice() const { return m_nIndice; }
  void SetIndice(int nIndice) { m_nIndice = nIndice; }

 private:
  int m_nIndice;
};

// A place in a text: where the saved line begins.
class CSourcePositionOffset final : public CSourcePosition {
 public:
  explicit CSourcePositionOffset(int nOffset = -1) : m_nOffset(nOffset), m_nMot(nOffset >= 0 ? 0 : -1) {}
  int nGetOffset() const { return m_nOffset; }

 private:
  int m_nOffset;
  int m_nMot;
};

class CTabAutoRestaurePosition {
 public:
  class CRestaurePosition {
   public:
    // Saves the file's position on the key item at once.
    CRestaurePosition(IRQContexte* pclContexte, const WCHAR* pszFichier, const WCHAR* pszCle);
    void Restaure();
    void Libere();

   private:
    IRQContexte* m_pclContexte;  // not owned
    CTString m_sFichier;
    CTString m_sCle;
    int m_nId = -1;
    BOOL m_bSauve = FALSE;
  };

  CTabAutoRestaurePosition(IRQContexte* pclContexte, BOOL bRestaure) : m_pclContexte(pclContexte), m_bRestaure(bRestaure) {}
  // Restores, last first, when the restore flag is set; frees the layer's saved positions.
  ~CTabAutoRestaurePosition();
  CTabAutoRestaurePosition(const CTabAutoRestaurePosition&) = delete;
  CTabAutoRestaurePosition& operator=(const CTabAutoRestaurePosition&) = delete;

  // Kept even when the save failed; it then restores nothing.
  void Ajoute(const WCHAR* pszFichier, const WCHAR* pszCle);

 private:
  CTTableauPtr<CRestaurePosition> m_tabRestaurations{20};
  IRQContexte* m_pclContexte;
  BOOL m_bRestaure;
};
