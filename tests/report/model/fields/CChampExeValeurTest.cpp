// A field's value: brought to the field's value type, the previous value for the repeated-value
// suppression, the observer and the linked field, the displayed value, the reset before a print
// and following the moves of the field it is attached to.
#include <gtest/gtest.h>

#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/fields/CVisiteurFindChamp.h"
#include "report/model/fields/IObservateurChamp.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ValeursEssai.h"

namespace {

// Conversions between value types are the host's.
class ChampValeur : public kltest::ValeursHoteTest {};

std::u16string Texte(const CAny& v) {
  const WCHAR* psz = nullptr;
  const_cast<CAny&>(v).nGetPtrTexteW(&psz, 0);
  return psz != nullptr ? std::u16string(psz) : std::u16string();
}
double Reel(const CAny& v) {
  CAny clCopie(v);
  double d = -1.0;
  if (!VALEUR_bEchec(clCopie.nConvertit(TYPE_R8, 0, 1))) clCopie.nGetReel(&d);
  return d;
}
using kltest::clEntier;
using kltest::clTexte;

// A loaded report whose body holds fields of the given names (labels by default).
essai::EtatTenu EtatAvecChamps(std::initializer_list<const char16_t*> noms) {
  def::Etat e;
  def::Bloc b;
  b.element.nom = u"Corps";
  b.element.type = eBLOC_CORPS;
  b.element.rect = {0, 20, 0, 190};
  double x = 0;
  for (const char16_t* nom : noms) {
    def::Champ c;
    c.element.nom = nom;
    c.element.type = eCHAMP_LIBELLE;
    c.element.rect = {1, 6, x, x + 20};
    c.texte = std::u16string(u"texte de ") + nom;
    b.champs.push_back(c);
    x += 30;
  }
  e.blocs = {b};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(e, clErreur);
  EXPECT_NE(etat.pcl, nullptr);
  return etat;
}

TEST_F(ChampValeur, StoredValuesTakeTheFieldsValueType) {
  struct Cas {
    int32_t nTypeValeur;
    const char16_t* pszListe;
    CAny clDonnee;
    int nTypeAttendu;  // -1: the given value's own type
    double dAttendu;   // for numbers
    const char16_t* pszAttendu;  // for texts
  };
  const Cas cas[] = {
      {1, u"", clTexte(u"12,5"), TYPE_R8, 12.5, nullptr},
      {1, u"", clEntier(3), -1, 3.0, nullptr},
      {4, u"", clTexte(u"7"), TYPE_R8, 7.0, nullptr},
      {0, u"", clEntier(5), TYPE_DSTRW, 0, u"5"},
      {0, u"un\r\ndeux", clEntier(2), -1, 2.0, nullptr},
      {2, u"", clEntier(20260101), TYPE_DSTRW, 0, u"20260101"},
      {3, u"", clTexte(u"1230"), TYPE_DSTRW, 0, u"1230"},
      {5, u"", clTexte(u"90"), TYPE_I8, 90.0, nullptr},
      {5, u"", clEntier(4), -1, 4.0, nullptr},
      {-1, u"", clTexte(u"12,5"), -1, 0, u"12,5"},
      {9, u"", clEntier(8), -1, 8.0, nullptr},
  };
  for (const Cas& k : cas) {
    CChampExe* pcl = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, nullptr, nullptr);
    pcl->m_nTypeValeur = k.nTypeValeur;
    pcl->m_sListeValeurs.Set(k.pszListe);
    pcl->StockeValeur(k.clDonnee);
    const int nType = k.nTypeAttendu < 0 ? k.clDonnee.nGetType() : k.nTypeAttendu;
    EXPECT_EQ(pcl->m_clValeur.nGetType(), nType) << k.nTypeValeur;
    if (k.pszAttendu != nullptr) {
      EXPECT_EQ(Texte(pcl->m_clValeur), k.pszAttendu) << k.nTypeValeur;
    } else {
      EXPECT_EQ(Reel(pcl->m_clValeur), k.dAttendu) << k.nTypeValeur;
    }
    EXPECT_EQ(pcl->m_bValeurAffectee, 1u);
    pcl->Release();
  }
}

TEST_F(ChampValeur, ThePreviousValueIsKeptInTheValueTypeForTheRepeatSuppression) {
  CChampExe* pcl = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, nullptr, nullptr);
  pcl->m_nTypeValeur = 1;
  pcl->StockeValeur(clTexte(u"1,5"));
  pcl->StockeValeur(clTexte(u"2,5"));
  EXPECT_EQ(pcl->m_clValeurPrecedente.nGetType(), TYPE_VIDE);  // no suppression, nothing kept
  pcl->m_bMasqueRepetition = 1;
  pcl->StockeValeur(clTexte(u"3,5"));
  EXPECT_EQ(Reel(pcl->m_clValeurPrecedente), 2.5);
  EXPECT_EQ(Reel(pcl->m_clValeur), 3.5);
  EXPECT_EQ(pcl->m_clValeurPrecedente.nGetType(), TYPE_R8);
  pcl->StockeValeur(pcl->m_clValeur);  // its own value: kept as it is
  EXPECT_EQ(Reel(pcl->m_clValeur), 3.5);
  EXPECT_EQ(Reel(pcl->m_clValeurPrecedente), 3.5);
  pcl->Release();
}

struct Observateur final : IObservateurChamp {
  int n = 0;
  std::u16string sDernier;
  void SurValeur(CChampExe*, const CAny& v) override {
    ++n;
    sDernier = Texte(v);
  }
};

TEST_F(ChampValeur, TheObserverAndTheLinkedFieldReceiveEveryValue) {
  essai::EtatTenu etat = EtatAvecChamps({u"Source", u"Copie", u"Autre"});
  CBlocExe* pclBloc = etat->pclGetBloc(0);
  CChampExe* pclSource = pclBloc->pclGetChamp(0);
  CChampExe* pclCopie = pclBloc->pclGetChamp(1);
  CChampExe* pclAutre = pclBloc->pclGetChamp(2);
  Observateur obs;
  pclSource->SetObservateur(&obs);
  pclSource->m_sChampLie.Set(u"Etat.Copie");  // a qualified name is looked for by its last part
  EXPECT_TRUE(pclSource->SetValeur(clTexte(u"v1"), 0));
  EXPECT_EQ(obs.n, 1);
  EXPECT_EQ(obs.sDernier, u"v1");
  EXPECT_EQ(Texte(pclCopie->m_clValeur), u"v1");
  EXPECT_EQ(Texte(pclAutre->m_clValeur), u"texte de Autre");
  // a linked name that no field has changes only the field itself
  pclSource->m_sChampLie.Set(u"Absent");
  EXPECT_TRUE(pclSource->SetValeur(clTexte(u"v2"), 0));
  EXPECT_EQ(Texte(pclSource->m_clValeur), u"v2");
  EXPECT_EQ(Texte(pclCopie->m_clValeur), u"v1");
  EXPECT_EQ(etat->pclGetBloc(0)->nGetNbChamps(), 3);
}

TEST_F(ChampValeur, TheDisplayedValueLeavesTheOutputAloneForAnEmptyOrNullValue) {
  CChampExe* pcl = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, nullptr, nullptr);
  CAny clSortie = clTexte(u"avant");
  pcl->GetValeurAffichee(&clSortie);
  EXPECT_EQ(Texte(clSortie), u"avant");
  pcl->StockeValeur(clEntier(4));
  pcl->m_clValeur.SetNull(true);
  pcl->GetValeurAffichee(&clSortie);
  EXPECT_EQ(Texte(clSortie), u"avant");
  pcl->StockeValeur(clEntier(4));
  pcl->GetValeurAffichee(&clSortie);
  EXPECT_EQ(Reel(clSortie), 4.0);
  pcl->Release();
}

TEST_F(ChampValeur, TheResetGivesBackTheDefinitionsValueAndText) {
  essai::EtatTenu etat = EtatAvecChamps({u"Libelle"});
  CChampExe* pcl = etat->pclGetBloc(0)->pclGetChamp(0);
  CXError clErreur(&gstModuleDef);
  CAny v = clTexte(u"changé");
  ASSERT_TRUE(pcl->bSetPropriete(15, &v, &clErreur));
  pcl->m_nIdPolice = 1005;
  EXPECT_EQ(Texte(pcl->m_clValeur), u"changé");
  pcl->ReinitialisePourImpression();
  EXPECT_EQ(Texte(pcl->m_clValeur), u"texte de Libelle");
  EXPECT_EQ(std::u16string(pcl->m_sTexteChamp.pszGetTexte()), u"texte de Libelle");
  EXPECT_EQ(pcl->m_nIdPolice, 0);
}

// Each print's reset registers the follower once on the field it follows; a follower moves
// once per move, and a chain moves together.
TEST_F(ChampValeur, AFollowerIsRegisteredOnceHoweverManyPrintsResetIt) {
  essai::EtatTenu etat = EtatAvecChamps({u"Suivi", u"Suiveur", u"Dernier"});
  CBlocExe* pclBloc = etat->pclGetBloc(0);
  CChampExe* pclSuivi = pclBloc->pclGetChamp(0);
  CChampExe* pclSuiveur = pclBloc->pclGetChamp(1);
  CChampExe* pclDernier = pclBloc->pclGetChamp(2);
  pclSuiveur->m_sChampAttache.Set(u"Suivi");
  pclDernier->m_sChampAttache.Set(u"Suiveur");
  for (int i = 0; i < 3; ++i) {
    for (CChampExe* p : {pclSuivi, pclSuiveur, pclDernier}) p->ReinitialisePourImpression();
  }
  EXPECT_EQ(pclSuivi->nGetNbRappelsPosTaille(), 1);
  EXPECT_EQ(pclSuiveur->nGetNbRappelsPosTaille(), 1);
  const double dGauche = pclSuiveur->rectGet().dGauche;
  pclSuivi->DeclencheEvtOnChangePosTaille({2.0, 3.0});
  EXPECT_EQ(pclSuiveur->rectGet().dGauche, dGauche + 2.0);
  EXPECT_EQ(pclSuiveur->rectGet().dHaut, 1.0 + 3.0);
  EXPECT_EQ(pclDernier->rectGet().dHaut, 1.0 + 3.0);
  EXPECT_EQ(pclSuivi->rectGet().dHaut, 1.0);
}

// A follower that goes before the field it follows leaves an inert callback, never a dangling
// one; the next registration on that field drops it.
TEST_F(ChampValeur, AFollowerThatGoesFirstLeavesNoDanglingCallback) {
  essai::EtatTenu etat = EtatAvecChamps({u"Suivi", u"Autre"});
  CChampExe* pclSuivi = etat->pclGetBloc(0)->pclGetChamp(0);
  CChampExe* pclAutre = etat->pclGetBloc(0)->pclGetChamp(1);
  CChampExe* pclSuiveur = CChampExe::pclCreeChamp(eCHAMP_LIBELLE, etat.pcl, etat->pclGetBloc(0));
  pclSuiveur->m_sChampAttache.Set(u"Suivi");
  pclSuiveur->ReinitialisePourImpression();
  ASSERT_EQ(pclSuivi->nGetNbRappelsPosTaille(), 1);
  pclSuiveur->Release();
  pclSuivi->DeclencheEvtOnChangePosTaille({1.0, 1.0});  // reaches nothing
  pclAutre->m_sChampAttache.Set(u"Suivi");
  pclAutre->ReinitialisePourImpression();
  EXPECT_EQ(pclSuivi->nGetNbRappelsPosTaille(), 1);
  pclSuivi->DeclencheEvtOnChangePosTaille({1.0, 0.0});
  EXPECT_EQ(pclAutre->rectGet().dGauche, 31.0);
}

TEST_F(ChampValeur, TheFindVisitorLooksForTheLastPartOfAName) {
  EXPECT_EQ(std::u16string(CVisiteurFindChamp(u"Etat.Bloc.Nom").sGetNom().pszGetTexte()), u"Nom");
  EXPECT_EQ(std::u16string(CVisiteurFindChamp(u"Nom").sGetNom().pszGetTexte()), u"Nom");
}

TEST_F(ChampValeur, LayersTextOptionAndTheInputText) {
  CChampExe* pcl = CChampExe::pclCreeChamp(eCHAMP_SAISIE, nullptr, nullptr);
  EXPECT_TRUE(pcl->bEstSurPlan(7));
  pcl->DefinitPlans(u" 1, 3 ");
  EXPECT_TRUE(pcl->bEstSurPlan(3));
  EXPECT_FALSE(pcl->bEstSurPlan(2));
  pcl->DefinitPlans(u"0");
  EXPECT_TRUE(pcl->bEstSurPlan(2));
  pcl->m_nOptionTexte = 1;
  EXPECT_FALSE(pcl->bOptionTexteActive());
  pcl->m_nOptionTexte = 2;
  EXPECT_TRUE(pcl->bOptionTexteActive());
  pcl->m_nLongueurMax = 3;
  pcl->SetTexteSaisie(u"abcdef");
  EXPECT_EQ(std::u16string(pcl->m_sSaisieTexte.pszGetTexte()), u"abc");
  EXPECT_TRUE(pcl->bEstCliquable());
  pcl->Release();
}

}  // namespace

namespace {

TEST_F(ChampValeur, ACopyReadsBackTheFieldAndJoinsItsBlock) {
  essai::EtatTenu etat = EtatAvecChamps({u"Modele"});
  CBlocExe* pclBloc = etat->pclGetBloc(0);
  CChampExe* pcl = pclBloc->pclGetChamp(0);
  pcl->m_nOptionAffichage2 = 12;
  pcl->m_nIdPolice = 1004;
  pcl->StockeValeur(clTexte(u"valeur"));
  const STRectElement rect = pcl->rectGet();
  // x of -1 keeps the rectangle whatever y says; option -1 keeps display option 2
  CChampExe* pclCopie = pcl->pclDuplique(u"Copie1", -1, -1.0, 50.0);
  ASSERT_NE(pclCopie, nullptr);
  EXPECT_EQ(pclBloc->nGetNbChamps(), 2);
  EXPECT_EQ(pclCopie->rectGet(), rect);
  EXPECT_EQ(pclCopie->m_nOptionAffichage2, 12u);
  EXPECT_EQ(std::u16string(pclCopie->pszGetNom()), u"Copie1");
  EXPECT_EQ(std::u16string(pclCopie->m_sNomModele.pszGetTexte()), u"Modele");
  EXPECT_EQ(pclCopie->m_bDuplique, 1u);
  EXPECT_EQ(pclCopie->m_nIdPolice, 1004);
  EXPECT_EQ(Texte(pclCopie->m_clValeur), u"valeur");
  EXPECT_EQ(std::u16string(pclCopie->m_sTexteChamp.pszGetTexte()), u"texte de Modele");
  CChampExe* pclDeplacee = pcl->pclDuplique(u"Copie2", 3, 100.0, 40.0);
  EXPECT_EQ(pclDeplacee->m_nOptionAffichage2, 3u);
  EXPECT_EQ(pclDeplacee->rectGet(), (STRectElement{40.0, 40.0 + rect.dBas - rect.dHaut, 100.0, 100.0 + rect.dDroite - rect.dGauche}));
}

// A copy reads its record in the character set its report was loaded with, 1252 for a report
// that was never loaded.
TEST_F(ChampValeur, ACopyReadsItsRecordInTheReportsCodePage) {
  def::Etat e;
  def::Bloc b;
  b.element.nom = u"Corps";
  b.element.rect = {0, 20, 0, 190};
  def::Champ c;
  c.element.nom = u"Modele";
  c.element.type = eCHAMP_LIBELLE;
  c.element.rect = {1, 6, 0, 20};
  b.champs = {c};
  e.blocs = {b};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(def::Octets(e), clErreur, false, 1251);
  ASSERT_NE(etat.pcl, nullptr);
  CChampExe* pcl = etat->pclGetBloc(0)->pclGetChamp(0);
  CChampExe* pclCopie = pcl->pclDuplique(u"Copie", -1, -1.0, -1.0);
  ASSERT_NE(pclCopie, nullptr);
  EXPECT_EQ(pclCopie->nGetPageDeCodeStockee(), 1251);
  CChampExe* pclSeul = CChampExe::pclCreeChamp(eCHAMP_LIBELLE, nullptr, nullptr);
  CChampExe* pclCopieSeule = pclSeul->pclDuplique(u"Copie", -1, -1.0, -1.0);
  ASSERT_NE(pclCopieSeule, nullptr);
  EXPECT_EQ(pclCopieSeule->nGetPageDeCodeStockee(), 1252);
  pclCopieSeule->Release();
  pclSeul->Release();
}

// The host tells a field of its processes: a before-print process puts it on its block's list
// of fields to run before printing (once), a click process makes it clickable.
TEST_F(ChampValeur, TheHostTellsAFieldOfItsProcesses) {
  essai::EtatTenu etat = EtatAvecChamps({u"A", u"B"});
  CBlocExe* pclBloc = etat->pclGetBloc(0);
  CChampExe* pclA = pclBloc->pclGetChamp(0);
  CChampExe* pclB = pclBloc->pclGetChamp(1);
  IObjetAPCodeETA* pclFacade = pclA->pclGetInterface();
  ASSERT_NE(pclFacade, nullptr);
  pclFacade->SignaleTraitement(eTRAIT_AVANTIMPRESSION);
  pclFacade->SignaleTraitement(eTRAIT_AVANTIMPRESSION);
  pclB->SignaleTraitement(eTRAIT_CLIC);
  pclB->SignaleTraitement(eTRAIT_FILTRE);
  pclFacade->Release();
  EXPECT_EQ(pclBloc->nGetNbChampsAvecTraitement(), 1);
  EXPECT_FALSE(pclA->bEstCliquable());
  EXPECT_TRUE(pclB->bEstCliquable());
}

TEST_F(ChampValeur, TheReportsMarginsMoveTheFieldsOfTheDefinition) {
  essai::EtatTenu etat = EtatAvecChamps({u"A"});
  etat->dMargeGauche = 10.0;
  etat->dMargeHaut = 5.0;
  CChampExe* pcl = etat->pclGetBloc(0)->pclGetChamp(0);
  struct Cas {
    STRectElement avant, apres;
  };
  for (const Cas& k : {Cas{{5, 9, -10, 20}, {5, 9, 0, 30}}, Cas{{8, 9, 30, 40}, {3, 4, 20, 30}},
                       Cas{{-2, 9, -10, 20}, {3, 14, 0, 30}}, Cas{{8, 9, 0, 40}, {8, 9, 0, 40}}}) {
    pcl->SetRect(k.avant);
    pcl->RecalculeRect();
    EXPECT_EQ(pcl->rectGet(), k.apres) << k.avant.dGauche << "," << k.avant.dHaut;
  }
}

}  // namespace

namespace {

// The image value of a field by the type of what it is given: an image value is copied, bytes
// and a long text are the image's content, a short text names a file, anything else leaves none.
TEST_F(ChampValeur, AFieldsImageComesFromAValueOfAnyType) {
  essai::EtatTenu etat = EtatAvecChamps({u"Photo"});
  CChampExe* pcl = etat->pclGetBloc(0)->pclGetChamp(0);
  CAny vOctets;
  vOctets.SetType(TYPE_BIN);
  vOctets.pclValeur()->nSetDonnees("\x89PNG", 4);
  vOctets.SetFlags(0);
  pcl->SetTexte(u"ancien.png");
  pcl->SetImage(&vOctets);
  ASSERT_NE(pcl->pclGetImage(), nullptr);
  EXPECT_EQ(pcl->pclGetImage()->GetContenu().nGetOctets(), 4u);
  EXPECT_TRUE(pcl->sGetTexte().bEstVide()) << "the element text is emptied first";

  // an image value is copied: the field holds its own
  auto* pclMemo = new CKLMemoImage();
  pclMemo->AddRef();
  pclMemo->SetNomFichier(u"logo.png");
  CAny vMemo;
  PROPVAL_SetCompte(&vMemo, TYPE_MEMOIMG, pclMemo);
  pcl->SetImage(&vMemo);
  ASSERT_NE(pcl->pclGetImage(), nullptr);
  EXPECT_NE(pcl->pclGetImage(), pclMemo);
  EXPECT_EQ(std::u16string(pcl->pclGetImage()->pszGetNomFichier()), u"logo.png");
  pclMemo->Release();

  // a text of up to 260 bytes names the file and leaves no image value
  CAny vNom = clTexte(u"photo.jpg");
  pcl->SetImage(&vNom);
  EXPECT_EQ(pcl->pclGetImage(), nullptr);
  EXPECT_TRUE(pcl->sGetTexte().bEgalExact(u"photo.jpg"));

  // a longer text holds the image itself: it becomes the current value, as bytes
  const std::u16string sLong(300, u'A');
  CAny vLong = clTexte(sLong.c_str());
  pcl->SetImage(&vLong);
  ASSERT_NE(pcl->pclGetImage(), nullptr);
  EXPECT_GT(pcl->pclGetImage()->GetContenu().nGetOctets(), 0u);
  EXPECT_EQ(pcl->m_clValeur.nGetType(), TYPE_BIN);
  EXPECT_TRUE(pcl->sGetTexte().bEstVide());

  // an integer or NULL gives none, and the held image goes
  CAny vEntier = clEntier(5);
  pcl->SetImage(&vEntier);
  EXPECT_EQ(pcl->pclGetImage(), nullptr);
  pcl->SetImage(&vOctets);
  pcl->SetImage(nullptr);
  EXPECT_EQ(pcl->pclGetImage(), nullptr);
}

TEST_F(ChampValeur, ReplacingTheImageCountsBothImages) {
  essai::EtatTenu etat = EtatAvecChamps({u"Photo"});
  CChampExe* pcl = etat->pclGetBloc(0)->pclGetChamp(0);
  auto* pclA = new CKLMemoImage();
  pclA->AddRef();
  auto* pclB = new CKLMemoImage();
  pclB->AddRef();
  pcl->RemplaceImage(pclA);
  EXPECT_EQ(pclA->nGetCompte(), 2u);
  pcl->RemplaceImage(pclA);  // the same image again keeps one reference for the field
  EXPECT_EQ(pclA->nGetCompte(), 2u);
  pcl->RemplaceImage(pclB);
  EXPECT_EQ(pclA->nGetCompte(), 1u);
  EXPECT_EQ(pclB->nGetCompte(), 2u);
  pclA->Release();
  etat = essai::EtatTenu();  // the field releases what it holds with the report
  EXPECT_EQ(pclB->nGetCompte(), 1u);
  pclB->Release();
}

}  // namespace
