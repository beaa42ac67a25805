// The memory-zone source: reads the records of a data file that a memory zone of the application
// lists (each element a record number), through the host's memory-zone service, always through
// the sorted table: in zone order, or sorted when the report has sort items.
#pragma once
#include "foundation/strings/CTString.h"
#include "report/sources/datafile/CSourceFichier.h"

class IZoneMemoire;

inline constexpr uint32_t ERR_GENRE_FICHIER_SOURCE = 210053;
inline constexpr uint32_t ERR_ZONE_INCONNUE = 210054;

class CSourceZoneMem final : public CSourceFichier {
 public:
  CSourceZoneMem(IEtatSource* pclEtat, IRQContexte* pclContexte);
  ~CSourceZoneMem() override;

  BOOL bLitPremier() override;
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override;
  // Gives the zone service back; the table stays until the source goes.
  void Ferme() override;
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  BOOL bEmpilePosition() override;

  BOOL bConstruitTableZone();
  const WCHAR* pszGetNomZone() const { return m_sZone.pszGetTexte(); }
  void SetNomZone(const WCHAR* pszZone) { m_sZone.Set(pszZone); }

 private:
  // The record number of element m_nEntreeCourante; false with the zone's error copied.
  bool __bNumeroElement(int64_t* pnNumero);
  bool __bChargeElement();
  // The zone's last error when it is one: copied, the print stops. True when there was one.
  bool __bErreurZone();

  CTString m_sZone;
  int32_t m_nNbElements = 0;
  IZoneMemoire* m_pclZones = nullptr;  // one reference
};
