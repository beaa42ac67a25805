// What a data source uses of the report it reads and of the run that prints it: the report's
// source settings and sort items, its processes and fields, and the report component's error
// object, call and print driver. The report side implements it over the run-time report; the
// sources see nothing else of the layers above them.
#pragma once
#include <cstdint>

#include "platform/vm/api/IVM.h"
#include "platform/win/WinTypes.h"

class CAny;
class CChampExe;
class CSimpleBuffer;
class CTString;
class CObjetAPCodeETA;
class CRubTri;
class CXError;
class IAddRefRelease;
class IValeurLangage;
class ITableHote;
class IObjetFenetreHote;
class IInfoDataAgenda;
class IObjetAPCodeETA;
class IVM;

class IEtatSource {
 public:
  // --- the report's settings -----------------------------------------------------------------------
  virtual const WCHAR* pszGetNom() = 0;
  virtual int nGetTypeEtat() = 0;
  virtual int nGetTypeSource() = 0;
  virtual uint32_t nGetVersionDefinition() = 0;
  virtual const WCHAR* pszGetFichier() = 0;           // the data file name
  virtual const WCHAR* pszGetRubriqueParcours() = 0;  // the key item name
  // The source value (a view or memory-zone name).
  virtual const CAny* pclGetValeurSource() = 0;
  // A bound value when its switch is set, else null.
  virtual const CAny* pclGetBorne(bool bFin) = 0;
  // Whether the bounds are a range of the browse key; those of an agenda report are the period
  // the agenda source shows, and the records are not cut by them.
  virtual bool bBornesSurCle() { return true; }
  // Replaces the end bound's value (the agenda source moves it to the end of its day).
  virtual void SetBorneFin(const CAny& /*clValeur*/) {}
  virtual bool bATraitementFiltre() = 0;
  virtual bool bATraitementLecture() = 0;
  virtual bool bImagesEnBinaire() = 0;
  virtual bool bTexteAutoDecrit() = 0;
  virtual bool bLignesSelectionnees() = 0;
  // A query report: the query the report describes itself (its bytes; null when it has none),
  // the file of its query, and the number of parameters it was printed with.
  virtual const void* pGetDescriptionRequete(uint32_t* pnOctets) { return *pnOctets = 0, nullptr; }
  virtual const WCHAR* pszGetCheminRequete() { return u""; }
  virtual int nGetNbParametresRequete() { return 0; }
  // Parameter i (from 0) the print call gave the report, or null.
  virtual const CAny* pclGetParametreEtat(int /*i*/) { return nullptr; }
  // The report's source name becomes the name a source gives (a query's, a connection's).
  virtual void SetNomSourceEtat(const WCHAR* /*pszNom*/) {}
  // A source that asks for the project's mirrored layout turns the report's option on when the
  // report leaves it to the project.
  virtual void ActiveOptionProjet() {}
  // What the host runs a query's code with for this report (its VM's execution object for the
  // report's full name and code id), one reference for the caller; null when there is none.
  virtual IAddRefRelease* pclCreeExecution() { return nullptr; }
  // The field separator of a self-described text file.
  virtual const WCHAR* pszGetSeparateur() { return u""; }
  // Asks the host for a file the report reads: its bytes, or the path where it is; false when
  // the host gives neither.
  virtual BOOL bDemandeFichier(const WCHAR* /*pszChemin*/, CSimpleBuffer* /*pclOctets*/, CTString* /*pclChemin*/) {
    return FALSE;
  }
  // --- sort items ------------------------------------------------------------------------------------
  virtual int nGetNbTris() = 0;
  virtual CRubTri* pclGetTri(int i) = 0;
  virtual void SupprimeTri(int i) = 0;  // removes and destroys it
  // The compiled procedure of a computed sort item (numbered from 1), or null with the error.
  virtual void* pclCreeProcedureTri(CRubTri* pclTri, int nNumero) = 0;
  virtual BOOL bEvalueProcedure(void* pclProcedure, CAny* pclResultat) = 0;
  virtual void LibereProcedure(void* pclProcedure) = 0;

  // --- code ------------------------------------------------------------------------------------------
  // Runs the filter process of a report object (null: the report), or the report's read process;
  // pclResultat receives what it returns. FALSE when it could not run.
  virtual BOOL bExecuteFiltre(CObjetAPCodeETA* pclObjet, CAny* pclResultat) = 0;
  virtual BOOL bExecuteLecture(CAny* pclResultat) = 0;
  // A name of the report's code; FALSE when the VM does not answer.
  virtual BOOL bEvalueNom(const WCHAR* pszNom, CAny* pclResultat) = 0;

  // --- fields --------------------------------------------------------------------------------------------
  virtual int nGetNbBlocs() = 0;
  virtual int nGetTypeBloc(int nBloc) = 0;
  virtual int nGetNbChamps(int nBloc) = 0;
  virtual CChampExe* pclGetChamp(int nBloc, int nChamp) = 0;
  virtual const WCHAR* pszGetNomChamp(CChampExe* pclChamp) = 0;
  virtual bool bGardeAvecPosition(CChampExe* pclChamp) = 0;
  virtual const CAny* pclGetValeurChamp(CChampExe* pclChamp) = 0;
  // The item a field reads from the source, or null when it reads none (a calculation over
  // another field names that field, not an item).
  virtual const WCHAR* pszGetRubriqueChamp(CChampExe* pclChamp) = 0;
  virtual bool bValeurBrute(CChampExe* pclChamp) = 0;
  virtual int nGetTypeElementChamp(CChampExe* pclChamp) = 0;
  // The agenda data of the first agenda or planning field of the body block, with one
  // reference for the caller; null when the report has none.
  virtual IInfoDataAgenda* pclGetInfoDataAgenda() { return nullptr; }
  virtual void SetValeurChamp(CChampExe* pclChamp, const CAny& clValeur) = 0;
  // The field shows the label of the current level of a hierarchy (or a table's tree column).
  virtual bool bChampHierarchique(CChampExe* /*pclChamp*/) { return false; }

  // --- the run ---------------------------------------------------------------------------------------
  virtual CXError* pclGetErreur() = 0;  // the report component's error object
  virtual IVM* pclGetVM() = 0;          // the VM of the report's code
  // A language value of the report's code by name (one reference for the caller), or null.
  virtual IValeurLangage* pclGetValeurLangage(const WCHAR* pszNom) {
    IVM* pclVM = pclGetVM();
    return pclVM != nullptr ? pclVM->pclGetValeurLangage(pszNom) : nullptr;
  }
  // A table control by name (one reference for the caller), or null.
  virtual ITableHote* pclGetTable(const WCHAR* pszNom) {
    IVM* pclVM = pclGetVM();
    return pclVM != nullptr ? pclVM->pclGetTable(pszNom) : nullptr;
  }
  // The component's current call context, or null.
  virtual IVM* pclGetContexteAppel() { return nullptr; }
  // A table control by name as the call context gives it (one reference for the caller), or null.
  virtual ITableHote* pclGetTableAppel(const WCHAR* pszNom) {
    IVM* pclVM = pclGetContexteAppel();
    return pclVM != nullptr ? pclVM->pclGetTable(pszNom) : nullptr;
  }
  // Another object of the window by name, from the report's VM or from the call context (one
  // reference for the caller), or null.
  virtual IObjetFenetreHote* pclGetObjetFenetre(const WCHAR* pszNom, bool bContexteAppel) {
    IVM* pclVM = bContexteAppel ? pclGetContexteAppel() : pclGetVM();
    return pclVM != nullptr ? pclVM->pclGetObjetFenetre(pszNom) : nullptr;
  }
  // A hold on the host's object gateway for the report, and its release.
  virtual void AcquiertObjGate() {}
  virtual void LibereObjGate() {}
  // Around each read of a table control: the call context is told while the running print
  // counts no statistics.
  virtual void SignaleLectureControle(bool /*bDebut*/) {}
  // An agenda or planning control by name (one reference for the caller), or null.
  virtual IControleAgendaHote* pclGetControleAgenda(const WCHAR* pszNom) {
    IVM* pclVM = pclGetVM();
    return pclVM != nullptr ? pclVM->pclGetControleAgenda(pszNom) : nullptr;
  }
  // The report browses its table control's rows as a tree.
  virtual bool bParcoursHierarchique() { return false; }
  // The report's facade, the object the VM evaluates the report's code for: one reference for
  // the caller, or null.
  virtual IObjetAPCodeETA* pclGetInterfaceEtat() { return nullptr; }
  virtual int nGetContexteAppel() = 0;  // the id of the current host call
  // The owner of the report's memory zones (its identity word), 0 with the error when none.
  virtual uintptr_t nGetIdentiteProprietaire(CXError* pclErreur) = 0;
  virtual bool bImpressionAnnulee() = 0;
  virtual void ArreteImpression() = 0;   // sets the print driver's stopped flag
  // Ends the run a failing process stopped: no document when the failure left an error.
  virtual void TermineImpression() = 0;
  virtual void AnnuleImpression() = 0;   // cancels the print run with notice
  // The report printer's record counter.
  virtual void AjouteEnregistrementLu() = 0;
  virtual void RazEnregistrementsLus() = 0;

 protected:
  ~IEtatSource() = default;
};
