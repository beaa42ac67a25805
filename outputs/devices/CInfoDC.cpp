/*
 * Builds device descriptions from earlier ones, counts their references and sets page margins in
 * device units. A new description takes over the source's size, flag, mode and margins but starts
 * with its own count of one. Margins are then changed in millimetres by vSetMargesMm or filled in
 * by vMargesParDefaut, and both can depend on bPageEntiere.
 */
#include "outputs/devices/CInfoDC.h"

#include "outputs/base/IOutputJob.h"

CInfoDC::CInfoDC(IOutputJob* pclJob, IInfoDC* pclSourceDonnee) : m_pclJob(pclJob) {
  const auto* pclSource = dynamic_cast<const CInfoDC*>(pclSourceDonnee);
  if (pclSource == nullptr) return;
  m_nLargeur = pclSource->m_nLargeur;
  m_nHauteur = pclSource->m_nHauteur;
  m_bReduit = pclSource->m_bReduit.load();
  m_nMode = pclSource->m_nMode;
}

uint32_t CInfoDC::vRelease() {
  // fetch_sub answers the count before the decrease, so 1 marks the last reference;
  // acquire-release ordering makes other threads' earlier writes visible before the delete.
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

int CInfoScreenDC::nMicronsVersUnite(int nMicronsDonnes, int nAxe) {
  return nArrondiUnites(nMicronsDonnes, nResolution(nAxe));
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
    // At 150 dots per inch an offset of 10 units is 1.693 mm, cut to 1693 micrometres, or 9.998
    // units, which rounds back to 10.
    const double dMm = m.dMm == 0.0 ? m.dDecalage : m.dMm;
    if (dMm != -1.0) m.nMarge = nMmVersUnite(m.nAxe, dMm);
  }
}

void CInfoScreenDC::vMargesParDefaut() {
  const bool bZero = bPageEntiere();
  for (int32_t* pn : {&m_nMargeHaut, &m_nMargeBas, &m_nMargeGauche, &m_nMargeDroite}) {
    // Outside full-page layout only zero margins get the default, so margins copied from a source
    // survive.
    if (bZero) {
      *pn = 0;
    } else if (*pn == 0) {
      *pn = DECALAGE;
    }
  }
}
