// The component descriptors as the host reads them: the chain, the queries of InfoComposante,
// the module 9 tables and the names block.
#include <gtest/gtest.h>

#include <set>

#include "host/descriptors/DESC.h"
#include "host/descriptors/Descripteurs.h"
#include "platform/vm/lib/call/CDescripteurHote.h"

namespace {

using klvm::CDescripteurHote;

// Reads the chain once, on the first call, and keeps it in a function-local static, so the
// reference returned stays valid for the later tests. A module absent from the chain throws with
// the chain's own error text instead of handing a null to the caller.
const CDescripteurHote& Module(uint32_t nModule) {
  static const klvm::STChaineDescripteurs stChaine = klvm::LitChaineDescripteurs(&DESC_nInfoComposante);
  const CDescripteurHote* pclDescripteur = stChaine.pGetModule(nModule);
  if (pclDescripteur == nullptr) throw std::runtime_error("no module " + std::to_string(nModule) + ": " + stChaine.sErreur);
  return *pclDescripteur;
}

// Reads its own chain rather than going through Module(), so a broken chain is reported by its
// error text. The size is asserted first because the lines after it index both entries.
TEST(Descripteurs, ChainRunsPrintThenReport) {
  const klvm::STChaineDescripteurs stChaine = klvm::LitChaineDescripteurs(&DESC_nInfoComposante);
  ASSERT_TRUE(stChaine.sErreur.empty()) << stChaine.sErreur;
  ASSERT_EQ(stChaine.tabDescripteurs.size(), 2u);
  EXPECT_EQ(stChaine.tabDescripteurs[0].nGetModule(), 9u);
  EXPECT_EQ(stChaine.tabDescripteurs[1].nGetModule(), 21u);
  // Comparing addresses, not contents, shows that the wrapper refers to the library's own record
  // and holds no copy of it.
  EXPECT_EQ(&stChaine.tabDescripteurs[0].stGet(), &g_stDescripteurPrn);
  EXPECT_EQ(stChaine.tabDescripteurs[0].stGet().pSuivant, &g_stDescripteurEtat);
  EXPECT_EQ(g_stDescripteurEtat.pSuivant, nullptr);
}

// Identifiers run on from one table to the next: functions end at 67, constants take 68 to 270,
// and 270 - 68 + 1 gives the 203 entries counted here. Adding an entry to one table therefore
// shifts the bounds checked below.
TEST(Descripteurs, Module9Counts) {
  const CDescripteurHote& d = Module(9);
  EXPECT_EQ(d.tabFonctions().size(), 67u);
  EXPECT_EQ(d.nNbSyntaxes(), 231u);
  EXPECT_EQ(d.tabConstantes().size(), 203u);
  EXPECT_EQ(d.tabConstantes().front().nId, 68u);
  EXPECT_EQ(d.tabConstantes().back().nId, 270u);
  const STDescripteurComposante& s = d.stGet();
  EXPECT_EQ(s.nInfo44, 2u);
  EXPECT_EQ(s.nInfo2, 298u);
  EXPECT_EQ(s.nInfo3, 1u);
  // An absent table is a zero count together with a null pointer. The two must change together,
  // since the host refuses a count without a table.
  EXPECT_EQ(s.nNbProprietes, 0u);
  EXPECT_EQ(s.pProprietes, nullptr);
  EXPECT_EQ(s.pMatriceAcces, nullptr);
  EXPECT_EQ(s.ppTypesGenre, nullptr);
  EXPECT_EQ(s.pTableReservee, nullptr);
  EXPECT_EQ(s.pfnCreeComposante, &COMPO_pclCreeCompoPrn);
}

// Every answer travels as one integer, whether it is a number or an address, so the lambda turns
// table addresses into uintptr_t and one column can hold both.
TEST(Descripteurs, InfoComposanteAnswersFromTheHead) {
  const STDescripteurComposante& d = g_stDescripteurPrn;
  auto p = [](const void* pAdresse) { return reinterpret_cast<uintptr_t>(pAdresse); };
  // The text queries are crossed: 4 reads ppszTexte2 and 39 reads ppszTexte1. Their index selects
  // the text, so 4 with index 2 gives ppszTexte2[2], while index 3 is already out of range and
  // gives 0. Queries 0 and 45 are asked with a nonzero index on purpose and still give the plain
  // value.
  const struct {
    uint32_t nRequete, nIndex;
    uintptr_t nAttendu;
  } tabCas[] = {
      {0, 7, 14},          {1, 0, 9},           {2, 0, 298},           {3, 0, 1},
      {13, 0, 0},          {14, 0, 0},          {23, 0, p(d.pConstantes)}, {24, 0, 203},
      {25, 0, 0},          {26, 0, 0},          {29, 0, p(d.ppTypes)}, {30, 0, 1},
      {31, 0, p(d.ppszTypesExternes)}, {32, 0, 5}, {33, 0, p(d.pFonctions)}, {34, 0, 67},
      {35, 0, 0},          {36, 0, 0},          {37, 0, 0},            {38, 0, 0},
      {40, 0, p(d.pNomsCompactes)}, {41, 0, d.nTailleNoms}, {44, 0, 2}, {45, 3, p(&d)},
      {4, 2, p(d.ppszTexte2[2])}, {39, 1, p(d.ppszTexte1[1])},
      {4, 3, 0},           {39, 1000, 0},  // past the three texts: nothing is read
      {5, 0, 0},           {42, 0, 0},          {46, 0, 0},
  };
  for (const auto& c : tabCas)
    EXPECT_EQ(DESC_nInfoComposante(c.nRequete, c.nIndex), c.nAttendu) << "query " << c.nRequete << ", " << c.nIndex;
  // The texts are empty strings but not null pointers; building a std::u16string from a null would
  // be undefined.
  for (uint32_t i = 0; i < DESCRIPTEUR_NB_TEXTES; ++i) {
    EXPECT_EQ(std::u16string(d.ppszTexte1[i]), u"");
    EXPECT_EQ(std::u16string(d.ppszTexte2[i]), u"");
  }
}

// dwIdentite packs the number of syntaxes, the module and a zero-based position. 0x06090000 reads
// as 6 syntaxes, module 9, position 0, for the function whose nId is 1; function 67 has 1 syntax
// and position 66. The position is thus one less than nId.
TEST(Descripteurs, FunctionIdentity) {
  const CDescripteurHote& d = Module(9);
  const auto* f = reinterpret_cast<const STFonctionDesc*>(DESC_nInfoComposante(INFO_FONCTIONS, 0));
  EXPECT_EQ(f[0].nId, 1u);
  EXPECT_EQ(f[0].dwIdentite, 0x06090000u);
  for (const STFonctionDesc& fn : d.tabFonctions()) {
    EXPECT_EQ(fn.dwAttributs, 0x81u);
    // Only the two top bits and bit 24 are required; the mask lets the other option bits differ
    // between functions.
    EXPECT_EQ(fn.dwOptions & 0xC1000000u, 0xC1000000u) << "function " << fn.nId;
  }
  EXPECT_EQ(FONCTION_nNbSyntaxes(d.pGetFonction(15)->dwIdentite), 11u);
  EXPECT_EQ(d.pGetFonction(67)->dwIdentite, (1u << 24) | (9u << 16) | 66u);
}

// Compares stub addresses, so giving a shared syntax its own stub, even one that behaves the same,
// breaks this test.
TEST(Descripteurs, StubsSharedAndMissingWhereTheTablesSay) {
  const CDescripteurHote& d = Module(9);
  for (uint32_t s = 0; s < 3; ++s) {
    EXPECT_EQ(d.GetSyntaxe(8, s)->pstSyntaxe->pfnStub, d.GetSyntaxe(41, s)->pstSyntaxe->pfnStub);
    EXPECT_EQ(d.GetSyntaxe(9, s)->pstSyntaxe->pfnStub, d.GetSyntaxe(42, s)->pstSyntaxe->pfnStub);
  }
  // Without this inequality the loop above would also pass if all these entries pointed to one
  // single stub.
  EXPECT_NE(d.GetSyntaxe(8, 0)->pstSyntaxe->pfnStub, d.GetSyntaxe(9, 0)->pstSyntaxe->pfnStub);
  // Syntaxes 7, 8 and 9 of function 15 use one stub; syntax 6 marks where the sharing starts.
  const PFN_STUB pfn15_7 = d.GetSyntaxe(15, 7)->pstSyntaxe->pfnStub;
  EXPECT_EQ(d.GetSyntaxe(15, 8)->pstSyntaxe->pfnStub, pfn15_7);
  EXPECT_EQ(d.GetSyntaxe(15, 9)->pstSyntaxe->pfnStub, pfn15_7);
  EXPECT_NE(d.GetSyntaxe(15, 6)->pstSyntaxe->pfnStub, pfn15_7);
  EXPECT_EQ(FONCTION_nNbSyntaxes(d.pGetFonction(61)->dwIdentite), 4u);
  for (uint32_t s = 0; s < 4; ++s) EXPECT_EQ(d.GetSyntaxe(61, s)->pstSyntaxe->pfnStub, nullptr);
  // Function 61 accounts for four null stubs, so a module total of exactly four proves that no
  // other function lacks one.
  size_t nSansStub = 0;
  for (const STFonctionDesc& f : d.tabFonctions())
    for (uint32_t s = 0; s < FONCTION_nNbSyntaxes(f.dwIdentite); ++s) nSansStub += f.pSyntaxes[s].pfnStub == nullptr;
  EXPECT_EQ(nSansStub, 4u);
}

// Each row gives the expected result type and the full parameter list. The host finds the end of a
// list by its closing mark, so a misplaced one shows up as a list too long or too short. Function
// 6 covers the empty list.
TEST(Descripteurs, TypeListsEndAfterTheListedParameters) {
  const CDescripteurHote& d = Module(9);
  // spot rows: (function, syntax) -> result, parameters
  const struct {
    uint32_t nFonction, nSyntaxe, nResultat;
    std::vector<uint32_t> tabParametres;
  } tabCas[] = {
      {1, 2, 0x1, {0x8008, 0x8008, 0x8008, 0x7a, 0x8008}},
      {16, 5, 0x1f, {0x8, 0x1c}},
      {20, 4, 0x1, {0x8008, 0x8082, 0x8, 0x8008, 0x8008, 0x8008, 0x8008}},
      {27, 2, 0xc, {0x1007c}},
      {29, 17, 0x1, {0x1007c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008}},
      {52, 5, 0x1, {0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x8008}},
      {61, 2, 0x0, {0x82}},
      {65, 1, 0x1, {0x8, 0x2006f}},
      {67, 0, 0x1, {0x8083, 0x30085}},
      {6, 0, 0x1, {}},
  };
  for (const auto& c : tabCas) {
    const auto stSyntaxe = d.GetSyntaxe(c.nFonction, c.nSyntaxe);
    // The lookup result converts to false when the syntax does not exist, so it is asserted before
    // being dereferenced.
    ASSERT_TRUE(stSyntaxe) << c.nFonction << "." << c.nSyntaxe;
    EXPECT_EQ(stSyntaxe->nResultat, c.nResultat) << c.nFonction << "." << c.nSyntaxe;
    EXPECT_EQ(std::vector<uint32_t>(stSyntaxe->tabParametres.begin(), stSyntaxe->tabParametres.end()),
              c.tabParametres)
        << c.nFonction << "." << c.nSyntaxe;
    EXPECT_FALSE(stSyntaxe->bArgumentsEnPlus);
  }
  // Function 15 has 11 syntaxes, numbered 0 to 10, so 11 is the first one missing. Functions 68
  // and 0 lie just outside the identifiers 1 to 67.
  EXPECT_FALSE(d.GetSyntaxe(15, 11));
  EXPECT_FALSE(d.GetSyntaxe(68, 0));
  EXPECT_FALSE(d.GetSyntaxe(0, 0));
}

TEST(Descripteurs, Constants) {
  const CDescripteurHote& d = Module(9);
  // Collects the name keys; a set drops duplicates, so its final size equals the number of
  // constants only if no two share a key.
  std::set<uint32_t> setCles;
  for (const STConstanteDesc& c : d.tabConstantes()) {
    EXPECT_EQ(c.dwAttributs, 0x81u);
    EXPECT_GE(c.nCleNom, 0x883u);
    EXPECT_LE(c.nCleNom, 0x13eau);
    setCles.insert(c.nCleNom);
    // The low byte of dwTypeModule is the module and the bits above it are the type: 0x809 splits
    // into type 8 and module 9.
    const uint32_t nType = c.dwTypeModule >> 8;
    EXPECT_EQ(c.dwTypeModule & 0xFF, 9u);
    EXPECT_EQ(nType, c.nId >= 252 && c.nId <= 257 ? 0u : 8u) << "constant " << c.nId;
    // The six constants 252 to 257 have type 0 and must leave nValeur at 0.
    if (nType == 0) {
      EXPECT_EQ(c.nValeur, 0) << "constant " << c.nId;
    }
  }
  EXPECT_EQ(setCles.size(), 203u);
  const struct {
    uint32_t nId, nCle, dwOptions;
    int32_t nValeur;
  } tabCas[] = {{68, 0x929, 0x01000010, 1},       {84, 0x887, 0x01200010, -1},   {118, 0x8b2, 0x03200618, 131071},
                {190, 0x941, 0x03002610, -4},     {237, 0x970, 0x03200618, -12}, {252, 0xf96, 0x03200011, 0},
                {261, 0x105e, 0x03202610, 524288}, {270, 0x13ea, 0x01000210, 12357}};
  for (const auto& c : tabCas) {
    const STConstanteDesc* p = d.pGetConstante(c.nId);
    ASSERT_NE(p, nullptr) << c.nId;
    EXPECT_EQ(p->nCleNom, c.nCle) << c.nId;
    EXPECT_EQ(p->dwOptions, c.dwOptions) << c.nId;
    EXPECT_EQ(p->nValeur, c.nValeur) << c.nId;
  }
  // One below the first identifier and one above the last: the lookup must answer null, not a
  // neighbouring entry.
  EXPECT_EQ(d.pGetConstante(67), nullptr);
  EXPECT_EQ(d.pGetConstante(271), nullptr);
}

// Order matters in the external type list, because type codes refer to its entries by number; the
// same reference may appear twice, as entries 1 and 2 do.
TEST(Descripteurs, HostTypesAndTheSignatureType) {
  const CDescripteurHote& d = Module(9);
  const std::vector<std::string> tabAttendus = {"+:009:0:PRN:Filigrane", "+:009:1:PRN:pdfSignature",
                                                "+:009:1:PRN:pdfSignature", "+:008:2:STD:Certificat",
                                                "+:000:0:VM:Cadre"};
  ASSERT_EQ(d.tabTypesExternes().size(), tabAttendus.size());
  for (size_t i = 0; i < tabAttendus.size(); ++i) EXPECT_EQ(d.tabTypesExternes()[i], tabAttendus[i]);
  // The number taken from a type code counts from 1, hence the subtraction before indexing.
  EXPECT_EQ(d.tabTypesExternes()[CODETYPE_nTypeExterne(0x2006f) - 1], std::string("+:009:1:PRN:pdfSignature"));

  ASSERT_EQ(d.tabTypes().size(), 1u);
  const STTypeDesc& t = *d.tabTypes()[0];
  EXPECT_EQ(t.nId, 280u);
  EXPECT_EQ(std::string(t.pszReference), "+:009:1:PRN:pdfSignature");
  EXPECT_EQ(t.nHashNom, 0xeb202690u);
  EXPECT_EQ(t.nInfo24, 2u);
  ASSERT_EQ(t.nNbMethodes, 1u);
  EXPECT_EQ(t.pMethodes->nNbParametres, 0x200u);
  EXPECT_EQ(t.pMethodes->pTypes[0], 0u);
  EXPECT_EQ(t.pMethodes->pTypes[1], 0u);
  ASSERT_NE(t.pfnReserve, nullptr);
  EXPECT_EQ(t.pfnReserve(), 0u);
  ASSERT_EQ(t.nNbMembres, 14u);
  // Member identifiers follow the type's own, 280, without a gap: index 0 is 281 and index 13 is
  // 294. Each member also repeats the hash of the type it belongs to.
  for (uint32_t i = 0; i < t.nNbMembres; ++i) {
    const STMembreDesc& m = t.pMembres[i];
    EXPECT_EQ(m.nId, 281 + i);
    EXPECT_EQ(m.nHashType, t.nHashNom);
    // Members 281 and 287 are indexes 0 and 6, whose types are checked below. Their options add
    // the bits 0xc00 to the 0x202 of the others.
    const bool bObjet = m.nId == 281 || m.nId == 287;
    EXPECT_EQ(m.dwOptions, bObjet ? 0xe02u : 0x202u) << m.nId;
  }
  EXPECT_EQ(t.pMembres[0].nType, 0x40085u);
  EXPECT_EQ(t.pMembres[6].nType, 0x5006fu);
  EXPECT_EQ(t.pMembres[2].nType, 0x83u);
  EXPECT_EQ(t.pMembres[7].nHashNom, 0x0002b5fdu);
}

// The lookup key depends on the kind: functions use nId, constants use nCleNom, and types and
// members use their hash. Passing a constant's nId here would look for the wrong entry.
TEST(Descripteurs, NamesBlockHasOneKeyPerFunctionConstantTypeAndMember) {
  const CDescripteurHote& d = Module(9);
  std::set<std::string> setNoms;
  for (const STFonctionDesc& f : d.tabFonctions()) {
    const std::string sNom = d.sGetNom(NOM_FONCTION, f.nId);
    EXPECT_FALSE(sNom.empty()) << "function " << f.nId;
    setNoms.insert(sNom);
  }
  for (const STConstanteDesc& c : d.tabConstantes()) {
    const std::string sNom = d.sGetNom(NOM_CONSTANTE, c.nCleNom);
    EXPECT_FALSE(sNom.empty()) << "constant " << c.nId;
    setNoms.insert(sNom);
  }
  const STTypeDesc& t = *d.tabTypes()[0];
  // The type's name is compared directly and not put in the set, which is why the block holds 285
  // names but the set is expected to hold 284.
  EXPECT_EQ(d.sGetNom(NOM_TYPE, t.nHashNom), "pdfSignature");
  for (uint32_t i = 0; i < t.nNbMembres; ++i) {
    const std::string sNom = d.sGetNom(NOM_MEMBRE, t.pMembres[i].nHashNom);
    EXPECT_FALSE(sNom.empty()) << "member " << t.pMembres[i].nId;
    setNoms.insert(sNom);
  }
  EXPECT_EQ(d.tabNoms().size(), 67u + 203u + 1u + 14u);
  EXPECT_EQ(setNoms.size(), 67u + 203u + 14u) << "names are not unique";
  EXPECT_EQ(d.stGet().nTailleNoms, DESC_nInfoComposante(INFO_TAILLE_NOMS, 0));
  // The end mark is part of the block and counted in nTailleNoms, so it is the last byte inside
  // the size.
  EXPECT_EQ(d.stGet().pNomsCompactes[d.stGet().nTailleNoms - 1], NOM_FIN);
}

TEST(Descripteurs, ReportModuleShell) {
  const CDescripteurHote& d = Module(21);
  const STDescripteurComposante& s = d.stGet();
  EXPECT_EQ(s.nInfo2, 425u);
  EXPECT_EQ(s.nInfo44, 2u);
  EXPECT_EQ(s.pfnCreeComposante, &COMPO_pclCreeComposanteEtat);
  ASSERT_EQ(d.tabTypesExternes().size(), 6u);
  EXPECT_EQ(std::string(d.tabTypesExternes()[5]), "+:046:3:XLS:xlsCellule");
  ASSERT_EQ(s.nNbTypesGenre, 26u);
  for (uint32_t k = 0; k < s.nNbTypesGenre; ++k) {
    const uint32_t* pListe = s.ppTypesGenre[k];
    // Kinds 17, 18 and 24 have one type each; the other kinds have a list that starts with its end
    // mark.
    const uint32_t nAttendu = (k == 17 || k == 18) ? 0x5006f : k == 24 ? 0x6006f : 0;
    EXPECT_EQ(pListe[0], nAttendu) << "kind " << k;
    // The second element is read only when the first is not the end mark, since an empty list need
    // not have one.
    if (nAttendu) {
      EXPECT_EQ(pListe[1], 0u);
    }
  }
  EXPECT_EQ(std::string(d.tabTypesExternes()[CODETYPE_nTypeExterne(0x5006f) - 1]), "+:070:0:MODEL:RendezVous");
}

}  // namespace
