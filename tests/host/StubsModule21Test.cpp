// The report module as the host sees it: its descriptor against the reference rows (functions
// with their syntaxes and stubs, constants, properties and access rows), every syntax called
// through its stub into a recording body (the body reached, the arguments with the defaults
// the shorter syntaxes supply, the result), and the report component's own bodies behind the
// stubs.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "host/descriptors/DESC.h"
#include "host/descriptors/Descripteurs.h"
#include "host/stubs/CorpsModule21.h"
#include "host/stubs/StubsModule21.h"
#include "platform/vm/api/IKLLibrary.h"
#include "platform/vm/lib/call/CHoteAppels.h"
#include "platform/vm/lib/objects/CDocumentVM.h"
#include "platform/vm/lib/objects/CObjetOperationsVM.h"
#include "tests/host/LignesModule21.h"
#include "tests/support/HostFixture.h"

namespace {

using klvm::CValeurVM;
using klvm::STObjetVM;

// --- the reference rows -------------------------------------------------------------------------
struct STSyntaxeRef {
  // The codes stand in parameter order. The mark "..." is not a code: it sets bPlus, for a syntax
  // that takes further arguments.
  std::vector<uint32_t> tabParametres;
  bool bPlus = false;
  uint32_t nResultat = 0;
  std::string sStub;
};
struct STFonctionRef {
  uint32_t nId = 0, dwOptions = 0;
  std::vector<STSyntaxeRef> tabSyntaxes;
};

// Takes the digits with or without the 0x prefix, which the access rows leave out. Text that does
// not start with a number throws and fails the test.
uint32_t nHex(const std::string& s) { return uint32_t(std::stoul(s, nullptr, 16)); }

// Turns the reference text into rows. A line counts only if it opens with the function's number
// and options, and the function's syntaxes are then taken from that same line, from left to right.
// Other lines are skipped, so the callers check the number of functions found.
std::vector<STFonctionRef> FonctionsRef() {
  std::vector<STFonctionRef> tab;
  std::istringstream is(kltest::LIGNES_FONCTIONS_21);
  const std::regex reFonction(R"(^- (\d+), options (0x[0-9a-f]+):)");
  const std::regex reSyntaxe(R"((\d+) \(([^)]*)\) -> (0x[0-9a-f]+) (VMAPPEL_\w+))");
  for (std::string sLigne; std::getline(is, sLigne);) {
    std::smatch m;
    if (!std::regex_search(sLigne, m, reFonction)) continue;
    STFonctionRef f{uint32_t(std::stoul(m[1])), nHex(m[2]), {}};
    // The number printed before each syntax is matched but not kept: a syntax's index is its place
    // in the vector, which the tests pass on as the syntax number.
    for (auto it = std::sregex_iterator(sLigne.begin(), sLigne.end(), reSyntaxe); it != std::sregex_iterator(); ++it) {
      STSyntaxeRef s;
      std::istringstream isCodes((*it)[2].str());
      // A list such as "0x3f, 0x79, 0x1e" is cut at the commas and the blank after each comma is
      // removed. An empty list makes no turn of the loop and gives a syntax without parameters.
      for (std::string sCode; std::getline(isCodes, sCode, ',');) {
        sCode.erase(0, sCode.find_first_not_of(' '));
        if (sCode == "...") s.bPlus = true;
        else if (!sCode.empty()) s.tabParametres.push_back(nHex(sCode));
      }
      s.nResultat = nHex((*it)[3]);
      s.sStub = (*it)[4];
      f.tabSyntaxes.push_back(s);
    }
    tab.push_back(f);
  }
  return tab;
}

// The stubs by name, as the reference rows name them.
const std::map<std::string, PFN_STUB>& StubsParNom() {
  // Built on the first call. Most entries come from expanding the stub table with macros that pair
  // a stub's name with its address, and the ones listed after the include are added by hand. A
  // stub missing here makes the descriptor test fail with its name.
  static const std::map<std::string, PFN_STUB> tab = {
#define KL_SYNTAXE(nFonction, entree, ...) {"VMAPPEL_" #entree, &VMAPPEL_##entree},
#define KL_SYNTAXE_PLUS(nFonction, entree, ...) {"VMAPPEL_" #entree, &VMAPPEL_##entree},
#define KL_SYNTAXE_CORPS(nFonction, stub, entree, ...) {"VMAPPEL_" #stub, &VMAPPEL_##stub},
#include "host/stubs/TableModule21.h"
      {"VMAPPEL_pclDupliqueChamp", &VMAPPEL_pclDupliqueChamp},
      {"VMAPPEL_pclDupliqueChamp2", &VMAPPEL_pclDupliqueChamp2},
      {"VMAPPEL_GetChampGroupe", &VMAPPEL_GetChampGroupe},
      {"VMAPPEL_bRenvoieVrai", &VMAPPEL_bRenvoieVrai},
      {"VMAPPEL_bRenvoieVrai2", &VMAPPEL_bRenvoieVrai2},
      {"VMAPPEL_bAppelleObjetHote", &VMAPPEL_bAppelleObjetHote},
      {"VMAPPEL_SignaleNonDisponible", &VMAPPEL_SignaleNonDisponible},
      {"VMAPPEL_SetParametreEtat2", &VMAPPEL_SetParametreEtat2},
      {"VMAPPEL_SetParametreEtatIndice", &VMAPPEL_SetParametreEtatIndice},
      {"VMAPPEL_GetGroupeEtatIndice2", &VMAPPEL_GetGroupeEtatIndice2},
  };
  return tab;
}

// The body each stub reaches and what it passes after the given arguments; a stub not listed
// reaches the body of its own name with exactly the given arguments.
struct STCorpsAttendu {
  std::string sCorps;
  // These come after the given arguments, in the order in which the body receives them.
  std::vector<CValeurVM> tabDefauts;
};
// A stub is listed for one of two reasons: it adds defaults, or its name differs from that of its
// body. Thus pclDupliqueChamp adds two -1.0, pclDupliqueChamp2 adds one and pclDupliqueChamp3
// none, and all three reach the body pclDupliqueChamp with the same number of arguments.
const std::map<std::string, STCorpsAttendu>& CorpsParticuliers() {
  static const std::map<std::string, STCorpsAttendu> tab = {
      {"VMAPPEL_pclDupliqueChamp", {"pclDupliqueChamp", {-1.0, -1.0}}},
      {"VMAPPEL_pclDupliqueChamp2", {"pclDupliqueChamp", {-1.0}}},
      {"VMAPPEL_pclDupliqueChamp3", {"pclDupliqueChamp", {}}},
      {"VMAPPEL_GetChampGroupe", {"GetChampGroupe", {int32_t(0)}}},
      {"VMAPPEL_GetChampGroupe2", {"GetChampGroupe", {}}},
      {"VMAPPEL_bAppelleObjetHote", {"bAppelleObjetHote", {int32_t(31)}}},
      {"VMAPPEL_bAppelleObjetHote2", {"bAppelleObjetHote", {}}},
      {"VMAPPEL_SetParametreEtat2", {"SetParametreEtat", {STObjetVM{}}}},
      {"VMAPPEL_SetParametreEtatIndice", {"SetParametreEtatIndice", {STObjetVM{}}}},
      {"VMAPPEL_SetParametreEtatIndice2", {"SetParametreEtatIndice", {}}},
      {"VMAPPEL_GetGroupeEtatIndice2", {"GetGroupeEtatIndice", {int32_t(0)}}},
  };
  return tab;
}

// --- recording bodies ---------------------------------------------------------------------------
struct STAppelCorps {
  std::string sEntree;
  std::vector<CValeurVM> tabArguments;
};
// Global because the recording bodies are plain functions with no object to write to. It must be
// cleared before a call whose entries are counted.
std::vector<STAppelCorps> g_tabJournal;

CValeurVM Releve(int32_t n) { return n; }
CValeurVM Releve(double d) { return d; }
// A null text is noted as a value holding nothing, not as an empty text, so the tests can tell the
// two apart.
CValeurVM Releve(const WCHAR* psz) { return psz ? CValeurVM(std::u16string(psz)) : CValeurVM(); }
CValeurVM Releve(const CXYString<WCHAR>& cl) {
  return cl.pGetBuffer() ? CValeurVM(std::u16string(cl.pGetBuffer())) : CValeurVM();
}
// Other pointers are noted by address alone, with an empty type name, since the body's parameter
// no longer carries the name the language gave. Recu drops the name on the expected side to match.
template <typename T>
CValeurVM Releve(T* p) {
  return STObjetVM{const_cast<void*>(static_cast<const void*>(p)), {}};
}

// Each kind of result has its own recognisable value, so a result that comes back through the
// wrong conversion doesn't compare equal.
constexpr int32_t ENTIER_RENVOYE = 2121;
constexpr double REEL_RENVOYE = 21.5;
const std::u16string TEXTE_RENVOYE = u"\u00e9tat";
// Only its address is used, as the object handed back.
char g_cObjetRenvoye;

// Gives the answer of a recording body from its return type alone, so no body needs to be written
// by hand. ResultatAttendu holds the same values, chosen by the descriptor's result code instead.
template <typename R>
R Marque() {
  if constexpr (std::is_same_v<R, INT>) return ENTIER_RENVOYE;
  else if constexpr (std::is_same_v<R, double>) return REEL_RENVOYE;
  else if constexpr (std::is_same_v<R, void*>) return &g_cObjetRenvoye;
  else if constexpr (std::is_same_v<R, CXYString<WCHAR>>) return CXYString<WCHAR>(TEXTE_RENVOYE.c_str());
  else if constexpr (std::is_same_v<R, CAny>) {
    // A typed value carries the integer, which is why ResultatAttendu expects the same number for
    // CODETYPE_VALEUR as for an integer.
    CAny clValeur;
    clValeur.SetEntier(ENTIER_RENVOYE);
    return clValeur;
  }
}

// The member pointer is part of the type so that two bodies with the same signature still get two
// classes, each with its own name and its own function. With the signature alone they would share
// one name and the journal could not tell them apart.
template <auto pmCorps, typename PFN>
struct CEnregistreur;
template <auto pmCorps, typename R, typename... A>
struct CEnregistreur<pmCorps, R (*)(IKLLibrary*, A...)> {
  static inline const char* s_pszEntree = nullptr;
  static R Corps(IKLLibrary*, A... a) {
    // The library pointer is left out: the journal holds only what the language passed and what
    // the stub added.
    g_tabJournal.push_back({s_pszEntree, {Releve(a)...}});
    if constexpr (!std::is_void_v<R>) return Marque<R>();
  }
};

// Expands the stub table a second time, now to put a recorder in the body table for each entry and
// to give it its name. The member's declared type picks the CEnregistreur specialisation, so a
// body whose signature changes gets a fitting recorder with no edit here.
void InstalleEnregistreurs() {
#define KL_INSTALLE(nom)                                                                        \
  CEnregistreur<&STCorpsModule21::nom, decltype(STCorpsModule21::nom)>::s_pszEntree = #nom;     \
  g_stCorpsModule21.nom = &CEnregistreur<&STCorpsModule21::nom, decltype(STCorpsModule21::nom)>::Corps;
#define KL_CORPS(entree, ...) KL_INSTALLE(entree)
#define KL_SYNTAXE(nFonction, entree, ...) KL_INSTALLE(entree)
#define KL_SYNTAXE_PLUS(nFonction, entree, ...) KL_INSTALLE(entree)
#include "host/stubs/TableModule21.h"
#undef KL_INSTALLE
}

// --- typed arguments ----------------------------------------------------------------------------
alignas(16) char g_aObjets[16][16];

// Builds a value that fits the code and shows its position, so arguments passed in the wrong order
// are noticed. At position 2 an integer is 2102, a real 14.25 and a string "chaine-2". The
// position must stay below 10 for the digit and below 16 for the object array.
CValeurVM Argument(uint32_t nCode, size_t i, const char* const* ppszTypes) {
  const std::u16string sNumero(1, char16_t(u'0' + i));
  switch (CODETYPE_nBase(nCode)) {
    // Booleans have only two values, so neighbours are made to differ: true at even positions,
    // false at odd ones.
    case CODETYPE_BOOLEEN: return i % 2 == 0;
    case CODETYPE_ENTIER: return int32_t(2100 + i);
    case CODETYPE_REEL: return 12.25 + double(i);
    case CODETYPE_CHAINE_W:
    case CODETYPE_CHAINE_130: return u"chaine-" + sNumero;
    case CODETYPE_TEXTE_W: return u"texte-" + sNumero;
    case CODETYPE_OBJET_38:
    case CODETYPE_OBJET_63:
    case CODETYPE_OBJET_69:
    case CODETYPE_OBJET_115: return u"nom-" + sNumero;  // the language names these
    default: {
      // External types are numbered from 1, so the name is at nType - 1. With 0 there is no such
      // type and the name stays empty.
      const uint32_t nType = CODETYPE_nTypeExterne(nCode);
      return STObjetVM{g_aObjets[i], nType ? ppszTypes[nType - 1] : ""};
    }
  }
}

// What the body must receive for an argument given to a parameter.
CValeurVM Recu(const CValeurVM& x) {
  // A boolean reaches the body as the integer 0 or 1 and an object as its bare address. Other
  // values are expected unchanged.
  if (const bool* pb = std::get_if<bool>(&x)) return int32_t(*pb);
  if (const STObjetVM* po = std::get_if<STObjetVM>(&x)) return STObjetVM{po->pObjet, {}};
  return x;
}

// A code that is not listed, such as 0 for no result, gives a value holding nothing.
CValeurVM ResultatAttendu(uint32_t nCode) {
  switch (CODETYPE_nBase(nCode)) {
    case CODETYPE_BOOLEEN:
    case CODETYPE_ENTIER:
    case CODETYPE_MOT_140:
    case CODETYPE_VALEUR: return ENTIER_RENVOYE;
    case CODETYPE_REEL: return REEL_RENVOYE;
    case CODETYPE_CHAINE_W: return TEXTE_RENVOYE;
    case CODETYPE_OBJET_57: return STObjetVM{&g_cObjetRenvoye, {}};
    default: return {};
  }
}

class Module21 : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    g_tabJournal.clear();
    // The table of bodies is global to the process. It is saved whole and emptied, so a test
    // starts with no bodies until the component is made, and TearDown puts back what was there.
    m_stCorpsAvant = g_stCorpsModule21;
    g_stCorpsModule21 = {};
    // Counted after the services are installed, as it is their memory that is asked. TearDown
    // compares with this count.
    nBuffersAvant = kltest::MemoireHote().nGetBuffersVivants();
  }
  void TearDown() override {
    // The host goes first, so that strings it still holds are released before the buffers are
    // counted.
    m_pclHote.reset();
    g_stCorpsModule21 = m_stCorpsAvant;
    EXPECT_EQ(kltest::MemoireHote().nGetBuffersVivants(), nBuffersAvant) << "a host string was not released";
  }
  // Made on first use, with the memory whose buffers are counted. Making it doesn't yet make the
  // report component: pclGetComposante does, and that also fills the body table.
  klvm::CHoteAppels& Hote() {
    if (!m_pclHote) m_pclHote = std::make_unique<klvm::CHoteAppels>(&DESC_nInfoComposante, kltest::MemoireHote());
    return *m_pclHote;
  }
  const klvm::CDescripteurHote& Descripteur() { return *Hote().pGetModule(21); }
  // Recording bodies in place of the component's own, which its factory puts in first.
  void Enregistre() {
    // Asking for the component first is what makes the order right: if it were made after the
    // recorders were installed, its factory would overwrite them.
    ASSERT_NE(Hote().pclGetComposante(21), nullptr);
    InstalleEnregistreurs();
  }
  std::vector<CValeurVM> Arguments(const klvm::STSyntaxeHote& s) {
    std::vector<CValeurVM> tab;
    for (size_t i = 0; i < s.tabParametres.size(); ++i)
      tab.push_back(Argument(s.tabParametres[i], i, Descripteur().stGet().ppszTypesExternes));
    return tab;
  }
  std::unique_ptr<klvm::CHoteAppels> m_pclHote;
  STCorpsModule21 m_stCorpsAvant{};
  int64_t nBuffersAvant = 0;
};

TEST_F(Module21, DescriptorFunctionsAndSyntaxesAreTheReferenceRows) {
  ASSERT_TRUE(Hote().bValide()) << Hote().sGetErreur();
  const std::vector<STFonctionRef> tabRef = FonctionsRef();
  // The expected number is written out, since a pattern that no longer matched the rows would
  // otherwise leave the loop below with nothing to check.
  ASSERT_EQ(tabRef.size(), 39u);
  const klvm::CDescripteurHote& d = Descripteur();
  ASSERT_EQ(d.tabFonctions().size(), tabRef.size());
  EXPECT_EQ(d.nNbSyntaxes(), 54u);
  for (const STFonctionRef& f : tabRef) {
    SCOPED_TRACE("function " + std::to_string(f.nId));
    const STFonctionDesc* pf = d.pGetFonction(f.nId);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->dwOptions, f.dwOptions);
    EXPECT_EQ(pf->dwAttributs, 0x81u);
    // Function ids start at 1 while the identity holds an index from 0, so function 1 is index 0.
    // The number of syntaxes is part of the identity, so adding a syntax changes it.
    EXPECT_EQ(pf->dwIdentite, FONCTION_nIdentite(uint32_t(f.tabSyntaxes.size()), 21, f.nId - 1));
    for (size_t s = 0; s < f.tabSyntaxes.size(); ++s) {
      SCOPED_TRACE("syntax " + std::to_string(s));
      const STSyntaxeRef& r = f.tabSyntaxes[s];
      const auto stSyntaxe = d.GetSyntaxe(f.nId, uint32_t(s));
      ASSERT_TRUE(stSyntaxe);
      EXPECT_EQ(stSyntaxe->nResultat, r.nResultat);
      EXPECT_EQ(std::vector<uint32_t>(stSyntaxe->tabParametres.begin(), stSyntaxe->tabParametres.end()),
                r.tabParametres);
      EXPECT_EQ(stSyntaxe->bArgumentsEnPlus, r.bPlus);
      const auto it = StubsParNom().find(r.sStub);
      ASSERT_NE(it, StubsParNom().end()) << r.sStub;
      // The addresses are compared, so a row wired to another stub fails even if both stubs have
      // the same signature.
      EXPECT_EQ(stSyntaxe->pstSyntaxe->pfnStub, it->second) << r.sStub;
    }
  }
  EXPECT_EQ(d.pGetFonction(37)->pSyntaxes, d.pGetFonction(38)->pSyntaxes) << "37 and 38 share their records";
  // Two syntaxes of one function may use the same stub: here the second and third of function 21.
  EXPECT_EQ(d.GetSyntaxe(21, 1)->pstSyntaxe->pfnStub, d.GetSyntaxe(21, 2)->pstSyntaxe->pfnStub);
}

TEST_F(Module21, DescriptorConstantsAreTheReferenceRows) {
  const klvm::CDescripteurHote& d = Descripteur();
  const std::string sLignes = kltest::LIGNES_CONSTANTES_21;
  // The last group is optional. Only whether it matched is used, further down, to work out the
  // type.
  const std::regex re(R"((\d+): (0x[0-9a-f]+), (0x[0-9a-f]+), (-?\d+)( \(type 0\))?)");
  size_t n = 0;
  for (auto it = std::sregex_iterator(sLignes.begin(), sLignes.end(), re); it != std::sregex_iterator(); ++it, ++n) {
    const uint32_t nId = uint32_t(std::stoul((*it)[1]));
    SCOPED_TRACE("constant " + std::to_string(nId));
    const STConstanteDesc* p = d.pGetConstante(nId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nCleNom, nHex((*it)[2]));
    EXPECT_EQ(p->dwOptions, nHex((*it)[3]));
    EXPECT_EQ(p->nValeur, std::stoi((*it)[4]));
    EXPECT_EQ(p->dwAttributs, 0x81u);
    // The module is in the low byte and the type in the next one: 21 + 8 * 256 = 2069 for the
    // usual constant, and 21 alone for a row marked "(type 0)".
    EXPECT_EQ(p->dwTypeModule, 21u | ((*it)[5].matched ? 0u : 8u << 8));
    EXPECT_FALSE(d.sGetNom(NOM_CONSTANTE, p->nCleNom).empty());
  }
  // Guards against a pattern that matches too few rows, which would let the loop pass without
  // checking them.
  EXPECT_EQ(n, 21u);
  EXPECT_EQ(d.tabConstantes().size(), 21u);
  // The ids on both sides of the constants belong to others: 39 is a function and 61 the first
  // property.
  EXPECT_EQ(d.pGetConstante(39), nullptr);
  EXPECT_EQ(d.pGetConstante(61), nullptr);
}

TEST_F(Module21, DescriptorPropertiesAndAccessRowsAreTheReferenceRows) {
  const STDescripteurComposante& s = Descripteur().stGet();
  ASSERT_EQ(s.nNbProprietes, 118u);
  ASSERT_EQ(s.nNbGenres, 26u);
  ASSERT_NE(s.pProprietes, nullptr);
  ASSERT_NE(s.pMatriceAcces, nullptr);
  EXPECT_EQ(DESC_nInfoDescripteur(s, INFO_NB_PROPRIETES, 0), 118u);
  EXPECT_EQ(DESC_nInfoDescripteur(s, INFO_MATRICE_ACCES, 0), reinterpret_cast<uintptr_t>(s.pMatriceAcces));
  std::istringstream is(kltest::LIGNES_PROPRIETES_21);
  const std::regex re(R"(^- (\d+): (\d+), (0x[0-9a-f]+), (0x[0-9a-f]+); (.*)$)");
  const std::regex rePaire(R"((\d+):([0-9a-f]+))");
  size_t n = 0;
  for (std::string sLigne; std::getline(is, sLigne);) {
    std::smatch m;
    if (!std::regex_search(sLigne, m, re)) continue;
    const uint32_t nIndex = uint32_t(std::stoul(m[1]));
    SCOPED_TRACE("property index " + std::to_string(nIndex));
    // Rows must come in order without a gap, as the index is used directly in the property array
    // and in the access matrix.
    ASSERT_EQ(nIndex, n++);
    const STProprieteDesc& p = s.pProprietes[nIndex];
    EXPECT_EQ(p.nId, std::stoul(m[2]));
    // Property ids follow the index from 61, so the 118 properties take 61 to 178.
    EXPECT_EQ(p.nId, 61 + nIndex);
    EXPECT_EQ(p.nType, nHex(m[3]));
    EXPECT_EQ(p.dwOptions, nHex(m[4]));
    EXPECT_EQ(p.dwAttributs, 0x80u);
    // The module number is in the high half, 21 being 0x15, and the property's index in the low
    // half.
    EXPECT_EQ(p.dwIdentite, 0x150000u + nIndex);
    // Starts at zero because a row lists only some kinds: a kind it leaves out must be 0 in the
    // matrix. The kinds in the rows must stay below 26, the size of this array.
    uint8_t abAttendue[26] = {};
    const std::string sAcces = m[5];
    for (auto it = std::sregex_iterator(sAcces.begin(), sAcces.end(), rePaire); it != std::sregex_iterator(); ++it)
      abAttendue[std::stoul((*it)[1])] = uint8_t(nHex((*it)[2]));
    // The matrix is flat, 26 bytes for each property: index 2 and kind 3 are at 2 * 26 + 3 = 55.
    for (uint32_t k = 0; k < 26; ++k)
      EXPECT_EQ(s.pMatriceAcces[nIndex * 26 + k], abAttendue[k]) << "kind " << k;
    EXPECT_FALSE(Descripteur().sGetNom(NOM_PROPRIETE, p.nId).empty());
  }
  EXPECT_EQ(n, 118u);
}

// Each syntax goes through the whole path: values are built from its parameter codes, the host
// calls the stub, the stub calls the recorder, and the journal and the result are compared with
// the rows. The stubs that answer by themselves are taken out first, since they leave nothing in
// the journal.
TEST_F(Module21, EverySyntaxReachesItsBodyWithTheRowsDefaults) {
  ASSERT_TRUE(Hote().bValide()) << Hote().sGetErreur();
  Enregistre();
  size_t nCorps = 0;
  for (const STFonctionRef& f : FonctionsRef()) {
    for (size_t s = 0; s < f.tabSyntaxes.size(); ++s) {
      SCOPED_TRACE("syntax " + std::to_string(f.nId) + "." + std::to_string(s));
      const std::string& sStub = f.tabSyntaxes[s].sStub;
      const auto stSyntaxe = Descripteur().GetSyntaxe(f.nId, uint32_t(s));
      ASSERT_TRUE(stSyntaxe);
      const std::vector<CValeurVM> tabArguments = Arguments(*stSyntaxe);
      g_tabJournal.clear();
      const klvm::STResultatAppel r = Hote().Appelle(21, f.nId, uint32_t(s), tabArguments);
      ASSERT_TRUE(r.bAppele) << r.sRefus;
      if (sStub == "VMAPPEL_SignaleNonDisponible") {
        EXPECT_TRUE(r.bNonDisponible());
        EXPECT_TRUE(g_tabJournal.empty());
        EXPECT_TRUE(r.tabResultats.empty());
        continue;
      }
      EXPECT_EQ(r.nStatut, 0u);
      EXPECT_FALSE(r.bNonDisponible());
      // These stubs give true without a body, as one result of code 1 holding the integer 1.
      if (sStub == "VMAPPEL_bRenvoieVrai" || sStub == "VMAPPEL_bRenvoieVrai2") {
        EXPECT_TRUE(g_tabJournal.empty());
        ASSERT_EQ(r.tabResultats.size(), 1u);
        EXPECT_EQ(r.tabResultats[0].nCode, 1u);
        EXPECT_EQ(r.tabResultats[0].xValeur, CValeurVM(int32_t(1)));
        continue;
      }
      const auto it = CorpsParticuliers().find(sStub);
      // The prefix "VMAPPEL_" is 8 characters long, so what is left is the name of the body.
      const STCorpsAttendu stAttendu =
          it != CorpsParticuliers().end() ? it->second : STCorpsAttendu{sStub.substr(8), {}};
      ASSERT_EQ(g_tabJournal.size(), 1u);
      ++nCorps;
      EXPECT_EQ(g_tabJournal[0].sEntree, stAttendu.sCorps);
      // The expected list is the given arguments, each in the form the body sees, followed by the
      // stub's defaults. For VMAPPEL_GetChampGroupe that is one integer 0 added at the end.
      std::vector<CValeurVM> tabRecus;
      for (const CValeurVM& x : tabArguments) tabRecus.push_back(Recu(x));
      tabRecus.insert(tabRecus.end(), stAttendu.tabDefauts.begin(), stAttendu.tabDefauts.end());
      EXPECT_EQ(g_tabJournal[0].tabArguments, tabRecus);
      if (stSyntaxe->nResultat == 0) {
        EXPECT_TRUE(r.tabResultats.empty());
      } else {
        ASSERT_EQ(r.tabResultats.size(), 1u);
        EXPECT_EQ(r.tabResultats[0].nCode, stSyntaxe->nResultat);
        EXPECT_EQ(r.tabResultats[0].xValeur, ResultatAttendu(stSyntaxe->nResultat));
      }
    }
  }
  // Counts the syntaxes that reached a body: the five that report themselves unavailable or answer
  // true by themselves leave 49 of the 54.
  EXPECT_EQ(nCorps, 54u - 3u - 2u);
}

TEST_F(Module21, NullTextsReachTheBodiesEmptyAndTheDateAsItsOwnCopy) {
  Enregistre();
  // 33.1 (0x3f, 0x79, 0x1e): a null host string reaches the body as the empty text
  Hote().Appelle(21, 33, 1, {std::u16string(u"Ventes"), CValeurVM(), STObjetVM{}});
  // 35.0: each of the three texts
  Hote().Appelle(21, 35, 0, {CValeurVM(), std::u16string(u"a"), CValeurVM()});
  // 31.0: the date as a host string of its own; a null one stays empty
  Hote().Appelle(21, 31, 0, {std::u16string(u"20240229")});
  Hote().Appelle(21, 31, 0, {CValeurVM()});
  ASSERT_EQ(g_tabJournal.size(), 4u);
  // A text that is present but empty and a value holding nothing are two different values, so this
  // proves that the stub replaced the null instead of passing it on.
  EXPECT_EQ(g_tabJournal[0].tabArguments[1], CValeurVM(std::u16string()));
  EXPECT_EQ(g_tabJournal[1].tabArguments,
            (std::vector<CValeurVM>{std::u16string(), std::u16string(u"a"), std::u16string()}));
  EXPECT_EQ(g_tabJournal[2].sEntree, "SetDateDuJour");
  EXPECT_EQ(g_tabJournal[2].tabArguments[0], CValeurVM(std::u16string(u"20240229")));
  // The date is the exception: its null is passed on, and the report component takes it as a
  // return to the clock.
  EXPECT_EQ(g_tabJournal[3].tabArguments[0], CValeurVM());
}

TEST_F(Module21, WithoutBodiesTheSyntaxesReportThemselvesUnavailable) {
  // The component is made before the table is emptied, because making it fills the table again.
  ASSERT_NE(Hote().pclGetComposante(21), nullptr);
  g_stCorpsModule21 = {};
  for (const STFonctionRef& f : FonctionsRef()) {
    for (size_t s = 0; s < f.tabSyntaxes.size(); ++s) {
      const std::string& sStub = f.tabSyntaxes[s].sStub;
      // These two stubs need no body, so they still answer true with an empty table.
      if (sStub == "VMAPPEL_bRenvoieVrai" || sStub == "VMAPPEL_bRenvoieVrai2") continue;
      SCOPED_TRACE("syntax " + std::to_string(f.nId) + "." + std::to_string(s));
      const klvm::STResultatAppel r =
          Hote().Appelle(21, f.nId, uint32_t(s), Arguments(*Descripteur().GetSyntaxe(f.nId, uint32_t(s))));
      EXPECT_TRUE(r.bNonDisponible()) << r.sRefus;
      EXPECT_TRUE(r.tabResultats.empty());
    }
  }
}

// The report component's own bodies behind the stubs, with no run in progress.
TEST_F(Module21, ReportComponentBodiesAnswerThroughTheStubs) {
  IKLLibrary* pclComposante = Hote().pclGetComposante(21);
  ASSERT_NE(pclComposante, nullptr) << "the descriptor's factory makes the report component";
  EXPECT_EQ(pclComposante->nGetNumeroModule(), 21u);
  klvm::CObjetOperationsVM clObjet;
  // Operation 31 is the one the shorter syntax of function 22 supplies, so rows 22.0 and 22.1 with
  // 31 both succeed. Operation 8 is not registered and gives the object's error.
  clObjet.EnregistreOperation(31, [](std::u16string&) { return true; });
  // The cast to the interface comes before the address loses its type: the stub will read it back
  // as that interface, whose address within the object may differ from that of the object itself.
  const STObjetVM stObjet{static_cast<IObjetAppelHote*>(&clObjet), ""};
  // The rows share one component and run in order, so a row that changes its state affects those
  // after it.
  const struct {
    uint32_t nFonction, nSyntaxe;
    std::vector<CValeurVM> tabArguments;
    std::vector<CValeurVM> tabResultats;
    uint32_t nErreur;  // the id on the component's error object after the call, 0 for none
  } tabCas[] = {
      {7, 0, {}, {int32_t(-1)}, 0},                         // no run: state -1
      {8, 0, {}, {0.0}, 0},                                 // no run: no height left
      {10, 0, {}, {std::u16string()}, 0},                   // no run: no report names
      {16, 0, {std::u16string(u"Montant")}, {int32_t(0)}, 0},  // no run: no field
      {14, 0, {true}, {}, 0},                               // no run: nothing to switch
      {36, 0, {}, {}, 0},
      {31, 0, {std::u16string(u"20240229")}, {}, 0},
      {31, 0, {CValeurVM()}, {}, 0},                        // back to the clock
      {28, 0, {}, {}, 210107},                              // no chain to print
      {21, 1, {std::u16string(u"x")}, {int32_t(1)}, 0},
      {2, 0, {}, {}, 210040},                               // no page to end
      {3, 0, {}, {}, 0},
      {9, 0, {}, {}, 0},                                    // no run to cancel
      {17, 0, {std::u16string(u"Montant")}, {}, 210064},    // no running report
      {25, 0, {std::u16string(u"Partie")}, {}, 210095},     // no composite running
      {26, 0, {std::u16string(u"Partie"), std::u16string(u"Autre")}, {}, 210095},
      {33, 0, {std::u16string(u"Ventes"), std::u16string(u"p")}, {}, 210112},  // no group
      {33, 2, {int32_t(1), std::u16string(u"p")}, {}, 210113},
      {34, 1, {int32_t(2)}, {}, 210114},  // an empty result value reaches the host as none
      {34, 2, {}, {}, 0},                                   // no group: nothing printed
      {18, 0, {CValeurVM(), int32_t(1)}, {int32_t(1)}, 210064},  // the empty pair's handle
      {6, 0, {std::u16string(u"Corps"), std::u16string(u"Autre")}, {}, 210025},  // no run
      {4, 0, {std::u16string(u"Corps")}, {}, 0},            // no run: no block to print
      {11, 0, {}, {}, 0},                                   // no run: no page to break
      {12, 0, {10.0}, {}, 0},
      {23, 0, {}, {int32_t(-1)}, 210082},                   // no page: no copy number
      {24, 0, {}, {}, 210093},
      {15, 0, {std::u16string(u"Montant"), std::u16string(u"Copie")}, {STObjetVM{}}, 210064},  // no run
      {15, 2, {std::u16string(u"Montant"), std::u16string(u"Copie"), 1.0, 2.0}, {STObjetVM{}}, 210064},
      {22, 0, {stObjet}, {int32_t(1)}, 0},                   // the object's default operation
      {22, 1, {stObjet, int32_t(31)}, {int32_t(1)}, 0},
      {22, 1, {stObjet, int32_t(8)}, {int32_t(0)}, klvm::CObjetOperationsVM::ERREUR_OPERATION_INCONNUE},
      {35, 0, {std::u16string(u"Table"), std::u16string(), std::u16string()}, {}, 210117},  // not from a report
      {39, 0, {STObjetVM{}}, {}, 210133},
      // a chain opens for it, but the host's store has no such report (last: the chain stays open)
      {30, 0, {std::u16string(u"Ventes")}, {}, 1025},
  };
  for (const auto& c : tabCas) {
    SCOPED_TRACE("syntax " + std::to_string(c.nFonction) + "." + std::to_string(c.nSyntaxe));
    // each call starts from no error: a row reads only what its own call raised
    const klvm::STResultatAppel r = Hote().Appelle(21, c.nFonction, c.nSyntaxe, c.tabArguments);
    ASSERT_TRUE(r.bAppele) << r.sRefus;
    EXPECT_FALSE(r.bNonDisponible());
    std::vector<CValeurVM> tabResultats;
    // Only the values are compared. The result codes are checked against the rows in the test with
    // the recording bodies.
    for (const klvm::STRenvoiVM& st : r.tabResultats) tabResultats.push_back(st.xValeur);
    EXPECT_EQ(tabResultats, c.tabResultats);
    EXPECT_EQ(pclComposante->pclGetErreur()->nGetIdErreur(), c.nErreur);
  }
  // function 29 says it is not available, on the component's error object too
  const klvm::STResultatAppel r = Hote().Appelle(21, 29, 1, {STObjetVM{g_aObjets[0], ""}, int32_t(2)});
  EXPECT_TRUE(r.bNonDisponible());
  EXPECT_EQ(pclComposante->pclGetErreur()->nGetNiveau(), 0x40000010u);
}

// The host reads after a call only what that call raised; report code that calls a report
// function while a call runs leaves that call's error for its host.
klvm::CHoteAppels* g_pclHoteImbrique = nullptr;
TEST_F(Module21, ACallLeavesNoErrorOfTheCallBeforeItAndAnInnerCallKeepsTheOuterOnes) {
  constexpr uint32_t ERR_PAS_DE_PAGE = 210040;
  // The recorders are installed first and two of them replaced afterwards; the other way round,
  // the replacements would be lost.
  Enregistre();
  // Kept in a global because the lambdas below become plain function pointers and so can't capture
  // the host.
  g_pclHoteImbrique = &Hote();
  g_stCorpsModule21.EnvoieBlocsEnAttenteFinPage = [](IKLLibrary* p) {
    p->pclGetErreur()->SetErreur(&gstModuleDef, ERR_PAS_DE_PAGE);
  };
  // Raises its error and then makes a call that succeeds. If the inner call cleared the error as
  // an outer one does, the host would find 0 after function 3.
  g_stCorpsModule21.ArreteLectureEnregistrements = [](IKLLibrary* p) {
    p->pclGetErreur()->SetErreur(&gstModuleDef, ERR_PAS_DE_PAGE);
    g_pclHoteImbrique->Appelle(21, 7, 0, {});  // succeeds
  };
  const CXError* pclErreur = Hote().pclGetComposante(21)->pclGetErreur();
  const struct {
    uint32_t nFonction;
    uint32_t nErreur;
  } tabCas[] = {{2, ERR_PAS_DE_PAGE}, {7, 0}, {3, ERR_PAS_DE_PAGE}, {7, 0}};
  // Function 7 runs after each failing call to show that the error is cleared at the start of the
  // next outer call, without the host having to do it.
  for (const auto& c : tabCas) {
    SCOPED_TRACE("function " + std::to_string(c.nFonction));
    ASSERT_TRUE(Hote().Appelle(21, c.nFonction, 0, {}).bAppele);
    EXPECT_EQ(pclErreur->nGetIdErreur(), c.nErreur);
  }
  // The replaced bodies write nothing to the journal. The three entries are function 7 called
  // twice by the loop and once from inside the other body.
  EXPECT_EQ(g_tabJournal.size(), 3u) << "the inner call and the two plain ones reached their body";
}

// The functions that print a document at once answer: a null document is the caller's error.
TEST_F(Module21, TheDocumentFunctionsPrintOrSayWhatIsMissing) {
  IKLLibrary* pclComposante = Hote().pclGetComposante(21);
  ASSERT_NE(pclComposante, nullptr);
  klvm::CDocumentVM clDocument;
  // Cast to the interface before the address loses its type, as the stub gets nothing but the
  // address.
  const STObjetVM stDocument{static_cast<IObjetDocumentHote*>(&clDocument), ""};
  const struct {
    uint32_t nFonction, nSyntaxe;
    std::vector<CValeurVM> tabArguments;
    uint32_t nErreur;
  } tabCas[] = {
      {37, 0, {stDocument}, 0},
      {38, 1, {stDocument}, 0},
      {37, 0, {STObjetVM{}}, 210133},
      {39, 0, {STObjetVM{}}, 210133},
  };
  for (const auto& c : tabCas) {
    // each call starts from no error: a row reads only what its own call raised
    const klvm::STResultatAppel r = Hote().Appelle(21, c.nFonction, c.nSyntaxe, c.tabArguments);
    // Functions 37 and 38 share their syntax records, so 37.0 and 38.1 try two different syntaxes
    // of the same set.
    EXPECT_TRUE(r.bAppele && !r.bNonDisponible()) << c.nFonction << "." << c.nSyntaxe << " " << r.sRefus;
    EXPECT_EQ(pclComposante->pclGetErreur()->nGetIdErreur(), c.nErreur) << c.nFonction << "." << c.nSyntaxe;
  }
  // Read while the document, a local object, is still there: after the calls its count must be 0.
  EXPECT_EQ(clDocument.nGetCompte(), 0u);
}

}  // namespace
