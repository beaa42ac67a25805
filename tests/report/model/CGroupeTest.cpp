// Groups: a property reads from the first member and is written to all of them.
#include <gtest/gtest.h>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/elements/CGroupe.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/visitors/IVisiteurEtatExe.h"
#include "tests/report/model/EtatEssai.h"

namespace {

// Loads a small report and checks how a group gathers fields, reads and writes their properties,
// passes visitors on and is freed. The report declares two groups, Montants and Vide, and has two
// blocks of two fields named A0, B0, A1 and B1. The first three belong to Montants, B1 is left out
// of it, and no field names Vide. Each test gets a fresh report from SetUp and releases the groups
// it obtains.
class Groupes : public ::testing::Test {
 protected:
  void SetUp() override {
    def::Etat e;
    e.groupes = u"Montants, Vide";
    for (int b = 0; b < 2; ++b) {
      def::Bloc bloc;
      bloc.element.type = b == 0 ? 4 : 12;
      for (const char16_t* nom : {u"A", u"B"}) {
        def::Champ c;
        c.element.nom = std::u16string(nom) + char16_t(u'0' + b);
        c.element.type = 15;
        c.groupes = u"Autres,Montants";
        bloc.champs.push_back(c);
      }
      e.blocs.push_back(bloc);
    }
    // Takes B1 out of Montants, which leaves three members out of four fields and one field on
    // which a stray write would show.
    e.blocs[1].champs[1].groupes = u"Autres";
    CXError clErreur(&gstModuleDef);
    etat = essai::Charge(e, clErreur);
    ASSERT_NE(etat.pcl, nullptr);
  }
  essai::EtatTenu etat;
};

TEST_F(Groupes, MembersAreTheFieldsOfTheGroupInBlockOrder) {
  // The name is declared as Montants and asked for in lower case: the lookup ignores case.
  CGroupe* pclGroupe = etat->pclCreeGroupe(u"montants");
  ASSERT_NE(pclGroupe, nullptr);
  ASSERT_EQ(pclGroupe->nGetNbMembres(), 3);
  EXPECT_EQ(pclGroupe->pclGetMembre(2), etat->pclGetBloc(1)->pclGetChamp(0));
  pclGroupe->Release();
  // not declared by the report: no group
  EXPECT_EQ(etat->pclCreeGroupe(u"Autres"), nullptr);
}

TEST_F(Groupes, ReadingTakesTheFirstMemberWritingAll) {
  CGroupe* pclGroupe = etat->pclCreeGroupe(u"Montants");
  etat->pclGetBloc(0)->pclGetChamp(0)->SetVisible(0);
  CXError clErreur(&gstModuleDef);
  CAny v;
  ASSERT_TRUE(pclGroupe->bGetPropriete(10, &v, &clErreur));
  // Starts at a value other than the expected 0, so a read that left n untouched would fail the
  // check below.
  int n = 1;
  v.nGetEntier(&n);
  EXPECT_EQ(n, 0);
  v.SetEntier(0x00FF00);
  ASSERT_TRUE(pclGroupe->bSetPropriete(1, &v, &clErreur));
  for (int i = 0; i < 3; ++i) {
    CAny lu;
    ASSERT_TRUE(pclGroupe->pclGetMembre(i)->bGetPropriete(1, &lu, &clErreur));
    int c = 0;
    lu.nGetEntier(&c);
    EXPECT_EQ(c, 0x00FF00) << i;
  }
  // B1 is outside the group, so its background must still be 0xFF000000 after the write of
  // 0x00FF00 to the members.
  EXPECT_EQ(etat->pclGetBloc(1)->pclGetChamp(1)->pclGetStyleCadre()->pGetCouleurFond(), 0xFF000000u);
  // a property no member has: the first refusal stops the writing
  CXError clRefus(&gstModuleDef);
  EXPECT_FALSE(pclGroupe->bSetPropriete(19, &v, &clRefus));
  EXPECT_EQ(clRefus.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);
  // properties the group does not forward
  EXPECT_FALSE(pclGroupe->bSetPropriete(27, &v, &clRefus));
  // Property 16 is answered by the group with its own name, not with that of its first member, A0.
  ASSERT_TRUE(pclGroupe->bGetPropriete(16, &v, &clErreur));
  const WCHAR* psz = nullptr;
  v.nGetPtrTexteW(&psz, 0);
  EXPECT_EQ(std::u16string(psz), u"Montants");
  pclGroupe->Release();
}

TEST_F(Groupes, AnEmptyGroupWritesNothingAndRefusesReading) {
  CGroupe* pclGroupe = etat->pclCreeGroupe(u"Vide");
  ASSERT_NE(pclGroupe, nullptr);
  CXError clErreur(&gstModuleDef);
  CAny v;
  v.SetEntier(3);
  // With no member there is nobody to refuse the value, so writing succeeds. Reading needs a first
  // member and fails with ERR_GROUPE_VIDE.
  EXPECT_TRUE(pclGroupe->bSetPropriete(13, &v, &clErreur));
  EXPECT_FALSE(pclGroupe->bGetPropriete(13, &v, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_GROUPE_VIDE);
  pclGroupe->Release();
}

TEST_F(Groupes, AVisitorThatStopsOnTheSecondMemberDoesNotSeeTheThird) {
  struct Visiteur final : IVisiteurEtatExe {
    int nVisiteEtat(CEtatExe*, int) override { return 2; }
    int nVisiteBloc(CBlocExe*, int) override { return 2; }
    // Answers 1 for the first field and 3 for the second. The group must stop there and return
    // that same 3 to its caller.
    int nVisiteChamp(CChampExe*, int) override { return ++nVus == 2 ? 3 : 1; }
    int nVus = 0;
  } clVisiteur;
  CGroupe* pclGroupe = etat->pclCreeGroupe(u"Montants");
  EXPECT_EQ(pclGroupe->nAccepteVisiteur(&clVisiteur, 0), 3);
  EXPECT_EQ(clVisiteur.nVus, 2);
  pclGroupe->Release();
}

TEST_F(Groupes, TheReportFindsElementsThenGroupsByName) {
  CObjetAPCodeETA* pcl = etat->pclChercheElement(u"b1", 1);
  EXPECT_EQ(pcl, etat->pclGetBloc(1)->pclGetChamp(1));
  CObjetAPCodeETA* pclGroupe = etat->pclChercheElement(u"Montants", 1);
  ASSERT_NE(pclGroupe, nullptr);
  EXPECT_NE(dynamic_cast<CGroupe*>(pclGroupe), nullptr);
  // The group was made for this lookup and is the caller's to release. The field found above
  // belongs to its block and is not released.
  pclGroupe->Release();
  EXPECT_EQ(etat->pclChercheElement(u"Rien", 1), nullptr);
}

}  // namespace

namespace {
TEST_F(Groupes, AGroupLivesAsLongAsItsHolders) {
  CObjetAPCodeETA* pclGroupe = etat->pclCreeGroupe(u"Montants");
  IObjetAPCodeETA* pclFacade = pclGroupe->pclGetInterface();
  // The count is 1 after both calls, where a report whose facade has been taken shows 2. The
  // single Release through the facade therefore frees the group, and pclGroupe must not be used
  // after it.
  EXPECT_EQ(pclGroupe->nGetNbReferences(), 1u);
  pclFacade->Release();  // the last holder: the group goes (ASan checks it is freed)
  IObjetAPCodeETA* pclParNom = etat->pclGetInterfaceElement(u"Montants");
  ASSERT_NE(pclParNom, nullptr);
  pclParNom->Release();
}
}  // namespace
