// Disk streams: failure reports, exact reads, sizes, line readers, separators, locks and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/streams/CDiskFile.h"
#include "foundation/streams/CXFile.h"
#include "tests/foundation/files/DossierTest.h"
#include "tests/support/TexteUtf16.h"

namespace {

// Searches for a part only, because the traces and messages also hold other text that the tests
// don't fix.
bool bContient(const WCHAR* psz, const std::u16string& sPartie) { return kltest::sTexte(psz).find(sPartie) != std::u16string::npos; }

// A disk stream held by one reference, released at the end of the scope.
struct CFlux {
  // The reference taken here is the one the destructor gives back. CFlux is passed by reference,
  // since a copy would carry the same pointer and call Release a second time.
  CFlux() : pcl(new CDiskFile) { pcl->AddRef(); }
  ~CFlux() { pcl->Release(); }
  CDiskFile* operator->() const { return pcl; }
  CDiskFile* pcl;
};

// Gives the bytes of the text in the machine's own order. The length is passed explicitly because
// ASCII text in UTF-16 has a zero in every second byte.
std::string sUtf16(const std::u16string& s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2); }

class DiskFile : public kltest::CTestDossier {
 protected:
  // The name is widened character by character, which is right for the ASCII names used here.
  // Sharing for reading and writing lets a second stream open the same file, as the lock test
  // needs.
  BOOL bOuvreLecture(CFlux& cl, const std::string& sNom) {
    return cl->bOuvre(sChemin(std::u16string(sNom.begin(), sNom.end())).c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0, nullptr);
  }
};

// Follows one failed open through its whole report: level, system code and text, trace, message
// number, message and file name. A second failure on the same stream then shows that the report is
// renewed.
TEST_F(DiskFile, AMissingFileIsReportedWithEverythingSupportNeeds) {
  CFlux cl;
  const std::u16string sNom = sChemin(u"absent.txt");
  EXPECT_FALSE(cl->bOuvre(sNom.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(cl->bEstOuvert());
  // The pointer is fetched once and read again after the second failure, so the stream must keep
  // the same report object and only change its contents.
  CXError* pcl = cl->pGetInfoA();
  EXPECT_EQ(pcl->nGetNiveau(), 3u);
  // 2 is the Windows code for a file that isn't found. The create in a missing folder further down
  // gives 3, path not found.
  EXPECT_EQ(pcl->nGetErreurSysteme(), 2u);
  EXPECT_EQ(kltest::sTexte(pcl->pszGetTexteSysteme()), u"The system cannot find the file specified.\r\n");
  // rfind with position 0 can only match at the start, so this tests the beginning of the trace.
  EXPECT_EQ(kltest::sTexte(pcl->pszGetDebug()).rfind(u"##(IXStream)-Handle=<", 0), 0u);
  ASSERT_EQ(pcl->tabGetIdMessages().nGetNombre(), 1);
  EXPECT_EQ(pcl->tabGetIdMessages()[0], 28139u);
  EXPECT_EQ(kltest::sTexte(pcl->pszGetMessage()), u"File \"" + sNom + u"\" cannot be opened.");
  EXPECT_EQ(kltest::sTexte(pcl->pszGetInfo(1)), sNom);
  EXPECT_EQ(kltest::sTexte(pcl->pszGetFichierModule()), u"VT220PRN.DLL");
  // The system code must still be readable after the report was built, so building it may not
  // leave another code behind.
  EXPECT_EQ(GetLastError(), 2u);

  // the display name, when set, names the file
  cl->bSetNomAffichage(u"report.txt");
  // The folder is missing, so even CREATE_ALWAYS can't make the file. The message number differs
  // from that of the failed open for reading.
  EXPECT_FALSE(cl->bOuvre(sChemin(u"nodir\\x").c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr));
  EXPECT_EQ(kltest::sTexte(pcl->pszGetInfo(1)), u"report.txt");
  EXPECT_EQ(pcl->tabGetIdMessages()[0], 28140u);
  EXPECT_EQ(pcl->nGetErreurSysteme(), 3u);
}

TEST_F(DiskFile, OpenAlwaysTellsWhetherItCreated) {
  CFlux cl;
  // Starts at a value that is neither answer, so the check for 1 proves that the call wrote it.
  int bCree = -1;
  const std::u16string sNom = sChemin(u"f.bin");
  ASSERT_TRUE(cl->bOuvre(sNom.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, 0, &bCree));
  EXPECT_EQ(bCree, 1);
  cl->Ferme();
  ASSERT_TRUE(cl->bOuvre(sNom.c_str(), GENERIC_READ, 0, OPEN_ALWAYS, 0, &bCree));
  EXPECT_EQ(bCree, 0);
  // 183 means that the file already exists. OPEN_ALWAYS sets it although the call succeeds.
  EXPECT_EQ(GetLastError(), 183u);
  EXPECT_EQ(cl->dwGetAcces(), GENERIC_READ);
  // a relative name is resolved against the data folder
  CFlux clRelatif;
  ASSERT_TRUE(clRelatif->bOuvre(u"f.bin", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr));
  EXPECT_EQ(kltest::sTexte(clRelatif->pszGetNom()), sNom);
}

// A null count pointer asks for an exact read: 10 bytes from a file of 4 is a failure, and the
// trace gives both numbers. With a count pointer the same short read succeeds and returns 4.
TEST_F(DiskFile, AnExactReadPastTheEndFailsWithBothCounts) {
  Ecrit("f", "abcd");
  CFlux cl;
  ASSERT_TRUE(bOuvreLecture(cl, "f"));
  char sz[16];
  EXPECT_FALSE(cl->bLit(sz, 10, nullptr));
  CXError* pcl = cl->pGetInfoA();
  EXPECT_EQ(pcl->nGetNiveau(), 3u);
  EXPECT_EQ(pcl->tabGetIdMessages()[0], 28003u);
  EXPECT_TRUE(bContient(pcl->pszGetDebug(), u"##(IXStream)-bExact=<1>##"));
  EXPECT_TRUE(bContient(pcl->pszGetDebug(), u"##(IXStream)-A lire=<10>, lu=<4>##"));
  EXPECT_EQ(pcl->nGetErreurSysteme(), 0u);  // the read itself did not fail
  uint32_t nLu = 0;
  // Reading at a given offset also moves the position: 4 bytes read from offset 0 leave it at 4.
  ASSERT_TRUE(cl->bLitA(0, sz, 10, &nLu));
  EXPECT_EQ(nLu, 4u);
  EXPECT_EQ(pcl->nGetNiveau(), 1u);  // each operation starts from a reset
  EXPECT_EQ(cl->nGetPosition(), 4);
}

// The file grows step by step: abcdef, then aXcdef after the write at offset 1, then aXcde when
// one byte is cut. Three zero bytes bring it to 8, and the two formatted writes add 4 and 2 bytes,
// which makes 14.
TEST_F(DiskFile, WritesSizesAndEnds) {
  CFlux cl;
  ASSERT_TRUE(cl->bOuvre(sChemin(u"f").c_str(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr));
  EXPECT_TRUE(cl->bEcrit("", 0, nullptr));
  ASSERT_TRUE(cl->bEcrit("abcdef", 6, nullptr));
  EXPECT_EQ(cl->nGetTaille(), 6);
  EXPECT_EQ(cl->nGetPosition(), 6);
  ASSERT_TRUE(cl->bEcritA(1, "X", 1, nullptr));
  // This call is refused by the result alone; the level stays at 1, so no report is made.
  EXPECT_FALSE(cl->bSetFin(0, 2));
  EXPECT_EQ(cl->pGetInfoA()->nGetNiveau(), 1u);
  // The offset counts from the end here: 6 - 1 leaves 5 bytes.
  ASSERT_TRUE(cl->bSetFin(-1, 1));
  EXPECT_EQ(cl->nGetTaille(), 5);
  ASSERT_TRUE(cl->bAgrandit(3));
  // Returns the new position, and also puts the formatted writes below after the added zeros.
  EXPECT_EQ(cl->nAllerFin(), 8);
  EXPECT_TRUE(cl->bAgrandit(0));  // nothing, and the last byte stays
  EXPECT_EQ(cl->nGetTaille(), 8);
  EXPECT_EQ(cl->nEcritFormatA("<%d>", 42), TRUE);
  EXPECT_EQ(cl->nEcritFormatW(u"%s", u"w"), TRUE);
  cl->Ferme();
  // The length 14 is given because the literal contains zero bytes, at the first of which a plain
  // conversion would stop. The last two bytes are the single UTF-16 unit of the wide write.
  EXPECT_EQ(sLit("f"), std::string("aXcde\0\0\0<42>w\0", 14));
  EXPECT_FALSE(cl->bEstOuvert());
  EXPECT_EQ(cl->dwGetAcces(), 0u);
}

// A smaller size cuts the file right after the last kept byte, a larger one adds zero bytes, and 0
// empties it. The content is read back while the stream is still open.
TEST_F(DiskFile, SetSizeOnlyTruncatesOrExtends) {
  Ecrit("f", "abcdef");
  CFlux cl;
  ASSERT_TRUE(cl->bOuvre(sChemin(u"f").c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(cl->bSetTaille(3));
  EXPECT_EQ(sLit("f"), "abc");  // the last kept byte stays
  ASSERT_TRUE(cl->bSetTaille(5));
  EXPECT_EQ(sLit("f"), std::string("abc\0\0", 5));
  ASSERT_TRUE(cl->bSetTaille(0));
  EXPECT_EQ(sLit("f"), "");
  EXPECT_EQ(cl->pGetInfoA()->nGetNiveau(), 1u);
}

TEST_F(DiskFile, ReadOnlyAccessRefusesWritesWithTheAccessTrace) {
  Ecrit("f", "abc");
  CFlux cl;
  ASSERT_TRUE(bOuvreLecture(cl, "f"));
  EXPECT_FALSE(cl->bEcrit("x", 1, nullptr));
  EXPECT_EQ(cl->pGetInfoA()->tabGetIdMessages()[0], 28008u);
  // 80000000 is GENERIC_READ in hexadecimal, the access the stream was opened with. The system
  // code 5 checked next is access denied.
  EXPECT_TRUE(bContient(cl->pGetInfoA()->pszGetDebug(), u"##(IXStream)-Access=<80000000>##"));
  EXPECT_EQ(cl->pGetInfoA()->nGetErreurSysteme(), 5u);
}

// One content and the lines expected from it. The capacity counts the closing NUL, so 4 leaves
// room for three characters. Flag 1 accepts only CR LF as a line end; with 0 a lone CR or LF ends
// a line too.
struct CasLignes {
  const char* pszNom;
  std::string sContenu;
  uint32_t nCapacite;
  uint32_t dwFlags;
  std::vector<std::string> tabLignes;  // a line cut by the capacity ends with '|'
};

std::vector<CasLignes> CasDeLignes() {
  // The lengths lie around the 80 characters of a chunk. After 79 characters the CR is the last of
  // its chunk and the LF the first of the next, and this pair must still count as one end without
  // adding an empty line. After 80 the whole pair falls into the next chunk.
  const std::string s80(80, 'x'), s79(79, 'y'), s160(160, 'z');
  return {
      {"crlf", "one\r\ntwo\r\n", 100, 0, {"one", "two"}},
      {"lf and cr", "one\ntwo\rthree", 100, 0, {"one", "two", "three"}},
      {"first end wins", "a\nb\r\nc", 100, 0, {"a", "b", "c"}},
      {"80 then crlf on the boundary", s80 + "\r\nnext", 100, 0, {s80, "next"}},
      {"cr at the end of the chunk", s79 + "\r\nnext", 100, 0, {s79, "next"}},
      {"lone cr at the end of the chunk", s79 + "\rnext", 100, 0, {s79, "next"}},
      {"crlf only keeps lone ends", "a\rb\nc\r\nd", 100, 1, {"a\rb\nc", "d"}},
      {"crlf only across the boundary", s79 + "\r\nd", 100, 1, {s79, "d"}},
      {"empty lines", "\r\n\r\nx", 100, 0, {"", "", "x"}},
      {"a whole chunk without an end", s160, 200, 0, {s160}},
      {"cut and continued", "abcdefgh\r\nz", 4, 0, {"abc|", "def|", "gh", "z"}},
      {"cut on the boundary", s80 + "\r\n", 81, 0, {s80}},
  };
}

// Runs each case as 8-bit and as UTF-16 text and expects the same lines from both readers. With
// capacity 4, abcdefgh comes back as abc and def, both marked as cut, and then gh.
TEST_F(DiskFile, LineReadersReadWholeLinesAcrossChunks) {
  for (const auto& c : CasDeLignes()) {
    for (bool bLarge : {false, true}) {
      SCOPED_TRACE(std::string(c.pszNom) + (bLarge ? " (UTF-16)" : " (8-bit)"));
      Ecrit("f", bLarge ? sUtf16(std::u16string(c.sContenu.begin(), c.sContenu.end())) : c.sContenu);
      CFlux cl;
      ASSERT_TRUE(bOuvreLecture(cl, "f"));
      std::vector<std::string> tabLues;
      // The limit stops the test if a reader never reports the end. No case needs more than four
      // lines, so reaching 20 shows up as a wrong list.
      for (int nTour = 0; nTour < 20; ++nTour) {
        uint32_t bCoupe = 0;
        std::string sLigne;
        if (bLarge) {
          std::vector<WCHAR> tab(c.nCapacite);
          // FALSE means that nothing is left to read. An empty line returns TRUE with an empty
          // buffer, so the two can't be confused.
          if (!cl->bLitLigneW(tab.data(), c.nCapacite, &bCoupe, c.dwFlags)) break;
          for (const WCHAR* p = tab.data(); *p != 0; ++p) sLigne += char(*p);
        } else {
          std::vector<char> tab(c.nCapacite);
          if (!cl->bLitLigneA(tab.data(), c.nCapacite, &bCoupe, c.dwFlags)) break;
          sLigne = tab.data();
        }
        tabLues.push_back(sLigne + (bCoupe ? "|" : ""));
      }
      EXPECT_EQ(tabLues, c.tabLignes);
    }
  }
}

TEST_F(DiskFile, ReadingUpToASeparatorGoesThroughRefills) {
  // more than one fill of the read-ahead (32,768 characters), a CR LF split by the refill
  std::u16string sTexte(32767, u'a');
  sTexte += u"\r\nsecond;;third\r\n";
  Ecrit("f", sUtf16(sTexte));
  CFlux cl;
  ASSERT_TRUE(bOuvreLecture(cl, "f"));
  WCHAR sz[16];
  CTString clDebordement;
  const WCHAR* p = cl->bLitJusquASeparateur(sz, 16, &clDebordement, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, clDebordement.pszGetTexte());  // too long for the buffer: the overflow holds it
  EXPECT_EQ(kltest::sTexte(p), std::u16string(32767, u'a'));
  // Here the text fits into the 16 units, so the caller's buffer is returned and not the overflow
  // string used before. The caller must go by the returned pointer.
  p = cl->bLitJusquASeparateur(sz, 16, &clDebordement, u";;");
  EXPECT_EQ(p, sz);
  EXPECT_EQ(kltest::sTexte(p), u"second");
  EXPECT_EQ(kltest::sTexte(cl->bLitJusquASeparateur(sz, 16, &clDebordement, nullptr)), u"third");
  // A null pointer marks the end of the data, unlike an empty text.
  EXPECT_EQ(cl->bLitJusquASeparateur(sz, 16, &clDebordement, nullptr), nullptr);
}

// The two lock calls differ in how they fail: bVerrouilleZone only returns FALSE, while
// bVerrouille also fills in the report.
TEST_F(DiskFile, LocksOfTwoStreamsExcludeEachOther) {
  Ecrit("f", "data");
  CFlux cl1, cl2;
  ASSERT_TRUE(bOuvreLecture(cl1, "f"));
  ASSERT_TRUE(bOuvreLecture(cl2, "f"));
  // Covers bytes 10 to 14, so byte 12 is taken. The file has only 4 bytes, which shows that a
  // range may lie past its end.
  ASSERT_TRUE(cl1->bVerrouille(10, 5));
  EXPECT_FALSE(cl2->bVerrouilleZone(12, 1));
  EXPECT_EQ(cl2->pGetInfoA()->nGetNiveau(), 1u);  // no report
  EXPECT_FALSE(cl2->bVerrouille(12, 1));
  CXError* pcl = cl2->pGetInfoA();
  EXPECT_EQ(pcl->nGetNiveau(), 3u);
  // 33 is the Windows code for a lock violation.
  EXPECT_EQ(pcl->nGetErreurSysteme(), 33u);
  EXPECT_TRUE(bContient(pcl->pszGetMessage(), u"(offset 12, length 1)"));
  // The byte is locked by the other stream, and a stream can't release a range it doesn't hold.
  EXPECT_FALSE(cl2->bDeverrouille(12, 1));
  EXPECT_EQ(cl2->pGetInfoA()->tabGetIdMessages()[0], 28146u);
  ASSERT_TRUE(cl1->bDeverrouille(10, 5));
  EXPECT_TRUE(cl2->bVerrouilleZone(12, 1));

  // the reader and writer lock: readers share, a writer is refused while they read
  ASSERT_TRUE(cl1->bVerrouilleAttente(TRUE, FALSE));
  ASSERT_TRUE(cl2->bVerrouilleAttente(TRUE, FALSE));
  // Both streams hold the reader lock, and an exclusive lock on the first two bytes is refused
  // meanwhile.
  EXPECT_FALSE(cl2->bVerrouilleZone(0, 2));
  EXPECT_TRUE(cl1->bVerrouilleAttente(FALSE, FALSE));
  EXPECT_TRUE(cl2->bVerrouilleAttente(FALSE, FALSE));
  ASSERT_TRUE(cl2->bVerrouilleAttente(TRUE, TRUE));
  // The writer lock covers byte 1, so even this single byte is refused to the other stream.
  EXPECT_FALSE(cl1->bVerrouilleZone(1, 1));
}

TEST_F(DiskFile, CopiesBetweenStreamsAndFiles) {
  Ecrit("src", "0123456789");
  CFlux clSource, clCible;
  ASSERT_TRUE(bOuvreLecture(clSource, "src"));
  ASSERT_TRUE(clCible->bOuvre(sChemin(u"dst").c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(clSource->bDeplace(2, XSTREAM_DEBUT));
  // Copying starts at the source's current position and moves it. From offset 2 this call takes
  // 234 and the next one 56789.
  ASSERT_TRUE(clSource->bCopieVers(clCible.pcl, 3));
  ASSERT_TRUE(clSource->bCopieVers(clCible.pcl, -1));  // the rest
  EXPECT_TRUE(clSource->bCopieVers(clCible.pcl, 0));
  clCible->Ferme();
  EXPECT_EQ(sLit("dst"), "23456789");

  // Offset and length select 456, whatever the position of the source stream is.
  ASSERT_TRUE(clSource->bExtraitVersFichier(sChemin(u"part").c_str(), 4, 3));
  EXPECT_EQ(sLit("part"), "456");
  CFlux clAjout;
  ASSERT_TRUE(clAjout->bOuvre(sChemin(u"part").c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0, nullptr));
  // Adds the source from offset 8 to its end. The bytes 89 go behind the existing 456, although
  // the stream has just been opened and nobody moved it to the end.
  ASSERT_TRUE(clAjout->bAjouteDepuisFichier(sChemin(u"src").c_str(), 8, -1));
  clAjout->Ferme();
  EXPECT_EQ(sLit("part"), "45689");
  EXPECT_FALSE(clAjout->bAjouteDepuisFichier(sChemin(u"absent").c_str(), 0, -1));

  // the file object makes its own disk stream and copies through its own operations
  CXFile clFichier, clCopie;
  ASSERT_TRUE(clFichier.bOuvre(sChemin(u"src").c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0));
  ASSERT_TRUE(clCopie.bOuvre(sChemin(u"copy").c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0));
  EXPECT_EQ(clFichier.nGetTaille(), 10);
  ASSERT_TRUE(clFichier.bCopieVers(&clCopie, -1));
  clCopie.Ferme();
  EXPECT_EQ(sLit("copy"), "0123456789");
  // A file object that was never opened has no stream, and its getters answer with null, FALSE or
  // 0.
  CXFile clVide;
  EXPECT_EQ(clVide.pszGetNom(), nullptr);
  EXPECT_FALSE(clVide.bEstOuvert());
  EXPECT_EQ(clVide.pGetInfoA(), nullptr);
  EXPECT_EQ(clVide.dwGetAcces(), 0u);
}

}  // namespace
