// Paths, the path holder, whole-file helpers, folders, attributes and byte-order marks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/files/CNomFichier.h"
#include "foundation/files/FICHIER.h"
#include "foundation/streams/CDiskFile.h"
#include "tests/foundation/files/DossierTest.h"
#include "tests/support/TexteUtf16.h"

namespace {

// Tests that need a data folder on disk run on this fixture through TEST_F. The purely textual
// ones use plain TEST under other suite names, since googletest does not let one suite mix the
// two.
class Fichier : public kltest::CTestDossier {};

TEST(FichierChemin, NormalisationRemovesDotComponents) {
  struct Cas {
    const char16_t* psz;
    const char16_t* pszAttendu;
  };
  // A ".." takes away the component before it: in the first row it removes "b", then the "." goes,
  // which leaves C:\a\c\d.txt. The root, the \\srv\share pair and the \\?\C: prefix cannot be
  // removed that way. A ".." at the very end, with no backslash after it, is left in place.
  const Cas aCas[] = {
      {u"C:\\a\\b\\..\\c\\.\\d.txt", u"C:\\a\\c\\d.txt"},
      {u"a\\b\\..\\c", u"a\\c"},
      {u"a\\..\\c", u"c"},
      {u"C:\\a\\b\\c\\..\\..\\d", u"C:\\a\\d"},
      {u"C:\\..\\x", u"C:\\x"},  // never above the root
      {u"\\\\srv\\share\\..\\x", u"\\\\srv\\share\\x"},
      {u"\\\\?\\C:\\a\\..\\b", u"\\\\?\\C:\\b"},
      {u"..\\..\\a", u"..\\..\\a"},  // a relative path keeps its leading ".."
      {u"C:\\a\\.\\.\\b", u"C:\\a\\b"},
      {u"C:\\a\\b\\..", u"C:\\a\\b\\.."},
      {u"C:/a/../b", u"C:/a/../b"},  // only backslashes separate here
  };
  for (const auto& c : aCas) {
    std::u16string sTravail(c.psz);
    // The path is rewritten in place, so each case works on a writable copy. The string's own
    // size() still gives the old length afterwards, which is why the result is read through
    // c_str() up to its NUL.
    FICHIER_NormaliseChemin(sTravail.data());
    EXPECT_EQ(kltest::sTexte(sTravail.c_str()), c.pszAttendu) << std::string(c.psz, c.psz + std::char_traits<char16_t>::length(c.psz));
  }
}

TEST(FichierChemin, SplittingByDriveDirectoryNameAndExtension) {
  struct Cas {
    const char16_t* psz;
    const char16_t *pszLecteur, *pszRepertoire, *pszNom, *pszExtension;
  };
  // In each row the four parts joined together give the path back. The extension starts at the
  // last dot after the last separator, so "a.b\c" has none, "f.tar.gz" keeps "f.tar" as its name,
  // and ".profile" is all extension with an empty name.
  const Cas aCas[] = {
      {u"\\\\srv\\share\\dir\\f.tar.gz", u"\\\\srv\\share", u"\\dir\\", u"f.tar", u".gz"},
      {u"C:\\x\\y.txt", u"C:", u"\\x\\", u"y", u".txt"},
      {u"C:y", u"C:", u"", u"y", u""},
      {u"dir/sub/f", u"", u"dir/sub/", u"f", u""},
      {u"a.b\\c", u"", u"a.b\\", u"c", u""},
      {u".profile", u"", u"", u"", u".profile"},
      {u"//srv/share", u"//srv/share", u"", u"", u""},
      {u"", u"", u"", u"", u""},
  };
  for (const auto& c : aCas) {
    WCHAR szL[261], szR[261], szN[261], szE[261];
    FICHIER_DecoupeChemin(c.psz, szL, szR, szN, szE);
    EXPECT_EQ(kltest::sTexte(szL), c.pszLecteur);
    EXPECT_EQ(kltest::sTexte(szR), c.pszRepertoire);
    EXPECT_EQ(kltest::sTexte(szN), c.pszNom);
    EXPECT_EQ(kltest::sTexte(szE), c.pszExtension);
  }
  // 3 + 258 makes 261 characters, one more than a 261-character buffer can hold with its NUL. An
  // overlong path empties the parts asked for, even the drive, which would have fitted. The null
  // arguments stand for parts the caller does not want.
  std::u16string sLong = u"C:\\" + std::u16string(258, u'a');
  WCHAR szL[261] = u"x", szN[261] = u"x";
  FICHIER_DecoupeChemin(sLong.c_str(), szL, nullptr, szN, nullptr);
  EXPECT_EQ(kltest::sTexte(szL), u"");
  EXPECT_EQ(kltest::sTexte(szN), u"");
  // The folder is appended to what the buffer already holds, so "pre:" survives. A caller who
  // wants the folder alone must pass an empty string in.
  WCHAR szRep[261] = u"pre:", szNom[261] = u"";
  FICHIER_SepareRepertoireNom(u"C:\\x\\y.txt", szRep, szNom);
  EXPECT_EQ(kltest::sTexte(szRep), u"pre:C:\\x\\");
  EXPECT_EQ(kltest::sTexte(szNom), u"y.txt");
  // The colon of a drive ends the folder part just as a separator does, so "C:f.txt" gives
  // "f.txt".
  EXPECT_EQ(kltest::sTexte(FICHIER_pszNomFichier(u"C:f.txt")), u"f.txt");
  EXPECT_EQ(kltest::sTexte(FICHIER_pszNomFichier(u"C:\\a/b\\f.txt")), u"f.txt");
}

TEST(FichierChemin, FolderNameAndExtensionKeepTheDriveWithTheFolder) {
  struct Cas {
    const char16_t *psz, *pszDossier, *pszNom, *pszExtension;
  };
  // The folder part is the drive and the directory together, ready to have a name put after it.
  // "C:y" therefore gives "C:" with no backslash added, which would have changed a drive-relative
  // path into one from the root.
  const Cas aCas[] = {
      {u"\\\\srv\\share\\dir\\f.tar.gz", u"\\\\srv\\share\\dir\\", u"f.tar", u".gz"},
      {u"C:\\x\\y.pdf", u"C:\\x\\", u"y", u".pdf"},
      {u"C:y", u"C:", u"y", u""},
      {u"rapport", u"", u"rapport", u""},
      {u"", u"", u"", u""},
  };
  for (const auto& c : aCas) {
    // The old text in szD shows that the folder is overwritten here, whereas
    // FICHIER_SepareRepertoireNom appends.
    WCHAR szD[261] = u"old", szN[261], szE[261];
    FICHIER_DecoupeCheminDossier(c.psz, szD, szN, szE);
    EXPECT_EQ(kltest::sTexte(szD), c.pszDossier);
    EXPECT_EQ(kltest::sTexte(szN), c.pszNom);
    EXPECT_EQ(kltest::sTexte(szE), c.pszExtension);
  }
  // only the parts asked for are written; a null path writes nothing at all
  WCHAR szN[261] = u"x";
  FICHIER_DecoupeCheminDossier(u"C:\\x\\y.pdf", nullptr, szN, nullptr);
  EXPECT_EQ(kltest::sTexte(szN), u"y");
  WCHAR szD[261] = u"keep", szE[261] = u"keep";
  FICHIER_DecoupeCheminDossier(nullptr, szD, szN, szE);
  EXPECT_EQ(kltest::sTexte(szD), u"keep");
  // The "y" is left from the call before and serves as the third marker that nothing was written.
  EXPECT_EQ(kltest::sTexte(szN), u"y");
  EXPECT_EQ(kltest::sTexte(szE), u"keep");
}

TEST(FichierChemin, SmallPathHelpers) {
  struct Cas {
    const char16_t *psz, *pszExtension, *pszAttendu;
  };
  // The dot of the folder "a.b" is not taken for an extension, the new extension may come with or
  // without its dot, and only the last extension is replaced. An empty extension removes the dot
  // as well.
  const Cas aCas[] = {
      {u"C:\\a.b\\f.txt", u"pdf", u"C:\\a.b\\f.pdf"},
      {u"C:\\a.b\\f", u".pdf", u"C:\\a.b\\f.pdf"},
      {u"f.tar.gz", u".x", u"f.tar.x"},
      {u"f.txt", u"", u"f"},
  };
  for (const auto& c : aCas) {
    WCHAR sz[261];
    std::char_traits<char16_t>::copy(sz, c.psz, std::char_traits<char16_t>::length(c.psz) + 1);
    FICHIER_ChangeExtension(sz, 261, c.pszExtension);
    EXPECT_EQ(kltest::sTexte(sz), c.pszAttendu);
  }
  // The buffer has room for seven characters and the NUL. "abcdef" takes six and the dot the
  // seventh, so nothing of "pdf" fits and the result still ends properly.
  WCHAR szCourt[8] = u"abcdef";
  FICHIER_ChangeExtension(szCourt, 8, u"pdf");  // bounded by the buffer
  EXPECT_EQ(kltest::sTexte(szCourt), u"abcdef.");
  WCHAR sz[261] = u"C:\\a";
  FICHIER_AjouteSeparateur(sz);
  // The second call must add nothing, as the path already ends with a separator.
  FICHIER_AjouteSeparateur(sz);
  EXPECT_EQ(kltest::sTexte(sz), u"C:\\a\\");
  WCHAR szVide[4] = u"";
  // An empty path stays empty, because a lone backslash would name the root instead.
  FICHIER_AjouteSeparateur(szVide);
  EXPECT_EQ(kltest::sTexte(szVide), u"");
  // A whole run of final separators goes, slashes as well as backslashes.
  WCHAR szFin[261] = u"C:\\a\\/\\";
  FICHIER_SupprimeSeparateurFinal(szFin);
  EXPECT_EQ(kltest::sTexte(szFin), u"C:\\a");
  EXPECT_TRUE(FICHIER_bNomValide(u"report 1.pdf"));
  // These are the characters Windows reserves in file names, tried one at a time.
  for (const char16_t* psz : {u"a\\b", u"a/b", u"a:b", u"a*", u"a?", u"a\"", u"a<", u"a>", u"a|"}) {
    EXPECT_FALSE(FICHIER_bNomValide(psz));
  }
  WCHAR szEspaces[] = u"  a b  ";
  // The trailing spaces go too, despite the name; the space inside the text stays.
  TXT_SupprimeEspacesInitiaux(szEspaces);
  EXPECT_EQ(kltest::sTexte(szEspaces), u"a b");
}

TEST_F(Fichier, RelativePathsResolveAgainstTheDataFolder) {
  WCHAR sz[400];
  const std::u16string sAttendu = m_sDossierW + u"\\data\\f.txt";
  // When the buffer is large enough, the result is the length without the NUL.
  EXPECT_EQ(FICHIER_nCheminComplet(u"data\\f.txt", 400, sz), int(sAttendu.size()));
  EXPECT_EQ(kltest::sTexte(sz), sAttendu);
  // When the buffer is too small, the result is the size needed, NUL included: the folder, one
  // backslash, the 10 characters of "data\f.txt" and the NUL. A caller can tell the two cases
  // apart by comparing the result with the size it passed.
  EXPECT_EQ(FICHIER_nCheminComplet(u"data\\f.txt", 10, sz), int(m_sDossierW.size() + 10 + 2));
  // An absolute path is not put under the data folder, but it is still normalised, so the length
  // returned is that of "C:\y".
  EXPECT_EQ(FICHIER_nCheminComplet(u"C:\\x\\..\\y", 400, sz), 4);
  EXPECT_EQ(kltest::sTexte(sz), u"C:\\y");
  EXPECT_EQ(FICHIER_nCheminComplet(u"\\x\\y", 3, sz), 5);  // taken as it is: its length and the NUL
  EXPECT_EQ(FICHIER_nCheminComplet(u"", 400, sz), 0);

  WCHAR szDossier[261];
  ASSERT_TRUE(FICHIER_GetRepertoireLocal(szDossier));
  EXPECT_EQ(kltest::sTexte(szDossier), m_sDossierW);
  ASSERT_TRUE(FICHIER_GetRepertoireTemporaire(szDossier));
  EXPECT_EQ(kltest::sTexte(szDossier), m_sDossierW + u"\\Temp");
}

TEST_F(Fichier, LongPathsLiveInTheHostStringWithTheLongPathPrefix) {
  // a relative name that makes the resolved path exactly n characters long
  auto sNomPour = [&](size_t n) { return std::u16string(n - m_sDossierW.size() - 1, u'n'); };
  struct Cas {
    size_t nLongueur;
    bool bPrefixe;
  };
  for (const Cas& c : {Cas{259, false}, Cas{260, false}, Cas{261, true}, Cas{300, true}}) {
    CNomFichier cl;
    ASSERT_TRUE(cl.Set(sNomPour(c.nLongueur).c_str()));
    std::u16string sStocke = kltest::sTexte(cl.pszGetChemin());
    EXPECT_EQ(sStocke.size(), c.nLongueur + (c.bPrefixe ? 4 : 0)) << c.nLongueur;
    EXPECT_EQ(sStocke.rfind(u"\\\\?\\", 0) == 0, c.bPrefixe) << c.nLongueur;
  }
  // setting the holder to its own text resolves a copy of it
  CNomFichier cl;
  cl.Set(u"f.txt");
  cl.Set(cl.pszGetChemin());
  EXPECT_EQ(kltest::sTexte(cl.pszGetChemin()), m_sDossierW + u"\\f.txt");
  // a long path works down to the system
  const std::u16string sDossier = u"d" + std::u16string(200, u'x');
  // The relative name alone has 201 + 1 + 100 = 302 characters, so the path is beyond the 260
  // limit wherever the data folder lies.
  ASSERT_TRUE(FICHIER_bCreeRepertoire((sDossier + u"\\" + std::u16string(100, u'y')).c_str(), nullptr));
  CDiskFile* pcl = new CDiskFile;
  // The file object is counted: the reference taken here is given back by Release, and the object
  // must not be deleted directly.
  pcl->AddRef();
  EXPECT_TRUE(pcl->bOuvre((sDossier + u"\\" + std::u16string(100, u'y') + u"\\f.txt").c_str(), GENERIC_WRITE, 0,
                          CREATE_NEW, 0, nullptr));
  EXPECT_EQ(kltest::sTexte(pcl->pszGetNom()).rfind(u"\\\\?\\", 0), 0u);
  pcl->Release();

  CNomFichier clNu(u"C:\\dir.x\\name.tar.gz");
  // What remains is the name without its folder and without its last extension; the dot in "dir.x"
  // plays no part.
  EXPECT_EQ(kltest::sTexte(clNu.pszNormalise()), u"name.tar");
}

TEST_F(Fichier, FoldersAreCreatedLevelByLevel) {
  // One level exists beforehand, so the call has to pass over "x" and then make "y" and "z". The
  // final backslash must not count as one more, unnamed level.
  std::filesystem::create_directory(sPosix("x"));
  const std::u16string sChemin3 = sChemin(u"x\\y\\z\\");
  ASSERT_TRUE(FICHIER_bCreeRepertoire(sChemin3.c_str(), nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(sPosix("x/y/z")));
  _CXErrorModule9 clErreur;
  // Asking for a folder that is already there succeeds. Level 1 is what the error object shows
  // after a success in these tests, and level 3 after a failure.
  EXPECT_TRUE(FICHIER_bCreeRepertoire(sChemin3.c_str(), &clErreur));
  EXPECT_EQ(clErreur.nGetNiveau(), 1u);
  EXPECT_TRUE(FICHIER_bEstRepertoire(sChemin3.c_str()));
  Ecrit("file", "x");
  // A file in the place of the folder is a failure, unlike an existing folder. System error 183 is
  // ERROR_ALREADY_EXISTS.
  EXPECT_FALSE(FICHIER_bCreeRepertoire(sChemin(u"file").c_str(), &clErreur));
  EXPECT_EQ(clErreur.tabGetIdMessages()[0], 28126u);
  EXPECT_EQ(clErreur.nGetErreurSysteme(), 183u);
  // Here a parent is a file, so the level below it cannot be made, and the error's first
  // information line names the path concerned.
  EXPECT_FALSE(FICHIER_bCreeRepertoire(sChemin(u"file\\sub").c_str(), &clErreur));
  EXPECT_EQ(kltest::sTexte(clErreur.pszGetInfo(1)), sChemin(u"file\\sub"));
}

TEST_F(Fichier, AttributesExistenceAndDeletion) {
  Ecrit("f", "x");
  const std::u16string sF = sChemin(u"f");
  EXPECT_TRUE(FICHIER_bExiste(sF.c_str()));
  EXPECT_TRUE(FICHIER_bEstFichier(sF.c_str()));
  EXPECT_FALSE(FICHIER_bEstRepertoire(sF.c_str()));
  EXPECT_FALSE(FICHIER_bEstFichier(nullptr));
  EXPECT_TRUE(FICHIER_bEstFichier(u"f"));  // relative to the data folder

  _CXErrorModule9 clErreur;
  uint32_t nAttributs = 0, nSysteme = 0;
  const std::u16string sAbsent = sChemin(u"absent");
  // On failure the attributes are set to 0xFFFFFFFF, the value Windows uses for invalid
  // attributes, and not left at the 0 they started with. System error 2 is ERROR_FILE_NOT_FOUND.
  EXPECT_FALSE(FICHIER_bLitAttributs(sAbsent.c_str(), &nAttributs, &nSysteme, &clErreur));
  EXPECT_EQ(nAttributs, 0xFFFFFFFFu);
  EXPECT_EQ(nSysteme, 2u);
  EXPECT_EQ(clErreur.nGetNiveau(), 3u);
  EXPECT_EQ(kltest::sTexte(clErreur.pszGetMessage()), u"The attributes (0xFFFFFFFF) of \"" + sAbsent + u"\" cannot be read or set.");
  EXPECT_EQ(kltest::sTexte(clErreur.pszGetInfo(1)), sAbsent);

  ASSERT_TRUE(FICHIER_bSetAttributs(sF.c_str(), FILE_ATTRIBUTE_READONLY, &clErreur));
  EXPECT_EQ(clErreur.nGetNiveau(), 1u);
  // The plain deletion respects the read-only attribute and fails with 5, ERROR_ACCESS_DENIED; the
  // forced one below removes the same file.
  EXPECT_FALSE(FICHIER_bSupprime(sF.c_str(), &clErreur));
  EXPECT_EQ(clErreur.tabGetIdMessages()[0], 28123u);
  EXPECT_EQ(clErreur.nGetErreurSysteme(), 5u);
  EXPECT_TRUE(FICHIER_bSupprimeForce(sF.c_str(), &clErreur));
  EXPECT_FALSE(FICHIER_bExiste(sF.c_str()));
  // The file is gone by now, so even the forced deletion fails, and the error object may be null.
  EXPECT_FALSE(FICHIER_bSupprimeForce(sF.c_str(), nullptr));
}

TEST_F(Fichier, TemporaryNamesAreNewFiles) {
  WCHAR sz1[261], sz2[261];
  // This must come before the use of the relative folder "Temp" below, which needs the folder to
  // exist.
  ASSERT_TRUE(FICHIER_GetRepertoireTemporaire(sz1));  // makes the Temp folder
  EXPECT_FALSE(FICHIER_bGetNomTemporaire(sz1, u"", u"rep", nullptr));
  _CXErrorModule9 clErreur;
  ASSERT_TRUE(FICHIER_bGetNomTemporaire(sz1, m_sDossierW.c_str(), u"rep", &clErreur));
  ASSERT_TRUE(FICHIER_bGetNomTemporaire(sz2, u"Temp", u"rep", &clErreur));  // relative: in the data folder
  // The name is reserved by creating the file, so both names must already exist as files.
  EXPECT_TRUE(FICHIER_bEstFichier(sz1));
  EXPECT_TRUE(FICHIER_bEstFichier(sz2));
  EXPECT_EQ(kltest::sTexte(sz2).rfind(m_sDossierW + u"\\Temp\\rep", 0), 0u);
  // The folder has to exist beforehand; it is not made on the way. The message quotes it as the
  // caller gave it, not as resolved.
  EXPECT_FALSE(FICHIER_bGetNomTemporaire(sz1, u"absent", u"rep", &clErreur));
  EXPECT_EQ(clErreur.tabGetIdMessages()[0], 28134u);
  EXPECT_EQ(kltest::sTexte(clErreur.pszGetMessage()),
            u"No temporary file name can be made in folder \"absent\" with prefix \"rep\".");
}

TEST_F(Fichier, LoadingFilesWholeAndAsText) {
  // The length is given explicitly because the first byte is zero and would end a C string at
  // once. The comparison below goes by byte count for the same reason.
  Ecrit("bin", std::string("\x00\x01\xff", 3));
  CXYString<char> clOctets;
  _CXErrorModule9 clErreur;
  ASSERT_TRUE(FICHIER_bChargeFichier(clOctets, sChemin(u"bin").c_str(), &clErreur));
  EXPECT_EQ(std::string(clOctets.pGetBuffer(), clOctets.nGetOctets()), std::string("\x00\x01\xff", 3));
  Ecrit("vide", "");
  // The string still holds the three bytes of the previous load, so an empty file has to clear it
  // and still count as a success.
  ASSERT_TRUE(FICHIER_bChargeFichier(clOctets, sChemin(u"vide").c_str(), &clErreur));
  EXPECT_EQ(clOctets.nGetOctets(), 0u);
  EXPECT_FALSE(FICHIER_bChargeFichier(clOctets, sChemin(u"absent").c_str(), &clErreur));
  EXPECT_EQ(clErreur.nGetNiveau(), 3u);
  EXPECT_EQ(clErreur.tabGetIdMessages()[0], 28139u);  // moved from the stream

  // The literal is split because "c", "a" and "f" are hexadecimal digits and would otherwise be
  // read as part of the \xbf escape.
  Ecrit("texte", "\xef\xbb\xbf" "caf\xc3\xa9");
  CXYString<WCHAR> clTexte;
  int nEncodage = -1;
  // Code page 1252 is only the fallback: the UTF-8 mark decides here, and it is not part of the
  // text.
  ASSERT_TRUE(FICHIER_bChargeFichierTexte(clTexte, sChemin(u"texte").c_str(), 1252, &nEncodage));
  EXPECT_EQ(std::u16string(clTexte.pGetBuffer(), clTexte.nLongueur()), u"caf\u00e9");
  EXPECT_EQ(nEncodage, 1);
  // A failed load empties the text, which held "café" until now.
  EXPECT_FALSE(FICHIER_bChargeFichierTexte(clTexte, sChemin(u"absent").c_str(), 1252, &nEncodage));
  EXPECT_TRUE(clTexte.bEstVide());

  // a stream read from its position to the end
  Ecrit("milieu", "abcdef");
  CDiskFile* pcl = new CDiskFile;
  pcl->AddRef();
  ASSERT_TRUE(pcl->bOuvre(sChemin(u"milieu").c_str(), GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(pcl->bDeplace(2, XSTREAM_DEBUT));
  ASSERT_TRUE(FICHIER_bLitTexteFlux(clTexte, pcl, 1252, &nEncodage));
  EXPECT_EQ(std::u16string(clTexte.pGetBuffer(), clTexte.nLongueur()), u"cdef");
  pcl->Release();
}

TEST(FichierTexte, ByteOrderMarksChooseTheDecoding) {
  struct Cas {
    std::string sOctets;
    const char16_t* pszAttendu;
    int nEncodage;
  };
  // The encoding reported is 2 for UTF-16 in either byte order, 1 for UTF-8 and 0 for the code
  // page. In the first row FE FF announces the high byte first, so 20 AC is U+20AC. Without a
  // mark, valid UTF-8 wins; a lone 0x80 is not valid, and 1252 reads it as the euro sign.
  const Cas aCas[] = {
      {std::string("\xfe\xff\x00\x41\x20\xac", 6), u"A\u20ac", 2},
      {std::string("\xff\xfe\x41\x00\xac\x20", 6), u"A\u20ac", 2},
      {std::string("\xef\xbb\xbf\xe2\x82\xac", 6), u"\u20ac", 1},
      {"plain ascii", u"plain ascii", 1},
      {"caf\xc3\xa9", u"caf\u00e9", 1},
      {"\x80 caf\xe9", u"\u20ac caf\u00e9", 0},  // not UTF-8: the code page
      {std::string("\xff\xfe", 2), u"", 2},
      {"", u"", 1},
  };
  // This plain TEST has no fixture to install the allocator, so it must be done before the first
  // host string is made.
  kltest::InstalleServicesHote();
  for (const auto& c : aCas) {
    std::string sOctets = c.sOctets;
    CXYString<WCHAR> cl;
    int nEncodage = -1;
    EXPECT_TRUE(TXT_bDecodeOctets(cl, reinterpret_cast<uint8_t*>(sOctets.data()), uint32_t(sOctets.size()), 1252,
                                  &nEncodage));
    // An empty result may have a null buffer, from which a std::u16string must not be built.
    EXPECT_EQ(std::u16string(cl.pGetBuffer() ? cl.pGetBuffer() : u"", cl.nLongueur()), c.pszAttendu);
    EXPECT_EQ(nEncodage, c.nEncodage);
  }
}

}  // namespace

namespace {

TEST(FichierTexte, HostStringsAreCutToAShorterLength) {
  kltest::InstalleServicesHote();
  CXYString<WCHAR> cl(u"abcdef");
  // The copy shares the text with the first string, so cutting one must not shorten the other.
  CXYString<WCHAR> clPartage(cl);
  cl.Tronque(3);
  EXPECT_EQ(std::u16string(cl.pGetBuffer(), cl.nLongueur()), u"abc");
  EXPECT_EQ(std::u16string(clPartage.pGetBuffer(), clPartage.nLongueur()), u"abcdef");  // copied first
  EXPECT_EQ(cl.pGetBuffer()[3], 0);
  clPartage.Tronque(2);  // now alone: cut in place
  EXPECT_EQ(std::u16string(clPartage.pGetBuffer()), u"ab");
  // A length beyond the text, or a negative one, changes nothing.
  cl.Tronque(10);
  cl.Tronque(-1);
  EXPECT_EQ(cl.nLongueur(), 3u);
  // Cutting to zero gives the buffer up altogether, so readers of an empty host string must expect
  // a null pointer.
  cl.Tronque(0);
  EXPECT_EQ(cl.pGetBuffer(), nullptr);
}

}  // namespace
