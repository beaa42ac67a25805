// The calling code of a test: it answers the host's questions neutrally (no texts, one hold,
// context 0, every result taken). Tests derive from it and answer what they look at.
#pragma once
#include "platform/vm/api/IVM.h"

namespace kltest {

class CVMNeutre : public IVM {
 public:
  const WCHAR* pszGetInfo(int, int) override { return nullptr; }
  int nAcquiert() override { return 1; }
  int nLibere() override { return 1; }
  int nGetContexteAppel() override { return 0; }
  BOOL bRenvoieResultat(uintptr_t, const void*, uint32_t) override { return TRUE; }
  BOOL bRenvoieValeurPropriete(STContextePropriete*, const void*, uint32_t) override { return TRUE; }
};

}  // namespace kltest
