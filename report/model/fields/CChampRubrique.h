// A data-item field: shows the value of an item of the report's source. For a hierarchical
// item (a tree column) it also holds the two symbols drawn in front of each level: the
// first for a closed level, the second for an open one.
#pragma once
#include "report/model/fields/CChampAvecLiaison.h"

class CKLMemoImage;

class CChampRubrique : public CChampAvecLiaison {
 public:
  using CChampAvecLiaison::CChampAvecLiaison;
  ~CChampRubrique() override;

  // Properties 99 (first symbol) and 100 (second symbol): refused for a field that is not a
  // hierarchical item.
  BOOL bSetProp99(CAny* pclValeur, CXError* pclErreur) override { return __bSetSymbole(0, pclValeur, pclErreur); }
  BOOL bGetProp99(CAny* pclValeur, CXError* pclErreur) override { return __bGetSymbole(0, pclValeur, pclErreur); }
  BOOL bSetProp100(CAny* pclValeur, CXError* pclErreur) override { return __bSetSymbole(1, pclValeur, pclErreur); }
  BOOL bGetProp100(CAny* pclValeur, CXError* pclErreur) override { return __bGetSymbole(1, pclValeur, pclErreur); }
  // The value back to the empty text (text and date value types) or to the integer 0.
  void ReinitialisePourImpression() override;

  // The symbol with a reference for the caller; null when none.
  CKLMemoImage* pclGetSymboleHierarchieInactif() const { return __pclAvecReference(m_apclSymboles[0]); }
  CKLMemoImage* pclGetSymboleHierarchieActif() const { return __pclAvecReference(m_apclSymboles[1]); }

  // A new image with one reference made from the value: an image memo is itself (one more
  // reference); a text of more than 260 bytes (with its terminator) or a binary value is the
  // image's content, a shorter text its file name; a host image object gives its image source.
  // Null for a NULL value, a host object without an image source, and any other value.
  static CKLMemoImage* pclCreeMemoImage(CAny* pclValeur);

 private:
  static CKLMemoImage* __pclAvecReference(CKLMemoImage* pclImage);
  BOOL __bSetSymbole(int i, CAny* pclValeur, CXError* pclErreur);
  BOOL __bGetSymbole(int i, CAny* pclValeur, CXError* pclErreur);

  CKLMemoImage* m_apclSymboles[2] = {nullptr, nullptr};
};
