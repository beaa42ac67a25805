#include "platform/vm/lib/page/CFichierPage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace klvm {

CFichierPage::~CFichierPage() { bFerme(); }

bool CFichierPage::bOuvre(const std::string& sChemin) {
  bFerme();
  m_nFichier = open(sChemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  m_bErreur = m_nFichier < 0;
  m_sChemin = sChemin;
  return m_nFichier >= 0;
}

void CFichierPage::vEcrit(std::string_view s) {
  while (m_nFichier >= 0 && !m_bErreur && !s.empty()) {
    const ssize_t n = write(m_nFichier, s.data(), s.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      m_bErreur = true;
      break;
    }
    s.remove_prefix(static_cast<size_t>(n));
  }
}

bool CFichierPage::bFerme() {
  if (m_nFichier < 0) return false;
  if (close(m_nFichier) != 0) m_bErreur = true;
  m_nFichier = -1;
  return !m_bErreur;
}

void CFichierPage::vSupprime() {
  const bool bAvait = m_nFichier >= 0;
  bFerme();
  if (bAvait) unlink(m_sChemin.c_str());
}

}  // namespace klvm
