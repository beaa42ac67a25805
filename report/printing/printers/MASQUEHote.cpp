#include "report/printing/printers/MASQUEHote.h"

#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "foundation/host/OBJGATE.h"
#include "foundation/masks/CMasqueNumerique.h"
#include "platform/vm/api/IObjGate.h"
#include "report/model/calculations/ETATCalcul.h"

void MASQUE_TexteDepassementEtat(CTString& clTexte) {
  // asked for every value shown: a text that holds it already is left as it is
  const WCHAR* psz = ETAT_pszTexteDepassement();
  if (!clTexte.bEgalExact(psz)) clTexte.Set(psz);
}

namespace {

void ImposeSeparateur(int nGenre, WCHAR c) {
  const WCHAR sz[2] = {c, 0};
  MASQUE_SetFormatNumerique(nGenre, sz);
}

// The separators the gateway's regional settings impose, the settings handed back.
void ImposeDepuis(IObjGate* pclPasserelle) {
  if (pclPasserelle == nullptr) return;
  IParametresRegionaux* pcl = pclPasserelle->pclGetParametresRegionaux();
  if (pcl == nullptr) return;
  if (pcl->bImpose(1)) ImposeSeparateur(1, pcl->cSeparateurMilliers());
  if (pcl->bImpose(0)) ImposeSeparateur(0, pcl->cSeparateurDecimal());
  pclPasserelle->RendParametresRegionaux(pcl);
}

}  // namespace

void MASQUE_ImposeSeparateursHote() {
  // a gateway someone holds (a print run holds it throughout) is asked as it is: taking and
  // dropping one more hold would change nothing
  if (g_nObjGate > 0) {
    ImposeDepuis(g_pclObjGate);
    return;
  }
  _CXErrorModule9 clErreur;
  if (!OBJGATE_bAcquiert(g_pclVMPrincipal, &clErreur)) return;
  ImposeDepuis(g_pclObjGate);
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
