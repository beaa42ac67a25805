// Events: manual-reset events stay signalled until reset and release every waiter;
// auto-reset events release one waiter and reset themselves.
#pragma once
#include "platform/win/WinHandle.h"

inline constexpr DWORD CREATE_EVENT_MANUAL_RESET = 0x1;
inline constexpr DWORD CREATE_EVENT_INITIAL_SET = 0x2;
inline constexpr DWORD EVENT_ALL_ACCESS = 0x1F0003;

// Unnamed events only: a name fails with ERROR_NOT_SUPPORTED. Null on failure.
HANDLE CreateEventExW(LPSECURITY_ATTRIBUTES pAttributs, LPCWSTR pszNom, DWORD dwDrapeaux, DWORD dwAcces);
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES pAttributs, BOOL bManuel, BOOL bInitial, LPCWSTR pszNom);
BOOL SetEvent(HANDLE hEvenement);
BOOL ResetEvent(HANDLE hEvenement);
