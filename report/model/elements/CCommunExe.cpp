/*
 * Loads an element's description record into members, writes it back in the same order, and
 * answers the property reads and writes of the running report from those members. The load fills
 * the current rectangle and visibility together with an initial copy; the property setters change
 * the current values, and ReinitialisePourImpression brings the initial ones back. The frame style
 * is a counted object held from construction to destruction; it can be shared, so the background
 * property changes it through __SetCouleurFondStyle. Whatever depends on the report tests
 * m_pclEtat first and has an answer for an element without one.
 */
#include "report/model/elements/CCommunExe.h"

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/geometry/STRectDouble.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/definition/CLecteurDefinition.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/IObjetComposante.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/frames/CCtxInfo.h"
#include "report/model/frames/CObjetCadreEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"

namespace {

// 96 pixels to the inch of 25.4 mm: a place at 50.8 mm gives 192 pixels.
constexpr double PIXELS_PAR_MM = 96.0 / 25.4;

// The order is top, bottom, left, right, unlike CLecteurDefinition::bLitRect, so that method
// cannot stand in here. A failed read leaves the edges after it untouched.
bool bLitRectElement(CLecteurDefinition& cl, STRectElement& rect) {
  return cl.bLitDouble(rect.dHaut) && cl.bLitDouble(rect.dBas) && cl.bLitDouble(rect.dGauche) && cl.bLitDouble(rect.dDroite);
}

void EcritRectElement(CZVBuffer& cl, const STRectElement& rect) {
  cl.EcritDouble(rect.dHaut);
  cl.EcritDouble(rect.dBas);
  cl.EcritDouble(rect.dGauche);
  cl.EcritDouble(rect.dDroite);
}

// Low byte first, as CLecteurDefinition::bLitU16 expects: 0x0102 goes out as 02 01. Bits above the
// sixteenth are dropped.
void EcritU16(CZVBuffer& cl, uint32_t n) {
  const uint8_t ab[2] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
  cl.Ecrit(ab, 2);
}

// Two forms count as transparent: COULEUR_TRANSPARENTE and 0xFFFFFFFF, which is the -1 of the
// signed properties.
bool bEstTransparente(uint32_t nCouleur) { return nCouleur == 0xFF000000 || nCouleur == 0xFFFFFFFF; }

}  // namespace

CCommunExe::CCommunExe(CEtatExe* pclEtat) : m_pclEtat(pclEtat), m_pclStyleCadre(new CStyleCadreElement()) {
  m_pclStyleCadre->SetCouleurFond(COULEUR_TRANSPARENTE);
  // The modes are zeroed after Init, so that zero stands whatever Init put there.
  m_stParamDecor9Images.Init();
  std::fill(std::begin(m_stParamDecor9Images.anModes), std::end(m_stParamDecor9Images.anModes), 0);
}

CCommunExe::~CCommunExe() { m_pclStyleCadre->Release(); }

IRQContexte* CCommunExe::pclGetContexteRQ() { return m_pclEtat != nullptr ? m_pclEtat->pclGetContexteRQ() : nullptr; }
IVM* CCommunExe::pclGetVM() { return m_pclEtat != nullptr ? m_pclEtat->pclGetVM() : nullptr; }
const WCHAR* CCommunExe::pszGetNomSource() { return m_pclEtat != nullptr ? m_pclEtat->pszGetNomSource() : nullptr; }

// Without a report the first part stays empty, so the result starts with the dot.
void CCommunExe::GetNomComplet(CTString& clSortie) {
  CTString sEtat;
  if (m_pclEtat != nullptr) m_pclEtat->GetNomComplet(sEtat);
  clSortie.SetConcatene(sEtat.pszGetTexte(), u".", m_sNom.pszGetTexte());
}

CObjetAPCodeETA* CCommunExe::pclChercheElement(const WCHAR* pszNom, int nMode) {
  return m_pclEtat != nullptr ? m_pclEtat->pclChercheElement(pszNom, nMode) : nullptr;
}

IAddRefRelease* CCommunExe::pclGetObjetContexte() { return m_pclEtat != nullptr ? m_pclEtat->pclGetObjetContexte() : nullptr; }

// A number of 5 gives 4, while 1 and 0 both give -1.
int CCommunExe::nGetIndiceDansParent() {
  return m_pclEtat != nullptr && m_pclEtat->nValeur80 > 1 ? m_pclEtat->nValeur80 - 1 : -1;
}

uint32_t CCommunExe::__nVersionDefinition() const {
  return m_pclEtat != nullptr ? m_pclEtat->nVersion : VERSION_DEFINITION_MAX;
}

void CCommunExe::__SetCouleurFondStyle(uint32_t nCouleur) {
  // An unchanged colour leaves here, which spares a shared style a useless copy.
  if (m_pclStyleCadre->pGetCouleurFond() == nCouleur) return;
  if (m_pclStyleCadre->bPartage()) {
    CStyleCadreElement* pclCopie = m_pclStyleCadre->pclCopie();
    // Released only once the copy is made: this may be what keeps the old style alive.
    m_pclStyleCadre->Release();
    m_pclStyleCadre = pclCopie;
  }
  m_pclStyleCadre->SetCouleurFond(nCouleur);
}

// The style goes through its own serialised form into this element's existing style object, so the
// two elements do not end up sharing one.
void CCommunExe::CopieStyleCadre(const CCommunExe& clAutre) {
  CZVBuffer clBuffer;
  clAutre.m_pclStyleCadre->bEcrit(clBuffer);
  // Back to the start of the buffer, so that bLit begins at the first byte bEcrit produced.
  clBuffer.SeekLecture(0, 0);
  m_pclStyleCadre->bLit(clBuffer);
}

// Only place and visibility come back here; a text or background colour set during the run stays.
void CCommunExe::ReinitialisePourImpression() {
  m_rect = m_rectInitial;
  m_bVisible = m_bVisibleInitial;
}

// Several codes share one public number, so the result cannot be turned back into a code. Codes 34
// to 38 keep their order as 20 to 24 (36 gives 22), and a code not listed, such as 3 or 13, gives
// 26.
int CCommunExe::nGetTypePublic(int nType) {
  switch (nType) {
    case 1: case 2: case 4: case 5: case 6: case 7: case 8: case 10: case 11: case 12: case 268: return 1;
    case 14: return 2;
    case 16: return 3;
    case 18: case 23: return 4;
    case 24: return 5;
    case 19: return 6;
    case 21: return 7;
    case 15: return 8;
    case 20: return 9;
    case 17: return 11;
    case 25: return 12;
    case 26: return 13;
    case 27: return 14;
    case 28: return 15;
    case 29: return 16;
    case 30: return 17;
    case 31: return 18;
    case 33: return 19;
    case 34: case 35: case 36: case 37: case 38: return nType - 14;
    case 39: return 25;
    default: return 26;
  }
}

// A record too old to hold the option leaves the member as it was, so a newly made element of code
// 2 or 11 answers 0, not 1.
int CCommunExe::bUtiliseOptionBloc() const {
  return m_nTypeElement == 2 || m_nTypeElement == 11 ? static_cast<int>(m_nOptionBloc) : 1;
}

void CCommunExe::AjusteCheminTexte(const CEtatExe& clEtat) {
  CTString sNouveau;
  if (clEtat.bRelocaliseChemin(m_sTexte.pszGetTexte(), sNouveau)) m_sTexte = sNouveau;
}

void CCommunExe::GetRectInitial(STRectDouble& st) const {
  st = STRectDouble{m_rectInitial.dHaut, m_rectInitial.dBas, m_rectInitial.dGauche, m_rectInitial.dDroite};
}

void CCommunExe::GetRectPixels(double ad[4]) const {
  ad[0] = m_rect.dHaut * PIXELS_PAR_MM;
  ad[1] = m_rect.dBas * PIXELS_PAR_MM;
  ad[2] = m_rect.dGauche * PIXELS_PAR_MM;
  ad[3] = m_rect.dDroite * PIXELS_PAR_MM;
}

void CCommunExe::GetRectInitialPixels(double ad[4]) const {
  ad[0] = m_rectInitial.dHaut * PIXELS_PAR_MM;
  ad[1] = m_rectInitial.dBas * PIXELS_PAR_MM;
  ad[2] = m_rectInitial.dGauche * PIXELS_PAR_MM;
  ad[3] = m_rectInitial.dDroite * PIXELS_PAR_MM;
}

// --- the element description record --------------------------------------------------------------

BOOL CCommunExe::bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) {
  // The record is read in groups, each tested before its local values reach the members. Items
  // read straight into members are not rolled back, so after FALSE the element is partly filled.
  if (pclBuffer == nullptr) return FALSE;
  CLecteurDefinition cl(*pclBuffer);
  m_nPageDeCode = static_cast<int>(nPageDeCode);
  uint32_t nIdBas = 0, nIdHaut = 0;
  uint16_t nType = 0;
  // The result of the chain is dropped on purpose: a refused item stops it and leaves the reader
  // invalid, which the next test sees.
  cl.bLitTexte(m_sNom) && cl.bLitU32(nIdBas) && cl.bLitU32(nIdHaut) && bLitRectElement(cl, m_rect) && cl.bLitU16(nType) &&
      cl.bLitTexteXY(m_sLiaison);
  if (!cl.bValide()) return FALSE;
  // The low word is stored first: low 5 and high 1 give 0x100000005.
  m_nIdCode = uint64_t{nIdHaut} << 32 | nIdBas;
  m_rectInitial = m_rect;
  m_nTypeElement = nType;

  uint32_t nVisible = 1, nHauteurVariable = 1;
  double dEpaisseur = 0.0;
  uint16_t nCotes = 0;
  int32_t nCouleurTrait = 0;
  uint32_t nStyleTrait = 0;
  cl.bLitU32(m_nOptionImpression) && cl.bLitU32(nVisible) && cl.bLitU32(nHauteurVariable) && cl.bLitDouble(dEpaisseur) &&
      cl.bLitU16(nCotes) && cl.bLitI32(nCouleurTrait) && cl.bLitU32(nStyleTrait);
  if (!cl.bValide()) return FALSE;
  m_bVisible = m_bVisibleInitial = static_cast<int32_t>(nVisible);
  m_bHauteurVariable = static_cast<int32_t>(nHauteurVariable);
  m_pclStyleCadre->SetEpaisseurTraits(dEpaisseur);
  // A stored -1 becomes colour 0 instead of going into the style as 0xFFFFFFFF.
  m_pclStyleCadre->SetCouleurTraits(nCouleurTrait == -1 ? 0 : static_cast<uint32_t>(nCouleurTrait));
  const int32_t nGenre = CStyleCadreElement::nConvertitTypeTrait(nStyleTrait);
  STTraitCadre* apst[4] = {m_pclStyleCadre->pGetTrait1(), m_pclStyleCadre->pGetTrait3(), m_pclStyleCadre->pGetTrait5(),
                           m_pclStyleCadre->pGetTrait7()};
  const uint16_t anBits[4] = {1, 4, 2, 8};
  for (int i = 0; i < 4; ++i) {
    apst[i]->nStyle = nGenre;
    apst[i]->bVisible = (nCotes & anBits[i]) != 0 ? 1 : 0;
  }

  uint16_t nModeImage = 1, nSourceImage = 3;
  cl.bLitU32(m_nFondTransparent) && cl.bLitU32(m_nCouleurFondStockee) && cl.bLitTexte(m_sTexte);
  if (!cl.bValide()) return FALSE;
  // The flag and the stored colour also stay in members, because bSetPropCadreEntier goes back to
  // them for the value -2.
  m_pclStyleCadre->SetCouleurFond(m_nFondTransparent == 0 ? m_nCouleurFondStockee : COULEUR_TRANSPARENTE);
  cl.bLitU16(nModeImage) && cl.bLitU16(nSourceImage) && bLitRectElement(cl, m_rectContenu) && bLitRectElement(cl, m_rectZone);
  if (!cl.bValide()) return FALSE;
  // A mode above 6 falls back to 1. An extension of version 4 or more replaces both words below
  // with 32-bit values, which do not pass this test.
  m_nModeAffichageImage = nModeImage > 6 ? 1 : nModeImage;
  m_nTypeSourceImage = nSourceImage;

  // Records of a report below version 60 end here; reading on would eat the bytes of the next
  // item.
  if (m_pclEtat != nullptr && __nVersionDefinition() < 60) return TRUE;

  double dCoin1 = 0.0, dCoin2 = 0.0;
  uint32_t nExtension = 0;
  if (!(cl.bLitDouble(dCoin1) && cl.bLitDouble(dCoin2) && cl.bLitU32(nExtension))) return FALSE;
  if (nExtension == 0) {
    // Without an extension the corners come from the two doubles, halved and in reverse order: 4
    // and 6 give SetCoins(true, 3, 2). One positive value is enough to turn them on. The 16 bytes
    // that follow are passed over, and a record too short for them fails.
    m_pclStyleCadre->SetCoins(dCoin1 > 0.0 || dCoin2 > 0.0, dCoin2 * 0.5, dCoin1 * 0.5);
    return cl.bSaute(16);
  }
  uint32_t nFin = 0;
  if (!cl.bDebutBloc(nFin)) return FALSE;
  // The style reads the buffer directly, so its failure has to be passed on to the reader by hand.
  if (!m_pclStyleCadre->bLit(*pclBuffer)) return cl.bEchec();
  if (nExtension >= 2) cl.bLitU32(m_nOptionBloc);
  // The parameters are tried only if the word before them was read; otherwise the reader already
  // holds the failure.
  if (nExtension >= 3 && cl.bLitU32(m_nDecor9Images) && !m_stParamDecor9Images.Lit(*pclBuffer)) cl.bEchec();
  if (nExtension >= 4) cl.bLitU32(m_nModeAffichageImage) && cl.bLitU32(m_nTypeSourceImage);
  // Also returns any failure left by the optional reads above. An extension version above 4 is
  // read as far as version 4 goes, and the rest of the block is skipped.
  return cl.bFinBloc(nFin);
}

// Items must keep the order and widths bLitDescription reads, since nothing in the record names
// them.
BOOL CCommunExe::bEcritDescription(CZVBuffer* pclBuffer) {
  if (pclBuffer == nullptr) return FALSE;
  CZVBuffer& cl = *pclBuffer;
  cl.EcritChaine(m_sNom);
  cl.EcritU32(static_cast<uint32_t>(m_nIdCode));
  cl.EcritU32(static_cast<uint32_t>(m_nIdCode >> 32));
  // The current rectangle is written, and the current visibility below; a reload takes both as
  // initial values too, so this element's own initial ones are not kept.
  EcritRectElement(cl, m_rect);
  EcritU16(cl, m_nTypeElement);
  cl.EcritTexte(m_sLiaison.pGetBuffer(), TRUE, 1252);
  cl.EcritU32(m_nOptionImpression);
  cl.EcritU32(static_cast<uint32_t>(m_bVisible));
  cl.EcritU32(static_cast<uint32_t>(m_bHauteurVariable));
  // the frame travels in the extension block
  cl.EcritDouble(0.0);
  // These zeros only hold the places the reader expects for sides, colour and line style.
  EcritU16(cl, 0);
  cl.EcritU32(0);
  cl.EcritU32(0);
  // The background in use is written, not the one loaded: a colour set through the property
  // becomes the stored colour at the next load.
  const uint32_t nFond = m_pclStyleCadre->pGetCouleurFond();
  cl.EcritU32(bEstTransparente(nFond) ? 1 : 0);
  cl.EcritU32(nFond);
  cl.EcritChaine(m_sTexte);
  EcritU16(cl, m_nModeAffichageImage);
  EcritU16(cl, m_nTypeSourceImage);
  EcritRectElement(cl, m_rectContenu);
  EcritRectElement(cl, m_rectZone);
  cl.EcritDouble(0.0);
  cl.EcritDouble(0.0);
  // Being non-zero, this sends the reader to the block. A further item can only go at the block's
  // end under a higher version, or records of version 4 would be misread.
  cl.EcritU32(VERSION_EXTENSION);
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  m_pclStyleCadre->bEcrit(cl);
  cl.EcritU32(m_nOptionBloc);
  cl.EcritU32(m_nDecor9Images);
  m_stParamDecor9Images.Ecrit(cl);
  // Repeated at full width, as the two 16-bit words above keep only the low half.
  cl.EcritU32(m_nModeAffichageImage);
  cl.EcritU32(m_nTypeSourceImage);
  cl.nFinEcritureBloc(nDebut);
  return TRUE;
}

// --- properties ------------------------------------------------------------------------------------

BOOL CCommunExe::bGetPropCadreEntier(CAny* pclValeur, CXError*) {
  // Both transparent forms are answered as -1, which the setter takes back as transparent.
  const uint32_t n = m_pclStyleCadre->pGetCouleurFond();
  PROPVAL_SetEntier(pclValeur, bEstTransparente(n) ? -1 : static_cast<int32_t>(n));
  return TRUE;
}

BOOL CCommunExe::bSetPropCadreEntier(CAny* pclValeur, CXError*) {
  const int32_t n = PROPVAL_nLitEntier(pclValeur, 0);
  const uint32_t v = static_cast<uint32_t>(n);
  // This is -2: the background returns to what the record gave, or to colour 0 if no record was
  // loaded.
  if (v == 0xFFFFFFFE) {
    __SetCouleurFondStyle(m_nFondTransparent == 0 ? m_nCouleurFondStockee : COULEUR_TRANSPARENTE);
  } else if (bEstTransparente(v)) {
    __SetCouleurFondStyle(COULEUR_TRANSPARENTE);
  } else {
    __SetCouleurFondStyle(v);
  }
  return TRUE;
}

BOOL CCommunExe::bGetPropTexte(CAny* pclValeur, CXError*) {
  PROPVAL_SetTexte(pclValeur, m_sTexte.pszGetTexte());
  return TRUE;
}

BOOL CCommunExe::bSetPropTexte(CAny* pclValeur, CXError*) {
  m_sTexte.Set(PROPVAL_pszLitTexteOuVide(pclValeur));
  return TRUE;
}

BOOL CCommunExe::bGetPropHauteur(CAny* pclValeur, CXError*) {
  PROPVAL_SetReel(pclValeur, m_rect.dBas - m_rect.dHaut);
  return TRUE;
}

BOOL CCommunExe::bSetPropHauteur(CAny* pclValeur, CXError*) {
  const double d = PROPVAL_dLitReel(pclValeur, 0.0);
  // The top stays and the bottom moves: top 10 and height 5 put the bottom at 15. A negative
  // height is accepted and puts the bottom above the top.
  m_rect.dBas = m_rect.dHaut + d;
  return TRUE;
}

BOOL CCommunExe::bGetPropLargeur(CAny* pclValeur, CXError*) {
  PROPVAL_SetReel(pclValeur, m_rect.dDroite - m_rect.dGauche);
  return TRUE;
}

BOOL CCommunExe::bSetPropLargeur(CAny* pclValeur, CXError*) {
  const double d = PROPVAL_dLitReel(pclValeur, 0.0);
  // The left edge stays and the right one moves, with no check on the sign.
  m_rect.dDroite = m_rect.dGauche + d;
  return TRUE;
}

BOOL CCommunExe::bGetPropVisible(CAny* pclValeur, CXError*) {
  PROPVAL_SetBooleen(pclValeur, m_bVisible == 1);
  return TRUE;
}

BOOL CCommunExe::bSetPropVisible(CAny* pclValeur, CXError*) {
  // Any non-zero value becomes 1, the value bGetPropVisible compares with.
  m_bVisible = PROPVAL_nLitEntier(pclValeur, 0) != 0 ? 1 : 0;
  return TRUE;
}

BOOL CCommunExe::bGetPropEtat(CAny* pclValeur, CXError*) {
  // The state has two answers here: 0 when shown, 2 when hidden.
  PROPVAL_SetEntier(pclValeur, m_bVisible != 0 ? 0 : 2);
  return TRUE;
}

BOOL CCommunExe::bSetPropEtat(CAny* pclValeur, CXError*) {
  const int32_t n = PROPVAL_nLitEntier(pclValeur, 0);
  // Bit 0x4000 wins over bit 2, so 0x4002 shows the element. A value with neither bit, such as 1,
  // changes nothing.
  if ((n & 0x4000) != 0 || n == 0) {
    m_bVisible = 1;
  } else if ((n & 2) != 0) {
    m_bVisible = 0;
  }
  return TRUE;
}

BOOL CCommunExe::bGetPropHauteurInitiale(CAny* pclValeur, CXError*) {
  // Taken from the initial rectangle, so a height set during the run does not alter it.
  PROPVAL_SetReel(pclValeur, m_rectInitial.dBas - m_rectInitial.dHaut);
  return TRUE;
}

// A new frame object bound to the element's style each time: changes made through any of them
// reach the element.
BOOL CCommunExe::bGetPropCadre(CAny* pclValeur, CXError*) {
  const CCtxInfo stContexte(pclGetVM());
  auto* pclCadre = new CObjetCadreEtat(&stContexte);
  pclCadre->Attache(m_pclStyleCadre);
  PROPVAL_SetObjet(pclValeur, pclCadre);
  // Released last: given up earlier, the frame could be gone before the value received it.
  pclCadre->Release();
  return TRUE;
}

IObjetAPCodeETA* CCommunExe::pclGetInterfaceParent() {
  return m_pclEtat != nullptr ? m_pclEtat->pclGetInterface() : nullptr;
}

BOOL CCommunExe::bSetPropCadre(CAny* pclValeur, CXError*) {
  IObjetComposante* pclObjet = PROPVAL_pclLitObjet(pclValeur);
  void* pCadre = nullptr;
  if (pclObjet == nullptr || pclObjet->nLitValeur(&pCadre, g_pclTypeCadre, 0) == 0) return FALSE;
  // only one of the library's frame objects is read as one
  auto* pclCadre = dynamic_cast<CObjetCadre*>(pclObjet);
  // The object must give itself as its frame value; one that answers with another object's frame
  // is refused.
  if (pclCadre == nullptr || pCadre != static_cast<void*>(pclCadre)) return FALSE;
  CObjetCadreEtat::CopieVersElement(pclCadre, m_pclStyleCadre);
  return TRUE;
}
