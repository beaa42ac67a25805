// The report component over the stand-in host's call and report store: loading by name and by
// path, binding a print call's trailing arguments, printing and preparing reports, and the run
// functions that read the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <sqlite3.h>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/host/HostServices.h"
#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/api/IObjetAppelHote.h"
#include "platform/vm/api/TauxDeChange.h"
#include "platform/vm/api/IObjetCodeHote.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/database/CRQContexteSQLite.h"
#include "platform/vm/lib/objects/CDocumentVM.h"
#include "platform/vm/lib/objects/CObjetOperationsVM.h"
#include "platform/vm/lib/persistence/CPersistanceHote.h"
#include "platform/vm/lib/reports/CMagasinEtats.h"
#include "platform/vm/lib/values/ValeursHote.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/elements/CGroupe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/CEtatPourTT.h"
#include "report/model/calculations/ETATCalcul.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningBase.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/component/IImprimeurEnchainement.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/groups/CDelegueGroupeEtat.h"
#include "report/printing/printers/CImprimeEnchainementEtat.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/ETAT.h"
#include "report/sources/framework/ISourceEtat.h"
#include "tests/report/printing/DriverFixture.h"
#include "tests/support/HostFixture.h"
#include "examples/definition/DefinitionEtat.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/CSourceEtatVide.h"
#include "tests/support/DefinitionCompilee.h"

namespace {

namespace fs = std::filesystem;
using klessai::CImprimeurScripte;

// Reads a value as text for comparison. An empty value gives "", and one whose text cannot be had
// gives "?", so a failure is told from an empty text. The pointer is asked of a copy because cl is
// const, and the answer is a string of its own, built before that copy goes.
std::u16string Texte(const CAny& cl) {
  if (cl.nGetType() == TYPE_VIDE) return u"";
  const WCHAR* psz = nullptr;
  CAny clCopie = cl;
  if (clCopie.nGetPtrTexteW(&psz, 0) >= 100 || psz == nullptr) return u"?";
  return psz;
}
// -999 stays in place when the conversion writes nothing, so a failed read cannot pass for one of
// the small numbers the tests expect.
int Entier(const CAny& cl) {
  int n = -999;
  cl.nGetEntier(&n);
  return n;
}

// One body block, 20 high and 190 wide, with three fields in this order: Montant, Taxe, Net. The
// last two belong to the group Totaux, so within the group Taxe is number 1 and Net number 2,
// while in the whole report Net is number 3. The tests that list group fields by number depend on
// this order.
def::Etat Definition(const char16_t* pszNom, bool bBornes) {
  def::Etat e;
  e.nom = pszNom;
  // bounds belong to a data file's browse
  e.source = bBornes ? 5 : 0;
  e.nomSource = bBornes ? u"Ventes" : u"";
  e.borneDebut = bBornes;
  e.borneFin = bBornes;
  def::Bloc corps;
  corps.element.nom = u"Corps";
  corps.element.type = 4;
  corps.element.rect = {0, 20, 0, 190};
  def::Champ c;
  c.element.nom = u"Montant";
  c.element.type = 14;
  // Taxe and Net start as copies of Montant and change only name and group, so whatever the three
  // share has to be set on c before this line.
  def::Champ t = c;
  t.element.nom = u"Taxe";
  t.groupes = u"Totaux";
  def::Champ n = c;
  n.element.nom = u"Net";
  n.groupes = u"Totaux";
  corps.champs = {c, t, n};
  e.groupes = u"Totaux";
  e.blocs = {corps};
  return e;
}

// A report printer holds its report while it lives, as the report printers do.
// Its record counts are the printer's own, and a test may act while it makes its page header.
class CImprimeurTenant final : public CImprimeurScripte {
 public:
  // The reference taken here keeps the report alive as long as its printer and is given back in
  // the destructor; the two go in pairs.
  CImprimeurTenant(CEtatExe* pclEtat, std::vector<std::string>* ptabJournal) : CImprimeurScripte(pclEtat, ptabJournal) {
    pclEtat->AddRef();
    // as its questions say: its source is open
    m_nDrapeaux &= ~IMPR_SOURCEAOUVRIR;
  }
  ~CImprimeurTenant() override {
    // The source goes before the report: a source given by a test is dropped while the report it
    // was to feed is still held.
    RemplaceSource(nullptr);  // a source a test gave it goes with it
    m_pclEtat->Release();
  }
  // These three go past CImprimeurScripte to CImprimeEtat, so the counts follow the records added;
  // the check that reading stops at 3 records depends on it.
  int32_t nGetNbEnregistrementsLus() override { return CImprimeEtat::nGetNbEnregistrementsLus(); }
  int32_t nGetNbEnregistrementsMax() override { return CImprimeEtat::nGetNbEnregistrementsMax(); }
  void SetNbEnregistrementsMax(int32_t n) override { CImprimeEtat::SetNbEnregistrementsMax(n); }
  IPrnElement* pclGenereBloc(int nType, CBlocExe** ppBloc) override {
    // The hook runs before the header, block type 2, is made, so a component function called from
    // it acts while the driver is busy with the header. Other block types go straight to the
    // scripted printer.
    if (nType == 2 && m_fnHautDePage) m_fnHautDePage();
    return CImprimeurScripte::pclGenereBloc(nType, ppBloc);
  }
  // the page foot's after-print process
  void FinaliseBloc(int nType, CBlocExe* pclBloc) override {
    // The scripted printer finishes the foot first; the hook comes after it and may start a nested
    // print.
    CImprimeurScripte::FinaliseBloc(nType, pclBloc);
    if (nType == 11 && m_fnBasDePage) m_fnBasDePage();
  }
  std::function<void()> m_fnHautDePage;
  std::function<void()> m_fnBasDePage;
};

// A data source that records how it is fed and opened; it reads nothing.
class CSourceOuverture final : public CSourceEtatVide {
 public:
  // Both the journal and the answer of bOuvre come from the test. The object starts with one
  // reference, which passes to the printer it is given to, and deletes itself when the last one is
  // released.
  CSourceOuverture(std::vector<std::string>* ptab, BOOL bOuvre) : m_ptab(ptab), m_bOuvre(bOuvre) {}
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    if (--m_nCompte > 0) return m_nCompte;
    delete this;
    return 0;
  }
  BOOL bRemplitChamp(CChampExe*) override { return TRUE; }
  BOOL bOuvre(uintptr_t a, uintptr_t b) override {
    // The attempt is noted before the answer is given, so a refused opening appears in the journal
    // too.
    m_ptab->push_back("src bOuvre " + Options(a, b));
    return m_bOuvre;
  }
  void SetParametres(const CAny*, int n) override { m_ptab->push_back("src SetParametres " + std::to_string(n)); }
  const WCHAR* pszGetNom() override { return u"essai"; }
  void Reinitialise(uintptr_t a, uintptr_t b) override { m_ptab->push_back("src Reinitialise " + Options(a, b)); }

 private:
  // option A is a text or null, option B a number
  static std::string Options(uintptr_t a, uintptr_t b) {
    const auto* psz = reinterpret_cast<const char16_t*>(a);
    // A null option A prints as "(null)" to tell it from an empty text. The conversion below
    // narrows one character at a time, so it suits plain ASCII. Option B is printed signed, since
    // -1 arrives as a large unsigned word and has to read as -1.
    const std::u16string s = psz != nullptr ? psz : u"(null)";
    return std::string(s.begin(), s.end()) + " " + std::to_string(static_cast<intptr_t>(b));
  }
  std::vector<std::string>* m_ptab;
  BOOL m_bOuvre;
  uint32_t m_nCompte = 1;
};

// The chained printer of a run as the tests script it: its members print one after the other
// in the run's job, 250 mm body blocks (one a page), the numbering restarting where marked.
class CEnchainementEssai final : public CImprimeurScripte, public IImprimeurEnchainement {
 public:
  CEnchainementEssai(CBigImpression* pclImpression, IImpression* pclJob, std::vector<std::string>* ptabJournal)
      : CImprimeurScripte(new CEtatExe, ptabJournal), m_pclImpression(pclImpression), m_pclJob(pclJob) {
    m_pclEtat->nTypeEtat = eETAT_COMPOSITE;
    // The print is this lambda: it reads the member list when the chain prints, not when the
    // printer is made, so members added in between are included. The report created in the
    // constructor is the chain's own; its reference is kept for the destructor.
    m_fnImprime = [this](CImprimeurScripte&) {
      for (size_t i = 0; i < m_tabMembres.size(); ++i) {
        // The run's page is prepared once, from the first member; the later ones print on in the
        // same job.
        if (i == 0) m_pclImpression->bPrepareEtat(m_tabMembres[i]);
        if (m_tabRaz[i]) m_pclImpression->RazNombrePages();
        // Two blocks of 250.0 do not fit one page, so a member takes two pages and a chain of two
        // members four. The block is handed to the job and the local reference given back at once.
        for (int b = 0; b < 2; ++b) {
          auto* pcl = new kljob::CElementEssai(FALSE, 4, 0.0, 250.0);
          m_pclJob->bImprimeElement(pcl, TRUE, nullptr, 0.0);
          pcl->Release();
        }
        Note("membre " + std::string(m_tabMembres[i]->sGetNom().pszGetTexte(),
                                     m_tabMembres[i]->sGetNom().pszGetTexte() + m_tabMembres[i]->sGetNom().nLongueur()));
      }
      return TRUE;
    };
  }
  ~CEnchainementEssai() override {
    for (CEtatExe* p : m_tabMembres) p->Release();
    m_pclEtat->Release();
  }
  CImprimeEtat* pclGetImprimeur() override { return this; }
  // The two lists run in parallel: member i restarts the numbering when m_tabRaz[i] is set. The
  // member added takes the mark and clears it, so one request restarts the numbering once, and a
  // request made after the last member stays unused.
  void AjouteEtat(CEtatExe* pclEtat) override {
    pclEtat->AddRef();
    m_tabMembres.push_back(pclEtat);
    m_tabRaz.push_back(m_bRazSuivant);
    m_bRazSuivant = false;
  }
  void MarqueRazNumerotation() override { m_bRazSuivant = true; }
  const std::vector<bool>& tabRaz() const { return m_tabRaz; }

 private:
  CBigImpression* m_pclImpression;
  IImpression* m_pclJob;
  std::vector<CEtatExe*> m_tabMembres;
  std::vector<bool> m_tabRaz;
  bool m_bRazSuivant = false;
};

// The calling code's host object, handing back the facade it was given.
class CObjetCodeEssai final : public IObjetCodeHote {
 public:
  int nGetCategorie() override { return nCategorie; }
  // A reference goes with the answer, for the caller to release, while the test keeps its own on
  // pclFacade. A null facade is the case of code that belongs to no report.
  IObjetAPCodeETA* pclGetInterface() override {
    if (pclFacade != nullptr) pclFacade->AddRef();
    return pclFacade;
  }
  int nCategorie = IObjetCodeHote::CATEGORIE_ETAT;
  IObjetAPCodeETA* pclFacade = nullptr;
};

// A test starts with a store in a folder of its own, two stored reports (Ventes with bounds and a
// data source, Stock with neither), a host call, and a component bound to that call. A print goes
// from the component to the static factories below, which make scripted printers; these record in
// m_tabVu what the report held and run m_fnPendant from inside the print.
class ComposanteTest : public klessai::DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    // Process id and test name keep apart the folders of tests run side by side; remove_all then
    // clears what an earlier process with the same id may have left.
    m_sDossier = fs::temp_directory_path() / ("klcomposante-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_sDossier);
    fs::create_directories(m_sDossier);
    m_clMagasin.SetDossier(m_sDossier.string());
    // the reports open with a database context of the host's database layer
    m_sBase = (m_sDossier / "ventes.db").string();
    sqlite3* pBase = nullptr;
    ASSERT_EQ(sqlite3_open(m_sBase.c_str(), &pBase), SQLITE_OK);
    sqlite3_close(pBase);
    // The address of m_sBase is registered, not its text, so a test can take the database away
    // later by clearing the string.
    klvm::EnregistreRQManager(m_clPrincipal, &m_sBase);
    Ecrit("Ventes", Definition(u"Ventes", true));
    Ecrit("Stock", Definition(u"Stock", false));
    m_pclAppel = new klvm::CAppelVM(kltest::MemoireHote(), 7, {});
    m_pclAppel->SetMagasin(&m_clMagasin);
    m_pclComposante = new CComposanteEtat(m_pclInterface);
    m_pclComposante->pSetContexteAppel(&m_pclAppel->stGetContexte());
    // The factories are plain function pointers and cannot carry the fixture, so they find it
    // through s_pclTest, which has to be set before a printer is made.
    s_pclTest = this;
    ETAT_pfnCreeImprimeEtat = &ComposanteTest::CreeImprimeurTenant;
    ETAT_pfnCreeImprimeEnchainement = &ComposanteTest::CreeEnchainement;
    // the printers of the component's runs prepare their job and record what the report holds
    m_fnPrepare = [this](CImprimeurScripte& cl) {
      // This inner function runs when the printer prints, not when it is made. It prepares the
      // page before PlaceCorps puts a 20.0 body on it, records the bound arguments while the run
      // still has them, and calls m_fnPendant last, so a test acts on a page in progress.
      cl.m_fnImprime = [this](CImprimeurScripte& clImprimeur) {
        CEtatExe* pclEtat = clImprimeur.pclGetEtat();
        m_pclEtatEnCours = pclEtat;
        m_pclImprimeurEnCours = &clImprimeur;
        m_pclComposante->pclGetImpression()->bPrepareEtat(pclEtat);
        PlaceCorps(20.0);
        m_tabVu.push_back({Texte(m_pclComposante->clGetValeurLiee(0)), Texte(m_pclComposante->clGetValeurLiee(1)),
                           Texte(pclEtat->vBorneDebut), Texte(pclEtat->vBorneFin),
                           pclEtat->sCheminChargement.pszGetTexte()});
        if (m_fnPendant) m_fnPendant();
        return TRUE;
      };
    };
  }
  void TearDown() override {
    ETAT_pfnCreeImprimeEnchainement = nullptr;
    // The order of the teardown matters. The component goes first, while the call context it
    // points to still exists; the base fixture comes next, with the job that keeps a hold on a
    // call; the calls are freed last.
    delete m_pclComposante;
    fs::remove_all(m_sDossier);
    DriverFixture::TearDown();
    delete m_pclAppel;
    m_tabAppels.clear();
  }
  void Ecrit(const std::string& sNom, const def::Etat& e, const fs::path& sDossier = {}) {
    // stored as compiled: the compressed container the report saves into
    const std::vector<uint8_t> octets = kltest::DefinitionCompilee(e);
    ASSERT_FALSE(octets.empty());
    // Without a folder the report goes into the store, under its name plus the store's extension;
    // with one it goes to a place the store does not search by name.
    std::ofstream f((sDossier.empty() ? m_sDossier : sDossier) / (sNom + klvm::CMagasinEtats::kExtension),
                    std::ios::binary);
    f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
  }
  // A new call of the host with these arguments (the report name first).
  // The calls stay until the end: the print job keeps a hold on the one that started it.
  void Appel(std::vector<klvm::CValeurVM> tabArguments) {
    // The previous call is kept, not freed. The new one gets the store and the arguments and
    // nothing else: a current object, an owner or a factory set on the old call has to be set
    // again after Appel.
    m_tabAppels.emplace_back(m_pclAppel);
    m_pclAppel = new klvm::CAppelVM(kltest::MemoireHote(), 7, {});
    m_pclAppel->SetMagasin(&m_clMagasin);
    for (auto& x : tabArguments) m_pclAppel->AjouteParametre(x);
    m_pclComposante->pSetContexteAppel(&m_pclAppel->stGetContexte());
  }
  static CImprimeEtat* CreeImprimeurTenant(CBigImpression*, IComposanteImpression*, CEtatExe* pclEtat, IImpression*,
                                           void*, const void*, int) {
    auto* pcl = new CImprimeurTenant(pclEtat, &s_pclTest->m_tabJournal);
    // The page hooks and the foot height are copied into the printer as it is made, so a test sets
    // them before the print. m_fnPrepare runs last and can override them. m_fnPendant is
    // different: it is looked up through the fixture at print time.
    pcl->m_fnHautDePage = s_pclTest->m_fnHautDePage;
    pcl->m_fnBasDePage = s_pclTest->m_fnBasDePage;
    pcl->m_dHauteurBas = s_pclTest->m_dHauteurBas;
    s_pclTest->m_fnPrepare(*pcl);
    return pcl;
  }
  static IImprimeurEnchainement* CreeEnchainement(CBigImpression* pclImpression, IComposanteImpression*,
                                                  IImpression* pclJob) {
    return new CEnchainementEssai(pclImpression, pclJob, &s_pclTest->m_tabJournal);
  }
  CXError& Erreur() { return *m_pclComposante->CKLLibrary::pclGetErreur(); }

  struct Vu {
    std::u16string lien1, lien2, debut, fin, chemin;
  };
  fs::path m_sDossier;
  std::string m_sBase;
  klvm::CMagasinEtats m_clMagasin;
  klvm::CAppelVM* m_pclAppel = nullptr;
  std::vector<std::unique_ptr<klvm::CAppelVM>> m_tabAppels;
  CComposanteEtat* m_pclComposante = nullptr;
  std::vector<Vu> m_tabVu;
  std::function<void()> m_fnPendant;
  CEtatExe* m_pclEtatEnCours = nullptr;  // the report whose printer runs
  CImprimeEtat* m_pclImprimeurEnCours = nullptr;
  std::function<void()> m_fnHautDePage;
  std::function<void()> m_fnBasDePage;
  double m_dHauteurBas = -1.0;  // the page foot the printers make, none below 0
  static inline ComposanteTest* s_pclTest = nullptr;
};

TEST_F(ComposanteTest, PrintingByNameBindsTheTrailingArgumentsAndLeavesNoRunBehind) {
  // Ventes has bounds, so the arguments after the name fill first the start bound, then the end
  // bound, and the two bound values read back the same texts. A third argument, 7, changes
  // neither. The slots show how the arguments were fetched: 143 for the first two, 154 for the one
  // past them.
  struct Cas {
    std::vector<klvm::CValeurVM> arguments;
    Vu attendu;
    std::vector<int> tabSlots;  // the host's slot each argument after the name was fetched through
  } cas[] = {
      // one argument: the start bound; two: the start and the end bound
      {{std::u16string(u"Ventes"), std::u16string(u"A")}, {u"A", u"", u"A", u"", u""}, {143}},
      {{std::u16string(u"Ventes"), std::u16string(u"A"), std::u16string(u"M")}, {u"A", u"M", u"A", u"M", u""}, {143, 143}},
      // one past the two bounds is fetched without the host raising an error for it
      {{std::u16string(u"Ventes"), std::u16string(u"A"), std::u16string(u"M"), int32_t(7)},
       {u"A", u"M", u"A", u"M", u""},
       {143, 143, 154}},
  };
  for (const Cas& k : cas) {
    m_tabVu.clear();
    Appel(k.arguments);
    // The output is recorded across the three cases, so pages are counted from here and not from
    // zero.
    const size_t nPagesAvant = m_pclSortie->nCompte("bDebutPage");
    m_pclComposante->ImprimeEtat(u"Ventes");
    m_pclJob->WaitWorkerIdle(0);
    // Level 1 is the state without an error, here and in the tests that follow.
    EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
    ASSERT_EQ(m_tabVu.size(), 1u);
    const Vu& v = m_tabVu[0];
    EXPECT_EQ(v.lien1, k.attendu.lien1);
    EXPECT_EQ(v.lien2, k.attendu.lien2);
    EXPECT_EQ(v.debut, k.attendu.debut);
    EXPECT_EQ(v.fin, k.attendu.fin);
    EXPECT_EQ(fs::path(std::string(v.chemin.begin(), v.chemin.end())), m_sDossier / "Ventes.etat");
    EXPECT_GT(m_pclSortie->nCompte("bDebutPage"), nPagesAvant) << "the job started and printed a page";
    EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr) << "the run is over";
    // Bound values 1 to 4 are emptied with the run, so the next print does not start from this
    // one's arguments.
    for (uint32_t i = 1; i <= 4; ++i)
      EXPECT_EQ(static_cast<CAny*>(m_pclComposante->pclGetValeurIndice(i))->nGetType(), TYPE_VIDE);
    EXPECT_EQ(m_pclAppel->nGetFinsTraitement(), 1);
    EXPECT_EQ(g_nModeChargement, MODE_CHARGEMENT_DEFAUT);
    std::vector<int> tabSlots;
    // Arguments count from 1 and the first is the report's name, so the reads compared start at 2.
    for (size_t i = 2; i <= k.arguments.size(); ++i) tabSlots.push_back(m_pclAppel->nSlotLecture(int(i)));
    EXPECT_EQ(tabSlots, k.tabSlots);
  }
  EXPECT_EQ(m_pclComposante->pclGetValeurIndice(0), nullptr);
  // index 5 is the access of the host's code to the reports, not a bound value
  EXPECT_NE(m_pclComposante->pclGetValeurIndice(IAccesCodeEtat::INDICE_ACCES_CODE), nullptr);
  EXPECT_EQ(m_pclComposante->pclGetValeurIndice(6), nullptr);
}

// A report that reads a data source opens with a context of the host's database layer; when the
// host has no database to give, the print fails with 210101, naming the report, before any run
// starts, while a report without a source still prints.
TEST_F(ComposanteTest, AReportWithASourceNeedsTheHostsDatabase) {
  // Emptying the string takes the database away, since the host's layer was registered with its
  // address in SetUp.
  m_sBase.clear();
  Appel({std::u16string(u"Ventes")});
  m_pclComposante->ImprimeEtat(u"Ventes");
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_OUVERTURE_SOURCE);
  EXPECT_NE(std::u16string(Erreur().pszGetMessage()).find(u"\"Ventes\""), std::u16string::npos);
  EXPECT_TRUE(m_tabVu.empty()) << "no printer ran";
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  Appel({std::u16string(u"Stock")});
  // The error stays on the component until it is cleared; otherwise the level read after the
  // second print could be that of the first.
  Erreur().Reinitialise();
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
  EXPECT_EQ(m_tabVu.size(), 1u);
}

// A view report given the name of a view by the print call reads it through a new source of its
// printer; an omitted value, NULL or "0" (a text or a number) leaves the printer its source.
TEST_F(ComposanteTest, AViewReportNamedAViewReadsItThroughASourceOfItsOwn) {
  // the library's own printers, whose sources are the data sources
  ETAT_pfnCreeImprimeEtat = [](CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                               IImpression* pclImpression, void* pclContexte, const void* pParametres, int n) {
    // The adapter only turns the untyped context and parameter pointers of the factory's signature
    // back into their types. It captures nothing, as it must to be stored in a function pointer.
    return ETAT_pclCreeImprimeEtat(pclDriver, pclComposante, pclEtat, pclImpression,
                                   static_cast<IRQContexte*>(pclContexte), static_cast<const CAny*>(pParametres), n);
  };
  def::Etat e = Definition(u"Vue", false);
  e.source = 4;
  Ecrit("Vue", e);
  struct Cas {
    std::vector<klvm::CValeurVM> arguments;
    bool remplacee;
  } cas[] = {
      {{std::u16string(u"Vue"), std::u16string(u"Ventes2026")}, true},
      {{std::u16string(u"Vue"), int32_t(12)}, true},
      {{std::u16string(u"Vue"), std::u16string(u"0")}, false},
      {{std::u16string(u"Vue"), int32_t(0)}, false},
      {{std::u16string(u"Vue")}, false},
  };
  for (size_t i = 0; i < std::size(cas); ++i) {
    SCOPED_TRACE(i);
    // Two calls per case. The report is opened with its name alone, so its printer gets the
    // default source, and only then does a call with the case's arguments reach bInitSourceEtat.
    // Whether the source pointer has changed tells if the argument was taken as a view name.
    Appel({std::u16string(u"Vue")});
    ASSERT_TRUE(m_pclComposante->bOuvreEtatDansImpression(u"Vue")) << Erreur().nGetIdErreur();
    CImprimeEtat* pclImprimeur = m_pclComposante->pclGetImpression()->pclGetImprimeur(0);
    ISourceEtat* pclAvant = pclImprimeur->pclGetSource();
    ASSERT_NE(pclAvant, nullptr);
    Appel(cas[i].arguments);
    EXPECT_TRUE(m_pclComposante->bInitSourceEtat(pclImprimeur->pclGetEtat(), TRUE));
    EXPECT_EQ(pclImprimeur->pclGetSource() != pclAvant, cas[i].remplacee);
    EXPECT_NE(pclImprimeur->pclGetSource(), nullptr);
    // The run would otherwise still hold the report opened for this case, and the next case reads
    // printer 0 as its own.
    m_pclComposante->SupprimeImpression();
  }
}

TEST_F(ComposanteTest, LoadFailuresGiveTheHostsErrorAndRetryOnceByPath) {
  const fs::path sTexte = m_sDossier / "notes.txt";
  std::ofstream(sTexte) << "not a report";
  const fs::path sEtatHors = m_sDossier / "ailleurs";
  fs::create_directories(sEtatHors);
  Ecrit("Hors", Definition(u"Hors", false), sEtatHors);
  const std::string sHors = (sEtatHors / "Hors.etat").string();
  const std::string sFichierTexte = sTexte.string();
  // Two requests are expected in the four cases: the text is asked of the store as a name, then
  // once more as a path. The error left is that of the retry: not found where no file answers, the
  // refusal of its content for a readable file that is no definition, and none for Hors, which the
  // second request loads.
  struct Cas {
    std::u16string nom;
    uint32_t erreur;  // 0: loads
    int demandes;
  } cas[] = {
      {u"Inconnu", DESCRIPTION_ERREUR_INTROUVABLE, 2},
      // a readable file that is not a definition: the host's refusal after the one retry
      {std::u16string(sFichierTexte.begin(), sFichierTexte.end()), klvm::MAGASIN_ERREUR_PAS_UN_ETAT, 2},
      // a definition outside the store is accepted by path
      {std::u16string(sHors.begin(), sHors.end()), 0, 2},
      {u"../Ventes", DESCRIPTION_ERREUR_INTROUVABLE, 2},
  };
  for (const Cas& k : cas) {
    Appel({k.nom});
    const int nAvant = m_clMagasin.nGetNbDemandes();
    // A mode other than the default is set so that the check below can show it is put back, after
    // a failure as after a success.
    g_nModeChargement = 5;
    m_tabVu.clear();
    m_pclComposante->ReinitialiseErreur();
    m_pclComposante->ImprimeEtat(k.nom.c_str());
    m_pclJob->WaitWorkerIdle(0);
    EXPECT_EQ(m_clMagasin.nGetNbDemandes() - nAvant, k.demandes);
    EXPECT_EQ(g_nModeChargement, MODE_CHARGEMENT_DEFAUT);
    EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
    if (k.erreur == 0) {
      EXPECT_EQ(Erreur().nGetNiveau(), 1u);
      ASSERT_EQ(m_tabVu.size(), 1u);
      EXPECT_EQ(m_tabVu[0].chemin, k.nom) << "a report loaded by path keeps that path";
    } else {
      EXPECT_EQ(Erreur().nGetIdErreur(), k.erreur);
      EXPECT_TRUE(m_tabVu.empty());
      const WCHAR* pszInfo = Erreur().pszGetInfo(27);
      EXPECT_EQ(std::u16string(pszInfo != nullptr ? pszInfo : u""), k.nom) << "the failed report's name is item 27";
    }
  }
}

// A loaded report keeps the name it was asked by (its own when loaded from a file named by the
// caller), whether it came from such a file, and the load flags of the kind of description the
// host answered.
TEST_F(ComposanteTest, ALoadedReportKeepsTheNameItWasAskedByAndWhereItCameFrom) {
  const fs::path sAilleurs = m_sDossier / "ailleurs";
  fs::create_directories(sAilleurs);
  Ecrit("Hors", Definition(u"Hors", false), sAilleurs);
  const std::string sHors = (sAilleurs / "Hors.etat").string();
  // A report found by name keeps the name asked, while one loaded by path takes the name in its
  // definition, Hors, instead of the long path. The kind decides the second load flag: 0 and 21
  // set both flags, 22 the first alone.
  struct Cas {
    std::u16string nom;
    uint32_t genre;
    std::u16string alternatif;
    bool depuisFichier;
    uint32_t option1, option2;
  } cas[] = {
      {u"Stock", 0, u"Stock", false, 1, 1},
      {std::u16string(sHors.begin(), sHors.end()), 0, u"Hors", true, 1, 1},
      {u"Stock", 21, u"Stock", false, 1, 1},
      {u"Stock", 22, u"Stock", false, 1, 0},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::string(k.nom.begin(), k.nom.end()) + " kind " + std::to_string(k.genre));
    m_clMagasin.SetGenre(k.genre);
    Appel({k.nom});
    CXYString<WCHAR> sNom(k.nom.c_str());
    uintptr_t n1 = 0, n2 = 0;
    m_pclComposante->ReinitialiseErreur();
    CEtatExe* pclEtat = m_pclComposante->pclChargeEtat(sNom, &n1, &n2);
    ASSERT_NE(pclEtat, nullptr) << Erreur().nGetIdErreur();
    EXPECT_EQ(std::u16string(pclEtat->sNomAlternatif.pszGetTexte()), k.alternatif);
    EXPECT_EQ(pclEtat->bChargeDepuisFichier, k.depuisFichier);
    EXPECT_EQ(pclEtat->nEtatChargement, 0u);
    EXPECT_EQ(pclEtat->bOptionChargement1, k.option1);
    EXPECT_EQ(pclEtat->bOptionChargement2, k.option2);
    // With no run to own it, the loaded report is the caller's to release.
    pclEtat->Release();
  }
}

// While the host looks a report up, the object of the call that opened the run is its current
// object (not the one current when the load is asked); the host's own is current again after.
TEST_F(ComposanteTest, TheCallingObjectIsCurrentWhileTheReportIsLoaded) {
  // A bare counter that does not delete itself at zero, so the two locals can be handed to the
  // host as current objects. Their addresses are what is compared.
  struct CObjet final : IAddRefRelease {
    uint32_t AddRef() override { return ++n; }
    uint32_t Release() override { return --n; }
    uint32_t n = 1;
  } clAppelant, clAutre;
  void* pclVuAuChargement = nullptr;
  void* pclApres = nullptr;
  // Runs while Ventes prints. The current object is changed to clAutre and another report is then
  // loaded: the store must see clAppelant, current when the run was opened, and clAutre must be
  // back once the load is done.
  m_fnPendant = [&] {
    m_pclAppel->SetObjetCourant(static_cast<IAddRefRelease*>(&clAutre));
    m_pclComposante->bParametreImprimanteEtat(u"Stock");
    pclVuAuChargement = m_pclAppel->pclGetObjetCourantChargement();
    pclApres = m_pclAppel->pclGetObjetCourant();
  };
  Appel({std::u16string(u"Ventes")});
  m_pclAppel->SetObjetCourant(static_cast<IAddRefRelease*>(&clAppelant));
  m_pclComposante->ImprimeEtat(u"Ventes");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(pclVuAuChargement, static_cast<void*>(static_cast<IAddRefRelease*>(&clAppelant)));
  EXPECT_EQ(pclApres, static_cast<void*>(static_cast<IAddRefRelease*>(&clAutre)));
  // The objects are locals of this test, while the call lives on until the fixture is taken down.
  m_pclAppel->SetObjetCourant(nullptr);
}

// The load mode the manager sets reaches the store only when the host's option bit 0 asks for
// it, and only for the next load, whether that load succeeds or fails.
TEST_F(ComposanteTest, TheSetLoadModeCountsOnlyWhenTheHostAsksAndOnlyOnce) {
  // The options are global, so the value found is put back at the end for the tests that follow.
  const uint32_t nOptions = g_dwOptionsHote;
  // Only bit 0 counts: option 1 lets mode 5 through, while 0 and 2 give the default, although 2 is
  // not zero. The two rows with Inconnu show the same for a load that fails.
  struct Cas {
    uint32_t options;
    std::u16string nom;
    uint32_t modeVu;
  } cas[] = {
      {0, u"Ventes", MODE_CHARGEMENT_DEFAUT}, {1, u"Ventes", 5},  {2, u"Ventes", MODE_CHARGEMENT_DEFAUT},
      {1, u"Inconnu", 5},                      {0, u"Inconnu", MODE_CHARGEMENT_DEFAUT},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.options);
    g_dwOptionsHote = k.options;
    g_nModeChargement = 5;
    Appel({k.nom});
    const int nAvant = m_clMagasin.nGetNbDemandes();
    m_pclComposante->ImprimeEtat(k.nom.c_str());
    m_pclJob->WaitWorkerIdle(0);
    ASSERT_GT(m_clMagasin.nGetNbDemandes(), nAvant);
    EXPECT_EQ(m_clMagasin.nGetDernierMode(), k.modeVu);
    EXPECT_EQ(g_nModeChargement, MODE_CHARGEMENT_DEFAUT);
    // the next load uses the default again
    Appel({std::u16string(u"Ventes")});
    // The mode was used up by the load before, so this one sees the default even in the rows whose
    // options have bit 0 set.
    m_pclComposante->ImprimeEtat(u"Ventes");
    m_pclJob->WaitWorkerIdle(0);
    EXPECT_EQ(m_clMagasin.nGetDernierMode(), MODE_CHARGEMENT_DEFAUT);
  }
  g_dwOptionsHote = nOptions;
}

TEST_F(ComposanteTest, ALongStorePathIsCutToThePathBuffer) {
  fs::path sLong = m_sDossier;
  while (sLong.string().size() < 400) sLong /= std::string(60, 'd');
  // The folder names are 60 characters long because a file system limits the length of a single
  // name; enough of them are nested to pass 400 in all, which is longer than the path buffer.
  fs::create_directories(sLong);
  Ecrit("Loin", Definition(u"Loin", false), sLong);
  m_clMagasin.SetDossier(sLong.string());
  Appel({std::u16string(u"Loin")});
  m_pclComposante->ImprimeEtat(u"Loin");
  m_pclJob->WaitWorkerIdle(0);
  ASSERT_EQ(m_tabVu.size(), 1u);
  // The buffer keeps one place for the terminator, so the text is one shorter than its size, and
  // it is the beginning of the path that survives. The report still prints: the cut touches the
  // path it remembers, not the file that is read.
  EXPECT_EQ(m_tabVu[0].chemin.size(), DESCRIPTION_TAILLE_CHEMIN - 1);
  const std::string s = (sLong / "Loin.etat").string();
  EXPECT_EQ(m_tabVu[0].chemin, std::u16string(s.begin(), s.begin() + DESCRIPTION_TAILLE_CHEMIN - 1));
}

TEST_F(ComposanteTest, PreparingOpensTheReportWithoutPrintingAndThePrintThenUsesIt) {
  // #NOPARAM# marks an omitted argument. It keeps its place, so the report has 2 parameters, the
  // first empty and the second 12; the report's name is not counted among them.
  Appel({std::u16string(u"Stock"), std::u16string(u"#NOPARAM#"), int32_t{12}});
  m_pclComposante->ImprimeEtatParam(u"Stock");
  CBigImpression* pclImpression = m_pclComposante->pclGetImpression();
  ASSERT_NE(pclImpression, nullptr);
  EXPECT_TRUE(pclImpression->bContientEtat(u"Stock"));
  EXPECT_TRUE(m_tabVu.empty()) << "nothing printed";
  CEtatExe* pclEtat = pclImpression->pclGetImprimeur(0)->pclGetEtat();
  EXPECT_EQ(pclEtat->nNbParametresAppel, 2);
  ASSERT_NE(pclEtat->pclGetParametre(0), nullptr);
  EXPECT_EQ(pclEtat->pclGetParametre(0)->nGetType(), TYPE_VIDE) << "an omitted argument arrives empty";
  EXPECT_EQ(Entier(*pclEtat->pclGetParametre(1)), 12);

  // preparing again feeds the same report, and function 1 then prints that one
  m_pclComposante->ImprimeEtatParam(u"Stock");
  // The count of 1 shows that the second preparation found the report by its name and did not push
  // it again. The print by name then takes that printer, runs once and ends the run.
  EXPECT_EQ(pclImpression->nGetNbImprimeurs(), 1);
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_tabVu.size(), 1u);
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
}

TEST_F(ComposanteTest, PreparingFeedsAndReopensTheDataSourceWithTheOptions) {
  BOOL bOuvre = TRUE;
  // The fixture's preparation is kept and called first; the wrapper then adds a source. bOuvre is
  // captured by reference, so setting it to FALSE further down changes the sources of the printers
  // made after that.
  const auto fnPrepare = m_fnPrepare;
  m_fnPrepare = [&](CImprimeurScripte& cl) {
    fnPrepare(cl);
    // a printer with a source still to open
    cl.RemplaceSource(new CSourceOuverture(&m_tabJournal, bOuvre));
    ASSERT_NE(cl.nGetDrapeaux() & IMPR_SOURCEAOUVRIR, 0u);
  };
  // function 13, second syntax: (name, option B, option A; parameters from the fourth)
  Appel({std::u16string(u"Stock"), int32_t(4), std::u16string(u"opt"), int32_t(10), int32_t(11)});
  // This syntax gives option B before option A, but the source receives A first, hence "opt 4".
  // The parameters are those from the fourth argument on, 10 and 11, so 2 of them.
  m_pclComposante->ImprimeEtatParam3(u"Stock", 4, u"opt");
  // again on the report the run holds: function 5, parameters from the second
  Appel({std::u16string(u"Stock"), int32_t(12)});
  // The second round goes to the same printer with 1 parameter, a null option A and -1 for option
  // B, the values used when the call gives none. In both rounds the source gets its parameters
  // first, is then reset, and is opened last.
  m_pclComposante->ImprimeEtatParam(u"Stock");
  EXPECT_EQ(Journal("src"), (std::vector<std::string>{"src SetParametres 2", "src Reinitialise opt 4",
                                                      "src bOuvre opt 4", "src SetParametres 1",
                                                      "src Reinitialise (null) -1", "src bOuvre (null) -1"}));
  ASSERT_NE(m_pclComposante->pclGetImpression(), nullptr);
  CImprimeEtat* pclImprimeur = m_pclComposante->pclGetImpression()->pclGetImprimeur(0);
  EXPECT_EQ(pclImprimeur->nGetDrapeaux() & IMPR_SOURCEAOUVRIR, 0u) << "the source is open";
  EXPECT_EQ(pclImprimeur->pclGetEtat()->nNbParametresAppel, 1);
  m_pclComposante->SupprimeImpression();

  // a source that does not open: the report cannot be printed from it
  bOuvre = FALSE;
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtatParam(u"Stock");
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ReinitialiseErreur();
  // The failed opening counts when the report is to be printed: the answer is empty, the error
  // names the source that is not open, and the run stays in place but stopped. The error was
  // cleared just before, so it comes from this call.
  const CAny clResultat = m_pclComposante->ImprimeEtat(u"Stock");
  EXPECT_EQ(clResultat.nGetType(), TYPE_VIDE);
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_SOURCE_NON_OUVERTE);
  EXPECT_EQ(Erreur().nGetNiveau(), 3u) << "an error: nothing was printed";
  ASSERT_NE(m_pclComposante->pclGetImpression(), nullptr);
  EXPECT_TRUE(m_pclComposante->pclGetImpression()->bEstArrete());
  EXPECT_TRUE(m_tabVu.empty()) << "nothing printed";
}

TEST_F(ComposanteTest, PrinterSetUpWithAReportStartsNoRun) {
  Appel({std::u16string(u"Inconnu")});
  EXPECT_FALSE(m_pclComposante->bParametreImprimanteEtat(u"Inconnu"));
  EXPECT_EQ(Erreur().nGetIdErreur(), DESCRIPTION_ERREUR_INTROUVABLE);
  Appel({std::u16string(u"Stock")});
  // Requests are counted from here, since the failed try above made some of its own. The answer of
  // bConfigureImprimanteEtat is left unchecked; what counts is one load and no run.
  const int nAvant = m_clMagasin.nGetNbDemandes();
  m_pclComposante->bConfigureImprimanteEtat(u"Stock");
  EXPECT_EQ(m_clMagasin.nGetNbDemandes() - nAvant, 1) << "the report was loaded";
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  EXPECT_TRUE(m_tabVu.empty());
}

TEST_F(ComposanteTest, RunFunctionsReadTheRunInProgress) {
  // Without a run these functions answer a neutral value: -1 for the state, 0.0 for the height, an
  // empty list, no field.
  EXPECT_EQ(m_pclComposante->nGetEtatImpression(), -1);
  EXPECT_EQ(m_pclComposante->dGetHauteurRestante(), 0.0);
  EXPECT_TRUE(m_pclComposante->GetListeChaines().bEstVide());
  EXPECT_FALSE(m_pclComposante->bExisteChamp(u"Montant"));

  Appel({std::u16string(u"Stock")});
  // Two reports are prepared so that the list has two names. They come out in the order they were
  // opened, separated by a tab.
  m_pclComposante->ImprimeEtatParam(u"Ventes");
  m_pclComposante->ImprimeEtatParam(u"Stock");
  std::u16string sListe;
  bool bChamp = false, bChampPointe = false, bAutre = true, bAutreEtat = true, bGroupe = false;
  int nEtat = -5;
  m_fnPendant = [&] {
    // Reads once, at the first report printed; a filled list marks the reading as done.
    if (!sListe.empty()) return;
    const CXYString<WCHAR> s = m_pclComposante->GetListeChaines();
    sListe = s.bEstVide() ? u"" : s.pGetBuffer();
    nEtat = m_pclComposante->nGetEtatImpression();
    bChamp = m_pclComposante->bExisteChamp(u"Montant");
    // the running report's own name, in capitals, before the dot
    CTString sPointe(m_pclComposante->pclGetImpression()->pclGetEtatCourant()->sGetNom().pszGetTexte());
    sPointe.Majuscules();
    sPointe.Ajoute(u".Montant");
    bChampPointe = m_pclComposante->bExisteChamp(sPointe.pszGetTexte());
    bAutre = m_pclComposante->bExisteChamp(u"Prix");
    bAutreEtat = m_pclComposante->bExisteChamp(u"Ventes.Prix");
    // Asked in small letters although the group is declared as Totaux, so group names ignore case
    // as well.
    bGroupe = m_pclComposante->bExisteChamp(u"totaux");
  };
  Appel({std::u16string(u"Ventes")});
  m_pclComposante->ImprimeEtat(u"Ventes");
  m_pclJob->WaitWorkerIdle(0);
  ASSERT_FALSE(m_tabVu.empty());
  EXPECT_EQ(sListe, u"Ventes\tStock");
  EXPECT_EQ(nEtat, 0);
  EXPECT_TRUE(bChamp);
  EXPECT_TRUE(bChampPointe) << "the report's own name before the dot is skipped, case ignored";
  EXPECT_FALSE(bAutre);
  EXPECT_FALSE(bAutreEtat);
  EXPECT_TRUE(bGroupe) << "a group the report declares";
}

// A host that knows the elements of its windows by dotted name: its name function answers the
// value a test gives, and the call records what it was asked.
class CAppelNomsHote final : public klvm::CAppelVM {
 public:
  using klvm::CAppelVM::CAppelVM;
  void AjouteArgumentTexte(const WCHAR* psz, int) override { tabArguments.emplace_back(psz); }
  // The receiver is where the answer is written during nEvalue. The library sets it before the
  // call and has to take it away afterwards, which the test checks by finding it null again.
  void SetRecepteurEvaluation(STValeurHote* pst) override { pstRecepteur = pst; }
  int nEvalue(int nModule, int nFonction, int, int nArguments, void*) override {
    tabFonctions.push_back(std::to_string(nModule) + "." + std::to_string(nFonction) + "/" +
                           std::to_string(nArguments));
    // With no receiver there is nowhere to put an answer, and 0 says that nothing was evaluated.
    if (pstRecepteur == nullptr) return 0;
    // the host lays the answer out as it holds it: type word and value area
    pstRecepteur->wType = clReponse.wGetType();
    // The zone is copied as raw bytes, so type word and zone have to come from the same value; a
    // type that did not match would make the reader misread the bytes.
    std::memcpy(pstRecepteur->abZone, clReponse.pGetZone(), VALEUR_TAILLE_ZONE);
    return 1;
  }
  CAny clReponse;
  STValeurHote* pstRecepteur = nullptr;
  std::vector<std::u16string> tabArguments;
  std::vector<std::string> tabFonctions;
};

TEST_F(ComposanteTest, ANameNoFieldHasIsAskedOfTheHostWhenItIsDotted) {
  CAny clSept, clTexte, clGrand;
  clSept.SetEntier(7);
  clTexte.SetTexteWN(u"7");
  alignas(8) uint8_t abZone[VALEUR_TAILLE_ZONE] = {};
  // 1 << 40 is 1099511627776, beyond 32 bits. It is laid into a raw, aligned zone and given the
  // type TYPE_I8 directly, which makes it a true 64-bit answer.
  const int64_t nGrand = int64_t(1) << 40;
  std::memcpy(abZone, &nGrand, sizeof(nGrand));
  clGrand.SetValeurBrute(TYPE_I8, abZone);
  // The host is asked only for a name with something before its dot: Saisie and .Saisie record no
  // call. When it is asked, the number 7 counts as a yes, while no answer, a text or a 64-bit
  // number count as a no. Host type 0 goes through function 1.129, type 30 through 31.60.
  struct Cas {
    const char16_t* nom;
    uint32_t typeHote;
    const CAny* reponse;
    bool attendu;
    const char* fonction;  // "" when the host is not asked
  } cas[] = {
      {u"Fenetre.Saisie", 0, &clSept, true, "1.129/1"},
      {u"Fenetre.Saisie", 30, &clSept, true, "31.60/1"},  // the host without the gateway
      {u"Fenetre.Inconnue", 0, nullptr, false, "1.129/1"},
      {u"Fenetre.Saisie", 0, &clTexte, false, "1.129/1"},  // a text is not the host's answer
      {u"Fenetre.Saisie", 0, &clGrand, false, "1.129/1"},  // nor a 64-bit number
      {u"Saisie", 0, &clSept, false, ""},
      {u".Saisie", 0, &clSept, false, ""},
  };
  const uint32_t nTypeHote = g_nTypeHote;
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::string(k.nom, k.nom + std::char_traits<char16_t>::length(k.nom)) + " " +
                 std::to_string(k.typeHote));
    CAppelNomsHote clAppel(kltest::MemoireHote(), 7, {});
    if (k.reponse != nullptr) clAppel.clReponse = *k.reponse;
    m_pclComposante->pSetContexteAppel(&clAppel.stGetContexte());
    g_nTypeHote = k.typeHote;
    EXPECT_EQ(m_pclComposante->bExisteChamp(k.nom), k.attendu ? TRUE : FALSE);
    // The global is put back right after the one call that needs it.
    g_nTypeHote = nTypeHote;
    EXPECT_EQ(clAppel.tabFonctions,
              k.fonction[0] != 0 ? std::vector<std::string>{k.fonction} : std::vector<std::string>{});
    if (k.fonction[0] != 0) {
      EXPECT_EQ(clAppel.tabArguments, std::vector<std::u16string>{k.nom});
    }
    EXPECT_EQ(clAppel.pstRecepteur, nullptr) << "the host keeps no receiver of the library's";
  }
  // during a run the report's own fields answer first
  bool bChamp = false, bHote = false;
  CAppelNomsHote clAppel(kltest::MemoireHote(), 7, {});
  clAppel.SetMagasin(&m_clMagasin);
  const klvm::CValeurVM clStock(std::u16string(u"Stock"));
  clAppel.AjouteParametre(clStock);
  clAppel.clReponse = clSept;
  // Stock.Montant is a field of the running report and is answered without the host. The second
  // name is not, so the list of names the host was asked holds that one alone.
  m_fnPendant = [&] {
    bChamp = m_pclComposante->bExisteChamp(u"Stock.Montant");
    bHote = m_pclComposante->bExisteChamp(u"Fenetre.Saisie");
  };
  m_pclComposante->pSetContexteAppel(&clAppel.stGetContexte());
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_TRUE(bChamp);
  EXPECT_TRUE(bHote);
  EXPECT_EQ(clAppel.tabArguments, std::vector<std::u16string>{u"Fenetre.Saisie"});
  // clAppel is a local and about to go, so the component is given the fixture's context again.
  m_pclComposante->pSetContexteAppel(&m_pclAppel->stGetContexte());
}

TEST_F(ComposanteTest, AFieldOfTheRunningReportIsCopiedUnderANewName) {
  struct Cas {
    const char16_t* source;
    const char16_t* nouveau;
    uint32_t erreur;
  } cas[] = {
      {u"Montant", u"Montant2", 0},
      {u"Prix", u"Prix2", ERR_CHAMP_SOURCE_ABSENT},
      {u"Montant", u"Taxe", ERR_CHAMP_NOM_PRIS},
  };
  std::vector<uint32_t> tabErreurs;
  std::vector<bool> tabTrouves;
  m_fnPendant = [&] {
    // The three copies are tried within one print, on one report: the first adds Montant2, the
    // second names a source field that does not exist, and the third asks for a name another field
    // already has.
    for (const Cas& k : cas) {
      m_pclComposante->ReinitialiseErreur();
      CChampExe* pcl = m_pclComposante->pclDupliqueChamp(k.source, k.nouveau, 30.0);
      tabErreurs.push_back(Erreur().nGetNiveau() == 1 ? 0 : Erreur().nGetIdErreur());
      CEtatExe* pclEtat = m_pclComposante->pclGetImpression()->pclGetEtatCourant();
      // A copy counts as made only if the report finds that very object under the new name.
      tabTrouves.push_back(pcl != nullptr && pclEtat->pclChercheChamp(k.nouveau) == pcl);
    }
  };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(tabErreurs, (std::vector<uint32_t>{0, ERR_CHAMP_SOURCE_ABSENT, ERR_CHAMP_NOM_PRIS}));
  EXPECT_EQ(tabTrouves, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(m_pclComposante->pclDupliqueChamp(u"Montant", u"Autre"), nullptr);
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_CHAMP_SANS_ETAT) << "without a run";
}

TEST_F(ComposanteTest, GroupFieldsAreListedByIndexFromOne) {
  std::vector<std::u16string> tabNoms;
  m_fnPendant = [&] {
    const std::u16string sEtat = m_pclComposante->pclGetImpression()->pclGetEtatCourant()->sGetNom().pszGetTexte();
    // Totaux holds Taxe and Net, so numbers 1 and 2 answer while 3 and 0 do not. The report's own
    // name covers the fields of its blocks, where number 3 is Net and 4 is past the end. An
    // unknown name gives the empty pair too, and none of these leaves an error.
    const std::pair<std::u16string, int> cas[] = {{u"Totaux", 1}, {u"Totaux", 2}, {u"Totaux", 3}, {u"Totaux", 0},
                                                  {sEtat, 3},     {sEtat, 4},     {u"Aucun", 1}};
    for (auto& [sObjet, n] : cas) {
      CTString sNom;
      CChampExe* pclChamp = nullptr;
      m_pclComposante->GetChampGroupe(sObjet.c_str(), n, sNom, &pclChamp);
      EXPECT_EQ(pclChamp == nullptr, sNom.bEstVide());
      tabNoms.push_back(sNom.pszGetTexte());
    }
  };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(tabNoms, (std::vector<std::u16string>{u"Taxe", u"Net", u"", u"", u"Net", u"", u""}));
  EXPECT_EQ(Erreur().nGetNiveau(), 1u);

  // without a run: the error and the empty pair
  CTString sNom;
  // The pointer starts as something other than null, so the check proves that the function clears
  // it.
  CChampExe* pclChamp = reinterpret_cast<CChampExe*>(1);
  m_pclComposante->GetChampGroupe(u"Totaux", 1, sNom, &pclChamp);
  EXPECT_EQ(pclChamp, nullptr);
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_CHAMP_SANS_ETAT);
}

TEST_F(ComposanteTest, TheHostGetsAGroupFieldAsAResultOfTwoValues) {
  struct Vu2 {
    std::vector<klvm::CValeurVM> valeurs;
    void* facadeAttendue;
  };
  std::vector<Vu2> tabVus;
  m_fnPendant = [&] {
    CEtatExe* pclEtat = m_pclEtatEnCours;
    CGroupe* pclGroupe = pclEtat->pclCreeGroupe(u"Totaux");
    // The group is held for the length of this function and released at its end. The facades in
    // the table below come with a reference each, taken as the table is built, and are released
    // one by one in the loop.
    pclGroupe->AddRef();
    const struct {
      IObjetAPCodeETA* objet;
      int indice;
      const char16_t* champ;  // null: the empty pair
    } cas[] = {
        {pclEtat->pclGetInterface(), 2, u"Taxe"},  // the report: its fields through all blocks
        {pclGroupe->pclGetInterface(), 2, u"Net"},
        {pclGroupe->pclGetInterface(), 3, nullptr},
        {pclGroupe->pclGetInterface(), 0, nullptr},
    };
    for (const auto& k : cas) {
      // The answer is a handle to a result kept by the host's call: a pair made of the field's
      // name and its facade. The values are copied at once, so they can be checked after the run
      // has ended.
      const int h = m_pclComposante->nGetChampGroupe(k.objet, k.indice, 0);
      const std::vector<klvm::CValeurVM>* p = m_pclAppel->pGetResultatMultiple(h);
      CChampExe* pclChamp = k.champ != nullptr ? pclEtat->pclChercheChamp(k.champ) : nullptr;
      IObjetAPCodeETA* pclFacade = pclChamp != nullptr ? pclChamp->pclGetInterface() : nullptr;
      tabVus.push_back({p != nullptr ? *p : std::vector<klvm::CValeurVM>{}, pclFacade});
      // Only the facade's address is kept for the comparison, so its reference can go now.
      if (pclFacade != nullptr) pclFacade->Release();
      k.objet->Release();
    }
    pclGroupe->Release();
  };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  const std::u16string tabNoms[] = {u"Taxe", u"Net", u"", u""};
  ASSERT_EQ(tabVus.size(), 4u);
  for (size_t i = 0; i < tabVus.size(); ++i) {
    ASSERT_EQ(tabVus[i].valeurs.size(), 2u) << i;
    EXPECT_EQ(tabVus[i].valeurs[0], klvm::CValeurVM(tabNoms[i])) << i;
    EXPECT_EQ(tabVus[i].valeurs[1], klvm::CValeurVM(klvm::STObjetVM{tabVus[i].facadeAttendue, {}})) << i;
  }
}

TEST_F(ComposanteTest, ASubReportOfTheRunningCompositeIsFoundByNameAndGivenASource) {
  // The composite has two sub-reports. Partie, of type eETAT_PARTIE, can be given a source; Fiche
  // keeps the default type and is refused one.
  def::Etat compo = Definition(u"Compo", false);
  compo.type = eETAT_COMPOSITE;
  def::Etat partie = Definition(u"Partie", false);
  partie.type = eETAT_PARTIE;
  def::Etat fiche = Definition(u"Fiche", false);
  compo.sousEtats = {partie, fiche};
  Ecrit("Compo", compo);
  // The name may carry the composite's own before a dot, case ignored. Stock is not a composite,
  // so its error is about that and not about a missing sub-report. In the last row the calling
  // code has no report, and the function leaves both the source and the error as they were.
  struct Cas {
    const char16_t* etat;  // the report running
    const char16_t* nom;
    uint32_t erreur;
    bool codeDuRapport = true;  // the code calling is the running report's
  } cas[] = {
      {u"Compo", u"Partie", 0},
      {u"Compo", u"compo.PARTIE", 0},
      {u"Compo", u"Fiche", ERR_SOUS_ETAT_AUTRE_SOURCE},  // it reads a source of its own
      {u"Compo", u"Autre", ERR_SOUS_ETAT_INTROUVABLE},
      {u"Compo", u"Corps", ERR_SOUS_ETAT_INTROUVABLE},   // a block, not a sub-report
      {u"Stock", u"Partie", ERR_HORS_COMPOSITE},
      // code that is no report's finds no report to search: nothing changes, and no error
      {u"Compo", u"Partie", 0, false},
  };
  for (const Cas& k : cas) {
    // Both start at values that no row expects, so a print that did not reach m_fnPendant fails
    // the check.
    std::u16string sSource = u"-";
    uint32_t nErreur = 1;
    CObjetCodeEssai clObjet;
    m_fnPendant = [&] {
      clObjet.pclFacade = k.codeDuRapport ? m_pclEtatEnCours->pclGetInterface() : nullptr;
      m_pclAppel->SetObjetDeValeur(&clObjet);
      m_pclComposante->ReinitialiseErreur();
      m_pclComposante->SetSourceSousEtat(k.nom, u"Autre");
      m_pclAppel->SetObjetDeValeur(nullptr);
      if (clObjet.pclFacade != nullptr) clObjet.pclFacade->Release();
      nErreur = Erreur().nGetNiveau() == 1 ? 0 : Erreur().nGetIdErreur();
      CEtatExe* pclEtat = m_pclComposante->pclGetImpression()->pclGetImprimeur(0)->pclGetEtat();
      // Partie is read back whichever name was asked, so a refused call can be seen to have left
      // its source empty.
      for (int i = 0; i < pclEtat->nGetNbSousEtats(); ++i)
        if (pclEtat->pclGetSousEtat(i)->sGetNom().bEgalExact(u"Partie"))
          sSource = pclEtat->pclGetSousEtat(i)->sNomSource.bEstVide() ? u"" : pclEtat->pclGetSousEtat(i)->sNomSource.pGetBuffer();
    };
    Appel({std::u16string(k.etat)});
    m_pclComposante->ImprimeEtat(k.etat);
    m_pclJob->WaitWorkerIdle(0);
    const std::string sNom(k.nom, k.nom + std::char_traits<char16_t>::length(k.nom));
    EXPECT_EQ(nErreur, k.erreur) << sNom;
    if (k.erreur == 0) {
      EXPECT_EQ(sSource, k.codeDuRapport ? u"Autre" : u"") << sNom;
    }
    if (k.erreur == ERR_SOUS_ETAT_AUTRE_SOURCE) {
      EXPECT_EQ(sSource, u"") << sNom;
    }
  }
}

TEST_F(ComposanteTest, AReportOtherThanTheFirstCannotBePrintedOutsideTheRun) {
  Appel({std::u16string(u"Ventes")});
  // Preparing Ventes opens a run with that report first. Stock is not in it, and asking for it
  // from outside a print is refused: the run keeps its one printer, and the host still gets the
  // end of processing for the call.
  m_pclComposante->ImprimeEtatParam(u"Ventes");
  Appel({std::u16string(u"Stock")});
  const CAny clResultat = m_pclComposante->ImprimeEtat(u"Stock");
  EXPECT_EQ(clResultat.nGetType(), TYPE_VIDE);
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_ETAT_PAS_PREMIER);
  EXPECT_TRUE(m_tabVu.empty());
  EXPECT_EQ(m_pclAppel->nGetFinsTraitement(), 1);
  ASSERT_NE(m_pclComposante->pclGetImpression(), nullptr) << "the prepared run stays";
  EXPECT_EQ(m_pclComposante->pclGetImpression()->nGetNbImprimeurs(), 1);
}

TEST_F(ComposanteTest, AChainPrintsItsReportsInOneJobAndRestartsTheNumberingWhereAsked) {
  Appel({});
  m_pclComposante->InitEnchainement();
  m_pclComposante->InitEnchainement();  // a second opening changes nothing
  ASSERT_TRUE(m_pclComposante->bEntreeEnchainementValide());
  // The open chain stands at entry 0; once it has been printed the answer is -1, the value without
  // a chain.
  EXPECT_EQ(m_pclComposante->nGetEntreeEnchainement(), 0);
  Appel({std::u16string(u"Ventes"), std::u16string(u"A")});
  m_pclComposante->AjouteEtatEnchainement(u"Ventes");
  m_pclComposante->RazNombrePages();
  Appel({std::u16string(u"Stock")});
  m_pclComposante->AjouteEtatEnchainement(u"Stock");
  EXPECT_EQ(m_pclAppel->nGetFinsTraitement(), 0) << "adding members prints nothing";
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 0u);

  Appel({});
  m_pclComposante->ImprimeEnchainement();
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u);
  EXPECT_EQ(Journal("membre"), (std::vector<std::string>{"membre Ventes", "membre Stock"}));
  EXPECT_EQ(m_pclSortie->nCompte("bDebutDocument"), 1u) << "one job";
  // Two members of two 250.0 blocks, one block to a page, make 2 * 2 = 4 pages.
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 4u);
  EXPECT_EQ(m_pclAppel->nGetFinsTraitement(), 1);
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  EXPECT_FALSE(m_pclComposante->bEnchainementOuvert());
  EXPECT_EQ(m_pclComposante->nGetEntreeEnchainement(), -1);
}

TEST_F(ComposanteTest, TheNumberingRestartIsMarkedForTheNextMember) {
  Appel({std::u16string(u"Ventes")});
  m_pclComposante->AjouteEtatEnchainement(u"Ventes");  // opens the chain itself
  ASSERT_TRUE(m_pclComposante->bEnchainementOuvert());
  m_pclComposante->RazNombrePages();
  Appel({std::u16string(u"Stock")});
  m_pclComposante->AjouteEtatEnchainement(u"Stock");
  auto* pclEnchainement =
      dynamic_cast<CEnchainementEssai*>(m_pclComposante->pclGetImpression()->pclGetImprimeur(0));
  // The chain's printer is at index 0 of the run. The restart was asked after Ventes had joined,
  // so it belongs to Stock and the list reads false, true.
  ASSERT_NE(pclEnchainement, nullptr);
  EXPECT_EQ(pclEnchainement->tabRaz(), (std::vector<bool>{false, true}));
}

TEST_F(ComposanteTest, RestartingTheNumberingDuringAPrintRestartsItAtTheCurrentPage) {
  int nAvant = -1, nApres = -1;
  m_fnPendant = [&] {
    // The numbering starts with origin 0, and a restart on the first page sets 1, as the driver
    // does for page 1.
    nAvant = m_pclComposante->pclGetImpression()->nGetOrigineNumerotation();
    m_pclComposante->RazNombrePages();
    nApres = m_pclComposante->pclGetImpression()->nGetOrigineNumerotation();
  };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(nAvant, 0);
  EXPECT_EQ(nApres, 1);
}

TEST_F(ComposanteTest, TheLibrarysChainedPrinterPrintsTheChainInOneJobRestartingTheNumberingAtTheChosenMember) {
  // Puts the library's chained printer in place of the scripted one. The members are still printed
  // by the scripted printers set up by the fixture, which is how m_fnPendant gets to see them.
  ETAT_pfnCreeImprimeEnchainement = &ETAT_pclCreeImprimeEnchainement;
  def::Etat trois = Definition(u"Trois", false);
  Ecrit("Trois", trois);
  std::vector<std::pair<std::string, int>> tabVus;  // member, numbering origin as it prints
  m_fnPendant = [&] {
    const CTString& s = m_pclEtatEnCours->sGetNom();
    tabVus.emplace_back(std::string(s.pszGetTexte(), s.pszGetTexte() + s.nLongueur()),
                        m_pclComposante->pclGetImpression()->nGetOrigineNumerotation());
    // a member that read a record
    m_pclImprimeurEnCours->SetDrapeaux(m_pclImprimeurEnCours->nGetDrapeaux() | IMPR_ENREGISTREMENT);
  };
  Appel({});
  m_pclComposante->InitEnchainement();
  for (const char16_t* psz : {u"Ventes", u"Stock", u"Trois"}) {
    // The restart is asked just before Trois is added, so Ventes and Stock print with origin 0 and
    // Trois with a later one.
    if (std::u16string(psz) == u"Trois") m_pclComposante->RazNombrePages();
    Appel({std::u16string(psz)});
    m_pclComposante->AjouteEtatEnchainement(psz);
  }
  EXPECT_TRUE(tabVus.empty()) << "adding members prints nothing";
  Appel({});
  m_pclComposante->ImprimeEnchainement();
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
  ASSERT_EQ(tabVus.size(), 3u);
  EXPECT_EQ(tabVus[0], (std::pair<std::string, int>{"Ventes", 0}));
  EXPECT_EQ(tabVus[1], (std::pair<std::string, int>{"Stock", 0})) << "not restarted before the member chosen";
  EXPECT_EQ(tabVus[2].first, "Trois");
  // The origin depends on the pages the first two members took, so it is only checked to be past
  // 0.
  EXPECT_GT(tabVus[2].second, 0);
  EXPECT_EQ(m_pclSortie->nCompte("bDebutDocument"), 1u) << "one job";
  EXPECT_EQ(m_pclSortie->nCompte("bFinDocument"), 1u);
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  EXPECT_EQ(m_pclComposante->nGetEntreeEnchainement(), -1);
}

// A report the run holds joins the chain as it is, once; naming it again adds another copy of it,
// and the chain prints both.
TEST_F(ComposanteTest, AReportNamedAgainForTheChainJoinsItOnceMore) {
  ETAT_pfnCreeImprimeEnchainement = &ETAT_pclCreeImprimeEnchainement;
  std::vector<CEtatExe*> tabVus;
  m_fnPendant = [&] {
    tabVus.push_back(m_pclEtatEnCours);
    m_pclImprimeurEnCours->SetDrapeaux(m_pclImprimeurEnCours->nGetDrapeaux() | IMPR_ENREGISTREMENT);
  };
  Appel({});
  m_pclComposante->InitEnchainement();
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtatParam(u"Stock");
  CBigImpression* pclImpression = m_pclComposante->pclGetImpression();
  // The chain's printer and the prepared Stock make 2. The first naming for the chain takes the
  // prepared report as its member and adds no printer; the second finds that one already a member
  // and opens another, which makes 3.
  ASSERT_EQ(pclImpression->nGetNbImprimeurs(), 2);
  CEtatExe* pclPrepare = pclImpression->pclGetImprimeur(1)->pclGetEtat();
  m_pclComposante->AjouteEtatEnchainement(u"Stock");
  EXPECT_EQ(pclImpression->nGetNbImprimeurs(), 2) << "the prepared report is the member";
  EXPECT_TRUE(pclPrepare->bMembreEnchainement);
  m_pclComposante->AjouteEtatEnchainement(u"Stock");
  ASSERT_EQ(pclImpression->nGetNbImprimeurs(), 3) << "a second copy joins";
  Appel({});
  m_pclComposante->ImprimeEnchainement();
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
  EXPECT_EQ(tabVus.size(), 2u);
}

// The chain's own report runs its code in the calling context while the chain prints, and is
// detached from it afterwards.
TEST_F(ComposanteTest, TheChainsReportRunsInTheCallersContextOnlyWhileItPrints) {
  Appel({std::u16string(u"Stock")});
  m_pclComposante->AjouteEtatEnchainement(u"Stock");
  auto* pclEnchainement = dynamic_cast<CEnchainementEssai*>(m_pclComposante->pclGetImpression()->pclGetImprimeur(0));
  ASSERT_NE(pclEnchainement, nullptr);
  CEtatExe* pclEtat = pclEnchainement->pclGetEtat();
  // Held so that its context can still be read after the run, which lets go of the chain and its
  // report.
  pclEtat->AddRef();
  IVM* pclPendant = nullptr;
  // The function already there is copied and called from the new one, so the chain prints as usual
  // once the context has been noted.
  const auto fnImprime = pclEnchainement->m_fnImprime;
  pclEnchainement->m_fnImprime = [&](CImprimeurScripte& cl) {
    pclPendant = pclEtat->pclGetVM();
    return fnImprime(cl);
  };
  Appel({});
  m_pclComposante->ImprimeEnchainement();
  m_pclJob->WaitWorkerIdle(0);
  // The context is that of the last call, the one that asked for the print, and not of the call
  // that added the member.
  EXPECT_EQ(pclPendant, static_cast<IVM*>(m_pclAppel));
  EXPECT_EQ(pclEtat->pclGetVM(), nullptr);
  pclEtat->Release();
}

TEST_F(ComposanteTest, ChainFunctionsReportAMissingChain) {
  struct Cas {
    const char* quoi;
    std::function<void()> appel;
    uint32_t erreur;
  } cas[] = {
      {"print without a chain", [this] { m_pclComposante->ImprimeEnchainement(); }, ERR_SANS_ENCHAINEMENT},
      {"add when no chained printer can be made",
       [this] {
         // The factory is taken away inside the case, once the case before has run. The fixture
         // sets the same pointer at its start and clears it at its end, so nothing has to be put
         // back here.
         ETAT_pfnCreeImprimeEnchainement = nullptr;
         m_pclComposante->AjouteEtatEnchainement(u"Ventes");
       },
       ERR_ENCHAINEMENT_ABSENT},
  };
  for (const Cas& k : cas) {
    Appel({std::u16string(u"Ventes")});
    m_pclComposante->ReinitialiseErreur();
    k.appel();
    EXPECT_EQ(Erreur().nGetIdErreur(), k.erreur) << k.quoi;
    EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 0u) << k.quoi;
  }
  EXPECT_FALSE(m_pclComposante->bEnchainementOuvert());
}

TEST_F(ComposanteTest, PageAndRunFunctionsActOnTheRunningPrinter) {
  int32_t nMax = -1;
  bool bChampAvant = false, bChampApres = true;
  int nChampsTotaux = -1;
  std::vector<uint32_t> tabErreurs;
  m_fnPendant = [&] {
    // three records read: reading stops there
    for (int i = 0; i < 3; ++i) m_pclImprimeurEnCours->AjouteEnregistrementLu();
    // Stopping sets the printer's maximum to the number of records already read. Three were added,
    // so the maximum becomes 3.
    m_pclComposante->ArreteLectureEnregistrements();
    nMax = m_pclImprimeurEnCours->nGetNbEnregistrementsMax();
    m_pclComposante->EnvoieBlocsEnAttenteFinPage();
    bChampAvant = m_pclEtatEnCours->pclChercheChamp(u"Taxe") != nullptr;
    // Asked in small letters, the field is still found. It leaves the report and also the group,
    // where Net alone remains; the second request then finds nothing and leaves the error.
    m_pclComposante->SupprimeChamp(u"taxe");
    bChampApres = m_pclEtatEnCours->pclChercheChamp(u"Taxe") != nullptr;
    CTTableauPtr<CChampExe> tab;
    m_pclEtatEnCours->ListeChampsDuGroupe(u"Totaux", tab);
    nChampsTotaux = tab.nGetNombre();
    tabErreurs.push_back(Erreur().nGetNiveau() == 1 ? 0 : Erreur().nGetIdErreur());
    m_pclComposante->SupprimeChamp(u"Taxe");
    tabErreurs.push_back(Erreur().nGetIdErreur());
  };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(nMax, 3);
  EXPECT_EQ(Journal("EnvoieBlocsEnAttenteFinPage").size(), 1u);
  EXPECT_TRUE(bChampAvant);
  EXPECT_FALSE(bChampApres);
  EXPECT_EQ(nChampsTotaux, 1) << "the group lost the field too";
  EXPECT_EQ(tabErreurs, (std::vector<uint32_t>{0, ERR_CHAMP_INTROUVABLE}));
}

TEST_F(ComposanteTest, PageAndFieldFunctionsWithoutARunningPageReportTheirErrors) {
  // The prepare flag tells a run that is opened but not started from no run at all. The functions
  // that need a page or a copy report an error in both situations. Stopping the reading,
  // cancelling, printing a block and breaking the page do nothing without a run and leave no
  // error.
  struct Cas {
    const char* quoi;
    bool prepare;  // a report opened, its run not started
    std::function<void()> appel;
    uint32_t erreur;
  } cas[] = {
      {"end of page without a run", false, [this] { m_pclComposante->EnvoieBlocsEnAttenteFinPage(); },
       ERR_PAS_DE_PAGE_EN_COURS},
      {"end of page before the run started", true, [this] { m_pclComposante->EnvoieBlocsEnAttenteFinPage(); },
       ERR_PAS_DE_PAGE_EN_COURS},
      {"removal without a run", false, [this] { m_pclComposante->SupprimeChamp(u"Montant"); }, ERR_CHAMP_SANS_ETAT},
      {"stop reading without a run", false, [this] { m_pclComposante->ArreteLectureEnregistrements(); }, 0},
      {"cancel without a run", false, [this] { m_pclComposante->AnnuleImpression(); }, 0},
      {"next copy without a run", false, [this] { m_pclComposante->EnvoieBlocsEnAttenteCopie(); },
       ERR_PAS_DE_COPIE_EN_COURS},
      {"next copy before the run started", true, [this] { m_pclComposante->EnvoieBlocsEnAttenteCopie(); },
       ERR_PAS_DE_COPIE_EN_COURS},
      {"copy number before the run started", true, [this] { EXPECT_EQ(m_pclComposante->nGetNumeroCopie(), -1); },
       ERR_NUMERO_COPIE_HORS_PAGE},
      {"copy number without a run", false, [this] { EXPECT_EQ(m_pclComposante->nGetNumeroCopie(), -1); },
       ERR_NUMERO_COPIE_HORS_PAGE},
      {"block without a run", false, [this] { m_pclComposante->ImprimeBloc(u"Corps"); }, 0},
      {"page break without a run", false, [this] { m_pclComposante->SautDePage(); }, 0},
      {"page break by height without a run", false, [this] { m_pclComposante->SautDePageSiHauteur(5.0); }, 0},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    Appel({std::u16string(u"Stock")});
    if (k.prepare) m_pclComposante->ImprimeEtatParam(u"Stock");
    // The error is cleared after the preparation, so what is read below comes from k.appel alone.
    m_pclComposante->ReinitialiseErreur();
    k.appel();
    EXPECT_EQ(Erreur().nGetNiveau() == 1 ? 0u : Erreur().nGetIdErreur(), k.erreur);
    // None of these calls may reach a printer or the host, so the journal and the host's notices
    // have to stay empty.
    EXPECT_TRUE(Journal("EnvoieBlocsEnAttenteFinPage").empty());
    EXPECT_TRUE(Journal("EnvoieBlocsEnAttenteColonne").empty());
    EXPECT_TRUE(Journal("bloc").empty());
    EXPECT_TRUE(Journal("SautDePage").empty());
    EXPECT_TRUE(m_pclAppel->tabInfos().empty());
    m_pclComposante->SupprimeImpression();
  }
}

TEST_F(ComposanteTest, BlocksPageBreaksAndCopiesGoToTheRunningPrinter) {
  std::vector<int> tabCopies;
  m_fnPendant = [&] {
    CBigImpression* pclImpression = m_pclComposante->pclGetImpression();
    // another report on top: the calling code's report still gets its block
    auto* pclAutre = new CImprimeurTenant(Etat(u"Autre"), &m_tabJournal);
    // The second printer goes on top of the stack and so becomes the current one, yet the journal
    // must show Corps printed for Stock. Once the context is that of a call without a report, Pied
    // goes to Autre, the printer on top.
    pclImpression->AjouteImprimeur(pclAutre);
    m_pclComposante->ImprimeBloc(u"Corps");
    m_pclComposante->SautDePage();
    // code that is no report's: the current printer
    klvm::CAppelVM clAutreAppel(kltest::MemoireHote(), 7, {});
    STContexteAppel* pstAvant = m_pclComposante->pstGetContexte();
    m_pclComposante->pSetContexteAppel(&clAutreAppel.stGetContexte());
    m_pclComposante->ImprimeBloc(u"Pied");
    m_pclComposante->pSetContexteAppel(pstAvant);
    // The printer is taken off the stack before it is deleted, so the driver does not keep a
    // pointer to it.
    pclImpression->RetireImprimeur(pclImpression->nGetNbImprimeurs() - 1);
    delete pclAutre;

    m_pclComposante->SautDePageSiHauteur(25.0);
    m_pclComposante->EnvoieBlocsEnAttenteCopie();
    tabCopies.push_back(m_pclComposante->nGetNumeroCopie());
    // a body flowing in columns is in its third copy of the page
    m_pclImprimeurEnCours->SetColonne(3);
    // The column number alone changes nothing: the copy stays 1 until the flag for a body in
    // columns is set, and then reads 3.
    tabCopies.push_back(m_pclComposante->nGetNumeroCopie());
    m_pclImprimeurEnCours->SetDrapeaux(m_pclImprimeurEnCours->nGetDrapeaux() | IMPR_COLONNESCORPS);
    tabCopies.push_back(m_pclComposante->nGetNumeroCopie());
  };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
  EXPECT_EQ(Journal("bloc"), (std::vector<std::string>{"bloc Stock.Corps", "bloc Autre.Pied"}));
  // A break asked without a height is passed on as -1, one with a height as that height.
  EXPECT_EQ(Journal("SautDePage"), (std::vector<std::string>{"SautDePage -1", "SautDePage 25"}));
  EXPECT_EQ(Journal("EnvoieBlocsEnAttenteColonne").size(), 1u);
  EXPECT_EQ(tabCopies, (std::vector<int>{1, 1, 3}));
}

TEST_F(ComposanteTest, NothingIsPlacedFromAPageHeaderNorOnACancelledRun) {
  struct Cas {
    const char* quoi;
    std::function<void()> appel;
  } cas[] = {
      {"block", [this] { m_pclComposante->ImprimeBloc(u"Corps"); }},
      {"page break", [this] { m_pclComposante->SautDePage(); }},
      {"page break by height", [this] { m_pclComposante->SautDePageSiHauteur(25.0); }},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    uint32_t nErreur = 0, nErreurAnnule = 1;
    bool bArrete = false;
    m_fnHautDePage = [&] {
      // A later header of the same run would act again; this guard keeps the first answer. The
      // stop is lifted below so that the run goes on to the body and m_fnPendant gets its turn.
      if (bArrete) return;
      m_pclComposante->ReinitialiseErreur();
      k.appel();
      nErreur = Erreur().nGetIdErreur();
      bArrete = m_pclComposante->pclGetImpression()->bEstArrete();
      m_pclComposante->pclGetImpression()->SetArrete(0);
    };
    m_fnPendant = [&] {
      // On a cancelled run the same call does nothing and leaves no error, unlike in the header,
      // where it leaves ERR_ETAT_EN_TETE and stops the run.
      m_pclComposante->pclGetImpression()->Annule(0);
      m_pclComposante->ReinitialiseErreur();
      k.appel();
      nErreurAnnule = Erreur().nGetNiveau() == 1 ? 0 : Erreur().nGetIdErreur();
    };
    m_tabJournal.clear();
    Appel({std::u16string(u"Stock")});
    m_pclComposante->ImprimeEtat(u"Stock");
    m_pclJob->WaitWorkerIdle(0);
    EXPECT_EQ(nErreur, ERR_ETAT_EN_TETE);
    EXPECT_TRUE(bArrete) << "the run is stopped";
    EXPECT_EQ(nErreurAnnule, 0u);
    EXPECT_TRUE(Journal("bloc").empty());
    EXPECT_TRUE(Journal("SautDePage").empty());
  }
}

TEST_F(ComposanteTest, AReportPrintedFromThePageFootIsNestedAndTurnsThePage) {
  def::Etat e = Definition(u"Pied", false);
  def::Bloc bas;
  bas.element.nom = u"Bas";
  bas.element.type = eBLOC_BASDEPAGE;
  bas.element.rect = {0, 10, 0, 190};
  e.blocs.push_back(bas);
  Ecrit("Pied", e);
  def::Etat paysage = Definition(u"Paysage", false);
  paysage.portrait = 0;
  Ecrit("Paysage", paysage);
  // The printers take their foot height when they are made, so it is set before the first print.
  // At its default of -1.0 they would make no foot, and the hook below would not run.
  m_dHauteurBas = 10.0;
  struct Vu {
    bool suite = false, changement = false, reserve = true;
    double largeur = 0.0, hauteur = 0.0;
    int orientation = 0;
  } avant, pendant;
  bool bImbrique = false;
  // Reads the driver's state and the job's orientation together, once just before the nested print
  // and once inside it, so that the two can be compared.
  auto fnLit = [this](Vu& v) {
    CBigImpression* pcl = m_pclComposante->pclGetImpression();
    v.suite = pcl->bSuiteEnAttente();
    v.changement = pcl->bChangementPageEnAttente();
    v.reserve = pcl->bGetReserveBasInterrupteur();
    v.largeur = pcl->dGetLargeurPage();
    v.hauteur = pcl->dGetHauteurPage();
    CAny cl;
    m_pclInterface->bGetProprieteFormatPage(&cl, 4);
    v.orientation = Entier(cl);
  };
  m_fnBasDePage = [&] {
    // The foot may be made more than once in a run; the nested print is started a single time.
    if (bImbrique) return;
    bImbrique = true;
    fnLit(avant);
    // Printers made from here on get this shorter function, which notes the state and places no
    // body. The outer report's printer already has its own and keeps it.
    m_fnPrepare = [&](CImprimeurScripte& cl) {
      cl.m_fnImprime = [&](CImprimeurScripte&) {
        fnLit(pendant);
        return TRUE;
      };
    };
    m_pclComposante->ImprimeEtat(u"Paysage");
  };
  Appel({std::u16string(u"Pied")});
  m_pclComposante->ImprimeEtat(u"Pied");
  m_pclJob->WaitWorkerIdle(0);
  ASSERT_TRUE(bImbrique) << "the page foot was made";
  EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
  EXPECT_FALSE(avant.suite);
  EXPECT_TRUE(pendant.suite) << "the pending blocks follow the nested print";
  EXPECT_TRUE(pendant.changement);
  EXPECT_NE(avant.orientation, 2) << "the page is not landscape before";
  EXPECT_EQ(pendant.orientation, 2) << "landscape";
  EXPECT_GT(avant.hauteur, avant.largeur);
  EXPECT_DOUBLE_EQ(pendant.largeur, avant.hauteur) << "the page is turned";
  EXPECT_DOUBLE_EQ(pendant.hauteur, avant.largeur);
  EXPECT_TRUE(avant.reserve);
  EXPECT_FALSE(pendant.reserve) << "the turned page reserves its page foot";
  // Whole entries are counted, since a search by beginning would also find
  // EnvoieBlocsEnAttenteFinPage and EnvoieBlocsEnAttenteColonne.
  EXPECT_EQ(std::count(m_tabJournal.begin(), m_tabJournal.end(), "EnvoieBlocsEnAttente"), 1)
      << "the pending blocks went after it";
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr) << "the run is over";
}

TEST_F(ComposanteTest, ANestedPrintThatFailsLeavesNoPendingBlocksToFollowIt) {
  def::Etat e = Definition(u"Pied", false);
  def::Bloc bas;
  bas.element.nom = u"Bas";
  bas.element.type = eBLOC_BASDEPAGE;
  bas.element.rect = {0, 10, 0, 190};
  e.blocs.push_back(bas);
  Ecrit("Pied", e);
  m_dHauteurBas = 10.0;
  bool bFait = false, bSuite = true;
  uint32_t nErreur = 0;
  m_fnBasDePage = [&] {
    if (bFait) return;
    bFait = true;
    // Inconnu cannot be loaded, so the nested print ends before it starts. The flag that asks for
    // the pending blocks afterwards must be off again, or they would be sent although nothing was
    // printed.
    m_pclComposante->ImprimeEtat(u"Inconnu");
    nErreur = Erreur().nGetIdErreur();
    bSuite = m_pclComposante->pclGetImpression()->bSuiteEnAttente();
    // The error belongs to the nested try and has been noted; it is cleared so that the outer
    // print goes on without it.
    m_pclComposante->ReinitialiseErreur();
  };
  Appel({std::u16string(u"Pied")});
  m_pclComposante->ImprimeEtat(u"Pied");
  m_pclJob->WaitWorkerIdle(0);
  ASSERT_TRUE(bFait);
  EXPECT_EQ(nErreur, DESCRIPTION_ERREUR_INTROUVABLE);
  EXPECT_FALSE(bSuite);
  EXPECT_EQ(std::count(m_tabJournal.begin(), m_tabJournal.end(), "EnvoieBlocsEnAttente"), 0);
}

TEST_F(ComposanteTest, CancellingFromReportCodeStopsTheRunAndTellsTheHost) {
  bool bArrete = false;
  m_fnPendant = [&] {
    m_pclComposante->AnnuleImpression();
    bArrete = m_pclComposante->pclGetImpression()->bEstArrete();
  };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_TRUE(bArrete);
  EXPECT_EQ(m_pclAppel->tabInfos(), std::vector<int>{INFO_IMPRESSION_ANNULEE});
}

TEST_F(ComposanteTest, WithoutARunOfItsOwnCancellingStopsTheDriverSetFromOutside) {
  // A driver that the component did not make: it learns of it through SetImpressionSecondaire, and
  // the pointer is cleared at the end, before clAutre goes out of scope.
  CBigImpression clAutre(m_pclComposante, m_pclInterface);
  m_pclComposante->AnnuleImpression();  // nothing to stop
  EXPECT_FALSE(m_pclJob->bEstAnnule());
  m_pclComposante->SetImpressionSecondaire(&clAutre);
  // a run of its own is the one stopped
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtatParam(u"Stock");
  ASSERT_NE(m_pclComposante->pclGetImpression(), nullptr);
  // With both present, the component's own run is the one stopped; the outside driver and the job
  // are left as they were.
  m_pclComposante->AnnuleImpression();
  EXPECT_TRUE(m_pclComposante->pclGetImpression()->bEstArrete());
  EXPECT_FALSE(clAutre.bEstArrete());
  EXPECT_FALSE(m_pclJob->bEstAnnule());
  m_pclComposante->SupprimeImpression();
  // without one: the other driver stops and its job is thrown away; the host is not told
  Appel({});
  m_pclComposante->AnnuleImpression();
  EXPECT_TRUE(clAutre.bEstArrete());
  EXPECT_TRUE(m_pclJob->bEstAnnule());
  EXPECT_TRUE(m_pclAppel->tabInfos().empty());
  m_pclComposante->SetImpressionSecondaire(nullptr);
}

TEST_F(ComposanteTest, AHostObjectRunsOnlyTheOperationsItOffers) {
  using klvm::CObjetOperationsVM;
  CObjetOperationsVM clObjet;
  int nAppels = 0;
  // The operations are registered by number: 31 succeeds and counts its calls, 5 fails and gives a
  // text, and 7 is left unregistered.
  clObjet.EnregistreOperation(31, [&](std::u16string&) { return ++nAppels > 0; });
  clObjet.EnregistreOperation(5, [](std::u16string& s) {
    s = u"disk full";
    return false;
  });
  // Host types 0 and 30 both reach the object and give the same answers. A number that is not
  // registered and an operation that fails leave different errors. With host type 12 nothing is
  // called and the error stays untouched.
  struct Cas {
    uint32_t typeHote;
    int numero;
    bool attendu;
    uint32_t erreur;  // 0: the component's error untouched
    int appels;
  } cas[] = {
      {0, 31, true, 0, 1},
      {30, 31, true, 0, 1},  // the host without the gateway runs it through the executing object
      {0, 7, false, CObjetOperationsVM::ERREUR_OPERATION_INCONNUE, 0},
      {30, 7, false, CObjetOperationsVM::ERREUR_OPERATION_INCONNUE, 0},
      {0, 5, false, CObjetOperationsVM::ERREUR_OPERATION_ECHOUEE, 0},
      {12, 31, false, 0, 0},  // a host of another kind reaches no operation
  };
  const uint32_t nTypeHote = g_nTypeHote;
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::to_string(k.typeHote) + " " + std::to_string(k.numero));
    m_pclComposante->ReinitialiseErreur();
    nAppels = 0;
    g_nTypeHote = k.typeHote;
    const BOOL b = m_pclComposante->bAppelleObjetHote(static_cast<IObjetAppelHote*>(&clObjet), k.numero);
    g_nTypeHote = nTypeHote;
    EXPECT_EQ(b, k.attendu ? TRUE : FALSE);
    EXPECT_EQ(Erreur().nGetNiveau() == 1 ? 0u : Erreur().nGetIdErreur(), k.erreur);
    EXPECT_EQ(nAppels, k.appels);
    EXPECT_EQ(clObjet.nGetCompte(), 1u) << "the interface taken is given back";
  }
  EXPECT_FALSE(m_pclComposante->bAppelleObjetHote(nullptr, 31));
}

// The document printer as the tests script it: the creator's reference to the document report
// passes to it; its print notes the document it prints.
class CImprimeurDocumentEssai final : public CImprimeurScripte {
 public:
  // No reference is taken on the report here, unlike in CImprimeurTenant: the creator's passes to
  // the printer, and the destructor gives it back.
  CImprimeurDocumentEssai(CEtatPourTT* pclEtat, std::vector<std::string>* ptab) : CImprimeurScripte(pclEtat, ptab) {}
  ~CImprimeurDocumentEssai() override { m_pclEtat->Release(); }
  void InstalleGestionnairesPage(IImpression*) override { Note("gestionnaires"); }
};

class DocumentTest : public ComposanteTest {
 protected:
  void SetUp() override {
    ComposanteTest::SetUp();
    s_pclDocTest = this;
    // This factory comes in addition to the report and chain factories of ComposanteTest, so a
    // test can put documents and reports in one chain.
    ETAT_pfnCreeImprimeDocument = &DocumentTest::CreeImprimeurDocument;
  }
  void TearDown() override {
    ETAT_pfnCreeImprimeDocument = nullptr;
    ComposanteTest::TearDown();
  }
  static CImprimeEtat* CreeImprimeurDocument(CBigImpression*, IComposanteImpression*, IImpression*,
                                             CEtatPourTT* pclEtat) {
    auto* pcl = new CImprimeurDocumentEssai(pclEtat, &s_pclDocTest->m_tabJournal);
    pcl->m_fnImprime = [](CImprimeurScripte& cl) {
      // The document comes with a reference. Its address is noted and the reference released at
      // once, so the counts the tests read are not raised by this printer.
      IAddRefRelease* pclDocument = cl.pclGetEtat()->pclGetDocumentAssocie();
      s_pclDocTest->m_tabDocuments.push_back(pclDocument);
      if (pclDocument != nullptr) pclDocument->Release();
      // a document printer gives its report the document's page
      cl.pclGetEtat()->dHauteurPage = 297.0;
      cl.pclGetEtat()->dLargeurPage = 210.0;
      // The page size set above has to be in the report before this call, which prepares the run's
      // page from it.
      s_pclDocTest->m_pclComposante->pclGetImpression()->bPrepareEtat(cl.pclGetEtat());
      s_pclDocTest->PlaceCorps(20.0);
      return TRUE;
    };
    return pcl;
  }
  std::vector<IAddRefRelease*> m_tabDocuments;
  static inline DocumentTest* s_pclDocTest = nullptr;
};

TEST_F(DocumentTest, ADocumentPrintsAtOnceInAJobOfItsOwn) {
  // The two documents are locals whose counts start at 0, so 0 after the print means that what was
  // taken has been given back. Made with 2, clDocument has a layout to redo; made with 0, clAutre
  // does not.
  klvm::CDocumentVM clDocument(2), clAutre(0);
  clDocument.SetAutrePartie(&clAutre);
  Appel({});
  m_pclComposante->AjouteObjetEnchainement(static_cast<IObjetDocumentHote*>(&clDocument));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
  EXPECT_EQ(Journal("gestionnaires"), std::vector<std::string>{"gestionnaires"}) << "page handlers before the print";
  // What reaches the printer is the document interface of the object passed in; one class carries
  // both interfaces, hence the casts to two different types.
  EXPECT_EQ(m_tabDocuments, std::vector<IAddRefRelease*>{static_cast<IDocumentHote*>(&clDocument)});
  EXPECT_EQ(clDocument.nGetMisesEnPage(), 1) << "a layout behind its text is made again first";
  EXPECT_EQ(m_pclSortie->nCompte("bDebutDocument"), 1u);
  EXPECT_EQ(m_pclAppel->nGetFinsTraitement(), 1);
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr) << "the run is over";
  EXPECT_EQ(clDocument.nGetCompte(), 0u) << "every hold on the document is given back";
  // the second syntax prints the object's other part; a layout up to date is left as it is
  m_tabDocuments.clear();
  m_pclComposante->AjouteObjetEnchainement2(static_cast<IObjetDocumentHote*>(&clDocument));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_tabDocuments, std::vector<IAddRefRelease*>{static_cast<IDocumentHote*>(&clAutre)});
  EXPECT_EQ(clAutre.nGetMisesEnPage(), 0);
  EXPECT_EQ(clAutre.nGetCompte(), 0u);
}

TEST_F(DocumentTest, ADocumentJoinsTheChainAndPrintsWithItsReports) {
  klvm::CDocumentVM clDocument;
  Appel({std::u16string(u"Stock")});
  m_pclComposante->AjouteEtatEnchainement(u"Stock");
  Appel({});
  // A document is added by a function of its own but lands in the same list as the reports, so the
  // chain has 2 members and still waits for ImprimeEnchainement.
  m_pclComposante->AjouteEtatObjetEnchainement(static_cast<IObjetDocumentHote*>(&clDocument));
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 0u) << "adding prints nothing";
  EXPECT_EQ(m_pclAppel->nGetFinsTraitement(), 0);
  auto* pclEnchainement = dynamic_cast<CEnchainementEssai*>(m_pclComposante->pclGetImpression()->pclGetImprimeur(0));
  ASSERT_NE(pclEnchainement, nullptr);
  EXPECT_EQ(pclEnchainement->tabRaz().size(), 2u) << "the report, then the document";
  EXPECT_EQ(clDocument.nGetCompte(), 1u) << "the member's report holds the document";
  Appel({});
  m_pclComposante->ImprimeEnchainement();
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Journal("membre").size(), 2u);
  EXPECT_EQ(m_pclSortie->nCompte("bDebutDocument"), 1u) << "one job";
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  EXPECT_EQ(clDocument.nGetCompte(), 0u);
}

TEST_F(DocumentTest, ADocumentPrintedAtOnceWhileAChainFillsLeavesTheChain) {
  klvm::CDocumentVM clDocument;
  Appel({std::u16string(u"Stock")});
  m_pclComposante->AjouteEtatEnchainement(u"Stock");
  Appel({});
  // The document gets a run of its own for the time of its print. The component has to come back
  // to the chain's driver afterwards, otherwise Stock, added earlier, could no longer be printed.
  m_pclComposante->AjouteObjetEnchainement(static_cast<IObjetDocumentHote*>(&clDocument));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_tabDocuments.size(), 1u) << "printed at once";
  ASSERT_NE(m_pclComposante->pclGetImpression(), nullptr) << "the chain's driver stays";
  EXPECT_TRUE(m_pclComposante->bEnchainementOuvert());
  Appel({});
  m_pclComposante->ImprimeEnchainement();
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Journal("membre"), std::vector<std::string>{"membre Stock"}) << "its member is not lost";
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
}

TEST_F(DocumentTest, DocumentFunctionsReportAMissingDocumentOrPrinter) {
  Appel({});
  m_pclComposante->AjouteObjetEnchainement(nullptr);
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_DOCUMENT_ABSENT);
  m_pclComposante->ReinitialiseErreur();
  m_pclComposante->AjouteEtatObjetEnchainement(nullptr);
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_DOCUMENT_ABSENT);
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr) << "no chain opened for nothing";
  // without a chained printer no chain opens
  ETAT_pfnCreeImprimeEnchainement = nullptr;
  klvm::CDocumentVM clDocument;
  m_pclComposante->ReinitialiseErreur();
  m_pclComposante->AjouteEtatObjetEnchainement(static_cast<IObjetDocumentHote*>(&clDocument));
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_ENCHAINEMENT_ABSENT);
  // The run left by the failed addition is ended here, so that the last check sees what the next
  // function leaves.
  m_pclComposante->SupprimeImpression();
  // without a document printer the function says it is not available
  ETAT_pfnCreeImprimeDocument = nullptr;
  m_pclComposante->ReinitialiseErreur();
  m_pclComposante->AjouteObjetEnchainement(static_cast<IObjetDocumentHote*>(&clDocument));
  // A function that is not available is told in two places: the level of the error and the first
  // word of the call's context.
  EXPECT_EQ(Erreur().nGetNiveau(), NIVEAU_NON_DISPONIBLE);
  EXPECT_EQ(m_pclAppel->stGetContexte().nMot1, APPEL_NON_DISPONIBLE_MOT1);
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  EXPECT_EQ(clDocument.nGetCompte(), 0u);
}

TEST_F(ComposanteTest, OpeningAReportKeepsTheHostsContextAndDescribesTheRemainingArguments) {
  int nContexte = 0;
  std::vector<klvm::CValeurVM> tabReste;
  bool bImmediat = false;
  m_fnPendant = [&] {
    // The report holds the remaining arguments as an object of the host's, and the cast gives
    // access to the class whose values can be read. If it is not of that class nothing is noted,
    // and the comparison below fails.
    auto* pcl = dynamic_cast<klvm::CParametresRestantsVM*>(m_pclEtatEnCours->pclObjetParametres);
    if (pcl == nullptr) return;
    tabReste = pcl->tabValeurs();
    bImmediat = pcl->bImmediat();
  };
  Appel({std::u16string(u"Stock"), int32_t(1), std::u16string(u"b"), 2.5});
  // The address of a local serves as a recognisable context; it is only compared.
  m_pclAppel->SetObjetContexte(&nContexte);
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_pclComposante->pclGetObjetContexte(), &nContexte);
  // a report without a source takes none of them for it: all three follow the name
  EXPECT_EQ(tabReste, (std::vector<klvm::CValeurVM>{int32_t(1), std::u16string(u"b"), 2.5}));
  EXPECT_TRUE(bImmediat) << "made for a print that starts now";
}

TEST_F(ComposanteTest, APrintKeepsItsCallersContextAndANestedCallFindsItsOwn) {
  klvm::CObjetOperationsVM clCourant, clCourantImbrique;
  IVM* pclVMPendant = nullptr;
  IAddRefRelease* pclObjetPendant = nullptr;
  IAddRefRelease* pclObjetEtat = nullptr;
  IVM* pclVMApresImbrique = nullptr;
  int nTenuesImbrique = -1;
  // A second call, apart from m_pclAppel, with its own store and current object. It starts with
  // one hold, so 1 after the nested preparation means that nothing was kept.
  klvm::CAppelVM clImbrique(kltest::MemoireHote(), 8, {});
  clImbrique.SetMagasin(&m_clMagasin);
  clImbrique.SetObjetCourant(static_cast<IAddRefRelease*>(&clCourantImbrique));
  m_fnPendant = [&] {
    pclVMPendant = m_pclComposante->pclGetVMRef();
    pclObjetPendant = m_pclComposante->stGetRefHote().pclInterface;
    pclObjetEtat = m_pclEtatEnCours->pclObjetContexte;
    // report code preparing another report: a call of its own
    STContexteAppel* pstAvant = m_pclComposante->pSetContexteAppel(&clImbrique.stGetContexte());
    m_pclComposante->ImprimeEtatParam(u"Ventes");
    m_pclComposante->pSetContexteAppel(pstAvant);
    pclVMApresImbrique = m_pclComposante->pclGetVMRef();
    nTenuesImbrique = clImbrique.nGetHolds();
  };
  Appel({std::u16string(u"Stock")});
  m_pclAppel->SetObjetCourant(static_cast<IAddRefRelease*>(&clCourant));
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(pclVMPendant, m_pclAppel);
  EXPECT_EQ(pclObjetPendant, static_cast<IAddRefRelease*>(&clCourant));
  EXPECT_EQ(pclObjetEtat, static_cast<IAddRefRelease*>(&clCourant)) << "the report runs with its caller's object";
  EXPECT_EQ(pclVMApresImbrique, m_pclAppel) << "the outer call finds its own context again";
  EXPECT_EQ(nTenuesImbrique, 1) << "the nested call's hold is given back";
  EXPECT_EQ(clCourantImbrique.nGetCompte(), 1u);
  // after the run: no reference kept, every hold on the caller's object given back
  EXPECT_EQ(m_pclComposante->pclGetVMRef(), nullptr);
  EXPECT_EQ(clCourant.nGetCompte(), 1u);
}

TEST_F(ComposanteTest, AReportsCodeRunsInAContextOfItsOwnThatLivesAsLongAsTheRun) {
  klvm::CAppelVM clContexte(kltest::MemoireHote(), 9, {});
  int nDemandes = 0;
  IVM* pclVMPendant = nullptr;
  m_fnPendant = [&] { pclVMPendant = m_pclEtatEnCours->pclVM; };
  // prepared in one call, printed in a later one: the first call is over by then
  Appel({std::u16string(u"Stock")});
  // The factory hands out clContexte with a hold for whoever asked. The context has 1 hold to
  // begin with, so 2 means that the run kept the one it was given, and 1 at the end that it was
  // returned.
  m_pclAppel->SetFabriqueContexte([&](uintptr_t) -> klvm::CAppelVM* {
    ++nDemandes;
    clContexte.nAcquiert();
    return &clContexte;
  });
  m_pclComposante->ImprimeEtatParam(u"Stock");
  EXPECT_EQ(nDemandes, 1);
  EXPECT_EQ(clContexte.nGetHolds(), 2) << "the run holds the context";
  // A new call takes the place of the one whose factory made the context. The print must still run
  // in clContexte and not in this call.
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(pclVMPendant, &clContexte);
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  EXPECT_EQ(clContexte.nGetHolds(), 1) << "given back with the run";
}

// A report opened again for every appointment of an agenda: each opening and each appointment's
// own context are given back as soon as the appointment is done, not when the run ends.
TEST_F(ComposanteTest, AReportOpenedForEachAppointmentKeepsNoContextPastItsAppointment) {
  // The contexts are kept to the end of the test, so that their holds can still be read after they
  // were given back. Vivants counts those with a hold left.
  std::vector<std::unique_ptr<klvm::CAppelVM>> tabFaits;
  std::vector<uintptr_t> tabMots;
  auto Vivants = [&] {
    return std::count_if(tabFaits.begin(), tabFaits.end(), [](const auto& p) { return p->nGetHolds() > 0; });
  };
  klvm::CObjetOperationsVM clCourant;
  struct Etape {
    long nOuvert, nInstalle, nRestaure, nLibere;
    bool bVMPropre, bVMGardee, bObjet, bAttache;
  };
  std::vector<Etape> tabEtapes;
  m_fnPendant = [&] {
    for (int i = 0; i < 3; ++i) {
      Etape e{};
      // Opens Stock inside the running print, once per round; the factory gives the opened report
      // a context apart from the one the run's report has.
      CEtatExe* pclEtat = m_pclComposante->pclOuvreEtatPartie(u"Stock");
      ASSERT_NE(pclEtat, nullptr);
      e.nOuvert = Vivants();
      // The context from the opening is remembered, because the installation below replaces it
      // with the appointment's and the restoration has to bring it back.
      IVM* pclGarde = pclEtat->pclGetVM();
      const auto st = CConstructeurChampPRN_PlanningBase::InstalleContexteEtatRendezVous(pclEtat, m_pclComposante);
      e.nInstalle = Vivants();
      // The last context made is the appointment's. The report has to run in it, and it has to
      // differ from the one of the opening.
      e.bVMPropre = pclEtat->pclGetVM() == tabFaits.back().get() && pclGarde != tabFaits.back().get();
      e.bAttache = tabFaits.back()->pclGetObjetAttache() != nullptr;
      IAddRefRelease* pclObjet = pclEtat->pclGetObjetContexte();
      e.bObjet = pclObjet == static_cast<IAddRefRelease*>(&clCourant);
      if (pclObjet != nullptr) pclObjet->Release();
      CConstructeurChampPRN_PlanningBase::RestaureContexteEtatRendezVous(pclEtat, m_pclComposante, st);
      e.nRestaure = Vivants();
      e.bVMGardee = pclEtat->pclGetVM() == pclGarde;
      // Gives back the opening's context while the report still exists. Left out, a hold would
      // remain after each appointment and the count of live contexts would grow with the rounds.
      m_pclComposante->LibereContexteEtatPartie(pclEtat);
      e.nLibere = Vivants();
      pclEtat->Release();
      tabEtapes.push_back(e);
    }
  };
  Appel({std::u16string(u"Stock")});
  m_pclAppel->SetObjetCourant(static_cast<IAddRefRelease*>(&clCourant));
  m_pclAppel->SetFabriqueContexte([&](uintptr_t nMot) -> klvm::CAppelVM* {
    tabMots.push_back(nMot);
    tabFaits.emplace_back(new klvm::CAppelVM(kltest::MemoireHote(), 20, {}));  // made with the caller's hold
    return tabFaits.back().get();
  });
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  ASSERT_EQ(tabEtapes.size(), 3u);
  for (const Etape& e : tabEtapes) {
    // the run's report holds one context throughout; the opening one more, the appointment another
    EXPECT_EQ(e.nOuvert, 2);
    EXPECT_EQ(e.nInstalle, 3);
    EXPECT_EQ(e.nRestaure, 2);
    EXPECT_EQ(e.nLibere, 1) << "the opening's context goes with its appointment";
    EXPECT_TRUE(e.bVMPropre) << "the appointment's code runs in its own context";
    EXPECT_TRUE(e.bAttache);
    EXPECT_TRUE(e.bObjet) << "with the caller's current object";
    EXPECT_TRUE(e.bVMGardee);
  }
  // the run's, then two for each appointment
  EXPECT_EQ(tabMots.size(), 7u);
  EXPECT_EQ(Vivants(), 0);
  EXPECT_EQ(clCourant.nGetCompte(), 1u) << "every hold on the current object given back";

  // a report run in its caller's context (the host makes none) keeps it
  m_fnPendant = [&] {
    CEtatExe* pclEtat = m_pclComposante->pclOuvreEtatPartie(u"Stock");
    ASSERT_NE(pclEtat, nullptr);
    // No factory is set on this call, so the opened report shares its caller's context. Freeing
    // what the opening took must then leave that context on the report.
    IVM* pclAvant = pclEtat->pclGetVM();
    m_pclComposante->LibereContexteEtatPartie(pclEtat);
    EXPECT_NE(pclAvant, nullptr);
    EXPECT_EQ(pclEtat->pclGetVM(), pclAvant);
    pclEtat->Release();
  };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
}

TEST_F(ComposanteTest, AReportLoadsInTheCallersCodePageAndTakesTheHostsExchangeRates) {
  // Character set 0 goes with code page 1252, 204 (Cyrillic) with 1251 and 128 (Japanese) with
  // 932. The report keeps the page it was loaded with, which is what is read back.
  const struct {
    int jeu;
    int pageDeCode;
  } cas[] = {{0, 1252}, {204, 1251}, {128, 932}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.jeu);
    Appel({});
    m_pclAppel->SetJeuCaracteres(k.jeu);
    CXYString<WCHAR> sNom(u"Stock");
    uintptr_t n1 = 0, n2 = 0;
    CEtatExe* pclEtat = m_pclComposante->pclChargeEtat(sNom, &n1, &n2);
    ASSERT_NE(pclEtat, nullptr);
    EXPECT_EQ(pclEtat->nGetPageDeCodeStockee(), k.pageDeCode);
    pclEtat->Release();
  }
  // the host's module hands out its table of rates; the opened report converts with it
  void* hModule = dlopen(KLVM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  ASSERT_NE(hModule, nullptr) << dlerror();
  // The loaded module is given the host's memory before one of its functions is used.
  ASSERT_TRUE(klvm::VALEURS_bInstalle(hModule, &kltest::MemoireHote()));
  using PFN = STTableDevises* (*)();
  // The function is looked up by name so that the test has the address of the table to compare
  // with. Further down the module goes into the principal's slot 0, and the report has to arrive
  // at the same table through it.
  const auto pfn = reinterpret_cast<PFN>(dlsym(hModule, "OBJ_pclGetTauxDeChange"));
  ASSERT_NE(pfn, nullptr);
  m_clPrincipal.EnregistreModule(0, hModule);
  STTableDevises* pstVu = nullptr;
  m_fnPendant = [&] { pstVu = m_pclEtatEnCours->pclTableDevises; };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_NE(pstVu, nullptr);
  EXPECT_EQ(pstVu, pfn());
  EXPECT_EQ(m_pclComposante->pclGetTableDevises(), pfn());
  m_clPrincipal.EnregistreModule(0, nullptr);
}

TEST_F(ComposanteTest, ThePageHeightLeftIsUnboundedOnAnEndlessPage) {
  // Both start negative, so a print that did not reach m_fnPendant fails the checks.
  double dPapier = -1.0, dSansFin = -1.0;
  m_fnPendant = [&] { dPapier = m_pclComposante->dGetHauteurRestante(); };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  // Destination 12 is the endless page. It is set on the job between the two prints, so the same
  // report gives both answers: less than the 297 mm of a sheet, then DBL_MAX.
  m_pclJob->SetDestination(12);
  m_fnPendant = [&] { dSansFin = m_pclComposante->dGetHauteurRestante(); };
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_GT(dPapier, 0.0);
  EXPECT_LT(dPapier, 297.0);
  EXPECT_EQ(dSansFin, DBL_MAX);
}

TEST_F(ComposanteTest, AReportIsNotPrintedFromAPageHeaderNorFromItsOwnRecordLoop) {
  struct Cas {
    const char* quoi;
    bool enTete;  // from the page header, else from the record loop
    uint32_t erreur;
  } cas[] = {
      {"page header", true, ERR_ETAT_EN_TETE},
      {"record loop", false, ERR_ETAT_EN_BOUCLE},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    uint32_t nErreur = 0;
    bool bArrete = false;
    size_t nImpressions = 0;
    // Asks for the report from inside its own print. It acts once, guarded by the error it noted.
    // Lifting the stop afterwards lets the outer run finish, so that the number of prints can be
    // read.
    auto fnImprimeEncore = [&] {
      if (nErreur != 0) return;
      m_pclComposante->ReinitialiseErreur();
      const CAny cl = m_pclComposante->ImprimeEtat(u"Stock");
      EXPECT_EQ(cl.nGetType(), TYPE_VIDE);
      nErreur = Erreur().nGetIdErreur();
      bArrete = m_pclComposante->pclGetImpression()->bEstArrete();
      m_pclComposante->pclGetImpression()->SetArrete(0);
    };
    // The printer copies this hook when it is made, so it is set before the print; in the second
    // case it is null and the header does nothing.
    m_fnHautDePage = k.enTete ? std::function<void()>(fnImprimeEncore) : nullptr;
    m_fnPendant = [&] {
      ++nImpressions;
      if (k.enTete) return;
      // The scripted printer runs no record loop, so the flag is set by hand to put the report in
      // that state.
      m_pclImprimeurEnCours->SetDrapeaux(m_pclImprimeurEnCours->nGetDrapeaux() | IMPR_ENBOUCLE);
      fnImprimeEncore();
    };
    m_tabVu.clear();
    Appel({std::u16string(u"Stock")});
    m_pclComposante->ImprimeEtat(u"Stock");
    m_pclJob->WaitWorkerIdle(0);
    EXPECT_EQ(nErreur, k.erreur);
    EXPECT_TRUE(bArrete) << "the run is stopped";
    EXPECT_EQ(nImpressions, 1u) << "the report did not print within itself";
  }
}

TEST_F(ComposanteTest, ABlockPrintsAsItsSubstituteUntilThePairIsUndone) {
  // The blocks are stored in the order Corps, Pied, Autre, which makes them numbers 0, 1 and 2
  // further down. Autre is a copy of Pied with another name and type.
  def::Etat e = Definition(u"Blocs", false);
  def::Bloc bas;
  bas.element.nom = u"Pied";
  bas.element.type = eBLOC_BASDEPAGE;
  bas.element.rect = {0, 10, 0, 190};
  def::Bloc autre = bas;
  autre.element.nom = u"Autre";
  autre.element.type = 1;
  e.blocs.push_back(bas);
  e.blocs.push_back(autre);
  Ecrit("Blocs", e);
  // The rows act on one report and build on each other. Corps printing as Autre is undone by the
  // reverse pair and by an empty name, and a block named as its own substitute gets none. The
  // foot's pair made in the sixth row survives the two refused calls after it.
  struct Cas {
    const char16_t* a;
    const char16_t* b;
    const char16_t* corps;  // the substitutes after the call, "" for none
    const char16_t* autre;
    const char16_t* pied;
    uint32_t erreur;
  } cas[] = {
      {u"corps", u"Autre", u"Autre", u"", u"", 0},
      {u"Autre", u"Corps", u"", u"", u"", 0},  // B printing as A: the pair is undone
      {u"Corps", u"Autre", u"Autre", u"", u"", 0},
      {u"Corps", u"", u"", u"", u"", 0},
      {u"Corps", u"Corps", u"", u"", u"", 0},
      {u"Page Footer", u"Autre", u"", u"", u"Autre", 0},  // by the standard name
      {u"Inconnu", u"Autre", u"", u"", u"Autre", ERR_BLOC_INCONNU},
      {u"Pied", u"Inconnu", u"", u"", u"Autre", ERR_BLOC_INCONNU},
  };
  std::vector<std::string> tabVus;
  m_fnPendant = [&] {
    CEtatExe* pclEtat = m_pclEtatEnCours;
    auto fnSubstitut = [&](int i) -> std::u16string {
      const CBlocExe* pcl = pclEtat->pclGetBloc(i)->m_pclBlocComplement;
      return pcl != nullptr ? pcl->sGetNom().pszGetTexte() : u"";
    };
    for (const Cas& k : cas) {
      m_pclComposante->ReinitialiseErreur();
      m_pclComposante->SubstitueBloc(k.a, k.b);
      const uint32_t nErreur = Erreur().nGetNiveau() == 1 ? 0 : Erreur().nGetIdErreur();
      // The table's columns go corps, autre, pied, which are blocks 0, 2 and 1.
      const bool bBon = fnSubstitut(0) == k.corps && fnSubstitut(2) == k.autre && fnSubstitut(1) == k.pied &&
                        nErreur == k.erreur;
      tabVus.push_back(bBon ? "ok" : "faux");
    }
  };
  Appel({std::u16string(u"Blocs")});
  m_pclComposante->ImprimeEtat(u"Blocs");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(tabVus, std::vector<std::string>(std::size(cas), "ok"));
  m_pclComposante->ReinitialiseErreur();
  m_pclComposante->SubstitueBloc(u"Corps", u"Autre");
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_SUBSTITUTION_SANS_ETAT) << "without a run";
}

// A control of the calling window; it counts the references it is given.
class CControleEssai final : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return ++nCompte; }
  uint32_t Release() override { return --nCompte; }
  uint32_t nCompte = 1;
};

// What the builder was called with, copied out for the checks: the texts as strings of their own,
// the report and the control as bare addresses without a reference.
struct STConstruction {
  CEtatExe* etat = nullptr;
  std::u16string table, texte1, texte2;
  IAddRefRelease* controle = nullptr;
};
STConstruction g_stConstruction;
int g_nConstructions = 0;

BOOL ConstruitEssai(CEtatExe* pclEtat, const WCHAR* pszTable, IAddRefRelease* pclTable, const WCHAR* psz1,
                    const WCHAR* psz2, STInfoEtatGroupe*, CXError*) {
  // Nothing is built: the call is counted, its arguments are noted and success is answered. The
  // count tells a refused call, which leaves 0, from one whose arguments are merely the same as
  // before.
  ++g_nConstructions;
  g_stConstruction = {pclEtat, pszTable, psz1, psz2, pclTable};
  return TRUE;
}

TEST_F(ComposanteTest, AReportIsBuiltOnATableOnlyFromItsOwnStartOfPrint) {
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtatParam(u"Stock");
  CEtatExe* pclEtat = m_pclComposante->pclGetImpression()->pclGetImprimeur(0)->pclGetEtat();
  CObjetCodeEssai clObjet;
  CControleEssai clControle;
  // Four conditions have to hold together: the process is the start of print, the call comes from
  // an object, that object is of category 2, and its facade is the report's and not a block's. The
  // four refused rows break one of them each. The last row lacks a builder and is told by a level
  // rather than an error number.
  struct Cas {
    const char* quoi;
    int32_t traitement;
    bool objet;
    int categorie;
    bool parBloc;  // the code of a block of the report calls
    bool constructeur;
    uint32_t erreur;  // 0: built
  } cas[] = {
      {"from its start of print", eTRAIT_DEBUTIMPRESSION, true, 2, false, true, 0},
      {"from another process", eTRAIT_DEBUTIMPRESSION + 1, true, 2, false, true, ERR_HORS_DEBUT_IMPRESSION},
      {"from no object", eTRAIT_DEBUTIMPRESSION, false, 2, false, true, ERR_HORS_DEBUT_IMPRESSION},
      {"from no report object", eTRAIT_DEBUTIMPRESSION, true, 3, false, true, ERR_HORS_DEBUT_IMPRESSION},
      {"from a block's code", eTRAIT_DEBUTIMPRESSION, true, 2, true, true, ERR_HORS_DEBUT_IMPRESSION},
      {"without a builder", eTRAIT_DEBUTIMPRESSION, true, 2, false, false, 0},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    Appel({});
    clObjet.nCategorie = k.categorie;
    // The facade of the row before is released before a new one is taken; on the first row there
    // is none.
    if (clObjet.pclFacade != nullptr) clObjet.pclFacade->Release();
    clObjet.pclFacade = k.parBloc ? pclEtat->pclGetBloc(0)->pclGetInterface() : pclEtat->pclGetInterface();
    if (k.objet) m_pclAppel->SetObjetDeValeur(&clObjet);
    m_pclAppel->AjouteObjetAssocie(u"TABLE_Clients", &clControle);
    ETAT_pfnConstruitEtatSurTable = k.constructeur ? &ConstruitEssai : nullptr;
    // The process is set for the one call and put back to -1 after it, as is the builder to null,
    // so a row does not inherit them from the row before.
    m_pclComposante->SetTraitementCourant(k.traitement);
    m_pclComposante->ReinitialiseErreur();
    g_nConstructions = 0;
    m_pclComposante->bConstruitEtatSurTable(u"TABLE_Clients", u"un", nullptr);
    m_pclComposante->SetTraitementCourant(-1);
    ETAT_pfnConstruitEtatSurTable = nullptr;
    EXPECT_EQ(clControle.nCompte, 1u) << "the control is given back";
    if (k.erreur != 0) {
      EXPECT_EQ(Erreur().nGetIdErreur(), k.erreur);
      EXPECT_EQ(g_nConstructions, 0);
    } else if (!k.constructeur) {
      EXPECT_EQ(Erreur().nGetNiveau(), NIVEAU_NON_DISPONIBLE) << "nothing built, and the host told so";
    } else {
      EXPECT_EQ(Erreur().nGetNiveau(), 1u);
      ASSERT_EQ(g_nConstructions, 1);
      EXPECT_EQ(g_stConstruction.etat, pclEtat);
      EXPECT_EQ(g_stConstruction.table, u"TABLE_Clients");
      EXPECT_EQ(g_stConstruction.controle, &clControle);
      EXPECT_EQ(g_stConstruction.texte1, u"un");
      EXPECT_EQ(g_stConstruction.texte2, u"") << "an omitted text arrives empty";
    }
  }
  // a table the window does not have
  Appel({});
  m_pclAppel->SetObjetDeValeur(&clObjet);
  clObjet.nCategorie = IObjetCodeHote::CATEGORIE_ETAT;
  clObjet.pclFacade->Release();
  clObjet.pclFacade = pclEtat->pclGetInterface();
  m_pclComposante->SetTraitementCourant(eTRAIT_DEBUTIMPRESSION);
  // The four conditions are met, but no control was associated with this new call, so the name is
  // the reason for the refusal. No builder is set either, which shows that the table is looked up
  // before the builder.
  m_pclComposante->bConstruitEtatSurTable(u"TABLE_Autre", u"", u"");
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_TABLE_INCONNUE);
  m_pclComposante->SetTraitementCourant(-1);
  clObjet.pclFacade->Release();
}

TEST_F(ComposanteTest, TheCallingCodesReportIsTheReportOfItsElement) {
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtatParam(u"Stock");
  CEtatExe* pclEtat = m_pclComposante->pclGetImpression()->pclGetImprimeur(0)->pclGetEtat();
  CObjetCodeEssai clObjet;
  // A report, a block of it and a field of it lead to the same report; no facade leads to none.
  // The facades are taken as the table is built and released one by one in the loop.
  const struct {
    IObjetAPCodeETA* facade;
    CEtatExe* attendu;
  } cas[] = {
      {pclEtat->pclGetInterface(), pclEtat},
      {pclEtat->pclGetBloc(0)->pclGetInterface(), pclEtat},
      {pclEtat->pclChercheChamp(u"Net")->pclGetInterface(), pclEtat},
      {nullptr, nullptr},
  };
  for (const auto& k : cas) {
    clObjet.pclFacade = k.facade;
    m_pclAppel->SetObjetDeValeur(&clObjet);
    EXPECT_EQ(m_pclComposante->pclEtatObjetAppelant(), k.attendu);
    if (k.facade != nullptr) k.facade->Release();
  }
  // Here the call has no object at all, where the last row had an object without a facade; both
  // answer null.
  m_pclAppel->SetObjetDeValeur(nullptr);
  EXPECT_EQ(m_pclComposante->pclEtatObjetAppelant(), nullptr);
}

// --- report groups -------------------------------------------------------------------------------

class GroupeTest : public ComposanteTest {
 protected:
  void SetUp() override {
    ComposanteTest::SetUp();
    Ecrit("Compte", Definition(u"Compte", false));
    // The class has a principal of its own, which hides the one ComposanteTest uses, so the
    // database layer is registered on it as well as the store of choices. The global pointer names
    // it during the test and gets its former value back in TearDown.
    m_pclAncienPrincipal = g_pclVMPrincipal;
    g_pclVMPrincipal = &m_clPrincipal;
    klvm::EnregistrePersistance(m_clPrincipal, kIdentite, m_clPersistance);
    klvm::EnregistreRQManager(m_clPrincipal, &m_sBase);
    // the report running at each print of a member
    m_fnPendant = [this] {
      m_tabImprimes.push_back(m_pclEtatEnCours->sGetNom().pszGetTexte());
      if (m_fnMembre) m_fnMembre();
    };
  }
  void TearDown() override {
    g_pclVMPrincipal = m_pclAncienPrincipal;
    ComposanteTest::TearDown();
  }
  // A call whose program has the owner the store is registered for.
  void AppelProprietaire(std::vector<klvm::CValeurVM> tabArguments) {
    Appel(std::move(tabArguments));
    // The owner is what leads from the call to the store registered under kIdentite; without it
    // the choice can be neither read nor kept.
    m_pclAppel->SetProprietaire(&m_clProprietaire);
  }
  void Groupe(std::initializer_list<const char16_t*> tabNoms) {
    // The expected number starts at 1, so this is meant for a run that has no group yet. A fresh
    // call is made for each name, as the arguments belong to the call.
    int n = 0;
    for (const char16_t* psz : tabNoms) {
      AppelProprietaire({std::u16string(psz)});
      EXPECT_EQ(m_pclComposante->nAjouteEtatGroupe(psz), ++n);
    }
  }
  // The choice is kept under the members' names joined in the order they joined: Ventes, Stock,
  // Compte. A test that reads it has to add these three in this order.
  std::u16string Retenu() const { return m_clPersistance.sLit(u"GroupeEtat", u"VentesStockCompte"); }

  static constexpr uintptr_t kIdentite = 77;
  klvm::CVMPrincipal m_clPrincipal;
  IVMPrincipal* m_pclAncienPrincipal = nullptr;
  klvm::CPersistanceHote m_clPersistance;
  klvm::CProprietaireHote m_clProprietaire{kIdentite};
  std::vector<std::u16string> m_tabImprimes;
  std::function<void()> m_fnMembre;
};

// A component the host makes asks it for the print interface when it starts, and starts that
// with the handle the host gave the library: a host that makes the report component alone prints.
// A host without one leaves it without. Ending it gives both back, the store of choices once.
TEST_F(GroupeTest, TheComponentStartsThePrintInterfaceTheHostServesAndGivesBackWhatItTook) {
  kltest::CImpressionEnregistree clImpression;
  std::vector<std::string> tabDemandes;
  // Notes the three numbers of the request, which give the entry "30 24 9", and hands out the
  // recorder as the print interface.
  const auto fnServeur = [&](int nGenre, uint32_t nVersion, int nDemandeur, CXError*) -> void* {
    tabDemandes.push_back(std::to_string(nGenre) + " " + std::to_string(nVersion) + " " + std::to_string(nDemandeur));
    return static_cast<IImpression*>(&clImpression);
  };
  m_clPrincipal.EnregistreProxy(u"Impression", 9, fnServeur);
  {
    CComposanteEtat clComposante(nullptr, 0x4B4C);
    // Names for two pointers, so that the recorded call can be compared as text instead of showing
    // addresses. The handle 0x4B4C given to the component is the 19276 of that text.
    clImpression.Nomme(&m_clPrincipal, "principal");
    clImpression.Nomme(clComposante.CKLLibrary::pclGetErreur(), "erreur");
    clImpression.SetResultat("bInitEx", 1);
    EXPECT_TRUE(clComposante.bInit(0, 0));
    EXPECT_EQ(tabDemandes, std::vector<std::string>{"30 24 9"});
    EXPECT_EQ(clComposante.pclGetImpressionJob(), &clImpression);
    EXPECT_EQ(clImpression.tabTextes(), std::vector<std::string>{"bInitEx(19276, principal, erreur)"});
    clImpression.Vide();
    clComposante.Termine(0, 0);
    EXPECT_EQ(clImpression.tabTextes(), std::vector<std::string>{"vRelease()"});
    EXPECT_EQ(clComposante.pclGetImpressionJob(), nullptr);
  }
  // A null server takes the interface away again. The rest uses a second component, bound to a
  // call that has an owner, so that the store of choices can be reached.
  m_clPrincipal.EnregistreProxy(u"Impression", 9, nullptr);
  CComposanteEtat clComposante;
  AppelProprietaire({});
  clComposante.pSetContexteAppel(&m_pclAppel->stGetContexte());
  EXPECT_FALSE(clComposante.bInit(0, 0)) << "the host serves no print interface";
  EXPECT_EQ(clComposante.pclGetImpressionJob(), nullptr);
  ASSERT_NE(clComposante.pclGetPersistance(), nullptr);
  // Asked twice, the component answers the same store, and the store's count of 1 shows a single
  // reference, held until Termine.
  EXPECT_EQ(clComposante.pclGetPersistance(), clComposante.pclGetPersistance());
  EXPECT_EQ(m_clPersistance.nGetNbReferences(), 1) << "asked once, kept";
  clComposante.Termine(0, 0);
  EXPECT_EQ(m_clPersistance.nGetNbReferences(), 0);
  clComposante.pSetContexteAppel(nullptr);
}

TEST_F(GroupeTest, MembersAreNumberedFromOneAndTakeTheirParameterTextAndObject) {
  def::Etat stStock = Definition(u"Stock", false);
  // Stock is stored again before the group is filled, as the word is read when the member is
  // loaded. 0x8000002A has its top bit set, so it reads as negative in an int; hence the cast
  // before the comparison further down.
  stStock.mot12 = 0x8000002A;
  Ecrit("Stock", stStock);
  Groupe({u"Ventes", u"Stock", u"Compte"});
  EXPECT_TRUE(m_tabImprimes.empty()) << "adding prints nothing";
  AppelProprietaire({std::u16string(u"Inconnu")});
  // An unknown report answers -1 and adds no member, so the group still counts 3.
  EXPECT_EQ(m_pclComposante->nAjouteEtatGroupe(u"Inconnu"), -1);
  CDelegueGroupeEtat& clGroupe = m_pclComposante->pclGetImpression()->clGetGroupe();
  ASSERT_EQ(clGroupe.nGetNombre(), 3);
  EXPECT_EQ(static_cast<uint32_t>(clGroupe.pclGetInfo(1)->nOption), 0x8000002Au) << "the definition's word as it is";
  EXPECT_EQ(clGroupe.pclGetInfo(0)->nOption, 0);

  auto* pclImage = new CKLMemoImage;
  // This reference is the test's. With the member's own the count is 2; when the parameter is set
  // again with a null object, the member's goes and 1 is left.
  pclImage->AddRef();
  m_pclComposante->ReinitialiseErreur();
  // Members are chosen by name, case ignored, or by number from 1: number 3 is index 2 of the
  // group's list.
  m_pclComposante->SetParametreEtat(u"stock", u"par nom", pclImage);
  m_pclComposante->SetParametreEtatIndice(3, u"par numero", nullptr);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u);
  EXPECT_EQ(std::u16string(clGroupe.pclGetInfo(1)->sTexte2.pGetBuffer()), u"par nom");
  EXPECT_EQ(clGroupe.pclGetInfo(1)->pclInterface, pclImage);
  EXPECT_EQ(std::u16string(clGroupe.pclGetInfo(2)->sTexte2.pGetBuffer()), u"par numero");
  EXPECT_EQ(pclImage->nGetCompte(), 2u) << "the member keeps a reference of its own";
  m_pclComposante->SetParametreEtat(u"Stock", u"sans objet", nullptr);
  EXPECT_EQ(pclImage->nGetCompte(), 1u) << "the object replaced was given back";
  pclImage->Release();

  // Numbers run from 1 to the member count, so with three members 0 and 4 are both outside, and
  // the message gives the bounds. Choosing the member to print has an error of its own for a
  // number too great; an unknown name gives the same error in both functions.
  struct Cas {
    std::function<void()> appel;
    uint32_t erreur;
    const char16_t* extrait;  // a piece of the message
  } cas[] = {
      {[this] { m_pclComposante->SetParametreEtat(u"Autre", u"x", nullptr); }, ERR_GROUPE_NOM_INCONNU, u"Autre"},
      {[this] { m_pclComposante->SetParametreEtatIndice(0, u"x", nullptr); }, ERR_GROUPE_NUMERO_HORS_BORNES,
       u"0 is out of range (1 to 3)"},
      {[this] { m_pclComposante->SetParametreEtatIndice(4, u"x", nullptr); }, ERR_GROUPE_NUMERO_HORS_BORNES,
       u"4 is out of range (1 to 3)"},
      {[this] { EXPECT_EQ(m_pclComposante->GetGroupeEtat(u"Autre").nGetType(), TYPE_VIDE); }, ERR_GROUPE_NOM_INCONNU,
       u"Autre"},
      {[this] { EXPECT_EQ(m_pclComposante->GetGroupeEtatIndice(4).nGetType(), TYPE_VIDE); },
       ERR_GROUPE_NUMERO_TROP_GRAND, nullptr},
  };
  for (const Cas& k : cas) {
    m_pclComposante->ReinitialiseErreur();
    k.appel();
    EXPECT_EQ(Erreur().nGetIdErreur(), k.erreur);
    if (k.extrait != nullptr) {
      const std::u16string sMessage = Erreur().pszGetMessage();
      EXPECT_NE(sMessage.find(k.extrait), std::u16string::npos) << std::string(sMessage.begin(), sMessage.end());
    }
  }
  EXPECT_TRUE(m_tabImprimes.empty()) << "a refused choice prints nothing";
  EXPECT_NE(m_pclComposante->pclGetImpression(), nullptr) << "nor ends the run";
}

TEST_F(GroupeTest, TheGroupPrintsTheChosenMemberAndRemembersIt) {
  // Chosen by name or by a number from 1, the member prints and its number is kept. 0 and -1 ask
  // for the remembered one: "3" prints Compte. A remembered 7, or a text that is no number, falls
  // back on the first member, which is then kept as "1". Without an owner the store is out of
  // reach: the first member prints and the "3" stored before stays.
  struct Cas {
    const char* quoi;
    const char16_t* retenu;  // remembered beforehand, null: nothing
    bool proprietaire;       // the program has an owner, so the store can be found
    std::function<CAny(CComposanteEtat&)> choix;
    const char16_t* imprime;
    const char16_t* retenuApres;
  } cas[] = {
      {"by name", nullptr, true, [](CComposanteEtat& c) { return c.GetGroupeEtat(u"compte"); }, u"Compte", u"3"},
      {"by number", nullptr, true, [](CComposanteEtat& c) { return c.GetGroupeEtatIndice(2); }, u"Stock", u"2"},
      {"the remembered one", u"3", true, [](CComposanteEtat& c) { return c.GetGroupeEtatIndice(0); }, u"Compte", u"3"},
      {"a remembered one the group lacks", u"7", true, [](CComposanteEtat& c) { return c.GetGroupeEtatIndice(0); },
       u"Ventes", u"1"},
      {"a remembered text that is no number", u"x", true,
       [](CComposanteEtat& c) { return c.GetGroupeEtatIndice(-1); }, u"Ventes", u"1"},
      {"the first without a store", u"3", false, [](CComposanteEtat& c) { return c.GetGroupeEtatIndice(0); },
       u"Ventes", u"3"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    // The store lives through the six cases, so it is written for each of them, with an empty text
    // where nothing is remembered.
    m_clPersistance.bEcrit(u"GroupeEtat", u"VentesStockCompte", k.retenu != nullptr ? k.retenu : u"", nullptr,
                           nullptr);
    m_tabImprimes.clear();
    Groupe({u"Ventes", u"Stock", u"Compte"});
    if (k.proprietaire) {
      AppelProprietaire({});
    } else {
      Appel({});
      // a component that never met the store
      delete m_pclComposante;
      // The group went with the component that was deleted, so it is filled again on the new one.
      // Filling it makes calls that have an owner; the owner is therefore removed after it, on the
      // last call, just before the choice.
      m_pclComposante = new CComposanteEtat(m_pclInterface);
      m_pclComposante->pSetContexteAppel(&m_pclAppel->stGetContexte());
      Groupe({u"Ventes", u"Stock", u"Compte"});
      m_pclAppel->SetProprietaire(nullptr);
    }
    m_pclComposante->ReinitialiseErreur();
    k.choix(*m_pclComposante);
    m_pclJob->WaitWorkerIdle(0);
    EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
    EXPECT_EQ(m_tabImprimes, std::vector<std::u16string>{k.imprime});
    EXPECT_EQ(Retenu(), k.retenuApres);
    EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr) << "the run ends with the group";
    for (uint32_t i = 1; i <= 4; ++i)
      EXPECT_EQ(static_cast<CAny*>(m_pclComposante->pclGetValeurIndice(i))->nGetType(), TYPE_VIDE);
  }
}

TEST_F(GroupeTest, AMemberTheHostChoosesWhileOneIsShownPrintsNext) {
  Groupe({u"Ventes", u"Stock", u"Compte"});
  CDelegueGroupeEtat* pclGroupe = &m_pclComposante->pclGetImpression()->clGetGroupe();
  // while the first member shows, the host asks for the third, then, while that one shows, for
  // the second: the member shown is cancelled each time
  std::vector<int> tabChoix = {2, 1};
  m_fnMembre = [&] {
    if (tabChoix.empty()) return;
    // The choice is put in waiting before the member shown is cancelled, so that it is there to be
    // taken up once that print is over.
    pclGroupe->SetEnAttente(pclGroupe->pclGetInfo(tabChoix.front()));
    tabChoix.erase(tabChoix.begin());
    m_pclComposante->pclGetImpression()->Annule(FALSE);
  };
  AppelProprietaire({});
  m_pclComposante->GetGroupeEtatIndice(1);
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_tabImprimes, (std::vector<std::u16string>{u"Ventes", u"Compte", u"Stock"}));
  EXPECT_EQ(Retenu(), u"2") << "the member printed last";
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
}

TEST_F(GroupeTest, AMemberWhosePrinterTheRunLetGoIsNotPrinted) {
  Groupe({u"Ventes", u"Stock", u"Compte"});
  CBigImpression* pclImpression = m_pclComposante->pclGetImpression();
  CDelegueGroupeEtat* pclGroupe = &pclImpression->clGetGroupe();
  // the run drops the third report's printer, as a restarted run does
  CImprimeEtat* pclTroisieme = pclImpression->pclGetImprimeur(2);
  // The member's information stays in the group though its printer is gone, so it can still be
  // chosen; there is then nothing left to print it with.
  pclImpression->RetireImprimeur(2);
  delete pclTroisieme;
  // Puts the lost member in waiting without cancelling the one shown. Ventes stays the only print,
  // and the choice kept is its number, 1.
  m_fnMembre = [&] { pclGroupe->SetEnAttente(pclGroupe->pclGetInfo(2)); };
  AppelProprietaire({});
  m_pclComposante->GetGroupeEtatIndice(1);
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_tabImprimes, std::vector<std::u16string>{u"Ventes"});
  EXPECT_EQ(Retenu(), u"1");
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
}

TEST_F(GroupeTest, PrintingTheRunsFirstReportByNameLeavesTheGroup) {
  Groupe({u"Ventes", u"Stock"});
  // a choice left from before must not print
  CDelegueGroupeEtat& clGroupe = m_pclComposante->pclGetImpression()->clGetGroupe();
  // Stock is left waiting before the print. Asking for Ventes, the first report of the run, by its
  // name is an ordinary print: Stock does not follow it, and nothing is written to the store.
  clGroupe.SetEnAttente(clGroupe.pclGetInfo(1));
  AppelProprietaire({std::u16string(u"Ventes")});
  m_pclComposante->ImprimeEtat(u"Ventes");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
  EXPECT_EQ(m_tabImprimes, std::vector<std::u16string>{u"Ventes"});
  EXPECT_EQ(m_clPersistance.nGetNbEcritures(), 0u) << "no member was chosen";
}

TEST_F(GroupeTest, AMemberPrintedByNameIsFollowedByTheMembersTheHostChooses) {
  Groupe({u"Ventes", u"Stock", u"Compte"});
  CDelegueGroupeEtat* pclGroupe = &m_pclComposante->pclGetImpression()->clGetGroupe();
  STInfoEtatGroupe* pclCompte = pclGroupe->pclGetInfo(2);
  // the member's page as the group recorded it: landscape
  pclCompte->nOrientation = 2;
  std::vector<const STInfoEtatGroupe*> tabCourants;
  std::vector<bool> tabPortraits;
  m_fnMembre = [&] {
    // No member is current while Stock prints by name; Compte becomes the current one when it is
    // taken from the group.
    tabCourants.push_back(m_pclComposante->pclGetInfoGroupeCourant());
    tabPortraits.push_back(m_pclEtatEnCours->bPortrait);
    // The choice is made at the first print alone; made again at the second, it would ask for
    // Compte once more and the run would not end.
    if (m_tabImprimes.size() > 1) return;
    pclGroupe->SetEnAttente(pclCompte);
    m_pclComposante->pclGetImpression()->Annule(FALSE);
  };
  AppelProprietaire({std::u16string(u"Stock")});
  const CAny clResultat = m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
  EXPECT_EQ(m_tabImprimes, (std::vector<std::u16string>{u"Stock", u"Compte"}));
  EXPECT_EQ(tabCourants, (std::vector<const STInfoEtatGroupe*>{nullptr, pclCompte}));
  EXPECT_EQ(m_pclComposante->pclGetInfoGroupeCourant(), nullptr);
  EXPECT_EQ(tabPortraits, (std::vector<bool>{true, false})) << "the member prints on the page the group recorded";
  EXPECT_EQ(Retenu(), u"3");
}

}  // namespace

namespace {

// Calls one of the functions that give the current date or time and answers its text, or "?" when
// there is none to read.
std::u16string DateCourante(void (*pfn)(CAny*)) {
  CAny cl;
  pfn(&cl);
  const WCHAR* psz = nullptr;
  return cl.nGetPtrTexteW(&psz, 0) < 100 && psz != nullptr ? psz : u"?";
}

TEST(CComposanteEtatDate, TheForcedDateIsWhatReportsTakeAsToday) {
  CComposanteEtat clComposante;
  // Eight digits give the date and a time of nine zeros; seventeen give date and time, split after
  // the eighth. The last two rows hold no date, and take the forced one away.
  struct Cas {
    const char16_t* texte;
    const char16_t* date;   // null: the local clock again
    const char16_t* heure;
  } cas[] = {
      {u"20240315", u"20240315", u"000000000"},
      {u"20240315101502123", u"20240315", u"101502123"},
      {u"20241315", nullptr, nullptr},  // month 13
      {u"", nullptr, nullptr},
  };
  for (const Cas& k : cas) {
    // Without a forced date in place first, ETAT_pDateForcee would be null in the last two rows
    // whether or not the call cleared it.
    clComposante.SetDateDuJour(u"19991231");  // a forced date beforehand
    clComposante.SetDateDuJour(k.texte);
    if (k.date == nullptr) {
      EXPECT_EQ(ETAT_pDateForcee, nullptr) << std::string(k.texte, k.texte + std::char_traits<char16_t>::length(k.texte));
      // The clock's own date is not known here, so it is only checked to differ from the date
      // forced before.
      EXPECT_NE(DateCourante(&ETAT_SetDateCourante), u"19991231");
    } else {
      ASSERT_NE(ETAT_pDateForcee, nullptr);
      EXPECT_EQ(DateCourante(&ETAT_SetDateCourante), k.date);
      EXPECT_EQ(DateCourante(&ETAT_SetHeureCourante), k.heure);
    }
  }
  // The forced date is global, so the component that set it has to free it as it ends, or what
  // runs later would go on taking it as today.
  clComposante.SetDateDuJour(u"20240315");
  clComposante.TermineComposante(0, 0);
  EXPECT_EQ(ETAT_pDateForcee, nullptr) << "freed when the component ends";
}

}  // namespace
