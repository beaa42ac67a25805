// Walks a host document's pages for one print run: each page sets the print zone and page
// format and becomes one page block; each text zone, drawing and page number becomes an element
// of that block, placed where the host laid it out (moved by the containers around it).
#pragma once
#include <vector>

#include "platform/vm/api/IDocumentHote.h"

class CBigImpression;
class CEtatExe;
class CInfoChampImpression_BaseTT;
class IImpression;
class IPrnElement;

class CVisiteImpressionTT final : public IVisiteurDessinDocTexteMDL {
 public:
  // Takes its own reference to the document.
  CVisiteImpressionTT(IImpression* pclImpression, CBigImpression* pclBigImpression, IDocumentHote* pclDocument,
                      int bSuite, CEtatExe* pclEtat);
  ~CVisiteImpressionTT();
  CVisiteImpressionTT(const CVisiteImpressionTT&) = delete;
  CVisiteImpressionTT& operator=(const CVisiteImpressionTT&) = delete;

  int nGetVersion() override { return 5; }
  int nVisitePage(IPageDocumentHote* pclPage, int nSortie) override;
  int nVisiteZoneTexte(IZoneTexteHote* pclZone) override;
  int nVisite3(void*) override { return 0; }
  int nVisiteDessin(IElementDessinHote* pclDessin) override;
  int nVisiteConteneur(IConteneurHote* pclConteneur, int nSortie) override;
  int nVisiteNumerotation(INumerotationHote* pclNumerotation) override;

  int nGetPages() const { return m_nPages; }

 private:
  void __DebutPage(IPageDocumentHote* pclPage);
  // A visible element of the type and key over the rectangle moved by the open containers.
  IPrnElement* __pclCreeChamp(int nType, int nCleTri, const STRectEntier& stRect);
  void __PositionneInfo(CInfoChampImpression_BaseTT* pclInfo);
  // Attaches the information to the element and the element to the page block, and lets the
  // visitor's references go.
  void __Ajoute(IPrnElement* pclElement, CInfoChampImpression_BaseTT* pclInfo);

  IImpression* m_pclImpression;
  CBigImpression* m_pclBigImpression;
  IDocumentHote* m_pclDocument;
  int m_bSuite;
  CEtatExe* m_pclEtat;
  IPrnElement* m_pclBlocPage = nullptr;
  STRectEntier m_rectMarges{0, 0, 0, 0};
  std::vector<STRectEntier> m_tabDecalages;
  int m_nPages = 0;
};
