/*
 * Shows one stored value as plain text, RTF or HTML, choosing the path from m_nTypeContenu in each
 * operation and leaving any other kind to the base class. In RTF mode the displayed value is
 * worked out from m_clValeur and copied into the RTF content, which also holds the rendering
 * shared by measuring and printing. A host RTF object, once it exists, takes precedence over the
 * stored value for measuring, printing and font reduction. HTML is not kept: it is made again from
 * the value for each measure and each fill.
 */
#include "report/model/fields/CChampTexteEtat.h"

#include <cstring>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/images/CKLMemoImage.h"
#include "foundation/text/STR.h"
#include "foundation/text/TXT.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/fields/CChampHTML.h"
#include "report/model/fields/CChampRTF.h"
#include "report/model/fields/CChampRubrique.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/rtf/RTF.h"

namespace {

constexpr uint32_t LONGUEUR_MAX_NOM_FICHIER = 260;

uint32_t nPageCodeHote() { return static_cast<uint32_t>(TXT_nPageCodeHote(0, 0)); }

bool bMemesOctets(const CXYString<char>& a, const CXYString<char>& b) {
  // Two empty texts are equal without calling memcmp, whose pointers must be valid even for a zero
  // length.
  return a.nGetOctets() == b.nGetOctets() && (a.nGetOctets() == 0 || std::memcmp(a.pGetBuffer(), b.pGetBuffer(), a.nGetOctets()) == 0);
}

CKLMemoImage* pclAvecReference(CKLMemoImage* pclImage) {
  if (pclImage != nullptr) pclImage->AddRef();
  return pclImage;
}

// A word is read only if its four bytes fit before the block's end: with nFin at 20, a cursor at
// 16 reads and one at 17 does not, leaving n unchanged.
bool bLitU32Dans(CZVBuffer& cl, uint32_t nFin, uint32_t& n) { return cl.nGetCurseur() + 4 <= nFin && cl.LitU32(&n); }

}  // namespace

CChampTexteEtat::CChampTexteEtat(CEtatExe* pclEtat, CBlocExe* pclBloc)
    : CChampAvecLiaison(pclEtat, pclBloc), m_clContenuRTF(this) {}

CChampTexteEtat::~CChampTexteEtat() {
  for (CKLMemoImage*& p : m_apclSymboles) {
    if (p != nullptr) p->Release();
    p = nullptr;
  }
}

CKLMemoImage* CChampTexteEtat::pclGetSymboleHierarchieInactif() const { return pclAvecReference(m_apclSymboles[0]); }
CKLMemoImage* CChampTexteEtat::pclGetSymboleHierarchieActif() const { return pclAvecReference(m_apclSymboles[1]); }

// --- RTF and the displayed value --------------------------------------------------------------------

CXYString<char> CChampTexteEtat::RTFDeValeur(const CAny& clValeur) {
  const int nType = clValeur.nGetType();
  CAny clCopie(clValeur);
  CXYStringW sNom;
  if (!clValeur.bEstNull()) {
    if (nType == TYPE_PSTRA || nType == TYPE_DSTRA) {
      CXYString<char> sOctets;
      // The limit applies to the bytes before decoding, so a long 8-bit text is not converted just
      // to be refused as a file name.
      if (PROPVAL_bLitOctets(clValeur, sOctets) && sOctets.nGetOctets() <= LONGUEUR_MAX_NOM_FICHIER)
        sNom.nConvertitDepuis(sOctets, nPageCodeHote(), 0);
    } else if (nType == TYPE_DSTRW || nType == TYPE_PSTRW) {
      clCopie.nGetTexteW(&sNom, 0);
    }
  }
  CXYString<char> sRTF;
  // sNom is still empty for a NULL value, a value that is not text or an 8-bit text over the
  // limit. bLitFichierRTF then refuses it at once and the value's own bytes are used.
  if (CChampRTF::bLitFichierRTF(sNom, sRTF)) return sRTF;
  PROPVAL_bLitOctets(clValeur, sRTF);
  return sRTF;
}

void CChampTexteEtat::GetValeurAffichee(CAny* pclSortie) {
  if (pclSortie == nullptr) return;
  // The copy keeps the source readable even if pclSortie is the field's own value.
  const CAny clValeur(m_clValeur);
  if (m_nTypeContenu == CONTENU_HTML) {
    CXYString<char> sHTML;
    CChampHTML::HTMLDeValeur(sHTML, clValeur, nullptr, nPageCodeHote());
    PROPVAL_SetOctets(pclSortie, sHTML);
  } else if (m_nTypeContenu == CONTENU_RTF) {
    PROPVAL_SetOctets(pclSortie, RTFDeValeur(clValeur));
  } else {
    CChampAvecLiaison::GetValeurAffichee(pclSortie);
  }
}

// Gives RTF bytes only in RTF mode, since GetValeurAffichee follows the content kind; its callers
// have checked the mode beforehand.
CXYString<char> CChampTexteEtat::__sRTFAffiche() {
  CAny clAffiche;
  GetValeurAffichee(&clAffiche);
  CXYString<char> s;
  PROPVAL_bLitOctets(clAffiche, s);
  return s;
}

CXYString<char> CChampTexteEtat::__sRTFCourant() {
  if (m_clContenuRTF.bAObjetRTF()) return m_clContenuRTF.GetTexte();
  const CXYString<char> s = __sRTFAffiche();
  // Setting the text only when the bytes differ lets RemplitPrnChamp hand over the rendering that
  // dGetHauteurNecessaire had made for the same value.
  if (!bMemesOctets(s, m_clContenuRTF.sGetTexteStocke())) m_clContenuRTF.SetTexte(s);
  return s;
}

BOOL CChampTexteEtat::SetValeur(const CAny& clValeur, uint32_t nDrapeaux) {
  if (m_nTypeContenu != CONTENU_RTF) return CChampAvecLiaison::SetValeur(clValeur, nDrapeaux);
  CXYString<char> sOctets;
  // In RTF mode the value is stored as 8-bit text, whatever type it came in.
  PROPVAL_bLitOctets(clValeur, sOctets);
  CAny clOctets;
  PROPVAL_SetOctets(&clOctets, sOctets);
  const BOOL b = CChampAvecLiaison::SetValeur(clOctets, nDrapeaux);
  // The content takes the displayed RTF and not the value's bytes, so a value naming an RTF file
  // puts the file's text in the content while m_clValeur keeps the name.
  m_clContenuRTF.SetTexte(__sRTFAffiche());
  return b;
}

void CChampTexteEtat::ReinitialisePourImpression() {
  CChampAvecLiaison::ReinitialisePourImpression();
  const WCHAR* psz = pszGetTexteCourant();
  CAny clValeur;
  if (m_nTypeContenu == CONTENU_RTF) {
    CXYString<char> sOctets;
    STR_nUnicodeVersOctets(sOctets, psz);
    PROPVAL_SetOctets(&clValeur, sOctets);
  } else {
    PROPVAL_SetTexte(&clValeur, psz);
    // Value types 0, 2 and 3 keep the text; any other, such as 1, has it converted to TYPE_R4
    // before it is stored.
    if (m_nTypeValeur != 0 && m_nTypeValeur != 2 && m_nTypeValeur != 3) clValeur.nConvertit(TYPE_R4, 0, 1);
  }
  // The RTF content is not touched here. __sRTFCourant compares it with the new value at the next
  // measure or fill and updates it then, unless a host object supplies the text.
  StockeValeur(clValeur);
}

IObjetPasserelle* CChampTexteEtat::pclGetObjetRTF() {
  // Without a host object the content is brought up to date first, so the object is asked for on
  // the displayed text. An existing object keeps its own text.
  if (m_nTypeContenu == CONTENU_RTF && !m_clContenuRTF.bAObjetRTF()) m_clContenuRTF.SetTexte(__sRTFAffiche());
  return m_clContenuRTF.pclGetObjetRTF();
}

// --- print preparation ---------------------------------------------------------------------------

double CChampTexteEtat::dGetHauteurNecessaire(IImpression* pclImpression, double dLargeur) {
  if (m_nTypeContenu == CONTENU_RTF) {
    const CXYString<char> sRTF = __sRTFCourant();
    return CChampRTF::dMesureRTF(*this, m_clContenuRTF, sRTF, pclImpression, dLargeur, true, m_bOptionRTF);
  }
  if (m_nTypeContenu == CONTENU_HTML) {
    // With nothing to measure with, the field's present height is the answer, as dMesureRTF does
    // for RTF: edges at 10 and 25 give 15.
    if (pclImpression == nullptr) return m_rect.dBas - m_rect.dHaut;
    CXYString<char> sHTML;
    CXYStringW sBase;
    CChampHTML::HTMLDeValeur(sHTML, m_clValeur, &sBase, nPageCodeHote());
    return CChampHTML::dMesureHTML(pclImpression, sHTML, sBase, dLargeur);
  }
  return CChampAvecLiaison::dGetHauteurNecessaire(pclImpression, dLargeur);
}

void CChampTexteEtat::RemplitPrnChamp(CPrnChamp* pclPrn) {
  CChampAvecLiaison::RemplitPrnChamp(pclPrn);
  if (pclPrn == nullptr) return;
  if (m_nTypeContenu == CONTENU_RTF) {
    const CXYString<char> sRTF = __sRTFCourant();
    if (RTF_bEstRTF(sRTF)) {
      CChampRTF::DonneRTF(pclPrn, m_clContenuRTF, sRTF);
      // The plain text is emptied so that the printed field carries its content as RTF alone.
      pclPrn->SetTexte(u"");
      pclPrn->SetDrapeauChamp(CPrnChamp::CHAMP_INDICATEUR7, m_bOptionRTF != 0);
    } else {
      CXYStringW s;
      // This is the code page dMesureRTF uses for a text that is not RTF, so the height measured
      // and the text printed come from the same characters.
      s.nConvertitDepuis(sRTF, static_cast<uint32_t>(TXT_nPageCodeDeCharset(m_stPolice.lfCharSet)), 0);
      pclPrn->SetTexte(s.pGetBuffer() != nullptr ? s.pGetBuffer() : u"");
    }
  } else if (m_nTypeContenu == CONTENU_HTML) {
    CXYString<char> sHTML;
    CXYStringW sBase;
    CChampHTML::HTMLDeValeur(sHTML, CAny(m_clValeur), &sBase, nPageCodeHote());
    CChampHTML::DonneHTML(pclPrn, sHTML, sBase);
  }
}

void CChampTexteEtat::ReduitPolice(BOOL bSiPlusPetit, double a, double b) {
  if (m_nTypeContenu == CONTENU_HTML) return;
  if (m_nTypeContenu != CONTENU_RTF) {
    CChampAvecLiaison::ReduitPolice(bSiPlusPetit, a, b);
    return;
  }
  const CXYString<char> sRTF = m_clContenuRTF.bAObjetRTF() ? m_clContenuRTF.GetTexte() : __sRTFAffiche();
  CAny clValeur;
  PROPVAL_SetOctets(&clValeur, RTF_ReduitPolice(sRTF, a, b));
  // The reduced RTF has to go through SetValeur: without a host object __sRTFCourant derives the
  // text from the stored value, and a change made in the content alone would be overwritten. A
  // value that named a file is thereby replaced by the reduced RTF itself.
  SetValeur(clValeur, 0);
}

// --- properties -----------------------------------------------------------------------------------

BOOL CChampTexteEtat::bGetPropLibelle(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  // While a printed element is attached, the caption is the text that element displays and not the
  // stored value.
  if (m_pclPrnAffiche != nullptr) {
    PROPVAL_SetTexte(pclValeur, m_pclPrnAffiche->pszGetValeurAffichee());
  } else if (pclValeur != &m_clValeur) {
    *pclValeur = m_clValeur;
  }
  return TRUE;
}

BOOL CChampTexteEtat::bSetPropLibelle(CAny* pclValeur, CXError* pclErreur) { return bSetPropValeur(pclValeur, pclErreur); }

BOOL CChampTexteEtat::__bSetMode(int32_t nGenre, CAny* pclValeur) {
  const int nType = pclValeur != nullptr ? int{pclValeur->nGetType()} : int{TYPE_VIDE};
  int32_t n = 0;
  // Only a non-zero value of these three types turns a mode on. A null pointer gives TYPE_VIDE, so
  // the type test fails before the pointer is used.
  const bool bActive = (nType == TYPE_BOOL || nType == TYPE_UI4 || nType == TYPE_I4) && !pclValeur->bEstNull() &&
                       PROPVAL_bLitEntier(pclValeur, n) && n != 0;
  if (bActive) {
    m_nTypeContenu = nGenre;
  } else if (m_nTypeContenu == nGenre) {
    m_nTypeContenu = CONTENU_TEXTE;
  }
  return TRUE;
}

BOOL CChampTexteEtat::bGetProp68(CAny* pclValeur, CXError*) {
  PROPVAL_SetBooleen(pclValeur, m_nTypeContenu == CONTENU_HTML);
  return TRUE;
}
BOOL CChampTexteEtat::bSetProp68(CAny* pclValeur, CXError*) { return __bSetMode(CONTENU_HTML, pclValeur); }
BOOL CChampTexteEtat::bGetProp114(CAny* pclValeur, CXError*) {
  PROPVAL_SetBooleen(pclValeur, m_nTypeContenu == CONTENU_RTF);
  return TRUE;
}
BOOL CChampTexteEtat::bSetProp114(CAny* pclValeur, CXError*) { return __bSetMode(CONTENU_RTF, pclValeur); }

BOOL CChampTexteEtat::bGetProp115(CAny* pclValeur, CXError*) {
  PROPVAL_SetBooleen(pclValeur, m_bOptionRTF != 0);
  return TRUE;
}

BOOL CChampTexteEtat::bSetProp115(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return TRUE;
  CAny clCopie(*pclValeur);
  int n = 0;
  // Any value that converts to a boolean is accepted here, unlike in __bSetMode. One that is NULL
  // or does not convert leaves the option as it was, and the answer is still TRUE.
  if (!clCopie.bEstNull() && !VALEUR_bEchec(clCopie.nConvertit(TYPE_BOOL, 0, 0)) && !VALEUR_bEchec(clCopie.nGetEntier(&n)))
    m_bOptionRTF = n != 0 ? 1 : 0;
  return TRUE;
}

BOOL CChampTexteEtat::__bSetSymbole(int i, CAny* pclValeur, CXError* pclErreur) {
  if (m_bRubriqueHierarchique == 0) return bRefuse(pclErreur);
  if (m_apclSymboles[i] != nullptr) m_apclSymboles[i]->Release();
  // The slot takes over the reference pclCreeMemoImage returns. The previous symbol is already
  // released, so a value without an image leaves none.
  m_apclSymboles[i] = CChampRubrique::pclCreeMemoImage(pclValeur);
  return m_apclSymboles[i] != nullptr;
}

BOOL CChampTexteEtat::__bGetSymbole(int i, CAny* pclValeur, CXError* pclErreur) {
  if (m_bRubriqueHierarchique == 0) return bRefuse(pclErreur);
  if (pclValeur == nullptr || m_apclSymboles[i] == nullptr) return FALSE;
  PROPVAL_SetCompte(pclValeur, int{TYPE_MEMOIMG}, m_apclSymboles[i]);
  return TRUE;
}

// --- class part -------------------------------------------------------------------------------------

BOOL CChampTexteEtat::LitPartieClasse(CZVBuffer* pclBuffer, uint32_t) {
  m_clContenuRTF.LibereRendu();
  if (pclBuffer == nullptr) return FALSE;
  uint32_t nLongueur = 0;
  const uint32_t nFin = pclBuffer->nDebutLectureBloc(&nLongueur);
  // a block too short for its version word, or running past the data, is refused
  if (nLongueur < 8) return FALSE;
  uint32_t nVersion = 0, n = 0;
  bLitU32Dans(*pclBuffer, nFin, nVersion);
  // Each member is read only from the version that introduced it; a version 1 block leaves
  // m_bOptionRTF as it is. A content kind other than 1 or 2 behaves as plain text in the code
  // above.
  if (nVersion >= 1 && bLitU32Dans(*pclBuffer, nFin, n)) m_nTypeContenu = static_cast<int32_t>(n);
  if (nVersion >= 2 && bLitU32Dans(*pclBuffer, nFin, n)) m_bOptionRTF = n;
  // The block is closed at its stated end and not at the last word read, so that a longer block
  // from a later version does not disturb what follows.
  pclBuffer->FinLectureBloc(nFin);
  return TRUE;
}

void CChampTexteEtat::EcritPartieClasse(CZVBuffer* pclBuffer) {
  if (pclBuffer == nullptr) return;
  const uint32_t nDebut = pclBuffer->nDebutEcritureBloc();
  // The order must match LitPartieClasse. A new member goes after the existing ones, with a higher
  // VERSION_PARTIE_CLASSE and a matching version test in the reader.
  pclBuffer->EcritU32(VERSION_PARTIE_CLASSE);
  pclBuffer->EcritU32(static_cast<uint32_t>(m_nTypeContenu));
  pclBuffer->EcritU32(m_bOptionRTF);
  pclBuffer->nFinEcritureBloc(nDebut);
}
