// Files on file descriptors: path mapping, dispositions, reads and writes, byte-range locks,
// attributes, folders, deletion, temporary names, system texts and the data folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/WinError.h"
#include "platform/win/WinFile.h"
#include "platform/win/WinFolders.h"
#include "platform/win/WinFormat.h"
#include "platform/win/WinSystemError.h"

namespace {

namespace fs = std::filesystem;

// Checks with EXPECT, since ASSERT cannot be used in a function that returns a value. On failure
// the test goes on with whatever text s holds.
std::u16string sLibrairie(const std::string& sPosix) {
  std::u16string s;
  EXPECT_TRUE(WIN_bCheminDepuisPosix(sPosix, s)) << sPosix;
  return s;
}

// Gives each test a new folder of its own and removes it afterwards. sPosix and sChemin name the
// same file for the system and for the tested functions. Ecrit and sLit go through the standard
// streams, so a fault in the tested layer cannot hide itself by being applied both ways.
class WinFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, hence a writable array and not a pointer to a literal.
    char szModele[] = "/tmp/klwinfileXXXXXX";
    ASSERT_NE(mkdtemp(szModele), nullptr);
    m_sDossier = szModele;
  }
  void TearDown() override {
    std::error_code ec;
    // Rights come back first, because a folder left without them could be neither walked nor
    // emptied. The error_code forms keep a failed cleanup from throwing out of TearDown.
    fs::permissions(m_sDossier, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto& e : fs::recursive_directory_iterator(m_sDossier, ec)) {
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(m_sDossier, ec);
  }
  std::string sPosix(const std::string& sNom) const { return m_sDossier + "/" + sNom; }
  std::u16string sChemin(const std::string& sNom) const { return sLibrairie(sPosix(sNom)); }
  HANDLE hOuvre(const std::string& sNom, DWORD dwAcces, DWORD dwDisposition) const {
    // Sharing for reading and writing lets the lock tests open a second handle on the same file.
    return CreateFile2(sChemin(sNom).c_str(), dwAcces, FILE_SHARE_READ | FILE_SHARE_WRITE, dwDisposition, nullptr);
  }
  void Ecrit(const std::string& sNom, const std::string& sContenu) const {
    // The temporary stream closes at the end of the statement, so the contents are written out
    // before a test opens the file.
    std::ofstream(sPosix(sNom), std::ios::binary) << sContenu;
  }
  std::string sLit(const std::string& sNom) const {
    std::ifstream f(sPosix(sNom), std::ios::binary);
    // A missing file also reads as an empty text, so an empty result alone does not prove that the
    // file exists.
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  std::string m_sDossier;
};

TEST(WinPath, MapsTheLibrarySyntaxToPosixPaths) {
  struct Cas {
    const char16_t* psz;
    const char* pszPosix;  // null: refused
    DWORD nErreur;
  };
  const Cas aCas[] = {
      {u"C:\\a\\b.txt", "/a/b.txt", 0},
      {u"d:/a/b", "/a/b", 0},
      {u"\\tmp\\x", "/tmp/x", 0},
      {u"\\\\?\\C:\\long\\p", "/long/p", 0},
      {u"C:", "/", 0},
      {u"C:rel", "/rel", 0},
      {u"a\\b", "a/b", 0},
      {u"C:\\caf\u00e9", "/caf\xc3\xa9", 0},
      {u"\\\\srv\\share\\f", nullptr, ERROR_BAD_NETPATH},
      {u"\\\\?\\UNC\\srv\\share", nullptr, ERROR_BAD_NETPATH},
      {u"C:\\a*b", nullptr, ERROR_INVALID_NAME},
      {u"C:\\a:b", nullptr, ERROR_INVALID_NAME},
      {u"", nullptr, ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : aCas) {
    std::string s;
    // Cleared so that a code checked below can only come from this call and not from the previous
    // case.
    SetLastError(0);
    BOOL bOk = WIN_bCheminPosix(c.psz, s);
    if (c.pszPosix != nullptr) {
      EXPECT_TRUE(bOk);
      EXPECT_EQ(s, c.pszPosix);
    } else {
      EXPECT_FALSE(bOk);
      EXPECT_EQ(GetLastError(), c.nErreur);
    }
  }
  const char16_t szSeul[] = {u'C', u':', u'\\', 0xD800, 0};  // an unpaired surrogate
  std::string s;
  EXPECT_FALSE(WIN_bCheminPosix(szSeul, s));
  // The way back puts drive C: in front; going the other way the letter is dropped, C: and d:
  // leading to the same root.
  EXPECT_EQ(sLibrairie("/home/u/x"), u"C:\\home\\u\\x");
}

TEST_F(WinFile, DispositionsCreateTruncateAndReportAsWindowsDoes) {
  HANDLE h = hOuvre("absent", GENERIC_READ, OPEN_EXISTING);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  // POSIX open reports ENOENT both for a missing file and for a missing folder on the way. The
  // layer has to tell them apart to give the two Windows codes.
  EXPECT_EQ(hOuvre("nodir/f", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

  h = hOuvre("f", GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The failed opens above left an error behind, so a successful creation must reset it for this
  // to hold.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "hello", 5, &n, nullptr));
  EXPECT_EQ(n, 5u);
  // Even a read of zero bytes into a null buffer is refused: the handle's access right counts
  // before the length does.
  EXPECT_FALSE(ReadFile(h, nullptr, 0, &n, nullptr));  // not opened for reading
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  CloseHandle(h);

  EXPECT_EQ(hOuvre("f", GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));

  h = hOuvre("f", GENERIC_READ, OPEN_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The open succeeds and still sets a code. That is how a caller of OPEN_ALWAYS learns that the
  // file was there already and not created.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  CloseHandle(h);
  EXPECT_EQ(sLit("f"), "hello");

  h = hOuvre("f", GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS gives the same code on success, but here the old contents are gone, as the empty
  // text below shows.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  CloseHandle(h);
  EXPECT_EQ(sLit("f"), "");

  Ecrit("g", "abc");
  EXPECT_EQ(hOuvre("g", GENERIC_READ, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);  // needs write access
  h = hOuvre("g", GENERIC_WRITE, TRUNCATE_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_EQ(sLit("g"), "");

  EXPECT_EQ(hOuvre("", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);  // the folder itself
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

// Only regular files open: a FIFO without a writer (whose open would wait for one) and a device
// are refused at once, for reading and for writing.
TEST_F(WinFile, OnlyRegularFilesOpen) {
  ASSERT_EQ(mkfifo(sPosix("fifo").c_str(), 0600), 0);
  // The device lies outside the test's folder, so it is opened with CreateFile2 directly and not
  // through hOuvre.
  const std::u16string sNul = sLibrairie("/dev/null");
  for (DWORD dwAcces : {DWORD(GENERIC_READ), DWORD(GENERIC_WRITE)}) {
    EXPECT_EQ(hOuvre("fifo", dwAcces, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_EQ(CreateFile2(sNul.c_str(), dwAcces, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  }
  Ecrit("f", "abc");
  HANDLE h = hOuvre("f", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char sz[4] = {};
  DWORD n = 0;
  EXPECT_TRUE(ReadFile(h, sz, 3, &n, nullptr));  // a regular file reads as it did
  EXPECT_EQ(std::string(sz, n), "abc");
  CloseHandle(h);
}

TEST_F(WinFile, ReadsSeeksAndSetsTheEndOfFile) {
  Ecrit("f", "0123456789");
  HANDLE h = hOuvre("f", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char sz[16] = {};
  DWORD n = 0;
  LARGE_INTEGER li{}, liNouvelle{};
  // Three back from the end of ten bytes is position 7, which leaves "789" to read.
  li.QuadPart = -3;
  ASSERT_TRUE(SetFilePointerEx(h, li, &liNouvelle, FILE_END));
  EXPECT_EQ(liNouvelle.QuadPart, 7);
  ASSERT_TRUE(ReadFile(h, sz, 10, &n, nullptr));
  EXPECT_EQ(n, 3u);  // short only at the end
  EXPECT_EQ(std::string(sz, n), "789");
  // At the end of the file a read succeeds with a count of 0. A caller has to look at the count,
  // not at the result, to stop.
  ASSERT_TRUE(ReadFile(h, sz, 10, &n, nullptr));
  EXPECT_EQ(n, 0u);
  // The position is 10 after the reads, so moving by -20 would lead to -10, which is refused.
  li.QuadPart = -20;
  EXPECT_FALSE(SetFilePointerEx(h, li, nullptr, FILE_CURRENT));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NEGATIVE_SEEK));
  // SetEndOfFile cuts or extends at the current position. Position 4 leaves "0123"; position 6,
  // beyond the new end, is allowed and makes the file grow by two bytes.
  li.QuadPart = 4;
  ASSERT_TRUE(SetFilePointerEx(h, li, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(h));
  li.QuadPart = 6;
  ASSERT_TRUE(SetFilePointerEx(h, li, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(h));  // grows with zero bytes
  ASSERT_TRUE(FlushFileBuffers(h));
  CloseHandle(h);
  // The length is given because the expected text contains zeros; without it the string would stop
  // after "0123".
  EXPECT_EQ(sLit("f"), std::string("0123\0\0", 6));
  EXPECT_FALSE(ReadFile(h, sz, 1, &n, nullptr));  // a closed handle
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(WinFile, ByteRangeLocksOfTwoHandlesExcludeEachOther) {
  Ecrit("f", "data");
  HANDLE h1 = hOuvre("f", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  HANDLE h2 = hOuvre("f", GENERIC_READ, OPEN_EXISTING);  // read only: exclusive locks still work
  ASSERT_NE(h1, INVALID_HANDLE_VALUE);
  ASSERT_NE(h2, INVALID_HANDLE_VALUE);
  OVERLAPPED st0{}, st5{}, st20{};
  // A lock's start travels in the OVERLAPPED structure. With these offsets the ranges are bytes 0
  // to 9, byte 5 inside them and byte 20 outside.
  st5.Offset = 5;
  st20.Offset = 20;
  // Without LOCKFILE_FAIL_IMMEDIATELY a conflicting request would wait, and this single thread
  // could never release the lock it is waiting for.
  constexpr DWORD dwExclusif = LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;

  ASSERT_TRUE(LockFileEx(h1, dwExclusif, 0, 10, 0, &st0));
  EXPECT_FALSE(LockFileEx(h2, dwExclusif, 0, 1, 0, &st5));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_LOCK_VIOLATION));
  EXPECT_FALSE(LockFileEx(h2, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &st5));  // shared conflicts too
  EXPECT_TRUE(LockFileEx(h2, dwExclusif, 0, 1, 0, &st20));  // past the locked range
  // the handle's own locks do not stack
  EXPECT_FALSE(LockFileEx(h1, dwExclusif, 0, 1, 0, &st5));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_LOCK_VIOLATION));
  // an unlock names the range as it was locked
  EXPECT_FALSE(UnlockFileEx(h1, 0, 5, 0, &st0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));
  ASSERT_TRUE(UnlockFileEx(h1, 0, 10, 0, &st0));
  // The same request that failed while h1 held bytes 0 to 9 now passes, so the unlock freed the
  // whole range.
  EXPECT_TRUE(LockFileEx(h2, dwExclusif, 0, 1, 0, &st5));

  // shared locks of both handles coexist; releasing one of two overlapping shared locks of a
  // handle keeps the other
  ASSERT_TRUE(UnlockFileEx(h2, 0, 1, 0, &st5));
  ASSERT_TRUE(LockFileEx(h1, LOCKFILE_FAIL_IMMEDIATELY, 0, 10, 0, &st0));
  ASSERT_TRUE(LockFileEx(h1, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &st5));
  ASSERT_TRUE(LockFileEx(h2, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &st5));
  ASSERT_TRUE(UnlockFileEx(h1, 0, 1, 0, &st5));
  EXPECT_FALSE(LockFileEx(h2, dwExclusif, 0, 1, 0, &st0));  // still held by h1's wide shared lock

  // closing a handle drops its locks
  CloseHandle(h1);
  // The shared lock h2 still holds is on byte 5, so h1's wide lock was the only obstacle at byte
  // 0.
  EXPECT_TRUE(LockFileEx(h2, dwExclusif, 0, 1, 0, &st0));
  CloseHandle(h2);
}

TEST_F(WinFile, ByteRangeLocksExcludeAnotherProcess) {
  Ecrit("f", "data");
  HANDLE h = hOuvre("f", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  OVERLAPPED st{};
  ASSERT_TRUE(LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 2, 0, &st));
  // Converted before any fork, so the child needs only the finished text.
  const std::u16string sNom = sChemin("f");
  // the child answers 0 when it is refused with ERROR_LOCK_VIOLATION, 1 when it gets the lock
  auto nEssaiEnfant = [&](DWORD dwFlags) {
    pid_t pid = fork();
    if (pid == 0) {
      // The child opens the file itself: a descriptor inherited through fork shares the parent's
      // open file description and would not act as a separate opener.
      HANDLE hEnfant = CreateFile2(sNom.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, nullptr);
      OVERLAPPED stEnfant{};
      // Byte 1 is the second of the two bytes the parent has locked.
      stEnfant.Offset = 1;
      BOOL bOk = LockFileEx(hEnfant, dwFlags, 0, 1, 0, &stEnfant);
      // _exit ends the child without running the test program's exit handlers or flushing its
      // copied stream buffers. A 2 stands for any other failure, so it is not mistaken for a
      // refusal by the lock.
      _exit(bOk ? 1 : GetLastError() == ERROR_LOCK_VIOLATION ? 0 : 2);
    }
    int nStatut = 0;
    waitpid(pid, &nStatut, 0);
    // A child ended by a signal has no exit status and gives -1, which matches none of the
    // expected answers.
    return WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : -1;
  };
  EXPECT_EQ(nEssaiEnfant(LOCKFILE_FAIL_IMMEDIATELY), 0);
  EXPECT_EQ(nEssaiEnfant(LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY), 0);
  ASSERT_TRUE(UnlockFileEx(h, 0, 2, 0, &st));
  // The same request as the line before the unlock now succeeds, so the earlier refusal came from
  // the lock and not from the child's read-only handle.
  EXPECT_EQ(nEssaiEnfant(LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY), 1);
  CloseHandle(h);
}

TEST_F(WinFile, AttributesFoldersAndDeletion) {
  Ecrit("f", "12345");
  WIN32_FILE_ATTRIBUTE_DATA st{};
  ASSERT_TRUE(GetFileAttributesExW(sChemin("f").c_str(), GetFileExInfoStandard, &st));
  EXPECT_EQ(st.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(st.nFileSizeLow, 5u);
  EXPECT_NE(GetFileAttributesW(sLibrairie(m_sDossier).c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(GetFileAttributesW(sChemin("absent").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

  // a read-only file is not deleted until the attribute goes
  ASSERT_TRUE(SetFileAttributesW(sChemin("f").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_NE(GetFileAttributesW(sChemin("f").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  // POSIX unlink looks at the rights of the folder, not of the file, so the refusal has to come
  // from the layer's own check of the attribute.
  EXPECT_FALSE(DeleteFileW(sChemin("f").c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(SetFileAttributesW(sChemin("f").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileW(sChemin("f").c_str()));
  EXPECT_FALSE(DeleteFileW(sChemin("f").c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

  ASSERT_TRUE(CreateDirectoryW(sChemin("d").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(sChemin("d").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  // Only the last level of a path is created; the missing parent "x" is reported and not made.
  EXPECT_FALSE(CreateDirectoryW(sChemin("x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(DeleteFileW(sChemin("d").c_str()));  // folders are not files
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST_F(WinFile, TemporaryNamesAreNewFilesMadeExclusively) {
  const std::u16string sDossier = sLibrairie(m_sDossier);
  WCHAR sz1[MAX_PATH], sz2[MAX_PATH];
  // A number of 0 asks the function to choose one and create the file. Of the prefix only the
  // first three characters are used, "klprint" giving "klp".
  UINT n1 = GetTempFileNameW(sDossier.c_str(), u"klprint", 0, sz1);
  // The first file exists by now, so the second call must settle on another name.
  UINT n2 = GetTempFileNameW(sDossier.c_str(), u"klprint", 0, sz2);
  ASSERT_NE(n1, 0u);
  ASSERT_NE(n2, 0u);
  EXPECT_NE(std::u16string(sz1), std::u16string(sz2));
  for (const WCHAR* psz : {sz1, sz2}) {
    std::u16string s(psz);
    // rfind with position 0 tries the match at the start only, so 0 means that the path begins
    // with the folder and "klp".
    EXPECT_EQ(s.rfind(sDossier + u"\\klp", 0), 0u);
    EXPECT_EQ(s.substr(s.size() - 4), u".TMP");
    EXPECT_NE(GetFileAttributesW(psz), INVALID_FILE_ATTRIBUTES);
  }
  // with a number of its own, the name is only built
  EXPECT_EQ(GetTempFileNameW(sDossier.c_str(), u"ab", 0x1A, sz1), 0x1Au);
  // The number is written in hexadecimal, 0x1A as "1A", and a prefix shorter than three characters
  // is not padded.
  EXPECT_EQ(std::u16string(sz1), sDossier + u"\\ab1A.TMP");
  EXPECT_EQ(GetFileAttributesW(sz1), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetTempFileNameW((sDossier + u"\\absent").c_str(), u"x", 0, sz1), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST(WinSystemMessage, GivesTheTextOfAWindowsCode) {
  WCHAR sz[256];
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_FILE_NOT_FOUND,
                           0, sz, 256, nullptr);
  // The count covers the closing CR and LF but not the terminator, so the text can be built from
  // sz and n.
  EXPECT_EQ(std::u16string(sz, n), u"The system cannot find the file specified.\r\n");
  n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_TOO_MANY_OPEN_FILES, 0, sz, 256, nullptr);
  // The wording depends on the C library, so the check only asks for more than a line ending.
  EXPECT_GT(n, 2u);  // a text taken from the errno description
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 123456, 0, sz, 256, nullptr), 0u);
  // An unknown code also empties the buffer, so the text of the previous call cannot be taken for
  // the new one.
  EXPECT_EQ(sz[0], 0);
  n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, sz, 8, nullptr);
  EXPECT_EQ(n, 7u);  // cut to the buffer
  EXPECT_EQ(WIN_nErreurDepuisErrno(ENOENT), DWORD(ERROR_FILE_NOT_FOUND));
  // EAGAIN is what a non-blocking lock request reports on a conflict, hence the lock code.
  EXPECT_EQ(WIN_nErreurDepuisErrno(EAGAIN), DWORD(ERROR_LOCK_VIOLATION));
}

TEST_F(WinFile, DataFoldersComeFromTheSettingAndAreMade) {
  const std::string sBase = sPosix("donnees/app");
  // The setting ends with a slash that must not appear in the result, and neither "donnees" nor
  // "app" exists yet, so both levels have to be made.
  setenv("KLPRINT_DATA_DIR", (sBase + "/").c_str(), 1);
  std::u16string sLocal, sTemporaire;
  ASSERT_TRUE(WIN_bDossierLocal(sLocal));
  EXPECT_EQ(sLocal, sLibrairie(sBase));
  EXPECT_TRUE(fs::is_directory(sBase));
  ASSERT_TRUE(WIN_bDossierTemporaire(sTemporaire));
  EXPECT_EQ(sTemporaire, sLibrairie(sBase + "/Temp"));
  EXPECT_TRUE(fs::is_directory(sBase + "/Temp"));

  // The environment belongs to the whole process. With the first setting gone, XDG_DATA_HOME is
  // used, and there "klprint" is appended, which the first setting does not get.
  unsetenv("KLPRINT_DATA_DIR");
  setenv("XDG_DATA_HOME", sPosix("xdg").c_str(), 1);
  ASSERT_TRUE(WIN_bDossierLocal(sLocal));
  EXPECT_EQ(sLocal, sLibrairie(sPosix("xdg/klprint")));

  Ecrit("fichier", "x");
  // XDG_DATA_HOME is still set at this point, so a failure shows that an unusable first setting is
  // reported instead of being passed over for the second.
  setenv("KLPRINT_DATA_DIR", sPosix("fichier").c_str(), 1);
  EXPECT_FALSE(WIN_bDossierLocal(sLocal));  // a file is no folder
  unsetenv("KLPRINT_DATA_DIR");
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
