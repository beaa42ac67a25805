#include "report/printing/informations/CInfoChampImpression_TexteAnalyse.h"

namespace {

template <class T>
void Remplace(T*& pclTenu, T* pclNouveau) {
  if (pclNouveau != nullptr) pclNouveau->AddRef();
  if (pclTenu != nullptr) pclTenu->Release();
  pclTenu = pclNouveau;
}

}  // namespace

CInfoChampImpression_TexteAnalyse::CInfoChampImpression_TexteAnalyse(const CInfoChampImpression_TexteAnalyse& clAutre)
    : CInfoChampImpression_BaseTT(clAutre),
      IInfoChampImpressionTexteAnalyse(),
      m_nMotAnalyse1(clAutre.m_nMotAnalyse1),
      m_nMotAnalyse2(clAutre.m_nMotAnalyse2) {
  Remplace(m_pclAnalyse, clAutre.m_pclAnalyse);
}

CInfoChampImpression_TexteAnalyse::~CInfoChampImpression_TexteAnalyse() {
  Remplace<IAnalyseTexteHote>(m_pclAnalyse, nullptr);
  Remplace<IDocumentHote>(m_pclDocument, nullptr);
}

IInfoChampImpression* CInfoChampImpression_TexteAnalyse::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_TexteAnalyse(*this);
  pcl->Lie(pclElement);
  return pcl;
}

void CInfoChampImpression_TexteAnalyse::SetObjetsAnalyse(IAnalyseTexteHote* pclAnalyse, IDocumentHote* pclDocument) {
  Remplace(m_pclAnalyse, pclAnalyse);
  Remplace(m_pclDocument, pclDocument);
}

void CInfoChampImpression_TexteAnalyse::GetRectObjetDocument(STRectEntier* pstRect) {
  *pstRect = STRectEntier{0, 0, 0, 0};
  if (m_pclAnalyse != nullptr) m_pclAnalyse->GetRect(pstRect);
}

void CInfoChampImpression_TexteAnalyse::DessineObjetDocument(ISurfaceHote* pclSurface) {
  if (m_pclAnalyse != nullptr) m_pclAnalyse->Dessine(pclSurface);
}

int CInfoChampImpression_TexteAnalyse::CPartie::nAppelleAnalyse1(int a, int b) {
  return pclAnalyse() != nullptr ? pclAnalyse()->nAnalyse1(a, b) : 0;
}
int CInfoChampImpression_TexteAnalyse::CPartie::nAppelleAnalyse2(int a, int b) {
  return pclAnalyse() != nullptr ? pclAnalyse()->nAnalyse2(a, b) : 0;
}
int CInfoChampImpression_TexteAnalyse::CPartie::nAppelleAnalyse3(int a, int b) {
  return pclAnalyse() != nullptr ? pclAnalyse()->nAnalyse3(a, b) : 0;
}
void CInfoChampImpression_TexteAnalyse::CPartie::GetAnalyse4(uint32_t* pnMot, int b) {
  if (pclAnalyse() == nullptr) return IInfoChampImpression_TexteAnalyse::GetAnalyse4(pnMot, b);
  *pnMot = pclAnalyse()->nGetAnalyse4(b);
}
void CInfoChampImpression_TexteAnalyse::CPartie::GetAnalyse5(uint32_t* pnMot, int b) {
  if (pclAnalyse() == nullptr) return IInfoChampImpression_TexteAnalyse::GetAnalyse5(pnMot, b);
  *pnMot = pclAnalyse()->nGetAnalyse5(b);
}
void CInfoChampImpression_TexteAnalyse::CPartie::GetAnalyse6(uint32_t* pnMot, int b) {
  if (pclAnalyse() == nullptr) return IInfoChampImpression_TexteAnalyse::GetAnalyse6(pnMot, b);
  *pnMot = pclAnalyse()->nGetAnalyse6(b);
}
IDocumentHote* CInfoChampImpression_TexteAnalyse::CPartie::pclGetDocument() {
  if (m_cl.m_pclDocument != nullptr) m_cl.m_pclDocument->AddRef();
  return m_cl.m_pclDocument;
}
