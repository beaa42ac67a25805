// Numbered messages: the block and its index, the host loader's precedence, CommandeComposante,
// and formatting with typed inserts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/MSG.h"
#include "tests/support/HostFixture.h"

// Checks numbered messages from lookup to finished text. A request goes to the host loader when
// one is installed, then to the library's own block, whose index is built at first use; formatting
// then replaces the inserts with typed arguments. CommandeComposante is the host's way in: it
// installs or removes the loader and hands out raw texts. An installed loader stays in place
// between calls, so the fixture removes it after each test.
extern "C" intptr_t CommandeComposante(uint32_t nCommande, intptr_t nArgument);

namespace {

std::u16string sTexte(uint32_t nId) {
  CTString cl;
  EXPECT_TRUE(MSG_bChargeTexte(&gstModuleDef, nId, cl)) << nId;
  return cl.pszGetTexte();
}

std::u16string sFormate(const char16_t* pszModele, const CListeArgumentsMessage& args) {
  CTString cl;
  MSG_bFormateTexteV(pszModele, cl, args);
  return cl.pszGetTexte();
}

// A host loader that knows message 28003 and message 5000 (300 characters), and counts calls.
struct STChargeurHote {
  // These counters outlive a test, so the test that checks the number of calls resets it first.
  static inline int nAppels = 0;
  static inline int nDerniereCapacite = 0;
  // The answer is the length of the text. 0 means the number is not known; a length above
  // nCapacite means nothing was copied and the caller must ask again with more room. No terminator
  // is written.
  static int nCharge(uint32_t nId, WCHAR* psz, int nCapacite) {
    ++nAppels;
    nDerniereCapacite = nCapacite;
    std::u16string s = nId == 28003 ? u"Host text for %1." : nId == 5000 ? std::u16string(300, u'h') : u"";
    if (int(s.size()) > nCapacite) return int(s.size());
    std::char_traits<char16_t>::copy(psz, s.data(), s.size());
    return int(s.size());
  }
};

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { kltest::InstalleServicesHote(); }
  // Runs even when an ASSERT ends a test early, so no loader is carried into the next test.
  void TearDown() override { CommandeComposante(2, 0); }
};

TEST_F(Messages, EveryQuotedNumberHasItsOwnText) {
  for (const STErreurDef& st : gstErrorDef) EXPECT_FALSE(sTexte(st.nIdMessage).empty()) << st.nIdMessage;
  for (uint32_t nId : {328u, 887u, 2087u, 2094u, 2269u, 2271u, 2272u, 3344u, 4039u, 4344u, 7016u, 7153u, 8885u,
                       9180u, 25202u, 28001u, 28002u, 28003u, 28004u, 28005u, 28008u, 28123u, 28126u, 28130u,
                       28134u, 28139u, 28140u, 28145u, 28146u, 28577u, 28581u, 28911u, 28947u}) {
    EXPECT_FALSE(sTexte(nId).empty()) << nId;
  }
  // the duration letters are the first characters of their messages
  EXPECT_EQ(sTexte(28577)[0], u'J');
  EXPECT_EQ(sTexte(28581)[0], u'L');
}

TEST_F(Messages, TheBlockIsSearchedAfterItsStartMarker) {
  STRequeteRessource st{257, 0, nullptr, 0, 0, 0xFFFFFFFF};
  EXPECT_FALSE(MSG_bChercheRessourceModule(&st));
  st = {65535, 0, nullptr, 0, 0, 0xFFFFFFFF};
  ASSERT_TRUE(MSG_bChercheRessourceModule(&st));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(st.pCharge), st.nTailleCharge), "ZARVON RES BLOC UTF16 STOP");
  // 28003 + 65536 is 93539, whose low 16 bits are 28003 again.
  st = {28003 + 65536, 0, nullptr, 0, 0, 0xFFFFFFFF};  // ids compare as 16 bits
  ASSERT_TRUE(MSG_bChercheRessourceModule(&st));
  EXPECT_EQ(st.nOctetsParCaractere, 1u);
  EXPECT_EQ(st.nGenre, 0u);
  // Some of these sit next to numbers that exist, such as 329 after 328 and 65534 before 65535, so
  // a search that settled for the nearest entry would be caught.
  for (uint32_t nAbsent : {0u, 256u, 258u, 329u, 28147u, 65534u}) {
    st = {nAbsent, 0, nullptr, 0, 0, 0xFFFFFFFF};
    EXPECT_FALSE(MSG_bChercheRessourceModule(&st)) << nAbsent;
  }
  CTString cl(u"unchanged");
  EXPECT_FALSE(MSG_bChargeTexte(&gstModuleDef, 329, cl));
  EXPECT_EQ(std::u16string(cl.pszGetTexte()), u"unchanged");
}

TEST_F(Messages, TheIndexIsBuiltOnceUnderConcurrentFirstUse) {
  const STBlocRessources& stModule = MSG_BlocModule();
  for (int nTour = 0; nTour < 20; ++nTour) {
    // Each round shares the module's bytes but starts with an empty index of its own, so the race
    // for the first use is run 20 times and not once.
    STBlocRessources stBloc{stModule.pDebut, stModule.nTaille, MSG_nCompareIdRessource, {}, 0, {}};
    std::vector<std::thread> threads;
    std::atomic<int> nTrouves{0};
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([&] {
        STRequeteRessource st{28003, 0, nullptr, 0, 0, 0xFFFFFFFF};
        if (MSG_bChercheRessource(&st, &stBloc)) ++nTrouves;
      });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(nTrouves.load(), 8);
    // Two builds into the same index would leave more entries than the record count plus one.
    EXPECT_EQ(stBloc.tabIndex.size(), size_t(stBloc.nNombre) + 1);
  }
}

TEST_F(Messages, AMalformedBlockEndsTheWalkInsteadOfReadingPastIt) {
  // two records, then a length that runs past the block
  const uint8_t tab[] = {10, 0, 1, 1, 0, 3, 0, 'a', 'b', 'c', 9, 0, 7, 1, 0, 2, 0, 'x', 'y', 50, 0};
  STBlocRessources stBloc{tab, sizeof tab, MSG_nCompareIdRessource, {}, 0, {}};
  // This asks for the last whole record, so finding it shows that the bad length ends the walk
  // without losing what came before.
  STRequeteRessource st{263, 0, nullptr, 0, 0, 0xFFFFFFFF};
  ASSERT_TRUE(MSG_bChercheRessource(&st, &stBloc));
  EXPECT_EQ(stBloc.nNombre, 2u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(st.pCharge), st.nTailleCharge), "xy");
}

TEST_F(Messages, TheHostLoaderComesFirst) {
  // Command 2 takes the loader's address and answers 1; a 0 in its place, as in TearDown, removes
  // the loader.
  EXPECT_EQ(CommandeComposante(2, reinterpret_cast<intptr_t>(&STChargeurHote::nCharge)), 1);
  CTString cl;
  ASSERT_TRUE(MSG_bChargeTexteFormate(&gstModuleDef, 28003, cl, u"f.txt"));
  EXPECT_EQ(std::u16string(cl.pszGetTexte()), u"Host text for f.txt.");
  // a loader that answers 0 leaves the message to the library's block
  ASSERT_TRUE(MSG_bChargeTexteFormate(&gstModuleDef, 28139, cl, u"f.txt"));
  EXPECT_EQ(std::u16string(cl.pszGetTexte()), u"File \"f.txt\" cannot be opened.");
  // a longer text is asked for again with the length it needs
  STChargeurHote::nAppels = 0;
  CXYString<WCHAR> clXY;
  ASSERT_TRUE(MSG_bChargeTexteXY(&gstModuleDef, 5000, clXY));
  // The first call returns 300, more than the room offered, and copies nothing; the second offers
  // exactly 300, with no place counted for a terminator.
  EXPECT_EQ(STChargeurHote::nAppels, 2);
  EXPECT_EQ(STChargeurHote::nDerniereCapacite, 300);
  EXPECT_EQ(clXY.nLongueur(), 300u);
  CommandeComposante(2, 0);
  EXPECT_FALSE(MSG_bChargeTexte(&gstModuleDef, 5000, cl));
}

TEST_F(Messages, CommandeComposanteServesTheHost) {
  // The address of this structure travels as a plain integer, so the order and size of its fields
  // must match what command 3 reads.
  struct STDemande {
    uint32_t nReserve;
    uint32_t nIdMessage;
    WCHAR* pszBuffer;
    uint32_t nCapacite;
    uint32_t nResultat;
  };
  const std::u16string sComplet = sTexte(28145);
  ASSERT_GE(sComplet.size(), 40u);
  WCHAR sz[64];
  // The capacity of 10 includes the terminator, so 9 characters arrive. nResultat starts at 77 to
  // show that it is written.
  STDemande st{0, 28145, sz, 10, 77};
  EXPECT_EQ(CommandeComposante(3, reinterpret_cast<intptr_t>(&st)), 9);
  EXPECT_EQ(st.nResultat, 9u);
  EXPECT_EQ(std::u16string(sz), sComplet.substr(0, 9));
  st = {0, 28145, sz, 64, 0};
  EXPECT_EQ(CommandeComposante(3, reinterpret_cast<intptr_t>(&st)), intptr_t(sComplet.size()));
  EXPECT_EQ(std::u16string(sz), sComplet);  // unformatted
  st = {0, 329, sz, 64, 5};
  EXPECT_EQ(CommandeComposante(3, reinterpret_cast<intptr_t>(&st)), 0);
  EXPECT_EQ(st.nResultat, 0u);

  // Command 4 answers an address, so an unknown number gives -1 here and not 0.
  EXPECT_EQ(CommandeComposante(4, 329), -1);
  const char* p = reinterpret_cast<const char*>(CommandeComposante(4, 2090));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p, 4), "Body");
  EXPECT_EQ(CommandeComposante(1, 0), 0);
  EXPECT_EQ(CommandeComposante(5, 0), 0);
}

TEST_F(Messages, InsertsPlaceTypedArgumentsAndNeverReadThemOtherwise) {
  struct Cas {
    const char16_t* pszModele;
    const char16_t* pszAttendu;
  };
  // The same six arguments serve every template below; the last, 2 to the power 40, does not fit
  // in 32 bits and would lose its value if it were cut to an int.
  const CArgumentMessage tab[] = {u"ab", 255, -7, 2.5, "caf\xc3\xa9", uint64_t(1) << 40};
  const CListeArgumentsMessage args(tab, 6);
  // The argument's own type decides how it is read, and a fitting layout only changes its look:
  // 255 is FF with X and 377 with o, and -7 as an unsigned 32-bit number is 4294967296 - 7 =
  // 4294967289.
  const Cas aCas[] = {
      {u"%1-%2-%3", u"ab-255--7"},
      {u"%2 %1 %2", u"255 ab 255"},
      {u"%2!X! %2!08x! %2!o!", u"FF 000000ff 377"},
      {u"%3!u! %3!X!", u"4294967289 FFFFFFF9"},
      {u"%1!5s!|%1!-5s!|%1!.1s!", u"   ab|ab   |a"},
      {u"%4 %4!.3f! %4!e!", u"2.5 2.500 2.500000e+00"},
      {u"%5", u"caf\u00e9"},
      {u"%6", u"1099511627776"},
      // a layout made for another type only lays the argument out by its own type
      {u"%2!s! %1!d! %1!p! %2!S!", u"255 ab ab 255"},
      {u"100%% %1%n%2%t.", u"100% ab\r\n255\t."},
      {u"%1%0 gone", u"ab"},
      {u"%7 and %99", u"%7 and %99"},  // inserts without their argument stay visible
      {u"%1!*s! %1!n!", u"ab ab"},     // unknown layouts are ignored
      {u"%1!5s", u"ab!5s"},            // an unclosed layout is text
      {u"% %. %!", u" . !"},
  };
  for (const auto& c : aCas) EXPECT_EQ(sFormate(c.pszModele, args), c.pszAttendu) << std::string(c.pszModele, c.pszModele + 4);
  // Old text shows the difference from a missing message: here the output is cleared, while a
  // failed MSG_bChargeTexte leaves it alone.
  CTString cl(u"old");
  EXPECT_FALSE(MSG_bFormateTexteV(u"%0", cl, args));  // no text: failure, empty output
  EXPECT_TRUE(cl.bEstVide());
}

TEST_F(Messages, FormattingIsBounded) {
  const CArgumentMessage tab[] = {u"x", 1};
  const CListeArgumentsMessage args(tab, 2);
  std::u16string sLong(40000, u'a');
  EXPECT_EQ(sFormate(sLong.c_str(), args).size(), size_t(MSG_TAILLE_FORMATAGE - 1));
  EXPECT_EQ(sFormate(u"%1!99999s!", args).size(), 1024u);  // widths are capped
  std::u16string sMilliers;
  // Each width of 1000 is below the cap of 1024, but 2000 of them would make 2,000,000 characters,
  // so the total needs a limit of its own.
  for (int i = 0; i < 2000; ++i) sMilliers += u"%2!1000d!";
  EXPECT_EQ(sFormate(sMilliers.c_str(), args).size(), size_t(MSG_TAILLE_FORMATAGE - 1));
}

TEST_F(Messages, LoadersFormatAndReportMissingMessages) {
  CTString cl;
  ASSERT_TRUE(MSG_bChargeTexteFormate(&gstModuleDef, 28145, cl, u"f.txt", int64_t(10), int64_t(2)));
  EXPECT_EQ(std::u16string(cl.pszGetTexte()), u"File \"f.txt\" cannot be locked (offset 10, length 2).");
  ASSERT_TRUE(MSG_bChargeTexteFormate(&gstModuleDef, 28130, cl, 0x21u, u"C:\\f"));
  EXPECT_EQ(std::u16string(cl.pszGetTexte()), u"The attributes (0x21) of \"C:\\f\" cannot be read or set.");
  CXYString<WCHAR> clXY;
  EXPECT_EQ(std::u16string(MSG_pChargeTexteFormateXY(clXY, &gstModuleDef, 7016, 12).pGetBuffer()), u"Week 12");
  EXPECT_EQ(std::u16string(MSG_CTStringMessage(&gstModuleDef, 2090).pszGetTexte()), u"Body");
  EXPECT_TRUE(MSG_CTStringMessage(&gstModuleDef, 329).bEstVide());
  // Arguments are found by their number, so the first four can be passed and not used.
  ASSERT_TRUE(MSG_bFormateTexte(u"%5 %6", cl, u"1", u"2", u"3", u"4", u"March", u"2024"));
  EXPECT_EQ(std::u16string(cl.pszGetTexte()), u"March 2024");
}

TEST_F(Messages, TheStartInterfaceIsKeptUntilTheStop) {
  int nInterface = 0;
  EXPECT_TRUE(MSG_bSetInterfaceVM(&nInterface, 0));
  EXPECT_EQ(MSG_pGetInterfaceVM(), &nInterface);
  MSG_ViderInterfaceVM();
  EXPECT_EQ(MSG_pGetInterfaceVM(), nullptr);
}

}  // namespace
