/*
 * Brings up host, library and command channel in that order, leaving the first failure's reason in
 * sErreur and skipping the steps after it.
 */
#include "tests/support/HoteOuvert.h"

namespace kltest {

CHoteOuvert::CHoteOuvert() : pclBib(std::make_unique<klvm::CBibliothequeKL>()) {
  if (!clHote.bEstPret()) {
    sErreur = clHote.sGetErreur();
  } else if (!pclBib->bEstChargee()) {
    sErreur = pclBib->sGetErreur();
  } else {
    clHote.ServeBibliotheque(pclBib->InfoComposante, pclBib->pQueryProxy);
    stOuverture = clHote.stOuverture(12);
    if (pclBib->Execution(eEXEC_OUVRE, &stOuverture, 0) != 1) sErreur = "the library refused the opening";
  }
}

// Runs before the members are destroyed, so pclBib still exists while the host lets go of it.
CHoteOuvert::~CHoteOuvert() { clHote.RetireBibliotheque(); }

}  // namespace kltest
