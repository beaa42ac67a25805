// End of a run: the last page, the continuation pages, the page totals and the end of the
// document; and the background images of the pages.
#include "print/layout/CMoteurEtat.h"

#include <cstdio>
#include <vector>

#include "outputs/images/CImageExt.h"
#include "outputs/images/CImageFondEtat.h"
#include "outputs/text/PRNTexteRtf.h"

namespace {
CTString sTexteTotal(int nTotal) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", nTotal);
  CTString s;
  for (const char* p = sz; *p != 0; p++) s.AjouteCaractere(static_cast<WCHAR>(*p));
  return s;
}
}  // namespace

BOOL CMoteurEtat::Finish(int* pnErreur, int* pnCode) {
  // the worker may run the end of the document as soon as it is queued, and its reset of the
  // engine clears the engine's job: the job is read once
  auto* const pclJob = m_pclJob;
  if (pclJob == nullptr) return 1;
  if (m_pclSortie == nullptr) return 0;
  IListeCmdMoteur* pclListe = pclJob->pclNouvelleListe(0);
  if (pclListe == nullptr) return 0;
  if (!m_bFinImprimee && !VideZonesEnAttente(pclListe, nullptr, 0.0)) {
    pclJob->TransfereListe(pclListe);
    return 0;
  }
  FinPage(pclListe, 1);
  pclJob->TransfereListe(pclListe);
  if (m_bNbPages) {
    CalculeNbPages();
    // the job writes each total into its field when the command prints: a held command may be
    // in the job's compact form by now
    for (int i = 0; i < m_tabInfosNbPages.nGetNombre(); i++)
      pclJob->SetTotalPagesCmd(m_tabInfosNbPages[i]->nIndexCmd, m_tabInfosNbPages[i]->nTotal);
  }
  if (pnErreur != nullptr) *pnErreur = 0;
  if (pnCode != nullptr) *pnCode = -1;
  // the engine's own state is released before the worker may run the end of the document, which
  // resets the engine
  LibereOffsets();
  pclJob->AjouteCmdFinDocument();
  pclJob->SetExecutionAsynchrone(1);
  pclJob->StartWorker();
  return 1;
}

void CMoteurEtat::EcritTotalPages(IPrnElement* e, int nTotal) {
  const CTString sTotal = sTexteTotal(nTotal);
  if (e->bATexteFormate()) {
    // a formatted text gets the total in its text runs; its rendering is made again from it
    if (CXYString<WCHAR>* psFormate = e->pGetTexteFormate();
        psFormate != nullptr && PRN_nRemplaceDansTexteRtf(*psFormate, u"...", sTotal.pszGetTexte()) > 0)
      e->SetContenuRTF(nullptr);
  } else {
    CTString sTexte(e->pszGetTexte());
    if (sTexte.bEstVide()) {
      e->SetTexte(sTotal.pszGetTexte());
    } else {
      sTexte.Remplace(u"...", sTotal.pszGetTexte(), 0);
      e->SetTexte(sTexte.pszGetTexte());
    }
  }
}

void CMoteurEtat::CalculeNbPages() {
  const int n = m_tabInfosNbPages.nGetNombre();
  // the first page of each record's report; records whose command is gone count for nothing
  std::vector<intptr_t> tabDebut(n, -1);
  for (int i = 0; i < n; i++)
    if (m_pclJob->bCmdEnFile(m_tabInfosNbPages[i]->nIndexCmd)) tabDebut[i] = m_tabInfosNbPages[i]->nDebutEtat;
  int i = 0;
  while (i < n) {
    if (tabDebut[i] == -1) {
      i++;
      continue;
    }
    const intptr_t v = tabDebut[i];
    int j = i + 1;
    while (j < n && (tabDebut[j] == v || tabDebut[j] == -1)) j++;
    // a report ends on the page before the next one begins
    const intptr_t nDerniere = j < n ? tabDebut[j] - 1 : m_nPagesDemarrees + 1;
    for (int k = i; k < j; k++) m_tabInfosNbPages[k]->nTotal = static_cast<int32_t>(nDerniere - v + 1);
    i = j;
  }
}

BOOL CMoteurEtat::AjouteImageFond(CImageExt* pclImage, int nPage, BOOL bRemplace) {
  if (pclImage == nullptr) return 0;
  return m_clImagesFond.bAjouteImage(nPage, pclImage, bRemplace);
}

BOOL CMoteurEtat::AjouteImageFondCourante(CImageExt* pclImage) {
  return AjouteImageFond(pclImage, m_nPagesDemarrees, 1);
}

BOOL CMoteurEtat::AjouteImageFondPage(int nPage, void* pObjet) {
  if (m_stInfo.pfnImageFondPage == nullptr) return 0;
  CImageExt* pclImage = m_stInfo.pfnImageFondPage(m_stInfo.pContexte, nPage);
  if (pclImage == nullptr) return 0;
  const BOOL b = AjouteImageFond(pclImage, nPage, pObjet != nullptr ? 0 : m_bHautPageEnAttente);
  pclImage->Release();
  return b;
}

void CMoteurEtat::ChangeImageFondPage() {
  LibereImagesFond();
  if (m_stInfo.pfnImageFondPage == nullptr) return;
  CImageExt* pclImage = m_stInfo.pfnImageFondPage(m_stInfo.pContexte, 0);
  if (pclImage == nullptr) return;
  AjouteImageFond(pclImage, 0, m_bHautPageEnAttente);
  pclImage->Release();
}

CImageExt* CMoteurEtat::pGetImageFond(int nPage) { return m_clImagesFond.pGetImage(nPage); }

void CMoteurEtat::LibereImagesFond() { m_clImagesFond.Vide(); }
