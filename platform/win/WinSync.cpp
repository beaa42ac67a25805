/*
 * Passes the lock, try and release calls straight to the standard mutex inside the structure.
 * Initialising and deleting do nothing, because that mutex is built and destroyed with the
 * structure.
 */
#include "platform/win/WinSync.h"

void InitializeCriticalSection(CRITICAL_SECTION*) {}

BOOL InitializeCriticalSectionEx(CRITICAL_SECTION*, DWORD, DWORD) { return TRUE; }

void DeleteCriticalSection(CRITICAL_SECTION*) {}

void EnterCriticalSection(CRITICAL_SECTION* pcs) { pcs->verrou.lock(); }

// Also succeeds when the calling thread already owns the section; such a success needs its own
// LeaveCriticalSection too.
BOOL TryEnterCriticalSection(CRITICAL_SECTION* pcs) { return pcs->verrou.try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(CRITICAL_SECTION* pcs) { pcs->verrou.unlock(); }

void InitializeSRWLock(SRWLOCK*) {}

// Not re-entrant, unlike a critical section: a thread holding this lock in either mode must not
// acquire it again.
void AcquireSRWLockExclusive(SRWLOCK* pVerrou) { pVerrou->verrou.lock(); }

void ReleaseSRWLockExclusive(SRWLOCK* pVerrou) { pVerrou->verrou.unlock(); }

void AcquireSRWLockShared(SRWLOCK* pVerrou) { pVerrou->verrou.lock_shared(); }

void ReleaseSRWLockShared(SRWLOCK* pVerrou) { pVerrou->verrou.unlock_shared(); }

BOOLEAN TryAcquireSRWLockExclusive(SRWLOCK* pVerrou) { return pVerrou->verrou.try_lock() ? 1 : 0; }

BOOLEAN TryAcquireSRWLockShared(SRWLOCK* pVerrou) { return pVerrou->verrou.try_lock_shared() ? 1 : 0; }
