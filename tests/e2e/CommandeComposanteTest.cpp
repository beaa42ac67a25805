// The host reaches the library's messages through the exported string services.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/vm/lib/CBibliothequeKL.h"

namespace {

using PFN_CommandeComposante = intptr_t (*)(uint32_t nCommande, intptr_t nArgument);

// Command 3 takes this block's address as its integer argument, so field order and widths must
// stay as the library reads them.
struct STDemandeTexte {
  uint32_t nReserve;
  uint32_t nIdMessage;
  char16_t* pszBuffer;
  uint32_t nCapacite;
  uint32_t nResultat;
};

// Returns the length without the terminator, or 0 for an unknown id or too small a buffer: "Corps
// VM" is 8 characters, so 9 are copied and 9 are needed.
int nChargeurHote(uint32_t nId, char16_t* psz, int nCapacite) {
  if (nId != 2090 || nCapacite < 9) return 0;
  std::char_traits<char16_t>::copy(psz, u"Corps VM", 9);
  return 8;
}

TEST(StringServices, TheHostInstallsItsLoaderAndReadsMessages) {
  klvm::CBibliothequeKL clBibliotheque;
  ASSERT_TRUE(clBibliotheque.bEstChargee()) << clBibliotheque.sGetErreur();
  auto pfn = reinterpret_cast<PFN_CommandeComposante>(clBibliotheque.pSymbole("CommandeComposante"));
  ASSERT_NE(pfn, nullptr);

  char16_t sz[32];
  STDemandeTexte st{0, 2090, sz, 32, 0};
  // With no loader installed yet, the library's own text comes back; the result 4 is the length of
  // "Body".
  ASSERT_EQ(pfn(3, reinterpret_cast<intptr_t>(&st)), 4);
  EXPECT_EQ(std::u16string(sz), u"Body");
  EXPECT_NE(pfn(4, 2090), -1);
  EXPECT_EQ(pfn(4, 329), -1);

  EXPECT_EQ(pfn(2, reinterpret_cast<intptr_t>(&nChargeurHote)), 1);
  // The same request now gets the host's text, so the loader is asked before the library's own
  // messages.
  ASSERT_EQ(pfn(3, reinterpret_cast<intptr_t>(&st)), 8);
  EXPECT_EQ(std::u16string(sz), u"Corps VM");
  st.nIdMessage = 2088;  // the host does not know it: the library's own text
  ASSERT_GT(pfn(3, reinterpret_cast<intptr_t>(&st)), 0);
  EXPECT_EQ(std::u16string(sz), u"Page Footer");
  EXPECT_EQ(pfn(2, 0), 1);
  EXPECT_EQ(pfn(7, 0), 0);
}

}  // namespace
