// Integer, handle and text types of the Windows API subset the library is written against.
#pragma once
#include <cstddef>
#include <cstdint>

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using INT = int32_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using DWORD64 = uint64_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using SIZE_T = size_t;
using WCHAR = char16_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPVOID = void*;
using LPCVOID = const void*;
using HANDLE = void*;
using HMODULE = void*;
using HINSTANCE = void*;
using FARPROC = void (*)();
using COLORREF = uint32_t;
using LCID = uint32_t;

#ifndef TRUE
// Guarded, here and for FALSE, so that a definition made by an earlier header is kept.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// All bits set, so a test against null does not detect it. An inline variable rather than a
// constexpr one, as reinterpret_cast is not allowed in a constant expression.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// Windows error codes carried by GetLastError.
enum : DWORD {
  // The enum is unscoped with DWORD as its fixed type, so these names convert to DWORD without a
  // cast.
  ERROR_SUCCESS = 0,
  ERROR_INVALID_FUNCTION = 1,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_TOO_MANY_OPEN_FILES = 4,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_NOT_ENOUGH_MEMORY = 8,
  ERROR_OUTOFMEMORY = 14,
  ERROR_WRITE_PROTECT = 19,
  ERROR_SHARING_VIOLATION = 32,
  ERROR_LOCK_VIOLATION = 33,
  ERROR_HANDLE_EOF = 38,
  ERROR_NOT_SUPPORTED = 50,
  ERROR_FILE_EXISTS = 80,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_DISK_FULL = 112,
  ERROR_INSUFFICIENT_BUFFER = 122,
  ERROR_INVALID_NAME = 123,
  ERROR_MOD_NOT_FOUND = 126,
  ERROR_PROC_NOT_FOUND = 127,
  ERROR_DIR_NOT_EMPTY = 145,
  ERROR_ALREADY_EXISTS = 183,
  ERROR_FILENAME_EXCED_RANGE = 206,
  ERROR_NO_UNICODE_TRANSLATION = 1113,
  ERROR_TOO_MANY_POSTS = 298,
  ERROR_TIMEOUT = 1460,
};

// WAIT_OBJECT_0 is 0: a result must be compared with it, not tested as a boolean. The unsigned
// type keeps WAIT_FAILED at 0xFFFFFFFF rather than -1.
enum : DWORD { WAIT_OBJECT_0 = 0, WAIT_ABANDONED = 0x80, WAIT_TIMEOUT = 258, WAIT_FAILED = 0xFFFFFFFF };
// Same bits as WAIT_FAILED, but this one is a duration passed in, the other a result handed back.
inline constexpr DWORD INFINITE = 0xFFFFFFFF;

// A code page left at zero means CP_ACP; UTF-8 has to be asked for by name.
enum : UINT { CP_ACP = 0, CP_UTF8 = 65001 };
