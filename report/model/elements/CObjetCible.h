// The target part of a report element: its IObjetCible interface and the host binding object
// (made on first use, released with the element) with the context word the binding fills. The
// element gives the interface its counting and its generic part.
#pragma once
#include "foundation/host/CLiaisonVM.h"
#include "report/model/elements/IObjetCible.h"

class CObjetCible : public IObjetCible {
 public:
  CLiaisonVM& clGetLiaison() { return m_clLiaison; }
  const CLiaisonVM& clGetLiaison() const { return m_clLiaison; }

 protected:
  ~CObjetCible() = default;

 private:
  CLiaisonVM m_clLiaison;
};
