// A printed field whose memory comes from the print driver's element pool: a report prints
// very many fields, each built, printed and handed back to the pool on its last release.
#pragma once
#include <new>

#include "report/model/printables/CPrnChamp.h"

class CCalcul;
class CChampExe;
class CComplementChampDeriv;

// The pool as a pooled field sees it: its lock and its free list.
class IReserveChampsPrn {
 public:
  virtual void Verrouille() = 0;
  virtual void Deverrouille() = 0;
  // Takes back the memory of a destroyed pooled field.
  virtual void RendMemoire(void* pMemoire) = 0;
  // Memory for one more object of at most nOctets that this reserve takes back, or null: the
  // object is then the heap's. A pool whose memory is handed out by its owner gives none.
  virtual void* pPrendMemoire(size_t /*nOctets*/) { return nullptr; }

 protected:
  ~IReserveChampsPrn() = default;
};

class CPrnChampDeriv : public CPrnChamp {
 public:
  // Made by name: a pooled field's complement carries the name. Without a pool the field is an
  // ordinary heap object.
  CPrnChampDeriv(IReserveChampsPrn* pclReserve, const WCHAR* pszNom);
  // The same with its complement made already (the field owns it from now on); none for a field
  // whose complement comes later (read back from its compact form).
  CPrnChampDeriv(IReserveChampsPrn* pclReserve, CComplementChampDeriv* pclComplement);
  ~CPrnChampDeriv() override;

  // At 0, under the pool's lock, the field is destroyed in place and its memory goes back to
  // the pool's free list.
  uint32_t Release() override;
  // Whether the field shows a page number that depends on the page count.
  BOOL bDependNbPages() override;
  // The calculation of the report field it was made from (kept for the page-count question).
  void SetCalculSource(const CCalcul* pclCalcul) { m_pclCalculSource = pclCalcul; }
  // Frame and content from the report field it prints (its print information is the print
  // driver's to attach).
  void InitDepuisChamp(CChampExe* pclChamp, int nContexte);

  void EcritForme(CFormeEcrite& clForme) override;
  bool bLitForme(CFormeLue& clForme) override;

 protected:
  IReserveChampsPrn* pclReserveRelecture() override { return m_pclReserve; }

 private:
  IReserveChampsPrn* m_pclReserve;
  const CCalcul* m_pclCalculSource = nullptr;
};
