// The common element: its description record by version and extension, its public type
// numbers, pixel rectangles and the element properties.
#include <gtest/gtest.h>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/frames/CCtxInfo.h"
#include "report/model/frames/CObjetCadreEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "platform/vm/api/ITraitHote.h"
#include "tests/support/VMObjetsHote.h"
#include "examples/definition/DefinitionEtat.h"

namespace {

// A block read from its element record alone (the block part after it is not needed here),
// owned by a report of the given version, or by none.
struct Lu {
  // Stays null when no report is asked for; the destructor tests it before releasing.
  CEtatExe* pclEtat = nullptr;
  CCommunExe* pcl = nullptr;
  BOOL bLu = FALSE;
  uint32_t nReste = 0;
  // Writes the record in the layout of version v, then reads it back through a block whose report
  // carries the same version. The outcome is kept in bLu and nReste for the test to check.
  Lu(const def::Element& e, uint16_t v, bool bAvecEtat = true) {
    CZVBuffer cl;
    def::EcritElement(cl, e, v);
    // Four extra bytes after the record. If nReste is exactly 4, the reader stopped where the
    // record ends; a larger count means items were left unread, a smaller one that it ran into the
    // marker.
    cl.EcritU32(0xABCDABCD);
    cl.SeekLecture(0, 0);
    if (bAvecEtat) {
      pclEtat = new CEtatExe();
      // Set before the read, because the report's version decides which items are expected.
      pclEtat->nVersion = v;
    }
    pcl = new CBlocExe(pclEtat);
    // The qualified name bypasses virtual dispatch, so only the common element's part is read.
    bLu = pcl->CCommunExe::bLitDescription(&cl, 1252);
    nReste = cl.nGetRestant();
  }
  ~Lu() {
    // The block was built on the report's pointer, so it is released first.
    pcl->Release();
    if (pclEtat) pclEtat->Release();
  }
};

// Corners, block option and extension are set in the element, but a version 59 record has no place
// for them: the block keeps zeros and the read still ends right at the marker.
TEST(CCommunExe, OldRecordsEndAfterTheZoneRectangle) {
  def::Element e;
  e.nom = u"Corps";
  e.coin1 = 4;
  e.optionBloc = 1;
  e.extension = 4;
  Lu lu(e, 59);
  ASSERT_TRUE(lu.bLu);
  EXPECT_EQ(lu.nReste, 4u);  // only the marker word is left
  EXPECT_EQ(lu.pcl->pclGetStyleCadre()->pGetDescripteurB1()->bArrondi, 0u);
  EXPECT_EQ(lu.pcl->nGetOptionBloc(), 0u);
  // without a report every item is read: the extension too
  Lu sansEtat(e, 86, false);
  ASSERT_TRUE(sansEtat.bLu);
  EXPECT_EQ(sansEtat.nReste, 4u);
  EXPECT_EQ(sansEtat.pcl->nGetOptionBloc(), 1u);
}

// With extension 0 the corners come from the two old sizes: 4.0 and 2.0 are read as 1.0 and 2.0,
// and the rounded flag is set. The remaining 4 bytes show that the skipped words were consumed
// too.
TEST(CCommunExe, ExtensionZeroGivesTheCornersAndSkipsFourWords) {
  def::Element e;
  e.extension = 0;
  e.coin1 = 4.0;
  e.coin2 = 2.0;
  Lu lu(e, 86);
  ASSERT_TRUE(lu.bLu);
  EXPECT_EQ(lu.nReste, 4u);
  const STCoinCadre* c = lu.pcl->pclGetStyleCadre()->pGetDescripteurB1();
  EXPECT_EQ(c->bArrondi, 1u);
  EXPECT_EQ(c->dTaille1, 1.0);
  EXPECT_EQ(c->dTaille2, 2.0);
}

// The same mode 9 is written twice: extension 3 reads it as 1, extension 4 keeps 9. Each temporary
// Lu lives until the end of its statement, so its block is still there when the getter runs.
TEST(CCommunExe, ImageDisplayModeAboveSixReadsAsOneOnlyInTheOldField) {
  def::Element e;
  e.modeImage = 9;
  e.extension = 3;
  EXPECT_EQ(Lu(e, 86).pcl->nGetModeAffichageImage(), 1u);
  e.extension = 4;
  EXPECT_EQ(Lu(e, 86).pcl->nGetModeAffichageImage(), 9u);
}

TEST(CCommunExe, FrameFieldsOfOldRecords) {
  def::Element e;
  e.extension = 0;
  e.couleurTrait = -1;
  e.cotes = 1 | 8;
  e.epaisseur = 0.3;
  struct Cas {
    uint32_t style;
    // Expected line style after conversion: 4, 8 and 10 all give 4, 11 gives 3, 12 gives 2, while
    // 5 and 0 end up as 1, like style 1 itself.
    int32_t genre;
  } cas[] = {{1, 1}, {4, 4}, {8, 4}, {10, 4}, {11, 3}, {12, 2}, {5, 1}, {0, 1}};
  for (const Cas& c : cas) {
    e.styleTrait = c.style;
    Lu lu(e, 86);
    CStyleCadreElement* s = lu.pcl->pclGetStyleCadre();
    EXPECT_EQ(s->pGetTrait1()->nStyle, c.genre) << c.style;
    // The record's colour -1 becomes 0 in the line, not 0xFFFFFFFF.
    EXPECT_EQ(s->pGetTrait1()->nCouleur, 0u);
    EXPECT_EQ(s->pGetTrait1()->bVisible, 1);  // bit 1: top
    EXPECT_EQ(s->pGetTrait7()->bVisible, 1);  // bit 8: right
    EXPECT_EQ(s->pGetTrait5()->bVisible, 0);
    EXPECT_EQ(s->pGetTrait3()->dEpaisseur, 0.3);
  }
}

TEST(CCommunExe, TheWriterAlwaysWritesExtensionFourAndNoCorners) {
  def::Element e;
  e.extension = 0;
  e.coin1 = 4;
  e.coin2 = 2;
  Lu lu(e, 86);
  CZVBuffer cl;
  ASSERT_TRUE(lu.pcl->CCommunExe::bEcritDescription(&cl));
  // name, id, rectangle, type, binding, three words, frame fields, background, text, modes,
  // two rectangles: then the corner sizes and the extension version
  cl.SeekLecture(0, 0);
  CTString s;
  cl.LitChaine(s);
  // The second argument 1 moves from the current position, 0 from the start. Strings vary in
  // length, so name, binding and text are read to get past them, while the fixed-size items
  // between them are skipped by byte count; a rectangle is four doubles, 32 bytes.
  cl.SeekLecture(8 + 32 + 2, 1);
  cl.LitChaine(s);
  cl.SeekLecture(12 + 8 + 2 + 8 + 8, 1);
  cl.LitChaine(s);
  cl.SeekLecture(4 + 64, 1);
  // Started at -1 so that the zeros expected below must come from the buffer.
  double d1 = -1, d2 = -1;
  uint32_t n = 0;
  cl.LitDouble(&d1);
  cl.LitDouble(&d2);
  cl.LitU32(&n);
  EXPECT_EQ(d1, 0.0);
  EXPECT_EQ(d2, 0.0);
  EXPECT_EQ(n, 4u);
  // and it reads back with the same corners
  cl.SeekLecture(0, 0);
  auto* pclRelu = new CBlocExe(nullptr);
  ASSERT_TRUE(pclRelu->CCommunExe::bLitDescription(&cl, 1252));
  // The old size fields were just seen to be 0, so this 2.0 comes from another part of the written
  // record.
  EXPECT_EQ(pclRelu->pclGetStyleCadre()->pGetDescripteurB1()->dTaille2, 2.0);
  pclRelu->Release();
}

TEST(CCommunExe, ACutRecordFailsAtEveryLength) {
  def::Element e;
  e.nom = u"Nom";
  e.texte = u"texte";
  CZVBuffer cl;
  def::EcritElement(cl, e, 86);
  const std::vector<uint8_t> octets(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
  // Tries each prefix from 0 bytes to one byte short of the whole record. The full length is left
  // out because it would read correctly, and no marker is added since it could stand in for the
  // missing bytes.
  for (size_t n = 0; n < octets.size(); ++n) {
    CZVBuffer c;
    if (n) c.Ecrit(octets.data(), static_cast<uint32_t>(n));
    c.SeekLecture(0, 0);
    auto* pcl = new CBlocExe(nullptr);
    EXPECT_FALSE(pcl->CCommunExe::bLitDescription(&c, 1252)) << n;
    pcl->Release();
  }
}

// Several internal types share a public number: 1, 4 and 268 give 1, 18 and 23 give 4, and 3, 9,
// 13, 22 and 32 all give 26.
TEST(CCommunExe, PublicTypeNumbers) {
  struct Cas {
    int type, public_;
  } cas[] = {{1, 1},   {4, 1},   {268, 1}, {32, 26}, {3, 26},  {14, 2},  {16, 3},  {18, 4},  {23, 4},  {24, 5},
             {19, 6},  {21, 7},  {15, 8},  {20, 9},  {17, 11}, {25, 12}, {26, 13}, {27, 14}, {28, 15}, {29, 16},
             {30, 17}, {31, 18}, {33, 19}, {34, 20}, {38, 24}, {39, 25}, {22, 26}, {13, 26}, {9, 26}};
  for (const Cas& c : cas) EXPECT_EQ(CCommunExe::nGetTypePublic(c.type), c.public_) << c.type;
}

TEST(CCommunExe, WithoutAReport) {
  auto* pcl = new CBlocExe(nullptr);
  EXPECT_EQ(pcl->nGetIndiceDansParent(), -1);
  EXPECT_EQ(pcl->pclGetVM(), nullptr);
  EXPECT_EQ(pcl->pclGetContexteRQ(), nullptr);
  EXPECT_EQ(pcl->pclGetObjetContexte(), nullptr);
  // The order is top, bottom, left, right. Pixels are millimetres at 96 per inch: 10 x 96 / 25.4 =
  // 37.795..., and 20 gives twice that.
  pcl->SetRect({0, 10, 0, 20});
  double ad[4];
  pcl->GetRectPixels(ad);
  EXPECT_EQ(ad[0], 0.0);
  EXPECT_EQ(ad[1], 37.795275590551185);
  EXPECT_EQ(ad[3], 75.59055118110237);
  pcl->Release();
}

// --- properties ----------------------------------------------------------------------------------

class ProprietesElement : public ::testing::Test {
 protected:
  void SetUp() override {
    pclEtat = new CEtatExe();
    def::Element e;
    // Top 12.5, bottom 20, left 3, right 40: the initial height is 7.5 and the width 37.
    e.rect = {12.5, 20, 3, 40};
    e.fondTransparent = 0;
    e.couleurFond = 0x00123456;
    CZVBuffer cl;
    def::EcritElement(cl, e, 86);
    cl.SeekLecture(0, 0);
    pcl = new CBlocExe(pclEtat);
    ASSERT_TRUE(pcl->CCommunExe::bLitDescription(&cl, 1252));
  }
  // Googletest also runs this when the ASSERT in SetUp fails; both pointers are already set by
  // then.
  void TearDown() override {
    pcl->Release();
    pclEtat->Release();
  }
  BOOL Set(uint32_t n, CAny& v) { return pcl->bSetPropriete(n, &v, &clErreur); }
  BOOL Get(uint32_t n, CAny& v) { return pcl->bGetPropriete(n, &v, &clErreur); }
  // A failed read is reported but does not stop the test; the helper goes on and returns what the
  // conversion gives, starting from 0.
  int32_t Entier(uint32_t n) {
    CAny v;
    EXPECT_TRUE(Get(n, v));
    int r = 0;
    v.nGetEntier(&r);
    return r;
  }
  double Reel(uint32_t n) {
    CAny v;
    EXPECT_TRUE(Get(n, v));
    double d = 0;
    v.nGetReel(&d);
    return d;
  }

  CEtatExe* pclEtat = nullptr;
  CBlocExe* pcl = nullptr;
  CXError clErreur{&gstModuleDef};
};

TEST_F(ProprietesElement, HeightAndWidthTakeEveryNumericType) {
  CAny v;
  v.SetEntier(30);
  ASSERT_TRUE(Set(3, v));
  // The top stays put and the bottom moves: 12.5 + 30 = 42.5. The width below works the same way
  // from the left side: 3 + 17 = 20.
  EXPECT_EQ(pcl->rectGet().dBas, 42.5);
  EXPECT_EQ(Reel(3), 30.0);
  EXPECT_EQ(Reel(53), 7.5);  // the initial height stays as described
  PROPVAL_SetReel(&v, 17.0);
  ASSERT_TRUE(Set(4, v));
  EXPECT_EQ(pcl->rectGet().dDroite, 20.0);
  EXPECT_FALSE(Set(53, v));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);
}

TEST_F(ProprietesElement, BackgroundColour) {
  CAny v;
  EXPECT_EQ(Entier(1), 0x00123456);
  v.SetEntier(-1);
  Set(1, v);
  EXPECT_EQ(Entier(1), -1);
  // The property reads back as the -1 that was set, while the style holds 0xFF000000, so the two
  // views of the colour differ here.
  EXPECT_EQ(pcl->pclGetStyleCadre()->pGetCouleurFond(), 0xFF000000u);
  v.SetEntier(-2);  // back to the description
  Set(1, v);
  EXPECT_EQ(Entier(1), 0x00123456);
  // 0 is a colour of its own here, distinct from the special values -1 and -2.
  v.SetEntier(0);
  Set(1, v);
  EXPECT_EQ(Entier(1), 0);
}

// State 2 hides and 0 shows; 0x4002 shows although it contains bit 2; 4 leaves the visibility as
// it was, and 6 hides. Reading gives only 0 or 2, whatever value was written.
TEST_F(ProprietesElement, StateAndVisibility) {
  struct Cas {
    int32_t etat;
    int32_t visibleAvant, visibleApres;
  } cas[] = {{2, 1, 0}, {0, 0, 1}, {0x4002, 0, 1}, {4, 0, 0}, {4, 1, 1}, {6, 1, 0}};
  for (const Cas& c : cas) {
    pcl->SetVisible(c.visibleAvant);
    CAny v;
    v.SetEntier(c.etat);
    EXPECT_TRUE(Set(14, v));
    EXPECT_EQ(pcl->bEstVisible(), c.visibleApres) << c.etat;
    EXPECT_EQ(Entier(14), c.visibleApres ? 0 : 2);
  }
  CAny v;
  v.SetEntier(0);
  Set(10, v);
  EXPECT_EQ(pcl->bEstVisible(), 0);
  PROPVAL_SetBooleen(&v, true);
  Set(10, v);
  EXPECT_EQ(Entier(10), 1);
}

TEST_F(ProprietesElement, TextAndName) {
  CAny v;
  PROPVAL_SetTexte(&v, u"image.png");
  ASSERT_TRUE(Set(2, v));
  CAny lu;
  ASSERT_TRUE(Get(2, lu));
  const WCHAR* psz = nullptr;
  lu.nGetPtrTexteW(&psz, 0);
  EXPECT_EQ(std::u16string(psz), u"image.png");
  // the name is read-only
  EXPECT_FALSE(Set(16, v));
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_PROPRIETE_INTERDITE);
}

}  // namespace

namespace {
TEST_F(ProprietesElement, NameReadsAsText) {
  // Set through the method, since writing property 16 is refused.
  pcl->SetNom(u"Corps");
  CAny v;
  ASSERT_TRUE(Get(16, v));
  EXPECT_EQ(v.nGetType(), 110);
  const WCHAR* psz = nullptr;
  v.nGetPtrTexteW(&psz, 0);
  EXPECT_EQ(std::u16string(psz), u"Corps");
}
}  // namespace

// --- 81: the frame as a language object ----------------------------------------------------------

namespace {

// The frame object a value holds, or null.
CObjetCadreEtat* CadreDe(CAny& v) {
  return dynamic_cast<CObjetCadreEtat*>(PROPVAL_pclLitObjet(&v));
}

class ProprieteCadre : public ProprietesElement {
 protected:
  void SetUp() override {
    ProprietesElement::SetUp();
    pclTypeAvant = g_pclTypeCadre;
    // Only the address matters: there is no CTypeVM behind it, so nothing may read through this
    // pointer. It merely makes the global type non-null and distinct.
    g_pclTypeCadre = reinterpret_cast<CTypeVM*>(&nTypeCadre);
  }
  void TearDown() override {
    // The global outlives the fixture, so it must not keep pointing at the fixture's own member.
    g_pclTypeCadre = pclTypeAvant;
    ProprietesElement::TearDown();
  }
  CTypeVM* pclTypeAvant = nullptr;
  int nTypeCadre = 0;
};

TEST_F(ProprieteCadre, EachReadGivesANewFrameBoundToTheElement) {
  CAny v1, v2;
  ASSERT_TRUE(Get(81, v1));
  ASSERT_TRUE(Get(81, v2));
  EXPECT_EQ(v1.nGetType(), TYPE_DINO);
  CObjetCadreEtat* p1 = CadreDe(v1);
  CObjetCadreEtat* p2 = CadreDe(v2);
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  EXPECT_NE(p1, p2);
  EXPECT_EQ(p1->pclGetStyleCadre(), pcl->pclGetStyleCadre());
  EXPECT_EQ(p2->pclGetStyleCadre(), pcl->pclGetStyleCadre());
  EXPECT_EQ(p1->nGetCompte(), 1) << "the value holds the only reference";
  // Changing one frame changes the element itself, as both frames share its style. Type 11 becomes
  // line style 3, the same conversion as for old records.
  p1->SetTypeTrait(11);
  EXPECT_EQ(pcl->pclGetStyleCadre()->pGetTrait1()->nStyle, 3);
}

TEST_F(ProprieteCadre, SettingCopiesAFrameObjectAndRefusesOtherValues) {
  // a frame read from another element, changed, then given to this one
  CBlocExe* pclAutre = new CBlocExe(pclEtat);
  CAny v;
  ASSERT_TRUE(pclAutre->bGetPropriete(81, &v, &clErreur));
  CObjetCadreEtat* pclCadre = CadreDe(v);
  // Right side only, so after the copy the top line of the receiving element must be hidden.
  pclCadre->SetCotes(8);
  pclCadre->SetEpaisseur(2.5);
  ASSERT_TRUE(Set(81, v));
  const STTraitCadre* pstDroite = pcl->pclGetStyleCadre()->pGetTrait7();
  EXPECT_EQ(pstDroite->bVisible, 1);
  EXPECT_EQ(pstDroite->dEpaisseur, 2.5);
  EXPECT_EQ(pcl->pclGetStyleCadre()->pGetTrait1()->bVisible, 0);
  // The other element goes away here, yet the checks below still find 2.5: the receiving element
  // has its own copy of the lines.
  pclAutre->Release();

  // a text, an integer and a NULL object are no frame: nothing changes
  CAny vTexte, vEntier, vNull;
  PROPVAL_SetTexte(&vTexte, u"Cadre");
  vEntier.SetEntier(3);
  // Carries the object type but no object, so checking the type alone would not be enough to
  // refuse it.
  vNull.SetType(TYPE_DINO);
  vNull.SetNull(true);
  // a language object that is no frame (a frame's line) neither
  kltest::CVMObjetsHote clVM;
  const CCtxInfo stContexte(&clVM.clAppel);
  auto* pclAvecTraits = new CObjetCadreEtat(&stContexte);
  CAny vTrait;
  // A real object of the wrong class: this one can only be refused by looking at what the object
  // is.
  PROPVAL_SetObjet(&vTrait, pclAvecTraits->pclGetTrait(0)->pclGetObjetComposante());
  for (CAny* p : {&vTexte, &vEntier, &vNull, &vTrait}) {
    EXPECT_FALSE(Set(81, *p));
    EXPECT_EQ(pstDroite->dEpaisseur, 2.5);
  }
  pclAvecTraits->CObjetComposanteBase::Release();
}

}  // namespace
