// The stand-in host's memory zones: named lists of record numbers that the application (here, a
// test or an example) fills, served to the library as the named object "ZoneMemoire" of an owner.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vm/api/IZoneMemoire.h"

namespace klvm {

class CVMPrincipal;

class CZonesMemoire {
 public:
  void SetZone(const std::u16string& sNom, std::vector<int64_t> aNumeros);
  void RetireZone(const std::u16string& sNom);
  // The numbers of a zone; false when there is none of that name.
  bool bGetZone(const std::u16string& sNom, std::vector<int64_t>* paNumeros) const;
  // The zone's size, -1 when there is none; element n from 1 (false when out of range).
  int nGetTaille(const std::u16string& sNom) const;
  bool bGetElement(const std::u16string& sNom, int nElement, int64_t* pnNumero) const;

 private:
  mutable std::mutex m_verrou;
  std::map<std::u16string, std::vector<int64_t>> m_mapZones;
};

// Makes the zones the "ZoneMemoire" object of the owner (its identity word) for module 9.
void EnregistreZonesMemoire(CVMPrincipal& clPrincipal, uintptr_t nProprietaire, CZonesMemoire& clZones);

}  // namespace klvm
