/*
 * Turns a field's value into UTF-8 HTML with a base for its relative links, then measures that
 * pair or hands it to a printed field. HTMLDeValeur decides by the value's type, in a fixed order:
 * empty, binary, name of an existing file, 8-bit text, anything else. HTMLDuChamp feeds both the
 * height and the printing, so the two work from the same conversion of m_clValeur. The static
 * helpers take the pair as arguments and keep no state.
 */
#include "report/model/fields/CChampHTML.h"

#include "foundation/files/FICHIER.h"
#include "foundation/text/TXT.h"
#include "outputs/elements/CContenuHTML.h"
#include "platform/vm/api/ValeursVM.h"
#include "print/interface/IImpression.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"

namespace {

constexpr uint32_t LONGUEUR_MAX_NOM_FICHIER = 260;
constexpr uint32_t CODE_PAGE_FICHIER = 1252;

bool bTexteLarge(int n) { return n == TYPE_DSTRW || n == TYPE_PSTRW; }
bool bTexteEtroit(int n) { return n == TYPE_PSTRA || n == TYPE_DSTRA; }
// The 8-bit text types a value converts from in a code page.
bool bTypeOctets(int n) { return n == TYPE_CARA || bTexteEtroit(n) || n == 21 || n == 22 || n == 23 || n == 134; }

// Non-text types are never empty here, so a number 0 still gives HTML; a text that fails to
// convert also counts as not empty.
bool bTexteVide(const CAny& clValeur) {
  if (!CAny::bTypeTexte(clValeur.nGetType())) return false;
  CAny clCopie(clValeur);
  CXYStringW s;
  return !VALEUR_bEchec(clCopie.nGetTexteW(&s, 0)) && s.bEstVide();
}

// The local data folder with a separator; empty when there is none.
CXYStringW sDossierLocal() {
  WCHAR sz[FICHIER_TAILLE_CHEMIN] = {};
  if (!FICHIER_GetRepertoireLocal(sz)) return CXYStringW();
  FICHIER_AjouteSeparateur(sz);
  return CXYStringW(sz);
}

// A short text value names an HTML file: its text in UTF-8, the file's name as base.
bool bLitFichierHTML(const CAny& clValeur, CXYString<char>& sHTML, CXYStringW* psBase) {
  const int nType = clValeur.nGetType();
  CAny clCopie(clValeur);
  CXYStringW sNom;
  if (bTexteEtroit(nType)) {
    CXYString<char> sOctets;
    // The length is tested before the disk is asked: a text of 261 bytes is taken as HTML itself,
    // with no file lookup.
    if (!PROPVAL_bLitOctets(clValeur, sOctets) || sOctets.nGetOctets() > LONGUEUR_MAX_NOM_FICHIER) return false;
  } else if (!bTexteLarge(nType)) {
    return false;
  }
  // The tests run left to right, so FICHIER_bExiste only sees a converted, non-empty name of at
  // most 260 characters.
  if (VALEUR_bEchec(clCopie.nGetTexteW(&sNom, 0)) || sNom.bEstVide() || sNom.nLongueur() > LONGUEUR_MAX_NOM_FICHIER ||
      !FICHIER_bExiste(sNom.pGetBuffer())) {
    return false;
  }
  if (psBase != nullptr) *psBase = sNom;
  CXYStringW sTexte;
  int nEncodage = 0;
  if (!FICHIER_bChargeFichierTexte(sTexte, sNom.pGetBuffer(), CODE_PAGE_FICHIER, &nEncodage)) return false;
  sHTML.SetUTF8DepuisUnicode(sTexte);
  return true;
}

}  // namespace

void CChampHTML::HTMLDeValeur(CXYString<char>& sHTML, const CAny& clValeur, CXYStringW* psBase, uint32_t nCodePage) {
  // Emptied first, so that every early return leaves no HTML instead of what the caller's string
  // held before.
  sHTML.Vide();
  const int nType = clValeur.nGetType();
  if (clValeur.bEstNull() || nType == TYPE_VIDE || bTexteVide(clValeur)) return;
  // Must come before bLitFichierHTML, which replaces this folder with the file's name; binary
  // values and ordinary texts keep the folder.
  if (psBase != nullptr) *psBase = sDossierLocal();
  // Binary content is taken as it is, without a file lookup or a code page conversion.
  if (nType == TYPE_BIN) {
    clValeur.nGetBinaire(&sHTML);
    return;
  }
  if (bLitFichierHTML(clValeur, sHTML, psBase)) return;
  CAny clCopie(clValeur);
  if (bTypeOctets(nType)) {
    CXYString<char> sOctets;
    if (PROPVAL_bLitOctets(clCopie, sOctets)) sHTML.SetUTF8Depuis(sOctets, nCodePage);
    return;
  }
  // Wide texts and the remaining types, a number for instance, go through their Unicode text; a
  // failed conversion leaves the HTML empty.
  CXYStringW sTexte;
  if (VALEUR_bEchec(clCopie.nGetTexteW(&sTexte, 0))) return;
  sHTML.SetUTF8DepuisUnicode(sTexte);
}

void CChampHTML::HTMLDuChamp(CXYString<char>& sHTML, CXYStringW& sBase) {
  HTMLDeValeur(sHTML, m_clValeur, &sBase, static_cast<uint32_t>(TXT_nPageCodeHote(0, 0)));
}

double CChampHTML::dMesureHTML(IImpression* pclImpression, const CXYString<char>& sHTML, const CXYStringW& sBase,
                               double dLargeur) {
  if (pclImpression == nullptr) return 0.0;
  CXYString<char> sTermine;
  sTermine.nSet(sHTML.pGetBuffer(), sHTML.nGetOctets());  // the content takes NUL-terminated texts
  const CContenuHTML clContenu(sTermine.pGetBuffer(), sBase.pGetBuffer());
  return pclImpression->dMesureContenu(dLargeur, &clContenu, 1);
}

double CChampHTML::dGetHauteurNecessaire(IImpression* pclImpression, double dLargeur) {
  // Nothing can be measured without a print interface, so the field keeps its own height: a top of
  // 10 and a bottom of 30 give 20.
  if (pclImpression == nullptr) return m_rect.dBas - m_rect.dHaut;
  CXYString<char> sHTML;
  CXYStringW sBase;
  HTMLDuChamp(sHTML, sBase);
  return dMesureHTML(pclImpression, sHTML, sBase, dLargeur);
}

void CChampHTML::DonneHTML(CPrnChamp* pclPrn, const CXYString<char>& sHTML, const CXYStringW& sBase) {
  CXYString<char> sTermine;
  // SetTextes receives pointers without lengths, hence the same terminated copy as in dMesureHTML.
  sTermine.nSet(sHTML.pGetBuffer(), sHTML.nGetOctets());
  pclPrn->pclGetContenuHTMLCree()->SetTextes(sTermine.pGetBuffer(), sBase.pGetBuffer());
  // The plain text is emptied and the displayed HTML set beside it, so the printed field does not
  // carry its content twice.
  pclPrn->SetTexte(u"");
  CXYStringW sTexte;
  sTexte.nConvertitDepuis(sHTML, CP_UTF8, 0);
  pclPrn->SetTexteHTMLAffiche(sTexte.pGetBuffer() != nullptr ? sTexte.pGetBuffer() : u"");
}

void CChampHTML::RemplitPrnChamp(CPrnChamp* pclPrn) {
  // The bound field's filling runs first, since DonneHTML then replaces the text.
  CChampAvecLiaison::RemplitPrnChamp(pclPrn);
  if (pclPrn == nullptr) return;
  CXYString<char> sHTML;
  CXYStringW sBase;
  HTMLDuChamp(sHTML, sBase);
  DonneHTML(pclPrn, sHTML, sBase);
}

BOOL CChampHTML::bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) {
  if (!CChampAvecLiaison::bLitDescription(pclBuffer, nPageDeCode)) return FALSE;
  PROPVAL_SetTexte(&m_clValeurDefinition, m_sTexteInitial.pszGetTexte());
  // Both values and the field's text start from the same initial text, so they agree before
  // anything is calculated.
  m_clValeur = m_clValeurDefinition;
  OublieTexteDiffere();
  m_sTexteChamp = m_sTexteInitial;
  return TRUE;
}
