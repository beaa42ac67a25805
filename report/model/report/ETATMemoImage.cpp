/*
 * Turns a property value into a reference-counted image, choosing the way by the value's type.
 * Language objects go through ETAT_pclMemoDeObjet, which gets an image source from
 * pclSourceDeObjet and either loads it at once or leaves it attached. Failures give null, with the
 * references taken on the way released.
 */
#include "report/model/report/ETATMemoImage.h"

#include "foundation/images/CKLMemoImage.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IInterfaceObjetBase.h"
#include "platform/vm/api/IObjetBase.h"
#include "platform/vm/api/ISourceImage.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/objects/PROPValeur.h"

namespace {

// The image source of the language object a value holds (one reference for the caller), or null.
ISourceImage* pclSourceDeObjet(CAny* pclValeur) {
  const int nType = pclValeur->nGetType();
  IAddRefRelease* pclObjet = nType == TYPE_DINO ? PROPVAL_pclLitReference(pclValeur)
                             : nType == TYPE_OBJET_HOTE ? static_cast<IAddRefRelease*>(PROPVAL_pclLitObjetHote(pclValeur))
                                                        : nullptr;
  // A value of another type gives a null object here, and the cast of null is null, so both cases
  // end in the same test below.
  auto* pclInterface = dynamic_cast<IInterfaceObjetBase*>(pclObjet);
  IObjetBase* pclBase = pclInterface != nullptr ? pclInterface->pclGetObjetBase() : nullptr;
  if (pclBase == nullptr) return nullptr;
  ISourceImage* pclSource = pclBase->pclGetSourceImage();
  // Only the source is needed from here on; it carries its own reference, which the caller must
  // release.
  pclBase->Release();
  return pclSource;
}

}  // namespace

CKLMemoImage* ETAT_pclMemoDeObjet(CAny* pclValeur, BOOL bGarde) {
  if (pclValeur == nullptr || pclValeur->bEstNull()) return nullptr;
  ISourceImage* pclSource = pclSourceDeObjet(pclValeur);
  if (pclSource == nullptr) return nullptr;
  auto* pclImage = new CKLMemoImage();
  pclImage->AddRef();
  pclImage->SetSourceImage(pclSource);
  // taken now, the image is the object's as it stands: later changes of the object do not reach it
  if (!bGarde && !pclImage->bChargeContenu(nullptr)) {
    pclImage->Release();
    pclImage = nullptr;
  }
  // The local reference to the source goes on success and on failure alike.
  pclSource->Release();
  return pclImage;
}

CKLMemoImage* ETAT_pclCreeMemoImage(CAny* pclValeur, BOOL bGarde) {
  if (pclValeur == nullptr || pclValeur->bEstNull()) return nullptr;
  const int nType = pclValeur->nGetType();
  // Only TYPE_DINO takes the object path here: a TYPE_OBJET_HOTE value falls through to the text
  // branch.
  if (nType == TYPE_DINO) return ETAT_pclMemoDeObjet(pclValeur, bGarde);
  CKLMemoImage* pclImage = nullptr;
  if (nType == TYPE_MEMOIMG) {
    const auto* pclSource = dynamic_cast<const CKLMemoImage*>(PROPVAL_pclLitCompte(pclValeur, TYPE_MEMOIMG));
    if (pclSource == nullptr) return nullptr;
    pclImage = new CKLMemoImage();
    pclImage->CopieDe(*pclSource);
  } else if (nType == TYPE_BIN) {
    CXYStringA sOctets;
    if (VALEUR_bEchec(pclValeur->nGetBinaire(&sOctets))) return nullptr;
    pclImage = new CKLMemoImage();
    pclImage->SetContenu(sOctets);
  } else {
    CXYStringW sNom;
    // Conversion is tried before the image is allocated, so a failure leaves nothing to release.
    if (VALEUR_bEchec(pclValeur->nGetTexteW(&sNom, 0))) return nullptr;
    pclImage = new CKLMemoImage();
    pclImage->SetNomFichier(sNom.bEstVide() ? u"" : sNom.pGetBuffer());
  }
  pclImage->AddRef();
  return pclImage;
}
