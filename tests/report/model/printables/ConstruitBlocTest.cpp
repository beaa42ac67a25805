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
  // The count is only recorded: reaching 0 bumps the run's counter and deletes nothing, because
  // the run's list owns the object. A test can therefore still read refs, element and source after
  // the printed block is gone.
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
    // Starts at 1 for the creation reference, which passes to the element that receives the
    // information.
    uint32_t refs = 1;
  };

  int nGetEtatImpression() override { return -1; }
  int nAjoutePolice(const LOGFONTW& lf, COLORREF c, uint32_t x) override { return polices.nAjoutePolice(lf, c, x); }
  const STPolice* pclGetPolice(int n) override { return polices.pclGetPolice(n); }
  // Counting the calls lets a test tell fields made by the run from fields the block would make
  // without one.
  CPrnChampDeriv* pclCreePrnChamp(CChampExe* c, int) override {
    ++nChampsDonnes;
    return new CPrnChampDeriv(nullptr, c->pszGetNom());
  }
  // Fields and blocks share one list, so the order of infos is the order in which the build asked
  // for them.
  IInfoChampImpression* pclCreeInfoChamp(IPrnElement* e, CChampExe* c) override { return Nouvelle(e, c); }
  IInfoChampImpression* pclCreeInfoBloc(IPrnElement* e, CBlocExe* b) override { return Nouvelle(e, b); }

  // Each information lives in its own allocation, so the raw pointer handed out stays valid when
  // the vector grows on later calls.
  CInfo* Nouvelle(IPrnElement* e, CCommunExe* s) {
    infos.push_back(std::make_unique<CInfo>(*this, e, s));
    return infos.back().get();
  }
  CImpressionPolices polices;
  // Owns every information handed out, so the run has to outlive the printed elements that release
  // them.
  std::vector<std::unique_ptr<CInfo>> infos;
  int nLiberees = 0;
  int nChampsDonnes = 0;
};

// The rectangle is given as top, bottom, left, right: {1, 6, 10, 60} is 5 high and 50 wide.
// Passing 0 for visible makes a field the build must skip.
def::Champ Champ(const char16_t* nom, const char16_t* texte, def::Rect r, uint32_t visible = 1) {
  def::Champ c;
  c.element.nom = nom;
  c.element.type = 14;
  c.element.rect = r;
  c.element.visible = visible;
  c.texte = texte;
  return c;
}

// A null text becomes an empty string, so a missing text shows up as a failed comparison instead
// of a crash.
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
    // The hidden field sits in the middle on purpose: printed field 1 is then block field 2, which
    // exposes any mix-up between the two numberings.
    b.champs = {Champ(u"Libelle", u"Region", {1, 6, 10, 60}), Champ(u"Cache", u"hidden", {1, 6, 70, 90}, 0),
                Champ(u"Montant", u"1 234,50", {2, 8, 100, 150})};
    // A face of its own gives the third field a different font from the first, so the run has two
    // fonts to register.
    b.champs[2].police = u"Courier New";
    e.blocs = {b};
    etat = essai::Charge(e, erreur);
    // A fatal failure here makes gtest skip the test body, so the tests can use bloc without
    // checking it.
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
  // Font numbers follow the order of registration. The hidden field takes none, so the second
  // printed field gets 1002.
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
  // One information for the block and one for each of the two printed fields. The block asks
  // first, so printed field i is found at infos[i + 1].
  ASSERT_EQ(run.infos.size(), 3u);
  EXPECT_EQ(run.infos[0]->element, prn);
  EXPECT_EQ(run.infos[0]->source, bloc);
  EXPECT_EQ(prn->pGetInfoChampImpression(), run.infos[0].get());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(run.infos[static_cast<size_t>(i) + 1]->element, (*enfants)[i]);
    EXPECT_EQ((*enfants)[i]->pGetInfoChampImpression(), run.infos[static_cast<size_t>(i) + 1].get());
    // Printed field 1 comes from block field 2, since block field 1 is hidden.
    EXPECT_EQ((*enfants)[i]->pclGetObjetSource(), bloc->pclGetChamp(i == 0 ? 0 : 2));
  }
  // each element holds the single creation reference of its information
  for (const auto& p : run.infos) EXPECT_EQ(p->refs, 1u);
  prn->Release();
  // Dropping the block's only reference also releases its two fields, and each of the three
  // elements gives back its information.
  EXPECT_EQ(run.nLiberees, 3);
}

TEST_F(ConstruitBloc, AnOptionGoesToEveryFieldAndASecondBuildReusesTheFonts) {
  CPrnBlocDeriv* a = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  // The last argument is the option handed to the fields: 7 here, where the other builds pass -1.
  a->ConstruitDepuisBlocExe(bloc, 0, 7);
  CPrnBlocDeriv* b = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  b->ConstruitDepuisBlocExe(bloc, 0, -1);
  ASSERT_EQ(a->pclGetListeElements()->nGetNombre(), 2);
  ASSERT_EQ(b->pclGetListeElements()->nGetNombre(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ((*a->pclGetListeElements())[i]->nGetOptionChamp1(), 7);
    // Both blocks are built against the same run, so equal fonts must come back under the same
    // number.
    EXPECT_EQ((*b->pclGetListeElements())[i]->nGetPolice(), (*a->pclGetListeElements())[i]->nGetPolice());
  }
  // Still two after four printed fields: the second build registered nothing new.
  EXPECT_EQ(run.polices.nGetNombre(), 2);
  a->Release();
  b->Release();
}

TEST_F(ConstruitBloc, WithoutARunTheFieldsStillPrintWithoutInformationOrFont) {
  // The run has to be detached before the build, which is when fonts and information are
  // requested.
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

// A body block of 90 mm over three pages across, with a field repeated on every page across
// (10 to 20 mm) and a plain one: the block's switches decide whether and how far it is copied.
TEST(ConstruitBlocPages, ARepeatedFieldIsCopiedAcrossPagesAsTheBlocksSwitchesSay) {
  def::Etat e;
  def::Bloc b;
  b.element.nom = u"Corps";
  b.element.type = 4;
  b.element.rect = {0, 12, 0, 90};
  b.champs = {Champ(u"Repete", u"R", {2, 8, 10, 20}), Champ(u"Fixe", u"F", {2, 8, 30, 40})};
  e.blocs = {b};
  // The copies of the repeated field come before the plain one. With a block of 90 over 3 pages
  // the step is 90 / 3 = 30, giving left edges 10, 40, 70; at full width the step is 90, giving
  // 10, 100, 190. Over several pages, either of the first two switches at 0 drops the repeated
  // field entirely, while a single page prints it once even with all switches at 0.
  struct Cas {
    const char* nom;
    int nPages;
    uint32_t bReplication, bPagesEnLargeur, bPleineLargeur;
    std::vector<double> gauches;  // the elements' left edges, in order
  } const aCas[] = {
      {"copies by the width of a page", 3, 1, 1, 0, {10, 40, 70, 30}},
      {"copies by the block's width", 3, 1, 1, 1, {10, 100, 190, 30}},
      {"no copy allowed: the field is left out", 3, 1, 0, 0, {30}},
      {"no copy allowed without replication", 3, 0, 1, 0, {30}},
      {"one page across: the field once", 1, 0, 0, 0, {10, 30}},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.nom);
    CXError erreur{&gstModuleDef};
    // Loaded afresh for each case, so switches and repeat mode set on the block never carry over
    // to the next one.
    essai::EtatTenu etat = essai::Charge(e, erreur);
    ASSERT_NE(etat.pcl, nullptr);
    CRunEssai run;
    etat->pclImpression = &run;
    // The page count and the switches are read during the build, so they are set before it.
    etat->nNbPagesEnLargeur = c.nPages;
    CBlocExe* bloc = etat->pclGetBloc(0);
    bloc->m_bReplication = c.bReplication;
    bloc->m_bPagesEnLargeur = c.bPagesEnLargeur;
    bloc->m_bPleineLargeur = c.bPleineLargeur;
    // Marks only the first field as repeated; the second keeps its loaded mode and must appear
    // exactly once.
    bloc->pclGetChamp(0)->m_nModeRepetition = 1;
    CPrnBlocDeriv* prn = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
    prn->ConstruitDepuisBlocExe(bloc, 0, -1);
    EXPECT_EQ(prn->nNbPagesEnLargeur, c.nPages);
    CTabPrnElements* enfants = prn->pclGetListeElements();
    ASSERT_EQ(enfants->nGetNombre(), static_cast<int>(c.gauches.size()));
    for (int i = 0; i < enfants->nGetNombre(); ++i) {
      CRectBloc r;
      (*enfants)[i]->GetRect(&r);
      EXPECT_DOUBLE_EQ(r.dGauche, c.gauches[static_cast<size_t>(i)]) << i;
      // A copy moves both side edges by the same step, so the width stays 20 - 10 = 10 and the
      // height is untouched.
      EXPECT_DOUBLE_EQ(r.dDroite - r.dGauche, 10.0) << i;
      EXPECT_DOUBLE_EQ(r.dHaut, 2.0) << i;
      EXPECT_DOUBLE_EQ(r.dBas, 8.0) << i;
    }
    prn->Release();
    // The run is declared after the report and is destroyed before it, so the pointer is cleared
    // while both still exist.
    etat->pclImpression = nullptr;
  }
}

// The printed block carries the block's layout flags: a page break after it (block word 1),
// the stretch, the third flag and a column break after it (block word 9), in bits 0, 1, 2, 4.
TEST_F(ConstruitBloc, TheLayoutFlagsComeFromTheBlock) {
  // Any nonzero word counts as set: 7 in word 9 gives 0x10 and 2 in word 1 gives 0x1. The last
  // case sets everything: 0x1 + 0x2 + 0x4 + 0x10 = 0x17, with bit 3 left clear.
  struct Cas {
    uint32_t nMot1, bEtire, b3, nMot9, nAttendu;
  } const aCas[] = {{0, 0, 0, 0, 0x0}, {1, 0, 0, 0, 0x1}, {0, 1, 0, 0, 0x2}, {0, 0, 1, 0, 0x4},
                    {0, 0, 0, 7, 0x10}, {2, 1, 1, 1, 0x17}};
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.nAttendu);
    // The same loaded block serves every case, so all four values are written each time.
    bloc->m_nMotBloc1 = c.nMot1;
    bloc->m_bEtireSurPage = c.bEtire;
    bloc->m_bMiseEnPage3 = c.b3;
    bloc->m_nMotBloc9 = c.nMot9;
    CPrnBlocDeriv* prn = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
    prn->ConstruitDepuisBlocExe(bloc, 0, -1);
    EXPECT_EQ(static_cast<CComplementBlocDeriv*>(prn->pclGetComplement())->m_nDrapeauxMiseEnPage, c.nAttendu);
    prn->Release();
  }
}

// The block's image display mode as its printed block gets it: as it is, or, with the report's
// first image switch, its background-from-report mark with mode 3; a vector image the report
// prints as its background then is exactly 3.
TEST(ConstruitBlocImage, TheFirstImageSwitchAndVectorImagesSetTheDisplayMode) {
  // 0x200005 is the mark 0x200000 with mode 5. With the first image switch on, the mark survives
  // and the mode becomes 3, giving 0x200003; a plain 5 has no mark and gives 3. The mark is
  // dropped only for a vector image with both switches on, and the extension is matched whatever
  // its case. With the first switch off, the mode passes through unchanged.
  struct Cas {
    const char16_t* image;
    uint32_t mode;
    bool bPremiere, bImprimeFond;
    int attendu;
  } const aCas[] = {
      {u"fond.png", 0x200005, false, true, 0x200005}, {u"fond.png", 0x200005, true, false, 0x200003},
      {u"fond.png", 5, true, true, 3},               {u"fond.svg", 0x200005, true, false, 0x200003},
      {u"fond.SVG", 0x200005, true, true, 3},        {u"fond.svg", 0x200005, false, true, 0x200005},
      {u"", 0x200004, true, true, 0x200003},
  };
  for (const Cas& c : aCas) {
    // Narrows the image name character by character for the trace, which is enough for these ASCII
    // names.
    SCOPED_TRACE(testing::Message() << std::string(c.image, c.image + std::char_traits<char16_t>::length(c.image))
                                    << " " << c.bPremiere << c.bImprimeFond);
    def::Etat e;
    def::Bloc b;
    b.element.nom = u"Corps";
    b.element.type = 4;
    b.element.rect = {0, 12, 0, 90};
    b.element.texte = c.image;
    b.element.modeImage = c.mode;
    e.blocs = {b};
    CXError erreur{&gstModuleDef};
    essai::EtatTenu etat = essai::Charge(e, erreur);
    ASSERT_NE(etat.pcl, nullptr);
    // Both switches belong to the report, not the block, and must be set before the build reads
    // them.
    etat->bPremiereImage = c.bPremiere;
    etat->bImprimeImageFond = c.bImprimeFond;
    CPrnBlocDeriv* prn = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
    prn->ConstruitDepuisBlocExe(etat->pclGetBloc(0), 0, -1);
    EXPECT_EQ(prn->nGetParametreB(), c.attendu);
    prn->Release();
  }
}

}  // namespace
