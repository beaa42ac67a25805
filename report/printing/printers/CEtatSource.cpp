#include "report/printing/printers/CEtatSource.h"

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/CRubTri.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/sources/framework/SRC.h"

CEtatExe* CEtatSource::pclEtat() const { return m_pclImprimeur->pclGetEtat(); }

const WCHAR* CEtatSource::pszGetNom() { return pclEtat()->sGetNom().pszGetTexte(); }
int CEtatSource::nGetTypeEtat() { return pclEtat()->nTypeEtat; }
int CEtatSource::nGetTypeSource() { return pclEtat()->nTypeSource; }
uint32_t CEtatSource::nGetVersionDefinition() { return pclEtat()->nVersion; }
const WCHAR* CEtatSource::pszGetFichier() { return pclEtat()->sNomSource.pGetBuffer(); }
const WCHAR* CEtatSource::pszGetRubriqueParcours() { return pclEtat()->sRubriqueParcours.pszGetTexte(); }
const CAny* CEtatSource::pclGetValeurSource() { return &pclEtat()->vValeurSource; }
const CAny* CEtatSource::pclGetBorne(bool bFin) {
  CEtatExe* pcl = pclEtat();
  if (bFin) return pcl->bBorneFin ? &pcl->vBorneFin : nullptr;
  return pcl->bBorneDebut ? &pcl->vBorneDebut : nullptr;
}
bool CEtatSource::bATraitementFiltre() { return pclEtat()->bTraitementFiltre; }
bool CEtatSource::bATraitementLecture() { return pclEtat()->bTraitementLecture; }
bool CEtatSource::bTexteAutoDecrit() { return (pclEtat()->nOptionFichierTexte & 1) != 0; }
bool CEtatSource::bLignesSelectionnees() { return pclEtat()->bLignesSelectionnees; }
int CEtatSource::nGetNbTris() { return pclEtat()->nGetNbTris(); }
CRubTri* CEtatSource::pclGetTri(int i) { return pclEtat()->pclGetTri(i); }
void CEtatSource::SupprimeTri(int i) { pclEtat()->SupprimeTri(i); }

// From this version on, a definition carries each computed sort item compiled.
constexpr uint32_t VERSION_TRI_COMPILE = 58;

void* CEtatSource::pclCreeProcedureTri(CRubTri* pclTri, int nNumero) {
  IVM* pclVM = pclGetVM();
  if (pclTri == nullptr || pclVM == nullptr) return nullptr;
  CTString sNom;
  sNom.Format(u"%s._SORTING_PROC_%d", pszGetNom(), nNumero);
  IAddRefRelease* pclProcedure = nullptr;
  if (nGetVersionDefinition() < VERSION_TRI_COMPILE) {
    SRC_bCompileExpressionTri(this, sNom.pszGetTexte(), pclTri->m_sNom.pGetBuffer(), TRUE, nNumero, &pclProcedure);
  } else if (!pclVM->bChargeProcedure(sNom.pszGetTexte(), pclTri->m_bufCode.pGetDonnees(),
                                      pclTri->m_bufCode.nGetTaille(), &pclProcedure, pclGetErreur())) {
    CObjetAPCodeETA::RecupereErreurCode(pclVM, pclGetErreur());
    if (pclProcedure != nullptr) pclProcedure->Release();
    pclProcedure = nullptr;
  }
  return pclProcedure;
}
BOOL CEtatSource::bEvalueProcedure(void* pclProcedure, CAny* pclResultat) {
  return SRC_bEvalueProcedure(this, static_cast<IAddRefRelease*>(pclProcedure), pclResultat);
}
void CEtatSource::LibereProcedure(void* pclProcedure) {
  if (pclProcedure != nullptr) static_cast<IAddRefRelease*>(pclProcedure)->Release();
}

BOOL CEtatSource::bExecuteFiltre(CObjetAPCodeETA* pclObjet, CAny* pclResultat) {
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
const CAny* CEtatSource::pclGetValeurChamp(CChampExe* pclChamp) { return &pclChamp->m_clValeur; }
const WCHAR* CEtatSource::pszGetRubriqueChamp(CChampExe* pclChamp) {
  return pclChamp->sGetLiaison().bEstVide() ? nullptr : pclChamp->sGetLiaison().pGetBuffer();
}
int CEtatSource::nGetTypeElementChamp(CChampExe* pclChamp) { return pclChamp->nGetTypeElementCode(); }
void CEtatSource::SetValeurChamp(CChampExe* pclChamp, const CAny& clValeur) { pclChamp->StockeValeur(clValeur); }

CXError* CEtatSource::pclGetErreur() { return m_pclImprimeur->pclErreurCourante(); }
IVM* CEtatSource::pclGetVM() { return pclEtat()->pclGetVM(); }
int CEtatSource::nGetContexteAppel() { return static_cast<int>(m_pclImprimeur->nGetContexteAppelant()); }
uintptr_t CEtatSource::nGetIdentiteProprietaire(CXError* /*pclErreur*/) { return reinterpret_cast<uintptr_t>(pclEtat()); }
bool CEtatSource::bImpressionAnnulee() {
  CBigImpression* pcl = m_pclImprimeur->pclGetDriver();
  return pcl == nullptr || pcl->bEstAnnule();
}
void CEtatSource::ArreteImpression() {
  if (m_pclImprimeur->pclGetDriver() != nullptr) m_pclImprimeur->pclGetDriver()->SetArrete(TRUE);
}
void CEtatSource::TermineImpression() {
  if (m_pclImprimeur->pclGetDriver() != nullptr) m_pclImprimeur->pclGetDriver()->nTermine();
}
void CEtatSource::AnnuleImpression() {
  if (m_pclImprimeur->pclGetDriver() != nullptr) m_pclImprimeur->pclGetDriver()->Annule(1);
}
void CEtatSource::AjouteEnregistrementLu() { m_pclImprimeur->AjouteEnregistrementLu(); }
void CEtatSource::RazEnregistrementsLus() { m_pclImprimeur->RazEnregistrementsLus(); }
