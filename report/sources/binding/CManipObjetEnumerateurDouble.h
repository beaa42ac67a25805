// How a language value is walked both ways: its own two-way enumerator, its enumerator by
// identifier, or an adaptor over its indexed or keyed collection that walks it the same way.
#pragma once
#include "platform/vm/api/IValeurLangage.h"

class CManipObjetEnumerateurDouble {
 public:
  // The adaptor over a collection: an index, -1 when out of range.
  class CPourCollection final : public IObjetEnumerateurDouble {
   public:
    void Initialise(ICollectionLangage* pclCollection, bool bCle) {
      m_pclCollection = pclCollection;
      m_bCle = bCle;
    }
    // the adaptor lives in its holder
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    IObjetBase* pclGetObjetBase() override { return nullptr; }
    int nPremier(IElementLangage** pp, void* pContexte, CXError* pclErreur) override;
    int nSuivant(IElementLangage** pp, void* pContexte, CXError* pclErreur) override;
    int nDernier(IElementLangage** pp, void* pContexte, CXError* pclErreur) override;
    int nPrecedent(IElementLangage** pp, void* pContexte, CXError* pclErreur) override;
    int nCourant(IElementLangage** pp, void* pContexte, CXError* pclErreur) override;
    ICollectionLangage* pclGetCollection() const { return m_pclCollection; }
    int nGetIndice() const { return m_nIndice; }

   private:
    ICollectionLangage* m_pclCollection = nullptr;  // one reference, the holder's
    bool m_bCle = false;
    int m_nIndice = -1;
  };

  explicit CManipObjetEnumerateurDouble(IValeurLangage* pclValeur);
  ~CManipObjetEnumerateurDouble();
  CManipObjetEnumerateurDouble(const CManipObjetEnumerateurDouble&) = delete;
  CManipObjetEnumerateurDouble& operator=(const CManipObjetEnumerateurDouble&) = delete;

  // The walk to use, or null when the value offers none.
  IObjetEnumerateurDouble* pclGetEnumerateur() const { return m_pclEnumerateur; }

 private:
  IObjetEnumerateurDouble* m_pclEnumerateur = nullptr;
  IObjetEnumerateurDouble* m_pclPropre = nullptr;  // one reference
  CPourCollection m_clCollection;
};
