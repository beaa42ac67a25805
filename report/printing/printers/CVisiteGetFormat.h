// Reads the page rectangle of a host document's pages, in millimetres: the last page visited
// gives it.
#pragma once
#include "platform/vm/api/IDocumentHote.h"

class CVisiteGetFormat final : public IVisiteurDessinDocTexteMDL {
 public:
  // 2 tells the walk that nothing else interests this visitor.
  static constexpr int RIEN = 2;

  int nGetVersion() override { return 5; }
  int nVisitePage(IPageDocumentHote* pclPage, int nSortie) override;
  int nVisiteZoneTexte(IZoneTexteHote*) override { return RIEN; }
  int nVisite3(void*) override { return RIEN; }
  int nVisiteDessin(IElementDessinHote*) override { return RIEN; }
  int nVisiteConteneur(IConteneurHote*, int) override { return RIEN; }
  int nVisiteNumerotation(INumerotationHote*) override { return RIEN; }

  double dHaut = 0.0, dBas = 0.0, dGauche = 0.0, dDroite = 0.0;
};

// 96-dpi pixels to millimetres.
inline double DOC_dMm(int32_t nPixels) { return nPixels * 25.4 / 96.0; }
