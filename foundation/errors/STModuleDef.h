// The module record passed to every raise: the module's error definitions, its identity and
// its message reader.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

struct STRequeteRessource;

// One row of a module's error definitions.
struct STErreurDef {
  uint32_t nIdErreur;
  uint32_t nIdMessage;
  uint32_t nCodePublic;
  uint32_t nNiveau;  // 1 no error, 2 warning, 3 error, 65537 information
};

using PFNCHERCHERESSOURCE = BOOL (*)(STRequeteRessource* pRequete);
using PFNPOINTENTREE = void (*)();

struct STModuleDef {
  const STErreurDef* pErreurs;
  uint32_t nNombreErreurs;
  uint32_t nModule;
  const WCHAR* pszFichier;
  const WCHAR* pszVersion;
  PFNCHERCHERESSOURCE pfnChercheRessource;
  // The module's entry points, in the host's order; nothing in this library calls them
  // through the record, and the runtime foundation leaves them to the host interface.
  PFNPOINTENTREE pfnExternalInitLibrary;
  PFNPOINTENTREE pfnExternalTermLibrary;
  uintptr_t nMot1;
  PFNPOINTENTREE pfnQueryProxy;
  uintptr_t nMotNul;
  PFNPOINTENTREE pfnInfoComposante;
  PFNPOINTENTREE pfnExecution;
  uintptr_t tabReserve[3];
};

inline constexpr uint32_t ERR_NIVEAU_AUCUNE = 1;
inline constexpr uint32_t ERR_NIVEAU_AVERTISSEMENT = 2;
inline constexpr uint32_t ERR_NIVEAU_ERREUR = 3;
inline constexpr uint32_t ERR_NIVEAU_INFORMATION = 0x10001;
inline constexpr uint32_t ERR_MODULE_IMPRESSION = 9;
inline constexpr uint32_t ERR_NOMBRE_DEFINITIONS = 150;

// This library's error definitions and module record (module 9).
extern const STErreurDef gstErrorDef[ERR_NOMBRE_DEFINITIONS];
extern const STModuleDef gstModuleDef;
