// Critical sections (re-entrant by the owning thread) and slim reader/writer locks.
//
// Both are C++ objects here: a member or a global is usable from its construction on, and
// Initialize... / Delete... only mark the life the Windows code gives it. A critical section
// must be left as many times as it was entered, by the thread that entered it.
#pragma once
#include <mutex>
#include <shared_mutex>

#include "platform/win/WinTypes.h"

using BOOLEAN = BYTE;

struct CRITICAL_SECTION {
  std::recursive_mutex verrou;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(CRITICAL_SECTION* pcs);
BOOL InitializeCriticalSectionEx(CRITICAL_SECTION* pcs, DWORD dwTours, DWORD dwDrapeaux);
void DeleteCriticalSection(CRITICAL_SECTION* pcs);
void EnterCriticalSection(CRITICAL_SECTION* pcs);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* pcs);
void LeaveCriticalSection(CRITICAL_SECTION* pcs);

struct SRWLOCK {
  std::shared_mutex verrou;
};
using PSRWLOCK = SRWLOCK*;
#define SRWLOCK_INIT \
  {}

void InitializeSRWLock(SRWLOCK* pVerrou);
void AcquireSRWLockExclusive(SRWLOCK* pVerrou);
void ReleaseSRWLockExclusive(SRWLOCK* pVerrou);
void AcquireSRWLockShared(SRWLOCK* pVerrou);
void ReleaseSRWLockShared(SRWLOCK* pVerrou);
BOOLEAN TryAcquireSRWLockExclusive(SRWLOCK* pVerrou);
BOOLEAN TryAcquireSRWLockShared(SRWLOCK* pVerrou);
