// The descriptor tables of the print module (module 9): every function with every syntax (result
// and parameter type codes, entry stub), every constant, and the names block.
#include "host/descriptors/Descripteurs.h"

#include <iterator>

#include "host/descriptors/NOMS.h"
#include "host/stubs/StubsModule9.h"

namespace {

// Static data through which a host can find and call the print functions. The root descriptor at
// the end leads to function rows, a function row leads to its syntax rows, and a syntax row leads
// to a stub and a type list. The arrays are declared bottom-up because a row can take the address
// only of something declared before it. The parts are tied together by numbers: a function's
// number selects its syntax array and its name, a constant's key selects its name, and some type
// codes hold a position in the external type list. ATTRIBUTS reaches the function and constant
// rows through the two macros.
constexpr uint32_t ATTRIBUTS = 0x81;

// type lists: the result code, one code per listed parameter, then 0
constexpr uint32_t T1_0[] = {0x1, 0x8008, 0x8008, 0x8008, 0x7a, 0};
// T1_1 has as many parameters as T1_0, and only the fourth code separates them: 0x8 here, 0x7a
// there. The family goes on in such pairs, adding one 0x8008 in T1_2 and T1_3 and two in T1_4 and
// T1_5. A change to one list of a pair usually concerns its twin, and the codes must stay
// different or two syntaxes would have the same signature.
constexpr uint32_t T1_1[] = {0x1, 0x8008, 0x8008, 0x8008, 0x8, 0};
constexpr uint32_t T1_2[] = {0x1, 0x8008, 0x8008, 0x8008, 0x7a, 0x8008, 0};
constexpr uint32_t T1_3[] = {0x1, 0x8008, 0x8008, 0x8008, 0x8, 0x8008, 0};
constexpr uint32_t T1_4[] = {0x1, 0x8008, 0x8008, 0x8008, 0x7a, 0x8008, 0x8008, 0};
constexpr uint32_t T1_5[] = {0x1, 0x8008, 0x8008, 0x8008, 0x8, 0x8008, 0x8008, 0};
// Two ways to give the first parameter, 0x8008 or 0x41, each with and without a trailing 0x8001.
// The counts therefore run 1, 2, 1, 2, and a call with one argument can be matched only by the
// type of that argument.
constexpr uint32_t T2_0[] = {0x79, 0x8008, 0};
constexpr uint32_t T2_1[] = {0x79, 0x8008, 0x8001, 0};
constexpr uint32_t T2_2[] = {0x79, 0x41, 0};
constexpr uint32_t T2_3[] = {0x79, 0x41, 0x8001, 0};
constexpr uint32_t T3_0[] = {0x1, 0x8083, 0};
constexpr uint32_t T3_1[] = {0x1, 0x8083, 0x8008, 0};
// The result code is followed at once by the closing 0, so this syntax lists no parameter and its
// row in S4 carries a count of 0. The two longer lists of this family hold the same codes as T3_0
// and T3_1, but they go with different stubs.
constexpr uint32_t T4_0[] = {0x1, 0};
constexpr uint32_t T4_1[] = {0x1, 0x8083, 0};
constexpr uint32_t T4_2[] = {0x1, 0x8083, 0x8008, 0};
constexpr uint32_t T5_0[] = {0x1, 0};
constexpr uint32_t T5_1[] = {0x1, 0x8008, 0};
constexpr uint32_t T6_0[] = {0x1, 0};
constexpr uint32_t T7_0[] = {0x8, 0};
constexpr uint32_t T7_1[] = {0x8, 0x8008, 0};
// The result code belongs to the syntax, not to the function. With no parameter the result is 0xc,
// while the two forms that take a 0x800c have result 0x79. Code that looks up the result type must
// therefore choose the syntax first.
constexpr uint32_t T8_0[] = {0xc, 0};
constexpr uint32_t T8_1[] = {0x79, 0x800c, 0};
constexpr uint32_t T8_2[] = {0x79, 0x800c, 0x1, 0};
constexpr uint32_t T9_0[] = {0xc, 0};
constexpr uint32_t T9_1[] = {0x79, 0x800c, 0};
constexpr uint32_t T9_2[] = {0x79, 0x800c, 0x1, 0};
// The one-parameter forms T10_1 and T10_2 differ only in 0x8008 against 0x41, the same choice T2_0
// and T2_2 offer for their first parameter. T11 repeats this set of three for the next function.
constexpr uint32_t T10_0[] = {0xc, 0};
constexpr uint32_t T10_1[] = {0xc, 0x8008, 0};
constexpr uint32_t T10_2[] = {0xc, 0x41, 0};
constexpr uint32_t T11_0[] = {0xc, 0};
constexpr uint32_t T11_1[] = {0xc, 0x8008, 0};
constexpr uint32_t T11_2[] = {0xc, 0x41, 0};
constexpr uint32_t T12_0[] = {0xc, 0x8083, 0};
// The first four lists grow from the right, one code at a time, from two parameters to five. T13_4
// does not grow further: it has five parameters like T13_3, with 0x7a in place of the last 0x8008.
// T14 repeats the five lists code for code.
constexpr uint32_t T13_0[] = {0x1, 0x800c, 0x800c, 0};
constexpr uint32_t T13_1[] = {0x1, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T13_2[] = {0x1, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T13_3[] = {0x1, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T13_4[] = {0x1, 0x800c, 0x800c, 0x800c, 0x8008, 0x7a, 0};
constexpr uint32_t T14_0[] = {0x1, 0x800c, 0x800c, 0};
constexpr uint32_t T14_1[] = {0x1, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T14_2[] = {0x1, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T14_3[] = {0x1, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T14_4[] = {0x1, 0x800c, 0x800c, 0x800c, 0x8008, 0x7a, 0};
// T15_0 to T15_4 each add one code to the list before, going from four parameters to eight. T15_5
// then branches off at eight parameters by ending in 0x7a instead of 0x8008.
constexpr uint32_t T15_0[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T15_1[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T15_2[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T15_3[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T15_4[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0};
constexpr uint32_t T15_5[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x7a, 0};
// T15_6 to T15_9 all have nine parameters and cover the four combinations of 0x8008 and 0x7a in
// the last two places: 0x8008 0x8008, 0x8008 0x7a, 0x7a 0x8008 and 0x7a 0x7a. With equal counts,
// the codes in places eight and nine are what tells them apart.
constexpr uint32_t T15_6[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x8008, 0};
constexpr uint32_t T15_7[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x7a, 0};
constexpr uint32_t T15_8[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x7a, 0x8008, 0};
constexpr uint32_t T15_9[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x7a, 0x7a, 0};
constexpr uint32_t T15_10[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x8008, 0x8008, 0};
constexpr uint32_t T16_0[] = {0x1, 0};
// In this family the result follows the first parameter. The four lists that start with a 0x8
// parameter have result 0x1f, while the empty list and the one that starts with 0x7a have result
// 0x1.
constexpr uint32_t T16_1[] = {0x1f, 0x8, 0};
constexpr uint32_t T16_2[] = {0x1, 0x7a, 0};
constexpr uint32_t T16_3[] = {0x1f, 0x8, 0x8, 0};
constexpr uint32_t T16_4[] = {0x1f, 0x8, 0x7a, 0};
constexpr uint32_t T16_5[] = {0x1f, 0x8, 0x1c, 0};
constexpr uint32_t T17_0[] = {0x1, 0};
constexpr uint32_t T17_1[] = {0x1, 0x7a, 0};
// 0x807a is not the same code as the 0x7a of T17_1: they differ by bit 0x8000. Keep that bit when
// copying codes between lists. The family is also not sorted by length, since T17_3 goes back to
// one parameter after this list of two.
constexpr uint32_t T17_2[] = {0x1, 0x807a, 0x8008, 0};
constexpr uint32_t T17_3[] = {0x1, 0x8008, 0};
constexpr uint32_t T18_0[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T18_1[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T18_2[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T19_0[] = {0xc, 0x8083, 0};
constexpr uint32_t T20_0[] = {0x1, 0};
constexpr uint32_t T20_1[] = {0x1, 0x8008, 0};
constexpr uint32_t T20_2[] = {0x1, 0x8008, 0x8082, 0};
constexpr uint32_t T20_3[] = {0x1, 0x8008, 0x8082, 0x8, 0};
// The step from T20_3 to this list is four codes at once, from three parameters to seven. No list
// of this family has five or six parameters, so the trailing four 0x8008 are given together or not
// at all.
constexpr uint32_t T20_4[] = {0x1, 0x8008, 0x8082, 0x8, 0x8008, 0x8008, 0x8008, 0x8008, 0};
// From here the family changes both its result, 0x8 instead of 0x1, and its second parameter,
// 0x807f instead of 0x8082. T20_5 and T20_3 both have three parameters, so the second parameter is
// the first place where they differ. T20_6 and T20_7 have four each and differ in the last code.
constexpr uint32_t T20_5[] = {0x8, 0x8008, 0x807f, 0x7a, 0};
constexpr uint32_t T20_6[] = {0x8, 0x8008, 0x807f, 0x7a, 0x7a, 0};
constexpr uint32_t T20_7[] = {0x8, 0x8008, 0x807f, 0x7a, 0x8, 0};
// Both elements are 0 but they mean different things: the first is the result code and the second
// closes the list. A reader must take the first element as the result before it starts looking for
// the closing 0, otherwise a list such as T21_1 would seem to end before its parameter.
constexpr uint32_t T21_0[] = {0x0, 0};
constexpr uint32_t T21_1[] = {0x0, 0x8008, 0};
// T22_0 to T22_4 grow from four parameters to eight. T22_5 and T22_6 are variants with 0x7a as
// seventh parameter: T22_5 has seven parameters like T22_3, and T22_6 has eight like T22_4. The
// seventh code is what separates the members of each pair.
constexpr uint32_t T22_0[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T22_1[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T22_2[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T22_3[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T22_4[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0};
constexpr uint32_t T22_5[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x7a, 0};
constexpr uint32_t T22_6[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x7a, 0x8008, 0};
constexpr uint32_t T23_0[] = {0x1, 0x8008, 0};
constexpr uint32_t T23_1[] = {0x1, 0x8008, 0x807a, 0};
constexpr uint32_t T23_2[] = {0x1, 0x8008, 0x807a, 0x807a, 0};
constexpr uint32_t T24_0[] = {0x1, 0};
// After the four 0x800c the optional parameters alternate: 0x8008, then 0x800c, then 0x8008. Since
// each list is a prefix of the next, the number of arguments alone is enough to pick the syntax
// here.
constexpr uint32_t T25_0[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T25_1[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T25_2[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x800c, 0};
constexpr uint32_t T25_3[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x800c, 0x8008, 0};
constexpr uint32_t T26_0[] = {0x8, 0x8008, 0};
constexpr uint32_t T26_1[] = {0x8, 0x8008, 0x8008, 0};
constexpr uint32_t T26_2[] = {0x8, 0x8008, 0x8008, 0x7a, 0};
constexpr uint32_t T26_3[] = {0x8, 0x8008, 0x8008, 0x7a, 0x8008, 0};
constexpr uint32_t T26_4[] = {0x8, 0x8008, 0x8008, 0x7a, 0x8008, 0x8008, 0};
constexpr uint32_t T26_5[] = {0x8, 0x8008, 0x8008, 0x7a, 0x8008, 0x8008, 0x8008, 0};
// Three syntaxes of one parameter each, told apart by its code alone. The third code, 0x1007c, has
// a part above bit 15: 0x1007c >> 16 is 1, a position in the external type list, and the low 16
// bits are 0x007c. T28 repeats the three lists.
constexpr uint32_t T27_0[] = {0xc, 0x7f, 0};
constexpr uint32_t T27_1[] = {0xc, 0x1e, 0};
constexpr uint32_t T27_2[] = {0xc, 0x1007c, 0};
constexpr uint32_t T28_0[] = {0xc, 0x7f, 0};
constexpr uint32_t T28_1[] = {0xc, 0x1e, 0};
constexpr uint32_t T28_2[] = {0xc, 0x1007c, 0};
// Eighteen lists made of three blocks of six. The first parameter changes from block to block,
// 0x7f, then 0x1e, then 0x1007c, and the six shapes repeat with 3, 4, 5, 6, 9 and 10 parameters.
// List number b * 6 + s is shape s of block b: T29_15 is 2 * 6 + 3, so it starts with 0x1007c and
// has six parameters, like T29_3 and T29_9.
constexpr uint32_t T29_0[] = {0x1, 0x7f, 0x800c, 0x800c, 0};
constexpr uint32_t T29_1[] = {0x1, 0x7f, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T29_2[] = {0x1, 0x7f, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T29_3[] = {0x1, 0x7f, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T29_4[] = {0x1, 0x7f, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T29_5[] = {0x1, 0x7f, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T29_6[] = {0x1, 0x1e, 0x800c, 0x800c, 0};
constexpr uint32_t T29_7[] = {0x1, 0x1e, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T29_8[] = {0x1, 0x1e, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T29_9[] = {0x1, 0x1e, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T29_10[] = {0x1, 0x1e, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T29_11[] = {0x1, 0x1e, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
// Start of the third block, whose first parameter carries external position 1 in its upper bits. A
// new shape would have to be added to the three blocks alike to keep the b * 6 + s numbering, and
// the rows of S29 follow the same order.
constexpr uint32_t T29_12[] = {0x1, 0x1007c, 0x800c, 0x800c, 0};
constexpr uint32_t T29_13[] = {0x1, 0x1007c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T29_14[] = {0x1, 0x1007c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T29_15[] = {0x1, 0x1007c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T29_16[] = {0x1, 0x1007c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T29_17[] = {0x1, 0x1007c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T30_0[] = {0xc, 0x8008, 0};
constexpr uint32_t T30_1[] = {0xc, 0x8008, 0x8008, 0};
constexpr uint32_t T31_0[] = {0x8, 0x800c, 0};
constexpr uint32_t T31_1[] = {0x8, 0x800c, 0x8008, 0};
constexpr uint32_t T32_0[] = {0x1, 0};
constexpr uint32_t T32_1[] = {0x1, 0x8008, 0};
// T33_0 to T33_4 hold the same codes as T15_0 to T15_4, and T33_5 the same as T15_6. This family
// has none of the 0x7a variants, so its six lists have six different counts, four to nine.
constexpr uint32_t T33_0[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T33_1[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T33_2[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T33_3[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T33_4[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0};
constexpr uint32_t T33_5[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x8008, 0};
constexpr uint32_t T34_0[] = {0x0, 0x8083, 0x8008, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T34_1[] = {0x0, 0x8083, 0x8008, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
// The single code 0x6f stands where the other two lists have the pair 0x8083, 0x8008. This list is
// thus the shortest of the three, with five parameters against six and seven, although it comes
// last.
constexpr uint32_t T34_2[] = {0x0, 0x6f, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T35_0[] = {0x1, 0};
constexpr uint32_t T36_0[] = {0xc, 0x807a, 0x800c, 0};
constexpr uint32_t T36_1[] = {0xc, 0x807a, 0x800c, 0x8008, 0};
constexpr uint32_t T36_2[] = {0xc, 0x807a, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T36_3[] = {0xc, 0x807a, 0x800c, 0x8008, 0x8008, 0x8008, 0};
constexpr uint32_t T37_0[] = {0x8, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T37_1[] = {0x8, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T37_2[] = {0x8, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T37_3[] = {0x8, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0};
// Same layout as T37 with 0x807a instead of 0x8083 in front, and one optional 0x8008 less at the
// end: this family stops at seven parameters and T37 at eight.
constexpr uint32_t T38_0[] = {0x8, 0x807a, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T38_1[] = {0x8, 0x807a, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T38_2[] = {0x8, 0x807a, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T39_0[] = {0x1, 0};
constexpr uint32_t T40_0[] = {0x1, 0};
// T41 and T42 repeat the codes of T8 and T9, and their rows name the same stubs. A change to the
// signature of one of those stubs has to be made in both families.
constexpr uint32_t T41_0[] = {0xc, 0};
constexpr uint32_t T41_1[] = {0x79, 0x800c, 0};
constexpr uint32_t T41_2[] = {0x79, 0x800c, 0x1, 0};
constexpr uint32_t T42_0[] = {0xc, 0};
constexpr uint32_t T42_1[] = {0x79, 0x800c, 0};
constexpr uint32_t T42_2[] = {0x79, 0x800c, 0x1, 0};
constexpr uint32_t T43_0[] = {0x79, 0};
constexpr uint32_t T43_1[] = {0x79, 0x8001, 0};
// The optional parameters alternate 0x8001, 0x8, 0x8001, and each list is a prefix of the next.
// Inserting a code in the middle would break that prefix rule and shift the meaning of the later
// arguments.
constexpr uint32_t T44_0[] = {0x79, 0};
constexpr uint32_t T44_1[] = {0x79, 0x8001, 0};
constexpr uint32_t T44_2[] = {0x79, 0x8001, 0x8, 0};
constexpr uint32_t T44_3[] = {0x79, 0x8001, 0x8, 0x8001, 0};
constexpr uint32_t T45_0[] = {0x1, 0x8083, 0x807f, 0};
constexpr uint32_t T45_1[] = {0x1, 0x8083, 0x807f, 0x8001, 0};
constexpr uint32_t T46_0[] = {0x0, 0};
constexpr uint32_t T47_0[] = {0x0, 0};
constexpr uint32_t T47_1[] = {0x0, 0x8008, 0};
constexpr uint32_t T48_0[] = {0x0, 0};
// Ten combinations of three parts: an optional leading 0x8, up to two 0x7a, and an optional
// trailing 0x8. One or two 0x7a with or without each 0x8 gives eight lists, and 0x8 alone and 0x8
// 0x8 complete the ten. Four lists have two parameters, T49_1, T49_3, T49_5 and T49_6, and they
// cover the four possible pairs of the two codes, so the count is far from enough to choose a
// syntax.
constexpr uint32_t T49_0[] = {0x1, 0x7a, 0};
constexpr uint32_t T49_1[] = {0x1, 0x7a, 0x8, 0};
constexpr uint32_t T49_2[] = {0x1, 0x8, 0};
constexpr uint32_t T49_3[] = {0x1, 0x8, 0x7a, 0};
constexpr uint32_t T49_4[] = {0x1, 0x8, 0x7a, 0x8, 0};
constexpr uint32_t T49_5[] = {0x1, 0x8, 0x8, 0};
constexpr uint32_t T49_6[] = {0x1, 0x7a, 0x7a, 0};
constexpr uint32_t T49_7[] = {0x1, 0x7a, 0x7a, 0x8, 0};
constexpr uint32_t T49_8[] = {0x1, 0x8, 0x7a, 0x7a, 0};
constexpr uint32_t T49_9[] = {0x1, 0x8, 0x7a, 0x7a, 0x8, 0};
constexpr uint32_t T50_0[] = {0x0, 0x8013, 0};
// Lengths do not rise steadily here and equal counts are frequent. T51_2 and T51_5 have three
// parameters and differ from the second on. T51_3, T51_4 and T51_6 have four: 0x807a sets the
// first apart at the second place, then 0x7a against 0x6f separates the other two at the third.
// The form without parameters, T51_7, comes last.
constexpr uint32_t T51_0[] = {0x8, 0x8, 0};
constexpr uint32_t T51_1[] = {0x8, 0x8, 0x807a, 0};
constexpr uint32_t T51_2[] = {0x8, 0x8, 0x807a, 0x7a, 0};
constexpr uint32_t T51_3[] = {0x8, 0x8, 0x807a, 0x7a, 0x7a, 0};
constexpr uint32_t T51_4[] = {0x8, 0x8, 0x807f, 0x7a, 0x8, 0};
constexpr uint32_t T51_5[] = {0x8, 0x8, 0x807f, 0x6f, 0};
constexpr uint32_t T51_6[] = {0x8, 0x8, 0x807f, 0x6f, 0x807a, 0};
constexpr uint32_t T51_7[] = {0x8, 0};
constexpr uint32_t T52_0[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T52_1[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T52_2[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T52_3[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T52_4[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0};
// The longest list of the module: a result, eleven parameters and the closing 0, thirteen elements
// in all. A buffer for the arguments of one call must have room for at least eleven of them.
constexpr uint32_t T52_5[] = {0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x8008, 0};
constexpr uint32_t T53_0[] = {0x79, 0};
constexpr uint32_t T53_1[] = {0x79, 0x8008, 0};
constexpr uint32_t T54_0[] = {0x0, 0x8008, 0};
constexpr uint32_t T54_1[] = {0x0, 0x8008, 0x8, 0};
constexpr uint32_t T55_0[] = {0x0, 0};
constexpr uint32_t T55_1[] = {0x0, 0x8001, 0};
constexpr uint32_t T56_0[] = {0x0, 0x8008, 0};
constexpr uint32_t T56_1[] = {0x0, 0x8008, 0x807a, 0};
constexpr uint32_t T57_0[] = {0x0, 0x8008, 0x7a, 0};
constexpr uint32_t T57_1[] = {0x0, 0x8008, 0x8008, 0};
constexpr uint32_t T58_0[] = {0x0, 0};
constexpr uint32_t T58_1[] = {0x0, 0x8008, 0};
constexpr uint32_t T59_0[] = {0x1, 0x807f, 0};
constexpr uint32_t T59_1[] = {0x1, 0x807f, 0x807a, 0};
// The first six lists add one code at a time, from one parameter to six. T60_6 is a separate form
// with two parameters, like T60_1, and is told apart from it by 0x6f against 0x807f in second
// place.
constexpr uint32_t T60_0[] = {0x0, 0x8008, 0};
constexpr uint32_t T60_1[] = {0x0, 0x8008, 0x807f, 0};
constexpr uint32_t T60_2[] = {0x0, 0x8008, 0x807f, 0x807f, 0};
constexpr uint32_t T60_3[] = {0x0, 0x8008, 0x807f, 0x807f, 0x7a, 0};
constexpr uint32_t T60_4[] = {0x0, 0x8008, 0x807f, 0x807f, 0x7a, 0x7a, 0};
constexpr uint32_t T60_5[] = {0x0, 0x8008, 0x807f, 0x807f, 0x7a, 0x7a, 0x807a, 0};
constexpr uint32_t T60_6[] = {0x0, 0x8008, 0x6f, 0};
// Two kinds of main parameter, 0x1006f and 0x82, each with and without a leading 0x8. 0x1006f
// carries external position 1 in its upper bits. Result code 0 comes first in the four lists, so
// here too the first zero is not the end of the list.
constexpr uint32_t T61_0[] = {0x0, 0x8, 0x1006f, 0};
constexpr uint32_t T61_1[] = {0x0, 0x1006f, 0};
constexpr uint32_t T61_2[] = {0x0, 0x82, 0};
constexpr uint32_t T61_3[] = {0x0, 0x8, 0x82, 0};
constexpr uint32_t T62_0[] = {0x1, 0x8083, 0x8083, 0};
constexpr uint32_t T62_1[] = {0x1, 0x8083, 0x8083, 0x8083, 0};
constexpr uint32_t T63_0[] = {0x8, 0x8012, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T63_1[] = {0x8, 0x8012, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0};
constexpr uint32_t T63_2[] = {0x8, 0x8012, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0};
constexpr uint32_t T64_0[] = {0x1, 0x7a, 0};
// The long form has result 0x8 and uses the plain code 0x6f. The two short forms have result 0x1
// and use 0x2006f, which adds external position 2 above the same low bits: 0x2006f >> 16 is 2 and
// 0x2006f & 0xffff is 0x6f.
constexpr uint32_t T65_0[] = {0x8, 0x8, 0x6f, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c, 0};
constexpr uint32_t T65_1[] = {0x1, 0x8, 0x2006f, 0};
constexpr uint32_t T65_2[] = {0x1, 0x2006f, 0};
constexpr uint32_t T66_0[] = {0x79, 0};
// The second parameter, 0x30085, points at external position 3, since 0x30085 >> 16 is 3.
// Reordering the external type list would silently change what this code refers to.
constexpr uint32_t T67_0[] = {0x1, 0x8083, 0x30085, 0};

// A syntax row holds the entry stub, three zeros, the type list and the number of parameters. That
// number leaves out the result code and the closing 0: T1_0 has six elements and its count is 4.
// The counts are written by hand because the row keeps no array size, so a code added to a list
// needs the matching change here. The stub's real signature has to agree with both, as nothing in
// the row checks it.
constexpr STSyntaxeDesc S1[] = {
    {VMAPPEL_nCreePoliceNom, 0, 0, 0, T1_0, 4},
    {VMAPPEL_nCreePoliceNom2, 0, 0, 0, T1_1, 4},
    {VMAPPEL_nCreePoliceNom3, 0, 0, 0, T1_2, 5},
    {VMAPPEL_nCreePoliceNom4, 0, 0, 0, T1_3, 5},
    {VMAPPEL_nCreePoliceNom5, 0, 0, 0, T1_4, 6},
    {VMAPPEL_nCreePoliceNom6, 0, 0, 0, T1_5, 6},
};
// The rows are in the order of the type lists, so rows one and three have one parameter and rows
// two and four have two. Each has a stub of its own, because the first argument arrives with a
// different type code.
constexpr STSyntaxeDesc S2[] = {
    {VMAPPEL_bSelectPolice, 0, 0, 0, T2_0, 1},
    {VMAPPEL_bSelectPolice2, 0, 0, 0, T2_1, 2},
    {VMAPPEL_bSelectPolice3, 0, 0, 0, T2_2, 1},
    {VMAPPEL_bSelectPolice4, 0, 0, 0, T2_3, 2},
};
constexpr STSyntaxeDesc S3[] = {
    {VMAPPEL_bImprimeTexteMultiligne, 0, 0, 0, T3_0, 1},
    {VMAPPEL_bImprimeTexteMultiligne2, 0, 0, 0, T3_1, 2},
};
constexpr STSyntaxeDesc S4[] = {
    {VMAPPEL_bImprimeTexteMultiligneEx, 0, 0, 0, T4_0, 0},
    {VMAPPEL_bImprimeTexteMultiligneEx2, 0, 0, 0, T4_1, 1},
    {VMAPPEL_bImprimeTexteMultiligneEx3, 0, 0, 0, T4_2, 2},
};
constexpr STSyntaxeDesc S5[] = {
    {VMAPPEL_bPositionneSautPage, 0, 0, 0, T5_0, 0},
    {VMAPPEL_bPositionneSautPage2, 0, 0, 0, T5_1, 1},
};
constexpr STSyntaxeDesc S6[] = {
    {VMAPPEL_bSautPage, 0, 0, 0, T6_0, 0},
};
constexpr STSyntaxeDesc S7[] = {
    {VMAPPEL_nSetNumeroPage, 0, 0, 0, T7_0, 0},
    {VMAPPEL_nSetNumeroPage2, 0, 0, 0, T7_1, 1},
};
// These three stubs also serve S41, which describes another function. A change to their signature
// or behaviour therefore shows up under two function numbers, 8 and 41.
constexpr STSyntaxeDesc S8[] = {
    {VMAPPEL_PositionX, 0, 0, 0, T8_0, 0},
    {VMAPPEL_PositionX2, 0, 0, 0, T8_1, 1},
    {VMAPPEL_PositionX3, 0, 0, 0, T8_2, 2},
};
constexpr STSyntaxeDesc S9[] = {
    {VMAPPEL_PositionY, 0, 0, 0, T9_0, 0},
    {VMAPPEL_PositionY2, 0, 0, 0, T9_1, 1},
    {VMAPPEL_PositionY3, 0, 0, 0, T9_2, 2},
};
constexpr STSyntaxeDesc S10[] = {
    {VMAPPEL_dGetLargeurUtile, 0, 0, 0, T10_0, 0},
    {VMAPPEL_dGetLargeurUtile2, 0, 0, 0, T10_1, 1},
    {VMAPPEL_dGetLargeurUtile3, 0, 0, 0, T10_2, 1},
};
constexpr STSyntaxeDesc S11[] = {
    {VMAPPEL_dGetHauteurUtile, 0, 0, 0, T11_0, 0},
    {VMAPPEL_dGetHauteurUtile2, 0, 0, 0, T11_1, 1},
    {VMAPPEL_dGetHauteurUtile3, 0, 0, 0, T11_2, 1},
};
constexpr STSyntaxeDesc S12[] = {
    {VMAPPEL_dMesureElement, 0, 0, 0, T12_0, 1},
};
// The fifth row names vIgnoreSyntaxe2, a stub it shares with the fifth row of S14. Sharing works
// on the calling side because both rows declare the same five parameter codes and the same result,
// T13_4 and T14_4 being equal.
constexpr STSyntaxeDesc S13[] = {
    {VMAPPEL_bTraitVertical, 0, 0, 0, T13_0, 2},
    {VMAPPEL_bTraitVertical2, 0, 0, 0, T13_1, 3},
    {VMAPPEL_bTraitVertical3, 0, 0, 0, T13_2, 4},
    {VMAPPEL_bTraitVertical4, 0, 0, 0, T13_3, 5},
    {VMAPPEL_vIgnoreSyntaxe2, 0, 0, 0, T13_4, 5},
};
constexpr STSyntaxeDesc S14[] = {
    {VMAPPEL_bTraitHorizontal, 0, 0, 0, T14_0, 2},
    {VMAPPEL_bTraitHorizontal2, 0, 0, 0, T14_1, 3},
    {VMAPPEL_bTraitHorizontal3, 0, 0, 0, T14_2, 4},
    {VMAPPEL_bTraitHorizontal4, 0, 0, 0, T14_3, 5},
    {VMAPPEL_vIgnoreSyntaxe2, 0, 0, 0, T14_4, 5},
};
// Stub suffixes follow the row position where a dedicated stub exists, so bRectangleTexte7 is the
// seventh row and bRectangleTexte11 the eleventh. The positions between are filled by shared
// stubs: vIgnoreSyntaxe3 in row six and vIgnoreSyntaxe4 in rows eight to ten. Those three rows
// have nine parameters each but different codes, which is why they remain separate rows although
// they end in one stub.
constexpr STSyntaxeDesc S15[] = {
    {VMAPPEL_bRectangleTexte, 0, 0, 0, T15_0, 4},
    {VMAPPEL_bRectangleTexte2, 0, 0, 0, T15_1, 5},
    {VMAPPEL_bRectangleTexte3, 0, 0, 0, T15_2, 6},
    {VMAPPEL_bRectangleTexte4, 0, 0, 0, T15_3, 7},
    {VMAPPEL_bRectangleTexte5, 0, 0, 0, T15_4, 8},
    {VMAPPEL_vIgnoreSyntaxe3, 0, 0, 0, T15_5, 8},
    {VMAPPEL_bRectangleTexte7, 0, 0, 0, T15_6, 9},
    {VMAPPEL_vIgnoreSyntaxe4, 0, 0, 0, T15_7, 9},
    {VMAPPEL_vIgnoreSyntaxe4, 0, 0, 0, T15_8, 9},
    {VMAPPEL_vIgnoreSyntaxe4, 0, 0, 0, T15_9, 9},
    {VMAPPEL_bRectangleTexte11, 0, 0, 0, T15_10, 10},
};
// Three rows share a count of 2 and differ in the second code: 0x8, 0x7a or 0x1c. The first
// parameter, 0x8, is the same in the three, so it does not help to choose between them.
constexpr STSyntaxeDesc S16[] = {
    {VMAPPEL_ParametreImpression, 0, 0, 0, T16_0, 0},
    {VMAPPEL_ParametreImpression2, 0, 0, 0, T16_1, 1},
    {VMAPPEL_ParametreImpression3, 0, 0, 0, T16_2, 1},
    {VMAPPEL_ParametreImpression4, 0, 0, 0, T16_3, 2},
    {VMAPPEL_ParametreImpression5, 0, 0, 0, T16_4, 2},
    {VMAPPEL_ParametreImpression6, 0, 0, 0, T16_5, 2},
};
constexpr STSyntaxeDesc S17[] = {
    {VMAPPEL_bConfigureImprimante, 0, 0, 0, T17_0, 0},
    {VMAPPEL_bConfigureImprimante2, 0, 0, 0, T17_1, 1},
    {VMAPPEL_bConfigureImprimante3, 0, 0, 0, T17_2, 2},
    {VMAPPEL_bConfigureImprimante4, 0, 0, 0, T17_3, 1},
};
constexpr STSyntaxeDesc S18[] = {
    {VMAPPEL_bSetMarges, 0, 0, 0, T18_0, 4},
    {VMAPPEL_bSetMarges2, 0, 0, 0, T18_1, 5},
    {VMAPPEL_bSetMarges3, 0, 0, 0, T18_2, 6},
};
constexpr STSyntaxeDesc S19[] = {
    {VMAPPEL_dMesureTexteSimple, 0, 0, 0, T19_0, 1},
};
// The counts run 0, 1, 2, 3, 7, 3, 4, 4. Rows four and six share a count, as do rows seven and
// eight, and because the stub suffix equals the row position, the rows should keep their order.
constexpr STSyntaxeDesc S20[] = {
    {VMAPPEL_bChoisitDestination, 0, 0, 0, T20_0, 0},
    {VMAPPEL_bChoisitDestination2, 0, 0, 0, T20_1, 1},
    {VMAPPEL_bChoisitDestination3, 0, 0, 0, T20_2, 2},
    {VMAPPEL_bChoisitDestination4, 0, 0, 0, T20_3, 3},
    {VMAPPEL_bChoisitDestination5, 0, 0, 0, T20_4, 7},
    {VMAPPEL_bChoisitDestination6, 0, 0, 0, T20_5, 3},
    {VMAPPEL_bChoisitDestination7, 0, 0, 0, T20_6, 4},
    {VMAPPEL_bChoisitDestination8, 0, 0, 0, T20_7, 4},
};
constexpr STSyntaxeDesc S21[] = {
    {VMAPPEL_vSetModeInfoDC, 0, 0, 0, T21_0, 0},
    {VMAPPEL_vSetModeInfoDC2, 0, 0, 0, T21_1, 1},
};
// The digits at the end of a stub name are not a reliable row position: the fifth row names
// bTrait42. Its last two rows use shared stubs, and vIgnoreSyntaxe3 is the same one S15 uses. Both
// uses have eight parameters, but 0x7a is the eighth in T15_5 and the seventh in T22_6, so that
// stub cannot assume one order of argument types.
constexpr STSyntaxeDesc S22[] = {
    {VMAPPEL_bTrait, 0, 0, 0, T22_0, 4},
    {VMAPPEL_bTrait2, 0, 0, 0, T22_1, 5},
    {VMAPPEL_bTrait3, 0, 0, 0, T22_2, 6},
    {VMAPPEL_bTrait4, 0, 0, 0, T22_3, 7},
    {VMAPPEL_bTrait42, 0, 0, 0, T22_4, 8},
    {VMAPPEL_vIgnoreSyntaxe, 0, 0, 0, T22_5, 7},
    {VMAPPEL_vIgnoreSyntaxe3, 0, 0, 0, T22_6, 8},
};
constexpr STSyntaxeDesc S23[] = {
    {VMAPPEL_bOptionImpression, 0, 0, 0, T23_0, 1},
    {VMAPPEL_bOptionImpression2, 0, 0, 0, T23_1, 2},
    {VMAPPEL_bOptionImpression3, 0, 0, 0, T23_2, 3},
};
constexpr STSyntaxeDesc S24[] = {
    {VMAPPEL_bReinitialise, 0, 0, 0, T24_0, 0},
};
constexpr STSyntaxeDesc S25[] = {
    {VMAPPEL_bDessineTrait, 0, 0, 0, T25_0, 4},
    {VMAPPEL_bDessineTrait2, 0, 0, 0, T25_1, 5},
    {VMAPPEL_bDessineTrait3, 0, 0, 0, T25_2, 6},
    {VMAPPEL_bDessineTrait4, 0, 0, 0, T25_3, 7},
};
constexpr STSyntaxeDesc S26[] = {
    {VMAPPEL_nCreePoliceSurface, 0, 0, 0, T26_0, 1},
    {VMAPPEL_nCreePoliceSurface2, 0, 0, 0, T26_1, 2},
    {VMAPPEL_nCreePoliceSurface3, 0, 0, 0, T26_2, 3},
    {VMAPPEL_nCreePoliceSurface4, 0, 0, 0, T26_3, 4},
    {VMAPPEL_nCreePoliceSurface5, 0, 0, 0, T26_4, 5},
    {VMAPPEL_nCreePoliceSurface6, 0, 0, 0, T26_5, 6},
};
constexpr STSyntaxeDesc S27[] = {
    {VMAPPEL_dMesureTexteY, 0, 0, 0, T27_0, 1},
    {VMAPPEL_dMesureTexteY2, 0, 0, 0, T27_1, 1},
    {VMAPPEL_dMesureTexteY3, 0, 0, 0, T27_2, 1},
};
constexpr STSyntaxeDesc S28[] = {
    {VMAPPEL_dMesureTexteX, 0, 0, 0, T28_0, 1},
    {VMAPPEL_dMesureTexteX2, 0, 0, 0, T28_1, 1},
    {VMAPPEL_dMesureTexteX3, 0, 0, 0, T28_2, 1},
};
// The counts 3, 4, 5, 6, 9, 10 repeat three times, once for each code the first parameter can
// have. Row r, counted from 0, uses T29_r and the stub with suffix r + 1, the first one having no
// suffix: row 15 pairs T29_15 with bImprimeImageMemoire16 and a count of 6.
constexpr STSyntaxeDesc S29[] = {
    {VMAPPEL_bImprimeImageMemoire, 0, 0, 0, T29_0, 3},
    {VMAPPEL_bImprimeImageMemoire2, 0, 0, 0, T29_1, 4},
    {VMAPPEL_bImprimeImageMemoire3, 0, 0, 0, T29_2, 5},
    {VMAPPEL_bImprimeImageMemoire4, 0, 0, 0, T29_3, 6},
    {VMAPPEL_bImprimeImageMemoire5, 0, 0, 0, T29_4, 9},
    {VMAPPEL_bImprimeImageMemoire6, 0, 0, 0, T29_5, 10},
    {VMAPPEL_bImprimeImageMemoire7, 0, 0, 0, T29_6, 3},
    {VMAPPEL_bImprimeImageMemoire8, 0, 0, 0, T29_7, 4},
    {VMAPPEL_bImprimeImageMemoire9, 0, 0, 0, T29_8, 5},
    {VMAPPEL_bImprimeImageMemoire10, 0, 0, 0, T29_9, 6},
    {VMAPPEL_bImprimeImageMemoire11, 0, 0, 0, T29_10, 9},
    {VMAPPEL_bImprimeImageMemoire12, 0, 0, 0, T29_11, 10},
    {VMAPPEL_bImprimeImageMemoire13, 0, 0, 0, T29_12, 3},
    {VMAPPEL_bImprimeImageMemoire14, 0, 0, 0, T29_13, 4},
    {VMAPPEL_bImprimeImageMemoire15, 0, 0, 0, T29_14, 5},
    {VMAPPEL_bImprimeImageMemoire16, 0, 0, 0, T29_15, 6},
    {VMAPPEL_bImprimeImageMemoire17, 0, 0, 0, T29_16, 9},
    {VMAPPEL_bImprimeImageMemoire18, 0, 0, 0, T29_17, 10},
};
constexpr STSyntaxeDesc S30[] = {
    {VMAPPEL_dUniteVersMm, 0, 0, 0, T30_0, 1},
    {VMAPPEL_dUniteVersMm2, 0, 0, 0, T30_1, 2},
};
constexpr STSyntaxeDesc S31[] = {
    {VMAPPEL_nMmVersUnite, 0, 0, 0, T31_0, 1},
    {VMAPPEL_nMmVersUnite2, 0, 0, 0, T31_1, 2},
};
constexpr STSyntaxeDesc S32[] = {
    {VMAPPEL_SetModeImage, 0, 0, 0, T32_0, 0},
    {VMAPPEL_SetModeImage2, 0, 0, 0, T32_1, 1},
};
constexpr STSyntaxeDesc S33[] = {
    {VMAPPEL_bRectangleCadre, 0, 0, 0, T33_0, 4},
    {VMAPPEL_bRectangleCadre2, 0, 0, 0, T33_1, 5},
    {VMAPPEL_bRectangleCadre3, 0, 0, 0, T33_2, 6},
    {VMAPPEL_bRectangleCadre4, 0, 0, 0, T33_3, 7},
    {VMAPPEL_bRectangleCadre5, 0, 0, 0, T33_4, 8},
    {VMAPPEL_bRectangleCadre6, 0, 0, 0, T33_5, 9},
};
constexpr STSyntaxeDesc S34[] = {
    {VMAPPEL_bCodeBarre, 0, 0, 0, T34_0, 6},
    {VMAPPEL_bCodeBarre2, 0, 0, 0, T34_1, 7},
    {VMAPPEL_bCodeBarre3, 0, 0, 0, T34_2, 5},
};
constexpr STSyntaxeDesc S35[] = {
    {VMAPPEL_bDocumentTermine, 0, 0, 0, T35_0, 0},
};
constexpr STSyntaxeDesc S36[] = {
    {VMAPPEL_dMesureTexteRiche, 0, 0, 0, T36_0, 2},
    {VMAPPEL_dMesureTexteRiche2, 0, 0, 0, T36_1, 3},
    {VMAPPEL_dMesureTexteRiche3, 0, 0, 0, T36_2, 4},
    {VMAPPEL_dMesureTexteRiche4, 0, 0, 0, T36_3, 5},
};
constexpr STSyntaxeDesc S37[] = {
    {VMAPPEL_bImprimeTexteZone, 0, 0, 0, T37_0, 5},
    {VMAPPEL_bImprimeTexteZone2, 0, 0, 0, T37_1, 6},
    {VMAPPEL_bImprimeTexteZone3, 0, 0, 0, T37_2, 7},
    {VMAPPEL_bImprimeTexteZone4, 0, 0, 0, T37_3, 8},
};
constexpr STSyntaxeDesc S38[] = {
    {VMAPPEL_nOptionTexteZone, 0, 0, 0, T38_0, 5},
    {VMAPPEL_nOptionTexteZone2, 0, 0, 0, T38_1, 6},
    {VMAPPEL_nOptionTexteZone3, 0, 0, 0, T38_2, 7},
};
constexpr STSyntaxeDesc S39[] = {
    {VMAPPEL_bEchecImpression, 0, 0, 0, T39_0, 0},
};
constexpr STSyntaxeDesc S40[] = {
    {VMAPPEL_bFinDocument, 0, 0, 0, T40_0, 0},
};
// Same stubs and same type codes as S8. The array is still needed, because the function macro
// builds the name of the syntax array from the function number and would not compile for 41
// without an S41. The two functions differ in their option word, 0xc1238002 for 8 and 0xc1038000
// for 41.
constexpr STSyntaxeDesc S41[] = {
    {VMAPPEL_PositionX, 0, 0, 0, T41_0, 0},
    {VMAPPEL_PositionX2, 0, 0, 0, T41_1, 1},
    {VMAPPEL_PositionX3, 0, 0, 0, T41_2, 2},
};
// Counterpart of S9 in the same way as S41 is of S8: the three PositionY stubs are reached from
// function 9 and from function 42.
constexpr STSyntaxeDesc S42[] = {
    {VMAPPEL_PositionY, 0, 0, 0, T42_0, 0},
    {VMAPPEL_PositionY2, 0, 0, 0, T42_1, 1},
    {VMAPPEL_PositionY3, 0, 0, 0, T42_2, 2},
};
constexpr STSyntaxeDesc S43[] = {
    {VMAPPEL_GetTexteImpression, 0, 0, 0, T43_0, 0},
    {VMAPPEL_GetTexteImpression2, 0, 0, 0, T43_1, 1},
};
constexpr STSyntaxeDesc S44[] = {
    {VMAPPEL_bListeImprimantes, 0, 0, 0, T44_0, 0},
    {VMAPPEL_bListeImprimantes2, 0, 0, 0, T44_1, 1},
    {VMAPPEL_bListeImprimantes3, 0, 0, 0, T44_2, 2},
    {VMAPPEL_bListeImprimantes4, 0, 0, 0, T44_3, 3},
};
constexpr STSyntaxeDesc S45[] = {
    {VMAPPEL_nImprimeLien, 0, 0, 0, T45_0, 2},
    {VMAPPEL_nImprimeLien2, 0, 0, 0, T45_1, 3},
};
// This row and the one in S48 name the same stub, with no parameter and result code 0. Functions
// 46 and 48 are thus two numbers for one entry point.
constexpr STSyntaxeDesc S46[] = {
    {VMAPPEL_vReserveImpression, 0, 0, 0, T46_0, 0},
};
// The first row has a stub of its own, while the second shares vReserveImpression2 with the second
// row of S55. The declared parameter is not the same in the two places, 0x8008 in T47_1 and 0x8001
// in T55_1, so that stub is reached under two different declared argument types.
constexpr STSyntaxeDesc S47[] = {
    {VMAPPEL_vReserveImpressionB, 0, 0, 0, T47_0, 0},
    {VMAPPEL_vReserveImpression2, 0, 0, 0, T47_1, 1},
};
constexpr STSyntaxeDesc S48[] = {
    {VMAPPEL_vReserveImpression, 0, 0, 0, T48_0, 0},
};
// Rows with equal counts are common here: two rows with one parameter, four with two, three with
// three and one with four. The type codes must therefore be compared to find the right stub, and
// the row order must stay that of T49.
constexpr STSyntaxeDesc S49[] = {
    {VMAPPEL_bOptionsPDF, 0, 0, 0, T49_0, 1},
    {VMAPPEL_bOptionsPDF2, 0, 0, 0, T49_1, 2},
    {VMAPPEL_bOptionsPDF3, 0, 0, 0, T49_2, 1},
    {VMAPPEL_bOptionsPDF4, 0, 0, 0, T49_3, 2},
    {VMAPPEL_bOptionsPDF5, 0, 0, 0, T49_4, 3},
    {VMAPPEL_bOptionsPDF6, 0, 0, 0, T49_5, 2},
    {VMAPPEL_bOptionsPDF7, 0, 0, 0, T49_6, 2},
    {VMAPPEL_bOptionsPDF8, 0, 0, 0, T49_7, 3},
    {VMAPPEL_bOptionsPDF9, 0, 0, 0, T49_8, 3},
    {VMAPPEL_bOptionsPDF10, 0, 0, 0, T49_9, 4},
};
constexpr STSyntaxeDesc S50[] = {
    {VMAPPEL_JustifieTexte, 0, 0, 0, T50_0, 1},
};
// The eighth row is the form without parameters, so a search cannot assume that the shortest
// syntax comes first or stop early on the count. The seventh row names bChoisitDestinationEx62,
// another case where the suffix does not give the position.
constexpr STSyntaxeDesc S51[] = {
    {VMAPPEL_bChoisitDestinationEx, 0, 0, 0, T51_0, 1},
    {VMAPPEL_bChoisitDestinationEx2, 0, 0, 0, T51_1, 2},
    {VMAPPEL_bChoisitDestinationEx3, 0, 0, 0, T51_2, 3},
    {VMAPPEL_bChoisitDestinationEx4, 0, 0, 0, T51_3, 4},
    {VMAPPEL_bChoisitDestinationEx5, 0, 0, 0, T51_4, 4},
    {VMAPPEL_bChoisitDestinationEx6, 0, 0, 0, T51_5, 3},
    {VMAPPEL_bChoisitDestinationEx62, 0, 0, 0, T51_6, 4},
    {VMAPPEL_bChoisitDestinationEx8, 0, 0, 0, T51_7, 0},
};
// Six parameters are mandatory and up to five more can follow, so the six rows have the six counts
// from 6 to 11. No two rows share a count, and each list is a prefix of the next.
constexpr STSyntaxeDesc S52[] = {
    {VMAPPEL_bRectangleHTML, 0, 0, 0, T52_0, 6},
    {VMAPPEL_bRectangleHTML2, 0, 0, 0, T52_1, 7},
    {VMAPPEL_bRectangleHTML3, 0, 0, 0, T52_2, 8},
    {VMAPPEL_bRectangleHTML4, 0, 0, 0, T52_3, 9},
    {VMAPPEL_bRectangleHTML5, 0, 0, 0, T52_4, 10},
    {VMAPPEL_bRectangleHTML6, 0, 0, 0, T52_5, 11},
};
constexpr STSyntaxeDesc S53[] = {
    {VMAPPEL_pGetMessages, 0, 0, 0, T53_0, 0},
    {VMAPPEL_pGetMessages2, 0, 0, 0, T53_1, 1},
};
constexpr STSyntaxeDesc S54[] = {
    {VMAPPEL_SetMasqueOptions, 0, 0, 0, T54_0, 1},
    {VMAPPEL_SetMasqueOptions2, 0, 0, 0, T54_1, 2},
};
constexpr STSyntaxeDesc S55[] = {
    {VMAPPEL_vReserveImpressionC, 0, 0, 0, T55_0, 0},
    {VMAPPEL_vReserveImpression2, 0, 0, 0, T55_1, 1},
};
constexpr STSyntaxeDesc S56[] = {
    {VMAPPEL_SetRepertoireExport, 0, 0, 0, T56_0, 1},
    {VMAPPEL_SetRepertoireExport2, 0, 0, 0, T56_1, 2},
};
constexpr STSyntaxeDesc S57[] = {
    {VMAPPEL_SetOptionTexte, 0, 0, 0, T57_0, 2},
    {VMAPPEL_SetOptionTexte2, 0, 0, 0, T57_1, 2},
};
constexpr STSyntaxeDesc S58[] = {
    {VMAPPEL_vLitArguments, 0, 0, 0, T58_0, 0},
    {VMAPPEL_vLitArguments2, 0, 0, 0, T58_1, 1},
};
constexpr STSyntaxeDesc S59[] = {
    {VMAPPEL_bOptionImpressionB, 0, 0, 0, T59_0, 1},
    {VMAPPEL_bOptionImpressionB2, 0, 0, 0, T59_1, 2},
};
constexpr STSyntaxeDesc S60[] = {
    {VMAPPEL_SetParamDuplicata, 0, 0, 0, T60_0, 1},
    {VMAPPEL_SetParamDuplicata2, 0, 0, 0, T60_1, 2},
    {VMAPPEL_SetParamDuplicata3, 0, 0, 0, T60_2, 3},
    {VMAPPEL_SetParamDuplicata4, 0, 0, 0, T60_3, 4},
    {VMAPPEL_SetParamDuplicata5, 0, 0, 0, T60_4, 5},
    {VMAPPEL_SetParamDuplicata6, 0, 0, 0, T60_5, 6},
    {VMAPPEL_SetParamDuplicata7, 0, 0, 0, T60_6, 2},
};
// These rows have a null entry stub and give only type lists and counts. Whoever calls through a
// syntax row must test the stub first, since a call through a null function pointer is undefined
// behaviour. The rows still count as four syntaxes of function 61, and they keep the numbers of
// the functions after it in place.
constexpr STSyntaxeDesc S61[] = {
    {nullptr, 0, 0, 0, T61_0, 2},
    {nullptr, 0, 0, 0, T61_1, 1},
    {nullptr, 0, 0, 0, T61_2, 1},
    {nullptr, 0, 0, 0, T61_3, 2},
};
constexpr STSyntaxeDesc S62[] = {
    {VMAPPEL_bOuvreSortie, 0, 0, 0, T62_0, 2},
    {VMAPPEL_bOuvreSortie2, 0, 0, 0, T62_1, 3},
};
constexpr STSyntaxeDesc S63[] = {
    {VMAPPEL_bAjouteZoneCliquable, 0, 0, 0, T63_0, 5},
    {VMAPPEL_bAjouteZoneCliquable2, 0, 0, 0, T63_1, 6},
    {VMAPPEL_bAjouteZoneCliquable3, 0, 0, 0, T63_2, 7},
};
constexpr STSyntaxeDesc S64[] = {
    {VMAPPEL_nRenvoieZero, 0, 0, 0, T64_0, 1},
};
// The counts fall, 7, 2, 1, instead of rising, and the result differs between the first row and
// the other two. As in S51, the array cannot be treated as sorted by number of parameters.
constexpr STSyntaxeDesc S65[] = {
    {VMAPPEL_bImprimeObjetGraphique, 0, 0, 0, T65_0, 7},
    {VMAPPEL_bImprimeObjetGraphique2, 0, 0, 0, T65_1, 2},
    {VMAPPEL_bImprimeObjetGraphique3, 0, 0, 0, T65_2, 1},
};
constexpr STSyntaxeDesc S66[] = {
    {VMAPPEL_pGetNomFichierSortie, 0, 0, 0, T66_0, 0},
};
constexpr STSyntaxeDesc S67[] = {
    {VMAPPEL_bImprimeDessinHote, 0, 0, 0, T67_0, 2},
};

// The number n is used three ways: as the function's number, zero-based as n - 1 in the identity,
// and pasted to form the name of the syntax array. It has to be a plain decimal literal, because
// pasting happens on the token itself. The number of syntaxes comes from the array's size, so a
// row added to S20 is counted without further change. For function 1 the identity is built from 6
// syntaxes, module 9 and index 0.
#define KL_FONCTION(n, options) {n, 0, 0, 0, options, ATTRIBUTS, FONCTION_nIdentite(std::size(S##n), 9, n - 1), S##n}
// Row i holds function i + 1, with numbers running from 1 to 67 without a gap, which keeps the
// table index equal to the n - 1 given to the identity. A new function should go at the end:
// inserting one in the middle would renumber the rest, and the names table, the constants'
// numbering and the names of the syntax arrays all depend on these numbers.
constexpr STFonctionDesc FONCTIONS[] = {
    KL_FONCTION(1, 0xc1038000),
    KL_FONCTION(2, 0xc1038000),
    KL_FONCTION(3, 0xc1038000),
    KL_FONCTION(4, 0xc1038000),
    KL_FONCTION(5, 0xc1038000),
    KL_FONCTION(6, 0xc1038000),
    KL_FONCTION(7, 0xc1038000),
    KL_FONCTION(8, 0xc1238002),
    KL_FONCTION(9, 0xc1238002),
    KL_FONCTION(10, 0xc1038000),
    KL_FONCTION(11, 0xc1038000),
    KL_FONCTION(12, 0xc1038000),
    KL_FONCTION(13, 0xc1038000),
    KL_FONCTION(14, 0xc1038000),
    KL_FONCTION(15, 0xc1038000),
    KL_FONCTION(16, 0xc1028000),
    KL_FONCTION(17, 0xc322a400),
    KL_FONCTION(18, 0xc1038000),
    KL_FONCTION(19, 0xc1038000),
    KL_FONCTION(20, 0xc322a600),
    KL_FONCTION(21, 0xc3238000),
    KL_FONCTION(22, 0xc1038000),
    KL_FONCTION(23, 0xc3238618),
    KL_FONCTION(24, 0xc1038000),
    KL_FONCTION(25, 0xc1038000),
    KL_FONCTION(26, 0xc3238618),
    KL_FONCTION(27, 0xc1038000),
    KL_FONCTION(28, 0xc1038000),
    KL_FONCTION(29, 0xc1038000),
    KL_FONCTION(30, 0xc1038000),
    KL_FONCTION(31, 0xc1038000),
    KL_FONCTION(32, 0xc322a600),
    KL_FONCTION(33, 0xc1038200),
    KL_FONCTION(34, 0xc1038000),
    KL_FONCTION(35, 0xc3238618),
    KL_FONCTION(36, 0xc1038000),
    KL_FONCTION(37, 0xc1038000),
    KL_FONCTION(38, 0xc323a600),
    KL_FONCTION(39, 0xc3238618),
    KL_FONCTION(40, 0xc1038000),
    KL_FONCTION(41, 0xc1038000),
    KL_FONCTION(42, 0xc1038000),
    KL_FONCTION(43, 0xc322a400),
    KL_FONCTION(44, 0xc323a600),
    KL_FONCTION(45, 0xc323a600),
    KL_FONCTION(46, 0xc323a601),
    KL_FONCTION(47, 0xc323a601),
    KL_FONCTION(48, 0xc323a601),
    KL_FONCTION(49, 0xc1028200),
    KL_FONCTION(50, 0xc323a600),
    KL_FONCTION(51, 0xc1028000),
    KL_FONCTION(52, 0xc1038200),
    KL_FONCTION(53, 0xc1038200),
    KL_FONCTION(54, 0xc322a618),
    KL_FONCTION(55, 0xc322a619),
    KL_FONCTION(56, 0xc322a604),
    KL_FONCTION(57, 0xc322a618),
    KL_FONCTION(58, 0xc322a600),
    KL_FONCTION(59, 0xc323a600),
    KL_FONCTION(60, 0xc322a600),
    KL_FONCTION(61, 0xc322a400),
    KL_FONCTION(62, 0xc323a600),
    KL_FONCTION(63, 0xc323a600),
    KL_FONCTION(64, 0xc123a61c),
    KL_FONCTION(65, 0xc323a600),
    KL_FONCTION(66, 0xc1038200),
    KL_FONCTION(67, 0xc323a600),
};
#undef KL_FONCTION

// number, name key, options, value; the value type is 8 (integer) unless the row says 0
#define KL_CONSTANTE(n, cle, options, valeur, type) {n, cle, 0, 0, options, ATTRIBUTS, valeur, 9 | (type << 8)}
// Numbering continues where the functions stop: 68 to 270, 203 rows, so row i holds number i + 68.
// The last field packs the module in the low byte and the value type above it: type 8 gives 9 |
// 0x800, that is 0x809, and type 0, used by 252 to 257, leaves 9. Values may repeat, as in rows 89
// and 90, so a value does not identify a constant. Some rows combine others: row 101 is 15, the OR
// of 1, 2, 4 and 8 in rows 97 to 100. Negative values occur, so the value field must be signed.
constexpr STConstanteDesc CONSTANTES[] = {
    KL_CONSTANTE(68, 0x929, 0x01000010, 1, 8),
    KL_CONSTANTE(69, 0x8cb, 0x03000010, 0, 8),
    KL_CONSTANTE(70, 0x949, 0x03000010, 16, 8),
    KL_CONSTANTE(71, 0x954, 0x03200010, 32, 8),
    KL_CONSTANTE(72, 0x8bd, 0x03000010, 48, 8),
    KL_CONSTANTE(73, 0x932, 0x01000210, 1, 8),
    KL_CONSTANTE(74, 0x911, 0x01000210, 2, 8),
    KL_CONSTANTE(75, 0x962, 0x01000210, 3, 8),
    KL_CONSTANTE(76, 0x8be, 0x01000210, 4, 8),
    KL_CONSTANTE(77, 0x8bf, 0x01000210, 5, 8),
    KL_CONSTANTE(78, 0x8c4, 0x01000210, 6, 8),
    KL_CONSTANTE(79, 0x8c5, 0x01000210, 7, 8),
    KL_CONSTANTE(80, 0x912, 0x03202610, 0, 8),
    KL_CONSTANTE(81, 0x930, 0x03200618, 1, 8),
    KL_CONSTANTE(82, 0x883, 0x03200618, 2, 8),
    KL_CONSTANTE(83, 0x884, 0x03200618, 3, 8),
    KL_CONSTANTE(84, 0x887, 0x01200010, -1, 8),
    KL_CONSTANTE(85, 0x886, 0x03202410, 0, 8),
    KL_CONSTANTE(86, 0x885, 0x03202410, 999, 8),
    KL_CONSTANTE(87, 0x943, 0x03202610, 7, 8),
    KL_CONSTANTE(88, 0x956, 0x01000010, 0, 8),
    KL_CONSTANTE(89, 0x90a, 0x03202610, 5, 8),
    KL_CONSTANTE(90, 0x90b, 0x03202610, 5, 8),
    KL_CONSTANTE(91, 0x927, 0x01000210, 0, 8),
    KL_CONSTANTE(92, 0x926, 0x01000210, 1, 8),
    KL_CONSTANTE(93, 0x928, 0x01000210, 2, 8),
    KL_CONSTANTE(94, 0x965, 0x03202610, 6, 8),
    KL_CONSTANTE(95, 0x8d5, 0x01002610, -1, 8),
    KL_CONSTANTE(96, 0x8a0, 0x01000210, 0, 8),
    KL_CONSTANTE(97, 0x8a3, 0x01000210, 1, 8),
    KL_CONSTANTE(98, 0x8a2, 0x01000210, 2, 8),
    KL_CONSTANTE(99, 0x8a4, 0x01000210, 4, 8),
    KL_CONSTANTE(100, 0x8a1, 0x01000210, 8, 8),
    KL_CONSTANTE(101, 0x8a5, 0x01000210, 15, 8),
    KL_CONSTANTE(102, 0x90e, 0x03202610, 4, 8),
    KL_CONSTANTE(103, 0x8d4, 0x03002610, 9, 8),
    KL_CONSTANTE(104, 0x92e, 0x01000210, 10, 8),
    KL_CONSTANTE(105, 0x934, 0x01000210, 0, 8),
    KL_CONSTANTE(106, 0x936, 0x01000210, 1, 8),
    KL_CONSTANTE(107, 0x937, 0x01000210, 2, 8),
    KL_CONSTANTE(108, 0x938, 0x01000210, 4, 8),
    KL_CONSTANTE(109, 0x935, 0x01000210, 8, 8),
    KL_CONSTANTE(110, 0x8ae, 0x03200618, 1, 8),
    KL_CONSTANTE(111, 0x8a7, 0x03200618, 0, 8),
    KL_CONSTANTE(112, 0x8b3, 0x03200618, 2, 8),
    KL_CONSTANTE(113, 0x8ad, 0x03200618, 4, 8),
    KL_CONSTANTE(114, 0x8b0, 0x03200618, 8, 8),
    KL_CONSTANTE(115, 0x8b4, 0x03200618, 16, 8),
    KL_CONSTANTE(116, 0x8aa, 0x03200618, 32, 8),
    KL_CONSTANTE(117, 0x8ab, 0x03200618, 64, 8),
    KL_CONSTANTE(118, 0x8b2, 0x03200618, 131071, 8),
    KL_CONSTANTE(119, 0x93a, 0x01000210, 4, 8),
    KL_CONSTANTE(120, 0x93b, 0x01000210, 1, 8),
    KL_CONSTANTE(121, 0x93c, 0x01000210, 8, 8),
    KL_CONSTANTE(122, 0x93d, 0x01000210, 0, 8),
    KL_CONSTANTE(123, 0x93e, 0x01000210, 2, 8),
    KL_CONSTANTE(124, 0x92d, 0x03002410, 11, 8),
    KL_CONSTANTE(125, 0x963, 0x03002610, 12, 8),
    KL_CONSTANTE(126, 0x8ac, 0x03200618, 128, 8),
    KL_CONSTANTE(127, 0x951, 0x01000210, 16, 8),
    KL_CONSTANTE(128, 0x952, 0x01000210, 64, 8),
    KL_CONSTANTE(129, 0x92f, 0x01000210, 10006, 8),
    KL_CONSTANTE(130, 0x8d6, 0x03202610, 10000, 8),
    KL_CONSTANTE(131, 0x90c, 0x03202610, 10002, 8),
    KL_CONSTANTE(132, 0x90d, 0x03202610, 10001, 8),
    KL_CONSTANTE(133, 0x966, 0x03202610, 10003, 8),
    KL_CONSTANTE(134, 0x944, 0x03202610, 10004, 8),
    KL_CONSTANTE(135, 0x964, 0x03202610, 10007, 8),
    KL_CONSTANTE(136, 0x8f9, 0x01000210, 1, 8),
    KL_CONSTANTE(137, 0x8fa, 0x01000210, 2, 8),
    KL_CONSTANTE(138, 0x8ff, 0x01000210, 3, 8),
    KL_CONSTANTE(139, 0x8f8, 0x01000210, 4, 8),
    KL_CONSTANTE(140, 0x8fb, 0x01000210, 5, 8),
    KL_CONSTANTE(141, 0x8fe, 0x01000210, 6, 8),
    KL_CONSTANTE(142, 0x8f6, 0x01000210, 7, 8),
    KL_CONSTANTE(143, 0x8dc, 0x01000210, 8, 8),
    KL_CONSTANTE(144, 0x8dd, 0x01000210, 9, 8),
    KL_CONSTANTE(145, 0x8de, 0x01000210, 10, 8),
    KL_CONSTANTE(146, 0x8df, 0x01000210, 11, 8),
    KL_CONSTANTE(147, 0x8e2, 0x01000210, 12, 8),
    KL_CONSTANTE(148, 0x8e3, 0x01000210, 13, 8),
    KL_CONSTANTE(149, 0x8f7, 0x01000210, 14, 8),
    KL_CONSTANTE(150, 0x8fd, 0x01000210, 15, 8),
    KL_CONSTANTE(151, 0x8da, 0x01000210, 16, 8),
    KL_CONSTANTE(152, 0x8db, 0x01000210, 17, 8),
    KL_CONSTANTE(153, 0x8fc, 0x01000210, 18, 8),
    KL_CONSTANTE(154, 0x8e9, 0x01000210, 19, 8),
    KL_CONSTANTE(155, 0x8e5, 0x01000210, 20, 8),
    KL_CONSTANTE(156, 0x8e6, 0x01000210, 21, 8),
    KL_CONSTANTE(157, 0x8e7, 0x01000210, 22, 8),
    KL_CONSTANTE(158, 0x8e8, 0x01000210, 23, 8),
    KL_CONSTANTE(159, 0x900, 0x01000210, 24, 8),
    KL_CONSTANTE(160, 0x901, 0x01000210, 25, 8),
    KL_CONSTANTE(161, 0x902, 0x01000210, 26, 8),
    KL_CONSTANTE(162, 0x8f2, 0x01000210, 27, 8),
    KL_CONSTANTE(163, 0x8ed, 0x01000210, 29, 8),
    KL_CONSTANTE(164, 0x8ee, 0x01000210, 30, 8),
    KL_CONSTANTE(165, 0x8ef, 0x01000210, 28, 8),
    KL_CONSTANTE(166, 0x8f0, 0x01000210, 31, 8),
    KL_CONSTANTE(167, 0x8f1, 0x01000210, 32, 8),
    KL_CONSTANTE(168, 0x8ea, 0x01000210, 33, 8),
    KL_CONSTANTE(169, 0x8eb, 0x01000210, 34, 8),
    KL_CONSTANTE(170, 0x8ec, 0x01000210, 35, 8),
    KL_CONSTANTE(171, 0x8f3, 0x01000210, 36, 8),
    KL_CONSTANTE(172, 0x8f4, 0x01000210, 37, 8),
    KL_CONSTANTE(173, 0x8f5, 0x01000210, 38, 8),
    KL_CONSTANTE(174, 0x8e4, 0x01000210, 39, 8),
    KL_CONSTANTE(175, 0x8e1, 0x01000210, 40, 8),
    KL_CONSTANTE(176, 0x8e0, 0x01000210, 41, 8),
    KL_CONSTANTE(177, 0x889, 0x03002610, 7, 8),
    KL_CONSTANTE(178, 0x88a, 0x03002610, 2, 8),
    KL_CONSTANTE(179, 0x88b, 0x03002610, 14, 8),
    KL_CONSTANTE(180, 0x891, 0x03002610, 4, 8),
    KL_CONSTANTE(181, 0x88c, 0x03002610, 5, 8),
    KL_CONSTANTE(182, 0x892, 0x03002610, 3, 8),
    KL_CONSTANTE(183, 0x88d, 0x03002610, 6, 8),
    KL_CONSTANTE(184, 0x895, 0x03002610, 1, 8),
    KL_CONSTANTE(185, 0x893, 0x03002610, 9, 8),
    KL_CONSTANTE(186, 0x88f, 0x03002610, 11, 8),
    KL_CONSTANTE(187, 0x894, 0x03002610, 8, 8),
    KL_CONSTANTE(188, 0x88e, 0x03002610, 10, 8),
    KL_CONSTANTE(189, 0x890, 0x03002610, 1, 8),
    KL_CONSTANTE(190, 0x941, 0x03002610, -4, 8),
    KL_CONSTANTE(191, 0x942, 0x03002610, -3, 8),
    KL_CONSTANTE(192, 0x93f, 0x03002610, -2, 8),
    KL_CONSTANTE(193, 0x940, 0x03002610, -1, 8),
    KL_CONSTANTE(194, 0x8bb, 0x01000210, 2, 8),
    KL_CONSTANTE(195, 0x8bc, 0x01000210, 1, 8),
    KL_CONSTANTE(196, 0x947, 0x03002610, 1, 8),
    KL_CONSTANTE(197, 0x948, 0x03002610, 2, 8),
    KL_CONSTANTE(198, 0x946, 0x03002610, 3, 8),
    KL_CONSTANTE(199, 0x95a, 0x03002610, 1, 8),
    KL_CONSTANTE(200, 0x95b, 0x03002610, 2, 8),
    KL_CONSTANTE(201, 0x95c, 0x03002610, 3, 8),
    KL_CONSTANTE(202, 0x92c, 0x01000210, 1, 8),
    KL_CONSTANTE(203, 0x92b, 0x01000210, 2, 8),
    KL_CONSTANTE(204, 0x913, 0x03002610, 2, 8),
    KL_CONSTANTE(205, 0x92a, 0x01000210, 4, 8),
    KL_CONSTANTE(206, 0x8d8, 0x01000210, 8, 8),
    KL_CONSTANTE(207, 0x931, 0x03002610, 131072, 8),
    KL_CONSTANTE(208, 0x910, 0x03002610, 32, 8),
    KL_CONSTANTE(209, 0x91c, 0x03002610, 64, 8),
    KL_CONSTANTE(210, 0x8d9, 0x01000210, 128, 8),
    KL_CONSTANTE(211, 0x888, 0x03002610, 256, 8),
    KL_CONSTANTE(212, 0x939, 0x03002610, 512, 8),
    KL_CONSTANTE(213, 0x8b9, 0x03002610, 1024, 8),
    KL_CONSTANTE(214, 0x945, 0x03002610, 2048, 8),
    KL_CONSTANTE(215, 0x959, 0x03002610, 4096, 8),
    KL_CONSTANTE(216, 0x923, 0x03002610, 8192, 8),
    KL_CONSTANTE(217, 0x8cc, 0x03002610, 16384, 8),
    KL_CONSTANTE(218, 0x950, 0x03002610, 32768, 8),
    KL_CONSTANTE(219, 0x896, 0x01000210, 65536, 8),
    KL_CONSTANTE(220, 0x967, 0x03200618, 12351, 8),
    KL_CONSTANTE(221, 0x8af, 0x03200618, 256, 8),
    KL_CONSTANTE(222, 0x8a8, 0x03200618, 512, 8),
    KL_CONSTANTE(223, 0x94f, 0x03002214, 0, 8),
    KL_CONSTANTE(224, 0x94e, 0x03002214, 1, 8),
    KL_CONSTANTE(225, 0x8ce, 0x03200618, 1, 8),
    KL_CONSTANTE(226, 0x8d0, 0x03200618, 2, 8),
    KL_CONSTANTE(227, 0x8cf, 0x03200618, 4, 8),
    KL_CONSTANTE(228, 0x95d, 0x03200618, 262144, 8),
    KL_CONSTANTE(229, 0x897, 0x03000210, 1, 8),
    KL_CONSTANTE(230, 0x8d3, 0x03200618, 8, 8),
    KL_CONSTANTE(231, 0x8d1, 0x03200618, 16, 8),
    KL_CONSTANTE(232, 0x8d2, 0x03200618, 64, 8),
    KL_CONSTANTE(233, 0x974, 0x03200618, 2, 8),
    KL_CONSTANTE(234, 0x972, 0x03200618, 4, 8),
    KL_CONSTANTE(235, 0x971, 0x03200618, 8, 8),
    KL_CONSTANTE(236, 0x973, 0x03200618, 14, 8),
    KL_CONSTANTE(237, 0x970, 0x03200618, -12, 8),
    KL_CONSTANTE(238, 0x8a6, 0x03200618, 2048, 8),
    KL_CONSTANTE(239, 0x8d7, 0x03002618, 14, 8),
    KL_CONSTANTE(240, 0x8ca, 0x03000210, 15, 8),
    KL_CONSTANTE(241, 0x8c6, 0x03002610, 0, 8),
    KL_CONSTANTE(242, 0x8c8, 0x03002610, 1, 8),
    KL_CONSTANTE(243, 0x91d, 0x03002610, 0, 8),
    KL_CONSTANTE(244, 0x8a9, 0x03200618, 4096, 8),
    KL_CONSTANTE(245, 0x96b, 0x03200618, 13, 8),
    KL_CONSTANTE(246, 0x96a, 0x03200618, 12351, 8),
    KL_CONSTANTE(247, 0x968, 0x03200618, 2, 8),
    KL_CONSTANTE(248, 0x96c, 0x03200618, 1, 8),
    KL_CONSTANTE(249, 0x969, 0x03200618, 3, 8),
    KL_CONSTANTE(250, 0x8c7, 0x03202610, 4, 8),
    KL_CONSTANTE(251, 0x8b1, 0x03200618, 1024, 8),
    KL_CONSTANTE(252, 0xf96, 0x03200011, 0, 0),
    KL_CONSTANTE(253, 0xf97, 0x03200010, 0, 0),
    KL_CONSTANTE(254, 0xf98, 0x03200010, 0, 0),
    KL_CONSTANTE(255, 0xf99, 0x03200011, 0, 0),
    KL_CONSTANTE(256, 0xf9a, 0x03200010, 0, 0),
    KL_CONSTANTE(257, 0xf9b, 0x03200011, 0, 0),
    KL_CONSTANTE(258, 0xfa1, 0x03000210, 1, 8),
    KL_CONSTANTE(259, 0xfa2, 0x03200210, 2, 8),
    KL_CONSTANTE(260, 0xfa3, 0x03200618, 8192, 8),
    KL_CONSTANTE(261, 0x105e, 0x03202610, 524288, 8),
    KL_CONSTANTE(262, 0x1103, 0x03200618, 16384, 8),
    KL_CONSTANTE(263, 0x1104, 0x03200618, 32768, 8),
    KL_CONSTANTE(264, 0x1106, 0x03200618, 65536, 8),
    KL_CONSTANTE(265, 0x1160, 0x03002610, 32, 8),
    KL_CONSTANTE(266, 0x1317, 0x03200210, 64, 8),
    KL_CONSTANTE(267, 0x13ce, 0x03202610, 1, 8),
    KL_CONSTANTE(268, 0x13cf, 0x03202610, 1, 8),
    KL_CONSTANTE(269, 0x13e9, 0x01000210, 12354, 8),
    KL_CONSTANTE(270, 0x13ea, 0x01000210, 12357, 8),
};
#undef KL_CONSTANTE

// The first column says how to read the second. Functions are keyed by their number, constants by
// the name key of their row and not by their number, and the type and its members by 32-bit keys.
// Constant 68 is therefore found under 0x929, the key in its row of CONSTANTES, and a key changed
// there must be changed here as well. There are 285 entries: 67 functions, 203 constants, one type
// and 14 members. The table is constexpr because the packed block below is computed from it at
// compile time.
constexpr STNom NOMS[] = {
    {NOM_FONCTION, 1, "printCreateFont"},
    {NOM_FONCTION, 2, "printSelectFont"},
    {NOM_FONCTION, 3, "printText"},
    {NOM_FONCTION, 4, "printTextLine"},
    {NOM_FONCTION, 5, "printSkipLines"},
    {NOM_FONCTION, 6, "printPageBreak"},
    {NOM_FONCTION, 7, "printPageNumber"},
    {NOM_FONCTION, 8, "printPosX"},
    {NOM_FONCTION, 9, "printPosY"},
    {NOM_FONCTION, 10, "printUsableWidth"},
    {NOM_FONCTION, 11, "printUsableHeight"},
    {NOM_FONCTION, 12, "printMeasureElement"},
    {NOM_FONCTION, 13, "printVerticalLine"},
    {NOM_FONCTION, 14, "printHorizontalLine"},
    {NOM_FONCTION, 15, "printRectangle"},
    {NOM_FONCTION, 16, "printParameters"},
    {NOM_FONCTION, 17, "printConfigurePrinter"},
    {NOM_FONCTION, 18, "printMargins"},
    {NOM_FONCTION, 19, "printMeasureSimpleText"},
    {NOM_FONCTION, 20, "printDestination"},
    {NOM_FONCTION, 21, "printDeviceMode"},
    {NOM_FONCTION, 22, "printLineBetween"},
    {NOM_FONCTION, 23, "printOption"},
    {NOM_FONCTION, 24, "printReset"},
    {NOM_FONCTION, 25, "printDrawLine"},
    {NOM_FONCTION, 26, "printSurfaceFont"},
    {NOM_FONCTION, 27, "printTextHeight"},
    {NOM_FONCTION, 28, "printTextWidth"},
    {NOM_FONCTION, 29, "printImage"},
    {NOM_FONCTION, 30, "printUnitsToMm"},
    {NOM_FONCTION, 31, "printMmToUnits"},
    {NOM_FONCTION, 32, "printImageMode"},
    {NOM_FONCTION, 33, "printFramedRectangle"},
    {NOM_FONCTION, 34, "printBarcode"},
    {NOM_FONCTION, 35, "printDocumentEnded"},
    {NOM_FONCTION, 36, "printMeasureRichText"},
    {NOM_FONCTION, 37, "printTextInZone"},
    {NOM_FONCTION, 38, "printZoneOption"},
    {NOM_FONCTION, 39, "printFailed"},
    {NOM_FONCTION, 40, "printEndDocument"},
    {NOM_FONCTION, 41, "printCursorX"},
    {NOM_FONCTION, 42, "printCursorY"},
    {NOM_FONCTION, 43, "printReadText"},
    {NOM_FONCTION, 44, "printPrinterList"},
    {NOM_FONCTION, 45, "printLink"},
    {NOM_FONCTION, 46, "printReserved46"},
    {NOM_FONCTION, 47, "printReserved47"},
    {NOM_FONCTION, 48, "printReserved48"},
    {NOM_FONCTION, 49, "printPdfOptions"},
    {NOM_FONCTION, 50, "printJustifyText"},
    {NOM_FONCTION, 51, "printDestinationEx"},
    {NOM_FONCTION, 52, "printHtmlRectangle"},
    {NOM_FONCTION, 53, "printMessages"},
    {NOM_FONCTION, 54, "printMaskOptions"},
    {NOM_FONCTION, 55, "printReserved55"},
    {NOM_FONCTION, 56, "printExportFolder"},
    {NOM_FONCTION, 57, "printTextOptions"},
    {NOM_FONCTION, 58, "printReadArguments"},
    {NOM_FONCTION, 59, "printOptionB"},
    {NOM_FONCTION, 60, "printDuplicateCopy"},
    {NOM_FONCTION, 61, "printNoEntry61"},
    {NOM_FONCTION, 62, "printOpenOutput"},
    {NOM_FONCTION, 63, "printClickableZone"},
    {NOM_FONCTION, 64, "printReturnsZero"},
    {NOM_FONCTION, 65, "printGraphicObject"},
    {NOM_FONCTION, 66, "printOutputFileName"},
    {NOM_FONCTION, 67, "printHostDrawing"},
    {NOM_CONSTANTE, 0x929, "printConstant68"},
    {NOM_CONSTANTE, 0x8cb, "printConstant69"},
    {NOM_CONSTANTE, 0x949, "printConstant70"},
    {NOM_CONSTANTE, 0x954, "printConstant71"},
    {NOM_CONSTANTE, 0x8bd, "printConstant72"},
    {NOM_CONSTANTE, 0x932, "printConstant73"},
    {NOM_CONSTANTE, 0x911, "printConstant74"},
    {NOM_CONSTANTE, 0x962, "printConstant75"},
    {NOM_CONSTANTE, 0x8be, "printConstant76"},
    {NOM_CONSTANTE, 0x8bf, "printConstant77"},
    {NOM_CONSTANTE, 0x8c4, "printConstant78"},
    {NOM_CONSTANTE, 0x8c5, "printConstant79"},
    {NOM_CONSTANTE, 0x912, "printConstant80"},
    {NOM_CONSTANTE, 0x930, "printConstant81"},
    {NOM_CONSTANTE, 0x883, "printConstant82"},
    {NOM_CONSTANTE, 0x884, "printConstant83"},
    {NOM_CONSTANTE, 0x887, "printConstant84"},
    {NOM_CONSTANTE, 0x886, "printConstant85"},
    {NOM_CONSTANTE, 0x885, "printConstant86"},
    {NOM_CONSTANTE, 0x943, "printConstant87"},
    {NOM_CONSTANTE, 0x956, "printConstant88"},
    {NOM_CONSTANTE, 0x90a, "printConstant89"},
    {NOM_CONSTANTE, 0x90b, "printConstant90"},
    {NOM_CONSTANTE, 0x927, "printConstant91"},
    {NOM_CONSTANTE, 0x926, "printConstant92"},
    {NOM_CONSTANTE, 0x928, "printConstant93"},
    {NOM_CONSTANTE, 0x965, "printConstant94"},
    {NOM_CONSTANTE, 0x8d5, "printConstant95"},
    {NOM_CONSTANTE, 0x8a0, "printConstant96"},
    {NOM_CONSTANTE, 0x8a3, "printConstant97"},
    {NOM_CONSTANTE, 0x8a2, "printConstant98"},
    {NOM_CONSTANTE, 0x8a4, "printConstant99"},
    {NOM_CONSTANTE, 0x8a1, "printConstant100"},
    {NOM_CONSTANTE, 0x8a5, "printConstant101"},
    {NOM_CONSTANTE, 0x90e, "printConstant102"},
    {NOM_CONSTANTE, 0x8d4, "printConstant103"},
    {NOM_CONSTANTE, 0x92e, "printConstant104"},
    {NOM_CONSTANTE, 0x934, "printConstant105"},
    {NOM_CONSTANTE, 0x936, "printConstant106"},
    {NOM_CONSTANTE, 0x937, "printConstant107"},
    {NOM_CONSTANTE, 0x938, "printConstant108"},
    {NOM_CONSTANTE, 0x935, "printConstant109"},
    {NOM_CONSTANTE, 0x8ae, "printConstant110"},
    {NOM_CONSTANTE, 0x8a7, "printConstant111"},
    {NOM_CONSTANTE, 0x8b3, "printConstant112"},
    {NOM_CONSTANTE, 0x8ad, "printConstant113"},
    {NOM_CONSTANTE, 0x8b0, "printConstant114"},
    {NOM_CONSTANTE, 0x8b4, "printConstant115"},
    {NOM_CONSTANTE, 0x8aa, "printConstant116"},
    {NOM_CONSTANTE, 0x8ab, "printConstant117"},
    {NOM_CONSTANTE, 0x8b2, "printConstant118"},
    {NOM_CONSTANTE, 0x93a, "printConstant119"},
    {NOM_CONSTANTE, 0x93b, "printConstant120"},
    {NOM_CONSTANTE, 0x93c, "printConstant121"},
    {NOM_CONSTANTE, 0x93d, "printConstant122"},
    {NOM_CONSTANTE, 0x93e, "printConstant123"},
    {NOM_CONSTANTE, 0x92d, "printConstant124"},
    {NOM_CONSTANTE, 0x963, "printConstant125"},
    {NOM_CONSTANTE, 0x8ac, "printConstant126"},
    {NOM_CONSTANTE, 0x951, "printConstant127"},
    {NOM_CONSTANTE, 0x952, "printConstant128"},
    {NOM_CONSTANTE, 0x92f, "printConstant129"},
    {NOM_CONSTANTE, 0x8d6, "printConstant130"},
    {NOM_CONSTANTE, 0x90c, "printConstant131"},
    {NOM_CONSTANTE, 0x90d, "printConstant132"},
    {NOM_CONSTANTE, 0x966, "printConstant133"},
    {NOM_CONSTANTE, 0x944, "printConstant134"},
    {NOM_CONSTANTE, 0x964, "printConstant135"},
    {NOM_CONSTANTE, 0x8f9, "printConstant136"},
    {NOM_CONSTANTE, 0x8fa, "printConstant137"},
    {NOM_CONSTANTE, 0x8ff, "printConstant138"},
    {NOM_CONSTANTE, 0x8f8, "printConstant139"},
    {NOM_CONSTANTE, 0x8fb, "printConstant140"},
    {NOM_CONSTANTE, 0x8fe, "printConstant141"},
    {NOM_CONSTANTE, 0x8f6, "printConstant142"},
    {NOM_CONSTANTE, 0x8dc, "printConstant143"},
    {NOM_CONSTANTE, 0x8dd, "printConstant144"},
    {NOM_CONSTANTE, 0x8de, "printConstant145"},
    {NOM_CONSTANTE, 0x8df, "printConstant146"},
    {NOM_CONSTANTE, 0x8e2, "printConstant147"},
    {NOM_CONSTANTE, 0x8e3, "printConstant148"},
    {NOM_CONSTANTE, 0x8f7, "printConstant149"},
    {NOM_CONSTANTE, 0x8fd, "printConstant150"},
    {NOM_CONSTANTE, 0x8da, "printConstant151"},
    {NOM_CONSTANTE, 0x8db, "printConstant152"},
    {NOM_CONSTANTE, 0x8fc, "printConstant153"},
    {NOM_CONSTANTE, 0x8e9, "printConstant154"},
    {NOM_CONSTANTE, 0x8e5, "printConstant155"},
    {NOM_CONSTANTE, 0x8e6, "printConstant156"},
    {NOM_CONSTANTE, 0x8e7, "printConstant157"},
    {NOM_CONSTANTE, 0x8e8, "printConstant158"},
    {NOM_CONSTANTE, 0x900, "printConstant159"},
    {NOM_CONSTANTE, 0x901, "printConstant160"},
    {NOM_CONSTANTE, 0x902, "printConstant161"},
    {NOM_CONSTANTE, 0x8f2, "printConstant162"},
    {NOM_CONSTANTE, 0x8ed, "printConstant163"},
    {NOM_CONSTANTE, 0x8ee, "printConstant164"},
    {NOM_CONSTANTE, 0x8ef, "printConstant165"},
    {NOM_CONSTANTE, 0x8f0, "printConstant166"},
    {NOM_CONSTANTE, 0x8f1, "printConstant167"},
    {NOM_CONSTANTE, 0x8ea, "printConstant168"},
    {NOM_CONSTANTE, 0x8eb, "printConstant169"},
    {NOM_CONSTANTE, 0x8ec, "printConstant170"},
    {NOM_CONSTANTE, 0x8f3, "printConstant171"},
    {NOM_CONSTANTE, 0x8f4, "printConstant172"},
    {NOM_CONSTANTE, 0x8f5, "printConstant173"},
    {NOM_CONSTANTE, 0x8e4, "printConstant174"},
    {NOM_CONSTANTE, 0x8e1, "printConstant175"},
    {NOM_CONSTANTE, 0x8e0, "printConstant176"},
    {NOM_CONSTANTE, 0x889, "printConstant177"},
    {NOM_CONSTANTE, 0x88a, "printConstant178"},
    {NOM_CONSTANTE, 0x88b, "printConstant179"},
    {NOM_CONSTANTE, 0x891, "printConstant180"},
    {NOM_CONSTANTE, 0x88c, "printConstant181"},
    {NOM_CONSTANTE, 0x892, "printConstant182"},
    {NOM_CONSTANTE, 0x88d, "printConstant183"},
    {NOM_CONSTANTE, 0x895, "printConstant184"},
    {NOM_CONSTANTE, 0x893, "printConstant185"},
    {NOM_CONSTANTE, 0x88f, "printConstant186"},
    {NOM_CONSTANTE, 0x894, "printConstant187"},
    {NOM_CONSTANTE, 0x88e, "printConstant188"},
    {NOM_CONSTANTE, 0x890, "printConstant189"},
    {NOM_CONSTANTE, 0x941, "printConstant190"},
    {NOM_CONSTANTE, 0x942, "printConstant191"},
    {NOM_CONSTANTE, 0x93f, "printConstant192"},
    {NOM_CONSTANTE, 0x940, "printConstant193"},
    {NOM_CONSTANTE, 0x8bb, "printConstant194"},
    {NOM_CONSTANTE, 0x8bc, "printConstant195"},
    {NOM_CONSTANTE, 0x947, "printConstant196"},
    {NOM_CONSTANTE, 0x948, "printConstant197"},
    {NOM_CONSTANTE, 0x946, "printConstant198"},
    {NOM_CONSTANTE, 0x95a, "printConstant199"},
    {NOM_CONSTANTE, 0x95b, "printConstant200"},
    {NOM_CONSTANTE, 0x95c, "printConstant201"},
    {NOM_CONSTANTE, 0x92c, "printConstant202"},
    {NOM_CONSTANTE, 0x92b, "printConstant203"},
    {NOM_CONSTANTE, 0x913, "printConstant204"},
    {NOM_CONSTANTE, 0x92a, "printConstant205"},
    {NOM_CONSTANTE, 0x8d8, "printConstant206"},
    {NOM_CONSTANTE, 0x931, "printConstant207"},
    {NOM_CONSTANTE, 0x910, "printConstant208"},
    {NOM_CONSTANTE, 0x91c, "printConstant209"},
    {NOM_CONSTANTE, 0x8d9, "printConstant210"},
    {NOM_CONSTANTE, 0x888, "printConstant211"},
    {NOM_CONSTANTE, 0x939, "printConstant212"},
    {NOM_CONSTANTE, 0x8b9, "printConstant213"},
    {NOM_CONSTANTE, 0x945, "printConstant214"},
    {NOM_CONSTANTE, 0x959, "printConstant215"},
    {NOM_CONSTANTE, 0x923, "printConstant216"},
    {NOM_CONSTANTE, 0x8cc, "printConstant217"},
    {NOM_CONSTANTE, 0x950, "printConstant218"},
    {NOM_CONSTANTE, 0x896, "printConstant219"},
    {NOM_CONSTANTE, 0x967, "printConstant220"},
    {NOM_CONSTANTE, 0x8af, "printConstant221"},
    {NOM_CONSTANTE, 0x8a8, "printConstant222"},
    {NOM_CONSTANTE, 0x94f, "printConstant223"},
    {NOM_CONSTANTE, 0x94e, "printConstant224"},
    {NOM_CONSTANTE, 0x8ce, "printConstant225"},
    {NOM_CONSTANTE, 0x8d0, "printConstant226"},
    {NOM_CONSTANTE, 0x8cf, "printConstant227"},
    {NOM_CONSTANTE, 0x95d, "printConstant228"},
    {NOM_CONSTANTE, 0x897, "printConstant229"},
    {NOM_CONSTANTE, 0x8d3, "printConstant230"},
    {NOM_CONSTANTE, 0x8d1, "printConstant231"},
    {NOM_CONSTANTE, 0x8d2, "printConstant232"},
    {NOM_CONSTANTE, 0x974, "printConstant233"},
    {NOM_CONSTANTE, 0x972, "printConstant234"},
    {NOM_CONSTANTE, 0x971, "printConstant235"},
    {NOM_CONSTANTE, 0x973, "printConstant236"},
    {NOM_CONSTANTE, 0x970, "printConstant237"},
    {NOM_CONSTANTE, 0x8a6, "printConstant238"},
    {NOM_CONSTANTE, 0x8d7, "printConstant239"},
    {NOM_CONSTANTE, 0x8ca, "printConstant240"},
    {NOM_CONSTANTE, 0x8c6, "printConstant241"},
    {NOM_CONSTANTE, 0x8c8, "printConstant242"},
    {NOM_CONSTANTE, 0x91d, "printConstant243"},
    {NOM_CONSTANTE, 0x8a9, "printConstant244"},
    {NOM_CONSTANTE, 0x96b, "printConstant245"},
    {NOM_CONSTANTE, 0x96a, "printConstant246"},
    {NOM_CONSTANTE, 0x968, "printConstant247"},
    {NOM_CONSTANTE, 0x96c, "printConstant248"},
    {NOM_CONSTANTE, 0x969, "printConstant249"},
    {NOM_CONSTANTE, 0x8c7, "printConstant250"},
    {NOM_CONSTANTE, 0x8b1, "printConstant251"},
    {NOM_CONSTANTE, 0xf96, "printConstant252"},
    {NOM_CONSTANTE, 0xf97, "printConstant253"},
    {NOM_CONSTANTE, 0xf98, "printConstant254"},
    {NOM_CONSTANTE, 0xf99, "printConstant255"},
    {NOM_CONSTANTE, 0xf9a, "printConstant256"},
    {NOM_CONSTANTE, 0xf9b, "printConstant257"},
    {NOM_CONSTANTE, 0xfa1, "printConstant258"},
    {NOM_CONSTANTE, 0xfa2, "printConstant259"},
    {NOM_CONSTANTE, 0xfa3, "printConstant260"},
    {NOM_CONSTANTE, 0x105e, "printConstant261"},
    {NOM_CONSTANTE, 0x1103, "printConstant262"},
    {NOM_CONSTANTE, 0x1104, "printConstant263"},
    {NOM_CONSTANTE, 0x1106, "printConstant264"},
    {NOM_CONSTANTE, 0x1160, "printConstant265"},
    {NOM_CONSTANTE, 0x1317, "printConstant266"},
    {NOM_CONSTANTE, 0x13ce, "printConstant267"},
    {NOM_CONSTANTE, 0x13cf, "printConstant268"},
    {NOM_CONSTANTE, 0x13e9, "printConstant269"},
    {NOM_CONSTANTE, 0x13ea, "printConstant270"},
    {NOM_TYPE, 0xeb202690, "pdfSignature"},
    {NOM_MEMBRE, 0x4892e623, "certificate"},
    {NOM_MEMBRE, 0x7c8a0bc2, "value2"},
    {NOM_MEMBRE, 0x8d23b15e, "text"},
    {NOM_MEMBRE, 0x936c2ab6, "value3"},
    {NOM_MEMBRE, 0x674ad6e6, "value4"},
    {NOM_MEMBRE, 0x0d535408, "image"},
    {NOM_MEMBRE, 0x0ce03aa4, "frame"},
    {NOM_MEMBRE, 0x0002b5fd, "coordinate1"},
    {NOM_MEMBRE, 0x0002b5fe, "coordinate2"},
    {NOM_MEMBRE, 0x7b9cf097, "coordinate3"},
    {NOM_MEMBRE, 0x47f16803, "coordinate4"},
    {NOM_MEMBRE, 0x8453470a, "value5"},
    {NOM_MEMBRE, 0x6e792ceb, "value6"},
    {NOM_MEMBRE, 0x345a63fa, "value7"},
};
// The packing takes two passes over the table, both at compile time. NOMS_nTaille gives the size,
// which has to be a constant since it is a template argument, and NOMS_Compacte then produces a
// block of that size. Adding or renaming an entry resizes the block without any number to update.
// The block is a namespace-scope object, so it lives as long as the program and the pointer the
// descriptor takes from data() stays valid.
constexpr auto NOMS_COMPACTES = NOMS_Compacte<NOMS_nTaille(NOMS)>(NOMS);

// host types the codes refer to by position (bits 16-23 of a code, from 1)
constexpr const char* TYPES_EXTERNES[] = {"+:009:0:PRN:Filigrane", "+:009:1:PRN:pdfSignature",
                                          "+:009:1:PRN:pdfSignature", "+:008:2:STD:Certificat", "+:000:0:VM:Cadre"};
// The initializer gives three strings, so DESCRIPTEUR_NB_TEXTES must be at least 3 for this to
// compile, and slots beyond the third would be null pointers. A u literal is made of char16_t, so
// WCHAR has to be that type here and not wchar_t. The descriptor uses this one array for two of
// its fields.
constexpr const WCHAR* TEXTES_VIDES[DESCRIPTEUR_NB_TEXTES] = {u"", u"", u""};
// Holds the address of a type descriptor defined elsewhere, not a copy, so that object must exist
// as long as this table. The descriptor takes the number of entries from the array itself.
constexpr const STTypeDesc* TYPES[] = {&g_stTypeSignaturePDF};

}  // namespace

// The fields are filled by position, so their order must follow the structure's declaration. The
// table pointers come first and the counts later in the same sequence: functions, constants, four
// unused slots as nullptr then 0, external types, types, and the names block. Here the counts are
// 67, 203, 5 and 1, taken with std::size so that they follow the tables. A const object at
// namespace scope has internal linkage unless an earlier declaration makes it extern, so other
// files can reach this one only through such a declaration in an included header.
const STDescripteurComposante g_stDescripteurPrn = {
    sizeof(STDescripteurComposante),
    &g_stDescripteurEtat,
    TEXTES_VIDES,
    TEXTES_VIDES,
    FONCTIONS,
    CONSTANTES,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    TYPES_EXTERNES,
    TYPES,
    NOMS_COMPACTES.data(),
    0,
    COMPO_pclCreeCompoPrn,
    9,
    2,
    298,
    1,
    std::size(FONCTIONS),
    std::size(CONSTANTES),
    0,
    0,
    0,
    0,
    std::size(TYPES_EXTERNES),
    std::size(TYPES),
    NOMS_COMPACTES.size(),
    0,
};
