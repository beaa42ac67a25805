/*
 * Builds, copies and destroys a print information that holds counted references to a frame style
 * and a signature object. The signature object is replaced only through SetObjetSignature, which
 * the copy constructor and destructor also use, so its count follows one path. Both getters add a
 * reference for the caller to release, while PRN_pclGetSignature lends a part that must not
 * outlive its information.
 */
#include "report/printing/informations/CInfoChampImpression_iImprimeSignature.h"

#include <algorithm>
#include <new>

#include "report/model/printables/CStyleCadreSimple.h"

CInfoChampImpression_iImprimeSignature::CInfoChampImpression_iImprimeSignature(const int32_t anTaille[4])
    : CInfoChampImpression_BaseEtat(nullptr), m_pclStyle(PRN_pclCopieStyleCadre(nullptr)) {
  std::copy(anTaille, anTaille + 4, m_anTaille);
}

CInfoChampImpression_iImprimeSignature::CInfoChampImpression_iImprimeSignature(
    const CInfoChampImpression_iImprimeSignature& cl)
    : CInfoChampImpression_BaseEtat(cl),
      m_nValeur1(cl.m_nValeur1),
      m_nValeur2(cl.m_nValeur2),
      m_pclStyle(PRN_pclCopieStyleCadre(cl.m_pclStyle)),
      m_stImage(cl.m_stImage) {
  std::copy(std::begin(cl.m_anTaille), std::end(cl.m_anTaille), m_anTaille);
  // The member starts null, so this call only adds the copy's own reference; the source keeps its
  // own.
  m_clPartieSignature.SetObjetSignature(cl.m_pclObjetSignature);
}

CInfoChampImpression_iImprimeSignature::~CInfoChampImpression_iImprimeSignature() {
  if (m_pclStyle != nullptr) m_pclStyle->Release();
  // Passing null gives back the held reference and leaves the field null.
  m_clPartieSignature.SetObjetSignature(nullptr);
}

void CInfoChampImpression_iImprimeSignature::GetTaille(int32_t anRect[4]) {
  std::copy(std::begin(m_anTaille), std::end(m_anTaille), anRect);
}

IInfoChampImpression* CInfoChampImpression_iImprimeSignature::pclClonePour(IPrnElement*) {
  // The target element is ignored, and a failed allocation returns null instead of throwing.
  return new (std::nothrow) CInfoChampImpression_iImprimeSignature(*this);
}

IStyleCadrePRN* CInfoChampImpression_iImprimeSignature::pclGetStyleCadre() {
  if (m_pclStyle != nullptr) m_pclStyle->AddRef();
  return m_pclStyle;
}

IAddRefRelease* CInfoChampImpression_iImprimeSignature::CPartieSignature::pclGetObjetSignature() {
  if (m_cl.m_pclObjetSignature != nullptr) m_cl.m_pclObjetSignature->AddRef();
  return m_cl.m_pclObjetSignature;
}

void CInfoChampImpression_iImprimeSignature::CPartieSignature::SetObjetSignature(IAddRefRelease* pclObjet) {
  // the reference comes first: the same object given again stays alive
  if (pclObjet != nullptr) pclObjet->AddRef();
  if (m_cl.m_pclObjetSignature != nullptr) m_cl.m_pclObjetSignature->Release();
  m_cl.m_pclObjetSignature = pclObjet;
}

IInfoChampImpression_Signature* PRN_pclGetSignature(IInfoChampImpression* pclInfo) {
  // The cast gives null both for a null argument and for another kind of information.
  auto* pcl = dynamic_cast<CInfoChampImpression_iImprimeSignature*>(pclInfo);
  return pcl != nullptr ? pcl->pclGetSignature() : nullptr;
}
