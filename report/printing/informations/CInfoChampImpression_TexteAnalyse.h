// The print information of a text zone of a host document: the host's analysis of the zone's
// text draws it, and answers the questions of the text-analysis part.
#pragma once
#include "outputs/elements/IInfoChampImpression_TexteAnalyse.h"
#include "report/printing/informations/CInfoChampImpression_BaseTT.h"

class CInfoChampImpression_TexteAnalyse final : public CInfoChampImpression_BaseTT,
                                                public IInfoChampImpressionTexteAnalyse {
 public:
  CInfoChampImpression_TexteAnalyse(IPrnElement* pclElement, int nMot1, int nMot2)
      : CInfoChampImpression_BaseTT(pclElement), m_nMotAnalyse1(nMot1), m_nMotAnalyse2(nMot2) {}
  // Shares the analysis and the two words; holds no document.
  CInfoChampImpression_TexteAnalyse(const CInfoChampImpression_TexteAnalyse& clAutre);

  int nGetTypeChamp() override { return 39; }
  BOOL bADessiner(uint32_t* pdwDessin) override { return bADessinerAvec(pdwDessin, DESSIN_CONTENU, m_pclAnalyse != nullptr); }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  IInfoChampImpression_TexteAnalyse* pclGetTexteAnalyse() override { return &m_clPartie; }
  // Each takes its own reference (null lets the old one go).
  void SetObjetsAnalyse(IAnalyseTexteHote* pclAnalyse, IDocumentHote* pclDocument);
  void GetRectObjetDocument(STRectEntier* pstRect) override;

 protected:
  ~CInfoChampImpression_TexteAnalyse() override;
  void DessineObjetDocument(ISurfaceHote* pclSurface) override;

 private:
  class CPartie final : public IInfoChampImpression_TexteAnalyse {
   public:
    explicit CPartie(CInfoChampImpression_TexteAnalyse& cl) : m_cl(cl) {}
    int nAppelleAnalyse1(int a, int b) override;
    int nAppelleAnalyse2(int a, int b) override;
    int nAppelleAnalyse3(int a, int b) override;
    void GetAnalyse4(uint32_t* pnMot, int b) override;
    void GetAnalyse5(uint32_t* pnMot, int b) override;
    void GetAnalyse6(uint32_t* pnMot, int b) override;
    IDocumentHote* pclGetDocument() override;
    int nGetMot3() override { return m_cl.m_nMotAnalyse1; }
    int nGetMot4() override { return m_cl.m_nMotAnalyse2; }

   private:
    IAnalyseTexteHote* pclAnalyse() const { return m_cl.m_pclAnalyse; }
    CInfoChampImpression_TexteAnalyse& m_cl;
  };

  CPartie m_clPartie{*this};
  IAnalyseTexteHote* m_pclAnalyse = nullptr;
  IDocumentHote* m_pclDocument = nullptr;
  int m_nMotAnalyse1;
  int m_nMotAnalyse2;
};
