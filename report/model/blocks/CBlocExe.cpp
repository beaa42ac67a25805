/*
 * Keeps the fields of a report band and passes visits, a change of report, printing hooks, reading
 * and writing down to them. One list owns a reference per field; a second only points at the
 * fields that have a before-print process. bLitDescription fills the block from its record and
 * ties break headers and footers to a shared CRupture, and bEcritDescription writes the words back
 * in the same order. InitPresenceTraitements belongs before the before-print run, since it fills
 * the flags and the second list used there.
 */
#include "report/model/blocks/CBlocExe.h"

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "platform/vm/api/IVM.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/definition/CLecteurDefinition.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"
#include "report/model/visitors/CVisiteurObjetAPCodeETA.h"
#include "report/model/visitors/IVisiteurEtatExe.h"

CBlocExe::CBlocExe(CEtatExe* pclEtat) : CCommunExe(pclEtat) {}

CBlocExe::~CBlocExe() {
  __LibereChamps();
}

// Releases one reference per entry of m_tabChamps. The second list holds some of the same pointers
// without a reference, so it is only emptied; left filled, it could point at destroyed fields.
void CBlocExe::__LibereChamps() {
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) m_tabChamps[i]->Release();
  m_tabChamps.SupprimeFin(m_tabChamps.nGetNombre());
  m_tabChampsAvecTraitement.SupprimeFin(m_tabChampsAvecTraitement.nGetNombre());
}

void CBlocExe::SignaleTraitement(uint32_t nTraitement) {
  if (nTraitement == eTRAIT_AVANTIMPRESSION) m_bTraitementAvant = TRUE;
  if (nTraitement == eTRAIT_APRESIMPRESSION) m_bTraitementApres = TRUE;
}

int CBlocExe::nAccepteVisiteurHote(IVisiteurHote* pclVisiteur) {
  if (pclVisiteur == nullptr) return 0;
  CVisiteurObjetAPCodeETA clAdaptateur(pclVisiteur);
  return nAccepteVisiteur(&clAdaptateur, 0);
}

// The block is visited before its fields, and only VISITE_DESCEND leads to them. A field answering
// VISITE_ARRETE ends the whole visit; with any other answer the next field follows. The result is
// then the last field's answer, or VISITE_DESCEND for a block without fields.
int CBlocExe::nAccepteVisiteur(IVisiteurEtatExe* pclVisiteur, int nContexte) {
  if (pclVisiteur == nullptr) return 0;
  int nResultat = pclVisiteur->nVisiteBloc(this, nContexte);
  if (nResultat != VISITE_DESCEND) return nResultat;
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) {
    nResultat = m_tabChamps[i]->nAccepteVisiteur(pclVisiteur, nContexte);
    if (nResultat == VISITE_ARRETE) return VISITE_ARRETE;
  }
  return nResultat;
}

void CBlocExe::SetParent(CEtatExe* pclEtat) {
  CCommunExe::SetParent(pclEtat);
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) m_tabChamps[i]->SetParent(pclEtat);
}

// Duplicates are not checked: add a field once only, because __LibereChamps releases once per
// entry.
void CBlocExe::AjouteChamp(CChampExe* pclChamp) {
  if (pclChamp == nullptr) return;
  pclChamp->SetBloc(this);
  m_tabChamps.Ajoute(pclChamp);
}

BOOL CBlocExe::bRetireChamp(CChampExe* pclChamp) {
  // The field must leave this list too, or the before-print run would still reach it after the
  // caller has released it. One removal is enough, as AjouteChampAvecTraitement keeps entries
  // unique.
  for (int i = 0; i < m_tabChampsAvecTraitement.nGetNombre(); ++i) {
    if (m_tabChampsAvecTraitement[i] == pclChamp) {
      m_tabChampsAvecTraitement.Supprime(i);
      break;
    }
  }
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) {
    if (m_tabChamps[i] == pclChamp) {
      m_tabChamps.Supprime(i);
      return TRUE;
    }
  }
  return FALSE;
}

CChampExe* CBlocExe::pclChercheChamp(const WCHAR* pszNom) {
  if (pszNom == nullptr) return nullptr;
  CTString sNom(pszNom);
  // With a report named RPT, "RPT.Total" gives n = 4 and the search goes on with "Total". The bare
  // name "RPT" has length 3, below n, so the name searched for becomes empty.
  if (m_pclEtat != nullptr && !m_pclEtat->sGetNom().bEstVide() && sNom.bCommencePar(m_pclEtat->pszGetNom())) {
    const int n = m_pclEtat->sGetNom().nLongueur() + 1;
    CTString sReste;
    if (n <= sNom.nLongueur()) sNom.Milieu(sReste, n);
    sNom = sReste;
  }
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) {
    if (m_tabChamps[i]->sGetNom().bEgalSansCasse(sNom)) return m_tabChamps[i];
  }
  return nullptr;
}

void CBlocExe::AjouteChampAvecTraitement(CChampExe* pclChamp) {
  for (int i = 0; i < m_tabChampsAvecTraitement.nGetNombre(); ++i) {
    if (m_tabChampsAvecTraitement[i] == pclChamp) return;
  }
  m_tabChampsAvecTraitement.Ajoute(pclChamp);
}

void CBlocExe::InitPresenceTraitements(IVM* pclVM) {
  // A filled list marks the work as done. While no field has a before-print process the list stays
  // empty, so another call asks the VM again and overwrites both flags.
  if (pclVM == nullptr || m_tabChampsAvecTraitement.nGetNombre() != 0) return;
  m_bTraitementAvant = pclVM->bATraitement(m_nIdCode, eTRAIT_AVANTIMPRESSION, m_pCode);
  m_bTraitementApres = pclVM->bATraitement(m_nIdCode, eTRAIT_APRESIMPRESSION, m_pCode);
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) {
    CChampExe* pclChamp = m_tabChamps[i];
    if (pclVM->bATraitement(pclChamp->nGetIdCode(), eTRAIT_AVANTIMPRESSION, pclChamp->pclGetCode())) {
      AjouteChampAvecTraitement(pclChamp);
    }
    if (pclVM->bATraitement(pclChamp->nGetIdCode(), eTRAIT_CLIC, pclChamp->pclGetCode())) {
      // Clickable fields do not enter the list; they are marked themselves, and the report is told
      // that it has at least one.
      pclChamp->m_bCliquable = 1;
      if (m_pclEtat != nullptr) m_pclEtat->bChampCliquable = true;
    }
  }
}

void CBlocExe::AppliqueResolutionPolices(uint32_t nResolution) {
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) m_tabChamps[i]->ConvertitResolutionPolice(nResolution);
}

// Bit 3 is left at 0: a block with only a page break and a column break after it gives 0x1 | 0x10
// = 0x11.
uint32_t CBlocExe::nGetDrapeauxMiseEnPage() const {
  return (bSautPageApres() ? 0x1u : 0u) | (m_bEtireSurPage != 0 ? 0x2u : 0u) | (m_bMiseEnPage3 != 0 ? 0x4u : 0u) |
         (bSautColonneApres() ? 0x10u : 0u);
}

bool CBlocExe::bEstCorpsDeFicheOuTableau() const {
  if (m_nTypeElement < 4 || m_nTypeElement > 8 || m_pclEtat == nullptr) return false;
  const int n = m_pclEtat->nTypeEtat;
  return n == 1 || n == 2 || n == 5;
}

BOOL CBlocExe::bExecuteTraitementAvant(IVM* pclVM, CXError* pclErreur) {
  CAny clResultat;
  if (m_bTraitementAvant &&
      !CObjetAPCodeETA::bExecuteTraitement(this, pclVM, eTRAIT_AVANTIMPRESSION, pclErreur, 0, &clResultat, 0))
    return FALSE;
  for (int i = 0; i < m_tabChampsAvecTraitement.nGetNombre(); ++i) {
    CChampExe* pclChamp = m_tabChampsAvecTraitement[i];
    // AjouteChampAvecTraitement does not check for code, so a listed field may have none attached;
    // it is skipped and does not count as a failure.
    if (!pclChamp->bACodeAttache(eTRAIT_AVANTIMPRESSION)) continue;
    CAny clChamp;
    if (!CObjetAPCodeETA::bExecuteTraitement(pclChamp, pclVM, eTRAIT_AVANTIMPRESSION, pclErreur, 0, &clChamp, 0))
      return FALSE;
  }
  return TRUE;
}

BOOL CBlocExe::ExecuteTraitementApres(IVM* pclVM, CXError* pclErreur) {
  // Having nothing to run counts as success.
  if (!m_bTraitementApres || m_nIdCode == 0) return TRUE;
  CAny clResultat;
  return CObjetAPCodeETA::bExecuteTraitement(this, pclVM, eTRAIT_APRESIMPRESSION, pclErreur, 0, &clResultat, 0);
}

void CBlocExe::ApresGenerationChamps(CPrnBloc* pclBloc) {
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) m_tabChamps[i]->ApresGeneration(pclBloc);
}

void CBlocExe::LieChampsAuBlocImprime(CPrnBloc* pclBloc, int nMot) {
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) m_tabChamps[i]->PreparePourImpression(pclBloc, nMot);
}

void CBlocExe::ExporteDessins(CPrnBloc* pclBloc) {
  if (pclBloc == nullptr) return;
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) {
    CChampExe* pclChamp = m_tabChamps[i];
    CTString sNom;
    if (!pclChamp->bExporteDessin(sNom)) continue;
    // The printed element is found by the field's name; when the printed block has none, the
    // exported drawing's name is dropped.
    IPrnElement* pclElement = pclBloc->pclChercheElement(pclChamp->pszGetNom());
    if (pclElement != nullptr) pclElement->SetTexteComplement(sNom.pszGetTexte());
  }
}

void CBlocExe::AppelleRappels() {
  for (int i = 0; i < m_tabRappels.nGetNombre(); ++i) m_tabRappels[i]->vAppelle();
}

// Field edges are compared with the width itself, not with the block's right edge, so they count
// from the block's left. With the left at 10 and a width of 190, dDroite becomes 200; a field
// ending at 190.05 passes and one at 190.2 fails. The width is stored before the check, and FALSE
// does not restore the former one.
BOOL CBlocExe::bSetLargeur(CAny* pclValeur, CXError* pclErreur) {
  const double d = PROPVAL_dLitReel(pclValeur, 0.0);
  m_rect.dDroite = m_rect.dGauche + d;
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) {
    if (m_tabChamps[i]->rectGet().dDroite > d + 0.1) {
      if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_LARGEUR_CORPS);
      return FALSE;
    }
  }
  return TRUE;
}

// --- properties ------------------------------------------------------------------------------------

BOOL CBlocExe::bSetPropVisible(CAny* pclValeur, CXError* pclErreur) {
  CCommunExe::bSetPropVisible(pclValeur, pclErreur);
  // a page bottom whose reserve is not fixed changes the reserve of the running print
  if (m_nTypeElement == eBLOC_BASDEPAGE && m_pclEtat != nullptr && !m_pclEtat->bReserveBasFixe &&
      m_pclEtat->pclImpression != nullptr && m_pclEtat->pclImpression->nGetEtatImpression() != -1) {
    // Runs after the base setter, so that the reserve is computed from the new visibility.
    m_pclEtat->pclImpression->RecalculeReserveBasDePage();
  }
  return TRUE;
}

namespace {

// A value that cannot be read as an integer leaves the member unchanged, and the answer is still
// TRUE.
BOOL bSetEntier(CAny* pclValeur, int32_t& nMembre) {
  int32_t n = 0;
  if (PROPVAL_bLitEntier(pclValeur, n)) nMembre = n;
  return TRUE;
}

BOOL bGetEntier(CAny* pclValeur, int32_t nMembre) {
  PROPVAL_SetEntier(pclValeur, nMembre);
  return TRUE;
}

}  // namespace

BOOL CBlocExe::bSetPropPlan(CAny* pclValeur, CXError*) { return bSetEntier(pclValeur, m_nPlan); }
BOOL CBlocExe::bGetPropPlan(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, m_nPlan); }
BOOL CBlocExe::bSetProp95(CAny* pclValeur, CXError*) {
  // The flags pass through a signed copy that starts at their current value, so an unreadable
  // value writes the same flags back.
  int32_t n = static_cast<int32_t>(m_nDrapeauxAncrage);
  bSetEntier(pclValeur, n);
  m_nDrapeauxAncrage = static_cast<uint32_t>(n);
  return TRUE;
}
BOOL CBlocExe::bGetProp95(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, static_cast<int32_t>(m_nDrapeauxAncrage)); }
BOOL CBlocExe::bSetProp103(CAny* pclValeur, CXError*) { return bSetEntier(pclValeur, m_nTauxAncrage); }
BOOL CBlocExe::bGetProp103(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, m_nTauxAncrage); }

// --- the block record ------------------------------------------------------------------------------

void CBlocExe::__AttacheRupture() {
  if (m_pclEtat == nullptr || (m_nTypeElement != eBLOC_HAUTRUPTURE && m_nTypeElement != eBLOC_BASRUPTURE)) return;
  if (m_nTypeElement == eBLOC_BASRUPTURE) {
    CRupture* pclRupture = m_pclEtat->pclChercheRupture(m_nNumeroRupture);
    if (pclRupture != nullptr) {
      pclRupture->m_pclPied = this;
      m_pclRupture = pclRupture;
      return;
    }
  } else {
    // a footer read first made the record of this number: the header takes it over
    CRupture* pclRupture = m_pclEtat->pclChercheRupture(m_nNumeroRupture);
    if (pclRupture != nullptr && pclRupture->m_pclEntete == nullptr) {
      pclRupture->m_pclEntete = this;
      pclRupture->m_sNom = m_sLiaison;
      m_pclRupture = pclRupture;
      return;
    }
  }
  auto* pclRupture = new CRupture(m_sLiaison, m_nNumeroRupture);
  (m_nTypeElement == eBLOC_HAUTRUPTURE ? pclRupture->m_pclEntete : pclRupture->m_pclPied) = this;
  m_pclEtat->AjouteRupture(pclRupture);
  m_pclRupture = pclRupture;
}

BOOL CBlocExe::bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) {
  if (!CCommunExe::bLitDescription(pclBuffer, nPageDeCode)) return FALSE;
  CLecteurDefinition cl(*pclBuffer);
  const uint32_t nVersion = __nVersionDefinition();
  // A failed read ends the chain; bValide below reports it, so the chain's own result is not used.
  cl.bLitU32(m_bEnTeteRepete) && cl.bLitI32(m_nNumeroRupture) && cl.bLitU32(m_nMotBloc1) && cl.bLitU32(m_nMotBloc2) &&
      cl.bLitU32(m_bCompleteAvecCorps);
  // This word lies in the middle of the record: reading it from a version below 56 would shift all
  // that follows.
  if (nVersion >= 56) cl.bLitU32(m_nMotBloc6);
  cl.bLitU32(m_nMotBloc3);
  if (!cl.bValide()) return FALSE;
  if (m_bEnTeteRepete != 0) m_nOptionBloc = 1;
  __LibereChamps();

  uint32_t nChamps = 0;
  // an element record takes well over 100 bytes
  if (!cl.bLitCompte(nChamps, 64)) return FALSE;
  // Needs the break number read above, and must precede the loop, which hands m_pclRupture to each
  // field.
  __AttacheRupture();
  m_tabChamps.Reserve(static_cast<int>(nChamps));
  for (uint32_t i = 0; i < nChamps; ++i) {
    uint32_t nFin = 0;
    if (nVersion >= 84 && !cl.bDebutBloc(nFin)) return FALSE;
    BOOL bEchec = FALSE;
    CChampExe* pclChamp = CChampExe::pclChargeChamp(pclBuffer, m_pclEtat, this, nPageDeCode, &bEchec);
    if (bEchec) return FALSE;
    if (pclChamp != nullptr) {
      pclChamp->SetRupture(m_pclRupture);
      // One field of variable height makes the block variable, except in a page bottom, where each
      // loaded field sets the flag back to 0.
      if (m_nTypeElement == eBLOC_BASDEPAGE) {
        m_bHauteurVariable = 0;
      } else {
        m_bHauteurVariable |= pclChamp->bGetHauteurVariable();
      }
      m_tabChamps.Ajoute(pclChamp);
    } else if (nVersion < 84) {
      // without a length around it, a record no field class reads cannot be passed over
      return FALSE;
    }
    if (nVersion >= 84 && !cl.bFinBloc(nFin)) return FALSE;
  }

  if (nVersion >= 65) {
    // Taken before the length is read, as bFinSection needs the start of the section. Words absent
    // from an older version keep their values: version 68 reads words 7, 8 and 9 but not the
    // anchoring ones.
    const uint32_t nDebut = cl.nGetPosition();
    uint32_t nLongueur = 0;
    cl.bLitU32(nLongueur) && cl.bLitU32(m_nMotBloc7);
    if (nVersion >= 66) cl.bLitU32(m_nMotBloc8);
    if (nVersion >= 68) cl.bLitU32(m_nMotBloc9);
    if (nVersion >= 81) cl.bLitU32(m_nDrapeauxAncrage) && cl.bLitI32(m_nTauxAncrage);
    if (nVersion >= 82) cl.bLitU32(m_nMotBloc10);
    cl.bFinSection(nDebut, nLongueur);
  }
  return cl.bValide();
}

// Writes the newest layout without testing a version: word 6, a length around each field and the
// full last section. Reading it back therefore needs a definition version of at least 84. The
// order must stay that of bLitDescription, so a word added here needs its version test there.
BOOL CBlocExe::bEcritDescription(CZVBuffer* pclBuffer) {
  if (!CCommunExe::bEcritDescription(pclBuffer)) return FALSE;
  CZVBuffer& cl = *pclBuffer;
  cl.EcritU32(m_bEnTeteRepete);
  cl.EcritU32(static_cast<uint32_t>(m_nNumeroRupture));
  cl.EcritU32(m_nMotBloc1);
  cl.EcritU32(m_nMotBloc2);
  cl.EcritU32(m_bCompleteAvecCorps);
  cl.EcritU32(m_nMotBloc6);
  cl.EcritU32(m_nMotBloc3);
  cl.EcritU32(static_cast<uint32_t>(m_tabChamps.nGetNombre()));
  for (int i = 0; i < m_tabChamps.nGetNombre(); ++i) {
    const uint32_t nDebut = cl.nDebutEcritureBloc();
    if (!m_tabChamps[i]->bEcritDescription(pclBuffer)) return FALSE;
    cl.nFinEcritureBloc(nDebut);
  }
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  cl.EcritU32(m_nMotBloc7);
  cl.EcritU32(m_nMotBloc8);
  cl.EcritU32(m_nMotBloc9);
  cl.EcritU32(m_nDrapeauxAncrage);
  cl.EcritU32(static_cast<uint32_t>(m_nTauxAncrage));
  cl.EcritU32(m_nMotBloc10);
  cl.nFinEcritureBloc(nDebut);
  return TRUE;
}
