// The page records of a print job: where each page's commands begin in the queue, the text that
// continues on it from the previous page, its number and its rectangle. The list is counted and
// locks itself; the job enters it with its own lock held, never the reverse.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "foundation/containers/CTTableau.h"
#include "platform/win/WinTypes.h"

class CCmd;

class CPage {
 public:
  CPage() = default;
  CPage(const CPage&) = delete;
  CPage& operator=(const CPage&) = delete;
  ~CPage();

  void SetRectangle(BOOL bExplicite, double dHaut, double dBas, double dGauche, double dDroite);
  // Takes ownership of the command (deleted with the page).
  void SetCommandeSuite(CCmd* pclCmd);

  int32_t m_nPremiereCommande = -1;
  CCmd* m_pclCommandeSuite = nullptr;
  int32_t m_nNumero = 0;
  BOOL m_bTerminee = FALSE;
  double m_adRectangle[4] = {};
  BOOL m_bRectangleExplicite = FALSE;
};

class CTabPage {
 public:
  CTabPage() = default;
  CTabPage(const CTabPage&) = delete;
  CTabPage& operator=(const CTabPage&) = delete;

  uint32_t AddRef() { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release();

  // Appends the page (the list owns it) and answers the new count; -1, the page deleted, when
  // the list cannot grow.
  int nAjoute(CPage* pclPage);
  CPage* pGetPage(int i);
  CPage* pGetDernierePage();
  int nGetNbPages();

 private:
  ~CTabPage() = default;

  std::atomic<uint32_t> m_nCompte{1};
  std::mutex m_cs;
  CTTableauPtr_ReleaseMeth<CPage, CTReleaser_DeleteRCV> m_tabPages{20};
};
