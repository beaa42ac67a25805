// What the report model's tests share: loading a report from fixture bytes, and a readable
// picture of a loaded tree to compare trees read from different versions.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "report/model/report/CEtatExe.h"
#include "examples/definition/DefinitionEtat.h"

namespace essai {

// Releases the report at the end of the scope.
struct EtatTenu {
  CEtatExe* pcl = nullptr;
  EtatTenu() = default;
  explicit EtatTenu(CEtatExe* p) : pcl(p) {}
  EtatTenu(const EtatTenu&) = delete;
  EtatTenu& operator=(const EtatTenu&) = delete;
  EtatTenu(EtatTenu&& o) noexcept : pcl(o.pcl) { o.pcl = nullptr; }
  EtatTenu& operator=(EtatTenu&& o) noexcept {
    std::swap(pcl, o.pcl);
    return *this;
  }
  ~EtatTenu() {
    if (pcl != nullptr) pcl->Release();
  }
  CEtatExe* operator->() const { return pcl; }
};

// Loads the bytes into a new report, its texts in the code page given; the report is null when
// the load failed (the error holds the reason).
EtatTenu Charge(const std::vector<uint8_t>& octets, CXError& clErreur, bool bSansVM = false, uint32_t nPageDeCode = 1252);
inline EtatTenu Charge(const def::Etat& e, CXError& clErreur) { return Charge(def::Octets(e), clErreur); }

// The loaded tree as text: every member the definition gives, block by block and field by field.
std::string Arbre(CEtatExe& clEtat);

// The bytes the report writes back.
std::vector<uint8_t> Ecrit(CEtatExe& clEtat);

// A small report of every common kind of block and field, written at version v.
def::Etat EtatCommun(uint16_t v);

}  // namespace essai
