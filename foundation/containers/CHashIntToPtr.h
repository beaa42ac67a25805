// Hash table from integer keys to counted objects.
#pragma once
#include <mutex>

#include "foundation/containers/CHashTableBounce.h"
#include "platform/vm/api/IAddRefRelease.h"

class CHashIntToPtrBase : public CHashTableBounce {
 public:
  CHashIntToPtrBase();
  ~CHashIntToPtrBase() override = default;
};

// Integer keys to counted objects; the table holds one reference on each object.
class CHashIntToPtr : public CHashIntToPtrBase {
 public:
  CHashIntToPtr() = default;
  ~CHashIntToPtr() override;

  BOOL bAjouteObjet(int nCle, IAddRefRelease* pclObjet);
  BOOL bSupprimeObjet(int nCle);
  // The stored key when found (*ppclObjet written), -1 when absent.
  int nCherche(int nCle, IAddRefRelease** ppclObjet) const;
  void LibereTout();

  // for owners that share the table between threads
  std::recursive_mutex& GetSectionCritique() { return m_csTable; }

 private:
  std::recursive_mutex m_csTable;
};

