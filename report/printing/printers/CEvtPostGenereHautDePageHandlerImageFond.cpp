/*
 * Answers each page-top event with one nAjouteZoneMoteur call, until Detache() clears the pointer.
 */
#include "report/printing/printers/CEvtPostGenereHautDePageHandlerImageFond.h"

#include "print/interface/IImpression.h"

void CEvtPostGenereHautDePageHandlerImageFond::OnEvenement(CEvtPostGenereHautBasDePageArgs& stArgs) {
  if (stArgs.nType == 0 && m_pclImpression != nullptr) m_pclImpression->nAjouteZoneMoteur(nullptr);
}
