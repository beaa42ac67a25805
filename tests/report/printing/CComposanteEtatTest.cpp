// The report component over the stand-in host's call and report store: loading by name and by
// path, binding a print call's trailing arguments, printing and preparing reports, and the run
// functions that read the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include <sqlite3.h>

#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/database/CRQContexteSQLite.h"
#include "platform/vm/lib/reports/CMagasinEtats.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/calculations/ETATCalcul.h"
#include "report/printing/component/CComposanteEtat.h"
#include "report/printing/component/IImprimeurEnchainement.h"
#include "report/printing/driver/CBigImpression.h"
#include "tests/report/printing/DriverFixture.h"
#include "tests/support/HostFixture.h"
#include "tests/support/definition/DefinitionEtat.h"

namespace {

namespace fs = std::filesystem;
using klessai::CImprimeurScripte;

std::u16string Texte(const CAny& cl) {
  if (cl.nGetType() == TYPE_VIDE) return u"";
  const WCHAR* psz = nullptr;
  CAny clCopie = cl;
  if (clCopie.nGetPtrTexteW(&psz, 0) >= 100 || psz == nullptr) return u"?";
  return psz;
}
int Entier(const CAny& cl) {
  int n = -999;
  cl.nGetEntier(&n);
  return n;
}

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
class CImprimeurTenant final : public CImprimeurScripte {
 public:
  CImprimeurTenant(CEtatExe* pclEtat, std::vector<std::string>* ptabJournal) : CImprimeurScripte(pclEtat, ptabJournal) {
    pclEtat->AddRef();
  }
  ~CImprimeurTenant() override { m_pclEtat->Release(); }
};

// The chained printer of a run as the tests script it: its members print one after the other
// in the run's job, 250 mm body blocks (one a page), the numbering restarting where marked.
class CEnchainementEssai final : public CImprimeurScripte, public IImprimeurEnchainement {
 public:
  CEnchainementEssai(CBigImpression* pclImpression, IImpression* pclJob, std::vector<std::string>* ptabJournal)
      : CImprimeurScripte(new CEtatExe, ptabJournal), m_pclImpression(pclImpression), m_pclJob(pclJob) {
    m_pclEtat->nTypeEtat = eETAT_COMPOSITE;
    m_fnImprime = [this](CImprimeurScripte&) {
      for (size_t i = 0; i < m_tabMembres.size(); ++i) {
        if (i == 0) m_pclImpression->bPrepareEtat(m_tabMembres[i]);
        if (m_tabRaz[i]) m_pclImpression->RazNombrePages();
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

class ComposanteTest : public klessai::DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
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
    klvm::EnregistreRQManager(m_clPrincipal, &m_sBase);
    Ecrit("Ventes", Definition(u"Ventes", true));
    Ecrit("Stock", Definition(u"Stock", false));
    m_pclAppel = new klvm::CAppelVM(kltest::MemoireHote(), 7, {});
    m_pclAppel->SetMagasin(&m_clMagasin);
    m_pclComposante = new CComposanteEtat(m_pclInterface);
    m_pclComposante->pSetContexteAppel(&m_pclAppel->stGetContexte());
    s_pclTest = this;
    ETAT_pfnCreeImprimeEtat = &ComposanteTest::CreeImprimeurTenant;
    ETAT_pfnCreeImprimeEnchainement = &ComposanteTest::CreeEnchainement;
    // the printers of the component's runs prepare their job and record what the report holds
    m_fnPrepare = [this](CImprimeurScripte& cl) {
      cl.m_fnImprime = [this](CImprimeurScripte& clImprimeur) {
        CEtatExe* pclEtat = clImprimeur.pclGetEtat();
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
    delete m_pclComposante;
    fs::remove_all(m_sDossier);
    DriverFixture::TearDown();
    delete m_pclAppel;
    m_tabAppels.clear();
  }
  void Ecrit(const std::string& sNom, const def::Etat& e, const fs::path& sDossier = {}) {
    // stored as compiled: the compressed container the report saves into
    const std::vector<uint8_t> plat = def::Octets(e);
    CZVBuffer cl;
    cl.Ecrit(plat.data(), static_cast<uint32_t>(plat.size()));
    cl.SeekLecture(0, 0);
    CEtatExe* pclEtat = new CEtatExe;
    _CXErrorModule9 clErreur;
    ASSERT_TRUE(pclEtat->bCharge(&cl, nullptr, 1252, &clErreur));
    CSimpleBuffer clSortie;
    ASSERT_TRUE(pclEtat->bSauveDansBuffer(clSortie));
    pclEtat->Release();
    const auto* p = static_cast<const uint8_t*>(clSortie.pGetDonnees());
    const std::vector<uint8_t> octets(p, p + clSortie.nGetTaille());
    std::ofstream f((sDossier.empty() ? m_sDossier : sDossier) / (sNom + klvm::CMagasinEtats::kExtension),
                    std::ios::binary);
    f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
  }
  // A new call of the host with these arguments (the report name first).
  // The calls stay until the end: the print job keeps a hold on the one that started it.
  void Appel(std::vector<klvm::CValeurVM> tabArguments) {
    m_tabAppels.emplace_back(m_pclAppel);
    m_pclAppel = new klvm::CAppelVM(kltest::MemoireHote(), 7, {});
    m_pclAppel->SetMagasin(&m_clMagasin);
    for (auto& x : tabArguments) m_pclAppel->AjouteParametre(x);
    m_pclComposante->pSetContexteAppel(&m_pclAppel->stGetContexte());
  }
  static CImprimeEtat* CreeImprimeurTenant(CBigImpression*, IComposanteImpression*, CEtatExe* pclEtat, IImpression*,
                                           void*, const void*, int) {
    auto* pcl = new CImprimeurTenant(pclEtat, &s_pclTest->m_tabJournal);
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
  static inline ComposanteTest* s_pclTest = nullptr;
};

TEST_F(ComposanteTest, PrintingByNameBindsTheTrailingArgumentsAndLeavesNoRunBehind) {
  struct Cas {
    std::vector<klvm::CValeurVM> arguments;
    Vu attendu;
  } cas[] = {
      // one argument: the start bound; two: the start and the end bound
      {{std::u16string(u"Ventes"), std::u16string(u"A")}, {u"A", u"", u"A", u"", u""}},
      {{std::u16string(u"Ventes"), std::u16string(u"A"), std::u16string(u"M")}, {u"A", u"M", u"A", u"M", u""}},
  };
  for (const Cas& k : cas) {
    m_tabVu.clear();
    Appel(k.arguments);
    const size_t nPagesAvant = m_pclSortie->nCompte("bDebutPage");
    m_pclComposante->ImprimeEtat(u"Ventes");
    m_pclJob->WaitWorkerIdle(0);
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
    for (uint32_t i = 1; i <= 4; ++i)
      EXPECT_EQ(static_cast<CAny*>(m_pclComposante->pclGetValeurIndice(i))->nGetType(), TYPE_VIDE);
    EXPECT_EQ(m_pclAppel->nGetFinsTraitement(), 1);
    EXPECT_EQ(g_nModeChargement, MODE_CHARGEMENT_DEFAUT);
  }
  EXPECT_EQ(m_pclComposante->pclGetValeurIndice(0), nullptr);
  EXPECT_EQ(m_pclComposante->pclGetValeurIndice(5), nullptr);
}

// A report that reads a data source opens with a context of the host's database layer; when the
// host has no database to give, the print fails with 210101 before any run starts, while a
// report without a source still prints.
TEST_F(ComposanteTest, AReportWithASourceNeedsTheHostsDatabase) {
  m_sBase = (m_sDossier / "absente.db").string();
  Appel({std::u16string(u"Ventes")});
  m_pclComposante->ImprimeEtat(u"Ventes");
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_OUVERTURE_SOURCE);
  EXPECT_TRUE(m_tabVu.empty()) << "no printer ran";
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  EXPECT_FALSE(fs::exists(m_sBase)) << "asking for a context creates no database";
  Appel({std::u16string(u"Stock")});
  Erreur().Reinitialise();
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(Erreur().nGetNiveau(), 1u) << Erreur().nGetIdErreur();
  EXPECT_EQ(m_tabVu.size(), 1u);
}

TEST_F(ComposanteTest, LoadFailuresGiveTheHostsErrorAndRetryOnceByPath) {
  const fs::path sTexte = m_sDossier / "notes.txt";
  std::ofstream(sTexte) << "not a report";
  const fs::path sEtatHors = m_sDossier / "ailleurs";
  fs::create_directories(sEtatHors);
  Ecrit("Hors", Definition(u"Hors", false), sEtatHors);
  const std::string sHors = (sEtatHors / "Hors.etat").string();
  const std::string sFichierTexte = sTexte.string();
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

TEST_F(ComposanteTest, ALongStorePathIsCutToThePathBuffer) {
  fs::path sLong = m_sDossier;
  while (sLong.string().size() < 400) sLong /= std::string(60, 'd');
  fs::create_directories(sLong);
  Ecrit("Loin", Definition(u"Loin", false), sLong);
  m_clMagasin.SetDossier(sLong.string());
  Appel({std::u16string(u"Loin")});
  m_pclComposante->ImprimeEtat(u"Loin");
  m_pclJob->WaitWorkerIdle(0);
  ASSERT_EQ(m_tabVu.size(), 1u);
  EXPECT_EQ(m_tabVu[0].chemin.size(), DESCRIPTION_TAILLE_CHEMIN - 1);
  const std::string s = (sLong / "Loin.etat").string();
  EXPECT_EQ(m_tabVu[0].chemin, std::u16string(s.begin(), s.begin() + DESCRIPTION_TAILLE_CHEMIN - 1));
}

TEST_F(ComposanteTest, PreparingOpensTheReportWithoutPrintingAndThePrintThenUsesIt) {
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
  EXPECT_EQ(pclImpression->nGetNbImprimeurs(), 1);
  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtat(u"Stock");
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_tabVu.size(), 1u);
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
}

TEST_F(ComposanteTest, PrinterSetUpWithAReportStartsNoRun) {
  Appel({std::u16string(u"Inconnu")});
  EXPECT_FALSE(m_pclComposante->bParametreImprimanteEtat(u"Inconnu"));
  EXPECT_EQ(Erreur().nGetIdErreur(), DESCRIPTION_ERREUR_INTROUVABLE);
  Appel({std::u16string(u"Stock")});
  const int nAvant = m_clMagasin.nGetNbDemandes();
  m_pclComposante->bConfigureImprimanteEtat(u"Stock");
  EXPECT_EQ(m_clMagasin.nGetNbDemandes() - nAvant, 1) << "the report was loaded";
  EXPECT_EQ(m_pclComposante->pclGetImpression(), nullptr);
  EXPECT_TRUE(m_tabVu.empty());
}

TEST_F(ComposanteTest, RunFunctionsReadTheRunInProgress) {
  EXPECT_EQ(m_pclComposante->nGetEtatImpression(), -1);
  EXPECT_EQ(m_pclComposante->dGetHauteurRestante(), 0.0);
  EXPECT_TRUE(m_pclComposante->GetListeChaines().bEstVide());
  EXPECT_FALSE(m_pclComposante->bExisteChamp(u"Montant"));

  Appel({std::u16string(u"Stock")});
  m_pclComposante->ImprimeEtatParam(u"Ventes");
  m_pclComposante->ImprimeEtatParam(u"Stock");
  std::u16string sListe;
  bool bChamp = false, bChampPointe = false, bAutre = true, bAutreEtat = true, bGroupe = false;
  int nEtat = -5;
  m_fnPendant = [&] {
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
    for (const Cas& k : cas) {
      m_pclComposante->ReinitialiseErreur();
      CChampExe* pcl = m_pclComposante->pclDupliqueChamp(k.source, k.nouveau, 30.0);
      tabErreurs.push_back(Erreur().nGetNiveau() == 1 ? 0 : Erreur().nGetIdErreur());
      CEtatExe* pclEtat = m_pclComposante->pclGetImpression()->pclGetEtatCourant();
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
  CChampExe* pclChamp = reinterpret_cast<CChampExe*>(1);
  m_pclComposante->GetChampGroupe(u"Totaux", 1, sNom, &pclChamp);
  EXPECT_EQ(pclChamp, nullptr);
  EXPECT_EQ(Erreur().nGetIdErreur(), ERR_CHAMP_SANS_ETAT);
}

TEST_F(ComposanteTest, ASubReportOfTheRunningCompositeIsFoundByNameAndGivenASource) {
  def::Etat compo = Definition(u"Compo", false);
  compo.type = eETAT_COMPOSITE;
  def::Etat partie = Definition(u"Partie", false);
  partie.type = eETAT_PARTIE;
  def::Etat fiche = Definition(u"Fiche", false);
  compo.sousEtats = {partie, fiche};
  Ecrit("Compo", compo);
  struct Cas {
    const char16_t* etat;  // the report running
    const char16_t* nom;
    uint32_t erreur;
  } cas[] = {
      {u"Compo", u"Partie", 0},
      {u"Compo", u"compo.PARTIE", 0},
      {u"Compo", u"Fiche", ERR_SOUS_ETAT_AUTRE_SOURCE},  // it reads a source of its own
      {u"Compo", u"Autre", ERR_SOUS_ETAT_INTROUVABLE},
      {u"Compo", u"Corps", ERR_SOUS_ETAT_INTROUVABLE},   // a block, not a sub-report
      {u"Stock", u"Partie", ERR_HORS_COMPOSITE},
  };
  for (const Cas& k : cas) {
    std::u16string sSource = u"-";
    uint32_t nErreur = 1;
    m_fnPendant = [&] {
      m_pclComposante->ReinitialiseErreur();
      m_pclComposante->SetSourceSousEtat(k.nom, u"Autre");
      nErreur = Erreur().nGetNiveau() == 1 ? 0 : Erreur().nGetIdErreur();
      CEtatExe* pclEtat = m_pclComposante->pclGetImpression()->pclGetImprimeur(0)->pclGetEtat();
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
      EXPECT_EQ(sSource, u"Autre") << sNom;
    }
    if (k.erreur == ERR_SOUS_ETAT_AUTRE_SOURCE) {
      EXPECT_EQ(sSource, u"") << sNom;
    }
  }
}

TEST_F(ComposanteTest, AReportOtherThanTheFirstCannotBePrintedOutsideTheRun) {
  Appel({std::u16string(u"Ventes")});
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
  ASSERT_NE(pclEnchainement, nullptr);
  EXPECT_EQ(pclEnchainement->tabRaz(), (std::vector<bool>{false, true}));
}

TEST_F(ComposanteTest, RestartingTheNumberingDuringAPrintRestartsItAtTheCurrentPage) {
  int nAvant = -1, nApres = -1;
  m_fnPendant = [&] {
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

TEST_F(ComposanteTest, ChainFunctionsReportAMissingChain) {
  struct Cas {
    const char* quoi;
    std::function<void()> appel;
    uint32_t erreur;
  } cas[] = {
      {"print without a chain", [this] { m_pclComposante->ImprimeEnchainement(); }, ERR_SANS_ENCHAINEMENT},
      {"add when no chained printer can be made",
       [this] {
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

}  // namespace

namespace {

std::u16string DateCourante(void (*pfn)(CAny*)) {
  CAny cl;
  pfn(&cl);
  const WCHAR* psz = nullptr;
  return cl.nGetPtrTexteW(&psz, 0) < 100 && psz != nullptr ? psz : u"?";
}

TEST(CComposanteEtatDate, TheForcedDateIsWhatReportsTakeAsToday) {
  CComposanteEtat clComposante;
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
    clComposante.SetDateDuJour(u"19991231");  // a forced date beforehand
    clComposante.SetDateDuJour(k.texte);
    if (k.date == nullptr) {
      EXPECT_EQ(ETAT_pDateForcee, nullptr) << std::string(k.texte, k.texte + std::char_traits<char16_t>::length(k.texte));
      EXPECT_NE(DateCourante(&ETAT_SetDateCourante), u"19991231");
    } else {
      ASSERT_NE(ETAT_pDateForcee, nullptr);
      EXPECT_EQ(DateCourante(&ETAT_SetDateCourante), k.date);
      EXPECT_EQ(DateCourante(&ETAT_SetHeureCourante), k.heure);
    }
  }
  clComposante.SetDateDuJour(u"20240315");
  clComposante.TermineComposante(0, 0);
  EXPECT_EQ(ETAT_pDateForcee, nullptr) << "freed when the component ends";
}

}  // namespace
