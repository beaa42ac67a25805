// The descriptor tables of the report module (module 21): every function with every syntax,
// every constant, every property with its access row, the host type references, the per-kind
// type lists and the names block.
#include <array>
#include <iterator>
#include <string_view>

#include "host/descriptors/Descripteurs.h"
#include "host/descriptors/NOMS.h"
#include "host/descriptors/TableDescripteur.h"
#include "host/stubs/STUB.h"
#include "host/stubs/StubsModule21.h"

namespace {

// Packed into the records below: into the identity of each function, the low byte of a constant's
// last word and the upper half of a property's last word.
constexpr uint32_t MODULE = 21;
// Functions and constants carry 0x81; properties carry 0x80, which differs only in bit 0.
constexpr uint32_t ATTRIBUTS = 0x81;
constexpr uint32_t ATTRIBUTS_PROPRIETE = 0x80;
// Kinds run from 0 to 25. This is the length of a row in the access matrix and of TYPES_GENRE, and
// the descriptor announces it, so whoever reads the matrix steps from one property to the next by
// it.
constexpr uint32_t NB_GENRES = 26;

// Every syntax of the module, function after function, as the table lists them.
#define KL_SYNTAXE_DE(pfnStub, bPlus, ...)                                                                 \
  {pfnStub, 0, 0, 0, DESC_LISTE_TYPES<__VA_ARGS__>,                                                         \
   DESC_NB_PARAMETRES<__VA_ARGS__> | (bPlus ? SYNTAXE_ARGUMENTS_EN_PLUS : 0)},
// The table file is included several times, and each pass defines only the macros for the entries
// it wants. The table file must therefore give the others an empty meaning and drop them all at
// its end, since the same names are defined again below without an #undef. In this pass the
// function number is ignored, and the entry name is pasted onto VMAPPEL_ to name the stub.
#define KL_SYNTAXE(nFonction, entree, ...) KL_SYNTAXE_DE(VMAPPEL_##entree, false, __VA_ARGS__)
// The flag for extra arguments shares a word with the number of parameters, so a reader must
// separate the two before using the count.
#define KL_SYNTAXE_PLUS(nFonction, entree, ...) KL_SYNTAXE_DE(VMAPPEL_##entree, true, __VA_ARGS__)
// Here the stub and the entry have different names. The record takes only the stub; the entry name
// is dropped in this pass.
#define KL_SYNTAXE_CORPS(nFonction, stub, entree, ...) KL_SYNTAXE_DE(VMAPPEL_##stub, false, __VA_ARGS__)
// The stub's name is used as it stands, without the VMAPPEL_ prefix.
#define KL_SYNTAXE_STUB(nFonction, stub, ...) KL_SYNTAXE_DE(stub, false, __VA_ARGS__)
// The position of a record matters: a function finds its syntaxes through a pointer into this
// array, worked out from the parallel array that follows.
constexpr STSyntaxeDesc SYNTAXES[] = {
#include "host/stubs/TableModule21.h"
};
#undef KL_SYNTAXE_DE

// The function of each syntax, in the same order.
#define KL_SYNTAXE(nFonction, ...) nFonction,
#define KL_SYNTAXE_PLUS(nFonction, ...) nFonction,
#define KL_SYNTAXE_CORPS(nFonction, ...) nFonction,
#define KL_SYNTAXE_STUB(nFonction, ...) nFonction,
// Entry i is the number of the function that owns SYNTAXES[i]. If function 1 had three syntaxes
// and function 2 one, the array would begin 1, 1, 1, 2.
constexpr uint32_t FONCTION_DE_SYNTAXE[] = {
#include "host/stubs/TableModule21.h"
};
// The two arrays come from two passes over the same table. A kind of syntax entry handled in one
// pass and forgotten in the other would shift them against each other; the difference in size
// stops the compilation.
static_assert(std::size(FONCTION_DE_SYNTAXE) == std::size(SYNTAXES));

// The functions that answer with another's syntax records, and which.
#define KL_FONCTION_PARTAGEE(nFonction, dwOptions, nAutre) {nFonction, nAutre},
// Each pair holds the sharing function, then the function whose records it uses. The table must
// hold at least one such entry, because an array without elements does not compile.
constexpr uint32_t FONCTIONS_PARTAGEES[][2] = {
#include "host/stubs/TableModule21.h"
};
// Answers the function whose syntax records nFonction uses, which is nFonction itself when it
// shares none. Comparing the answer with the argument therefore tells whether a function has
// records of its own. Only one step is followed, so a sharing function must name one that owns its
// records.
constexpr uint32_t nSyntaxesDe(uint32_t nFonction) {
  for (const auto& t : FONCTIONS_PARTAGEES)
    if (t[0] == nFonction) return t[1];
  return nFonction;
}
// Function after function, each one's together, from 1 on; only a sharing function has none.
constexpr bool bSyntaxesEnOrdre() {
  // No function has the number 0, so the first record is expected to belong to function 1, or to
  // the next one if function 1 shares.
  uint32_t nPrecedente = 0;
  for (uint32_t n : FONCTION_DE_SYNTAXE) {
    // A further syntax of the same function.
    if (n == nPrecedente) continue;
    // Functions that share own no record in the list and must be stepped over, or the gap they
    // leave would look like an error. For example, after function 4, if 5 shares, the next
    // expected number becomes 6.
    uint32_t nSuivante = nPrecedente + 1;
    while (nSyntaxesDe(nSuivante) != nSuivante) ++nSuivante;
    // Refuses a gap and also a function that comes back later. With 1, 2, 1 the third entry is
    // compared with 3 and fails.
    if (n != nSuivante) return false;
    nPrecedente = n;
  }
  return true;
}
// A function record holds the address of its first syntax and a count, not a list, so the syntaxes
// of one function must lie side by side.
static_assert(bSyntaxesEnOrdre(), "the table lists the syntaxes function after function");

// n gives the function's own number and its index, counted from 0: function 1 has index 0 and
// function 39 has index 38. nAutre gives the number of syntaxes and the address of the first one.
// Keeping the two apart lets a function keep its own identity while it points at another's
// records.
#define KL_FONCTION_DE(n, dwOptions, nAutre)                                                             \
  {n, 0, 0, 0, dwOptions, ATTRIBUTS,                                                                     \
   FONCTION_nIdentite(DESC_nNbSyntaxes(FONCTION_DE_SYNTAXE, nAutre), MODULE, n - 1),                     \
   &SYNTAXES[DESC_nPremiereSyntaxe(FONCTION_DE_SYNTAXE, nAutre)]},
// A function with records of its own is its own source, so n is passed twice.
#define KL_FONCTION(n, dwOptions) KL_FONCTION_DE(n, dwOptions, n)
#define KL_FONCTION_PARTAGEE(n, dwOptions, nAutre) KL_FONCTION_DE(n, dwOptions, nAutre)
// The index in each record is n - 1, which is also its position here only if the table lists the
// functions from 1 upwards without a gap.
constexpr STFonctionDesc FONCTIONS[] = {
#include "host/stubs/TableModule21.h"
};
#undef KL_FONCTION_DE

// number, name key, options, value, value type (8 integer, 0 for the constants without a value)
#define KL_CONSTANTE(n, cle, options, valeur, type) {n, cle, 0, 0, options, ATTRIBUTS, valeur, MODULE | (type << 8)}
// The last word holds the module in its low byte and the value type above it: type 8 gives 0x815,
// type 0 gives 0x15. That type tells constant 55, an integer whose value is 0, from constant 52,
// which has no value. The numbers 40 to 60 continue those of the functions, and the properties go
// on from 61. The second field is the key under which NOMS lists the name. Constant 51 is 31, the
// sum of the values 1, 2, 4, 8 and 16 of constants 46 to 50.
constexpr STConstanteDesc CONSTANTES[] = {
    KL_CONSTANTE(40, 0xd27, 0x01200010, 13, 8),
    KL_CONSTANTE(41, 0xd29, 0x01200010, 12, 8),
    KL_CONSTANTE(42, 0xd3a, 0x01200210, 16, 8),
    KL_CONSTANTE(43, 0xd3f, 0x01200210, 15, 8),
    KL_CONSTANTE(44, 0x6a, 0x03200618, 1, 8),
    KL_CONSTANTE(45, 0x6b, 0x03200618, 2, 8),
    KL_CONSTANTE(46, 0x17, 0x03200310, 1, 8),
    KL_CONSTANTE(47, 0x1b, 0x03200310, 2, 8),
    KL_CONSTANTE(48, 0x1a, 0x03200310, 4, 8),
    KL_CONSTANTE(49, 0x19, 0x03200310, 8, 8),
    KL_CONSTANTE(50, 0x16, 0x03200310, 16, 8),
    KL_CONSTANTE(51, 0x1c, 0x03200310, 31, 8),
    KL_CONSTANTE(52, 0x1319, 0x01200010, 0, 0),
    KL_CONSTANTE(53, 0x131a, 0x01200010, 0, 0),
    KL_CONSTANTE(54, 0x131b, 0x01200010, 0, 0),
    KL_CONSTANTE(55, 0x13a1, 0x01200010, 0, 8),
    KL_CONSTANTE(56, 0x13a2, 0x01200010, 1, 8),
    KL_CONSTANTE(57, 0x13bb, 0x01200010, 0, 8),
    KL_CONSTANTE(58, 0x13bc, 0x01200010, 1, 8),
    KL_CONSTANTE(59, 0x13bd, 0x01200010, 2, 8),
    KL_CONSTANTE(60, 0x13be, 0x01200010, 3, 8),
};
#undef KL_CONSTANTE

// index, number, type code, options, access row: the non-zero bytes as kind:mask pairs (mask in
// hexadecimal), every other kind 0.
#define KL_PROPRIETES(KL_PROPRIETE) \
  KL_PROPRIETE(0, 61, 0x1f, 0x01000000, "2:c 3:c 4:c 5:c 6:c 7:5 8:c 9:c 10:c 14:c 15:f 19:c 21:c 22:4 24:c 25:c") \
  KL_PROPRIETE(1, 62, 0x8, 0x01000000, "1:c 2:c 3:c 4:c 5:c 6:c 7:f 8:c 9:c 10:c 11:c 13:c 14:c 15:f 22:c 25:c") \
  KL_PROPRIETE(2, 63, 0x7a, 0x01000000, "1:c 2:c 3:c 4:c 6:c 7:f 8:c 9:c 10:c 14:c 23:c 25:c") \
  KL_PROPRIETE(3, 64, 0xc, 0x01000000, "0:3 1:f 2:f 3:f 4:f 5:f 6:f 7:c 8:f 9:f 10:f 11:f 12:f 13:f 14:f 15:f 16:3 17:f 18:f 19:f 20:f 21:f 23:f 24:f 25:f") \
  KL_PROPRIETE(4, 65, 0xc, 0x01000000, "1:c 2:f 3:f 4:f 5:f 6:f 7:f 8:f 9:d 10:c 11:f 12:f 13:f 14:f 15:f 17:f 18:f 19:f 20:f 21:3 23:f 24:f 25:f") \
  KL_PROPRIETE(5, 66, 0x83, 0x01000000, "3:c 8:c 9:c 10:c 15:f 25:c") \
  KL_PROPRIETE(6, 67, 0xc, 0x01000000, "2:f 3:f 4:f 5:f 6:f 7:f 8:f 9:f 10:c 11:f 12:f 13:f 14:f 15:f 17:f 18:f 19:f 20:f 21:3 23:f 24:f 25:f") \
  KL_PROPRIETE(7, 68, 0xc, 0x01000000, "1:2 2:f 3:f 4:f 5:f 6:f 7:f 8:f 9:f 10:c 11:f 12:f 13:f 14:f 15:f 17:f 18:f 19:f 20:f 21:3 23:f 24:f 25:f") \
  KL_PROPRIETE(8, 69, 0x1, 0x01000000, "2:f 3:f 6:f 8:f 9:f 10:f 14:3 15:f 25:f") \
  KL_PROPRIETE(9, 70, 0x8, 0x01000000, "2:f 3:f 4:f 5:f 6:f 7:f 8:f 9:f 10:c 11:f 12:f 13:f 14:f 15:3 19:f 23:f 25:f") \
  KL_PROPRIETE(10, 71, 0x1, 0x01000000, "1:c 2:c 3:c 4:c 5:c 6:c 7:c 8:c 9:c 10:c 11:c 12:c 13:c 14:c 15:f 17:f 18:f 19:c 20:f 21:c 22:c 23:c 24:c 25:c") \
  KL_PROPRIETE(11, 72, 0x1f, 0x01000001, "") \
  KL_PROPRIETE(12, 73, 0x1f, 0x01000001, "") \
  KL_PROPRIETE(13, 74, 0x8, 0x01000000, "2:c 3:c 8:c 9:c 10:c 14:c 15:f 22:c 25:c") \
  KL_PROPRIETE(14, 75, 0x8, 0x01000000, "1:c 2:c 3:c 4:c 5:c 6:c 7:f 8:c 9:c 10:c 11:c 12:c 13:c 14:c 19:c 25:c") \
  KL_PROPRIETE(15, 76, 0x83, 0x01000000, "2:c 7:f 10:c 14:c 15:f 23:f 25:c") \
  KL_PROPRIETE(16, 77, 0x7a, 0x01000000, "0:4 1:4 2:4 3:4 4:4 5:4 6:4 7:7 8:4 9:4 10:4 11:4 12:4 13:4 14:c 15:7 16:4 17:7 18:7 19:4 20:7 23:4 24:4 25:4") \
  KL_PROPRIETE(17, 78, 0x8, 0x01000000, "8:f 10:f 15:3 25:f") \
  KL_PROPRIETE(18, 79, 0x1, 0x01000000, "2:4 3:4 4:4 5:4 7:4 8:4 9:4 10:4 14:c 25:4") \
  KL_PROPRIETE(19, 80, 0x1f, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(20, 81, 0x1f, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(21, 82, 0x79, 0x03000200, "0:c 16:c") \
  KL_PROPRIETE(22, 83, 0x8, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(23, 84, 0x8, 0x01000000, "0:4 16:4") \
  KL_PROPRIETE(24, 85, 0x8, 0x01000000, "0:4 16:4") \
  KL_PROPRIETE(25, 86, 0x79, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(26, 87, 0x1, 0x01000000, "0:f 16:f") \
  KL_PROPRIETE(27, 88, 0xc, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(28, 89, 0xc, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(29, 90, 0xc, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(30, 91, 0xc, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(31, 92, 0xc, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(32, 93, 0xc, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(33, 94, 0xc, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(34, 95, 0xc, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(35, 96, 0x8, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(36, 97, 0xc, 0x01000000, "2:c 3:c 8:c 9:c 10:c 14:c 15:f 25:c") \
  KL_PROPRIETE(37, 98, 0x79, 0x01000000, "2:c 3:c 8:c 9:c 10:c 14:c 15:f 25:c") \
  KL_PROPRIETE(38, 99, 0x1, 0x01000000, "2:f 3:f 8:f 9:f 10:f 14:f 15:f 25:f") \
  KL_PROPRIETE(39, 100, 0x1, 0x01000000, "2:f 3:f 8:f 9:f 10:c 14:f 15:f 25:f") \
  KL_PROPRIETE(40, 101, 0x1, 0x01000001, "2:c 3:c 8:c 9:c 10:c 14:c 15:c 25:c") \
  KL_PROPRIETE(41, 102, 0x1, 0x01000001, "2:c 3:c 8:c 9:c 10:c 14:c 15:c 25:c") \
  KL_PROPRIETE(42, 103, 0x79, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(43, 104, 0x41, 0x01000000, "2:c 3:c 8:c 9:c 10:c 14:c 15:c 22:c 25:c") \
  KL_PROPRIETE(44, 105, 0x8, 0x01000000, "3:c 8:c 10:c 25:c") \
  KL_PROPRIETE(45, 106, 0x8, 0x01000000, "3:c 8:c 10:c 25:c") \
  KL_PROPRIETE(46, 107, 0x8, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(47, 108, 0x8, 0x01000000, "0:f 16:f") \
  KL_PROPRIETE(48, 109, 0x79, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(49, 110, 0x79, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(50, 111, 0xc, 0x01000000, "2:4 3:4 4:4 5:4 6:4 7:4 8:4 9:4 10:4 11:4 12:4 13:4 14:c 15:7 19:4 25:4") \
  KL_PROPRIETE(51, 112, 0xc, 0x01000000, "2:4 3:4 4:4 5:4 6:4 7:4 8:4 9:4 10:4 11:4 12:4 13:4 14:c 15:7 19:4 25:4") \
  KL_PROPRIETE(52, 113, 0xc, 0x01000000, "2:4 3:4 4:4 5:4 6:4 7:4 8:4 9:4 10:4 11:4 12:4 13:4 14:c 15:7 19:4 25:4") \
  KL_PROPRIETE(53, 114, 0xc, 0x01000000, "1:4 2:4 3:4 4:4 5:4 6:4 7:4 8:4 9:4 10:4 11:4 13:4 14:c 15:7 19:4 25:4") \
  KL_PROPRIETE(54, 115, 0x1, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(55, 116, 0x8, 0x01000000, "0:c 16:c") \
  KL_PROPRIETE(56, 117, 0xc, 0x01000000, "2:4 3:4 6:4 8:4 9:4 25:4") \
  KL_PROPRIETE(57, 118, 0x8, 0x01000000, "2:c 3:c 7:f 8:c 9:c 10:c 14:c 25:c") \
  KL_PROPRIETE(58, 119, 0x8, 0x01000000, "2:c 3:c 7:f 8:c 9:c 10:c 14:c 25:c") \
  KL_PROPRIETE(59, 120, 0x79, 0x03200200, "0:c 16:c") \
  KL_PROPRIETE(60, 121, 0x79, 0x03200200, "0:c 16:c") \
  KL_PROPRIETE(61, 122, 0x79, 0x03200200, "0:c 16:c") \
  KL_PROPRIETE(62, 123, 0x79, 0x03200200, "0:c 16:c") \
  KL_PROPRIETE(63, 124, 0x79, 0x03200200, "0:c 16:c") \
  KL_PROPRIETE(64, 125, 0xc, 0x01000000, "2:4 3:4 4:4 5:4 6:4 7:4 8:4 9:4 11:4 12:4 14:c 19:4 25:4") \
  KL_PROPRIETE(65, 126, 0xc, 0x01000000, "2:4 3:4 4:4 5:4 6:4 7:4 8:4 9:4 11:4 12:4 14:c 19:4 25:4") \
  KL_PROPRIETE(66, 127, 0x79, 0x01000000, "12:f") \
  KL_PROPRIETE(67, 128, 0x79, 0x01000000, "3:c 4:c 5:c 6:c 8:c 13:c 14:c 19:c 24:c 25:c") \
  KL_PROPRIETE(68, 129, 0x1, 0x03200000, "0:4 16:4 25:f") \
  KL_PROPRIETE(69, 130, 0x1, 0x03200200, "2:c 3:c 8:c 9:c 10:c 14:c 15:f 25:c") \
  KL_PROPRIETE(70, 131, 0x1, 0x03200200, "2:c 3:c 8:c 9:c 14:c 15:f 25:c") \
  KL_PROPRIETE(71, 132, 0x1, 0x03200200, "2:c 3:c 8:c 9:c 14:c 15:f 25:c") \
  KL_PROPRIETE(72, 133, 0x79, 0x01000000, "2:f 3:f 4:f 5:f 6:f 7:f 8:f 9:f 11:f 12:f 13:f 14:f 15:f 19:f 25:f") \
  KL_PROPRIETE(73, 134, 0x79, 0x01000000, "14:f") \
  KL_PROPRIETE(74, 135, 0x8, 0x01000000, "2:c 3:c 6:c 8:c 9:c 10:c 14:c 25:c") \
  KL_PROPRIETE(75, 136, 0x1, 0x01000000, "2:f 3:f 8:f 9:f 10:f 14:f 15:f 25:f") \
  KL_PROPRIETE(76, 137, 0x1, 0x01000000, "2:f 3:f 8:f 9:f 10:f 14:f 15:f 25:f") \
  KL_PROPRIETE(77, 138, 0x1, 0x01000000, "0:f 16:f") \
  KL_PROPRIETE(78, 139, 0x1, 0x01000001, "0:7 16:7") \
  KL_PROPRIETE(79, 140, 0x1, 0x01000000, "0:7 16:7") \
  KL_PROPRIETE(80, 141, 0x1, 0x01000000, "0:7 16:7") \
  KL_PROPRIETE(81, 142, 0x83, 0x01000002, "2:c 9:c 10:c 14:c 15:c") \
  KL_PROPRIETE(82, 143, 0x8, 0x03200200, "0:f 16:f") \
  KL_PROPRIETE(83, 144, 0x2006f, 0x01200000, "1:c 2:c 3:c 4:c 5:c 6:c 7:c 8:c 9:c 10:c 11:c 12:c 13:c 14:c 15:c 19:c 25:c") \
  KL_PROPRIETE(84, 145, 0x8, 0x01000000, "0:7 16:7") \
  KL_PROPRIETE(85, 146, 0x8, 0x01000000, "0:c 2:c 3:c 6:c 7:c 8:c 9:c 14:c 15:c 16:c 25:c") \
  KL_PROPRIETE(86, 147, 0x1, 0x01000000, "0:4 2:4 3:4 6:4 7:4 8:4 9:4 14:4 15:4 16:4 25:4") \
  KL_PROPRIETE(87, 148, 0x82, 0x01000000, "7:f") \
  KL_PROPRIETE(88, 149, 0x1f, 0x03000200, "17:f 18:f 20:f") \
  KL_PROPRIETE(89, 150, 0x18, 0x03000200, "17:4 18:4 20:4") \
  KL_PROPRIETE(90, 151, 0x18, 0x03000200, "17:4 18:4 20:4") \
  KL_PROPRIETE(91, 152, 0x83, 0x03000200, "17:c 18:c 20:c") \
  KL_PROPRIETE(92, 153, 0x41, 0x03000000, "17:c 18:c 20:c") \
  KL_PROPRIETE(93, 154, 0x41, 0x03000000, "17:c 18:c 20:c") \
  KL_PROPRIETE(94, 155, 0x82, 0x01000000, "0:c 1:f 2:f 3:f 4:f 5:f 6:f 7:f 8:f 9:f 11:f 12:f 13:f 14:f 15:f 17:f 18:f 19:f 20:f 21:f 23:f 24:f 25:f") \
  KL_PROPRIETE(95, 156, 0x1f, 0x01000000, "0:c 1:c 2:c 3:c 4:c 5:c 6:c 7:c 8:c 9:c 11:c 12:c 13:c 14:c 15:c 17:c 18:c 19:c 20:c 25:c") \
  KL_PROPRIETE(96, 157, 0x1f, 0x01000000, "8:c 25:c") \
  KL_PROPRIETE(97, 158, 0x8, 0x01000000, "1:7 2:7 3:7 4:7 5:7 6:7 7:7 8:7 9:7 11:7 12:7 13:7 14:7 15:7 17:7 18:7 19:7 20:7 25:7") \
  KL_PROPRIETE(98, 159, 0x8, 0x01000000, "2:7 3:7 4:7 5:7 6:7 7:7 8:7 9:7 11:7 12:7 13:7 14:7 15:7 17:7 18:7 19:7 20:7 25:7") \
  KL_PROPRIETE(99, 160, 0x8, 0x01000000, "2:7 3:7 4:7 5:7 6:7 7:7 8:7 9:7 11:7 12:7 13:7 14:7 15:7 17:7 18:7 19:7 20:7 25:7") \
  KL_PROPRIETE(100, 161, 0x1, 0x01200200, "0:f") \
  KL_PROPRIETE(101, 162, 0x3006f, 0x01000000, "8:f 25:f") \
  KL_PROPRIETE(102, 163, 0x3006f, 0x01000000, "8:f 25:f") \
  KL_PROPRIETE(103, 164, 0x8, 0x01000201, "0:c") \
  KL_PROPRIETE(104, 165, 0x8, 0x01000000, "2:7 3:7 4:7 5:7 6:7 7:7 8:7 9:7 11:7 12:7 13:7 14:7 15:7 17:7 18:7 19:7 20:7 25:7") \
  KL_PROPRIETE(105, 166, 0x8, 0x01000000, "1:7 2:7 3:7 4:7 5:7 6:7 7:7 8:7 9:7 11:7 12:7 13:7 14:7 15:7 17:7 18:7 19:7 20:7 25:7") \
  KL_PROPRIETE(106, 167, 0x49, 0x01000000, "0:c 12:4") \
  KL_PROPRIETE(107, 168, 0x3006f, 0x01000000, "0:c") \
  KL_PROPRIETE(108, 169, 0x1, 0x01000000, "0:f") \
  KL_PROPRIETE(109, 170, 0x4006f, 0x03200200, "23:c") \
  KL_PROPRIETE(110, 171, 0x8, 0x03200200, "21:f") \
  KL_PROPRIETE(111, 172, 0x8, 0x03200200, "24:f") \
  KL_PROPRIETE(112, 173, 0x82, 0x03200200, "24:c") \
  KL_PROPRIETE(113, 174, 0x1f, 0x03200200, "24:c") \
  KL_PROPRIETE(114, 175, 0x8, 0x03200000, "5:c") \
  KL_PROPRIETE(115, 176, 0x8, 0x03200200, "23:f") \
  KL_PROPRIETE(116, 177, 0x1, 0x03200800, "25:f") \
  KL_PROPRIETE(117, 178, 0x1, 0x03200600, "25:f")

// First use of the property list; the access text is dropped here and picked up by the second use.
// The last word has the module in its upper half and the index in its lower half: property 61,
// index 0, gives 0x150000, and property 178, index 117, gives 0x150075.
#define KL_PROPRIETE(nIndex, n, nType, options, acces) \
  {n, 0, 0, 0, options, ATTRIBUTS_PROPRIETE, nType, (MODULE << 16) | nIndex},
// The index written in each entry must equal its position in the list, because the access rows are
// laid out by position while the record carries the written index. In this list the number is
// always the index plus 61. A new property goes at the end, with the next index and number, and
// needs its line in NOMS.
constexpr STProprieteDesc PROPRIETES[] = {KL_PROPRIETES(KL_PROPRIETE)};
#undef KL_PROPRIETE

// Second use of the same list, now keeping only the access texts, so text p belongs to
// PROPRIETES[p].
constexpr std::string_view ACCES[] = {
#define KL_PROPRIETE(nIndex, n, nType, options, acces) acces,
    KL_PROPRIETES(KL_PROPRIETE)
#undef KL_PROPRIETE
};
// The matrix is sized from the texts, while the descriptor announces the number of properties. The
// two must agree, or a reader would run past the last row.
static_assert(std::size(ACCES) == std::size(PROPRIETES));

// Serves the decimal kinds and the hexadecimal masks alike. Letters must be lower case: an
// upper-case C stops the compilation like any other stray character.
constexpr int nChiffre(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw "not a digit";  // stops the compilation
}
// The rows of the access matrix, one per property in index order.
constexpr auto MATRICE_ACCES = [] {
  // One byte for each pair of property and kind, 118 x 26 = 3068 bytes. The braces set them all to
  // 0, which is what a kind not named in a text keeps.
  std::array<uint8_t, std::size(ACCES) * NB_GENRES> tab{};
  for (size_t p = 0; p < std::size(ACCES); ++p) {
    const std::string_view s = ACCES[p];
    size_t i = 0;
    // At each turn i stands on the first digit of a pair, since the spaces after the previous pair
    // have been skipped.
    while (i < s.size()) {
      // The kind is read in decimal up to the colon: for "10:c" it goes 1, then 10. A space met
      // before the colon is not a digit, so a pair without its colon stops the compilation.
      uint32_t nGenre = 0;
      while (s[i] != ':') nGenre = nGenre * 10 + nChiffre(s[i++]);
      // Steps over the colon.
      ++i;
      // The mask is read in hexadecimal, so c gives 12. The end of the text must be tested as well
      // as the space, because no space follows the last pair.
      uint32_t nMasque = 0;
      while (i < s.size() && s[i] != ' ') nMasque = nMasque * 16 + nChiffre(s[i++]);
      // The kind must be 0 to 25 and the mask 1 to 15. A mask of 0 is refused because absent kinds
      // are 0 already; a pair with nothing after its colon also gives 0 and is caught here. Since
      // the matrix is built at compile time, the throw becomes a compilation error and never
      // happens at run time.
      if (nGenre >= NB_GENRES || nMasque == 0 || nMasque > 0xf) throw "an access pair out of range";
      // Row p starts at p x 26. The first pair of property 61, "2:c", puts 0x0c in byte 2; the
      // first pair of property 62, "1:c", puts it in byte 26 + 1 = 27. If a kind is written twice
      // in one text, the later mask stays.
      tab[p * NB_GENRES + nGenre] = static_cast<uint8_t>(nMasque);
      while (i < s.size() && s[i] == ' ') ++i;
    }
  }
  // The result initialises a constexpr object, so the finished matrix is part of the library's
  // constant data and the descriptor can keep its address.
  return tab;
}();

// A type list ends with a 0, so this one holds no type. The kinds without types all point to it.
constexpr uint32_t TYPES_VIDE[] = {0};
// The upper half of the code counts the entries of TYPES_EXTERNES from 1: 5 is entry [4],
// RendezVous, and 6 in the next list is entry [5], xlsCellule. The property list uses codes of the
// same form, such as 0x2006f and 0x3006f.
constexpr uint32_t TYPES_RENDEZVOUS[] = {0x5006f, 0};  // an object of the fifth host type
constexpr uint32_t TYPES_CELLULE[] = {0x6006f, 0};     // an object of the sixth

// Indexed by kind, with the same numbering as the access rows. Kinds 17 and 18 take the RendezVous
// list, kind 24 the cell list and the other 23 the list without types. The size is fixed, so an
// entry left out would not stop the compilation: the entries after it would move up one kind and
// the last would be a null pointer.
constexpr const uint32_t* TYPES_GENRE[NB_GENRES] = {
    TYPES_VIDE, TYPES_VIDE,       TYPES_VIDE,       TYPES_VIDE, TYPES_VIDE,    TYPES_VIDE, TYPES_VIDE,
    TYPES_VIDE, TYPES_VIDE,       TYPES_VIDE,       TYPES_VIDE, TYPES_VIDE,    TYPES_VIDE, TYPES_VIDE,
    TYPES_VIDE, TYPES_VIDE,       TYPES_VIDE,       TYPES_RENDEZVOUS,          TYPES_RENDEZVOUS,
    TYPES_VIDE, TYPES_VIDE,       TYPES_VIDE,       TYPES_VIDE, TYPES_VIDE,    TYPES_CELLULE, TYPES_VIDE,
};

// The order is part of the type codes, which refer to these entries by position. Add new ones at
// the end; moving one changes the meaning of every code that counts past it.
constexpr const char* TYPES_EXTERNES[] = {"+:070:12:MODEL:Document", "+:000:0:VM:Cadre",
                                          "+:061:0:PNT:Image",        "+:008:2:STD:Certificat",
                                          "+:070:0:MODEL:RendezVous", "+:046:3:XLS:xlsCellule"};
// One array serves both text fields of the descriptor. It has the DESCRIPTEUR_NB_TEXTES entries
// that DESC.cpp relies on when it checks an index.
constexpr const WCHAR* TEXTES_VIDES[DESCRIPTEUR_NB_TEXTES] = {u"", u"", u""};

// Functions and properties are listed by their number, constants by their name key, which must be
// the one given in CONSTANTES: constant 46 is found under 0x17. A key is unique only within its
// kind. 0x17 is 23, which is also the number of a function, so the first field is needed to tell
// them apart. The list has 178 entries: 39 functions, 21 constants and 118 properties.
constexpr STNom NOMS[] = {
    {NOM_FONCTION, 1, "reportPrint"},
    {NOM_FONCTION, 2, "reportSendPendingBlocks"},
    {NOM_FONCTION, 3, "reportStopReading"},
    {NOM_FONCTION, 4, "reportPrintBlock"},
    {NOM_FONCTION, 5, "reportPrintWithParameters"},
    {NOM_FONCTION, 6, "reportSubstituteBlock"},
    {NOM_FONCTION, 7, "reportState"},
    {NOM_FONCTION, 8, "reportRemainingHeight"},
    {NOM_FONCTION, 9, "reportCancel"},
    {NOM_FONCTION, 10, "reportChainList"},
    {NOM_FONCTION, 11, "reportPageBreak"},
    {NOM_FONCTION, 12, "reportPageBreakIfHeight"},
    {NOM_FONCTION, 13, "reportPrintWithOptions"},
    {NOM_FONCTION, 14, "reportFooterReserve"},
    {NOM_FONCTION, 15, "reportCopyField"},
    {NOM_FONCTION, 16, "reportFieldExists"},
    {NOM_FONCTION, 17, "reportDeleteField"},
    {NOM_FONCTION, 18, "reportGroupField"},
    {NOM_FONCTION, 19, "reportConfigurePrinter"},
    {NOM_FONCTION, 20, "reportPrinterParameters"},
    {NOM_FONCTION, 21, "reportReturnsTrue"},
    {NOM_FONCTION, 22, "reportCallHostObject"},
    {NOM_FONCTION, 23, "reportCopyNumber"},
    {NOM_FONCTION, 24, "reportSendPendingCopy"},
    {NOM_FONCTION, 25, "reportInitSubReportSource"},
    {NOM_FONCTION, 26, "reportSetSubReportSource"},
    {NOM_FONCTION, 27, "reportOpenChain"},
    {NOM_FONCTION, 28, "reportPrintChain"},
    {NOM_FONCTION, 29, "reportNotAvailable"},
    {NOM_FONCTION, 30, "reportAddToChain"},
    {NOM_FONCTION, 31, "reportToday"},
    {NOM_FONCTION, 32, "reportAddToGroup"},
    {NOM_FONCTION, 33, "reportGroupParameter"},
    {NOM_FONCTION, 34, "reportPrintGroup"},
    {NOM_FONCTION, 35, "reportBuildOnTable"},
    {NOM_FONCTION, 36, "reportResetPageCount"},
    {NOM_FONCTION, 37, "reportAddObjectToChain"},
    {NOM_FONCTION, 38, "reportAddObjectToChainB"},
    {NOM_FONCTION, 39, "reportAddReportObjectToChain"},
    {NOM_CONSTANTE, 0xd27, "reportConstant40"},
    {NOM_CONSTANTE, 0xd29, "reportConstant41"},
    {NOM_CONSTANTE, 0xd3a, "reportConstant42"},
    {NOM_CONSTANTE, 0xd3f, "reportConstant43"},
    {NOM_CONSTANTE, 0x6a, "reportConstant44"},
    {NOM_CONSTANTE, 0x6b, "reportConstant45"},
    {NOM_CONSTANTE, 0x17, "reportConstant46"},
    {NOM_CONSTANTE, 0x1b, "reportConstant47"},
    {NOM_CONSTANTE, 0x1a, "reportConstant48"},
    {NOM_CONSTANTE, 0x19, "reportConstant49"},
    {NOM_CONSTANTE, 0x16, "reportConstant50"},
    {NOM_CONSTANTE, 0x1c, "reportConstant51"},
    {NOM_CONSTANTE, 0x1319, "reportConstant52"},
    {NOM_CONSTANTE, 0x131a, "reportConstant53"},
    {NOM_CONSTANTE, 0x131b, "reportConstant54"},
    {NOM_CONSTANTE, 0x13a1, "reportConstant55"},
    {NOM_CONSTANTE, 0x13a2, "reportConstant56"},
    {NOM_CONSTANTE, 0x13bb, "reportConstant57"},
    {NOM_CONSTANTE, 0x13bc, "reportConstant58"},
    {NOM_CONSTANTE, 0x13bd, "reportConstant59"},
    {NOM_CONSTANTE, 0x13be, "reportConstant60"},
    {NOM_PROPRIETE, 61, "reportProperty61"},
    {NOM_PROPRIETE, 62, "reportProperty62"},
    {NOM_PROPRIETE, 63, "reportProperty63"},
    {NOM_PROPRIETE, 64, "reportProperty64"},
    {NOM_PROPRIETE, 65, "reportProperty65"},
    {NOM_PROPRIETE, 66, "reportProperty66"},
    {NOM_PROPRIETE, 67, "reportProperty67"},
    {NOM_PROPRIETE, 68, "reportProperty68"},
    {NOM_PROPRIETE, 69, "reportProperty69"},
    {NOM_PROPRIETE, 70, "reportProperty70"},
    {NOM_PROPRIETE, 71, "reportProperty71"},
    {NOM_PROPRIETE, 72, "reportProperty72"},
    {NOM_PROPRIETE, 73, "reportProperty73"},
    {NOM_PROPRIETE, 74, "reportProperty74"},
    {NOM_PROPRIETE, 75, "reportProperty75"},
    {NOM_PROPRIETE, 76, "reportProperty76"},
    {NOM_PROPRIETE, 77, "reportProperty77"},
    {NOM_PROPRIETE, 78, "reportProperty78"},
    {NOM_PROPRIETE, 79, "reportProperty79"},
    {NOM_PROPRIETE, 80, "reportProperty80"},
    {NOM_PROPRIETE, 81, "reportProperty81"},
    {NOM_PROPRIETE, 82, "reportProperty82"},
    {NOM_PROPRIETE, 83, "reportProperty83"},
    {NOM_PROPRIETE, 84, "reportProperty84"},
    {NOM_PROPRIETE, 85, "reportProperty85"},
    {NOM_PROPRIETE, 86, "reportProperty86"},
    {NOM_PROPRIETE, 87, "reportProperty87"},
    {NOM_PROPRIETE, 88, "reportProperty88"},
    {NOM_PROPRIETE, 89, "reportProperty89"},
    {NOM_PROPRIETE, 90, "reportProperty90"},
    {NOM_PROPRIETE, 91, "reportProperty91"},
    {NOM_PROPRIETE, 92, "reportProperty92"},
    {NOM_PROPRIETE, 93, "reportProperty93"},
    {NOM_PROPRIETE, 94, "reportProperty94"},
    {NOM_PROPRIETE, 95, "reportProperty95"},
    {NOM_PROPRIETE, 96, "reportProperty96"},
    {NOM_PROPRIETE, 97, "reportProperty97"},
    {NOM_PROPRIETE, 98, "reportProperty98"},
    {NOM_PROPRIETE, 99, "reportProperty99"},
    {NOM_PROPRIETE, 100, "reportProperty100"},
    {NOM_PROPRIETE, 101, "reportProperty101"},
    {NOM_PROPRIETE, 102, "reportProperty102"},
    {NOM_PROPRIETE, 103, "reportProperty103"},
    {NOM_PROPRIETE, 104, "reportProperty104"},
    {NOM_PROPRIETE, 105, "reportProperty105"},
    {NOM_PROPRIETE, 106, "reportProperty106"},
    {NOM_PROPRIETE, 107, "reportProperty107"},
    {NOM_PROPRIETE, 108, "reportProperty108"},
    {NOM_PROPRIETE, 109, "reportProperty109"},
    {NOM_PROPRIETE, 110, "reportProperty110"},
    {NOM_PROPRIETE, 111, "reportProperty111"},
    {NOM_PROPRIETE, 112, "reportProperty112"},
    {NOM_PROPRIETE, 113, "reportProperty113"},
    {NOM_PROPRIETE, 114, "reportProperty114"},
    {NOM_PROPRIETE, 115, "reportProperty115"},
    {NOM_PROPRIETE, 116, "reportProperty116"},
    {NOM_PROPRIETE, 117, "reportProperty117"},
    {NOM_PROPRIETE, 118, "reportProperty118"},
    {NOM_PROPRIETE, 119, "reportProperty119"},
    {NOM_PROPRIETE, 120, "reportProperty120"},
    {NOM_PROPRIETE, 121, "reportProperty121"},
    {NOM_PROPRIETE, 122, "reportProperty122"},
    {NOM_PROPRIETE, 123, "reportProperty123"},
    {NOM_PROPRIETE, 124, "reportProperty124"},
    {NOM_PROPRIETE, 125, "reportProperty125"},
    {NOM_PROPRIETE, 126, "reportProperty126"},
    {NOM_PROPRIETE, 127, "reportProperty127"},
    {NOM_PROPRIETE, 128, "reportProperty128"},
    {NOM_PROPRIETE, 129, "reportProperty129"},
    {NOM_PROPRIETE, 130, "reportProperty130"},
    {NOM_PROPRIETE, 131, "reportProperty131"},
    {NOM_PROPRIETE, 132, "reportProperty132"},
    {NOM_PROPRIETE, 133, "reportProperty133"},
    {NOM_PROPRIETE, 134, "reportProperty134"},
    {NOM_PROPRIETE, 135, "reportProperty135"},
    {NOM_PROPRIETE, 136, "reportProperty136"},
    {NOM_PROPRIETE, 137, "reportProperty137"},
    {NOM_PROPRIETE, 138, "reportProperty138"},
    {NOM_PROPRIETE, 139, "reportProperty139"},
    {NOM_PROPRIETE, 140, "reportProperty140"},
    {NOM_PROPRIETE, 141, "reportProperty141"},
    {NOM_PROPRIETE, 142, "reportProperty142"},
    {NOM_PROPRIETE, 143, "reportProperty143"},
    {NOM_PROPRIETE, 144, "reportProperty144"},
    {NOM_PROPRIETE, 145, "reportProperty145"},
    {NOM_PROPRIETE, 146, "reportProperty146"},
    {NOM_PROPRIETE, 147, "reportProperty147"},
    {NOM_PROPRIETE, 148, "reportProperty148"},
    {NOM_PROPRIETE, 149, "reportProperty149"},
    {NOM_PROPRIETE, 150, "reportProperty150"},
    {NOM_PROPRIETE, 151, "reportProperty151"},
    {NOM_PROPRIETE, 152, "reportProperty152"},
    {NOM_PROPRIETE, 153, "reportProperty153"},
    {NOM_PROPRIETE, 154, "reportProperty154"},
    {NOM_PROPRIETE, 155, "reportProperty155"},
    {NOM_PROPRIETE, 156, "reportProperty156"},
    {NOM_PROPRIETE, 157, "reportProperty157"},
    {NOM_PROPRIETE, 158, "reportProperty158"},
    {NOM_PROPRIETE, 159, "reportProperty159"},
    {NOM_PROPRIETE, 160, "reportProperty160"},
    {NOM_PROPRIETE, 161, "reportProperty161"},
    {NOM_PROPRIETE, 162, "reportProperty162"},
    {NOM_PROPRIETE, 163, "reportProperty163"},
    {NOM_PROPRIETE, 164, "reportProperty164"},
    {NOM_PROPRIETE, 165, "reportProperty165"},
    {NOM_PROPRIETE, 166, "reportProperty166"},
    {NOM_PROPRIETE, 167, "reportProperty167"},
    {NOM_PROPRIETE, 168, "reportProperty168"},
    {NOM_PROPRIETE, 169, "reportProperty169"},
    {NOM_PROPRIETE, 170, "reportProperty170"},
    {NOM_PROPRIETE, 171, "reportProperty171"},
    {NOM_PROPRIETE, 172, "reportProperty172"},
    {NOM_PROPRIETE, 173, "reportProperty173"},
    {NOM_PROPRIETE, 174, "reportProperty174"},
    {NOM_PROPRIETE, 175, "reportProperty175"},
    {NOM_PROPRIETE, 176, "reportProperty176"},
    {NOM_PROPRIETE, 177, "reportProperty177"},
    {NOM_PROPRIETE, 178, "reportProperty178"},
};
// The size of the block is worked out from the list first, because it is a template argument of
// the function that fills it. Both steps run at compile time on the same NOMS, so a changed name
// needs no other edit here.
constexpr auto NOMS_COMPACTES = NOMS_Compacte<NOMS_nTaille(NOMS)>(NOMS);

}  // namespace

// Filled by position, so a field added to or moved in STDescripteurComposante needs the same
// change here, and a slip between two counts would still compile. The table counts are taken from
// the arrays themselves, so a new row is counted without an edit. The tables have static storage
// and their addresses stay good as long as the library is loaded. The factory goes through
// COMPO.cpp, where the pointer to the real constructor can be replaced without touching this
// constant.
const STDescripteurComposante g_stDescripteurEtat = {
    sizeof(STDescripteurComposante),
    nullptr,
    TEXTES_VIDES,
    TEXTES_VIDES,
    FONCTIONS,
    CONSTANTES,
    nullptr,
    PROPRIETES,
    MATRICE_ACCES.data(),
    TYPES_GENRE,
    TYPES_EXTERNES,
    nullptr,
    NOMS_COMPACTES.data(),
    0,
    COMPO_pclCreeComposanteEtat,
    MODULE,
    2,
    425,
    1,
    std::size(FONCTIONS),
    std::size(CONSTANTES),
    0,
    std::size(PROPRIETES),
    NB_GENRES,
    std::size(TYPES_GENRE),
    std::size(TYPES_EXTERNES),
    0,
    NOMS_COMPACTES.size(),
    0,
};
