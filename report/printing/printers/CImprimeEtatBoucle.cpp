// The print run of a report: start process, source opening, the record loop with its filter and
// read processes and record limit, the report's start and end blocks, the end process. The
// driver's cancelled flag is tested before every step that prints, its stop flag after every
// process.
#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/IVM.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CEvtPostGenereHautDePageHandlerImageFond.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/MASQUEHote.h"
#include "report/sources/framework/ISourceEtat.h"
#include "report/sources/framework/RQ.h"

BOOL CImprimeEtat::bImprime(BOOL bSuite) {
  if (m_pclEtat == nullptr || m_pclBigImpression == nullptr) return FALSE;
  if (m_pclBigImpression->nGetEtat() == CBigImpression::ETAT_REPOS) PrendMargesSortie();
  CImprimeEtat* pclAncien = m_pclBigImpression->pclGetImprimeurCourant();
  m_pclBigImpression->SetImprimeurForce(this);
  m_pclEtat->pclImprimeur = this;
  const CPasserelleMasquesTenue clPasserelle;
  auto Fin = [&]() {
    if (pclAncien != nullptr && pclAncien != this) m_pclBigImpression->SetImprimeurForce(pclAncien);
    m_nDrapeaux &= ~IMPR_ENBOUCLE;
    m_pclEtat->FigeOptionProjetImpression(false);
    return TRUE;
  };

  __InitPresenceTraitements();
  MetAJourTousChampsCalcules();
  m_pclEtat->nTraitementDebutEnCours = 1;
  const BOOL bDebut = bExecuteTraitement(0, bSuite);
  m_pclEtat->nTraitementDebutEnCours = 0;
  if (!bDebut || bAnnule()) return Fin();
  if (m_pclBigImpression->nGetNbReimpressions() > 0 && !bVerificationReimpression()) return Fin();
  m_pclEtat->FigeOptionProjetImpression(true);
  if (m_pclImpression != nullptr) m_pclImpression->SetPasseMoteur(m_pclEtat->bOptionProjetImpression() ? 0 : 1);
  RetientChampsDynamiques();
  // a continued report prints in the page format of the document it continues
  if (!bSuite) m_pclBigImpression->AppliqueLargeurBlocsEtires(m_pclEtat);
  m_pclEtat->bGeometrieFigee = bSuite != 0;

  if ((m_nDrapeaux & IMPR_SOURCEAOUVRIR) != 0) {
    if (m_pclSource == nullptr || !m_pclSource->bOuvre(0, 0)) {
      // a continued part whose source does not open stops the print as loudly as a first one
      // the database layer's reason, copied without an id, follows the report's error
      RQ_ErreurAvecRaison(pclErreur(), ERR_OUVERTURE_SOURCE, m_pclEtat->sGetNom().pszGetTexte());
      m_pclBigImpression->Annule(1);
      return Fin();
    }
    m_nDrapeaux &= ~IMPR_SOURCEAOUVRIR;
  }
  if (bTraiteArret(FALSE)) return Fin();
  PreCalculeCalculs();

  if (m_nMaxEnregistrements == 0) m_nMaxEnregistrements = m_pclSource->nGetNbMaxEnregistrements();
  m_nDrapeaux |= IMPR_ENBOUCLE;
  m_nNbLus = 0;
  m_nNbImprimes = 0;
  BoucleEnregistrements(bSuite);
  EnvoieBlocsRestants();
  bExecuteTraitement(2, bSuite);
  if (!bSuite) FinaliseBalisesPages();
  return Fin();
}

// The first report of a run lays out within the margins the output really has (the ones the
// host's code set, raised to what the device cannot print); its blocks follow the new usable
// size unless the layout is already fixed by the document it continues or the report's page
// size is fixed.
void CImprimeEtat::PrendMargesSortie() {
  double adMarges[4] = {};
  if (m_pclImpression == nullptr || !m_pclImpression->bGetMarges(adMarges)) return;
  CEtatExe& clEtat = *m_pclEtat;
  const double dLargeur = clEtat.dLargeurPage - clEtat.dMargeGauche - clEtat.dMargeDroite;
  const double dHauteur = clEtat.dHauteurPage - clEtat.dMargeHaut - clEtat.dMargeBas;
  clEtat.dMargeGauche = adMarges[0];
  clEtat.dMargeHaut = adMarges[1];
  clEtat.dMargeDroite = adMarges[2];
  clEtat.dMargeBas = adMarges[3];
  if (clEtat.bGeometrieFigee || clEtat.nTypeEtat == eETAT_ETIQUETTE || clEtat.bTaillePageFixe) return;
  clEtat.AppliqueEtirementAncrage(dLargeur, clEtat.dLargeurPage - clEtat.dMargeGauche - clEtat.dMargeDroite, dHauteur,
                                  clEtat.dHauteurPage - clEtat.dMargeHaut - clEtat.dMargeBas);
}

void CImprimeEtat::__InitPresenceTraitements() {
  IVM* pclMachine = pclVM();
  if (pclMachine == nullptr) return;
  const uint64_t nId = m_pclEtat->nGetIdCode();
  if (!pclMachine->bATraitement(nId, eTRAIT_LECTURE, m_pclEtat->pclGetCode())) m_pclEtat->bTraitementLecture = false;
  if (!pclMachine->bATraitement(nId, eTRAIT_FILTRE, m_pclEtat->pclGetCode())) m_pclEtat->bTraitementFiltre = false;
  for (int i = 0; i < m_pclEtat->nGetNbBlocs(); ++i) m_pclEtat->pclGetBloc(i)->InitPresenceTraitements(pclMachine);
}

BOOL CImprimeEtat::bExecuteTraitement(int n, BOOL bSuite) {
  if (n != 0 && n != 2 && bAnnule()) return TRUE;
  uintptr_t nContexte = 0;
  if (n == 0) {
    nContexte = static_cast<uintptr_t>(bInstalleContexteCode());
    if (bSuite && pclVM() != nullptr) pclVM()->vDebutSuite();
  }
  CAny clResultat;
  if (!CObjetAPCodeETA::bExecuteTraitement(m_pclEtat, pclVM(), 0x50000u + static_cast<uint32_t>(n), pclErreur(),
                                           nContexte, &clResultat, 0)) {
    m_pclBigImpression->Annule(1);
    return FALSE;
  }
  // what the end process answers is what the report function answers
  if (n == 2 && clResultat.nGetType() != 0) m_pclEtat->vValeurAssociee = clResultat;
  bTraiteArret(bSuite);
  return TRUE;
}

int CImprimeEtat::bInstalleContexteCode() {
  IAddRefRelease* pclObjet = m_pclEtat != nullptr ? m_pclEtat->pclGetObjetLie() : nullptr;
  if (pclObjet == nullptr || pclVM() == nullptr) return 0;
  return pclVM()->nAttacheObjetLie(pclObjet);
}

// A print the report manager starts again (from a preview, say) asks the report's code first; a
// false answer gives the print up without a word.
BOOL CImprimeEtat::bVerificationReimpression() {
  CAny clResultat;
  // the print interface hands out no object for the code's context here
  m_pclEtat->SetContexteCode(nullptr);
  const BOOL bExecute = CObjetAPCodeETA::bExecuteTraitement(m_pclEtat, pclVM(), eTRAIT_50018, pclErreur(), 0, &clResultat, 0);
  if (!bExecute) {
    m_pclBigImpression->Annule(1);
    return FALSE;
  }
  if (clResultat.nGetType() == 0) return TRUE;
  int n = 1;
  if (VALEUR_bEchec(clResultat.nConvertit(TYPE_BOOL, 0, 0)) || VALEUR_bEchec(clResultat.nGetEntier(&n)) || n != 0)
    return TRUE;
  m_pclBigImpression->Annule(0);
  return FALSE;
}

void CImprimeEtat::BoucleEnregistrements(BOOL bSuite) {
  if (bAnnule()) return;
  PrepareColonnes();
  if (bSuite) {
    m_pclBigImpression->InitImpressionEtat(m_pclEtat, 0);
  } else {
    m_pclBigImpression->bPrepareEtat(m_pclEtat);
    if (m_pclImpression != nullptr) m_pclImpression->SetPositionYEtat(0.0);
  }
  const BOOL bTrouve = bLitPremierEnregistrement(&m_nNbLus, 1);
  if (bTrouve)
    m_nDrapeaux |= IMPR_ENREGISTREMENT;
  else
    m_nDrapeaux &= ~IMPR_ENREGISTREMENT;
  if (bAnnule()) return;
  if (m_pclImpression != nullptr) m_pclImpression->nAjouteZoneMoteur(reinterpret_cast<void*>(static_cast<uintptr_t>(bSuite)));
  if (!bTrouve) {
    m_pclBigImpression->SetEtat(1);
    if (m_pclEtat->bAnnuleSansDonnees) {
      // a part of a composite prints nothing and the composite goes on
      if (!bSuite && !m_pclEtat->bEstSousEtat) m_pclBigImpression->Annule(1);
      return;
    }
  }
  // the device's information follows the page format the report sent
  if (!bSuite && m_pclImpression != nullptr) m_pclImpression->vActualiseInfoDC();
  __ExecuteInitialisations();
  SauteEtiquettes();
  if (bAnnule()) return;
  __ImprimeDebutPages(bSuite);
  if (bAnnule()) return;
  __InitRuptures();
  if (bTrouve) {
    bImprimeEnregistrement(1);
    RestaurePositionMemorisee();
    while (!bAnnule()) {
      if (!bLitEnregistrementSuivant(&m_nNbLus, 1, 1)) break;
      if (bAnnule()) return;
      // past the last page asked for, the report's closing blocks are not printed either
      if (bAbandonneApresDernierePage()) return;
      InverseParite();
      int nCode = 0;
      if (m_pclImpression != nullptr && m_pclImpression->nGetErreur(&nCode) != 0) {
        m_pclImpression->vArreteImpression();
        if (nCode != 0)
          m_pclBigImpression->Termine();
        else
          m_pclBigImpression->nFerme();
        return;
      }
      bImprimeEnregistrement(0);
      if (bTraiteArret(FALSE)) return;
      RestaurePositionMemorisee();
    }
  }
  if (bAbandonneApresDernierePage()) return;
  FermeRuptures(-1);
  __ImprimeFinEtat(bSuite);
}

// Once the last page the job was given is full, no page is begun after it: what waits for that
// page is dropped, and the run prints nothing more.
bool CImprimeEtat::bApresDernierePage() const {
  const int32_t nDernierePage = m_pclBigImpression->nGetDernierePage();
  return nDernierePage > 0 && m_pclBigImpression->nGetNumeroPage() > nDernierePage;
}

bool CImprimeEtat::bAbandonneApresDernierePage() {
  if (!bApresDernierePage()) return false;
  m_pclBigImpression->VideElementsEnAttente();
  return true;
}

void CImprimeEtat::__ExecuteInitialisations() {
  if (bAnnule()) return;
  for (int i = 0; i < m_pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = m_pclEtat->pclGetBloc(i);
    for (int j = -1; j < pclBloc->nGetNbChamps(); ++j) {
      CObjetAPCodeETA* pclObjet = j < 0 ? static_cast<CObjetAPCodeETA*>(pclBloc) : pclBloc->pclGetChamp(j);
      CAny clResultat;
      if (!CObjetAPCodeETA::bExecuteTraitement(pclObjet, pclVM(), eTRAIT_INITIALISATION, pclErreur(), 0, &clResultat,
                                               0)) {
        m_pclBigImpression->TermineSurEchec();
        return;
      }
      if (bTraiteArret(FALSE)) return;
    }
  }
  if (pclVM() != nullptr) pclVM()->FinInitialisations();
}

void CImprimeEtat::__ImprimeDebutPages(BOOL bSuite) {
  CBigImpression& clDriver = *m_pclBigImpression;
  const CEtatExe* pclGouvernant = pclEtatGouvernant(false);
  BOOL bArgumentHaut = 0;
  if (clDriver.bChangementPageEnAttente()) {
    clDriver.SetChangementPageEnAttente(0);
    ChangePage();
    clDriver.SetHauteurRestante(clDriver.dHauteurUtile(nullptr));
    if (m_pclImpression != nullptr) m_pclImpression->SetPositionYEtat(0.0);
    bArgumentHaut = bSuite;
  }
  auto HautDePage = [&]() {
    if (bSuite && !clDriver.bGetModeImbrique())
      ImprimeHautDePage(bArgumentHaut);
    else
      clDriver.bPlaceBlocPage();
  };
  if ((pclGouvernant->nMotEtat5 & OPTION_DEBUT_AVANT_HAUT) != 0) {
    ImprimeBlocParType(eBLOC_DEBUTDOCUMENT);
    if (bAnnule()) return;
    HautDePage();
  } else {
    HautDePage();
    ImprimeBlocParType(eBLOC_DEBUTDOCUMENT);
  }
}

void CImprimeEtat::__ImprimeFinEtat(BOOL bSuite) {
  if (bAnnule()) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  const BOOL bImbrique = clDriver.bGetModeImbrique();
  if (bSuite && clDriver.bGetReserveBasInterrupteur() && !bImbrique) {
    ImprimeBlocParType(eBLOC_FINDOCUMENT_268);
    ImprimeComplementCorps();
    return;
  }
  CEtatExe* pclGouvernant = pclEtatGouvernant(true);
  // a continued part ends its own blocks, the document goes on
  const bool bDernier = !(bSuite && !bImbrique);
  const int nTypeFin = bDernier ? eBLOC_FINDOCUMENT : eBLOC_FINDOCUMENT_268;
  const uint32_t nOptions = pclGouvernant->nMotEtat5;
  if ((nOptions & OPTION_FIN_POUR_BAS) != 0) {
    CBlocExe* pclBas = pclGouvernant->pclGetBlocParType(eBLOC_BASDEPAGE);
    if (pclBas != nullptr) {
      CBlocExe* pclFin = pclGouvernant->pclGetBlocParType(nTypeFin);
      CBlocExe* pclAvant = pclBas->m_pclBlocComplement;
      if (pclFin != nullptr)
        pclBas->m_pclBlocComplement = pclFin->pclGetRemplacant() != nullptr ? pclFin->pclGetRemplacant() : pclFin;
      clDriver.bAjouteBlocPage();
      // a substitution the code made stays once the last page foot is out
      pclBas->m_pclBlocComplement = pclAvant;
    }
  } else if ((nOptions & OPTION_BAS_AVANT_FIN) != 0) {
    clDriver.bAjouteBlocPage();
    ImprimeBlocParType(nTypeFin);
  } else {
    ImprimeBlocParType(nTypeFin);
    if (bDernier) clDriver.bAjouteBlocPage();
  }
  ImprimeComplementCorps();
}

BOOL CImprimeEtat::bImprimeEnregistrement(BOOL bPremier) {
  if (bAnnule()) return FALSE;
  if (!bPremier) nDetecteRuptures();
  if (bAnnule()) return FALSE;
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = pclGenereBlocOuRemplacant(m_pclEtat->pclGetBlocParType(eBLOC_CORPS), &pclUtilise);
  if (bAnnule()) {
    if (pclElement != nullptr) pclElement->Release();
    return FALSE;
  }
  const bool bSuivants = bBlocsSuccessifs();
  if (pclElement != nullptr) {
    // the blocks the previous record left waiting go out before this record's first one
    if (!bPremier && bSuivants && m_pclEtat->nGetNbBlocs() > 1) EnvoieBlocsEnAttente(1);
    bGardeAvecEnTete(pclElement);
    EnvoieBloc(pclElement, pclUtilise, 1);
  } else {
    CumuleCalculsBlocNonImprime(pclUtilise);
  }
  if (bSuivants) __ImprimeBlocsSuivants();
  if (pclElement != nullptr) pclElement->Release();
  if (pclUtilise != nullptr) TermineBloc(pclUtilise);
  if (bAnnule()) return FALSE;
  ++m_nNbImprimes;
  ExecuteTraitementApres(pclUtilise);
  if (bAnnule()) return FALSE;
  if (bTraiteArret(FALSE)) return FALSE;
  CompleteAvecCorps();
  return TRUE;
}

// A report of fixed page size may print each record over all its blocks: the body, then every
// block from the second in definition order, until one prints nothing. Meanwhile the code reads
// the number of the block being printed (from 2); afterwards it reads 1.
bool CImprimeEtat::bBlocsSuccessifs() const { return m_pclEtat->bTaillePageFixe && m_pclEtat->nMotEtat11 != 0; }

void CImprimeEtat::__ImprimeBlocsSuivants() {
  for (int i = 1; i < m_pclEtat->nGetNbBlocs() && !bAnnule(); ++i) {
    EnvoieBlocsEnAttente(1);
    m_pclEtat->nValeur80 = i + 1;
    CBlocExe* pclUtilise = nullptr;
    IPrnElement* pclElement = pclGenereBlocOuRemplacant(m_pclEtat->pclGetBloc(i), &pclUtilise);
    if (pclElement == nullptr) break;
    EnvoieBloc(pclElement, pclUtilise, 1);
    pclElement->Release();
  }
  m_pclEtat->nValeur80 = 1;
}

// --- reading ---------------------------------------------------------------------------------------

void CImprimeEtat::RAZValeursAffectees() {
  for (int i = 0; i < m_pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = m_pclEtat->pclGetBloc(i);
    for (int j = 0; j < pclBloc->nGetNbChamps(); ++j) pclBloc->pclGetChamp(j)->m_bValeurAffectee = 0;
  }
}

BOOL CImprimeEtat::bFiltreEnAvant(int32_t* pnLus) {
  if (!m_pclEtat->bTraitementFiltre) return TRUE;
  for (;;) {
    const int n = m_pclSource->nExecuteFiltre(m_pclEtat);
    if (n == 1) return TRUE;
    if (n == 2) return FALSE;
    RAZValeursAffectees();
    if (!m_pclSource->bLitSuivant(1)) return FALSE;
    if (pnLus != nullptr) ++*pnLus;
  }
}

BOOL CImprimeEtat::bLieEtLit(BOOL bLecture) {
  LieChampsSource();
  if (bLecture && m_pclEtat->bTraitementLecture && m_pclSource->bExecuteLecture() != 1) return FALSE;
  return TRUE;
}

BOOL CImprimeEtat::bLitPremierEnregistrement(int32_t* pnLus, BOOL bLecture) {
  if (m_pclSource == nullptr) return FALSE;
  RAZValeursAffectees();
  if (!m_pclSource->bLitPremier()) return FALSE;
  if (pnLus != nullptr) *pnLus = 1;
  if (!bFiltreEnAvant(pnLus)) return FALSE;
  if (!bLieEtLit(bLecture)) return FALSE;
  if (bGardePositions()) m_pclSource->MemorisePosition();
  return TRUE;
}

BOOL CImprimeEtat::bLitEnregistrementSuivant(int32_t* pnLus, uintptr_t nArgument, BOOL bLecture) {
  if (m_pclSource == nullptr || bAnnule()) return FALSE;
  if (m_nMaxEnregistrements > 0 && m_nNbImprimes >= m_nMaxEnregistrements) return FALSE;
  RAZValeursAffectees();
  if (!m_pclSource->bLitSuivant(nArgument)) return FALSE;
  if (pnLus != nullptr) ++*pnLus;
  if (!bFiltreEnAvant(pnLus)) return FALSE;
  if (!bLieEtLit(bLecture)) return FALSE;
  if (bGardePositions()) m_pclSource->MemorisePosition();
  return TRUE;
}

BOOL CImprimeEtat::bLitEnregistrementPrecedent() {
  if (m_pclSource == nullptr) return FALSE;
  if (!m_pclSource->bLitPrecedent()) return FALSE;
  // reading back, a stop answer of the filter does not end the reading
  if (m_pclEtat->bTraitementFiltre) {
    while (m_pclSource->nExecuteFiltre(m_pclEtat) != 1)
      if (!m_pclSource->bLitPrecedent()) return FALSE;
  }
  LieChampsSource();
  return TRUE;
}

void CImprimeEtat::LieChampsSource() {
  if (m_pclSource == nullptr) return;
  for (int i = 0; i < m_pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = m_pclEtat->pclGetBloc(i);
    for (int j = 0; j < pclBloc->nGetNbChamps(); ++j) {
      CChampExe* pclChamp = pclBloc->pclGetChamp(j);
      if (m_pclSource->bRemplitChamp(pclChamp)) pclChamp->m_bValeurAffectee = 0;
    }
  }
}

// Positions are kept for reports whose printed fields answer a click: the click returns to the
// record the field was printed from.
BOOL CImprimeEtat::bGardePositions() const { return m_pclEtat != nullptr && m_pclEtat->bChampCliquable; }

// Printing a record may move the source (a sub-report, a linked item): the next read starts from
// the record that was printed.
void CImprimeEtat::RestaurePositionMemorisee() {
  if (!bGardePositions() || m_pclSource == nullptr) return;
  if (ISourcePosition* pclPosition = m_pclSource->pclGetPositionMemorisee()) m_pclSource->bRestaurePosition(pclPosition);
}

void CImprimeEtat::InstalleGestionnairesPage(IImpression* pclImpression) {
  if (m_pclGestionnaireImageFond == nullptr && m_pclBigImpression != nullptr) {
    m_pclGestionnaireImageFond = new CEvtPostGenereHautDePageHandlerImageFond(pclImpression);
    m_pclGestionnaireImageFond->AddRef();
    m_pclBigImpression->clGetEvtHautDePage().Ajoute(m_pclGestionnaireImageFond);
  }
  m_nDrapeaux &= ~IMPR_SANSINTERACTION;
  const int nDestination = pclImpression != nullptr ? pclImpression->nGetDestination() : 0;
  const bool bEcran = (nDestination >= 1 && nDestination <= 3) || nDestination == 13 ||
                      (nDestination >= 16 && nDestination <= 1000) || nDestination == 12351;
  m_nDrapeaux |= IMPR_SANSINTERACTION;
  if (!bEcran || m_pclEtat == nullptr) return;
  // the printer is made before its run learns which fields have code: the host is asked
  IVM* pclMachine = pclVM();
  for (int i = 0; i < m_pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = m_pclEtat->pclGetBloc(i);
    for (int j = 0; j < pclBloc->nGetNbChamps(); ++j) {
      CChampExe* pclChamp = pclBloc->pclGetChamp(j);
      const bool bClic = pclMachine != nullptr && pclChamp->nGetIdCode() != 0 &&
                         pclMachine->bATraitement(pclChamp->nGetIdCode(), eTRAIT_CLIC, pclChamp->pclGetCode());
      if (pclChamp->bEstCliquable() || bClic) m_nDrapeaux &= ~IMPR_SANSINTERACTION;
    }
    if ((m_nDrapeaux & IMPR_SANSINTERACTION) == 0) return;
  }
}
