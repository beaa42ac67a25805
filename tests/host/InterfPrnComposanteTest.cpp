// The component's further operations over the process's print interface and its job: the text
// options and values reach the job, fonts given by a font record are found or made and selected,
// images are measured on the measuring output, a clickable zone is recorded.
#include <gtest/gtest.h>
#include <cairo.h>
#include <unistd.h>

#include <cstring>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/images/CKLMemoImage.h"
#include "foundation/values/CAny.h"
#include "host/component/CInterfPrnComposante.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/fonts/CFont.h"
#include "outputs/fonts/STPolice.h"
#include "outputs/printer/CPrinter.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "platform/vm/api/ICodeBarre.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/barcode/CValeurCodeBarre.h"
#include "outputs/commands/CCmd.h"
#include "print/job/PRNJob.h"
#include "tests/print/job/SortieEnregistreuse.h"
#include "tests/support/InterfPrnFixture.h"

namespace {

// Each byte of the path becomes one UTF-16 unit, so the text is the right one only while the path
// is plain ASCII.
std::u16string Texte(const std::filesystem::path& chemin) {
  const std::string s = chemin.string();
  return std::u16string(s.begin(), s.end());
}

// A font record as the report model stores it.
STPolice Police(const char16_t* pszFace, LONG nHauteur, LONG nPoids, uint32_t nExtra = 0) {
  // Init runs first because the fields set below are only part of the record. The copy of the face
  // writes no terminator and checks no length, so the name must be shorter than lfFaceName and
  // ends where Init left a zero.
  STPolice st;
  st.Init();
  std::u16string_view sFace(pszFace);
  std::copy(sFace.begin(), sFace.end(), st.m_lf.lfFaceName);
  // The sign of the height chooses its unit in the cases below: -16 is a height in pixels, 20 is a
  // size in points.
  st.m_lf.lfHeight = nHauteur;
  st.m_lf.lfWeight = nPoids;
  st.m_nCouleur = 0x00FF00;
  st.m_nExtra = nExtra;
  return st;
}

// An image value of the language that hands out a host image of a file.
class CObjetImageFichier final : public IObjetImage {
 public:
  // The file is loaded once, here. The object keeps the reference it got from the creation until
  // its destructor calls vLibere, and a creation that failed leaves a null pointer, which each
  // later use tests for.
  explicit CObjetImageFichier(const std::u16string& sNom) : m_pclImage(PRN_pclCreeImageHote(nullptr)) {
    if (m_pclImage != nullptr) m_pclImage->bCharge(0, sNom.c_str(), 0, nullptr);
  }
  ~CObjetImageFichier() {
    if (m_pclImage != nullptr) m_pclImage->vLibere();
  }
  int nGetEtendue1() const override { return 0; }
  int nGetEtendue2() const override { return 0; }
  // The caller gets a reference of its own, added before the pointer goes out, so the one held by
  // this object stays valid for its destructor.
  IImageHote* pclGetImageHote(int, int, COLORREF) override {
    if (m_pclImage != nullptr) m_pclImage->AddRef();
    return m_pclImage;
  }

 private:
  IImageHote* m_pclImage;
};

// The process's print interface with the library's printer output on its job, and the
// component's operations over it.
class InterfPrnComposante : public kltest::InterfPrnFixture {
 protected:
  // The base set-up comes first because it provides m_pclInterface, from which both the job and
  // the component are taken.
  void SetUp() override {
    InterfPrnFixture::SetUp();
    m_pclJob = m_pclInterface->pJob();
    m_pclComposante = std::make_unique<CInterfPrnComposante>(m_pclInterface);
  }
  // Puts a real printer output on the job and hands back the raw pointer, which the tests read but
  // don't delete. EXPECT is used because ASSERT can't stand in a function that returns a value.
  // The device context is checked at once since fonts and measures depend on it.
  CPrinter* AjouteImprimante() {
    auto* pclSortie = new CPrinter(u"DEF_PRN_ZV7", m_pclJob, 0);
    EXPECT_TRUE(m_pclJob->bAjouteSortie(pclSortie, TRUE, TRUE));
    EXPECT_NE(pclSortie->hGetDC(), nullptr);
    return pclSortie;
  }
  // Gives the expected text for a font id. The result is copied into a string of its own before
  // the local CTString goes out of scope.
  std::u16string Sequence(int nId) {
    CTString cl;
    return COutput::pFormateSequencePolice(cl, nId);
  }

  CPrint* m_pclJob = nullptr;
  std::unique_ptr<CInterfPrnComposante> m_pclComposante;
  CInterfPrnComposante& Composante() { return *m_pclComposante; }
};

// The rows run on one job and build on each other, so their order matters: the word expected by a
// row still holds the bits of the rows before it.
TEST_F(InterfPrnComposante, TextOptionsAndValuesReachTheJob) {
  EXPECT_EQ(m_pclJob->dwGetOptionsTexte(), 64u);
  EXPECT_EQ(m_pclJob->nGetValeurOption64(), 14);
  EXPECT_EQ(m_pclJob->nLitValeurJob(), 1000);
  struct STCas {
    const char* pszNom;
    int nBit;
    const char16_t* pszTexte;  // null: SetOptionsJob(nBit, nValeur) instead
    int nValeur;
    // The whole word after the row, not only the bits the row touches.
    DWORD dwMotAttendu;
    int nValeur64Attendue;
  };
  // The word goes 64, 66, 82, then 80 when the empty text clears bit 2, then 112, 117 and 245. The
  // value 9 given with 5 or with 192 is not stored: only flags equal to 64 alone replace the
  // value, which goes from 14 to 7 in the last row while the word stays 245.
  const STCas atab[] = {
      {"a text sets its bit", 2, u"deux", 0, 64 | 2, 14},
      {"a text of bit 16", 16, u"seize", 0, 64 | 16 | 2, 14},
      {"an empty text clears the bit", 2, u"", 0, 64 | 16, 14},
      {"a value other than a text bit changes the word only", 32, u"x", 0, 64 | 32 | 16, 14},
      {"bits are added", 1 | 4, nullptr, 9, 64 | 32 | 16 | 4 | 1, 14},
      {"bits with 64 keep the value of 64", 64 | 128, nullptr, 9, 64 | 128 | 32 | 16 | 4 | 1, 14},
      {"bits exactly 64 store the value", 64, nullptr, 7, 64 | 128 | 32 | 16 | 4 | 1, 7},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszNom);
    if (c.pszTexte != nullptr) {
      Composante().SetOptionTexte(c.nBit, c.pszTexte);
    } else {
      Composante().SetOptionsJob(DWORD(c.nBit), c.nValeur);
    }
    EXPECT_EQ(m_pclJob->dwGetOptionsTexte(), c.dwMotAttendu);
    EXPECT_EQ(m_pclJob->nGetValeurOption64(), c.nValeur64Attendue);
  }
  EXPECT_EQ(std::u16string(m_pclJob->GetOptionTexte(2).pszGetTexte()), u"") << "cleared with its bit";
  EXPECT_EQ(std::u16string(m_pclJob->GetOptionTexte(16).pszGetTexte()), u"seize");
  EXPECT_EQ(std::u16string(m_pclJob->GetOptionTexte(32).pszGetTexte()), u"") << "no text for that bit";

  // the report run reads the last page only when the calling code gave one, until the job closes
  EXPECT_EQ(m_pclInterface->nGetValeurJob(), 0);
  Composante().SetValeurJob(55);
  // The two readers differ when no value was given: the job answers 1000 and the interface 0. With
  // 55 given both answer 55, and CloseJob takes each back to its own default.
  EXPECT_EQ(m_pclJob->nLitValeurJob(), 55);
  EXPECT_EQ(m_pclInterface->nGetValeurJob(), 55);
  m_pclJob->CloseJob();
  EXPECT_EQ(m_pclJob->nLitValeurJob(), 1000);
  EXPECT_EQ(m_pclInterface->nGetValeurJob(), 0);
  // The name is set after CloseJob, so a closed job still takes and keeps a destination.
  Composante().SetNomDestination(u"archive");
  EXPECT_EQ(std::u16string(m_pclJob->GetNomDestination().pszGetTexte()), u"archive");
}

TEST_F(InterfPrnComposante, TheFolderOptionMakesItsFolder) {
  // Two levels are missing, the folder named after the process and "sous" below it, so the option
  // has to make the parents too. The process id keeps runs at the same time apart.
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("klprint_option_" + std::to_string(getpid())) / "sous";
  std::filesystem::remove_all(dossier.parent_path());
  Composante().SetOptionTexte(8, Texte(dossier).c_str());
  EXPECT_TRUE(std::filesystem::is_directory(dossier));
  EXPECT_EQ(m_pclJob->dwGetOptionsTexte() & 8u, 8u);
  EXPECT_EQ(std::u16string(m_pclJob->GetOptionTexte(8).pszGetTexte()), Texte(dossier));
  // an existing folder is kept as it is
  std::filesystem::path fichier = dossier / "garde";
  { std::FILE* p = std::fopen(fichier.c_str(), "w"); ASSERT_NE(p, nullptr); std::fclose(p); }
  // Giving the same folder a second time must not empty or remake it: the file put there just
  // before would be gone.
  Composante().SetOptionTexte(8, Texte(dossier).c_str());
  EXPECT_TRUE(std::filesystem::exists(fichier));
  std::filesystem::remove_all(dossier.parent_path());
}

TEST_F(InterfPrnComposante, AFontRecordIsFoundOrMadeThenSelected) {
  CPrinter* pclSortie = AjouteImprimante();
  const STPolice stPixels = Police(u"Arial", -16, 700, 0x100);  // 16 pixels at 96 dpi: 12 points
  // The first call finds no such font on the output, makes one and selects it. The id is then read
  // back from the job because the call itself answers only success or failure.
  ASSERT_TRUE(Composante().bSelectPoliceLogFont(&stPixels));
  const int nId = m_pclJob->nGetPoliceCourante();
  ASSERT_GT(nId, 0) << "a font made for the record";
  const CFont* pclPolice = pclSortie->pGetPolice(nId);
  ASSERT_NE(pclPolice, nullptr);
  EXPECT_EQ(std::u16string(pclPolice->m_clNom.pszGetTexte()), u"Arial");
  // 16 pixels * 72 / 96 = 12 points.
  EXPECT_EQ(pclPolice->m_nTaille, 12);
  // The weight of 700 gives POLICE_GRAS and m_nExtra is added to the style as it stands.
  EXPECT_EQ(pclPolice->m_dwStyle, DWORD(POLICE_GRAS | 0x100)) << "bold, with the record's extra style bits";
  EXPECT_EQ(pclPolice->m_nCouleur, COLORREF(0x00FF00));

  CTString clSequence;
  EXPECT_EQ(std::u16string(Composante().pFormateSequencePoliceDesc(clSequence, &stPixels)), Sequence(nId))
      << "the same record finds the same font";
  const STPolice stPoints = Police(u"Arial", 20, 400);  // a positive height is points
  Composante().pFormateSequencePoliceDesc(clSequence, &stPoints);
  // Copied out of the buffer that the call has just overwritten. Another size and weight must give
  // another font, hence another sequence, although the face is the same.
  const std::u16string sAutre(clSequence.pszGetTexte());
  EXPECT_NE(sAutre, Sequence(nId));
  EXPECT_EQ(m_pclJob->nGetPoliceCourante(), nId) << "a sequence selects nothing";

  // the usable size in character cells of the record's font
  const double dLargeur = Composante().dGetLargeurUtilePolice(&stPixels);
  EXPECT_GT(dLargeur, 0.0);
  // The component only turns the record into a font id: the size must be the very one the
  // interface gives for that id, so the two are compared as equal doubles.
  EXPECT_DOUBLE_EQ(dLargeur, m_pclInterface->dGetLargeurUtile(nId));
  EXPECT_NE(dLargeur, m_pclInterface->dGetLargeurUtile(-1)) << "cells of the font, not millimetres";
  EXPECT_DOUBLE_EQ(Composante().dGetHauteurUtilePolice(&stPixels), m_pclInterface->dGetHauteurUtile(nId));
}

TEST_F(InterfPrnComposante, WithoutAnOutputFontRecordsAndImagesAnswerTheirFailureValues) {
  auto* pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", m_pclJob);
  // Set before the output is added, so the job never meets it in a ready state and no font can be
  // made on it.
  pclSortie->m_bPret = FALSE;
  m_pclJob->bAjouteSortie(pclSortie, TRUE, TRUE);
  const STPolice st = Police(u"Arial", -16, 400);
  EXPECT_FALSE(Composante().bSelectPoliceLogFont(&st));
  EXPECT_EQ(Composante().dGetLargeurUtilePolice(&st), -1.0);
  EXPECT_EQ(Composante().dGetHauteurUtilePolice(&st), -1.0);
  // The string starts filled, so an empty answer can't be just its first state.
  CTString clSequence(u"avant");
  EXPECT_EQ(std::u16string(Composante().pFormateSequencePoliceDesc(clSequence, &st)), u"");
  CKLMemoImage* pclMemo = new CKLMemoImage;
  // This reference is given back by the Release below, after the measure, so the image lives
  // through the call.
  pclMemo->AddRef();
  pclMemo->SetNomFichier(u"/nowhere.png");
  EXPECT_EQ(Composante().fMesureImageX(pclMemo), 0.0);
  EXPECT_EQ(Composante().fMesureTexteYUnite(nullptr), 0.0);
  pclMemo->Release();
  // The refusal is seen twice: the call answers 0 and the job's command list stays empty.
  EXPECT_EQ(Composante().bAjouteZoneCliquable("z", 0, -1, 1.0, 2.0, 3.0, 4.0), 0);
  EXPECT_EQ(m_pclJob->nGetNbCommandes(), 0);
}

TEST_F(InterfPrnComposante, ImagesAreMeasuredOnTheMeasuringOutputFromTheirPixelsAndResolution) {
  // The sides differ, so a width measured in place of a height would show.
  constexpr int LARGEUR = 240, HAUTEUR = 90;
  const std::filesystem::path chemin =
      std::filesystem::temp_directory_path() / ("klprint_mesure_" + std::to_string(getpid()) + ".png");
  // Only the size of the picture counts here, so nothing is drawn on the surface.
  cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, LARGEUR, HAUTEUR);
  ASSERT_EQ(cairo_surface_write_to_png(p, chemin.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(p);
  CPrinter* pclSortie = AjouteImprimante();
  IInfoDC* pclInfo = pclSortie->pGetInfoDC();
  ASSERT_NE(pclInfo, nullptr);
  // Pixels become millimetres through the resolution of the output's own device: at 600 dots per
  // inch, 240 pixels would be 240 * 25.4 / 600 = 10.16 mm and 90 pixels 3.81 mm. Each axis uses
  // its own resolution.
  const double dLargeurMm = LARGEUR * 25.4 / pclInfo->nGetResolutionX();
  const double dHauteurMm = HAUTEUR * 25.4 / pclInfo->nGetResolutionY();
  pclInfo->vRelease();
  // A failed measure answers 0.0, so an expected width of 0 would prove nothing.
  ASSERT_GT(dLargeurMm, 0.0);

  CKLMemoImage* pclMemo = new CKLMemoImage;
  pclMemo->AddRef();
  pclMemo->SetNomFichier(Texte(chemin).c_str());
  EXPECT_NEAR(Composante().fMesureImageX(pclMemo), dLargeurMm, 1e-9);
  EXPECT_NEAR(Composante().fMesureImageY(pclMemo), dHauteurMm, 1e-9);
  pclMemo->Release();

  // The same file now comes as a value of the language. The measure goes through pclGetImageHote
  // and must give the same millimetres as the image named by its file.
  CObjetImageFichier clValeur(Texte(chemin));
  EXPECT_NEAR(Composante().fMesureTexteXUnite(&clValeur), dLargeurMm, 1e-9);
  EXPECT_NEAR(Composante().fMesureTexteYUnite(&clValeur), dHauteurMm, 1e-9);
  std::filesystem::remove(chemin);
}

TEST_F(InterfPrnComposante, AClickableZoneIsRecordedWithItsPage) {
  AjouteImprimante();
  // A first line is drawn so that page 0 is already under way when the zone comes.
  ASSERT_TRUE(m_pclInterface->bTrait(0, 0, 10.0, 10.0, 50.0, 10.0, 0.5));
  m_pclJob->WaitWorkerIdle(0);
  int nZone = -1;
  {
    // the worker deletes what it has run: it is held off until the command is read
    std::lock_guard<CVerrouRecursif> verrou(m_pclJob->GetVerrou());
    Composante().bAjouteZoneCliquable("<a href=\"x\">lien</a>", 0, -1, 10.0, 20.0, 30.0, 40.0);
    // The new command is the last one, and its index stays good because the lock is still held. It
    // is kept beyond the block to be compared with the page ranges.
    nZone = m_pclJob->nGetNbCommandes() - 1;
    const CCmd* pclZone = m_pclJob->pGetCommande(nZone);
    ASSERT_NE(pclZone, nullptr);
    ASSERT_EQ(pclZone->nGetType(), uint32_t(CMD_ZONECLIQUABLE));
    EXPECT_STREQ(pclZone->pGetParam(0)->pszGetTexteA(), "<a href=\"x\">lien</a>");
    // The four numbers are kept in the order given, 10, 20, 30, 40, unlike the rectangle of a
    // barcode, whose pairs are turned round.
    EXPECT_EQ((std::vector<double>{pclZone->dGetDouble(1), pclZone->dGetDouble(2), pclZone->dGetDouble(3),
                                   pclZone->dGetDouble(4)}),
              (std::vector<double>{10, 20, 30, 40}));
    // The last two parameters are the second and third arguments of the call, 0 and -1.
    EXPECT_EQ(pclZone->nGetEntier(5), 0);
    EXPECT_EQ(pclZone->nGetEntier(6), -1);
  }
  ASSERT_TRUE(m_pclInterface->bSautPage());
  // Something is drawn after the page break so that page 1 has a command and therefore a range to
  // ask for.
  ASSERT_TRUE(m_pclInterface->bTrait(0, 0, 10.0, 10.0, 50.0, 10.0, 0.5));
  m_pclJob->WaitWorkerIdle(0);
  int nPremier = -1, nDernier = -1;
  ASSERT_TRUE(m_pclJob->bGetPlageCommandesPage(0, &nPremier, &nDernier));
  // Both ends of a page's range belong to it.
  EXPECT_TRUE(nPremier <= nZone && nZone <= nDernier) << "the zone stays with the page it was given on";
  ASSERT_TRUE(m_pclJob->bGetPlageCommandesPage(1, &nPremier, &nDernier));
  EXPECT_GT(nPremier, nZone);
}

// The host given to the process holds the barcode object; it must not outlive the test.
class InterfPrnCodeBarre : public InterfPrnComposante {
 protected:
  // The barcode object is registered in m_clPrincipal before the process is started with that
  // host.
  void SetUp() override {
    InterfPrnComposante::SetUp();
    klvm::EnregistreCodeBarre(m_clPrincipal);
    PRN_InitialiseProcessus(&m_clPrincipal);
  }
  // The base takes down its own part first, and the objects the process holds are let go after it.
  void TearDown() override {
    InterfPrnComposante::TearDown();
    PRN_LibereObjetsProcessus();
  }
};

TEST_F(InterfPrnCodeBarre, TheHostReadsTheLanguagesBarcodeValueAndTheJobRecordsItsParameters) {
  AjouteImprimante();
  ASSERT_TRUE(m_pclInterface->bTrait(0, 0, 10.0, 10.0, 50.0, 10.0, 0.5));
  // Each value starts with the one reference of its creation, which the test keeps until the end
  // of the function.
  auto* pclBon = new klvm::CValeurCodeBarre(ICodeBarreHote::CB_CODE128, u"KL-42");
  auto* pclRefuse = new klvm::CValeurCodeBarre(ICodeBarreHote::CB_EAN13, u"not digits");
  struct STCas {
    const char* pszNom;
    IAddRefRelease* pclObjet;  // null: an integer value
    BOOL bAttendu;
    const char16_t* pszMessage;  // the warning the caller gets, null for none
  };
  const STCas atab[] = {
      {"a barcode the host accepts", pclBon, TRUE, nullptr},
      {"a value the host refuses", pclRefuse, FALSE, u"EAN-13 takes 12 digits and an optional check digit"},
      {"a value that is not a barcode", nullptr, FALSE, u"The value is not a barcode"},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszNom);
    // Made anew for each row, so any reference it takes on the barcode is given back when the row
    // ends. The count checked after the loop relies on this.
    CAny clValeur;
    if (c.pclObjet != nullptr) {
      clValeur.SetType(TYPE_DINO);
      clValeur.pclValeur()->SetValeur(c.pclObjet);
      clValeur.SetFlags(0);
    } else {
      clValeur.SetEntier(8);
    }
    // A new error object for each row, so the level and message read below come from this call
    // alone.
    _CXErrorModule9 clErreur;
    m_pclJob->WaitWorkerIdle(0);
    // the worker deletes what it has run: it is held off until the command is read
    std::lock_guard<CVerrouRecursif> verrou(m_pclJob->GetVerrou());
    // The commands so far have the indexes 0 to nAvant - 1, so a new one is found at nAvant
    // itself.
    const int nAvant = m_pclJob->nGetNbCommandes();
    EXPECT_EQ(Composante().bAjouteCodeBarreHote(clValeur, &clErreur, 10.0, 20.0, 30.0, 40.0), c.bAttendu);
    if (c.pszMessage == nullptr) {
      // Level 1 is what the error object shows when nothing was raised; a refusal raises it to 2.
      EXPECT_EQ(clErreur.nGetNiveau(), 1u);
      ASSERT_EQ(m_pclJob->nGetNbCommandes(), nAvant + 1);
      const CCmd* pclCmd = m_pclJob->pGetCommande(nAvant);
      ASSERT_NE(pclCmd, nullptr);
      ASSERT_EQ(pclCmd->nGetType(), uint32_t(CMD_CODEBARREHOTE));
      const CParamCodeBarre* pclParam = pclCmd->pGetParam(0)->pclGetCodeBarre();
      ASSERT_NE(pclParam, nullptr);
      EXPECT_EQ(pclParam->nGetTypeCodeBarre(), int(ICodeBarreHote::CB_CODE128));
      EXPECT_EQ(std::u16string(pclParam->pszGetValeur()), u"KL-42");
      // the rectangle second coordinate first, as the job keeps every rectangle
      EXPECT_EQ((std::vector<double>{pclCmd->dGetDouble(1), pclCmd->dGetDouble(2), pclCmd->dGetDouble(3),
                                     pclCmd->dGetDouble(4)}),
                (std::vector<double>{20, 10, 40, 30}));
    } else {
      EXPECT_EQ(clErreur.nGetNiveau(), 2u) << "a refusal is a warning";
      EXPECT_EQ(std::u16string(clErreur.pszGetMessage()), c.pszMessage);
      EXPECT_EQ(m_pclJob->nGetNbCommandes(), nAvant) << "nothing is recorded";
    }
  }
  EXPECT_EQ(pclBon->Release(), 0u) << "the typed values gave their references back";
  pclRefuse->Release();
}

}  // namespace
