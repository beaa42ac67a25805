#include "report/sources/text/CSourceFichierTexteAuto.h"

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
  if (!m_sNom.bEstVide() && pclEtat->bDemandeFichier(m_sNom.pGetBuffer(), &m_clOctets, &sChemin) &&
      m_clOctets.nGetTaille() == 0 && !sChemin.bEstVide())
    m_sNom = sChemin.pszGetTexte();
  const WCHAR* pszSeparateur = pclEtat->pszGetSeparateur();
  m_sSeparateur = pszSeparateur != nullptr ? pszSeparateur : u"";
  for (size_t n = m_sSeparateur.find(u"TAB"); n != std::u16string::npos; n = m_sSeparateur.find(u"TAB", n + 1))
    m_sSeparateur.replace(n, 3, u"\t");
}

BOOL CSourceFichierTexteAuto::bOuvre(uintptr_t, uintptr_t) {
  // a file too large for memory is one that cannot be read, not the end of the host
  try {
    if (__bCharge()) return TRUE;
  } catch (const std::bad_alloc&) {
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
  m_sTexte.assign(clTexte.pGetBuffer() != nullptr ? clTexte.pGetBuffer() : u"", clTexte.nLongueur());
  // a byte-order mark is no part of the first record
  if (!m_sTexte.empty() && m_sTexte[0] == u'\xFEFF') m_sTexte.erase(0, 1);
  m_bCharge = true;
  m_bCourant = false;
  return true;
}

void CSourceFichierTexteAuto::Ferme() {
  m_sTexte.clear();
  m_sTexte.shrink_to_fit();
  m_bCharge = false;
  m_bCourant = false;
}

bool CSourceFichierTexteAuto::__bLitLigne(size_t nDebut) {
  // the text ends with a line end, or without one: no record follows the last line end
  if (!m_bCharge || nDebut >= m_sTexte.size()) return false;
  const size_t nLf = m_sTexte.find(u'\n', nDebut);
  size_t nFin = nLf == std::u16string::npos ? m_sTexte.size() : nLf;
  m_nSuite = nLf == std::u16string::npos ? m_sTexte.size() : nLf + 1;
  if (nFin > nDebut && m_sTexte[nFin - 1] == u'\r' && nLf != std::u16string::npos) --nFin;
  m_sLigne.assign(m_sTexte, nDebut, nFin - nDebut);
  m_nDebut = nDebut;
  m_bCourant = true;
  return true;
}

size_t CSourceFichierTexteAuto::__nDebutPrecedent(size_t nDebut) const {
  // the line before ends at the line end just before nDebut
  size_t nFin = nDebut - 1;  // its LF
  const size_t nLf = nFin == 0 ? std::u16string::npos : m_sTexte.rfind(u'\n', nFin - 1);
  return nLf == std::u16string::npos ? 0 : nLf + 1;
}

BOOL CSourceFichierTexteAuto::bLitPremier() {
  m_bCourant = false;
  return __bLitLigne(0);
}

BOOL CSourceFichierTexteAuto::bLitSuivant(uintptr_t) {
  if (!m_bCourant) return FALSE;
  const size_t nDebut = m_nDebut, nSuite = m_nSuite;
  if (__bLitLigne(nSuite)) return TRUE;
  // past the last line the last one stays current
  m_nDebut = nDebut;
  m_nSuite = nSuite;
  return FALSE;
}

BOOL CSourceFichierTexteAuto::bLitPrecedent() {
  if (!m_bCourant || m_nDebut == 0) return FALSE;
  return __bLitLigne(__nDebutPrecedent(m_nDebut));
}

BOOL CSourceFichierTexteAuto::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture*) {
  const std::u16string sNom = pszNom != nullptr ? pszNom : u"";
  const int nNumero = bAPartie(sNom, u"RUBRIQUE") ? nNumeroApres(sNom, u"RUBRIQUE") : nNumeroApres(sNom, u"ITEM");
  if (nNumero < 1 || !m_bCourant) return FALSE;
  // field n is the text between separators n - 1 and n; past the last one, the empty text
  std::u16string sChamp;
  if (m_sSeparateur.empty()) {
    if (nNumero == 1) sChamp = m_sLigne;
  } else {
    size_t nDebut = 0;
    int n = 1;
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
  if (!m_bCourant) return nullptr;
  return new (std::nothrow) CSourcePositionOffset(int(m_nDebut));
}

BOOL CSourceFichierTexteAuto::bRestaurePosition(ISourcePosition* pclPosition) {
  auto* pcl = dynamic_cast<CSourcePositionOffset*>(pclPosition);
  if (pcl == nullptr || pcl->nGetOffset() < 0) return pclPosition == nullptr;
  return __bLitLigne(size_t(pcl->nGetOffset())) ? TRUE : FALSE;
}
