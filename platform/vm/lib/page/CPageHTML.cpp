#include "platform/vm/lib/page/CPageHTML.h"

#include "platform/vm/lib/CVMPrincipal.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <typeinfo>
#include <unistd.h>

#include "platform/vm/lib/page/CEcrivainHtml.h"
#include "platform/vm/lib/page/CEcrivainPdf.h"
#include "platform/vm/lib/page/CEcrivainXml.h"
#include "platform/vm/lib/page/CElementPageHTML.h"
#include "platform/win/WinFile.h"

namespace klvm {

CPageHTML::CPageHTML(std::unique_ptr<IEcrivainPage> pEcrivain)
    : m_pEcrivain(std::move(pEcrivain)), m_pclOptions(new COptionsPageHTML), m_bValeurs(m_pEcrivain->bLitValeurs()) {}

CPageHTML::~CPageHTML() {
  // a document released without its end keeps what was made of it, unless it may not be written
  if (m_eEtat == eEtat::Ouvert) {
    if (m_bFichierRefuse) {
      vAbandonne();
    } else {
      __bFinit();
    }
  }
  __ArreteEcriture(true);
  m_pclOptions->vLibere();
  for (CElementPageHTML* pclElement : m_aReserve) pclElement->vLibere();
  for (CElementPageHTML* pclElement : m_aStock) pclElement->vLibere();
}

uint32_t CPageHTML::vLibere() {
  const uint32_t nReste = --m_nCompte;
  if (nReste == 0) delete this;
  return nReste;
}

IOptionsPageHTML* CPageHTML::pGetOptions() {
  m_pclOptions->AddRef();
  return m_pclOptions;
}

void CPageHTML::__Commence() {
  if (m_nPages == 0) m_nPages = 1;
}

BOOL CPageHTML::bOuvre(const WCHAR* pszFichier, IOptionsPageHTML* pclOptions) {
  std::string sChemin;
  if (m_eEtat != eEtat::Nouveau || pszFichier == nullptr || *pszFichier == 0 || !WIN_bCheminPosix(pszFichier, sChemin)) {
    errno = EINVAL;
    return 0;
  }
  IOptionsPageHTML* pclSource = pclOptions != nullptr ? pclOptions : m_pclOptions;
  // a file the export keeps takes the document over its pages; a format that cannot add to a
  // file leaves it as it is, and the document's end fails
  const STOptionsPageHTML& stOptions = *pclSource->pGetOptions();
  m_bFichierRefuse = (stOptions.dwOptions & OPTION_GARDER_FICHIER) != 0 && access(sChemin.c_str(), F_OK) == 0 &&
                     !m_pEcrivain->bGardeFichier(sChemin, stOptions.nPageGardee > 0 ? stOptions.nPageGardee : 1);
  if (!m_clFichier.bOuvre(sChemin)) return 0;
  if (!m_pEcrivain->bDebut(m_clFichier, *pclSource->pGetOptions())) {
    m_clFichier.vSupprime();
    errno = EACCES;  // the document may not be written as asked
    return 0;
  }
  m_eEtat = eEtat::Ouvert;
  __Commence();
  __EcritPagesTerminees();
  return 1;
}

IElementPageHTML* CPageHTML::pCreeElement() {
  // one the page gave back, unless the threads that give them back hold the reserve meanwhile
  if (!m_bStockPris.test_and_set(std::memory_order_acquire)) {
    CElementPageHTML* pclElement = __pDuStock();
    m_bStockPris.clear(std::memory_order_release);
    if (pclElement != nullptr) return pclElement;
  } else {
    std::unique_lock<std::mutex> verrou(m_mtxReserve, std::try_to_lock);
    if (verrou.owns_lock() && !m_aReserve.empty()) {
      CElementPageHTML* pclElement = m_aReserve.back();
      m_aReserve.pop_back();
      return pclElement;
    }
  }
  return new CElementPageHTML;
}

CElementPageHTML* CPageHTML::__pDuStock() {
  if (m_aStock.empty()) {
    std::unique_lock<std::mutex> verrou(m_mtxReserve, std::try_to_lock);
    if (!verrou.owns_lock()) return nullptr;
    const size_t nPris = std::min(ELEMENTS_STOCK, m_aReserve.size());
    m_aStock.assign(m_aReserve.end() - ptrdiff_t(nPris), m_aReserve.end());
    m_aReserve.resize(m_aReserve.size() - nPris);
    if (m_aStock.empty()) return nullptr;
  }
  CElementPageHTML* pclElement = m_aStock.back();
  m_aStock.pop_back();
  return pclElement;
}

BOOL CPageHTML::bAjouteElement(IElementPageHTML* pclElement) {
  if (pclElement == nullptr || m_eEtat == eEtat::Termine) return 0;
  // only this page object's elements can join its pages (the class is final: its type alone
  // tells, without the search a cast through the hierarchy makes for every field)
  if (typeid(*pclElement) != typeid(CElementPageHTML)) return 0;
  auto* pclPropre = static_cast<CElementPageHTML*>(pclElement);
  __Commence();
  pclPropre->AddRef();
  m_stPageCourante.aElements.push_back(PtrElement(pclPropre));
  m_bPageCommencee.store(true, std::memory_order_release);
  return 1;
}

void CPageHTML::STLibereElement::operator()(CElementPageHTML* pclElement) const { pclElement->vLibere(); }

void CPageHTML::__LitElements(STPage& stPage) {
  if (stPage.aElements.empty()) return;
  stPage.tabElements.reserve(stPage.tabElements.size() + stPage.aElements.size());
  // the elements no one else holds go back to the reserve with the room of their texts, so that
  // the export fills the next ones without allocating
  std::vector<CElementPageHTML*> aRendus;
  aRendus.reserve(stPage.aElements.size());
  for (PtrElement& pElement : stPage.aElements) {
    pElement->vAjouteA(stPage.tabElements, m_bValeurs);
    if (pElement->bPartage()) continue;
    pElement->vRecycle();
    aRendus.push_back(pElement.release());
  }
  stPage.aElements.clear();
  {
    std::lock_guard<std::mutex> verrou(m_mtxReserve);
    while (!aRendus.empty() && m_aReserve.size() < ELEMENTS_RESERVE_MAX) {
      m_aReserve.push_back(aRendus.back());
      aRendus.pop_back();
    }
  }
  for (CElementPageHTML* pclElement : aRendus) pclElement->vLibere();
}

BOOL CPageHTML::bSetFormatPage(const void* pstFormat, void*) {
  if (pstFormat == nullptr || m_eEtat == eEtat::Termine) return 0;
  STFormatPageHote st;
  std::memcpy(&st, pstFormat, sizeof st);
  if (st.nTaille != STFormatPageHote::TAILLE) return 0;
  std::lock_guard<std::mutex> verrou(m_mtxPageCourante);
  (m_bPageCommencee.load(std::memory_order_acquire) ? m_aFormatsSuivants : m_stPageCourante.aFormats).push_back(st);
  return 1;
}

void CPageHTML::__TerminePageCourante() {
  std::lock_guard<std::mutex> verrou(m_mtxPageCourante);
  // the pages of a document mostly hold about as many elements as the one before: the next one
  // gets that room and a little more at once
  const size_t nElements = m_stPageCourante.aElements.size() + m_stPageCourante.aElements.size() / 8;
  // an element the export still holds may change after the page: such a page is read now, as
  // it stands (the others are read by whoever writes them, the export holding none of their
  // elements any more)
  if (std::any_of(m_stPageCourante.aElements.begin(), m_stPageCourante.aElements.end(),
                  [](const PtrElement& p) { return p->bPartage(); }))
    __LitElements(m_stPageCourante);
  m_aPagesTerminees.push_back(std::move(m_stPageCourante));
  m_stPageCourante = STPage{};
  m_stPageCourante.aElements.reserve(nElements);
  m_stPageCourante.aFormats = std::move(m_aFormatsSuivants);
  m_aFormatsSuivants.clear();
  m_bPageCommencee.store(false, std::memory_order_release);
}

BOOL CPageHTML::bNouvellePage() {
  if (m_eEtat == eEtat::Termine) return 0;
  __Commence();
  __TerminePageCourante();
  ++m_nPages;
  __EcritPagesTerminees();
  return 1;
}

void CPageHTML::__EcritPagesTerminees(bool bTout) {
  if (m_eEtat != eEtat::Ouvert) return;
  if (m_pEcrivain->bEcritAPart()) {
    if (!m_thEcriture.joinable()) {
      m_thEcriture = std::thread([this] { __EcritAPart(); });
      try {
        const size_t nPreparations = std::max<size_t>(1, m_pEcrivain->nPreparationsSimultanees());
        while (m_athPreparation.size() < nPreparations) m_athPreparation.emplace_back([this] { __PrepareAPart(); });
      } catch (const std::system_error&) {
        // with fewer the pages are prepared more slowly; without any they are written as they come
      }
    }
    __ConfiePages(bTout);
    return;
  }
  for (STPage& st : m_aPagesTerminees) {
    __LitElements(st);
    for (const STFormatPageHote& stFormat : st.aFormats) m_pEcrivain->vFormatPage(stFormat);
    m_pEcrivain->vPage(m_clFichier, st.tabElements, ++m_nPagesEcrites);
  }
  m_aPagesTerminees.clear();
}

void CPageHTML::__ConfiePages(bool bTout) {
  // the export does not wait for a lock the other threads hold (one of them may be off its core
  // meanwhile): a few pages stay here until a later page finds it free; it waits only when that
  // many pages wait to be written, or at the end
  const bool bAttend = bTout || m_aPagesTerminees.size() > PAGES_GARDEES_MAX;
  std::unique_lock<std::mutex> verrou(m_mtxEcriture, std::defer_lock);
  if (bAttend) {
    verrou.lock();
  } else if (!verrou.try_lock()) {
    return;
  }
  size_t nConfiees = 0;
  for (STPage& st : m_aPagesTerminees) {
    if (m_filePages.size() >= PAGES_A_ECRIRE_MAX) {
      // the pages left stay here while they are few
      if (!bTout && m_aPagesTerminees.size() - nConfiees <= PAGES_GARDEES_MAX) break;
      m_cvEcriture.wait(verrou, [this] { return m_filePages.size() < PAGES_A_ECRIRE_MAX; });
    }
    m_filePages.push_back(std::move(st));
    ++nConfiees;
  }
  verrou.unlock();
  if (nConfiees > 0) m_cvEcriture.notify_all();
  m_aPagesTerminees.erase(m_aPagesTerminees.begin(), m_aPagesTerminees.begin() + ptrdiff_t(nConfiees));
}

void CPageHTML::__EcritAPart() {
  using ePreparation = STPage::ePreparation;
  for (;;) {
    STPage* pstPage = nullptr;
    {
      std::unique_lock<std::mutex> verrou(m_mtxEcriture);
      // a page being prepared is waited for; one not begun is taken as it is
      m_cvEcriture.wait(verrou, [this] {
        return m_filePages.empty() ? m_bArretEcriture : m_filePages.front().ePrepare != ePreparation::EnCours;
      });
      if (m_filePages.empty()) return;
      pstPage = &m_filePages.front();
      pstPage->ePrepare = ePreparation::Faite;
    }
    // the page stays at the front, where nothing else touches it, until it is written; one not
    // prepared is read here
    __LitElements(*pstPage);
    for (const STFormatPageHote& stFormat : pstPage->aFormats) m_pEcrivain->vFormatPage(stFormat);
    m_pEcrivain->vPageDonnee(m_clFichier, std::move(pstPage->tabElements), ++m_nPagesEcrites,
                             std::move(pstPage->pPreparation));
    // the page leaves the file once written, so that a full file holds the export back until then
    std::lock_guard<std::mutex> verrou(m_mtxEcriture);
    m_filePages.pop_front();
    m_cvEcriture.notify_all();
  }
}

void CPageHTML::__PrepareAPart() {
  using ePreparation = STPage::ePreparation;
  std::unique_lock<std::mutex> verrou(m_mtxEcriture);
  for (;;) {
    STPage* pstPage = nullptr;
    m_cvEcriture.wait(verrou, [&] {
      if (m_bAbandonEcriture) return true;
      for (STPage& st : m_filePages) {
        if (st.ePrepare == ePreparation::Attente) {
          pstPage = &st;
          return true;
        }
      }
      return m_bArretEcriture;
    });
    if (m_bAbandonEcriture || pstPage == nullptr) return;
    pstPage->ePrepare = ePreparation::EnCours;
    verrou.unlock();
    // a page being prepared is neither written nor taken out of the file meanwhile
    __LitElements(*pstPage);
    std::unique_ptr<IPreparationPage> pPreparation = m_pEcrivain->pPrepare(pstPage->tabElements);
    verrou.lock();
    pstPage->pPreparation = std::move(pPreparation);
    pstPage->ePrepare = ePreparation::Faite;
    m_cvEcriture.notify_all();
  }
}

void CPageHTML::__ArreteEcriture(bool bAbandon) {
  if (!m_thEcriture.joinable()) return;
  {
    std::lock_guard<std::mutex> verrou(m_mtxEcriture);
    m_bArretEcriture = true;
    m_bAbandonEcriture = bAbandon;
    m_cvEcriture.notify_all();
  }
  // the page being prepared is done first: an abandoned document may then drop the pages not
  // begun, all but the one being written
  for (std::thread& th : m_athPreparation) th.join();
  m_athPreparation.clear();
  {
    std::lock_guard<std::mutex> verrou(m_mtxEcriture);
    if (bAbandon) {
      while (m_filePages.size() > 1) m_filePages.pop_back();
    }
    m_cvEcriture.notify_all();
  }
  m_thEcriture.join();
  m_bArretEcriture = false;
  m_bAbandonEcriture = false;
}

bool CPageHTML::__bFinit() {
  __TerminePageCourante();
  __EcritPagesTerminees(true);
  __ArreteEcriture(false);
  m_pEcrivain->vFin(m_clFichier);
  m_eEtat = eEtat::Termine;
  return m_clFichier.bFerme();
}

BOOL CPageHTML::bTermine() {
  if (m_eEtat != eEtat::Ouvert) return 0;
  if (m_bFichierRefuse) {
    vAbandonne();
    errno = EEXIST;
    return 0;
  }
  return __bFinit() ? 1 : 0;
}

void CPageHTML::vAbandonne() {
  __ArreteEcriture(true);
  m_pEcrivain->vAbandonne();
  m_clFichier.vSupprime();
  {
    std::lock_guard<std::mutex> verrou(m_mtxPageCourante);
    m_stPageCourante = STPage{};
    m_aFormatsSuivants.clear();
    m_bPageCommencee.store(false, std::memory_order_release);
  }
  m_aPagesTerminees.clear();
  m_eEtat = eEtat::Termine;
}

namespace {

template <class Ecrivain>
void EnregistreFormat(CVMPrincipal& clPrincipal, int nModule) {
  clPrincipal.EnregistreClasse(IPageHTML::CLASSE, nModule, [](int nGenre, CXError*) -> void* {
    if (nGenre != IPageHTML::GENRE) return nullptr;
    return static_cast<IPageHTML*>(new CPageHTML(std::make_unique<Ecrivain>()));
  });
}

}  // namespace

void EnregistrePageHTML(CVMPrincipal& clPrincipal) {
  EnregistreFormat<CEcrivainHtml>(clPrincipal, IPageHTML::MODULE_HTML);
  EnregistreFormat<CEcrivainPdf>(clPrincipal, IPageHTML::MODULE_PDF);
  EnregistreFormat<CEcrivainXml>(clPrincipal, IPageHTML::MODULE_XML);
}

}  // namespace klvm
