/*
 * Turns a field's value into barcode parameters with the help of a host object. Loading a design
 * text, the print reset and SetValeur go through bPrepareCodeBarre, which creates the host object
 * if needed, passes it the value and settles the size; the encoded text and type end up in
 * m_clParam. SetValeur then stores that text as the field's value, and RemplitPrnChamp copies
 * m_clParam to the printed element. The class part saves the design text and the same parameters.
 */
#include "report/model/fields/CChampCodeBarreEtat.h"

#include <cmath>
#include <cstring>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/ICodeBarre.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/definition/CLecteurDefinition.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"

namespace {

constexpr int32_t COULEUR_INITIALE = -3;
constexpr uint32_t FOND_TRANSPARENT_NOIR = 0xFF000000;
constexpr uint32_t FOND_TRANSPARENT_BLANC = 0xFFFFFFFF;
constexpr uint32_t BLANC = 0x00FFFFFF;

// An integer, unsigned or boolean value as its 32 bits; 0 for any other type.
uint32_t nMot(const CAny* pclValeur) {
  if (pclValeur == nullptr || pclValeur->bEstNull()) return 0;
  const int nType = pclValeur->nGetType();
  if (nType != TYPE_I4 && nType != TYPE_UI4 && nType != TYPE_BOOL) return 0;
  uint32_t n = 0;
  // A boolean fills one byte only; n starts at 0, so the other three stay clear.
  std::memcpy(&n, pclValeur->pGetZone(), nType == TYPE_BOOL ? 1 : sizeof(n));
  return nType == TYPE_BOOL ? (n & 0xFF) : n;
}

void SetNonSigne(CAny* pclValeur, uint32_t n) {
  uint8_t ab[VALEUR_TAILLE_ZONE] = {};
  std::memcpy(ab, &n, sizeof(n));
  pclValeur->SetValeurBrute(TYPE_UI4, ab);
  pclValeur->SetFlags(0);
}

}  // namespace

CChampCodeBarreEtat::~CChampCodeBarreEtat() {
  if (m_pclHote != nullptr) m_pclHote->vLibere();
}

// --- class part ------------------------------------------------------------------------------------------

BOOL CChampCodeBarreEtat::LitPartieClasse(CZVBuffer* pclBuffer, uint32_t nSousVersion) {
  // Sub-version 1 has no class part to read here, so nothing is consumed and the read of the
  // record goes on.
  if (nSousVersion < 2) return TRUE;
  CLecteurDefinition cl(*pclBuffer);
  uint32_t nFin = 0, nVersion = 0;
  if (!(cl.bDebutBloc(nFin) && cl.bLitU32(nVersion))) return FALSE;
  if (nVersion >= 1 && !cl.bLitTexteXYCp(m_sTexteConception)) return FALSE;
  if (nVersion >= 2 && !m_clParam.Lit(*pclBuffer)) return FALSE;
  if (!cl.bFinBloc(nFin)) return FALSE;
  // that version stored a transparent background where the barcode is drawn on white
  if (nVersion == 2 && m_pclStyleCadre != nullptr) {
    const uint32_t nFond = m_pclStyleCadre->pGetCouleurFond();
    // Only the two transparent codes are replaced; from version 3 on the stored background is kept
    // as it is.
    if (nFond == FOND_TRANSPARENT_NOIR || nFond == FOND_TRANSPARENT_BLANC) m_pclStyleCadre->SetCouleurFond(BLANC);
  }
  if (!m_sTexteConception.bEstVide()) {
    CAny clTexte;
    PROPVAL_SetTexte(&clTexte, m_sTexteConception.pGetBuffer());
    // The result is dropped: a design text the host cannot prepare does not make the record
    // unreadable.
    bPrepareCodeBarre(&clTexte, nullptr);
  }
  return TRUE;
}

void CChampCodeBarreEtat::EcritPartieClasse(CZVBuffer* pclBuffer) {
  CZVBuffer& cl = *pclBuffer;
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  cl.EcritU32(VERSION_PARTIE);
  // The order is the one LitPartieClasse reads: design text, then parameters, inside a block that
  // nFinEcritureBloc closes.
  cl.EcritTexte(m_sTexteConception.pGetBuffer(), TRUE, 1252);
  m_clParam.Ecrit(cl);
  cl.nFinEcritureBloc(nDebut);
}

// --- properties ---------------------------------------------------------------------------------------

BOOL CChampCodeBarreEtat::bGetPropCouleur(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  SetNonSigne(pclValeur, m_clParam.nGetOptionChamp());
  return TRUE;
}

BOOL CChampCodeBarreEtat::bSetPropCouleur(CAny* pclValeur, CXError* pclErreur) {
  if (pclValeur == nullptr) return FALSE;
  CChampAvecLiaison::bSetPropCouleur(pclValeur, pclErreur);
  const uint32_t n = nMot(pclValeur);
  // -3 arrives as 0xFFFFFFFD and is compared as signed; it gives back the colour read from the
  // record, and other values are taken as they are.
  m_clParam.vSetOptionChamp(static_cast<int32_t>(n) == COULEUR_INITIALE ? m_nCouleurInitiale : n);
  return TRUE;
}

BOOL CChampCodeBarreEtat::bGetProp112(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  PROPVAL_SetEntier(pclValeur, static_cast<int32_t>(m_clParam.nGetOption1()));
  return TRUE;
}

BOOL CChampCodeBarreEtat::bSetProp112(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  int n = 0;
  pclValeur->nGetEntier(&n);
  m_clParam.vSetOption1(static_cast<uint32_t>(n));
  return TRUE;
}

// --- value and print ----------------------------------------------------------------------------------

BOOL CChampCodeBarreEtat::bPrepareCodeBarre(const CAny* pclValeur, CXError* pclErreur) {
  CXError clErreurLocale(&gstModuleDef);
  // Callers may pass no error object; the host's creation call still gets one.
  if (pclErreur == nullptr) pclErreur = &clErreurLocale;
  if (m_pclHote == nullptr) {
    if (g_pclVMPrincipal == nullptr) return FALSE;
    m_pclHote = static_cast<ICodeBarreHote*>(g_pclVMPrincipal->pclCreeObjetModule(
        ICodeBarreHote::GENRE, ICodeBarreHote::MODULE, ICodeBarreHote::CLASSE, pclErreur));
    if (m_pclHote == nullptr) return FALSE;
  }
  double ad[4] = {};
  GetRectPixels(ad);  // top, bottom, left, right
  // Fractions are cut, not rounded: left 10.4 and right 110.2 give 99.8, so a width of 99.
  const int32_t nLargeur = static_cast<int32_t>(std::trunc(ad[3] - ad[2]));
  const int32_t nHauteur = static_cast<int32_t>(std::trunc(ad[1] - ad[0]));
  const int32_t anRect[4] = {0, 0, nLargeur, nHauteur};
  m_clParam.vSetRectangle(anRect);
  BOOL bResultat = TRUE;

  if (pclValeur != nullptr) {
    IAddRefRelease* pclObjet = nullptr;
    CAny clTexte;
    const WCHAR* pszTexte = nullptr;
    // A non-null TYPE_DINO value is handed over as an object with no text. Other values, null ones
    // included, go as text read from a copy, since pclValeur is const.
    if (pclValeur->nGetType() == TYPE_DINO && !pclValeur->bEstNull()) {
      pclValeur->pclValeur()->nGetValeur(&pclObjet);
    } else {
      clTexte = *pclValeur;
      pszTexte = PROPVAL_pszLitTexteOuVide(&clTexte);
    }
    int nType = m_clParam.nGetTypeCodeBarre();
    const WCHAR* pszEncode = nullptr;
    if (m_pclHote->nPrepareValeur(pclObjet, pszTexte, pclGetVM(), &nType, &pszEncode) != 0) {
      // On refusal the type and text already in m_clParam stay, and the sizing below still runs
      // with them.
      bResultat = FALSE;
    } else {
      m_clParam.vSetTypeCodeBarre(nType);
      m_clParam.vSetValeurTexte(pszEncode);
    }
  }

  if (m_pclHote->nExamine(m_clParam.nGetTypeCodeBarre(), m_clParam.pszGetValeur()) == 0) return bResultat;
  int32_t nL = 0, nH = 0;
  if (m_pclHote->nGetTaille(&nL, &nH) != 0) return FALSE;
  // The host's size is enlarged to the field's where it is smaller: 120 x 40 in a field of 100 x
  // 60 gives 120 x 60.
  if (nL < nLargeur) nL = nLargeur;
  if (nH < nHauteur) nH = nHauteur;
  const int32_t* pnRect = m_clParam.pGetRectangle();
  if (m_pclHote->nFixeTaille(pnRect[0], pnRect[1], nL, nH) != 0) return FALSE;
  return bResultat;
}

void CChampCodeBarreEtat::ReinitialisePourImpression() {
  CChampAvecLiaison::ReinitialisePourImpression();
  // Without a value only the size is worked out again, using the type and text already held.
  bPrepareCodeBarre(nullptr, nullptr);
}

BOOL CChampCodeBarreEtat::SetValeur(const CAny& clValeur, uint32_t nDrapeaux) {
  bPrepareCodeBarre(&clValeur, nullptr);
  CAny clTexte;
  clTexte.SetTexteWN(m_clParam.pszGetValeur());
  return CChampAvecLiaison::SetValeur(clTexte, nDrapeaux);
}

void CChampCodeBarreEtat::RemplitPrnChamp(CPrnChamp* pclPrn) {
  CChampAvecLiaison::RemplitPrnChamp(pclPrn);
  if (pclPrn == nullptr) return;
  CParamCodeBarre* pclParam = pclPrn->pclGetParamCodeBarreCree();
  // The copy comes first, as it would otherwise overwrite the two colours set after it.
  pclParam->vCopieDe(&m_clParam);
  pclParam->vSetOptionChamp(m_nCouleur);
  pclParam->vSetCouleurFond(m_pclStyleCadre != nullptr ? m_pclStyleCadre->pGetCouleurFond() : FOND_TRANSPARENT_NOIR);
  // Runs after the base class has filled the element, so that a text set there is not printed with
  // the bars.
  pclPrn->SetTexte(u"");
}
