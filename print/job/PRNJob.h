// What the print jobs of the process share: the process-wide lock, the host's main service
// interface given to the first job, the last caller id and the print component that receives
// the jobs' reported errors.
#pragma once
#include <mutex>

#include "foundation/errors/PRNErreur.h"
#include "platform/win/WinTypes.h"

class CKLLibrary;
class CXError;
class IVMPrincipal;

// Created with the first job; PRN_LibereObjetsProcessus deletes it.
std::recursive_mutex* PRN_pGetVerrouProcessus();
// Keeps the host interface when one is given and creates the process-wide lock when absent.
void PRN_InitialiseProcessus(IVMPrincipal* pclHote);
// Releases the host objects asked once per process (the image service too), forgets the host's main service and
// deletes the process-wide lock.
void PRN_LibereObjetsProcessus();
// Asks the host painter ("MainPnt") once per process; FALSE, with the reason in the error
// record when one is given, when the host has none.
BOOL PRN_bGetMainPnt(CXError* pclErreur);
IVMPrincipal* PRN_pGetVMPrincipal();
// The value of the host's image service "MainIMG", asked from the given host on the first call
// after the start or after PRN_LibereMainIMG and kept until then; 0 without the service.
uintptr_t PRN_nGetMainIMG(IVMPrincipal* pclHote);
// Releases the kept image service (the print component's termination); nothing when none is kept.
void PRN_LibereMainIMG();
// The last caller id given to any job.
void PRN_SetAppelantCourant(int nIdAppelant);
int PRN_nGetAppelantCourant();
