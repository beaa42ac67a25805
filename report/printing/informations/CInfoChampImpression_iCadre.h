// The print information of a frame printed from program code: no printed element behind it, so
// it carries its own size and its own frame style, which the print job fills. It draws the
// style's background and frame lines and nothing else.
#pragma once
#include "outputs/elements/IStyleCadrePRN.h"
#include "report/printing/informations/CInfoChampImpression_Base.h"

class CInfoChampImpression_iCadre final : public CInfoChampImpression_Base, public IInfoChampImpressionCadre {
 public:
  static constexpr int TYPE_CADRE = 17;

  // The size record {0, 0, width, height} in thousandths of a millimetre.
  explicit CInfoChampImpression_iCadre(const int32_t anTaille[4]);
  // Size and painter converter copied; a new style with the source's background and lines when
  // the source has one; key, value and colour converter are not copied.
  CInfoChampImpression_iCadre(const CInfoChampImpression_iCadre& cl);

  int nGetTypeChamp() override { return TYPE_CADRE; }
  // The frame lines only (bit 0x10), when the style has a visible line.
  BOOL bADessiner(uint32_t* pdwDessin) override;
  // Background (0x2), then frame lines (0x10); nothing without surface, painter converter or
  // style, or for a mask of exactly 1.
  BOOL bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) override;
  void GetTaille(int32_t anRect[4]) override;
  void SetObjetCadre(IConvertisseurPeintre* pclConvertisseur, BOOL bFlag) override;
  void SetObjetLie(IConvertisseurCouleur* pclConvertisseur) override;
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  IInfoChampImpression_CadreEtat* pclGetCadreEtat() override;

  IConvertisseurPeintre* pclGetConvertisseurPeintre();
  IConvertisseurCouleur* pclGetConvertisseurCouleur() { return m_pclCouleur; }
  // The held style (a reference added), or a private copy with converted colours while an
  // active colour converter is held.
  IStyleCadrePRN* pclGetStyleCadre();

 protected:
  ~CInfoChampImpression_iCadre() override;

 private:
  class CPartieCadre final : public IInfoChampImpression_CadreEtat {
   public:
    explicit CPartieCadre(CInfoChampImpression_iCadre& cl) : m_cl(cl) {}
    uint32_t AddRef() override { return m_cl.AddRef(); }
    uint32_t Release() override { return m_cl.Release(); }
    int nGetVersion() override { return 2; }
    IStyleCadrePRN* pclGetStyleCadre() override { return m_cl.pclGetStyleCadre(); }

   private:
    CInfoChampImpression_iCadre& m_cl;
  };

  int32_t m_anTaille[4];
  IStyleCadrePRN* m_pclStyle;
  IConvertisseurPeintre* m_pclPeintre = nullptr;
  IConvertisseurCouleur* m_pclCouleur = nullptr;
  CPartieCadre m_clCadre{*this};
};
