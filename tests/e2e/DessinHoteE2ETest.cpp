// Function 67 through the loaded library, started, with its own report manager: a host drawing is
// printed into the PDF file it was loaded from, over the drawing's page, and the file's own pages
// stay as they were. A drawing that cannot be printed, or whose file cannot take it, must leave
// that file exactly as it was, and 67 answers 0.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>
#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/vm/api/CanalExecution.h"
#include "platform/vm/api/IKLLibrary.h"
#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "foundation/errors/CXError.h"
#include "platform/vm/lib/call/CHoteAppels.h"
#include "tests/support/HoteOuvert.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/Commande.h"
#include "tests/support/LitFichier.h"

namespace {

namespace fs = std::filesystem;
using klvm::STObjetVM;


std::string sTextePage(const fs::path& che, int nPage) {
  const std::string n = std::to_string(nPage);
  return kltest::sExecute("pdftotext -f " + n + " -l " + n + " '" + che.string() + "' -");
}

// The content of each page of a PDF file as qpdf reads it (its streams, decoded, one after the
// other).
std::vector<std::string> aContenus(const fs::path& che) {
  std::vector<std::string> a;
  qpdf_data p = qpdf_init();
  qpdf_silence_errors(p);
  if ((qpdf_read(p, che.c_str(), nullptr) & QPDF_ERRORS) == 0) {
    for (int i = 0; i < qpdf_get_num_pages(p); ++i) {
      unsigned char* pContenu = nullptr;
      size_t n = 0;
      qpdf_oh_get_page_content_data(p, qpdf_get_page_n(p, size_t(i)), &pContenu, &n);
      a.emplace_back(reinterpret_cast<const char*>(pContenu), n);
      std::free(pContenu);
    }
  }
  qpdf_cleanup(&p);
  return a;
}

// A PDF of pages of one size (A4 unless given, in points) with one line of text each, in a
// standard font: written without its cross-reference table, which qpdf makes when it writes the
// file out.
void EcritPdf(const fs::path& che, const std::vector<std::string>& aTextes, double dLargeur = 595.276,
              double dHauteur = 841.89) {
  const std::string sBoite = "[0 0 " + std::to_string(dLargeur) + " " + std::to_string(dHauteur) + "]";
  const size_t n = aTextes.size();
  std::string s = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [";
  for (size_t i = 0; i < n; ++i) s += std::to_string(4 + 2 * i) + " 0 R ";
  s += "] /Count " + std::to_string(n) + " >> endobj\n";
  s += "3 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n";
  for (size_t i = 0; i < n; ++i) {
    const std::string sFlux = "BT /F1 14 Tf 72 600 Td (" + aTextes[i] + ") Tj ET";
    s += std::to_string(4 + 2 * i) + " 0 obj << /Type /Page /Parent 2 0 R /MediaBox " + sBoite + " " +
         "/Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(5 + 2 * i) + " 0 R >> endobj\n";
    s += std::to_string(5 + 2 * i) + " 0 obj << /Length " + std::to_string(sFlux.size()) + " >> stream\n" + sFlux +
         "\nendstream endobj\n";
  }
  s += "trailer << /Root 1 0 R /Size " + std::to_string(4 + 2 * n) + " >>\n%%EOF\n";
  const fs::path cheBrut = che.string() + ".brut";
  std::ofstream(cheBrut, std::ios::binary) << s;
  kltest::sExecute("qpdf '" + cheBrut.string() + "' '" + che.string() + "'");
  fs::remove(cheBrut);
}

// What the host writes into a member of the value, as the language's assignment does.
template <typename T>
void Ecrit(const STMembreDesc& stMembre, void* pValeur, T x) {
  void* apArguments[] = {&x};
  stMembre.pfnEcrit(pValeur, apArguments, 0, 0);
}

struct STCas {
  const char* pszCas;
  double dLargeur;
  int32_t nPage;
  double dX = 20.0;  // the place on the page, in millimetres
  double dY = 30.0;
};

// The library started with its report manager, one print component and a drawing value; each
// call prints the drawing of the case into the file and answers function 67's result and the
// component's error id.
class CSessionDessin {
 public:
  CSessionDessin() {
    if (!m_clOuvert.sErreur.empty()) return;
    klvm::CHoteVM& clHote = m_clOuvert.clHote;
    klvm::CVMTypes& clTypes = clHote.clTypes();
    for (const char16_t* psz : {u"+:000:0:VM:Cadre", u"+:008:2:STD:Certificat", u"+:061:5:PNT:Trait", u"+:061:6:PNT:Coin"})
      clTypes.pclAjouteType(psz);
    if (m_clOuvert.pclBib->Execution(eEXEC_TYPESCHARGES, nullptr, 0) != 1) return;
    if (m_clOuvert.pclBib->bExternalInitLibrary(static_cast<IVMPrincipal*>(&clHote.clPrincipal())) != 1) return;
    // the print engine reaches the library's report manager through the host
    if (clHote.clPrincipal().pclGetProxyModule(90, 21, 8, 1, u"ManagerEtatExe", 9, nullptr) == nullptr) return;
    m_pAppels = std::make_unique<klvm::CHoteAppels>(m_clOuvert.pclBib->InfoComposante, clHote.clMemoire());
    if (!m_pAppels->bValide()) return;
    m_pAppels->ResoutTypes(clTypes);
    m_pclComposante = m_pAppels->pclGetComposante(9);
    if (m_pclComposante == nullptr || !m_pclComposante->bInit(0, 0)) return;
    m_pVM = std::make_unique<klvm::CAppelVM>(clHote.clMemoire(), 1, std::span<const char* const>{});
    m_pVM->SetTypes(&clTypes);
    const STTypeDesc& stType = *m_pAppels->pGetModule(9)->tabTypes()[0];
    STContextePropriete stContexte{0, 0, m_pVM.get()};
    m_pclDessin = static_cast<IObjetComposante*>(stType.pMethodes->pfnMethode(0, &stContexte, 0));
    if (m_pclDessin == nullptr) return;
    m_pMembres = stType.pMembres;
    void* pValeur = m_pclDessin->pclGetObjet();
    Ecrit(m_pMembres[2], pValeur, static_cast<const WCHAR*>(u"Approved"));  // 283: the text
    Ecrit(m_pMembres[10], pValeur, 15.0);  // 291: height
    m_bPret = true;
  }
  ~CSessionDessin() {
    if (m_pclDessin != nullptr) m_pclDessin->Release();
    if (m_pclComposante != nullptr) m_pclComposante->Termine(0, 0);
    m_pAppels.reset();
    if (m_bPret) m_clOuvert.pclBib->Execution(eEXEC_FERME, nullptr, 0);
    if (m_clOuvert.sErreur.empty()) m_clOuvert.pclBib->ExternalTermLibrary(nullptr);
  }
  bool bPret() const { return m_bPret; }
  const std::string& sErreur() const { return m_clOuvert.sErreur; }

  // function 67's result, or -1 when it could not be called
  int nImprime(const fs::path& cheDessin, const STCas& c) {
    void* pValeur = m_pclDessin->pclGetObjet();
    Ecrit(m_pMembres[7], pValeur, c.dX);        // 288, 289: the place on the page
    Ecrit(m_pMembres[8], pValeur, c.dY);
    Ecrit(m_pMembres[9], pValeur, c.dLargeur);  // 290: width
    Ecrit(m_pMembres[1], pValeur, c.nPage);     // 282: the page it belongs to
    const std::string sNom = cheDessin.string();
    m_pclComposante->pclGetErreur()->Reinitialise();
    const klvm::STResultatAppel r =
        m_pAppels->Appelle(9, 67, 0, {std::u16string(sNom.begin(), sNom.end()), STObjetVM{m_pclDessin, "+:009:1:PRN:pdfSignature"}});
    const WCHAR* pszMessage = m_pclComposante->pclGetErreur()->pszGetMessage();
    m_bErreur = pszMessage != nullptr && *pszMessage != 0;
    if (!r.bAppele || r.bNonDisponible() || r.tabResultats.size() != 1) return -1;
    const klvm::CValeurVM& x = r.tabResultats[0].xValeur;
    if (const bool* pb = std::get_if<bool>(&x)) return *pb ? 1 : 0;
    if (const int32_t* pn = std::get_if<int32_t>(&x)) return *pn;
    return -1;
  }
  // the call left an error with its message in the component
  bool bErreur() const { return m_bErreur; }

 private:
  kltest::CHoteOuvert m_clOuvert;
  std::unique_ptr<klvm::CHoteAppels> m_pAppels;
  IKLLibrary* m_pclComposante = nullptr;
  std::unique_ptr<klvm::CAppelVM> m_pVM;
  IObjetComposante* m_pclDessin = nullptr;
  const STMembreDesc* m_pMembres = nullptr;
  bool m_bErreur = false;
  bool m_bPret = false;
};

class DessinHoteE2E : public kltest::DossierEssaiTest {
 protected:
  DessinHoteE2E() : DossierEssaiTest("klprint-dessin-") {}
};

TEST_F(DessinHoteE2E, ADrawingPrintsOverItsPageAndKeepsTheFilesPages) {
  const fs::path chePdf = m_cheDossier / "contrat.pdf";
  EcritPdf(chePdf, {"Contract first page", "Contract second page", "Contract third page"});
  const std::vector<std::string> aAvant = aContenus(chePdf);
  ASSERT_EQ(aAvant.size(), 3u);
  const std::string sTroisieme = sTextePage(chePdf, 3);
  {
    CSessionDessin cl;
    ASSERT_TRUE(cl.bPret()) << cl.sErreur();
    EXPECT_EQ(cl.nImprime(chePdf, {"the second page", 30.0, 2}), 1) << "function 67";
  }
  int nCode = -1;
  const std::string sCheck = kltest::sExecute("qpdf --check '" + chePdf.string() + "'", &nCode);
  EXPECT_EQ(nCode, 0) << sCheck;
  const std::vector<std::string> aApres = aContenus(chePdf);
  ASSERT_EQ(aApres.size(), 3u) << "the drawing goes over its page: no page is added";
  for (size_t i = 0; i < aAvant.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_NE(aApres[i].find(aAvant[i]), std::string::npos) << "the page's own content is kept as it was";
  }
  EXPECT_EQ(aApres[0], aAvant[0]);
  EXPECT_EQ(aApres[2], aAvant[2]);
  const std::string sPage2 = sTextePage(chePdf, 2);
  EXPECT_NE(sPage2.find("Contract second page"), std::string::npos) << sPage2;
  EXPECT_NE(sPage2.find("Approved"), std::string::npos) << sPage2;
  EXPECT_EQ(sTextePage(chePdf, 1).find("Approved"), std::string::npos);
  EXPECT_EQ(sTextePage(chePdf, 3), sTroisieme);
}

// How much of a part of a page (millimetres from its top left corner) is not white, as a viewer
// shows the page: 0.0 to 1.0.
double dEncre(const fs::path& chePdf, int nPage, double dGauche, double dHaut, double dDroite, double dBas) {
  constexpr double DPI = 36.0;
  const fs::path cheImage = chePdf.string() + "-rendu";
  const std::string n = std::to_string(nPage);
  kltest::sExecute("pdftoppm -r " + std::to_string(int(DPI)) + " -f " + n + " -l " + n + " -singlefile -png '" + chePdf.string() +
        "' '" + cheImage.string() + "'");
  cairo_surface_t* p = cairo_image_surface_create_from_png((cheImage.string() + ".png").c_str());
  fs::remove(cheImage.string() + ".png");
  if (cairo_surface_status(p) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(p);
    return -1.0;
  }
  auto nPixel = [&](double dMm, int nMax) { return std::clamp(int(dMm * DPI / 25.4), 0, nMax); };
  const int nL = cairo_image_surface_get_width(p), nH = cairo_image_surface_get_height(p);
  const int x0 = nPixel(dGauche, nL), x1 = nPixel(dDroite, nL), y0 = nPixel(dHaut, nH), y1 = nPixel(dBas, nH);
  const unsigned char* pDonnees = cairo_image_surface_get_data(p);
  const int nPas = cairo_image_surface_get_stride(p);
  int nEncre = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if ((reinterpret_cast<const uint32_t*>(pDonnees + y * nPas)[x] & 0xFFFFFF) != 0xFFFFFF) ++nEncre;
  cairo_surface_destroy(p);
  const int nTotal = (x1 - x0) * (y1 - y0);
  return nTotal > 0 ? double(nEncre) / nTotal : -1.0;
}

// The drawing's page has the drawing's size, whatever the paper: a drawing placed where an A4
// page has ended still shows on its own page.
TEST_F(DessinHoteE2E, ADrawingPrintsOnAPageOfItsOwnSize) {
  struct STCasPage {
    STCas stCas;
    double dLargeurPoints, dHauteurPoints;
  };
  const STCasPage atab[] = {
      {{"an A3 page, low down", 30.0, 1, 20.0, 380.0}, 841.89, 1190.55},
      {{"a wide page, far right", 30.0, 1, 320.0, 20.0}, 1190.55, 425.2},
  };
  CSessionDessin cl;
  ASSERT_TRUE(cl.bPret()) << cl.sErreur();
  for (const STCasPage& c : atab) {
    SCOPED_TRACE(c.stCas.pszCas);
    const fs::path chePdf = m_cheDossier / "plan.pdf";
    EcritPdf(chePdf, {"Plan"}, c.dLargeurPoints, c.dHauteurPoints);
    EXPECT_EQ(cl.nImprime(chePdf, c.stCas), 1) << "function 67";
    EXPECT_FALSE(cl.bErreur());
    EXPECT_EQ(aContenus(chePdf).size(), 1u) << "the drawing stays on its page";
    const double x = c.stCas.dX, y = c.stCas.dY;
    EXPECT_GT(dEncre(chePdf, 1, x, y, x + c.stCas.dLargeur, y + 15.0), 0.02) << "the drawing shows where it was placed";
    EXPECT_EQ(dEncre(chePdf, 1, x, y + 20.0, x + c.stCas.dLargeur, y + 35.0), 0.0) << "and nowhere below it";
    fs::remove(chePdf);
  }
}

TEST_F(DessinHoteE2E, ADrawingThatIsNotPrintedLeavesItsFileAsItWas) {
  const fs::path chePdf = m_cheDossier / "contrat.pdf";
  EcritPdf(chePdf, {"Contract first page"});
  // a picture file of one page: the painter loads it, but a PDF cannot be laid over it
  const fs::path chePng = m_cheDossier / "dessin.png";
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2000, 1000);
  ASSERT_EQ(cairo_surface_write_to_png(pSurface, chePng.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(pSurface);
  // a PDF whose cross-reference table points nowhere: it can be measured, but a rewriting of it
  // would be a repair
  const fs::path cheAbime = m_cheDossier / "abime.pdf";
  {
    std::string s = kltest::sLitFichier(chePdf);
    const size_t n = s.rfind("startxref");
    ASSERT_NE(n, std::string::npos);
    s = s.substr(0, n) + "startxref\n99999\n%%EOF\n";
    std::ofstream(cheAbime, std::ios::binary) << s;
  }
  struct STCasFichier {
    STCas stCas;
    fs::path cheFichier;
  };
  const STCasFichier atab[] = {
      {{"a drawing without width", 0.0, 1}, chePdf},
      {{"a page the drawing lacks", 30.0, 2}, chePdf},
      {{"a picture file", 30.0, 1}, chePng},
      {{"a damaged PDF", 30.0, 1}, cheAbime},
  };
  CSessionDessin cl;
  ASSERT_TRUE(cl.bPret()) << cl.sErreur();
  for (const STCasFichier& c : atab) {
    SCOPED_TRACE(c.stCas.pszCas);
    const std::string sAvant = kltest::sLitFichier(c.cheFichier);
    ASSERT_FALSE(sAvant.empty());
    EXPECT_EQ(cl.nImprime(c.cheFichier, c.stCas), 0) << "function 67 answers 0";
    EXPECT_TRUE(cl.bErreur()) << "with the reason";
    EXPECT_TRUE(kltest::sLitFichier(c.cheFichier) == sAvant) << "the drawing's file changed";
  }
  std::vector<std::string> aFichiers;
  for (const auto& e : fs::directory_iterator(m_cheDossier)) aFichiers.push_back(e.path().filename().string());
  std::sort(aFichiers.begin(), aFichiers.end());
  EXPECT_EQ(aFichiers, (std::vector<std::string>{"abime.pdf", "contrat.pdf", "dessin.png"})) << "no file is left beside them";
}

// A file system with no room for the new file: the end fails and the drawing's file stays.
TEST_F(DessinHoteE2E, AFileThatCannotBeWrittenLeavesTheDrawingAsItWas) {
  const fs::path chePdf = m_cheDossier / "contrat.pdf";
  EcritPdf(chePdf, {"Contract first page"});
  const std::string sAvant = kltest::sLitFichier(chePdf);
  const pid_t nPid = fork();
  ASSERT_GE(nPid, 0);
  if (nPid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit st{};
    getrlimit(RLIMIT_FSIZE, &st);
    st.rlim_cur = 2048;
    if (setrlimit(RLIMIT_FSIZE, &st) != 0) _exit(2);
    int nCode = 3;
    {
      // the session ends before the child does, so the library's worker is joined first
      CSessionDessin cl;
      if (cl.bPret()) {
        const int n = cl.nImprime(chePdf, {"no room", 30.0, 1});
        nCode = n == 0 && cl.bErreur() ? 0 : 10 + n;
      }
    }
    _exit(nCode);
  }
  int nStatut = 0;
  ASSERT_EQ(waitpid(nPid, &nStatut, 0), nPid);
  ASSERT_TRUE(WIFEXITED(nStatut));
  EXPECT_EQ(WEXITSTATUS(nStatut), 0) << "function 67 answers 0 with an error";
  EXPECT_TRUE(kltest::sLitFichier(chePdf) == sAvant) << "the drawing's file changed";
  EXPECT_EQ(std::distance(fs::directory_iterator(m_cheDossier), fs::directory_iterator{}), 1) << "a temporary file is left";
}

}  // namespace
