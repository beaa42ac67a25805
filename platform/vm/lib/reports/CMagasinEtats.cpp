/*
 * Finds a compiled report definition by name in the store's folder or by path, reads it whole and
 * passes its bytes to the request's receiver. Names and paths come in as UTF-16, are turned into
 * UTF-8 for the file system, and go back to UTF-16 for messages and the path found. The failures
 * share one helper, which keeps the message text alive in the store.
 */
#include "platform/vm/lib/reports/CMagasinEtats.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/stat.h>

namespace klvm {

namespace {

// Report names and paths reach the file system as UTF-8.
std::string Utf8(const WCHAR* psz) {
  std::string s;
  for (const WCHAR* p = psz; p != nullptr && *p != 0; ++p) {
    uint32_t c = *p;
    // Reading p[1] stays within the text, since at worst it is the terminator. The pair D83D DE00
    // gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    }
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

std::u16string Utf16(const std::string& s) {
  std::u16string r;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<uint8_t>(s[i]);
    // The lead byte tells the length of the sequence: 0xC3 >> 5 is 6, hence 2 bytes. A stray
    // continuation byte or a sequence cut by the end of the text becomes U+FFFD, and reading
    // resumes one byte further.
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      r += u'\uFFFD';
      ++i;
      continue;
    }
    // The mask keeps the lead byte's own bits: 0x1F for 2 bytes, 0x0F for 3 and 0x07 for 4.
    uint32_t c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
    if (c >= 0x10000) {
      c -= 0x10000;
      r += static_cast<char16_t>(0xD800 + (c >> 10));
      r += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      r += static_cast<char16_t>(c);
    }
    i += n;
  }
  return r;
}

bool bEstFichier(const std::string& sChemin) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file is accepted, while a folder is
  // refused whatever its name.
  return ::stat(sChemin.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool bFinitPar(const std::string& s, const std::string& sFin) {
  return s.size() >= sFin.size() && s.compare(s.size() - sFin.size(), sFin.size(), sFin) == 0;
}

}  // namespace

CMagasinEtats::CMagasinEtats() {
  if (const char* psz = std::getenv("KLVM_ETATS_DIR")) m_sDossier = psz;
}

uint32_t CMagasinEtats::__nErreur(uint32_t nId, const std::u16string& sMessage, const WCHAR** ppszMessage) {
  // The text is copied into the member because the caller receives a bare pointer to it; the next
  // failure replaces it.
  m_sMessage = sMessage;
  if (ppszMessage != nullptr) *ppszMessage = m_sMessage.c_str();
  return nId;
}

uint32_t CMagasinEtats::nCharge(STDemandeDescription& stDemande, const WCHAR** ppszMessage) {
  // The count and the mode are noted before any check, so refused requests show in them too.
  ++m_nDemandes;
  m_nDernierMode = stDemande.nModeChargement;
  if (ppszMessage != nullptr) *ppszMessage = nullptr;
  std::string sChemin;
  // A name that is not empty wins over the path, which is not tried even when the name is not
  // found.
  if (stDemande.pszNom != nullptr && stDemande.pszNom[0] != 0) {
    const std::string sNom = Utf8(stDemande.pszNom);
    // a name stays inside the store
    if (m_sDossier.empty() || sNom.find('/') != std::string::npos || sNom == "." || sNom == "..")
      return __nErreur(DESCRIPTION_ERREUR_INTROUVABLE, u"Report not found: " + std::u16string(stDemande.pszNom),
                       ppszMessage);
    sChemin = m_sDossier + "/" + sNom + kExtension;
    if (!bEstFichier(sChemin))
      return __nErreur(DESCRIPTION_ERREUR_INTROUVABLE, u"Report not found: " + std::u16string(stDemande.pszNom),
                       ppszMessage);
  } else if (stDemande.pszChemin != nullptr && stDemande.pszChemin[0] != 0) {
    sChemin = Utf8(stDemande.pszChemin);
    // Existence is tested before the extension, so a missing file is reported as not found
    // whatever it is called.
    if (!bEstFichier(sChemin))
      return __nErreur(DESCRIPTION_ERREUR_INTROUVABLE, u"Report not found: " + Utf16(sChemin), ppszMessage);
    if (!bFinitPar(sChemin, kExtension))
      return __nErreur(MAGASIN_ERREUR_PAS_UN_ETAT, u"Not a report definition: " + Utf16(sChemin), ppszMessage);
  } else {
    return __nErreur(DESCRIPTION_ERREUR_INTROUVABLE, u"Report not found", ppszMessage);
  }
  std::ifstream f(sChemin, std::ios::binary);
  std::vector<char> tab((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // A file that could not be opened has its fail bit set without the end-of-file bit, and is
  // caught here.
  if (!f.good() && !f.eof())
    return __nErreur(MAGASIN_ERREUR_ILLISIBLE, u"Report definition unreadable: " + Utf16(sChemin), ppszMessage);
  // The path found and the kind are filled in after the receiver has taken the bytes, so a refusal
  // leaves both as they were.
  if (stDemande.pclRecepteur == nullptr ||
      !stDemande.pclRecepteur->bEcrit(tab.data(), static_cast<uint32_t>(tab.size())))
    return __nErreur(MAGASIN_ERREUR_ILLISIBLE, u"Report definition not received: " + Utf16(sChemin), ppszMessage);
  if (stDemande.pszCheminTrouve != nullptr) {
    // cut to the buffer the request gives, never past it
    const std::u16string s = Utf16(sChemin);
    const size_t n = std::min(s.size(), DESCRIPTION_TAILLE_CHEMIN - 1);
    std::copy_n(s.begin(), n, stDemande.pszCheminTrouve);
    stDemande.pszCheminTrouve[n] = 0;
  }
  stDemande.nGenre = m_nGenre;
  return 0;
}

}  // namespace klvm
