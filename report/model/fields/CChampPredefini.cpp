/*
 * Gives predefined fields their value: a date or time set when the description is read, or page
 * numbering worked out during the print. The page number kinds add the driver's current page to a
 * calculation and read the result back, while the page count takes the field's current text.
 * Callbacks registered with the driver move the calculation's base page when numbering changes.
 * AbonneImpression therefore needs the report's driver to be in place, and each callback is
 * detached before the field goes.
 */
#include "report/model/fields/CChampPredefini.h"

#include <string>

#include "report/model/calculations/CCalcul.h"
#include "report/model/calculations/ETATCalcul.h"
#include "foundation/text/TXT.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/fields/IFabriqueInfoChamp.h"

// Calls __Desabonne for each callback instead of DesabonneImpression, which covers only two of
// them. The report, if there is one, must still exist, as the driver is reached through it.
CChampPredefini::~CChampPredefini() {
  __Desabonne(RAPPELS_RESTART_NUMEROTATION, m_pclRappelRestart);
  __Desabonne(RAPPELS_RAZ_NUMEROTATION, m_pclRappelRAZ);
  __Desabonne(RAPPELS_PAGE_SUIVANTE, m_pclRappelPage);
}

BOOL CChampPredefini::bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) {
  if (!CChampACalcul::bLitDescription(pclBuffer, nPageDeCode)) return FALSE;
  // Comes after the base reading because it converts the content block.
  __LitTexteFormate();
  switch (m_nTypeCalcul) {
    case CALCUL_DATE:
    case CALCUL_HEURE:
      // the value every print starts from: the reset puts the definition value back
      if (m_nTypeCalcul == CALCUL_DATE) {
        ETAT_SetDateCourante(&m_clValeur);
      } else {
        ETAT_SetHeureCourante(&m_clValeur);
      }
      m_clValeurDefinition = m_clValeur;
      break;
    case CALCUL_NOMBRE_PAGES:
    case CALCUL_PAGE_SUR_NOMBRE:
      // Tells the report that this field needs the total number of pages; a plain page number does
      // not ask for it.
      if (m_pclEtat != nullptr) m_pclEtat->bNombrePagesRequis = true;
      m_bDependNbPages = 1;
      CreeCalcul();
      break;
    case CALCUL_NUMERO_PAGE:
      CreeCalcul();
      break;
    default:
      break;
  }
  return TRUE;
}

bool CChampPredefini::__bTypePage() const {
  return m_nTypeCalcul == CALCUL_NUMERO_PAGE || m_nTypeCalcul == CALCUL_NOMBRE_PAGES || m_nTypeCalcul == CALCUL_PAGE_SUR_NOMBRE;
}

IImpressionEtat* CChampPredefini::__pclDriver() const { return m_pclEtat != nullptr ? m_pclEtat->pclImpression : nullptr; }

BOOL CChampPredefini::bCalculeValeur(ISourceEtat*, int) {
  CAny clValeur;
  if (m_nTypeCalcul == CALCUL_NOMBRE_PAGES) {
    PROPVAL_SetTexte(&clValeur, pszGetTexteCourant());
  } else {
    // A field without a calculation returns FALSE and keeps the value it has.
    if (m_pclCalcul == nullptr) return FALSE;
    if (m_nTypeCalcul == CALCUL_NUMERO_PAGE || m_nTypeCalcul == CALCUL_PAGE_SUR_NOMBRE) {
      IImpressionEtat* pclDriver = __pclDriver();
      CAny clPage;
      // Without a driver, page 0 is added.
      clPage.SetEntier(pclDriver != nullptr ? pclDriver->nGetNumeroPage() : 0);
      m_pclCalcul->Ajoute(clPage);
    }
    m_pclCalcul->CopieValeur(&clValeur);
  }
  // Names the CChampExe version, so no SetValeur override of a class nearer to this one runs.
  CChampExe::SetValeur(clValeur, 0);
  return TRUE;
}

void CChampPredefini::ReinitialisePourImpression() {
  CChampACalcul::ReinitialisePourImpression();
  // Date and time keep the value the base reset has put back; the other kinds start again from
  // zero.
  if (m_nTypeCalcul != CALCUL_DATE && m_nTypeCalcul != CALCUL_HEURE) RemetValeurAZero();
}

CChampPredefini::CRappel* CChampPredefini::__pclAbonne(eLISTE_RAPPELS_IMPRESSION nListe, void (CChampPredefini::*pfn)()) {
  IImpressionEtat* pclDriver = __pclDriver();
  if (pclDriver == nullptr) return nullptr;
  auto* pclRappel = new CRappel(this, pfn);
  pclRappel->AddRef();  // the list's reference; the field keeps the first
  // On a refusal both references are given up, the list's and the field's, which frees the
  // callback, and the caller's member becomes null.
  if (!pclDriver->bAjouteRappel(nListe, pclRappel)) {
    pclRappel->dwRelease();
    pclRappel->dwRelease();
    return nullptr;
  }
  return pclRappel;
}

// The pointer is passed by reference and ends up null, so a second call for the same member does
// nothing.
void CChampPredefini::__Desabonne(eLISTE_RAPPELS_IMPRESSION nListe, CRappel*& pclRappel) {
  if (pclRappel == nullptr) return;
  // a list of a run that is gone may still hold it: it must never call a freed field
  pclRappel->Detache();
  IImpressionEtat* pclDriver = __pclDriver();
  if (pclDriver != nullptr) pclDriver->RetireRappel(nListe, pclRappel);
  pclRappel->dwRelease();
  pclRappel = nullptr;
}

void CChampPredefini::AbonneImpression() {
  if (!__bTypePage()) return;
  // Withdraws earlier callbacks first, so that subscribing twice does not leave two registered.
  DesabonneImpression();
  m_pclRappelRAZ = __pclAbonne(RAPPELS_RAZ_NUMEROTATION, &CChampPredefini::SurRAZNumerotation);
  m_pclRappelRestart = __pclAbonne(RAPPELS_RESTART_NUMEROTATION, &CChampPredefini::SurRestartNumerotation);
  // A sub-report takes the driver's numbering origin at once, without waiting for a callback.
  if (m_pclEtat != nullptr && m_pclEtat->bEstSousEtat) __SetBasePage();
}

void CChampPredefini::DesabonneImpression() {
  if (!__bTypePage()) return;
  __Desabonne(RAPPELS_RESTART_NUMEROTATION, m_pclRappelRestart);
  __Desabonne(RAPPELS_RAZ_NUMEROTATION, m_pclRappelRAZ);
}

void CChampPredefini::__SetBasePage() {
  IImpressionEtat* pclDriver = __pclDriver();
  if (m_pclCalcul != nullptr && pclDriver != nullptr) m_pclCalcul->SetBasePage(pclDriver->nGetOrigineNumerotation());
}

void CChampPredefini::SurRestartNumerotation() { __SetBasePage(); }

void CChampPredefini::SurRAZNumerotation() {
  // The base changes only at the next page; several calls before that page still register a single
  // callback.
  if (m_pclRappelPage == nullptr) m_pclRappelPage = __pclAbonne(RAPPELS_PAGE_SUIVANTE, &CChampPredefini::SurPageSuivante);
}

void CChampPredefini::SurPageSuivante() {
  // Works once: withdrawn here, it does not move the base again on the pages that follow.
  __Desabonne(RAPPELS_PAGE_SUIVANTE, m_pclRappelPage);
  __SetBasePage();
}

double CChampPredefini::dGetHauteurNecessaire(IImpression*, double) { return m_rect.dBas - m_rect.dHaut; }

// The content block is 8-bit text in Windows-1252, as the records' other 8-bit texts.
void CChampPredefini::__LitTexteFormate() {
  m_sTexteFormate = CXYStringW();
  const int nOctets = static_cast<int>(m_sContenu.nGetOctets());
  if (nOctets == 0) return;
  // Each Windows-1252 byte gives one UTF-16 unit, so as many units as bytes are enough.
  std::u16string s(static_cast<size_t>(nOctets), u'\0');
  const int n = TXT_nCp1252VersUnicode(m_sContenu.pGetBuffer(), nOctets, s.data(), nOctets);
  // Cut to what was converted; a failed conversion leaves an empty text.
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  m_sTexteFormate = CXYStringW(s.c_str());
}

void CChampPredefini::RemplitPrnChamp(CPrnChamp* pclPrn) {
  CChampACalcul::RemplitPrnChamp(pclPrn);
  if (pclPrn == nullptr) return;
  *pclPrn->pGetTexteFormate() = m_sTexteFormate;
  // Clears the RTF content after the base filling, leaving the formatted text set just above.
  pclPrn->SetContenuRTF(nullptr);
}

IInfoChampImpression* CChampPredefini::pclCreeInfoChampImpression(CPrnChamp* pclPrn) {
  IFabriqueInfoChamp* pclFabrique = CHAMP_pclGetFabriqueInfo();
  if (pclFabrique == nullptr) return CChampACalcul::pclCreeInfoChampImpression(pclPrn);
  // A base page of 4 gives an origin of 5; without a calculation the origin is 0.
  const int32_t nOrigine = m_pclCalcul != nullptr ? m_pclCalcul->nGetBasePage() + 1 : 0;
  return pclFabrique->pclCreeInfoPredefini(pclPrn, this, nOrigine);
}
