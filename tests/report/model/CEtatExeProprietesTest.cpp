// The report's properties that need no running print, with their exact errors.
#include <gtest/gtest.h>

#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/objects/PROPValeur.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/HostFixture.h"

namespace {

// Writes and reads properties by number on a bare CEtatExe, through CAny values, then checks the
// value read back, the field behind it or the exact error. A new report is created and released
// around each test, with no definition loaded; the last test loads its own because it needs
// blocks. The reading helpers record a failure when a read is refused. One error object serves a
// whole test, so its number is checked right after the refusal that set it.
class ProprietesEtat : public ::testing::Test {
 protected:
  void SetUp() override { pcl = new CEtatExe(); }
  void TearDown() override { pcl->Release(); }
  BOOL SetEntier(uint32_t n, int32_t v) {
    CAny a;
    a.SetEntier(v);
    return pcl->bSetPropriete(n, &a, &clErreur);
  }
  int32_t Entier(uint32_t n) {
    CAny a;
    EXPECT_TRUE(pcl->bGetPropriete(n, &a, &clErreur)) << n;
    // Starts at a number no test expects, so a conversion that writes nothing cannot pass for a
    // real 0 or 1. Reel does the same with -1.
    int r = -12345;
    a.nGetEntier(&r);
    return r;
  }
  double Reel(uint32_t n) {
    CAny a;
    EXPECT_TRUE(pcl->bGetPropriete(n, &a, &clErreur)) << n;
    double d = -1;
    a.nGetReel(&d);
    return d;
  }
  CEtatExe* pcl = nullptr;
  CXError clErreur{&gstModuleDef};
};

TEST_F(ProprietesEtat, MarginsAndGapsTakeEveryNumericType) {
  for (uint32_t n : {27u, 28u, 29u, 30u, 33u, 34u}) {
    EXPECT_TRUE(SetEntier(n, 10)) << n;
    EXPECT_EQ(Reel(n), 10.0) << n;
    // An integer 10 has just read back as 10.0; a real must also keep its fraction, so 12.5 may
    // not come back as 12 or 13.
    CAny a;
    PROPVAL_SetReel(&a, 12.5);
    EXPECT_TRUE(pcl->bSetPropriete(n, &a, &clErreur));
    EXPECT_EQ(Reel(n), 12.5) << n;
  }
  EXPECT_EQ(pcl->dMargeHaut, 12.5);
  EXPECT_TRUE(pcl->bGeometrieModifiee);
}

TEST_F(ProprietesEtat, IntegerProperties) {
  struct Cas {
    uint32_t n;
    int32_t ecrit, lu;
  } cas[] = {{46, 0, 1}, {46, 3, 3}, {47, 0, 1}, {47, 4, 4}, {55, 0, 1}, {55, 1, 1}, {55, 3, 3},
             {35, 6, 6}, {77, 2, 2}, {80, 5, 5}, {82, 3, 3}, {92, 2, 2}};
  for (const Cas& c : cas) {
    EXPECT_TRUE(SetEntier(c.n, c.ecrit)) << c.n;
    EXPECT_EQ(Entier(c.n), c.lu) << c.n << " " << c.ecrit;
  }
  // The field does not hold what the property shows: writing 0 stores -1, which reads as 1.
  SetEntier(46, 0);
  EXPECT_EQ(pcl->nNbCopies, -1);
  // Property 55 counts from 1 while the field holds how many labels to skip: 3 is stored as 2, and
  // the read adds the one back.
  SetEntier(55, 3);
  EXPECT_EQ(pcl->nEtiquettesASauter, 2);
  // A value with no type stores -1, the same mark a loaded definition has when its record ends
  // before this item.
  CAny vide;
  pcl->bSetPropriete(80, &vide, &clErreur);
  EXPECT_EQ(pcl->nValeur80, -1);
}

TEST_F(ProprietesEtat, LayoutFlagsOneMeansBoth) {
  // Stored value 1 turns on 78 and 79 together, 2 is 79 alone and 4 is 78 alone. Clearing 79 from
  // 1 gives 0, so 78 goes off with it. Once each has been set by its own property, clearing 79
  // leaves 78 on, as 4.
  pcl->nDrapeauxMiseEnPage = 1;
  EXPECT_EQ(Entier(78), 1);
  EXPECT_EQ(Entier(79), 1);
  SetEntier(79, 0);
  EXPECT_EQ(pcl->nDrapeauxMiseEnPage, 0u);
  EXPECT_EQ(Entier(78), 0);
  SetEntier(79, 1);
  EXPECT_EQ(pcl->nDrapeauxMiseEnPage, 2u);
  SetEntier(78, 1);
  SetEntier(79, 0);
  EXPECT_EQ(pcl->nDrapeauxMiseEnPage, 4u);
}

TEST_F(ProprietesEtat, BoundsBelongToDataFileReports) {
  CAny a;
  a.SetEntier(7);
  // A view has no bounds of this kind, and the two directions fail differently: the write gives
  // the general error, the read gives 210027.
  pcl->nTypeSource = eSOURCE_VUE;
  EXPECT_FALSE(pcl->bSetPropriete(19, &a, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);
  EXPECT_FALSE(pcl->bGetPropriete(20, &a, &clErreur));
  EXPECT_EQ(clErreur.nGetIdErreur(), 210027u);
  pcl->nTypeSource = eSOURCE_FICHIER;
  ASSERT_TRUE(pcl->bSetPropriete(20, &a, &clErreur));
  EXPECT_EQ(Entier(20), 7);
  // The bound keeps the type it was given: 8 is what a value filled by SetEntier reports, against
  // 0 for an empty one.
  EXPECT_EQ(pcl->vBorneFin.nGetType(), 8);
}

TEST_F(ProprietesEtat, ProjectOptionOnlyWhileItMayChange) {
  EXPECT_FALSE(SetEntier(83, 2));
  EXPECT_EQ(clErreur.nGetIdErreur(), 210083u);
  pcl->bOptionProjetModifiable = true;
  EXPECT_TRUE(SetEntier(83, 2));
  EXPECT_EQ(Entier(83), 2);
  // Property 84 is worked out from 83 and cannot be written: option 2 makes it read 1 even though
  // no VM is attached here.
  EXPECT_EQ(Entier(84), 1);
  CAny a;
  EXPECT_FALSE(pcl->bSetPropriete(84, &a, &clErreur));
}

TEST_F(ProprietesEtat, ProjectOptionAsTheProjectFollowsTheHostsSettings) {
  // 2 on and 1 off whatever the project says; 0 as the project; no VM: off
  struct Cas {
    int32_t option;
    bool vm, projet, active;
  } cas[] = {{2, false, false, true}, {1, true, true, false}, {0, false, true, false},
             {0, true, false, false}, {0, true, true, true},  {2, true, false, true}};
  klvm::CAppelVM clAppel(kltest::MemoireHote(), 1, {});
  for (const Cas& c : cas) {
    clAppel.SetOptionProjet(c.projet);
    pcl->pclVM = c.vm ? &clAppel : nullptr;
    pcl->nOptionProjet = c.option;
    EXPECT_EQ(Entier(84), c.active ? 1 : 0) << c.option << c.vm << c.projet;
  }
  // The call object ends with this body, before TearDown releases the report, so the pointer is
  // cleared first.
  pcl->pclVM = nullptr;
}

TEST_F(ProprietesEtat, AssociatedValueAndTexts) {
  CAny a;
  PROPVAL_SetTexte(&a, u"valeur");
  ASSERT_TRUE(pcl->bSetPropriete(104, &a, &clErreur));
  ASSERT_TRUE(pcl->bSetPropriete(48, &a, &clErreur));
  EXPECT_TRUE(pcl->sTexteC.bEgalExact(u"valeur"));
  CAny lu;
  ASSERT_TRUE(pcl->bGetPropriete(104, &lu, &clErreur));
  const WCHAR* psz = nullptr;
  lu.nGetPtrTexteW(&psz, 0);
  EXPECT_EQ(std::u16string(psz), u"valeur");
}

TEST_F(ProprietesEtat, SourceParameterMode) {
  struct Cas {
    int32_t source;
    bool debut, fin, suppl;
    // Sources 3 and 4 give 1 with no flag set, and 0, 1 and 6 give 0 here. For source 5 the
    // expected mode equals the number of flags set: two give 2, three give 3, none gives 0.
    int mode;
  } cas[] = {{0, true, true, true, 0}, {1, false, false, false, 0}, {3, false, false, false, 1}, {4, false, false, false, 1},
             {5, false, true, true, 2}, {5, true, true, true, 3}, {5, false, false, false, 0}, {6, true, true, true, 0}};
  for (const Cas& c : cas) {
    pcl->nTypeSource = c.source;
    pcl->bBorneDebut = c.debut;
    pcl->bBorneFin = c.fin;
    pcl->bParametreSupplementaire = c.suppl;
    EXPECT_EQ(pcl->nGetModeParametresSource(), c.mode) << c.source;
  }
}

TEST_F(ProprietesEtat, ParametersAreCopiedWithTheBounds) {
  auto* pclAutre = new CEtatExe();
  CAny a;
  a.SetEntier(1);
  pclAutre->SetParametre(0, a);
  a.SetEntier(9);
  // Index 3 is set while 1 and 2 are not, which leaves a gap: the count becomes 4, the highest
  // index plus one, and a missing parameter reads as a null pointer.
  pclAutre->SetParametre(3, a);
  // These flags make the copy fill the bounds too, the start from parameter 0 and the end from
  // parameter 1.
  pcl->bBorneDebut = pcl->bBorneFin = true;
  pcl->RecopieParametres(pclAutre);
  EXPECT_EQ(pcl->vBorneDebut.nGetType(), 8);
  EXPECT_EQ(pcl->vBorneFin.nGetType(), 0);  // the other report has no parameter 1
  ASSERT_EQ(pcl->nGetNbParametres(), 4);
  EXPECT_EQ(pcl->pclGetParametre(1), nullptr);
  int n = 0;
  pcl->pclGetParametre(3)->nGetEntier(&n);
  EXPECT_EQ(n, 9);
  pcl->VideParametres();
  EXPECT_EQ(pcl->nGetNbParametres(), 0);
  pclAutre->Release();
}

}  // namespace

// --- 105: the background image as an image value -------------------------------------------------

namespace {

// Gives null when the counted object in the value is not a memory image. NomFichier turns null
// into an empty text, so a missing image fails the name comparison instead of crashing the test.
const CKLMemoImage* ImageDe(CAny& v) {
  return dynamic_cast<const CKLMemoImage*>(PROPVAL_pclLitCompte(&v, TYPE_MEMOIMG));
}
std::u16string NomFichier(const CKLMemoImage* p) {
  return p != nullptr && p->pszGetNomFichier() != nullptr ? p->pszGetNomFichier() : u"";
}

TEST_F(ProprietesEtat, BackgroundImageValue) {
  // before any is set: a new value naming the definition's image, each time
  pcl->sImageFond = u"fond.png";
  CAny v1, v2;
  ASSERT_TRUE(pcl->bGetPropriete(105, &v1, &clErreur));
  ASSERT_TRUE(pcl->bGetPropriete(105, &v2, &clErreur));
  ASSERT_EQ(v1.nGetType(), TYPE_MEMOIMG);
  EXPECT_EQ(NomFichier(ImageDe(v1)), u"fond.png");
  EXPECT_NE(ImageDe(v1), ImageDe(v2));
  // Reading builds the value without storing it: the report still has no image object of its own.
  EXPECT_EQ(pcl->pclImageFond, nullptr);

  // a text names the file and replaces the definition's image
  CAny vTexte;
  PROPVAL_SetTexte(&vTexte, u"autre.jpg");
  ASSERT_TRUE(pcl->bSetPropriete(105, &vTexte, &clErreur));
  EXPECT_TRUE(pcl->sImageFond.bEstVide());
  CAny v3;
  pcl->bGetPropriete(105, &v3, &clErreur);
  EXPECT_EQ(ImageDe(v3), pcl->pclImageFond) << "the image set is the one read";
  EXPECT_EQ(NomFichier(pcl->pclImageFond), u"autre.jpg");

  // an image value is copied, bytes are the content
  ASSERT_TRUE(pcl->bSetPropriete(105, &v1, &clErreur));
  EXPECT_NE(pcl->pclImageFond, ImageDe(v1));
  EXPECT_EQ(NomFichier(pcl->pclImageFond), u"fond.png");
  CAny vOctets;
  vOctets.SetType(TYPE_BIN);
  // The length 4 leaves out the literal's closing zero and is the size expected back from the
  // content.
  vOctets.pclValeur()->nSetDonnees("\x89PNG", 4);
  vOctets.SetFlags(0);
  ASSERT_TRUE(pcl->bSetPropriete(105, &vOctets, &clErreur));
  EXPECT_EQ(pcl->pclImageFond->GetContenu().nGetOctets(), 4u);
  EXPECT_NE(pcl->pclImageFond->dwGetDrapeaux() & CKLMemoImage::DRAPEAU_CHARGE, 0u);

  // NULL gives no image: the result says so and nothing is left
  CAny vNull;
  vNull.SetTexteWN(u"x");
  // The value still carries the text "x", so this shows that the null mark wins over the text: no
  // image is named after it, and the one made from the bytes is dropped.
  vNull.SetNull(true);
  EXPECT_FALSE(pcl->bSetPropriete(105, &vNull, &clErreur));
  EXPECT_EQ(pcl->pclImageFond, nullptr);
}

TEST_F(ProprietesEtat, BackgroundImageOfAFixedPageReplacesTheBlocksImages) {
  CAny vTexte;
  PROPVAL_SetTexte(&vTexte, u"page.png");
  for (bool bFixe : {false, true}) {
    SCOPED_TRACE(bFixe);
    // A fresh report for each pass, so texts emptied by one pass cannot reach the other.
    essai::EtatTenu etat = essai::Charge(essai::EtatCommun(86), clErreur);
    ASSERT_NE(etat.pcl, nullptr);
    ASSERT_GT(etat->tabBlocs.nGetNombre(), 0);
    // Every block gets a text first, so an empty one afterwards can only come from setting 105.
    // With a fixed page size the text is cleared; without it "bloc.png" stays, although background
    // printing is on in both passes.
    for (int i = 0; i < etat->tabBlocs.nGetNombre(); ++i) etat->tabBlocs[i]->SetTexte(u"bloc.png");
    etat->bTaillePageFixe = bFixe;
    etat->bImprimeImageFond = true;
    ASSERT_TRUE(etat->bSetPropriete(105, &vTexte, &clErreur));
    EXPECT_EQ(etat->tabBlocs[0]->sGetTexte().bEstVide(), bFixe);
  }
}

}  // namespace
