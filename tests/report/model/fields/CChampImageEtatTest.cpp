// The image field: its picture (background, named image file, image value), the image interface
// it shows the host program, its drawing export to PNG files, and its properties.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/files/FICHIER.h"
#include "foundation/host/HostServices.h"
#include "foundation/host/PNT.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IImageKL.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IPeintreHote.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampImageEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/CSurfaceHoteVide.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PrincipalInstalle.h"

namespace {

constexpr uint32_t ROUGE = 0x000000FF, VERT = 0x0000FF00, BLEU = 0x00FF0000;
// What Pixel answers for a pixel nothing was drawn on.
constexpr uint32_t TRANSPARENT = 0xFF000000;

// Widens byte by byte, which is right only for ASCII, as the paths and numbers passed here are.
std::u16string Utf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The colour (0x00BBGGRR) of a pixel of a picture held by cairo; TRANSPARENT for a pixel of a
// picture with an alpha channel that is fully transparent.
uint32_t Pixel(cairo_surface_t* p, int x, int y) {
  // Cairo may still hold pending drawing, so the surface is flushed before its memory is read
  // directly.
  cairo_surface_flush(p);
  const auto* pLigne = cairo_image_surface_get_data(p) + y * cairo_image_surface_get_stride(p);
  const uint32_t n = reinterpret_cast<const uint32_t*>(pLigne)[x];
  // Only ARGB32 has a meaningful top byte; in RGB24 it is unused and must not be taken for
  // transparency.
  if (cairo_image_surface_get_format(p) == CAIRO_FORMAT_ARGB32 && (n >> 24) == 0) return TRANSPARENT;
  // Cairo's 32-bit pixel has red in bits 16 to 23 and blue in the low byte, so the two are
  // swapped: a blue pixel 0x000000FF comes out as 0x00FF0000, which is BLEU.
  return ((n >> 16) & 0xFF) | (n & 0xFF00) | ((n & 0xFF) << 16);
}

// The colour at the centre of a host surface of the stand-in painter.
uint32_t Centre(ISurfaceHote* pclSurface) {
  IBitmapHote* pclBitmap = pclSurface->pGetBitmap();
  if (pclBitmap == nullptr) return 0xDEAD;
  const uint32_t n = Pixel(reinterpret_cast<cairo_surface_t*>(pclBitmap->nGetHandle()), pclSurface->nGetLargeur() / 2,
                           pclSurface->nGetHauteur() / 2);
  pclBitmap->vLibere();
  return n;
}

// Writes a 10 x 10 picture in one opaque colour, given as 0x00BBGGRR like the constants above, so
// the low byte becomes cairo's red component.
void EcritPng(const std::string& sChemin, uint32_t nCouleur) {
  cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
  cairo_t* c = cairo_create(p);
  cairo_set_source_rgb(c, (nCouleur & 0xFF) / 255.0, ((nCouleur >> 8) & 0xFF) / 255.0, ((nCouleur >> 16) & 0xFF) / 255.0);
  cairo_paint(c);
  cairo_destroy(c);
  cairo_surface_write_to_png(p, sChemin.c_str());
  cairo_surface_destroy(p);
}

// The stand-in host's painter, a data folder of the suite's own (its temporary folder takes the
// exported drawings) and a blue picture file.
class ChampImage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
    char szModele[] = "/tmp/champimageXXXXXX";
    // mkdtemp replaces the X characters in the array itself, so the template must be writable and
    // holds the real folder name from here on.
    ASSERT_NE(mkdtemp(szModele), nullptr);
    s_sDossier = szModele;
    const char* psz = getenv("KLPRINT_DATA_DIR");
    // An unset variable and an empty one are both remembered as an empty string, and
    // TearDownTestSuite unsets the variable in either case.
    s_sAncienDossier = psz != nullptr ? psz : "";
    setenv("KLPRINT_DATA_DIR", szModele, 1);
    s_sBleu = s_sDossier + "/bleu.png";
    EcritPng(s_sBleu, BLEU);
  }
  static void TearDownTestSuite() {
    if (s_sAncienDossier.empty()) {
      unsetenv("KLPRINT_DATA_DIR");
    } else {
      setenv("KLPRINT_DATA_DIR", s_sAncienDossier.c_str(), 1);
    }
    std::system(("rm -rf '" + s_sDossier + "'").c_str());
  }
  void SetUp() override {
    klvm::EnregistrePeintre(m_clPrincipal);
  }

  // A report of one image field of 50 x 10 mm (188 x 37 pixels) named "Img".
  CChampImageEtat* Charge(const std::u16string& sNom, uint32_t bTransparent, uint32_t nFond) {
    def::Champ c;
    c.element.nom = u"Img";
    c.element.type = eCHAMP_IMAGE;
    // The order is top, bottom, left, right: 10 to 20 is the 10 mm height and 0 to 50 the 50 mm
    // width.
    c.element.rect = {10, 20, 0, 50};
    c.element.texte = sNom;
    c.element.fondTransparent = bTransparent;
    c.element.couleurFond = nFond;
    def::Etat e;
    def::Bloc b;
    b.element.nom = u"Corps";
    b.element.rect = {0, 40, 0, 190};
    b.champs = {c};
    e.blocs.push_back(b);
    CXError clErreur(&gstModuleDef);
    // The report owns the field that is returned. Loading again replaces m_etat, so a pointer from
    // an earlier call must not be used afterwards.
    m_etat = essai::Charge(e, clErreur);
    if (m_etat.pcl == nullptr) return nullptr;
    return dynamic_cast<CChampImageEtat*>(m_etat->pclGetBloc(0)->pclGetChamp(0));
  }

  static inline std::string s_sDossier, s_sAncienDossier, s_sBleu;
  // The order of these three members matters. m_clInstalle is given the address of m_clPrincipal
  // and so comes after it, and m_etat comes last so that it is destroyed first, while the other
  // two still exist.
  klvm::CVMPrincipal m_clPrincipal;
  kltest::CPrincipalInstalle m_clInstalle{&m_clPrincipal};
  essai::EtatTenu m_etat;
};

// The layers are tried from the bottom up, each hiding the one below: background colour, then the
// named file, then the image value. The centre pixel shows which layer came out on top.
TEST_F(ChampImage, ThePictureComposesTheBackgroundTheNamedFileAndTheImageValue) {
  struct STCas {
    const char* pszNom;
    bool bFichier;  // the field names the blue file, else a missing one
    uint32_t bTransparent, nFond, nCouleurDonnee;
    uint32_t nAttendu;
  };
  // SANS_COULEUR leaves the choice to the frame. A colour passed by the caller wins even when the
  // frame is transparent, as in the VERT row, and a frame colour of 0xFFFFFFFF gives no fill
  // although the transparent flag is 0.
  const STCas atab[] = {
      {"transparent frame: no fill", false, 1, 0, CChampImageEtat::SANS_COULEUR, TRANSPARENT},
      {"frame colour", false, 0, ROUGE, CChampImageEtat::SANS_COULEUR, ROUGE},
      {"a colour given over a transparent frame", false, 1, 0, VERT, VERT},
      {"white marks transparency too", false, 0, 0xFFFFFFFF, CChampImageEtat::SANS_COULEUR, TRANSPARENT},
      {"the named file over the background", true, 0, ROUGE, CChampImageEtat::SANS_COULEUR, BLEU},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszNom);
    // A missing file does not make the loading fail: bChargeImage still answers true and the
    // background alone is seen.
    CChampImageEtat* pcl = Charge(c.bFichier ? Utf16(s_sBleu) : Utf16(s_sDossier + "/absent.png"), c.bTransparent, c.nFond);
    ASSERT_NE(pcl, nullptr);
    ASSERT_TRUE(pcl->bChargeImage(nullptr, c.nCouleurDonnee));
    ASSERT_NE(pcl->pclGetObjetImage(), nullptr);
    // At 96 dots per inch, 50 mm is 188.98 pixels and 10 mm is 37.8; the expected sizes are these
    // with the fraction dropped.
    EXPECT_EQ(pcl->pclGetObjetImage()->nGetLargeur(), 188);
    EXPECT_EQ(pcl->pclGetObjetImage()->nGetHauteur(), 37);
    EXPECT_EQ(Centre(pcl->pclGetObjetImage()), c.nAttendu);
  }

  // an image value is drawn over the rest
  CChampImageEtat* pcl = Charge(u"", 0, ROUGE);
  ASSERT_NE(pcl, nullptr);
  const std::string sVert = s_sDossier + "/vert.png";
  EcritPng(sVert, VERT);
  // The value receives the encoded PNG file as it is, not decoded pixels. SetValeur already makes
  // the image value from it, before any picture is composed.
  std::ifstream f(sVert, std::ios::binary);
  const std::string sOctets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  CAny clOctets;
  clOctets.SetType(TYPE_BIN);
  clOctets.pclValeur()->nSetDonnees(sOctets.data(), static_cast<uint32_t>(sOctets.size()));
  clOctets.SetFlags(0);
  pcl->SetValeur(clOctets, 0);
  ASSERT_NE(pcl->pclGetImage(), nullptr);
  ASSERT_TRUE(pcl->bChargeImage(nullptr));
  EXPECT_EQ(Centre(pcl->pclGetObjetImage()), VERT);

  // without the painter there is no picture
  g_pclVMPrincipal = nullptr;
  CChampImageEtat* pclSans = Charge(u"", 0, ROUGE);
  ASSERT_NE(pclSans, nullptr);
  EXPECT_FALSE(pclSans->bChargeImage(nullptr));
  CTString sNom;
  EXPECT_FALSE(pclSans->bExporteDessin(sNom));
}

TEST_F(ChampImage, EachExportWritesANewPngFileInTheTemporaryFolder) {
  CChampImageEtat* pcl = Charge(Utf16(s_sBleu), 0, ROUGE);
  ASSERT_NE(pcl, nullptr);
  CTString sNom;
  EXPECT_FALSE(pcl->bExporteDessin(sNom)) << "no picture yet";
  ASSERT_TRUE(pcl->bChargeImage(nullptr));
  WCHAR szTemp[FICHIER_TAILLE_CHEMIN] = {};
  ASSERT_TRUE(FICHIER_GetRepertoireTemporaire(szTemp));
  FICHIER_AjouteSeparateur(szTemp);
  // The first successful export is numbered 2. m_nCompteurDessin keeps the number last used, so it
  // is 3 after this loop and the next file takes 4.
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(pcl->bExporteDessin(sNom));
    const std::u16string sAttendu = std::u16string(szTemp) + u"EtatDessin" + Utf16(std::to_string(n)) + u"Img.png";
    EXPECT_EQ(std::u16string(sNom.pszGetTexte()), sAttendu);
    // The export also makes the written file the field's named image, in place of the blue file it
    // was loaded with.
    EXPECT_EQ(std::u16string(pcl->sGetTexte().pszGetTexte()), sAttendu);
    // The same file is reached through the suite's own folder, which shows that the temporary
    // folder follows KLPRINT_DATA_DIR.
    const std::string sFichier = s_sDossier + "/Temp/EtatDessin" + std::to_string(n) + "Img.png";
    cairo_surface_t* p = cairo_image_surface_create_from_png(sFichier.c_str());
    ASSERT_EQ(cairo_surface_status(p), CAIRO_STATUS_SUCCESS) << sFichier;
    EXPECT_EQ(cairo_image_surface_get_width(p), 188);
    EXPECT_EQ(cairo_image_surface_get_height(p), 37);
    EXPECT_EQ(Pixel(p, 94, 18), BLEU);
    cairo_surface_destroy(p);
  }
  EXPECT_EQ(pcl->m_nCompteurDessin, 3);
  // a name from the definition never leads the file out of the folder
  pcl->SetNom(u"../../x/y\\z:");
  ASSERT_TRUE(pcl->bExporteDessin(sNom));
  // Slashes, backslashes and colons each become an underscore while dots stay: "../../x/y\z:"
  // turns into ".._.._x_y_z_", a plain file name with no folder in it.
  EXPECT_EQ(std::u16string(sNom.pszGetTexte()), std::u16string(szTemp) + u"EtatDessin4.._.._x_y_z_.png");
  EXPECT_TRUE(std::ifstream(s_sDossier + "/Temp/EtatDessin4.._.._x_y_z_.png").good());
}

// A picture on which the host program has drawings open through its painter: the target counts
// the drawings pending, the surface gives that painter, each object counts its references.
class CCibleOuverte final : public ICibleDessinHote {
 public:
  BOOL bDebut(uintptr_t, uintptr_t, uintptr_t) override { return ++nEnCours, TRUE; }
  // Finishing with nothing open is refused, so the count cannot go below zero.
  BOOL bFin(uintptr_t, uintptr_t, uintptr_t) override { return nEnCours > 0 ? (--nEnCours, TRUE) : FALSE; }
  BOOL bEncore() override { return nEnCours > 0; }
  int nEnCours = 0;
};
class CDessinOuvert final : public IDessinHote {
 public:
  uint32_t AddRef() override { return ++nRefs; }
  uint32_t Release() override { return --nRefs; }
  ICibleDessinHote* pclGetCible() override { return &clCible; }
  CCibleOuverte clCible;
  uint32_t nRefs = 1;
};
class CPeintreOuvert final : public IPeintreHote {
 public:
  uint32_t AddRef() override { return ++nRefs; }
  uint32_t Release() override { return --nRefs; }
  IDessinHote* pclGetDessin() override {
    // The drawing is handed out with a reference the caller must release, as is the image drawer
    // of the surface below. The painter is handed out by CDessineurOuvert without one.
    clDessin.AddRef();
    return &clDessin;
  }
  CDessinOuvert clDessin;
  uint32_t nRefs = 1;
};
class CDessineurOuvert final : public IDessineurImageHote {
 public:
  explicit CDessineurOuvert(IPeintreHote* pcl) : pclPeintre(pcl) {}
  uint32_t AddRef() override { return ++nRefs; }
  uint32_t vLibere() override { return --nRefs; }
  IPeintreHote* pclGetPeintre() override { return pclPeintre; }
  void vSetPeintre(IPeintreHote* pcl) override { pclPeintre = pcl; }
  BOOL bAccepte(IImageHote*) override { return TRUE; }
  IPeintreHote* pclPeintre;
  uint32_t nRefs = 1;
};
class CSurfaceOuverte final : public CSurfaceHoteVide {
 public:
  IDessineurImageHote* pclGetDessineurImage() override {
    clDessineur.AddRef();
    return &clDessineur;
  }
  // clPeintre is declared before clDessineur, which is built with its address.
  CPeintreOuvert clPeintre;
  CDessineurOuvert clDessineur{&clPeintre};
};

// While a picture is written, the drawings open on it are finished, so that the file shows
// them; they are opened again as many times afterwards, and the picture is held meanwhile.
TEST(GardeDessin, ThePicturesOpenDrawingsAreFinishedWhileItIsWrittenThenOpenedAgain) {
  CSurfaceOuverte clSurface;
  CCibleOuverte& clCible = clSurface.clPeintre.clDessin.clCible;
  clCible.nEnCours = 3;
  {
    // The guard works through its scope: its constructor finishes the three drawings and holds the
    // surface, and its destructor opens three again and lets the surface go. The counts must
    // therefore be read once inside the block and once after it.
    const CChampImageEtat::CGardeDessin clGarde(&clSurface);
    EXPECT_EQ(clGarde.nGetElements(), 3);
    EXPECT_EQ(clCible.nEnCours, 0) << "nothing left open while the picture is written";
    EXPECT_EQ(clSurface.nRefs, 2) << "the picture is held";
  }
  EXPECT_EQ(clCible.nEnCours, 3);
  EXPECT_EQ(clSurface.nRefs, 1);
  EXPECT_EQ(clSurface.clPeintre.nRefs, 1u);
  EXPECT_EQ(clSurface.clPeintre.clDessin.nRefs, 1u);
  EXPECT_EQ(clSurface.clDessineur.nRefs, 1u);
  // a surface that draws its images itself has no painter to wait for
  CSurfaceOuverte clSansPeintre;
  // Two drawings are open on the target, but with no painter the guard cannot reach them: it
  // counts none and leaves both open.
  clSansPeintre.clDessineur.pclPeintre = nullptr;
  clSansPeintre.clPeintre.clDessin.clCible.nEnCours = 2;
  {
    const CChampImageEtat::CGardeDessin clGarde(&clSansPeintre);
    EXPECT_EQ(clGarde.nGetElements(), 0);
  }
  EXPECT_EQ(clSansPeintre.clPeintre.clDessin.clCible.nEnCours, 2);
}

TEST_F(ChampImage, TheImageInterfaceDrawsWithoutTheNamedImage) {
  CChampImageEtat* pcl = Charge(Utf16(s_sBleu), 0, ROUGE);
  ASSERT_NE(pcl, nullptr);
  // Of the two numbers tried, only 1 yields the image interface. It comes with a reference,
  // released at the end of the test.
  EXPECT_EQ(pcl->pGetInterfaceSpecifique(2), nullptr);
  auto* pclImage = static_cast<IImageKL*>(pcl->pGetInterfaceSpecifique(1));
  ASSERT_NE(pclImage, nullptr);
  EXPECT_EQ(pclImage->nGetGenre(), 11);
  EXPECT_EQ(pclImage->nGetLargeur(), 188);
  EXPECT_EQ(pclImage->nGetHauteur(), 37);
  EXPECT_DOUBLE_EQ(pclImage->dGetEchelle(), 1.0);
  EXPECT_EQ(pclImage->pclGetObjetBase(), nullptr);

  // No bChargeImage call comes before this: asking for the image is enough to compose the picture,
  // named file included. The surface returned must be released by the caller.
  ISurfaceHote* pclSurface = pclImage->pclGetImage();
  ASSERT_NE(pclSurface, nullptr);
  EXPECT_EQ(Centre(pclSurface), BLEU);
  pclSurface->vLibere();
  EXPECT_NE(pclImage->nGetInfoImage(), 0u);
  EXPECT_EQ(pclImage->nAppelleSlot23(0, 0), 1u);  // the stand-in encodes as PNG (1)

  // the program's drawing replaces the named image for good
  const int32_t anTaille[2] = {188, 37};
  IMainPnt* pclPeintre = PNT_pclCreePeintre(nullptr);
  ASSERT_NE(pclPeintre, nullptr);
  ISurfaceHote* pclCible = pclPeintre->hCreeSurface(anTaille, IMainPnt::SURFACE_IMAGE);
  // The painter can be released at once, as the surface it created is used on its own from here.
  pclPeintre->vLibere();
  ASSERT_NE(pclCible, nullptr);
  // Drawing empties the field's file name and composes the picture again, so the centre goes from
  // the file's blue to the frame's red, both in the field's own picture and on the target.
  pclImage->Dessine(pclCible);
  EXPECT_TRUE(pcl->sGetTexte().bEstVide());
  EXPECT_EQ(Centre(pcl->pclGetObjetImage()), ROUGE);
  EXPECT_EQ(Centre(pclCible), ROUGE);
  pclCible->vLibere();
  pclImage->LibereImage(1);
  EXPECT_EQ(pcl->pclGetObjetImage(), nullptr);
  pclImage->Release();
}

// A counted object that says when it is released.
struct CCompte final : IAddRefRelease {
  int n = 1;
  uint32_t AddRef() override { return static_cast<uint32_t>(++n); }
  uint32_t Release() override { return static_cast<uint32_t>(--n); }
};

TEST_F(ChampImage, TheAssociatedObjectIsHeldUntilTheFieldGoes) {
  CChampImageEtat* pcl = Charge(u"", 1, 0);
  ASSERT_NE(pcl, nullptr);
  IImageKL* pclImage = pcl->pclGetImageKL();
  CCompte a, b;
  // The field takes its own reference, so the count goes from 1 to 2, and reading the object back
  // adds none. Setting another object releases the first one.
  pclImage->SetObjet2(&a);
  EXPECT_EQ(pclImage->nGetMot2(), &a);
  EXPECT_EQ(a.n, 2);
  pclImage->SetObjet2(&b);
  EXPECT_EQ(a.n, 1);
  EXPECT_EQ(b.n, 2);
  // The report is dropped here, while a and b still exist. Left to the fixture, it would go after
  // these local objects and release one that is already gone.
  m_etat = essai::EtatTenu();
  EXPECT_EQ(b.n, 1);
}

TEST_F(ChampImage, TextCaptionAndResetProperties) {
  CChampImageEtat* pcl = Charge(u"ancien.png", 1, 0);
  ASSERT_NE(pcl, nullptr);
  CXError clErreur(&gstModuleDef);
  CAny clNom;
  PROPVAL_SetTexte(&clNom, u"nouveau.png");
  // Property 2 changes the element text and the current value together, and marks the value as
  // assigned.
  EXPECT_TRUE(pcl->bSetPropriete(2, &clNom, &clErreur));
  EXPECT_EQ(std::u16string(pcl->sGetTexte().pszGetTexte()), u"nouveau.png");
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexteOuVide(&pcl->m_clValeur)), u"nouveau.png");
  EXPECT_EQ(pcl->m_bValeurAffectee, 1u);

  for (uint32_t nSens : {0u, 1u}) {
    // Each direction gets a fresh error object, so the code left by the refused read cannot pass
    // for that of the refused write.
    CXError clRefus(&gstModuleDef);
    CAny clLibelle;
    EXPECT_FALSE(nSens == 0 ? pcl->bGetPropriete(15, &clLibelle, &clRefus) : pcl->bSetPropriete(15, &clLibelle, &clRefus));
    EXPECT_EQ(clRefus.nGetIdErreur(), ERR_LIBELLE_REFUSE);
  }

  // The reset discards the 5 and restores the file name from the element text. That is
  // "nouveau.png", set through property 2, and no longer the "ancien.png" of the definition.
  pcl->m_clValeur.SetEntier(5);
  pcl->ReinitialisePourImpression();
  EXPECT_EQ(std::u16string(PROPVAL_pszLitTexteOuVide(&pcl->m_clValeur)), u"nouveau.png");
  EXPECT_EQ(std::u16string(pcl->pszGetTexteCourant()), u"");
  // The height is that of the field's rectangle, 20 - 10 = 10; the 3.0 passed in plays no part and
  // no print interface is needed.
  EXPECT_DOUBLE_EQ(pcl->dGetHauteurNecessaire(nullptr, 3.0), 10.0);
  EXPECT_FALSE(pcl->bCalculeValeur(nullptr, 0)) << "no binding name";
}

}  // namespace
