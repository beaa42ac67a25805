/*
 * Prints a host document by walking through its pages. Entering a page sets up the printer and
 * opens a new page block; text zones, drawings and numberings met inside become printable fields
 * in that block, and leaving the page prints it. Containers only push and pop their rectangles,
 * whose sum shifts everything inside them. The page has to be entered before its content is
 * visited, because the block and the margins come from there.
 */
#include "report/printing/printers/CVisiteImpressionTT.h"

#include "outputs/elements/CRectBloc.h"
#include "outputs/paper/CFormatPage.h"
#include "outputs/paper/PAPIER.h"
#include "print/interface/IImpression.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/informations/CInfoChampImpression_BaseTT.h"
#include "report/printing/informations/CInfoChampImpression_TexteAnalyse.h"
#include "report/printing/printers/CVisiteGetFormat.h"

namespace {

constexpr int TYPE_TEXTE = 39;
constexpr int TYPE_IMAGE = 18;

}  // namespace

CVisiteImpressionTT::CVisiteImpressionTT(IImpression* pclImpression, CBigImpression* pclBigImpression,
                                         IDocumentHote* pclDocument, int bSuite, CEtatExe* pclEtat)
    : m_pclImpression(pclImpression),
      m_pclBigImpression(pclBigImpression),
      m_pclDocument(pclDocument),
      m_bSuite(bSuite),
      m_pclEtat(pclEtat) {
  // The document is referenced for the visitor's whole life, as each text zone hands it to its
  // print information.
  if (m_pclDocument != nullptr) m_pclDocument->AddRef();
}

CVisiteImpressionTT::~CVisiteImpressionTT() {
  // The last page's block is still held here: printing does not release it, and only a following
  // page would have replaced it.
  if (m_pclBlocPage != nullptr) m_pclBlocPage->Release();
  if (m_pclDocument != nullptr) m_pclDocument->Release();
}

int CVisiteImpressionTT::nVisitePage(IPageDocumentHote* pclPage, int nSortie) {
  if (nSortie == 1) {
    if (m_pclBlocPage != nullptr && m_pclImpression != nullptr) {
      double dY = 0.0;
      m_pclImpression->bImprimeElement(m_pclBlocPage, 1, &dY, 0.0);
    }
    return 1;
  }
  if (pclPage != nullptr && m_pclImpression != nullptr && m_pclEtat != nullptr) __DebutPage(pclPage);
  return 0;
}

void CVisiteImpressionTT::__DebutPage(IPageDocumentHote* pclPage) {
  int32_t nLargeur = 0, nHauteur = 0;
  if (m_nPages == 0) {
    // the first page gives the report its page set-up
    m_pclEtat->bPortrait = pclPage->nGetOrientation() != 0;
    // Sizes come in thousandths of a millimetre: 215 900 gives 215.9.
    pclPage->GetTaille(&nLargeur, &nHauteur);
    m_pclEtat->dLargeurPage = nLargeur / 1000.0;
    m_pclEtat->dHauteurPage = nHauteur / 1000.0;
    m_pclEtat->nFormatPapier = uint32_t(PAPIER_nDepuisTaille(nLargeur, nHauteur, 1000));
    // Only a fresh print stretches the blocks, prepares the report and restarts at height 0; a
    // continued one just initialises the report and leaves the position alone.
    if (m_bSuite == 0) {
      m_pclBigImpression->AppliqueLargeurBlocsEtires(m_pclEtat);
      m_pclBigImpression->bPrepareEtat(m_pclEtat);
      m_pclImpression->SetPositionYEtat(0.0);
    } else {
      m_pclBigImpression->InitImpressionEtat(m_pclEtat, 0);
    }
    m_pclImpression->vActualiseInfoDC();
  }
  // Kept in the object because __PositionneInfo needs the margins of the current page for every
  // element that follows.
  pclPage->GetMarges(&m_rectMarges);
  const int nOrientation = pclPage->nGetOrientation() != 0 ? 1 : 2;
  pclPage->GetTaille(&nLargeur, &nHauteur);
  const double dHaut = DOC_dMm(m_rectMarges.y), dBas = DOC_dMm(m_rectMarges.y + m_rectMarges.nHauteur);
  const double dGauche = DOC_dMm(m_rectMarges.x), dDroite = DOC_dMm(m_rectMarges.x + m_rectMarges.nLargeur);
  double dLargeurZone = 0.0, dHauteurZone = 0.0;
  m_pclImpression->SetZoneImpressionEx(1, &dLargeurZone, &dHauteurZone, dHaut, dBas, dGauche, dDroite);
  // whole millimetres, in tenths: 215 900 gives 2 150
  IFormatPage* pclFormat = m_pclImpression->pCreeFormatPage((nLargeur / 1000) * 10, (nHauteur / 1000) * 10, nOrientation);
  // m_nPages is still the zero-based index of this page, as it is raised only further down.
  if (pclFormat != nullptr) m_pclImpression->nSetProprieteFormatPageDefaut(pclFormat, m_nPages);
  // The first page needs no break before it.
  if (m_nPages > 0) m_pclImpression->bSautPageMoteur();
  const double dLargeurPage = nLargeur / 1000.0, dHauteurPage = nHauteur / 1000.0;
  m_pclImpression->SetHauteurUtileMoteur(static_cast<int>(dLargeurPage), dHauteurPage);
  auto* pclBloc = new CPrnBlocDeriv(u"");
  pclBloc->bInit();
  const CRectBloc rc{0.0, dHauteurPage - dHaut - dBas, 0.0, dLargeurPage - dGauche - dDroite};
  pclBloc->SetRect(&rc);
  pclBloc->SetCleTri(0);
  // The block of the page before gives way to the new one, which holds the reference from its
  // creation.
  if (m_pclBlocPage != nullptr) m_pclBlocPage->Release();
  m_pclBlocPage = pclBloc;
  ++m_nPages;
  // The reference from pCreeFormatPage ends here, once the page no longer needs it.
  if (pclFormat != nullptr) pclFormat->vRelease();
}

int CVisiteImpressionTT::nVisiteConteneur(IConteneurHote* pclConteneur, int nSortie) {
  if (nSortie == 0) {
    STRectEntier st{0, 0, 0, 0};
    if (pclConteneur != nullptr) pclConteneur->GetRect(&st);
    // Even a null container pushes a rectangle, of zeros, so that the pop on leaving always
    // matches the push on entering.
    m_tabDecalages.push_back(st);
  } else if (!m_tabDecalages.empty()) {
    m_tabDecalages.pop_back();
    if (m_tabDecalages.empty()) m_tabDecalages.shrink_to_fit();
  }
  return 0;
}

IPrnElement* CVisiteImpressionTT::__pclCreeChamp(int nType, int nCleTri, const STRectEntier& stRect) {
  auto* pclChamp = new CPrnChamp;
  pclChamp->bInit();
  pclChamp->SetCadrageHorizontal(-1);
  pclChamp->SetCadrageVertical(-1);
  pclChamp->SetPaireMillieme(0, 0);
  pclChamp->SetType(nType & 0xFFFF);
  pclChamp->SetCleTri(nCleTri);
  STRectEntier st = stRect;
  // Positions are relative to the enclosing containers, so the offsets of all open ones are added.
  // A zone at x = 10 inside containers at 20 and 30 lies at 60 pixels, which is 15.875 mm.
  for (const STRectEntier& stConteneur : m_tabDecalages) st.Decale(stConteneur.x, stConteneur.y);
  const CRectBloc rc{DOC_dMm(st.y), DOC_dMm(st.y + st.nHauteur), DOC_dMm(st.x), DOC_dMm(st.x + st.nLargeur)};
  pclChamp->SetRect(&rc);
  return pclChamp;
}

// Gives the information the same offsets in pixels, page and containers apart. The printer's shift
// is in millimetres and is converted back, dropping the fraction: 5.08 mm is 19.2 pixels and
// counts as 19, so a margin of 96 becomes 77. Without a printer the shift is 0.
void CVisiteImpressionTT::__PositionneInfo(CInfoChampImpression_BaseTT* pclInfo) {
  const double dX = m_pclImpression != nullptr ? m_pclImpression->dGetDecalageX() : 0.0;
  const double dY = m_pclImpression != nullptr ? m_pclImpression->dGetDecalageY() : 0.0;
  pclInfo->SetDecalagePage(m_rectMarges.x - static_cast<int>(dX * 96.0 / 25.4),
                           m_rectMarges.y - static_cast<int>(dY * 96.0 / 25.4));
  int x = 0, y = 0;
  for (const STRectEntier& st : m_tabDecalages) {
    x += st.x;
    y += st.y;
  }
  pclInfo->SetDecalageConteneur(x, y);
}

// Takes over the caller's references to both objects, so neither may be used after the call. The
// cast to CPrnChamp holds because the elements passed in come from __pclCreeChamp.
void CVisiteImpressionTT::__Ajoute(IPrnElement* pclElement, CInfoChampImpression_BaseTT* pclInfo) {
  __PositionneInfo(pclInfo);
  static_cast<CPrnChamp*>(pclElement)->SetInfoChampImpression(pclInfo);
  pclInfo->Release();
  auto* pclBloc = static_cast<CPrnBloc*>(m_pclBlocPage);
  // an element outside any page has no block to go to
  if (pclBloc != nullptr) pclBloc->AjouteElement(pclElement);
  else pclElement->Release();
}

int CVisiteImpressionTT::nVisiteZoneTexte(IZoneTexteHote* pclZone) {
  if (pclZone == nullptr) return 0;
  STRectEntier st{0, 0, 0, 0};
  pclZone->GetRect(&st);
  IPrnElement* pclElement = __pclCreeChamp(TYPE_TEXTE, 2, st);
  auto* pclInfo = new CInfoChampImpression_TexteAnalyse(pclElement, pclZone->nGetMot3(), pclZone->nGetMot6());
  IAnalyseTexteHote* pclAnalyse = pclZone->pclGetAnalyse();
  pclInfo->SetObjetsAnalyse(pclAnalyse, m_pclDocument);
  // The analysis may be null and is passed on as such; only a real one has a reference to give
  // back.
  if (pclAnalyse != nullptr) pclAnalyse->Release();
  __Ajoute(pclElement, pclInfo);
  return 0;
}

int CVisiteImpressionTT::nVisiteDessin(IElementDessinHote* pclDessin) {
  if (pclDessin == nullptr) return 0;
  STRectEntier st{0, 0, 0, 0};
  pclDessin->GetRect(&st);
  int nCle = 1;
  // The placement is asked only of versions above 2. Placements 1 and 2 give the sort keys 2 and
  // 3, anything else 1, so a drawing sorts before, level with or after the text, whose key is 2.
  if (pclDessin->nGetVersion() > 2) {
    const int nPlacement = pclDessin->nGetPlacement();
    if (nPlacement == 1 || nPlacement == 2) nCle = nPlacement + 1;
  }
  IPrnElement* pclElement = __pclCreeChamp(TYPE_IMAGE, nCle, st);
  auto* pclInfo = new CInfoChampImpression_DocDessin(pclElement);
  IObjetDessinDocumentHote* pclObjet = pclDessin->pclGetDessin();
  pclInfo->SetObjetDocument(pclObjet);
  if (pclObjet != nullptr) pclObjet->Release();
  __Ajoute(pclElement, pclInfo);
  return 0;
}

int CVisiteImpressionTT::nVisiteNumerotation(INumerotationHote* pclNumerotation) {
  if (pclNumerotation == nullptr) return 0;
  STRectEntier st{0, 0, 0, 0};
  pclNumerotation->GetRect(&st);
  // A numbering is typed and sorted like text, although its content comes as a drawing object.
  IPrnElement* pclElement = __pclCreeChamp(TYPE_TEXTE, 2, st);
  auto* pclInfo = new CInfoChampImpression_Numerotation(pclElement);
  IObjetDessinDocumentHote* pclObjet = pclNumerotation->pclGetDessin();
  pclInfo->SetObjetDocument(pclObjet);
  if (pclObjet != nullptr) pclObjet->Release();
  __Ajoute(pclElement, pclInfo);
  return 0;
}
