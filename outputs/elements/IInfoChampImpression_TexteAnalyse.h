// The text-analysis part of a field's print information. The print engine only asks whether a
// field has one: a block whose field has one is searched by its drawn lines, as a block with a
// text is. The report side implements it.
#pragma once
#include <cstdint>

class IDocumentHote;
class IInfoChampImpression;

// Each operation forwards to the host's analysis of the text; what is shown here is the answer
// without one (colour words: 0 black, 0xFF000000 no colour).
class IInfoChampImpression_TexteAnalyse {
 public:
  virtual int nGetVersion() { return 1; }
  virtual int nAppelleAnalyse1(int /*a*/, int /*b*/) { return 0; }
  virtual int nAppelleAnalyse2(int /*a*/, int /*b*/) { return 0; }
  virtual int nAppelleAnalyse3(int /*a*/, int /*b*/) { return 0; }
  virtual void GetAnalyse4(uint32_t* pnMot, int /*b*/) { *pnMot = 0; }
  virtual void GetAnalyse5(uint32_t* pnMot, int /*b*/) { *pnMot = 0; }
  virtual void GetAnalyse6(uint32_t* pnMot, int /*b*/) { *pnMot = 0xFF000000u; }
  // The document with one reference for the caller, or null.
  virtual IDocumentHote* pclGetDocument() { return nullptr; }
  virtual int nGetMot3() { return 0; }
  virtual int nGetMot4() { return 0; }

 protected:
  ~IInfoChampImpression_TexteAnalyse() = default;
};

// The print information objects that have a text-analysis part give it through this.
class IInfoChampImpressionTexteAnalyse {
 public:
  // The text-analysis part, lent (it lives as long as its information), or null.
  virtual IInfoChampImpression_TexteAnalyse* pclGetTexteAnalyse() = 0;

 protected:
  ~IInfoChampImpressionTexteAnalyse() = default;
};

// The text-analysis part of a print information object (lent), or null when it has none.
IInfoChampImpression_TexteAnalyse* PRN_pclGetTexteAnalyse(IInfoChampImpression* pclInfo);
