// The field kinds that compute or hold their value themselves: calculated and predefined
// fields over their running calculation, page numbering with restarts and resets, and the
// check box, label, link, data-item, input and internal-report fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/currency/CY.h"
#include "foundation/dates/CDateHeure.h"
#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/api/IObjetBase.h"
#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/ISourceImage.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/calculations/ETATCalcul.h"
#include "report/model/fields/CChampCalcule.h"
#include "report/model/fields/CChampEtatInterne.h"
#include "report/model/fields/CChampInterrupteur.h"
#include "report/model/fields/CChampLien.h"
#include "report/model/fields/CChampPredefini.h"
#include "report/model/fields/CChampRubrique.h"
#include "report/model/fields/CChampSaisie.h"
#include "report/model/fields/ILecteurRubrique.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/IImpressionEtat.h"
#include "report/model/report/IImprimeurEtat.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ObjetImageEssai.h"
#include "tests/support/ValeursEssai.h"
#include "tests/support/CImpressionEtatNeutre.h"

namespace {

// The conversion runs on a copy since the value comes in as const. The empty string is told apart
// before its buffer is used.
std::u16string sTexte(const CAny& cl) {
  CAny clCopie(cl);
  CXYStringW s;
  clCopie.nGetTexteW(&s, 0);
  return s.bEstVide() ? u"" : std::u16string(s.pGetBuffer(), s.nLongueur());
}
using kltest::clEntier;

CAny clTexteW(const char16_t* psz) {
  CAny cl;
  cl.SetTexteWN(psz);
  return cl;
}

// Builds one field record. The type numbers used below are 14 for a label, 16 calculated, 20
// predefined, 26 check box, 27 link and 28 input. typeCalcul stays 0 for kinds without a
// calculation, and an empty liaison means the field is bound to no item.
def::Champ Champ(const char16_t* nom, uint16_t type, uint16_t typeCalcul = 0, const char16_t* liaison = u"") {
  def::Champ c;
  c.element.nom = nom;
  c.element.type = type;
  c.element.rect = {2, 7, 0, 40};
  c.element.liaison = liaison;
  c.typeCalcul = typeCalcul;
  return c;
}

// Builds one block record. A rupture of -1 means the block has no break of its own.
def::Bloc Bloc(uint16_t type, int32_t rupture, std::vector<def::Champ> champs) {
  def::Bloc b;
  // The name is B, the type as one digit, and r for a block of a break: type 2 gives "B2", type 6
  // on break 1 gives "B6r". The digit needs a type below 10, and two blocks of the same type on
  // different breaks get the same name.
  b.element.nom = u"B" + std::u16string(1, static_cast<char16_t>(u'0' + type)) + (rupture > 0 ? u"r" : u"");
  b.element.type = type;
  b.element.rect = {0, 10, 0, 190};
  b.numeroRupture = rupture;
  b.champs = std::move(champs);
  return b;
}

// A print driver with the three lists of callbacks, the page being printed and the numbering
// origin.
class CDriverEssai final : public kltest::CImpressionEtatNeutre {
 public:
  // Gives back the reference of each callback still subscribed, so a field that did not
  // unsubscribe leaves nothing behind.
  ~CDriverEssai() {
    for (auto& tab : m_atabListes) {
      for (ISimpleCallBackVOID* p : tab) p->dwRelease();
    }
  }
  int32_t nGetNumeroPage() const override { return m_nPage; }
  int32_t nGetOrigineNumerotation() const override { return m_nOrigine; }
  // Keeps the reference that comes with the callback and adds none; RetireRappel or the destructor
  // gives it back, once for each entry.
  bool bAjouteRappel(eLISTE_RAPPELS_IMPRESSION n, ISimpleCallBackVOID* p) override {
    m_atabListes[n].push_back(p);
    return true;
  }
  void RetireRappel(eLISTE_RAPPELS_IMPRESSION n, ISimpleCallBackVOID* p) override {
    auto& tab = m_atabListes[n];
    for (size_t i = 0; i < tab.size(); ++i) {
      if (tab[i] == p) {
        // The entry leaves the list before its reference is released, since that release may
        // destroy the callback. Only the first match goes, in step with one reference per
        // subscription.
        tab.erase(tab.begin() + static_cast<long>(i));
        p->dwRelease();
        return;
      }
    }
  }
  // Calls a list on a copy, as a driver does, so that a callback may leave it.
  void Declenche(eLISTE_RAPPELS_IMPRESSION n) {
    std::vector<ISimpleCallBackVOID*> tab = m_atabListes[n];
    for (ISimpleCallBackVOID* p : tab) p->vAppelle();
  }
  size_t nTaille(eLISTE_RAPPELS_IMPRESSION n) const { return m_atabListes[n].size(); }

  int32_t m_nPage = 1;
  int32_t m_nOrigine = 0;

 private:
  // One list for each of the three moments, indexed directly by the enum value: restart, reset and
  // next page.
  std::vector<ISimpleCallBackVOID*> m_atabListes[3];
};

// A report printer whose source fills every bound field with one value, and counts rebinds.
class CImprimeurEssai final : public IImprimeurEtat {
 public:
  // A source with nothing to open and no records. Only bRemplitChamp and bLieElement below do
  // something; the other members give a neutral answer.
  bool bSourceAOuvrir() override { return false; }
  int32_t nGetNbEnregistrementsLus() override { return 0; }
  int32_t nGetNbEnregistrementsImprimes() override { return 0; }
  int32_t nGetNbEnregistrementsMax() override { return 0; }
  void SetNbEnregistrementsMax(int32_t) override {}
  const WCHAR* pszGetNomSource() override { return u""; }
  BOOL bSetNomSource(const WCHAR*) override { return FALSE; }
  const WCHAR* pszGetRubriqueParcours() override { return u""; }
  BOOL bSetRubriqueParcours(const WCHAR*) override { return FALSE; }
  const WCHAR* pszGetConnexionODBC(int) override { return u""; }
  BOOL bSetConnexionODBC(int, const WCHAR*) override { return FALSE; }
  BOOL bGetBorneRequete(CAny*) override { return FALSE; }
  void SetOptionSourceTable(bool) override {}
  BOOL bRemplaceSourceTable(bool) override { return FALSE; }
  BOOL bRemplaceSourceLiee() override { return FALSE; }
  // Stands for reading the bound item of the current record. A test that finds m_clValeur in a
  // field knows that the field went through the source.
  BOOL bRemplitChamp(CChampExe* pclChamp, int) override {
    pclChamp->SetValeur(m_clValeur, 0);
    return TRUE;
  }
  BOOL bLieElement(CChampExe*) override {
    ++m_nLiaisons;
    return TRUE;
  }
  CAny m_clValeur;
  int m_nLiaisons = 0;
};

// An item description that reads as told and counts its releases.
class CDescriptionEssai final : public IRQDescriptionRubrique {
 public:
  // The counter belongs to the test and not to the object, because it is read after the object has
  // deleted itself.
  explicit CDescriptionEssai(int* pnLiberations) : m_pnLiberations(pnLiberations) {}
  // The description gives no value of its own, so a value that arrives in a field has come from
  // the installed reader or from the source.
  BOOL bLit(STValeurRQ*, int) override { return FALSE; }
  int nGetType() override { return TYPE_I4; }
  int nGetTaille() override { return 4; }
  // Deletes the object, which therefore has to be made with new. The private destructor keeps it
  // from being put on the stack or deleted from outside.
  void Libere() override {
    ++*m_pnLiberations;
    delete this;
  }
  BOOL bEstCle() override { return FALSE; }
  BOOL bGetPropriete(int, int, STValeurRQ*) override { return FALSE; }
  IRQStockage* pclGetStockage() override { return nullptr; }
  int nGetGenreStockage() override { return TYPE_I4; }
  BOOL bEstUtilisable() override { return m_bUtilisable; }
  BOOL m_bUtilisable = TRUE;

 private:
  ~CDescriptionEssai() = default;
  int* m_pnLiberations;
};

// Stands in for the data sources' reader for the time of a test and records what it is asked.
class CLecteurEssai final : public ILecteurRubrique {
 public:
  // The reader in place is noted before this one is installed, and the destructor puts it back, so
  // a test that stops early on an ASSERT restores it too.
  CLecteurEssai() : m_pclAvant(CHAMP_pclGetLecteurRubrique()) { CHAMP_InstalleLecteurRubrique(this); }
  ~CLecteurEssai() { CHAMP_InstalleLecteurRubrique(m_pclAvant); }
  BOOL bLitValeurRubrique(int nMode, IRQDescriptionRubrique* pclDescription, CAny* pclValeur, int nIndice,
                          CXError*) override {
    ++nAppels;
    this->nMode = nMode;
    this->nIndice = nIndice;
    pclLue = pclDescription;
    // The call is recorded before it fails, so a test can see that a read was tried. On failure
    // the target stays untouched, which lets the test check that the field kept its value.
    if (!bReussit) return FALSE;
    *pclValeur = clValeur;
    return TRUE;
  }
  bool bReussit = true;
  CAny clValeur;
  int nAppels = 0, nMode = -1, nIndice = 0;
  IRQDescriptionRubrique* pclLue = nullptr;

 private:
  ILecteurRubrique* m_pclAvant;
};

using kltest::CObjetHoteImageEssai;
using kltest::CSourceImageEssai;

class CChampCalculeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
  }
  // Reports a failed load with the error number but cannot stop the test, since it returns a
  // value. That is why each test asserts on etat.pcl before using the report.
  essai::EtatTenu Charge(const def::Etat& e) {
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu etat = essai::Charge(e, clErreur);
    EXPECT_NE(etat.pcl, nullptr) << clErreur.nGetIdErreur();
    return etat;
  }
};

TEST_F(CChampCalculeTest, CalculationsMadeAtLoadAndTiedToTheirBreak) {
  def::Etat e;
  // The two blocks of type 6 bring in breaks 1 and 2. The fields sit in a block without a break,
  // so whatever ties a calculation to a break has to come from its kind.
  e.blocs = {Bloc(6, 1, {}), Bloc(6, 2, {}),
             Bloc(2, -1, {Champ(u"somme", 16, CALCUL_SOMME, u"MONTANT"), Champ(u"sommeVide", 16, CALCUL_SOMME),
                          Champ(u"compteVide", 16, CALCUL_COMPTE), Champ(u"part", 16, CALCUL_POURCENTAGE, u"MONTANT"),
                          Champ(u"parRupture", 16, CALCUL_SOMME_RUPTURE, u"MONTANT"), Champ(u"heure", 20, CALCUL_HEURE),
                          Champ(u"page", 20, CALCUL_NUMERO_PAGE)})};
  essai::EtatTenu etat = Charge(e);
  ASSERT_NE(etat.pcl, nullptr);
  auto* pclSomme = dynamic_cast<CChampCalcule*>(etat->pclChercheChamp(u"somme"));
  ASSERT_NE(pclSomme, nullptr);
  ASSERT_NE(pclSomme->m_pclCalcul, nullptr);
  EXPECT_EQ(std::u16string(pclSomme->m_pclCalcul->sGetNomRubrique().pGetBuffer()), u"MONTANT");
  // a sum with nothing to read has no calculation; a count counts records all the same
  CChampExe* pclSommeVide = etat->pclChercheChamp(u"sommeVide");
  EXPECT_EQ(pclSommeVide->m_pclCalcul, nullptr);
  // Without a calculation there is nothing to show, and the field answers FALSE.
  EXPECT_FALSE(pclSommeVide->bCalculeValeur(nullptr, 0));
  EXPECT_NE(etat->pclChercheChamp(u"compteVide")->m_pclCalcul, nullptr);
  // A single percentage among the fields is enough to make the report ask for a pre-pass, as its
  // total must be known before the first record prints.
  EXPECT_TRUE(etat->bCalculPrealable);
  // the per-break sum of a block without a break of its own follows the innermost break
  CCalcul* pclParRupture = etat->pclChercheChamp(u"parRupture")->m_pclCalcul;
  ASSERT_NE(pclParRupture, nullptr);
  // Breaks are listed from the outside in, so the last index is the innermost one.
  EXPECT_EQ(pclParRupture->pclGetRupture(), etat->pclGetRupture(etat->nGetNbRuptures() - 1));
  EXPECT_EQ(pclSomme->m_pclCalcul->pclGetRupture(), nullptr);
  // in creation order: the two sums' count, percentage, per-break sum and the page number
  ASSERT_EQ(etat->tabCalculs.nGetNombre(), 5);
  EXPECT_EQ(etat->tabCalculs[0], pclSomme->m_pclCalcul);
  EXPECT_EQ(etat->tabCalculs[4], etat->pclChercheChamp(u"page")->m_pclCalcul);
  EXPECT_EQ(etat->pclChercheChamp(u"heure")->nGetCodeType(), 25);
  EXPECT_EQ(pclSomme->nGetCodeType(), 31);
  EXPECT_EQ(pclSomme->nGetCodeType(1), 31);

  // renaming the binding renames the item the calculation reads
  CAny clNom = clTexteW(u"REMISE");
  CXError clErreur(&gstModuleDef);
  // Changing the binding has to reach the calculation as well as the field; otherwise the property
  // would read REMISE while the sum went on adding MONTANT.
  EXPECT_TRUE(pclSomme->bSetPropLiaison(&clNom, &clErreur));
  EXPECT_EQ(std::u16string(pclSomme->m_pclCalcul->sGetNomRubrique().pGetBuffer()), u"REMISE");
  CAny clLu;
  pclSomme->bGetPropLiaison(&clLu, &clErreur);
  EXPECT_EQ(sTexte(clLu), u"REMISE");
}

TEST_F(CChampCalculeTest, AFieldHeldPastItsReportLeavesItSafely) {
  def::Etat e;
  e.blocs = {Bloc(2, -1, {Champ(u"total", 16, CALCUL_SOMME, u"MONTANT"), Champ(u"page", 20, CALCUL_NUMERO_PAGE)})};
  essai::EtatTenu etat = Charge(e);
  ASSERT_NE(etat.pcl, nullptr);
  CChampExe* pclTotal = etat->pclChercheChamp(u"total");
  CChampExe* pclPage = etat->pclChercheChamp(u"page");
  // A second reference, so that the field survives the report and can be asked about it
  // afterwards.
  pclPage->AddRef();
  // a field released while its report lives leaves the report's list of calculations
  ASSERT_EQ(etat->tabCalculs.nGetNombre(), 2);
  // Taking the field out of its block leaves the block's reference to the caller, who gives it
  // back on the next step.
  ASSERT_TRUE(etat->pclGetBloc(0)->bRetireChamp(pclTotal));
  pclTotal->Release();  // the block's reference: the field goes
  ASSERT_EQ(etat->tabCalculs.nGetNombre(), 1);
  // The list closes up: the page number, created second, is now at index 0.
  EXPECT_EQ(etat->tabCalculs[0], pclPage->m_pclCalcul);
  // and one released after its report does not reach back into it
  etat = essai::EtatTenu();
  EXPECT_EQ(pclPage->pclGetEtat(), nullptr);
  pclPage->Release();
}

TEST_F(CChampCalculeTest, TheFieldShowsWhatItsCalculationAdds) {
  def::Etat e;
  e.blocs = {Bloc(2, -1, {Champ(u"total", 16, CALCUL_SOMME, u"MONTANT"), Champ(u"nb", 16, CALCUL_COMPTE)})};
  essai::EtatTenu etat = Charge(e);
  ASSERT_NE(etat.pcl, nullptr);
  CChampExe* pclTotal = etat->pclChercheChamp(u"total");
  CCalcul* pclCalcul = pclTotal->m_pclCalcul;
  ASSERT_NE(pclCalcul, nullptr);
  // Puts the sum at an integer 0; the first currency amount then changes the field's type to
  // currency.
  pclTotal->ReinitialisePourImpression();
  EXPECT_EQ(pclTotal->m_clValeur.nGetType(), TYPE_I4);
  // currency amounts stay exact through the host's arithmetic: 0.1 + 0.2 is 0.3
  for (const char16_t* psz : {u"0.1", u"0.2"}) {
    STMontantCY st{};
    // Parses the amount straight into the currency's words, with no double in between. The type is
    // set before the content so that the words are taken as a currency value.
    CY_pDepuisTexte(st.aw, psz);
    CAny cl;
    cl.SetType(TYPE_CY);
    cl.pclValeur()->SetValeur(st.aw);
    pclCalcul->Ajoute(cl);
  }
  // The value is already in the field here: Ajoute pushed it there before the field was asked for
  // anything.
  EXPECT_EQ(pclTotal->m_clValeur.nGetType(), TYPE_CY);
  EXPECT_EQ(sTexte(pclTotal->m_clValeur), u"0.3");
  // Asking the field shows the calculation's result again and adds nothing, so the sum stays at
  // 0.3 however often a field is printed.
  EXPECT_TRUE(pclTotal->bCalculeValeur(nullptr, 0));
  EXPECT_EQ(sTexte(pclTotal->m_clValeur), u"0.3");

  // a count set from outside to 7.9 goes on from 7
  CChampExe* pclNombre = etat->pclChercheChamp(u"nb");
  CAny clSept;
  // The type comes first, because it decides what the zone holds; the double is then written
  // directly into it.
  clSept.SetType(TYPE_R8);
  *static_cast<double*>(clSept.pGetZone()) = 7.9;
  CXError clErreur(&gstModuleDef);
  EXPECT_TRUE(pclNombre->bSetPropValeur(&clSept, &clErreur));
  EXPECT_EQ(pclNombre->m_pclCalcul->nGetCompte(), 7);
  // An empty value is a record like any other for a count: 7 + 1 = 8.
  pclNombre->m_pclCalcul->Ajoute(CAny());
  EXPECT_EQ(sTexte(pclNombre->m_clValeur), u"8");
}

// What report printing does with the report's calculations: a pre-pass for the percentages,
// then each record taken by every calculation, and the break resets.
TEST_F(CChampCalculeTest, PrePassAndBreakResetsThroughTheReportsCalculations) {
  def::Etat e;
  // The footers come in printing order, inner break 2 before outer break 1. Their blocks have a
  // break of their own, so each per-break sum follows that one and not the innermost.
  e.blocs = {Bloc(6, 1, {}), Bloc(6, 2, {}),
             Bloc(2, -1, {Champ(u"part", 16, CALCUL_POURCENTAGE, u"MONTANT"), Champ(u"total", 16, CALCUL_SOMME, u"MONTANT")}),
             Bloc(7, 2, {Champ(u"sousTotal2", 16, CALCUL_SOMME_RUPTURE, u"MONTANT")}),
             Bloc(7, 1, {Champ(u"sousTotal1", 16, CALCUL_SOMME_RUPTURE, u"MONTANT")})};
  essai::EtatTenu etat = Charge(e);
  ASSERT_NE(etat.pcl, nullptr);
  CChampExe* pclPart = etat->pclChercheChamp(u"part");
  CChampExe* pclTotal = etat->pclChercheChamp(u"total");
  CChampExe* pclSous2 = etat->pclChercheChamp(u"sousTotal2");
  CChampExe* pclSous1 = etat->pclChercheChamp(u"sousTotal1");
  CRupture* pclRupture1 = etat->pclChercheRupture(1);
  CRupture* pclRupture2 = etat->pclChercheRupture(2);
  // each footer's sum follows its own break
  EXPECT_EQ(pclSous1->m_pclCalcul->pclGetRupture(), pclRupture1);
  EXPECT_EQ(pclSous2->m_pclCalcul->pclGetRupture(), pclRupture2);
  ASSERT_TRUE(etat->bCalculPrealable);

  // records: (break-1 key, break-2 key, amount)
  const struct { int a, b, n; } tab[] = {{1, 1, 50}, {1, 1, 30}, {1, 2, 20}, {2, 3, 100}};
  for (const auto& r : tab) {
    for (int i = 0; i < etat->tabCalculs.nGetNombre(); ++i) {
      CCalcul* pcl = etat->tabCalculs[i];
      // Only percentages take part in the pre-pass. The other calculations see each record once,
      // in the real pass below, and would otherwise count it twice.
      if (pcl->nGetType() == CALCUL_POURCENTAGE) pcl->AjouteASomme(clEntier(r.n));
    }
  }
  // the total of the pre-pass is there before the first record prints
  CCalcul* pclPourcentage = pclPart->m_pclCalcul;
  EXPECT_EQ(sTexte(pclPourcentage->clGetSomme()), u"200");
  std::vector<std::u16string> tabVus;
  // Starts from the keys of the first record, so that this record does not count as a break.
  int nAvantA = tab[0].a, nAvantB = tab[0].b;
  for (const auto& r : tab) {
    for (int i = 0; i < etat->tabCalculs.nGetNombre(); ++i) {
      CCalcul* pcl = etat->tabCalculs[i];
      // A change of the outer key is also a break of the inner level, even if the inner key
      // happened to be the same in both groups.
      const bool bCasse = (pcl->pclGetRupture() == pclRupture1 && r.a != nAvantA) ||
                          (pcl->pclGetRupture() == pclRupture2 && (r.a != nAvantA || r.b != nAvantB));
      // All the resets come before any value is added: the record that causes the break already
      // belongs to the new group, and a later reset would lose its amount.
      if (bCasse) pcl->RAZSurRupture();
    }
    nAvantA = r.a;
    nAvantB = r.b;
    for (int i = 0; i < etat->tabCalculs.nGetNombre(); ++i) etat->tabCalculs[i]->Ajoute(clEntier(r.n));
    tabVus.push_back(sTexte(pclPart->m_clValeur) + u"/" + sTexte(pclTotal->m_clValeur) + u"/" + sTexte(pclSous2->m_clValeur) +
                     u"/" + sTexte(pclSous1->m_clValeur));
  }
  // Each entry reads share/total/subtotal 2/subtotal 1. The third record has 20 of 200 = 10
  // percent, a total of 100, an inner subtotal restarted at 20 and an outer one of 100. The fourth
  // has 100 of 200 = 50 percent and both subtotals restarted at 100.
  const std::vector<std::u16string> tabAttendus = {u"25/50/50/50", u"15/80/80/80", u"10/100/20/100", u"50/200/100/100"};
  EXPECT_EQ(tabVus, tabAttendus);
}

TEST_F(CChampCalculeTest, DateAndTimeOfThePrintFromAFixedClock) {
  CDateHeure clForcee(u"20240305090703045");
  // The forced date is in place only while the report loads, which is when these fields take their
  // date and time. It is cleared before the first ASSERT, so no early exit leaves the global
  // pointing at a local.
  ETAT_pDateForcee = &clForcee;
  def::Etat e;
  e.blocs = {Bloc(2, -1, {Champ(u"date", 20, CALCUL_DATE), Champ(u"heure", 20, CALCUL_HEURE),
                          Champ(u"page", 20, CALCUL_NUMERO_PAGE)})};
  essai::EtatTenu etat = Charge(e);
  ETAT_pDateForcee = nullptr;
  ASSERT_NE(etat.pcl, nullptr);
  CChampExe* pclDate = etat->pclChercheChamp(u"date");
  CChampExe* pclHeure = etat->pclChercheChamp(u"heure");
  CChampExe* pclPage = etat->pclChercheChamp(u"page");
  EXPECT_EQ(pclDate->m_clValeur.nGetType(), TYPE_PSTRW);
  EXPECT_EQ(sTexte(pclDate->m_clValeur), u"20240305");
  EXPECT_EQ(sTexte(pclHeure->m_clValeur), u"090703045");
  EXPECT_EQ(pclDate->nGetCodeType(), 24);
  // a new print keeps the load-time date and time; the page number starts from 0 again
  pclPage->m_clValeur = clEntier(4);
  for (CChampExe* p : {pclDate, pclHeure, pclPage}) p->ReinitialisePourImpression();
  EXPECT_EQ(sTexte(pclDate->m_clValeur), u"20240305");
  EXPECT_EQ(sTexte(pclHeure->m_clValeur), u"090703045");
  EXPECT_EQ(pclPage->m_clValeur.nGetType(), TYPE_I4);
  EXPECT_EQ(sTexte(pclPage->m_clValeur), u"0");
}

TEST_F(CChampCalculeTest, PageNumbersRestartAndResetAtTheNextPage) {
  def::Etat e;
  e.blocs = {Bloc(2, -1, {Champ(u"page", 20, CALCUL_NUMERO_PAGE), Champ(u"nbPages", 20, CALCUL_NOMBRE_PAGES)})};
  // The record's content is a narrow string in which byte E9 stands for é; the checks further down
  // expect it as the wide character U+00E9.
  e.blocs[0].champs[0].contenu = "Page \xe9";
  essai::EtatTenu etat = Charge(e);
  ASSERT_NE(etat.pcl, nullptr);
  // The page-count field alone makes the report ask for its number of pages.
  EXPECT_TRUE(etat->bNombrePagesRequis);
  CDriverEssai clDriver;
  etat->pclImpression = &clDriver;
  auto* pclPage = dynamic_cast<CChampPredefini*>(etat->pclChercheChamp(u"page"));
  ASSERT_NE(pclPage, nullptr);
  pclPage->AbonneImpression();
  pclPage->AbonneImpression();  // a second subscription replaces the first
  // Two callbacks stand for good, restart and reset. The one for the next page is added when a
  // reset is asked for, and leaves its list once it has run.
  EXPECT_EQ(clDriver.nTaille(RAPPELS_RESTART_NUMEROTATION), 1u);
  EXPECT_EQ(clDriver.nTaille(RAPPELS_RAZ_NUMEROTATION), 1u);

  // Moves the driver to a page and asks the field for its value, as printing that page would. The
  // field reads the page from the driver, so nothing else has to be passed.
  auto fnPage = [&](int32_t n) {
    clDriver.m_nPage = n;
    EXPECT_TRUE(pclPage->bCalculeValeur(nullptr, 0));
    return sTexte(pclPage->m_clValeur);
  };
  EXPECT_EQ(fnPage(1), u"1");
  EXPECT_EQ(fnPage(2), u"2");
  // numbering restarts at page 3: page 4 shows 1
  clDriver.m_nOrigine = 3;
  // The callback takes no argument, so the new origin has to be in the driver before the list is
  // called. Page 4 then shows 4 - 3 = 1.
  clDriver.Declenche(RAPPELS_RESTART_NUMEROTATION);
  EXPECT_EQ(fnPage(4), u"1");
  // a reset a block asks for takes effect at the next page only
  clDriver.m_nOrigine = 4;
  // The request comes while page 4 is being printed. Applied at once, origin 4 would make this
  // page show 0, so the field keeps origin 3 until the next page and reports that it is waiting.
  clDriver.Declenche(RAPPELS_RAZ_NUMEROTATION);
  EXPECT_TRUE(pclPage->bAttendPageSuivante());
  EXPECT_EQ(fnPage(4), u"1");
  // The next-page callback applies the new origin and leaves the list, so page 5 shows 5 - 4 = 1
  // and the following pages do not restart again.
  clDriver.Declenche(RAPPELS_PAGE_SUIVANTE);
  EXPECT_FALSE(pclPage->bAttendPageSuivante());
  EXPECT_EQ(clDriver.nTaille(RAPPELS_PAGE_SUIVANTE), 0u);
  EXPECT_EQ(fnPage(5), u"1");

  // the record's content is the formatted text the printed field takes
  EXPECT_EQ(std::u16string(pclPage->sGetTexteFormate().pGetBuffer()), u"Page \u00e9");
  auto* pclPrn = new CPrnChamp;  // one reference for its maker
  pclPage->RemplitPrnChamp(pclPrn);
  EXPECT_EQ(std::u16string(pclPrn->pGetTexteFormate()->pGetBuffer()), u"Page \u00e9");
  pclPrn->Release();

  // the page count shows the field's current text until report printing puts the count in
  CChampExe* pclNb = etat->pclChercheChamp(u"nbPages");
  pclNb->m_sTexteChamp.Set(u"12");
  EXPECT_TRUE(pclNb->bCalculeValeur(nullptr, 0));
  EXPECT_EQ(sTexte(pclNb->m_clValeur), u"12");

  pclPage->DesabonneImpression();
  EXPECT_EQ(clDriver.nTaille(RAPPELS_RESTART_NUMEROTATION), 0u);
  EXPECT_EQ(clDriver.nTaille(RAPPELS_RAZ_NUMEROTATION), 0u);
  // The driver is declared after the report and so destroyed before it; the report must not keep a
  // pointer to it.
  etat->pclImpression = nullptr;
}

TEST_F(CChampCalculeTest, CheckBoxLabelAndLink) {
  def::Etat e;
  def::Champ libelle = Champ(u"libelle", 14);
  libelle.texte = u"Total";
  def::Champ lien = Champ(u"lien", 27);
  lien.lienCible = u"https://exemple.test";
  e.blocs = {Bloc(2, -1, {Champ(u"case", 26, 0, u"ACTIF"), libelle, lien})};
  essai::EtatTenu etat = Charge(e);
  ASSERT_NE(etat.pcl, nullptr);

  auto* pclCase = dynamic_cast<CChampInterrupteur*>(etat->pclChercheChamp(u"case"));
  ASSERT_NE(pclCase, nullptr);
  EXPECT_TRUE(pclCase->bEstChampLie());
  pclCase->SetValeur(clEntier(1), 0);
  EXPECT_TRUE(pclCase->bCoche());
  // The reset puts an integer 0 in the box, so it stays unchecked until a record fills it.
  pclCase->ReinitialisePourImpression();
  EXPECT_EQ(pclCase->m_clValeur.nGetType(), TYPE_I4);
  EXPECT_FALSE(pclCase->bCoche());
  // until the running source fills it from its item
  CImprimeurEssai clImprimeur;
  clImprimeur.m_clValeur = clEntier(1);
  // From here on the field has a source to ask. The box is bound to ACTIF, so bCalculeValeur goes
  // to bRemplitChamp and gets the 1.
  etat->pclImprimeur = &clImprimeur;
  EXPECT_TRUE(pclCase->bCalculeValeur(nullptr, 0));
  EXPECT_TRUE(pclCase->bCoche());
  CAny clNom = clTexteW(u"VALIDE");
  CXError clErreur(&gstModuleDef);
  EXPECT_TRUE(pclCase->bSetPropLiaison(&clNom, &clErreur));
  // Changing the binding while a printer is attached has to bind the field again, once, or it
  // would go on reading the former item.
  EXPECT_EQ(clImprimeur.m_nLiaisons, 1);

  // the text a program gave before the print is the label's value after the reset
  CChampExe* pclLibelle = etat->pclChercheChamp(u"libelle");
  pclLibelle->m_sTexteChamp.Set(u"Sous-total");
  pclLibelle->m_sTexteInitial.Set(u"Sous-total");
  pclLibelle->ReinitialisePourImpression();
  EXPECT_EQ(pclLibelle->m_clValeur.nGetType(), TYPE_PSTRW);
  EXPECT_EQ(sTexte(pclLibelle->m_clValeur), u"Sous-total");

  // a link without binding keeps the value it was given
  CChampExe* pclLien = etat->pclChercheChamp(u"lien");
  ASSERT_NE(dynamic_cast<CChampLien*>(pclLien), nullptr);
  pclLien->SetValeur(clTexteW(u"voir"), 0);
  // The printer is still attached and would give 1, so the kept text shows that an unbound link
  // does not ask the source at all.
  EXPECT_FALSE(pclLien->bCalculeValeur(nullptr, 0));
  EXPECT_EQ(sTexte(pclLien->m_clValeur), u"voir");
  // The printer is a local declared after the report and is destroyed first, so the report lets go
  // of it here.
  etat->pclImprimeur = nullptr;
}

TEST_F(CChampCalculeTest, InputFieldCutsItsTextAtItsMaximumLength) {
  // The report is made by hand and holds no definition. The test owns one reference to it and one
  // to the field, and gives both back at the end, the field first.
  CEtatExe* pclEtat = new CEtatExe();
  CChampExe* pclChamp = CChampExe::pclCreeChamp(eCHAMP_SAISIE, pclEtat, nullptr);
  ASSERT_NE(dynamic_cast<CChampSaisie*>(pclChamp), nullptr);
  pclChamp->m_nLongueurMax = 3;
  pclChamp->SetValeur(clEntier(12345), 0);
  // The field holds two things: the value, which stays whole at 12345, and the input text, cut to
  // three characters. The value property read below gives the input text and not the value.
  EXPECT_EQ(std::u16string(pclChamp->m_sSaisieTexte.pszGetTexte()), u"123");
  EXPECT_EQ(sTexte(pclChamp->m_clValeur), u"12345");
  CAny clLu;
  CXError clErreur(&gstModuleDef);
  EXPECT_TRUE(pclChamp->bGetPropValeur(&clLu, &clErreur));
  EXPECT_EQ(sTexte(clLu), u"123");
  // without a maximum the whole text is kept
  pclChamp->m_nLongueurMax = 0;
  pclChamp->SetValeur(clEntier(12345), 0);
  EXPECT_EQ(std::u16string(pclChamp->m_sSaisieTexte.pszGetTexte()), u"12345");
  pclChamp->Release();
  pclEtat->Release();
}

TEST_F(CChampCalculeTest, AnInputFieldOfADefinitionKeepsItsRecordAndCutsAtItsMaximumLength) {
  def::Etat e;
  def::Champ saisie = Champ(u"code", 28);
  // The maximum comes from the record this time, where the test before sets it on the field by
  // hand. The record's text "AB" is shorter than 4 and so is kept whole.
  saisie.longueurMax = 4;
  saisie.typeValeur = 0;
  saisie.saisie.texte = u"AB";
  saisie.saisie.option = 2;
  saisie.saisie.couleurFond = 0x00EEDDCC;
  saisie.saisie.hauteurPolice = -15;
  saisie.saisie.police = u"Arial";
  e.blocs = {Bloc(4, -1, {saisie})};
  essai::EtatTenu etat = Charge(e);
  ASSERT_NE(etat.pcl, nullptr);
  auto* pclSaisie = dynamic_cast<CChampSaisie*>(etat->pclChercheChamp(u"code"));
  ASSERT_NE(pclSaisie, nullptr);
  EXPECT_EQ(std::u16string(pclSaisie->m_sSaisieTexte.pszGetTexte()), u"AB");
  EXPECT_EQ(pclSaisie->m_nSaisieOption, 2u);
  EXPECT_EQ(pclSaisie->m_nSaisieCouleurFond, 0x00EEDDCCu);
  EXPECT_EQ(pclSaisie->m_stSaisiePolice.lfHeight, -15);
  EXPECT_EQ(std::u16string(pclSaisie->m_stSaisiePolice.lfFaceName), u"Arial");
  CXError clErreur(&gstModuleDef);
  CAny clLu;
  // Before any value is set, the property already gives the input text from the record.
  ASSERT_TRUE(pclSaisie->bGetPropValeur(&clLu, &clErreur));
  EXPECT_EQ(sTexte(clLu), u"AB");
  // the record's maximum length cuts the input text, never the value
  pclSaisie->SetValeur(clTexteW(u"ABCDEFG"), 0);
  EXPECT_EQ(std::u16string(pclSaisie->m_sSaisieTexte.pszGetTexte()), u"ABCD");
  EXPECT_EQ(sTexte(pclSaisie->m_clValeur), u"ABCDEFG");
  ASSERT_TRUE(pclSaisie->bGetPropValeur(&clLu, &clErreur));
  EXPECT_EQ(sTexte(clLu), u"ABCD");
}

TEST_F(CChampCalculeTest, HierarchySymbolsOfADataItemField) {
  CEtatExe* pclEtat = new CEtatExe();
  auto* pclChamp = dynamic_cast<CChampRubrique*>(CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, pclEtat, nullptr));
  ASSERT_NE(pclChamp, nullptr);
  CXError clErreur(&gstModuleDef);
  CAny clNom = clTexteW(u"plus16.png");
  // The symbols belong to hierarchical items. For any other item the property is refused with an
  // error and no symbol is made.
  EXPECT_FALSE(pclChamp->bSetProp99(&clNom, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);
  EXPECT_EQ(pclChamp->pclGetSymboleHierarchieInactif(), nullptr);

  pclChamp->m_bRubriqueHierarchique = 1;
  CAny clLu;
  // The item is hierarchical now but no active symbol has been given, so there is nothing to read
  // and the answer is FALSE.
  EXPECT_FALSE(pclChamp->bGetProp100(&clLu, &clErreur));
  // a short text names a file; a text of more than 260 bytes is the image itself
  EXPECT_TRUE(pclChamp->bSetProp100(&clNom, &clErreur));
  CKLMemoImage* pclActif = pclChamp->pclGetSymboleHierarchieActif();
  ASSERT_NE(pclActif, nullptr);
  EXPECT_EQ(std::u16string(pclActif->pszGetNomFichier()), u"plus16.png");
  // A symbol given by name keeps the name and no content, and one given as data is the reverse:
  // content and a null file name.
  EXPECT_EQ(pclActif->GetContenu().nGetOctets(), 0u);
  // The getter hands out a reference of its own, which the caller has to give back.
  pclActif->Release();
  // 150 characters of two bytes make 300 bytes, over the limit of 260, though as a count of
  // characters it would be under it.
  const std::u16string sLong(150, u'x');
  CAny clDonnees = clTexteW(sLong.c_str());
  EXPECT_TRUE(pclChamp->bSetProp99(&clDonnees, &clErreur));
  CKLMemoImage* pclInactif = pclChamp->pclGetSymboleHierarchieInactif();
  ASSERT_NE(pclInactif, nullptr);
  EXPECT_GT(pclInactif->GetContenu().nGetOctets(), 0u);
  EXPECT_EQ(pclInactif->pszGetNomFichier(), nullptr);
  pclInactif->Release();
  // a value that is no image drops the symbol
  CAny clEntierSeul = clEntier(5);
  EXPECT_FALSE(pclChamp->bSetProp99(&clEntierSeul, &clErreur));
  EXPECT_EQ(pclChamp->pclGetSymboleHierarchieInactif(), nullptr);
  pclChamp->Release();
  pclEtat->Release();
}

TEST_F(CChampCalculeTest, ImagesOfTheHierarchySymbolsFromEveryKindOfValue) {
  CKLMemoImage* pclMemo = new CKLMemoImage();
  // The test's own reference, which keeps the memo alive while values take and drop theirs. It is
  // the 1 that is left at the end.
  pclMemo->AddRef();
  CSourceImageEssai clSource;
  CObjetHoteImageEssai clAvecSource, clSansSource;
  // Only one of the two host objects has an image source; the other has to give no image.
  clAvecSource.clBase.pclSource = &clSource;
  struct Cas {
    const char* pszCas;
    std::function<void(CAny&)> pfnValeur;
    bool bImage;
  } cas[] = {
      {"image memo", [&](CAny& v) { PROPVAL_SetCompte(&v, TYPE_MEMOIMG, pclMemo); }, true},
      {"NULL image memo", [&](CAny& v) {
         // The memo is a good one, as in the row above, so the missing image can only come from
         // the NULL flag.
         PROPVAL_SetCompte(&v, TYPE_MEMOIMG, pclMemo);
         v.SetNull(true);
       }, false},
      {"host image object", [&](CAny& v) { PROPVAL_SetObjetHote(&v, &clAvecSource); }, true},
      {"host object without image source", [&](CAny& v) { PROPVAL_SetObjetHote(&v, &clSansSource); }, false},
      {"NULL host object", [&](CAny& v) {
         PROPVAL_SetObjetHote(&v, &clAvecSource);
         v.SetNull(true);
       }, false},
  };
  for (const Cas& c : cas) {
    // A new value for each row, so that the reference it took goes at the end of the turn and the
    // counts checked at the end are not disturbed.
    CAny v;
    c.pfnValeur(v);
    CKLMemoImage* pclImage = CChampRubrique::pclCreeMemoImage(&v);
    EXPECT_EQ(pclImage != nullptr, c.bImage) << c.pszCas;
    if (pclImage != nullptr) pclImage->Release();
  }

  // an image memo is shared, not copied; a host object's image source is the new memo's
  CAny v;
  PROPVAL_SetCompte(&v, TYPE_MEMOIMG, pclMemo);
  CKLMemoImage* pclMeme = CChampRubrique::pclCreeMemoImage(&v);
  EXPECT_EQ(pclMeme, pclMemo);
  // Three holders at this point: the test, the value v and the returned pointer.
  EXPECT_EQ(pclMemo->nGetCompte(), 3u);
  pclMeme->Release();
  PROPVAL_SetObjetHote(&v, &clAvecSource);
  CKLMemoImage* pclDeSource = CChampRubrique::pclCreeMemoImage(&v);
  ASSERT_NE(pclDeSource, nullptr);
  EXPECT_EQ(pclDeSource->pclGetSourceImage(), &clSource);
  // One reference is the test object's own and the other is held by the new memo, which reads from
  // the source as long as it lives.
  EXPECT_EQ(clSource.nReferences, 2u);
  pclDeSource->Release();
  // v still refers to the host object. Emptying it gives that reference back, without which the
  // counts below would be one too high.
  v.SetType(TYPE_VIDE);
  // every reference taken on the way is given back
  EXPECT_EQ(clSource.nReferences, 1u);
  EXPECT_EQ(clAvecSource.clBase.nReferences, 1u);
  EXPECT_EQ(clAvecSource.nReferences, 1u);
  EXPECT_EQ(clSansSource.clBase.nReferences, 1u);
  EXPECT_EQ(pclMemo->nGetCompte(), 1u);
  pclMemo->Release();
}

TEST_F(CChampCalculeTest, ADataItemFieldReadsThroughTheItemDescriptionItHolds) {
  CLecteurEssai clLecteur;
  CImprimeurEssai clImprimeur;
  clImprimeur.m_clValeur = clEntier(7);
  // Three numbers show who filled the field: 1 is its value from before, 42 comes from the reader
  // and 7 from the report's source. In the third row the field is bound and a source is there, yet
  // it stays at 1: a failed read is not tried again through the source.
  struct Cas {
    const char* pszCas;
    BOOL bUtilisable;
    bool bLectureReussie;
    bool bSousEtat;
    const char16_t* pszLiaison;
    BOOL bResultat;
    int nLectures;
    int nValeur;  // the field's value afterwards
  } cas[] = {
      {"read through the description", TRUE, true, false, u"", TRUE, 1, 42},
      {"a sub-report reads images as binary", TRUE, true, true, u"", TRUE, 1, 42},
      {"a failed read keeps the value", TRUE, false, false, u"CLIENT.NOM", FALSE, 1, 1},
      {"an unusable description leaves it to the source", FALSE, true, false, u"CLIENT.NOM", TRUE, 0, 7},
      {"nothing else to read it by", FALSE, true, false, u"", FALSE, 0, 1},
  };
  for (const Cas& c : cas) {
    CEtatExe* pclEtat = new CEtatExe();
    // A sub-report makes the field call the reader with mode 1 in place of 0.
    pclEtat->bEstSousEtat = c.bSousEtat;
    pclEtat->pclImprimeur = &clImprimeur;
    CChampExe* pclChamp = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, pclEtat, nullptr);
    ASSERT_NE(pclChamp, nullptr);
    pclChamp->SetLiaison(c.pszLiaison);
    int nLiberations = 0;
    auto* pclDescription = new CDescriptionEssai(&nLiberations);
    pclDescription->m_bUtilisable = c.bUtilisable;
    // The field takes over the description, and keeps the index 3 to pass it on with each read.
    pclChamp->SetRubrique(pclDescription, 3);
    // Set after the description, so that the field holds a known value that a failed read must
    // leave alone.
    pclChamp->SetValeur(clEntier(1), 0);
    clLecteur.nAppels = 0;
    clLecteur.bReussit = c.bLectureReussie;
    clLecteur.clValeur = clEntier(42);

    EXPECT_EQ(pclChamp->bCalculeValeur(nullptr, 0), c.bResultat) << c.pszCas;
    EXPECT_EQ(clLecteur.nAppels, c.nLectures) << c.pszCas;
    int nValeur = 0;
    CAny(pclChamp->m_clValeur).nGetEntier(&nValeur);
    EXPECT_EQ(nValeur, c.nValeur) << c.pszCas;
    if (c.nLectures > 0) {
      EXPECT_EQ(clLecteur.pclLue, pclDescription) << c.pszCas;
      EXPECT_EQ(clLecteur.nIndice, 3) << c.pszCas;
      EXPECT_EQ(clLecteur.nMode, c.bSousEtat ? 1 : 0) << c.pszCas;
    }
    // the field owns one release of its description
    EXPECT_EQ(nLiberations, 0) << c.pszCas;
    pclChamp->Release();
    EXPECT_EQ(nLiberations, 1) << c.pszCas;
    // The printer serves all the rows and is not the report's to keep, so it is detached before
    // the report goes.
    pclEtat->pclImprimeur = nullptr;
    pclEtat->Release();
  }
  // a new description replaces the one held, which goes
  int nPremiere = 0, nSeconde = 0;
  // No report is needed here: the field's ownership of its description does not depend on one.
  CChampExe* pclChamp = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, nullptr, nullptr);
  pclChamp->SetRubrique(new CDescriptionEssai(&nPremiere), 0);
  pclChamp->SetRubrique(new CDescriptionEssai(&nSeconde), 0);
  EXPECT_EQ(nPremiere, 1);
  EXPECT_EQ(nSeconde, 0);
  pclChamp->Release();
  EXPECT_EQ(nSeconde, 1);
}

TEST_F(CChampCalculeTest, InternalReportLayerAndAssociatedValue) {
  // The same field is tried under both settings of bSansVM, because the layer property follows
  // different rules in each: with it set, a text is a list of layers; without it, a whole number
  // is accepted and this text is not.
  for (bool bSansVM : {false, true}) {
    CEtatExe* pclEtat = new CEtatExe();
    pclEtat->bSansVM = bSansVM;
    auto* pclChamp = dynamic_cast<CChampEtatInterne*>(CChampExe::pclCreeChamp(eCHAMP_ETATINTERNE, pclEtat, nullptr));
    ASSERT_NE(pclChamp, nullptr);
    CXError clErreur(&gstModuleDef);
    CAny clLu = clEntier(9);
    // The 9 put in beforehand has to be replaced by an empty value: a field without an associated
    // value answers TRUE with nothing in it, and leaves no old content standing.
    EXPECT_TRUE(pclChamp->bGetProp104(&clLu, &clErreur));
    EXPECT_EQ(clLu.nGetType(), TYPE_VIDE);
    CAny clTrois = clEntier(3);
    EXPECT_TRUE(pclChamp->bSetPropPlan(&clTrois, &clErreur));
    CAny clTexte = clTexteW(u"2,5");
    if (bSansVM) {
      // as any field: a list of layers
      EXPECT_TRUE(pclChamp->bSetPropPlan(&clTexte, &clErreur));
      // "2,5" is read as layers 2 and 5, not as a decimal number.
      EXPECT_TRUE(pclChamp->bEstSurPlan(5));
    } else {
      EXPECT_FALSE(pclChamp->bSetPropPlan(&clTexte, &clErreur));
      // The refused text leaves the earlier layer 3 in place, and the property gives it back as an
      // integer.
      EXPECT_EQ(pclChamp->nGetPlan(), 3);
      EXPECT_TRUE(pclChamp->bGetPropPlan(&clLu, &clErreur));
      EXPECT_EQ(clLu.nGetType(), TYPE_I4);
      EXPECT_EQ(sTexte(clLu), u"3");
    }
    pclChamp->SetValeurAssociee(clTexteW(u"fin"));
    EXPECT_TRUE(pclChamp->bGetProp104(&clLu, &clErreur));
    EXPECT_EQ(sTexte(clLu), u"fin");
    pclChamp->Release();
    pclEtat->Release();
  }
}

}  // namespace
