// The bound-value source over the stand-in host's language values and binding objects: an array
// and a keyed collection give one record per element, items by member name or by the value's name
// and the member, read through the host's binding objects (the source's own for items asked by
// name, each field's own, bound when the source opens, for the fields), the value found under the
// report's name, values it cannot walk, and saved elements.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/host/HostServices.h"
#include "platform/vm/lib/CVMTypes.h"
#include "platform/vm/lib/values/CLiaisonHoteVM.h"
#include "platform/vm/lib/values/CValeurLangageVM.h"
#include "report/model/fields/CChampAvecLiaison.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/frames/CCtxInfo.h"
#include "report/sources/binding/CSourceDataBinding.h"
#include "tests/report/sources/SourceFixture.h"

namespace {

using kltest::clLit;
using kltest::sTexte;
using klvm::CElementLangageVM;
using klvm::CValeurLangageVM;
using Genre = CValeurLangageVM::eGENRE;
using Liste = std::vector<std::u16string>;

class BoundValueSource : public kltest::CBaseTest {
 protected:
  void SetUp() override {
    kltest::CBaseTest::SetUp();
    m_clEtat.nTypeSource = 11;
    Execute("CREATE TABLE T(x);");
    // the host's binding objects, each one noted with the holder that asked for it
    m_pclTypesAvant = g_pclVMTypes;
    g_pclVMTypes = &m_clTypes;
    m_clTypes.SetFabriqueLiaison([this](void* pProprietaire, void* pArgument) {
      m_tabProprietaires.push_back(pProprietaire);
      return klvm::CLiaisonHoteVM::pclCree(pProprietaire, pArgument);
    });
  }
  void TearDown() override {
    for (CChampExe* pcl : m_tabChamps) pcl->Release();
    kltest::CBaseTest::TearDown();
    for (auto& [s, pcl] : m_clEtat.mapValeurs) pcl->Release();
    g_pclVMTypes = m_pclTypesAvant;
  }
  // A data-item field of the report bound to that name, in its one block.
  CChampExe* Champ(const char16_t* pszLiaison, uint16_t nType = eCHAMP_RUBRIQUE) {
    CChampExe* pcl = CChampExe::pclCreeChamp(nType, nullptr, nullptr);
    pcl->SetLiaison(pszLiaison);
    m_tabChamps.push_back(pcl);
    if (m_clEtat.aChampsReels.empty()) m_clEtat.aChampsReels.emplace_back();
    m_clEtat.aChampsReels[0].push_back(pcl);
    return pcl;
  }
  static std::u16string sValeur(CChampExe* pcl) {
    CAny cl = pcl->m_clValeur;
    return sTexte(cl);
  }
  static CElementLangageVM* Client(const char16_t* pszNom, int nSolde) {
    return CElementLangageVM::pclEnregistrement({{u"Nom", std::u16string(pszNom)}, {u"Solde", nSolde}});
  }
  CValeurLangageVM* Declare(const char16_t* pszNom, CValeurLangageVM* pcl) {
    m_clEtat.mapValeurs[pszNom] = pcl;
    return pcl;
  }
  ISourceEtat& Source(const char16_t* pszNomSource) {
    m_clEtat.sFichier = pszNomSource;
    return *pclSource();
  }
  Liste Tout(ISourceEtat& cl, const char16_t* pszRubrique) {
    Liste tab;
    for (BOOL b = cl.bLitPremier(); b && tab.size() < 100; b = cl.bLitSuivant(1)) {
      CAny clValeur = clLit(cl, pszRubrique);
      tab.push_back(sTexte(clValeur));
    }
    return tab;
  }
  bool bVuPar(const void* pProprietaire) const {
    return std::find(m_tabProprietaires.begin(), m_tabProprietaires.end(), pProprietaire) != m_tabProprietaires.end();
  }

  IVMTypes* m_pclTypesAvant = nullptr;
  klvm::CVMTypes m_clTypes;
  std::vector<void*> m_tabProprietaires;
  std::vector<CChampExe*> m_tabChamps;
};

TEST_F(BoundValueSource, AnArrayGivesOneRecordPerElementItsMembersAsItems) {
  CValeurLangageVM* pclValeur =
      Declare(u"gtabClients", new CValeurLangageVM(Genre::TABLEAU, {Client(u"Bruno", 12), Client(u"Alain", -3), Client(u"Chloe", 7)}));
  ISourceEtat& cl = Source(u":gtabClients");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 3);
  EXPECT_EQ(std::u16string(cl.pszGetNom()), u"gtabClients");
  EXPECT_EQ(Tout(cl, u"Nom"), (Liste{u"Bruno", u"Alain", u"Chloe"}));
  EXPECT_EQ(Tout(cl, u"gtabClients.Solde"), (Liste{u"12", u"-3", u"7"}));
  // past the end neither way reads; back from the last one to the first
  EXPECT_FALSE(cl.bLitPrecedent());
  ASSERT_TRUE(cl.bLitPremier() && cl.bLitSuivant(1) && cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bLitPrecedent());
  CAny clNom = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clNom), u"Alain");
  ASSERT_TRUE(cl.bLitPrecedent());
  EXPECT_FALSE(cl.bLitPrecedent());
  EXPECT_FALSE(cl.bLitSuivant(1)) << "out of range, next answers no more";
  CAny clAbsent;
  EXPECT_FALSE(cl.bLitRubrique(u"Ville", &clAbsent, nullptr));
  cl.Ferme();
  EXPECT_EQ(pclValeur->nGetParcoursVivants(), 0);
}

TEST_F(BoundValueSource, AKeyedCollectionIsWalkedInItsKeysOrderAndScalarsReadAsThemselves) {
  Declare(u"ETAT.gmapCodes", new CValeurLangageVM(Genre::CLES, {CElementLangageVM::pclValeur(std::u16string(u"trois")),
                                                             CElementLangageVM::pclValeur(std::u16string(u"un")),
                                                             CElementLangageVM::pclValeur(std::u16string(u"deux"))},
                                                 {u"c", u"a", u"b"}));
  // known only under the report's name
  ISourceEtat& cl = Source(u"gmapCodes");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(std::u16string(cl.pszGetNom()), u"ETAT.gmapCodes");
  EXPECT_EQ(Tout(cl, u"gmapCodes"), (Liste{u"un", u"deux", u"trois"}));
}

TEST_F(BoundValueSource, AnEmptyArrayOpensWithoutRecordsAndAValueWithoutWalkDoesNotOpen) {
  Declare(u"vide", new CValeurLangageVM(Genre::TABLEAU, {}));
  Declare(u"muet", new CValeurLangageVM(Genre::AUCUN, {Client(u"x", 1)}));
  ISourceEtat& cl = Source(u"vide");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 0);
  EXPECT_FALSE(cl.bLitPremier());
  cl.SetNomSource(u"muet");
  EXPECT_FALSE(cl.bLitPremier()) << "nothing is bound";
  m_clEtat.sFichier = u"inconnu";
  EXPECT_FALSE(cl.bOuvre(0, 0));
}

TEST_F(BoundValueSource, ASavedElementIsFoundAgainAndAForeignOneIsNot) {
  Declare(u"t", new CValeurLangageVM(Genre::ENUMERATEUR, {Client(u"a", 1), Client(u"b", 2), Client(u"c", 3)}));
  Declare(u"autre", new CValeurLangageVM(Genre::TABLEAU, {Client(u"z", 9)}));
  ISourceEtat& cl = Source(u"t");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier() && cl.bLitSuivant(1));
  ISourcePosition* pclPosition = cl.pclSauvePosition();
  ASSERT_NE(pclPosition, nullptr);
  pclPosition->AddRef();
  ASSERT_TRUE(cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bRestaurePosition(pclPosition));
  CAny clNom = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clNom), u"b");
  EXPECT_TRUE(cl.bRestaurePosition(nullptr));
  // an element of another value reads through to the end
  ISourceEtat* pclAutre = SRC_pclCreeSource(11, &m_clEtat, nullptr, nullptr);
  pclAutre->SetNomSource(u"autre");
  ASSERT_TRUE(pclAutre->bLitPremier());
  ISourcePosition* pclEtrangere = pclAutre->pclSauvePosition();
  pclEtrangere->AddRef();
  EXPECT_FALSE(cl.bRestaurePosition(pclEtrangere));
  pclEtrangere->Release();
  pclPosition->Release();
  pclAutre->Release();
}

TEST_F(BoundValueSource, AnItemNameBecomesAPathInsideTheBoundValue) {
  CSourceDataBinding cl(&m_clEtat);
  struct STCas {
    const char16_t* pszLiaison;
    const char16_t* pszRubrique;
    const char16_t* pszChemin;
  } aCas[] = {
      {u"gtab", u"Nom", u"gtab.Nom"},
      {u"gtab", u"gtab.Nom", u"gtab.Nom"},
      {u"gtab", u":gtab.Nom", u"gtab.Nom"},
      {u"ETAT.gtab", u"gtab.Nom", u"ETAT.gtab.Nom"},
      {u"ETAT.gtab", u"Nom", u"ETAT.gtab.Nom"},
      {u"ETAT.gtab", u"tab.Nom", u"ETAT.gtab.Nom"},
  };
  for (const auto& c : aCas) {
    // the name stays the binding's even when no value answers it
    EXPECT_FALSE(cl.bLie(c.pszLiaison));
    const CTString sChemin = cl.sCheminRubrique(c.pszRubrique);
    EXPECT_EQ(std::u16string(sChemin.pszGetTexte()), c.pszChemin) << std::string(c.pszRubrique, c.pszRubrique + 3);
  }
}

// Opening binds each field of the report through its own binding object; each record, that
// object fills its field. Items asked by name go through the source's own binding object.
TEST_F(BoundValueSource, OpeningBindsEveryFieldThroughItsOwnBindingObjectWhichFillsItEachRecord) {
  Declare(u"gtabClients", new CValeurLangageVM(Genre::TABLEAU, {Client(u"Bruno", 12), Client(u"Alain", -3)}));
  CChampExe* pclNom = Champ(u"Nom");
  CChampExe* pclSolde = Champ(u"gtabClients.Solde");
  CChampExe* pclVille = Champ(u"Ville");           // no such member: stays unbound
  CChampExe* pclLibelle = Champ(u"Nom", eCHAMP_LIBELLE);  // bound to no data
  ISourceEtat& cl = Source(u":gtabClients");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  for (CChampExe* pcl : {pclNom, pclSolde, pclVille}) EXPECT_TRUE(bVuPar(&pcl->clGetLiaison()));
  EXPECT_FALSE(bVuPar(&pclLibelle->clGetLiaison()));
  const size_t nObjetsChamps = m_tabProprietaires.size();
  Liste tabNoms, tabSoldes;
  for (BOOL b = cl.bLitPremier(); b; b = cl.bLitSuivant(1)) {
    ASSERT_TRUE(cl.bRemplitChamp(pclNom));
    ASSERT_TRUE(cl.bRemplitChamp(pclSolde));
    EXPECT_FALSE(cl.bRemplitChamp(pclVille));
    tabNoms.push_back(sValeur(pclNom));
    tabSoldes.push_back(sValeur(pclSolde));
  }
  EXPECT_EQ(tabNoms, (Liste{u"Bruno", u"Alain"}));
  EXPECT_EQ(tabSoldes, (Liste{u"12", u"-3"}));
  EXPECT_EQ(m_tabProprietaires.size(), nObjetsChamps) << "filling made no binding object";
  ASSERT_TRUE(cl.bLitPremier());
  CAny clNom = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clNom), u"Bruno");
  ASSERT_GT(m_tabProprietaires.size(), nObjetsChamps);
  for (CChampExe* pcl : m_tabChamps) EXPECT_NE(m_tabProprietaires.back(), &pcl->clGetLiaison());
}

// A value of two elements walked by its own enumerators, which note the call-context record each
// walking call is handed.
class CValeurNotee final : public IValeurLangage {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  IObjetBase* pclGetObjetBase() override { return nullptr; }
  IObjetEnumerateurDouble* pclGetEnumerateurDouble() override { return new CParcours(tabTailles); }

  std::vector<uint32_t> tabTailles;  // the size word of each record handed, 0 for none
  uint32_t m_nCompte = 1;

 private:
  class CParcours final : public IObjetEnumerateurDouble {
   public:
    explicit CParcours(std::vector<uint32_t>& tab) : m_tab(tab) {}
    uint32_t AddRef() override { return ++m_nCompte; }
    uint32_t Release() override {
      if (--m_nCompte != 0) return m_nCompte;
      delete this;
      return 0;
    }
    IObjetBase* pclGetObjetBase() override { return nullptr; }
    int nPremier(IElementLangage** pp, void* p, CXError*) override { return nA(0, pp, p); }
    int nSuivant(IElementLangage** pp, void* p, CXError*) override { return nA(m_n + 1, pp, p); }
    int nDernier(IElementLangage** pp, void* p, CXError*) override { return nA(1, pp, p); }
    int nPrecedent(IElementLangage** pp, void* p, CXError*) override { return nA(m_n - 1, pp, p); }
    int nCourant(IElementLangage** pp, void* p, CXError*) override { return nA(m_n, pp, p); }

   private:
    ~CParcours() = default;
    int nA(int n, IElementLangage** pp, void* pContexte) {
      m_tab.push_back(pContexte != nullptr ? static_cast<CCtxInfo*>(pContexte)->nTaille : 0);
      *pp = nullptr;
      m_n = n < 0 || n > 1 ? -1 : n;
      if (m_n < 0) return ENUM_HORS;
      *pp = CElementLangageVM::pclValeur(n);
      return ENUM_ELEMENT;
    }
    std::vector<uint32_t>& m_tab;
    uint32_t m_nCompte = 1;
    int m_n = -1;
  };
};

TEST_F(BoundValueSource, EveryWalkOfTheValueIsHandedTheCallContextRecord) {
  CValeurNotee clValeur;
  m_clEtat.mapValeurs[u"gtabNotee"] = &clValeur;
  m_clTypes.SetFabriqueLiaison(nullptr);  // the source's walks only
  ISourceEtat& cl = Source(u"gtabNotee");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 2);
  int n = 0;
  for (BOOL b = cl.bLitPremier(); b && n < 10; b = cl.bLitSuivant(1)) ++n;
  EXPECT_EQ(n, 2);
  ASSERT_TRUE(cl.bLitPremier() && cl.bLitSuivant(1) && cl.bLitPrecedent());
  ASSERT_FALSE(clValeur.tabTailles.empty());
  for (uint32_t nTaille : clValeur.tabTailles) EXPECT_EQ(nTaille, 32u);
  cl.Ferme();
  m_clEtat.mapValeurs.erase(u"gtabNotee");
  EXPECT_EQ(clValeur.m_nCompte, 1u) << "closing gives the value back";
}

// A field bound again while the report prints: its item must be a member of the value's
// elements; a field bound to the value itself, or a label, is not bound.
TEST_F(BoundValueSource, AFieldIsBoundAgainWhenTheValuesElementsHaveItsItem) {
  Declare(u"gtabClients", new CValeurLangageVM(Genre::TABLEAU, {Client(u"Bruno", 12)}));
  Declare(u"gtabVide", new CValeurLangageVM(Genre::TABLEAU, {}));
  const struct {
    const char16_t* source;
    uint16_t type;
    const char16_t* liaison;
    BOOL lie;
  } cas[] = {
      {u":gtabClients", eCHAMP_RUBRIQUE, u"Solde", TRUE},         {u":gtabClients", eCHAMP_RUBRIQUE, u"gtabClients.Nom", TRUE},
      {u":gtabClients", eCHAMP_RUBRIQUE, u"Ville", FALSE},        {u":gtabClients", eCHAMP_RUBRIQUE, u"", FALSE},
      {u":gtabClients", eCHAMP_LIBELLE, u"Nom", FALSE},           {u":gtabVide", eCHAMP_RUBRIQUE, u"Ville", TRUE},
      {u":gtabAbsent", eCHAMP_RUBRIQUE, u"Nom", FALSE},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::string(k.liaison, k.liaison + std::char_traits<char16_t>::length(k.liaison)));
    if (m_pclSource != nullptr) m_pclSource->Release();
    m_pclSource = nullptr;
    ISourceEtat& cl = Source(k.source);
    CChampExe* pclChamp = CChampExe::pclCreeChamp(k.type, nullptr, nullptr);
    ASSERT_NE(pclChamp, nullptr);
    pclChamp->SetLiaison(k.liaison);
    EXPECT_EQ(cl.bLieElement(pclChamp), k.lie);
    pclChamp->Release();
  }
}

}  // namespace
