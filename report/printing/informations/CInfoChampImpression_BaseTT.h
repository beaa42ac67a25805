// The print information of an element of a host document's page: the host laid the page out
// and keeps, for each text zone, drawing and page number, an object that draws it. The
// information holds that object and the element's offsets, and when the page is output sets up
// the surface's transformation and lets the object draw itself.
#pragma once
#include "platform/vm/api/IDocumentHote.h"
#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

class CInfoChampImpression_BaseTT : public CInfoChampImpression_BaseEtat {
 public:
  explicit CInfoChampImpression_BaseTT(IPrnElement* pclElement) : CInfoChampImpression_BaseEtat(pclElement) {}
  CInfoChampImpression_BaseTT(const CInfoChampImpression_BaseTT& clAutre) = default;

  BOOL bEstDocument() override { return 1; }
  // Takes its own reference to the object (null lets the old one go).
  virtual void SetObjetDocument(IObjetDessinDocumentHote* /*pclObjet*/) {}
  // In 96-dpi pixels: the page's margins less the output's non-printable offset, and the sum of
  // the positions of the containers around the element.
  void SetDecalagePage(int x, int y) {
    m_nDecalagePageX = x;
    m_nDecalagePageY = y;
  }
  void SetDecalageConteneur(int x, int y) {
    m_nDecalageConteneurX = x;
    m_nDecalageConteneurY = y;
  }
  int nGetDecalagePageX() const { return m_nDecalagePageX; }
  int nGetDecalagePageY() const { return m_nDecalagePageY; }
  int nGetDecalageConteneurX() const { return m_nDecalageConteneurX; }
  int nGetDecalageConteneurY() const { return m_nDecalageConteneurY; }

  // The held object's rectangle in 96-dpi pixels; four zeros without an object.
  virtual void GetRectObjetDocument(STRectEntier* pstRect) = 0;

  // The scale from a size to a destination's; false (nothing to draw) when either has no
  // extent, as a zero scale would draw nothing and its inverse does not exist.
  static bool bCalculeMatriceEchelle(const STRectEntier& stSource, const RECT& rcDestination, double* pdX, double* pdY);

 protected:
  ~CInfoChampImpression_BaseTT() override = default;
  // Draws the held object over the destination: scaled from its own size, moved by the page
  // offset (unless the surface places things by its unit object) and by the containers' offset.
  void DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) override;
  BOOL bAContenu() override { return 1; }
  virtual void DessineObjetDocument(ISurfaceHote* pclSurface) = 0;
  // The base's answer for the mask, with the bit the kind handles set only when there is an
  // object to draw.
  BOOL bADessinerAvec(uint32_t* pdwDessin, uint32_t dwBit, bool bObjet);

 private:
  int m_nDecalagePageX = 0, m_nDecalagePageY = 0;
  int m_nDecalageConteneurX = 0, m_nDecalageConteneurY = 0;
};

// A drawing (type 18) or a page number (type 39) of the document: one held object that draws
// it; a drawing answers for the image bit, a page number for the content bit.
template <int TYPE, uint32_t BIT>
class CInfoChampImpression_ObjetTT final : public CInfoChampImpression_BaseTT {
 public:
  explicit CInfoChampImpression_ObjetTT(IPrnElement* pclElement) : CInfoChampImpression_BaseTT(pclElement) {}
  // Shares the held object.
  CInfoChampImpression_ObjetTT(const CInfoChampImpression_ObjetTT& clAutre)
      : CInfoChampImpression_BaseTT(clAutre), m_pclObjet(clAutre.m_pclObjet) {
    if (m_pclObjet != nullptr) m_pclObjet->AddRef();
  }

  int nGetTypeChamp() override { return TYPE; }
  BOOL bADessiner(uint32_t* pdwDessin) override { return bADessinerAvec(pdwDessin, BIT, m_pclObjet != nullptr); }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override {
    auto* pcl = new CInfoChampImpression_ObjetTT(*this);
    pcl->Lie(pclElement);
    return pcl;
  }
  void SetObjetDocument(IObjetDessinDocumentHote* pclObjet) override {
    if (pclObjet != nullptr) pclObjet->AddRef();
    if (m_pclObjet != nullptr) m_pclObjet->Release();
    m_pclObjet = pclObjet;
  }
  void GetRectObjetDocument(STRectEntier* pstRect) override {
    *pstRect = STRectEntier{0, 0, 0, 0};
    if (m_pclObjet != nullptr) m_pclObjet->GetRect(pstRect);
  }
  IObjetDessinDocumentHote* pclGetObjetDocument() const { return m_pclObjet; }

 protected:
  ~CInfoChampImpression_ObjetTT() override {
    if (m_pclObjet != nullptr) m_pclObjet->Release();
  }
  void DessineObjetDocument(ISurfaceHote* pclSurface) override {
    if (m_pclObjet != nullptr) m_pclObjet->Dessine(pclSurface);
  }
  // A drawing's image is its content.
  void DessineImage(ISurfaceHote* pclSurface, const RECT& rc) override {
    if constexpr (BIT == DESSIN_IMAGE) DessineContenu(pclSurface, rc);
    else CInfoChampImpression_BaseTT::DessineImage(pclSurface, rc);
  }

 private:
  IObjetDessinDocumentHote* m_pclObjet = nullptr;
};

using CInfoChampImpression_DocDessin = CInfoChampImpression_ObjetTT<IInfoChampImpression::IMAGE, CInfoChampImpression_BaseEtat::DESSIN_IMAGE>;
using CInfoChampImpression_Numerotation = CInfoChampImpression_ObjetTT<39, CInfoChampImpression_BaseEtat::DESSIN_CONTENU>;
