// A format of the page object: it turns the pages of elements into the bytes of its file. The
// page object owns the file and hands the writer each page once it is complete.
#pragma once
#include <string>

#include "platform/vm/lib/page/CFichierPage.h"
#include "platform/vm/api/STFormatPageHote.h"
#include "platform/vm/lib/page/STElementPage.h"

namespace klvm {

class IEcrivainPage {
 public:
  virtual ~IEcrivainPage() = default;
  // False when the document cannot be made as the options ask (nothing is written then).
  virtual bool bDebut(CFichierPage& clFichier, const STOptionsPageHTML& stOptions) = 0;
  // A page-format record the export pushed, handed over just before the page it applies to (a
  // format without page sizes ignores it).
  virtual void vFormatPage(const STFormatPageHote&) {}
  // nPage counts from 1.
  virtual void vPage(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage) = 0;
  virtual void vFin(CFichierPage& clFichier) = 0;
  // Whether its pages may be written on a thread of their own while the export makes the next
  // ones (the writer then touches nothing the export's thread uses, but the file).
  virtual bool bEcritAPart() const { return false; }
  // Asked before bDebut when the file there is to be kept: the document is to go over its pages
  // from nPage on (from 1) rather than replace it. False when this format cannot add to a file.
  virtual bool bGardeFichier(const std::string& /*sChemin*/, int /*nPage*/) { return false; }
};

}  // namespace klvm
