// What a data source reads of the report it serves and of the run that prints it, answered
// from the run-time report and its printer. The printer owns it; it lives as long as the source.
#pragma once
#include "report/sources/framework/IEtatSource.h"

class CEtatExe;
class CImprimeEtat;

// Created by the printer before the data source and deleted after the source is released, because
// the source may ask questions from its creation until its closing.
class CEtatSource final : public IEtatSource {
 public:
  // Only stores the pointer, which is why the printer can pass itself while it is still being
  // constructed.
  explicit CEtatSource(CImprimeEtat* pclImprimeur) : m_pclImprimeur(pclImprimeur) {}

  const WCHAR* pszGetNom() override;
  int nGetTypeEtat() override;
  int nGetTypeSource() override;
  uint32_t nGetVersionDefinition() override;
  const WCHAR* pszGetFichier() override;
  const WCHAR* pszGetRubriqueParcours() override;
  const CAny* pclGetValeurSource() override;
  void SetBorneFin(const CAny& clValeur) override;
  bool bBornesSurCle() override;
  // The caller owns one reference on the result and must release it.
  IInfoDataAgenda* pclGetInfoDataAgenda() override;
  // Null when the report has no bound on the side asked for.
  const CAny* pclGetBorne(bool bFin) override;
  bool bATraitementFiltre() override;
  bool bATraitementLecture() override;
  // A fixed answer that does not depend on the report, like bGardeAvecPosition and bValeurBrute
  // below.
  bool bImagesEnBinaire() override { return false; }
  bool bTexteAutoDecrit() override;
  bool bLignesSelectionnees() override;
  bool bParcoursHierarchique() override;
  // The size pointer must be valid: it is written before the result is chosen.
  const void* pGetDescriptionRequete(uint32_t* pnOctets) override;
  const WCHAR* pszGetCheminRequete() override;
  int nGetNbParametresRequete() override;
  const CAny* pclGetParametreEtat(int i) override;
  void SetNomSourceEtat(const WCHAR* pszNom) override;
  void ActiveOptionProjet() override;
  IAddRefRelease* pclCreeExecution() override;
  const WCHAR* pszGetSeparateur() override;
  BOOL bDemandeFichier(const WCHAR* pszChemin, CSimpleBuffer* pclOctets, CTString* pclChemin) override;
  int nGetNbTris() override;
  CRubTri* pclGetTri(int i) override;
  void SupprimeTri(int i) override;
  // A computed sort item's procedure: loaded from the code the definition carries from version
  // 58 on, compiled from its expression before; a counted host object.
  void* pclCreeProcedureTri(CRubTri* pclTri, int nNumero) override;
  // Takes what pclCreeProcedureTri returned, unchanged.
  BOOL bEvalueProcedure(void* pclProcedure, CAny* pclResultat) override;
  // Gives back the one reference pclCreeProcedureTri handed out; call it once for each procedure.
  void LibereProcedure(void* pclProcedure) override;
  BOOL bExecuteFiltre(CObjetAPCodeETA* pclObjet, CAny* pclResultat) override;
  BOOL bExecuteLecture(CAny* pclResultat) override;
  BOOL bEvalueNom(const WCHAR* pszNom, CAny* pclResultat) override;
  IObjetAPCodeETA* pclGetInterfaceEtat() override;
  int nGetNbBlocs() override;
  int nGetTypeBloc(int nBloc) override;
  int nGetNbChamps(int nBloc) override;
  CChampExe* pclGetChamp(int nBloc, int nChamp) override;
  // The methods that take a field and read it use it without a null test, so pass one that
  // pclGetChamp really gave.
  const WCHAR* pszGetNomChamp(CChampExe* pclChamp) override;
  bool bGardeAvecPosition(CChampExe* /*pclChamp*/) override { return false; }
  const CAny* pclGetValeurChamp(CChampExe* pclChamp) override;
  const WCHAR* pszGetRubriqueChamp(CChampExe* pclChamp) override;
  bool bValeurBrute(CChampExe* /*pclChamp*/) override { return false; }
  int nGetTypeElementChamp(CChampExe* pclChamp) override;
  void SetValeurChamp(CChampExe* pclChamp, const CAny& clValeur) override;
  bool bChampHierarchique(CChampExe* pclChamp) override;
  CXError* pclGetErreur() override;
  IVM* pclGetVM() override;
  IVM* pclGetContexteAppel() override;
  void AcquiertObjGate() override;
  void LibereObjGate() override;
  void SignaleLectureControle(bool bDebut) override;
  int nGetContexteAppel() override;
  uintptr_t nGetIdentiteProprietaire(CXError* pclErreur) override;
  // Also true when the printer has no driver.
  bool bImpressionAnnulee() override;
  void ArreteImpression() override;
  void TermineImpression() override;
  void AnnuleImpression() override;
  void AjouteEnregistrementLu() override;
  void RazEnregistrementsLus() override;

 private:
  // Not tested for null by its callers: the printer must still hold its report whenever a source
  // asks something.
  CEtatExe* pclEtat() const;
  // Not counted; the printer owns this object and outlives it.
  CImprimeEtat* m_pclImprimeur;
};
