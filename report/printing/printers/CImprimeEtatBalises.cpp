// Page tags of printed texts ("[NUMPAGE]" and "[PAGENUM]": the page number; "[NBPAGES]": "...",
// which the print engine turns into the page count once the document ends), and the sending of
// a page's generated blocks to the print engine, with the page change of a break that restarts
// the page numbering.
#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"

namespace {

std::u16string sTexte(const WCHAR* p) { return p != nullptr ? std::u16string(p) : std::u16string(); }

void RemplaceTout(std::u16string& s, const std::u16string& sBalise, const std::u16string& sValeur) {
  for (size_t n = s.find(sBalise); n != std::u16string::npos; n = s.find(sBalise, n + sValeur.size()))
    s.replace(n, sBalise.size(), sValeur);
}

// In this order, each over the whole text.
std::u16string sRemplaceBalises(std::u16string s, const std::u16string& sPage) {
  RemplaceTout(s, u"[NUMPAGE]", sPage);
  RemplaceTout(s, u"[PAGENUM]", sPage);
  RemplaceTout(s, u"[NBPAGES]", u"...");
  return s;
}

CChampExe* pclChampSource(IPrnElement* pclElement) {
  CCommunExe* pclSource = pclElement->pclGetObjetSource();
  return pclSource != nullptr ? pclSource->pclGetChamp() : nullptr;
}

}  // namespace

void CImprimeEtat::TraiteChampPredefini(IPrnElement* pclElement) {
  CChampExe* pclChamp = pclChampSource(pclElement);
  if (pclChamp == nullptr) return;
  CAny clValeur = pclChamp->m_clValeur;
  CXYStringW sValeur;
  if (clValeur.nGetTexteW(&sValeur, 0) >= 100) sValeur = CXYStringW(u"");
  const std::u16string sPage = sTexte(sValeur.pGetBuffer());
  CXYString<WCHAR>* psFormate = pclElement->pGetTexteFormate();
  if (psFormate == nullptr || psFormate->nLongueur() == 0) {
    const std::u16string s = sRemplaceBalises(sTexte(pclChamp->pszGetTexteCourant()), sPage);
    pclElement->SetTexte(s.c_str());
    return;
  }
  // a formatted text gets the replacements and the plain text goes
  const std::u16string s = sRemplaceBalises(sTexte(psFormate->pGetBuffer()), sPage);
  *psFormate = CXYString<WCHAR>(s.c_str());
  pclElement->SetContenuRTF(nullptr);
  pclElement->SetTexte(u"");
}

void CImprimeEtat::MetAJourNumerosPage(IPrnElement* pclBloc) {
  CTabPrnElements* ptab = pclBloc != nullptr ? pclBloc->pclGetListeElementsSiExiste() : nullptr;
  if (ptab == nullptr) return;
  const std::string sNombre = std::to_string(m_pclBigImpression->nGetNumeroPage());
  const std::u16string sPage(sNombre.begin(), sNombre.end());
  for (int i = 0; i < ptab->nGetNombre(); ++i) {
    auto* pclElement = dynamic_cast<CPrnElement*>((*ptab)[i]);
    if (pclElement == nullptr || !pclElement->bDependNbPages()) continue;
    CChampExe* pclChamp = pclChampSource(pclElement);
    if (pclChamp == nullptr) continue;
    pclElement->SetTexte(sRemplaceBalises(sTexte(pclChamp->pszGetTexteCourant()), sPage).c_str());
  }
}

// --- the fields rewritten in every generated block ----------------------------------------------------

void CImprimeEtat::LibereChampsRetenus() {
  for (int i = 0; i < m_tabChampsRetenus.nGetNombre(); ++i) m_tabChampsRetenus[i]->Release();
  m_tabChampsRetenus.Libere();
}

// --- sending a page ---------------------------------------------------------------------------------

int CImprimeEtat::nEnvoieBlocsPage(CTTableauPtr<IPrnElement>& tabBlocs, BOOL* pbPageFinie, BOOL* pbFinDocument,
                                   int* pnIndice, double* pdRestante) {
  CBigImpression& clDriver = *m_pclBigImpression;
  if (bAnnule() || clDriver.bEstArrete()) return 2;
  *pdRestante = clDriver.dGetHauteurRestante();
  const bool bNegative = *pdRestante < 0.0;
  *pbPageFinie = 0;
  *pbFinDocument = 0;
  const int n = tabBlocs.nGetNombre();
  for (int i = 0; i < n; ++i) {
    IPrnElement* pclBloc = tabBlocs[i];
    if (i == m_nPageDebutRupture) {
      ChangePageRupture(tabBlocs, i);
      for (int j = i + 1; j < n; ++j) MetAJourNumerosPage(tabBlocs[j]);
      *pnIndice = i - 1;
      return 1;
    }
    if (i == n - 1 && bNegative && !pclBloc->bEstInsecable()) {
      // a block cut over the pages: the page ends with its foot before it goes
      clDriver.bAjouteBlocPage();
      clDriver.SetHauteurRestante(clDriver.dHauteurUtile(nullptr));
      *pbPageFinie = 1;
      if (pclBloc->nGetType() == eBLOC_CORPS) m_nDrapeaux |= IMPR_CORPSREPORTE;
    }
    if (pclBloc->nGetType() == eBLOC_FINDOCUMENT) *pbFinDocument = 1;
    if (pclBloc->nGetType() == eBLOC_FINDOCUMENT_268) {
      *pbFinDocument = 1;
      pclBloc->SetType(eBLOC_5);
    }
    clDriver.PlaceElements(pclBloc, -1.0);
    auto* pclSource = dynamic_cast<CBlocExe*>(pclBloc->pclGetObjetSource());
    m_pclImpression->SetNbColonnes(pclSource != nullptr && pclSource->bEstCorpsDeFicheOuTableau() ? m_pclEtat->nNbColonnes
                                                                                                  : 1);
    if (!m_pclImpression->bImprimeElement(pclBloc, 1, pdRestante, 0.0)) {
      // a job that failed says why (a file it could not write); else the block was refused
      const CXError* pclJob = m_pclImpression->pGetErreurJob();
      if (pclErreur() != nullptr && pclJob != nullptr && pclJob->nGetNiveau() != 1) pclErreur()->Copie(*pclJob);
      else if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_BLOC_REFUSE);
      clDriver.SetArrete(TRUE);
      return 2;
    }
    DeclencheBlocEnvoye(pclBloc);
    if (clDriver.bHauteurIllimitee()) *pdRestante = clDriver.dHauteurUtile(nullptr);
    if (bAnnule()) return 2;
    int nCode = 0;
    if (m_pclImpression->nGetErreur(&nCode) != 0) {
      // only the blocks that went to the engine leave the driver
      for (int j = 0; j <= i; ++j) clDriver.bRetireElementEnAttente(tabBlocs[j]);
      if (nCode != 0) {
        m_pclImpression->vArreteImpression();
        clDriver.Termine();
      } else {
        clDriver.nFerme();
      }
      return 2;
    }
  }
  return 0;
}

void CImprimeEtat::ChangePageRupture(CTTableauPtr<IPrnElement>& tabBlocs, int nIndice) {
  CBigImpression& clDriver = *m_pclBigImpression;
  // the page foot and top printed in between show the values kept when the group began
  m_pclEtat->bChangementPageEnCours = true;
  __EchangeCalculsSauves();
  double dReporte = 0.0;
  for (int i = nIndice; i < tabBlocs.nGetNombre(); ++i) dReporte += tabBlocs[i]->dGetHauteur();
  clDriver.bAjouteBlocPage();
  __NouvellePage(TRUE);
  const double dUtile = clDriver.dHauteurUtile(nullptr);
  clDriver.SetHauteurRestante(clDriver.dGetHauteurRestante() - dReporte);
  m_pclImpression->SetPositionYEtat(dUtile - clDriver.dGetHauteurRestante());
  m_pclEtat->bChangementPageEnCours = false;
  __EchangeCalculsSauves();
  m_nPageDebutRupture = -1;
}

void CImprimeEtat::__EchangeCalculsSauves() {
  for (int i = 0; i < m_pclEtat->tabCalculs.nGetNombre(); ++i) m_pclEtat->tabCalculs[i]->EchangeValeurSauvee();
}
