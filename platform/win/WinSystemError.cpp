/*
 * Translates errno values into Windows error codes, and those codes into English texts, from one
 * table searched from the top in both directions. Row order therefore matters: the first row
 * holding an errno decides its code, and the first row of a code that yields a text decides the
 * text. The UTF-16 function builds on the 8-bit lookup, then widens, ends and cuts the text for
 * the caller's buffer.
 */
#include "platform/win/WinSystemError.h"

#include <cerrno>
#include <cstring>

#include "platform/win/WinError.h"

namespace {

constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

// One code may have several rows so that several errno values lead to it: EACCES, EPERM and EISDIR
// all give ERROR_ACCESS_DENIED. A row without an errno must carry a text, since it has no
// description to fall back on.
struct STErreurSysteme {
  DWORD nCode;
  int nErrno;           // 0: no errno equivalent
  const char* pszTexte;  // null: the errno's own description
};

// First row of a code gives its text; first row of an errno gives its code.
constexpr STErreurSysteme gtabErreurs[] = {
    {ERROR_SUCCESS, 0, "The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, ENOSYS, "Incorrect function."},
    {ERROR_FILE_NOT_FOUND, ENOENT, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, ENOTDIR, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE, nullptr},
    {ERROR_TOO_MANY_OPEN_FILES, ENFILE, nullptr},
    {ERROR_ACCESS_DENIED, EACCES, "Access is denied."},
    {ERROR_ACCESS_DENIED, EPERM, nullptr},
    {ERROR_ACCESS_DENIED, EISDIR, nullptr},
    {ERROR_INVALID_HANDLE, EBADF, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM, "Not enough memory resources are available to process this command."},
    {ERROR_OUTOFMEMORY, 0, "Not enough memory resources are available to complete this operation."},
    {ERROR_WRITE_PROTECT, EROFS, "The media is write protected."},
    {17, EXDEV, "The system cannot move the file to a different disk drive."},
    {ERROR_GEN_FAILURE, EIO, "A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION, ETXTBSY,
     "The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION, EAGAIN,
     "The process cannot access the file because another process has locked a portion of the file."},
    {ERROR_LOCK_VIOLATION, EDEADLK, nullptr},
    {ERROR_HANDLE_EOF, 0, "Reached the end of the file."},
    {ERROR_NOT_SUPPORTED, EOPNOTSUPP, "The request is not supported."},
    {53, 0, "The network path was not found."},
    {ERROR_FILE_EXISTS, EEXIST, "The file exists."},
    {ERROR_INVALID_PARAMETER, EINVAL, "The parameter is incorrect."},
    {ERROR_INVALID_PARAMETER, EOVERFLOW, nullptr},
    {ERROR_INVALID_PARAMETER, ESPIPE, nullptr},
    {ERROR_DISK_FULL, ENOSPC, "There is not enough space on the disk."},
    {ERROR_DISK_FULL, EDQUOT, nullptr},
    {111, 0, "The file name is too long."},
    {ERROR_INSUFFICIENT_BUFFER, 0, "The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, ELOOP, "The filename, directory name, or volume label syntax is incorrect."},
    {131, 0, "An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY, "The directory is not empty."},
    {158, 0, "The segment is already unlocked."},
    {162, EINTR, "A signal is already pending."},
    {170, EBUSY, "The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, 0, "Cannot create a file when that file already exists."},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG, "The filename or extension is too long."},
    {223, EFBIG, "The file size exceeds the limit allowed and cannot be saved."},
    {267, 0, "The directory name is invalid."},
    {ERROR_TOO_MANY_POSTS, 0, "Too many posts were made to a semaphore."},
    {ERROR_MR_MID_NOT_FOUND, 0, "The system cannot find message text for the message number."},
    {997, EINPROGRESS, "Overlapped I/O operation is in progress."},
    {ERROR_NO_UNICODE_TRANSLATION, EILSEQ, "No mapping for the Unicode character exists in the target multi-byte code page."},
    {ERROR_TIMEOUT, ETIMEDOUT, "This operation returned because the timeout period expired."},
};

}  // namespace

DWORD WIN_nErreurDepuisErrno(int nErrno) {
  // EWOULDBLOCK has no row of its own; where its value differs from EAGAIN it would otherwise end
  // as ERROR_GEN_FAILURE.
  if (nErrno == EWOULDBLOCK) nErrno = EAGAIN;
  for (const STErreurSysteme& st : gtabErreurs) {
    // Zero marks rows without an errno, so it must not match: errno 0 would otherwise return
    // ERROR_SUCCESS from the first row. As written it falls through to ERROR_GEN_FAILURE.
    if (st.nErrno == nErrno && nErrno != 0) return st.nCode;
  }
  return ERROR_GEN_FAILURE;
}

const char* WIN_pszTexteErreurSysteme(DWORD nCode) {
  for (const STErreurSysteme& st : gtabErreurs) {
    if (st.nCode != nCode) continue;
    if (st.pszTexte != nullptr) return st.pszTexte;
    // Reached for ERROR_TOO_MANY_OPEN_FILES, whose rows have no text: the EMFILE row supplies the
    // description. This glibc function returns an untranslated static string, so the result does
    // not depend on the locale and must not be freed.
    const char* psz = strerrordesc_np(st.nErrno);
    if (psz != nullptr) return psz;
  }
  return nullptr;
}

DWORD WIN_nTexteErreurSysteme(DWORD nCode, WCHAR* pszSortie, DWORD nTaille) {
  const char* pszTexte = WIN_pszTexteErreurSysteme(nCode);
  if (pszTexte == nullptr) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // A buffer of one unit could hold only the NUL, which would return 0 as a failure does, so it is
  // refused as too small.
  if (pszSortie == nullptr || nTaille < 2) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The texts are ASCII; each byte is one UTF-16 unit.
  DWORD n = 0;
  // The test n + 1 < nTaille keeps one unit free for the NUL. "The handle is invalid." has 22
  // characters: with nTaille 23 the text fits without its line break, and 25 is needed for all of
  // it. A cut text still counts as success and sets no error.
  for (const char* p = pszTexte; *p != 0 && n + 1 < nTaille; ++p) pszSortie[n++] = static_cast<unsigned char>(*p);
  // The same limit applies here, so a buffer one unit short ends in a lone CR.
  for (const char* p = "\r\n"; *p != 0 && n + 1 < nTaille; ++p) pszSortie[n++] = static_cast<WCHAR>(*p);
  pszSortie[n] = 0;
  return n;
}
