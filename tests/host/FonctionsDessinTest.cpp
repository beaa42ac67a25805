// Every syntax of the font, text, line, rectangle, image, barcode and graphic-object print
// functions called through its entry stub as the host calls it, against a recording print
// interface: the exact calls with the defaults of the syntax, the result handed back and the
// error raised.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/errors/STModuleDef.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "outputs/fonts/STPolice.h"
#include "tests/host/CompoPrnFixture.h"

namespace {

using klvm::CValeurVM;
using klvm::STObjetVM;

// Compared as exact text. The table rows here start with it; function 43 and syntax 65.0 have
// tests of their own because they answer without any hand-over, and function 67 can show it twice.
const std::string CTX = "SetContexteJob(77, vm)";  // the call-context hand-over
STPolice g_stPolice{};
alignas(16) char g_aObjets[3][16];  // a memo, an image value, a graphic object or drawing

// A barcode object of the language: typed values hold it with a reference.
class CObjetCompte final : public IAddRefRelease {
 public:
  // Plain counting, with no destruction at zero: the object is a static of this file, so a count
  // that is wrong must show up in the test rather than free memory.
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  // Starts at 1 for the reference the file itself holds. Balanced AddRef and Release calls bring
  // it back to 1, which the image and barcode test reads directly.
  uint32_t m_nCompte = 1;
} g_clCodeBarre;

// Unlike its namesake in FonctionsCompoPrnTest.cpp, a row has no error id: Verifie demands an
// error-free call from each of them. A syntax that must raise an error therefore needs its own
// test, as 65.0 has. The sixth element is the setting, not an error.
struct STCas {
  uint32_t nFonction, nSyntaxe;
  std::vector<CValeurVM> tabArguments;
  std::vector<std::string> tabAppels;  // what the print interface receives, in order
  std::optional<CValeurVM> xResultat;  // none for a procedure
  // Left null, the operation answers the recorder's cleared value, which the "no output" rows
  // count on to be 0. The text "rendu" is set under the same name, for operations that answer a
  // text.
  const char* pszReglage = nullptr;    // the operation whose answer is set to 7
};

const CValeurVM UN = int32_t(1);
const CValeurVM ZERO = int32_t(0);
const CValeurVM SEPT = int32_t(7);
// A real 7, for the measuring functions; the others that relay their operation's number use the
// integer SEPT.
const CValeurVM REEL = 7.0;
const CValeurVM POLICE = STObjetVM{&g_stPolice, {}};
// The index must agree with the names registered in SetUp: 0 is printed as "memo", 1 as "image"
// and 2 as "objet". Valid for 0 to 2, the size of g_aObjets.
CValeurVM Objet(int i) { return STObjetVM{g_aObjets[i], {}}; }

std::vector<STCas> CasPolices() {
  // The literal is cut after \x02 because F and 7 are hexadecimal digits: written in one piece,
  // the compiler would read a single escape \x02F7 instead of a control character followed by
  // "F7".
  const CValeurVM F7 = std::u16string(u"\x1bZV\x02" u"F7\x1b");
  // Must stay equal to the text Lance sets, since the font-description sequence is taken from that
  // setting.
  const CValeurVM DESC = std::u16string(u"rendu");
  // Function 1 chooses its operation by the type of the fourth argument: "Arial" goes to
  // nCreePoliceNom, 32 to nCreePolice, and missing trailing values become 0. For function 2 the
  // flag false removes the selection call while the sequence is still formatted. Function 26 adds
  // one argument per syntax, so its six rows show the defaults 1, null, 0, 1 and 0 being replaced
  // one after the other.
  return {
      {1, 0, {int32_t(3), int32_t(12), int32_t(8), u"Arial"}, {CTX, "nCreePoliceNom(3, 12, 8, \"Arial\", 0, 0)"}, SEPT, "nCreePoliceNom"},
      {1, 1, {int32_t(3), int32_t(12), int32_t(8), int32_t(32)}, {CTX, "nCreePolice(3, 12, 8, 32, 0, 0)"}, SEPT, "nCreePolice"},
      {1, 2, {int32_t(3), int32_t(12), int32_t(8), u"Arial", int32_t(5)}, {CTX, "nCreePoliceNom(3, 12, 8, \"Arial\", 5, 0)"}, SEPT, "nCreePoliceNom"},
      {1, 3, {int32_t(3), int32_t(12), int32_t(8), int32_t(32), int32_t(5)}, {CTX, "nCreePolice(3, 12, 8, 32, 5, 0)"}, SEPT, "nCreePolice"},
      {1, 4, {int32_t(3), int32_t(12), int32_t(8), u"Arial", int32_t(5), int32_t(90)}, {CTX, "nCreePoliceNom(3, 12, 8, \"Arial\", 5, 90)"}, SEPT, "nCreePoliceNom"},
      {1, 5, {int32_t(3), int32_t(12), int32_t(8), int32_t(32), int32_t(5), int32_t(90)}, {CTX, "nCreePolice(3, 12, 8, 32, 5, 90)"}, SEPT, "nCreePolice"},
      {1, 0, {int32_t(3), int32_t(12), int32_t(8), u"Arial"}, {CTX, "nCreePoliceNom(3, 12, 8, \"Arial\", 0, 0)"}, ZERO},  // no output
      // the sequence is returned whether or not the font was selected
      {2, 0, {int32_t(7)}, {CTX, "bSelectPolice(7)", "pFormateSequencePolice(ref, 7)"}, F7},
      {2, 1, {int32_t(7), true}, {CTX, "bSelectPolice(7)", "pFormateSequencePolice(ref, 7)"}, F7},
      {2, 1, {int32_t(7), false}, {CTX, "pFormateSequencePolice(ref, 7)"}, F7},
      {2, 2, {POLICE}, {CTX, "bSelectPoliceLogFont(police)", "pFormateSequencePoliceDesc(ref, police)"}, DESC, "pFormateSequencePoliceDesc"},
      {2, 3, {POLICE, true}, {CTX, "bSelectPoliceLogFont(police)", "pFormateSequencePoliceDesc(ref, police)"}, DESC, "pFormateSequencePoliceDesc"},
      {2, 3, {POLICE, false}, {CTX, "pFormateSequencePoliceDesc(ref, police)"}, DESC, "pFormateSequencePoliceDesc"},
      {26, 0, {int32_t(4)}, {CTX, "nCreePoliceSurface(4, 1, null, 0, 1, 0)"}, SEPT, "nCreePoliceSurface"},
      {26, 1, {int32_t(4), int32_t(2)}, {CTX, "nCreePoliceSurface(4, 2, null, 0, 1, 0)"}, SEPT, "nCreePoliceSurface"},
      {26, 2, {int32_t(4), int32_t(2), u"F"}, {CTX, "nCreePoliceSurface(4, 2, \"F\", 0, 1, 0)"}, SEPT, "nCreePoliceSurface"},
      {26, 3, {int32_t(4), int32_t(2), u"F", int32_t(6)}, {CTX, "nCreePoliceSurface(4, 2, \"F\", 6, 1, 0)"}, SEPT, "nCreePoliceSurface"},
      {26, 4, {int32_t(4), int32_t(2), u"F", int32_t(6), int32_t(0)}, {CTX, "nCreePoliceSurface(4, 2, \"F\", 6, 0, 0)"}, SEPT, "nCreePoliceSurface"},
      {26, 5, {int32_t(4), int32_t(2), u"F", int32_t(6), int32_t(0), int32_t(9)}, {CTX, "nCreePoliceSurface(4, 2, \"F\", 6, 0, 9)"}, SEPT, "nCreePoliceSurface"},
  };
}

std::vector<STCas> CasTexte() {
  // Shared start of the function 37 calls. Functions 38 and 63 cannot use it, because their
  // options stand between the text and the four coordinates.
  const std::string Z = "\"z\", 1, 2, 3, 4";
  // Functions 3 and 4 reach the same operation and differ by its last argument, 0 or 1. The order
  // of arguments often changes on the way: 36.3 receives the text, 80, 5, 2 and 4, and calls
  // dMesureTexteRiche("r", 5, 2, 4, 80). For 27 and 28 the type of the value picks the operation,
  // and its name is no guide: a memo goes to fMesureImageY, an image value to fMesureTexteYUnite.
  // The rows of 38 set 7 and expect 0, proving the answer is discarded.
  return {
      {3, 0, {u"ab"}, {CTX, "bImprimeTexteMultiligne(\"ab\", 1, 0)"}, SEPT, "bImprimeTexteMultiligne"},
      {3, 0, {CValeurVM()}, {CTX, "bImprimeTexteMultiligne(\"\", 1, 0)"}, SEPT, "bImprimeTexteMultiligne"},  // null: empty
      {3, 1, {u"ab", int32_t(3)}, {CTX, "bImprimeTexteMultiligne(\"ab\", 3, 0)"}, SEPT, "bImprimeTexteMultiligne"},
      {4, 0, {}, {CTX, "bImprimeTexteMultiligne(\"\", 1, 1)"}, SEPT, "bImprimeTexteMultiligne"},
      {4, 1, {u"ab"}, {CTX, "bImprimeTexteMultiligne(\"ab\", 1, 1)"}, SEPT, "bImprimeTexteMultiligne"},
      {4, 2, {u"ab", int32_t(3)}, {CTX, "bImprimeTexteMultiligne(\"ab\", 3, 1)"}, SEPT, "bImprimeTexteMultiligne"},
      {37, 0, {u"z", 1.0, 2.0, 3.0, 4.0}, {CTX, "bImprimeTexteZone(" + Z + ", 4, 0, -1)"}, SEPT, "bImprimeTexteZone"},
      {37, 1, {u"z", 1.0, 2.0, 3.0, 4.0, int32_t(2)}, {CTX, "bImprimeTexteZone(" + Z + ", 2, 0, -1)"}, SEPT, "bImprimeTexteZone"},
      {37, 2, {u"z", 1.0, 2.0, 3.0, 4.0, int32_t(2), int32_t(5)}, {CTX, "bImprimeTexteZone(" + Z + ", 2, 5, -1)"}, SEPT, "bImprimeTexteZone"},
      {37, 3, {u"z", 1.0, 2.0, 3.0, 4.0, int32_t(2), int32_t(5), int32_t(9)}, {CTX, "bImprimeTexteZone(" + Z + ", 2, 5, 9)"}, SEPT, "bImprimeTexteZone"},
      // zone options have no effect: 0 whatever the interface answers
      {38, 0, {u"z", 1.0, 2.0, 3.0, 4.0}, {CTX, "nReserve49(\"z\", 0, -1, 1, 2, 3, 4)"}, ZERO, "nReserve49"},
      {38, 1, {u"z", 1.0, 2.0, 3.0, 4.0, int32_t(2)}, {CTX, "nReserve49(\"z\", 2, -1, 1, 2, 3, 4)"}, ZERO, "nReserve49"},
      {38, 2, {u"z", 1.0, 2.0, 3.0, 4.0, int32_t(2), int32_t(5)}, {CTX, "nReserve49(\"z\", 2, 5, 1, 2, 3, 4)"}, ZERO, "nReserve49"},
      {45, 0, {u"t", u"l"}, {CTX, "nImprimeLien(\"t\", \"l\", 1, null)"}, SEPT, "nImprimeLien"},
      {45, 1, {u"t", u"l", false}, {CTX, "nImprimeLien(\"t\", \"l\", 0, null)"}, SEPT, "nImprimeLien"},
      {63, 0, {std::string("zone"), 1.0, 2.0, 3.0, 4.0}, {CTX, "bAjouteZoneCliquable(\"zone\", 0, -1, 1, 2, 3, 4)"}, SEPT, "bAjouteZoneCliquable"},
      {63, 1, {std::string("zone"), 1.0, 2.0, 3.0, 4.0, int32_t(6)}, {CTX, "bAjouteZoneCliquable(\"zone\", 6, -1, 1, 2, 3, 4)"}, SEPT, "bAjouteZoneCliquable"},
      {63, 2, {std::string("zone"), 1.0, 2.0, 3.0, 4.0, int32_t(6), int32_t(8)}, {CTX, "bAjouteZoneCliquable(\"zone\", 6, 8, 1, 2, 3, 4)"}, SEPT, "bAjouteZoneCliquable"},
      {12, 0, {u"m"}, {CTX, "dMesureElement(\"m\", -1)"}, REEL, "dMesureElement"},
      {19, 0, {u"m"}, {CTX, "dMesureTexteSimple(\"m\")"}, REEL, "dMesureTexteSimple"},
      {27, 0, {u"m"}, {CTX, "dMesureTexteY(vm, \"m\")"}, REEL, "dMesureTexteY"},
      {27, 1, {Objet(0)}, {CTX, "fMesureImageY(memo)"}, REEL, "fMesureImageY"},
      {27, 2, {Objet(1)}, {CTX, "fMesureTexteYUnite(image)"}, REEL, "fMesureTexteYUnite"},
      {28, 0, {u"m"}, {CTX, "dMesureTexteX(vm, \"m\")"}, REEL, "dMesureTexteX"},
      {28, 1, {Objet(0)}, {CTX, "fMesureImageX(memo)"}, REEL, "fMesureImageX"},
      {28, 2, {Objet(1)}, {CTX, "fMesureTexteXUnite(image)"}, REEL, "fMesureTexteXUnite"},
      // the interface's measure takes the kind and both character bounds
      {36, 0, {u"r", 80.0}, {CTX, "dMesureTexteRiche(\"r\", 0, 0, -1, 80)"}, REEL, "dMesureTexteRiche"},
      {36, 1, {u"r", 80.0, int32_t(5)}, {CTX, "dMesureTexteRiche(\"r\", 5, 0, -1, 80)"}, REEL, "dMesureTexteRiche"},
      {36, 2, {u"r", 80.0, int32_t(5), int32_t(2)}, {CTX, "dMesureTexteRiche(\"r\", 5, 2, -1, 80)"}, REEL, "dMesureTexteRiche"},
      {36, 3, {u"r", 80.0, int32_t(5), int32_t(2), int32_t(4)}, {CTX, "dMesureTexteRiche(\"r\", 5, 2, 4, 80)"}, REEL, "dMesureTexteRiche"},
  };
}

std::vector<STCas> CasTraits() {
  // R4 and R6 are the coordinates as the recorder prints them, without decimals; the rows must
  // keep passing 1.0 to 4.0 or 1.0 to 6.0 in that order to match.
  const std::string R4 = "1, 2, 3, 4";
  const std::string R6 = "1, 2, 3, 4, 5, 6";
  std::vector<STCas> tab;
  // functions 13 and 14: one pattern, two operations
  for (const auto& [nFonction, sOp] : {std::pair{13u, std::string("bTraitVertical")}, {14u, std::string("bTraitHorizontal")}}) {
    // A string literal rather than sOp.c_str(): the row keeps the bare pointer, and sOp is
    // destroyed with the loop's list while the table is still to be read by Verifie.
    const char* psz = nFonction == 13 ? "bTraitVertical" : "bTraitHorizontal";
    // The third argument ends up last and the fourth first: {1.0, 2.0, 0.5, 3} gives (3, 1, 1, 2,
    // 0.5), where the second value is the default that syntax 3 replaces by 4. With a text in that
    // place, syntax 4 stops after the hand-over and still answers 1.
    tab.insert(tab.end(), {
        {nFonction, 0, {1.0, 2.0}, {CTX, sOp + "(0, 1, 1, 2, 1)"}, SEPT, psz},
        {nFonction, 1, {1.0, 2.0, 0.5}, {CTX, sOp + "(0, 1, 1, 2, 0.5)"}, SEPT, psz},
        {nFonction, 2, {1.0, 2.0, 0.5, int32_t(3)}, {CTX, sOp + "(3, 1, 1, 2, 0.5)"}, SEPT, psz},
        {nFonction, 3, {1.0, 2.0, 0.5, int32_t(3), int32_t(4)}, {CTX, sOp + "(3, 4, 1, 2, 0.5)"}, SEPT, psz},
        {nFonction, 4, {1.0, 2.0, 0.5, int32_t(3), u"x"}, {CTX}, UN},  // draws nothing
    });
  }
  // The same defaults do not stand in the same place everywhere: 22.0 starts its call with 0, 1
  // and 25.0 with 1, 0. 22.4 accepts a final 9 that reaches no call. A text in place of either of
  // the two last numbers of function 15 means no drawing and an answer of 1, whereas an extra
  // number, in 15.10, leads to bRectangleTexteEx. The closing 22.0 row has no answer set and
  // expects 0, so that 1 is a chosen answer and not what a silent recorder yields.
  tab.insert(tab.end(), {
      {22, 0, {1.0, 2.0, 3.0, 4.0}, {CTX, "bTrait(0, 1, " + R4 + ", 1)"}, SEPT, "bTrait"},
      {22, 1, {1.0, 2.0, 3.0, 4.0, 0.5}, {CTX, "bTrait(0, 1, " + R4 + ", 0.5)"}, SEPT, "bTrait"},
      {22, 2, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(3)}, {CTX, "bTrait(3, 1, " + R4 + ", 0.5)"}, SEPT, "bTrait"},
      {22, 3, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(3), int32_t(4)}, {CTX, "bTrait(3, 4, " + R4 + ", 0.5)"}, SEPT, "bTrait"},
      {22, 4, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(3), int32_t(4), int32_t(9)}, {CTX, "bTrait(3, 4, " + R4 + ", 0.5)"}, SEPT, "bTrait"},
      {22, 5, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(3), u"x"}, {CTX}, UN},
      {22, 6, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(3), u"x", int32_t(9)}, {CTX}, UN},
      {25, 0, {1.0, 2.0, 3.0, 4.0}, {CTX, "bDessineTrait(1, 0, " + R4 + ", 1)"}, SEPT, "bDessineTrait"},
      {25, 1, {1.0, 2.0, 3.0, 4.0, int32_t(3)}, {CTX, "bDessineTrait(3, 0, " + R4 + ", 1)"}, SEPT, "bDessineTrait"},
      {25, 2, {1.0, 2.0, 3.0, 4.0, int32_t(3), 0.5}, {CTX, "bDessineTrait(3, 0, " + R4 + ", 0.5)"}, SEPT, "bDessineTrait"},
      {25, 3, {1.0, 2.0, 3.0, 4.0, int32_t(3), 0.5, int32_t(4)}, {CTX, "bDessineTrait(3, 4, " + R4 + ", 0.5)"}, SEPT, "bDessineTrait"},
      {15, 0, {1.0, 2.0, 3.0, 4.0}, {CTX, "bRectangleTexte(0, 0, 1, 1, " + R4 + ", 1)"}, SEPT, "bRectangleTexte"},
      {15, 1, {1.0, 2.0, 3.0, 4.0, 0.5}, {CTX, "bRectangleTexte(0, 0, 1, 1, " + R4 + ", 0.5)"}, SEPT, "bRectangleTexte"},
      {15, 2, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50)}, {CTX, "bRectangleTexte(50, 0, 1, 1, " + R4 + ", 0.5)"}, SEPT, "bRectangleTexte"},
      {15, 3, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255)}, {CTX, "bRectangleTexte(50, 255, 1, 1, " + R4 + ", 0.5)"}, SEPT, "bRectangleTexte"},
      {15, 4, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255), int32_t(3)}, {CTX, "bRectangleTexte(50, 255, 3, 1, " + R4 + ", 0.5)"}, SEPT, "bRectangleTexte"},
      {15, 5, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255), u"x"}, {CTX}, UN},
      {15, 6, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255), int32_t(3), int32_t(2)}, {CTX, "bRectangleTexte(50, 255, 3, 2, " + R4 + ", 0.5)"}, SEPT, "bRectangleTexte"},
      {15, 7, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255), int32_t(3), u"x"}, {CTX}, UN},
      {15, 8, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255), u"x", int32_t(2)}, {CTX}, UN},
      {15, 9, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255), u"x", u"y"}, {CTX}, UN},
      {15, 10, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255), int32_t(3), int32_t(2), int32_t(0)},
       {CTX, "bRectangleTexteEx(50, 255, 3, 2, " + R4 + ", 0.5, 0)"}, SEPT, "bRectangleTexteEx"},
      {33, 0, {1.0, 2.0, 3.0, 4.0}, {CTX, "bRectangleCadre(0, 0, 1, 1, " + R4 + ", 1)"}, SEPT, "bRectangleCadre"},
      {33, 1, {1.0, 2.0, 3.0, 4.0, 0.5}, {CTX, "bRectangleCadre(0, 0, 1, 1, " + R4 + ", 0.5)"}, SEPT, "bRectangleCadre"},
      {33, 2, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50)}, {CTX, "bRectangleCadre(50, 0, 1, 1, " + R4 + ", 0.5)"}, SEPT, "bRectangleCadre"},
      {33, 3, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255)}, {CTX, "bRectangleCadre(50, 255, 1, 1, " + R4 + ", 0.5)"}, SEPT, "bRectangleCadre"},
      {33, 4, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255), int32_t(3)}, {CTX, "bRectangleCadre(50, 255, 3, 1, " + R4 + ", 0.5)"}, SEPT, "bRectangleCadre"},
      {33, 5, {1.0, 2.0, 3.0, 4.0, 0.5, int32_t(50), int32_t(255), int32_t(3), int32_t(2)}, {CTX, "bRectangleCadre(50, 255, 3, 2, " + R4 + ", 0.5)"}, SEPT, "bRectangleCadre"},
      {52, 0, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, {CTX, "bRectangleHTML(0, 0, 1, 1, " + R6 + ", 1)"}, SEPT, "bRectangleHTML"},
      {52, 1, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0.5}, {CTX, "bRectangleHTML(0, 0, 1, 1, " + R6 + ", 0.5)"}, SEPT, "bRectangleHTML"},
      {52, 2, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0.5, int32_t(50)}, {CTX, "bRectangleHTML(50, 0, 1, 1, " + R6 + ", 0.5)"}, SEPT, "bRectangleHTML"},
      {52, 3, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0.5, int32_t(50), int32_t(255)}, {CTX, "bRectangleHTML(50, 255, 1, 1, " + R6 + ", 0.5)"}, SEPT, "bRectangleHTML"},
      {52, 4, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0.5, int32_t(50), int32_t(255), int32_t(3)}, {CTX, "bRectangleHTML(50, 255, 3, 1, " + R6 + ", 0.5)"}, SEPT, "bRectangleHTML"},
      {52, 5, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0.5, int32_t(50), int32_t(255), int32_t(3), int32_t(2)}, {CTX, "bRectangleHTML(50, 255, 3, 2, " + R6 + ", 0.5)"}, SEPT, "bRectangleHTML"},
      {22, 0, {1.0, 2.0, 3.0, 4.0}, {CTX, "bTrait(0, 1, " + R4 + ", 1)"}, ZERO},  // no output
  });
  return tab;
}

// Function 29 has the same six argument patterns for each source, so the rows are generated from a
// small description of the three sources; the remaining functions are listed by hand after them.
std::vector<STCas> CasImages() {
  std::vector<STCas> tab;
  // the three sources: a name (with the call's execution object), a memo, an image value
  const struct {
    // First syntax number of the source. Six syntaxes follow on from it, giving 0 to 5 for a name,
    // 6 to 11 for a memo and 12 to 17 for an image value.
    uint32_t nPremiere;
    CValeurVM xSource;
    // Opening of the expected call, up to and including the comma and space before the first
    // number. The vm argument belongs to it because the named source alone receives it.
    std::string sDebut;
    // Points to a literal, so the generated rows can keep it after this local array is gone.
    const char* pszOperation;
  } tabSources[] = {
      {0, u"img.png", "bImprimeImageMemoire(vm, \"img.png\", ", "bImprimeImageMemoire"},
      {6, Objet(0), "bImprimeImageMode(memo, ", "bImprimeImageMode"},
      {12, Objet(1), "bImprimeImageModeEx(image, ", "bImprimeImageModeEx"},
  };
  for (const auto& s : tabSources) {
    const CValeurVM& x = s.xSource;
    const char* psz = s.pszOperation;
    // The value after the source has two defaults: 0 when two coordinates are given, -1 when four
    // or eight are. Coordinates not supplied are sent as -1. For the memo, 6 + 1 gives syntax 7,
    // whose arguments 1.0, 2.0 and 300 become bImprimeImageMode(memo, 300, 1, 2, followed by six
    // times -1.
    tab.insert(tab.end(), {
        {29, s.nPremiere + 0, {x, 1.0, 2.0}, {CTX, s.sDebut + "0, 1, 2, -1, -1, -1, -1, -1, -1)"}, SEPT, psz},
        {29, s.nPremiere + 1, {x, 1.0, 2.0, int32_t(300)}, {CTX, s.sDebut + "300, 1, 2, -1, -1, -1, -1, -1, -1)"}, SEPT, psz},
        {29, s.nPremiere + 2, {x, 1.0, 2.0, 3.0, 4.0}, {CTX, s.sDebut + "-1, 1, 2, 3, 4, -1, -1, -1, -1)"}, SEPT, psz},
        {29, s.nPremiere + 3, {x, 1.0, 2.0, 3.0, 4.0, int32_t(300)}, {CTX, s.sDebut + "300, 1, 2, 3, 4, -1, -1, -1, -1)"}, SEPT, psz},
        {29, s.nPremiere + 4, {x, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}, {CTX, s.sDebut + "-1, 1, 2, 3, 4, 5, 6, 7, 8)"}, SEPT, psz},
        {29, s.nPremiere + 5, {x, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, int32_t(300)}, {CTX, s.sDebut + "300, 1, 2, 3, 4, 5, 6, 7, 8)"}, SEPT, psz},
    });
  }
  // The output is opened with three null texts before the image mode is set; the three rows of
  // function 32 share this call.
  const std::string sOuvre = "bOuvreSortie(vm, null, null, null, erreur)";
  // Function 32 answers 1 although bOuvreSortie answered 7: the result is a plain yes or no, not
  // the operation's number. When the opening answers 0, SetModeImage must not follow. In 34.0 the
  // option left out is sent as -2147483648, the smallest 32-bit integer, which cannot be mistaken
  // for an ordinary value such as the 6 of 34.1. In 65.2 the number left out becomes 0.
  tab.insert(tab.end(), {
      {32, 0, {}, {CTX, sOuvre, "SetModeImage(1)"}, UN, "bOuvreSortie"},
      {32, 1, {int32_t(4)}, {CTX, sOuvre, "SetModeImage(4)"}, UN, "bOuvreSortie"},
      {32, 1, {int32_t(4)}, {CTX, sOuvre}, ZERO},  // no output: the mode is not kept
      {34, 0, {u"123", int32_t(8), 1.0, 2.0, 3.0, 4.0}, {CTX, "bCodeBarre(\"123\", 8, -2147483648, 1, 2, 3, 4)"}, std::nullopt},
      {34, 1, {u"123", int32_t(8), 1.0, 2.0, 3.0, 4.0, int32_t(6)}, {CTX, "bCodeBarre(\"123\", 8, 6, 1, 2, 3, 4)"}, std::nullopt},
      // the barcode object in a typed value of type 111 without its NULL and 0x400 flags
      {34, 2, {STObjetVM{&g_clCodeBarre, {}}, 1.0, 2.0, 3.0, 4.0},
       {CTX, "bAjouteCodeBarreHote(valeur(111, 0x0, codebarre), erreur, 1, 2, 3, 4)"}, std::nullopt},
      {65, 1, {int32_t(2), Objet(2)}, {CTX, "bImprimeObjetGraphique(2, objet, erreur)"}, SEPT, "bImprimeObjetGraphique"},
      {65, 2, {Objet(2)}, {CTX, "bImprimeObjetGraphique(0, objet, erreur)"}, SEPT, "bImprimeObjetGraphique"},
  });
  return tab;
}

class FonctionsDessin : public kltest::CompoPrnFixture {
 protected:
  // The names are registered for every test of the fixture, not in Verifie, because several tests
  // below call Appelle or Lance directly and still expect "objet" in the recorded text.
  void SetUp() override {
    CompoPrnFixture::SetUp();
    // A process-wide hook, replaced by a conversion that keeps the same address, so a component
    // that passes through it is still recognised by the recorder under its registered name. The
    // lambda captures nothing, which is what lets it become a plain function pointer.
    g_pfnSignatureDeValeur = [](IObjetComposante* pcl) { return reinterpret_cast<ISignaturePDF*>(pcl); };
    clImpression.Nomme(&g_stPolice, "police");
    clImpression.Nomme(g_aObjets[0], "memo");
    clImpression.Nomme(g_aObjets[1], "image");
    clImpression.Nomme(g_aObjets[2], "objet");
    // Registered through the interface pointer, the form in which a typed value holds the object,
    // since the recorder finds a name by address.
    clImpression.Nomme(static_cast<IAddRefRelease*>(&g_clCodeBarre), "codebarre");
  }
  void TearDown() override {
    // The hook outlives the fixture, so it is cleared here; otherwise tests run later in the same
    // program would still go through this conversion.
    g_pfnSignatureDeValeur = nullptr;
    CompoPrnFixture::TearDown();
  }
  // Makes the call without judging it: the row's function, syntax, arguments and setting are used,
  // its expected calls and result are not. This lets a test with its own checks share the
  // preparation with Verifie.
  kltest::STAppelCompo Lance(const STCas& c) {
    clImpression.Vide();
    // Without this, a 7 set by an earlier row would remain, and the "no output" rows such as the
    // last 1.0 would get 7 instead of 0.
    clImpression.VideReglages();
    if (c.pszReglage != nullptr) {
      clImpression.SetResultat(c.pszReglage, 7);
      clImpression.SetTexte(c.pszReglage, u"rendu");
    }
    return Appelle(c.nFonction, c.nSyntaxe, c.tabArguments);
  }
  void Verifie(const std::vector<STCas>& tabCas) {
    for (const STCas& c : tabCas) {
      SCOPED_TRACE("syntax " + std::to_string(c.nFonction) + "." + std::to_string(c.nSyntaxe));
      const kltest::STAppelCompo st = Lance(c);
      // A row that ran nothing must stop here, before an empty result could pass for a
      // procedure's.
      ASSERT_TRUE(st.bAppele);
      EXPECT_EQ(clImpression.tabTextes(), c.tabAppels);
      if (c.xResultat) {
        ASSERT_EQ(st.tabResultats.size(), 1u);
        EXPECT_EQ(st.tabResultats[0].xValeur, *c.xResultat);
      } else {
        EXPECT_TRUE(st.tabResultats.empty());
      }
      // Requires the level "none" after each row, including those expecting 0: an operation that
      // simply answers 0 is not an error for these functions.
      EXPECT_EQ(clCompo.pclGetErreur()->nGetNiveau(), ERR_NIVEAU_AUCUNE);
    }
  }
};

TEST_F(FonctionsDessin, Fonts) { Verifie(CasPolices()); }
TEST_F(FonctionsDessin, TextPrintingAndMeasures) { Verifie(CasTexte()); }
TEST_F(FonctionsDessin, LinesAndRectangles) { Verifie(CasTraits()); }
TEST_F(FonctionsDessin, ImagesBarcodesAndGraphicObjects) {
  Verifie(CasImages());
  // Read after the whole table, once the typed value built for 34.2 is gone. The object is a
  // static shared by the process, so a reference not given back would also spoil a repeated run.
  EXPECT_EQ(g_clCodeBarre.m_nCompte, 1u) << "the typed value gave the barcode object's reference back";
}

// Function 67 draws first and ends the document only if the drawing succeeded; its result is then
// the answer of the end.
TEST_F(FonctionsDessin, AHostDrawingEndsTheDocumentOnlyOnceDrawnAndAnswersTheEnd) {
  const std::string sDessin = "bImprimeDessin(\"d.pdf\", objet, erreur)";
  const struct {
    // Answers set on bImprimeDessin and bFinDocument. Two separate operations have to be
    // controlled, which Lance with its single setting cannot do.
    double dDessin, dFin;
    std::vector<std::string> tabAppels;
    CValeurVM xResultat;
  } tabCas[] = {
      {0, 7, {CTX, sDessin}, ZERO},  // the document stays open
      {1, 7, {CTX, sDessin, CTX, "bFinDocument()", "pGetErreurJob()"}, SEPT},
      {1, 0, {CTX, sDessin, CTX, "bFinDocument()", "pGetErreurJob()"}, ZERO},  // a failed end is not a success
  };
  for (const auto& c : tabCas) {
    // The recorded calls are cleared but not the settings: both answers are written again on each
    // pass, so nothing is carried over.
    clImpression.Vide();
    clImpression.SetResultat("bImprimeDessin", c.dDessin);
    clImpression.SetResultat("bFinDocument", c.dFin);
    const kltest::STAppelCompo st = Appelle(67, 0, {u"d.pdf", Objet(2)});
    ASSERT_EQ(st.tabResultats.size(), 1u);
    EXPECT_EQ(st.tabResultats[0].xValeur, c.xResultat);
    EXPECT_EQ(clImpression.tabTextes(), c.tabAppels);
  }
}

TEST_F(FonctionsDessin, TheGraphicObjectSyntaxWithATextIsRefusedWithAMessage) {
  // The empty list and ZERO merely fill the row, as Lance does not look at them; the checks below
  // are the real expectations.
  const kltest::STAppelCompo st = Lance({65, 0, {int32_t(1), Objet(2), u"t", 1.0, 2.0, 3.0, 4.0}, {}, ZERO});
  ASSERT_EQ(st.tabResultats.size(), 1u);
  EXPECT_EQ(st.tabResultats[0].xValeur, ZERO);
  // Not even the context hand-over is allowed: the syntax is turned down before the print
  // interface is touched.
  EXPECT_TRUE(clImpression.tabTextes().empty()) << "no hand-over, no call";
  const CXError* pclErreur = clCompo.pclGetErreur();
  // The id tells which refusal was raised and the level that it counts as an error; Verifie, which
  // demands the level "none", could not check this syntax.
  EXPECT_EQ(pclErreur->nGetIdErreur(), 90044u);
  EXPECT_EQ(pclErreur->nGetNiveau(), ERR_NIVEAU_ERREUR);
  EXPECT_NE(std::u16string(pclErreur->pszGetMessage()), u"") << "the caller sees a real message";
}

TEST_F(FonctionsDessin, TheOutputTextIsReadWholeInOneCall) {
  // The argument left out by syntax 0 is sent as 1, while false in syntax 1 is sent as 0. The long
  // text has 5003 characters and ends with "fin", so a result cut at the end differs from it and
  // fails.
  const struct {
    uint32_t nSyntaxe;
    std::vector<CValeurVM> tabArguments;
    std::u16string sTexte;  // what the output gives
    std::string sAppel;
  } tabCas[] = {
      {0, {}, u"", "nLitReglageSortie(1)"},
      {1, {false}, u"reglage", "nLitReglageSortie(0)"},
      {0, {}, std::u16string(5000, u'x') + u"fin", "nLitReglageSortie(1)"},  // longer than any fixed buffer
  };
  for (const auto& c : tabCas) {
    clImpression.Vide();
    // The setting is replaced on each pass, so the loop needs no VideReglages. A text is set
    // although the operation's name starts like that of a number.
    clImpression.SetTexte("nLitReglageSortie", c.sTexte);
    const kltest::STAppelCompo st = Appelle(43, c.nSyntaxe, c.tabArguments);
    ASSERT_EQ(st.tabResultats.size(), 1u);
    EXPECT_EQ(st.tabResultats[0].xValeur, CValeurVM(c.sTexte));
    // A single entry means the text is obtained without a first call to ask for its length, and
    // without a second one for the remainder of the long text.
    EXPECT_EQ(clImpression.tabTextes(), std::vector<std::string>{c.sAppel}) << "no hand-over, one call";
  }
}

}  // namespace
