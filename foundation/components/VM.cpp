/*
 * Both public functions go through one helper, which settles on an execution object and asks it
 * for information 13; they differ only in the index, 1 or 2.
 */
#include "foundation/components/VM.h"

#include "foundation/components/CKLLibrary.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/STContexteAppel.h"

namespace {

const WCHAR* pszInfoTexte(const CKLLibrary* pclComposante, IVM* pclVM, int nIndice) {
  // Each link is tested before the next is followed, so a break anywhere leaves the argument in
  // force.
  if (pclComposante != nullptr && pclComposante->pstGetContexte() != nullptr &&
      pclComposante->pstGetContexte()->pclVM != nullptr)
    pclVM = pclComposante->pstGetContexte()->pclVM;
  return pclVM != nullptr ? pclVM->pszGetInfo(13, nIndice) : nullptr;
}

}  // namespace

const WCHAR* VM_pszInfoTexte1(const CKLLibrary* pclComposante, IVM* pclVM) {
  return pszInfoTexte(pclComposante, pclVM, 1);
}

const WCHAR* VM_pszInfoTexte2(const CKLLibrary* pclComposante, IVM* pclVM) {
  return pszInfoTexte(pclComposante, pclVM, 2);
}
