// Moving the elements of a printed block when one of them grows. Rectangles are read and
// written through the element interface; 0.6 mm of overlap is allowed throughout.
#pragma once
#include "outputs/elements/IPrnElement.h"

inline constexpr double PRN_TOLERANCE_DECALAGE = 0.6;

// The element's bottom, and the bottom moved by a delta.
double PRN_dBas(IPrnElement* pclElement);
void PRN_AgranditBas(IPrnElement* pclElement, double dDelta);

// Whether the other element starts at or below the element's bottom.
bool PRN_bEstAuDessus(IPrnElement* pclElement, IPrnElement* pclAutre);
// Whether the two overlap vertically by more than the tolerance.
bool PRN_bChevauchement(IPrnElement* pclA, IPrnElement* pclB);
// Whether b lies under a, unless an element of the list below a overlaps b first.
bool PRN_bElementEnDessous(IPrnElement* pclA, IPrnElement* pclB, CTabPrnElements* pclListe);
void PRN_DecaleElement(IPrnElement* pclElement, double dDelta);
// The container grows by the delta and its children below the element move down with it (the
// type-36 partner of a type-38 element stays); then the element's bottom grows.
void PRN_DecaleElementsDessous(IPrnElement* pclElement, IPrnElement* pclConteneur, double dDelta);
// The same over a given list: the container grows, the elements of the list below the element
// move, the element's bottom grows.
void PRN_DecaleElementsSousPosition(IPrnElement* pclElement, IPrnElement* pclConteneur, CTabPrnElements* pclListe,
                                    double dDelta);
