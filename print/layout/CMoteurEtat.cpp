// Life cycle and settings of the layout engine.
#include "print/layout/CMoteurEtat.h"

#include "foundation/errors/CXError.h"

namespace {
// One job per process, so one width mode; the outputs read it.
std::atomic<int> g_bModeLargeur{0};
}  // namespace

BOOL CMoteurEtat::bGetModeLargeur() { return g_bModeLargeur.load(std::memory_order_relaxed); }

CMoteurEtat::CMoteurEtat() { Reinitialise(1); }

CMoteurEtat::~CMoteurEtat() {
  LibereOffsets();
  LibereInfosNbPages();
  VideElementsDifferes();
  LibereImagesFond();
}

void CMoteurEtat::SetInfoImpression(const STInfoImpression& stInfo) {
  m_stInfo = stInfo;
  // Zero or a negative count becomes 50, which also turns width mode on; only a count of exactly 1
  // leaves it off.
  m_nNbPagesLargeur = stInfo.nNbPagesEnLargeur > 0 ? stInfo.nNbPagesEnLargeur : 50;
  g_bModeLargeur = m_nNbPagesLargeur > 1;
  MemoriseModeLargeur();
  m_tabSuites.Libere();
  // Leaves exactly one entry, which SetNbPagesEnLargeur looks for when the mode changes later.
  m_tabSuites.Ajoute(g_bModeLargeur ? 2 : 0);
}

// A partial reset clears the position, output, job and width mode but keeps the number of started
// pages, the page-total records and the width history. The settings in m_stInfo and the number of
// pages in width survive both kinds.
void CMoteurEtat::Reinitialise(BOOL bComplet) {
  m_dHauteurHautPage = 0.0;
  m_dHauteurRestante = 0.0;
  m_dDebutColonnes = 0.0;
  m_dHauteurForcee = 0.0;
  m_bHauteurForcee = 0;
  m_pclSortie = nullptr;
  m_pclJob = nullptr;
  m_bHautPageEnAttente = 1;
  m_bEnTeteColonneEnAttente = 1;
  m_bFinImprimee = 0;
  m_dFinColonneMin = -1.0;
  m_nColonne = 0;
  g_bModeLargeur = 0;
  m_dHautHautPage = 0.0;
  MemoriseModeLargeur();
  if (!bComplet) return;
  m_nPagesDemarrees = 0;
  LibereInfosNbPages();
  m_bNbPages = 0;
  m_tabModeLargeur.Libere();
}

BOOL CMoteurEtat::Demarre(int /*nArgument*/, ISortieMoteur* pclSortie, IJobMoteur* pclJob, BOOL bNbPages,
                          int /*nCodeArret*/) {
  m_bDemarre = 1;
  // A run may go on where the previous one stopped: without bReinit, and with an output of a flow
  // kind still attached, the output, remaining height and column are kept and only the job
  // changes.
  const BOOL bContinueFlux = !m_stInfo.bReinit && m_pclSortie != nullptr && bSortieFlux();
  if (bContinueFlux) {
    if (bSortieParPosition()) m_bHautPageEnAttente = 1;
    m_pclJob = pclJob;
  } else {
    // Must come before the assignments below, because it clears the output, the job and the width
    // mode.
    Reinitialise(m_stInfo.bReinit);
    m_pclSortie = pclSortie;
    m_pclJob = pclJob;
    g_bModeLargeur = m_nNbPagesLargeur > 1;
    MemoriseModeLargeur();
    m_dHauteurRestante = m_bHauteurForcee ? m_dHauteurForcee : pclSortie->dGetHauteurUtile(-1);
    m_dLargeurUtile = pclSortie->dGetLargeurUtile(-1);
    m_dHauteurPage = m_dHauteurRestante;
    LibereOffsets();
    m_nMasque = 255;
    m_nPageLargeur = 0;
    if (m_stInfo.bReinit) {
      m_bNbPages = bNbPages;
      m_bSautEnAttente = 0;
      m_tabModeLargeur.Libere();
      MemoriseModeLargeur();
    }
  }
  // the queued commands wait for the totals until the end of the run
  if (m_bNbPages && m_pclJob != nullptr) m_pclJob->SetExecutionAsynchrone(0);
  return 1;
}

// With the output cleared, the next Demarre cannot continue a flow and sets everything up again.
void CMoteurEtat::Ferme() {
  m_bDemarre = 0;
  m_stInfo = STInfoImpression{};
  LibereImagesFond();
  m_pclSortie = nullptr;
}

// The forced height holds until the next Reinitialise, which clears the flag.
void CMoteurEtat::SetHauteurUtile(double dHauteur) {
  m_bHauteurForcee = 1;
  m_dHauteurForcee = dHauteur;
  m_dHauteurRestante = dHauteur;
  m_dHauteurPage = dHauteur;
}

void CMoteurEtat::SetNbColonnes(int n) {
  // Setting the same count again must not send the run back to the first column.
  if (n == m_stInfo.nNbColonnes) return;
  m_nColonne = 0;
  m_stInfo.nNbColonnes = n;
  // Columns may begin partway down a page: the height left at this point is kept as their start.
  if (n > 1) m_dDebutColonnes = m_dHauteurRestante;
  m_stInfo.bModeColonne = n > 1;
}

void CMoteurEtat::SetNbPagesEnLargeur(int n) {
  m_nNbPagesLargeur = n;
  g_bModeLargeur = n > 1;
  MemoriseModeLargeur();
  // Only a list still holding its single first entry is changed, and the output is told of the new
  // value. Turning the mode off leaves the entry as it is.
  if (g_bModeLargeur && m_tabSuites.nGetNombre() == 1) {
    m_tabSuites[0] = 2;
    if (m_pclSortie != nullptr) m_pclSortie->vReserve116(1, 2);
  }
}

void CMoteurEtat::MemoriseModeLargeur() {
  const int nMode = g_bModeLargeur ? 1 : 0;
  // The index is the number of pages started so far, so nGetEntreePage can tell the mode of an
  // earlier page after the setting has changed. Callers set g_bModeLargeur first, since it is read
  // here.
  m_tabModeLargeur.SetAtAgrandit(m_nPagesDemarrees, nMode, nMode);
}

int CMoteurEtat::nGetEntreePage(int i) const {
  return i >= 0 && i < m_tabModeLargeur.nGetNombre() ? m_tabModeLargeur[i] : 0;
}

int CMoteurEtat::nGetSuitePage(int i) const { return i >= 0 && i < m_tabSuites.nGetNombre() ? m_tabSuites[i] : 0; }

// These kinds can continue from one start to the next, and their useful size is read from the
// output itself instead of the job's measuring output.
BOOL CMoteurEtat::bSortieFlux() const {
  if (m_pclSortie == nullptr) return 0;
  const int n = m_pclSortie->nGetType();
  return n == 3 || n == 4 || n == 5 || n == 11;
}

BOOL CMoteurEtat::bSortieParPosition() const {
  if (m_pclSortie == nullptr) return 0;
  const int n = m_pclSortie->nGetType();
  return n == 5 || n == 11;
}

double CMoteurEtat::dHauteurUtile() {
  // A forced height wins over what any output reports; without an output the result is 0.
  if (m_bHauteurForcee) return m_dHauteurForcee;
  ISortieMoteur* pcl = bSortieFlux() ? m_pclSortie : pclSortieMesure();
  return pcl != nullptr ? pcl->dGetHauteurUtile(-1) : 0.0;
}

double CMoteurEtat::dLargeurUtile() {
  ISortieMoteur* pcl = bSortieFlux() ? m_pclSortie : pclSortieMesure();
  return pcl != nullptr ? pcl->dGetLargeurUtile(-1) : 0.0;
}

ISortieMoteur* CMoteurEtat::pclSortieMesure() {
  ISortieMoteur* pcl = m_pclJob != nullptr ? m_pclJob->pGetSortieMesure() : nullptr;
  // Falls back on the print output when there is no job or the job has no measuring output, so
  // null comes back only when neither exists.
  return pcl != nullptr ? pcl : m_pclSortie;
}

void CMoteurEtat::Avertit() {
  CXError* pclErreur = m_pclJob != nullptr ? m_pclJob->pclGetErreur() : nullptr;
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, kIdAvertissementOmis);
}

void CMoteurEtat::LibereOffsets() {
  delete m_ptabOffsetsCollectes;
  // Deleting a list releases its blocks; the null pointers let the start, the end of the run and
  // the destructor all call this.
  m_ptabOffsetsCollectes = nullptr;
  delete m_ptabOffsetsRejoues;
  m_ptabOffsetsRejoues = nullptr;
}

void CMoteurEtat::LibereInfosNbPages() {
  for (int i = 0; i < m_tabInfosNbPages.nGetNombre(); i++) delete m_tabInfosNbPages[i];
  m_tabInfosNbPages.Libere();
}

BOOL CMoteurEtat::bSautPageMoteur() {
  if (m_pclJob == nullptr) return 0;
  IListeCmdMoteur* pclListe = m_pclJob->pclNouvelleListe(0);
  if (pclListe == nullptr) return 0;
  const BOOL b = SautPage(pclListe, 1, 0);
  m_pclJob->TransfereListe(pclListe);
  return b;
}

BOOL CMoteurEtat::bColonneOuPageSuivanteMoteur() {
  if (m_pclJob == nullptr) return 0;
  IListeCmdMoteur* pclListe = m_pclJob->pclNouvelleListe(0);
  if (pclListe == nullptr) return 0;
  const BOOL b = ColonneOuPageSuivante(pclListe);
  m_pclJob->TransfereListe(pclListe);
  return b;
}
