/*
 * Reaches the host's drawing targets and makes images and surfaces through a short-lived main
 * painter. Drawing calls go from the record to its painter, then to the drawing object and its
 * target, and the references taken on the way are given back before returning. Surface creation
 * passes through ExecTreadUI_.
 */
#include "foundation/host/PNT.h"

#include "foundation/host/ExecTreadUI.h"
#include "foundation/host/HostServices.h"
#include "foundation/host/STParamDessinPnt.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IPeintreHote.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/IVMPrincipal.h"

namespace {

// Runs f on the target of the painter's drawing object; 0 when there is none.
template <typename F>
BOOL bSurCible(IPeintreHote* pclPeintre, F f) {
  if (pclPeintre == nullptr) return FALSE;
  IDessinHote* pclDessin = pclPeintre->pclGetDessin();
  if (pclDessin == nullptr) return FALSE;
  ICibleDessinHote* pclCible = pclDessin->pclGetCible();
  const BOOL bResultat = pclCible != nullptr ? f(*pclCible) : FALSE;
  // Released only after f has run, since the target was obtained from this drawing object.
  pclDessin->Release();
  return bResultat;
}

template <typename F>
BOOL bSurPeintreDuParametre(STParamDessinPnt* pstParam, F f) {
  IPeintreHote* pclPeintre = PNT_pclGetPeintre(pstParam, nullptr);
  if (pclPeintre == nullptr) return FALSE;
  const BOOL bResultat = bSurCible(pclPeintre, f);
  pclPeintre->Release();
  return bResultat;
}

}  // namespace

IMainPnt* PNT_pclCreePeintre(CXError* pclErreur) {
  if (g_pclVMPrincipal == nullptr) return nullptr;
  return static_cast<IMainPnt*>(
      g_pclVMPrincipal->pclCreeObjetModule(IMainPnt::GENRE, IMainPnt::MODULE, IMainPnt::CLASSE, pclErreur));
}

IPeintreHote* PNT_pclGetPeintre(STParamDessinPnt* pstParam, CXError* pclErreur) {
  if (pstParam == nullptr) return nullptr;
  // The painter given by value wins over the counted one when both are set.
  IPeintreHote* pclPeintre = pstParam->m_pclPeintre != nullptr ? pstParam->m_pclPeintre : pstParam->m_pclInterface;
  if (pclPeintre != nullptr) {
    // Adds a reference even to the painter given by value, so callers release the answer in either
    // case.
    pclPeintre->AddRef();
    return pclPeintre;
  }
  // the host is asked for its painter all the same, so that it is ready for the caller's next steps
  if (IMainPnt* pclMain = PNT_pclCreePeintre(pclErreur)) pclMain->vLibere();
  pstParam->m_pclInterface = nullptr;
  return nullptr;
}

BOOL PNT_bDessine(STParamDessinPnt* pstParam) {
  return bSurPeintreDuParametre(pstParam, [](ICibleDessinHote& cl) { return cl.bDebut(0, 0, 0); });
}

BOOL PNT_bDessineEx(STParamDessinPnt* pstParam) {
  return bSurPeintreDuParametre(pstParam, [](ICibleDessinHote& cl) { return cl.bFin(0, 0, 0); });
}

void PNT_DessineN(IPeintreHote* pclPeintre, int n) {
  STParamDessinPnt stParam;
  // The record does not count this painter, so the caller's reference must last for the whole
  // loop.
  stParam.InitValeur(pclPeintre);
  for (int i = 0; i < n; ++i) PNT_bDessine(&stParam);
  stParam.Libere();
}

int PNT_nCompteElements(IPeintreHote* pclPeintre) {
  // Stays 0 when there is no painter, drawing object or target. With three drawings pending, the
  // answer is 3 if each finishes, but 1 if the second fails.
  int n = 0;
  bSurCible(pclPeintre, [&n](ICibleDessinHote& cl) {
    // a target that cannot finish a pending drawing would keep answering that one is left
    while (cl.bEncore() && cl.bFin(0, 0, 0)) ++n;
    return TRUE;
  });
  return n;
}

IImageHote* PNT_pCreeImage(int a, CXError* pclErreur, int b) {
  IMainPnt* pclPeintre = PNT_pclCreePeintre(pclErreur);
  if (pclPeintre == nullptr) return nullptr;
  IImageHote* pclImage = pclPeintre->pCreeImage(a, b, 0);
  pclPeintre->vLibere();
  return pclImage;
}

ISurfaceHote* PNT_nExecuteThreadUI(int nGenre, CXError* pclErreur, int32_t nLargeur, int32_t nHauteur) {
  IMainPnt* pclPeintre = PNT_pclCreePeintre(pclErreur);
  if (pclPeintre == nullptr) return nullptr;
  // Must start at null, because ExecTreadUI_ releases whatever surface it replaces; it stays null
  // when the wait runs out.
  ISurfaceHote* pclSurface = nullptr;
  ExecTreadUI_(&pclSurface, pclPeintre, nGenre, &nLargeur, &nHauteur);
  // Possible even after a timeout: the posted work holds its own reference on the painter.
  pclPeintre->vLibere();
  return pclSurface;
}
