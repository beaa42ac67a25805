#include "report/model/printables/IInfoChampImpressionElement.h"

#include <atomic>
#include <cstddef>
#include <typeinfo>

#include "outputs/export/IInfoChampImpression.h"
#include "print/interface/IFabriqueElementsDebord.h"

namespace {

// Where the element side of an information of one kind lies. A cross-cast's answer depends only
// on the object's most-derived class and on which of its IInfoChampImpression parts the pointer
// names (its distance from the whole object): both are fixed for the program's life, so once
// found it is never stale and needs no invalidation.
struct STCoteConnu {
  const std::type_info* pclType = nullptr;
  std::ptrdiff_t nPartie = 0;  // the pointer's distance from the whole object
  std::ptrdiff_t nCote = 0;    // the element side's distance from the whole object
  bool bCote = false;          // whether the kind has an element side
};

const char* pOctets(const void* p) { return static_cast<const char*>(p); }

}  // namespace

IInfoChampImpressionElement* PRN_pclGetInfoElement(IInfoChampImpression* pclInfo) {
  if (pclInfo == nullptr) return nullptr;
  // a few kinds are printed at once; one list per thread, so no lock is taken
  constexpr int NB_CONNUS = 8;
  thread_local STCoteConnu s_aConnus[NB_CONNUS];
  thread_local int s_nProchain = 0;
  void* pTout = dynamic_cast<void*>(pclInfo);
  const std::type_info* pclType = &typeid(*pclInfo);
  const std::ptrdiff_t nPartie = pOctets(pclInfo) - pOctets(pTout);
  for (const STCoteConnu& st : s_aConnus) {
    if (st.pclType != pclType || st.nPartie != nPartie) continue;
    return st.bCote ? reinterpret_cast<IInfoChampImpressionElement*>(static_cast<char*>(pTout) + st.nCote) : nullptr;
  }
  IInfoChampImpressionElement* pclCote = dynamic_cast<IInfoChampImpressionElement*>(pclInfo);
  STCoteConnu& st = s_aConnus[s_nProchain];
  s_nProchain = (s_nProchain + 1) % NB_CONNUS;
  st.pclType = pclType;
  st.nPartie = nPartie;
  st.bCote = pclCote != nullptr;
  st.nCote = pclCote != nullptr ? pOctets(pclCote) - pOctets(pTout) : 0;
  return pclCote;
}

BOOL PRN_bInfoEncoreUtile(IInfoChampImpression* pclInfo, IInfoChampImpressionElement* pclElement) {
  if (pclInfo == nullptr) return FALSE;
  if (pclInfo->pclGetSaisie() != nullptr) return TRUE;
  if (pclElement != nullptr && pclElement->bASignature()) return TRUE;
  // opaque background, content, frame and image
  uint32_t dwDessin = 0x36;
  if (pclInfo->bADessiner(&dwDessin)) return TRUE;
  if (pclElement == nullptr) return FALSE;
  int32_t n1 = 0, n2 = 0;
  if (pclElement->bGetRetrait(&n1, &n2)) return TRUE;
  return pclElement->nGetObjetPredefini() > 0 ? TRUE : FALSE;
}

namespace {

std::atomic<PFNRelitFormeInfo> g_pfnLecteurFormeInfo{nullptr};
enum : uint8_t { INFO_POINTEUR = 0, INFO_FORME = 1 };

}  // namespace

void PRN_InstalleLecteurFormeInfo(PFNRelitFormeInfo pfnLecteur) { g_pfnLecteurFormeInfo.store(pfnLecteur); }

void PRN_EcritFormeInfo(IInfoChampImpression* pclInfo, IInfoChampImpressionElement* pclCote, CFormeEcrite& clForme) {
  if (pclCote != nullptr && g_pfnLecteurFormeInfo.load() != nullptr && pclCote->bAForme()) {
    clForme.Ecrit(uint8_t(INFO_FORME));
    pclCote->EcritForme(clForme);
    return;
  }
  clForme.Ecrit(uint8_t(INFO_POINTEUR));
  if (pclInfo != nullptr) pclInfo->AddRef();
  clForme.EcritPointeur(pclInfo);
}

bool PRN_bLitFormeInfo(CFormeLue& clForme, IInfoChampImpression*& pclInfo) {
  pclInfo = nullptr;
  uint8_t nGenre = 0;
  if (!clForme.bLit(nGenre)) return false;
  if (nGenre == INFO_POINTEUR) return clForme.bLitPointeur(pclInfo);
  const PFNRelitFormeInfo pfnLecteur = g_pfnLecteurFormeInfo.load();
  if (nGenre != INFO_FORME || pfnLecteur == nullptr) return false;
  pclInfo = pfnLecteur(clForme);
  return pclInfo != nullptr;
}
