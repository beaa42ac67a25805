/*
 * Keeps an atomic pointer to the print component and hands it the failures reported by print code;
 * without a component, reports are dropped.
 */
#include "foundation/errors/PRNErreur.h"

#include <atomic>

#include "foundation/components/CKLLibrary.h"
#include "foundation/errors/CXError.h"
#include "platform/win/WinError.h"

namespace {

std::atomic<CKLLibrary*> s_pclComposante{nullptr};

}  // namespace

void PRN_SetComposante(CKLLibrary* pclComposante) { s_pclComposante.store(pclComposante); }

CKLLibrary* PRN_pclGetComposante() { return s_pclComposante.load(); }

void PRN_SignaleErreur(const WCHAR* pszTexte) {
  // Read once, so the null test and the later call use the same pointer even if another thread
  // replaces it.
  CKLLibrary* pclComposante = PRN_pclGetComposante();
  if (pclComposante == nullptr) return;
  _CXErrorModule9 clErreur;
  clErreur.SetNiveau(3);
  clErreur.AjouteMessage(pszTexte);
  clErreur.SetErreurSysteme(GetLastError());
  pclComposante->CopieErreur(clErreur);
}

void PRN_RemonteErreurs() {
  if (CKLLibrary* pclComposante = PRN_pclGetComposante()) pclComposante->RemonteErreurEnAttente();
}
