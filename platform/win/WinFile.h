// Files of the Windows API subset, on POSIX file descriptors.
//
// Paths arrive in the library's own syntax (backslashes, a drive letter or a UNC prefix, the
// long-path prefix "\\?\") and are mapped to POSIX paths at the system call: a drive letter and
// a leading backslash stand for the root, backslashes become slashes, the text goes to UTF-8.
// UNC paths name network shares, which this platform has none of (ERROR_BAD_NETPATH).
// Failures return FALSE (or INVALID_HANDLE_VALUE, or 0) and leave a Windows error code in
// GetLastError. File handles are closed with CloseHandle. Share modes are accepted and not enforced: POSIX has no mandatory sharing.
#pragma once
#include <string>

#include "platform/win/WinHandle.h"
#include "platform/win/WinTypes.h"

// Error codes of the file functions that WinTypes.h does not list.
enum : DWORD {
  ERROR_BAD_NETPATH = 53,
  ERROR_BUFFER_OVERFLOW = 111,
  ERROR_NEGATIVE_SEEK = 131,
  ERROR_NOT_LOCKED = 158,
  ERROR_SIGNAL_PENDING = 162,
  ERROR_DIRECTORY = 267,
  ERROR_IO_PENDING = 997,
};

enum : DWORD {
  GENERIC_READ = 0x80000000,
  GENERIC_WRITE = 0x40000000,
  FILE_SHARE_READ = 0x1,
  FILE_SHARE_WRITE = 0x2,
  FILE_SHARE_DELETE = 0x4,
};

enum : DWORD { CREATE_NEW = 1, CREATE_ALWAYS = 2, OPEN_EXISTING = 3, OPEN_ALWAYS = 4, TRUNCATE_EXISTING = 5 };

enum : DWORD {
  FILE_ATTRIBUTE_READONLY = 0x1,
  FILE_ATTRIBUTE_HIDDEN = 0x2,
  FILE_ATTRIBUTE_SYSTEM = 0x4,
  FILE_ATTRIBUTE_DIRECTORY = 0x10,
  FILE_ATTRIBUTE_ARCHIVE = 0x20,
  FILE_ATTRIBUTE_NORMAL = 0x80,
  FILE_ATTRIBUTE_TEMPORARY = 0x100,
  FILE_FLAG_RANDOM_ACCESS = 0x10000000,
  FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000,
  FILE_FLAG_DELETE_ON_CLOSE = 0x04000000,
  FILE_FLAG_WRITE_THROUGH = 0x80000000,
};
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

enum : DWORD { FILE_BEGIN = 0, FILE_CURRENT = 1, FILE_END = 2 };
enum : DWORD { LOCKFILE_FAIL_IMMEDIATELY = 0x1, LOCKFILE_EXCLUSIVE_LOCK = 0x2 };

inline constexpr DWORD MAX_PATH = 260;

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// Only the offset of a byte-range lock is read; the library's files are synchronous.
struct OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
};

struct CREATEFILE2_EXTENDED_PARAMETERS {
  DWORD dwSize;
  DWORD dwFileAttributes;
  DWORD dwFileFlags;
  DWORD dwSecurityQosFlags;
  void* lpSecurityAttributes;
  HANDLE hTemplateFile;
};

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard = 0 };

struct WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
};

HANDLE CreateFile2(LPCWSTR pszNom, DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition,
                   const CREATEFILE2_EXTENDED_PARAMETERS* pParametres);
BOOL ReadFile(HANDLE hFichier, LPVOID pBuffer, DWORD nALire, DWORD* pnLu, OVERLAPPED* pOverlapped);
BOOL WriteFile(HANDLE hFichier, LPCVOID pBuffer, DWORD nAEcrire, DWORD* pnEcrit, OVERLAPPED* pOverlapped);
BOOL SetFilePointerEx(HANDLE hFichier, LARGE_INTEGER liDeplacement, LARGE_INTEGER* pliNouvelle, DWORD dwOrigine);
BOOL FlushFileBuffers(HANDLE hFichier);
BOOL SetEndOfFile(HANDLE hFichier);
// Byte-range locks, per handle as on Windows: two handles exclude each other even within one
// process (open-file-description locks), a handle's own locks do not stack, and an unlock must
// name a range exactly as it was locked.
BOOL LockFileEx(HANDLE hFichier, DWORD dwFlags, DWORD dwReserve, DWORD nLongueurBas, DWORD nLongueurHaut,
                OVERLAPPED* pOverlapped);
BOOL UnlockFileEx(HANDLE hFichier, DWORD dwReserve, DWORD nLongueurBas, DWORD nLongueurHaut,
                  OVERLAPPED* pOverlapped);
BOOL GetFileAttributesExW(LPCWSTR pszNom, GET_FILEEX_INFO_LEVELS eNiveau, LPVOID pInfo);
DWORD GetFileAttributesW(LPCWSTR pszNom);
// Only the read-only attribute has a POSIX meaning (the owner's write permission).
BOOL SetFileAttributesW(LPCWSTR pszNom, DWORD dwAttributs);
BOOL CreateDirectoryW(LPCWSTR pszNom, void* pSecurite);
// Refuses read-only files and folders with ERROR_ACCESS_DENIED, as Windows does.
BOOL DeleteFileW(LPCWSTR pszNom);
// With nUnique 0, creates a new empty file "<folder>\<up to 3 prefix characters><hex>.TMP"
// exclusively and returns its number; with another nUnique only builds the name. 0 on failure.
UINT GetTempFileNameW(LPCWSTR pszDossier, LPCWSTR pszPrefixe, UINT nUnique, LPWSTR pszNom);

// Path mapping between the library's syntax and POSIX (UTF-8). FALSE with the Windows error
// set when the path cannot be mapped.
BOOL WIN_bCheminPosix(LPCWSTR pszChemin, std::string& sPosix);
// A POSIX absolute path in the library's syntax ("C:\..."); FALSE when it is not valid UTF-8.
BOOL WIN_bCheminDepuisPosix(const std::string& sPosix, std::u16string& sChemin);
