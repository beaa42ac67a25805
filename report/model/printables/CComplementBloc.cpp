/*
 * Manages the life, the child order and the compact form of the data kept beside a printed
 * element. The complement owns one reference on each child, on its interface and on its image, and
 * the last Release hands it to Detruit, which frees heap memory or gives a pool slot back. Sorting
 * only reorders the child pointers and leaves their counts alone. EcritForme and bLitForme mirror
 * each other field by field, so a change to one must be made in the other; bPeutEcrireForme tells
 * beforehand whether the form would lose anything.
 */
#include "report/model/printables/CComplementBloc.h"

#include <cstdlib>
#include <new>
#include <string>
#include <typeinfo>

#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "print/interface/IFabriqueElementsDebord.h"
#include "report/model/printables/CPrnChampDeriv.h"

CComplementBloc::CComplementBloc(const WCHAR* pszNom) : m_sNom(pszNom != nullptr ? pszNom : u"") {}

CComplementBloc::~CComplementBloc() {
  for (int i = 0; i < m_tabElements.nGetNombre(); ++i) {
    if (m_tabElements[i] != nullptr) m_tabElements[i]->Release();
  }
  m_tabElements.Libere();
  if (m_pclInterface != nullptr) m_pclInterface->Release();
  if (m_pclMemoImage != nullptr) m_pclMemoImage->Release();
}

uint32_t CComplementBloc::Release() {
  // fetch_sub returns the count before the decrement, hence the -1. The acquire-release order lets
  // the thread that destroys the complement see what the other holders wrote. The result stays in
  // a local, since the object may be gone by the return.
  const int32_t n = m_nReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (n == 0) Detruit();
  return static_cast<uint32_t>(n);
}

void CComplementChampDeriv::Detruit() {
  // Copied to a local because the member no longer exists once the destructor has run, and the
  // pool is still needed to take the slot back.
  IReserveChampsPrn* pclReserve = m_pclReserve;
  if (pclReserve == nullptr) {
    delete this;
    return;
  }
  // destroyed outside the pool's lock: its children may be pooled fields of another pool
  this->~CComplementChampDeriv();
  pclReserve->Verrouille();
  pclReserve->RendMemoire(this);
  pclReserve->Deverrouille();
}

void CComplementBloc::SetInterface(IAddRefRelease* pclInterface) {
  // The new reference is taken before the old one is dropped, so setting the interface already
  // held cannot bring its count to 0 in between.
  if (pclInterface != nullptr) pclInterface->AddRef();
  if (m_pclInterface != nullptr) m_pclInterface->Release();
  m_pclInterface = pclInterface;
}

void CComplementBloc::SetMemoImage(CKLMemoImage* pclMemo) {
  if (pclMemo == m_pclMemoImage) return;
  if (pclMemo != nullptr) pclMemo->AddRef();
  if (m_pclMemoImage != nullptr) m_pclMemoImage->Release();
  m_pclMemoImage = pclMemo;
}

namespace {

int nCompareReels(double a, double b) { return a > b ? 1 : (a < b ? -1 : 0); }

// qsort passes the addresses of the array slots, not the element pointers themselves, so one more
// dereference is needed.
IPrnElement* pclElement(const void* p) { return *static_cast<IPrnElement* const*>(p); }

}  // namespace

int CComplementBloc::nComparePosition(const void* pA, const void* pB) {
  IPrnElement* a = pclElement(pA);
  IPrnElement* b = pclElement(pB);
  // No tolerance is applied: an element at top 10.0 and left 50 comes before one at top 10.001 and
  // left 0. The left edge counts only when the tops are equal.
  const int n = nCompareReels(a->dGetHaut(), b->dGetHaut());
  return n != 0 ? n : nCompareReels(a->dGetGauche(), b->dGetGauche());
}

int CComplementBloc::nCompareCleEtPosition(const void* pA, const void* pB) {
  const int a = pclElement(pA)->nGetCleTri();
  const int b = pclElement(pB)->nGetCleTri();
  // Compared rather than subtracted, since the difference of two distant keys could overflow an
  // int.
  if (a != b) return a > b ? 1 : -1;
  return nComparePosition(pA, pB);
}

// The comparators dereference the children, so no slot may be null here, although the destructor
// accepts null slots.
void CComplementBloc::TrieElements(BOOL bParPosition) {
  const int n = m_tabElements.nGetNombre();
  if (n < 2) return;
  const auto Compare = bParPosition ? nComparePosition : nCompareCleEtPosition;
  IPrnElement** p = m_tabElements.pGetDonneesT();
  // children most often come already in order: one pass sees it and keeps them as they are, as
  // the C library's merge sort keeps an ordered array
  int i = 1;
  while (i < n && Compare(&p[i - 1], &p[i]) <= 0) ++i;
  // Equal neighbours count as ordered: keys 1, 2, 2 at rising positions take i up to 3 and return,
  // while 2, 1, 3 stop at i = 1 and are sorted.
  if (i == n) return;
  std::qsort(p, static_cast<size_t>(n), sizeof(IPrnElement*), Compare);
}

// --- compact form ----------------------------------------------------------------------------------

namespace {

// These numbers are written as the first byte of the form, and bLitForme takes COMPLEMENT_CHAMP as
// the highest it accepts.
enum : uint8_t { COMPLEMENT_AUCUN = 0, COMPLEMENT_BASE = 1, COMPLEMENT_BLOC = 2, COMPLEMENT_CHAMP = 3 };

uint8_t nGenre(CComplementBloc* pcl) {
  if (pcl == nullptr) return COMPLEMENT_AUCUN;
  // typeid matches the exact class. A class derived further gets 0xFF, which bPeutEcrireForme
  // refuses, since its extra fields would not be written.
  if (typeid(*pcl) == typeid(CComplementBlocDeriv)) return COMPLEMENT_BLOC;
  if (typeid(*pcl) == typeid(CComplementChampDeriv)) return COMPLEMENT_CHAMP;
  return typeid(*pcl) == typeid(CComplementBloc) ? COMPLEMENT_BASE : 0xFF;
}

}  // namespace

bool CComplementBloc::bPeutEcrireForme() {
  // What EcritForme leaves out must still have its initial value: children, interface, image and
  // m_nValeurImage. A count of 1 ensures that no other holder keeps a pointer to the object that
  // the form replaces.
  return nGenre(this) != 0xFF && m_nReferences.load() == 1 && m_tabElements.nGetNombre() == 0 &&
         m_pclInterface == nullptr && m_pclMemoImage == nullptr && m_nValeurImage == -1;
}

size_t CComplementBloc::nTailleMemoire() const {
  return sizeof(CComplementChampDeriv) + size_t(m_tabElements.nGetCapacite()) * sizeof(IPrnElement*) +
         size_t(m_sNom.nLongueur() + 1) * sizeof(WCHAR) + m_sTexte.nGetCapacite();
}

void CComplementBloc::EcritForme(CComplementBloc* pcl, CFormeEcrite& clForme) {
  const uint8_t nType = nGenre(pcl);
  // The kind goes first because the reader must choose the class before it can build the object. A
  // null complement is this single 0 byte.
  clForme.Ecrit(nType);
  if (pcl == nullptr) return;
  clForme.EcritTexte(pcl->m_sNom);
  clForme.Ecrit(pcl->m_nParametreA);
  clForme.Ecrit(pcl->m_nParametreB);
  clForme.Ecrit(pcl->m_nIndiceDansParent);
  clForme.EcritTexte(pcl->m_sTexte);
  clForme.Ecrit(pcl->m_nDrapeaux);
  clForme.Ecrit(pcl->m_nTypeAffichage);
  clForme.Ecrit(pcl->m_bHauteurVariable);
  clForme.Ecrit(pcl->m_rectContenu);
  clForme.Ecrit(pcl->m_rectZone);
  if (nType == COMPLEMENT_BLOC) {
    const auto* pclBloc = static_cast<CComplementBlocDeriv*>(pcl);
    clForme.Ecrit(pclBloc->m_nNumeroRupture);
    clForme.Ecrit(pclBloc->m_nMotImprimeur);
    clForme.Ecrit(pclBloc->m_nDrapeauxMiseEnPage);
  } else if (nType == COMPLEMENT_CHAMP) {
    clForme.Ecrit(static_cast<CComplementChampDeriv*>(pcl)->m_nMot);
  }
}

bool CComplementBloc::bLitForme(CFormeLue& clForme, CComplementBloc*& pclComplement, IReserveChampsPrn* pclReserve) {
  pclComplement = nullptr;
  uint8_t nType = 0;
  std::u16string sNom;
  if (!clForme.bLit(nType) || nType > COMPLEMENT_CHAMP) return false;
  if (nType == COMPLEMENT_AUCUN) return true;
  if (!clForme.bLitTexte(sNom)) return false;
  void* pMemoire = nType == COMPLEMENT_CHAMP && pclReserve != nullptr ? pclReserve->pPrendMemoire(sizeof(CComplementChampDeriv))
                                                                     : nullptr;
  // Only an object built in a pool slot is given the pool, so Detruit returns it there. When the
  // pool yields no memory, the field's complement comes from the heap and is deleted normally.
  CComplementBloc* pcl = pMemoire != nullptr           ? new (pMemoire) CComplementChampDeriv(sNom.c_str(), pclReserve)
                         : nType == COMPLEMENT_BLOC    ? new CComplementBlocDeriv(sNom.c_str())
                         : nType == COMPLEMENT_CHAMP ? new CComplementChampDeriv(sNom.c_str())
                                                     : new CComplementBloc(sNom.c_str());
  bool bOk = clForme.bLit(pcl->m_nParametreA) && clForme.bLit(pcl->m_nParametreB) &&
             clForme.bLit(pcl->m_nIndiceDansParent) && clForme.bLitTexte(pcl->m_sTexte) &&
             clForme.bLit(pcl->m_nDrapeaux) && clForme.bLit(pcl->m_nTypeAffichage) &&
             clForme.bLit(pcl->m_bHauteurVariable) && clForme.bLit(pcl->m_rectContenu) && clForme.bLit(pcl->m_rectZone);
  if (bOk && nType == COMPLEMENT_BLOC) {
    auto* pclBloc = static_cast<CComplementBlocDeriv*>(pcl);
    bOk = clForme.bLit(pclBloc->m_nNumeroRupture) && clForme.bLit(pclBloc->m_nMotImprimeur) &&
          clForme.bLit(pclBloc->m_nDrapeauxMiseEnPage);
  } else if (bOk && nType == COMPLEMENT_CHAMP) {
    bOk = clForme.bLit(static_cast<CComplementChampDeriv*>(pcl)->m_nMot);
  }
  if (!bOk) {
    // The count is still 1, so this release destroys the partly filled object and frees its memory
    // by the route it came from.
    pcl->Release();
    return false;
  }
  pclComplement = pcl;
  return true;
}
