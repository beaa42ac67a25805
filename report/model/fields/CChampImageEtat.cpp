/*
 * Composes the field's picture on demand and keeps it in m_pclObjetImage until LibereImage or the
 * destructor gives it back. The CImageKL methods that need a picture call bChargeImage first,
 * whereas bExporteDessin only writes one that already exists. __pclImageHote turns the picture
 * into a host image that can be encoded or drawn elsewhere. CImageKL counts its references on the
 * field, so whoever holds the interface keeps the whole field alive.
 */
#include "report/model/fields/CChampImageEtat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/files/FICHIER.h"
#include "foundation/host/PNT.h"
#include "foundation/images/CKLMemoImage.h"
#include "foundation/streams/CXFile.h"
#include "outputs/styles/CStyleImage.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IPeintreHote.h"
#include "platform/vm/api/ISourceImage.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/IVM.h"
#include "platform/win/WinFile.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImprimeurEtat.h"

namespace {

constexpr uint32_t FOND_TRANSPARENT_NOIR = 0xFF000000;
constexpr uint32_t FOND_TRANSPARENT_BLANC = 0xFFFFFFFF;

// Collects the encoder's bytes, so that the file is written only once the picture is encoded.
class COctets final : public IRecepteurOctets {
 public:
  // Blocks are appended in the order they come. A null pointer is accepted only with zero bytes,
  // when the append adds nothing.
  BOOL bRecoit(const void* pOctets, uint32_t nOctets) override {
    const auto* p = static_cast<const uint8_t*>(pOctets);
    if (nOctets > 0 && p == nullptr) return FALSE;
    m_a.insert(m_a.end(), p, p + nOctets);
    return TRUE;
  }
  std::basic_string<uint8_t> m_a;
};

// Writes the bytes as the whole content of the file; a file left half written is removed.
BOOL bEcritFichier(const WCHAR* pszChemin, const std::basic_string<uint8_t>& aOctets) {
  CXFile clFichier;
  // OPEN_ALWAYS keeps an existing file's content: 3000 bytes written over a file of 5000 would
  // leave 2000 old ones if bSetFin did not cut it at 3000.
  if (!clFichier.bOuvre(pszChemin, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS,
                        FILE_FLAG_RANDOM_ACCESS))
    return FALSE;
  uint32_t nEcrit = 0;
  const auto nOctets = static_cast<uint32_t>(aOctets.size());
  // an existing file longer than the picture must not keep its tail
  const BOOL bOk = clFichier.bEcrit(aOctets.data(), nOctets, &nEcrit) && nEcrit == nOctets &&
                   clFichier.bSetFin(nOctets, XSTREAM_DEBUT);
  // Closed before the removal: the file is opened without delete sharing, so it could not be
  // deleted while this handle is open.
  clFichier.Ferme();
  if (!bOk) FICHIER_bSupprime(pszChemin, nullptr);
  return bOk;
}

}  // namespace

CChampImageEtat::CChampImageEtat(CEtatExe* pclEtat, CBlocExe* pclBloc) : CChampAvecLiaison(pclEtat, pclBloc) {}

CChampImageEtat::~CChampImageEtat() {
  if (m_pclObjetImage != nullptr) m_pclObjetImage->vLibere();
  if (m_pclObjetAssocie != nullptr) m_pclObjetAssocie->Release();
}

int32_t CChampImageEtat::nGetLargeurPixels() const {
  double ad[4] = {};
  GetRectPixels(ad);  // top, bottom, left, right
  // The difference is truncated, not each edge: a left of 10.4 and a right of 110.2 give 99.8, so
  // 99 pixels.
  return static_cast<int32_t>(std::trunc(ad[3] - ad[2]));
}

int32_t CChampImageEtat::nGetHauteurPixels() const {
  double ad[4] = {};
  GetRectPixels(ad);
  return static_cast<int32_t>(std::trunc(ad[1] - ad[0]));
}

// --- the picture ---------------------------------------------------------------------------------------

void CChampImageEtat::__DessineImage(IImageHote* pclImage) {
  // Needs m_pclObjetImage to be set, as nothing tests it here; bChargeImage creates the surface
  // before it calls this.
  CStyleImage clStyle;
  clStyle.vSetMode(m_nModeAffichageImage);
  clStyle.vSetSource(m_nTypeSourceImage);
  m_pclObjetImage->vDessineImage(pclImage, &clStyle);
}

BOOL CChampImageEtat::bChargeImage(CXError* pclErreur, uint32_t nCouleur) {
  // An existing picture is kept as it is, whatever colour is passed and even if the field's size
  // has changed; LibereImage must run first to have it composed again.
  if (m_pclObjetImage != nullptr) return TRUE;
  bool bFond = true;
  // Without a colour the frame's background is used, and either transparent value skips the fill.
  // A colour passed by the caller is filled in every case, even 0xFF000000, because bFond stays
  // true.
  if (nCouleur == SANS_COULEUR) {
    nCouleur = m_pclStyleCadre != nullptr ? m_pclStyleCadre->pGetCouleurFond() : FOND_TRANSPARENT_NOIR;
    bFond = nCouleur != FOND_TRANSPARENT_NOIR && nCouleur != FOND_TRANSPARENT_BLANC;
  }
  const int32_t nLargeur = nGetLargeurPixels();
  const int32_t nHauteur = nGetHauteurPixels();
  ISurfaceHote* pclSurface = PNT_nExecuteThreadUI(IMainPnt::SURFACE_IMAGE, pclErreur, nLargeur, nHauteur);
  // The member is still null after a failure, so the next call tries again.
  if (pclSurface == nullptr) return FALSE;
  m_pclObjetImage = pclSurface;
  const RECT rc{0, 0, nLargeur, nHauteur};
  // The order is the stacking: background, then the named file, then the image value on top of
  // both.
  if (bFond) m_pclObjetImage->vRemplitRectangle(rc, CBrosse(nCouleur));

  // the host contract has no application resources: a name is an image file or nothing
  if (!m_sTexte.bEstVide() && FICHIER_bEstFichier(m_sTexte.pszGetTexte(), nullptr)) {
    if (IImageHote* pclImage = PNT_pCreeImage(0, pclErreur, 0)) {
      if (pclImage->bCharge(0, m_sTexte.pszGetTexte(), IImageHote::CHARGE_DOCUMENT, pclErreur)) __DessineImage(pclImage);
      pclImage->vLibere();
    }
  }
  if (m_pclImage != nullptr) {
    IImageHote* pclImage = m_pclImage->pclGetImage();
    if (pclImage != nullptr) {
      // Takes a reference so that the one vLibere after the drawing suits both this shared image
      // and one created below.
      pclImage->AddRef();
    } else if (m_pclImage->bChargeContenu(dynamic_cast<IChargeurImage*>(pclGetVM()))) {
      const CXYString<char>& sOctets = m_pclImage->GetContenu();
      pclImage = PNT_pCreeImage(0, pclErreur, 0);
      if (pclImage != nullptr && !pclImage->bChargeMemoire(sOctets.pGetBuffer(), sOctets.nGetOctets(), pclErreur)) {
        // Bytes that cannot be loaded give up the new image, and the picture keeps what was drawn
        // before.
        pclImage->vLibere();
        pclImage = nullptr;
      }
    }
    if (pclImage != nullptr) {
      __DessineImage(pclImage);
      pclImage->vLibere();
    }
  }
  // Success means that the surface exists; an image that failed to load does not change the
  // result.
  return TRUE;
}

// The caller owns the image returned and must call vLibere on it; the bitmap and the temporary
// painter are given back here.
IImageHote* CChampImageEtat::__pclImageHote() {
  if (m_pclObjetImage == nullptr) return nullptr;
  IBitmapHote* pclBitmap = m_pclObjetImage->pGetBitmap();
  if (pclBitmap == nullptr) return nullptr;
  IImageHote* pclImage = nullptr;
  if (IMainPnt* pclPeintre = PNT_pclCreePeintre(nullptr)) {
    pclImage = pclPeintre->pCreeImageDepuisSource(pclBitmap);
    pclPeintre->vLibere();
  }
  pclBitmap->vLibere();
  return pclImage;
}

BOOL CChampImageEtat::bExporteDessin(CTString& sNom) {
  if (m_pclObjetImage == nullptr) return FALSE;
  // the picture stays while it is written, whatever its image interface is asked meanwhile
  const CGardeDessin clGarde(m_pclObjetImage);
  BOOL bEcrit = FALSE;
  IImageHote* pclImage = __pclImageHote();
  // A format of 0 covers both a missing image and one without an encoding, and nothing is written
  // then.
  const int nFormat = pclImage != nullptr ? pclImage->nGetFormatEncodage(0, 0) : 0;
  WCHAR szDossier[FICHIER_TAILLE_CHEMIN] = {};
  if (nFormat != 0 && FICHIER_GetRepertoireTemporaire(szDossier, nullptr)) {
    // the folder comes without its final separator: the file goes inside it
    FICHIER_AjouteSeparateur(szDossier);
    // Raised before the writing, so a failed export uses up its number too. The counter starts at
    // 1, so the first file of a field named Logo is EtatDessin2Logo.png.
    ++m_nCompteurDessin;
    CTString sChemin;
    sChemin.Format(u"%sEtatDessin%d%s.png", szDossier, m_nCompteurDessin, sNomFichier().c_str());
    SetTexte(sChemin.pszGetTexte());
    COctets clOctets;
    bEcrit = pclImage->bEncode(nFormat, clOctets) && bEcritFichier(sChemin.pszGetTexte(), clOctets.m_a);
    if (bEcrit) sNom = sChemin;
  }
  if (pclImage != nullptr) pclImage->vLibere();
  return bEcrit;
}

std::u16string CChampImageEtat::sNomFichier() const {
  // A null name becomes an empty one, and "C:\a/b" becomes "C__a_b".
  std::u16string s(m_sNom.pszGetTexte() != nullptr ? m_sNom.pszGetTexte() : u"");
  std::replace_if(s.begin(), s.end(), [](char16_t c) { return c == u'/' || c == u'\\' || c == u':'; }, u'_');
  return s;
}

// The picture must not be null. The painter may be: a picture without a drawing interface leaves
// m_pclPeintre null, and only the picture is then held.
CChampImageEtat::CGardeDessin::CGardeDessin(ISurfaceHote* pclImage) : m_pclImage(pclImage) {
  m_pclImage->AddRef();
  if (IDessineurImageHote* pclDessineur = m_pclImage->pclGetDessineurImage()) {
    m_pclPeintre = pclDessineur->pclGetPeintre();
    if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
    pclDessineur->vLibere();
  }
  // The count is kept because the destructor passes the same number to PNT_DessineN.
  m_nElements = PNT_nCompteElements(m_pclPeintre);
}

CChampImageEtat::CGardeDessin::~CGardeDessin() {
  // Done while the guard still holds the painter and the picture; the references go only
  // afterwards.
  PNT_DessineN(m_pclPeintre, m_nElements);
  if (m_pclPeintre != nullptr) m_pclPeintre->Release();
  m_pclImage->vLibere();
}

// --- the field -------------------------------------------------------------------------------------------

void* CChampImageEtat::pGetInterfaceSpecifique(int nGenre) {
  if (nGenre != 1) return nullptr;
  // The reference is counted on the field itself. The pointer becomes an IImageKL* before it is
  // returned as void*, so the caller must cast it back to that type.
  m_clImageKL.AddRef();
  return static_cast<IImageKL*>(&m_clImageKL);
}

uintptr_t CChampImageEtat::nGetInfoImage() { return m_clImageKL.nGetInfoImage(); }

BOOL CChampImageEtat::bSetPropTexte(CAny* pclValeur, CXError* pclErreur) {
  const BOOL bResultat = CChampAvecLiaison::bSetPropTexte(pclValeur, pclErreur);
  if (pclValeur != nullptr) m_clValeur = *pclValeur;
  m_bValeurAffectee = 1;
  return bResultat;
}

void CChampImageEtat::ReinitialisePourImpression() {
  CChampAvecLiaison::ReinitialisePourImpression();
  CAny clNom;
  PROPVAL_SetTexte(&clNom, m_sTexte.pszGetTexte());
  StockeValeur(clNom);
}

BOOL CChampImageEtat::SetValeur(const CAny& clValeur, uint32_t nDrapeaux) {
  const BOOL bResultat = CChampAvecLiaison::SetValeur(clValeur, nDrapeaux);
  // SetImage works on a copy, as it takes a pointer it may write through while clValeur is const.
  CAny clCopie(clValeur);
  SetImage(&clCopie);
  return bResultat;
}

BOOL CChampImageEtat::bCalculeValeur(ISourceEtat* pclSource, int nArgument) {
  if (m_sLiaison.bEstVide()) return FALSE;
  IImprimeurEtat* pclImprimeur = m_pclEtat != nullptr ? m_pclEtat->pclImprimeur : nullptr;
  if (pclImprimeur != nullptr && pclImprimeur->bRemplitChamp(this, nArgument)) return TRUE;
  return CChampAvecLiaison::bCalculeValeur(pclSource, nArgument);
}

// --- the image interface ----------------------------------------------------------------------------------

void CChampImageEtat::CImageKL::Detruit() {
  // the field is shared by its block and its printed elements: the caller gives back its own
  // reference and the field goes with the last one
  m_clChamp.Release();
}

ISurfaceHote* CChampImageEtat::CImageKL::pclGetImage() {
  if (!m_clChamp.bChargeImage(nullptr)) return nullptr;
  // This reference is for the caller, who must give it back; the field keeps its own.
  m_clChamp.m_pclObjetImage->AddRef();
  return m_clChamp.m_pclObjetImage;
}

void CChampImageEtat::CImageKL::Dessine(ISurfaceHote* pclCible) {
  // The old picture has to go first, otherwise bChargeImage would keep it and the named image
  // would still show.
  LibereImage(1);
  // what the program draws replaces the named image for good
  m_clChamp.SetTexte(u"");
  // Composed with the name already emptied, so only the background and any image value remain to
  // be drawn into the target.
  if (!m_clChamp.bChargeImage(nullptr) || pclCible == nullptr) return;
  IImageHote* pclImage = m_clChamp.__pclImageHote();
  if (pclImage == nullptr) return;
  pclCible->vDessineImageDans(pclImage, RECT{0, 0, nGetLargeur(), nGetHauteur()});
  pclImage->vLibere();
}

void CChampImageEtat::CImageKL::SetObjet2(IAddRefRelease* pclObjet) {
  // The new object is referenced before the old one is released, so setting the same object again
  // cannot free it in between.
  if (pclObjet != nullptr) pclObjet->AddRef();
  if (m_clChamp.m_pclObjetAssocie != nullptr) m_clChamp.m_pclObjetAssocie->Release();
  m_clChamp.m_pclObjetAssocie = pclObjet;
}

uintptr_t CChampImageEtat::CImageKL::nGetInfoImage() {
  if (!m_clChamp.bChargeImage(nullptr)) return 0;
  IBitmapHote* pclBitmap = m_clChamp.m_pclObjetImage->pGetBitmap();
  if (pclBitmap == nullptr) return 0;
  // the handle is the picture's, which the field keeps
  const uintptr_t n = pclBitmap->nGetHandle();
  pclBitmap->vLibere();
  return n;
}

void CChampImageEtat::CImageKL::LibereImage(int bLibere) {
  // A zero argument changes nothing. Otherwise the field drops its own reference only, and the
  // null pointer makes the next bChargeImage compose a new picture.
  if (bLibere == 0 || m_clChamp.m_pclObjetImage == nullptr) return;
  m_clChamp.m_pclObjetImage->vLibere();
  m_clChamp.m_pclObjetImage = nullptr;
}

uintptr_t CChampImageEtat::CImageKL::nGetFormatImage(uintptr_t a, uintptr_t b, uintptr_t) {
  if (!m_clChamp.bChargeImage(nullptr)) return 0;
  IImageHote* pclImage = m_clChamp.__pclImageHote();
  if (pclImage == nullptr) return 0;
  const int n = pclImage->nGetFormatEncodage(static_cast<int>(a), static_cast<int>(b));
  pclImage->vLibere();
  return static_cast<uintptr_t>(n);
}
