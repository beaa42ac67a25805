// The page formats of one print job by page number, so that a report can give every page its
// own format. Every public operation runs under the job lock.
#pragma once
#include "foundation/containers/CHashIntToPtr.h"
#include "foundation/containers/CTTableau.h"
#include "outputs/paper/CFormatPage.h"

class IPrintJobAccess;

class CGestionFormatPage {
 public:
  explicit CGestionFormatPage(IPrintJobAccess* pclJob);
  CGestionFormatPage(const CGestionFormatPage&) = delete;
  CGestionFormatPage& operator=(const CGestionFormatPage&) = delete;
  virtual ~CGestionFormatPage() = default;

  // Takes the base format from the job's printer output, once until the next reset.
  void vReinitialise();
  // The reset, for callers that hold the job lock: both formats, the hash and both lists emptied.
  void __Reinitialise();
  // Registers the page-format fields of the mask for page nPage; 1 when a field was taken.
  BOOL bSetFormatPage(int nPage, const STParamPrinter& stParam, DWORD dwMasque);
  // The field in the last page's format; -1 when there is none or it is not set.
  int nGetChampDernierFormat(DWORD dwBit);
  void vEtendJusquAPage(int nPage);  // extends m_tabFormatsSortie up to that page

  IPrintJobAccess* m_pclJob;
  CFormatPage m_clFormatBase;
  CFormatPage m_clFormatSecond;
  CTTableauPtr_vRelease<CFormatPage> m_tabFormatsPage;
  CTTableauPtr_vRelease<CFormatPage> m_tabFormatsSortie;
  CHashIntToPtrBase m_hashFormats;  // page number -> that page's entry of m_tabFormatsPage

 private:
  void __EtendListe(int nPage, CTTableauPtr_vRelease<CFormatPage>& tab, CHashIntToPtrBase* pHash);
  CFormatPage* __pAjoute(CTTableauPtr_vRelease<CFormatPage>& tab, CHashIntToPtrBase* pHash, int nPage);
};
