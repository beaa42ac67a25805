// Agenda and planning fields: made with the agenda data of the host's control type, their class
// part read and written with the definition, their period properties, and the resource paging
// of a planning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "platform/vm/lib/CMainModel.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "report/model/agenda/IConstructeurChampPRN.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TexteUtf16.h"
#include "tests/support/PrincipalInstalle.h"

using kltest::sTexte;

namespace {

// Loads small one-block reports holding an agenda (kind 30) or a planning (kind 31) and checks the
// field against the control behind it. Each test builds a definition with Description and
// EtatAvec, loads it, then reaches the field through Champ and its control through Modele. The
// fixture must have registered the control factory before a report is loaded. Tests then set dates
// or appointments directly on the control and read the effect through the field's properties,
// paging calls or indexed access.
def::Champ Description(uint16_t nType) {
  def::Champ c;
  c.element.nom = nType == 30 ? u"AGD" : u"PLN";
  c.element.type = nType;
  c.element.rect = {10, 110, 0, 180};
  c.agenda.textes = {{0, u"RDV.Titre"}, {3, u"RDV.Debut"}, {4, u"RDV.Fin"}};
  c.agenda.vue = 1;
  c.agenda.premiereMinute = 7 * 60;
  c.agenda.derniereMinute = 20 * 60;
  c.agenda.maxParPage = 4;
  c.agenda.orientation = 1;
  if (nType == 31) c.agenda.ressources = {u"Salle A", u"Salle B", u"Salle C", u"Salle D", u"Salle E", u"Salle F",
                                          u"Salle G", u"Salle H", u"Salle I", u"Salle J"};
  return c;
}

// Wraps the field in a report of one block, so block 0, field 0 is the place where Champ finds it.
def::Etat EtatAvec(def::Champ c) {
  def::Etat e;
  e.nom = u"Agenda";
  def::Bloc b;
  b.element.nom = u"Corps";
  b.element.rect = {0, 120, 0, 190};
  b.champs = {std::move(c)};
  e.blocs.push_back(b);
  return e;
}

// The stand-in host's "MainModel", which hands out the agenda and planning control types.
class ChampAgenda : public ::testing::Test {
 protected:
  // The pointer is converted to IMainModel before it becomes void*, because void* carries no type
  // and a base part may lie at another address. The lambda uses the fixture through this, so it
  // must not be called once the fixture is gone.
  void SetUp() override {
    m_clPrincipal.EnregistreClasse(IMainModel::CLASSE, IMainModel::MODULE, [this](int, CXError*) -> void* {
      return static_cast<IMainModel*>(new klvm::CMainModel(m_clModele));
    });
  }

  // Gives null when the field is of another kind, which is why tests that depend on the kind
  // assert the result first.
  CChampAgendaEtat* Champ(essai::EtatTenu& e) {
    return dynamic_cast<CChampAgendaEtat*>(e->pclGetBloc(0)->pclGetChamp(0));
  }
  // The field hands over its control as an integer and the cast checks nothing, so it holds only
  // while the control is the klvm one supplied by this fixture.
  klvm::CModeleAgendaVM* Modele(CChampAgendaEtat* pcl) {
    return reinterpret_cast<klvm::CModeleAgendaVM*>(pcl->nOperationAgenda());
  }

  // Declaration order matters: the installer takes the principal's address, and destruction runs
  // in reverse, so the installer goes first, then the principal, then the model.
  klvm::CModeleHote m_clModele;
  klvm::CVMPrincipal m_clPrincipal;
  kltest::CPrincipalInstalle m_clInstalle{&m_clPrincipal};
};

TEST_F(ChampAgenda, BothKindsLoadTheirAgendaDataAndWriteItBack) {
  for (uint16_t nType : {30, 31}) {
    SCOPED_TRACE(nType);
    CXError clErreur(&gstModuleDef);
    const def::Etat d = EtatAvec(Description(nType));
    essai::EtatTenu e = essai::Charge(d, clErreur);
    ASSERT_NE(e.pcl, nullptr) << clErreur.nGetIdErreur();
    CChampAgendaEtat* pcl = Champ(e);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(dynamic_cast<CChampPlanningEtat*>(pcl) != nullptr, nType == 31);
    EXPECT_EQ(pcl->nGetFamille(), 3);
    IInfoDataAgenda* pclData = pcl->pclGetInfoData();
    ASSERT_NE(pclData, nullptr);
    EXPECT_EQ(sTexte(pclData->pszGetTexte(IInfoDataAgenda::TEXTE_DEBUT)), u"RDV.Debut");
    EXPECT_EQ(pclData->nGetParametre12(), 4u);
    klvm::CModeleAgendaVM* pclModele = Modele(pcl);
    ASSERT_NE(pclModele, nullptr);
    EXPECT_EQ(pclModele->nGetVue(), 1);
    // -1 stands for a control without a resource list, which sets the agenda apart from a planning
    // whose list is empty.
    EXPECT_EQ(pclModele->pclRessources() != nullptr ? pclModele->pclRessources()->nGetNombre() : -1, nType == 31 ? 10 : -1);

    // written back, the definition is the one it was read from
    EXPECT_EQ(essai::Ecrit(*e.pcl), def::Octets(d));
  }
}

TEST_F(ChampAgenda, ABrokenClassPartFailsTheLoad) {
  def::Champ c = Description(30);
  c.agenda.vue = 9;  // the control refuses its data, the record itself stays whole: loads
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec(c), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  std::vector<uint8_t> tab = def::Octets(EtatAvec(Description(30)));
  // the agenda record's first text announced longer than its block: the field fails to read
  const std::u16string sNom = u"RDV.Titre";
  // Copying one char16_t into one char gives valid UTF-8 only because the name is plain ASCII.
  const std::string sUtf8(sNom.begin(), sNom.end());
  auto it = std::search(tab.begin(), tab.end(), sUtf8.begin(), sUtf8.end());
  // The match must be confirmed before the iterator is moved back four bytes into the length
  // stored ahead of the text, since stepping back from a wrong position would damage some other
  // item.
  ASSERT_NE(it, tab.end());
  *(it - 4) = 0xFF;
  CXError clErreur2(&gstModuleDef);
  EXPECT_EQ(essai::Charge(tab, clErreur2).pcl, nullptr);
}

TEST_F(ChampAgenda, PeriodPropertiesAndTheValueRefused) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec(Description(30)), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampAgendaEtat* pcl = Champ(e);
  // 10 January 2024 is a Wednesday, so the period around it runs from Monday the 8th to Sunday the
  // 14th, the two dates expected below.
  Modele(pcl)->SetDateCourante(STInstantHote{u"20240110093000000"});
  CAny cl;
  ASSERT_TRUE(pcl->bGetProp87(&cl, nullptr));
  EXPECT_EQ(sTexte(PROPVAL_pszLitTexte(&cl)), u"20240108");
  ASSERT_TRUE(pcl->bGetProp88(&cl, nullptr));
  EXPECT_EQ(sTexte(PROPVAL_pszLitTexte(&cl)), u"20240114");
  PROPVAL_SetTexte(&cl, u"Ma semaine");
  ASSERT_TRUE(pcl->bSetProp89(&cl, nullptr));
  ASSERT_TRUE(pcl->bGetProp89(&cl, nullptr));
  EXPECT_EQ(sTexte(PROPVAL_pszLitTexte(&cl)), u"Ma semaine");
  // a text is no option value
  PROPVAL_SetTexte(&cl, u"1");
  // The refusal has to work with a null error object too; the return value alone reports it.
  EXPECT_FALSE(pcl->bSetProp86(&cl, nullptr));
  PROPVAL_SetEntier(&cl, 1);
  EXPECT_TRUE(pcl->bSetProp86(&cl, nullptr));
  CXError clRefus(&gstModuleDef);
  EXPECT_FALSE(pcl->bGetPropValeur(&cl, &clRefus));
  EXPECT_EQ(clRefus.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);
}

TEST_F(ChampAgenda, TheStylesTitleAndTextFontsAsFontValues) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec(Description(30)), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampAgendaEtat* pcl = Champ(e);
  // The style comes with a reference that this test gives back at its end.
  IStyleAgendaEtat* pclStyle = pcl->pclGetInfoData()->pclGetStyle();
  LOGFONTW lf{};
  lf.lfHeight = -16;
  lf.lfWeight = 700;
  lf.lfFaceName[0] = u'X';
  // A COLORREF holds red in its low byte, so this is a red of 192 with no green or blue.
  const COLORREF nCouleur = 0x0000C0;
  pclStyle->SetPolice(3, &lf, &nCouleur);
  // part 3's font read as a value and given to part 2: the same font and colour
  CAny cl;
  ASSERT_TRUE(pcl->bGetProp91(&cl, nullptr));
  EXPECT_EQ(cl.nGetType(), TYPE_POLICE);
  ASSERT_TRUE(pcl->bSetProp90(&cl, nullptr));
  // Zeroed outputs make the checks fail if GetPolice writes nothing.
  LOGFONTW lfLu{};
  COLORREF nLu = 0;
  pclStyle->GetPolice(2, &lfLu, &nLu);
  EXPECT_EQ(lfLu.lfHeight, -16);
  EXPECT_EQ(lfLu.lfWeight, 700);
  EXPECT_EQ(lfLu.lfFaceName[0], u'X');
  EXPECT_EQ(nLu, 0x0000C0u);
  // a text is no font
  PROPVAL_SetTexte(&cl, u"Arial");
  CXError clRefus(&gstModuleDef);
  EXPECT_FALSE(pcl->bSetProp91(&cl, &clRefus));
  EXPECT_EQ(clRefus.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);
  pclStyle->Release();
}

TEST_F(ChampAgenda, APlanningOfTenResourcesInColumnsOfFourPrintsItsBlockThreeTimes) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec(Description(31)), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  auto* pcl = dynamic_cast<CChampPlanningEtat*>(Champ(e));
  ASSERT_NE(pcl, nullptr);
  Modele(pcl)->SetDateCourante(STInstantHote{u"20240110093000000"});
  auto* pclBloc = new CPrnBloc;
  pclBloc->bInit();
  // With ten resources and four to a page, the pages start at 0, 4 and 8, and the last one holds
  // only resources 8 and 9.
  std::vector<int> tabIndices;
  for (int i = 0; i < 3; ++i) {
    STParamConstructionAgenda st;
    st.pclBlocImprime = pclBloc;
    pcl->RemplitEvenement(&st);
    tabIndices.push_back(st.nIndiceRessource);
    // Bit 0 is read between the two calls and must still be clear on the third pass, so it is the
    // last MajDepuisControle that raises it.
    EXPECT_EQ((pclBloc->pclGetComplement()->m_nDrapeaux & 1u) != 0, false) << i;
    pcl->MajDepuisControle(&st);
  }
  EXPECT_EQ(tabIndices, (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(pclBloc->pclGetComplement()->m_nDrapeaux & 1u, 1u);
  // once the flagged block went out: the next week, from the first resource
  pcl->SurBlocEnvoye();
  EXPECT_EQ(pcl->nGetRessourceCourante(), 0);
  CAny cl;
  pcl->bGetProp87(&cl, nullptr);
  EXPECT_EQ(sTexte(PROPVAL_pszLitTexte(&cl)), u"20240115");
  pclBloc->Release();
}

TEST_F(ChampAgenda, IndexedAccessGivesAnObjectOfTheControlsTypeOrRaises) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu e = essai::Charge(EtatAvec(Description(31)), clErreur);
  ASSERT_NE(e.pcl, nullptr);
  CChampAgendaEtat* pcl = Champ(e);
  CAny cl;
  PROPVAL_SetEntier(&cl, 1);
  CXError clVide(&gstModuleDef);
  // An empty control has its own error: index 1 is reported as no element rather than as out of
  // range.
  EXPECT_FALSE(pcl->bGetElementIndice(&cl, &clVide));
  EXPECT_EQ(clVide.nGetIdErreur(), ERR_AGENDA_SANS_ELEMENT);

  STRendezVousHote st{};
  // The 17 digits are copied without a terminator; what follows them keeps the zeroes from st{}.
  std::copy_n(u"20240110090000000", 17, st.stDebut.szTexte);
  std::copy_n(u"20240110100000000", 17, st.stFin.szTexte);
  st.pszTitre = u"Revue";
  // The same appointment is added twice, as only the count matters for the bounds; a result of 0
  // is a success, so the test is for negative values.
  ASSERT_GE(Modele(pcl)->nAjouteRendezVous(st), 0);
  ASSERT_GE(Modele(pcl)->nAjouteRendezVous(st), 0);
  struct Cas {
    int nIndice;
    uint32_t nErreur;
  };
  // Indices given to the field start at 1: with two appointments, 1 and 2 are valid while 0 and 3
  // fall just outside each end.
  for (const Cas& c : {Cas{1, 0}, Cas{2, 0}, Cas{0, ERR_AGENDA_INDICE_HORS_BORNES}, Cas{3, ERR_AGENDA_INDICE_HORS_BORNES}}) {
    SCOPED_TRACE(c.nIndice);
    CXError clLu(&gstModuleDef);
    PROPVAL_SetEntier(&cl, c.nIndice);
    EXPECT_EQ(pcl->bGetElementIndice(&cl, &clLu) != 0, c.nErreur == 0);
    EXPECT_EQ(clLu.nGetIdErreur(), c.nErreur);
    if (c.nErreur != 0) {
      // the index, "1" and the number of appointments
      const std::u16string s = sTexte(clLu.pszGetMessage());
      // Building the digit from '0' works for one-digit indices only; index 3 looks for "3 is out
      // of range (1 to 2)".
      EXPECT_NE(s.find(std::u16string(1, char16_t(u'0' + c.nIndice)) + u" is out of range (1 to 2)"), std::u16string::npos) << kltest::sUtf8(s);
      continue;
    }
    auto* pclElement = static_cast<IElementAgendaHote*>(PROPVAL_pclLitReference(&cl));
    ASSERT_NE(pclElement, nullptr);
    EXPECT_EQ(pclElement->nGetGenre(), IElementAgendaHote::ELEMENT_RENDEZVOUS);
    // The element counts from 0, so the field's index 1 is the element's index 0.
    EXPECT_EQ(pclElement->nGetIndice(), c.nIndice - 1);
  }

  // a planning's resource by its name
  PROPVAL_SetTexte(&cl, u"Salle C");
  ASSERT_TRUE(pcl->bGetElementIndice(&cl, nullptr));
  auto* pclRessource = static_cast<IElementAgendaHote*>(PROPVAL_pclLitReference(&cl));
  ASSERT_NE(pclRessource, nullptr);
  EXPECT_EQ(pclRessource->nGetGenre(), IElementAgendaHote::ELEMENT_RESSOURCE);
  // On a planning an integer picks an appointment and a text picks a resource; "Salle C" is third
  // in the list, hence 2.
  EXPECT_EQ(pclRessource->nGetIndice(), 2);
  PROPVAL_SetTexte(&cl, u"Salle Z");
  CXError clInconnu(&gstModuleDef);
  EXPECT_FALSE(pcl->bGetElementIndice(&cl, &clInconnu));
  EXPECT_EQ(clInconnu.nGetIdErreur(), ERR_PLANNING_ELEMENT_INCONNU);
  EXPECT_NE(sTexte(clInconnu.pszGetMessage()).find(u"Salle Z"), std::u16string::npos);
}

}  // namespace
