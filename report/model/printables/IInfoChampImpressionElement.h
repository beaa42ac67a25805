// What a printed element asks of its print information beyond the common interface: its inner
// rectangle, a copy of its own for another element, its image indicator, the object of its
// predefined part, its indentation pair and whether it has a signature part. Report printing's
// print information objects implement it; one that does not answers neutrally (never cloned, no
// indentation, nothing predefined).
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"
#include "outputs/elements/CRectBloc.h"

class CFormeEcrite;
class CFormeLue;
class IInfoChampImpression;
class IPrnElement;

class IInfoChampImpressionElement {
 public:
  virtual void SetRectInterieur(const CRectBloc& rect, int nOption) = 0;
  // A new information for the element, with one reference; null when it cannot be made.
  virtual IInfoChampImpression* pclClonePour(IPrnElement* pclElement) = 0;
  virtual BOOL bIndicateurImage() = 0;
  // The object of the predefined part (the first page of a page-total field's report); 0 when
  // the information has no predefined part or it holds nothing.
  virtual intptr_t nGetObjetPredefini() = 0;
  // The indentation pair in thousandths of a millimetre, when the information gives one.
  virtual BOOL bGetRetrait(int32_t* pnRetrait1, int32_t* pnRetrait2) = 0;
  virtual BOOL bASignature() = 0;
  // The element is going: an information that outlives it (a page object may draw it later)
  // no longer reads it.
  virtual void OublieElement(IPrnElement* /*pclElement*/) {}
  // Whether the information may follow its element into a copy made again from the element's
  // compact form (a held command read back); false for a kind with more of the element in it.
  virtual BOOL bSuitElement() { return 0; }
  // The copy the information describes from now on, after it was told its element went.
  virtual void RelieElement(IPrnElement* /*pclElement*/) {}
  // Whether the information has a form that the installed reader makes again, so that the
  // information of a held element need not stay in memory with it: false for a kind or a state
  // the form does not keep. EcritForme appends it.
  virtual bool bAForme() { return false; }
  virtual void EcritForme(CFormeEcrite& /*clForme*/) {}

 protected:
  ~IInfoChampImpressionElement() = default;
};

// The side of the information, or null.
IInfoChampImpressionElement* PRN_pclGetInfoElement(IInfoChampImpression* pclInfo);
// Whether a printed element's information must outlive the element's detachment: an input or
// signature part, something to draw among the background, content, frame and image parts, an
// indentation pair or a predefined object.
BOOL PRN_bInfoEncoreUtile(IInfoChampImpression* pclInfo, IInfoChampImpressionElement* pclElement);

// The reader of the forms EcritForme writes: a new information with one reference, or null when
// the bytes are not a whole form. Report printing installs it.
using PFNRelitFormeInfo = IInfoChampImpression* (*)(CFormeLue& clForme);
void PRN_InstalleLecteurFormeInfo(PFNRelitFormeInfo pfnLecteur);
// The information's part of a printed element's compact form: the information's own form when it
// has one and a reader is installed, else its pointer with a reference the form holds.
void PRN_EcritFormeInfo(IInfoChampImpression* pclInfo, IInfoChampImpressionElement* pclCote, CFormeEcrite& clForme);
// The information of that part with one reference (null for none); false when the bytes are not
// a whole part.
bool PRN_bLitFormeInfo(CFormeLue& clForme, IInfoChampImpression*& pclInfo);
