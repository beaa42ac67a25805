// The facade of a report object: two words, its table and its owner.
#pragma once
#include "report/model/objects/IObjetAPCodeETA.h"

class CIObjetAPCodeETA final : public IObjetAPCodeETA {
 public:
  explicit CIObjetAPCodeETA(CObjetAPCodeETA* pclProprietaire) : m_pclProprietaire(pclProprietaire) {}
  ~CIObjetAPCodeETA() override = default;

  void Detruit() override { delete this; }
  uint32_t AddRef() override;
  uint32_t Release() override;
  CObjetAPCodeETA* pclGetObjet() override { return m_pclProprietaire; }
  const WCHAR* pszGetNom() override;
  void SetNom(const WCHAR* pszNom) override;
  uint64_t nGetIdCode() override;
  void NouvelIdCode() override;
  BOOL bSetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) override;
  int nGetTypeElement() override;

 private:
  CObjetAPCodeETA* m_pclProprietaire;
};
