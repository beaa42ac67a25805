// Every syntax of module 9 called as the host calls it: typed arguments laid out by the syntax's
// codes, its entry stub, a recording body in its table entry. Each stub must hand its body
// exactly the arguments given, in the representation of their codes, and hand the body's result
// back through the call context with the syntax's result code.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/descriptors/DESC.h"
#include "host/stubs/CorpsModule9.h"
#include "host/stubs/StubsModule9.h"
#include "platform/vm/lib/call/CHoteAppels.h"
#include "tests/support/HostFixture.h"

namespace {

using klvm::CValeurVM;
using klvm::STObjetVM;

// --- recording bodies ---------------------------------------------------------------------------
struct STAppelCorps {
  std::string sEntree;
  std::vector<CValeurVM> tabArguments;
  int nCompteurChaine = 0;  // holders of the last host-string argument while the body ran
};
// Bodies append here in the order they run. The fixture clears it before each test, and a test
// that checks several calls one by one clears it in between, so index 0 is the first body run
// since the last clear.
std::vector<STAppelCorps> g_tabJournal;

CValeurVM Releve(int32_t n) { return n; }
CValeurVM Releve(double d) { return d; }
// A null pointer is recorded as the empty CValeurVM, which differs from an empty text. The
// null-string test depends on that difference to tell whether a body saw null.
CValeurVM Releve(const WCHAR* psz) { return psz ? CValeurVM(std::u16string(psz)) : CValeurVM(); }
CValeurVM Releve(const char* psz) { return psz ? CValeurVM(std::string(psz)) : CValeurVM(); }
// Taken by reference so that recording adds no holder to the count read by nCompteurDe. The length
// comes from nGetOctets, so bytes after an embedded zero are kept.
CValeurVM Releve(const CXYString<char>& cl) {
  if (cl.pGetBuffer() == nullptr) return {};
  return std::string(cl.pGetBuffer(), cl.nGetOctets());
}
// Catches the pointers that are not text; for text the non-template overloads win. Only the
// address is kept and the type name is left empty, so Recu has to drop the name as well before the
// two are compared.
template <typename T>
CValeurVM Releve(T* p) {
  return STObjetVM{const_cast<void*>(static_cast<const void*>(p)), {}};
}

int nCompteurDe(const CXYString<char>& cl) {
  return cl.pGetBuffer() ? VM_pEnteteChaine(cl.pGetBuffer())->nCompteur.load() : 0;
}
// Zero tells the fold in Corps that this argument is not a host string, so the count already found
// is kept.
template <typename T>
int nCompteurDe(const T&) {
  return 0;
}

constexpr int32_t ENTIER_RENVOYE = 4242;
constexpr double REEL_RENVOYE = 2.5;
// The last character is outside ASCII, so a result narrowed on its way back would no longer
// compare equal.
const std::u16string TEXTE_RENVOYE = u"renvoy\u00e9";

// Gives each result type its own recognisable value. ResultatAttendu must be kept in step: it
// states the same values by result code.
template <typename R>
R Marque() {
  if constexpr (std::is_same_v<R, INT>) return ENTIER_RENVOYE;
  else if constexpr (std::is_same_v<R, double>) return REEL_RENVOYE;
  else if constexpr (std::is_same_v<R, CXYString<WCHAR>>) return CXYString<WCHAR>(TEXTE_RENVOYE.c_str());
  else if constexpr (std::is_same_v<R, CAny>) {
    CAny clValeur;
    clValeur.SetEntier(ENTIER_RENVOYE);
    return clValeur;
  }
}

// Left undefined on purpose: a table entry whose type does not start with IKLLibrary* matches no
// specialisation and stops the build.
template <auto pmCorps, typename PFN>
struct CEnregistreur;
// The member pointer is part of the template arguments, so two entries with the same signature
// still get separate classes, each with its own name and its own Corps.
template <auto pmCorps, typename R, typename... A>
struct CEnregistreur<pmCorps, R (*)(IKLLibrary*, A...)> {
  // Must be set before Corps runs, because Corps builds a std::string from it; InstalleCorps sets
  // it just before it installs the function.
  static inline const char* s_pszEntree = nullptr;
  static R Corps(IKLLibrary*, A... a) {
    // The fold that follows reads the counts while the by-value parameters are still alive, which
    // is what makes the body's own copy visible. Arguments that yield 0 leave the field alone, so
    // the last non-zero count stays.
    STAppelCorps stAppel{s_pszEntree, {Releve(a)...}, 0};
    ((stAppel.nCompteurChaine = nCompteurDe(a) ? nCompteurDe(a) : stAppel.nCompteurChaine), ...);
    g_tabJournal.push_back(std::move(stAppel));
    if constexpr (!std::is_void_v<R>) return Marque<R>();
  }
};

uint32_t g_nArgumentsIgnores = 0;
void* const* g_ppBlocIgnore = nullptr;
// Receives the raw argument block instead of typed parameters, so it keeps the count and the block
// address for the test and logs no values. Its 1 is the result the test expects from syntaxes
// routed here.
BOOL IgnoreSyntaxe(IKLLibrary*, uint32_t nArguments, void* const* ppArguments) {
  g_tabJournal.push_back({"vIgnoreSyntaxe", {}, 0});
  g_nArgumentsIgnores = nArguments;
  g_ppBlocIgnore = ppArguments;
  return 1;
}

// The address moves by 8 bytes so that a stub passing the value unconverted is caught. Entries of
// g_aObjets are 16 bytes long, so the result still lies within the same entry.
ISignaturePDF* SignatureDeValeur(IObjetComposante* pclValeur) {
  return reinterpret_cast<ISignaturePDF*>(reinterpret_cast<char*>(pclValeur) + 8);  // another part of the value
}

void InstalleCorps() {
// Works on one table entry: the member name serves as template argument, as logged text and as the
// slot to fill, so the three cannot drift apart.
#define KL_INSTALLE(nom)                                                                        \
  CEnregistreur<&STCorpsModule9::nom, decltype(STCorpsModule9::nom)>::s_pszEntree = #nom;       \
  g_stCorpsModule9.nom = &CEnregistreur<&STCorpsModule9::nom, decltype(STCorpsModule9::nom)>::Corps;
// The table header is expanded again further down with another KL_SYNTAXE and no #undef in
// between, so the header itself has to undefine the macro.
#define KL_SYNTAXE(nFonction, entree, ...) KL_INSTALLE(entree)
#include "host/stubs/TableModule9.h"
#undef KL_INSTALLE
  g_stCorpsModule9.vIgnoreSyntaxe = &IgnoreSyntaxe;
  g_pfnSignatureDeValeur = &SignatureDeValeur;
}

// Puts the table back to its default state so that bodies installed by one test do not reach the
// next. The test without bodies relies on this.
void RetireCorps() {
  g_stCorpsModule9 = {};
  g_pfnSignatureDeValeur = nullptr;
}

// The body entry each plain stub calls.
const std::map<PFN_STUB, std::string>& EntreesDesStubs() {
  // Maps a stub's address to the entry it should reach. A stub listed for several syntaxes appears
  // once, under the same name. A stub that is absent belongs either to function 64 or to the
  // ignored syntaxes, and the main test branches on that.
  static const std::map<PFN_STUB, std::string> tab = {
#define KL_SYNTAXE(nFonction, entree, ...) {&VMAPPEL_##entree, #entree},
#include "host/stubs/TableModule9.h"
  };
  return tab;
}

// --- typed arguments ----------------------------------------------------------------------------
alignas(16) char g_aObjets[32][16];

// Builds a value from the parameter's position, so that swapped arguments are noticed: at position
// 3 an integer is 1003, a real 3.25 and an eight-bit text "huit-3".
CValeurVM Argument(uint32_t nCode, size_t i, const char* const* ppszTypes) {
  const std::string sNumero = std::to_string(i);
  switch (CODETYPE_nBase(nCode)) {
    case CODETYPE_BOOLEEN: return i % 2 == 0;
    case CODETYPE_ENTIER: return int32_t(1000 + i);
    case CODETYPE_REEL: return 0.25 + double(i);
    case CODETYPE_TEXTE_A: return "huit-" + sNumero;
    case CODETYPE_CHAINE_A:
    // The explicit length 8 keeps the zero after "oct". Code that treated these bytes as a C
    // string would stop at three characters and fail the comparison.
    case CODETYPE_BUFFER: return std::string("oct\0ets-", 8) + sNumero;
    case CODETYPE_CHAINE_W:
    case CODETYPE_CHAINE_130: return u"chaine-" + std::u16string(sNumero.begin(), sNumero.end());
    case CODETYPE_TEXTE_W:
    case CODETYPE_TEXTE_127:
    case CODETYPE_TEXTE_131: return u"texte-" + std::u16string(sNumero.begin(), sNumero.end());
    default: {
      // External types are numbered from 1, with 0 for none, so type 3 is named by ppszTypes[2].
      // The object itself is just an address in g_aObjets, which has room for 32 positions.
      const uint32_t nType = CODETYPE_nTypeExterne(nCode);
      return STObjetVM{g_aObjets[i], nType ? ppszTypes[nType - 1] : ""};
    }
  }
}

// What the body must receive for an argument given to a parameter of that code.
CValeurVM Recu(uint32_t nCode, const CValeurVM& x) {
  // A boolean reaches the body as an integer: true is recorded as 1 and false as 0.
  if (const bool* pb = std::get_if<bool>(&x)) return int32_t(*pb);
  if (const STObjetVM* po = std::get_if<STObjetVM>(&x)) {
    void* p = po->pObjet;
    // Only this code goes through the conversion, so the expected address is 8 bytes beyond the
    // one given. Other objects must arrive with their address unchanged.
    if (nCode == CODETYPE_SIGNATURE_PDF_9) p = SignatureDeValeur(static_cast<IObjetComposante*>(p));
    return STObjetVM{p, {}};
  }
  return x;
}

CValeurVM ResultatAttendu(uint32_t nCode) {
  switch (CODETYPE_nBase(nCode)) {
    // A boolean result is expected as the full 4242, not reduced to 1: the call context hands back
    // the integer the body returned.
    case CODETYPE_BOOLEEN:
    case CODETYPE_ENTIER: return ENTIER_RENVOYE;
    case CODETYPE_REEL: return REEL_RENVOYE;
    case CODETYPE_CHAINE_W: return TEXTE_RENVOYE;
    // The body returned a CAny holding the integer, and the host is expected to read the integer
    // out of it.
    case CODETYPE_VALEUR: return ENTIER_RENVOYE;
    default: return {};
  }
}

class StubsModule9 : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    g_tabJournal.clear();
    // Read after the services are installed, so whatever they allocate is not mistaken for a leak.
    // The journal holds standard strings, not host strings, and does not disturb the count.
    nBuffersAvant = kltest::MemoireHote().nGetBuffersVivants();
  }
  void TearDown() override {
    RetireCorps();
    EXPECT_EQ(kltest::MemoireHote().nGetBuffersVivants(), nBuffersAvant) << "a host string was not released";
  }
  // One host serves all the tests of the fixture. It is built on first use, which comes after
  // SetUp has installed the host services it needs.
  klvm::CHoteAppels& Hote() {
    static klvm::CHoteAppels clHote(&DESC_nInfoComposante, kltest::MemoireHote());
    return clHote;
  }
  const klvm::CDescripteurHote& Module9() { return *Hote().pGetModule(9); }
  std::vector<CValeurVM> Arguments(const klvm::STSyntaxeHote& s) {
    std::vector<CValeurVM> tab;
    for (size_t i = 0; i < s.tabParametres.size(); ++i)
      tab.push_back(Argument(s.tabParametres[i], i, Module9().stGet().ppszTypesExternes));
    return tab;
  }
  int64_t nBuffersAvant = 0;
};

// Walks the whole descriptor of module 9 and expects one of four outcomes: no stub and a refusal,
// a plain stub with its own entry, function 64 with no body, or a stub routed to vIgnoreSyntaxe.
TEST_F(StubsModule9, EverySyntaxUnpacksExactlyItsParameters) {
  ASSERT_TRUE(Hote().bValide()) << Hote().sGetErreur();
  InstalleCorps();
  size_t nAppels = 0;
  for (const STFonctionDesc& f : Module9().tabFonctions()) {
    for (uint32_t s = 0; s < FONCTION_nNbSyntaxes(f.dwIdentite); ++s) {
      SCOPED_TRACE("syntax " + std::to_string(f.nId) + "." + std::to_string(s));
      const auto stSyntaxe = Module9().GetSyntaxe(f.nId, s);
      ASSERT_TRUE(stSyntaxe);
      const std::vector<CValeurVM> tabArguments = Arguments(*stSyntaxe);
      // Cleared for each syntax so that a journal size of 1 means this call ran exactly one body.
      g_tabJournal.clear();
      const klvm::STResultatAppel r = Hote().Appelle(9, f.nId, s, tabArguments);
      // A syntax may be described and yet have no stub. The host must then refuse the call, and it
      // is left out of the total.
      if (stSyntaxe->pstSyntaxe->pfnStub == nullptr) {
        EXPECT_FALSE(r.bAppele);
        continue;
      }
      ASSERT_TRUE(r.bAppele) << r.sRefus;
      ++nAppels;
      EXPECT_EQ(r.nStatut, 0u);
      EXPECT_FALSE(r.bNonDisponible());

      const auto it = EntreesDesStubs().find(stSyntaxe->pstSyntaxe->pfnStub);
      if (it != EntreesDesStubs().end()) {
        ASSERT_EQ(g_tabJournal.size(), 1u);
        EXPECT_EQ(g_tabJournal[0].sEntree, it->second);
        ASSERT_EQ(g_tabJournal[0].tabArguments.size(), tabArguments.size());
        for (size_t i = 0; i < tabArguments.size(); ++i)
          EXPECT_EQ(g_tabJournal[0].tabArguments[i], Recu(stSyntaxe->tabParametres[i], tabArguments[i]))
              << "argument " << i;
      } else if (f.nId == 64) {
        EXPECT_TRUE(g_tabJournal.empty()) << "the shared zero body needs no entry";
      } else {
        ASSERT_EQ(g_tabJournal.size(), 1u);
        EXPECT_EQ(g_tabJournal[0].sEntree, "vIgnoreSyntaxe");
        EXPECT_EQ(g_nArgumentsIgnores, tabArguments.size());
        ASSERT_NE(g_ppBlocIgnore, nullptr);
      }

      // Follows the same split as the checks above: 0 for function 64, 1 from IgnoreSyntaxe,
      // otherwise the marked value for the result code.
      const CValeurVM xAttendu = f.nId == 64 ? CValeurVM(int32_t(0))
                                 : it == EntreesDesStubs().end() ? CValeurVM(int32_t(1))
                                                                 : ResultatAttendu(stSyntaxe->nResultat);
      if (stSyntaxe->nResultat == 0) {
        EXPECT_TRUE(r.tabResultats.empty());
      } else {
        ASSERT_EQ(r.tabResultats.size(), 1u);
        EXPECT_EQ(r.tabResultats[0].nCode, stSyntaxe->nResultat);
        EXPECT_EQ(r.tabResultats[0].xValeur, xAttendu);
      }
    }
  }
  // Fixes the total at 227 calls. Without it, an empty or shortened function table would let the
  // loops pass with little or nothing checked.
  EXPECT_EQ(nAppels, 231u - 4u);
}

TEST_F(StubsModule9, WithoutBodiesEverySyntaxReportsItselfUnavailable) {
  for (const STFonctionDesc& f : Module9().tabFonctions()) {
    for (uint32_t s = 0; s < FONCTION_nNbSyntaxes(f.dwIdentite); ++s) {
      const auto stSyntaxe = Module9().GetSyntaxe(f.nId, s);
      // Syntaxes with no stub are refused before any status exists, and function 64 answers
      // without a body; it is checked separately after the loop.
      if (stSyntaxe->pstSyntaxe->pfnStub == nullptr || f.nId == 64) continue;
      SCOPED_TRACE("syntax " + std::to_string(f.nId) + "." + std::to_string(s));
      const klvm::STResultatAppel r = Hote().Appelle(9, f.nId, s, Arguments(*stSyntaxe));
      EXPECT_TRUE(r.bNonDisponible()) << r.sRefus << " status " << r.nStatut;
      // A stub that finds no body must not leave a result behind, whatever its syntax's result
      // code.
      EXPECT_TRUE(r.tabResultats.empty());
    }
  }
  const klvm::STResultatAppel r = Hote().Appelle(9, 64, 0, {std::u16string(u"ignored")});
  ASSERT_EQ(r.tabResultats.size(), 1u);
  EXPECT_EQ(r.tabResultats[0].nCode, 1u);
  EXPECT_EQ(r.tabResultats[0].xValeur, CValeurVM(int32_t(0)));
}

TEST_F(StubsModule9, NullHostStringsReachTheBodyAsTheEmptyText) {
  InstalleCorps();
  // 20.2: (0x8008, 0x8082): the host string may be null, the body never sees null
  klvm::STResultatAppel r = Hote().Appelle(9, 20, 2, {int32_t(3), CValeurVM()});
  ASSERT_TRUE(r.bAppele) << r.sRefus;
  ASSERT_EQ(g_tabJournal.size(), 1u);
  // The expected value is an empty text, not the empty CValeurVM that Releve records for a null
  // pointer, so a null reaching the body would fail here.
  EXPECT_EQ(g_tabJournal[0].tabArguments[1], CValeurVM(std::u16string()));
  // a plain text (3.0: 0x8083) stays null: it is the word at the entry, unchanged
  g_tabJournal.clear();
  r = Hote().Appelle(9, 3, 0, {CValeurVM()});
  ASSERT_EQ(g_tabJournal.size(), 1u);
  EXPECT_EQ(g_tabJournal[0].tabArguments[0], CValeurVM());
  // a null buffer (16.5: 0x1c) and a null host string (50.0: 0x8013) stay empty host strings
  g_tabJournal.clear();
  Hote().Appelle(9, 16, 5, {int32_t(1), CValeurVM()});
  Hote().Appelle(9, 50, 0, {CValeurVM()});
  ASSERT_EQ(g_tabJournal.size(), 2u);
  EXPECT_EQ(g_tabJournal[0].tabArguments[1], CValeurVM());
  EXPECT_EQ(g_tabJournal[1].tabArguments[0], CValeurVM());
}

TEST_F(StubsModule9, ByValueHostStringsAreCountedCopies) {
  InstalleCorps();
  // the host holds one reference and the body's copy another while the body runs
  Hote().Appelle(9, 16, 5, {int32_t(1), std::string("\x01\x00\x02", 3)});
  Hote().Appelle(9, 50, 0, {std::string("justifie")});
  ASSERT_EQ(g_tabJournal.size(), 2u);
  EXPECT_EQ(g_tabJournal[0].tabArguments[1], CValeurVM(std::string("\x01\x00\x02", 3)));
  // One holder is the host's argument and one the body's parameter. A copy made without counting
  // would show 1, and a reference too many would show 3.
  EXPECT_EQ(g_tabJournal[0].nCompteurChaine, 2);
  EXPECT_EQ(g_tabJournal[1].nCompteurChaine, 2);
  // after the call both holds are gone (checked by the fixture)
}

TEST_F(StubsModule9, SignatureArgumentsNeedTheirConversion) {
  InstalleCorps();
  // The bodies stay installed, so only the missing conversion can explain why the call is
  // unavailable and the journal empty.
  g_pfnSignatureDeValeur = nullptr;
  const STObjetVM stSignature{g_aObjets[0], "+:009:1:PRN:pdfSignature"};
  klvm::STResultatAppel r = Hote().Appelle(9, 65, 2, {stSignature});
  EXPECT_TRUE(r.bNonDisponible());
  EXPECT_TRUE(g_tabJournal.empty());
  g_pfnSignatureDeValeur = &SignatureDeValeur;
  // Null must bypass the conversion: SignatureDeValeur would turn it into address 8, and the check
  // on the recorded argument would fail.
  r = Hote().Appelle(9, 65, 2, {STObjetVM{nullptr, ""}});
  ASSERT_EQ(g_tabJournal.size(), 1u);
  EXPECT_EQ(g_tabJournal[0].tabArguments[0], CValeurVM(STObjetVM{nullptr, {}})) << "null stays null";
}

TEST_F(StubsModule9, HostRefusesArgumentsThatDoNotFitTheSyntax) {
  // Bodies are installed although none should run, so that a call wrongly let through shows up in
  // the journal.
  InstalleCorps();
  const struct {
    uint32_t nFonction, nSyntaxe;
    std::vector<CValeurVM> tabArguments;
  } tabCas[] = {
      {6, 0, {int32_t(1)}},                                        // too many
      {5, 1, {}},                                                  // too few
      {5, 1, {std::u16string(u"1")}},                              // a text for an integer
      {3, 0, {int32_t(1)}},                                        // an integer for a text
      {65, 2, {STObjetVM{g_aObjets[0], "+:008:2:STD:Certificat"}}},  // an object of another type
      {61, 0, {int32_t(1), STObjetVM{}}},                          // no entry point
      {68, 0, {}},                                                 // no such function
      {15, 11, {}},                                                // no such syntax
  };
  for (const auto& c : tabCas) {
    const klvm::STResultatAppel r = Hote().Appelle(9, c.nFonction, c.nSyntaxe, c.tabArguments);
    EXPECT_FALSE(r.bAppele) << c.nFonction << "." << c.nSyntaxe;
    EXPECT_FALSE(r.sRefus.empty());
  }
  EXPECT_TRUE(g_tabJournal.empty());
  EXPECT_FALSE(Hote().Appelle(21, 1, 0, {}).bAppele) << "a report function without its listed argument";
}

}  // namespace

namespace {

// The host reads typed values with its own picture of their layout: it must be the value's.
TEST(ValeurTypee, HostLayoutIsTheValueLayout) {
  CAny clValeur;
  clValeur.SetEntier(-7);
  const auto* pOctets = reinterpret_cast<const char*>(&clValeur);
  // Both views cover the same bytes. Since this is a reference, the second type check after
  // SetNull reads the changed value and not an earlier copy.
  const auto& stLue = *reinterpret_cast<const klvm::STValeurTypee*>(&clValeur);
  EXPECT_EQ(sizeof(CAny), sizeof(klvm::STValeurTypee));
  EXPECT_EQ(static_cast<const char*>(clValeur.pGetZone()) - pOctets, offsetof(klvm::STValeurTypee, abZone));
  EXPECT_EQ(stLue.wType, clValeur.wGetType());
  clValeur.SetNull(true);
  EXPECT_EQ(stLue.wType, clValeur.wGetType());
}

}  // namespace
