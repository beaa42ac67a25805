#include "platform/vm/lib/page/CPageHTML.h"

#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/page/CEcrivainHtml.h"
#include "platform/vm/lib/page/CElementPageHTML.h"
#include "platform/win/WinFile.h"

namespace klvm {

CPageHTML::CPageHTML(std::unique_ptr<IEcrivainPage> pEcrivain)
    : m_pEcrivain(std::move(pEcrivain)), m_pclOptions(new COptionsPageHTML) {}

CPageHTML::~CPageHTML() {
  // a document released without its end keeps what was made of it
  if (m_eEtat == eEtat::Ouvert) __bFinit();
  m_pclOptions->vLibere();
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
  if (m_eEtat != eEtat::Nouveau || pszFichier == nullptr || *pszFichier == 0) return 0;
  std::string sChemin;
  if (!WIN_bCheminPosix(pszFichier, sChemin) || !m_clFichier.bOuvre(sChemin)) return 0;
  IOptionsPageHTML* pclSource = pclOptions != nullptr ? pclOptions : m_pclOptions;
  m_pEcrivain->vDebut(m_clFichier, *pclSource->pGetOptions());
  m_eEtat = eEtat::Ouvert;
  __Commence();
  __EcritPagesTerminees();
  return 1;
}

IElementPageHTML* CPageHTML::pCreeElement() { return new CElementPageHTML; }

BOOL CPageHTML::bAjouteElement(IElementPageHTML* pclElement) {
  if (pclElement == nullptr || m_eEtat == eEtat::Termine) return 0;
  // only this page object's elements can join its pages
  auto* pclPropre = dynamic_cast<CElementPageHTML*>(pclElement);
  if (pclPropre == nullptr) return 0;
  __Commence();
  m_tabPageCourante.push_back(pclPropre->stInstantane());
  return 1;
}

BOOL CPageHTML::bNouvellePage() {
  if (m_eEtat == eEtat::Termine) return 0;
  __Commence();
  m_aPagesTerminees.push_back(std::move(m_tabPageCourante));
  m_tabPageCourante.clear();
  ++m_nPages;
  __EcritPagesTerminees();
  return 1;
}

void CPageHTML::__EcritPagesTerminees() {
  if (m_eEtat != eEtat::Ouvert) return;
  for (const CTabElementsPage& tab : m_aPagesTerminees) m_pEcrivain->vPage(m_clFichier, tab, ++m_nPagesEcrites);
  m_aPagesTerminees.clear();
}

bool CPageHTML::__bFinit() {
  m_aPagesTerminees.push_back(std::move(m_tabPageCourante));
  m_tabPageCourante.clear();
  __EcritPagesTerminees();
  m_pEcrivain->vFin(m_clFichier);
  m_eEtat = eEtat::Termine;
  return m_clFichier.bFerme();
}

BOOL CPageHTML::bTermine() {
  if (m_eEtat != eEtat::Ouvert) return 0;
  return __bFinit() ? 1 : 0;
}

void CPageHTML::vAbandonne() {
  m_clFichier.vSupprime();
  m_tabPageCourante.clear();
  m_aPagesTerminees.clear();
  m_eEtat = eEtat::Termine;
}

void EnregistrePageHTML(CVMPrincipal& clPrincipal) {
  clPrincipal.EnregistreClasse(IPageHTML::CLASSE, IPageHTML::MODULE_HTML, [](int nGenre, CXError*) -> void* {
    if (nGenre != IPageHTML::GENRE) return nullptr;
    return static_cast<IPageHTML*>(new CPageHTML(std::make_unique<CEcrivainHtml>()));
  });
}

}  // namespace klvm
