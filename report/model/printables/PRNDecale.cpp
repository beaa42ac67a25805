/*
 * Makes room on a printed page when an element grows: the container's bottom goes down, what
 * starts below the element moves down, and the element's own bottom grows last. Positions increase
 * downwards, and changes are made by reading a rectangle, altering it and setting it back, except
 * for a CPrnElement container.
 */
#include "report/model/printables/PRNDecale.h"

#include "report/model/printables/CPrnElement.h"

namespace {

// The container's own bottom moves without telling its information.
void AgranditConteneur(IPrnElement* pclConteneur, double dDelta) {
  if (auto* pcl = dynamic_cast<CPrnElement*>(pclConteneur)) {
    pcl->AgranditBas(dDelta);
  } else {
    PRN_AgranditBas(pclConteneur, dDelta);
  }
}

}  // namespace

bool PRN_bEstAuDessus(IPrnElement* pclElement, IPrnElement* pclAutre) {
  // With a bottom at 50.0, a top at 49.5 counts as below (50.1 >= 50.0) and a top at 49.3 does not
  // (49.9).
  return pclAutre->dGetHaut() + PRN_TOLERANCE_DECALAGE >= PRN_dBas(pclElement);
}

bool PRN_bChevauchement(IPrnElement* pclA, IPrnElement* pclB) {
  const double a0 = pclA->dGetHaut(), a1 = PRN_dBas(pclA);
  const double b0 = pclB->dGetHaut(), b1 = PRN_dBas(pclB);
  // The cases are b's top inside a, b's bottom inside a, and a's top inside b, which catches a b
  // that encloses a. For a from 10 to 20, b from 19 to 30 overlaps (19.6 <= 20) but b from 19.5 to
  // 30 does not (20.1).
  return (b0 >= a0 && b0 + PRN_TOLERANCE_DECALAGE <= a1) || (b1 >= a0 + PRN_TOLERANCE_DECALAGE && b1 <= a1) ||
         (a0 >= b0 && a0 + PRN_TOLERANCE_DECALAGE <= b1);
}

bool PRN_bElementEnDessous(IPrnElement* pclA, IPrnElement* pclB, CTabPrnElements* pclListe) {
  if (pclListe != nullptr) {
    const double dBasA = PRN_dBas(pclA);
    for (int i = 0; i < pclListe->nGetNombre(); ++i) {
      IPrnElement* x = (*pclListe)[i];
      if (x != nullptr && x->dGetHaut() + PRN_TOLERANCE_DECALAGE >= dBasA && PRN_bChevauchement(pclB, x)) return false;
    }
  }
  // With nothing in between, the answer is whether the two vertical spans overlap.
  return PRN_bChevauchement(pclA, pclB);
}

void PRN_DecaleElement(IPrnElement* pclElement, double dDelta) {
  CRectBloc rect;
  pclElement->GetRect(&rect);
  rect.dHaut += dDelta;
  rect.dBas += dDelta;
  pclElement->SetRect(&rect);
}

void PRN_DecaleElementsDessous(IPrnElement* pclElement, IPrnElement* pclConteneur, double dDelta) {
  if (pclConteneur != nullptr) {
    AgranditConteneur(pclConteneur, dDelta);
    CTabPrnElements* pclEnfants = pclConteneur->pclGetListeElementsSiExiste();
    for (int i = 0; pclEnfants != nullptr && i < pclEnfants->nGetNombre(); ++i) {
      IPrnElement* x = (*pclEnfants)[i];
      if (x == nullptr || x == pclElement || !PRN_bEstAuDessus(pclElement, x)) continue;
      // a type-38 element's type-36 partner from the same report field stays where it is
      if (pclElement->nGetType() == CPrnElement::eCHAMP_38 && x->nGetType() == CPrnElement::eCHAMP_36 &&
          x->pclGetObjetSource() == pclElement->pclGetObjetSource()) {
        continue;
      }
      PRN_DecaleElement(x, dDelta);
    }
  }
  // Grown last because the loop compares with the old bottom: with a bottom at 50 and a delta of
  // 10, a child at 52 moves to 62, but against a bottom of 60 it would have stayed.
  PRN_AgranditBas(pclElement, dDelta);
}

void PRN_DecaleElementsSousPosition(IPrnElement* pclElement, IPrnElement* pclConteneur, CTabPrnElements* pclListe,
                                    double dDelta) {
  if (pclConteneur != nullptr) AgranditConteneur(pclConteneur, dDelta);
  const double dBasElement = PRN_dBas(pclElement);
  for (int i = 0; pclListe != nullptr && i < pclListe->nGetNombre(); ++i) {
    IPrnElement* x = (*pclListe)[i];
    // The element is skipped by address, since one no taller than 0.6 mm would pass its own test
    // and move.
    if (x != nullptr && x != pclElement && x->dGetHaut() + PRN_TOLERANCE_DECALAGE >= dBasElement) PRN_DecaleElement(x, dDelta);
  }
  PRN_AgranditBas(pclElement, dDelta);
}

double PRN_dBas(IPrnElement* pclElement) {
  CRectBloc rect;
  pclElement->GetRect(&rect);
  return rect.dBas;
}

void PRN_AgranditBas(IPrnElement* pclElement, double dDelta) {
  CRectBloc rect;
  pclElement->GetRect(&rect);
  rect.dBas += dDelta;
  pclElement->SetRect(&rect);
}
