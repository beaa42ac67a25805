// The report printer over a scripted data source and a VM that records the processes it runs,
// printing through the real print job: the order of the source calls and processes, breaks,
// the record limit, cancel and stop, the factory and the name and fit rules.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <filesystem>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/values/CAny.h"
#include <functional>

#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/database/CRQContexteSQLite.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEnchainementEtat.h"
#include "report/printing/printers/CImprimeEtatAgenda.h"
#include "report/printing/printers/CImprimeEtatComposite.h"
#include "report/printing/printers/CParamRequeteSousEtat.h"
#include "foundation/errors/STModuleDef.h"
#include "report/printing/printers/CImprimeEtiquette.h"
#include "report/printing/printers/CImprimeFiche.h"
#include "report/printing/printers/CImprimeTableCroisee.h"
#include "report/printing/printers/CImprimeTableau.h"
#include "report/printing/printers/CImprimeTT.h"
#include "report/printing/printers/ETAT.h"
#include "report/printing/printers/CVisiteurLibereImpression.h"
#include "report/sources/framework/CSourcePosition.h"
#include "report/sources/framework/ISourceEtat.h"
#include "tests/report/printing/DriverFixture.h"
#include "tests/support/HostFixture.h"
#include "tests/support/CSourceEtatVide.h"
#include "tests/support/CVMNeutre.h"

namespace {

using Lignes = std::vector<std::string>;

std::string Texte(const WCHAR* p) {
  std::string s;
  for (; p != nullptr && *p != 0; ++p) s += static_cast<char>(*p);
  return s;
}

// Records of two key items "R1" and "R2"; each record may answer the filter its own way.
struct STEnregistrement {
  std::string r1, r2;
  int nFiltre = 1;
};

class CSourceEssai final : public CSourceEtatVide {
 public:
  CSourceEssai(Lignes* p, std::vector<STEnregistrement> tab) : m_pJournal(p), m_tab(std::move(tab)) {}
  uint32_t Release() override { return Note("Release"), 1; }
  CAny* pGetParametres() override { return m_tabParametres.empty() ? nullptr : m_tabParametres.data(); }
  int nGetNbParametres() override { return static_cast<int>(m_tabParametres.size()); }
  BOOL bLitPremier() override {
    Note("bLitPremier");
    m_i = 0;
    return !m_tab.empty();
  }
  BOOL bLitSuivant(uintptr_t n) override {
    Note("bLitSuivant " + std::to_string(n));
    // past the end the last record stays current
    if (m_i + 1 >= static_cast<int>(m_tab.size())) return FALSE;
    ++m_i;
    return TRUE;
  }
  BOOL bLitPrecedent() override {
    Note("bLitPrecedent");
    if (m_i >= 0) --m_i;
    return m_i >= 0;
  }
  void Ferme() override { Note("Ferme"); }
  void vFinImpression() override { Note("vFinImpression"); }
  BOOL bRemplitChamp(CChampExe*) override { return TRUE; }
  BOOL bLitRubriqueChaine(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t) override {
    if (m_i < 0 || m_i >= static_cast<int>(m_tab.size())) return FALSE;
    const std::string sNom = Texte(clNom.pGetBuffer());
    const std::string& s = sNom == "R1" ? m_tab[m_i].r1 : m_tab[m_i].r2;
    if (s.empty()) {
      pclValeur->SetNull(true);
      return TRUE;
    }
    std::u16string u(s.begin(), s.end());
    pclValeur->SetTexteWN(u.c_str());
    return TRUE;
  }
  BOOL bOuvre(uintptr_t, uintptr_t) override { return Note("bOuvre"), m_bOuvre; }
  void SetParametres(const CAny* pcl, int n) override {
    std::string s = "SetParametres";
    for (int i = 0; i < n; ++i) {
      int v = 0;
      pcl[i].nGetEntier(&v);
      s += " " + std::to_string(v);
    }
    Note(s);
  }
  int nExecuteFiltre(CObjetAPCodeETA*) override {
    Note("filtre " + std::to_string(m_i));
    return m_tab[m_i].nFiltre;
  }
  int bExecuteLecture() override { return Note("lecture " + std::to_string(m_i)), 1; }
  int nGetNbMaxEnregistrements() override { return Note("nGetNbMax"), m_nMax; }
  const WCHAR* pszGetNom() override { return u"essai"; }
  void Reinitialise(uintptr_t, uintptr_t) override { Note("Reinitialise"); }
  void MemorisePosition() override {
    Note("MemorisePosition " + std::to_string(m_i));
    m_clMemorisee.SetIndice(m_i);
  }
  ISourcePosition* pclGetPositionMemorisee() override { return &m_clMemorisee; }
  BOOL bRestaurePosition(ISourcePosition* pcl) override {
    auto* pclIndice = dynamic_cast<CSourcePositionIndice*>(pcl);
    if (pclIndice == nullptr) return FALSE;
    m_i = pclIndice->nGetIndice();
    return Note("bRestaurePosition " + std::to_string(m_i)), TRUE;
  }
  CSourcePositionIndice m_clMemorisee;

  std::string Courant() const {
    if (m_i < 0 || m_i >= static_cast<int>(m_tab.size())) return "-";
    return m_tab[m_i].r1 + m_tab[m_i].r2;
  }
  int Note(const std::string& s) {
    m_pJournal->push_back("src " + s);
    return 0;
  }

  Lignes* m_pJournal;
  std::vector<STEnregistrement> m_tab;
  int m_i = -1;
  BOOL m_bOuvre = TRUE;
  int m_nMax = 0;
  std::vector<CAny> m_tabParametres;  // the query parameters it holds
};

// Every object has code for every process; a test may make one fail or stop the run.
class CVMJournal final : public kltest::CVMNeutre {
 public:
  explicit CVMJournal(Lignes* p) : m_pJournal(p) {}
  BOOL bATraitement(uint64_t, uint32_t, void*) override { return TRUE; }
  void SetValeurRetour(void* p) override { m_pResultat = static_cast<CAny*>(p); }
  int nAttacheObjetLie(IAddRefRelease* pcl) override {
    m_pJournal->push_back(std::string("attache ") + (pcl == m_pclObjetAttendu ? "objet" : "autre"));
    return 7;
  }
  void RendObjetLie(IAddRefRelease* pcl) override {
    m_pJournal->push_back(std::string("rend ") + (pcl == m_pclObjetAttendu ? "objet" : "autre"));
  }
  void vDebutSuite() override { m_pJournal->push_back("suite"); }
  uint32_t nGetVersionInterface() override { return m_nVersion; }
  void SetContexteRQ(IRQContexte* pcl) override { m_tabContextesRQ.push_back(pcl); }
  uint32_t m_nVersion = 0;
  std::vector<IRQContexte*> m_tabContextesRQ;
  void FinInitialisations() override { m_pJournal->push_back("fin initialisations"); }
  BOOL bExecuteCode(uint64_t nId, uint32_t nTraitement, void*, void*, uintptr_t nArgument) override {
    if (nTraitement == 0x50011 && m_fnRupture && m_pResultat != nullptr) m_fnRupture(m_pResultat);
    if (nTraitement == 0x50000 && nArgument != 0) m_pJournal->push_back("argument " + std::to_string(nArgument));
    char sz[32];
    snprintf(sz, sizeof sz, "proc %x %u", nTraitement, static_cast<unsigned>(nId));
    m_pJournal->push_back(sz);
    if (m_fnApres) m_fnApres(nTraitement, nId);
    if (nTraitement == m_nEchec && nId == m_nIdEchec) return FALSE;
    if (nTraitement == m_nArret && nId == m_nIdArret && m_pDriver != nullptr && --m_nAvantArret == 0)
      m_pDriver->SetArrete(TRUE);
    return TRUE;
  }
  Lignes* m_pJournal;
  uint32_t m_nEchec = 0, m_nArret = 0;
  uint64_t m_nIdEchec = 0, m_nIdArret = 0;
  int m_nAvantArret = 1;
  CBigImpression* m_pDriver = nullptr;
  CAny* m_pResultat = nullptr;
  IAddRefRelease* m_pclObjetAttendu = nullptr;
  std::function<void(CAny*)> m_fnRupture;
  std::function<void(uint32_t, uint64_t)> m_fnApres;  // after each process (number, object id)
};

// Notes every block it generates with the record then current.
template <class Base>
class CImprimeurJournalT final : public Base {
 public:
  using Base::Base;
  IPrnElement* pclGenereBlocOuRemplacant(CBlocExe* pclBloc, CBlocExe** ppUtilise) override {
    IPrnElement* pcl = Base::pclGenereBlocOuRemplacant(pclBloc, ppUtilise);
    if (pcl != nullptr && m_pJournal != nullptr)
      m_pJournal->push_back("bloc " + std::to_string(pclBloc->nGetTypeElementCode()) + " " + m_pclSourceEssai->Courant());
    return pcl;
  }
  void EnvoieBlocsEnAttente(BOOL bAvecHaut) override {
    if (m_pJournal != nullptr) m_pJournal->push_back("attente");
    Base::EnvoieBlocsEnAttente(bAvecHaut);
  }
  Lignes* m_pJournal = nullptr;
  CSourceEssai* m_pclSourceEssai = nullptr;
};
using CImprimeurJournal = CImprimeEtat;

// Block ids: report 1, start 10, page top 20, body 40, header n 60+n, footer n 70+n, end 120,
// page foot 110.
class ImprimeEtatTest : public klessai::DriverFixture {
 protected:
  void SetUp() override {
    klessai::DriverFixture::SetUp();
    // break keys compare through the host's value arithmetic
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
    ETAT_pfnCreeImprimeEtat = &ImprimeEtatTest::Fabrique;
    s_pclTest = this;
    m_clVM.m_pDriver = m_pclDriver;
  }
  void TearDown() override {
    s_pclTest = nullptr;
    klessai::DriverFixture::TearDown();
  }
  // A report of 210 x 297 mm with a start, page top, body, end and page foot block of those
  // heights and nRuptures break levels on the items R1, R2.
  CEtatExe* Rapport(int nRuptures, double dCorps = 10.0) {
    CEtatExe* pcl = Etat(u"R");
    for (int i = 0; i < pcl->tabBlocs.nGetNombre(); ++i) pcl->tabBlocs[i]->Release();
    pcl->tabBlocs.Libere();
    pcl->SetIdCodeValeur(1);
    pcl->SetVM(&m_clVM);
    auto Bloc = [&](int nType, uint64_t nId, double h) {
      auto* pclBloc = new CBlocExe(pcl);
      pclBloc->SetTypeElementCode(static_cast<uint16_t>(nType));
      pclBloc->SetRect({0.0, h, 0.0, 190.0});
      pclBloc->SetIdCodeValeur(nId);
      pcl->tabBlocs.Ajoute(pclBloc);
      return pclBloc;
    };
    Bloc(1, 10, 5.0);
    Bloc(2, 20, 10.0);
    for (int i = 0; i < nRuptures; ++i) {
      std::u16string sNom = i == 0 ? u"R1" : u"R2";
      auto* pclRupture = new CRupture(CXYString<WCHAR>(sNom.c_str()), i);
      pclRupture->m_pclEntete = Bloc(6, 60 + i, 5.0);
      pcl->AjouteRupture(pclRupture);
    }
    Bloc(4, 40, dCorps);
    for (int i = nRuptures; i-- > 0;) pcl->pclGetRupture(i)->m_pclPied = Bloc(7, 70 + i, 5.0);
    Bloc(12, 120, 5.0);
    Bloc(11, 110, 10.0);
    return pcl;
  }
  CImprimeurJournal* Ajoute(CEtatExe* pclEtat, std::vector<STEnregistrement> tab) {
    m_pclSource = new CSourceEssai(&m_tab, std::move(tab));
    m_tabSources.emplace_back(m_pclSource);
    EXPECT_TRUE(m_pclDriver->AjouteEtat(pclEtat, nullptr, 0));
    return static_cast<CImprimeurJournal*>(m_pclDriver->pclGetImprimeur(m_pclDriver->nGetNbImprimeurs() - 1));
  }
  void Imprime(CImprimeurJournal* pcl) {
    m_pclDriver->bImprime(pcl, TRUE);
    m_pclJob->WaitWorkerIdle(0);
  }
  static CImprimeEtat* Fabrique(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                                IImpression* pclImpression, void* pclContexteRQ, const void*, int) {
    // a composite makes its parts' printers through this factory as it prints them
    if (pclEtat->nTypeEtat == eETAT_COMPOSITE)
      return ETAT_pclCreeImprimeEtat(pclDriver, pclComposante, pclEtat, pclImpression,
                                     static_cast<IRQContexte*>(pclContexteRQ), nullptr, 0);
    if (auto it = s_pclTest->m_tabSourcesParEtat.find(pclEtat); it != s_pclTest->m_tabSourcesParEtat.end())
      s_pclTest->m_pclSource = it->second;
    CImprimeEtat* pcl = nullptr;
    auto Cree = [&](auto* p) {
      p->m_pJournal = &s_pclTest->m_tab;
      p->m_pclSourceEssai = s_pclTest->m_pclSource;
      pcl = p;
    };
    if (pclEtat->nTypeEtat == 2)
      Cree(new CImprimeurJournalT<CImprimeTableau>(pclDriver, pclComposante, pclEtat, pclImpression, nullptr, nullptr));
    else
      Cree(new CImprimeurJournalT<CImprimeFiche>(pclDriver, pclComposante, pclEtat, pclImpression, nullptr, nullptr));
    pcl->RemplaceSource(s_pclTest->m_pclSource);
    if (s_pclTest->m_nMax != 0) pcl->SetNbEnregistrementsMax(s_pclTest->m_nMax);
    return pcl;
  }
  // The entries that start with one of the prefixes, in order.
  Lignes Filtre(std::initializer_list<const char*> tabPrefixes) const {
    Lignes tab;
    for (auto& s : m_tab)
      for (const char* p : tabPrefixes)
        if (s.rfind(p, 0) == 0) {
          tab.push_back(s);
          break;
        }
    return tab;
  }
  // The blocks printed, page tops and feet left out.
  Lignes Blocs() const {
    Lignes tab;
    for (auto& s : Filtre({"bloc"}))
      if (s.rfind("bloc 2 ", 0) != 0 && s.rfind("bloc 11 ", 0) != 0) tab.push_back(s);
    return tab;
  }

  Lignes m_tab;
  CVMJournal m_clVM{&m_tab};
  CSourceEssai* m_pclSource = nullptr;
  std::vector<std::unique_ptr<CSourceEssai>> m_tabSources;
  std::map<CEtatExe*, CSourceEssai*> m_tabSourcesParEtat;  // the source each report's printer reads
  int m_nMax = 0;
  static inline ImprimeEtatTest* s_pclTest = nullptr;
};

CAny Entier(int n) {
  CAny cl;
  cl.SetEntier(n);
  return cl;
}

std::vector<STEnregistrement> Trois() { return {{"a", "x"}, {"b", "x"}, {"c", "x"}}; }

TEST_F(ImprimeEtatTest, TheSourceIsCalledInTheRunOrderWithTheFilterAndReadProcessOfEachRecord) {
  auto tab = Trois();
  tab[1].nFiltre = 3;  // skipped
  Imprime(Ajoute(Rapport(0), tab));
  EXPECT_EQ(Filtre({"src"}), (Lignes{"src bOuvre", "src nGetNbMax", "src bLitPremier", "src filtre 0", "src lecture 0",
                                      "src bLitSuivant 1", "src filtre 1", "src bLitSuivant 1", "src filtre 2",
                                      "src lecture 2", "src bLitSuivant 1", "src vFinImpression", "src Ferme"}));
  EXPECT_EQ(Blocs(), (Lignes{"bloc 1 ax", "bloc 4 ax", "bloc 4 cx", "bloc 12 cx"}));
  EXPECT_TRUE(m_pclDriver->nGetNbImprimeursTermines() == 1);
}

TEST_F(ImprimeEtatTest, AReportWithClickableFieldsKeepsEachRecordsPositionAndReturnsToItAfterPrintingIt) {
  CEtatExe* pclEtat = Rapport(0);
  pclEtat->bChampCliquable = true;
  Imprime(Ajoute(pclEtat, Trois()));
  EXPECT_EQ(Filtre({"src MemorisePosition", "src bRestaurePosition", "src bLitSuivant"}),
            (Lignes{"src MemorisePosition 0", "src bRestaurePosition 0", "src bLitSuivant 1", "src MemorisePosition 1",
                    "src bRestaurePosition 1", "src bLitSuivant 1", "src MemorisePosition 2", "src bRestaurePosition 2",
                    "src bLitSuivant 1"}));
  // without such fields no position is kept
  m_tab.clear();
  Imprime(Ajoute(Rapport(0), Trois()));
  EXPECT_TRUE(Filtre({"src MemorisePosition", "src bRestaurePosition"}).empty());
}

TEST_F(ImprimeEtatTest, TheReportProcessesRunInTheirOrder) {
  Imprime(Ajoute(Rapport(0), {{"a", "x"}, {"b", "x"}}));
  // start, the initialisations of every block, then per block its before and after processes
  Lignes tab;
  for (auto& s : Filtre({"proc"}))
    if (s.rfind("proc 5000e", 0) == 0 || (s.find(" 20") == std::string::npos && s.find(" 110") == std::string::npos))
      tab.push_back(s);
  EXPECT_EQ(tab, (Lignes{"proc 50000 1", "proc 5000e 10", "proc 5000e 20", "proc 5000e 40", "proc 5000e 120",
                          "proc 5000e 110", "proc 5000c 10", "proc 5000d 10", "proc 5000c 40", "proc 5000d 40",
                          "proc 5000c 40", "proc 5000d 40", "proc 5000c 120", "proc 5000d 120", "proc 50002 1"}));
}

TEST_F(ImprimeEtatTest, TwoBreakLevelsPrintFootersInnerFirstWithThePreviousRecordThenHeadersOuterFirst) {
  Imprime(Ajoute(Rapport(2), {{"a", "x"}, {"a", "y"}, {"b", "y"}, {"b", "", 1}, {"b", "z"}}));
  EXPECT_EQ(Blocs(), (Lignes{
                         "bloc 1 ax", "bloc 6 ax", "bloc 6 ax", "bloc 4 ax",
                         // only the inner key changes
                         "bloc 7 ax", "bloc 6 ay", "bloc 4 ay",
                         // the outer key changes: both footers on the last record of the group
                         "bloc 7 ay", "bloc 7 ay", "bloc 6 by", "bloc 6 by", "bloc 4 by",
                         // an empty (NULL) key does not break
                         "bloc 4 b",
                         "bloc 7 b", "bloc 6 bz", "bloc 4 bz",
                         // the end of the records closes every level, innermost first
                         "bloc 7 bz", "bloc 7 bz", "bloc 12 bz"}));
  // the footer of the inner level is told apart from the outer one by its process
  Lignes tab;
  for (auto& s : Filtre({"proc 5000c 7"})) tab.push_back(s);
  EXPECT_EQ(tab, (Lignes{"proc 5000c 71", "proc 5000c 71", "proc 5000c 70", "proc 5000c 71", "proc 5000c 71",
                          "proc 5000c 70"}));
}

TEST_F(ImprimeEtatTest, ALevelWithoutItemBreaksByItsHeaderProcess) {
  // true on every record after the first; a number breaks when it changes
  for (bool bBooleen : {true, false}) {
    m_pclDriver->ReinitPourImpression(nullptr);
    m_tab.clear();
    CEtatExe* pclEtat = Rapport(1);
    pclEtat->pclGetRupture(0)->m_sNom = CXYString<WCHAR>(u"");
    int nAppel = 0;
    m_clVM.m_fnRupture = [&](CAny* p) {
      if (bBooleen) {
        p->SetEntier(1);
        ASSERT_LT(p->nConvertit(TYPE_BOOL, 0, 0), 100);
        ASSERT_EQ(p->nGetType(), TYPE_BOOL);
      } else {
        p->SetEntier(nAppel++ < 2 ? 7 : 8);
      }
    };
    Imprime(Ajoute(pclEtat, Trois()));
    const Lignes tabBooleen{"bloc 1 ax", "bloc 6 ax", "bloc 4 ax", "bloc 7 ax", "bloc 6 bx", "bloc 4 bx",
                            "bloc 7 bx", "bloc 6 cx", "bloc 4 cx", "bloc 7 cx", "bloc 12 cx"};
    const Lignes tabNombre{"bloc 1 ax", "bloc 6 ax", "bloc 4 ax", "bloc 4 bx", "bloc 7 bx",
                           "bloc 6 cx", "bloc 4 cx", "bloc 7 cx", "bloc 12 cx"};
    EXPECT_EQ(Blocs(), bBooleen ? tabBooleen : tabNombre) << bBooleen;
  }
  m_clVM.m_fnRupture = nullptr;
}

TEST_F(ImprimeEtatTest, TheRecordLimitStopsTheBodiesAndTheClosingBlocksFollow) {
  m_nMax = 3;
  std::vector<STEnregistrement> tab;
  for (int i = 0; i < 10; ++i) tab.push_back({std::string(1, static_cast<char>('a' + i)), "x"});
  CImprimeurJournal* pcl = Ajoute(Rapport(1), tab);
  Imprime(pcl);
  EXPECT_EQ(Blocs(), (Lignes{"bloc 1 ax", "bloc 6 ax", "bloc 4 ax", "bloc 7 ax", "bloc 6 bx", "bloc 4 bx",
                              "bloc 7 bx", "bloc 6 cx", "bloc 4 cx", "bloc 7 cx", "bloc 12 cx"}));
}

TEST_F(ImprimeEtatTest, AnEmptySourceOrAFilterThatStopsAtOncePrintsTheFrameOfTheReportOnly) {
  for (bool bArretFiltre : {false, true}) {
    m_pclDriver->ReinitPourImpression(nullptr);
    m_tab.clear();
    std::vector<STEnregistrement> tab;
    if (bArretFiltre) tab = {{"a", "x", 2}, {"b", "x"}};
    CImprimeurJournal* pcl = Ajoute(Rapport(1), tab);
    Imprime(pcl);
    Lignes b = Blocs();
    ASSERT_EQ(b.size(), 4u) << bArretFiltre;
    EXPECT_EQ(b[0].substr(0, 6), "bloc 1");
    EXPECT_EQ(b[1].substr(0, 6), "bloc 6");
    EXPECT_EQ(b[2].substr(0, 6), "bloc 7");
    EXPECT_EQ(b[3].substr(0, 7), "bloc 12");
    EXPECT_EQ(m_pclDriver->nGetEtat(), CBigImpression::ETAT_REPOS);
  }
}

TEST_F(ImprimeEtatTest, WithoutRecordsAndTheNoPrintOptionNothingPrintsAndTheRunIsCancelled) {
  CEtatExe* pclEtat = Rapport(1);
  pclEtat->bAnnuleSansDonnees = true;
  Imprime(Ajoute(pclEtat, {}));
  EXPECT_TRUE(Blocs().empty());
  EXPECT_TRUE(m_pclDriver->bEstAnnule() || m_pclDriver->nGetEtat() != 0);
  EXPECT_TRUE(Filtre({"proc 5000e"}).empty()) << "no initialisation without records";
}

// A failing process cancels the run, a stop asked by a process cancels it after that process:
// what was printed up to there stays, nothing after.
struct STCasArret {
  const char* sNom;
  uint32_t nTraitement;
  uint64_t nId;
  int nFois;  // which run of the process stops (0: it fails instead)
  Lignes tabBlocs;
  bool bSourceOuverte;
};

TEST_F(ImprimeEtatTest, CancelAndStopAtEachStepEndTheRunThere) {
  const STCasArret tabCas[] = {
      {"start fails", 0x50000, 1, 0, {}, false},
      {"start stops", 0x50000, 1, 1, {}, false},
      {"an initialisation fails", 0x5000e, 40, 0, {}, true},
      {"an initialisation stops", 0x5000e, 40, 1, {}, true},
      {"the start block fails", 0x5000c, 10, 0, {}, true},
      {"the first body stops", 0x5000d, 40, 1, {"bloc 1 ax", "bloc 4 ax"}, true},
      {"the second body stops", 0x5000d, 40, 2, {"bloc 1 ax", "bloc 4 ax", "bloc 4 bx"}, true},
      {"the second body fails", 0x5000c, 40, 0, {"bloc 1 ax"}, true},
  };
  for (const STCasArret& c : tabCas) {
    m_pclDriver->ReinitPourImpression(nullptr);
    m_tab.clear();
    m_clVM.m_nEchec = c.nFois == 0 ? c.nTraitement : 0;
    m_clVM.m_nIdEchec = c.nId;
    m_clVM.m_nArret = c.nFois != 0 ? c.nTraitement : 0;
    m_clVM.m_nIdArret = c.nId;
    m_clVM.m_nAvantArret = c.nFois;
    Imprime(Ajoute(Rapport(0), Trois()));
    EXPECT_EQ(Blocs(), c.tabBlocs) << c.sNom;
    EXPECT_EQ(Filtre({"src bOuvre"}).size(), c.bSourceOuverte ? 1u : 0u) << c.sNom;
    EXPECT_TRUE(Filtre({"bloc 12"}).empty()) << c.sNom << ": the closing blocks are not printed";
    EXPECT_FALSE(m_pclDriver->bEstArrete()) << c.sNom << ": the stop flag is handled";
    m_clVM.m_nEchec = m_clVM.m_nArret = 0;
  }
}

TEST_F(ImprimeEtatTest, ASourceThatDoesNotOpenRaisesItsErrorAndCancels) {
  CImprimeurJournal* pcl = Ajoute(Rapport(0), Trois());
  m_pclSource->m_bOuvre = FALSE;
  Imprime(pcl);
  EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), ERR_OUVERTURE_SOURCE);
  EXPECT_TRUE(Blocs().empty());
  EXPECT_TRUE(Filtre({"src bLitPremier"}).empty());
}

TEST_F(ImprimeEtatTest, APageTopTallerThanThePageBodyBeyondTheToleranceStopsTheRun) {
  CEtatExe* pclEtat = Rapport(0);
  CImprimeurJournal* pcl = Ajoute(pclEtat, Trois());
  m_pclDriver->SetHauteurPage(100.0);
  // page body: 100 - 10 (page foot)
  for (auto [h, bRefuse] : {std::pair{90.1, false}, std::pair{90.11, true}}) {
    pclEtat->pclGetBlocParType(2)->SetRect({0.0, h, 0.0, 190.0});
    m_pclDriver->SetArrete(FALSE);
    CBlocExe* pclBloc = nullptr;
    IPrnElement* pclElement = pcl->pclGenereBloc(2, &pclBloc);
    EXPECT_EQ(pclElement == nullptr, bRefuse) << h;
    EXPECT_EQ(m_pclDriver->bEstArrete() != 0, bRefuse) << h;
    if (pclElement != nullptr) pclElement->Release();
  }
  EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), ERR_HAUT_DE_PAGE_TROP_HAUT);
  m_pclDriver->SetArrete(FALSE);
}

TEST_F(ImprimeEtatTest, TheTablePrinterRepeatsItsHeaderBelowThePageTopOfTheNextPages) {
  for (uint32_t nOptions : {static_cast<uint32_t>(OPTION_TABLE_ENTETE_REPETE), 0u}) {
    SCOPED_TRACE(nOptions);
    TearDown();
    m_tabEtats.clear();  // released by the tear-down
    SetUp();
    m_tab.clear();
    CEtatExe* pclEtat = Rapport(1, 100.0);
    pclEtat->nTypeEtat = 2;
    pclEtat->nMotEtat6 = nOptions;
    pclEtat->pclGetRupture(0)->m_pclEntete->m_bEnTeteRepete = 1;
    std::vector<STEnregistrement> tab;
    for (int i = 0; i < 5; ++i) tab.push_back({"a", std::string(1, static_cast<char>('0' + i))});
    Imprime(Ajoute(pclEtat, tab));
    const size_t nPages = m_pclSortie->nCompte("bDebutPage");
    ASSERT_GE(nPages, 2u);
    if (nOptions == 0) {
      EXPECT_EQ(Filtre({"bloc 6"}).size(), 1u) << "without the table option the header prints where the group starts";
      continue;
    }
    // the header prints once where the group starts, then once more with each later page top
    EXPECT_EQ(Filtre({"bloc 6"}).size(), nPages);
    Lignes tabOrdre;
    for (auto& s : Filtre({"bloc 2", "bloc 6"})) tabOrdre.push_back(s.substr(0, 6));
    ASSERT_GE(tabOrdre.size(), 4u);
    EXPECT_EQ(tabOrdre[0], "bloc 2");
    EXPECT_EQ(tabOrdre[1], "bloc 6");
    for (size_t i = 2; i + 1 < tabOrdre.size(); i += 2) {
      EXPECT_EQ(tabOrdre[i], "bloc 2") << i;
      EXPECT_EQ(tabOrdre[i + 1], "bloc 6") << i << ": the kept header follows each later page top";
    }
  }
}

namespace {
CRectBloc RectDe(IPrnElement* pcl) {
  CRectBloc r;
  pcl->GetRect(&r);
  return r;
}
}  // namespace

// A page top made while a row goes on over the page comes back as one block, "fusion": a frame
// of the page top at the origin with its children, then a frame of the kept header below it
// (the header's own children would move down by the page top's height); every sort key one
// higher. Without a kept header the page top comes back itself.
TEST_F(ImprimeEtatTest, ThePageTopOfARowCarriedOverIsMergedWithTheKeptHeaderBelowIt) {
  for (const bool bEnTete : {true, false}) {
    SCOPED_TRACE(bEnTete);
    CEtatExe* pclEtat = Rapport(1);
    pclEtat->nTypeEtat = 2;
    pclEtat->pclGetRupture(0)->m_pclEntete->m_bEnTeteRepete = bEnTete ? 1 : 0;
    auto* pcl = dynamic_cast<CImprimeTableau*>(Ajoute(pclEtat, Trois()));
    ASSERT_NE(pcl, nullptr);
    CPrnBlocDeriv* pclHaut = CPrnBlocDeriv::pclCree(u"PageTop", nullptr);
    const CRectBloc rHaut{3.0, 13.0, 0.0, 190.0}, rEnfant{2.0, 6.0, 10.0, 50.0};
    pclHaut->SetRect(&rHaut);
    pclHaut->SetType(eBLOC_HAUTDEPAGE);
    pclHaut->SetCleTri(7);
    auto* pclEnfant = new CPrnChampDeriv(nullptr, u"Title");
    pclEnfant->SetRect(&rEnfant);
    pclEnfant->SetCleTri(4);
    pclHaut->AjouteElement(pclEnfant);
    IPrnElement* pclFusion = pcl->pclFinaliseBlocGenere(pclHaut);
    ASSERT_NE(pclFusion, nullptr);
    if (!bEnTete) {
      EXPECT_EQ(pclFusion, pclHaut);
      EXPECT_EQ(pclFusion->Release(), 1u) << "one more reference for the caller";
      EXPECT_EQ(pclHaut->Release(), 0u);
      continue;
    }
    EXPECT_TRUE(pclFusion->pclGetComplement()->sGetNom().bEgalSansCasse(u"fusion"));
    EXPECT_EQ(pclFusion->nGetType(), eBLOC_HAUTDEPAGE);
    // the header (5 mm, at 0) and the page top (10 mm) one above the other
    const CRectBloc r = RectDe(pclFusion);
    EXPECT_EQ((std::vector<double>{r.dHaut, r.dBas, r.dGauche, r.dDroite}), (std::vector<double>{0, 15, 0, 190}));
    CTabPrnElements* ptab = pclFusion->pclGetListeElementsSiExiste();
    ASSERT_NE(ptab, nullptr);
    ASSERT_EQ(ptab->nGetNombre(), 3);
    struct STAttendu {
      CRectBloc r;
      int nCle;
    } tabAttendus[] = {{{0, 10, 0, 190}, 8}, {rEnfant, 5}, {{10, 15, 0, 190}, 1}};
    for (int i = 0; i < 3; ++i) {
      const CRectBloc ri = RectDe((*ptab)[i]);
      const CRectBloc& ra = tabAttendus[i].r;
      EXPECT_EQ((std::vector<double>{ri.dHaut, ri.dBas, ri.dGauche, ri.dDroite}),
                (std::vector<double>{ra.dHaut, ra.dBas, ra.dGauche, ra.dDroite}))
          << i;
      EXPECT_EQ((*ptab)[i]->nGetCleTri(), tabAttendus[i].nCle) << i;
    }
    EXPECT_EQ((*ptab)[1], pclEnfant) << "the page top's children themselves";
    pclHaut->Release();
    EXPECT_EQ(pclFusion->Release(), 0u);
  }
}

// While no page-foot height is reserved (the driver's switch, set at construction) and no other
// block is kept, a page top that repeats on each page becomes the kept header and prints as a
// block of the page; without the repeat option nothing prints. With a height reserved, the page
// top goes to the driver as for any report.
TEST_F(ImprimeEtatTest, APageTopThatRepeatsBecomesTheKeptHeaderWhileNoPageFootIsReserved) {
  struct STCas {
    BOOL bInterrupteur;
    uint32_t bRepete;
    bool bGarde;      // the page top is kept afterwards
    size_t nGeneres;  // page tops generated by the printer
  };
  for (const STCas& c : {STCas{1, 1, true, 1}, STCas{1, 0, false, 0}, STCas{0, 1, false, 1}}) {
    SCOPED_TRACE(std::to_string(c.bInterrupteur) + " " + std::to_string(c.bRepete));
    m_tab.clear();
    CEtatExe* pclEtat = Rapport(0);
    pclEtat->nTypeEtat = 2;
    CBlocExe* pclHaut = pclEtat->pclGetBlocParType(eBLOC_HAUTDEPAGE);
    pclHaut->m_bEnTeteRepete = c.bRepete;
    auto* pcl = dynamic_cast<CImprimeTableau*>(Ajoute(pclEtat, Trois()));
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->pclGetBlocEnTeteRepete(), nullptr) << "a page top is not kept at construction";
    m_pclDriver->SetReserveBasInterrupteur(c.bInterrupteur);
    pcl->ImprimeHautDePage(0);
    EXPECT_EQ(pcl->pclGetBlocEnTeteRepete() == pclHaut, c.bGarde);
    EXPECT_EQ(Filtre({"bloc 2"}).size(), c.nGeneres);
    m_pclDriver->SetReserveBasInterrupteur(1);
    m_pclDriver->VideElementsEnAttente();
  }
}

// The kept header waits at the foot of a page with no room for the row that follows it: the
// header leaves the page (the row before it goes with the old page) and waits for the next one.
// A row that fits, or a table without the option, moves nothing. The header is found by its
// block's name, case ignored.
TEST_F(ImprimeEtatTest, ARowThatDoesNotFitBelowItsHeaderTakesTheHeaderToTheNextPage) {
  struct STCas {
    uint32_t nOptions;
    double dRestante;
    bool bDeplace;
  };
  for (const STCas& c : {STCas{OPTION_TABLE_GARDE_AVEC_ENTETE, 3.0, true},
                         STCas{OPTION_TABLE_GARDE_AVEC_ENTETE, 6.0, false}, STCas{0, 3.0, false}}) {
    SCOPED_TRACE(std::to_string(c.nOptions) + " " + std::to_string(c.dRestante));
    CEtatExe* pclEtat = Rapport(1);
    pclEtat->nTypeEtat = 2;
    pclEtat->nMotEtat6 = c.nOptions;
    CBlocExe* pclEnTete = pclEtat->pclGetRupture(0)->m_pclEntete;
    pclEnTete->m_bEnTeteRepete = 1;
    pclEnTete->SetNom(u"Head");
    auto* pcl = dynamic_cast<CImprimeTableau*>(Ajoute(pclEtat, Trois()));
    ASSERT_NE(pcl, nullptr);
    auto Element = [](const char16_t* pszNom, int nType) {
      CPrnBlocDeriv* pclBloc = CPrnBlocDeriv::pclCree(pszNom, nullptr);
      const CRectBloc r{0.0, 5.0, 0.0, 190.0};
      pclBloc->SetRect(&r);
      pclBloc->SetType(nType);
      pclBloc->pclGetComplement()->m_nDrapeaux |= 1u;  // the row's wish to stay with its header
      return pclBloc;
    };
    IPrnElement* pclAvant = Element(u"Body", eBLOC_CORPS);
    IPrnElement* pclTete = Element(u"HEAD", eBLOC_HAUTRUPTURE);
    IPrnElement* pclLigne = Element(u"Body", eBLOC_CORPS);
    m_pclDriver->VideElementsEnAttente();
    m_pclDriver->AjouteElementEnAttente(pclAvant);
    m_pclDriver->AjouteElementEnAttente(pclTete);
    m_pclDriver->SetHauteurRestante(c.dRestante);
    EXPECT_EQ(pcl->bGardeAvecEnTete(pclLigne) != 0, c.bDeplace);
    const int n = m_pclDriver->nGetNbElementsEnAttente();
    ASSERT_GE(n, 1);
    IPrnElement* pclDernier = m_pclDriver->pclGetElement(n - 1);
    EXPECT_EQ(pclDernier, pclTete) << "the header still waits last";
    pclDernier->Release();
    bool bAvantEnAttente = false;
    for (int i = 0; i < n; ++i) {
      IPrnElement* pclI = m_pclDriver->pclGetElement(i);
      bAvantEnAttente |= pclI == pclAvant;
      pclI->Release();
    }
    EXPECT_EQ(bAvantEnAttente, !c.bDeplace) << "the row before the header went with the old page";
    if (!c.bDeplace) EXPECT_EQ(m_pclDriver->dGetHauteurRestante(), c.dRestante) << "the page keeps its height";
    m_pclDriver->VideElementsEnAttente();
    for (IPrnElement* p : {pclAvant, pclTete, pclLigne}) p->Release();
  }
}

TEST_F(ImprimeEtatTest, ABreakAfterTheBodyPutsEachRecordOnItsOwnPageButNoneAfterTheLast) {
  CEtatExe* pclEtat = Rapport(0);
  pclEtat->pclGetBlocParType(4)->m_nMotBloc1 = 1;
  Imprime(Ajoute(pclEtat, Trois()));
  EXPECT_EQ(Blocs(), (Lignes{"bloc 1 ax", "bloc 4 ax", "bloc 4 bx", "bloc 4 cx", "bloc 12 cx"}));
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 3u);
  EXPECT_FALSE(m_pclDriver->bEstAnnule());
}

TEST_F(ImprimeEtatTest, BodiesThatFillPagesMoveToTheNextPageWithItsTopAndFoot) {
  // page body: 297 - 10 (top) - 10 (foot) = 277, less the start block on the first page
  std::vector<STEnregistrement> tab;
  for (int i = 0; i < 7; ++i) tab.push_back({std::string(1, static_cast<char>('a' + i)), "x"});
  Imprime(Ajoute(Rapport(0, 100.0), tab));
  EXPECT_EQ(Filtre({"bloc 4"}).size(), 7u);
  // two bodies a page, the end block on the last page with the seventh body
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 4u);
  EXPECT_EQ(Filtre({"bloc 2"}).size(), 4u) << "one page top a page";
  EXPECT_EQ(Filtre({"bloc 11"}).size(), 4u) << "one page foot a page";
  EXPECT_FALSE(m_pclDriver->bEstAnnule());
}

TEST_F(ImprimeEtatTest, TheReportOptionsOrderTheStartBlockThePageTopTheLastPageFootAndTheEnd) {
  struct Cas {
    uint32_t nOptions;
    Lignes tabOrdre;  // start, page tops, end and page feet as generated
    size_t nFinsExecutees;
  };
  const Cas tab[] = {
      {0, {"bloc 2", "bloc 1", "bloc 12", "bloc 11"}, 1},
      {0x1, {"bloc 1", "bloc 2", "bloc 12", "bloc 11"}, 1},
      {0x2, {"bloc 2", "bloc 1", "bloc 11", "bloc 12"}, 1},
      // the end block is the last page foot
      {0x20, {"bloc 2", "bloc 1", "bloc 11"}, 1},
  };
  for (const Cas& c : tab) {
    SCOPED_TRACE(c.nOptions);
    TearDown();
    m_tabEtats.clear();  // released by the tear-down
    SetUp();
    m_tab.clear();
    CEtatExe* pclEtat = Rapport(0);
    pclEtat->nMotEtat5 = c.nOptions;
    Imprime(Ajoute(pclEtat, {{"a", "x"}}));
    Lignes tabOrdre;
    for (auto& s : Filtre({"bloc 1 ", "bloc 2 ", "bloc 11 ", "bloc 12 "})) tabOrdre.push_back(s.substr(0, s.rfind(' ')));
    EXPECT_EQ(tabOrdre, c.tabOrdre);
    EXPECT_EQ(Filtre({"proc 5000c 120"}).size(), c.nFinsExecutees) << "the end block generated once";
    EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 1u);
    EXPECT_FALSE(m_pclDriver->bEstAnnule());
  }
}

// --- the factory and a printer's state ------------------------------------------------------------

TEST_F(ImprimeEtatTest, TheFactoryChoosesThePrinterByTheReportType) {
  struct STCas {
    int nType;
    bool bComplement;    // a body-complement block
    bool bOptionCorps;   // the body's complement option
    const char* sClasse;
    uint32_t nVariante = 0;  // the label layout
  };
  const STCas tabCas[] = {
      {4, false, false, "etiquette"}, {4, false, false, "etiquette 55", 1}, {6, false, false, "croisee"},
      {1, false, false, "fiche"}, {3, true, false, "fiche compl"}, {5, false, true, "fiche"},
      {2, false, false, "tableau"}, {2, true, false, "tableau compl"}, {11, false, true, "tableau compl"},
      {7, false, false, "composite"}, {0, false, false, "aucun"}, {8, false, false, "aucun"},
      {12, false, false, "aucun"}, {14, false, false, "aucun"}, {13, false, false, "document"},
      {9, false, false, "agenda"}, {10, false, false, "agenda"},
  };
  for (const STCas& c : tabCas) {
    CEtatExe* pclEtat = Etat(u"F");
    pclEtat->nTypeEtat = c.nType;
    pclEtat->nVarianteEtiquettes = c.nVariante;
    if (c.bComplement) {
      auto* pclBloc = new CBlocExe(pclEtat);
      pclBloc->SetTypeElementCode(8);
      pclEtat->tabBlocs.Ajoute(pclBloc);
    }
    pclEtat->pclGetBlocParType(4)->m_bCompleteAvecCorps = c.bOptionCorps;
    CImprimeEtat* pcl = ETAT_pclCreeImprimeEtat(m_pclDriver, &m_clComposante, pclEtat, m_pclInterface, nullptr,
                                                nullptr, 7);
    std::string s = pcl == nullptr                                               ? "aucun"
                    : dynamic_cast<CImprimeTT*>(pcl) != nullptr                 ? "document"
                    : dynamic_cast<CImprimeEtatComposite*>(pcl) != nullptr      ? "composite"
                    : dynamic_cast<CImprimeEtatAgenda*>(pcl) != nullptr         ? "agenda"
                    : dynamic_cast<CImprimeEtiquette55*>(pcl) != nullptr        ? "etiquette 55"
                    : dynamic_cast<CImprimeEtiquette*>(pcl) != nullptr          ? "etiquette"
                    : dynamic_cast<CImprimeTableCroisee*>(pcl) != nullptr       ? "croisee"
                    : dynamic_cast<CImprimeFicheComplCorps*>(pcl) != nullptr    ? "fiche compl"
                    : dynamic_cast<CImprimeTableauComplCorps*>(pcl) != nullptr  ? "tableau compl"
                    : dynamic_cast<CImprimeFiche*>(pcl) != nullptr              ? "fiche"
                    : dynamic_cast<CImprimeTableau*>(pcl) != nullptr            ? "tableau"
                                                                                : "?";
    EXPECT_EQ(s, c.sClasse) << "type " << c.nType;
    // the caller is told why its report does not print
    EXPECT_EQ(m_clComposante.pclGetErreur()->nGetIdErreur(), pcl == nullptr ? 210134u : 0u) << "type " << c.nType;
    m_clComposante.pclGetErreur()->Reinitialise();
    if (pcl != nullptr) {
      EXPECT_EQ(pcl->nGetContexteAppelant(), 7u);
      // the second label layout starts on a page's first row
      EXPECT_EQ(pcl->nGetDrapeaux() & ~IMPR_SANSINTERACTION, c.nVariante != 0 ? 0x83u : 0x82u);
      EXPECT_EQ(pcl->nGetColonne(), 1);
      EXPECT_EQ(pcl->nGetPageDebutRupture(), -1);
      pcl->SetDrapeaux(0x1 | IMPR_ENBOUCLE | IMPR_PARITE);
      pcl->SetNbEnregistrementsMax(5);
      pcl->Reinitialise();
      EXPECT_EQ(pcl->nGetDrapeaux(), 0x83u) << "the label bit stays";
      EXPECT_EQ(pcl->nGetNbEnregistrementsMax(), 0);
      delete pcl;
    }
  }
}

// Counts its references: what the report's bound object is.
class CObjetLieEssai final : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  uint32_t m_nCompte = 1;
};

// The code has the report's bound object while the report prints: it gets it before the start
// process (the host's answer is that process's argument) and gives it back at the end, except
// in a print the report manager started again. A finished printer leaves no handler behind.
TEST_F(ImprimeEtatTest, TheBoundObjectGoesToTheCodeForThePrintAndComesBackAtItsEnd) {
  for (const bool bReimpression : {false, true}) {
    SCOPED_TRACE(bReimpression ? "a print started again" : "a print");
    m_pclDriver->ReinitPourImpression(nullptr);
    if (bReimpression) m_pclDriver->MarqueReimpression();
    m_tab.clear();
    CObjetLieEssai clObjet;
    m_clVM.m_pclObjetAttendu = &clObjet;
    CEtatExe* pclEtat = Rapport(0);
    pclEtat->SetObjetLie(&clObjet);
    const int nGestionnaires = m_pclDriver->clGetEvtHautDePage().nGetNbHandlers();
    Imprime(Ajoute(pclEtat, Trois()));
    // the run's end lets its printers go
    m_pclDriver->ReinitPourImpression(nullptr);
    Lignes tab = Filtre({"attache", "argument", "proc 50000", "rend", "fin initialisations", "proc 5000c 10"});
    Lignes tabAttendues{"attache objet", "argument 7", "proc 50000 1", "fin initialisations", "proc 5000c 10"};
    if (!bReimpression) tabAttendues.push_back("rend objet");
    EXPECT_EQ(tab, tabAttendues);
    EXPECT_EQ(pclEtat->pclGetObjetLie(), nullptr);
    EXPECT_EQ(clObjet.m_nCompte, 1u) << "the report's reference is given back";
    EXPECT_EQ(m_pclDriver->clGetEvtHautDePage().nGetNbHandlers(), nGestionnaires);
  }
}

// A report that continues the document of a report before it tells the code before its start
// process; one that starts the document does not.
TEST_F(ImprimeEtatTest, AReportThatContinuesTheDocumentTellsTheCodeFirst) {
  for (const BOOL bPrincipal : {TRUE, FALSE}) {
    SCOPED_TRACE(bPrincipal);
    m_pclDriver->ReinitPourImpression(nullptr);
    m_tab.clear();
    m_pclDriver->bImprime(Ajoute(Rapport(0), Trois()), bPrincipal);
    m_pclJob->WaitWorkerIdle(0);
    EXPECT_EQ(Filtre({"suite", "proc 50000"}), bPrincipal ? Lignes{"proc 50000 1"} : (Lignes{"suite", "proc 50000 1"}));
  }
}

// A print the report manager starts again asks the report's code after the start process: false
// gives the print up without a word, true or nothing prints; a first print does not ask.
TEST_F(ImprimeEtatTest, APrintStartedAgainAsksTheCodeWhetherToPrint) {
  struct STCas {
    bool bReimpression;
    int nReponse;  // -1: the process answers nothing
    bool bImprime;
  };
  for (const STCas& c : {STCas{false, 0, true}, STCas{true, 0, false}, STCas{true, 1, true}, STCas{true, -1, true}}) {
    SCOPED_TRACE(std::to_string(c.bReimpression) + " " + std::to_string(c.nReponse));
    m_pclDriver->ReinitPourImpression(nullptr);
    if (c.bReimpression) m_pclDriver->MarqueReimpression();
    m_tab.clear();
    m_clVM.m_fnApres = [&](uint32_t nTraitement, uint64_t) {
      if (nTraitement == 0x50018 && c.nReponse >= 0 && m_clVM.m_pResultat != nullptr)
        m_clVM.m_pResultat->SetEntier(c.nReponse);
    };
    Imprime(Ajoute(Rapport(0), Trois()));
    EXPECT_EQ(Filtre({"proc 50018"}).size(), c.bReimpression ? 1u : 0u);
    EXPECT_EQ(Blocs().size(), c.bImprime ? 5u : 0u);
    EXPECT_EQ(m_clComposante.pclGetErreur()->nGetIdErreur(), 0u);
  }
  m_clVM.m_fnApres = nullptr;
}

// A report of fixed page size with word 11 prints each record over all its blocks in definition
// order, the pending ones sent before each; the code reads the number of the block being made,
// then 1. A block that prints nothing ends the record's blocks.
TEST_F(ImprimeEtatTest, AFixedPageReportWithWord11PrintsEveryBlockInTurnForEachRecord) {
  struct STCas {
    const char* pszNom;
    bool bFixe;
    uint32_t nMot11;
    bool bTroisiemeMasque;
    Lignes tabAttendu;
  };
  const STCas tabCas[] = {
      {"both set", true, 1, false,
       {"avant 40 v80=-1", "attente", "avant 41 v80=2", "attente", "avant 42 v80=3", "attente", "avant 43 v80=4",
        "avant 40 v80=1", "attente", "attente", "avant 41 v80=2", "attente", "avant 42 v80=3", "attente",
        "avant 43 v80=4", "fin v80=1"}},
      {"a hidden block ends the record's blocks", true, 1, true,
       {"avant 40 v80=-1", "attente", "avant 41 v80=2", "attente", "avant 42 v80=3", "avant 40 v80=1", "attente",
        "attente", "avant 41 v80=2", "attente", "avant 42 v80=3", "fin v80=1"}},
      {"page size free", false, 1, false, {"avant 40 v80=-1", "avant 40 v80=-1", "fin v80=-1"}},
      {"word 11 clear", true, 0, false, {"avant 40 v80=-1", "avant 40 v80=-1", "fin v80=-1"}},
  };
  for (const STCas& c : tabCas) {
    SCOPED_TRACE(c.pszNom);
    m_pclDriver->ReinitPourImpression(nullptr);
    m_tab.clear();
    CEtatExe* pclEtat = Etat(u"R");
    for (int i = 0; i < pclEtat->tabBlocs.nGetNombre(); ++i) pclEtat->tabBlocs[i]->Release();
    pclEtat->tabBlocs.Libere();
    pclEtat->SetIdCodeValeur(1);
    pclEtat->SetVM(&m_clVM);
    pclEtat->bTaillePageFixe = c.bFixe;
    pclEtat->nMotEtat11 = c.nMot11;
    for (const uint64_t nId : {40u, 41u, 42u, 43u}) {
      auto* pclBloc = new CBlocExe(pclEtat);
      pclBloc->SetTypeElementCode(eBLOC_CORPS);
      pclBloc->SetRect({0.0, 5.0, 0.0, 190.0});
      pclBloc->SetIdCodeValeur(nId);
      pclEtat->tabBlocs.Ajoute(pclBloc);
    }
    // a hidden block runs its before-print process and prints nothing: the turn ends there
    pclEtat->tabBlocs[3]->SetVisible(0);
    if (c.bTroisiemeMasque) pclEtat->tabBlocs[2]->SetVisible(0);
    m_clVM.m_fnApres = [&](uint32_t nTraitement, uint64_t nId) {
      if (nTraitement == eTRAIT_AVANTIMPRESSION)
        m_tab.push_back("avant " + std::to_string(nId) + " v80=" + std::to_string(pclEtat->nValeur80));
      if (nTraitement == eTRAIT_FINIMPRESSION) m_tab.push_back("fin v80=" + std::to_string(pclEtat->nValeur80));
    };
    Imprime(Ajoute(pclEtat, {{"a", "x"}, {"b", "x"}}));
    EXPECT_EQ(Filtre({"avant", "attente", "fin v80"}), c.tabAttendu);
  }
  m_clVM.m_fnApres = nullptr;
}

// With a last page to print, the records stop once the page after it is reached; the break
// footers and the report's end are not printed.
TEST_F(ImprimeEtatTest, TheLastPageToPrintStopsTheRecordsWithoutTheClosingBlocks) {
  std::vector<STEnregistrement> tab(12, STEnregistrement{"a", "x"});
  for (const int nDerniere : {0, 2}) {
    SCOPED_TRACE(nDerniere);
    // the calling code gives the job its last page; the run takes it when it starts
    m_pclDriver->ReinitPourImpression(nullptr);
    m_pclInterface->SetValeurJob(nDerniere);
    m_tab.clear();
    const size_t nPagesAvant = m_pclSortie->nCompte("bDebutPage");
    Imprime(Ajoute(Rapport(1, 100.0), tab));
    const Lignes b = Blocs();
    const auto nCorps = std::count_if(b.begin(), b.end(), [](const std::string& s) { return s.rfind("bloc 4 ", 0) == 0; });
    if (nDerniere == 0) {
      EXPECT_EQ(nCorps, 12);
      EXPECT_EQ(b.back(), "bloc 12 ax");
    } else {
      // two bodies a page, and the first one of page 3, which waits for a page never begun
      EXPECT_EQ(nCorps, 5);
      EXPECT_EQ(b.back(), "bloc 4 ax");
      EXPECT_EQ(m_pclSortie->nCompte("bDebutPage") - nPagesAvant, 2u);
    }
  }
}

// The pages take no interaction when no field can take one: for a destination that shows the
// pages, a field the host has a click process for clears the bit before the run learnt it.
TEST_F(ImprimeEtatTest, AFieldWithAClickProcessMakesThePagesInteractiveOnAScreenDestination) {
  struct STCas {
    int nDestination;
    bool bIdCode;
    bool bSansInteraction;
  };
  for (const STCas& c : {STCas{2, true, false}, STCas{4, true, true}, STCas{2, false, true}}) {
    SCOPED_TRACE(std::to_string(c.nDestination) + " " + std::to_string(c.bIdCode));
    CEtatExe* pclEtat = Rapport(0);
    pclEtat->nTypeEtat = 1;
    LOGFONTW lf{};
    CChampExe* pclChamp = klessai::pclAjouteChamp(pclEtat, 4, lf);
    pclChamp->SetIdCodeValeur(c.bIdCode ? 99 : 0);
    m_pclJob->SetDestination(c.nDestination);
    CImprimeEtat* pcl = ETAT_pclCreeImprimeEtat(m_pclDriver, &m_clComposante, pclEtat, m_pclInterface, nullptr, nullptr, 0);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ((pcl->nGetDrapeaux() & IMPR_SANSINTERACTION) != 0, c.bSansInteraction);
    delete pcl;
  }
}

// Whatever printers exist, no type code is left without an answer: a printer, or the error.
TEST_F(ImprimeEtatTest, EveryReportTypeGetsItsPrinterOrAnErrorTheCallerSees) {
  for (int nType = -1; nType <= 32; ++nType) {
    CEtatExe* pclEtat = Etat(u"T");
    pclEtat->nTypeEtat = nType;
    m_clComposante.pclGetErreur()->Reinitialise();
    CImprimeEtat* pcl = ETAT_pclCreeImprimeEtat(m_pclDriver, &m_clComposante, pclEtat, m_pclInterface, nullptr, nullptr, 0);
    if (pcl != nullptr) {
      EXPECT_EQ(m_clComposante.pclGetErreur()->nGetIdErreur(), 0u) << nType;
      delete pcl;
      continue;
    }
    EXPECT_EQ(m_clComposante.pclGetErreur()->nGetIdErreur(), 210134u) << nType;
    EXPECT_EQ(m_clComposante.pclGetErreur()->nGetNiveau(), uint32_t(ERR_NIVEAU_ERREUR)) << nType;
  }
}

TEST(ETAT, ANameDesignatesTheSourceByItselfOrFollowedByAPointAndAnItem) {
  struct STCas {
    const char16_t* pszNom;
    bool bDesigne;
  };
  const STCas tabCas[] = {
      {u":client.nom", true}, {u"CLIENT.nom", true}, {u"client", true}, {u" client ", true},
      {u"clients.nom", false}, {u"clientx", false}, {u"cli", false}, {u":", false},
  };
  for (const STCas& c : tabCas) EXPECT_EQ(ETAT_bNomDesigne(c.pszNom, u"Client"), c.bDesigne) << Texte(c.pszNom);
  EXPECT_TRUE(ETAT_bNomDesigne(u"client", u":client"));
}

TEST(ETAT, AHeightFitsUpToATenthOfAMillimetreOverForDecimalMillimetres) {
  struct STCas {
    double dHauteur, dReste;
    bool bDepasse;
  };
  // in plain doubles 0.8 - 0.7, 10.8 - 10.7 or 3.3 - 3.2 exceed 0.1
  const STCas tabCas[] = {{0.8, 0.7, false},   {10.8, 10.7, false}, {3.3, 3.2, false}, {100.1, 100.0, false},
                          {0.81, 0.7, true},   {10.81, 10.7, true}, {5.0, 5.0, false}, {0.0, 0.0, false},
                          {297.1, 297.0, false}, {297.11, 297.0, true}, {0.2, 0.0, true}, {4.9, 5.0, false}};
  for (const STCas& c : tabCas)
    EXPECT_EQ(ETAT_bHauteurDepasse(c.dHauteur, c.dReste), c.bDepasse) << c.dHauteur << " in " << c.dReste;
}

}  // namespace

namespace {

TEST_F(ImprimeEtatTest, ReleasingThePrintClosesTheSourceAndFreesTheBreaksOnlyWhenFull) {
  CEtatExe* pclEtat = Rapport(2);
  CImprimeurJournal* pclImprimeur = Ajoute(pclEtat, Trois());
  pclEtat->pclImprimeur = pclImprimeur;
  ASSERT_EQ(pclEtat->nGetNbRuptures(), 2);
  for (bool bComplet : {false, true}) {
    SCOPED_TRACE(bComplet);
    m_tab.clear();
    CVisiteurLibereImpression clVisiteur(bComplet);
    pclEtat->nAccepteVisiteur(&clVisiteur, 0);
    EXPECT_EQ(pclImprimeur->pclGetSource() == nullptr, bComplet);
    EXPECT_EQ(Filtre({"src"}), bComplet ? (Lignes{"src Ferme", "src Release"}) : Lignes{});
    EXPECT_EQ(pclEtat->nGetNbRuptures(), bComplet ? 0 : 2);
  }
  // a second full release finds nothing left to close
  m_tab.clear();
  CVisiteurLibereImpression clVisiteur(true);
  pclEtat->nAccepteVisiteur(&clVisiteur, 0);
  EXPECT_TRUE(Filtre({"src"}).empty());
  pclEtat->pclImprimeur = nullptr;
}

// Composite and chained prints: parts are form reports over scripted sources, each with its own
// object id (2, 3, 4); the composite is report 7, its start and end processes recorded too.
class ImprimeCompositeTest : public ImprimeEtatTest {
 protected:
  CEtatExe* Partie(const char16_t* pszNom, uint64_t nId, std::vector<STEnregistrement> tab) {
    CEtatExe* pcl = Rapport(0);
    pcl->SetNom(pszNom);
    pcl->SetIdCodeValeur(nId);
    m_tabSources.emplace_back(new CSourceEssai(&m_tab, std::move(tab)));
    m_tabSourcesParEtat[pcl] = m_tabSources.back().get();
    return pcl;
  }
  CEtatExe* Composite(std::initializer_list<CEtatExe*> tabParties) {
    CEtatExe* pcl = Etat(u"C");
    pcl->nTypeEtat = eETAT_COMPOSITE;
    pcl->SetIdCodeValeur(7);
    pcl->SetVM(&m_clVM);
    for (CEtatExe* p : tabParties) pcl->AjouteSousEtat(p);
    return pcl;
  }
  CImprimeEtatComposite* Empile(CEtatExe* pclComposite) {
    EXPECT_TRUE(m_pclDriver->AjouteEtat(pclComposite, nullptr, 0));
    return dynamic_cast<CImprimeEtatComposite*>(m_pclDriver->pclGetImprimeur(m_pclDriver->nGetNbImprimeurs() - 1));
  }
  // The start and end processes, in order.
  Lignes Traitements() const { return Filtre({"proc 50000", "proc 50002"}); }
  // The parts whose start process ran, by object id.
  std::string PartiesImprimees() const {
    std::string s;
    for (auto& l : Filtre({"proc 50000"}))
      if (l != "proc 50000 7") s += l.substr(l.size() - 1);
    return s;
  }
  void Reinit() {
    m_pclDriver->ReinitPourImpression(nullptr);
    m_clComposante.m_clErreur.Reinitialise();
    m_tab.clear();
  }
};

TEST_F(ImprimeCompositeTest, PartsPrintInTurnInOneJobEachWithItsOwnParameters) {
  CEtatExe* pclA = Partie(u"A", 2, {{"a", "x"}});
  CEtatExe* pclB = Partie(u"B", 3, {{"b", "x"}, {"c", "x"}});
  CImprimeEtatComposite* pcl = Empile(Composite({pclA, pclB}));
  ASSERT_NE(pcl, nullptr);
  const CAny tabValeurs[2] = {Entier(5), Entier(6)};
  pcl->MemoriseParametres(pclA, tabValeurs, 1);
  pcl->MemoriseParametres(pclA, tabValeurs, 2);  // replaces the first
  Imprime(pcl);
  EXPECT_EQ(Traitements(), (Lignes{"proc 50000 7", "proc 50000 2", "proc 50002 2", "proc 50000 3", "proc 50002 3",
                                    "proc 50002 7"}));
  EXPECT_EQ(Blocs(), (Lignes{"bloc 1 ax", "bloc 4 ax", "bloc 12 ax", "bloc 1 bx", "bloc 4 bx", "bloc 4 cx",
                              "bloc 12 cx"}));
  EXPECT_EQ(Filtre({"src SetParametres"}), Lignes{"src SetParametres 5 6"}) << "only the part they were kept for";
  EXPECT_EQ(pclA->nNbParametresAppel, 2);
  EXPECT_EQ(pcl->pclGetParametres(pclB), nullptr);
  EXPECT_FALSE(m_pclDriver->bEstAnnule());
  EXPECT_TRUE(m_pclDriver->bFinComposite());
  EXPECT_EQ(m_pclSortie->nCompte("bDebutDocument"), 1u) << "one job";
  EXPECT_EQ(m_pclSortie->nCompte("bFinDocument"), 1u);
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 2u) << "the second part starts on a page of its own";
}

TEST_F(ImprimeCompositeTest, TheDriversFootReserveSwitchComesBackAfterThePrint) {
  for (BOOL bInterrupteur : {FALSE, TRUE}) {
    Reinit();
    CEtatExe* pclA = Partie(u"A", 2, {{"a", "x"}});
    pclA->bPortrait = false;  // turning the page clears the switch
    CImprimeEtatComposite* pcl = Empile(Composite({pclA}));
    m_pclDriver->SetReserveBasInterrupteur(bInterrupteur);
    BOOL bPendant = -1;
    m_clVM.m_fnApres = [&](uint32_t n, uint64_t nId) {
      if (n == 0x50000 && nId == 2) bPendant = m_pclDriver->bGetReserveBasInterrupteur();
    };
    Imprime(pcl);
    m_clVM.m_fnApres = nullptr;
    EXPECT_EQ(bPendant, FALSE) << bInterrupteur;
    EXPECT_EQ(m_pclDriver->bGetReserveBasInterrupteur(), bInterrupteur);
  }
}

TEST_F(ImprimeCompositeTest, AFailingPartCancelsTheRestAndAPartThatCannotBeOpenedIsSkipped) {
  struct STCas {
    const char* sNom;
    std::function<void(CEtatExe* pclB, CEtatExe* pclManque)> fnPrepare;
    std::string sImprimees;
    bool bAnnule;
    uint32_t nErreur;  // 0: none left
  };
  auto ErreurApresA = [this](uint32_t nErreur) {
    m_clVM.m_fnApres = [this, nErreur](uint32_t n, uint64_t nId) {
      if (n == 0x50002 && nId == 2) m_clComposante.m_clErreur.SetErreur(&gstModuleDef, nErreur);
    };
  };
  const STCas tabCas[] = {
      {"page formats differ", [](CEtatExe* pclB, CEtatExe*) { pclB->nFormatPapier = 9; }, "2", true,
       ERR_FORMAT_PARTIE},
      {"an error left by a part", [&](CEtatExe*, CEtatExe*) { ErreurApresA(ERR_OUVERTURE_SOURCE); }, "2", true,
       ERR_OUVERTURE_SOURCE},
      {"a warning left by a part is cleared", [&](CEtatExe*, CEtatExe*) { ErreurApresA(210110); }, "23", false, 0},
      {"a named part that does not open", [](CEtatExe*, CEtatExe*) {}, "23", false, 0},
      {"a named part that does not open with an error",
       [this](CEtatExe*, CEtatExe*) {
         m_clComposante.m_fnOuvre = [this](const WCHAR*) {
           m_clComposante.m_clErreur.SetErreur(&gstModuleDef, ERR_OUVERTURE_SOURCE);
           return static_cast<CEtatExe*>(nullptr);
         };
       },
       "2", true, ERR_OUVERTURE_SOURCE},
  };
  for (const STCas& c : tabCas) {
    Reinit();
    CEtatExe* pclA = Partie(u"A", 2, {{"a", "x"}});
    CEtatExe* pclB = Partie(u"B", 3, {{"b", "x"}});
    // a part naming a report the component opens by name
    CEtatExe* pclManque = Etat(u"M");
    pclManque->nTypeEtat = eETAT_PARTIE;
    pclManque->sNomSource = CXYString<WCHAR>(u"Ailleurs");
    c.fnPrepare(pclB, pclManque);
    CImprimeEtatComposite* pcl = Empile(Composite({pclA, pclManque, pclB}));
    Imprime(pcl);
    m_clVM.m_fnApres = nullptr;
    m_clComposante.m_fnOuvre = nullptr;
    EXPECT_EQ(PartiesImprimees(), c.sImprimees) << c.sNom;
    EXPECT_EQ(m_pclDriver->bEstAnnule() != 0, c.bAnnule) << c.sNom;
    const CXError& clErreur = m_clComposante.m_clErreur;
    EXPECT_EQ(clErreur.nGetNiveau() == 1 ? 0u : clErreur.nGetIdErreur(), c.nErreur) << c.sNom;
    EXPECT_EQ(Filtre({"proc 50002 7"}).size(), c.bAnnule ? 0u : 1u) << c.sNom << ": the composite's end process";
  }
}

TEST_F(ImprimeCompositeTest, ACompositeThatPrintsNothingIsCancelled) {
  for (bool bParties : {false, true}) {
    Reinit();
    CEtatExe* pclComposite = Composite({});
    if (bParties) {
      // parts without records that print nothing then
      for (auto [psz, nId] : {std::pair{u"A", 2}, std::pair{u"B", 3}}) {
        CEtatExe* p = Partie(psz, nId, {});
        p->bAnnuleSansDonnees = true;
        pclComposite->AjouteSousEtat(p);
      }
    }
    Imprime(Empile(pclComposite));
    EXPECT_TRUE(m_pclDriver->bEstAnnule()) << bParties;
    EXPECT_EQ(PartiesImprimees(), bParties ? "23" : "") << "each part was given its turn";
    EXPECT_TRUE(Blocs().empty());
    EXPECT_EQ(m_pclSortie->nCompte("bFinDocument"), 0u) << "no document";
    EXPECT_EQ(m_pclSortie->nCompte("vImprimeChamp") + m_pclSortie->nCompte("vDessineRectangleCadre"), 0u);
  }
}

TEST_F(ImprimeCompositeTest, AChainRunsNoProcessOfItsOwnAndRestartsTheNumberingAtTheChosenPart) {
  auto* pclChaine = new CImprimeEnchainementEtat(m_pclDriver, &m_clComposante, m_pclInterface);
  // given a context, the chain's report would run its processes under id 9
  pclChaine->pclGetEtat()->SetVM(&m_clVM);
  pclChaine->pclGetEtat()->SetIdCodeValeur(9);
  EXPECT_EQ(pclChaine->pclGetEtat()->nTypeEtat, eETAT_COMPOSITE);
  EXPECT_EQ(pclChaine->pclGetEtat()->pclImprimeur, pclChaine);
  m_pclDriver->AjouteImprimeur(pclChaine);
  CEtatExe* pclA = Partie(u"A", 2, {{"a", "x"}});
  CEtatExe* pclB = Partie(u"B", 3, {{"b", "x"}});
  CEtatExe* pclC = Partie(u"C3", 4, {{"c", "x"}});
  // A's printer is stacked first, as the component does, and its source holds two parameters
  m_tabSourcesParEtat[pclA]->m_tabParametres = {Entier(8), Entier(9)};
  ASSERT_TRUE(m_pclDriver->AjouteEtat(pclA, nullptr, 0));
  pclChaine->AjouteEtat(pclA);
  pclChaine->AjouteEtat(pclA);  // once only
  pclChaine->AjouteEtat(pclB);
  pclChaine->MarqueRazNumerotation();
  pclChaine->AjouteEtat(pclC);
  EXPECT_EQ(pclChaine->pclGetEtat()->nGetNbSousEtats(), 3);
  ASSERT_NE(pclChaine->pclGetParametres(pclA), nullptr);
  EXPECT_EQ(pclChaine->pclGetParametres(pclA)->nGetNombre(), 2);
  std::vector<int> tabOrigines;
  m_clVM.m_fnApres = [&](uint32_t n, uint64_t nId) {
    if (n == 0x50000 && nId != 9) tabOrigines.push_back(m_pclDriver->nGetOrigineNumerotation());
  };
  Imprime(pclChaine);
  m_clVM.m_fnApres = nullptr;
  EXPECT_TRUE(Filtre({"proc 50000 9", "proc 50002 9"}).empty());
  EXPECT_EQ(PartiesImprimees(), "234");
  ASSERT_EQ(tabOrigines.size(), 3u);
  EXPECT_EQ(tabOrigines[0], 0);
  EXPECT_EQ(tabOrigines[1], 0) << "not before the part chosen";
  EXPECT_GT(tabOrigines[2], 0);
  EXPECT_EQ(pclChaine->nGetNbRazEnAttente(), 0);
  EXPECT_EQ(Filtre({"src SetParametres"}), Lignes{"src SetParametres 8 9"});
  EXPECT_EQ(m_pclSortie->nCompte("bDebutDocument"), 1u);
}

// A part's own code context gets the part's database context when it is recent enough to take
// one.
TEST_F(ImprimeCompositeTest, APartsCodeContextGetsThePartsDatabaseContext) {
  const std::filesystem::path sBase =
      std::filesystem::temp_directory_path() / ("klcomposite-rq-" + std::to_string(::getpid()) + ".db");
  sqlite3* pBase = nullptr;
  ASSERT_EQ(sqlite3_open(sBase.c_str(), &pBase), SQLITE_OK);
  sqlite3_close(pBase);
  std::string sChemin = sBase.string();
  klvm::CVMPrincipal clPrincipal;
  klvm::EnregistreRQManager(clPrincipal, &sChemin);
  auto* pclRQ = static_cast<IRQContexte*>(clPrincipal.pclGetProxyModule(
      IRQContexte::GENRE, IRQContexte::MODULE, IRQContexte::VERSION, 1, IRQContexte::CLASSE, 9, nullptr));
  ASSERT_NE(pclRQ, nullptr);
  for (const uint32_t nVersion : {0x6E0009u, 0x6F0000u, 0x700001u}) {
    SCOPED_TRACE(nVersion);
    Reinit();
    m_clVM.m_nVersion = nVersion;
    m_clVM.m_tabContextesRQ.clear();
    CEtatExe* pclA = Partie(u"A", 2, {{"a", "x"}});
    CEtatExe* pclComposite = Composite({pclA});
    pclComposite->SetContexteRQ(pclRQ);
    Imprime(Empile(pclComposite));
    EXPECT_EQ(PartiesImprimees(), "2");
    EXPECT_EQ(pclA->pclGetContexteRQ(), pclRQ) << "the part reads through the composite's context";
    EXPECT_EQ(m_clVM.m_tabContextesRQ,
              nVersion >= 0x6F0000u ? std::vector<IRQContexte*>{pclRQ} : std::vector<IRQContexte*>{});
  }
  pclRQ->Release();
  std::filesystem::remove(sBase);
}

}  // namespace
