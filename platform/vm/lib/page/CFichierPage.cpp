#include "platform/vm/lib/page/CFichierPage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
  std::string sModele = sDossierDe(sChemin) + "/." + sNom + ".XXXXXX";
  m_nFichier = mkostemp(sModele.data(), O_CLOEXEC);
  if (m_nFichier < 0) {
    SetLastError(WIN_nErreurDepuisErrno(errno));
    return false;
  }
  m_sTemporaire = sModele;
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
  if (close(m_nFichier) != 0) __Echec(errno);
  m_nFichier = -1;
  if (!m_bErreur && rename(m_sTemporaire.c_str(), m_sChemin.c_str()) != 0) __Echec(errno);
  if (m_bErreur) {
    unlink(m_sTemporaire.c_str());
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
