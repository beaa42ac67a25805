#include "outputs/devices/CInfoDC.h"

#include <climits>

#include <cmath>

#include "outputs/base/IOutputJob.h"
#include "platform/win/WinMath.h"

namespace {

// Micrometres to device units; an exact half goes down.
int nArrondiUnites(double dMicrons, int nResolution) {
  const double x = dMicrons * nResolution / 25400.0;
  const double dBas = std::floor(x);
  return static_cast<int>(x - dBas > 0.5 ? dBas + 1 : dBas);
}

// A value past the integer range cannot come from the print functions; one that still does
// (NaN, infinite) saturates instead of being converted with undefined behaviour.
int nMicrons(double dMm) {
  const double d = dMm * 1000.0;
  if (!(d > double(INT_MIN))) return d != d ? 0 : INT_MIN;
  return d < double(INT_MAX) ? static_cast<int>(d) : INT_MAX;
}

// Single-precision divisor of the point conversion while a mode word is set.
constexpr float POINTS_PAR_POUCE_MODE = 67.57116f;

}  // namespace

CInfoDC::CInfoDC(IOutputJob* pclJob, IInfoDC* pclSourceDonnee) : m_pclJob(pclJob) {
  const auto* pclSource = dynamic_cast<const CInfoDC*>(pclSourceDonnee);
  if (pclSource == nullptr) return;
  m_nLargeur = pclSource->m_nLargeur;
  m_nHauteur = pclSource->m_nHauteur;
  m_bReduit = pclSource->m_bReduit.load();
  m_nMode = pclSource->m_nMode;
}

uint32_t CInfoDC::vRelease() {
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

bool CInfoDC::bPageEntiere() const {
  return m_pclJob != nullptr && m_pclJob->bMoteurActif() &&
         m_pclJob->nGetDestination() != IOutputJob::DESTINATION_MARGES_DEVICE;
}

CInfoScreenDC::CInfoScreenDC(IOutputJob* pclJob, IInfoDC* pclSource)
    : CInfoDC(pclJob, pclSource) {
  CInfoScreenDC* pclEcran = pclSource ? pclSource->pGetInfoDC() : nullptr;
  if (pclEcran == nullptr) return;
  m_nMargeHaut = pclEcran->m_nMargeHaut;
  m_nMargeBas = pclEcran->m_nMargeBas;
  m_nMargeGauche = pclEcran->m_nMargeGauche;
  m_nMargeDroite = pclEcran->m_nMargeDroite;
}

IInfoDC* CInfoScreenDC::pDuplique() { return new CInfoScreenDC(m_pclJob, this); }

int CInfoScreenDC::nMmVersUnite(int nAxe, double dMm) { return nArrondiUnites(nMicrons(dMm), nResolution(nAxe)); }

int CInfoScreenDC::nMicronsVersUnite(int nMicronsDonnes, int nAxe) {
  return nArrondiUnites(nMicronsDonnes, nResolution(nAxe));
}

double CInfoScreenDC::dUniteVersMm(int nUnites, int nAxe) {
  return nUnites * 25400.0 / nResolution(nAxe) / 1000.0;
}

int CInfoScreenDC::nPointsVersUniteY(int nPoints) {
  if (m_nMode == 0) return MulDiv(nGetResolutionY(), nPoints, 72);
  return static_cast<int>(static_cast<float>(nGetResolutionY() * nPoints) / POINTS_PAR_POUCE_MODE);
}

void CInfoScreenDC::vSetMargesMm(double dHaut, double dBas, double dGauche, double dDroite) {
  const double dDecalageY = dUniteVersMm(nGetDecalageY(), 0);
  const double dDecalageX = dUniteVersMm(nGetDecalageX(), 1);
  const struct {
    double dMm;
    int nAxe;
    double dDecalage;
    int32_t& nMarge;
  } aMarges[] = {{dHaut, 0, dDecalageY, m_nMargeHaut},
                 {dBas, 0, dDecalageY, m_nMargeBas},
                 {dGauche, 1, dDecalageX, m_nMargeGauche},
                 {dDroite, 1, dDecalageX, m_nMargeDroite}};
  for (const auto& m : aMarges) {
    const double dMm = m.dMm == 0.0 ? m.dDecalage : m.dMm;
    if (dMm != -1.0) m.nMarge = nMmVersUnite(m.nAxe, dMm);
  }
}

void CInfoScreenDC::vMargesParDefaut() {
  const bool bZero = bPageEntiere();
  for (int32_t* pn : {&m_nMargeHaut, &m_nMargeBas, &m_nMargeGauche, &m_nMargeDroite}) {
    if (bZero) {
      *pn = 0;
    } else if (*pn == 0) {
      *pn = DECALAGE;
    }
  }
}
