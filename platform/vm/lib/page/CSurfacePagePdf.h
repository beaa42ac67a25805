// The page of a PDF document as a drawing surface, for the fields that draw themselves on the
// page (the elements of a host document, a report's frames): one unit is one 96-dpi pixel (or
// the thousandth of a millimetre of the export's fields) from the sheet's top left corner, and what is drawn
// goes to the page as vectors, its texts staying texts.
#pragma once
#include <cairo.h>

#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/painter/CCompteHote.h"
#include "platform/vm/lib/painter/ISurfaceCairoVM.h"

namespace klvm {

class CSurfacePagePdf final : public CCompteHote<ISurfaceHote>, public ISurfaceCairoVM {
 public:
  // The context of the page (lent), whose user units are points; the size of the sheet in
  // pixels, of nParPouce to the inch.
  CSurfacePagePdf(cairo_t* pCairo, int nLargeur, int nHauteur, int nParPouce = 96);

  // A filled rectangle or a line thinner than this (device units) is drawn this thick about its
  // middle: a frame's hairline stays one pixel of the export's device.
  void vSetEpaisseurMinimum(int n) { m_nEpaisseurMinimum = n; }
  int nGetLargeur() const override { return m_nLargeur; }
  int nGetHauteur() const override { return m_nHauteur; }
  // The objects that draw on the page lay their texts out themselves: the page has no fonts.
  IPoliceHote* pCreePolice() override { return nullptr; }
  void vSelectionnePolice(IPoliceHote*) override {}
  BOOL bGetMetriques(IPoliceHote*, double[NB_METRIQUES]) override { return 0; }
  void DessineTexte(IPoliceHote*, const STAttributTexte*, const STRectEntier*, const WCHAR*, int32_t anTaille[2],
                    int32_t* pnPlaces) override;
  void vRemplitRectangle(const RECT& rc, const CBrosse& clBrosse) override;
  void vDessinePolyligne(const POINT* apt, int nPoints, const STParamMesure& stPlume) override;
  void vDessineRectangle(const RECT& rc, const CBrosse* pclBrosse, const STParamMesure* pstPlume) override;
  void vDessineImage(IImageHote* pclImage, const IStyleImage* pclStyle) override;
  void vDessineImageDans(IImageHote* pclImage, const RECT& rc) override;
  void vDessinePartieImage(IImageHote* pclImage, const RECT& rcSource, const RECT& rc) override;
  // The page is a document's, not a picture.
  IBitmapHote* pGetBitmap() override { return nullptr; }
  void vSauveEtat() override { cairo_save(m_pCairo); }
  void vRestaureEtat() override { cairo_restore(m_pCairo); }
  void vRestreint(const RECT& rc, int nMode) override {
    if (nMode != RESTREINT_INTERSECTION) return;
    cairo_rectangle(m_pCairo, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    cairo_clip(m_pCairo);
  }
  void vRestreintArrondi(const RECT& rc, int nRayonX, int nRayonY) override;
  void vAppliqueMatrice(const double adMatrice[9]) override;
  cairo_t* pGetCairo() override { return m_pCairo; }

 private:
  ~CSurfacePagePdf() override;
  void __Couleur(COLORREF n);

  cairo_t* m_pCairo;
  int m_nLargeur, m_nHauteur;
  int m_nEpaisseurMinimum = 0;
};

}  // namespace klvm
