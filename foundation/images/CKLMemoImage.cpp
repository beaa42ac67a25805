/*
 * Holds an image by whatever can produce it and turns that into bytes on demand. bChargeContenu
 * tries the ways in a fixed order: the file, the callback, the image source, the third interface,
 * then the host image. A file name, source or image that gave the bytes is then let go, and
 * DRAPEAU_CHARGE makes later calls return at once. The setters own what they keep: texts are
 * duplicated, objects are counted, and the flags of the two sources follow their pointers.
 */
#include "foundation/images/CKLMemoImage.h"

#include "foundation/errors/CXError.h"
#include "foundation/files/FICHIER.h"
#include "foundation/host/PNT.h"
#include "foundation/text/TXT.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/ISourceImage.h"

namespace {

void RemplaceTexte(WCHAR*& rpsz, const WCHAR* pszNouveau) {
  // the copy first: the new text may be the old one
  WCHAR* pszCopie = pszNouveau != nullptr ? TXT_pDupliqueW(pszNouveau) : nullptr;
  TXT_Libere(rpsz);
  rpsz = pszCopie;
}

// Keeps the bytes handed over in a host byte string.
class CRecepteurChaine final : public IRecepteurOctets {
 public:
  BOOL bRecoit(const void* pOctets, uint32_t nOctets) override {
    return m_sOctets.nSetOctets(pOctets, nOctets, 0) == 0;
  }
  CXYString<char> m_sOctets;
};

// The new object gains its reference before the old one loses its own, so setting the object
// already held cannot destroy it in between.
template <typename I>
void RemplaceObjet(I*& rpcl, I* pclNouveau) {
  if (pclNouveau != nullptr) pclNouveau->AddRef();
  if (rpcl != nullptr) rpcl->Release();
  rpcl = pclNouveau;
}

}  // namespace

CKLMemoImage::~CKLMemoImage() {
  for (WCHAR** ppsz : {&m_pszNomFichier, &m_pszTexte12, &m_pszTexte16, &m_pszTexte40, &m_pszTexte44})
    RemplaceTexte(*ppsz, nullptr);
  SetSourceImage(nullptr);
  SetInterface68(nullptr);
  SetInterface72(nullptr);
}

void CKLMemoImage::SetNomFichier(const WCHAR* pszNom) { RemplaceTexte(m_pszNomFichier, pszNom); }
void CKLMemoImage::SetTexte12(const WCHAR* pszTexte) { RemplaceTexte(m_pszTexte12, pszTexte); }
void CKLMemoImage::SetTexte16(const WCHAR* pszTexte) { RemplaceTexte(m_pszTexte16, pszTexte); }
void CKLMemoImage::SetTexte40(const WCHAR* pszTexte) { RemplaceTexte(m_pszTexte40, pszTexte); }
void CKLMemoImage::SetTexte44(const WCHAR* pszTexte) { RemplaceTexte(m_pszTexte44, pszTexte); }

void CKLMemoImage::SetValeurs32(uintptr_t, intptr_t a, intptr_t b) {
  m_nValeur32a = a;
  m_nValeur32b = b;
}

void CKLMemoImage::SetContenu(const CXYString<char>& clOctets) {
  m_sContenu = clOctets;
  m_dwDrapeaux |= DRAPEAU_CHARGE;
}

void CKLMemoImage::SetSourceImage(ISourceImage* pclSource) {
  RemplaceObjet(m_pclSource, pclSource);
  m_dwDrapeaux = pclSource != nullptr ? m_dwDrapeaux | DRAPEAU_SOURCE : m_dwDrapeaux & ~DRAPEAU_SOURCE;
}

// RemplaceObjet does not serve here, because a host image is given back by vLibere instead of
// Release.
void CKLMemoImage::SetInterface68(IImageHote* pclImage) {
  if (pclImage != nullptr) pclImage->AddRef();
  if (m_pclImage != nullptr) m_pclImage->vLibere();
  m_pclImage = pclImage;
}

void CKLMemoImage::SetInterface72(ISourceImage* pclInterface) {
  RemplaceObjet(m_pclInterface3, pclInterface);
  m_dwDrapeaux = pclInterface != nullptr ? m_dwDrapeaux | DRAPEAU_INTERFACE3 : m_dwDrapeaux & ~DRAPEAU_INTERFACE3;
}

void CKLMemoImage::CopieDe(const CKLMemoImage& clAutre) {
  if (&clAutre == this) return;
  SetNomFichier(clAutre.m_pszNomFichier);
  SetTexte12(clAutre.m_pszTexte12);
  SetTexte16(clAutre.m_pszTexte16);
  SetValeur20(clAutre.m_nValeur20);
  SetValeur24(clAutre.m_nValeur24);
  SetValeur28(clAutre.m_nValeur28);
  SetValeurs32(0, clAutre.m_nValeur32a, clAutre.m_nValeur32b);
  SetTexte40(clAutre.m_pszTexte40);
  SetTexte44(clAutre.m_pszTexte44);
  m_sContenu = clAutre.m_sContenu;
  SetValeur56(clAutre.m_pfnChargement);
  SetValeur60(clAutre.m_nValeur60);
  SetSourceImage(clAutre.m_pclSource);
  SetInterface68(clAutre.m_pclImage);
  SetInterface72(clAutre.m_pclInterface3);
  // Last, since the object setters above rewrite their own bits. This also carries DRAPEAU_CHARGE
  // over, so the copy counts as loaded exactly when clAutre does.
  m_dwDrapeaux = clAutre.m_dwDrapeaux;
}

void CKLMemoImage::__SetOctets(CXYString<char>& clOctets) {
  m_sContenu = clOctets;
  m_dwDrapeaux |= DRAPEAU_CHARGE;
}

// rpclSource is the member itself, so clearing it makes the memo forget the source; nDrapeau must
// be that member's flag. A source that gives nothing stays held for a later call. A memo with only
// an image source goes from flags 0x10 to 0, then __SetOctets makes them 0x01.
bool CKLMemoImage::__bDepuisSource(ISourceImage*& rpclSource, uint32_t nDrapeau) {
  CRecepteurChaine clRecepteur;
  if (rpclSource == nullptr || !rpclSource->bGetOctets(clRecepteur)) return false;
  rpclSource->Release();
  rpclSource = nullptr;
  m_dwDrapeaux &= ~nDrapeau;
  __SetOctets(clRecepteur.m_sOctets);
  return true;
}

BOOL CKLMemoImage::bChargeContenu(IChargeurImage* pclChargeur) {
  if (m_dwDrapeaux & DRAPEAU_CHARGE) return TRUE;
  if (m_pszNomFichier != nullptr && *m_pszNomFichier != 0) {
    CRecepteurChaine clRecepteur;
    _CXErrorModule9 clErreur;
    const BOOL bLu = pclChargeur != nullptr
                         ? pclChargeur->bLitFichier(m_pszNomFichier, clRecepteur, 0, &clErreur)
                         : FICHIER_bChargeFichier(clRecepteur.m_sOctets, m_pszNomFichier, &clErreur);
    // A failed read is not final: the name is kept and the next ways are tried.
    if (bLu) {
      SetNomFichier(nullptr);
      __SetOctets(clRecepteur.m_sOctets);
      return TRUE;
    }
  }
  // A callback ends the search whatever it does. It returns nothing, so the flag that SetContenu
  // sets tells whether it loaded.
  if (m_pfnChargement != nullptr) {
    m_pfnChargement(this);
    return (m_dwDrapeaux & DRAPEAU_CHARGE) != 0;
  }
  if (__bDepuisSource(m_pclSource, DRAPEAU_SOURCE)) return TRUE;
  if (__bDepuisSource(m_pclInterface3, DRAPEAU_INTERFACE3)) return TRUE;
  return __bDepuisImageHote(pclChargeur);
}

// With no image held, a new one is asked to load itself from this memo. Format 0 or a failed
// encoding gives false and leaves the image held, so a later call goes straight to encoding.
bool CKLMemoImage::__bDepuisImageHote(IChargeurImage* pclChargeur) {
  if (m_pclImage == nullptr) {
    IImageHote* pclImage = PNT_pCreeImage(0, nullptr, 0);
    if (pclImage == nullptr) return false;
    if (!pclImage->bChargeMemo(pclChargeur, this)) {
      pclImage->vLibere();
      return false;
    }
    m_pclImage = pclImage;
  }
  const int nFormat = m_pclImage->nGetFormatEncodage(1, 1);
  CRecepteurChaine clRecepteur;
  if (nFormat == 0 || !m_pclImage->bEncode(nFormat, clRecepteur)) return false;
  m_pclImage->vLibere();
  m_pclImage = nullptr;
  __SetOctets(clRecepteur.m_sOctets);
  return true;
}
