// A page format: the page-format fields of a printer-parameter record (orientation, paper, page
// length and width, fifth word) with a mask of those that hold a value. Shared by reference: the
// last vRelease deletes it.
#pragma once
#include <atomic>

#include "outputs/paper/STParamPrinter.h"

class IFormatPage {
 public:
  virtual ULONG AddRef() = 0;
  virtual void vRelease() = 0;
  virtual int nReserve2() { return 0; }

 protected:
  ~IFormatPage() = default;
};

class CFormatPage : public CParamPrinter, public IFormatPage {
 public:
  CFormatPage() = default;
  CFormatPage(const CFormatPage&) = delete;
  CFormatPage& operator=(const CFormatPage&) = delete;
  ~CFormatPage() override = default;

  ULONG AddRef() override { return ++m_nReference; }
  void vRelease() override;

  // The record's block, then a block with the mask.
  void Ecrit(CZVBuffer& clBuffer) const override;
  BOOL Lit(CZVBuffer& clBuffer) override;

  void Copie(const CFormatPage& clAutre);     // the mask and the five page-format fields
  void vFusionne(const CFormatPage& clAutre);  // takes the fields the other's mask holds
  void vEfface();
  BOOL bAFormatPapier() const { return (m_nMasque & (PRN_MASQUE_PAPIER | PRN_MASQUE_ORIENTATION)) != 0; }
  // Takes the page-format fields of the mask from the record; 1 when at least one was taken.
  BOOL bSetChamps(const STParamPrinter& stParam, DWORD dwMasque);
  // The field of a page-format bit held by the mask; -1 otherwise.
  int nGetChamp(DWORD dwBit) const;

  DWORD m_nMasque = 0;

 private:
  std::atomic<ULONG> m_nReference{1};
};
