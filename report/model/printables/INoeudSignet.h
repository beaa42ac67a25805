// A bookmark node: queued by the report printer, attached to the next printed element built
// after it. Counted (its first two operations).
#pragma once
#include "foundation/containers/CTTableau.h"
#include "platform/vm/api/IAddRefRelease.h"

class INoeudSignet : public IAddRefRelease {
 protected:
  ~INoeudSignet() = default;
};

// The bookmarks of a printed element; each node carries one reference.
class CTabSignet : public CTTableauPtr_vRelease<INoeudSignet> {
 public:
  CTabSignet() : CTTableauPtr_vRelease<INoeudSignet>(20) {}
  // Empties the list, then takes a reference on each node of the other list, in order.
  void CopieDe(const CTTableauPtr<INoeudSignet>& tabAutre);
};
