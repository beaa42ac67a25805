/*
 * Loads the whole text into memory on opening, then serves records by moving an offset through it.
 * The constructor settles the name, the host's bytes and the separator that bOuvre and
 * bLitRubrique rely on. Each move goes through __bLitLigne, which shifts the current line to the
 * previous one, or through __EchangeLignes, which swaps the two and leaves the offset alone.
 * bLitPremier must follow bOuvre, since loading does not reset the offset.
 */
#include "report/sources/text/CSourceFichierTexteAuto.h"

#include <algorithm>
#include <new>

#include "foundation/errors/CXError.h"
#include "foundation/files/FICHIER.h"
#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "report/sources/framework/CSourcePosition.h"

namespace {

// The field number a name gives after the word ("RUBRIQUE12", "ITEM3"), 0 for none: digits up to
// the next occurrence of the word or the end, as _wtoi reads them.
int nNumeroApres(const std::u16string& sNom, const std::u16string& sMot) {
  // "ITEM3" gives 3 and "ITEM3ITEM4" also gives 3, because the digits end where the word occurs
  // again.
  const size_t n = sNom.find(sMot);
  if (n == std::u16string::npos) return 0;
  const size_t nDebut = n + sMot.size();
  const size_t nFin = sNom.find(sMot, nDebut);
  const std::u16string s = sNom.substr(nDebut, nFin == std::u16string::npos ? std::u16string::npos : nFin - nDebut);
  size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool bNegatif = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) bNegatif = s[i++] == u'-';
  long long v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9' && v < 1000000000; ++i) v = v * 10 + (s[i] - u'0');
  return bNegatif ? -int(v) : int(v);
}

// True when something other than the word itself follows its first occurrence: "RUBRIQUE12"
// passes, "RUBRIQUE" alone and "RUBRIQUERUBRIQUE" do not.
bool bAPartie(const std::u16string& sNom, const std::u16string& sMot) {
  const size_t n = sNom.find(sMot);
  return n != std::u16string::npos && n + sMot.size() < sNom.size() && sNom.compare(n + sMot.size(), sMot.size(), sMot) != 0;
}

}  // namespace

CSourceFichierTexteAuto::CSourceFichierTexteAuto(IEtatSource* pclEtat, IRQContexte* pclContexte)
    : CSource(pclEtat, pclContexte) {
  const WCHAR* pszFichier = pclEtat->pszGetFichier();
  m_sNom = pszFichier != nullptr ? pszFichier : u"";
  CTString sChemin;
  // The host may answer with bytes or with a path. The path replaces the name only when no bytes
  // came, as bytes are decoded without opening a file.
  if (!m_sNom.bEstVide() && pclEtat->bDemandeFichier(m_sNom.pGetBuffer(), &m_clOctets, &sChemin) &&
      m_clOctets.nGetTaille() == 0 && !sChemin.bEstVide())
    m_sNom = sChemin.pszGetTexte();
  const WCHAR* pszSeparateur = pclEtat->pszGetSeparateur();
  m_sSeparateur = pszSeparateur != nullptr ? pszSeparateur : u"";
  // Each "TAB" in the separator stands for one tab character, so "TAB;TAB" becomes tab, semicolon,
  // tab. The search resumes one past the match because the replacement is one character long.
  for (size_t n = m_sSeparateur.find(u"TAB"); n != std::u16string::npos; n = m_sSeparateur.find(u"TAB", n + 1))
    m_sSeparateur.replace(n, 3, u"\t");
}

BOOL CSourceFichierTexteAuto::bOuvre(uintptr_t, uintptr_t) {
  // a file too large for memory is one that cannot be read, not the end of the host
  try {
    if (__bCharge()) return TRUE;
  } catch (const std::bad_alloc&) {
    // Drops whatever was loaded before the allocation failed, so the source is left closed.
    Ferme();
  }
  pclGetErreur()->SetErreur(&gstModuleDef, ERR_FICHIER_TEXTE_ILLISIBLE, pszGetNom());
  return FALSE;
}

bool CSourceFichierTexteAuto::__bCharge() {
  CXYString<WCHAR> clTexte;
  int nEncodage = 0;
  const uint32_t nPage = uint32_t(TXT_nPageCodeHote(0, 0));
  BOOL bLu;
  if (m_clOctets.nGetTaille() != 0) {
    // decoding may swap the bytes in place: a copy keeps the host's
    CSimpleBuffer clCopie(m_clOctets.pGetDonnees(), m_clOctets.nGetTaille());
    bLu = TXT_bDecodeOctets(clTexte, static_cast<uint8_t*>(clCopie.pGetDonnees()), clCopie.nGetTaille(), nPage,
                            &nEncodage);
  } else {
    bLu = !m_sNom.bEstVide() && FICHIER_bChargeFichierTexte(clTexte, m_sNom.pGetBuffer(), nPage, &nEncodage);
  }
  if (!bLu) return false;
  // The explicit length keeps a zero character in the file from cutting the text short.
  m_sTexte.assign(clTexte.pGetBuffer() != nullptr ? clTexte.pGetBuffer() : u"", clTexte.nLongueur());
  // a byte-order mark is no part of the first record
  if (!m_sTexte.empty() && m_sTexte[0] == u'\xFEFF') m_sTexte.erase(0, 1);
  m_bCharge = true;
  return true;
}

// The current and previous lines stay readable after closing; only further reading stops, because
// __bLitLigne tests m_bCharge.
void CSourceFichierTexteAuto::Ferme() {
  m_sTexte.clear();
  m_sTexte.shrink_to_fit();
  m_bCharge = false;
}

bool CSourceFichierTexteAuto::__bLitLigne() {
  if (!m_bCharge || m_nOffset >= m_sTexte.size()) return true;
  m_sPrecedente = m_sLigne;
  m_nDebutPrecedente = m_nDebut;
  // With no further CR LF, find gives npos and the minimum turns it into the end of the text, so
  // the last line is still read.
  const size_t nFin = std::min(m_sTexte.find(u"\r\n", m_nOffset), m_sTexte.size());
  m_sLigne.assign(m_sTexte, m_nOffset, nFin - m_nOffset);
  m_nDebut = m_nOffset;
  // The 2 skips CR LF and is added even when the last line has none. For "A", CR LF, "B" (size 4)
  // the offset goes 0, 3, 6: it always moves when a line is read, even an empty one, and callers
  // rely on that.
  m_nOffset += m_sLigne.size() + 2;
  return m_nOffset >= m_sTexte.size();
}

void CSourceFichierTexteAuto::__EchangeLignes() {
  std::swap(m_sLigne, m_sPrecedente);
  std::swap(m_nDebut, m_nDebutPrecedente);
}

BOOL CSourceFichierTexteAuto::bLitPremier() {
  m_sLigne.clear();
  m_nDebut = m_nOffset = 0;
  const bool bFin = __bLitLigne();
  // Reaching the end is not a failure if a line was read on the way: a one-line file gives TRUE,
  // an empty text leaves the offset at 0 and gives FALSE.
  return !bFin || m_nOffset != 0;
}

BOOL CSourceFichierTexteAuto::bLitSuivant(uintptr_t nArgument) {
  if (nArgument == 0) {
    __EchangeLignes();
    return TRUE;
  }
  const size_t nAvant = m_nOffset;
  const bool bFin = __bLitLigne();
  // The last line reports the end but moves the offset, hence TRUE; the following call moves
  // nothing and gives FALSE.
  return !bFin || m_nOffset != nAvant;
}

BOOL CSourceFichierTexteAuto::bLitPrecedent() {
  __EchangeLignes();
  return TRUE;
}

BOOL CSourceFichierTexteAuto::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture*) {
  const std::u16string sNom = pszNom != nullptr ? pszNom : u"";
  // "RUBRIQUE" is tried first and "ITEM" is the fallback; a name with neither gives 0 and is
  // refused below.
  const int nNumero = bAPartie(sNom, u"RUBRIQUE") ? nNumeroApres(sNom, u"RUBRIQUE") : nNumeroApres(sNom, u"ITEM");
  if (nNumero < 1) return FALSE;
  // field n is the text between separators n - 1 and n; past the last one, the empty text
  std::u16string sChamp;
  if (m_sSeparateur.empty()) {
    if (nNumero == 1) sChamp = m_sLigne;
  } else {
    size_t nDebut = 0;
    int n = 1;
    // For field 2 of "a;b;c" one turn sets nDebut to 2, then the next separator at 3 bounds "b".
    // For field 5 the loop breaks at n = 3, so the field stays empty and the read still succeeds.
    for (; n < nNumero; ++n) {
      const size_t p = m_sLigne.find(m_sSeparateur, nDebut);
      if (p == std::u16string::npos) break;
      nDebut = p + m_sSeparateur.size();
    }
    if (n == nNumero) {
      const size_t p = m_sLigne.find(m_sSeparateur, nDebut);
      sChamp = m_sLigne.substr(nDebut, p == std::u16string::npos ? std::u16string::npos : p - nDebut);
    }
  }
  pclValeur->SetTexteWN(sChamp.c_str());
  return TRUE;
}

ISourcePosition* CSourceFichierTexteAuto::pclSauvePosition() {
  if (m_nOffset == 0) return nullptr;  // no line read yet
  // The start of the current line is saved, not the offset of the next, so that restoring reads
  // this same line again.
  return new (std::nothrow) CSourcePositionOffset(int(m_nDebut));
}

BOOL CSourceFichierTexteAuto::bRestaurePosition(ISourcePosition* pclPosition) {
  if (pclPosition == nullptr) return TRUE;
  auto* pcl = dynamic_cast<CSourcePositionOffset*>(pclPosition);
  if (pcl == nullptr || pcl->nGetOffset() < 0) return FALSE;
  m_nOffset = size_t(pcl->nGetOffset());
  // The line current before the restore becomes the previous one. The returned end flag is ignored
  // because it is also true when the last line is read.
  __bLitLigne();
  return TRUE;
}
