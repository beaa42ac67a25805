// Memory streams over a memo value, alone and inside a file object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/streams/CRQMemoStream.h"
#include "foundation/streams/CXFile.h"
#include "platform/win/WinFile.h"
#include "tests/support/HostFixture.h"

namespace {

// The database layer's access object: one value per pair of names.
class CAccesMemo : public IAccesMemo {
 public:
  // Hands out the bytes of sValeur itself, so the string must stay unchanged while they are in
  // use. A refused load returns 0 and leaves both outputs untouched.
  int nChargeMemo(const WCHAR* psz1, const WCHAR* psz2, const void** pp, uint32_t* pn) override {
    sNoms = std::u16string(psz1) + u"/" + psz2;
    if (!bCharge) return 0;
    *pp = sValeur.data();
    *pn = uint32_t(sValeur.size());
    return 1;
  }
  // Appends instead of replacing, so sEcrit shows the order of the writes.
  int nEnregistreMemo(const WCHAR*, const WCHAR*, const void* p, uint32_t n) override {
    sEcrit.append(static_cast<const char*>(p), n);
    return 1;
  }
  std::string sValeur, sEcrit;
  std::u16string sNoms;
  bool bCharge = true;
};

struct CFluxMemo {
  // The stream gets the address of the access object, which therefore has to outlive it. In the
  // tests it belongs to the fixture and does.
  explicit CFluxMemo(CAccesMemo& cl) : pcl(new CRQMemoStream(&cl, u"CUSTOMER", u"PHOTO")) { pcl->AddRef(); }
  ~CFluxMemo() { pcl->Release(); }
  CRQMemoStream* operator->() const { return pcl; }
  CRQMemoStream* pcl;
};

class MemoStream : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    // The alphabet repeats every 26 bytes up to 100, so bytes read from a wrong offset nearby
    // differ from the expected ones.
    for (int i = 0; i < 100; ++i) m_clAcces.sValeur += char('a' + i % 26);
  }
  CAccesMemo m_clAcces;
};

TEST_F(MemoStream, ReadsTheLoadedValue) {
  CFluxMemo cl(m_clAcces);
  EXPECT_FALSE(cl->bOuvre(u"memo", GENERIC_READ, 0, OPEN_ALWAYS, 0, nullptr));  // only open existing
  ASSERT_TRUE(cl->bOuvre(u"memo", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr));
  EXPECT_EQ(m_clAcces.sNoms, u"CUSTOMER/PHOTO");
  EXPECT_FALSE(cl->bOuvre(u"memo", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr));  // already open
  EXPECT_EQ(std::u16string(cl->pszGetNom()), u"memo");
  EXPECT_EQ(cl->dwGetAcces(), GENERIC_READ);
  EXPECT_EQ(cl->nGetTaille(), 100);
  char sz[16];
  uint32_t nLu = 0;
  // Only 5 of the 10 bytes exist from offset 95 on. With a count pointer the short read succeeds;
  // the same call with null demands all 10 and fails.
  ASSERT_TRUE(cl->bLitA(95, sz, 10, &nLu));
  EXPECT_EQ(nLu, 5u);
  EXPECT_EQ(std::string(sz, 5), m_clAcces.sValeur.substr(95));
  EXPECT_FALSE(cl->bLitA(95, sz, 10, nullptr));  // exact reads past the size fail
  EXPECT_FALSE(cl->bDeplace(0, XSTREAM_FIN));      // the position would equal the size
  // Counts back from the end: 100 - 1 gives 99, the last position allowed.
  ASSERT_TRUE(cl->bDeplace(1, XSTREAM_FIN));
  EXPECT_EQ(cl->nGetPosition(), 99);
  EXPECT_FALSE(cl->bEcrit("x", 1, nullptr));
  EXPECT_EQ(cl->pGetInfoA()->nGetNiveau(), 1u);  // refusals report nothing
}

TEST_F(MemoStream, WritesGoToTheAccessObject) {
  CFluxMemo cl(m_clAcces);
  ASSERT_TRUE(cl->bOuvre(u"memo", GENERIC_WRITE, 0, OPEN_EXISTING, 0, nullptr));
  EXPECT_EQ(cl->dwGetAcces(), GENERIC_WRITE);
  char sz[4];
  // Starts at 7 so that the check for 0 proves that the refused read cleared it.
  uint32_t nLu = 7;
  EXPECT_FALSE(cl->bLit(sz, 1, &nLu));
  EXPECT_EQ(nLu, 0u);
  uint32_t nEcrit = 0;
  ASSERT_TRUE(cl->bEcrit("abc", 3, &nEcrit));
  EXPECT_EQ(nEcrit, 3u);
  EXPECT_FALSE(cl->bEcritA(8, "x", 1, nullptr));
  // Offset 0 is accepted while 8 was refused. The byte arrives after abc because the access object
  // collects what it is given in order.
  ASSERT_TRUE(cl->bEcritA(0, "d", 1, nullptr));
  EXPECT_EQ(m_clAcces.sEcrit, "abcd");
  cl->Ferme();
  EXPECT_FALSE(cl->bEstOuvert());
}

// A refused load must leave nothing half open: the same stream object opens normally once the load
// works.
TEST_F(MemoStream, AFailedLoadLeavesTheStreamClosed) {
  m_clAcces.bCharge = false;
  CFluxMemo cl(m_clAcces);
  EXPECT_FALSE(cl->bOuvre(u"memo", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(cl->bEstOuvert());
  m_clAcces.bCharge = true;
  EXPECT_TRUE(cl->bOuvre(u"memo", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr));
}

// The line reader and the read at an offset work on the same memo through the file object. The
// middle line has 80 characters, so together with the first one it tests a text longer than one
// chunk.
TEST_F(MemoStream, FileObjectsReadMemosLineByLine) {
  m_clAcces.sValeur = "first\r\n" + std::string(80, 'x') + "\r\nlast";
  CFluxMemo clFlux(m_clAcces);
  CXFile cl(clFlux.pcl);
  // One reference belongs to clFlux and one to the file object; LibereFlux below gives back only
  // the second.
  EXPECT_EQ(clFlux->nGetCompte(), 2u);
  ASSERT_TRUE(cl.bOuvre(u"memo", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0));
  std::vector<std::string> tabLignes;
  char sz[128];
  uint32_t bCoupe;
  while (cl.bLitLigneA(sz, sizeof sz, &bCoupe, 0)) tabLignes.push_back(sz);
  EXPECT_EQ(tabLignes, (std::vector<std::string>{"first", std::string(80, 'x'), "last"}));
  std::vector<char> tab(size_t(cl.nGetTaille()));
  // Reading from offset 0 must return the whole value, although the line reader has already gone
  // through to the end.
  ASSERT_TRUE(cl.bLitA(0, tab.data(), uint32_t(tab.size())));
  EXPECT_EQ(std::string(tab.begin(), tab.end()), m_clAcces.sValeur);
  cl.LibereFlux();
  EXPECT_EQ(clFlux->nGetCompte(), 1u);
}

}  // namespace
