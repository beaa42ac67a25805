/*
 * Places and draws a check box. The constructor gathers colour, box side, alignments and offsets
 * from the field; GetTailleContenu then refreshes the rectangle and state and computes where the
 * box goes. The box it returns is already grown by half the line, and INTERRUPTEUR_DessineCoche
 * takes that growth off again, so the two must keep the same formula. The state is read from the
 * printed value at each request, not kept from construction.
 */
#include "report/printing/informations/CInfoChampImpression_Interrupteur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "outputs/justification/JUST.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinMath.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"

namespace {

// Millimetres to thousandths, cut toward zero: 12.3456 gives 12345.
int32_t nMillieme(double d) { return static_cast<int32_t>(d * 1000.0); }

// An integer read from an integer, unsigned or boolean value only.
bool bLitMot(const CAny& cl, int32_t& n) {
  const int nType = cl.nGetType();
  if (nType != TYPE_I4 && nType != TYPE_UI4 && nType != TYPE_BOOL) return false;
  if (cl.bEstNull()) return false;
  if (nType == TYPE_UI4) {
    // The bits are copied as they are, so an unsigned value above the signed range survives the
    // later cast back to uint32_t.
    std::memcpy(&n, cl.pGetZone(), sizeof(n));
    return true;
  }
  int v = 0;
  if (VALEUR_bEchec(cl.nGetEntier(&v))) return false;
  n = v;
  return true;
}

}  // namespace

int INTERRUPTEUR_dTailleCoche(const LOGFONTW& stPolice) {
  // The height's sign is dropped first: -16 gives 14.4, so 14.
  return static_cast<int>(std::trunc(std::abs(static_cast<double>(stPolice.lfHeight)) * 0.9));
}

void INTERRUPTEUR_CalculePositionCoche(const STInfoCoche* pst, RECT* prc) {
  if (pst == nullptr || prc == nullptr) return;
  const int32_t W = pst->nDroite - pst->nGauche;
  const int32_t H = pst->nBas - pst->nHaut;
  const int32_t s = pst->nTaille;
  // A seventh of the side is the gap kept from the left or top edge; right and bottom alignment
  // keep four of them.
  const int32_t d = s / 7;
  int32_t x = 0;
  // With a width of 10000 and a side of 4000, the gap is 571: code 2 centres at 3000, code 3 gives
  // 10000 - 2284 - 4000 = 3716, and other codes give 571 plus the offset. The offset plays no part
  // in codes 2 and 3.
  switch (pst->nCadrageHorizontal) {
    case 2: x = (W - s) / 2; break;
    case 3: x = W - 4 * d - s; break;
    default: x = d + pst->nDecalageX; break;
  }
  int32_t y = 0;
  switch (pst->nCadrageVertical) {
    case 5: y = (H - s) / 2; break;
    case 6: y = H - 4 * d - s; break;
    default: y = pst->nDecalageY + d; break;
  }
  // Half the line width, the line being a seventh of the side and at least 1. A side of 4000 gives
  // 285, so the centred box runs from 2715 to 7285.
  const int32_t e = std::max(s / 7, 1) / 2;
  *prc = RECT{x - e, y - e, x + s + e, y + s + e};
}

void INTERRUPTEUR_DessineCoche(ISurfaceHote* pclSurface, const RECT* prc, BOOL bCoche, const uint32_t* pnCouleur) {
  if (pclSurface == nullptr || prc == nullptr) return;
  const COLORREF nCouleur = pnCouleur != nullptr ? *pnCouleur : 0;
  // Half the line is taken back off each side so that the stroke stays within the rectangle. A
  // height of 40 gives 5 / 2 = 2, leaving a box 36 high and a pen 5 wide.
  const LONG t = std::max<LONG>((prc->bottom - prc->top) / 7, 1) / 2;
  const RECT rc{prc->left + t, prc->top + t, prc->right - t, prc->bottom - t};
  const LONG w = rc.right - rc.left;
  const LONG h = rc.bottom - rc.top;
  // the mark is drawn with round ends and round corners
  STParamMesure stPlume;
  JUST_InitParamMesure(&stPlume, 0, static_cast<int32_t>(std::max<LONG>(h / 7, 1)), nCouleur);
  stPlume.nExtremites = STParamMesure::EXTREMITE_RONDE;
  stPlume.nJointures = STParamMesure::JOINTURE_RONDE;
  const CBrosse clBrosse(0x00FFFFFF);
  pclSurface->vDessineRectangle(rc, &clBrosse, &stPlume);
  if (bCoche == 0) return;
  static constexpr LONG COCHE[7][2] = {{20, 55}, {35, 65}, {35, 65}, {43, 77}, {50, 50}, {70, 30}, {85, 20}};
  POINT atCoche[7];
  // The points are percentages of the inner box, so the tick scales with it; in a box 100 by 100
  // it starts at 20, 55 and ends at 85, 20.
  for (int i = 0; i < 7; ++i) atCoche[i] = {rc.left + w * COCHE[i][0] / 100, rc.top + h * COCHE[i][1] / 100};
  pclSurface->vDessinePolyligne(atCoche, 7, stPlume);
}

CInfoChampImpression_Interrupteur::CInfoChampImpression_Interrupteur(IPrnElement* pclElement, CChampExe* pclChamp,
                                                                     int nImprimeurs)
    : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs) {
  if (pclChamp != nullptr) {
    CAny clCouleur;
    int32_t n = 0;
    // The colour stays 0 unless the field has one and it reads as a whole number.
    if (pclChamp->bGetPropCouleur(&clCouleur, nullptr) && bLitMot(clCouleur, n)) m_nCouleur = static_cast<uint32_t>(n);
    const STRectElement& r = pclChamp->rectGet();
    m_rect = CRectBloc{r.dHaut, r.dBas, r.dGauche, r.dDroite};
  }
  m_stCoche.nEtat = nGetEtat();
  __RemplitRect();
  if (pclChamp == nullptr) return;
  // A font height of -16 gives 14, then 10 after the 0.75 factor; the first MulDiv rounds 7.5 to 8
  // and the second gives 2822, a side of about 2.8 mm.
  const int nTaille = static_cast<int>(std::abs(std::trunc(INTERRUPTEUR_dTailleCoche(pclChamp->m_stPolice) * 0.75)));
  m_stCoche.nTaille = MulDiv(MulDiv(nTaille, 72, 96), 25400, 72);
  m_stCoche.nCadrageHorizontal = static_cast<int32_t>(pclChamp->m_nCadrageHorizontal);
  m_stCoche.nCadrageVertical = static_cast<int32_t>(pclChamp->m_nCadrageVertical);
  const CEtatExe* pclEtat = pclChamp->pclGetEtat();
  // The field's own margins win over the report's; with neither, the offsets stay 0.
  if (pclChamp->m_bMargesPropres != 0) {
    m_stCoche.nDecalageX = nMillieme(pclChamp->m_dMargeHorizontale);
    m_stCoche.nDecalageY = nMillieme(pclChamp->m_dMargeVerticale);
  } else if (pclEtat != nullptr) {
    m_stCoche.nDecalageX = nMillieme(pclEtat->dMargeInterneHorizontale);
    m_stCoche.nDecalageY = nMillieme(pclEtat->dMargeInterneVerticale);
  }
}

IInfoChampImpression* CInfoChampImpression_Interrupteur::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_Interrupteur(*this);
  pcl->Lie(pclElement);
  return pcl;
}

// Only the size of the field's rectangle matters here, since positions are relative to its corner.
void CInfoChampImpression_Interrupteur::__RemplitRect() {
  m_stCoche.nGauche = 0;
  m_stCoche.nHaut = 0;
  m_stCoche.nDroite = nMillieme(m_rect.dDroite - m_rect.dGauche);
  m_stCoche.nBas = nMillieme(m_rect.dBas - m_rect.dHaut);
}

// Only stores the rectangle; the coche record follows at the next GetTailleContenu.
void CInfoChampImpression_Interrupteur::SetRectInterieur(const CRectBloc& rect, int) { m_rect = rect; }

int CInfoChampImpression_Interrupteur::nGetEtat() {
  // The conversion works on a copy, so the printed value keeps its own type.
  CAny clCopie(*pclGetValeur());
  const int nRes = clCopie.nConvertit(TYPE_BOOL, 0, 1);
  int32_t n = 0;
  // A failed conversion or a null value counts as unchecked.
  if (VALEUR_bEchec(nRes) || clCopie.bEstNull() || !bLitMot(clCopie, n)) return 0;
  return n;
}

void CInfoChampImpression_Interrupteur::GetTailleContenu(int32_t anRect[4]) {
  // The rectangle and state may have changed since construction, so both are renewed before
  // placing the box.
  __RemplitRect();
  m_stCoche.nEtat = nGetEtat();
  RECT rc{};
  INTERRUPTEUR_CalculePositionCoche(&m_stCoche, &rc);
  anRect[0] = rc.left;
  anRect[1] = rc.top;
  anRect[2] = rc.right;
  anRect[3] = rc.bottom;
}

void CInfoChampImpression_Interrupteur::DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) {
  if (pclSurface == nullptr) return;
  INTERRUPTEUR_DessineCoche(pclSurface, &rc, nGetEtat(), &m_nCouleur);
}
