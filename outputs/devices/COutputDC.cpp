/*
 * Keeps a virtual page's size and drawing position in device units and converts to and from
 * millimetres through the device description. bCreeInfoDC has to run first, because
 * bAppliquePapier writes the page size into that description before it makes the host surface.
 * SetPapier only records a format; it takes effect at the next bAppliquePapier, which
 * vSetOrientation also calls. Without a description the millimetre queries answer 0.
 */
#include "outputs/devices/COutputDC.h"

#include "outputs/base/COutput.h"
#include "outputs/base/IOutputJob.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/devices/CInfoDC.h"
#include "outputs/paper/PAPIER.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/win/WinMath.h"

// --- COutputDC -----------------------------------------------------------------------------------

COutputDC::COutputDC(IOutputJob* pclJob, COutput* pclSortie) : m_pclJob(pclJob), m_pclSortie(pclSortie) {}

COutputDC::~COutputDC() {
  __LibereSurfaceHote();
  if (m_pclInfoDC) m_pclInfoDC->vRelease();
}

// Clearing the pointer lets this run again, as when the destructor follows a bAppliquePapier that
// could not make a surface.
void COutputDC::__LibereSurfaceHote() {
  if (m_pclSurfaceHote) m_pclSurfaceHote->vLibere();
  m_pclSurfaceHote = nullptr;
}

CInfoScreenDC* COutputDC::pGetInfoEcran() const { return m_pclInfoDC ? m_pclInfoDC->pGetInfoDC() : nullptr; }

int COutputDC::nUniteVersTwips(int nValeur, int nAxe) {
  if (m_pclInfoDC == nullptr) return 0;
  // A non-zero axis picks the Y resolution here, while the description's own conversions number x
  // as 1. At 150 dots per inch, 75 units give 720 twips.
  const int nResolution = nAxe ? m_pclInfoDC->nGetResolutionY() : m_pclInfoDC->nGetResolutionX();
  return MulDiv(nValeur, 1440, nResolution);
}

// The result is either a page entry or the job's address as an integer, so the caller must know
// from the flag and the engine's state which one it holds.
uintptr_t COutputDC::pGetJob(int nIndice, BOOL bPage) {
  if (bPage && m_pclJob && m_pclJob->bMoteurActif()) return m_pclJob->nGetEntreePage(nIndice);
  return reinterpret_cast<uintptr_t>(m_pclJob);
}

void COutputDC::vReinitialiseInfoDC(int, int) {
  if (m_pclInfoDC) m_pclInfoDC->vEffaceMode();
}

void COutputDC::vSetMarges(int, int bDebutLigne, double dHaut, double dBas, double dGauche, double dDroite) {
  if (m_pclInfoDC == nullptr) return;
  m_pclInfoDC->vSetMargesMm(dHaut, dBas, dGauche, dDroite);
  // The margins are set first so that the line starts at the new top margin, given in units from
  // the page corner.
  if (bDebutLigne) vDebutLigne(m_pclInfoDC->nGetMargeHaut());
}

double COutputDC::dGetDecalageXMm() const {
  return m_pclInfoDC ? m_pclInfoDC->dUniteVersMm(m_pclInfoDC->nGetDecalageX(), 1) : 0.0;
}

double COutputDC::dGetDecalageYMm() const {
  return m_pclInfoDC ? m_pclInfoDC->dUniteVersMm(m_pclInfoDC->nGetDecalageY(), 0) : 0.0;
}

BOOL COutputDC::bGetTailleReduite() const {
  const CInfoScreenDC* pcl = pGetInfoEcran();
  return pcl ? pcl->m_bReduit.load() : 0;
}

void COutputDC::vSetTailleReduite(BOOL bReduite) {
  // The flag brings the non-printable offset to 0, so set it before vSetMarges if a 0.0 margin is
  // to follow it; margins already set do not move.
  if (CInfoScreenDC* pcl = pGetInfoEcran()) pcl->m_bReduit = bReduite;
}

void COutputDC::vRafraichitInfoDC(int) {
  if (m_pclInfoDC) m_pclInfoDC->vReserve32();
}

void COutputDC::vMetriquesTexteVerrou(TEXTMETRICW* ptm) {
  // The mutex is recursive, so a thread that already holds GetVerrou may call this;
  // vMetriquesTexte itself takes no lock.
  std::lock_guard<std::recursive_mutex> garde(m_csSurface);
  vMetriquesTexte(ptm, 0);
}

// --- CScreenDC -----------------------------------------------------------------------------------

CScreenDC::CScreenDC(IOutputJob* pclJob, COutput* pclSortie) : COutputDC(pclJob, pclSortie) { m_nGenre = GENRE; }

BOOL CScreenDC::bCreeInfoDC(int nPage) {
  // The old description is the source of the copy, so it is released only after the new one is
  // built. The first time there is no source, and the page size stays 0 until bAppliquePapier.
  auto* pclInfo = new CInfoScreenDC(m_pclJob, m_pclInfoDC);
  if (m_pclInfoDC) m_pclInfoDC->vRelease();
  m_pclInfoDC = pclInfo;
  if (m_pclSortie && m_pclSortie->bEstCalcul() && nPage != -1 && m_pclJob) m_pclJob->SetInfoDC(nPage, pclInfo);
  pclInfo->vMargesParDefaut();
  // The position starts at the margins, so they must have their defaults by now.
  vSetPositionDepuisInfo();
  m_nXSauve = m_nYSauve = 0;
  return 1;
}

void CScreenDC::vSetOrientation(int nOrientation) {
  m_nOrientation = nOrientation;
  bAppliquePapier(-1, 0, 1);
}

double CScreenDC::__dSetPosition(double dMm, BOOL bDepassement, int nAxe, int32_t& nPosition) {
  CInfoScreenDC* pclInfo = pGetInfoEcran();
  if (pclInfo == nullptr) return 0.0;
  const int nDebut = nAxe ? pclInfo->m_nMargeGauche : pclInfo->m_nMargeHaut;
  // -1.0 moves nothing and only reads the position. With a left margin of 10 units, 25.4 mm
  // becomes 150 + 10 = 160, and the answer is 25.4 again. Only the far edge is clamped, and the
  // answer then gives the clamped place.
  if (dMm != -1.0) {
    nPosition = pclInfo->nMmVersUnite(nAxe, dMm) + nDebut;
    const int nFin = nAxe ? pclInfo->m_nLargeur - pclInfo->m_nMargeDroite : pclInfo->m_nHauteur - pclInfo->m_nMargeBas;
    if (!bDepassement && nPosition > nFin) nPosition = nFin;
  }
  return pclInfo->dUniteVersMm(nPosition - nDebut, nAxe);
}

double CScreenDC::dSetPositionX(double dX, BOOL bDepassement) { return __dSetPosition(dX, bDepassement, 1, m_nX); }

double CScreenDC::dSetPositionY(double dY, BOOL bDepassement) { return __dSetPosition(dY, bDepassement, 0, m_nY); }

int CScreenDC::nGetPositionX() {
  const CInfoScreenDC* pclInfo = pGetInfoEcran();
  // The answer is in device units from the left margin, whereas dSetPositionX answers millimetres.
  return m_nX - (pclInfo ? pclInfo->m_nMargeGauche : 0);
}

int CScreenDC::nGetPositionY() {
  const CInfoScreenDC* pclInfo = pGetInfoEcran();
  return m_nY - (pclInfo ? pclInfo->m_nMargeHaut : 0);
}

// There is one saved position, not a stack: a second save overwrites the first. A new or reset
// description sets it to 0, the page corner rather than the margins.
void CScreenDC::vSauvePosition() {
  m_nXSauve = m_nX;
  m_nYSauve = m_nY;
}

void CScreenDC::vRestaurePosition() {
  m_nX = m_nXSauve;
  m_nY = m_nYSauve;
}

void CScreenDC::vSetPositionDepuisInfo() {
  const CInfoScreenDC* pclInfo = pGetInfoEcran();
  m_nX = pclInfo ? pclInfo->m_nMargeGauche : 0;
  m_nY = pclInfo ? pclInfo->m_nMargeHaut : 0;
}

BOOL CScreenDC::bAppliquePapier(int, int, int) {
  CInfoScreenDC* pclInfo = pGetInfoEcran();
  if (pclInfo == nullptr || m_nFormatPapier < 0 || m_nFormatPapier >= PAPIER_NB_FORMATS) return 0;
  // Surface pointers handed out earlier end here. If the new surface cannot be made, the answer is
  // 0 with the old one gone and the new page size kept.
  __LibereSurfaceHote();
  int nLargeur = 0, nHauteur = 0;
  PAPIER_GetTaille(m_nFormatPapier, nLargeur, nHauteur);
  pclInfo->m_nLargeur = pclInfo->nMicronsVersUnite(nLargeur, 1);
  pclInfo->m_nHauteur = pclInfo->nMicronsVersUnite(nHauteur, 0);
  // The size is read afresh from the paper table on each call, so repeated calls do not swap it
  // back. A width of 210000 micrometres gives 1240 units, which becomes the height in landscape;
  // the margins are not swapped.
  if (m_nOrientation == PAYSAGE) std::swap(pclInfo->m_nLargeur, pclInfo->m_nHauteur);
  // the page surface only measures: what is printed is drawn by the output's own writer
  m_pclSurfaceHote = PRN_pclCreeSurfaceHote(pclInfo->m_nLargeur, pclInfo->m_nHauteur, IMainPnt::SURFACE_MESURE);
  return m_pclSurfaceHote != nullptr;
}

void CScreenDC::vMetriquesTexte(TEXTMETRICW* ptm, int) {
  // Without a drawing object the caller's structure is left untouched.
  if (m_pclObjetDessin) PRN_GetTextMetrics(m_pclObjetDessin, ptm, nullptr);
}

void CScreenDC::vReinitialiseInfoDC(int a, int b) {
  // The base clears the mode word, which returns point conversions to 72 per inch.
  COutputDC::vReinitialiseInfoDC(a, b);
  if (CInfoScreenDC* pclInfo = pGetInfoEcran()) pclInfo->vMargesParDefaut();
  vSetPositionDepuisInfo();
  m_nXSauve = m_nYSauve = 0;
}

void CScreenDC::vDebutLigne(int nY) {
  const CInfoScreenDC* pclInfo = pGetInfoEcran();
  m_nX = pclInfo ? pclInfo->m_nMargeGauche : 0;
  m_nY = nY;
}

int CScreenDC::nGetResolutionX() { return m_pclInfoDC ? m_pclInfoDC->nGetResolutionX() : 0; }

int CScreenDC::nGetResolutionY() { return m_pclInfoDC ? m_pclInfoDC->nGetResolutionY() : 0; }

int CScreenDC::nFormatDepuisCodeWindows(int nCode) { return PAPIER_nDepuisCodeWindows(nCode); }
