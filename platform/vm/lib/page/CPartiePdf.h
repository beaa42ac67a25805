// One of the documents the pages of a PDF are drawn in side by side (CEcrivainPdf): a thread of
// its own draws the pages it is given, in order, on a cairo document of its own, and finishes
// that document once it has drawn them (embedding the fonts), so that several parts draw and
// finish at once. One page waits for it while it draws another: the one giving them waits beyond that.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/vm/lib/page/CDessinPdf.h"
#include "platform/vm/lib/page/IEcrivainPage.h"

namespace klvm {

// A page to draw, with the format in effect for it.
struct STPageADessiner {
  int nPage = 0;  // its place in the whole document, from 0
  double dLargeurMm = 0.0, dHauteurMm = 0.0, dMargeGaucheMm = 0.0, dMargeHautMm = 0.0;
  CTabElementsPage tabElements;
  std::unique_ptr<IPreparationPage> pPreparation;
};

class CPartiePdf {
 public:
  using FnDessinePage = std::function<void(CDessinPdf&, const STPageADessiner&)>;
  CPartiePdf(CDessinPdf::FnSortie fnSortie, FnDessinePage fnDessine);
  CPartiePdf(const CPartiePdf&) = delete;
  CPartiePdf& operator=(const CPartiePdf&) = delete;
  // A part not finished is abandoned.
  ~CPartiePdf();

  // Its drawing; the texts of the pages waiting may be shaped on it from any thread.
  CDessinPdf& Dessin() { return *m_pDessin; }
  void vDonne(STPageADessiner&& stPage);
  // Lets the thread finish the document once it has drawn the pages given.
  void vDemandeFin();
  // Waits for the document's end; false when cairo could not make it.
  bool bAttendsFin();
  // Drops the pages not begun and waits for the one being drawn.
  void vAbandonne();
  // The places in the whole of its pages, in its order; read once the document has ended.
  const std::vector<int>& GetPages() const { return m_anPages; }

 private:
  void __Dessine();

  std::unique_ptr<CDessinPdf> m_pDessin;
  FnDessinePage m_fnDessine;
  std::mutex m_mtx;
  std::condition_variable m_cv;
  std::deque<STPageADessiner> m_filePages;  // guarded by m_mtx
  bool m_bFin = false, m_bAbandon = false;  // guarded by m_mtx
  bool m_bReussi = false;
  std::vector<int> m_anPages;  // the drawing thread's until it ends
  std::thread m_th;
};

}  // namespace klvm
