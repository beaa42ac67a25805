#include <gtest/gtest.h>

#include <string>

#include "foundation/buffers/CLecteurBloc.h"
#include "foundation/buffers/CZVBuffer.h"

namespace {

// A block holding one word and a text, then a word after the block.
void EcritBloc(CZVBuffer& cl) {
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  cl.EcritU32(7);
  cl.EcritChaine(CTString(u"abc"));
  cl.nFinEcritureBloc(nDebut);
  cl.EcritU32(99);
  cl.SeekLecture(0, 0);
}

TEST(CLecteurBloc, ReadsInsideTheBlockAndLeavesAtItsEnd) {
  CZVBuffer cl;
  EcritBloc(cl);
  {
    CLecteurBloc clBloc(cl);
    uint32_t n = 0;
    CTString clTexte;
    EXPECT_TRUE(clBloc.bLitU32(n) && clBloc.bLitTexte(clTexte));
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(std::u16string(clTexte.pszGetTexte()), u"abc");
    // nothing is left: a further word would pass the block's end, so it is refused
    EXPECT_FALSE(clBloc.bReste());
    EXPECT_FALSE(clBloc.bLitU32(n));
    EXPECT_EQ(n, 7u);
    EXPECT_FALSE(clBloc.bValide());
  }
  uint32_t nApres = 0;
  EXPECT_TRUE(cl.LitU32(&nApres));
  EXPECT_EQ(nApres, 99u);
}

TEST(CLecteurBloc, AFieldPastTheBlockEndIsRefusedAndTheOutputKept) {
  CZVBuffer cl;
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  cl.EcritU32(1);
  cl.nFinEcritureBloc(nDebut);
  cl.EcritChaine(CTString(u"hors du bloc"));
  cl.SeekLecture(0, 0);
  CLecteurBloc clBloc(cl);
  uint32_t n = 0;
  ASSERT_TRUE(clBloc.bLitU32(n));
  CTString clTexte(u"avant");
  EXPECT_FALSE(clBloc.bLitTexte(clTexte));
  EXPECT_EQ(std::u16string(clTexte.pszGetTexte()), u"avant");
}

TEST(CLecteurBloc, ALengthPastTheDataIsNoBlock) {
  CZVBuffer cl;
  cl.EcritU32(64);  // recorded length beyond the 8 bytes stored
  cl.EcritU32(5);
  cl.SeekLecture(0, 0);
  {
    CLecteurBloc clBloc(cl);
    uint32_t n = 0;
    EXPECT_FALSE(clBloc.bValide());
    EXPECT_FALSE(clBloc.bLitU32(n));
  }
  EXPECT_EQ(cl.nGetCurseur(), 0u);  // nothing was taken
}

}  // namespace
