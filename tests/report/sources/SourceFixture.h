// What the data-source tests run against: a real SQLite database made in a temporary folder, the
// stand-in host's database layer over it, and a report described by a small fake of IEtatSource
// whose processes are C++ functions.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/ITableHote.h"
#include "platform/vm/api/IValeurLangage.h"
#include "platform/vm/lib/database/CRQContexteSQLite.h"
#include "report/model/report/CRubTri.h"
#include "report/sources/framework/IEtatSource.h"
#include "report/sources/framework/ISourceEtat.h"
#include "tests/support/ValeursEssai.h"

namespace kltest {

// A field of the fake report: its name, bound item and value.
struct STChampTest {
  std::u16string sNom;
  std::u16string sRubrique;  // empty: bound to no item
  bool bGarde = false;       // kept with positions
  int nType = 1;
  CAny clValeur;
};

class CEtatTest final : public IEtatSource {
 public:
  CEtatTest() = default;
  ~CEtatTest();

  // --- what the test sets ----------------------------------------------------------------------------
  std::u16string sNom = u"ETAT";
  int nTypeEtat = 1;
  int nTypeSource = 5;
  std::u16string sFichier;
  std::u16string sCle;
  CAny clValeurSource;
  bool bBorneDebut = false, bBorneFin = false;
  CAny clBorneDebut, clBorneFin;
  // The filter process: null means the report has none. Its answer: a value (empty: no value).
  std::function<CAny(ISourceEtat&)> pfnFiltre;
  std::function<CAny(ISourceEtat&)> pfnLecture;
  bool bEchecTraitement = false;  // processes cannot run
  // Computed sort items by their name: the value of the current record.
  std::map<std::u16string, std::function<CAny(ISourceEtat&)>> mapProcedures;
  std::vector<std::vector<STChampTest>> aBlocs;  // fields by block
  // Report fields by block, when the source works on the fields themselves (not held; they stand
  // for aBlocs, whose per-field answers then do not apply).
  std::vector<std::vector<CChampExe*>> aChampsReels;
  std::vector<int> aTypesBlocs;
  uintptr_t nProprietaire = 0;
  ISourceEtat* pclSource = nullptr;  // the source the processes read (not held)
  std::string sDescriptionRequete;   // the report's own query (empty: none)
  std::u16string sCheminRequete;
  int nNbParametresRequete = 0;
  bool bTexteAuto = false;
  std::u16string sSeparateur;
  // The language values the report's code names (not held: the test keeps them alive).
  std::map<std::u16string, IValeurLangage*> mapValeurs;
  std::map<std::u16string, ITableHote*> mapTables;  // the window's table controls (not held)
  // The tables the call context gives, and the window's objects by the report's VM and by the
  // call context (not held).
  std::map<std::u16string, ITableHote*> mapTablesAppel;
  std::map<std::u16string, IObjetFenetreHote*> mapObjetsVM, mapObjetsAppel;
  std::vector<bool> tabLecturesControle;  // what each table read told (true before, false after)
  std::map<std::u16string, IControleAgendaHote*> mapControlesAgenda;  // its agenda controls (not held)
  bool bSelection = false, bHierarchique = false;
  IInfoDataAgenda* pclInfoDataAgenda = nullptr;  // an agenda field's data (not held)
  bool bBornesCle = true;

  // --- what the test reads -----------------------------------------------------------------------
  _CXErrorModule9 clErreur;
  int nLus = 0, nLusMax = 0, nRaz = 0;
  bool bArrete = false, bTermine = false, bAnnule = false;
  int nProceduresVivantes = 0;
  std::u16string sNomSourceEcrit;  // what a source wrote back as the report's source name

  void AjouteTri(const char16_t* pszNom, bool bCroissant = true, const char16_t* pszLie = u"");

  // --- IEtatSource -----------------------------------------------------------------------------------
  const WCHAR* pszGetNom() override { return sNom.c_str(); }
  int nGetTypeEtat() override { return nTypeEtat; }
  int nGetTypeSource() override { return nTypeSource; }
  uint32_t nGetVersionDefinition() override { return 86; }
  const WCHAR* pszGetFichier() override { return sFichier.c_str(); }
  const WCHAR* pszGetRubriqueParcours() override { return sCle.c_str(); }
  const CAny* pclGetValeurSource() override { return &clValeurSource; }
  const CAny* pclGetBorne(bool bFin) override;
  void SetBorneFin(const CAny& clValeur) override { clBorneFin = clValeur; }
  bool bBornesSurCle() override { return bBornesCle; }
  IInfoDataAgenda* pclGetInfoDataAgenda() override;
  bool bATraitementFiltre() override { return static_cast<bool>(pfnFiltre); }
  bool bATraitementLecture() override { return static_cast<bool>(pfnLecture); }
  bool bImagesEnBinaire() override { return true; }
  bool bTexteAutoDecrit() override { return bTexteAuto; }
  bool bLignesSelectionnees() override { return bSelection; }
  const void* pGetDescriptionRequete(uint32_t* pnOctets) override {
    *pnOctets = uint32_t(sDescriptionRequete.size());
    return sDescriptionRequete.empty() ? nullptr : sDescriptionRequete.data();
  }
  const WCHAR* pszGetCheminRequete() override { return sCheminRequete.c_str(); }
  int nGetNbParametresRequete() override { return nNbParametresRequete; }
  void SetNomSourceEtat(const WCHAR* pszNom) override { sNomSourceEcrit = pszNom != nullptr ? pszNom : u""; }
  void ActiveOptionProjet() override { bOptionProjetActivee = true; }
  bool bOptionProjetActivee = false;
  // The execution objects the sources asked for: how many were made, how many are still held.
  struct CExecutionEssai final : IAddRefRelease {
    explicit CExecutionEssai(int& nVivants) : m_nVivants(nVivants) { ++m_nVivants; }
    uint32_t AddRef() override { return ++m_nCompte; }
    uint32_t Release() override {
      if (--m_nCompte != 0) return m_nCompte;
      --m_nVivants;
      delete this;
      return 0;
    }
    int& m_nVivants;
    uint32_t m_nCompte = 1;
  };
  IAddRefRelease* pclCreeExecution() override {
    ++nExecutions;
    return pclDerniereExecution = new CExecutionEssai(nExecutionsVivantes);
  }
  int nExecutions = 0, nExecutionsVivantes = 0;
  IAddRefRelease* pclDerniereExecution = nullptr;  // compared, never reached: it may be gone
  const WCHAR* pszGetSeparateur() override { return sSeparateur.c_str(); }
  int nGetNbTris() override { return int(aTris.size()); }
  CRubTri* pclGetTri(int i) override { return i >= 0 && size_t(i) < aTris.size() ? aTris[size_t(i)].get() : nullptr; }
  void SupprimeTri(int i) override { aTris.erase(aTris.begin() + i); }
  void* pclCreeProcedureTri(CRubTri* pclTri, int nNumero) override;
  BOOL bEvalueProcedure(void* pclProcedure, CAny* pclResultat) override;
  void LibereProcedure(void* pclProcedure) override;
  BOOL bExecuteFiltre(CObjetAPCodeETA*, CAny* pclResultat) override;
  BOOL bExecuteLecture(CAny* pclResultat) override;
  BOOL bEvalueNom(const WCHAR*, CAny*) override { return FALSE; }
  int nGetNbBlocs() override { return int(aChampsReels.empty() ? aBlocs.size() : aChampsReels.size()); }
  int nGetTypeBloc(int b) override { return size_t(b) < aTypesBlocs.size() ? aTypesBlocs[size_t(b)] : 4; }
  int nGetNbChamps(int b) override {
    return int(aChampsReels.empty() ? aBlocs[size_t(b)].size() : aChampsReels[size_t(b)].size());
  }
  CChampExe* pclGetChamp(int b, int c) override {
    if (!aChampsReels.empty()) return aChampsReels[size_t(b)][size_t(c)];
    return reinterpret_cast<CChampExe*>(&aBlocs[size_t(b)][size_t(c)]);
  }
  const WCHAR* pszGetNomChamp(CChampExe* pcl) override { return pstChamp(pcl)->sNom.c_str(); }
  bool bGardeAvecPosition(CChampExe* pcl) override { return pstChamp(pcl)->bGarde; }
  const CAny* pclGetValeurChamp(CChampExe* pcl) override { return &pstChamp(pcl)->clValeur; }
  const WCHAR* pszGetRubriqueChamp(CChampExe* pcl) override {
    return pstChamp(pcl)->sRubrique.empty() ? nullptr : pstChamp(pcl)->sRubrique.c_str();
  }
  bool bValeurBrute(CChampExe*) override { return false; }
  int nGetTypeElementChamp(CChampExe* pcl) override { return pstChamp(pcl)->nType; }
  void SetValeurChamp(CChampExe* pcl, const CAny& clValeur) override { pstChamp(pcl)->clValeur = clValeur; }
  CXError* pclGetErreur() override { return &clErreur; }
  IVM* pclGetVM() override { return nullptr; }
  IValeurLangage* pclGetValeurLangage(const WCHAR* pszNom) override;
  ITableHote* pclGetTable(const WCHAR* pszNom) override;
  ITableHote* pclGetTableAppel(const WCHAR* pszNom) override;
  IObjetFenetreHote* pclGetObjetFenetre(const WCHAR* pszNom, bool bContexteAppel) override;
  void SignaleLectureControle(bool bDebut) override { tabLecturesControle.push_back(bDebut); }
  IControleAgendaHote* pclGetControleAgenda(const WCHAR* pszNom) override;
  bool bParcoursHierarchique() override { return bHierarchique; }
  int nGetContexteAppel() override { return 7; }
  uintptr_t nGetIdentiteProprietaire(CXError*) override { return nProprietaire; }
  bool bImpressionAnnulee() override { return bAnnule; }
  void ArreteImpression() override { bArrete = true; }
  void TermineImpression() override { bTermine = true; }
  void AnnuleImpression() override { bAnnule = true; }
  void AjouteEnregistrementLu() override { nLusMax = std::max(nLusMax, ++nLus); }
  void RazEnregistrementsLus() override {
    nLus = 0;
    ++nRaz;
  }

 private:
  static STChampTest* pstChamp(CChampExe* pcl) { return reinterpret_cast<STChampTest*>(pcl); }
  std::vector<std::unique_ptr<CRubTri>> aTris;
};

// A temporary folder with a database file; the host's allocator, locale and value entry points.
class CBaseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs SQL on the database file (statements separated by ";"); fails the test on an error.
  void Execute(const std::string& sSQL);
  // The layer's context over the file (one reference, released by TearDown).
  IRQContexte* pclContexte();
  // A source made by the factory for the fake report (with the query parameters given).
  ISourceEtat* pclSource(const CAny* pclParametres = nullptr);

  std::filesystem::path m_sDossier;
  std::string m_sBase;
  CEtatTest m_clEtat;
  klvm::CRQContexteSQLite* m_pclContexte = nullptr;
  ISourceEtat* m_pclSource = nullptr;
};

// The helpers of the tests.
std::u16string sTexte(CAny& cl);
int nEntier(CAny& cl);
// Reads an item of the current record through slot 10.
CAny clLit(ISourceEtat& clSource, const char16_t* pszNom, uint32_t nOptions = 0);
// Every record from the first one on, as the item's texts.
std::vector<std::u16string> aLitTout(ISourceEtat& clSource, const char16_t* pszRubrique);

}  // namespace kltest
