#include "platform/vm/lib/page/CFichierPage.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>

#include "platform/win/WinError.h"
#include "platform/win/WinSystemError.h"

namespace klvm {

namespace {

std::string sDossierDe(const std::string& sChemin) {
  const size_t n = sChemin.rfind('/');
  if (n == std::string::npos) return ".";
  return n == 0 ? "/" : sChemin.substr(0, n);
}

// The folder's entry is flushed too, so that the renamed file is there after a crash.
void SynchroniseDossier(const std::string& sDossier) {
  const int n = open(sDossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (n < 0) return;
  fsync(n);
  close(n);
}

// The temporary file's name: hidden, after the file it stands for, with the writer's process id
// and a mark no other program's files carry, then the random part.
constexpr const char* MARQUE_TEMPORAIRE = ".klprint-";
constexpr size_t LONGUEUR_ALEATOIRE = 6;

// The writer's process id in a temporary file's name, or 0 for a name of another kind.
pid_t nProcessusDe(const std::string& sNom) {
  const size_t nMarque = sNom.rfind(MARQUE_TEMPORAIRE);
  if (sNom.size() < 2 || sNom[0] != '.' || nMarque == std::string::npos ||
      sNom.size() != nMarque + std::char_traits<char>::length(MARQUE_TEMPORAIRE) + LONGUEUR_ALEATOIRE)
    return 0;
  const size_t nPoint = sNom.rfind('.', nMarque - 1);
  if (nPoint == std::string::npos || nPoint == 0 || nPoint + 1 >= nMarque) return 0;
  pid_t n = 0;
  for (size_t i = nPoint + 1; i < nMarque; ++i) {
    if (sNom[i] < '0' || sNom[i] > '9' || n > 100000000) return 0;
    n = n * 10 + (sNom[i] - '0');
  }
  return n;
}

// Temporary files that writers killed before their end left in the folder (their process is
// gone) go: nothing else would ever remove them.
void SupprimeOrphelins(const std::string& sDossier) {
  const std::unique_ptr<DIR, int (*)(DIR*)> pDossier(opendir(sDossier.c_str()), closedir);
  if (!pDossier) return;
  const int nDossier = dirfd(pDossier.get());
  while (const dirent* pst = readdir(pDossier.get())) {
    const pid_t n = nProcessusDe(pst->d_name);
    if (n <= 0 || n == getpid()) continue;
    // a process that exists, even another user's, still owns its file
    if (kill(n, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (fstatat(nDossier, pst->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    unlinkat(nDossier, pst->d_name, 0);
  }
}

// A temporary file's path in that folder without its random part.
std::string sPrefixeTemporaire(const std::string& sDossier, const std::string& sNom) {
  return sDossier + "/." + sNom + "." + std::to_string(getpid()) + MARQUE_TEMPORAIRE;
}

// A name for the temporary file in that folder, its random part drawn afresh at each call.
std::string sNomTemporaire(const std::string& sDossier, const std::string& sNom) {
  static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 clAleatoire{std::random_device{}()};
  std::uniform_int_distribution<size_t> clTirage(0, sizeof ALPHABET - 2);
  std::string s = sPrefixeTemporaire(sDossier, sNom);
  for (size_t i = 0; i < LONGUEUR_ALEATOIRE; ++i) s += ALPHABET[clTirage(clAleatoire)];
  return s;
}

// Gives the unnamed file a name in the folder; false (errno set) when the folder refuses it.
bool bNommeAnonyme(int nFichier, const std::string& sDossier, const std::string& sNom, std::string& sTemporaire) {
  const std::string sLien = "/proc/self/fd/" + std::to_string(nFichier);
  for (int nEssai = 0; nEssai < 100; ++nEssai) {
    const std::string s = sNomTemporaire(sDossier, sNom);
    int n = linkat(AT_FDCWD, sLien.c_str(), AT_FDCWD, s.c_str(), AT_SYMLINK_FOLLOW);
    // without /proc, the file's own descriptor (a right not every process has)
    if (n != 0 && errno == ENOENT) n = linkat(nFichier, "", AT_FDCWD, s.c_str(), AT_EMPTY_PATH);
    if (n == 0) {
      sTemporaire = s;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

CFichierPage::~CFichierPage() { vSupprime(); }

void CFichierPage::__Echec(int nErrno) {
  if (!m_bErreur || m_nErrno == 0) m_nErrno = nErrno;
  m_bErreur = true;
}

bool CFichierPage::bOuvre(const std::string& sChemin) {
  vSupprime();
  m_bErreur = false;
  m_nErrno = 0;
  m_sChemin = sChemin;
  struct stat st {};
  const bool bExiste = stat(sChemin.c_str(), &st) == 0;
  if (bExiste && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    SetLastError(WIN_nErreurDepuisErrno(EISDIR));
    return false;
  }
  const size_t nNom = sChemin.rfind('/');
  const std::string sNom = nNom == std::string::npos ? sChemin : sChemin.substr(nNom + 1);
  const std::string sDossier = sDossierDe(sChemin);
  SupprimeOrphelins(sDossier);
  m_sDossier = sDossier;
  m_sNom = sNom;
  // an unnamed file leaves nothing behind a process killed mid-document; a file system that has
  // none gets a named one, which the next opening in the folder removes
  m_nFichier = open(sDossier.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (m_nFichier < 0) {
    std::string sModele = sPrefixeTemporaire(sDossier, sNom) + std::string(LONGUEUR_ALEATOIRE, 'X');
    m_nFichier = mkostemp(sModele.data(), O_CLOEXEC);
    if (m_nFichier < 0) {
      SetLastError(WIN_nErreurDepuisErrno(errno));
      return false;
    }
    m_sTemporaire = sModele;
  }
  // the file replaced keeps its permissions; a new one gets the usual ones
  fchmod(m_nFichier, bExiste ? (st.st_mode & 07777) : 0644);
  return true;
}

void CFichierPage::vEcrit(std::string_view s) {
  while (m_nFichier >= 0 && !m_bErreur && !s.empty()) {
    const ssize_t n = write(m_nFichier, s.data(), s.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      __Echec(errno);
      break;
    }
    s.remove_prefix(static_cast<size_t>(n));
  }
}

bool CFichierPage::bRelit(std::string& s) {
  s.clear();
  if (m_nFichier < 0 || m_bErreur) return false;
  const off_t nTaille = lseek(m_nFichier, 0, SEEK_END);
  if (nTaille < 0) {
    __Echec(errno);
    return false;
  }
  s.resize(size_t(nTaille));
  size_t nLus = 0;
  while (nLus < s.size()) {
    const ssize_t n = pread(m_nFichier, s.data() + nLus, s.size() - nLus, off_t(nLus));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      __Echec(n < 0 ? errno : EIO);
      s.clear();
      return false;
    }
    nLus += size_t(n);
  }
  return true;
}

bool CFichierPage::bLitA(uint64_t nPosition, size_t n, std::string& s) const {
  s.resize(n);
  size_t nLus = 0;
  while (m_nFichier >= 0 && nLus < n) {
    const ssize_t nLu = pread(m_nFichier, s.data() + nLus, n - nLus, off_t(nPosition + nLus));
    if (nLu < 0 && errno == EINTR) continue;
    if (nLu <= 0) break;
    nLus += size_t(nLu);
  }
  s.resize(nLus);
  return m_nFichier >= 0 && (nLus == n || nLus > 0);
}

int64_t CFichierPage::nGetTaille() const {
  struct stat st {};
  return m_nFichier >= 0 && fstat(m_nFichier, &st) == 0 ? int64_t(st.st_size) : -1;
}

void CFichierPage::vRemplace(std::string_view s) {
  if (m_nFichier < 0 || m_bErreur) return;
  if (ftruncate(m_nFichier, 0) != 0 || lseek(m_nFichier, 0, SEEK_SET) != 0) {
    __Echec(errno);
    return;
  }
  vEcrit(s);
}

bool CFichierPage::bFerme() {
  if (m_nFichier < 0) return false;
  if (!m_bErreur && fsync(m_nFichier) != 0) __Echec(errno);
  if (!m_bErreur && m_sTemporaire.empty() && !bNommeAnonyme(m_nFichier, m_sDossier, m_sNom, m_sTemporaire))
    __Echec(errno);
  if (close(m_nFichier) != 0) __Echec(errno);
  m_nFichier = -1;
  if (!m_bErreur && rename(m_sTemporaire.c_str(), m_sChemin.c_str()) != 0) __Echec(errno);
  if (m_bErreur) {
    if (!m_sTemporaire.empty()) unlink(m_sTemporaire.c_str());
    m_sTemporaire.clear();
    // a writer's own failure has no system code
    errno = m_nErrno != 0 ? m_nErrno : EIO;
    SetLastError(WIN_nErreurDepuisErrno(errno));
    return false;
  }
  m_sTemporaire.clear();
  SynchroniseDossier(sDossierDe(m_sChemin));
  return true;
}

void CFichierPage::vSupprime() {
  if (m_nFichier >= 0) close(m_nFichier);
  m_nFichier = -1;
  if (!m_sTemporaire.empty()) unlink(m_sTemporaire.c_str());
  m_sTemporaire.clear();
}

}  // namespace klvm
