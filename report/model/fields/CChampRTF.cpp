/*
 * Keeps an RTF field's stored value, its RTF text and the rendering made from that text in step. A
 * value comes in through the property setter or SetValeur, is stored by the base class and is then
 * read as bytes into the RTF content. Measuring lends the content's rendering to the print
 * interface and adopts the one it gives back; filling the printed field afterwards hands over that
 * rendering with the text. The static helpers do the same for another field's content.
 */
#include "report/model/fields/CChampRTF.h"

#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/files/FICHIER.h"
#include "foundation/text/TXT.h"
#include "platform/vm/api/ValeursVM.h"
#include "print/interface/IImpression.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/rtf/RTF.h"

namespace {

// Longer texts are never taken as file names.
constexpr uint32_t LONGUEUR_MAX_NOM_FICHIER = 260;

bool bTypeTexte(int n) { return n == TYPE_DSTRW || n == TYPE_PSTRA || n == TYPE_DSTRA || n == TYPE_PSTRW; }

// 8-bit text decoded with a code page.
CXYStringW sDecode(const CXYString<char>& sTexte, uint32_t nCodePage) {
  CXYStringW s;
  s.nConvertitDepuis(sTexte, nCodePage, 0);
  return s;
}

}  // namespace

CChampRTF::CChampRTF(CEtatExe* pclEtat, CBlocExe* pclBloc) : CChampAvecLiaison(pclEtat, pclBloc), m_clContenuRTF(this) {}

// The base read comes first, because the RTF text is then taken from m_sContenu. This is done even
// if the base read reports failure.
BOOL CChampRTF::bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) {
  const BOOL b = CChampAvecLiaison::bLitDescription(pclBuffer, nPageDeCode);
  m_clContenuRTF.SetTexte(m_sContenu);
  return b;
}

BOOL CChampRTF::LitPartieClasse(CZVBuffer*, uint32_t) {
  m_clContenuRTF.LibereRendu();
  return TRUE;
}

// The length and existence tests come before the load, so a text of 261 characters never reaches
// the disk. sOctets is written only on success; on false the caller's bytes stay as they were.
bool CChampRTF::bLitFichierRTF(const CXYStringW& sNom, CXYString<char>& sOctets) {
  if (sNom.bEstVide() || sNom.nLongueur() > LONGUEUR_MAX_NOM_FICHIER || !FICHIER_bExiste(sNom.pGetBuffer())) return false;
  CXYString<char> sLu;
  if (!FICHIER_bChargeFichier(sLu, sNom.pGetBuffer(), nullptr) || !RTF_bEstRTF(sLu)) return false;
  sOctets = sLu;
  return true;
}

BOOL CChampRTF::bSetPropValeur(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  const CAny clValeur(*pclValeur);
  // The value as given is stored, so for a file name bGetPropValeur answers the name while the
  // content holds the file's bytes. ReinitialisePourImpression later replaces the name with the
  // RTF text.
  StockeValeur(clValeur);
  CXYStringW sNom;
  CAny clCopie(clValeur);
  CXYString<char> sRTF;
  if (bTypeTexte(clValeur.nGetType()) && !clValeur.bEstNull() && !VALEUR_bEchec(clCopie.nGetTexteW(&sNom, 0)) &&
      bLitFichierRTF(sNom, sRTF)) {
    m_clContenuRTF.SetTexte(sRTF);
    return TRUE;
  }
  PROPVAL_bLitOctets(clValeur, sRTF);
  m_clContenuRTF.SetTexte(sRTF);
  return TRUE;
}

BOOL CChampRTF::bGetPropValeur(CAny* pclValeur, CXError*) {
  if (pclValeur != nullptr && pclValeur != &m_clValeur) *pclValeur = m_clValeur;
  return TRUE;
}


void CChampRTF::ReinitialisePourImpression() {
  CChampAvecLiaison::ReinitialisePourImpression();
  CAny clTexte;
  PROPVAL_SetOctets(&clTexte, m_clContenuRTF.GetTexte());
  StockeValeur(clTexte);
}

// No file name is looked up here: the bytes of the value the base stored become the RTF. Setting
// lfCharSet to 0 changes the code page dMesureRTF uses when the text is not RTF.
BOOL CChampRTF::SetValeur(const CAny& clValeur, uint32_t nDrapeaux) {
  const BOOL b = CChampAvecLiaison::SetValeur(clValeur, nDrapeaux);
  if (!b) return b;
  CXYString<char> sRTF;
  if (PROPVAL_bLitOctets(m_clValeur, sRTF)) {
    m_clContenuRTF.SetTexte(sRTF);
    m_stPolice.lfCharSet = 0;
  }
  return b;
}

double CChampRTF::dMesureRTF(CChampExe& clChamp, CContenuRTF& clContenu, const CXYString<char>& sTexte,
                             IImpression* pclImpression, double dLargeur, bool bAvecOption, uint32_t bOption) {
  if (pclImpression == nullptr) return clChamp.rectGet().dBas - clChamp.rectGet().dHaut;
  if (RTF_bEstRTF(sTexte)) {
    IAddRefRelease* pclAvant = clContenu.pclGetRendu();
    IAddRefRelease* pclRendu = pclAvant;
    const double d = bAvecOption ? pclImpression->dMesureContenuEx(dLargeur, sTexte, static_cast<int>(bOption), 1, &pclRendu)
                                 : pclImpression->dMesureContenuExDefaut(dLargeur, sTexte, 1, &pclRendu);
    // An unchanged pointer is already held by the content, so only a new rendering is adopted.
    if (pclRendu != pclAvant) clContenu.AdopteRendu(pclRendu);
    return d;
  }
  const CXYStringW s = sDecode(sTexte, static_cast<uint32_t>(TXT_nPageCodeDeCharset(clChamp.m_stPolice.lfCharSet)));
  const WCHAR* psz = s.pGetBuffer() != nullptr ? s.pGetBuffer() : u"";
  return pclImpression->dMesureTexteRicheLargeur(psz, static_cast<int>(s.nLongueur()), clChamp.m_nIdPolice, dLargeur, 1);
}

double CChampRTF::dGetHauteurNecessaire(IImpression* pclImpression, double dLargeur) {
  const CXYString<char> sTexte = m_clContenuRTF.GetTexte();
  return dMesureRTF(*this, m_clContenuRTF, sTexte, pclImpression, dLargeur, false, 0);
}

void CChampRTF::DonneRTF(CPrnChamp* pclPrn, CContenuRTF& clContenu, const CXYString<char>& sTexte) {
  pclPrn->SetContenuRTF(clContenu.pclGetRendu());
  // the printed field keeps the RTF one byte a character
  *pclPrn->pGetTexteFormate() = sDecode(sTexte, 1252);
}

void CChampRTF::RemplitPrnChamp(CPrnChamp* pclPrn) {
  CChampAvecLiaison::RemplitPrnChamp(pclPrn);
  if (pclPrn == nullptr) return;
  DonneRTF(pclPrn, m_clContenuRTF, m_clContenuRTF.GetTexte());
}

// The BOOL is ignored, so the sizes are scaled in every case. The stored value changes only at the
// next ReinitialisePourImpression.
void CChampRTF::ReduitPolice(BOOL, double a, double b) {
  m_clContenuRTF.SetTexte(RTF_ReduitPolice(m_clContenuRTF.GetTexte(), a, b));
}
