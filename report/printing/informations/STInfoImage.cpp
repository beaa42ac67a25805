#include "report/printing/informations/STInfoImage.h"

#include <algorithm>
#include <new>

#include "foundation/images/CKLMemoImage.h"
#include "outputs/styles/CDecor9Images.h"
#include "platform/vm/api/IVM.h"

STInfoImage::~STInfoImage() {
  SetMemo(nullptr);
  SetContexte(nullptr);
  delete pstDecor9;
}

void STInfoImage::Copie(const STInfoImage& st) {
  if (&st == this) return;
  nEtat = st.nEtat;
  nModeAffichage = st.nModeAffichage;
  nMode = st.nMode;
  std::copy(std::begin(st.adRectImage), std::end(st.adRectImage), adRectImage);
  std::copy(std::begin(st.adRectSource), std::end(st.adRectSource), adRectSource);
  rcSourcePixels = st.rcSourcePixels;
  sNomFichier = st.sNomFichier;
  SetMemo(st.pclMemo);
  nValeur = st.nValeur;
  if (st.pstDecor9 != nullptr) SetDecor9(st.pstDecor9);
  if (st.pclContexte != nullptr) SetContexte(st.pclContexte);
}

void STInfoImage::SetMemo(CKLMemoImage* pclNouveau) {
  if (pclNouveau == pclMemo) return;
  if (pclNouveau != nullptr) pclNouveau->AddRef();
  if (pclMemo != nullptr) pclMemo->Release();
  pclMemo = pclNouveau;
}

void STInfoImage::SetContexte(IVM* pclNouveau) {
  if (pclNouveau == pclContexte) return;
  if (pclNouveau != nullptr) pclNouveau->nAcquiert();
  if (pclContexte != nullptr) pclContexte->nLibere();
  pclContexte = pclNouveau;
}

void STInfoImage::SetDecor9(const STParamDecor9Images* pstParam) {
  if (pstDecor9 == nullptr) {
    pstDecor9 = new (std::nothrow) STParamDecor9Images;
    if (pstDecor9 == nullptr) return;
    pstDecor9->Init();
  }
  pstDecor9->Copie(pstParam);
}

void CPartieImage::SetRect(const double adRect[4]) {
  if (adRect != nullptr) std::copy(adRect, adRect + 4, m_st.adRectImage);
}

void CPartieImage::SetRectSource(const RECT* prcSource) {
  if (prcSource != nullptr) m_st.rcSourcePixels = *prcSource;
}
