// The print information of something a report prints on a page (a block, a field, a frame): it
// describes its printable element (not counted: the element owns the information), keeps the
// converters the renderer hands it, gives its frame style through its frame part and draws the
// parts a mask selects: background, content, frame lines.
#pragma once
#include "outputs/elements/IStyleCadrePRN.h"
#include "report/printing/informations/CInfoChampImpression_Base.h"

class IPrnElement;

class CInfoChampImpression_BaseEtat : public CInfoChampImpression_Base, public IInfoChampImpressionCadre {
 public:
  // Part bits of a drawing mask.
  enum : uint32_t { DESSIN_FOND = 0x2, DESSIN_CONTENU = 0x4, DESSIN_TRAITS = 0x10, DESSIN_IMAGE = 0x20 };
  // A mask of exactly this value draws nothing.
  static constexpr uint32_t MASQUE_RIEN = 1;

  explicit CInfoChampImpression_BaseEtat(IPrnElement* pclElement);
  // For clones: key, value and painter converter copied, no element, no colour converter.
  CInfoChampImpression_BaseEtat(const CInfoChampImpression_BaseEtat& clAutre);

  BOOL bADessiner(uint32_t* pdwDessin) override;
  BOOL bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) override;
  void GetTaille(int32_t anRect[4]) override;
  void SetObjetCadre(IConvertisseurPeintre* pclConvertisseur, BOOL bFlag) override;
  void SetObjetLie(IConvertisseurCouleur* pclConvertisseur) override;
  IInfoChampImpression_CadreEtat* pclGetCadreEtat() override;

  // The painter converter with one reference for the caller, or null.
  IConvertisseurPeintre* pclGetConvertisseurPeintre();
  // The colour converter, lent.
  IConvertisseurCouleur* pclGetConvertisseurCouleur() { return m_pclCouleur; }
  // The frame style to draw with, one reference for the caller: the element's own, or a private
  // copy with its colours converted while an active colour converter is held. Null without an
  // element.
  virtual IStyleCadrePRN* pclGetStyleCadre();
  // The frame part draws the frame lines when there is a style and a painter converter.
  BOOL bDessineCadre(ISurfaceHote* pclSurface, const RECT& rc);
  IPrnElement* pclGetElement() const { return m_pclElement; }

 protected:
  ~CInfoChampImpression_BaseEtat() override;
  // The kind's own content.
  virtual void DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) = 0;
  virtual BOOL bAContenu() = 0;
  virtual void DessineFond(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc);
  void DessineTraits(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc);
  void Lie(IPrnElement* pclElement) { m_pclElement = pclElement; }

 private:
  // The frame part: a view of the same object with a version of its own; its count is the
  // object's.
  class CPartieCadre final : public IInfoChampImpression_CadreEtat {
   public:
    explicit CPartieCadre(CInfoChampImpression_BaseEtat& clInfo) : m_clInfo(clInfo) {}
    uint32_t AddRef() override { return m_clInfo.AddRef(); }
    uint32_t Release() override { return m_clInfo.Release(); }
    int nGetVersion() override { return 2; }
    IStyleCadrePRN* pclGetStyleCadre() override { return m_clInfo.pclGetStyleCadre(); }

   private:
    CInfoChampImpression_BaseEtat& m_clInfo;
  };

  IPrnElement* m_pclElement = nullptr;
  IConvertisseurPeintre* m_pclPeintre = nullptr;
  IConvertisseurCouleur* m_pclCouleur = nullptr;
  CPartieCadre m_clCadre{*this};
};
