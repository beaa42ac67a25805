// Every syntax of the job, document, destination, printer and geometry print functions called
// through its entry stub as the host calls it, against a recording print interface: the exact
// calls with the defaults of the syntax, the result handed back and the error raised.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/errors/STModuleDef.h"
#include "outputs/fonts/STPolice.h"
#include "tests/host/CompoPrnFixture.h"

namespace {

using klvm::CValeurVM;
using klvm::STObjetVM;

// Compared as exact text, so 77 and vm must stay what the recorder prints for the context. A row
// whose list lacks this entry states that the entry stub answered or refused before handing the
// context over, as 51.7 does with nGetDestination() alone.
const std::string CTX = "SetContexteJob(77, vm)";  // the call-context hand-over
// what the job is told when a PDF protection cannot be taken
const std::string REFUSEE = "bOptionsPDF(2147483648, \"\", \"\", 2)";
// Used for its address: Verifie registers that address under the name "police", and the recorder
// then prints the name where a font pointer reaches the print interface. That keeps the expected
// texts free of addresses that change from run to run.
STPolice g_stPolice{};
alignas(16) char g_aObjet[16];

// One row of a table: the call to make and what must be observed. Rows are filled by position, so
// a new field belongs at the end or every table has to be revised. The struct of the same name in
// FonctionsDessinTest.cpp has no nErreur, so its sixth element is the setting; a row cannot be
// moved between the two unchanged. The unnamed namespaces keep the two types apart at link time.
struct STCas {
  uint32_t nFonction, nSyntaxe;
  // The C++ type of an argument counts as much as its value: int32_t, double, bool, u"" text,
  // narrow std::string and STObjetVM are distinct inputs. Function 57 shows it: with the text u"t"
  // it expects SetOptionTexte, with the number 14 SetOptionsJob.
  std::vector<CValeurVM> tabArguments;
  std::vector<std::string> tabAppels;  // what the print interface receives, in order
  // An empty optional is a check in itself: Verifie then requires that no result was handed back.
  // A function that answers 0 must therefore say FAUX here, not nullopt.
  std::optional<CValeurVM> xResultat;  // none for a procedure
  // Left at 0, it asserts that no error id is present after the call, so successful rows test the
  // error object too.
  uint32_t nErreur = 0;                // the id raised on the component's error object
  // With null, the recorder keeps the answers it has after VideReglages, which the tables rely on
  // being 0 or an empty text; that is how the failure rows are written. The ".valeur" suffix in
  // row 16.1 designates the value the operation fills in through its pointer, from which the
  // expected 7 then comes.
  const char* pszReglage = nullptr;    // the operation whose answer is set to 7 (or the text "rendu")
};

const CValeurVM FAUX = int32_t(0);
const CValeurVM SEPT = int32_t(7);
const CValeurVM TEXTE = std::u16string(u"rendu");
// An empty text rather than a default CValeurVM(): a function returning text must still hand back
// a text when the operation gave none, as in the second 53.0 row.
const CValeurVM VIDE = std::u16string();

// Where several calls are listed, the setting tells which one supplies the result. In 40.0 the 7
// is set on bFinDocument, so the row fails if the answer is taken from the pGetErreurJob call that
// follows it.
std::vector<STCas> CasJob() {
  // Pairs of syntaxes show the default next to the explicit value: 5.0 sends 1 where 5.1 sends its
  // argument 3, and 7.0 and 53.0 send -1. A text left out arrives as null, not as "", as in 62.0.
  // In 50.0 and 58.1 the argument is accepted but appears in no call.
  return {
      {5, 0, {}, {CTX, "bPositionneSautPage(1)"}, SEPT, 0, "bPositionneSautPage"},
      {5, 1, {int32_t(3)}, {CTX, "bPositionneSautPage(3)"}, SEPT, 0, "bPositionneSautPage"},
      {6, 0, {}, {CTX, "bSautPage()"}, SEPT, 0, "bSautPage"},
      {7, 0, {}, {CTX, "nSetNumeroPage(-1)"}, SEPT, 0, "nSetNumeroPage"},
      {7, 1, {int32_t(12)}, {CTX, "nSetNumeroPage(12)"}, SEPT, 0, "nSetNumeroPage"},
      {24, 0, {}, {CTX, "bReinitialise()"}, SEPT, 0, "bReinitialise"},
      {35, 0, {}, {CTX, "bDocumentTermine()"}, SEPT, 0, "bDocumentTermine"},
      {39, 0, {}, {CTX, "bEchecImpression()"}, SEPT, 0, "bEchecImpression"},
      {40, 0, {}, {CTX, "bFinDocument()", "pGetErreurJob()"}, SEPT, 0, "bFinDocument"},
      {53, 0, {}, {CTX, "pGetMessages(-1)"}, TEXTE, 0, "pGetMessages"},
      {53, 1, {int32_t(2)}, {CTX, "pGetMessages(2)"}, TEXTE, 0, "pGetMessages"},
      {53, 0, {}, {CTX, "pGetMessages(-1)"}, VIDE},  // no text: the empty host string
      {62, 0, {u"a", u"b"}, {CTX, "bOuvreSortie(vm, \"a\", \"b\", null, erreur)"}, SEPT, 0, "bOuvreSortie"},
      {62, 1, {u"a", u"b", u"c"}, {CTX, "bOuvreSortie(vm, \"a\", \"b\", \"c\", erreur)"}, SEPT, 0, "bOuvreSortie"},
      {66, 0, {}, {CTX, "pGetNomFichierSortie()"}, TEXTE, 0, "pGetNomFichierSortie"},
      {66, 0, {}, {CTX, "pGetNomFichierSortie()"}, VIDE},
      // no effect, not even the hand-over
      {46, 0, {}, {}, std::nullopt},
      {47, 0, {}, {}, std::nullopt},
      {47, 1, {int32_t(1)}, {}, std::nullopt},
      {48, 0, {}, {}, std::nullopt},
      {55, 0, {}, {}, std::nullopt},
      {55, 1, {true}, {}, std::nullopt},
      {64, 0, {u"t"}, {}, FAUX},
      // the hand-over only
      {50, 0, {std::string("justifie")}, {CTX}, std::nullopt},
      {58, 0, {}, {CTX}, std::nullopt},
      {58, 1, {int32_t(4)}, {CTX}, std::nullopt},
  };
}

std::vector<STCas> CasGeometrie() {
  // The number inside the sequence is written with six decimals, while the recorder prints the
  // same argument in short form: 10.0 gives "H10.000000" here and "10" in the expected call. The
  // rows using H10 and V20 set no answer, so these texts must come back even though bSetPositionX
  // and bSetPositionY report 0.
  const CValeurVM H10 = std::u16string(u"\x1bZV\x03" u"H10.000000\x1b");
  const CValeurVM V20 = std::u16string(u"\x1bZV\x04" u"V20.500000\x1b");
  const CValeurVM POLICE = STObjetVM{&g_stPolice, {}};
  // In 8.2 and 9.2 the flag decides whether the position is really set: with false the
  // bSetPosition call disappears but the sequence is still built and returned. Functions 10 and 11
  // pick another operation when given a font instead of a number. 18.1 and 18.2 drop the fifth and
  // sixth values. For 30 and 31 the optional second argument goes first in the call: {600, 0}
  // becomes dUniteVersMm(0, 600).
  std::vector<STCas> tab = {
      {8, 0, {}, {CTX, "dGetPositionX()"}, 7.0, 0, "dGetPositionX"},
      {8, 1, {10.0}, {CTX, "bSetPositionX(10)", "pFormateSequencePositionH(ref, 10)"}, H10},
      {8, 2, {10.0, true}, {CTX, "bSetPositionX(10)", "pFormateSequencePositionH(ref, 10)"}, H10},
      {8, 2, {10.0, false}, {CTX, "pFormateSequencePositionH(ref, 10)"}, H10},
      {9, 0, {}, {CTX, "dGetPositionY()"}, 7.0, 0, "dGetPositionY"},
      {9, 1, {20.5}, {CTX, "bSetPositionY(20.5)", "pFormateSequencePositionV(ref, 20.5)"}, V20},
      {9, 2, {20.5, true}, {CTX, "bSetPositionY(20.5)", "pFormateSequencePositionV(ref, 20.5)"}, V20},
      {9, 2, {20.5, false}, {CTX, "pFormateSequencePositionV(ref, 20.5)"}, V20},
      {10, 0, {}, {CTX, "dGetLargeurUtile(-1)"}, 7.0, 0, "dGetLargeurUtile"},
      {10, 1, {int32_t(3)}, {CTX, "dGetLargeurUtile(3)"}, 7.0, 0, "dGetLargeurUtile"},
      {10, 2, {POLICE}, {CTX, "dGetLargeurUtilePolice(police)"}, 7.0, 0, "dGetLargeurUtilePolice"},
      {11, 0, {}, {CTX, "dGetHauteurUtile(-1)"}, 7.0, 0, "dGetHauteurUtile"},
      {11, 1, {int32_t(3)}, {CTX, "dGetHauteurUtile(3)"}, 7.0, 0, "dGetHauteurUtile"},
      {11, 2, {POLICE}, {CTX, "dGetHauteurUtilePolice(police)"}, 7.0, 0, "dGetHauteurUtilePolice"},
      {18, 0, {1.0, 2.0, 3.0, 4.0}, {CTX, "bSetMarges(1, 2, 3, 4)"}, SEPT, 0, "bSetMarges"},
      {18, 1, {1.0, 2.0, 3.0, 4.0, 5.0}, {CTX, "bSetMarges(1, 2, 3, 4)"}, SEPT, 0, "bSetMarges"},
      {18, 2, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, {CTX, "bSetMarges(1, 2, 3, 4)"}, SEPT, 0, "bSetMarges"},
      {30, 0, {int32_t(600)}, {CTX, "dUniteVersMm(1, 600)"}, 7.0, 0, "dUniteVersMm"},
      {30, 1, {int32_t(600), int32_t(0)}, {CTX, "dUniteVersMm(0, 600)"}, 7.0, 0, "dUniteVersMm"},
      {31, 0, {25.4}, {CTX, "nMmVersUnite(1, 25.4)"}, SEPT, 0, "nMmVersUnite"},
      {31, 1, {25.4, int32_t(0)}, {CTX, "nMmVersUnite(0, 25.4)"}, SEPT, 0, "nMmVersUnite"},
  };
  // 41 and 42 are 8 and 9 under other numbers
  const size_t nPositions = 8;
  // The copy relies on the rows of functions 8 and 9 being the first nPositions entries. Adding or
  // removing one requires changing that count too: with seven such rows, index 7 would be 10.0,
  // which the next step would turn into a wrong 42.0 row.
  for (size_t i = 0; i < nPositions; ++i) {
    // A copy, not a reference: the original row must keep its number 8 or 9, and push_back may
    // move the vector's storage.
    STCas c = tab[i];
    // The syntax number, arguments and expectations are kept, so 8.1 also becomes 41.1 and 9.2
    // becomes 42.2.
    c.nFonction = c.nFonction == 8 ? 41 : 42;
    tab.push_back(c);
  }
  return tab;
}

std::vector<STCas> CasDestination() {
  // Stands for an object of the host. The rows taking it (51.5, 51.6 and 60.6) expect an error and
  // an empty call list, so its address is given no name in the recorder.
  const CValeurVM OBJET = STObjetVM{g_aObjet, {}};
  // Functions 20 and 51 check the kind at different moments. 20.5 with kind 7 hands the context
  // over and then raises 90001, whereas 51.2 with kind 7 raises 90003 with nothing recorded. Error
  // 90002 means the operation was reached and answered 0: 20.7 with a last argument of 1 has no
  // answer set and raises it, with 4 the answer is 7 and no error remains. For 51.2 with kind 15,
  // the last text goes first through SetNomDestination and "nom" goes to bChoisitDestination.
  return {
      {20, 0, {}, {CTX, "bChoisitDestination(vm, 12351, null, 1, -1, -1, -1, -1)"}, SEPT, 0, "bChoisitDestination"},
      {20, 1, {int32_t(10006)}, {CTX, "bChoisitDestination(vm, 10006, null, 1, -1, -1, -1, -1)"}, SEPT, 0, "bChoisitDestination"},
      {20, 2, {int32_t(10006), u"f.pdf"}, {CTX, "bChoisitDestination(vm, 10006, \"f.pdf\", 1, -1, -1, -1, -1)"}, SEPT, 0, "bChoisitDestination"},
      {20, 3, {int32_t(6), u"n", int32_t(2)}, {CTX, "bChoisitDestination(vm, 6, \"n\", 2, -1, -1, -1, -1)"}, SEPT, 0, "bChoisitDestination"},
      {20, 4, {int32_t(6), u"n", int32_t(2), int32_t(3), int32_t(4), int32_t(5), int32_t(6)},
       {CTX, "bChoisitDestination(vm, 6, \"n\", 2, 3, 4, 5, 6)"}, SEPT, 0, "bChoisitDestination"},
      {20, 5, {int32_t(9), u"a", u"b"}, {CTX, "nChoisitDestinationNonGeree(vm, 9, \"a\", \"b\", null)"}, FAUX, 90002},
      {20, 5, {int32_t(7), u"a", u"b"}, {CTX}, FAUX, 90001},
      {20, 6, {int32_t(9), u"a", u"b", u"c"}, {CTX, "nChoisitDestinationNonGeree(vm, 9, \"a\", \"b\", \"c\")"}, FAUX, 90002},
      {20, 6, {int32_t(8), u"a", u"b", u"c"}, {CTX}, FAUX, 90001},
      {20, 7, {int32_t(9), u"a", u"b", int32_t(1)}, {CTX, "nChoisitDestinationNonGereeEx(vm, 9, \"a\", \"b\", 1)"}, FAUX, 90002},
      {20, 7, {int32_t(9), u"a", u"b", int32_t(4)}, {CTX, "nChoisitDestinationNonGereeEx(vm, 9, \"a\", \"b\", 4)"}, SEPT, 0, "nChoisitDestinationNonGereeEx"},
      {20, 7, {int32_t(3), u"a", u"b", int32_t(1)}, {CTX}, FAUX, 90001},
      {51, 0, {int32_t(10006)}, {CTX, "bChoisitDestination(vm, 10006, null, 1, -1, -1, -1, -1)"}, SEPT, 0, "bChoisitDestination"},
      {51, 0, {int32_t(9)}, {}, FAUX, 90004},
      {51, 1, {int32_t(9), u"n"}, {CTX, "bChoisitDestination(vm, 9, \"n\", 1, -1, -1, -1, -1)"}, SEPT, 0, "bChoisitDestination"},
      {51, 1, {int32_t(10007), u"n"}, {CTX, "bChoisitDestination(vm, 10007, \"n\", 1, -1, -1, -1, -1)"}, SEPT, 0, "bChoisitDestination"},
      {51, 1, {int32_t(11), u"n"}, {}, FAUX, 90004},
      {51, 1, {int32_t(10008), u"n"}, {}, FAUX, 90004},
      {51, 2, {int32_t(9), u"a", u"b"}, {CTX, "nChoisitDestinationNonGeree(vm, 9, \"a\", \"b\", null)"}, FAUX, 90002},
      {51, 2, {int32_t(15), u"nom", u"b"}, {CTX, "SetNomDestination(\"b\")", "bChoisitDestination(vm, 15, \"nom\", 1, -1, -1, -1, -1)"},
       SEPT, 0, "bChoisitDestination"},
      {51, 2, {int32_t(7), u"a", u"b"}, {}, FAUX, 90003},
      {51, 3, {int32_t(9), u"a", u"b", u"c"}, {CTX, "nChoisitDestinationNonGeree(vm, 9, \"a\", \"b\", \"c\")"}, FAUX, 90002},
      {51, 3, {int32_t(15), u"a", u"b", u"c"}, {}, FAUX, 90004},
      {51, 3, {int32_t(7), u"a", u"b", u"c"}, {}, FAUX, 90003},
      {51, 4, {int32_t(9), u"a", u"b", int32_t(1)}, {CTX, "nChoisitDestinationNonGereeEx(vm, 9, \"a\", \"b\", 1)"}, FAUX, 90002},
      {51, 4, {int32_t(7), u"a", u"b", int32_t(1)}, {}, FAUX, 90001},  // checked before the hand-over
      {51, 5, {int32_t(9), u"a", OBJET}, {}, FAUX, 90004},
      {51, 6, {int32_t(9), u"a", OBJET, u"b"}, {}, FAUX, 90004},
      {51, 7, {}, {"nGetDestination()"}, SEPT, 0, "nGetDestination"},
      // printer parameters and page-format properties: the job's error follows the call
      {16, 0, {}, {CTX, "bParametreImprimante()", "pGetErreurJob()"}, SEPT, 0, "bParametreImprimante"},
      {16, 1, {int32_t(0)}, {CTX, "bSetIdentifiantImprimante(0)", "bParametreImprimante()"}, SEPT, 0, "bParametreImprimante"},
      {16, 1, {int32_t(1)}, {CTX, "bSetIdentifiantImprimante(1)", "bParametreImprimante()"}, SEPT, 0, "bParametreImprimante"},
      {16, 1, {int32_t(5)}, {CTX, "bGetProprieteFormatPage(ptr, 5)", "pGetErreurJob()"}, SEPT, 0,
       "bGetProprieteFormatPage.valeur"},
      {16, 2, {u"COPIES=2"}, {CTX, "bSetParametre(\"COPIES=2\")", "pGetErreurJob()"}, SEPT, 0, "bSetParametre"},
      {16, 3, {int32_t(5), int32_t(210)}, {CTX, "SetProprieteFormatPageEntierAny(ptr, 5, 210)", "pGetErreurJob()"}, SEPT,
       0, "SetProprieteFormatPageEntierAny"},
      {16, 4, {int32_t(5), u"A4"}, {CTX, "SetProprieteFormatPageChaineAny(ptr, 5, \"A4\")", "pGetErreurJob()"}, SEPT, 0,
       "SetProprieteFormatPageChaineAny"},
      {16, 5, {int32_t(5), std::string("ab\0c", 4)},
       {CTX, "SetProprieteFormatPageAny(ptr, 5, \"" + std::string("ab\0c", 4) + "\")", "pGetErreurJob()"}, SEPT, 0,
       "SetProprieteFormatPageAny"},
      {17, 0, {}, {CTX, "bConfigureImprimante(1)"}, SEPT, 0, "bConfigureImprimante"},
      {17, 1, {u"P1"}, {CTX, "bSelectionneImprimante(\"P1\", 1)"}, SEPT, 0, "bSelectionneImprimante"},
      {17, 2, {u"P1", int32_t(0)}, {CTX, "bSelectionneImprimante(\"P1\", 0)"}, SEPT, 0, "bSelectionneImprimante"},
      {17, 3, {int32_t(2)}, {CTX, "bConfigureImprimante(2)"}, SEPT, 0, "bConfigureImprimante"},
      {21, 0, {}, {CTX, "vSetModeInfoDC(1)"}, std::nullopt},
      {21, 1, {int32_t(3)}, {CTX, "vSetModeInfoDC(3)"}, std::nullopt},
      {23, 0, {int32_t(1)}, {CTX, "nReserve33(1, null, null)"}, FAUX},
      {23, 1, {int32_t(1), u"a"}, {CTX, "nReserve33(1, \"a\", null)"}, FAUX},
      {23, 2, {int32_t(1), u"a", u"b"}, {CTX, "nReserve33(1, \"a\", \"b\")"}, FAUX},
      {59, 0, {u"a"}, {CTX, "nReserve137(\"a\", null, erreur)"}, FAUX},
      {59, 1, {u"a", u"b"}, {CTX, "nReserve137(\"a\", \"b\", erreur)"}, FAUX},
      {44, 0, {}, {CTX, "bListeImprimantes(buffer, 501, 1, 0, 1)"}, TEXTE, 0, "bListeImprimantes"},
      {44, 0, {}, {CTX, "bListeImprimantes(buffer, 501, 1, 0, 1)"}, VIDE},  // the operation failed
      {44, 1, {false}, {CTX, "bListeImprimantes(buffer, 501, 0, 0, 1)"}, TEXTE, 0, "bListeImprimantes"},
      {44, 2, {false, int32_t(3)}, {CTX, "bListeImprimantes(buffer, 501, 0, 3, 1)"}, TEXTE, 0, "bListeImprimantes"},
      {44, 3, {true, int32_t(3), false}, {CTX, "bListeImprimantes(buffer, 501, 1, 3, 0)"}, TEXTE, 0, "bListeImprimantes"},
      // PDF protection: the operation's answer; a refused text or level leaves the job refusing
      // to write a PDF rather than writing it unprotected
      {49, 0, {u"pw"}, {CTX, "bOptionsPDFUtilisateur(0, \"pw\", 2)"}, SEPT, 0, "bOptionsPDFUtilisateur"},
      {49, 0, {u"pw"}, {CTX, "bOptionsPDFUtilisateur(0, \"pw\", 2)"}, FAUX},
      {49, 1, {u"pw", int32_t(0x3F8)}, {CTX, "bOptionsPDFUtilisateur(0, \"pw\", 1016)"}, SEPT, 0, "bOptionsPDFUtilisateur"},
      {49, 1, {u"pw", int32_t(9)}, {CTX, REFUSEE}, FAUX, 90041},
      {49, 3, {int32_t(4), u"\u4e2d"}, {CTX, REFUSEE}, FAUX, 90004},  // not in code page 1252
      {49, 3, {int32_t(4), std::u16string(128, u'a')}, {CTX, REFUSEE}, FAUX, 90004},  // longer than the cipher takes
      {49, 7, {u"u", std::u16string(64, u'\u00e9'), int32_t(4)}, {CTX, "bOptionsPDF(2147483648, \"\", \"\", 4)"}, FAUX, 90004},
      {49, 1, {u"pw", int32_t(0x409)}, {CTX, REFUSEE}, FAUX, 90041},
      {49, 2, {int32_t(4)}, {CTX, "bOptionsPDFUtilisateur(4, null, 2)"}, SEPT, 0, "bOptionsPDFUtilisateur"},
      {49, 3, {int32_t(4), u"pw"}, {CTX, "bOptionsPDFUtilisateur(4, \"pw\", 2)"}, SEPT, 0, "bOptionsPDFUtilisateur"},
      {49, 4, {int32_t(4), u"pw", int32_t(8)}, {CTX, "bOptionsPDFUtilisateur(4, \"pw\", 8)"}, SEPT, 0, "bOptionsPDFUtilisateur"},
      {49, 5, {int32_t(4), int32_t(3)}, {CTX, "bOptionsPDFUtilisateur(4, null, 3)"}, SEPT, 0, "bOptionsPDFUtilisateur"},
      {49, 5, {int32_t(4), int32_t(-1)}, {CTX, REFUSEE}, FAUX, 90041},
      {49, 6, {u"u", u"p\u00e9"}, {CTX, "bOptionsPDF(0, \"u\", \"p\xe9\", 2)"}, SEPT, 0, "bOptionsPDF"},
      {49, 7, {u"u", u"p", int32_t(4)}, {CTX, "bOptionsPDF(0, \"u\", \"p\", 4)"}, SEPT, 0, "bOptionsPDF"},
      {49, 7, {u"", u"p", int32_t(4)}, {CTX, "bOptionsPDF(0, \"\", \"p\", 4)"}, SEPT, 0, "bOptionsPDF"},
      {49, 8, {int32_t(1), u"u", u"p"}, {CTX, "bOptionsPDF(1, \"u\", \"p\", 2)"}, SEPT, 0, "bOptionsPDF"},
      {49, 9, {int32_t(1), u"u", u"p", int32_t(5)}, {CTX, "bOptionsPDF(1, \"u\", \"p\", 5)"}, SEPT, 0, "bOptionsPDF"},
      {49, 9, {int32_t(1), u"u", u"p", int32_t(0x400)}, {CTX, REFUSEE}, FAUX, 90041},
      // job options
      {54, 0, {int32_t(255)}, {CTX, "SetMasqueOptions(255, 0)"}, std::nullopt},
      {54, 1, {int32_t(255), int32_t(7)}, {CTX, "SetMasqueOptions(255, 0)", "SetValeurJob(7)"}, std::nullopt},
      {56, 0, {int32_t(1)}, {CTX, "SetRepertoireExport(1, null)"}, std::nullopt},
      {56, 1, {int32_t(2), u"/tmp/x"}, {CTX, "SetRepertoireExport(2, \"/tmp/x\")"}, std::nullopt},
      {57, 0, {int32_t(2), u"t"}, {CTX, "SetOptionTexte(2, \"t\")"}, std::nullopt},
      {57, 1, {int32_t(64), int32_t(14)}, {CTX, "SetOptionsJob(64, 14)"}, std::nullopt},
      // duplicate copies: mode 4 and an object are reported and change nothing
      {60, 0, {int32_t(1)}, {CTX, "SetParamDuplicata(1, null, null, null, null, null)"}, std::nullopt},
      {60, 0, {int32_t(4)}, {}, std::nullopt, 90043},
      {60, 1, {int32_t(1), u"a"}, {CTX, "SetParamDuplicata(1, \"a\", null, null, null, null)"}, std::nullopt},
      {60, 2, {int32_t(1), u"a", u"b"}, {CTX, "SetParamDuplicata(1, \"a\", \"b\", null, null, null)"}, std::nullopt},
      {60, 3, {int32_t(1), u"a", u"b", u"c"}, {CTX, "SetParamDuplicata(1, \"a\", \"b\", \"c\", null, null)"}, std::nullopt},
      {60, 4, {int32_t(4), u"a", u"b", u"c", u"d"}, {}, std::nullopt, 90043},
      {60, 4, {int32_t(2), u"a", u"b", u"c", u"d"}, {CTX, "SetParamDuplicata(2, \"a\", \"b\", \"c\", \"d\", null)"},
       std::nullopt},
      {60, 5, {int32_t(1), u"a", u"b", u"c", u"d", u"e"},
       {CTX, "SetParamDuplicata(1, \"a\", \"b\", \"c\", \"d\", \"e\")"}, std::nullopt},
      {60, 6, {int32_t(1), OBJET}, {}, std::nullopt, 90043},
  };
}

class FonctionsCompoPrn : public kltest::CompoPrnFixture {
 protected:
  // Runs a table in order on one component and one recorder. It returns void because the ASSERT
  // macros return from the function: a failed ASSERT abandons the remaining rows, a failed EXPECT
  // lets them run.
  void Verifie(const std::vector<STCas>& tabCas) {
    // Done once, before the loop: the rows count on names surviving Vide and VideReglages.
    clImpression.Nomme(&g_stPolice, "police");
    for (const STCas& c : tabCas) {
      // A failure message then carries, for example, "syntax 20.5". Several rows can share that
      // label, so the printed call list is needed to tell which one failed.
      SCOPED_TRACE("syntax " + std::to_string(c.nFonction) + "." + std::to_string(c.nSyntaxe));
      kltest::CImpressionEnregistree& r = clImpression;
      // Calls and set answers are both cleared before a row. Otherwise the text set on
      // pGetMessages for 53.1 would still be there for the 53.0 row after it, which expects an
      // empty text.
      r.Vide();
      r.VideReglages();
      if (c.pszReglage != nullptr) {
        // The same name receives a number and a text because the row does not say which kind its
        // operation answers; the expected result, SEPT, 7.0 or TEXTE, shows which was used.
        r.SetResultat(c.pszReglage, 7);
        r.SetTexte(c.pszReglage, u"rendu");
      }
      const kltest::STAppelCompo st = Appelle(c.nFonction, c.nSyntaxe, c.tabArguments);
      // Checked first because rows such as 46.0 expect no call, no result and no error: a number
      // for which nothing ran would otherwise pass them.
      ASSERT_TRUE(st.bAppele);
      EXPECT_EQ(r.tabTextes(), c.tabAppels);
      if (c.xResultat) {
        // The size is asserted before element 0 is read, and a second result handed back by
        // mistake fails as well.
        ASSERT_EQ(st.tabResultats.size(), 1u);
        EXPECT_EQ(st.tabResultats[0].xValeur, *c.xResultat);
      } else {
        EXPECT_TRUE(st.tabResultats.empty());
      }
      // Verifie does not reset the error object itself, so this also checks that a call leaves no
      // trace of the previous one: 49.2 expects 0 although a row just before it raised 90041.
      EXPECT_EQ(clCompo.pclGetErreur()->nGetIdErreur(), c.nErreur);
    }
  }
};

// A table per test: GoogleTest builds a new fixture for each TEST_F, so an ASSERT that stops one
// table does not keep the others from running.
TEST_F(FonctionsCompoPrn, JobAndDocumentControl) { Verifie(CasJob()); }
TEST_F(FonctionsCompoPrn, PageGeometryPositionsAndUnits) { Verifie(CasGeometrie()); }
TEST_F(FonctionsCompoPrn, DestinationPrinterAndOptions) { Verifie(CasDestination()); }

}  // namespace
