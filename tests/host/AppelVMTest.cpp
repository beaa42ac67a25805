/*
 * Dirties one call object in many ways, empties and renumbers it, then checks that it reads as new
 * and can serve another call. The buffer count of the host memory, taken before the object exists,
 * is the baseline for spotting strings it still holds. Vide and Renumerote both run before the
 * checks, which cover their joint effect.
 */
#include "platform/vm/lib/call/CAppelVM.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vm/api/STDescripteurComposante.h"
#include "tests/support/HostFixture.h"

namespace {

using klvm::CValeurVM;

// The host runs its next call in an emptied call object: nothing of the last call may show in it.
TEST(AppelVM, AnEmptiedCallAnswersAsANewOne) {
  kltest::InstalleServicesHote();
  const int64_t nBuffersAvant = kltest::MemoireHote().nGetBuffersVivants();
  klvm::CAppelVM clAppel(kltest::MemoireHote(), 4, {});
  for (int i = 0; i < 20; ++i)  // past the storage kept inline
    ASSERT_TRUE(clAppel.bAjouteArgument(CODETYPE_CHAINE_W, std::u16string(30, u'x'))) << clAppel.sGetErreur();
  // A text that is no number is refused for an integer code; the failure leaves the object with an
  // error to clear.
  ASSERT_FALSE(clAppel.bAjouteArgument(CODETYPE_ENTIER, std::u16string(u"no")));
  EXPECT_GT(kltest::MemoireHote().nGetBuffersVivants(), nBuffersAvant);
  const int32_t n = 7;
  ASSERT_TRUE(clAppel.bRenvoieResultat(clAppel.stGetContexte().hResultat, &n, CODETYPE_ENTIER));
  clAppel.nTransmetErreur(12, u"warned");
  clAppel.SetInfo(3);
  clAppel.vFinTraitement();
  // Takes an extra hold, so the count of 1 expected after emptying can't be met by an untouched
  // counter.
  clAppel.nAcquiert();
  clAppel.stGetContexte().nMot1 = 61;
  uint16_t nType = 0;
  alignas(8) uint8_t abZone[VALEUR_TAILLE_ZONE];
  ASSERT_TRUE(clAppel.bGetParametre(1, &nType, abZone));

  clAppel.Vide();
  clAppel.Renumerote(5, {});
  EXPECT_EQ(kltest::MemoireHote().nGetBuffersVivants(), nBuffersAvant) << "the call's host strings are let go";
  EXPECT_EQ(clAppel.nGetContexteAppel(), 5);
  EXPECT_EQ(clAppel.nGetNbParametres(), 0);
  EXPECT_TRUE(clAppel.sGetErreur().empty());
  EXPECT_TRUE(clAppel.tabResultats().empty());
  EXPECT_TRUE(clAppel.tabAvertissements().empty());
  EXPECT_TRUE(clAppel.tabInfos().empty());
  EXPECT_EQ(clAppel.nGetFinsTraitement(), 0);
  EXPECT_EQ(clAppel.nGetHolds(), 1);
  EXPECT_EQ(clAppel.nSlotLecture(1), 0);
  EXPECT_EQ(clAppel.stGetContexte().nMot1, 0u);
  EXPECT_EQ(clAppel.stGetContexte().pclVM, &clAppel);
  // The result handle is the object's own address, so it must still be valid for the next
  // bRenvoieResultat.
  EXPECT_EQ(clAppel.stGetContexte().hResultat, reinterpret_cast<uintptr_t>(&clAppel));

  // it takes a new call's arguments and result as a new object would
  ASSERT_TRUE(clAppel.bAjouteArgument(CODETYPE_ENTIER, int32_t(9)));
  // Asserted, not expected, because the next line reads element 0.
  ASSERT_EQ(clAppel.nGetNbParametres(), 1);
  EXPECT_EQ(*static_cast<const INT*>(clAppel.ppGetArguments()[0]), 9);
  ASSERT_TRUE(clAppel.bRenvoieResultat(clAppel.stGetContexte().hResultat, &n, CODETYPE_ENTIER));
  ASSERT_EQ(clAppel.tabResultats().size(), 1u);
  EXPECT_EQ(clAppel.tabResultats()[0].xValeur, CValeurVM(int32_t(7)));
}

}  // namespace
