// The HTML export driven as a print job drives it: file naming, the options record, page units,
// the elements of a page (text, link, line, framed box, ellipse, image, field picture) with their
// page and device units, the GIF files beside the export, temporary files, abort, and the page
// as headless Chromium draws it.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vm/api/CBrosse.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/css/IConvertisseurCouleur.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "outputs/export/IInfoChampImpression.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/images/CImageExt.h"
#include "outputs/printer/CSourceImageContenu.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/page/CEcrivainHtml.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/win/WinFile.h"
#include "foundation/errors/CPrintException.h"
#include "tests/outputs/export/ExportTestSupport.h"
#include "tests/outputs/export/JobExportTest.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

// What an element said when it joined the page.
struct STVu {
  // The strings are copies, so a record can still be read after the export is destroyed. nX to
  // nHauteur are page units, 100 per inch; the members ending in Unite are device units at
  // nResolution per inch. An inch is thus 100 in nLargeur and 150 in nLargeurUnite at resolution
  // 150.
  int nType, nCategorie, nX, nY, nX2, nY2, nLargeur, nHauteur;
  int nXUnite, nYUnite, nLargeurUnite, nHauteurUnite, nResolution, nEpaisseur;
  std::u16string sTexte, sAnnexe1, sAnnexe2, sFichier;
};

// The page object of the host, watched: every element is read back as it joins a page.
class CPageEspion final : public IPageHTML {
 public:
  // The two vectors are borrowed from the test and must outlive the page object. Every page object
  // made during one test appends to the same vectors.
  CPageEspion(std::vector<STVu>& aVus, std::vector<std::string>& aOuvertures)
      : m_pclPage(new klvm::CPageHTML(std::make_unique<klvm::CEcrivainHtml>())), m_aVus(aVus), m_aOuvertures(aOuvertures) {}
  // Ends both objects: the real page through its own release call, then the wrapper itself. The
  // object must therefore come from new and must not be touched after this call.
  uint32_t vLibere() override {
    m_pclPage->vLibere();
    delete this;
    return 0;
  }
  IOptionsPageHTML* pGetOptions() override { return m_pclPage->pGetOptions(); }
  // Each opening notes what the file held just before it: its content, or "(none)".
  BOOL bOuvre(const WCHAR* psz, IOptionsPageHTML* pcl) override {
    std::string sChemin;
    WIN_bCheminPosix(psz, sChemin);
    // Noted before the call is passed on, because opening the real page may create or change the
    // file.
    m_aOuvertures.push_back(kltest::bFichierExiste(sChemin) ? kltest::sLitFichier(sChemin) : "(none)");
    return m_pclPage->bOuvre(psz, pcl);
  }
  BOOL bSetFormatPage(const void* p, void* q) override { return m_pclPage->bSetFormatPage(p, q); }
  void vSetOptionPdf(IOptionsPageHTML* pcl) override { m_pclPage->vSetOptionPdf(pcl); }
  IElementPageHTML* pCreeElement() override { return m_pclPage->pCreeElement(); }
  BOOL bAjouteElement(IElementPageHTML* e) override {
    // The values fill STVu by position, so their order must follow the order of its members. They
    // are read before the element is handed to the real page.
    m_aVus.push_back({e->nGetType(), e->nGetCategorie(), e->nGetX(), e->nGetY(), e->nGetX2(), e->nGetY2(),
                      e->nGetLargeur(), e->nGetHauteur(), e->nGetXUnite(), e->nGetYUnite(), e->nGetLargeurUnite(),
                      e->nGetHauteurUnite(), e->nGetResolution(), e->nGetEpaisseur(), e->pszGetTexte(),
                      e->pszGetTexteAnnexe1(), e->pszGetTexteAnnexe2(), e->pszGetNomFichierImage()});
    return m_pclPage->bAjouteElement(e);
  }
  BOOL bNouvellePage() override { return m_pclPage->bNouvellePage(); }
  BOOL bTermine() override { return m_pclPage->bTermine(); }
  int nGetNombrePages() override { return m_pclPage->nGetNombrePages(); }
  void vAbandonne() override { m_pclPage->vAbandonne(); }

 private:
  ~CPageEspion() = default;
  // Owned, but released through vLibere and not by the destructor.
  IPageHTML* m_pclPage;
  std::vector<STVu>& m_aVus;
  std::vector<std::string>& m_aOuvertures;
};

// A report field that becomes a picture: it paints its whole rectangle in one colour.
class CChampImage final : public IInfoChampImpression {
 public:
  explicit CChampImage(COLORREF nCouleur) : m_nCouleur(nCouleur) {}
  ~CChampImage() {
    // Gives back the references taken in SetObjetCadre and SetObjetLie; either pointer is still
    // null when its setter was not called.
    if (m_pclConversion != nullptr) m_pclConversion->vRelease();
    if (m_pclCouleur != nullptr) m_pclCouleur->vRelease();
  }
  int nGetVersion() override { return 21; }
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }  // lives on the test's stack
  int nGetTypeChamp() override { return IMAGE; }
  // Says yes when bit 0x20 is set in the caller's flags, and leaves the flags as they are.
  BOOL bADessiner(uint32_t* pdw) override { return (*pdw & 0x20) != 0; }
  // Keeps the rectangle it was given, so that a test can compare the drawing size with the size of
  // the element on the page.
  BOOL bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t) override {
    pclSurface->vRemplitRectangle(rc, CBrosse(m_nCouleur));
    m_rcDessin = rc;
    return 1;
  }
  void GetTailleContenu(int32_t an[4]) override { an[0] = an[1] = an[2] = an[3] = 0; }
  void SetObjetCadre(IConvertisseurPeintre* pcl, BOOL) override {
    // The new reference is taken before the old one is dropped, so passing the same object twice
    // cannot destroy it in between. SetObjetLie keeps the same order.
    pcl->AddRef();
    if (m_pclConversion != nullptr) m_pclConversion->vRelease();
    m_pclConversion = pcl;
  }
  void SetObjetLie(IConvertisseurCouleur* pcl) override {
    pcl->AddRef();
    if (m_pclCouleur != nullptr) m_pclCouleur->vRelease();
    m_pclCouleur = pcl;
  }
  IInfoChampImpression_Saisie* pclGetSaisie() override { return nullptr; }
  int nGetModeCadre() override { return 2; }

  RECT m_rcDessin{};
  IConvertisseurPeintre* m_pclConversion = nullptr;
  IConvertisseurCouleur* m_pclCouleur = nullptr;
  // Starts at one for the test that declares the field; reaching zero frees nothing.
  uint32_t m_nCompte = 1;

 private:
  COLORREF m_nCouleur;
};

// The centre colour has red in the high byte, the reverse of a COLORREF: a picture made with
// 0x00FFFF (yellow) reads back as 0xFFFF00.
struct STGif {
  int nLargeur = 0, nHauteur = 0;
  uint32_t nCouleurCentre = 0;  // 0xRRGGBB
};

// A GIF file read back with giflib; false when it is not one.
bool bLitGif(const std::string& sChemin, STGif& st) {
  int nErreur = 0;
  GifFileType* pGif = DGifOpenFileName(sChemin.c_str(), &nErreur);
  if (pGif == nullptr) return false;
  // The colours are looked up in the global colour map, so a file that has only a local one counts
  // as unreadable here.
  bool bOk = DGifSlurp(pGif) == GIF_OK && pGif->ImageCount >= 1 && pGif->SColorMap != nullptr;
  if (bOk) {
    st.nLargeur = pGif->SWidth;
    st.nHauteur = pGif->SHeight;
    const SavedImage& image = pGif->SavedImages[0];
    // Middle row times the width, plus the middle column: for 100 by 50 that is 25 * 100 + 50 =
    // 2550. The screen width serves as the row length, which supposes that the first image fills
    // the whole screen.
    const int nIndice = image.RasterBits[(st.nHauteur / 2) * st.nLargeur + st.nLargeur / 2];
    const GifColorType& c = pGif->SColorMap->Colors[nIndice];
    st.nCouleurCentre = (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
  }
  // Closing frees the image and its colour map, so everything wanted from them is copied into st
  // first. A failed read passes here too.
  DGifCloseFile(pGif, &nErreur);
  return bOk;
}

// A path of the library (drive, "\\" separators) as the system names it.
std::string sPosix(const WCHAR* psz) {
  std::string s;
  return WIN_bCheminPosix(psz, s) ? s : std::string();
}

// Installs the watched page as the host's page object and keeps what it saw. A test creates the
// export first, then starts the document, then a page; the records gather in m_aVus and
// m_aOuvertures over all exports of the test.
class HtmlExportTest : public kltest::CExportHoteTest<kltest::CJobExport> {
 protected:
  void SetUp() override {
    InstalleHote(IPageHTML::MODULE_HTML, [this](int nGenre, CXError*) -> void* {
      // The host hands the object on as an untyped pointer, so it is cast to the interface first;
      // the receiver must find an IPageHTML at that address. Any other kind asked for gets null.
      return nGenre == IPageHTML::GENRE ? static_cast<IPageHTML*>(new CPageEspion(m_aVus, m_aOuvertures)) : nullptr;
    });
  }

  std::u16string sCible(const std::string& sNom) const {
    const std::string s = m_clDossier.sFichier(sNom);
    // Each byte becomes one UTF-16 unit, which is right for ASCII paths only.
    return std::u16string(s.begin(), s.end());
  }

  CImageExt* pclImage(int nLargeur, int nHauteur, COLORREF nCouleur) {
    return kltest::pclImageUnie(nLargeur, nHauteur, nCouleur);
  }

  // The device rectangle of an image placed at (x, y) mm of the printable area, w by h mm.
  RECT rcDevice(double dX, double dY, double dLargeur, double dHauteur) {
    // Needs an export already created, since the margins and the scale come from its device. Each
    // edge is converted separately from its sum in mm, so the width can differ by one unit from
    // the converted width.
    COutputDC* pclSurface = m_clJob.Export().pGetOutputDC(0, 0);
    IInfoDC* pclInfo = pclSurface->pGetInfoDC();
    const double dGauche = dX + pclInfo->dGetMargeGaucheMm();
    const double dHaut = dY + pclInfo->dGetMargeHautMm();
    return RECT{pclInfo->nMmVersUnite(1, dGauche), pclInfo->nMmVersUnite(0, dHaut),
                pclInfo->nMmVersUnite(1, dGauche + dLargeur), pclInfo->nMmVersUnite(0, dHaut + dHauteur)};
  }

  // The rank goes down only on elements of the wanted type, because the type is tested first: with
  // rank 1, the first image lowers it to 0 and the second is returned. The pointer goes into
  // m_aVus, so it is good only until another element joins a page.
  const STVu* pVu(int nType, size_t nRang = 0) const {
    for (const STVu& st : m_aVus) {
      if (st.nType == nType && nRang-- == 0) return &st;
    }
    return nullptr;
  }

  std::vector<STVu> m_aVus;
  std::vector<std::string> m_aOuvertures;
  kltest::CDossierTemporaire m_clDossier;
};

// The unit conversions, checked without starting a document. 0.127 mm is exactly half a page unit
// (0.127 / 25.4 * 100 = 0.5) and gives 0, while 0.1271 mm is just over half and gives 1.
TEST_F(HtmlExportTest, PageUnitsAreHundredPerInchAndAnExactHalfRoundsDown) {
  m_clJob.CreeExport(sCible("u"));
  CHtml& clHtml = m_clJob.Export();
  EXPECT_EQ(clHtml.nMmVersUnitePage(1, 0, 0, 25.4), 100);
  EXPECT_EQ(clHtml.nMmVersUnitePage(0, 0, 0, 0.127), 0);
  EXPECT_EQ(clHtml.nMmVersUnitePage(0, 0, 0, 0.1271), 1);
  // The first argument is a resolution, and 0 stands for the page's own 100 per inch: one inch
  // gives 100 here and 150 on the next line.
  EXPECT_EQ(clHtml.nMmVersUniteX(0, 25.4), 100);
  EXPECT_EQ(clHtml.nMmVersUniteX(150, 25.4), 150);
  EXPECT_DOUBLE_EQ(clHtml.dUniteVersMmY(100), 25.4);
  // with the offset, the device's first margin comes first
  EXPECT_EQ(clHtml.nMmVersUnitePage(1, 1, 0, 10.0), int(std::lround(m_clJob.dPageX(10.0))));
}

// Characters a file name cannot hold become underscores, .htm is added when the target has no such
// extension, an .html is kept, and folders that do not exist yet are made.
TEST_F(HtmlExportTest, TheFileIsNamedFromTheTarget) {
  struct {
    const char* pszCible;
    const char* pszFichier;
  } const aCas[] = {
      {"a*b", "a_b.htm"},
      {"x?y|z", "x_y_z.htm"},
      {"rapport.html", "rapport.html"},
      {"sous/dossier/page", "sous/dossier/page.htm"},
  };
  for (const auto& cas : aCas) {
    m_clJob.CreeExport(sCible(cas.pszCible));
    ASSERT_TRUE(m_clJob.bDebutDocument());
    EXPECT_TRUE(m_clJob.bDebutDocument()) << "a second start changes nothing";
    ASSERT_TRUE(m_clJob.bDebutPage()) << cas.pszCible;
    // Export() is asked for again at each use, since every turn of the loop creates a new export.
    m_clJob.Export().bFinPage();
    EXPECT_TRUE(m_clJob.Export().bFinDocument());
    EXPECT_TRUE(kltest::bFichierExiste(m_clDossier.sFichier(cas.pszFichier))) << cas.pszCible;
    const std::string sNom = std::filesystem::path(cas.pszFichier).filename().string();
    // The tail compared below is one character longer than the name, so that the separator before
    // it is checked as well.
    const std::string sSortie = kltest::sUtf8(m_clJob.m_sFichierSortie);
    // the name given back is the file's own path: the platform's separator, as in the folder
    EXPECT_EQ(sSortie.substr(sSortie.size() - sNom.size() - 1), "/" + sNom) << sSortie;
    EXPECT_TRUE(kltest::bFichierExiste(sSortie)) << sSortie;
  }
}

TEST_F(HtmlExportTest, AnExistingTargetIsReplacedWhenCompleteButAMissingFolderThatCannotBeMadeStopsThePage) {
  // The target has no extension, so this is the file it resolves to. The stream on the next line
  // lives in its own block, which writes and closes the file before the export starts.
  const std::string sAncien = m_clDossier.sFichier("doc.htm");
  { std::ofstream(sAncien) << "old content"; }
  m_clJob.CreeExport(sCible("doc"));
  ASSERT_TRUE(m_clJob.bDebutDocument());
  ASSERT_TRUE(m_clJob.bDebutPage());
  EXPECT_EQ(kltest::sLitFichier(sAncien), "old content") << "the earlier file stays while the document is made";
  m_clJob.Export().bFinPage();
  m_clJob.Export().bFinDocument();
  EXPECT_EQ(kltest::sLitFichier(sAncien).find("old content"), std::string::npos);

  { std::ofstream(m_clDossier.sFichier("fichier")) << "x"; }
  // "fichier" was just written as a plain file, so no folder of that name can be made for the
  // export.
  m_clJob.CreeExport(sCible("fichier/doc"));
  // Starting the document still succeeds; the target is opened with the first page, and that is
  // where the exception comes from.
  ASSERT_TRUE(m_clJob.bDebutDocument());
  try {
    m_clJob.bDebutPage();
    ADD_FAILURE() << "the page started in a folder that is a file";
  } catch (const CPrintException& cl) {
    EXPECT_EQ(cl.m_clErreur.nGetIdErreur(), 90004u);
    EXPECT_NE(std::u16string(cl.m_clErreur.pszGetMessage()).find(u"fichier"), std::u16string::npos);
  }
}

TEST_F(HtmlExportTest, AKeptFileIsOpenedAsItIsAndAtOnceEvenForAReport) {
  struct {
    const char* pszCas;
    BOOL bModeEtat, bGarder;
    std::vector<std::string> aOuvertures;  // what the file held at each opening of the first page
    bool bFichier;                         // a file stands once the first page is made
  } const aCas[] = {
      // the earlier file stays until the new one is complete, kept or not
      {"a document replaces the file at its end", 0, 0, {"old content"}, true},
      {"a report opens its export later", 1, 0, {}, true},
      {"a kept file", 0, 1, {"old content"}, true},
      {"a kept file in a report", 1, 1, {"old content"}, true},
  };
  for (const auto& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    // Written again for each case, because the case before left its finished export under the same
    // name.
    const std::string sFichier = m_clDossier.sFichier("doc.htm");
    { std::ofstream(sFichier) << "old content"; }
    m_aOuvertures.clear();
    // Both switches are set before CreeExport, so the new export starts with them in place.
    m_clJob.m_bModeEtat = c.bModeEtat;
    m_clJob.m_bGarderFichier = c.bGarder;
    m_clJob.CreeExport(sCible("doc"));
    ASSERT_TRUE(m_clJob.bDebutDocument());
    ASSERT_TRUE(m_clJob.bDebutPage());
    // Comparing whole vectors checks the number of openings as well as what the file held. The
    // empty list of the plain report means that nothing was opened during its first page, and the
    // file found below is still the old one.
    EXPECT_EQ(m_aOuvertures, c.aOuvertures);
    EXPECT_EQ(kltest::bFichierExiste(sFichier), c.bFichier);
    m_clJob.Export().bFinPage();
    m_clJob.Export().bFinDocument();
  }
  m_clJob.m_bModeEtat = m_clJob.m_bGarderFichier = 0;
}

// One page with each kind of element, checked element by element, in the file, on disk and
// as Chromium draws it.
TEST_F(HtmlExportTest, APageOfEveryKindOfElement) {
  m_clJob.CreeExport(sCible("page"));
  CHtml& clHtml = m_clJob.Export();
  ASSERT_TRUE(m_clJob.bDebutDocument());
  ASSERT_TRUE(m_clJob.bDebutPage());
  m_clJob.nPolice(u"Arial", 12, POLICE_SOULIGNE | POLICE_BARRE, 0x000000);

  clHtml.vImprimeTexteRect(nullptr, u"Tom & \"Jerry\" <3", 0, 10.0, 10.0, 110.0, 20.0);
  // The link is given no rectangle: it lands at the current position, so both coordinates are set
  // just before it. The check on its nY further down relies on the 25.0.
  clHtml.dSetPositionX(10.0);
  clHtml.dSetPositionY(25.0);
  clHtml.vImprimeLien(u"the <site>", u"http://example.invalid/?a=1&b=2", 0, u"", u"");
  clHtml.vDessineLigne(0x00FF00, 1, 0, 10.0, 40.0, 110.0, 40.0, 2.0);
  STQuatreMots stBords;
  // Colours passed to the export are COLORREF values with red in the low byte, so 0x0000FF is red
  // here, while the pixels read back later are compared with 0xFF0000.
  PRN_RemplitQuatre(stBords, 0x0000FF);
  clHtml.vEmetCadreHtml(nullptr, 100, stBords, 1, 1, 15, 10.0, 50.0, 35.4, 75.4, 1.0);  // red box, 25.4 mm
  clHtml.vDessineRectangleCadre(100, 0xFF0000, 1, 1, 50.0, 50.0, 75.4, 75.4, 1.0, 0.0);  // blue ellipse
  // 150 by 75 pixels over 25.4 by 12.7 mm is one pixel per device unit at 150 per inch; on the
  // page the same area is 100 by 50 units.
  CImageExt* pclPhoto = pclImage(150, 75, 0x00FFFF);  // yellow
  pclPhoto->SetRectangleDestination(rcDevice(90.0, 50.0, 25.4, 12.7));
  clHtml.vImprimeImage(pclPhoto, 0, nullptr, nullptr, 0.0, 0.0);
  pclPhoto->Release();
  CChampImage clChamp(0xFF00FF);  // magenta
  STTexteHtml stChamp;
  stChamp.dGauche = 10.0;
  stChamp.dHaut = 85.0;
  stChamp.dDroite = 60.8;
  stChamp.dBas = 110.4;
  // The field is on the stack and is passed by address, so it must stay alive while the export may
  // still use it.
  stChamp.pclInfoChamp = &clChamp;
  // Asks for the field as a picture. Its box is 50.8 by 25.4 mm, which makes 200 by 100 page units
  // and 300 by 150 device units.
  stChamp.dwDessin = STTexteHtml::DESSIN_IMAGE;
  clHtml.vAjouteTexte(stChamp);
  EXPECT_EQ(clChamp.m_pclConversion != nullptr && clChamp.m_pclCouleur != nullptr, true)
      << "the field drawing itself gets its converters";

  // --- page and device units of each element ----------------------------------------------------
  const STVu* pTexte = pVu(ELEMENTPAGE_TEXTE);
  ASSERT_NE(pTexte, nullptr);
  EXPECT_EQ(pTexte->nX, int(std::lround(m_clJob.dPageX(10.0))));
  EXPECT_EQ(pTexte->nY, int(std::lround(m_clJob.dPageY(10.0))));
  // 100 mm is 393.7 page units; one unit of slack is left for the rounding of the edges.
  EXPECT_NEAR(pTexte->nLargeur, 100.0 * 100 / 25.4, 1.0);
  EXPECT_EQ(pTexte->nResolution, 150);
  EXPECT_EQ(pTexte->nXUnite, int(std::lround(10.0 * 150 / 25.4)));  // device units, no offset
  EXPECT_NEAR(pTexte->nLargeurUnite, 100.0 * 150 / 25.4, 1.0);
  EXPECT_EQ(pTexte->nCategorie, 3);
  const STVu* pLien = pVu(ELEMENTPAGE_LIEN);
  ASSERT_NE(pLien, nullptr);
  EXPECT_EQ(pLien->sAnnexe2, u"_blank");
  EXPECT_EQ(pLien->nY, int(std::lround(m_clJob.dPageY(25.0))));
  EXPECT_GT(pLien->nHauteur, 0);
  const STVu* pLigne = pVu(ELEMENTPAGE_LIGNE);
  ASSERT_NE(pLigne, nullptr);
  // 2 points are 2/72 inch, or 2.78 page units, rounded to 3.
  EXPECT_EQ(pLigne->nEpaisseur, 3);  // 2 points = 0.7055 mm
  EXPECT_EQ(pLigne->nCategorie, 2);
  const STVu* pBoite = pVu(ELEMENTPAGE_RECTANGLE);
  ASSERT_NE(pBoite, nullptr);
  EXPECT_EQ(pBoite->nX2 - pBoite->nX, 100);
  const STVu* pImage = pVu(ELEMENTPAGE_IMAGE, 0);
  // Ranks follow the order in which elements joined the page: the photo was printed first, the
  // field second.
  const STVu* pChamp = pVu(ELEMENTPAGE_IMAGE, 1);
  ASSERT_NE(pImage, nullptr);
  ASSERT_NE(pChamp, nullptr);
  EXPECT_EQ(pImage->nCategorie, 1);
  EXPECT_EQ(pImage->nLargeur, 100);
  EXPECT_EQ(pImage->nHauteur, 50);
  EXPECT_EQ(pChamp->nLargeur, 200);
  EXPECT_EQ(pChamp->nHauteur, 100);
  // The right edge can stand for the width because the field is expected to draw in a rectangle
  // that starts at 0.
  EXPECT_EQ(clChamp.m_rcDessin.right, pChamp->nLargeurUnite) << "drawn at the device resolution";
  ASSERT_FALSE(pImage->sFichier.empty());
  ASSERT_FALSE(pChamp->sFichier.empty());

  // --- the side files: GIF images of the element's size, temporary files gone at the end ---------
  const std::vector<std::string> asTemporaires = [&] {
    // The paths are copied while the document is still open, since the files have to be seen
    // existing now and gone after bFinDocument.
    std::vector<std::string> as;
    const CTStringArray& tab = clHtml.GetFichiersTemporaires();
    for (int i = 0; i < tab.nGetNombre(); ++i) {
      as.push_back(sPosix(tab.pGetA(i)->pszGetTexte()));
    }
    return as;
  }();
  EXPECT_EQ(asTemporaires.size(), 2u);
  for (const std::string& s : asTemporaires) EXPECT_TRUE(kltest::bFichierExiste(s)) << s;
  clHtml.bFinPage();
  ASSERT_TRUE(clHtml.bFinDocument());
  for (const std::string& s : asTemporaires) EXPECT_FALSE(kltest::bFichierExiste(s)) << s;
  for (const auto& [pVuImage, nLargeur, nHauteur, nCouleur] :
       {std::tuple{pImage, 100, 50, 0xFFFF00u}, std::tuple{pChamp, 200, 100, 0xFF00FFu}}) {
    const std::u16string& sNom = pVuImage->sFichier;
    // A search from the end limited to position 0 finds the prefix only at the very start of the
    // name.
    EXPECT_EQ(sNom.rfind(u"IMG", 0), 0u);
    EXPECT_EQ(sNom.substr(sNom.size() - 4), u".gif");
    STGif stGif;
    ASSERT_TRUE(bLitGif(m_clDossier.sFichier(kltest::sUtf8(sNom)), stGif)) << kltest::sUtf8(sNom);
    EXPECT_EQ(stGif.nLargeur, nLargeur);
    EXPECT_EQ(stGif.nHauteur, nHauteur);
    EXPECT_TRUE(kltest::bProche(stGif.nCouleurCentre, nCouleur, 8)) << std::hex << stGif.nCouleurCentre;
  }

  // --- the file: texts literally, decorations both kept --------------------------------------
  const std::string sHtml = kltest::sLitFichier(m_clDossier.sFichier("page.htm"));
  // The tags on both sides are part of the search, so the text must be the whole content of its
  // element, with &, the quotes and < escaped.
  EXPECT_NE(sHtml.find(">Tom &amp; &quot;Jerry&quot; &lt;3</div>"), std::string::npos) << sHtml;
  EXPECT_NE(sHtml.find("href=\"http://example.invalid/?a=1&amp;b=2\" target=\"_blank\""), std::string::npos);
  EXPECT_NE(sHtml.find(">the &lt;site&gt;</a>"), std::string::npos);
  EXPECT_NE(sHtml.find("text-decoration:underline line-through"), std::string::npos);

  // --- as the browser draws it: within one pixel of the page units ---------------------------
  m_clJob.DetruitExport();
  EXPECT_TRUE(kltest::bFichierExiste(m_clDossier.sFichier(kltest::sUtf8(pImage->sFichier)))) << "kept: the job went well";
  // Skipping leaves the test at once; the checks made above keep their results.
  if (kltest::sChromium().empty()) GTEST_SKIP() << "chromium is not installed";
  // The capture must be large enough for the lowest zone: 110.4 mm is about 435 units, plus the
  // page offset.
  cairo_surface_t* pCapture = kltest::pCaptureChromium(m_clDossier.sFichier("page.htm"), 600, 500);
  ASSERT_NE(pCapture, nullptr);
  struct STZone {
    const char* pszNom;
    double dX1, dY1, dX2, dY2;  // mm of the printable area
    uint32_t nCouleur;
  } const aZones[] = {
      {"framed box", 10.0, 50.0, 35.4, 75.4, 0xFF0000},
      {"image", 90.0, 50.0, 115.4, 62.7, 0xFFFF00},
      {"field picture", 10.0, 85.0, 60.8, 110.4, 0xFF00FF},
  };
  for (const STZone& z : aZones) {
    // The edges are rounded as the page units are. With x1 = 40 and x2 = 140, columns 41 and 138
    // must have the colour and 38 and 141 must not; the columns right at the edges are not
    // sampled, which gives the browser its one pixel of freedom.
    const int x1 = int(std::lround(m_clJob.dPageX(z.dX1))), y1 = int(std::lround(m_clJob.dPageY(z.dY1)));
    const int x2 = int(std::lround(m_clJob.dPageX(z.dX2))), y2 = int(std::lround(m_clJob.dPageY(z.dY2)));
    // inside at one pixel from each edge, outside at one pixel beyond it
    for (const auto& [x, y, bDedans] : {std::tuple{x1 + 1, (y1 + y2) / 2, true}, std::tuple{x2 - 2, (y1 + y2) / 2, true},
                                        std::tuple{(x1 + x2) / 2, y1 + 1, true}, std::tuple{(x1 + x2) / 2, y2 - 2, true},
                                        std::tuple{x1 - 2, (y1 + y2) / 2, false}, std::tuple{x2 + 1, (y1 + y2) / 2, false},
                                        std::tuple{(x1 + x2) / 2, y1 - 2, false}, std::tuple{(x1 + x2) / 2, y2 + 1, false}}) {
      const uint32_t n = kltest::nPixel(pCapture, x, y);
      EXPECT_EQ(kltest::bProche(n, z.nCouleur), bDedans) << z.pszNom << " at (" << x << ", " << y << "): " << std::hex << n;
    }
  }
  // the ellipse: blue at its centre, white in its corners
  const int xe = int(std::lround(m_clJob.dPageX(62.7))), ye = int(std::lround(m_clJob.dPageY(62.7)));
  // 62.7 is the middle of 50.0 and 75.4. The corner sample lies 4 units inside a box of 100, so
  // about 46 from the centre both ways, some 65 in all and well outside the radius of 50.
  EXPECT_TRUE(kltest::bProche(kltest::nPixel(pCapture, xe, ye), 0x0000FF));
  EXPECT_TRUE(kltest::bProche(kltest::nPixel(pCapture, int(m_clJob.dPageX(50.0)) + 4, int(m_clJob.dPageY(50.0)) + 4), 0xFFFFFF));
  // the green line, 3 units thick
  const int yl = int(std::lround(m_clJob.dPageY(40.0)));
  EXPECT_TRUE(kltest::bProche(kltest::nPixel(pCapture, int(m_clJob.dPageX(60.0)), yl), 0x00FF00));
  EXPECT_TRUE(kltest::bProche(kltest::nPixel(pCapture, int(m_clJob.dPageX(60.0)), yl - 4), 0xFFFFFF));
  cairo_surface_destroy(pCapture);
}

// One page is finished and a second is open when the job is given up, so images of both pages must
// go, along with the export file.
TEST_F(HtmlExportTest, AnAbortedJobTakesItsImagesAndItsFileAway) {
  m_clJob.CreeExport(sCible("abandon"));
  CHtml& clHtml = m_clJob.Export();
  ASSERT_TRUE(m_clJob.bDebutDocument());
  ASSERT_TRUE(m_clJob.bDebutPage());
  CImageExt* pclPhoto = pclImage(20, 20, 0x808080);
  pclPhoto->SetRectangleDestination(rcDevice(0.0, 0.0, 10.0, 10.0));
  clHtml.vImprimeImage(pclPhoto, 0, nullptr, nullptr, 0.0, 0.0);
  clHtml.bFinPage();
  ASSERT_TRUE(m_clJob.bDebutPage());
  // The same picture printed again gets a file of its own, hence the two names expected below.
  clHtml.vImprimeImage(pclPhoto, 0, nullptr, nullptr, 0.0, 0.0);
  pclPhoto->Release();
  ASSERT_EQ(clHtml.GetFichiersImages().nGetNombre(), 2);
  // The names are copied because the list belongs to the export, which is destroyed before the
  // files are looked for.
  std::vector<std::string> asImages;
  for (int i = 0; i < clHtml.GetFichiersImages().nGetNombre(); ++i) {
    asImages.push_back(sPosix(clHtml.GetFichiersImages().pGetA(i)->pszGetTexte()));
    EXPECT_TRUE(kltest::bFichierExiste(asImages.back()));
  }
  EXPECT_TRUE(clHtml.bAbandonneDocument());
  EXPECT_TRUE(m_clJob.m_bAnnule);
  m_clJob.DetruitExport();
  for (const std::string& s : asImages) EXPECT_FALSE(kltest::bFichierExiste(s)) << s;
  EXPECT_FALSE(kltest::bFichierExiste(m_clDossier.sFichier("abandon.htm"))) << "two pages begun: given up";
}

TEST_F(HtmlExportTest, TheReportBackgroundComesOncePerPageBeforeTheElements) {
  m_clJob.m_bModeEtat = 1;
  m_clJob.m_pclFonds = std::make_unique<CImageFondEtat>();
  for (int nPage : {0, 1}) {
    CImageExt* pcl = pclImage(30, 40, 0xC0C0C0);
    m_clJob.m_pclFonds->bAjouteImage(nPage, pcl, 1);
    // Drops the test's own reference; from here on the picture is held for the background alone.
    pcl->Release();
  }
  m_clJob.CreeExport(sCible("fond"));
  CHtml& clHtml = m_clJob.Export();
  ASSERT_TRUE(m_clJob.bDebutDocument());
  ASSERT_TRUE(m_clJob.bDebutPage());
  ASSERT_TRUE(clHtml.bInitialiseExport());  // a report opens its export after its first page
  m_clJob.nPolice(u"Arial", 10);
  for (int nPage = 0; nPage < 2; ++nPage) {
    // The first page was begun before the export was opened, so only the second one is started
    // inside the loop.
    if (nPage == 1) {
      ASSERT_TRUE(m_clJob.bDebutPage());
    }
    clHtml.vImprimeTexteRect(nullptr, u"one", 0, 0.0, 0.0, 20.0, 5.0);
    clHtml.vImprimeTexteRect(nullptr, u"two", 0, 0.0, 10.0, 20.0, 15.0);
    clHtml.bFinPage();
  }
  clHtml.bFinDocument();
  // Two pages of three elements, a background and two texts: the backgrounds are at 0 and 3, the
  // texts at 1, 2, 4 and 5.
  ASSERT_EQ(m_aVus.size(), 6u);
  for (size_t i : {0u, 3u}) {
    EXPECT_EQ(m_aVus[i].nType, ELEMENTPAGE_IMAGE) << i;
    // The background starts at the edge of the paper, without the margin offset that the other
    // elements get. Its width is 210 / 25.4 * 100 = 826.8, rounded to 827.
    EXPECT_EQ(m_aVus[i].nX, 0);
    EXPECT_EQ(m_aVus[i].nLargeur, 827);  // A4 at 100 per inch: 210 mm
  }
  for (size_t i : {1u, 2u, 4u, 5u}) EXPECT_EQ(m_aVus[i].nType, ELEMENTPAGE_TEXTE) << i;
}

// The image of a rich-content box, as the text parsers hand it over.
class CSourceImageEssai final : public CSourceImageContenu {
 public:
  // The image is borrowed without a reference of its own, so it must outlive every call to this
  // source.
  explicit CSourceImageEssai(IImageHote* pclImage) : m_pclImage(pclImage) {}
  IImageHote* pclGetImage() const override {
    // The caller receives a reference that it has to release.
    m_pclImage->AddRef();
    return m_pclImage;
  }
  RECT GetRectangle() const override { return RECT{0, 0, m_pclImage->nGetLargeur(), m_pclImage->nGetHauteur()}; }

 private:
  IImageHote* m_pclImage;
};

TEST_F(HtmlExportTest, AnImageOfARichContentBoxIsWrittenBesideTheExport) {
  m_clJob.CreeExport(sCible("contenu"));
  CHtml& clHtml = m_clJob.Export();
  ASSERT_TRUE(m_clJob.bDebutDocument());
  ASSERT_TRUE(m_clJob.bDebutPage());
  CImageExt* pclPhoto = pclImage(30, 30, 0x0000FF);
  const CSourceImageEssai clSource(pclPhoto->pGetImage());
  // From 150 to 100 per inch: left 150 gives 100, top 300 gives 200, width 150 gives 100. No
  // margin is added to this rectangle, unlike positions given in mm.
  clHtml.vDessineImageContenu(&clSource, RECT{150, 300, 300, 450}, nullptr);  // device units: 1 inch square
  // Released only after the drawing, since clSource holds a bare pointer to the image; the source
  // is not asked again afterwards.
  pclPhoto->Release();
  const STVu* pImage = pVu(ELEMENTPAGE_IMAGE);
  ASSERT_NE(pImage, nullptr);
  EXPECT_EQ(pImage->nX, 100);
  EXPECT_EQ(pImage->nY, 200);
  EXPECT_EQ(pImage->nLargeur, 100);
  clHtml.bFinPage();
  ASSERT_TRUE(clHtml.bFinDocument());
  STGif stGif;
  ASSERT_TRUE(bLitGif(m_clDossier.sFichier(kltest::sUtf8(pImage->sFichier)), stGif));
  // The picture was 30 pixels wide; the file takes the size of the element on the page instead.
  EXPECT_EQ(stGif.nLargeur, 100);
  EXPECT_TRUE(kltest::bProche(stGif.nCouleurCentre, 0xFF0000, 8)) << std::hex << stGif.nCouleurCentre;
}

// With no host object to supply a page, the document and the page both refuse to start, the
// drawing calls must still return quietly, ending the document reports success, and the folder
// stays empty.
TEST_F(HtmlExportTest, WithoutAPageObjectNothingIsMade) {
  // Cleared before CreeExport, so that the export never gets a page object.
  m_clJob.m_pclPrincipal = nullptr;
  m_clJob.CreeExport(sCible("rien"));
  EXPECT_FALSE(m_clJob.bDebutDocument());
  EXPECT_FALSE(m_clJob.bDebutPage());
  m_clJob.Export().vDessineLigne(0, 1, 0, 0.0, 0.0, 10.0, 10.0, 1.0);
  m_clJob.Export().vAjouteElementStyle(u"p{}");
  EXPECT_TRUE(m_clJob.Export().bFinDocument());
  EXPECT_EQ(kltest::sListeDossier(m_clDossier.s()), "");
}

}  // namespace
