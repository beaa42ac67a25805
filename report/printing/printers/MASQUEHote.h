// The numeric masks of report fields and input fields: the runtime's numeric mask, showing the
// report model's overflow text, after the host's own number separators have been imposed.
#pragma once
#include "platform/win/WinTypes.h"

class CMasqueNumerique;
class CTString;

// The text report masks show for a number that does not fit.
void MASQUE_TexteDepassementEtat(CTString& clTexte);

// A new mask for the text (the caller deletes it), or null when none can be made.
CMasqueNumerique* MASQUE_pclCreeMasqueNumeriqueHote(const WCHAR* pszMasque);
// The separators the host's settings impose, for the masks in use and every later one: what
// MASQUE_pclCreeMasqueNumeriqueHote does after making its mask, for a mask kept from before.
void MASQUE_ImposeSeparateursHote();

// Holds the host's gateway for a scope such as a print run, so that the masks made meanwhile read
// the host's separators without making and registering a gateway each (the host keeps every
// registration until it ends). Nothing is held when the host has no gateway.
class CPasserelleMasquesTenue {
 public:
  CPasserelleMasquesTenue();
  ~CPasserelleMasquesTenue();
  CPasserelleMasquesTenue(const CPasserelleMasquesTenue&) = delete;
  CPasserelleMasquesTenue& operator=(const CPasserelleMasquesTenue&) = delete;

 private:
  bool m_bTenue;
};
