/*
 * Turns property values into reference-counted images and holds two of them as the symbols of a
 * hierarchical item. Each slot owns one reference, taken by pclCreeMemoImage and given back when
 * the symbol is replaced or the field destroyed. The public getters add a reference that the
 * caller must release.
 */
#include "report/model/fields/CChampRubrique.h"

#include "foundation/images/CKLMemoImage.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/ETATMemoImage.h"

namespace {
// Longer texts are image data, shorter ones file names.
constexpr uint32_t TAILLE_MAX_NOM_FICHIER = 260;

bool bTypeTexteImage(int n) { return n == TYPE_DSTRW || n == TYPE_PSTRA || n == TYPE_DSTRA || n == TYPE_PSTRW; }
}  // namespace

CChampRubrique::~CChampRubrique() {
  for (CKLMemoImage*& p : m_apclSymboles) {
    if (p != nullptr) p->Release();
    p = nullptr;
  }
}

void CChampRubrique::ReinitialisePourImpression() {
  CChampAvecLiaison::ReinitialisePourImpression();
  RemetValeurAZero();
}

CKLMemoImage* CChampRubrique::__pclAvecReference(CKLMemoImage* pclImage) {
  if (pclImage != nullptr) pclImage->AddRef();
  return pclImage;
}

CKLMemoImage* CChampRubrique::pclCreeMemoImage(CAny* pclValeur) {
  if (pclValeur == nullptr) return nullptr;
  const int nType = pclValeur->nGetType();
  if (nType == TYPE_MEMOIMG) return __pclAvecReference(dynamic_cast<CKLMemoImage*>(PROPVAL_pclLitCompte(pclValeur, TYPE_MEMOIMG)));
  if (nType == TYPE_OBJET_HOTE) return ETAT_pclMemoDeObjet(pclValeur, TRUE);
  CAny clCopie(*pclValeur);
  CXYStringA sOctets;
  if (bTypeTexteImage(nType)) {
    uint32_t nTaille = 0;
    pclValeur->pclValeur()->nGetTailleDonnees(&nTaille);
    // The size counts bytes, terminator included: a wide text of 129 characters takes 260 bytes
    // and is a file name, one of 130 takes 262 and is image content.
    if (nTaille <= TAILLE_MAX_NOM_FICHIER) {
      CXYStringW sNom;
      if (VALEUR_bEchec(clCopie.nGetTexteW(&sNom, 0))) return nullptr;
      auto* pclImage = new CKLMemoImage();
      pclImage->AddRef();
      pclImage->SetNomFichier(sNom.bEstVide() ? u"" : sNom.pGetBuffer());
      return pclImage;
    }
    // The conversion works on the copy, so the caller's value keeps its type.
    if (VALEUR_bEchec(clCopie.nConvertit(TYPE_BIN, 0, 0))) return nullptr;
  } else if (nType != TYPE_BIN) {
    return nullptr;
  }
  if (VALEUR_bEchec(clCopie.nGetBinaire(&sOctets))) return nullptr;
  auto* pclImage = new CKLMemoImage();
  pclImage->AddRef();
  pclImage->SetContenu(sOctets);
  return pclImage;
}

BOOL CChampRubrique::__bSetSymbole(int i, CAny* pclValeur, CXError* pclErreur) {
  if (m_bRubriqueHierarchique == 0) return bRefuse(pclErreur);
  // The old symbol goes first, so a value that gives no image leaves the slot empty and the answer
  // is FALSE.
  if (m_apclSymboles[i] != nullptr) m_apclSymboles[i]->Release();
  m_apclSymboles[i] = pclCreeMemoImage(pclValeur);
  return m_apclSymboles[i] != nullptr;
}

BOOL CChampRubrique::__bGetSymbole(int i, CAny* pclValeur, CXError* pclErreur) {
  if (m_bRubriqueHierarchique == 0) return bRefuse(pclErreur);
  if (pclValeur == nullptr || m_apclSymboles[i] == nullptr) return FALSE;
  PROPVAL_SetCompte(pclValeur, TYPE_MEMOIMG, m_apclSymboles[i]);
  return TRUE;
}
