// The print information of a signature area printed from program code: it has no printed
// element behind it, so it carries its own size, its own frame style and an image record whose
// part always answers. The host places the signature object in it and renders it.
#pragma once
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"
#include "report/printing/informations/IInfoChampImpression_Signature.h"
#include "report/printing/informations/STInfoImage.h"

class CInfoChampImpression_iImprimeSignature final : public CInfoChampImpression_BaseEtat {
 public:
  // The size record {0, 0, width, height} in thousandths of a millimetre.
  explicit CInfoChampImpression_iImprimeSignature(const int32_t anTaille[4]);
  // Shares the signature object and keeps both values; the frame style is a new one with the
  // source's borders and background.
  CInfoChampImpression_iImprimeSignature(const CInfoChampImpression_iImprimeSignature& cl);

  int nGetTypeChamp() override { return SIGNATURE; }
  void GetTaille(int32_t anRect[4]) override;
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  BOOL bASignature() override { return 1; }
  IStyleCadrePRN* pclGetStyleCadre() override;
  IInfoChampImpression_Image* pclGetImage() override { return &m_clPartieImage; }
  // The signature part (lent: it lives as long as the information).
  IInfoChampImpression_Signature* pclGetSignature() { return &m_clPartieSignature; }

 protected:
  ~CInfoChampImpression_iImprimeSignature() override;
  void DessineContenu(ISurfaceHote*, const RECT&) override {}
  BOOL bAContenu() override { return 0; }

 private:
  // The signature part: a view of the same object with a version of its own.
  class CPartieSignature final : public IInfoChampImpression_Signature {
   public:
    explicit CPartieSignature(CInfoChampImpression_iImprimeSignature& cl) : m_cl(cl) {}
    int nGetVersion() override { return 3; }
    IAddRefRelease* pclGetObjetSignature() override;
    int nGetValeur1() override { return m_cl.m_nValeur1; }
    void SetObjetSignature(IAddRefRelease* pclObjet) override;
    void SetValeur1(int n) override { m_cl.m_nValeur1 = n; }
    int nGetValeur2() override { return m_cl.m_nValeur2; }
    void SetValeur2(int n) override { m_cl.m_nValeur2 = n; }

   private:
    CInfoChampImpression_iImprimeSignature& m_cl;
  };

  int32_t m_anTaille[4];
  IAddRefRelease* m_pclObjetSignature = nullptr;
  int32_t m_nValeur1 = 0;
  int32_t m_nValeur2 = 0;
  IStyleCadrePRN* m_pclStyle;
  STInfoImage m_stImage;
  CPartieImage m_clPartieImage{m_stImage};
  CPartieSignature m_clPartieSignature{*this};
};

// The signature part of a print information, or null when it has none.
IInfoChampImpression_Signature* PRN_pclGetSignature(IInfoChampImpression* pclInfo);
