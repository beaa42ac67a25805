/*
 * Carries Windows file calls over to POSIX descriptors. A path is first translated to a POSIX one;
 * opening it yields a handle to a shared object that owns the descriptor, and later calls find
 * that object again and check the access it was opened with. Failures turn errno into a Windows
 * code left in the thread's last error. Byte-range locks are kept twice, in the object's list and
 * at the system, and the two must change together.
 */
#include "platform/win/WinFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

#include "platform/win/WinError.h"
#include "platform/win/WinHandle.h"
#include "platform/win/WinSystemError.h"
#include "platform/win/WinText.h"

namespace {

// One granted lock: nLongueur bytes from nDebut. Unlocking must name the same two values.
struct STVerrou {
  uint64_t nDebut;
  uint64_t nLongueur;
  bool bExclusif;
};

// What a file handle names. Closing the last hold closes the descriptors, which drops the
// handle's byte-range locks.
class CFichierWin : public klwin::CObjetNoyau {
 public:
  ~CFichierWin() override {
    // Without a descriptor of its own, fdVerrou is either -1 or equal to fd, and closing it here
    // would close fd twice.
    if (bVerrouPropre) close(fdVerrou);
    if (fd >= 0) close(fd);
    if (!sSupprimeALaFermeture.empty()) unlink(sSupprimeALaFermeture.c_str());
  }

  int fd = -1;
  int fdVerrou = -1;           // the descriptor the byte-range locks go through, opened on first need
  bool bVerrouPropre = false;  // fdVerrou is a descriptor of its own
  // The access asked for at opening, which reads and writes are checked against; the descriptor
  // alone would not tell, since a file opened with no access bits is still O_RDONLY.
  DWORD dwAcces = 0;
  // POSIX path to remove on destruction; empty means keep the file.
  std::string sSupprimeALaFermeture;
  std::vector<STVerrou> tabVerrous;
  std::mutex verrou;  // a handle may be shared between threads, as on Windows
};

// Returns false so that a caller can set the error and leave in one statement; the false also
// converts to FALSE.
bool bEchec(DWORD nErreur) {
  SetLastError(nErreur);
  return false;
}
bool bEchecErrno() { return bEchec(WIN_nErreurDepuisErrno(errno)); }

bool bEstSeparateur(WCHAR c) { return c == u'\\' || c == u'/'; }

// The shared pointer keeps the object, and so its descriptors, alive until the calling function
// ends, even if the handle is closed by another thread meanwhile.
std::shared_ptr<CFichierWin> pclFichier(HANDLE h) { return klwin::pclObjetDe<CFichierWin>(h); }

// Windows reports a missing folder on the way (3) apart from a missing last component (2).
DWORD nErreurAbsent(const std::string& sPosix) {
  // For "/a/b/c" the folder "/a/b" is tested: missing, or not a folder, gives 3, otherwise 2. A
  // name right under the root, or one without a slash, gives 2 straight away.
  size_t nBarre = sPosix.find_last_of('/');
  if (nBarre == std::string::npos || nBarre == 0) return ERROR_FILE_NOT_FOUND;
  struct stat st;
  std::string sParent = sPosix.substr(0, nBarre);
  if (stat(sParent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

bool bEchecChemin(const std::string& sPosix) {
  // Must come right after the failed call, while errno is still its own.
  if (errno == ENOENT) return bEchec(nErreurAbsent(sPosix));
  return bEchecErrno();
}

FILETIME ftDepuis(const struct timespec& ts) {
  // 100-nanosecond intervals since 1601-01-01
  constexpr int64_t nEcart1601 = 11644473600LL;
  // Seconds are moved to the 1601 origin before scaling, so times before 1970 work too. For
  // 1970-01-01 exactly, n is 116444736000000000.
  uint64_t n = uint64_t(int64_t(ts.tv_sec) + nEcart1601) * 10000000ULL + uint64_t(ts.tv_nsec) / 100;
  return FILETIME{DWORD(n), DWORD(n >> 32)};
}

DWORD dwAttributsDepuis(const struct stat& st) {
  // Only the owner's write bit counts, the same bit that SetFileAttributesW gives back.
  DWORD dwLecture = (st.st_mode & S_IWUSR) ? 0 : DWORD(FILE_ATTRIBUTE_READONLY);
  return (S_ISDIR(st.st_mode) ? DWORD(FILE_ATTRIBUTE_DIRECTORY) : DWORD(FILE_ATTRIBUTE_ARCHIVE)) | dwLecture;
}

bool bChemin(LPCWSTR pszNom, std::string& sPosix) {
  // The conversion builds a string straight from the pointer, so null has to stop here.
  if (pszNom == nullptr) return bEchec(ERROR_INVALID_PARAMETER);
  return WIN_bCheminPosix(pszNom, sPosix);
}

// --- byte-range locks ------------------------------------------------------------------------

bool bChevauche(const STVerrou& st, uint64_t nDebut, uint64_t nLongueur) {
  // An empty range overlaps nothing, not even a range around it.
  if (st.nLongueur == 0 || nLongueur == 0) return false;
  using U128 = unsigned __int128;  // ranges may reach past 2^64
  // Ends are exclusive: 10 bytes from 100 do not overlap a range starting at 110, since 110 < 100
  // + 10 is false.
  return U128(nDebut) < U128(st.nDebut) + st.nLongueur && U128(st.nDebut) < U128(nDebut) + nLongueur;
}

// Locks of one handle go through one open file description, so that they exclude those of
// every other handle. A handle opened for one direction only locks through a second
// descriptor opened both ways on the same file when it can, so that both lock kinds work.
int fdVerrou(CFichierWin& cl) {
  // Chosen once and then kept: locks taken through one descriptor could not be released through
  // another with its own open file description.
  if (cl.fdVerrou >= 0) return cl.fdVerrou;
  cl.fdVerrou = cl.fd;
  if ((cl.dwAcces & (GENERIC_READ | GENERIC_WRITE)) != (GENERIC_READ | GENERIC_WRITE)) {
    // Opening through /proc reaches the file already open, even if its name has since changed. If
    // that fails, for instance for want of permission, the handle's own descriptor stays in use.
    std::string sLien = "/proc/self/fd/" + std::to_string(cl.fd);
    int fd = open(sLien.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      cl.fdVerrou = fd;
      cl.bVerrouPropre = true;
    }
  }
  return cl.fdVerrou;
}

bool bPlagePosix(uint64_t nDebut, uint64_t nLongueur, struct flock& fl) {
  // Subtracting instead of adding keeps the test from wrapping. A length of 0 passes, but fcntl
  // reads it as "to the end of the file", so callers must skip empty ranges.
  if (nDebut > uint64_t(INT64_MAX) || nLongueur > uint64_t(INT64_MAX) - nDebut) return false;
  fl.l_whence = SEEK_SET;
  fl.l_start = off_t(nDebut);
  fl.l_len = off_t(nLongueur);
  // Open-file-description locks require a zero pid.
  fl.l_pid = 0;
  return true;
}

bool bPoseVerrouPosix(CFichierWin& cl, const STVerrou& st, bool bAttend) {
  struct flock fl {};
  if (!bPlagePosix(st.nDebut, st.nLongueur, fl)) return bEchec(ERROR_INVALID_PARAMETER);
  fl.l_type = st.bExclusif ? F_WRLCK : F_RDLCK;
  int fd = fdVerrou(cl);
  for (;;) {
    if (fcntl(fd, bAttend ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
    if (errno == EINTR) continue;
    // A lock held elsewhere is the ordinary case here, reported with the code Windows callers test
    // for.
    if (errno == EACCES || errno == EAGAIN || errno == EDEADLK) return bEchec(ERROR_LOCK_VIOLATION);
    // A shared lock needs a readable descriptor and an exclusive one a writable descriptor; EBADF
    // means this one lacks that direction.
    if (errno == EBADF) return bEchec(ERROR_ACCESS_DENIED);
    return bEchecErrno();
  }
}

// Unlocks a range at the system, then puts back the handle's other locks that overlap it.
bool bLeveVerrouPosix(CFichierWin& cl, const STVerrou& st) {
  struct flock fl {};
  if (!bPlagePosix(st.nDebut, st.nLongueur, fl)) return bEchec(ERROR_INVALID_PARAMETER);
  fl.l_type = F_UNLCK;
  if (fcntl(fdVerrou(cl), F_OFD_SETLK, &fl) != 0) return bEchecErrno();
  // The system keeps one lock state per byte for the handle, not one per request. With shared
  // locks on bytes 0-99 and 50-149, releasing the first also frees 50-99, so the second is set
  // again. The released lock must already be out of tabVerrous, or it would be put back as well.
  for (const STVerrou& stAutre : cl.tabVerrous) {
    if (bChevauche(stAutre, st.nDebut, st.nLongueur)) bPoseVerrouPosix(cl, stAutre, false);
  }
  return true;
}

// Joins the two halves: OffsetHigh 1 with Offset 0 is 4294967296.
uint64_t nDecalage(const OVERLAPPED* p) { return p ? (uint64_t(p->OffsetHigh) << 32) | p->Offset : 0; }

}  // namespace

// --- paths -----------------------------------------------------------------------------------

BOOL WIN_bCheminPosix(LPCWSTR pszChemin, std::string& sPosix) {
  std::u16string s(pszChemin);
  // The long-path prefix only goes away: "\\?\C:\x" continues as "C:\x". Network paths are refused
  // in both spellings.
  if (s.rfind(u"\\\\?\\", 0) == 0) {
    s.erase(0, 4);
    if (s.rfind(u"UNC\\", 0) == 0) return bEchec(ERROR_BAD_NETPATH);
  } else if (s.size() >= 2 && bEstSeparateur(s[0]) && bEstSeparateur(s[1])) {
    return bEchec(ERROR_BAD_NETPATH);
  }
  if (s.empty()) return bEchec(ERROR_PATH_NOT_FOUND);
  // a drive letter stands for the root; so does a leading separator
  size_t nDebut = 0;
  if (s.size() >= 2 && s[1] == u':' && ((s[0] >= u'A' && s[0] <= u'Z') || (s[0] >= u'a' && s[0] <= u'z'))) {
    // The letter itself is dropped, so "C:\Temp\a" and "D:\Temp\a" both become "/Temp/a".
    nDebut = 2;
    // A path relative to a drive is taken from the root: "C:a" becomes "C:\a", and "C:" alone
    // becomes "C:\".
    if (s.size() == 2 || !bEstSeparateur(s[2])) s.insert(2, 1, u'\\');
  }
  std::u16string sReste = s.substr(nDebut);
  // Checked after the drive is cut off, so that its colon is not refused. A path with neither
  // drive nor leading separator stays relative, to the process's current folder.
  for (WCHAR& c : sReste) {
    if (c < 32 || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|') {
      return bEchec(ERROR_INVALID_NAME);
    }
    if (c == u'\\') c = u'/';
  }
  if (sReste.empty()) return bEchec(ERROR_PATH_NOT_FOUND);
  // The first call measures, the second fills. With an explicit length no NUL is counted, so n is
  // exactly the size of the string. Unpaired surrogates are refused instead of being replaced,
  // which would name another file.
  int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, sReste.data(), int(sReste.size()), nullptr, 0, nullptr,
                              nullptr);
  if (n <= 0) return bEchec(ERROR_INVALID_NAME);
  sPosix.assign(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, sReste.data(), int(sReste.size()), sPosix.data(), n, nullptr,
                      nullptr);
  return true;
}

BOOL WIN_bCheminDepuisPosix(const std::string& sPosix, std::u16string& sChemin) {
  // Only an absolute path can be placed under a drive.
  if (sPosix.empty() || sPosix[0] != '/') return bEchec(ERROR_INVALID_NAME);
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, sPosix.data(), int(sPosix.size()), nullptr, 0);
  if (n <= 0) return bEchec(ERROR_NO_UNICODE_TRANSLATION);
  std::u16string s(size_t(n), u'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, sPosix.data(), int(sPosix.size()), s.data(), n);
  for (WCHAR& c : s) {
    if (c == u'/') c = u'\\';
  }
  // "/tmp/a" gives "C:\tmp\a", which WIN_bCheminPosix turns back into "/tmp/a".
  sChemin = u"C:" + s;
  return true;
}

// --- handles ---------------------------------------------------------------------------------

HANDLE CreateFile2(LPCWSTR pszNom, DWORD dwAcces, DWORD /*dwPartage*/, DWORD dwDisposition,
                   const CREATEFILE2_EXTENDED_PARAMETERS* pParametres) {
  std::string sPosix;
  if (!bChemin(pszNom, sPosix)) return INVALID_HANDLE_VALUE;
  DWORD dwAttributs = pParametres ? pParametres->dwFileAttributes : 0;
  DWORD dwOptions = pParametres ? pParametres->dwFileFlags : 0;

  // Descriptors must not leak into programs the process starts.
  int nOuverture = O_CLOEXEC;
  bool bLecture = (dwAcces & GENERIC_READ) != 0, bEcriture = (dwAcces & GENERIC_WRITE) != 0;
  nOuverture |= bEcriture ? (bLecture ? O_RDWR : O_WRONLY) : O_RDONLY;
  switch (dwDisposition) {
    // O_EXCL makes the test for existence and the creation one step, so two callers cannot both
    // succeed.
    case CREATE_NEW: nOuverture |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: nOuverture |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: nOuverture |= O_CREAT; break;
    case TRUNCATE_EXISTING:
      // Refused before anything is opened, so the file keeps its contents.
      if (!bEcriture) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
      }
      nOuverture |= O_TRUNC;
      break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  // whether the file was there decides the last error of CREATE_ALWAYS and OPEN_ALWAYS
  struct stat st;
  // Has to precede the open, which may itself create the file.
  bool bExistait = stat(sPosix.c_str(), &st) == 0;
  // only a regular file is a file: a folder, a FIFO, a device or a socket is refused
  if (bExistait && !S_ISREG(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // The process umask still applies. A new read-only file can be written through this descriptor
  // all the same, as the mode only governs later opens.
  mode_t nMode = (dwAttributs & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  int fd;
  // without waiting: a FIFO's open would block until a writer comes, which may be never
  do {
    fd = open(sPosix.c_str(), nOuverture | O_NONBLOCK, nMode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Arises from CREATE_NEW, the one disposition that asks for O_EXCL.
    if (errno == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else bEchecChemin(sPosix);
    return INVALID_HANDLE_VALUE;
  }
  // what the name held may have changed since
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // The flag served only the open; reads and writes on the handle are meant to block.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (dwOptions & FILE_FLAG_RANDOM_ACCESS) posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
  if (dwOptions & FILE_FLAG_SEQUENTIAL_SCAN) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

  std::shared_ptr<CFichierWin> pcl;
  // Until the object holds the descriptor, a failure has to close it by hand.
  try {
    pcl = std::make_shared<CFichierWin>();
    if (dwOptions & FILE_FLAG_DELETE_ON_CLOSE) pcl->sSupprimeALaFermeture = sPosix;
  } catch (const std::bad_alloc&) {
    close(fd);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  // From here the object owns the descriptor, and each later exit leaves the closing to its
  // destructor.
  pcl->fd = fd;
  pcl->dwAcces = dwAcces;
  HANDLE h = klwin::hAjouteObjet(pcl);
  if (h == nullptr) return INVALID_HANDLE_VALUE;  // the object closes the descriptor
  bool bDejaLa = bExistait && (dwDisposition == CREATE_ALWAYS || dwDisposition == OPEN_ALWAYS);
  // The last error is set on success too: with OPEN_ALWAYS, ERROR_ALREADY_EXISTS beside a valid
  // handle tells the caller that the file was not just created.
  SetLastError(bDejaLa ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

BOOL ReadFile(HANDLE hFichier, LPVOID pBuffer, DWORD nALire, DWORD* pnLu, OVERLAPPED* /*pOverlapped*/) {
  // Cleared first, so that a refused call reports 0 bytes.
  if (pnLu) *pnLu = 0;
  std::shared_ptr<CFichierWin> pcl = pclFichier(hFichier);
  if (!pcl) return FALSE;
  if (!(pcl->dwAcces & GENERIC_READ)) return bEchec(ERROR_ACCESS_DENIED);
  // a synchronous read is short only at the end of the file
  DWORD nLu = 0;
  while (nLu < nALire) {
    ssize_t n = read(pcl->fd, static_cast<char*>(pBuffer) + nLu, nALire - nLu);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Bytes read before the error are still counted, as the file position has moved past them.
      if (pnLu) *pnLu = nLu;
      return bEchecErrno();
    }
    // The end of the file is a success with a short count: asking for 100 bytes with 30 left gives
    // TRUE and 30, and the next call gives TRUE and 0.
    if (n == 0) break;
    nLu += DWORD(n);
  }
  if (pnLu) *pnLu = nLu;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WriteFile(HANDLE hFichier, LPCVOID pBuffer, DWORD nAEcrire, DWORD* pnEcrit, OVERLAPPED* /*pOverlapped*/) {
  if (pnEcrit) *pnEcrit = 0;
  std::shared_ptr<CFichierWin> pcl = pclFichier(hFichier);
  if (!pcl) return FALSE;
  if (!(pcl->dwAcces & GENERIC_WRITE)) return bEchec(ERROR_ACCESS_DENIED);
  DWORD nEcrit = 0;
  // One write may take only part of the buffer, so the rest is offered again until all is written
  // or an error comes.
  while (nEcrit < nAEcrire) {
    ssize_t n = write(pcl->fd, static_cast<const char*>(pBuffer) + nEcrit, nAEcrire - nEcrit);
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes written counts as a full disk; going on would loop for ever.
    if (n <= 0) {
      if (pnEcrit) *pnEcrit = nEcrit;
      return n == 0 ? bEchec(ERROR_DISK_FULL) : bEchecErrno();
    }
    nEcrit += DWORD(n);
  }
  if (pnEcrit) *pnEcrit = nEcrit;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL SetFilePointerEx(HANDLE hFichier, LARGE_INTEGER liDeplacement, LARGE_INTEGER* pliNouvelle, DWORD dwOrigine) {
  std::shared_ptr<CFichierWin> pcl = pclFichier(hFichier);
  if (!pcl) return FALSE;
  int nOrigine = dwOrigine == FILE_BEGIN ? SEEK_SET : dwOrigine == FILE_CURRENT ? SEEK_CUR
                 : dwOrigine == FILE_END ? SEEK_END : -1;
  if (nOrigine < 0) return bEchec(ERROR_INVALID_PARAMETER);
  off_t n = lseek(pcl->fd, off_t(liDeplacement.QuadPart), nOrigine);
  // With the origin already checked, EINVAL is taken as a target before the start of the file.
  // Going past the end is allowed and does not enlarge the file by itself.
  if (n < 0) return errno == EINVAL ? bEchec(ERROR_NEGATIVE_SEEK) : bEchecErrno();
  if (pliNouvelle) pliNouvelle->QuadPart = n;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFichier) {
  std::shared_ptr<CFichierWin> pcl = pclFichier(hFichier);
  if (!pcl) return FALSE;
  if (!(pcl->dwAcces & GENERIC_WRITE)) return bEchec(ERROR_ACCESS_DENIED);
  if (fsync(pcl->fd) != 0) return bEchecErrno();
  return TRUE;
}

BOOL SetEndOfFile(HANDLE hFichier) {
  std::shared_ptr<CFichierWin> pcl = pclFichier(hFichier);
  if (!pcl) return FALSE;
  if (!(pcl->dwAcces & GENERIC_WRITE)) return bEchec(ERROR_ACCESS_DENIED);
  // A move by 0 just reads the position. The file is then cut there, or extended with zeros if the
  // position lies past the end; the position itself stays.
  off_t n = lseek(pcl->fd, 0, SEEK_CUR);
  if (n < 0 || ftruncate(pcl->fd, n) != 0) return bEchecErrno();
  return TRUE;
}

BOOL LockFileEx(HANDLE hFichier, DWORD dwFlags, DWORD /*dwReserve*/, DWORD nLongueurBas, DWORD nLongueurHaut,
                OVERLAPPED* pOverlapped) {
  std::shared_ptr<CFichierWin> pcl = pclFichier(hFichier);
  if (!pcl) return FALSE;
  if (pOverlapped == nullptr) return bEchec(ERROR_INVALID_PARAMETER);
  // The start comes from the OVERLAPPED structure and the length from the two arguments, each as a
  // 64-bit value in halves.
  STVerrou st{nDecalage(pOverlapped), (uint64_t(nLongueurHaut) << 32) | nLongueurBas,
              (dwFlags & LOCKFILE_EXCLUSIVE_LOCK) != 0};
  bool bAttend = (dwFlags & LOCKFILE_FAIL_IMMEDIATELY) == 0;
  // The system sees one owner for the whole handle and would convert an overlapping lock instead
  // of refusing it, so conflicts within the handle are looked for in the list.
  std::unique_lock<std::mutex> garde(pcl->verrou);
  // the handle's own locks: any overlap with an exclusive one conflicts
  for (const STVerrou& stTenu : pcl->tabVerrous) {
    if (bChevauche(stTenu, st.nDebut, st.nLongueur) && (st.bExclusif || stTenu.bExclusif)) {
      return bEchec(ERROR_LOCK_VIOLATION);
    }
  }
  // Settled under the mutex, since the wait below runs without it and two threads could otherwise
  // each open a lock descriptor.
  fdVerrou(*pcl);
  // An empty range goes into the list only, where UnlockFileEx can find it; passed to fcntl it
  // would lock everything from its start onwards.
  if (st.nLongueur != 0) {
    // a lock that waits must not hold up the handle's other threads, which may free it
    if (bAttend) garde.unlock();
    if (!bPoseVerrouPosix(*pcl, st, bAttend)) return FALSE;
    // The list is shared by the handle's threads, so the mutex is needed again before adding to
    // it.
    if (bAttend) garde.lock();
  }
  pcl->tabVerrous.push_back(st);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL UnlockFileEx(HANDLE hFichier, DWORD /*dwReserve*/, DWORD nLongueurBas, DWORD nLongueurHaut,
                  OVERLAPPED* pOverlapped) {
  std::shared_ptr<CFichierWin> pcl = pclFichier(hFichier);
  if (!pcl) return FALSE;
  if (pOverlapped == nullptr) return bEchec(ERROR_INVALID_PARAMETER);
  uint64_t nDebut = nDecalage(pOverlapped), nLongueur = (uint64_t(nLongueurHaut) << 32) | nLongueurBas;
  std::lock_guard<std::mutex> garde(pcl->verrou);
  // Only an exact match counts: after locking 0-99, unlocking 0-49 fails with ERROR_NOT_LOCKED. If
  // the same range was locked twice, each call releases one entry, the oldest first.
  for (size_t i = 0; i < pcl->tabVerrous.size(); ++i) {
    // A copy, because the entry is erased before its range is used.
    STVerrou st = pcl->tabVerrous[i];
    if (st.nDebut != nDebut || st.nLongueur != nLongueur) continue;
    // Erased before the system unlock, which sets the remaining overlapping entries again.
    pcl->tabVerrous.erase(pcl->tabVerrous.begin() + long(i));
    if (st.nLongueur != 0 && !bLeveVerrouPosix(*pcl, st)) return FALSE;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  return bEchec(ERROR_NOT_LOCKED);
}

// --- names -----------------------------------------------------------------------------------

BOOL GetFileAttributesExW(LPCWSTR pszNom, GET_FILEEX_INFO_LEVELS eNiveau, LPVOID pInfo) {
  if (eNiveau != GetFileExInfoStandard || pInfo == nullptr) return bEchec(ERROR_INVALID_PARAMETER);
  std::string sPosix;
  if (!bChemin(pszNom, sPosix)) return FALSE;
  struct stat st;
  if (stat(sPosix.c_str(), &st) != 0) return bEchecChemin(sPosix);
  auto* pst = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(pInfo);
  pst->dwFileAttributes = dwAttributsDepuis(st);
  pst->ftCreationTime = ftDepuis(st.st_ctim);
  pst->ftLastAccessTime = ftDepuis(st.st_atim);
  pst->ftLastWriteTime = ftDepuis(st.st_mtim);
  // Folders report 0 instead of the size of their directory entry.
  uint64_t nTaille = S_ISDIR(st.st_mode) ? 0 : uint64_t(st.st_size);
  pst->nFileSizeHigh = DWORD(nTaille >> 32);
  pst->nFileSizeLow = DWORD(nTaille);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR pszNom) {
  WIN32_FILE_ATTRIBUTE_DATA st;
  // The structure is uninitialised, and is read only when the call has filled it.
  return GetFileAttributesExW(pszNom, GetFileExInfoStandard, &st) ? st.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

BOOL SetFileAttributesW(LPCWSTR pszNom, DWORD dwAttributs) {
  std::string sPosix;
  if (!bChemin(pszNom, sPosix)) return FALSE;
  struct stat st;
  if (stat(sPosix.c_str(), &st) != 0) return bEchecChemin(sPosix);
  mode_t nMode = st.st_mode & 07777;
  // Read-only removes the write bits of owner, group and others, but clearing it returns the
  // owner's alone: 0666 becomes 0444, then 0644. Other attributes are ignored.
  nMode = (dwAttributs & FILE_ATTRIBUTE_READONLY) ? (nMode & ~mode_t(0222)) : (nMode | S_IWUSR);
  if (chmod(sPosix.c_str(), nMode) != 0) return bEchecErrno();
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR pszNom, void* /*pSecurite*/) {
  std::string sPosix;
  if (!bChemin(pszNom, sPosix)) return FALSE;
  if (mkdir(sPosix.c_str(), 0777) != 0) {
    if (errno == EEXIST) return bEchec(ERROR_ALREADY_EXISTS);
    // mkdir gives ENOENT for a missing parent, never for the new folder itself, so no further look
    // at the path is needed.
    if (errno == ENOENT) return bEchec(ERROR_PATH_NOT_FOUND);
    return bEchecErrno();
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR pszNom) {
  std::string sPosix;
  if (!bChemin(pszNom, sPosix)) return FALSE;
  struct stat st;
  // Looks at a link itself, not its target, because unlink removes the link.
  if (lstat(sPosix.c_str(), &st) != 0) return bEchecChemin(sPosix);
  if (S_ISDIR(st.st_mode)) return bEchec(ERROR_ACCESS_DENIED);
  // POSIX lets the folder's permissions decide a removal, so a read-only file would go; Windows
  // refuses, hence this test. Links are not regular files and pass.
  if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) return bEchec(ERROR_ACCESS_DENIED);
  if (unlink(sPosix.c_str()) != 0) return bEchecChemin(sPosix);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

UINT GetTempFileNameW(LPCWSTR pszDossier, LPCWSTR pszPrefixe, UINT nUnique, LPWSTR pszNom) {
  if (pszDossier == nullptr || pszNom == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string sBase(pszDossier);
  if (!sBase.empty() && !bEstSeparateur(sBase.back())) sBase += u'\\';
  // At most three characters of the prefix are used; a null prefix adds nothing.
  for (int i = 0; i < 3 && pszPrefixe != nullptr && pszPrefixe[i] != 0; ++i) sBase += pszPrefixe[i];
  // the name with its number and ".TMP" must leave room for the NUL in MAX_PATH characters
  if (sBase.size() + 4 + 4 + 1 > MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  auto nomPour = [&](UINT n) {
    static const char16_t szHex[] = u"0123456789ABCDEF";
    std::u16string s = sBase;
    char16_t szNombre[9];
    int k = 0;
    for (int nDecale = 28; nDecale >= 0; nDecale -= 4) {
      UINT nChiffre = (n >> nDecale) & 0xF;
      // Skips leading zeros but writes the last digit in any case: 0x1A3 gives "1A3" and 0 gives
      // "0".
      if (nChiffre != 0 || k != 0 || nDecale == 0) szNombre[k++] = szHex[nChiffre];
    }
    s.append(szNombre, size_t(k));
    return s + u".TMP";
  };
  // With a number from the caller the name is only composed: no file is created and none is looked
  // for. Just the low 16 bits count, so 0x12345 gives "2345".
  if (nUnique != 0) {
    std::u16string s = nomPour(nUnique & 0xFFFF);
    std::copy(s.begin(), s.end(), pszNom);
    pszNom[s.size()] = 0;
    return nUnique & 0xFFFF;
  }
  static thread_local std::mt19937 gen{std::random_device{}()};
  // Starts at 1, because a return of 0 means failure.
  std::uniform_int_distribution<UINT> tirage(1, 0xFFFF);
  // Bounded, so that a folder with nearly all names taken ends in an error and not in an endless
  // search.
  for (int nEssai = 0; nEssai < 0x10000; ++nEssai) {
    UINT n = tirage(gen);
    std::u16string s = nomPour(n);
    std::string sPosix;
    if (!WIN_bCheminPosix(s.c_str(), sPosix)) return 0;
    // Creating with O_EXCL reserves the name: of two callers drawing the same number, one gets
    // EEXIST and draws again. The empty file stays behind for the caller to open or delete.
    int fd = open(sPosix.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST || errno == EINTR) continue;
      bEchecChemin(sPosix);
      return 0;
    }
    close(fd);
    // The caller's buffer is written only once the file exists; the length check above guarantees
    // room for the name and its NUL.
    std::copy(s.begin(), s.end(), pszNom);
    pszNom[s.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return n;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
