// Hash table from text keys to counted objects.
#pragma once
#include "foundation/containers/CHashTableBounce.h"
#include "platform/vm/api/IAddRefRelease.h"

// Text keys (heap copies owned by the table, compared ignoring case and accents) to counted
// objects; the table holds one reference on each non-null object.
class CHashStringToPtr : public CHashTableBounce {
 public:
  CHashStringToPtr();
  ~CHashStringToPtr() override;

  // A later equal key sits in front of the older one and is the one found.
  BOOL bAjoute(const WCHAR* pszCle, IAddRefRelease* pclObjet);
  // The stored key copy when found (*ppclObjet written), null when absent.
  const WCHAR* pCherche(const WCHAR* pszCle, IAddRefRelease** ppclObjet) const;
  void SupprimeTout();

  static int nCompareCles(Mot nCle1, Mot nCle2);
  static uint32_t nHacheCle(Mot nCle);

 private:
  using CHashTableBounce::bAjoute;
};

