// The print information of something a report prints on a page (a block, a field, a frame): it
// describes its printable element (not counted: the element owns the information), keeps the
// converters the renderer hands it, gives its frame style through its frame part and draws the
// parts a mask selects: background, image, content, frame lines. It carries an image record when
// its element has an image, or once the image part is given an image value, context or
// decoration.
#pragma once
#include "outputs/elements/CRectBloc.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "report/printing/informations/CInfoChampImpression_Base.h"
#include "report/printing/informations/STInfoImage.h"

class IPrnElement;

class CInfoChampImpression_BaseEtat : public CInfoChampImpression_Base,
                                     public IInfoChampImpressionCadre,
                                     public IInfoChampImpressionImage {
 public:
  // Part bits of a drawing mask.
  enum : uint32_t { DESSIN_FOND = 0x2, DESSIN_CONTENU = 0x4, DESSIN_TRAITS = 0x10, DESSIN_IMAGE = 0x20 };
  // A mask of exactly this value draws nothing.
  static constexpr uint32_t MASQUE_RIEN = 1;

  explicit CInfoChampImpression_BaseEtat(IPrnElement* pclElement);
  // For clones: key, value, painter converter and image record copied, no element, no colour
  // converter.
  CInfoChampImpression_BaseEtat(const CInfoChampImpression_BaseEtat& clAutre);

  BOOL bADessiner(uint32_t* pdwDessin) override;
  BOOL bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) override;
  void GetTaille(int32_t anRect[4]) override;
  void SetObjetCadre(IConvertisseurPeintre* pclConvertisseur, BOOL bFlag) override;
  void SetObjetLie(IConvertisseurCouleur* pclConvertisseur) override;
  IInfoChampImpression_CadreEtat* pclGetCadreEtat() override;
  // The image part while there is an image record, else null.
  IInfoChampImpression_Image* pclGetImage() override;
  // Whether the image may let the background show through; 0 without a record.
  BOOL bIndicateurImage() override;
  // Each makes sure a record exists first.
  void SetImageAffichage(int nGenre);
  void SetImageNomFichier(const WCHAR* pszNom);
  void SetImageRect(const double adRect[4]);
  STInfoImage* pstGetImage() const { return m_pstImage; }

  // Shared with the kinds that draw a style of their own.
  static bool bFondVisible(IStyleCadrePRN* pclStyle);
  static bool bATrait(IStyleCadrePRN* pclStyle);
  static void DessineTraitsStyle(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, IConvertisseurPeintre* pclPeintre,
                                 const RECT& rc);
  // The shape step: a style with rounded corners restricts what follows to its shape, the
  // surface's state saved first; true when a restore is due.
  static bool bAppliqueForme(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, IConvertisseurPeintre* pclPeintre,
                             const RECT& rc);
  // A private copy of the style with its colours passed through the converter (one reference).
  static IStyleCadrePRN* pclCopieConvertie(IStyleCadrePRN* pclSource, IConvertisseurCouleur* pclCouleur);

  // The painter converter with one reference for the caller, or null.
  IConvertisseurPeintre* pclGetConvertisseurPeintre();
  // The colour converter, lent.
  IConvertisseurCouleur* pclGetConvertisseurCouleur() { return m_pclCouleur; }
  // The frame style to draw with, one reference for the caller: the element's own, or a private
  // copy with its colours converted while an active colour converter is held; the style kept
  // from an element that went. Null without either.
  virtual IStyleCadrePRN* pclGetStyleCadre();
  // The frame part draws the frame lines when there is a style and a painter converter.
  BOOL bDessineCadre(ISurfaceHote* pclSurface, const RECT& rc);
  IPrnElement* pclGetElement() const { return m_pclElement; }
  // Whether the information holds nothing but what its element gives it: no converter and no
  // image record.
  bool bSansEtatPropre() const { return m_pclPeintre == nullptr && m_pclCouleur == nullptr && m_pstImage == nullptr; }
  // The element goes before the page object draws the page: its frame style and size stay.
  void OublieElement(IPrnElement* pclElement) override;
  void RelieElement(IPrnElement* pclElement) override;

 protected:
  ~CInfoChampImpression_BaseEtat() override;
  // The kind's own content.
  virtual void DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) = 0;
  virtual BOOL bAContenu() = 0;
  virtual void DessineFond(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc);
  void DessineTraits(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc);
  // The record loaded and drawn into the rectangle; nothing without one or when it loads nothing.
  virtual void DessineImage(ISurfaceHote* pclSurface, const RECT& rc);
  // The record, made when missing (from the element, or with default values), null only when it
  // cannot be made.
  STInfoImage* pstAssureImage(bool bDepuisElement = true);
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

  // The image part over the record pointer: setters 1 to 6 need a record, 7 to 9 make one.
  class CPartieImageEtat final : public IInfoChampImpression_Image {
   public:
    explicit CPartieImageEtat(CInfoChampImpression_BaseEtat& clInfo) : m_clInfo(clInfo) {}
    int nGetVersion() override { return 4; }
    void SetModeAffichage(int n) override;
    void SetParametre2(int n) override;
    void SetParametre3(int n) override;
    void SetRect(const double adRect[4]) override;
    void SetRectSource(const RECT* prcSource) override;
    void SetNomFichier(const WCHAR* pszNom) override;
    void SetObjetImage(CKLMemoImage* pclMemo) override;
    void SetParamDecor9Images(const STParamDecor9Images* pstParam) override;
    void SetContexteHote(IVM* pclContexte) override;
    int nGetModeAffichage() override;
    int nGetParametre2() override;
    int nGetParametre3() override;
    STParamDecor9Images* pGetParamDecor9Images() override;
    void GetNomFichier(CTString& clNom) override;
    CKLMemoImage* pclGetObjetImage() override;

   private:
    CInfoChampImpression_BaseEtat& m_clInfo;
  };

  // What the page object needs of an element that went: its frame style (counted) and size.
  void __GardeElement();
  void __LibereGarde();

  IPrnElement* m_pclElement = nullptr;
  IStyleCadrePRN* m_pclStyleGarde = nullptr;
  CRectBloc m_rectGarde;
  bool m_bRectGarde = false;
  STInfoImage* m_pstImage = nullptr;
  CPartieImageEtat m_clPartieImage{*this};
  IConvertisseurPeintre* m_pclPeintre = nullptr;
  IConvertisseurCouleur* m_pclCouleur = nullptr;
  CPartieCadre m_clCadre{*this};
};
