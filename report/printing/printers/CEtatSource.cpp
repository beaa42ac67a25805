/*
 * Answers what a data source asks about its report and run, by forwarding each question to objects
 * reached through the printer. Report questions go to the run-time report, fetched again by
 * pclEtat() at each call; stop, cancel and counting requests go to the print driver or the
 * printer; host access goes through the print component. The class keeps no copy of any of this,
 * so a change made to the report is seen at the next question. Driver and component are tested for
 * null before use, while the report must be there for as long as the source can ask.
 */
#include "report/printing/printers/CEtatSource.h"

#include <string>

#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/STDemandeDescription.h"
#include "report/model/report/CRubTri.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/sources/framework/SRC.h"

// Borrowed from the printer at each call: the callers here neither release nor keep it.
CEtatExe* CEtatSource::pclEtat() const { return m_pclImprimeur->pclGetEtat(); }

const WCHAR* CEtatSource::pszGetNom() { return pclEtat()->sGetNom().pszGetTexte(); }
int CEtatSource::nGetTypeEtat() { return pclEtat()->nTypeEtat; }
int CEtatSource::nGetTypeSource() { return pclEtat()->nTypeSource; }
uint32_t CEtatSource::nGetVersionDefinition() { return pclEtat()->nVersion; }
const WCHAR* CEtatSource::pszGetFichier() { return pclEtat()->sNomSource.pGetBuffer(); }
const WCHAR* CEtatSource::pszGetRubriqueParcours() { return pclEtat()->sRubriqueParcours.pszGetTexte(); }
const CAny* CEtatSource::pclGetValeurSource() { return &pclEtat()->vValeurSource; }
// The flag, not the value, says whether a bound exists, so an empty value can still be a real
// bound. A null answer means the report is open on that side.
const CAny* CEtatSource::pclGetBorne(bool bFin) {
  CEtatExe* pcl = pclEtat();
  if (bFin) return pcl->bBorneFin ? &pcl->vBorneFin : nullptr;
  return pcl->bBorneDebut ? &pcl->vBorneDebut : nullptr;
}
// pclGetBorne(true) reads a flag and a value, so writing vBorneFin alone would leave the flag as
// it was; the report's own setter is used instead.
void CEtatSource::SetBorneFin(const CAny& clValeur) { pclEtat()->SetBorneFin(clValeur); }
bool CEtatSource::bBornesSurCle() {
  const int nType = nGetTypeEtat();
  return nType != eETAT_AGENDA && nType != eETAT_PLANNING;
}
IInfoDataAgenda* CEtatSource::pclGetInfoDataAgenda() {
  // Null when the report has no such field or the field has no data; no reference is taken then.
  CChampAgendaEtat* pcl = ETAT_pclChercheChampAgenda(pclEtat(), 4);
  IInfoDataAgenda* pclData = pcl != nullptr ? pcl->pclGetInfoData() : nullptr;
  if (pclData) pclData->AddRef();
  return pclData;
}
bool CEtatSource::bATraitementFiltre() { return pclEtat()->bTraitementFiltre; }
bool CEtatSource::bATraitementLecture() { return pclEtat()->bTraitementLecture; }
// Bit 0 alone decides: an option word of 3 answers true, 2 answers false.
bool CEtatSource::bTexteAutoDecrit() { return (pclEtat()->nOptionFichierTexte & 1) != 0; }
bool CEtatSource::bLignesSelectionnees() { return pclEtat()->bLignesSelectionnees; }
// The option of a table-control report browses a tree table by its levels.
bool CEtatSource::bParcoursHierarchique() { return pclEtat()->bOptionSourceTable; }
// A query report's own query is its byte blob; its query file, its second source text.
const void* CEtatSource::pGetDescriptionRequete(uint32_t* pnOctets) {
  // The bytes stay in the report's buffer and must not be freed by the caller. The size is written
  // in either case, and a size of 0 goes with a null pointer.
  const CSimpleBuffer& cl = pclEtat()->bufDonnees;
  *pnOctets = cl.nGetTaille();
  return *pnOctets != 0 ? cl.pGetDonnees() : nullptr;
}
const WCHAR* CEtatSource::pszGetCheminRequete() { return pclEtat()->sSourceB.pszGetTexte(); }
int CEtatSource::nGetNbParametresRequete() {
  // The larger of the two counts wins: 2 known to the report and 3 in the call give 3, so neither
  // list is cut short.
  const int n = pclEtat()->nGetNbParametres();
  return n > pclEtat()->nNbParametresAppel ? n : pclEtat()->nNbParametresAppel;
}
const CAny* CEtatSource::pclGetParametreEtat(int i) { return pclEtat()->pclGetParametre(i); }
// A null name is stored as an empty text.
void CEtatSource::SetNomSourceEtat(const WCHAR* pszNom) { pclEtat()->sNomSource = pszNom != nullptr ? pszNom : u""; }

IAddRefRelease* CEtatSource::pclCreeExecution() {
  IVM* pclVM = pclEtat()->pclGetVM();
  if (pclVM == nullptr) return nullptr;
  CTString sNom;
  pclEtat()->GetNomComplet(sNom);
  return pclVM->pclCreeExecution(sNom.pszGetTexte(), pclEtat()->nGetIdCode());
}

void CEtatSource::ActiveOptionProjet() {
  // Only a value of 0 becomes 2. A setting already made is kept, and calling this again changes
  // nothing.
  if (pclEtat()->nOptionProjet == 0) pclEtat()->nOptionProjet = 2;
}
// The text-file items of the definition carry the separator.
const WCHAR* CEtatSource::pszGetSeparateur() { return pclEtat()->sFichierTexte.pszGetTexte(); }

// Has the calling code's VM look for a description, which may come back as bytes, as a path where
// it was found, or both. An output for which nothing came is left untouched. The answer tests the
// buffer's final size, so it should be passed in empty.
BOOL CEtatSource::bDemandeFichier(const WCHAR* pszChemin, CSimpleBuffer* pclOctets, CTString* pclChemin) {
  IComposanteImpression* pclComposante = m_pclImprimeur->pclGetComposante();
  IVM* pclVM = pclComposante != nullptr ? pclComposante->pclGetContexteAppel() : nullptr;
  if (pclVM == nullptr || pszChemin == nullptr) return FALSE;
  struct CRecepteur final : IRecepteurDescription {
    std::string s;
    // Appends, because the content may arrive in several calls. The length is explicit, so zero
    // bytes inside it are kept.
    BOOL bEcrit(const void* p, uint32_t n) override { return s.append(static_cast<const char*>(p), n), TRUE; }
  } clRecepteur;
  // One character more than the size the host is told of, all zero at first: a first character
  // still 0 after the call means no path was given.
  WCHAR szChemin[DESCRIPTION_TAILLE_CHEMIN + 1] = {};
  STDemandeDescription st;
  st.pszChemin = pszChemin;
  st.nModeChargement = 0;
  st.pclRecepteur = &clRecepteur;
  st.pszCheminTrouve = szChemin;
  const WCHAR* pszMessage = nullptr;
  // Success is judged below from what arrived, not from this call's return value.
  pclVM->nChargeDescription(&st, &pszMessage);
  // Ends the text even when the path fills the whole area.
  szChemin[DESCRIPTION_TAILLE_CHEMIN] = 0;
  if (!clRecepteur.s.empty()) pclOctets->SetContenu(clRecepteur.s.data(), uint32_t(clRecepteur.s.size()));
  if (szChemin[0] != 0) pclChemin->Set(szChemin);
  return pclOctets->nGetTaille() != 0 || szChemin[0] != 0;
}

int CEtatSource::nGetNbTris() { return pclEtat()->nGetNbTris(); }
CRubTri* CEtatSource::pclGetTri(int i) { return pclEtat()->pclGetTri(i); }
void CEtatSource::SupprimeTri(int i) { pclEtat()->SupprimeTri(i); }

// From this version on, a definition carries each computed sort item compiled.
constexpr uint32_t VERSION_TRI_COMPILE = 58;

void* CEtatSource::pclCreeProcedureTri(CRubTri* pclTri, int nNumero) {
  IVM* pclVM = pclGetVM();
  if (pclTri == nullptr || pclVM == nullptr) return nullptr;
  CTString sNom;
  // The number keeps the sort items of one report apart: report "Sales" with item 2 gives
  // "Sales._SORTING_PROC_2".
  sNom.Format(u"%s._SORTING_PROC_%d", pszGetNom(), nNumero);
  IAddRefRelease* pclProcedure = nullptr;
  // Version 57 compiles the expression held in m_sNom, version 58 loads the bytes of m_bufCode.
  if (nGetVersionDefinition() < VERSION_TRI_COMPILE) {
    SRC_bCompileExpressionTri(this, sNom.pszGetTexte(), pclTri->m_sNom.pGetBuffer(), TRUE, nNumero, &pclProcedure);
  } else if (!pclVM->bChargeProcedure(sNom.pszGetTexte(), pclTri->m_bufCode.pGetDonnees(),
                                      pclTri->m_bufCode.nGetTaille(), &pclProcedure, pclGetErreur())) {
    // The VM's error is carried over to the print's error first; then an object left by the failed
    // load is released, so the caller gets either null or a usable procedure.
    CObjetAPCodeETA::RecupereErreurCode(pclVM, pclGetErreur());
    if (pclProcedure != nullptr) pclProcedure->Release();
    pclProcedure = nullptr;
  }
  // Leaves as a void pointer made from an IAddRefRelease pointer, so bEvalueProcedure and
  // LibereProcedure must cast back to exactly that type.
  return pclProcedure;
}
BOOL CEtatSource::bEvalueProcedure(void* pclProcedure, CAny* pclResultat) {
  return SRC_bEvalueProcedure(this, static_cast<IAddRefRelease*>(pclProcedure), pclResultat);
}
void CEtatSource::LibereProcedure(void* pclProcedure) {
  // Null is accepted, so the result of a failed creation can be passed here as it is.
  if (pclProcedure != nullptr) static_cast<IAddRefRelease*>(pclProcedure)->Release();
}

BOOL CEtatSource::bExecuteFiltre(CObjetAPCodeETA* pclObjet, CAny* pclResultat) {
  // Without an object of its own the filter runs on the report; bExecuteLecture has no such choice
  // and runs on the report.
  return CObjetAPCodeETA::bExecuteTraitement(pclObjet != nullptr ? pclObjet : pclEtat(), pclGetVM(), eTRAIT_FILTRE,
                                             pclGetErreur(), 0, pclResultat, 0);
}
BOOL CEtatSource::bExecuteLecture(CAny* pclResultat) {
  return CObjetAPCodeETA::bExecuteTraitement(pclEtat(), pclGetVM(), eTRAIT_LECTURE, pclGetErreur(), 0, pclResultat, 0);
}
BOOL CEtatSource::bEvalueNom(const WCHAR* pszNom, CAny* pclResultat) { return SRC_bEvalueNomVM(this, pszNom, pclResultat); }
IObjetAPCodeETA* CEtatSource::pclGetInterfaceEtat() { return pclEtat()->pclGetInterface(); }

int CEtatSource::nGetNbBlocs() { return pclEtat()->nGetNbBlocs(); }
int CEtatSource::nGetTypeBloc(int nBloc) {
  CBlocExe* pcl = pclEtat()->pclGetBloc(nBloc);
  // An index for which the report gives no block answers 0, or null in pclGetChamp, instead of
  // failing.
  return pcl != nullptr ? pcl->nGetTypeElementCode() : 0;
}
int CEtatSource::nGetNbChamps(int nBloc) {
  CBlocExe* pcl = pclEtat()->pclGetBloc(nBloc);
  return pcl != nullptr ? pcl->nGetNbChamps() : 0;
}
CChampExe* CEtatSource::pclGetChamp(int nBloc, int nChamp) {
  CBlocExe* pcl = pclEtat()->pclGetBloc(nBloc);
  return pcl != nullptr ? pcl->pclGetChamp(nChamp) : nullptr;
}
const WCHAR* CEtatSource::pszGetNomChamp(CChampExe* pclChamp) { return pclChamp->sGetNom().pszGetTexte(); }
// Points at the field's live value, not at a copy: a later SetValeurChamp can change what it
// shows.
const CAny* CEtatSource::pclGetValeurChamp(CChampExe* pclChamp) { return &pclChamp->m_clValeur; }
// A field whose calculation runs over another field names that field, which is no item: the
// calculation takes the field's printed values, the source gives it nothing.
const WCHAR* CEtatSource::pszGetRubriqueChamp(CChampExe* pclChamp) {
  if (pclChamp->sGetLiaison().bEstVide() || pclChamp->bSansLiaisonSource()) return nullptr;
  return pclChamp->sGetLiaison().pGetBuffer();
}
int CEtatSource::nGetTypeElementChamp(CChampExe* pclChamp) { return pclChamp->nGetTypeElementCode(); }
// through the field's own setter: a barcode prepares its symbol, a text or image field its content
void CEtatSource::SetValeurChamp(CChampExe* pclChamp, const CAny& clValeur) { pclChamp->SetValeur(clValeur, 0); }

bool CEtatSource::bChampHierarchique(CChampExe* pclChamp) { return pclChamp->m_bRubriqueHierarchique != 0; }

CXError* CEtatSource::pclGetErreur() { return m_pclImprimeur->pclErreurCourante(); }
IVM* CEtatSource::pclGetVM() { return pclEtat()->pclGetVM(); }
IVM* CEtatSource::pclGetContexteAppel() {
  // This is the context of the code that asked for the print, distinct from pclGetVM(), which is
  // the report's own.
  IComposanteImpression* pcl = m_pclImprimeur->pclGetComposante();
  return pcl != nullptr ? pcl->pclGetContexteAppel() : nullptr;
}
void CEtatSource::AcquiertObjGate() {
  // Does nothing without a component, and so does LibereObjGate, so the two calls can be paired
  // without testing for one.
  if (IComposanteImpression* pcl = m_pclImprimeur->pclGetComposante(); pcl != nullptr) pcl->AcquiertObjGate();
}
void CEtatSource::LibereObjGate() {
  if (IComposanteImpression* pcl = m_pclImprimeur->pclGetComposante(); pcl != nullptr) pcl->LibereObjGate();
}
void CEtatSource::SignaleLectureControle(bool bDebut) {
  CBigImpression* pclDriver = m_pclImprimeur->pclGetDriver();
  IVM* pclVM = pclGetContexteAppel();
  // The host is told only while the driver counts at least one cut in its statistics: 1 when the
  // reading begins, 0 when it ends.
  if (pclDriver != nullptr && pclVM != nullptr && pclDriver->nGetStatistiquesCoupees() > 0) pclVM->nService122(bDebut ? 1 : 0);
}
int CEtatSource::nGetContexteAppel() { return static_cast<int>(m_pclImprimeur->nGetContexteAppelant()); }
// The report's address serves as identity: it differs between reports alive at the same time, but
// can be reused once a report is gone.
uintptr_t CEtatSource::nGetIdentiteProprietaire(CXError* /*pclErreur*/) { return reinterpret_cast<uintptr_t>(pclEtat()); }
bool CEtatSource::bImpressionAnnulee() {
  CBigImpression* pcl = m_pclImprimeur->pclGetDriver();
  // No driver counts as cancelled, so a reading loop ends instead of going on for a print that has
  // nowhere to go.
  return pcl == nullptr || pcl->bEstAnnule();
}
void CEtatSource::ArreteImpression() {
  // Only marks the stop; CImprimeEtat::bTraiteArret later turns the mark into a cancellation,
  // whereas AnnuleImpression cancels at once.
  if (m_pclImprimeur->pclGetDriver() != nullptr) m_pclImprimeur->pclGetDriver()->SetArrete(TRUE);
}
void CEtatSource::TermineImpression() {
  if (m_pclImprimeur->pclGetDriver() != nullptr) m_pclImprimeur->pclGetDriver()->TermineSurEchec();
}
void CEtatSource::AnnuleImpression() {
  if (m_pclImprimeur->pclGetDriver() != nullptr) m_pclImprimeur->pclGetDriver()->Annule(1);
}
void CEtatSource::AjouteEnregistrementLu() { m_pclImprimeur->AjouteEnregistrementLu(); }
void CEtatSource::RazEnregistrementsLus() { m_pclImprimeur->RazEnregistrementsLus(); }
