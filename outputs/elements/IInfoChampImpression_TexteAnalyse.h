// The text-analysis part of a field's print information. The print engine only asks whether a
// field has one: a block whose field has one is searched by its drawn lines, as a block with a
// text is. The report side implements it.
#pragma once

class IInfoChampImpression;

class IInfoChampImpression_TexteAnalyse {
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
