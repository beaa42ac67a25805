// The host's checks of a component descriptor before it uses one.
#include <gtest/gtest.h>

#include "platform/vm/lib/call/CDescripteurHote.h"

namespace {

using klvm::CDescripteurHote;

// A malformed descriptor is refused by the host before anything is called.
TEST(Descripteurs, HostRefusesMalformedRecords) {
  static constexpr uint32_t TYPES_SANS_FIN[] = {0x1, 0x8, 0x8};  // one parameter listed, two given
  static const STSyntaxeDesc SYNTAXES[] = {{nullptr, 0, 0, 0, TYPES_SANS_FIN, 1}};
  static const STFonctionDesc FONCTIONS[] = {{1, 0, 0, 0, 0, 0x81, FONCTION_nIdentite(1, 9, 0), SYNTAXES}};
  static constexpr uint8_t NOMS_SANS_FIN[] = {NOM_FONCTION, 1, 0, 0, 0, 3, 'a', 'b', 'c'};
  STDescripteurComposante d{};
  d.nTaille = sizeof d;
  d.nModule = 9;
  EXPECT_TRUE(CDescripteurHote(&d).bValide());
  d.nNbFonctions = 1;
  EXPECT_FALSE(CDescripteurHote(&d).bValide()) << "count without a table";
  d.pFonctions = FONCTIONS;
  EXPECT_FALSE(CDescripteurHote(&d).bValide()) << "type list not ended";
  d.nNbFonctions = 0;
  d.pNomsCompactes = NOMS_SANS_FIN;
  d.nTailleNoms = sizeof NOMS_SANS_FIN;
  EXPECT_FALSE(CDescripteurHote(&d).bValide()) << "names block without its end";
  d.nTailleNoms = 4;
  EXPECT_FALSE(CDescripteurHote(&d).bValide()) << "names block cut inside an entry";
  d.nTailleNoms = 0;
  d.nTaille = 116;
  EXPECT_FALSE(CDescripteurHote(&d).bValide()) << "wrong record size";
}

}  // namespace
