// A call context of the host for the job's tests: it counts its holds (the worker gives its
// hold back on its own thread) and keeps the warnings the
// library hands it, when it takes them.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "platform/vm/api/IVM.h"

class CContexteEssai : public IVM {
 public:
  const WCHAR* pszGetInfo(int, int) override { return u""; }
  int nAcquiert() override { return ++m_nTenues; }
  int nLibere() override { return --m_nTenues; }
  int nGetContexteAppel() override { return 0; }
  BOOL bRenvoieResultat(uintptr_t, const void*, uint32_t) override { return FALSE; }
  BOOL bRenvoieValeurPropriete(STContextePropriete*, const void*, uint32_t) override { return FALSE; }
  BOOL bAccepteMessages() override { return m_bAccepte; }
  int nTransmetErreur(uint32_t nId, const WCHAR* pszMessage) override {
    m_tabIds.push_back(nId);
    m_tabMessages.emplace_back(pszMessage != nullptr ? pszMessage : u"");
    return 1;
  }

  std::atomic<int> m_nTenues{0};
  BOOL m_bAccepte = TRUE;
  std::vector<uint32_t> m_tabIds;
  std::vector<std::u16string> m_tabMessages;
};
