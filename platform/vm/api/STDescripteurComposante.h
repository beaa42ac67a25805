// The component descriptor: how a library tells the host its language functions, constants,
// properties and types. The host reads these records in place (through InfoComposante), so
// both sides include this one definition. Words that hold pointers are pointer-sized; every
// other field keeps its 32-bit width and its order.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/vm/api/STContexteAppel.h"
#include "platform/win/WinTypes.h"

class IKLLibrary;

// --- type codes -------------------------------------------------------------------------------
// bits 0-7 the base type; bit 15 a host flag that does not change how a value travels; bits 16-23
// for object types the 1-based position of the host type in ppszTypesExternes.
enum eCODETYPE : uint32_t {
  CODETYPE_AUCUN = 0,
  CODETYPE_BOOLEEN = 1,
  CODETYPE_ENTIER = 8,
  CODETYPE_REEL = 12,
  CODETYPE_PAIRE_14 = 14,
  CODETYPE_TEXTE_A = 18,
  CODETYPE_CHAINE_A = 19,
  CODETYPE_DATE = 24,
  CODETYPE_BUFFER = 28,
  CODETYPE_MEMO_IMAGE = 30,
  CODETYPE_VALEUR = 31,
  CODETYPE_OBJET_38 = 38,
  CODETYPE_OBJET_57 = 57,
  CODETYPE_OBJET_63 = 63,
  CODETYPE_POLICE = 65,
  CODETYPE_OBJET_69 = 69,
  CODETYPE_OBJET = 111,
  CODETYPE_OBJET_115 = 115,
  CODETYPE_CHAINE_W = 121,
  CODETYPE_TEXTE_W = 122,
  CODETYPE_OBJET_124 = 124,
  CODETYPE_TEXTE_127 = 127,
  CODETYPE_CHAINE_130 = 130,
  CODETYPE_TEXTE_131 = 131,
  CODETYPE_OBJET_133 = 133,
  CODETYPE_MOT_140 = 140,
};
inline constexpr uint32_t CODETYPE_DRAPEAU_HOTE = 0x8000;

constexpr uint32_t CODETYPE_nBase(uint32_t nCode) { return nCode & 0xFF; }
// 0 when the code names no host type
constexpr uint32_t CODETYPE_nTypeExterne(uint32_t nCode) { return (nCode >> 16) & 0xFF; }
// The code as values travel: without the host flag.
constexpr uint32_t CODETYPE_nSansDrapeau(uint32_t nCode) { return nCode & ~CODETYPE_DRAPEAU_HOTE; }

// --- entry points named by the records --------------------------------------------------------
// An entry stub: the call context, the component object, the argument block (entry i points to
// the value of listed parameter i). Answers a status word.
using PFN_STUB = uint32_t (*)(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments);
using PFN_CREECOMPOSANTE = IKLLibrary* (*)();

// Members and methods of a language type the component defines.
using PFN_LITMEMBRE = void (*)(void* pValeur, STContextePropriete* pstContexte);
using PFN_ECRITMEMBRE = void (*)(void* pValeur, void* const* ppArguments, uintptr_t nMot1, uintptr_t nMot2);
using PFN_COPIETYPE = void (*)(void* pDestination, const void* pSource, void* pContexte, uintptr_t nMot);
using PFN_SETTYPE = void (*)(void* hType);
using PFN_METHODETYPE = void* (*)(uintptr_t nMot, void* pContexte, uintptr_t nMot2);
using PFN_OPERATIONTYPE = void (*)(void* pValeur, void* pContexte, uintptr_t nMot2);
using PFN_RESERVETYPE = uint32_t (*)();

// --- records ----------------------------------------------------------------------------------
// One syntax of a function.
struct STSyntaxeDesc {
  PFN_STUB pfnStub;  // null when the syntax cannot be called
  uint32_t nReserve1;
  uint32_t nReserve2;
  uint32_t nReserve3;
  const uint32_t* pTypes;  // result code, one code per listed parameter, then 0
  uint32_t nNbParametres;  // bits 0-6 listed parameters; SYNTAXE_ARGUMENTS_EN_PLUS
};
inline constexpr uint32_t SYNTAXE_ARGUMENTS_EN_PLUS = 0x80;  // further arguments may follow
inline constexpr uint32_t SYNTAXE_NB_PARAMETRES = 0x7F;

// A function and its syntaxes.
struct STFonctionDesc {
  uint32_t nId;  // 1 .. nNbFonctions
  uint32_t nReserve1;
  uint32_t nReserve2;
  uint32_t nReserve3;
  uint32_t dwOptions;
  uint32_t dwAttributs;  // 0x81
  uint32_t dwIdentite;   // syntaxes << 24 | module << 16 | function index
  const STSyntaxeDesc* pSyntaxes;
};

constexpr uint32_t FONCTION_nIdentite(uint32_t nSyntaxes, uint32_t nModule, uint32_t nIndex) {
  return (nSyntaxes << 24) | ((nModule & 0xFF) << 16) | (nIndex & 0xFFFF);
}
constexpr uint32_t FONCTION_nNbSyntaxes(uint32_t dwIdentite) { return dwIdentite >> 24; }

struct STConstanteDesc {
  uint32_t nId;  // continues after the functions
  uint32_t nCleNom;
  uint32_t nReserve1;
  uint32_t nReserve2;
  uint32_t dwOptions;
  uint32_t dwAttributs;  // 0x81
  int32_t nValeur;
  uint32_t dwTypeModule;  // module in bits 0-7, value type in bits 8-15
};
static_assert(sizeof(STConstanteDesc) == 32);

struct STProprieteDesc {
  uint32_t nId;  // continues after the constants
  uint32_t nReserve1;
  uint32_t nReserve2;
  uint32_t nReserve3;
  uint32_t dwOptions;
  uint32_t dwAttributs;  // 0x80
  uint32_t nType;
  uint32_t dwIdentite;  // module << 16 | property index
};
static_assert(sizeof(STProprieteDesc) == 32);

// The creation method of a defined type: laid out as a syntax record, with its own entry.
struct STMethodeDesc {
  PFN_METHODETYPE pfnMethode;
  uint32_t nReserve1;
  uint32_t nReserve2;
  uint32_t nReserve3;
  const uint32_t* pTypes;
  uint32_t nNbParametres;
};
static_assert(sizeof(STMethodeDesc) == sizeof(STSyntaxeDesc) &&
              offsetof(STMethodeDesc, pTypes) == offsetof(STSyntaxeDesc, pTypes));

struct STMembreDesc {
  uint32_t nId;
  uint32_t nHashNom;
  uint32_t nReserve1;
  uint32_t nReserve2;
  uint32_t nHashType;  // the owner type's nHashNom
  uint32_t dwAttributs;  // 0x81
  uint32_t nType;
  PFN_LITMEMBRE pfnLit;        // values
  PFN_LITMEMBRE pfnLitObjet;   // object members
  PFN_ECRITMEMBRE pfnEcrit;    // null for object members
  uint32_t nReserve3;
  uint32_t dwOptions;  // 0x202 values, 0xe02 object members
};

// A language type the component defines.
struct STTypeDesc {
  uint32_t nId;
  uint32_t nReserve1;
  uint32_t nReserve2;
  const char* pszReference;  // "+:MMM:C:SHORT:Name"
  uint32_t nHashNom;
  uint32_t dwAttributs;  // 0x81
  uint32_t nInfo24;
  PFN_COPIETYPE pfnCopie;
  PFN_SETTYPE pfnSetType;
  uint32_t nReserve3[3];
  const STMethodeDesc* pMethodes;
  uint32_t nNbMethodes;
  uint32_t nReserve4[6];
  uint32_t nNbMembres;
  const STMembreDesc* pMembres;
  uint32_t nReserve5[6];
  PFN_RESERVETYPE pfnReserve;
  uint32_t nReserve6[5];
  PFN_OPERATIONTYPE pfnOperation;
  uint32_t nReserve7;
};

struct STDescripteurComposante {
  uint32_t nTaille;  // size of this record
  const STDescripteurComposante* pSuivant;
  const WCHAR* const* ppszTexte1;  // 3 entries (query 39)
  const WCHAR* const* ppszTexte2;  // 3 entries (query 4)
  const STFonctionDesc* pFonctions;
  const STConstanteDesc* pConstantes;
  const void* pTableReservee;
  const STProprieteDesc* pProprietes;
  const uint8_t* pMatriceAcces;  // nNbProprietes rows of nNbGenres bytes
  const uint32_t* const* ppTypesGenre;  // per kind, a list of type codes ended by 0
  const char* const* ppszTypesExternes;
  const STTypeDesc* const* ppTypes;
  const uint8_t* pNomsCompactes;
  uint32_t nReserveA;
  PFN_CREECOMPOSANTE pfnCreeComposante;
  uint32_t nModule;
  uint32_t nInfo44;
  uint32_t nInfo2;
  uint32_t nInfo3;
  uint32_t nNbFonctions;
  uint32_t nNbConstantes;
  uint32_t nNbTableReservee;
  uint32_t nNbProprietes;
  uint32_t nNbGenres;
  uint32_t nNbTypesGenre;
  uint32_t nNbTypesExternes;
  uint32_t nNbTypes;
  uint32_t nTailleNoms;
  uint32_t nReserveB;
};
inline constexpr uint32_t DESCRIPTEUR_NB_TEXTES = 3;

// --- queries of InfoComposante ------------------------------------------------------------------
enum eINFOCOMPOSANTE : uint32_t {
  INFO_VERSION = 0,  // answers 14
  INFO_MODULE = 1,
  INFO_INFO2 = 2,
  INFO_INFO3 = 3,
  INFO_TEXTE2 = 4,  // entry of ppszTexte2 by index
  INFO_MATRICE_ACCES = 13,
  INFO_NB_GENRES = 14,
  INFO_CONSTANTES = 23,
  INFO_NB_CONSTANTES = 24,
  INFO_TABLE_RESERVEE = 25,
  INFO_NB_TABLE_RESERVEE = 26,
  INFO_TYPES = 29,
  INFO_NB_TYPES = 30,
  INFO_TYPES_EXTERNES = 31,
  INFO_NB_TYPES_EXTERNES = 32,
  INFO_FONCTIONS = 33,
  INFO_NB_FONCTIONS = 34,
  INFO_PROPRIETES = 35,
  INFO_NB_PROPRIETES = 36,
  INFO_TYPES_GENRE = 37,
  INFO_NB_TYPES_GENRE = 38,
  INFO_TEXTE1 = 39,  // entry of ppszTexte1 by index
  INFO_NOMS_COMPACTES = 40,
  INFO_TAILLE_NOMS = 41,
  INFO_INFO44 = 44,
  INFO_DESCRIPTEUR = 45,
};
inline constexpr uintptr_t INFO_VERSION_DESCRIPTEURS = 14;

// --- the names block ---------------------------------------------------------------------------
// The language-visible names, packed as a sequence of entries: one byte of kind, the 32-bit key
// (little-endian), one byte of length, then that many bytes of ASCII name. A kind byte of 0 ends
// the block. Keys: a function's number, a constant's nCleNom, a property's number, a type's or a
// member's nHashNom.
enum eGENRENOM : uint8_t {
  NOM_FIN = 0,
  NOM_FONCTION = 1,
  NOM_CONSTANTE = 2,
  NOM_PROPRIETE = 3,
  NOM_TYPE = 4,
  NOM_MEMBRE = 5,
};
