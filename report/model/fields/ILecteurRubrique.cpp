#include "report/model/fields/ILecteurRubrique.h"

#include <atomic>

namespace {
// Constant-initialised; every source made installs the same reader again, from any thread.
std::atomic<ILecteurRubrique*> g_pclLecteur{nullptr};
}  // namespace

ILecteurRubrique* CHAMP_pclGetLecteurRubrique() { return g_pclLecteur.load(std::memory_order_acquire); }
void CHAMP_InstalleLecteurRubrique(ILecteurRubrique* pclLecteur) { g_pclLecteur.store(pclLecteur, std::memory_order_release); }
