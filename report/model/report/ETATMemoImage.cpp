#include "report/model/report/ETATMemoImage.h"

#include "foundation/images/CKLMemoImage.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/objects/PROPValeur.h"

CKLMemoImage* ETAT_pclCreeMemoImage(CAny* pclValeur, BOOL) {
  if (pclValeur == nullptr || pclValeur->bEstNull()) return nullptr;
  const int nType = pclValeur->nGetType();
  if (nType == TYPE_DINO) return nullptr;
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
    if (VALEUR_bEchec(pclValeur->nGetTexteW(&sNom, 0))) return nullptr;
    pclImage = new CKLMemoImage();
    pclImage->SetNomFichier(sNom.bEstVide() ? u"" : sNom.pGetBuffer());
  }
  pclImage->AddRef();
  return pclImage;
}
