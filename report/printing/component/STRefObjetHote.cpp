/*
 * Takes and gives back the holds that keep a calling VM and its current object alive while a
 * report function runs.
 */
#include "report/printing/component/STRefObjetHote.h"

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IVM.h"

STRefObjetHote::STRefObjetHote(IVM* pclVMAppel, uintptr_t hAppelEnCours) : pclVM(pclVMAppel), hAppel(hAppelEnCours) {
  if (pclVM == nullptr) return;
  pclVM->nAcquiert();
  // May be null: the VM is then held alone.
  pclObjet = static_cast<IAddRefRelease*>(pclVM->pclGetObjetCourant());
  if (pclObjet != nullptr) pclObjet->AddRef();
}

STRefObjetHote::STRefObjetHote(const STRefObjetHote& st) { *this = st; }

STRefObjetHote& STRefObjetHote::operator=(const STRefObjetHote& st) {
  // the new holds first: st may be held only through this one
  if (st.pclVM != nullptr) st.pclVM->nAcquiert();
  if (st.pclObjet != nullptr) st.pclObjet->AddRef();
  Vide();
  pclVM = st.pclVM;
  hAppel = st.hAppel;
  pclObjet = st.pclObjet;
  return *this;
}

void STRefObjetHote::Vide() {
  IVM* pcl = pclVM;
  IAddRefRelease* pclCourant = pclObjet;
  // The fields are emptied before the holds are given back, so a Release that leads back here
  // finds nothing to release twice.
  pclVM = nullptr;
  hAppel = 0;
  pclObjet = nullptr;
  if (pclCourant != nullptr) pclCourant->Release();
  if (pcl != nullptr) pcl->nLibere();
}
