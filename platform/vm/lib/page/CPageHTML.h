// The stand-in host's page object "PageHTML": it gathers the elements of each page and hands
// the complete pages to the writer of its format, which fills the export file.
//
// Pages: the first begins with the document (its elements may come before the file is opened,
// as a report opens its export after laying out its first page); every bNouvellePage ends the
// current page and begins the next. Pages ended before the opening are written at the opening.
//
// A file the export keeps (PDF): the document goes over its pages, the whole put in place at the
// end; in the other formats such a document's end fails and the file stays as it was.
//
// Page formats (PDF): a format record pushed before the current page has an element applies to
// that page; one pushed later applies to the next page.
//
// Elements join a page by reference: the page reads them (their texts, their styles) once it is
// complete, when it is written, unless the export still holds one of them then (the page is read
// at its end); the elements read that no one else holds are handed out again by pCreeElement. A writer that may write apart (PDF) gets the complete pages on a thread of the page
// object's, so that drawing a page, and reading it, go on while the export makes the next one; at
// most a few pages wait for it (the export waits beyond that), and the end of the document or its
// abandon waits for that thread to be done. Other threads (as many as the writer asks) have the writer prepare the
// pages waiting (shape their texts) while the ones before them are written, each the first page
// not begun: each page is written once, in order, with what was prepared of it or, when the
// writing thread reached it first, without.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/vm/lib/page/CFichierPage.h"
#include "platform/vm/lib/page/COptionsPageHTML.h"
#include "platform/vm/lib/page/IEcrivainPage.h"

namespace klvm {

class CVMPrincipal;
class CElementPageHTML;

class CPageHTML final : public IPageHTML {
 public:
  explicit CPageHTML(std::unique_ptr<IEcrivainPage> pEcrivain);
  CPageHTML(const CPageHTML&) = delete;
  CPageHTML& operator=(const CPageHTML&) = delete;

  uint32_t AddRef() { return ++m_nCompte; }
  uint32_t vLibere() override;
  IOptionsPageHTML* pGetOptions() override;
  BOOL bOuvre(const WCHAR* pszFichier, IOptionsPageHTML* pclOptions) override;
  // Keeps a copy of the record; 0 for a record of another size.
  BOOL bSetFormatPage(const void* pstFormat, void* pclParametres) override;
  void vSetOptionPdf(IOptionsPageHTML*) override {}
  IElementPageHTML* pCreeElement() override;
  BOOL bAjouteElement(IElementPageHTML* pclElement) override;
  BOOL bNouvellePage() override;
  BOOL bTermine() override;
  int nGetNombrePages() override { return m_nPages; }
  void vAbandonne() override;

 private:
  enum class eEtat { Nouveau, Ouvert, Termine };
  struct STLibereElement {
    void operator()(CElementPageHTML* pclElement) const;
  };
  using PtrElement = std::unique_ptr<CElementPageHTML, STLibereElement>;
  // A page with the format records that apply from it on.
  struct STPage {
    std::vector<STFormatPageHote> aFormats;
    // the elements as the export gave them, each with the page's reference, until the page is
    // read into tabElements (__LitElements): on a thread of the page object's when it writes
    // apart, so that the export's thread neither copies nor frees them
    std::vector<PtrElement> aElements;
    CTabElementsPage tabElements;
    // what the writer prepared of it, once the preparing thread has done with it (see
    // __PrepareAPart); guarded by m_mtxEcriture while it waits to be written
    enum class ePreparation { Attente, EnCours, Faite };
    ePreparation ePrepare = ePreparation::Attente;
    std::unique_ptr<IPreparationPage> pPreparation;
  };

  ~CPageHTML();
  void __Commence();
  // Hands the pages ended over to the writer, all of them when bTout.
  void __EcritPagesTerminees(bool bTout = false);
  // The same to the writing thread.
  void __ConfiePages(bool bTout);
  void __TerminePageCourante();
  // Reads the page's elements into its table and gives them back.
  void __LitElements(STPage& stPage);
  // Writes what is left and closes the file; false when the file could not be written.
  bool __bFinit();
  // The thread that writes apart: it takes the pages in order until it is told to stop and
  // none is left.
  void __EcritAPart();
  // A thread that prepares the pages waiting, from the first one not begun, until it is told to
  // stop and none is left (at once when the document is abandoned).
  void __PrepareAPart();
  // Lets those threads go once they have done the pages they were given (or, when abandoned,
  // without them) and waits for them.
  void __ArreteEcriture(bool bAbandon);
  // One element of the stock, refilled from the reserve when empty (unless the threads that give
  // elements back hold it); null when there is none.
  CElementPageHTML* __pDuStock();

  std::atomic<uint32_t> m_nCompte{1};
  std::unique_ptr<IEcrivainPage> m_pEcrivain;
  COptionsPageHTML* m_pclOptions;
  CFichierPage m_clFichier;
  const bool m_bValeurs;  // the writer reads the elements' values: the pages keep them
  std::atomic<eEtat> m_eEtat{eEtat::Nouveau};
  bool m_bFichierRefuse = false;  // the export keeps a file this format cannot add to
  int m_nPages = 0;
  int m_nPagesEcrites = 0;
  // the current page and the formats after it: the library's worker adds the elements while
  // the thread that sets the print zone may push a format; the page's formats are guarded, its
  // elements are the worker's alone (the formats' thread only asks whether there is one), so that
  // adding one takes no lock
  std::mutex m_mtxPageCourante;
  STPage m_stPageCourante;
  std::atomic<bool> m_bPageCommencee{false};  // the current page has an element
  // formats pushed after the current page got its first element: they go with the next page
  std::vector<STFormatPageHote> m_aFormatsSuivants;
  std::vector<STPage> m_aPagesTerminees;
  // pages handed to the writing thread and not written yet (the one being written first; a
  // deque keeps the others in place while they are prepared), each a few hundred KB of elements:
  // enough that the export's thread goes on while the others catch up with a page that costs them
  // more, not so many that a document made faster than it is drawn fills the memory; guarded by
  // m_mtxEcriture
  static constexpr size_t PAGES_A_ECRIRE_MAX = 16;
  // pages ended that the export keeps while the writing thread's lock is taken or its file full
  static constexpr size_t PAGES_GARDEES_MAX = 4;
  std::mutex m_mtxEcriture;
  std::condition_variable m_cvEcriture;
  std::deque<STPage> m_filePages;
  bool m_bArretEcriture = false;
  bool m_bAbandonEcriture = false;
  std::thread m_thEcriture;
  std::vector<std::thread> m_athPreparation;  // as many as the writer prepares pages at once
  // elements read and given back, each with one reference, for pCreeElement to hand out again:
  // a few pages' worth
  static constexpr size_t ELEMENTS_RESERVE_MAX = 4096;
  std::mutex m_mtxReserve;
  std::vector<CElementPageHTML*> m_aReserve;  // guarded by m_mtxReserve
  // a batch of the reserve's elements that pCreeElement hands out without taking the reserve's
  // lock for each; held by the caller that took m_bStockPris (another caller meanwhile goes to
  // the reserve itself)
  static constexpr size_t ELEMENTS_STOCK = 64;
  std::atomic_flag m_bStockPris;
  std::vector<CElementPageHTML*> m_aStock;
};

// Registers "PageHTML" (kind 0) with the host's main service for the HTML (module 29), PDF (37)
// and XML (4) exports.
void EnregistrePageHTML(CVMPrincipal& clPrincipal);

}  // namespace klvm
