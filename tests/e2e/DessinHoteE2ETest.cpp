// Function 67 through the loaded library, started, with its own report manager: a host drawing is
// printed into the file it was loaded from, so a drawing that cannot be printed, or whose file
// the page object cannot add to, must leave that file exactly as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/vm/api/IKLLibrary.h"
#include "platform/vm/api/CanalExecution.h"
#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "platform/vm/lib/call/CHoteAppels.h"
#include "tests/support/HoteOuvert.h"

namespace {

using klvm::STObjetVM;

std::string sLit(const std::filesystem::path& che) {
  std::ifstream f(che, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// What the host writes into a member of the value, as the language's assignment does.
template <typename T>
void Ecrit(const STMembreDesc& stMembre, void* pValeur, T x) {
  void* apArguments[] = {&x};
  stMembre.pfnEcrit(pValeur, apArguments, 0, 0);
}

TEST(DessinHoteE2E, ADrawingThatIsNotPrintedLeavesItsFileAsItWas) {
  kltest::CHoteOuvert clOuvert;
  ASSERT_EQ(clOuvert.sErreur, "");
  klvm::CHoteVM& clHote = clOuvert.clHote;
  klvm::CVMTypes& clTypes = clHote.clTypes();
  for (const char16_t* psz : {u"+:000:0:VM:Cadre", u"+:008:2:STD:Certificat", u"+:061:5:PNT:Trait", u"+:061:6:PNT:Coin"})
    clTypes.pclAjouteType(psz);
  ASSERT_EQ(clOuvert.pclBib->Execution(eEXEC_TYPESCHARGES, nullptr, 0), 1u);
  ASSERT_EQ(clOuvert.pclBib->bExternalInitLibrary(static_cast<IVMPrincipal*>(&clHote.clPrincipal())), 1);
  ASSERT_NE(clHote.clPrincipal().pclGetProxyModule(90, 21, 8, 1, u"ManagerEtatExe", 9, nullptr), nullptr)
      << "the print engine reaches the library's report manager through the host";

  // the drawing: a picture file of one page, 2000 by 1000 pixels
  const std::filesystem::path cheDessin =
      std::filesystem::temp_directory_path() / ("klprint-dessin-" + std::to_string(getpid()) + ".png");
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2000, 1000);
  ASSERT_EQ(cairo_surface_write_to_png(pSurface, cheDessin.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(pSurface);
  const std::string sSource = sLit(cheDessin);
  ASSERT_FALSE(sSource.empty());
  const std::string sNom = cheDessin.string();
  const std::u16string sNomW(sNom.begin(), sNom.end());
  {
    klvm::CHoteAppels clAppels(clOuvert.pclBib->InfoComposante, clHote.clMemoire());
    ASSERT_TRUE(clAppels.bValide()) << clAppels.sGetErreur();
    clAppels.ResoutTypes(clTypes);
    IKLLibrary* pclComposante = clAppels.pclGetComposante(9);
    ASSERT_NE(pclComposante, nullptr);
    ASSERT_TRUE(pclComposante->bInit(0, 0));
    const STTypeDesc& stType = *clAppels.pGetModule(9)->tabTypes()[0];
    klvm::CAppelVM clVM(clHote.clMemoire(), 1, {});
    clVM.SetTypes(&clTypes);
    STContextePropriete stContexte{0, 0, &clVM};
    auto* pclDessin = static_cast<IObjetComposante*>(stType.pMethodes->pfnMethode(0, &stContexte, 0));
    ASSERT_NE(pclDessin, nullptr);
    void* pValeur = pclDessin->pclGetObjet();
    const STMembreDesc& stPage = stType.pMembres[1];       // 282: the page it belongs to
    const STMembreDesc& stLargeur = stType.pMembres[9];    // 290: width
    const STMembreDesc& stHauteur = stType.pMembres[10];   // 291: height
    Ecrit(stHauteur, pValeur, 15.0);

    struct STCas {
      const char* pszCas;
      double dLargeur;
      int32_t nPage;
    };
    const STCas atab[] = {
        {"a drawing without width", 0.0, 1},
        {"a page the picture lacks", 30.0, 2},
        // the stand-in page object adds no pages to a file that is there: it refuses to open it
        {"a printable drawing into the file it came from", 30.0, 1},
    };
    for (const STCas& c : atab) {
      SCOPED_TRACE(c.pszCas);
      Ecrit(stLargeur, pValeur, c.dLargeur);
      Ecrit(stPage, pValeur, c.nPage);
      const klvm::STResultatAppel r =
          clAppels.Appelle(9, 67, 0, {sNomW, STObjetVM{pclDessin, "+:009:1:PRN:pdfSignature"}});
      ASSERT_TRUE(r.bAppele) << r.sRefus;
      ASSERT_FALSE(r.bNonDisponible());
      ASSERT_EQ(r.tabResultats.size(), 1u);
      const klvm::CValeurVM& x = r.tabResultats[0].xValeur;
      ASSERT_TRUE(std::holds_alternative<int32_t>(x) || std::holds_alternative<bool>(x));
      EXPECT_EQ(std::holds_alternative<bool>(x) ? int32_t(std::get<bool>(x)) : std::get<int32_t>(x), 0)
          << "function 67 answers 0";
      EXPECT_TRUE(sLit(cheDessin) == sSource) << "the drawing's file changed";
    }
    pclDessin->Release();
    pclComposante->Termine(0, 0);
  }
  EXPECT_TRUE(sLit(cheDessin) == sSource) << "the drawing's file changed once the component went";
  EXPECT_EQ(clOuvert.pclBib->Execution(eEXEC_FERME, nullptr, 0), 1u);
  clOuvert.pclBib->ExternalTermLibrary(nullptr);
  EXPECT_TRUE(sLit(cheDessin) == sSource) << "the drawing's file changed once the library stopped";
  std::filesystem::remove(cheDessin);
}

}  // namespace
