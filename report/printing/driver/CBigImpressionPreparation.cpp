// Preparing a report's print: the job-wide settings, starting the job, page geometry and printer
// margins, the page format and the fonts of the run.
#include <cstring>

#include "foundation/errors/CXError.h"
#include "outputs/paper/PAPIER.h"
#include "platform/win/WinMath.h"
#include "print/interface/IImpression.h"
#include "print/layout/STInfoImpression.h"
#include "report/printing/driver/CLecteurEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/driver/STReglagesEtat.h"
#include "report/printing/driver/CVisiteursImpression.h"
#include "report/printing/printers/CImprimeEtat.h"

namespace {

// The engine calls these four functions with the context that __RemplitInfoImpression stored in
// pContexte, so the cast holds only as long as that context is the driver itself.
ITTableau<IPrnElement*>* HautDePage(void* pContexte, int bSuite) {
  return static_cast<CBigImpression*>(pContexte)->pclGetElementsPage(bSuite);
}
// The engine gives the remaining height last while pclPageSuivante takes it first; the output
// pointers go through unchanged.
void BasDePage(void* pContexte, IPrnElement** ppBas, IPrnElement** ppComplement, IPrnElement** ppBloc10,
               int* pbDansFlux, double dHauteurRestante) {
  static_cast<CBigImpression*>(pContexte)->pclPageSuivante(dHauteurRestante, ppBas, ppComplement, ppBloc10, pbDansFlux);
}
void EnTeteColonne(void* pContexte, IPrnElement** ppEnTete) {
  static_cast<CBigImpression*>(pContexte)->__EnTeteColonnePourMoteur(ppEnTete);
}
CImageExt* ImageFondPage(void* pContexte, int nPage) {
  return static_cast<CBigImpression*>(pContexte)->pclGetImageFondMoteur(nPage);
}

// The answer becomes m_bHauteurIllimitee in bCalculeGeometriePage; a destination code not listed
// here keeps the limit.
bool bDestinationSansLimite(int n) {
  switch (n) {
    case 4: case 5: case 6: case 12: case 10001: case 10002: case 10003: case 10007: case 12353: case 12355:
    case 12356:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The order matters: the job options go in before the job starts, and the geometry needs the page
// size that bDemarreTravail obtains. When the start fails, the geometry step is skipped.
void CBigImpression::bPrepareEtat(CEtatExe* pclEtat) {
  if (pclEtat == nullptr) return;
  InitImpression(pclEtat);
  CTString sImage;
  PrepareImageFond(pclEtat, sImage);
  if (bDemarreTravail(pclEtat, sImage.bEstVide() ? nullptr : sImage.pszGetTexte(), m_bPremierDemarrage)) {
    bCalculeGeometriePage(pclEtat);
    // Cleared only after a successful start, so the next attempt after a failure still counts as
    // the first and asks for bReinit again.
    m_bPremierDemarrage = 0;
  }
}

void CBigImpression::InitImpression(CEtatExe* pclEtat) {
  // Once m_bInitFaite is set, further calls change nothing: the options stay those of the report
  // that came first.
  if (m_bInitFaite || pclEtat == nullptr) return;
  const STReglagesEtat st = STReglagesEtat::Lit(*pclEtat);
  m_pclImpression->vSetValeur127(st.nMotSortie1);
  // -1 stands for no restriction and leaves the option mask alone.
  if (st.nMotSortie2 != -1) m_pclImpression->RestreintMasqueOptions(static_cast<DWORD>(st.nMotSortie2));
  m_pclImpression->vSetOptionDebutDocument(st.nMotSortie3);
  const CVisiteursImpression::STChamps stChamps = CVisiteursImpression::stChamps(pclEtat);
  m_pclImpression->vReserve125(stChamps.bChampSaisie);
  if (!stChamps.bChamp) m_pclImpression->vSetOptionPasses(1);
  if (m_pclComposante != nullptr)
    m_pclImpression->SetContexteAppel(m_pclComposante->nGetIdContexteAppel(), m_pclComposante->pclGetContexteAppel());
  // One of the three low bits is enough: 4 & 7 gives 4 and sets the flag, 8 & 7 gives 0 and leaves
  // it as it was.
  if (st.nOptionsEtat & 7) m_nDrapeauxJob |= 1;
  m_bInitFaite = 1;
}

// Fills the record handed to bDebutImpression. The job flags must be settled before this call,
// because they are copied into the record here.
void CBigImpression::__RemplitInfoImpression(STInfoImpression& stInfo, CEtatExe* pclEtat, const WCHAR* pszImageFond,
                                              BOOL bPremier) {
  const STReglagesEtat st = STReglagesEtat::Lit(*pclEtat);
  stInfo.pContexte = this;
  const WCHAR* pszNom = pclEtat->sGetNom().pszGetTexte();
  // On the first start, a report without a name borrows that of its first sub-report.
  if (bPremier && pclEtat->sGetNom().nLongueur() == 0 && pclEtat->nGetNbSousEtats() > 0)
    pszNom = pclEtat->pclGetSousEtat(0)->sGetNom().pszGetTexte();
  if (pszNom != nullptr) stInfo.sNom = pszNom;
  stInfo.dReserveBasPage = dHauteurBasDePage(pclEtat);
  stInfo.pfnHautDePage = HautDePage;
  stInfo.pfnBasDePage = BasDePage;
  stInfo.pfnEnTeteColonne = EnTeteColonne;
  stInfo.pfnImageFondPage = ImageFondPage;
  // the engine places the footer itself when job flag bit 1 is set
  stInfo.nOptions = st.nPlacementBasDePage != 0 ? uint32_t{INFOIMP_FIN_DANS_FLUX} : 0u;
  if (pszImageFond != nullptr) stInfo.sTexte2 = pszImageFond;
  // a composite's pages, or a part's inside them, are counted whatever fields the report has
  stInfo.bNbPages = pclEtat->nTypeEtat == eETAT_COMPOSITE || pclEtat->bOuvertEnPartie ? 1 : pclEtat->bNombrePagesRequis;
  stInfo.nReserve3 = static_cast<int32_t>(m_nDrapeauxJob);
  stInfo.bModeColonne = pclEtat->nNbColonnes > 1;
  // The count sent is at least 1: a report with 0 columns gives 1 with column mode off, one with 3
  // gives 3 with it on.
  stInfo.nNbColonnes = pclEtat->nNbColonnes > 0 ? pclEtat->nNbColonnes : 1;
  stInfo.bReinit = bPremier;
  stInfo.nNbPagesEnLargeur = pclEtat->nNbPagesEnLargeur;
  stInfo.pListeGroupe = m_clGroupe.pclGetListePourImpression();
  stInfo.pImprimeur = pclEtat->pclImprimeur;
}

BOOL CBigImpression::bDemarreTravail(CEtatExe* pclEtat, const WCHAR* pszImageFond, BOOL bPremier) {
  if (pclEtat == nullptr || m_pclImpression->bEstAnnule()) return 0;
  m_pclImpression->SetObjetExterne(pclEtat->pclGetVM(), 0);
  // This flag follows the report at each start, so it is cleared as well as set; it is read again
  // once the job has started.
  if (pclEtat->bGetDrapeauImpression()) m_nDrapeauxJob |= 2;
  else m_nDrapeauxJob &= ~2u;
  STInfoImpression stInfo;
  __RemplitInfoImpression(stInfo, pclEtat, pszImageFond, bPremier);
  IVM* pclContexte = m_pclComposante != nullptr ? m_pclComposante->pclGetContexteAppel() : nullptr;
  if (!m_pclImpression->bDebutImpression(pclContexte, &stInfo)) {
    // The job's error is copied to the calling component only if nTermine() is not 1, both error
    // objects exist and the error's level is not 1. The run is marked cancelled and stopped in
    // either case.
    if (nTermine() != 1) {
      CXError* pclJob = m_pclImpression->pGetErreurJob();
      CXError* pclComposante = m_pclComposante != nullptr ? m_pclComposante->pclGetErreur() : nullptr;
      if (pclJob != nullptr && pclComposante != nullptr && pclJob->nGetNiveau() != 1) pclComposante->Copie(*pclJob);
    }
    m_bAnnule = 1;
    m_bArrete = 1;
    return 0;
  }
  if (m_nDrapeauxJob & 2) m_pclImpression->SetHauteurUtileMoteur(static_cast<int>(pclEtat->dLargeurPage), pclEtat->dHauteurPage);
  // A composite leaves the state untouched, and a state of 1 is kept rather than overwritten.
  if (pclEtat->nTypeEtat != eETAT_COMPOSITE && m_nEtat != 1) m_nEtat = ETAT_EN_COURS;
  // a composite report's page is its first part's
  CEtatExe* pclZone = pclEtat;
  if (pclEtat->nTypeEtat == eETAT_COMPOSITE && pclEtat->nGetNbSousEtats() > 0) {
    pclZone = __pclPremierePartie(pclEtat);
    if (pclZone == nullptr) return 0;
  } else {
    // Takes a reference here so that the single Release below balances both ways of choosing
    // pclZone.
    pclZone->AddRef();
  }
  // The page sizes are passed by address for the engine to fill, and the geometry steps rely on
  // them afterwards.
  m_pclImpression->SetZoneImpressionEx(0, &m_dLargeurPage, &m_dHauteurPage, pclZone->dMargeHaut, pclZone->dMargeBas,
                                       pclZone->dMargeGauche, pclZone->dMargeDroite);
  pclZone->Release();
  return 1;
}

// With bGeometrie set, as bCalculeGeometriePage calls it, margins are first raised to the
// printer's minimum. Without it, the background image goes to the blocks and the report is only
// fitted to a page size already known. Both paths then register the fonts and the callbacks.
void CBigImpression::InitImpressionEtat(CEtatExe* pclEtat, BOOL bGeometrie) {
  if (pclEtat == nullptr) return;
  const STReglagesEtat st = STReglagesEtat::Lit(*pclEtat);
  if (!bGeometrie) DonneImageFondAuxBlocs(pclEtat, FALSE);
  if (st.bAjusteTaillePage) {
    if (bGeometrie) AjusteMargesImprimante(pclEtat);
    else if (m_dLargeurPage > 0.0 && m_dHauteurPage > 0.0) pclEtat->AjusteTaillePage(m_dLargeurPage, m_dHauteurPage);
  }
  if (st.bGestionPage && !m_bInterrupteurReserve && !pclEtat->bOuvertEnPartie) {
    const double dReserve = dHauteurBasDePage(pclEtat);
    m_pclImpression->SetReserveBasPage(dReserve);
    // Only the change of reserve is charged to the height left, so what is already printed stays
    // counted: from a reserve of 2 to one of 3 with 20 left gives 20 + 2 - 3 = 19. The old reserve
    // must still be in m_dReserveBas at this point.
    m_dHauteurRestante += m_dReserveBas - dReserve;
    m_dReserveBas = dReserve;
  }
  AjoutePolicesEtat(pclEtat);
  __EnregistreCallbacksBlocs(pclEtat);
  CVisiteursImpression::AbonneImpression(pclEtat);
}

void CBigImpression::AjoutePolicesEtat(CEtatExe* pclEtat) {
  // the field keeps its id: the reset before each print clears it, and the run's font list is
  // emptied at the same time
  CLecteurEtat::PourChaqueChamp(*pclEtat, [&](CChampExe* pclChamp) {
    // An id of 1 or more marks a field already registered, so preparing the same report again
    // keeps its ids.
    if (CLecteurEtat::nIdPolice(pclChamp) >= 1) return;
    CLecteurEtat::SetIdPolice(pclChamp, nAjoutePolice(CLecteurEtat::lfPolice(pclChamp),
                                                      CLecteurEtat::nCouleurPolice(pclChamp),
                                                      CLecteurEtat::nExtraPolice(pclChamp)));
  });
  if (!STReglagesEtat::Lit(*pclEtat).bGestionPage) m_pclImpression->bSynchroPolicesPage();
}

int CBigImpression::nGetIdPolice(CChampExe* pclChamp) const {
  return pclChamp != nullptr ? CLecteurEtat::nIdPolice(pclChamp) : 0;
}

void CBigImpression::bCalculeGeometriePage(CEtatExe* pclEtat) {
  const STReglagesEtat st = STReglagesEtat::Lit(*pclEtat);
  // With bOrientation set the two sides swap: a page 21 wide and 29.7 high gets an oriented height
  // of 21 and an oriented width of 29.7.
  m_dHauteurOrientee = st.bOrientation ? m_dLargeurPage : m_dHauteurPage;
  m_dLargeurOrientee = st.bOrientation ? m_dHauteurPage : m_dLargeurPage;
  InitImpressionEtat(pclEtat, 1);
  // the job keeps room for the foot from its start on, fitted report or not
  m_dReserveBas = dHauteurBasDePage(pclEtat);
  // Sets the height afresh, whatever InitImpressionEtat made of it: a page of 29.7 with a foot of
  // 2 starts with 27.7.
  m_dHauteurRestante = m_dHauteurPage - m_dReserveBas;
  m_bHauteurIllimitee = bDestinationSansLimite(m_pclImpression->nGetDestination());
  m_pclImpression->bInitialiseExport();
}

// Raises each margin that is smaller than the printer's offset and keeps the larger ones. With an
// offset of 0.6, a left margin of 0.5 becomes 0.6 and a right margin of 1 stays. The driver's own
// offset is written only when a margin had to be raised.
void CBigImpression::AjusteMargesImprimante(CEtatExe* pclEtat) {
  const double dX = m_pclImpression->dGetDecalageX();
  if (pclEtat->dMargeDroite < dX) pclEtat->dMargeDroite = m_dDecalageX = dX;
  if (pclEtat->dMargeGauche < dX) pclEtat->dMargeGauche = m_dDecalageX = dX;
  const double dY = m_pclImpression->dGetDecalageY();
  if (pclEtat->dMargeHaut < dY) pclEtat->dMargeHaut = m_dDecalageY = dY;
  if (pclEtat->dMargeBas < dY) pclEtat->dMargeBas = m_dDecalageY = dY;
  // a page the job gave no size would shrink the whole report to nothing
  if (m_dLargeurPage > 0.0 && m_dHauteurPage > 0.0) pclEtat->AjusteTaillePage(m_dLargeurPage, m_dHauteurPage);
  // Measured after the page fit, so that the reserve matches the report as fitted.
  const double dBas = dHauteurBasDePage(pclEtat);
  m_dHauteurRestante = m_dHauteurPage - dBas;
  m_dReserveBas = dBas;
  m_pclImpression->SetReserveBasPage(dBas);
}

void CBigImpression::AppliqueLargeurBlocsEtires(CEtatExe* pclEtat) {
  if (pclEtat == nullptr) return;
  if (m_pclComposante != nullptr) m_pclImpression->SetContexteAppel(m_pclComposante->nGetIdContexteAppel(), pclEtat->pclGetVM());
  const STInfoEtatGroupe* pclCourant = nullptr;
  // The search stops at the first current entry. If there is none, the report keeps its own format
  // and orientation, which are still sent below.
  for (int i = 0; i < m_clGroupe.nGetNombre() && pclCourant == nullptr; ++i)
    if (m_clGroupe.pclGetInfo(i)->bCourant) pclCourant = m_clGroupe.pclGetInfo(i);
  if (pclCourant != nullptr) {
    pclEtat->nFormatPapier = static_cast<uint32_t>(pclCourant->nFormat);
    // orientation code 1 and the report's flag both mean the page upright (portrait)
    const bool bPortrait = pclCourant->nOrientation == 1;
    if (bPortrait != pclEtat->bPortrait) {
      // the report's page height less its top and bottom margins, against its width less the
      // side margins: what the blocks gain across when the page turns
      const double dEcart = (pclEtat->dHauteurPage - pclEtat->dMargeHaut - pclEtat->dMargeBas) -
                            (pclEtat->dLargeurPage - pclEtat->dMargeGauche - pclEtat->dMargeDroite);
      // For a page of 21 by 29.7 with margins of 1 all round, the shift is 27.7 - 19 = 8.7.
      CVisiteursImpression::DeplaceBordsEtires(pclEtat, dEcart);
      // Recording the new orientation keeps a second call with the same entry from moving the
      // edges again.
      pclEtat->bPortrait = bPortrait;
    }
  }
  EnvoieFormatPage(pclEtat, m_pclImpression);
}

void CBigImpression::EnvoieFormatPage(CEtatExe* pclEtat, IImpression* pclImpression) {
  if (pclEtat == nullptr || pclImpression == nullptr) return;
  const bool bOrientation = STReglagesEtat::Lit(*pclEtat).bOrientation;
  // page-format orientation: 1 portrait, 2 landscape
  pclImpression->nSetProprieteFormatPageEntier(4, bOrientation ? 2 : 1, -1);
  CTString sTexte;
  // Format 0 means a custom size, sent as explicit dimensions multiplied by ten. A 21 by 29.7
  // report with bOrientation set sends a height of 210 and a width of 297.
  if (pclEtat->nFormatPapier == 0) {
    pclImpression->bSetParametreDefaut(u"FormatPapier = DEFINIUTILISATEUR");
    const double dHauteur = bOrientation ? pclEtat->dLargeurPage : pclEtat->dHauteurPage;
    const double dLargeur = bOrientation ? pclEtat->dHauteurPage : pclEtat->dLargeurPage;
    sTexte.Format(u"HauteurPage = %f", dHauteur * 10.0);
    pclImpression->bSetParametreDefaut(sTexte.pszGetTexte());
    sTexte.Format(u"LargeurPage = %f", dLargeur * 10.0);
    pclImpression->bSetParametreDefaut(sTexte.pszGetTexte());
  } else {
    PAPIER_nNom(static_cast<int>(pclEtat->nFormatPapier), sTexte);
    pclImpression->bSetParametreDefaut(sTexte.pszGetTexte());
  }
  // -1 leaves the number of copies already set for the job.
  if (pclEtat->nNbCopies != -1) {
    sTexte.Format(u"COPIES = %d", pclEtat->nNbCopies);
    pclImpression->bSetParametreDefaut(sTexte.pszGetTexte());
  }
}

bool CBigImpression::bSortieExport() { return m_pclImpression->bSortieHTML() != 0; }

// The current printer is last in the list, so the report beneath it is at n - 2; with fewer than
// two printers there is none.
CEtatExe* CBigImpression::pclGetEtatSousSommet() {
  const int n = m_tabImprimeurs.nGetNombre();
  return n >= 2 ? m_tabImprimeurs[n - 2]->pclGetEtat() : nullptr;
}

bool CBigImpression::bImprimeurCourantOption40() {
  CImprimeEtat* pcl = pclGetImprimeurCourant();
  return pcl != nullptr && (pcl->nGetDrapeaux() & 0x40) != 0;
}

void CBigImpression::SetNbPagesEnLargeur(int32_t nNbPages) { m_pclImpression->SetNbPagesEnLargeur(nNbPages); }

void CBigImpression::SignaleImageFond() {
  // the driver keeps nothing of the report's image between pages: each page asks the report again
}

// Makes the same correction as InitImpressionEtat but without its conditions: a reserve going from
// 3 to 0 with 10 left gives 13.
void CBigImpression::RecalculeReserveBasDePage() {
  const double dReserve = dHauteurBasDePage(pclGetEtatCourant());
  m_pclImpression->SetReserveBasPage(dReserve);
  m_dHauteurRestante += m_dReserveBas - dReserve;
  m_dReserveBas = dReserve;
}

// --- fonts -----------------------------------------------------------------------------------------

int CBigImpression::nAjoutePolice(const LOGFONTW& lf, COLORREF nCouleur, uint32_t nExtra) {
  for (int i = 0; i < m_tabPolices.nGetNombre(); ++i)
    if (m_tabPolices[i]->bEgal(lf, nCouleur, nExtra)) return kPremierePolice + i;
  auto* pst = new STPolice;
  std::memcpy(&pst->m_lf, &lf, sizeof(LOGFONTW));
  pst->m_nCouleur = nCouleur;
  pst->m_nExtra = nExtra;
  m_tabPolices.Ajoute(pst);
  const int nId = kPremierePolice - 1 + m_tabPolices.nGetNombre();
  // The font must already be in the list, since CreePoliceImpression finds it again by its id.
  CreePoliceImpression(nId);
  return nId;
}

// Reverses the numbering of nAjoutePolice; an id outside the list gives null.
const STPolice* CBigImpression::pclGetPolice(int nId) {
  const int nIndex = nId - kPremierePolice;
  return nIndex >= 0 && nIndex < m_tabPolices.nGetNombre() ? m_tabPolices[nIndex] : nullptr;
}

void CBigImpression::CreePoliceImpression(int nId) {
  const int nIndex = nId - kPremierePolice;
  if (nIndex < 0 || nIndex >= m_tabPolices.nGetNombre()) return;
  const STPolice& st = *m_tabPolices[nIndex];
  const LOGFONTW& lf = st.m_lf;
  // The style is a sum of bits starting from 1: bold italic gives 1 + 4 + 8 = 13, to which the
  // font's extra word is added.
  int nStyle = 1;
  if (lf.lfItalic) nStyle |= 4;
  if (lf.lfUnderline) nStyle |= 2;
  if (lf.lfStrikeOut) nStyle |= 16;
  if (lf.lfWeight == 700) nStyle |= 8;
  nStyle += static_cast<int>(st.m_nExtra);
  int nTaille = lf.lfHeight;
  // A negative height is in pixels, converted to points at 96 per inch: -16 gives 12. A positive
  // one is passed on as it is.
  if (nTaille < 0) nTaille = -MulDiv(nTaille, 72, 96);
  // 127 means that no character set is forced, and the font's own is used.
  const int nJeu = s_nJeuCaracteres != 127 ? static_cast<int>(s_nJeuCaracteres) : lf.lfCharSet;
  // LOGFONT counts the angle in tenths of a degree, so 900 is sent as 90.
  m_pclImpression->nCreePoliceNomEx(nId, nTaille, nStyle, lf.lfFaceName, static_cast<int>(st.m_nCouleur),
                                    lf.lfEscapement / 10, nJeu);
}
