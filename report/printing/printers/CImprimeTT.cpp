/*
 * Prints a document that is already laid out by walking its drawing content with visitors. The
 * constructor links the report to this printer and its driver and names the report after the
 * document's path. One walk measures the document to set the report's page size; another, in
 * bImprime, produces the print. Each step fetches the document from the report again and gives
 * back the references it took; a report of another type yields no document.
 */
#include "report/printing/printers/CImprimeTT.h"

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/files/CNomFichier.h"
#include "outputs/paper/PAPIER.h"
#include "platform/vm/api/IDocumentHote.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CVisiteGetFormat.h"
#include "report/printing/printers/CVisiteImpressionTT.h"

namespace {

constexpr uint32_t ERR_IMAGE_NON_CHARGEE = 210123;  // the report image cannot be loaded

IDocumentHote* pclDocumentDe(CEtatExe* pclEtat) {
  // The type test must come first: the cast below is unchecked and holds only for a document
  // report.
  if (pclEtat == nullptr || pclEtat->nTypeEtat != eETAT_DOCUMENT) return nullptr;
  return static_cast<IDocumentHote*>(pclEtat->pclGetDocumentAssocie());
}

// The document and its drawing object for the time of a walk.
struct STDessinDocument {
  // Must stay declared before pclContenu: members are initialised in declaration order, and the
  // content is obtained from this pointer.
  IDocumentHote* pclDocument;
  IContenuDocumentHote* pclContenu;
  explicit STDessinDocument(CEtatExe* pclEtat)
      : pclDocument(pclDocumentDe(pclEtat)), pclContenu(pclDocument != nullptr ? pclDocument->pclGetContenu() : nullptr) {}
  ~STDessinDocument() {
    if (pclContenu != nullptr) pclContenu->Release();
    if (pclDocument != nullptr) pclDocument->Release();
  }
  // A copy would release both references a second time.
  STDessinDocument(const STDessinDocument&) = delete;
  STDessinDocument& operator=(const STDessinDocument&) = delete;
};

}  // namespace

CImprimeTT::CImprimeTT(CBigImpression* pclDriver, IComposanteImpression* pclComposante, IImpression* pclImpression,
                       CEtatExe* pclEtat)
    : CImprimeEtat(pclDriver, pclComposante, pclEtat, pclImpression, nullptr, nullptr) {
  if (m_pclEtat == nullptr) return;
  // the creator's reference is the print's
  m_pclEtat->Release();
  m_pclEtat->pclImprimeur = this;
  m_pclEtat->pclImpression = pclDriver;
  IDocumentHote* pclDocument = pclDocumentDe(m_pclEtat);
  if (pclDocument == nullptr) return;
  if (IDescriptionDocumentHote* pclDescription = pclDocument->pclGetDescription()) {
    const WCHAR* pszChemin = pclDescription->pszGetChemin();
    if (pszChemin != nullptr && *pszChemin != 0) {
      CNomFichier clNom(pszChemin);
      m_pclEtat->SetNom(clNom.pszNormalise());
    }
    pclDescription->Release();
  }
  // Also covers a document with no description or an empty path; a name the report already had is
  // kept in those cases.
  if (m_pclEtat->sGetNom().bEstVide()) m_pclEtat->SetNom(u"Document");
  pclDocument->Release();
}

IDocumentHote* CImprimeTT::pclGetDocument(CImprimeEtat* pclImprimeur) {
  return pclImprimeur != nullptr ? pclDocumentDe(pclImprimeur->pclGetEtat()) : nullptr;
}

void CImprimeTT::InstalleGestionnairesPage(IImpression* pclImpression) {
  CImprimeEtat::InstalleGestionnairesPage(pclImpression);
  // Runs after the base so that the document's own page size is the one that stays.
  __LitFormatDocument();
}

void CImprimeTT::__LitFormatDocument() {
  const STDessinDocument st(m_pclEtat);
  if (st.pclContenu == nullptr) return;
  CVisiteGetFormat clFormat;
  st.pclContenu->nParcourt(&clFormat, 0);
  // The lookup takes whole thousandths, the fraction being cut off: a width of 21.0 is passed as
  // 21000.
  const int nLargeur = static_cast<int>((clFormat.dDroite - clFormat.dGauche) * 1000.0);
  const int nHauteur = static_cast<int>((clFormat.dBas - clFormat.dHaut) * 1000.0);
  const int nFormat = PAPIER_nDepuisTaille(nLargeur, nHauteur, 1000);
  m_pclEtat->nFormatPapier = uint32_t(nFormat);
  // No paper matches: the measured size is kept in full precision, not the truncated integers.
  if (nFormat == 0) {
    m_pclEtat->dHauteurPage = clFormat.dBas - clFormat.dHaut;
    m_pclEtat->dLargeurPage = clFormat.dDroite - clFormat.dGauche;
    return;
  }
  int nLargeurPapier = 0, nHauteurPapier = 0;
  PAPIER_GetTaille(nFormat, nLargeurPapier, nHauteurPapier);
  m_pclEtat->dLargeurPage = nLargeurPapier / 1000.0;
  m_pclEtat->dHauteurPage = nHauteurPapier / 1000.0;
}

BOOL CImprimeTT::bImprime(BOOL bSuite) {
  const STDessinDocument st(m_pclEtat);
  if (st.pclContenu == nullptr || m_pclBigImpression == nullptr) return FALSE;
  CImprimeEtat* pclCourant = m_pclBigImpression->pclGetImprimeurCourant();
  // This printer is forced for the walk; the previous one is put back afterwards only if there was
  // one.
  m_pclBigImpression->SetImprimeurForce(this);
  const int nMode = st.pclContenu->nGetMode();
  // The content is walked in mode 0; its own mode is put back even when the walk fails.
  st.pclContenu->SetMode(0);
  {
    CVisiteImpressionTT clVisiteur(m_pclImpression, m_pclBigImpression, st.pclDocument, bSuite, m_pclEtat);
    // a document its host cannot draw whole (a picture it could not load) stops the run with an
    // error instead of printing without the part
    if (st.pclContenu->nParcourt(&clVisiteur, 0) == 0) {
      // Failure shows in the error and the stop flag, not in the result: the restoring steps below
      // still run and TRUE is returned.
      if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_IMAGE_NON_CHARGEE);
      m_pclBigImpression->SetArrete(TRUE);
    }
    st.pclContenu->SetMode(nMode);
    m_pclBigImpression->MarqueElementsEnAttente();
    if (pclCourant != nullptr) m_pclBigImpression->SetImprimeurForce(pclCourant);
    m_nDrapeaux &= ~IMPR_ENBOUCLE;
  }
  return TRUE;
}
