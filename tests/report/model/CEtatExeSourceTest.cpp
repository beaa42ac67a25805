// The report's properties that act on the data source of a running print, through the report
// printer attached to the report.
#include <gtest/gtest.h>

#include <string>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/IImprimeurEtat.h"
#include "tests/report/model/EtatEssai.h"

namespace {

// Exercises the properties that name, limit or replace a report's data source, against a stub
// printer that answers from public fields and records what it is asked to change. The property
// number selects the printer call, and nTypeSource decides whether the property applies. The
// fixture loads a report on source "Clients" with three bound fields but attaches no printer.
// Tests that need one attach it through pclImprimeur and detach it at their end, because the stub
// is destroyed before the report.
class CImprimeurEssai final : public IImprimeurEtat {
 public:
  bool bSourceAOuvrir() override { return bAOuvrir; }
  int32_t nGetNbEnregistrementsLus() override { return 12; }
  int32_t nGetNbEnregistrementsImprimes() override { return 10; }
  int32_t nGetNbEnregistrementsMax() override { return nMax; }
  void SetNbEnregistrementsMax(int32_t n) override { nMax = n; }
  const WCHAR* pszGetNomSource() override { return sNom.c_str(); }
  BOOL bSetNomSource(const WCHAR* psz) override {
    sNom = psz;
    return TRUE;
  }
  const WCHAR* pszGetRubriqueParcours() override { return sRubrique.c_str(); }
  BOOL bSetRubriqueParcours(const WCHAR* psz) override {
    sRubrique = psz;
    return TRUE;
  }
  const WCHAR* pszGetConnexionODBC(int i) override { return asODBC[i].c_str(); }
  BOOL bSetConnexionODBC(int i, const WCHAR* psz) override {
    asODBC[i] = psz;
    return TRUE;
  }
  BOOL bGetBorneRequete(CAny* pcl) override {
    pcl->SetEntier(5);
    return TRUE;
  }
  void SetOptionSourceTable(bool b) override { bOptionTable = b; }
  BOOL bRemplaceSourceTable(bool b) override {
    // One counter tells the two kinds of call apart: a call with true adds 10 and one with false
    // adds 1, so 10 means a single call with true.
    nRemplacementsTable += b ? 10 : 1;
    return TRUE;
  }
  BOOL bRemplaceSourceLiee() override {
    ++nRemplacementsLiee;
    return TRUE;
  }

  bool bAOuvrir = true;
  int32_t nMax = 0;
  std::u16string sNom = u"Clients", sRubrique, asODBC[5];
  bool bOptionTable = false;
  int nRemplacementsTable = 0, nRemplacementsLiee = 0;
};

class SourceEtat : public ::testing::Test {
 protected:
  void SetUp() override {
    def::Etat e;
    e.source = 5;
    e.nomSource = u"Clients";
    def::Bloc b;
    // Three bindings for the rename: one on the source, one whose source name only begins with the
    // same letters, and one with no source part. The first alone may change.
    for (const char16_t* liaison : {u"Clients.Nom", u"ClientsX.Nom", u"Autre"}) {
      def::Champ c;
      c.element.type = 15;
      c.element.liaison = liaison;
      b.champs.push_back(c);
    }
    e.blocs = {b};
    CXError clErreur(&gstModuleDef);
    etat = essai::Charge(e, clErreur);
    ASSERT_NE(etat.pcl, nullptr);
  }
  BOOL SetTexte(uint32_t n, const char16_t* psz) {
    CAny v;
    PROPVAL_SetTexte(&v, psz);
    return etat->bSetPropriete(n, &v, &clErreur);
  }
  std::u16string Texte(uint32_t n) {
    CAny v;
    // A marker no property returns, so a refused read cannot be taken for an empty text.
    if (!etat->bGetPropriete(n, &v, &clErreur)) return u"<refus>";
    const WCHAR* psz = nullptr;
    v.nGetPtrTexteW(&psz, 0);
    return psz;
  }
  std::u16string Liaison(int i) { return etat->pclGetBloc(0)->pclGetChamp(i)->sGetLiaison().pGetBuffer(); }

  essai::EtatTenu etat;
  CImprimeurEssai clImprimeur;
  CXError clErreur{&gstModuleDef};
};

TEST_F(SourceEtat, WithoutAPrinterTheSourcePropertiesAnswerFalse) {
  CAny v;
  for (uint32_t n : {22u, 23u, 24u, 42u, 49u}) EXPECT_FALSE(etat->bGetPropriete(n, &v, &clErreur)) << n;
  EXPECT_FALSE(SetTexte(42, u"Commandes"));
  // Without a printer these properties answer false and leave no error, so a caller cannot rely on
  // the error number to notice the failure.
  EXPECT_EQ(clErreur.nGetIdErreur(), 0u);
}

TEST_F(SourceEtat, RenamingTheSourceRebindsItsFields) {
  etat->pclImprimeur = &clImprimeur;
  ASSERT_TRUE(SetTexte(42, u"Commandes"));
  // One write has to reach three places: the printer, the report's own copy of the name, and the
  // bindings of the fields on that source.
  EXPECT_EQ(clImprimeur.sNom, u"Commandes");
  EXPECT_EQ(std::u16string(etat->sNomSource.pGetBuffer()), u"Commandes");
  EXPECT_EQ(Liaison(0), u"Commandes.Nom");
  EXPECT_EQ(Liaison(1), u"ClientsX.Nom");
  EXPECT_EQ(Liaison(2), u"Autre");
  EXPECT_EQ(Texte(42), u"Commandes");
  // an empty name; once the source is open nothing changes
  EXPECT_FALSE(SetTexte(42, u""));
  EXPECT_EQ(clErreur.nGetIdErreur(), 210034u);
  // Once the source no longer waits to be opened, the write still answers true but is ignored: the
  // printer keeps "Commandes".
  clImprimeur.bAOuvrir = false;
  EXPECT_TRUE(SetTexte(42, u"Factures"));
  EXPECT_EQ(clImprimeur.sNom, u"Commandes");
  etat->pclImprimeur = nullptr;
}

TEST_F(SourceEtat, ATextFileSourceNamedWithAColonBecomesABoundValue) {
  etat->pclImprimeur = &clImprimeur;
  etat->nTypeSource = eSOURCE_FICHIERTEXTE;
  // The colon marks the name as a value to bind: it is removed from the stored name, the source
  // type changes, and the printer is asked once to replace the source.
  ASSERT_TRUE(SetTexte(42, u":gValeur"));
  EXPECT_EQ(etat->nTypeSource, eSOURCE_DATABINDING);
  EXPECT_EQ(clImprimeur.nRemplacementsLiee, 1);
  EXPECT_EQ(std::u16string(etat->sNomSource.pGetBuffer()), u"gValeur");
  etat->nTypeSource = eSOURCE_AUCUNE;
  EXPECT_FALSE(SetTexte(42, u"X"));
  EXPECT_EQ(clErreur.nGetIdErreur(), 210033u);
  etat->pclImprimeur = nullptr;
}

TEST_F(SourceEtat, EachKindItsPropertiesAndErrors) {
  etat->pclImprimeur = &clImprimeur;
  struct Cas {
    uint32_t n;
    int32_t type;
    uint32_t erreur;
  } cas[] = {{21, 5, 210028}, {25, 5, 210029}, {49, 4, 210049}, {54, 5, 210050}, {98, 3, 210050}, {59, 5, 210057}, {63, 2, 210057}};
  for (const Cas& c : cas) {
    etat->nTypeSource = c.type;
    // A new error object for each row, so a number left by the row before cannot satisfy the
    // check.
    CXError clRefus(&gstModuleDef);
    CAny v;
    EXPECT_FALSE(etat->bGetPropriete(c.n, &v, &clRefus)) << c.n;
    EXPECT_EQ(clRefus.nGetIdErreur(), c.erreur) << c.n;
  }
  etat->nTypeSource = eSOURCE_ZONEMEMOIRE;
  EXPECT_TRUE(SetTexte(21, u"Zone1"));
  EXPECT_EQ(Texte(21), u"Zone1");
  etat->nTypeSource = eSOURCE_ODBC;
  // The printer keeps the connection texts by index, not by property number: 62 goes to index 2
  // and 59 to index 4, the last of the five.
  EXPECT_TRUE(SetTexte(62, u"DSN=a"));
  EXPECT_TRUE(SetTexte(59, u"cinq"));
  EXPECT_EQ(clImprimeur.asODBC[2], u"DSN=a");
  EXPECT_EQ(clImprimeur.asODBC[4], u"cinq");
  etat->nTypeSource = eSOURCE_FICHIER;
  EXPECT_TRUE(SetTexte(49, u"Ville"));
  EXPECT_EQ(Texte(49), u"Ville");
  // The browsing item is kept by the report as well as by the printer.
  EXPECT_TRUE(etat->sRubriqueParcours.bEgalExact(u"Ville"));
  etat->pclImprimeur = nullptr;
}

TEST_F(SourceEtat, TheSourceValueNamesTheMemoryZoneOrTheViewOnly) {
  etat->pclImprimeur = &clImprimeur;
  struct Cas {
    int32_t type;
    const char16_t* valeur;
    const char16_t* nomAttendu;
  } cas[] = {{eSOURCE_ZONEMEMOIRE, u"Zone2", u"Zone2"}, {eSOURCE_VUE, u"Vue3", u"Vue3"},
             {eSOURCE_FICHIER, u"Fichier4", u"Clients"}, {eSOURCE_VUE, u"", u"Clients"}};
  for (const Cas& c : cas) {
    // Put back for each row, so an unchanged name really shows that this row did not rename.
    clImprimeur.sNom = u"Clients";
    etat->nTypeSource = c.type;
    CAny v;
    PROPVAL_SetTexte(&v, c.valeur);
    etat->SetValeurSource(v);
    EXPECT_EQ(clImprimeur.sNom, c.nomAttendu) << c.type;
    const WCHAR* psz = nullptr;
    // The value itself is stored in every case, even when it did not rename the source.
    etat->vValeurSource.nGetPtrTexteW(&psz, 0);
    EXPECT_EQ(std::u16string(psz != nullptr ? psz : u""), c.valeur) << c.type;
  }
  etat->pclImprimeur = nullptr;
}

TEST_F(SourceEtat, SelectedRowsReplaceTheTableSourceOnlyWhenTheyChange) {
  etat->pclImprimeur = &clImprimeur;
  etat->nTypeSource = eSOURCE_TABLE;
  CAny v;
  PROPVAL_SetBooleen(&v, false);
  // False is already the current choice, so the write succeeds without asking for a replacement.
  // The change to true below asks for one.
  EXPECT_TRUE(etat->bSetPropriete(54, &v, &clErreur));
  EXPECT_EQ(clImprimeur.nRemplacementsTable, 0);
  PROPVAL_SetBooleen(&v, true);
  EXPECT_TRUE(etat->bSetPropriete(54, &v, &clErreur));
  EXPECT_EQ(clImprimeur.nRemplacementsTable, 10);
  EXPECT_TRUE(etat->bSetPropriete(98, &v, &clErreur));
  EXPECT_TRUE(clImprimeur.bOptionTable);
  etat->pclImprimeur = nullptr;
  // Without a printer the write answers false, yet the report still holds the option as true.
  EXPECT_FALSE(etat->bSetPropriete(98, &v, &clErreur));
  EXPECT_TRUE(etat->bOptionSourceTable);
}

TEST_F(SourceEtat, CountsAndLimit) {
  etat->pclImprimeur = &clImprimeur;
  CAny v;
  v.SetEntier(100);
  EXPECT_TRUE(etat->bSetPropriete(22, &v, &clErreur));
  EXPECT_EQ(clImprimeur.nMax, 100);
  ASSERT_TRUE(etat->bGetPropriete(24, &v, &clErreur));
  int n = 0;
  v.nGetEntier(&n);
  // 12 is the stub's count of records read, distinct from its 10 printed and the limit of 100, so
  // a mix-up between the three would show.
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(etat->bSetPropriete(24, &v, &clErreur));  // read-only
  // For a query the bound comes from the printer, here 5, and not from a bound stored in the
  // report.
  etat->nTypeSource = eSOURCE_REQUETE;
  ASSERT_TRUE(etat->bGetPropriete(19, &v, &clErreur));
  v.nGetEntier(&n);
  EXPECT_EQ(n, 5);
  etat->pclImprimeur = nullptr;
}

}  // namespace
