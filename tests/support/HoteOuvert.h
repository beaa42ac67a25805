// The stand-in host with the real shared library loaded and its command channel opened (open
// record of version 12), as a test drives them from inside its own process.
#pragma once
#include <memory>
#include <string>

#include "platform/vm/api/CanalExecution.h"
#include "platform/vm/lib/CBibliothequeKL.h"
#include "platform/vm/lib/CHoteVM.h"

namespace kltest {

struct CHoteOuvert {
  // The library serves its modules' proxies to the host while it is loaded.
  CHoteOuvert();
  ~CHoteOuvert();
  // Empty when the host, the library and the opening all went through.
  std::string sErreur;
  klvm::CHoteVM clHote;
  STOuvertureExecution stOuverture{};  // the record stays the library's to read while it is open
  std::unique_ptr<klvm::CBibliothequeKL> pclBib;
};

}  // namespace kltest
