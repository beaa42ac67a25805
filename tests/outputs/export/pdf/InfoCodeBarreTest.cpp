// The print information of a barcode element: what it asks of the host's barcode object when the
// page object has it draw (the object, the rectangle, the scale from the surface's unit object
// and its restoring), when it draws nothing, and its copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outputs/export/CInfoChampImpression_CodeBarre.h"
#include "platform/vm/api/ICodeBarre.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "tests/support/CDessineurImageEssai.h"
#include "tests/support/CSurfaceHoteVide.h"

namespace {

// The host's barcode object: records what it is asked, as text.
class CCodeBarreEssai final : public ICodeBarreHote {
 public:
  uint32_t AddRef() override { return ++nRefs; }
  // The object is a member of the principal, so a count of zero deletes nothing. The count is
  // unsigned: one release too many wraps to 4294967295 and fails the tests' comparison with 0.
  uint32_t vLibere() override {
    tab.push_back("release");
    return --nRefs;
  }
  // These calls up to nFixeTaille leave no entry in the log, so an expected list says nothing
  // about whether they were made.
  int nVerifie(int, const WCHAR*) override { return 0; }
  const WCHAR* pszGetErreur() const override { return u""; }
  int nLitCodeBarre(IAddRefRelease*, IVM*, int*, const WCHAR**) override { return 0; }
  int nPrepareValeur(IAddRefRelease*, const WCHAR*, IVM*, int*, const WCHAR**) override { return 0; }
  int nExamine(int, const WCHAR*) override { return 0; }
  int nGetTaille(int32_t*, int32_t*) override { return 1; }
  int nFixeTaille(int32_t, int32_t, int32_t, int32_t) override { return 1; }
  int nSetParametres(const STParamCodeBarreHote& st) override {
    // A null value is logged as empty text. The narrowing goes character by character, which suits
    // plain ASCII values such as KL-42.
    const std::u16string s = st.pszValeur != nullptr ? st.pszValeur : u"";
    tab.push_back("parameters " + std::to_string(st.nType) + " " + std::string(s.begin(), s.end()) + " colour " +
                  std::to_string(st.nCouleur) + " at " + std::to_string(st.anRectangle[0]) + " " +
                  std::to_string(st.anRectangle[1]) + " " + std::to_string(st.anRectangle[2]) + " " +
                  std::to_string(st.anRectangle[3]));
    return nRefus;
  }
  // Returns the scale in force before the call, as the caller needs it to put the old one back.
  // Both the setting and the restoring are logged.
  double dSetEchelle(double d) override {
    tab.push_back("scale " + std::to_string(d));
    const double dAvant = dEchelle;
    dEchelle = d;
    return dAvant;
  }
  int nDessine(ISurfaceHote* pclSurface, double d) override {
    // The surface is logged by identity, not by address, so the expected text is the same on every
    // run.
    tab.push_back(std::string(pclSurface == pclAttendue ? "draw on the surface" : "draw elsewhere") + " " +
                  std::to_string(d));
    return 0;
  }
  std::vector<std::string> tab;
  // Answer of nSetParametres: 0 accepts the parameters, and a test sets 6 to have them refused.
  int nRefus = 0;
  // Differs from the scales the tests expect for drawing, so the restoring shows up as its own
  // entry, "scale 2.500000".
  double dEchelle = 2.5;
  uint32_t nRefs = 0;
  ISurfaceHote* pclAttendue = nullptr;
};

// Hands out the barcode object as the proxy of kind 1, module 40, version 8 or below.
class CPrincipalEssai final : public IVMPrincipal {
 public:
  void* pclCreeObjetModule(int, int, const WCHAR*, CXError*) override { return nullptr; }
  void* pclGetObjetNomme(uintptr_t, int, int, int, const WCHAR*, CXError*) override { return nullptr; }
  HMODULE hGetModule(int, CXError*) override { return nullptr; }
  void* pclGetProxyModule(int nGenre, int nModule, uint32_t nVersion, int, const WCHAR* pszNom, int nDemandeur,
                          CXError*) override {
    // Counted before the checks, so a request that gets null counts too.
    ++nDemandes;
    if (!bPresent || nGenre != 1 || nModule != 40 || nVersion != 8 || nDemandeur != 9 ||
        std::u16string(pszNom) != u"CodeBarre")
      return nullptr;
    // The reference is taken on the caller's behalf, who must give it back through vLibere.
    clCodeBarre.AddRef();
    // The pointer leaves as void*, so it must first be converted to the interface the caller will
    // cast it back to.
    return static_cast<ICodeBarreHote*>(&clCodeBarre);
  }
  CCodeBarreEssai clCodeBarre;
  bool bPresent = true;
  int nDemandes = 0;
};

class CSurfaceEssai final : public CSurfaceHoteVide {
 public:
  IDessineurImageHote* pclGetDessineurImage() override {
    if (pclDessineur == nullptr) return nullptr;
    // Each drawer handed out carries a reference; the tests check that the count is back to 0
    // after drawing.
    pclDessineur->AddRef();
    return pclDessineur;
  }
  CDessineurImageEssai* pclDessineur = nullptr;
};

class InfoCodeBarre : public ::testing::Test {
 protected:
  // The parameters are filled in before the construction because the information keeps its own
  // copy of them.
  void SetUp() override {
    m_clParam.vSetTypeCodeBarre(ICodeBarreHote::CB_CODE128);
    m_clParam.vSetValeurTexte(u"KL-42");
    m_clParam.vSetOptionChamp(0x0000FF);
    m_pclInfo = new CInfoChampImpression_CodeBarre(m_clParam, &m_clPrincipal);
    m_clPrincipal.clCodeBarre.pclAttendue = &m_clSurface;
  }
  // Runs before the fixture's members are destroyed, so the principal given to the information
  // still exists at this point.
  void TearDown() override { m_pclInfo->Release(); }
  BOOL Dessine(uint32_t dwMasque = 0x4) { return m_pclInfo->bDessine(&m_clSurface, RECT{10, 20, 110, 60}, dwMasque); }
  BOOL bEstDessine() { return m_pclInfo->pclGetCodeBarre()->bEstDessine(); }
  const std::vector<std::string>& Appels() const { return m_clPrincipal.clCodeBarre.tab; }

  CParamCodeBarre m_clParam;
  CPrincipalEssai m_clPrincipal;
  CSurfaceEssai m_clSurface;
  CDessineurImageEssai m_clDessineur;
  CInfoChampImpression_CodeBarre* m_pclInfo = nullptr;
};

// The fixture's settings as the log shows them: 0x0000FF reads as 255, and the rectangle as left,
// top, right, bottom.
const std::string PARAMETRES = "parameters 8 KL-42 colour 255 at 10 20 110 60";

TEST_F(InfoCodeBarre, ItDrawsThroughTheHostsBarcodeObjectAtTheScaleOfTheSurfacesUnits) {
  struct STCas {
    const char* pszCas;
    bool bDessineur, bUnite;
    int nMode;
    std::string sEchelle;
  };
  const STCas aCas[] = {
      {"no image drawer", false, false, 0, "scale 1.000000"},
      {"an image drawer without a unit object", true, false, 0, "scale 1.000000"},
      // the unit object counts in thousandths of a millimetre: 96 pixels per 25 400
      {"a unit object in mode 0", true, true, 0, "scale 0.003780"},
      {"a unit object in mode 1", true, true, 1, "scale 1.000000"},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    // The cases share one fixture, so without this the entries of the previous case would still be
    // in the log.
    m_clPrincipal.clCodeBarre.tab.clear();
    m_clDessineur.bUnite = c.bUnite;
    m_clDessineur.clUnite.nMode = c.nMode;
    m_clSurface.pclDessineur = c.bDessineur ? &m_clDessineur : nullptr;
    EXPECT_TRUE(Dessine());
    EXPECT_TRUE(bEstDessine());
    // The order matters: parameters first, then the scale, the drawing, the old scale put back,
    // and the release last. 96 / 25400 is 0.0037795, which the six decimals of the log round to
    // 0.003780.
    const std::vector<std::string> tabAttendus{PARAMETRES, c.sEchelle, "draw on the surface 0.000000",
                                               "scale 2.500000", "release"};
    EXPECT_EQ(Appels(), tabAttendus);
    EXPECT_EQ(m_clPrincipal.clCodeBarre.dEchelle, 2.5) << "the object's own scale is given back";
    EXPECT_EQ(m_clPrincipal.clCodeBarre.nRefs, 0u);
    EXPECT_EQ(m_clDessineur.nRefs, 0u);
  }
}

TEST_F(InfoCodeBarre, WhatItDrawsNothingFor) {
  // without the content bit nothing is asked
  EXPECT_FALSE(Dessine(0x2 | 0x10 | 0x20));
  // The mask 0x32 lacks 0x4, and the barcode object is not even requested.
  EXPECT_EQ(m_clPrincipal.nDemandes, 0);
  // Sets the drawn state to true, so that the next step can show it unchanged.
  ASSERT_TRUE(Dessine());
  // a missing barcode object leaves the last drawing's state
  m_clPrincipal.bPresent = false;
  m_clPrincipal.clCodeBarre.tab.clear();
  Dessine();
  EXPECT_TRUE(bEstDessine());
  // There is no "release" either, since no object was obtained.
  EXPECT_TRUE(Appels().empty());
  m_clPrincipal.bPresent = true;
  // the barcode object refusing the parameters: nothing drawn, the object released
  m_clPrincipal.clCodeBarre.nRefus = 6;
  EXPECT_FALSE(Dessine());
  EXPECT_FALSE(bEstDessine());
  // The refusal comes before any scale is set, so there is none to restore. The log needs no
  // clearing here, as the drawing without an object added nothing.
  EXPECT_EQ(Appels(), (std::vector<std::string>{PARAMETRES, "release"}));
  EXPECT_EQ(m_clPrincipal.clCodeBarre.nRefs, 0u);
}

TEST_F(InfoCodeBarre, TypeTwentyFourIsNotDrawnOnASurfaceWhoseUnitObjectIsInModeOne) {
  // The existing information would keep its old type, so it is replaced; TearDown then releases
  // the new one.
  m_pclInfo->Release();
  m_clParam.vSetTypeCodeBarre(24);
  m_pclInfo = new CInfoChampImpression_CodeBarre(m_clParam, &m_clPrincipal);
  m_clSurface.pclDessineur = &m_clDessineur;
  m_clDessineur.clUnite.nMode = 1;
  EXPECT_FALSE(Dessine());
  EXPECT_FALSE(bEstDessine());
  // The object is obtained and given back without being sent any parameters.
  EXPECT_EQ(Appels(), std::vector<std::string>{"release"});
  // The same information draws once the mode changes, so the earlier refusal does not stick.
  m_clDessineur.clUnite.nMode = 0;
  EXPECT_TRUE(Dessine());
  EXPECT_TRUE(bEstDessine());
}

TEST_F(InfoCodeBarre, ItAnswersAsABarcodeAndItsCopyDrawsTheSame) {
  // This 24 is the kind of field, unrelated to the barcode type 24 of the previous test.
  EXPECT_EQ(m_pclInfo->nGetTypeChamp(), 24);
  EXPECT_EQ(m_pclInfo->nGetVersion(), 21);
  EXPECT_EQ(m_pclInfo->pclGetCodeBarre()->nGetVersion(), 1);
  EXPECT_FALSE(m_pclInfo->bEstDocument());
  // 0x36 is 0x2, 0x4, 0x10 and 0x20 together, so the mask comes back as 0 even though the content
  // bit was set and nothing has been drawn yet.
  uint32_t dw = 0x36;
  EXPECT_FALSE(m_pclInfo->bADessiner(&dw));
  EXPECT_EQ(dw, 0u);
  EXPECT_FALSE(bEstDessine());
  ASSERT_TRUE(Dessine());
  // the parameters are the information's own: changing the caller's changes nothing
  m_clParam.vSetValeurTexte(u"OTHER");
  CInfoChampImpression_CodeBarre* pclCopie = m_pclInfo->pclClone();
  // The copy takes over the drawn state without having drawn anything itself.
  EXPECT_TRUE(pclCopie->pclGetCodeBarre()->bEstDessine());
  EXPECT_EQ(std::u16string(pclCopie->GetParametres().pszGetValeur()), u"KL-42");
  // Cleared so that the first entry comes from the copy's drawing, not from the original's.
  m_clPrincipal.clCodeBarre.tab.clear();
  EXPECT_TRUE(pclCopie->bDessine(&m_clSurface, RECT{10, 20, 110, 60}, 0x4));
  EXPECT_EQ(Appels().front(), PARAMETRES);
  // The copy has its own reference, apart from the one TearDown releases.
  pclCopie->Release();
}

}  // namespace
