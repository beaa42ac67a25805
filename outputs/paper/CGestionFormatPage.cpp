/*
 * Gives the pages of a job their formats, starting from a base format read from the printer.
 * vReinitialise must come first: while the base mask is 0 the lists are not extended. Setting a
 * page's format fills the gap up to that page, then changes that page alone, found through the
 * hash. A second list, for the output, is extended from the same source but is not hashed.
 */
#include "outputs/paper/CGestionFormatPage.h"

#include "outputs/settings/IPrintJobAccess.h"

namespace {
constexpr uint32_t TAILLE_HASH = 7;
}

// Fresh members are already cleared; the job may still be under construction, so its lock is
// not taken here.
CGestionFormatPage::CGestionFormatPage(IPrintJobAccess* pclJob) : m_pclJob(pclJob) {}

void CGestionFormatPage::__Reinitialise() {
  m_clFormatBase.vEfface();
  m_clFormatSecond.vEfface();
  // The hash stores the entries' addresses without a reference of its own, so it must be emptied
  // whenever the page list is.
  m_hashFormats.Vide(TAILLE_HASH);
  m_tabFormatsPage.LibereTout();
  m_tabFormatsSortie.LibereTout();
}

CFormatPage* CGestionFormatPage::__pAjoute(CTTableauPtr_vRelease<CFormatPage>& tab, CHashIntToPtrBase* pHash,
                                           int nPage) {
  CFormatPage* pclFormat = new CFormatPage;
  // Comparing the counts shows whether the array took the format. If it did, it owns the initial
  // reference and the returned pointer is only borrowed.
  const int nAvant = tab.nGetNombre();
  tab.Ajoute(pclFormat);
  if (tab.nGetNombre() == nAvant) {  // the array could not grow
    pclFormat->vRelease();
    return nullptr;
  }
  if (pHash) pHash->bAjoute(static_cast<CHashTableBounce::Mot>(nPage), reinterpret_cast<CHashTableBounce::Mot>(pclFormat));
  return pclFormat;
}

void CGestionFormatPage::vReinitialise() {
  CPrintJobLock clVerrou(m_pclJob);
  // A base mask other than 0 means the formats are already loaded, so a repeated call keeps the
  // pages set since.
  if (m_clFormatBase.m_nMasque != 0) return;
  __Reinitialise();
  STParamPrinter stParam;
  if (m_pclJob) m_pclJob->nAppliqueProprieteImprimante(stParam, PRN_MASQUE_TOUT);
  m_clFormatBase.bSetChamps(stParam, PRN_MASQUE_TOUT);
  if (CFormatPage* pclFormat = __pAjoute(m_tabFormatsPage, &m_hashFormats, 0)) pclFormat->Copie(m_clFormatBase);
}

void CGestionFormatPage::__EtendListe(int nPage, CTTableauPtr_vRelease<CFormatPage>& tab, CHashIntToPtrBase* pHash) {
  if (nPage < tab.nGetNombre() || m_clFormatBase.m_nMasque == 0) return;
  const int nPages = m_tabFormatsPage.nGetNombre();
  // New entries copy the last page's format, whichever list grows. With only page 0 present, a
  // request for page 3 adds pages 1, 2 and 3 as copies of page 0.
  const CFormatPage& clSource = nPages > 0 ? *m_tabFormatsPage[nPages - 1] : m_clFormatBase;
  // Copied once: the source may be an entry of the array that grows.
  CFormatPage clModele;
  clModele.Copie(clSource);
  for (int i = tab.nGetNombre(); i <= nPage; ++i) {
    CFormatPage* pclFormat = __pAjoute(tab, pHash, i);
    if (pclFormat == nullptr) return;
    pclFormat->Copie(clModele);
  }
}

BOOL CGestionFormatPage::bSetFormatPage(int nPage, const STParamPrinter& stParam, DWORD dwMasque) {
  CPrintJobLock clVerrou(m_pclJob);
  // Tested before the list is extended, so a mask without page-format fields creates no pages.
  if (!PRN_bMasqueFormatPage(dwMasque)) return 0;
  __EtendListe(nPage, m_tabFormatsPage, &m_hashFormats);
  CHashTableBounce::Mot nValeur = 0;
  CFormatPage* pclFormat = m_hashFormats.bCherche(static_cast<CHashTableBounce::Mot>(nPage), &nValeur, nullptr)
                               ? reinterpret_cast<CFormatPage*>(nValeur)
                               : __pAjoute(m_tabFormatsPage, &m_hashFormats, nPage);
  return pclFormat ? pclFormat->bSetChamps(stParam, dwMasque) : 0;
}

int CGestionFormatPage::nGetChampDernierFormat(DWORD dwBit) {
  CPrintJobLock clVerrou(m_pclJob);
  const int n = m_tabFormatsPage.nGetNombre();
  if (n == 0 || m_tabFormatsPage[n - 1] == nullptr) return -1;
  return m_tabFormatsPage[n - 1]->nGetChamp(dwBit);
}

void CGestionFormatPage::vEtendJusquAPage(int nPage) {
  CPrintJobLock clVerrou(m_pclJob);
  __EtendListe(nPage, m_tabFormatsSortie, nullptr);
}
