// A format of the page object: it turns the pages of elements into the bytes of its file. The
// page object owns the file and hands the writer each page once it is complete.
#pragma once
#include <memory>
#include <string>

#include "platform/vm/lib/page/CFichierPage.h"
#include "platform/vm/api/STFormatPageHote.h"
#include "platform/vm/lib/page/STElementPage.h"

namespace klvm {

// What a writer makes of a page ahead of writing it (IEcrivainPage::pPrepare).
class IPreparationPage {
 public:
  virtual ~IPreparationPage() = default;
};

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
  // A writer that writes apart may do what a page needs that does not depend on the pages before
  // it (shaping its texts) ahead, on other threads of the page object's, while those are
  // written: begun in page order, for the pages waiting to be written, up to
  // nPreparationsSimultanees pages at a time, with what it gives handed to vPagePreparee with its
  // page. A page the writer reaches first is written without it (null); nothing of the file may
  // be touched there.
  virtual std::unique_ptr<IPreparationPage> pPrepare(const CTabElementsPage& /*tabElements*/) { return nullptr; }
  // How many pages pPrepare may prepare at once, each on a thread of its own (from bDebut on).
  virtual size_t nPreparationsSimultanees() const { return 1; }
  virtual void vPagePreparee(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage,
                             IPreparationPage* /*pPreparation*/) {
    vPage(clFichier, tabElements, nPage);
  }
  // The same, the page's elements and what was prepared of them handed over: a writer may keep
  // them past the call (to draw the page on another thread).
  virtual void vPageDonnee(CFichierPage& clFichier, CTabElementsPage&& tabElements, int nPage,
                           std::unique_ptr<IPreparationPage> pPreparation) {
    vPagePreparee(clFichier, tabElements, nPage, pPreparation.get());
  }
  virtual void vFin(CFichierPage& clFichier) = 0;
  // The document is given up before its end: nothing more of it is to be written.
  virtual void vAbandonne() {}
  // Whether its pages may be written on a thread of their own while the export makes the next
  // ones (the writer then touches nothing the export's thread uses, but the file).
  virtual bool bEcritAPart() const { return false; }
  // Asked before bDebut when the file there is to be kept: the document is to go over its pages
  // from nPage on (from 1) rather than replace it. False when this format cannot add to a file.
  virtual bool bGardeFichier(const std::string& /*sChemin*/, int /*nPage*/) { return false; }
  // Whether it reads the values of its elements (shown and raw, beside the text): the page's
  // elements keep them only then.
  virtual bool bLitValeurs() const { return true; }
};

}  // namespace klvm
