/*
 * Turns the page's pixel rectangle into edges in millimetres; a null page keeps the values read
 * before.
 */
#include "report/printing/printers/CVisiteGetFormat.h"

int CVisiteGetFormat::nVisitePage(IPageDocumentHote* pclPage, int /*nSortie*/) {
  if (pclPage == nullptr) return RIEN;
  STRectEntier st{0, 0, 0, 0};
  pclPage->GetRect(&st);
  dHaut = DOC_dMm(st.y);
  dBas = DOC_dMm(st.y + st.nHauteur);
  dGauche = DOC_dMm(st.x);
  dDroite = DOC_dMm(st.x + st.nLargeur);
  return RIEN;
}
