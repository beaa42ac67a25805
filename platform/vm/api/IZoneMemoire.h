// The host's memory-zone service "ZoneMemoire" (a named object of the report's owner, module 9):
// memory zones are named lists kept by the host whose elements give record numbers of one data
// file. After each call the last error says how it went (level 1: no error).
// The object comes with one reference for its creator; vLibere gives it back.
#pragma once
#include <cstdint>

#include "platform/vm/api/IRQContexte.h"

class IZoneMemoire {
 public:
  static constexpr int MODULE = 9;
  static constexpr int GENRE = 1;
  static constexpr const WCHAR* NOM = u"ZoneMemoire";

  virtual uint32_t vLibere() = 0;
  // Non-zero when the zone exists; it becomes the selected one.
  virtual BOOL bSelectionne(const WCHAR* pszZone) = 0;
  virtual int nGetNbElements(const WCHAR* pszZone) = 0;
  // The value of element n (from 1): a record number.
  virtual BOOL bGetElement(STValeurRQ* pstValeur, const WCHAR* pszZone, int nElement) = 0;
  virtual const STErreurRQ* pclGetDerniereErreur() = 0;

 protected:
  ~IZoneMemoire() = default;
};
