// What a data source uses of the report it reads and of the run that prints it: the report's
// source settings and sort items, its processes and fields, and the report component's error
// object, call and print driver. The report side implements it over the run-time report; the
// sources see nothing else of the layers above them.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class CChampExe;
class CObjetAPCodeETA;
class CRubTri;
class CXError;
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
  virtual bool bATraitementFiltre() = 0;
  virtual bool bATraitementLecture() = 0;
  virtual bool bImagesEnBinaire() = 0;
  virtual bool bTexteAutoDecrit() = 0;
  virtual bool bLignesSelectionnees() = 0;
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
  // The item a field is bound to, or null when it is bound to none.
  virtual const WCHAR* pszGetRubriqueChamp(CChampExe* pclChamp) = 0;
  virtual bool bValeurBrute(CChampExe* pclChamp) = 0;
  virtual int nGetTypeElementChamp(CChampExe* pclChamp) = 0;
  virtual void SetValeurChamp(CChampExe* pclChamp, const CAny& clValeur) = 0;

  // --- the run ---------------------------------------------------------------------------------------
  virtual CXError* pclGetErreur() = 0;  // the report component's error object
  virtual IVM* pclGetVM() = 0;          // the VM of the report's code
  // The report's facade, the object the VM evaluates the report's code for: one reference for
  // the caller, or null.
  virtual IObjetAPCodeETA* pclGetInterfaceEtat() { return nullptr; }
  virtual int nGetContexteAppel() = 0;  // the id of the current host call
  // The owner of the report's memory zones (its identity word), 0 with the error when none.
  virtual uintptr_t nGetIdentiteProprietaire(CXError* pclErreur) = 0;
  virtual bool bImpressionAnnulee() = 0;
  virtual void ArreteImpression() = 0;   // sets the print driver's stopped flag
  virtual void TermineImpression() = 0;  // ends the print run
  virtual void AnnuleImpression() = 0;   // cancels the print run with notice
  // The report printer's record counter.
  virtual void AjouteEnregistrementLu() = 0;
  virtual void RazEnregistrementsLus() = 0;

 protected:
  ~IEtatSource() = default;
};
