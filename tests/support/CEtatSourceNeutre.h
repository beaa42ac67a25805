// A report that names its data file and nothing more: no process, no block, no field, no sort
// item unless a derived one adds it. The harnesses that drive a data source without the test
// framework (fuzz targets, benchmarks) derive from it and give only what their run needs.
#pragma once
#include "foundation/errors/CXError.h"
#include "report/sources/framework/IEtatSource.h"

namespace kltest {

class CEtatSourceNeutre : public IEtatSource {
 public:
  CEtatSourceNeutre(const WCHAR* pszNom, int nTypeSource, const WCHAR* pszFichier)
      : m_pszNom(pszNom), m_nTypeSource(nTypeSource), m_pszFichier(pszFichier) {}

  const WCHAR* pszGetNom() override { return m_pszNom; }
  int nGetTypeEtat() override { return 1; }
  int nGetTypeSource() override { return m_nTypeSource; }
  uint32_t nGetVersionDefinition() override { return 86; }
  const WCHAR* pszGetFichier() override { return m_pszFichier; }
  const WCHAR* pszGetRubriqueParcours() override { return u""; }
  const CAny* pclGetValeurSource() override { return nullptr; }
  const CAny* pclGetBorne(bool) override { return nullptr; }
  bool bATraitementFiltre() override { return false; }
  bool bATraitementLecture() override { return false; }
  bool bImagesEnBinaire() override { return false; }
  bool bTexteAutoDecrit() override { return false; }
  bool bLignesSelectionnees() override { return false; }
  int nGetNbTris() override { return 0; }
  CRubTri* pclGetTri(int) override { return nullptr; }
  void SupprimeTri(int) override {}
  void* pclCreeProcedureTri(CRubTri*, int) override { return nullptr; }
  BOOL bEvalueProcedure(void*, CAny*) override { return FALSE; }
  void LibereProcedure(void*) override {}
  // with no process, every record is kept and the reading goes on
  BOOL bExecuteFiltre(CObjetAPCodeETA*, CAny*) override { return TRUE; }
  BOOL bExecuteLecture(CAny*) override { return TRUE; }
  BOOL bEvalueNom(const WCHAR*, CAny*) override { return FALSE; }
  int nGetNbBlocs() override { return 0; }
  int nGetTypeBloc(int) override { return 0; }
  int nGetNbChamps(int) override { return 0; }
  CChampExe* pclGetChamp(int, int) override { return nullptr; }
  const WCHAR* pszGetNomChamp(CChampExe*) override { return u""; }
  bool bGardeAvecPosition(CChampExe*) override { return false; }
  const CAny* pclGetValeurChamp(CChampExe*) override { return nullptr; }
  const WCHAR* pszGetRubriqueChamp(CChampExe*) override { return nullptr; }
  bool bValeurBrute(CChampExe*) override { return false; }
  int nGetTypeElementChamp(CChampExe*) override { return 0; }
  void SetValeurChamp(CChampExe*, const CAny&) override {}
  CXError* pclGetErreur() override { return &m_clErreur; }
  IVM* pclGetVM() override { return nullptr; }
  int nGetContexteAppel() override { return 0; }
  uintptr_t nGetIdentiteProprietaire(CXError*) override { return 0; }
  bool bImpressionAnnulee() override { return false; }
  void ArreteImpression() override {}
  void TermineImpression() override {}
  void AnnuleImpression() override {}
  void AjouteEnregistrementLu() override {}
  void RazEnregistrementsLus() override {}

 private:
  const WCHAR* m_pszNom;
  int m_nTypeSource;
  const WCHAR* m_pszFichier;
  _CXErrorModule9 m_clErreur;
};

}  // namespace kltest
