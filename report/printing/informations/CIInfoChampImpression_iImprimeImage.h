// The print information of an image printed from program code (and of a report's background
// image): no printed element behind it, so it carries its own size and an image record whose
// part always answers. It draws the image and nothing else.
#pragma once
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "report/printing/informations/CInfoChampImpression_Base.h"
#include "report/printing/informations/STInfoImage.h"

class CIInfoChampImpression_iImprimeImage final : public CInfoChampImpression_Base, public IInfoChampImpressionImage {
 public:
  // The size record {0, 0, width, height} in thousandths of a millimetre.
  explicit CIInfoChampImpression_iImprimeImage(const int32_t anTaille[4]);
  // Size, record and painter converter copied; key and value are not.
  CIInfoChampImpression_iImprimeImage(const CIInfoChampImpression_iImprimeImage& cl);

  int nGetTypeChamp() override { return IMAGE; }
  BOOL bADessiner(uint32_t* pdwDessin) override;
  // Only the image part of the mask is drawn.
  BOOL bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) override;
  void GetTaille(int32_t anRect[4]) override;
  void SetObjetCadre(IConvertisseurPeintre* pclConvertisseur, BOOL bFlag) override;
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  BOOL bIndicateurImage() override { return m_stImage.bLaisseVoirFond(); }
  IInfoChampImpression_Image* pclGetImage() override { return &m_clPartieImage; }
  // The painter converter with one reference for the caller, or null.
  IConvertisseurPeintre* pclGetConvertisseurPeintre();
  STInfoImage& GetImage() { return m_stImage; }

 protected:
  ~CIInfoChampImpression_iImprimeImage() override;

 private:
  int32_t m_anTaille[4];
  IConvertisseurPeintre* m_pclPeintre = nullptr;
  STInfoImage m_stImage;
  CPartieImage m_clPartieImage{m_stImage};
};
