// The host's image service "MainIMG" (kind 1, module 25; asked as a proxy with interface version
// 2 or below). The print side asks for it once and keeps it until the print component ends; the
// value it answers goes to the export outputs with their page options. The proxy comes with one
// reference for the library; vLibere gives it back.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class IMainIMG {
 public:
  static constexpr int GENRE = 1;
  static constexpr int MODULE = 25;
  static constexpr uint32_t VERSION = 2;
  static constexpr const WCHAR* CLASSE = u"MainIMG";

  virtual uintptr_t nGetValeur() = 0;
  virtual void vLibere() = 0;

 protected:
  ~IMainIMG() = default;
};
