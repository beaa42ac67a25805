/*
 * Keeps the print library's process-wide state: a recursive lock, the host, the current caller's
 * number and a painter made on first request. PRN_InitialiseProcessus sets the host and lock and
 * may be called again; PRN_LibereObjetsProcessus releases the painter, forgets the host and
 * deletes the lock. No thread may still hold or use the lock by then.
 */
#include "print/job/PRNJob.h"

#include <atomic>

#include "outputs/base/PeintreHote.h"
#include "platform/vm/api/IMainPnt.h"

namespace {

std::atomic<std::recursive_mutex*> s_pcsProcessus{nullptr};
std::atomic<IVMPrincipal*> s_pclVMPrincipal{nullptr};
std::atomic<int> g_nAppelantCourant{0};
IMainPnt* s_pclPeintre = nullptr;  // asked and released on the host's thread

}  // namespace

std::recursive_mutex* PRN_pGetVerrouProcessus() { return s_pcsProcessus.load(); }

void PRN_InitialiseProcessus(IVMPrincipal* pclHote) {
  if (pclHote != nullptr) s_pclVMPrincipal.store(pclHote);
  if (s_pcsProcessus.load() == nullptr) {
    auto* pcs = new std::recursive_mutex();
    std::recursive_mutex* pAttendu = nullptr;
    // Two threads can both find no lock and create one each. The exchange accepts only the first,
    // and the other deletes its own, so one lock is shared.
    if (!s_pcsProcessus.compare_exchange_strong(pAttendu, pcs)) delete pcs;
  }
}

void PRN_LibereObjetsProcessus() {
  if (s_pclPeintre != nullptr) s_pclPeintre->vLibere();
  s_pclPeintre = nullptr;
  // the host whose service it is is forgotten here: a component never ended must not keep it
  PRN_LibereMainIMG();
  s_pclVMPrincipal.store(nullptr);
  delete s_pcsProcessus.exchange(nullptr);
}

BOOL PRN_bGetMainPnt(CXError* pclErreur) {
  if (s_pclPeintre == nullptr) s_pclPeintre = PRN_pclCreePeintre(pclErreur);
  return s_pclPeintre != nullptr;
}

IVMPrincipal* PRN_pGetVMPrincipal() { return s_pclVMPrincipal.load(); }

void PRN_SetAppelantCourant(int nIdAppelant) { g_nAppelantCourant.store(nIdAppelant); }

int PRN_nGetAppelantCourant() { return g_nAppelantCourant.load(); }
