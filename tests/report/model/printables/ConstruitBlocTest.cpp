// A report block of a loaded definition builds its printed block: one printed field per
// visible field of the block, in order, with its text, its registered font and its rectangle,
// and the run's print information for the block and for each field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "outputs/export/IInfoChampImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/report/model/fields/ImpressionPolices.h"
#include "tests/support/CInfoChampNeutre.h"
#include "tests/support/CImpressionEtatNeutre.h"


namespace {

// A run whose print information is recorded: what it was made for.
class CRunEssai final : public kltest::CImpressionEtatNeutre {
 public:
  class CInfo final : public kltest::CInfoChampNeutre {
   public:
    CInfo(CRunEssai& r, IPrnElement* e, CCommunExe* s) : run(r), element(e), source(s) {}
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override {
      if (--refs == 0) ++run.nLiberees;
      return refs;
    }
    CRunEssai& run;
    IPrnElement* element;
    CCommunExe* source;
    uint32_t refs = 1;
  };

  int nGetEtatImpression() override { return -1; }
  int nAjoutePolice(const LOGFONTW& lf, COLORREF c, uint32_t x) override { return polices.nAjoutePolice(lf, c, x); }
  const STPolice* pclGetPolice(int n) override { return polices.pclGetPolice(n); }
  CPrnChampDeriv* pclCreePrnChamp(CChampExe* c, int) override {
    ++nChampsDonnes;
    return new CPrnChampDeriv(nullptr, c->pszGetNom());
  }
  IInfoChampImpression* pclCreeInfoChamp(IPrnElement* e, CChampExe* c) override { return Nouvelle(e, c); }
  IInfoChampImpression* pclCreeInfoBloc(IPrnElement* e, CBlocExe* b) override { return Nouvelle(e, b); }

  CInfo* Nouvelle(IPrnElement* e, CCommunExe* s) {
    infos.push_back(std::make_unique<CInfo>(*this, e, s));
    return infos.back().get();
  }
  CImpressionPolices polices;
  std::vector<std::unique_ptr<CInfo>> infos;
  int nLiberees = 0;
  int nChampsDonnes = 0;
};

def::Champ Champ(const char16_t* nom, const char16_t* texte, def::Rect r, uint32_t visible = 1) {
  def::Champ c;
  c.element.nom = nom;
  c.element.type = 14;
  c.element.rect = r;
  c.element.visible = visible;
  c.texte = texte;
  return c;
}

std::u16string Texte(const WCHAR* psz) { return psz != nullptr ? std::u16string(psz) : std::u16string(); }

class ConstruitBloc : public ::testing::Test {
 protected:
  void SetUp() override {
    def::Etat e;
    def::Bloc b;
    b.element.nom = u"Corps";
    b.element.type = 4;
    b.element.rect = {0, 12, 0, 190};
    b.numeroRupture = 2;
    b.champs = {Champ(u"Libelle", u"Region", {1, 6, 10, 60}), Champ(u"Cache", u"hidden", {1, 6, 70, 90}, 0),
                Champ(u"Montant", u"1 234,50", {2, 8, 100, 150})};
    b.champs[2].police = u"Courier New";
    e.blocs = {b};
    etat = essai::Charge(e, erreur);
    ASSERT_NE(etat.pcl, nullptr) << "the definition does not load";
    etat->pclImpression = &run;
    bloc = etat->pclGetBloc(0);
  }
  CXError erreur{&gstModuleDef};
  essai::EtatTenu etat;
  CRunEssai run;
  CBlocExe* bloc = nullptr;
};

TEST_F(ConstruitBloc, EachVisibleFieldGivesOnePrintedFieldWithItsTextFontAndRectangle) {
  CPrnBlocDeriv* prn = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  prn->ConstruitDepuisBlocExe(bloc, 0, -1);

  CTabPrnElements* enfants = prn->pclGetListeElements();
  ASSERT_NE(enfants, nullptr);
  ASSERT_EQ(enfants->nGetNombre(), 2);
  struct Attendu {
    const char16_t* texte;
    int police;
    CRectBloc rect;
  };
  const Attendu attendus[2] = {{u"Region", 1001, {1, 6, 10, 60}}, {u"1 234,50", 1002, {2, 8, 100, 150}}};
  for (int i = 0; i < 2; ++i) {
    IPrnElement* e = (*enfants)[i];
    EXPECT_TRUE(e->bEstChamp());
    EXPECT_EQ(Texte(e->pszGetTexte()), attendus[i].texte);
    EXPECT_EQ(e->nGetPolice(), attendus[i].police);
    CRectBloc r;
    e->GetRect(&r);
    EXPECT_DOUBLE_EQ(r.dHaut, attendus[i].rect.dHaut);
    EXPECT_DOUBLE_EQ(r.dBas, attendus[i].rect.dBas);
    EXPECT_DOUBLE_EQ(r.dGauche, attendus[i].rect.dGauche);
    EXPECT_DOUBLE_EQ(r.dDroite, attendus[i].rect.dDroite);
  }
  EXPECT_EQ(run.nChampsDonnes, 2);  // the printed fields come from the run
  // the registered fonts are the fields' own
  ASSERT_EQ(run.polices.nGetNombre(), 2);
  EXPECT_EQ(Texte(run.polices.pclGetPolice(1002)->m_lf.lfFaceName), u"Courier New");

  // the block: rectangle, type, source, break number, and the run's information for each
  CRectBloc r;
  prn->GetRect(&r);
  EXPECT_DOUBLE_EQ(r.dBas, 12.0);
  EXPECT_DOUBLE_EQ(r.dDroite, 190.0);
  EXPECT_EQ(prn->nGetType(), 4);
  EXPECT_EQ(prn->pclGetObjetSource(), bloc);
  EXPECT_EQ(static_cast<CComplementBlocDeriv*>(prn->pclGetComplement())->m_nNumeroRupture, 2);
  ASSERT_EQ(run.infos.size(), 3u);
  EXPECT_EQ(run.infos[0]->element, prn);
  EXPECT_EQ(run.infos[0]->source, bloc);
  EXPECT_EQ(prn->pGetInfoChampImpression(), run.infos[0].get());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(run.infos[static_cast<size_t>(i) + 1]->element, (*enfants)[i]);
    EXPECT_EQ((*enfants)[i]->pGetInfoChampImpression(), run.infos[static_cast<size_t>(i) + 1].get());
    EXPECT_EQ((*enfants)[i]->pclGetObjetSource(), bloc->pclGetChamp(i == 0 ? 0 : 2));
  }
  // each element holds the single creation reference of its information
  for (const auto& p : run.infos) EXPECT_EQ(p->refs, 1u);
  prn->Release();
  EXPECT_EQ(run.nLiberees, 3);
}

TEST_F(ConstruitBloc, AnOptionGoesToEveryFieldAndASecondBuildReusesTheFonts) {
  CPrnBlocDeriv* a = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  a->ConstruitDepuisBlocExe(bloc, 0, 7);
  CPrnBlocDeriv* b = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  b->ConstruitDepuisBlocExe(bloc, 0, -1);
  ASSERT_EQ(a->pclGetListeElements()->nGetNombre(), 2);
  ASSERT_EQ(b->pclGetListeElements()->nGetNombre(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ((*a->pclGetListeElements())[i]->nGetOptionChamp1(), 7);
    EXPECT_EQ((*b->pclGetListeElements())[i]->nGetPolice(), (*a->pclGetListeElements())[i]->nGetPolice());
  }
  EXPECT_EQ(run.polices.nGetNombre(), 2);
  a->Release();
  b->Release();
}

TEST_F(ConstruitBloc, WithoutARunTheFieldsStillPrintWithoutInformationOrFont) {
  etat->pclImpression = nullptr;
  CPrnBlocDeriv* prn = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  prn->ConstruitDepuisBlocExe(bloc, 0, -1);
  ASSERT_EQ(prn->pclGetListeElements()->nGetNombre(), 2);
  IPrnElement* e = (*prn->pclGetListeElements())[1];
  EXPECT_EQ(Texte(e->pszGetTexte()), u"1 234,50");
  EXPECT_EQ(e->pGetInfoChampImpression(), nullptr);
  EXPECT_EQ(prn->pGetInfoChampImpression(), nullptr);
  prn->Release();
}

}  // namespace
