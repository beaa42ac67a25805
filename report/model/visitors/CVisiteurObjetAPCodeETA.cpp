/*
 * Turns the three kinds of visit into a single nVisiteElement call, which shows the element's
 * interface to the host's visitor and translates the answer for the walk. The interface reference
 * is held just for the duration of that call.
 */
#include "report/model/visitors/CVisiteurObjetAPCodeETA.h"

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/visitors/IVisiteurHote.h"

int CVisiteurIdentiqueToutElement::nVisiteEtat(CEtatExe* pclEtat, int nContexte) { return nVisiteElement(pclEtat, nContexte); }
int CVisiteurIdentiqueToutElement::nVisiteBloc(CBlocExe* pclBloc, int nContexte) { return nVisiteElement(pclBloc, nContexte); }
int CVisiteurIdentiqueToutElement::nVisiteChamp(CChampExe* pclChamp, int nContexte) { return nVisiteElement(pclChamp, nContexte); }

int CVisiteurObjetAPCodeETA::nVisiteElement(CObjetAPCodeETA* pclElement, int) {
  IObjetAPCodeETA* pclInterface = pclElement->pclGetInterfaceHote();
  const int nReponse = m_pclVisiteur->nVisite(pclInterface);
  if (pclInterface != nullptr) pclInterface->Release();
  // The two numberings differ: the host's 2 means stop, whereas 2 is VISITE_DESCEND in the walk,
  // so the answer cannot be passed through as it is.
  if (nReponse == 1) return VISITE_SAUTE;
  if (nReponse == 2) return VISITE_ARRETE;
  return VISITE_DESCEND;
}
