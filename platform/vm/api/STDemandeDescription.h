// The request by which the library asks the host for a compiled report definition, by name
// or by file path. Words that hold pointers are pointer-sized; the others keep their width.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/win/WinTypes.h"

// Receives the definition's bytes.
class IRecepteurDescription {
 public:
  virtual BOOL bEcrit(const void* pOctets, uint32_t nOctets) = 0;

 protected:
  ~IRecepteurDescription() = default;
};

inline constexpr uint32_t DESCRIPTION_TAILLE_DEMANDE = 92;
// Characters of the buffer that receives the path where the definition was found, its NUL
// included: the host never writes more.
inline constexpr size_t DESCRIPTION_TAILLE_CHEMIN = 261;
// The host's answer when it knows no definition of that name.
inline constexpr uint32_t DESCRIPTION_ERREUR_INTROUVABLE = 1025;

struct STDemandeDescription {
  uint32_t nTaille = DESCRIPTION_TAILLE_DEMANDE;
  const WCHAR* pszNom = nullptr;     // null when asked by path
  const WCHAR* pszChemin = nullptr;  // null on the first request
  uint32_t nModeChargement = 3;
  IRecepteurDescription* pclRecepteur = nullptr;
  uint32_t nMot20 = 0;
  uint32_t nService101 = 0;
  uintptr_t* pnMotHote2 = nullptr;  // out: the execution context's word
  WCHAR* pszCheminTrouve = nullptr;  // out: DESCRIPTION_TAILLE_CHEMIN characters
  uintptr_t* pnMotHote1 = nullptr;  // out: the database context's word
  uint32_t anMots40[3] = {};
  uint32_t nGenre = 0;             // out: kind of description
  uint32_t bIgnoreChemin = 0;      // out: 1 when the returned path is to be ignored
  uint32_t anMots60[3] = {};
  uint32_t nService101Bis = 0;
};
