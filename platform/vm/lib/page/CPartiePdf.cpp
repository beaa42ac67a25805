#include "platform/vm/lib/page/CPartiePdf.h"

namespace klvm {

// One page waits while another is drawn: the part keeps drawing while the next is given, and the
// pages held by the parts (each a few hundred KB with the print information it keeps alive) stay few.
constexpr size_t PAGES_EN_ATTENTE_MAX = 1;

CPartiePdf::CPartiePdf(CDessinPdf::FnSortie fnSortie, FnDessinePage fnDessine)
    : m_pDessin(std::make_unique<CDessinPdf>(std::move(fnSortie))), m_fnDessine(std::move(fnDessine)) {}

CPartiePdf::~CPartiePdf() { vAbandonne(); }

void CPartiePdf::vDonne(STPageADessiner&& stPage) {
  std::unique_lock<std::mutex> verrou(m_mtx);
  if (!m_th.joinable()) m_th = std::thread([this] { __Dessine(); });
  m_cv.wait(verrou, [this] { return m_filePages.size() < PAGES_EN_ATTENTE_MAX; });
  m_filePages.push_back(std::move(stPage));
  m_cv.notify_all();
}

void CPartiePdf::__Dessine() {
  for (;;) {
    STPageADessiner stPage;
    {
      std::unique_lock<std::mutex> verrou(m_mtx);
      m_cv.wait(verrou, [this] { return !m_filePages.empty() || m_bFin || m_bAbandon; });
      if (m_bAbandon || m_filePages.empty()) break;
      stPage = std::move(m_filePages.front());
      m_filePages.pop_front();
      m_cv.notify_all();
    }
    m_fnDessine(*m_pDessin, stPage);
    m_anPages.push_back(stPage.nPage);
  }
  // the fonts are embedded here, beside the other parts doing the same
  bool bAbandon;
  {
    std::lock_guard<std::mutex> verrou(m_mtx);
    bAbandon = m_bAbandon;
  }
  if (!bAbandon) m_bReussi = m_pDessin->bTermine();
}

void CPartiePdf::vDemandeFin() {
  std::lock_guard<std::mutex> verrou(m_mtx);
  m_bFin = true;
  m_cv.notify_all();
}

bool CPartiePdf::bAttendsFin() {
  vDemandeFin();
  if (m_th.joinable()) {
    m_th.join();
    return m_bReussi;
  }
  // a part given no page (the first one of a document without any) ends here
  return m_pDessin->bTermine();
}

void CPartiePdf::vAbandonne() {
  {
    std::lock_guard<std::mutex> verrou(m_mtx);
    m_bAbandon = true;
    m_filePages.clear();
    m_cv.notify_all();
  }
  if (m_th.joinable()) m_th.join();
}

}  // namespace klvm
