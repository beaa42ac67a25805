// The report side's maker of the compact forms of its printed fields and blocks, for the held
// commands the print job spills: a field or a block goes whole into its form and comes back as
// a new heap object with the same state and the same counted objects. Other elements stay as
// they are.
#pragma once
#include "print/interface/IFabriqueElementsDebord.h"

class CPrnElement;

class CFabriqueElementsDebord final : public IFabriqueElementsDebord {
 public:
  // The one maker; installing it again changes nothing.
  static CFabriqueElementsDebord& rInstance();
  static void Installe() { PRN_InstalleFabriqueElementsDebord(&rInstance()); }

  size_t nTailleMemoire(IPrnElement* pclElement) override;
  bool bEcrit(IPrnElement* pclElement, CTabOctetsPages& tab) override;
  IPrnElement* pclRelit(const uint8_t* p, size_t nOctets) override;

 private:
  CFabriqueElementsDebord() = default;
  // The element as one of ours, with its kind; null for any other.
  static CPrnElement* pclConnu(IPrnElement* pclElement, uint8_t& nGenre);
};
