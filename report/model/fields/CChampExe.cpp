/*
 * Creates fields by type, reads and writes their description record, and runs the code attached to
 * them. pclChargeChamp peeks at the type, has pclCreeChamp make the object, then rewinds so that
 * bLitDescription reads the whole record. That record is a fixed sequence with parts that depend
 * on the field type, the definition version and a sub-version, and bEcritDescription has to write
 * the same sequence. Subclasses add their share through LitPartieClasse and EcritPartieClasse.
 * Font heights changed by ConvertitResolutionPolice are turned back on saving.
 */
#include "report/model/fields/CChampExe.h"

#include "foundation/images/CKLMemoImage.h"
#include "report/model/fields/CHAMP.h"

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinMath.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/charts/STDescriptionGrapheEtat.h"
#include "report/model/definition/CLecteurDefinition.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/rtf/CContenuRTF.h"
#include "report/model/visitors/CVisiteurObjetAPCodeETA.h"
#include "report/model/visitors/IVisiteurEtatExe.h"

namespace {

// Low byte first: 0x1234 is written as 34 12.
void EcritU16(CZVBuffer& cl, uint32_t n) {
  const uint8_t ab[2] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
  cl.Ecrit(ab, 2);
}

// The content block: N bytes that hold the chunked 8-bit content.
bool bLitContenu(CLecteurDefinition& cl, uint32_t nLongueur, CXYString<char>& sContenu) {
  if (!cl.bValide() || nLongueur > cl.nGetRestant()) return cl.bEchec();
  CZVBuffer clFlux(0, 0, 259);
  // The chunks are decoded from a separate buffer holding just these bytes, so decoding does not
  // run on into the next fields; the main position moves only with bSaute.
  if (nLongueur > 0) clFlux.Ecrit(cl.clBuffer().pGetDonnees() + cl.nGetPosition(), nLongueur);
  if (!CContenuRTF::LitFlux(clFlux, sContenu)) return cl.bEchec();
  return cl.bSaute(nLongueur);
}

void EcritContenu(CZVBuffer& cl, const CXYString<char>& sContenu) {
  CZVBuffer clFlux(0, 0, 259);
  CContenuRTF::EcritFlux(clFlux, sContenu);
  // The length is that of the chunked stream, not of the content, because bLitContenu skips by it.
  cl.EcritU32(clFlux.nGetTaille());
  cl.Ecrit(clFlux.pGetDonnees(), clFlux.nGetTaille());
}

bool bLitPolice(CLecteurDefinition& cl, LOGFONTW& lf) {
  if (!cl.bValide()) return false;
  LOGFONTW lu = lf;
  const uint32_t nDebut = cl.nGetPosition();
  // At least 28 bytes must remain, and lf is assigned only after a good read, so a failure leaves
  // the caller's font alone.
  if (cl.nGetRestant() < 28 || !CZVBuffer::bLitLogFont(cl.clBuffer(), &lu) || cl.nGetPosition() < nDebut) return cl.bEchec();
  lf = lu;
  return true;
}

}  // namespace

CChampExe::CChampExe(CEtatExe* pclEtat, CBlocExe* pclBloc) : CCommunExe(pclEtat), m_pclBloc(pclBloc) { m_clMasque.SetEntier(0); }

CChampExe::~CChampExe() {
  SetRubrique(nullptr, 0);
  if (m_pclCalcul != nullptr) {
    // the report's list of calculations does not own them: it must not keep this one
    if (m_pclEtat != nullptr) {
      CTTableauPtr<CCalcul>& tab = m_pclEtat->tabCalculs;
      // Going down from the end, a removal does not shift the entries still to be checked.
      for (int i = tab.nGetNombre() - 1; i >= 0; --i) {
        if (tab[i] == m_pclCalcul) tab.Supprime(i);
      }
    }
    delete m_pclCalcul;
  }
  // the field this one follows may outlive it: its callback to this field goes inert
  if (m_pclRappelSuivi != nullptr) {
    m_pclRappelSuivi->Detache();
    m_pclRappelSuivi->Release();
  }
  for (int i = 0; i < m_tabRappelsPosTaille.nGetNombre(); ++i) m_tabRappelsPosTaille[i]->Release();
  if (m_pclImage != nullptr) m_pclImage->Release();
}

void CChampExe::SetRubrique(IRQDescriptionRubrique* pclRubrique, uint32_t nContexte) {
  // The field owns the description: a different one frees the old, while setting the same pointer
  // again must not, or the field would be left holding a freed object.
  if (m_pclRubrique != nullptr && m_pclRubrique != pclRubrique) m_pclRubrique->Libere();
  m_pclRubrique = pclRubrique;
  m_nContexteRubrique = nContexte;
}

bool CChampExe::bTypeRefuse(uint16_t n) {
  // The numbers listed one by one get no field even inside the range: pclCreeChamp returns null
  // for them before CHAMP_pclNouveau is asked.
  return n < eCHAMP_LIBELLE || n > eCHAMP_TEXTE || n == 22 || n == 32 || (n >= 34 && n <= 38);
}


CChampExe* CChampExe::pclCreeChamp(uint16_t nType, CEtatExe* pclEtat, CBlocExe* pclBloc) {
  if (bTypeRefuse(nType)) return nullptr;
  CChampExe* pclChamp = CHAMP_pclNouveau(nType, pclEtat, pclBloc);
  // The type has to be set before the record is read, since bLitDescription chooses its branches
  // by it.
  pclChamp->m_nTypeElement = nType;
  pclChamp->InitApresCreation();
  return pclChamp;
}

// Null has two meanings, told apart by pbEchec: FALSE for a refused type, with the buffer back at
// the start of the record, and TRUE for a record that could not be read. A field that fails half
// way is released here, so the caller has nothing to free when it gets null.
CChampExe* CChampExe::pclChargeChamp(CZVBuffer* pclBuffer, CEtatExe* pclEtat, CBlocExe* pclBloc, uint32_t nPageDeCode,
                                     BOOL* pbEchec) {
  *pbEchec = FALSE;
  CLecteurDefinition cl(*pclBuffer);
  const uint32_t nDebut = cl.nGetPosition();
  CTString sNom;
  uint16_t nType = 0;
  // The type lies behind the name and 40 further bytes, which are skipped to reach it.
  if (!(cl.bLitTexte(sNom) && cl.bSaute(8 + 32) && cl.bLitU16(nType))) {
    *pbEchec = TRUE;
    return nullptr;
  }
  // bLitDescription starts from the name again, so the look ahead must be undone first.
  pclBuffer->SeekLecture(static_cast<int>(nDebut), 0);
  CChampExe* pclChamp = pclCreeChamp(nType, pclEtat, pclBloc);
  if (pclChamp == nullptr) return nullptr;
  if (!pclChamp->bLitDescription(pclBuffer, nPageDeCode)) {
    pclChamp->Release();
    *pbEchec = TRUE;
    return nullptr;
  }
  return pclChamp;
}

BOOL CChampExe::bExecuteTraitement(IContexteExecutionEtat* pclAppelant, IAddRefRelease* pclArgument, uint32_t nTraitement) {
  // No attached code gives FALSE without stopping the print; code that fails gives FALSE and stops
  // it through the caller. Without a caller, errors go to the local object and nothing is stopped.
  if (!bACodeAttache(nTraitement)) return FALSE;
  _CXErrorModule9 clErreurLocale;
  CXError* pclErreur = pclAppelant != nullptr ? pclAppelant->pclGetErreurExecution() : nullptr;
  const uintptr_t nContexteAppel = pclAppelant != nullptr ? static_cast<uintptr_t>(pclAppelant->nGetIdContexteAppel()) : 0;
  CAny clResultat;
  // The argument is the context of this one run; it is cleared right after the call so that later
  // code on this field does not find it.
  SetContexteCode(pclArgument);
  const BOOL bResultat = CObjetAPCodeETA::bExecuteTraitement(this, pclGetVM(), nTraitement,
                                                             pclErreur != nullptr ? pclErreur : &clErreurLocale,
                                                             nContexteAppel, &clResultat, 0);
  SetContexteCode(nullptr);
  if (!bResultat && pclAppelant != nullptr) pclAppelant->ArreteImpression();
  return bResultat;
}

void CChampExe::ExecuteTraitementClic(IContexteExecutionEtat* pclAppelant, IAddRefRelease* pclArgument) {
  bExecuteTraitement(pclAppelant, pclArgument, eTRAIT_CLIC);
}

void CChampExe::SignaleTraitement(uint32_t nTraitement) {
  if (nTraitement == eTRAIT_AVANTIMPRESSION && m_pclBloc != nullptr) m_pclBloc->AjouteChampAvecTraitement(this);
  if (nTraitement == eTRAIT_CLIC) m_bCliquable = 1;
}

int CChampExe::nAccepteVisiteur(IVisiteurEtatExe* pclVisiteur, int nContexte) {
  return pclVisiteur != nullptr ? pclVisiteur->nVisiteChamp(this, nContexte) : 0;
}

int CChampExe::nAccepteVisiteurHote(IVisiteurHote* pclVisiteur) {
  if (pclVisiteur == nullptr) return 0;
  // The adapter lives on the stack, so whatever is visited must not keep a pointer to it after the
  // call.
  CVisiteurObjetAPCodeETA clAdaptateur(pclVisiteur);
  return nAccepteVisiteur(&clAdaptateur, 0);
}

// Goes through points to 96 per inch: with a resolution of 300, a height of -50 gives 12 points,
// then -16. The height before and after are both remembered for saving. A second call would start
// from the converted height, so one call per loaded font is expected.
void CChampExe::ConvertitResolutionPolice(uint32_t nResolution) {
  if (nResolution == 0) return;
  m_nHauteurPoliceLue = m_stPolice.lfHeight;
  m_stPolice.lfHeight = -MulDiv(-MulDiv(m_stPolice.lfHeight, 72, static_cast<int>(nResolution)), 96, 72);
  m_nHauteurPoliceConvertie = m_stPolice.lfHeight;
  m_bPoliceConvertie = true;
}

LONG CChampExe::nGetHauteurPoliceStockee(uint32_t nResolution) const {
  const LONG n = m_stPolice.lfHeight;
  if (nResolution == 0) return n;
  // Rounding makes the way back inexact: -49 at 300 becomes -16, which would come back as -50.
  // While the height is still the converted one, the height first read is returned instead.
  if (m_bPoliceConvertie && n == m_nHauteurPoliceConvertie) return m_nHauteurPoliceLue;
  // A height changed since the conversion has no stored original and is computed: -32 at 300 gives
  // 24 points, then -100.
  return -MulDiv(-MulDiv(n, 72, 96), static_cast<int>(nResolution), 72);
}

bool CChampExe::bFaitPartieDuGroupe(const WCHAR* pszGroupe) const {
  if (pszGroupe == nullptr || *pszGroupe == 0) return false;
  CTString sGroupe;
  // Whole names are compared, with spaces removed and case ignored: "total" is found in "Head,
  // Total" but not in "Subtotal".
  for (int i = 0; m_sGroupes.bExtraitMotCar(i, u',', sGroupe); ++i) {
    sGroupe.pszSupprimeEspaces();
    if (sGroupe.bEgalSansCasse(pszGroupe)) return true;
  }
  return false;
}

// --- the field description record ----------------------------------------------------------------

BOOL CChampExe::bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) {
  if (!CCommunExe::bLitDescription(pclBuffer, nPageDeCode)) return FALSE;
  // Reads are chained with && and a failure is remembered by cl, so single results are ignored
  // until the bValide checks. After a FALSE the field is partly filled and should be dropped, as
  // pclChargeChamp does.
  CLecteurDefinition cl(*pclBuffer);
  const uint32_t nVersion = __nVersionDefinition();
  uint32_t nLongueurContenu = 0;
  if (cl.bLitU32(m_nCouleurFond) && cl.bLitU32(m_bFondTransparent) && cl.bLitU32(nLongueurContenu)) {
    m_nCouleurFondInitiale = m_nCouleurFond;
    m_bFondTransparentInitial = m_bFondTransparent;
    bLitContenu(cl, nLongueurContenu, m_sContenu);
  }
  cl.bLitU32(m_bCalculSurChamp) && cl.bLitTexte(m_sGroupes);
  uint32_t nOptions = 0;
  if (nVersion >= 57 && cl.bLitU32(nOptions)) {
    // Bits are only set here: 5 turns on m_bMasqueRepetition and m_bMasqueRepetitionSaut, and a
    // bit at 0 leaves its member as it was.
    if (nOptions & 1) m_bMasqueRepetition = 1;
    if (nOptions & 2) m_bOptionRepetition = 1;
    if (nOptions & 4) m_bMasqueRepetitionSaut = 1;
  }
  switch (m_nTypeElement) {
    case eCHAMP_CALCULE:
    case eCHAMP_PREDEFINI:
      cl.bLitU16(m_nTypeCalcul);
      // the page count and page number of pages fields need the page count of the whole run
      if (m_nTypeElement == eCHAMP_PREDEFINI && (m_nTypeCalcul == 18 || m_nTypeCalcul == 19)) {
        m_bDependNbPages = 1;
        if (m_pclEtat != nullptr) m_pclEtat->bNombrePagesRequis = true;
      }
      break;
    case eCHAMP_IMAGE:
      // An image takes m_sTexte as its definition value; a label gets its own further down, once
      // its initial text is read.
      PROPVAL_SetTexte(&m_clValeurDefinition, m_sTexte.pszGetTexte());
      break;
    case eCHAMP_CODEBARRE: {
      // the barcode type and option 1 of the barcode parameters
      uint32_t nTypeCodeBarre = 0, nOption1 = 0;
      if (cl.bLitU32(nTypeCodeBarre) && cl.bLitU32(nOption1)) {
        if (CParamCodeBarre* pclParam = pclGetParamCodeBarre(); pclParam != nullptr) {
          pclParam->vSetTypeCodeBarre(static_cast<int32_t>(nTypeCodeBarre));
          pclParam->vSetOption1(nOption1);
        }
      }
      break;
    }
    case eCHAMP_LIEN:
      cl.bLitTexte(m_sLienCible) && cl.bLitTexte(m_sLienTexte);
      break;
    case eCHAMP_SAISIE: {
      const uint32_t nDebut = cl.nGetPosition();
      uint32_t nLongueur = 0;
      cl.bLitU32(nLongueur) && cl.bLitU32(m_nSaisieOption) && cl.bLitTexteCp(m_sSaisieTexte, nPageDeCode) &&
          bLitPolice(cl, m_stSaisiePolice) && cl.bLitU32(m_nSaisieParam) && cl.bLitU32(m_nSaisieCouleurFond) &&
          cl.bLitU32(m_nSaisieCouleur) && cl.bLit(m_abSaisieDonnees, 16) && cl.bLitU32(m_nSaisieParam2) &&
          cl.bLitU32(m_nSaisieParam3) && cl.bFinSection(nDebut, nLongueur);
      break;
    }
    default:
      break;
  }
  cl.bLitU32(m_bHauteurVariableChamp) && cl.bLitU32(m_bVideSiZero) && cl.bLitU32(m_nCadrageHorizontal) &&
      cl.bLitU32(m_nCadrageVertical) && bLitPolice(cl, m_stPolice) && cl.bLitU32(m_nCouleur) &&
      cl.bLitTexteCp(m_sTexteInitial, nPageDeCode);
  if (!cl.bValide()) return FALSE;
  // Kept apart so that a later colour change can be undone; the barcode field goes back to it for
  // -3.
  m_nCouleurInitiale = m_nCouleur;
  // a barcode's bars take the text colour
  if (m_nTypeElement == eCHAMP_CODEBARRE) {
    if (CParamCodeBarre* pclParam = pclGetParamCodeBarre(); pclParam != nullptr) pclParam->vSetOptionChamp(m_nCouleur);
  }
  // A text still pending is dropped before the text just read takes its place.
  OublieTexteDiffere();
  m_sTexteChamp = m_sTexteInitial;
  if (m_nTypeElement == eCHAMP_LIBELLE) PROPVAL_SetTexte(&m_clValeurDefinition, m_sTexteInitial.pszGetTexte());

  uint32_t nGenreMasque = 0;
  if (cl.bLitU32(nGenreMasque)) {
    // 0 announces an integer mask, anything else a text one; the writer uses 1 for text.
    if (nGenreMasque == 0) {
      int32_t n = 0;
      if (cl.bLitI32(n)) m_clMasque.SetEntier(n);
    } else {
      CTString sMasque;
      if (cl.bLitTexteCp(sMasque, nPageDeCode)) m_clMasque.SetTexteWN(sMasque.pszGetTexte());
    }
  }
  cl.bLitI32(m_nTypeValeur) && cl.bLitTexteCp(m_sListeValeurs, nPageDeCode) && cl.bLitU32(m_nOptionAffichage1);
  // Values that older definitions lack must not be read, or every field behind them would shift;
  // the members then keep what they had.
  if (nVersion >= 61) cl.bLitU32(m_nOptionAffichage2);
  uint32_t bGraphe = 0;
  cl.bLitU32(bGraphe);
  // A failed chart load ends the read, since the position of the fields behind it is then unknown.
  if (bGraphe != 0 && !bLitDescriptionGraphe(*pclBuffer)) return cl.bEchec();
  cl.bLitI32(m_nLongueurMax) && cl.bLitU32(m_bConversionDevise) && cl.bLitU16(m_nDeviseSource) && cl.bLitU16(m_nDeviseCible) &&
      cl.bLitU32(m_nOptionDevise) && cl.bLitTexte(m_sChampLie);
  if (nVersion >= 63) cl.bLitU32(m_nOptionAffichage3);
  if (nVersion >= 64) cl.bLitU32(m_nParamImpression);
  if (!cl.bValide()) return FALSE;

  // The extension is measured from here, its own length word included: start 1000 and length 60
  // put the end at 1060.
  const uint32_t nDebutExtension = cl.nGetPosition();
  uint32_t nLongueur = 0;
  if (nVersion >= 65 && !cl.bLitU32(nLongueur)) return FALSE;
  uint32_t nSousVersion = 0;
  // Definitions 65 to 72 have a length but their contents are not interpreted; from 73 a
  // sub-version comes first, if there is still room for it. A length of 0 sets no limit in this
  // test.
  if (nVersion >= 73 && cl.bReste() && (nLongueur == 0 || cl.nGetPosition() < nDebutExtension + nLongueur) &&
      cl.bLitU32(nSousVersion)) {
    // The class part reads from the same buffer, so it must leave the position right behind itself
    // for the reads below.
    if (nSousVersion >= 1 && !LitPartieClasse(pclBuffer, nSousVersion)) cl.bEchec();
    uint32_t nPlan = 0;
    // Sub-versions 3 to 8 store one layer, later ones a counted list. Both replace the layers
    // already there, so reading twice does not pile them up.
    if (nSousVersion >= 3 && nSousVersion <= 8 && cl.bLitU32(nPlan)) {
      m_tabPlans.SupprimeFin(m_tabPlans.nGetNombre());
      m_tabPlans.Ajoute(nPlan);
    }
    if (nSousVersion >= 4) cl.bLitU32(m_bMargesPropres) && cl.bLitDouble(m_dMargeHorizontale) && cl.bLitDouble(m_dMargeVerticale);
    if (nSousVersion >= 5) cl.bLitU32(m_bRubriqueHierarchique);
    if (nSousVersion >= 6) cl.bLitU32(m_nAncrage) && cl.bLitU32(m_nAncrageDeplacementX) && cl.bLitU32(m_nAncrageLargeur);
    if (nSousVersion >= 7) cl.bLitTexte(m_sChampAttache);
    uint32_t nPlans = 0;
    if (nSousVersion >= 9 && cl.bLitCompte(nPlans, 4)) {
      m_tabPlans.SupprimeFin(m_tabPlans.nGetNombre());
      for (uint32_t i = 0; i < nPlans && cl.bLitU32(nPlan); ++i) m_tabPlans.Ajoute(nPlan);
    }
    if (nSousVersion >= 10) cl.bLitU32(m_nAncrageDeplacementY) && cl.bLitU32(m_nAncrageHauteur);
    if (nSousVersion >= 14) cl.bLitU32(m_bListeValeurs);
  }
  if (!cl.bFinSection(nDebutExtension, nLongueur)) return FALSE;
  // The current value starts from the definition's, such as the text of a label set above.
  m_clValeur = m_clValeurDefinition;
  return TRUE;
}

bool CChampExe::bLitDescriptionGraphe(CZVBuffer& clBuffer) {
  auto* pclDescription = new STDescriptionGrapheEtat;
  const bool b = pclDescription->bCharge(clBuffer);
  if (b) AttacheDescriptionGraphe(pclDescription);
  // The creating reference is given up in both cases, so a loaded description lives on only
  // through AttacheDescriptionGraphe.
  pclDescription->Release();
  return b;
}

void CChampExe::EcritDescriptionGraphe(CZVBuffer& cl) {
  STDescriptionGrapheEtat* pclDescription = pclGetDescriptionGraphe(FALSE);
  cl.EcritU32(pclDescription != nullptr ? 1 : 0);
  if (pclDescription != nullptr) pclDescription->Sauve(cl);
}

BOOL CChampExe::bEcritDescription(CZVBuffer* pclBuffer) {
  // The full layout is written with no version tests, so a change here needs the same change in
  // bLitDescription. The extension's contents are read back only under definition version 73 or
  // later, and its last item only from sub-version 14.
  if (!CCommunExe::bEcritDescription(pclBuffer)) return FALSE;
  CZVBuffer& cl = *pclBuffer;
  cl.EcritU32(m_nCouleurFond);
  cl.EcritU32(m_bFondTransparent);
  // Other types write an empty content, but its length must still be there for the reader.
  EcritContenu(cl, m_nTypeElement == eCHAMP_RTF ? sGetContenu() : CXYString<char>());
  cl.EcritU32(m_bCalculSurChamp);
  cl.EcritChaine(m_sGroupes);
  cl.EcritU32((m_bMasqueRepetition ? 1u : 0u) | (m_bOptionRepetition ? 2u : 0u) | (m_bMasqueRepetitionSaut ? 4u : 0u));
  switch (m_nTypeElement) {
    case eCHAMP_CALCULE:
    case eCHAMP_PREDEFINI:
      EcritU16(cl, m_nTypeCalcul);
      break;
    case eCHAMP_CODEBARRE: {
      const CParamCodeBarre* pclParam = pclGetParamCodeBarre();
      // Zeros stand in when there are no parameters, as the reader takes two words for this type
      // in either case.
      cl.EcritU32(pclParam != nullptr ? static_cast<uint32_t>(pclParam->nGetTypeCodeBarre()) : 0);
      cl.EcritU32(pclParam != nullptr ? pclParam->nGetOption1() : 0);
      break;
    }
    case eCHAMP_LIEN:
      cl.EcritChaine(m_sLienCible);
      cl.EcritChaine(m_sLienTexte);
      break;
    case eCHAMP_SAISIE: {
      const uint32_t nDebut = cl.nDebutEcritureBloc();
      cl.EcritU32(m_nSaisieOption);
      cl.EcritChaine(m_sSaisieTexte);
      CZVBuffer::bEcritLogFont(cl, &m_stSaisiePolice);
      cl.EcritU32(m_nSaisieParam);
      cl.EcritU32(m_nSaisieCouleurFond);
      cl.EcritU32(m_nSaisieCouleur);
      cl.Ecrit(m_abSaisieDonnees, 16);
      cl.EcritU32(m_nSaisieParam2);
      cl.EcritU32(m_nSaisieParam3);
      cl.nFinEcritureBloc(nDebut);
      break;
    }
    default:
      break;
  }
  cl.EcritU32(m_bHauteurVariableChamp);
  cl.EcritU32(m_bVideSiZero);
  cl.EcritU32(m_nCadrageHorizontal);
  cl.EcritU32(m_nCadrageVertical);
  // The height is turned back on a copy, so that saving does not disturb the font in use on the
  // field.
  LOGFONTW stPolice = m_stPolice;
  stPolice.lfHeight = nGetHauteurPoliceStockee(m_pclEtat != nullptr ? m_pclEtat->nResolutionPolices : 0);
  CZVBuffer::bEcritLogFont(cl, &stPolice);
  cl.EcritU32(m_nCouleur);
  // Has to come before m_sTexteChamp is written, as the text may still be pending.
  AssureTexte();
  cl.EcritChaine(m_sTexteChamp);
  const int nTypeMasque = m_clMasque.nGetType();
  if (nTypeMasque == TYPE_CARW || nTypeMasque == TYPE_DSTRW || nTypeMasque == 20 || nTypeMasque == TYPE_PSTRW) {
    cl.EcritU32(1);
    const WCHAR* psz = nullptr;
    m_clMasque.nGetPtrTexteW(&psz, 0);
    cl.EcritChaineW(psz);
  } else {
    cl.EcritU32(0);
    int n = 0;
    // A mask that is neither text nor convertible to an integer is saved as 0, so a value still
    // follows the flag.
    const bool bEntier = !VALEUR_bEchec(m_clMasque.nConvertit(TYPE_I4, 0, 0)) &&
                         (m_clMasque.nGetType() == TYPE_I4 || m_clMasque.nGetType() == TYPE_UI4 || m_clMasque.nGetType() == TYPE_BOOL);
    if (bEntier) m_clMasque.nGetEntier(&n);
    cl.EcritU32(static_cast<uint32_t>(bEntier ? n : 0));
  }
  // Kept between -1 and 5, in the field as well as in the record: 7 becomes -1.
  if (m_nTypeValeur < -1 || m_nTypeValeur > 5) m_nTypeValeur = -1;
  cl.EcritU32(static_cast<uint32_t>(m_nTypeValeur));
  cl.EcritChaine(m_sListeValeurs);
  cl.EcritU32(m_nOptionAffichage1);
  cl.EcritU32(m_nOptionAffichage2);
  EcritDescriptionGraphe(cl);
  cl.EcritU32(static_cast<uint32_t>(m_nLongueurMax));
  cl.EcritU32(m_bConversionDevise);
  EcritU16(cl, m_nDeviseSource);
  EcritU16(cl, m_nDeviseCible);
  cl.EcritU32(m_nOptionDevise);
  cl.EcritChaine(m_sChampLie);
  cl.EcritU32(m_nOptionAffichage3);
  cl.EcritU32(m_nParamImpression);
  // Everything up to nFinEcritureBloc belongs to the extension, whose length is known only then.
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  cl.EcritU32(SOUS_VERSION);
  EcritPartieClasse(pclBuffer);
  cl.EcritU32(m_bMargesPropres);
  cl.EcritDouble(m_dMargeHorizontale);
  cl.EcritDouble(m_dMargeVerticale);
  cl.EcritU32(m_bRubriqueHierarchique);
  cl.EcritU32(m_nAncrage);
  cl.EcritU32(m_nAncrageDeplacementX);
  cl.EcritU32(m_nAncrageLargeur);
  cl.EcritChaine(m_sChampAttache);
  // The count lets the reader find what follows: three layers take 16 bytes, the count and three
  // values of 4 bytes.
  cl.EcritU32(static_cast<uint32_t>(m_tabPlans.nGetNombre()));
  for (int i = 0; i < m_tabPlans.nGetNombre(); ++i) cl.EcritU32(m_tabPlans[i]);
  cl.EcritU32(m_nAncrageDeplacementY);
  cl.EcritU32(m_nAncrageHauteur);
  cl.EcritU32(m_bListeValeurs);
  cl.nFinEcritureBloc(nDebut);
  return TRUE;
}
