/*
 * Keeps a job's pages in a list whose mutex covers only the lookup or the append, so callers use
 * the returned page pointers unlocked and must not delete them.
 */
#include "print/job/CPage.h"

#include "outputs/commands/CCmd.h"

CPage::~CPage() { delete m_pclCommandeSuite; }

void CPage::SetRectangle(BOOL bExplicite, double dHaut, double dBas, double dGauche, double dDroite) {
  m_adRectangle[0] = dHaut;
  m_adRectangle[1] = dBas;
  m_adRectangle[2] = dGauche;
  m_adRectangle[3] = dDroite;
  // A later call with bExplicite false replaces the rectangle but leaves the flag set.
  if (bExplicite) m_bRectangleExplicite = TRUE;
}

void CPage::SetCommandeSuite(CCmd* pclCmd) {
  // Setting the same command again would otherwise delete it and keep a dangling pointer.
  if (pclCmd == m_pclCommandeSuite) return;
  delete m_pclCommandeSuite;
  m_pclCommandeSuite = pclCmd;
}

uint32_t CTabPage::Release() {
  // fetch_sub gives the count before the decrement, so 1 means this was the last reference.
  uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

int CTabPage::nAjoute(CPage* pclPage) {
  std::lock_guard<std::mutex> verrou(m_cs);
  int nAvant = m_tabPages.nGetNombre();
  m_tabPages.Ajoute(pclPage);
  // An unchanged count is how a failed append shows.
  if (m_tabPages.nGetNombre() == nAvant) {
    delete pclPage;  // the list could not grow: the page is not kept
    return -1;
  }
  return m_tabPages.nGetNombre();
}

CPage* CTabPage::pGetPage(int i) {
  std::lock_guard<std::mutex> verrou(m_cs);
  return i >= 0 && i < m_tabPages.nGetNombre() ? m_tabPages[i] : nullptr;
}

CPage* CTabPage::pGetDernierePage() {
  std::lock_guard<std::mutex> verrou(m_cs);
  int n = m_tabPages.nGetNombre();
  return n > 0 ? m_tabPages[n - 1] : nullptr;
}

int CTabPage::nGetNbPages() {
  std::lock_guard<std::mutex> verrou(m_cs);
  return m_tabPages.nGetNombre();
}
