/*
 * These tests exercise the compressor through small helpers: one packs a byte vector into a
 * container, one expands it into a buffer of a chosen capacity, and others generate repeatable
 * inputs or build a code stream by hand. Two container layouts are pinned down. A stored block has
 * method byte 0, a 4-byte size and the raw bytes; an LZW block has method byte 4, the payload
 * size, the original size and two zero bytes, 11 in all, before the codes. The tests then cover
 * round trips, damaged containers, the process-wide size limit and use from several threads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundation/compression/CCompresseur.h"

namespace {
using Octets = std::vector<uint8_t>;

// The output is sized by nGetTailleMaxSortie before compressing, then cut to the returned length.
// EXPECT_GT does not stop the test, so a result of 0 or less has to become an empty vector here
// rather than a huge resize.
Octets Compresse(const Octets& entree, bool bLZW = true) {
  CCompresseur cl(bLZW);
  Octets sortie(cl.nGetTailleMaxSortie(static_cast<uint32_t>(entree.size())));
  cl.SetEntree(entree.data(), static_cast<uint32_t>(entree.size()));
  cl.SetSortie(sortie.data(), static_cast<uint32_t>(sortie.size()));
  const int n = cl.bCompresse();
  EXPECT_GT(n, 0);
  sortie.resize(n > 0 ? n : 0);
  return sortie;
}

// Expands into room for nCapacite bytes; the result code comes back in nResultat.
Octets Decompresse(const Octets& conteneur, uint32_t nCapacite, int* pnResultat = nullptr) {
  // Built with true whatever the container holds: stored blocks also expand through this object,
  // so the method byte decides how the data is read.
  CCompresseur cl(true);
  Octets sortie(nCapacite);
  cl.SetEntree(conteneur.data(), static_cast<uint32_t>(conteneur.size()));
  cl.SetSortie(sortie.data(), nCapacite);
  const int n = cl.bDecompresse();
  if (pnResultat) *pnResultat = n;
  sortie.resize(n > 0 ? n : 0);
  return sortie;
}

// A fixed seed gives the same bytes on each run, because the output of std::mt19937 is set by the
// standard.
Octets Aleatoires(size_t n, uint32_t nGraine) {
  std::mt19937 gen(nGraine);
  Octets o(n);
  for (auto& b : o) b = static_cast<uint8_t>(gen());
  return o;
}

// Text of words drawn from a small vocabulary: compresses well and fills the dictionary.
Octets Texte(size_t n, uint32_t nGraine) {
  static const char* const aMots[] = {"etat ", "bloc ", "champ ", "rubrique ", "page ", "impression ",
                                      "police ", "\r\n", "total ", "12345 ", "2024-01-31 ", "client "};
  std::mt19937 gen(nGraine);
  Octets o;
  while (o.size() < n) {
    const std::string s = aMots[gen() % std::size(aMots)];
    o.insert(o.end(), s.begin(), s.end());
  }
  // The last word may run past n, so the text is cut to the exact length.
  o.resize(n);
  return o;
}

uint32_t U32(const Octets& o, size_t nPos) {
  // The top byte is widened to uint32_t first; as an int, a value of 0x80 or more shifted by 24
  // would reach the sign bit.
  return o[nPos] | o[nPos + 1] << 8 | o[nPos + 2] << 16 | uint32_t{o[nPos + 3]} << 24;
}

// Packs codes least-significant bit first at the given widths, for hand-made streams.
Octets Conteneur(uint32_t nTaille, const std::vector<std::pair<uint32_t, int>>& codes) {
  Octets payload;
  uint64_t acc = 0;
  int nBits = 0;
  for (auto [code, largeur] : codes) {
    acc |= uint64_t{code} << nBits;
    nBits += largeur;
    while (nBits >= 8) {
      payload.push_back(static_cast<uint8_t>(acc));
      acc >>= 8;
      nBits -= 8;
    }
  }
  // Up to seven bits can be left over; they go out as one byte padded with zeros above.
  if (nBits) payload.push_back(static_cast<uint8_t>(acc));
  const auto nPaquet = static_cast<uint32_t>(payload.size());
  // Bytes 9 and 10 are never assigned and stay zero, as the header has them.
  Octets o(11 + payload.size());
  o[0] = 4;
  for (int i = 0; i < 4; ++i) {
    o[1 + i] = static_cast<uint8_t>(nPaquet >> 8 * i);
    o[5 + i] = static_cast<uint8_t>(nTaille >> 8 * i);
  }
  for (size_t i = 0; i < payload.size(); ++i) o[11 + i] = payload[i];
  return o;
}
}  // namespace

TEST(Compresseur, ShortInputIsStoredWithAFiveByteHeader) {
  const Octets entree = Texte(19, 1);
  const Octets c = Compresse(entree);
  ASSERT_EQ(c.size(), 24u);
  EXPECT_EQ(Octets(c.begin(), c.begin() + 5), (Octets{0x00, 0x13, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Octets(c.begin() + 5, c.end()), entree);
  CCompresseur cl(true);
  EXPECT_EQ(cl.nGetTailleCompressee(c.data(), 24), 24);
  EXPECT_EQ(cl.nGetTailleOriginale(c.data(), 24), 19);
  EXPECT_EQ(Decompresse(c, 19), entree);
}

TEST(Compresseur, ZeroBytesGiveAnLzwContainerThatExpandsBack) {
  const Octets entree(1000, 0);
  const Octets c = Compresse(entree);
  ASSERT_GT(c.size(), 11u);
  // Strings growing by one byte per code cover 990 bytes in 44 codes, and one more covers the last
  // 10. With the end code that is 46 codes of 9 bits, 52 bytes, or about 63 with the header.
  EXPECT_LT(c.size(), 100u);
  EXPECT_EQ(c[0], 4);
  EXPECT_EQ(U32(c, 1), c.size() - 11);
  EXPECT_EQ(Octets(c.begin() + 5, c.begin() + 11), (Octets{0xE8, 0x03, 0x00, 0x00, 0x00, 0x00}));
  CCompresseur cl(true);
  EXPECT_EQ(cl.nGetTailleCompressee(c.data(), static_cast<uint32_t>(c.size())), static_cast<int>(c.size()));
  EXPECT_EQ(cl.nGetTailleOriginale(c.data(), static_cast<uint32_t>(c.size())), 1000);
  EXPECT_EQ(Decompresse(c, 1000), entree);
}

TEST(Compresseur, CodesAreNineBitsLsbFirstAndTheStreamEndsWith257) {
  // 40 times 'A': strings of 1, 2, ... 8 bytes, then the 4-byte one again, then the end code
  const Octets c = Compresse(Octets(40, 'A'));
  ASSERT_EQ(c[0], 4);
  ASSERT_EQ(c.size(), 11u + 12u);  // ten codes of 9 bits
  std::vector<uint32_t> codes;
  uint64_t acc = 0;
  int nBits = 0;
  for (size_t i = 11; i < c.size(); ++i) {
    acc |= uint64_t{c[i]} << nBits;
    nBits += 8;
    // Ten codes use 90 of the 96 payload bits; the 6 padding bits left are too few to be taken for
    // another code.
    while (nBits >= 9) {
      codes.push_back(acc & 0x1FF);
      acc >>= 9;
      nBits -= 9;
    }
  }
  // A literal byte is coded as its value plus one, because code 0 is the dictionary reset.
  EXPECT_EQ(codes, (std::vector<uint32_t>{'A' + 1, 258, 259, 260, 261, 262, 263, 264, 260, 257}));
  // 20 distinct bytes repeat no string: 21 codes would take 24 bytes, past input + 3, so stored
  Octets distincts;
  for (uint8_t b = 'A'; distincts.size() < 20; ++b) distincts.push_back(b);
  EXPECT_EQ(Compresse(distincts).size(), 25u);
}

TEST(Compresseur, IncompressibleInputFallsBackToStored) {
  for (size_t n : {100u, 4096u, 100000u}) {
    const Octets entree = Aleatoires(n, static_cast<uint32_t>(n));
    const Octets c = Compresse(entree);
    ASSERT_EQ(c.size(), n + 5) << n;
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(Decompresse(c, static_cast<uint32_t>(n)), entree);
  }
}

TEST(Compresseur, FrontEndWithoutCompressionWritesTheStoredContainer) {
  // A run of 500 equal bytes would shrink well under LZW, so a stored result shows that the
  // constructor flag was obeyed.
  const Octets entree(500, 'x');
  const Octets c = Compresse(entree, false);
  ASSERT_EQ(c.size(), 505u);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(Decompresse(c, 500), entree);
}

// Megabytes of text and binary fill the 65536 codes many times over: the dictionary resets on
// crowded probes and on a falling ratio, and the decoder must stay in step across each one.
TEST(Compresseur, LargeMixedInputsRoundTrip) {
  struct Cas { const char* nom; Octets entree; };
  std::vector<Cas> aCas;
  {
    Octets o = Texte(3 << 20, 7);
    const Octets bin = Aleatoires(1 << 20, 8);
    o.insert(o.begin() + (1 << 20), bin.begin(), bin.end());
    aCas.push_back({"text, binary, text", std::move(o)});
  }
  {
    Octets o;
    std::mt19937 gen(9);
    while (o.size() < (5u << 20)) {
      // runs of text interleaved with structured binary records
      const Octets t = Texte(gen() % 5000 + 1, gen());
      o.insert(o.end(), t.begin(), t.end());
      for (int i = 0; i < 50; ++i) {
        const uint32_t v = gen() % 1000;
        o.insert(o.end(), {uint8_t(v), uint8_t(v >> 8), 0, 0, 0xFF, 0xCE});
      }
    }
    aCas.push_back({"interleaved records", std::move(o)});
  }
  aCas.push_back({"counting bytes", [] {
                    Octets o(2 << 20);
                    for (size_t i = 0; i < o.size(); ++i) o[i] = static_cast<uint8_t>(i * i >> 7);
                    return o;
                  }()});
  for (const auto& c : aCas) {
    const Octets z = Compresse(c.entree);
    // Without this check a fallback to a stored block would round trip too, and the LZW decoder
    // would go unexercised.
    EXPECT_EQ(z[0], 4) << c.nom;
    EXPECT_LT(z.size(), c.entree.size()) << c.nom;
    int nResultat = 0;
    const Octets d = Decompresse(z, static_cast<uint32_t>(c.entree.size()), &nResultat);
    EXPECT_EQ(nResultat, static_cast<int>(c.entree.size())) << c.nom;
    EXPECT_TRUE(d == c.entree) << c.nom;
  }
}

TEST(Compresseur, SizeReadersAnswerMinusOneForUnknownMethodsAndShortHeaders) {
  CCompresseur cl(true);
  const Octets sept = {7, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x55};
  EXPECT_EQ(cl.nGetTailleCompressee(sept.data(), 12), -1);
  EXPECT_EQ(cl.nGetTailleOriginale(sept.data(), 12), -1);
  int n = 1;
  EXPECT_TRUE(Decompresse(sept, 100, &n).empty());
  EXPECT_EQ(n, 0);
  // Method 2 is known to the size readers: 5 payload bytes plus the 11-byte header give 16,
  // although only the header is supplied. With 10 bytes the header is incomplete and the answer is
  // -1.
  const Octets deux = {2, 5, 0, 0, 0, 9, 0, 0, 0, 0, 0};
  EXPECT_EQ(cl.nGetTailleCompressee(deux.data(), 11), 16);
  EXPECT_EQ(cl.nGetTailleOriginale(deux.data(), 11), 9);
  Decompresse(deux, 100, &n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(cl.nGetTailleCompressee(deux.data(), 10), -1);
  EXPECT_EQ(cl.nGetTailleCompressee(deux.data(), 4), -1);
}

TEST(Compresseur, CorruptContainersFailWithoutWritingPastTheOutput) {
  const Octets bon = Compresse(Texte(5000, 3));
  ASSERT_EQ(bon[0], 4);
  struct Cas { const char* nom; Octets conteneur; uint32_t nCapacite; };
  Octets tronque(bon.begin(), bon.begin() + bon.size() / 2);  // header still claims the full payload
  Octets coupe = tronque;
  const auto nPaquet = static_cast<uint32_t>(coupe.size() - 11);
  // The payload size is rewritten to match the shortened data, so the length check passes and the
  // decoder itself meets the end of the stream. Half of this payload fits in 16 bits, hence the
  // two zeros.
  coupe[1] = uint8_t(nPaquet), coupe[2] = uint8_t(nPaquet >> 8), coupe[3] = 0, coupe[4] = 0;
  Octets grand = bon;
  grand[8] = 0x7F;  // declares more than the configured maximum
  // In the hand-made streams the first string a decoder defines is 258. After 'a' only 258 is
  // pending, so 259 is refused; 'a', 'b', then 258 ("ab") would make 4 bytes where 3 are declared.
  const Cas aCas[] = {
      {"payload longer than the data", tronque, 5000},
      {"stream ends before the declared size", coupe, 5000},
      {"declared size beyond the output", bon, 4999},
      {"declared size beyond the maximum", grand, 5000},
      {"first code is a reset", Conteneur(2, {{0, 9}, {'a' + 1, 9}, {257, 9}}), 2},
      {"first code names no byte", Conteneur(2, {{300, 9}, {257, 9}}), 2},
      {"code past the one being defined", Conteneur(3, {{'a' + 1, 9}, {259, 9}, {257, 9}}), 3},
      {"code after a reset names no byte", Conteneur(3, {{'a' + 1, 9}, {0, 9}, {258, 9}, {257, 9}}), 3},
      {"string longer than the declared size", Conteneur(3, {{'a' + 1, 9}, {'b' + 1, 9}, {258, 9}, {257, 9}}), 3},
      {"stored block longer than the data", Octets{0, 10, 0, 0, 0, 1, 2, 3}, 100},
  };
  for (const auto& c : aCas) {
    int n = 0;
    Decompresse(c.conteneur, c.nCapacite, &n);
    EXPECT_LE(n, 0) << c.nom;
  }
}

TEST(Compresseur, AcceptsTheCodeBeingDefined) {
  // "aaa": 'a', then 258 before it exists ("a" + its first byte), then end
  int n = 0;
  // The compressor emits this form for runs: in the test with 40 times 'A', 258 directly follows
  // the first literal.
  const Octets d = Decompresse(Conteneur(3, {{'a' + 1, 9}, {258, 9}, {257, 9}}), 3, &n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(d, (Octets{'a', 'a', 'a'}));
}

TEST(Compresseur, MaximumExpandedSizeIsASetting) {
  const Octets entree(4000, 'q');
  const Octets c = Compresse(entree);
  // The limit is static and so shared by all objects. It is put back before the last expansion,
  // which must succeed, and before other tests run.
  CCompresseurBase::SetTailleMaxDecompressee(3999);
  int n = 0;
  Decompresse(c, 4000, &n);
  CCompresseurBase::SetTailleMaxDecompressee(CCompresseurBase::TAILLE_MAX_DECOMPRESSEE_DEFAUT);
  EXPECT_LE(n, 0);
  EXPECT_EQ(Decompresse(c, 4000), entree);
}

TEST(Compresseur, ThreadsShareTheOneEngine) {
  std::vector<std::thread> fils;
  // One int per thread, sized before the threads start. A std::vector<bool> packs its flags into
  // shared words, so neighbouring writes would race.
  std::vector<int> aOk(8, 0);
  for (int t = 0; t < 8; ++t) {
    fils.emplace_back([t, &aOk] {
      bool bOk = true;
      for (int i = 0; i < 20; ++i) {
        const Octets e = Texte(3000 + 97 * i, t * 100 + i);
        bOk = bOk && Decompresse(Compresse(e), static_cast<uint32_t>(e.size())) == e;
      }
      aOk[t] = bOk;
    });
  }
  // Joining first makes the workers' writes to aOk visible to the checks below.
  for (auto& f : fils) f.join();
  for (int t = 0; t < 8; ++t) EXPECT_TRUE(aOk[t]) << t;
}
