// An image field: a file the field names, an image value bound to a data item, or a drawing the
// host program makes on the field, composed with the field's background into one picture of the
// host painter. The field shows the host program its image interface, and when its block is
// generated it writes the picture to a PNG file in the temporary folder for the print to take.
#pragma once
#include <string>

#include "platform/vm/api/IImageKL.h"
#include "report/model/fields/CChampAvecLiaison.h"

class IPeintreHote;
class ISurfaceHote;

class CChampImageEtat : public CChampAvecLiaison {
 public:
  // The colour of bChargeImage that means none is given.
  static constexpr uint32_t SANS_COULEUR = 0xFBADC0DE;

  CChampImageEtat(CEtatExe* pclEtat, CBlocExe* pclBloc);
  ~CChampImageEtat() override;

  // Kind 1: the image interface with one reference for the caller; null for any other kind.
  void* pGetInterfaceSpecifique(int nGenre) override;
  uintptr_t nGetInfoImage() override;
  // 2: the image name; the value becomes the text given.
  BOOL bSetPropTexte(CAny* pclValeur, CXError* pclErreur) override;
  // 15: an image field has no caption.
  BOOL bGetPropLibelle(CAny*, CXError* pclErreur) override { return bRefuseLibelle(pclErreur); }
  BOOL bSetPropLibelle(CAny*, CXError* pclErreur) override { return bRefuseLibelle(pclErreur); }
  // The bound field's reset; the value is then the image name.
  void ReinitialisePourImpression() override;
  const WCHAR* pszGetTexteCourant() override { return u""; }
  // The value, then the image value made from it.
  BOOL SetValeur(const CAny& clValeur, uint32_t nDrapeaux) override;
  // The field's own height: an image is never measured.
  double dGetHauteurNecessaire(IImpression*, double) override { return m_rect.dBas - m_rect.dHaut; }
  // Writes the picture to "<temporary folder>EtatDessin<counter><field name>.png", whole or not
  // at all, and names that file; 0 without a picture or when nothing was written.
  BOOL bExporteDessin(CTString& sNom) override;
  // 0 without a binding name; 1 when the running source fills the field; else the bound
  // field's fetch.
  BOOL bCalculeValeur(ISourceEtat* pclSource, int nArgument) override;

  // Makes the picture when there is none: the field's size in pixels, the background (the
  // colour given, else the frame's unless transparent), the named image file, the image value.
  // 1 when there is a picture.
  BOOL bChargeImage(CXError* pclErreur, uint32_t nCouleur = SANS_COULEUR);
  ISurfaceHote* pclGetObjetImage() const { return m_pclObjetImage; }
  IImageKL* pclGetImageKL() { return &m_clImageKL; }
  // The field's size in 96-dpi pixels, truncated.
  int32_t nGetLargeurPixels() const;
  int32_t nGetHauteurPixels() const;
  // The drawing exports so far, plus 1.
  int32_t m_nCompteurDessin = 1;

  // Holds a picture while it is written: a reference on it, and the drawings the host program
  // still has open on it through its painter finished so that the file shows them, then opened
  // again as many times when the guard goes.
  class CGardeDessin {
   public:
    explicit CGardeDessin(ISurfaceHote* pclImage);
    ~CGardeDessin();
    CGardeDessin(const CGardeDessin&) = delete;
    CGardeDessin& operator=(const CGardeDessin&) = delete;
    int nGetElements() const { return m_nElements; }

   private:
    ISurfaceHote* m_pclImage;
    IPeintreHote* m_pclPeintre = nullptr;
    int m_nElements = 0;
  };

 protected:
  // The field's name as a file name: separators and drive marks become "_", so that a name from
  // the definition never leads a file out of its folder.
  std::u16string sNomFichier() const;


 private:
  // The image interface: every body works on the field it belongs to.
  class CImageKL final : public IImageKL {
   public:
    explicit CImageKL(CChampImageEtat& clChamp) : m_clChamp(clChamp) {}
    uint32_t AddRef() override { return m_clChamp.AddRef(); }
    uint32_t Release() override { return m_clChamp.Release(); }
    IObjetBase* pclGetObjetBase() override { return nullptr; }
    void Detruit() override;
    int nGetGenre() override { return GENRE; }
    ISurfaceHote* pclGetImage() override;
    uintptr_t nAppelleSlot23(uintptr_t a, uintptr_t b) override { return nGetFormatImage(a, b, 0); }
    void Dessine(ISurfaceHote* pclCible) override;
    int nGetLargeur() override { return m_clChamp.nGetLargeurPixels(); }
    int nGetHauteur() override { return m_clChamp.nGetHauteurPixels(); }
    IAddRefRelease* nGetMot2() override { return m_clChamp.m_pclObjetAssocie; }
    void SetObjet2(IAddRefRelease* pclObjet) override;
    uintptr_t nGetInfoImage() override;
    void LibereImage(int bLibere) override;
    uintptr_t nGetFormatImage(uintptr_t a, uintptr_t b, uintptr_t c) override;
    void* pclGetIObjetHote() override { return m_clChamp.pclGetIObjet(); }
    double dGetEchelle() override { return 1.0; }

   private:
    CChampImageEtat& m_clChamp;
  };

  // The picture as a host image, or null.
  class IImageHote* __pclImageHote();
  void __DessineImage(class IImageHote* pclImage);

  CImageKL m_clImageKL{*this};
  ISurfaceHote* m_pclObjetImage = nullptr;      // one reference owned
  IAddRefRelease* m_pclObjetAssocie = nullptr;  // one reference owned
};
