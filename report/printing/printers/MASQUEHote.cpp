#include "report/printing/printers/MASQUEHote.h"

#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "foundation/host/OBJGATE.h"
#include "foundation/masks/CMasqueNumerique.h"
#include "platform/vm/api/IObjGate.h"
#include "report/model/calculations/ETATCalcul.h"

void MASQUE_TexteDepassementEtat(CTString& clTexte) { clTexte.Set(ETAT_pszTexteDepassement()); }

namespace {

void ImposeSeparateur(int nGenre, WCHAR c) {
  const WCHAR sz[2] = {c, 0};
  MASQUE_SetFormatNumerique(nGenre, sz);
}

}  // namespace

void MASQUE_ImposeSeparateursHote() {
  _CXErrorModule9 clErreur;
  if (!OBJGATE_bAcquiert(g_pclVMPrincipal, &clErreur)) return;
  if (g_pclObjGate != nullptr) {
    IParametresRegionaux* pcl = g_pclObjGate->pclGetParametresRegionaux();
    if (pcl != nullptr) {
      if (pcl->bImpose(1)) ImposeSeparateur(1, pcl->cSeparateurMilliers());
      if (pcl->bImpose(0)) ImposeSeparateur(0, pcl->cSeparateurDecimal());
      g_pclObjGate->RendParametresRegionaux(pcl);
    }
  }
  OBJGATE_Libere();
}

CMasqueNumerique* MASQUE_pclCreeMasqueNumeriqueHote(const WCHAR* pszMasque) {
  CMasqueNumerique* pclMasque = MASQUE_pclCreeMasqueNumerique(pszMasque != nullptr ? pszMasque : u"", &MASQUE_TexteDepassementEtat);
  MASQUE_ImposeSeparateursHote();
  return pclMasque;
}

CPasserelleMasquesTenue::CPasserelleMasquesTenue() {
  _CXErrorModule9 clErreur;
  m_bTenue = OBJGATE_bAcquiert(g_pclVMPrincipal, &clErreur) != FALSE;
}

CPasserelleMasquesTenue::~CPasserelleMasquesTenue() {
  if (m_bTenue) OBJGATE_Libere();
}
