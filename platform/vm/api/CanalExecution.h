// The command channel between the host and the library: the commands of the library's
// exported Execution entry, the open record, and the commands and service numbers of the
// host's own Execution entry, which the library finds by name in the host module that the
// open record gives.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class IVMPrincipal;

// Commands of the library's Execution entry.
enum eCOMMANDEEXECUTION : uint32_t {
  eEXEC_OUVRE = 3985,
  eEXEC_FERME = 4875,
  eEXEC_SETSERVICECHAINES = 4878,
  eEXEC_COMMANDE4879 = 4879,
  eEXEC_TYPESCHARGES = 4963,
  eEXEC_COMMANDE5238 = 5238,
  eEXEC_COMMANDE5684 = 5684,
  eEXEC_COMMANDE5864 = 5864,
};

// Commands of the host's Execution entry.
enum eCOMMANDEHOTE : uint32_t {
  eHOTE_DETACHE = 3052,      // (0, the library's execution object)
  eHOTE_GETSERVICE = 3053,   // (service number)
  eHOTE_DEBUTTHREAD = 3645,  // (0): a worker thread of the library starts
  eHOTE_FINTHREAD = 3795,    // (0): that thread ends
};

// Services of eHOTE_GETSERVICE. Answers are pointers to host interfaces or plain 32-bit values.
enum eSERVICEHOTE : uint32_t {
  eSERVICE_TYPEHOTE = 1,
  eSERVICE_VALEUR2 = 2,
  eSERVICE_VALEUR3 = 3,
  eSERVICE_OPTIONS = 4,
  eSERVICE_VALEUR5 = 5,
  eSERVICE_PRINCIPAL = 7,
  eSERVICE_VALEURMAX8 = 8,
  eSERVICE_TYPES = 9,
  eSERVICE_HOTE10 = 10,
  eSERVICE_LOCALE = 12,
  eSERVICE_MEMOIRE = 13,
  eSERVICE_HOTE14 = 14,
  eSERVICE_HOTE15 = 15,
  eSERVICE_THREADUI = 16,
  eSERVICE_HOTE17 = 17,
};

// Kinds of the library's pQueryProxy.
enum eGENREPROXY : uint32_t {
  ePROXY_IMPRESSION = 30,
  ePROXY_SAUVEETAT = 80,
  ePROXY_MANAGERETAT = 90,
  ePROXY_MAINETAT = 100,
};

// The record of eEXEC_OUVRE. Words that hold a handle or a pointer are pointer-sized.
struct STOuvertureExecution {
  uint32_t nVersion;             // pclVMPrincipal is read only from version 12 on
  HMODULE hModuleHote;           // the host module that exports "Execution"
  uint32_t nValeur2;             // handed to the execution object's Ouvre
  uint32_t nValeur3;
  IVMPrincipal* pclVMPrincipal;  // or null to have it asked as service 7
};

// The library's exported Execution entry.
using PFN_Execution = uint32_t (*)(uint32_t nCommande, void* pEnregistrement, uint32_t nExtra);
// The host's Execution entry.
using PFN_ExecutionHote = uintptr_t (*)(uint32_t nCommande, uintptr_t nArgument, void* pObjet);
