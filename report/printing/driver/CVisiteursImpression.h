// The walks the print driver makes over a report: subscribing every element to the print, and
// re-initialising the elements before the report prints again.
#pragma once

class CEtatExe;

class CVisiteursImpression {
 public:
  static void AbonneImpression(CEtatExe* pclEtat);
  static void ReinitialiseImpression(CEtatExe* pclEtat);
  // Moves the right edge of every block stretched over the page width by dEcart mm.
  static void DeplaceBordsEtires(CEtatExe* pclEtat, double dEcart);
};
