// Generating a report block for the current record: its field values, its column, its
// processes, then a new printed block built from it and the corrections applied to that block.
#include <cmath>

#include "foundation/values/CAny.h"
#include "outputs/elements/CRectBloc.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/calculations/IChampCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/CTrieChampTableauXLS.h"
#include "report/printing/printers/ETATFormatage.h"
#include "report/sources/framework/ISourceEtat.h"

// Set to 1 by pclGenereBlocOuRemplacant while an end-of-document block is generated in place of a
// page foot. It is global, so printers nested in that generation see it too.
int g_bRemplacementBasDePageEnCours = 0;

namespace {

// The spreadsheet exports.
constexpr int DESTINATION_TABLEUR = 12;
constexpr int DESTINATION_TABLEUR_10007 = 10007;

double dHauteurBloc(const CBlocExe* pclBloc) { return pclBloc->rectGet().dBas - pclBloc->rectGet().dHaut; }

}  // namespace

// Null when the calculation is tied to no field, or its field has no report field; bCalculDuBloc
// then counts it as belonging to no block.
CChampExe* ETAT::pclChampAffichant(const CCalcul* pclCalcul) {
  IChampCalcul* pclChamp = pclCalcul->pclGetChamp();
  return pclChamp != nullptr ? pclChamp->pclGetChampExe() : nullptr;
}

bool ETAT::bCalculDuBloc(const CCalcul* pclCalcul, const CBlocExe* pclBloc) {
  CChampExe* pclChamp = pclChampAffichant(pclCalcul);
  return pclChamp != nullptr && pclChamp->pclGetBloc() == pclBloc;
}

// Returns a new printed block that the caller must release. Null has several meanings: no block, a
// cancelled print, a process that failed, or a hidden block whose values were nevertheless taken
// into account.
IPrnElement* CImprimeEtat::pclGenereBloc(CBlocExe* pclBloc, int nSequence) {
  if (pclBloc == nullptr || bAnnule()) return nullptr;
  if (m_pclBigImpression->bChangementPageEnAttente()) {
    // Cleared before ChangePage so that a block generated during the page change does not find the
    // request still pending and start another one.
    m_pclBigImpression->SetChangementPageEnAttente(0);
    ChangePage();
    m_pclBigImpression->SetHauteurRestante(m_pclBigImpression->dHauteurUtile(nullptr));
    if (m_pclImpression != nullptr) m_pclImpression->SetPositionYEtat(0.0);
    m_pclBigImpression->bPlaceBlocPage();
  }
  PrepareChampsBloc(pclBloc);
  MetAJourChampsCalcules(pclBloc);
  // Comes after the field values are prepared and before anything is built, because moving past
  // the last column sends the current page.
  ChoisitColonne(pclBloc);
  TAB_AppelleCallbacks(m_tabCallbacksAvantGeneration);
  IPrnElement* pclResultat = nullptr;
  // A failed process cancels the whole print. The test below then skips the building, but the
  // block's AppelleRappels call at the end still runs.
  if (!pclBloc->bExecuteTraitementAvant(pclVM(), pclErreur())) m_pclBigImpression->Annule(1);
  if (!bAnnule()) {
    TAB_AppelleCallbacks(m_tabCallbacksApresGeneration);
    PrepareValeursChampsBloc(pclBloc);
    // hidden blocks feed the charts as visible ones do: one value per record
    AlimenteLibellesGraphes(pclBloc->pszGetNom());
    if (pclBloc->bEstVisible() == 0) {
      if (pclBloc->nGetTypeElementCode() == eBLOC_CORPS) CumuleCalculsCorpsMasque(pclBloc);
    } else {
      CPrnBlocDeriv* pclPrn = CPrnBlocDeriv::pclCree(pclBloc->pszGetNom(), nullptr);
      pclPrn->ConstruitDepuisBlocExe(pclBloc, (m_nDrapeaux & IMPR_PARITE) != 0 ? 1 : 0, nSequence, &m_tabSignets);
      if (pclBloc->m_bEvenementEntete != 0) DeclencheImpressionEntete(pclPrn);
      // The order of the corrections matters. ConvertitRTFNonFormate turns some rich text fields
      // into item fields of variable height, so it must run before MarqueDebordementsNumeriques,
      // which looks at item fields, and before the height adjustment. The stretching to the page
      // comes after the fields have their heights.
      OrdonneColonnesTableur(pclPrn, pclBloc);
      ConvertitRTFNonFormate(pclPrn);
      TraiteChampsDynamiquesBloc(pclPrn);
      MarqueDebordementsNumeriques(pclPrn);
      if (m_pclEtat->nTypeEtat != 4 && pclBloc->bGetHauteurVariable() != 0) AjusteChampsHauteurVariable(pclPrn);
      if (pclBloc->m_bEtireSurPage != 0) AjusteHauteurBlocPage(pclPrn);
      if (auto* pclComplement = CComplementBlocDeriv::pclDe(pclPrn->pclGetComplement());
          pclComplement != nullptr && (pclComplement->m_nDrapeauxMiseEnPage & CComplementBlocDeriv::CONTIENT_ETAT_INTERNE))
        ImprimeEtatsInternes(pclPrn);
      pclBloc->ApresGenerationChamps(pclPrn);
      pclBloc->LieChampsAuBlocImprime(pclPrn, 0);
      pclBloc->ExporteDessins(pclPrn);
      pclResultat = pclPrn;
    }
  }
  pclBloc->AppelleRappels();
  return pclResultat;
}

IPrnElement* CImprimeEtat::pclGenereBlocOuRemplacant(CBlocExe* pclBloc, CBlocExe** ppUtilise) {
  // Here ppUtilise is left untouched, so callers must set their pointer to null beforehand, as
  // ImprimeBlocParType does.
  if (pclBloc == nullptr || bAnnule()) return nullptr;
  CBlocExe* pclRemplacant = pclBloc->pclGetRemplacant();
  const bool bBasDePage = pclRemplacant != nullptr && pclBloc->nGetTypeElementCode() == eBLOC_BASDEPAGE &&
                          (pclRemplacant->nGetTypeElementCode() & 0xFF) == eBLOC_FINDOCUMENT;
  // a page foot asked for while its replacement is generated prints as itself
  if (pclRemplacant == nullptr || (bBasDePage && g_bRemplacementBasDePageEnCours == 1)) {
    if (ppUtilise != nullptr) *ppUtilise = pclBloc;
    return pclGenereBloc(pclBloc, -1);
  }
  // Both page flags are put aside while the replacement is generated, then restored exactly. Other
  // flags changed in the meantime keep their new value.
  const uint32_t nBits = m_nDrapeaux & (IMPR_GENEREHAUTPAGE | IMPR_GENEREBASPAGE);
  if (bBasDePage) {
    m_nDrapeaux &= ~(IMPR_GENEREHAUTPAGE | IMPR_GENEREBASPAGE);
    g_bRemplacementBasDePageEnCours = 1;
  }
  IPrnElement* pclElement = pclGenereBloc(pclRemplacant, -1);
  if (bBasDePage) {
    m_nDrapeaux = (m_nDrapeaux & ~(IMPR_GENEREHAUTPAGE | IMPR_GENEREBASPAGE)) | nBits;
    g_bRemplacementBasDePageEnCours = 0;
  }
  // The element takes the type of the block it replaces, so a page foot's replacement is handled
  // as a page foot. The caller is given the replacement itself, whose own processes must run
  // afterwards.
  if (pclElement != nullptr) pclElement->SetType(pclBloc->nGetTypeElementCode());
  if (ppUtilise != nullptr) *ppUtilise = pclRemplacant;
  return pclElement;
}

IPrnElement* CImprimeEtat::pclGenereBlocParType(int nType, CBlocExe** ppUtilise) {
  if (bAnnule() || m_pclEtat == nullptr) return nullptr;
  CBlocExe* pclBloc = m_pclEtat->pclGetBlocParType(nType);
  if (pclBloc == nullptr) return nullptr;
  return pclGenereBlocOuRemplacant(pclBloc, ppUtilise);
}

// --- columns ---------------------------------------------------------------------------------------

void CImprimeEtat::ChoisitColonne(CBlocExe* pclBloc) {
  const bool bCorps = pclBloc->bEstCorpsDeFicheOuTableau();
  if (bCorps && pclBloc->m_bColonnesCorps != 0)
    m_nDrapeaux |= IMPR_COLONNESCORPS;
  else
    m_nDrapeaux &= ~IMPR_COLONNESCORPS;
  const int n = nColonnePourBloc(pclBloc);
  // Only body blocks move the column; for other blocks the value 1 obtained above is dropped and
  // the current column stays.
  if (!bCorps || n == m_nColonne) return;
  // Going back to a lower column means a page was sent. The flag must be cleared before the
  // first-page test below, which would otherwise shorten the new column too.
  if (n < m_nColonne) m_nDrapeaux &= ~IMPR_PREMIERECOLONNE;
  // A new column starts with the full height for blocks. On the first page a visible start of
  // document is taken off: with 250 available and a start 40 high, 210 remain.
  double dReste = m_pclBigImpression->dHauteurBlocsPage();
  if (m_pclBigImpression->nGetNumeroPage() == 1 && (m_nDrapeaux & IMPR_PREMIERECOLONNE) != 0) {
    // the columns of the first page start below the start of the document
    CBlocExe* pclDebut = m_pclEtat->pclGetBlocParType(eBLOC_DEBUTDOCUMENT);
    if (pclDebut != nullptr && pclDebut->bEstVisible() != 0) dReste -= dHauteurBloc(pclDebut);
  }
  m_pclBigImpression->SetHauteurRestante(dReste);
  m_nColonne = n;
}

int CImprimeEtat::nColonnePourBloc(CBlocExe* pclBloc) {
  if (m_pclEtat->nNbColonnes < 2 || m_pclBigImpression->bHauteurIllimitee() || !pclBloc->bEstCorpsDeFicheOuTableau())
    return 1;
  // A hidden body takes no room, so it never causes a change of column.
  if (pclBloc->bEstVisible() == 0) return m_nColonne;
  const double dBesoin = dGetHauteurBlocNecessaire(pclBloc);
  const double dReste = m_pclBigImpression->dGetHauteurRestante();
  const double d = dBesoin - dReste;
  // A shortfall under 0.1 still counts as fitting, which absorbs rounding. With 50 left, a block
  // needing 50.05 stays in the column and one needing 50.2 goes to the next.
  if ((d > -0.1 && d < 0.1) || dBesoin < dReste) return m_nColonne;
  return nColonneSuivante();
}

int CImprimeEtat::nColonneSuivante() {
  const int m = m_nColonne + 1;
  // With 3 columns, column 2 leads to 3; from column 3 the result would be 4, so the page is sent
  // and filling starts again in column 1.
  if (m <= m_pclEtat->nNbColonnes) return m;
  EnvoiePage(0, 1, 1);
  return 1;
}

// --- corrections and accounting --------------------------------------------------------------------

void CImprimeEtat::CumuleCalculsCorpsMasque(CBlocExe* pclCorps) {
  for (int i = 0; i < m_pclEtat->tabCalculs.nGetNombre(); ++i) {
    CCalcul* pclCalcul = m_pclEtat->tabCalculs[i];
    const int nType = pclCalcul->nGetType();
    // The page calculations are recognised by a range, so this depends on the order of the type
    // constants: a new type placed between those two bounds would be skipped here as well.
    if (pclCalcul->bGetCalculSurChamp() != 0 || nType == CALCUL_COMPTE || nType == CALCUL_COMPTE_RUPTURE ||
        (nType >= CALCUL_NUMERO_PAGE && nType <= CALCUL_PAGE_SUR_NOMBRE))
      continue;
    // those the body shows were fed when it was prepared
    if (ETAT::bCalculDuBloc(pclCalcul, pclCorps)) continue;
    AjouteCalculEnregistrement(pclCalcul);
  }
}

void CImprimeEtat::OrdonneColonnesTableur(IPrnElement* pclBloc, CBlocExe* pclSource) {
  // Without an engine the destination is 0, which matches neither export, and the fields keep
  // their order.
  const int nDestination = m_pclImpression != nullptr ? m_pclImpression->nGetDestination() : 0;
  if (nDestination != DESTINATION_TABLEUR && nDestination != DESTINATION_TABLEUR_10007) return;
  CTrieChampTableauXLS(pclBloc, pclSource).Trie();
}

void CImprimeEtat::ConvertitRTFNonFormate(IPrnElement* pclBloc) {
  CTabPrnElements* ptab = pclBloc->pclGetListeElementsSiExiste();
  if (ptab == nullptr) return;
  static constexpr char16_t kDebutRTF[] = u"{\\rtf";
  for (int i = 0; i < ptab->nGetNombre(); ++i) {
    IPrnElement* pcl = (*ptab)[i];
    if (pcl == nullptr || pcl->nGetType() != eCHAMP_RTF || !pcl->bATexteFormate()) continue;
    CXYString<WCHAR>* psTexte = pcl->pGetTexteFormate();
    if (psTexte == nullptr || psTexte->nLongueur() == 0) continue;
    const WCHAR* p = psTexte->pGetBuffer();
    // At least six characters are required because the test on p[5] below reads the sixth.
    bool bRTF = psTexte->nLongueur() >= 6;
    for (int k = 0; bRTF && k < 5; ++k) {
      WCHAR c = p[k];
      // Only the letters A to Z are lowered, so a header written in capitals is recognised as
      // well.
      if (c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c - u'A' + u'a');
      bRTF = c == kDebutRTF[k];
    }
    // After the five header characters comes a version 1 or an opening brace. "{\rtf1" is left as
    // rich text, while "{\rtfx" is converted to plain text.
    bRTF = bRTF && (p[5] == u'1' || p[5] == u'{');
    if (bRTF) continue;
    // a plain word stored in a rich text field prints as an item field showing it
    const CXYString<WCHAR> sTexte(*psTexte);
    pcl->SetTexte(sTexte.pGetBuffer());
    pcl->SetType(eCHAMP_RUBRIQUE);
    pcl->SetHauteurVariable(1);
    *psTexte = CXYString<WCHAR>(u"");
    pcl->SetContenuRTF(nullptr);
  }
}

void CImprimeEtat::MarqueDebordementsNumeriques(IPrnElement* pclBloc) {
  CTabPrnElements* ptab = pclBloc->pclGetListeElementsSiExiste();
  if (ptab == nullptr || m_pclImpression == nullptr) return;
  const double dMargeH = m_pclEtat != nullptr ? m_pclEtat->dMargeInterneHorizontale : 0.0;
  const double dMargeV = m_pclEtat != nullptr ? m_pclEtat->dMargeInterneVerticale : 0.0;
  for (int i = 0; i < ptab->nGetNombre(); ++i) {
    IPrnElement* e = (*ptab)[i];
    if (e == nullptr || (e->nGetType() != eCHAMP_RUBRIQUE && e->nGetType() != eCHAMP_CALCULE)) continue;
    CComplementBloc* pclComplement = e->pclGetComplement();
    // the field flag of rich texts
    if (e->bAfficheNbPages() || pclComplement == nullptr || pclComplement->m_nTypeAffichage != AFFICHAGE_NUMERIQUE) continue;
    // The inner margin is taken off both sides: a field 40 wide with a margin of 2 leaves 36 for
    // the text.
    const double w = e->dGetLargeur() - 2.0 * dMargeH;
    const double h = e->dGetHauteur() - 2.0 * dMargeV;
    CCommunExe* pclSource = e->pclGetObjetSource();
    CChampExe* pclChamp = pclSource != nullptr ? pclSource->pclGetChamp() : nullptr;
    // lfEscapement is in tenths of a degree, hence the division by 10 before the conversion to
    // radians: 900 gives 90 degrees, about 1.571. Without a source field the text is taken as
    // horizontal.
    const double a = pclChamp != nullptr ? (pclChamp->m_stPolice.lfEscapement / 10) * 0.017453292519444445 : 0.0;
    const double l = m_pclImpression->dMesureElementEx(e->pszGetTexte(), e->nGetPolice(), e->nGetParamChamp2(), 0);
    // The measured length is projected on both axes. A text 30 long at 0 degrees is compared with
    // the width; at 90 degrees its whole length is compared with the height, so it overflows a
    // field 20 high. The plus signs replace the whole number, as a cut one could be read as
    // another value.
    if (std::cos(a) * l > w || std::sin(a) * l > h) e->SetTexte(u"+++++");
  }
}

void CImprimeEtat::ImprimeBlocParType(int nType) {
  if (bAnnule()) return;
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = pclGenereBlocParType(nType, &pclUtilise);
  if (pclElement != nullptr) {
    // a continued report's start and end are plain blocks of the document it continues
    if (m_pclEtat->bGeometrieFigee && (nType == eBLOC_DEBUTDOCUMENT || nType == eBLOC_FINDOCUMENT_268))
      pclElement->SetType(eBLOC_5);
    EnvoieBloc(pclElement, pclUtilise, 1);
    pclElement->Release();
  } else {
    // Reached for a hidden block, with pclUtilise set, but also when the report has no such block,
    // with pclUtilise null.
    CumuleCalculsBlocNonImprime(pclUtilise);
  }
  // Cancellation is tested again because generating or sending the block may have caused it. A
  // hidden block is ended and runs its after-process like a printed one.
  if (pclUtilise != nullptr && !bAnnule()) {
    TermineBloc(pclUtilise);
    ExecuteTraitementApres(pclUtilise);
  }
}

void CImprimeEtat::ExecuteTraitementApres(CBlocExe* pclBloc) {
  if (pclBloc == nullptr || bAnnule()) return;
  // As with the process run before generation, a failure here cancels the whole print.
  if (!pclBloc->ExecuteTraitementApres(pclVM(), pclErreur())) m_pclBigImpression->Annule(1);
}
