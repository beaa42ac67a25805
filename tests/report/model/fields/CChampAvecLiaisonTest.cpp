// A bound field tied to a language variable through the host's binding object, and the target
// part every element shows the host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/ILiaisonHote.h"
#include "platform/vm/lib/CVMTypes.h"
#include "report/model/fields/CChampAvecLiaison.h"
#include "report/model/objects/PROPValeur.h"
#include "tests/report/model/EtatEssai.h"

namespace {

// The host's binding object: records what it is asked and answers as told.
class CLiaisonEssai final : public ILiaisonHote {
 public:
  // The count only records references; nothing is deleted at zero, because the object is a member
  // of the fixture.
  uint32_t AddRef() override { return ++nCompte; }
  uint32_t Release() override {
    aAppels.push_back(u"Release");
    return --nCompte;
  }
  // The context is filled in even when the answer is a refusal, so a caller has to go by the
  // return value.
  int nLie(const WCHAR* pszNom, uintptr_t* pnContexte, CXError*) override {
    aAppels.push_back(std::u16string(u"nLie ") + pszNom);
    *pnContexte = 0x51;
    return nResultatLie;
  }
  int nLieEx(void*, const WCHAR*, const WCHAR*, uintptr_t*, CXError*) override { return 0; }
  void Detache(uintptr_t) override { aAppels.push_back(u"Detache"); }
  int nLitValeur(STValeurHote* pstValeur, uintptr_t) override {
    pstValeur->wType = TYPE_I4;
    // Copies the four bytes of the integer into the raw value zone, matching the TYPE_I4 set just
    // before.
    std::memcpy(pstValeur->abZone, &nValeur, sizeof nValeur);
    return 1;
  }
  int nAppelle14(void*, IRecepteurValeurHote*, CXError*, uintptr_t) override { return 0; }
  int nAppelle15(STValeurHote*, CXError*, uintptr_t) override { return 0; }
  int nAppelle16(void*, STValeurHote*, CXError*, uintptr_t) override { return 0; }

  int nCompte = 0;
  int nResultatLie = 1;
  int32_t nValeur = 0;
  std::vector<std::u16string> aAppels;
};

// Installs a types object whose factory hands out the single recording binding object, and builds
// a lone field on a loaded report, without a block.
class ChampLie : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global is saved here and put back in TearDown, so later tests do not see a pointer to a
    // destroyed member.
    m_pclTypesAvant = g_pclVMTypes;
    g_pclVMTypes = &m_clTypes;
    m_clTypes.SetFabriqueLiaison([this](void* pProprietaire, void*) -> void* {
      m_pProprietaire = pProprietaire;
      // Each call of the factory counts one reference for its caller, although the same object is
      // returned each time.
      ++m_clLiaison.nCompte;
      return static_cast<ILiaisonHote*>(&m_clLiaison);
    });
    def::Etat e;
    e.source = 5;
    e.nomSource = u"Clients";
    CXError clErreur(&gstModuleDef);
    m_etat = essai::Charge(e, clErreur);
    ASSERT_NE(m_etat.pcl, nullptr);
    m_pclChamp = static_cast<CChampAvecLiaison*>(CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, m_etat.pcl, nullptr));
    ASSERT_NE(m_pclChamp, nullptr);
  }
  void TearDown() override {
    // The field goes while its report and the types object still exist; it is null when SetUp
    // stopped early or the test has already released it.
    if (m_pclChamp != nullptr) m_pclChamp->Release();
    g_pclVMTypes = m_pclTypesAvant;
  }
  // Goes through the property, which also makes the binding, and returns its answer.
  BOOL SetLiaison(const char16_t* psz) {
    CAny v;
    PROPVAL_SetTexte(&v, psz);
    return m_pclChamp->bSetPropLiaison(&v, &m_clErreur);
  }

  IVMTypes* m_pclTypesAvant = nullptr;
  klvm::CVMTypes m_clTypes;
  CLiaisonEssai m_clLiaison;
  void* m_pProprietaire = nullptr;
  essai::EtatTenu m_etat;
  CChampAvecLiaison* m_pclChamp = nullptr;
  CXError m_clErreur{&gstModuleDef};
};

TEST_F(ChampLie, WhichNamesBindToAVariableAndWhichToTheReportSource) {
  // For source type 11, the name after the colon must equal the source's name up to a dot or the
  // end, ignoring case: ":TABCMD" matches "tabCmd" but ":tabCmdX.Client" does not. Without a colon
  // neither answer is true.
  struct Cas {
    int32_t nTypeSource;
    const char16_t* pszSource;
    const char16_t* pszLiaison;
    BOOL bVariable;
    BOOL bSource;
  } cas[] = {
      {5, u"Clients", u":gsNom", TRUE, FALSE},
      {5, u"Clients", u"Clients.Nom", FALSE, FALSE},
      {5, u"Clients", u"", FALSE, FALSE},
      // outside a bound-value report a colon name is a variable, even one naming the source
      {5, u"Clients", u":Clients.Nom", TRUE, TRUE},
      {11, u"tabCmd", u":tabCmd.Client", FALSE, TRUE},
      {11, u"tabCmd", u":TABCMD", FALSE, TRUE},
      {11, u"tabCmd", u":tabCmdX.Client", TRUE, FALSE},
      {11, u"tabCmd", u":gsAutre", TRUE, FALSE},
      {11, u"tabCmd", u"tabCmd.Client", FALSE, FALSE},
  };
  for (const Cas& c : cas) {
    // The loaded report is changed in place, so one field serves for all the cases.
    m_etat->nTypeSource = c.nTypeSource;
    m_etat->sNomSource = c.pszSource;
    m_pclChamp->SetLiaison(c.pszLiaison);
    const std::u16string sCas = std::u16string(c.pszLiaison) + u" in " + c.pszSource;
    EXPECT_EQ(m_pclChamp->bLieAVariable(), c.bVariable) << std::string(sCas.begin(), sCas.end());
    EXPECT_EQ(m_pclChamp->bLieALaSource(), c.bSource) << std::string(sCas.begin(), sCas.end());
  }
}

TEST_F(ChampLie, ABindingToAVariableIsMadeByPropertyReadAndRemadeForEachPrint) {
  ASSERT_TRUE(SetLiaison(u":gnTotal"));
  EXPECT_EQ(m_pProprietaire, &m_pclChamp->clGetLiaison());  // the element's own holder
  EXPECT_EQ(m_pclChamp->clGetLiaison().nGetContexte(), 0x51u);
  m_clLiaison.nValeur = 42;
  CAny v;
  ASSERT_TRUE(m_pclChamp->bLitValeur(&v, 0));
  int n = 0;
  v.nGetEntier(&n);
  EXPECT_EQ(n, 42);

  m_pclChamp->ReinitialisePourImpression();
  EXPECT_EQ(m_clLiaison.aAppels,
            (std::vector<std::u16string>{u"nLie gnTotal", u"Detache", u"Release", u"nLie gnTotal"}));
  // The count goes 1 at the first binding, 0 at the release and 1 again at the second, so no
  // reference is leaked by a print.
  EXPECT_EQ(m_clLiaison.nCompte, 1);

  // a name that is no variable leaves the binding alone; a refused binding is the answer
  m_clLiaison.aAppels.clear();
  EXPECT_TRUE(SetLiaison(u"Clients.Nom"));
  EXPECT_TRUE(m_clLiaison.aAppels.empty());
  m_clLiaison.nResultatLie = 0;
  EXPECT_FALSE(SetLiaison(u":gnAbsent"));
  // The refused bind is the last call recorded: no detach follows it.
  EXPECT_EQ(m_clLiaison.aAppels.back(), u"nLie gnAbsent");

  // the element releases its binding object with itself
  m_pclChamp->Release();
  // Cleared so that TearDown does not release the field a second time.
  m_pclChamp = nullptr;
  EXPECT_EQ(m_clLiaison.nCompte, 0);
}

TEST_F(ChampLie, AFieldNotBoundToAVariableNeverMakesABindingObject) {
  m_pclChamp->SetLiaison(u"Clients.Nom");
  m_pclChamp->ReinitialisePourImpression();
  CAny v;
  // The 7 is a marker: finding it again shows that the failed read left the caller's value alone.
  v.SetEntier(7);
  EXPECT_FALSE(m_pclChamp->bLitValeur(&v, 0));  // no printer: nothing computed, output kept
  int n = 0;
  v.nGetEntier(&n);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(m_pclChamp->clGetLiaison().pclGetObjet(), nullptr);
  // The factory stores the owner on each call, so null proves it was never called.
  EXPECT_EQ(m_pProprietaire, nullptr);
}

TEST_F(ChampLie, TheTargetPartCountsForTheElementAndLeadsToItsGenericPart) {
  IObjetCible* pclCible = m_pclChamp->pclGetObjetCible();
  // The target part is a separate base of the same element, so its address differs; both sides are
  // compared as void* to prevent pointer conversions from hiding that.
  ASSERT_NE(static_cast<void*>(pclCible), static_cast<void*>(static_cast<IObjetBase*>(m_pclChamp)));
  // One count is shared by both parts: 1 from creation, 2 here, 3 after pclGetObjetBase, then back
  // to 2 and 1 with the two releases. The last one belongs to TearDown.
  EXPECT_EQ(pclCible->AddRef(), 2u);
  IObjetBase* pclBase = pclCible->pclGetObjetBase();
  EXPECT_EQ(pclBase, static_cast<IObjetBase*>(m_pclChamp));
  EXPECT_EQ(pclBase->Release(), 2u);  // the reference pclGetObjetBase added
  EXPECT_EQ(pclCible->Release(), 1u);
  EXPECT_EQ(pclBase->nGetValeurFixe(), 29);
}

}  // namespace
