// The walks the print driver makes over a report: what fields it has, subscribing every element
// to the print, and re-initialising the elements before the report prints again.
#pragma once

class CEtatExe;

class CVisiteursImpression {
 public:
  struct STChamps {
    bool bChamp = false;        // the report has a field
    bool bChampSaisie = false;  // one of them is an input field
  };
  static STChamps stChamps(CEtatExe* pclEtat);
  static void AbonneImpression(CEtatExe* pclEtat);
  // Deletes the fields the code copied during the print, undoes the blocks' substitutions, resets
  // every element and makes the report's calculation list again from its fields.
  static void ReinitialiseImpression(CEtatExe* pclEtat);
  // Moves the right edge of every block stretched over the page width by dEcart mm.
  static void DeplaceBordsEtires(CEtatExe* pclEtat, double dEcart);
};
