// A report definition as the host hands it over: loaded by a report and saved into the
// compressed container a report saves itself into.
#pragma once
#include <cstdint>
#include <vector>

#include "examples/definition/DefinitionEtat.h"
#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/errors/CXError.h"
#include "report/model/report/CEtatExe.h"

namespace kltest {

// Empty when the definition does not load or the save fails.
inline std::vector<uint8_t> DefinitionCompilee(const def::Etat& e) {
  const std::vector<uint8_t> plat = def::Octets(e);
  CZVBuffer cl;
  cl.Ecrit(plat.data(), static_cast<uint32_t>(plat.size()));
  cl.SeekLecture(0, 0);
  CEtatExe* pclEtat = new CEtatExe;
  _CXErrorModule9 clErreur;
  CSimpleBuffer clSortie;
  const bool bCompile = pclEtat->bCharge(&cl, nullptr, 1252, &clErreur) && pclEtat->bSauveDansBuffer(clSortie);
  pclEtat->Release();
  if (!bCompile) return {};
  const auto* p = static_cast<const uint8_t*>(clSortie.pGetDonnees());
  return std::vector<uint8_t>(p, p + clSortie.nGetTaille());
}

}  // namespace kltest
