/*
 * Checks a growing byte buffer whose reads and writes share one cursor, from plain words and
 * length-prefixed blocks to compressed and encrypted content. Encoding happens in place, and
 * decoding is put off until a read reaches the encoded range, so the tests look at the stored
 * bytes directly, then rewind and read. The side that loads encoded bytes needs the same modes and
 * key as the side that wrote them. Refused operations are also checked for what they leave behind
 * in the cursor, the size and the bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include <cstring>
#include <random>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/memory/TAS.h"

namespace {
using Octets = std::vector<uint8_t>;

// Copies the stored bytes without using the cursor or starting a decode, so encoded content can be
// compared as it stands.
Octets Contenu(const CZVBuffer& cl) { return Octets(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille()); }

// Returns a heap buffer with one reference, rewound to the start; the caller ends it with Release.
CZVBuffer* Sur(const Octets& o) {
  auto* pcl = new CZVBuffer;
  pcl->AddRef();
  pcl->Ecrit(o.data(), static_cast<uint32_t>(o.size()));
  pcl->Seek(0, 0);
  return pcl;
}

// A record as other parts of the library write them: a block holding words, doubles and bytes.
void EcritEnregistrements(CZVBuffer& cl, int nCompte) {
  for (int i = 0; i < nCompte; ++i) {
    const uint32_t nDebut = cl.nDebutEcritureBloc();
    cl.EcritU32(static_cast<uint32_t>(i));
    cl.EcritDouble(i * 0.5);
    const char sz[] = "bloc de donnees";
    cl.Ecrit(sz, sizeof sz);
    cl.nFinEcritureBloc(nDebut);
  }
}

void VerifieEnregistrements(CZVBuffer& cl, int nCompte) {
  for (int i = 0; i < nCompte; ++i) {
    uint32_t nLongueur = 0;
    const uint32_t nFin = cl.nDebutLectureBloc(&nLongueur);
    // The length counts its own word: 4 + 4 for the number, 8 for the double and 16 for the text
    // with its final zero, 32 in all.
    ASSERT_EQ(nLongueur, 4u + 4 + 8 + 16) << i;
    uint32_t n = 0;
    double d = 0;
    ASSERT_TRUE(cl.LitU32(&n));
    ASSERT_TRUE(cl.LitDouble(&d));
    EXPECT_EQ(n, static_cast<uint32_t>(i));
    EXPECT_EQ(d, i * 0.5);
    // The text was not read; going to the block's end skips its 16 bytes, or the next record would
    // start in the wrong place.
    cl.FinLectureBloc(nFin);
  }
}
}  // namespace

TEST(ZVBuffer, WordsAndDoublesAreLittleEndianAtAnyOffset) {
  CZVBuffer cl;
  cl.Ecrit("x", 1);
  cl.EcritU32(0x11223344);
  cl.EcritDouble(1.0);
  EXPECT_EQ(Contenu(cl), (Octets{'x', 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  cl.Seek(1, 0);
  uint32_t n = 0;
  double d = 0;
  EXPECT_TRUE(cl.LitU32(&n));
  EXPECT_TRUE(cl.LitDouble(&d));
  EXPECT_EQ(n, 0x11223344u);
  EXPECT_EQ(d, 1.0);
  EXPECT_FALSE(cl.LitU32(&n));  // nothing left
}

TEST(ZVBuffer, ShortReadsReadNothingButLitMaxTakesWhatIsThere) {
  const Octets o = {1, 2, 3, 4, 5};
  CZVBuffer* pcl = Sur(o);
  // Three bytes are left from offset 2. Lit and LitDouble want 8 and must change neither cursor
  // nor output; nLitMax hands over 3, 4, 5 and then reports 0 at the end.
  pcl->Seek(2, 0);
  uint8_t ab[8] = {};
  EXPECT_FALSE(pcl->Lit(ab, 8));
  EXPECT_EQ(pcl->nGetCurseur(), 2u);
  EXPECT_EQ(ab[0], 0);
  double d = 7;
  EXPECT_FALSE(pcl->LitDouble(&d));
  EXPECT_EQ(d, 7);
  EXPECT_EQ(pcl->nLitMax(ab, 8), 3u);
  EXPECT_EQ(ab[0], 3);
  EXPECT_EQ(ab[2], 5);
  EXPECT_EQ(pcl->nGetCurseur(), 5u);
  EXPECT_EQ(pcl->nLitMax(ab, 8), 0u);
  pcl->Release();
}

TEST(ZVBuffer, SeekGrowsButSeekLectureClamps) {
  CZVBuffer cl;
  cl.SeekLecture(10, 0);
  EXPECT_EQ(cl.nGetCurseur(), 0u);
  EXPECT_TRUE(cl.Seek(10, 0));
  EXPECT_EQ(cl.nGetTaille(), 10u);
  EXPECT_EQ(cl.nGetCurseur(), 10u);
  EXPECT_EQ(Contenu(cl), Octets(10, 0));
  // The second argument is the origin: 0 the start, 1 the cursor, 2 the end. So -3 from the end of
  // 10 bytes gives 7, and SeekLecture then stops at 10 and at 0.
  cl.SeekLecture(-3, 2);
  EXPECT_EQ(cl.nGetCurseur(), 7u);
  cl.SeekLecture(100, 1);
  EXPECT_EQ(cl.nGetCurseur(), 10u);
  cl.SeekLecture(-100, 1);
  EXPECT_EQ(cl.nGetCurseur(), 0u);
  // Seek also stops at 0 going backwards, but past the end it adds bytes: 10 + 2 gives a size of
  // 12.
  EXPECT_TRUE(cl.Seek(-5, 1));
  EXPECT_EQ(cl.nGetCurseur(), 0u);
  EXPECT_TRUE(cl.Seek(2, 2));
  EXPECT_EQ(cl.nGetTaille(), 12u);
}

// Skipping n bytes from a position of a 10-byte buffer: the cursor lands at position + n, the
// data growing to it; the answer says whether the skip reached the end. An encoded range that
// starts inside the data changes neither.
TEST(ZVBuffer, ASkipLandsPastItsBytesAndSaysWhetherItReachedTheEnd) {
  struct STCas {
    uint32_t nPosition, n;
    BOOL bFin;
    uint32_t nCurseur, nTaille;
  };
  const STCas tabCas[] = {
      {4, 6, TRUE, 10, 10},   // exactly the bytes that follow
      {4, 5, FALSE, 9, 10},   // one more follows
      {4, 8, TRUE, 12, 12},   // fewer follow: the cursor still moves, the data grows
      {10, 0, TRUE, 10, 10},  // at the end
      {2, 0, FALSE, 2, 10},
  };
  for (const uint32_t nDebutEncode : {0u, 3u})
    for (const STCas& c : tabCas) {
      SCOPED_TRACE(std::to_string(c.nPosition) + "+" + std::to_string(c.n) + " encoded from " +
                   std::to_string(nDebutEncode));
      CZVBuffer cl;
      ASSERT_TRUE(cl.Ecrit(Octets(10, 7).data(), 10));
      cl.SetDebutEncode(nDebutEncode);
      EXPECT_EQ(cl.bSaute(c.nPosition, c.n), c.bFin);
      EXPECT_EQ(cl.nGetCurseur(), c.nCurseur);
      EXPECT_EQ(cl.nGetTaille(), c.nTaille);
    }
}

TEST(ZVBuffer, GrowsByStepsAndShrinksOnlyWhenAStepComesFree) {
  // The third argument is the step. A write that needs more room adds one step, or takes the exact
  // need when a step isn't enough: 1 byte gives 64, 201 gives 201, and 202 gives 201 + 64 = 265.
  CZVBuffer cl(0, 0, 64);
  cl.Ecrit("a", 1);
  EXPECT_EQ(cl.nGetCapacite(), 64u);
  Octets grand(200, 'b');
  cl.Ecrit(grand.data(), 200);
  EXPECT_EQ(cl.nGetCapacite(), 201u);  // the need is more than one step
  cl.Ecrit("c", 1);
  EXPECT_EQ(cl.nGetCapacite(), 265u);
  cl.SetTaille(260);
  EXPECT_EQ(cl.nGetCapacite(), 265u);
  cl.SetTaille(240);  // less than a step comes free: the allocation stays
  EXPECT_EQ(cl.nGetCapacite(), 265u);
  EXPECT_EQ(cl.nGetCurseur(), 202u);
  // 265 - 150 = 115 bytes come free, more than the step of 64, so the allocation shrinks to the
  // exact size; at 240 only 25 did.
  cl.SetTaille(150);
  EXPECT_EQ(cl.nGetCapacite(), 150u);
  EXPECT_EQ(cl.nGetTaille(), 150u);
  EXPECT_EQ(cl.nGetCurseur(), 0u);  // it lay beyond the new end
  EXPECT_EQ(cl.pGetDonnees()[149], 'b');
  cl.SetTaille(0);
  EXPECT_EQ(cl.nGetCapacite(), 0u);
  EXPECT_EQ(cl.pGetDonnees(), nullptr);
  CZVBuffer initial(0, 16, 64);
  EXPECT_EQ(initial.nGetTaille(), 16u);
  EXPECT_FALSE(initial.SetTailleDonnees(17));
  EXPECT_TRUE(initial.SetTailleDonnees(4));
  EXPECT_EQ(initial.nGetTaille(), 4u);
}

TEST(ZVBuffer, BlocksCountThemselvesAndSkipUnreadContent) {
  CZVBuffer cl;
  cl.EcritU32(0xAAAAAAAA);
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  EXPECT_EQ(nDebut, 4u);
  cl.Ecrit("0123456789", 10);
  EXPECT_EQ(cl.nFinEcritureBloc(nDebut), 14u);
  EXPECT_EQ(cl.nGetCurseur(), 18u);
  cl.EcritU32(0xBBBBBBBB);
  EXPECT_EQ(Octets(cl.pGetDonnees() + 4, cl.pGetDonnees() + 8), (Octets{14, 0, 0, 0}));
  cl.Seek(4, 0);
  uint32_t nLongueur = 0;
  // The end is the block's start plus its length, 4 + 14 = 18, and is what FinLectureBloc needs
  // after a partial read.
  EXPECT_EQ(cl.nDebutLectureBloc(&nLongueur), 18u);
  EXPECT_EQ(nLongueur, 14u);
  uint8_t ab[3];
  cl.Lit(ab, 3);  // an older reader knows only the first fields
  cl.FinLectureBloc(18);
  uint32_t n = 0;
  cl.LitU32(&n);
  EXPECT_EQ(n, 0xBBBBBBBBu);
}

TEST(ZVBuffer, BlockLengthsThatDoNotFitAreRefused) {
  struct Cas { const char* nom; Octets o; };
  const Cas aCas[] = {
      {"three bytes left", {9, 0, 0}},
      {"length past the data", {20, 0, 0, 0, 1, 2, 3}},
      {"length below its own word", {3, 0, 0, 0, 1, 2, 3}},
      {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 1}},
  };
  for (const auto& c : aCas) {
    CZVBuffer* pcl = Sur(c.o);
    // Starting from 99 shows that a refused block sets the length to 0 rather than leaving it
    // alone.
    uint32_t nLongueur = 99;
    EXPECT_EQ(pcl->nDebutLectureBloc(&nLongueur), 0u) << c.nom;
    EXPECT_EQ(nLongueur, 0u) << c.nom;
    EXPECT_EQ(pcl->nGetCurseur(), 0u) << c.nom;
    EXPECT_EQ(pcl->nGetTaille(), c.o.size()) << c.nom;
    pcl->FinLectureBloc(1u << 30);  // an end past the data stops at the data
    EXPECT_EQ(pcl->nGetCurseur(), c.o.size()) << c.nom;
    pcl->Release();
  }
  // a block that exactly fills the data is fine
  CZVBuffer* pcl = Sur({6, 0, 0, 0, 1, 2});
  uint32_t nLongueur = 0;
  EXPECT_EQ(pcl->nDebutLectureBloc(&nLongueur), 6u);
  EXPECT_EQ(nLongueur, 6u);
  pcl->Release();
}

TEST(ZVBuffer, CopyFromAnotherBufferAdvancesBoth) {
  CZVBuffer* pSource = Sur({1, 2, 3, 4, 5});
  pSource->Seek(1, 0);
  CZVBuffer cible;
  cible.CopieDepuis(*pSource, 3);
  EXPECT_EQ(Contenu(cible), (Octets{2, 3, 4}));
  EXPECT_EQ(pSource->nGetCurseur(), 4u);
  cible.CopieDepuis(*pSource, 3);  // the source holds only one byte: room is made, nothing copied
  EXPECT_EQ(Contenu(cible), (Octets{2, 3, 4, 0, 0, 0}));
  EXPECT_EQ(cible.nGetCurseur(), 6u);
  EXPECT_EQ(pSource->nGetCurseur(), 4u);
  pSource->Release();
}

// Each parameter pair holds the compression mode, then the encryption mode.
class ZVBufferEncode : public ::testing::TestWithParam<std::pair<uint32_t, uint32_t>> {};

// A writer encodes, hands the bytes on; a reader loads them with EcritEncode and reads back.
TEST_P(ZVBufferEncode, EncodedRecordsReadBackInANewBuffer) {
  const auto [nCompression, nCryptage] = GetParam();
  const uint8_t abCle[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
  CZVBuffer ecrivain(nCompression, 0, 64);
  ecrivain.SetModeCryptage(nCryptage);
  ecrivain.SetCleCryptage(abCle);
  EcritEnregistrements(ecrivain, 500);
  const uint32_t nClair = ecrivain.nGetTaille();
  const Octets clair = Contenu(ecrivain);
  ASSERT_TRUE(ecrivain.bEncode());
  EXPECT_TRUE(ecrivain.bDecodeEnAttente());
  if (nCompression) {
    // 500 records of 32 bytes make 16000 bytes, and such repetitive content must compress to under
    // 4000. Encryption alone keeps the size.
    EXPECT_LT(ecrivain.nGetTaille(), nClair / 4);
  } else {
    EXPECT_EQ(ecrivain.nGetTaille(), nClair);
  }
  const Octets stocke = Contenu(ecrivain);
  // Only with both modes off are the stored bytes the clear ones; even then the buffer counts as
  // awaiting a decode.
  EXPECT_EQ(stocke == clair, nCompression == 0 && nCryptage == 0);

  CZVBuffer lecteur(nCompression, 0, 64);
  // Mode and key must match the writer's and be in place before the first read, which decodes.
  lecteur.SetModeCryptage(nCryptage);
  lecteur.SetCleCryptage(abCle);
  ASSERT_TRUE(lecteur.EcritEncode(stocke.data(), static_cast<uint32_t>(stocke.size())));
  EXPECT_TRUE(lecteur.bDecodeEnAttente());
  lecteur.Seek(0, 0);
  VerifieEnregistrements(lecteur, 500);  // the first read decodes
  EXPECT_FALSE(lecteur.bDecodeEnAttente());
  EXPECT_EQ(lecteur.nGetTaille(), nClair);

  // the writer decodes on its own next access too
  ecrivain.Seek(0, 0);
  VerifieEnregistrements(ecrivain, 500);
}

INSTANTIATE_TEST_SUITE_P(Modes, ZVBufferEncode,
                         ::testing::Values(std::make_pair(0u, 0u), std::make_pair(1u, 0u), std::make_pair(2u, 0u),
                                           std::make_pair(0u, 1u), std::make_pair(1u, 1u)));

TEST(ZVBuffer, EncodingTwiceIsRefusedAsANoOp) {
  CZVBuffer cl(1, 0, 64);
  EcritEnregistrements(cl, 50);
  ASSERT_TRUE(cl.bEncode());
  const Octets une = Contenu(cl);
  // The second call succeeds and leaves the bytes alone; encoding them again would need two
  // decodes to undo.
  ASSERT_TRUE(cl.bEncode());
  EXPECT_EQ(Contenu(cl), une);
  cl.Seek(0, 0);
  VerifieEnregistrements(cl, 50);
}

TEST(ZVBuffer, EncodedRangeStartsAtItsOffset) {
  CZVBuffer cl(1, 0, 64);
  cl.EcritU32(0xCAFEF00D);
  // The first 4 bytes stay clear, so their word can be read while the rest still waits; the
  // records begin at offset 4, where the first read decodes.
  cl.SetDebutEncode(4);
  EcritEnregistrements(cl, 100);
  ASSERT_TRUE(cl.bEncode());
  EXPECT_EQ(Octets(cl.pGetDonnees(), cl.pGetDonnees() + 5), (Octets{0x0D, 0xF0, 0xFE, 0xCA, 4}));
  cl.Seek(0, 0);
  uint32_t n = 0;
  EXPECT_TRUE(cl.LitU32(&n));  // before the encoded range: no decode yet
  EXPECT_EQ(n, 0xCAFEF00Du);
  EXPECT_TRUE(cl.bDecodeEnAttente());
  VerifieEnregistrements(cl, 100);
}

TEST(ZVBuffer, CorruptEncodedBytesFailEveryRead) {
  CZVBuffer ecrivain(1, 0, 64);
  EcritEnregistrements(ecrivain, 200);
  ASSERT_TRUE(ecrivain.bEncode());
  Octets stocke = Contenu(ecrivain);
  ASSERT_EQ(stocke[0], 4);
  struct Cas { const char* nom; Octets o; };
  Octets tronque(stocke.begin(), stocke.begin() + stocke.size() / 2);
  Octets geant = stocke;
  geant[8] = 0x40;  // declares a gigabyte
  Octets methode = stocke;
  methode[0] = 7;
  Octets code = stocke;
  // Damage starts at byte 11, after the method and the declared size, so both still stand and the
  // fault shows only while decoding.
  for (size_t i = 11; i < code.size(); i += 7) code[i] ^= 0x5A;
  const Cas aCas[] = {{"truncated", tronque}, {"huge declared size", geant}, {"unknown method", methode}, {"bad codes", code}};
  for (const auto& c : aCas) {
    CZVBuffer lecteur(1, 0, 64);
    lecteur.EcritEncode(c.o.data(), static_cast<uint32_t>(c.o.size()));
    lecteur.Seek(0, 0);
    uint32_t n = 0;
    // A failed decode isn't counted as done: the buffer stays pending, so the later reads fail too
    // instead of returning encoded bytes as data.
    EXPECT_FALSE(lecteur.Decode()) << c.nom;
    EXPECT_FALSE(lecteur.LitU32(&n)) << c.nom;
    uint32_t nLongueur = 7;
    lecteur.nDebutLectureBloc(&nLongueur);
    EXPECT_EQ(nLongueur, 0u) << c.nom;
    uint8_t ab[4];
    EXPECT_EQ(lecteur.nLitMax(ab, 4), 0u) << c.nom;
    EXPECT_TRUE(lecteur.bDecodeEnAttente()) << c.nom;
    EXPECT_EQ(Contenu(lecteur), c.o) << c.nom;  // nothing lost, nothing grown
    // bytes that name no container method were never compressed: they read as they stand
    const bool bStocke = std::string(c.nom) == "unknown method";
    // bDecodeOuStocke accepts only the unknown method. It ends the wait, and the word read next is
    // the stored bytes themselves, starting with 7; in the other cases the wait and the failures
    // go on.
    EXPECT_EQ(lecteur.bDecodeOuStocke() != 0, bStocke) << c.nom;
    EXPECT_EQ(lecteur.bDecodeEnAttente() == 0, bStocke) << c.nom;
    EXPECT_EQ(lecteur.LitU32(&n) != 0, bStocke) << c.nom;
    if (bStocke) {
      EXPECT_EQ(n, uint32_t(c.o[0]) | uint32_t(c.o[1]) << 8 | uint32_t(c.o[2]) << 16 | uint32_t(c.o[3]) << 24);
    }
  }
}

TEST(ZVBuffer, CountedSharing) {
  static int s_nDetruits = 0;
  // Counts destructions, which shows that the last Release deletes the object. The counter is
  // static because a local class can't use the function's ordinary variables.
  struct Compte : CZVBuffer {
    ~Compte() override { ++s_nDetruits; }
  };
  auto* pcl = new Compte;
  EXPECT_EQ(pcl->AddRef(), 1u);
  EXPECT_EQ(pcl->AddRef(), 2u);
  EXPECT_EQ(pcl->Release(), 1u);
  EXPECT_EQ(s_nDetruits, 0);
  EXPECT_EQ(pcl->Release(), 0u);
  EXPECT_EQ(s_nDetruits, 1);
}

TEST(ZVBuffer, ARefusedAllocationKeepsTheDataAndFailsTheOperation) {
  CZVBuffer cl(1, 0, 16);
  EcritEnregistrements(cl, 3);
  const Octets avant = Contenu(cl);
  const uint32_t nCurseur = cl.nGetCurseur();
  const Octets grand(5000, 'z');
  // From here allocations fail until TAS_ArreteEchecs. The expected bytes and the large input are
  // made before, so the test's own vectors don't depend on the failing heap.
  TAS_EchoueApres(0);
  EXPECT_FALSE(cl.Ecrit(grand.data(), 5000));
  EXPECT_FALSE(cl.Seek(1 << 20, 0));
  EXPECT_FALSE(cl.bEncode());  // the engine cannot have its tables
  TAS_ArreteEchecs();
  EXPECT_EQ(Contenu(cl), avant);
  EXPECT_EQ(cl.nGetCurseur(), nCurseur);
  EXPECT_FALSE(cl.bDecodeEnAttente());
  // The write goes on at the kept cursor, offset 96 after three records of 32 bytes, so the
  // records before it still read back.
  ASSERT_TRUE(cl.Ecrit(grand.data(), 5000));  // the heap is back
  cl.Seek(0, 0);
  VerifieEnregistrements(cl, 3);
}
