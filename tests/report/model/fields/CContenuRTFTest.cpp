// The RTF content: its chunked form in a buffer, the rendering it keeps, and the host's
// rich-text object that mirrors its text.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/IObjGate.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/rtf/CContenuRTF.h"
#include "tests/report/model/fields/ChampsRiches.h"

namespace {

using riches::Octets;
using riches::sOctets;

// Reads a 4-byte count at each given offset. The copy goes through memcpy because the offsets
// follow the chunk lengths and need not be aligned: after a chunk of 255 bytes the next count is
// at 259. Each offset must leave 4 bytes in the buffer, which the caller checks first.
std::vector<uint32_t> Mots(const CZVBuffer& cl, const std::vector<size_t>& positions) {
  std::vector<uint32_t> tab;
  for (size_t p : positions) {
    uint32_t n = 0;
    std::memcpy(&n, cl.pGetDonnees() + p, 4);
    tab.push_back(n);
  }
  return tab;
}

TEST(ContenuRTF, ChunksOf255BytesEndedByMinusOne) {
  struct Cas {
    size_t taille;
    // A full last chunk is followed directly by the end count, with no empty chunk between them,
    // so 510 bytes give 255 and 255. Only the empty text writes a chunk of length 0.
    std::vector<uint32_t> longueurs;  // the chunk counts, then the end
  } cas[] = {{0, {0}}, {255, {255}}, {256, {255, 1}}, {510, {255, 255}}, {511, {255, 255, 1}}};
  for (const Cas& c : cas) {
    std::string sTexte(c.taille, 'x');
    // Varied letters show a chunk that is lost, repeated or shifted. Since 255 is not a multiple
    // of 26, the second chunk starts with 'v' and not with 'a'.
    for (size_t i = 0; i < c.taille; ++i) sTexte[i] = static_cast<char>('a' + i % 26);
    CZVBuffer cl;
    cl.EcritU32(77);  // what the buffer held goes
    CContenuRTF::EcritFlux(cl, Octets(sTexte));
    std::vector<size_t> positions;
    size_t p = 0;
    for (uint32_t n : c.longueurs) {
      positions.push_back(p);
      // Each chunk takes 4 bytes for its count and then its data. For 256 bytes the counts are at
      // 0 and 259, the end count at 264, and the whole is 268 bytes long.
      p += 4 + n;
    }
    positions.push_back(p);
    std::vector<uint32_t> attendus = c.longueurs;
    attendus.push_back(CContenuRTF::FIN_FLUX);
    // Stops the test if the size is wrong, because Mots would otherwise read past the buffer.
    ASSERT_EQ(cl.nGetTaille(), p + 4) << c.taille;
    EXPECT_EQ(Mots(cl, positions), attendus) << c.taille;

    // Starts with other text to show that reading replaces it, with an empty text too.
    CXYString<char> sLu("avant");
    ASSERT_TRUE(CContenuRTF::LitFlux(cl, sLu)) << c.taille;
    EXPECT_EQ(sOctets(sLu), sTexte) << c.taille;
  }
}

TEST(ContenuRTF, ChunksThatDoNotHoldAreRefused) {
  // Writes all the counts first and the bytes after them, so a row can describe one chunk with
  // data at most. The caller owns the returned buffer and deletes it.
  auto Flux = [](std::vector<uint32_t> mots, std::string sOctetsApres) {
    auto* pcl = new CZVBuffer;
    for (uint32_t n : mots) pcl->EcritU32(n);
    pcl->Ecrit(sOctetsApres.data(), static_cast<uint32_t>(sOctetsApres.size()));
    return pcl;
  };
  struct Cas {
    std::vector<uint32_t> mots;
    std::string octets;
    bool bLu;
    const char* attendu;
  } cas[] = {
      {{0, CContenuRTF::FIN_FLUX}, "", true, ""},
      {{}, "", true, ""},                 // an empty buffer is the empty text
      {{5}, "abc", false, "garde"},       // the chunk runs past the data
      {{3}, "abc", false, "garde"},       // no end count
      {{3}, "abc\xFF\xFF", false, "garde"},  // a cut end count
  };
  for (const Cas& c : cas) {
    CZVBuffer* pcl = Flux(c.mots, c.octets);
    // A refused read must leave the output as it was, so "garde" has to survive; a successful read
    // of an empty text clears it.
    CXYString<char> s("garde");
    EXPECT_EQ(CContenuRTF::LitFlux(*pcl, s) != FALSE, c.bLu) << c.octets;
    EXPECT_EQ(sOctets(s), c.attendu) << c.octets;
    delete pcl;
  }
}

class ContenuHote : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host type is a global shared with other tests. It is saved here, set to 0 for a known
    // start, and put back in TearDown even when a test has changed it.
    m_nTypeHote = g_nTypeHote;
    g_nTypeHote = 0;
    etat = new CEtatExe();
    // The content reaches the gateway through the report of its field. The run is a member of the
    // fixture, so it outlives the report that points to it, which TearDown releases first.
    etat->pclImpression = &run;
    bloc = new CBlocExe(etat);
    champ = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, etat, bloc);
  }
  void TearDown() override {
    champ->Release();
    bloc->Release();
    etat->Release();
    g_nTypeHote = m_nTypeHote;
  }
  uint32_t m_nTypeHote = 0;
  riches::CRunComposante run;
  CEtatExe* etat = nullptr;
  CBlocExe* bloc = nullptr;
  CChampExe* champ = nullptr;
};

TEST_F(ContenuHote, TheHostObjectMirrorsTheTextAndGoesWithTheContent) {
  {
    CContenuRTF clContenu(champ);
    clContenu.SetTexte(Octets("{\\rtf1 a}"));
    IObjetPasserelle* pclObjet = clContenu.pclGetObjetRTF();
    ASSERT_NE(pclObjet, nullptr);
    // The identifier lets the test read and write the host object through the gateway, without
    // passing by the content.
    const uintptr_t nId = pclObjet->nGetIdentifiant();
    int32_t n42 = 0;
    EXPECT_TRUE(run.clPasserelle().bLitEntier(nId, CContenuRTF::PROPRIETE_42, n42));
    EXPECT_EQ(n42, 1);
    CXYString<char> sHote;
    ASSERT_TRUE(run.clPasserelle().bGetProprieteOctets(nId, CContenuRTF::PROPRIETE_TEXTE, &sHote));
    EXPECT_EQ(sOctets(sHote), "{\\rtf1 a}");

    // The object already exists, so the new text is passed on to it at once, without another call
    // to pclGetObjetRTF.
    clContenu.SetTexte(Octets("{\\rtf1 b}"));
    ASSERT_TRUE(run.clPasserelle().bGetProprieteOctets(nId, CContenuRTF::PROPRIETE_TEXTE, &sHote));
    EXPECT_EQ(sOctets(sHote), "{\\rtf1 b}");
    // what the host object holds wins
    riches::CCompte clRendu;
    // This is the reference that the content adopts; the count is 2 until the text changes.
    clRendu.AddRef();
    clContenu.AdopteRendu(&clRendu);
    const std::string sEdite = "{\\rtf1 edited}";
    run.clPasserelle().bSetProprieteOctets(nId, CContenuRTF::PROPRIETE_TEXTE, sEdite.data(), uint32_t(sEdite.size()));
    // GetTexte asks the host object first. Finding a text other than its own, it takes that one
    // and drops the rendering, which no longer matches.
    EXPECT_EQ(sOctets(clContenu.GetTexte()), sEdite);
    EXPECT_EQ(clRendu.nGetCompte(), 1) << "a new text drops the rendering";

    IObjetPasserelle* pclMeme = clContenu.pclGetObjetRTF();
    EXPECT_EQ(pclMeme, pclObjet);
    // Each call to pclGetObjetRTF gives a reference to release, even when it returns the same
    // object.
    pclMeme->Release();
    pclObjet->Release();
    // Two calls took the gateway only once: the content keeps it for as long as it lives.
    EXPECT_EQ(run.m_nPrises, 1);
    EXPECT_EQ(run.m_nRendues, 0);
  }
  EXPECT_EQ(run.m_nRendues, 1) << "the content gives its hold on the gateway back";
  EXPECT_EQ(run.clPasserelle().nGetNbObjets(), 0u);
}

TEST_F(ContenuHote, NoObjectWithoutTheGatewayOrOnAHostWithoutIt) {
  // Without a field there is no report and so no run to ask for a gateway.
  CContenuRTF clSansRun;
  clSansRun.SetTexte(Octets("{\\rtf1 x}"));
  EXPECT_EQ(clSansRun.pclGetObjetRTF(), nullptr) << "outside a report component's run";

  run.SansPasserelle();
  CContenuRTF clContenu(champ);
  EXPECT_EQ(clContenu.pclGetObjetRTF(), nullptr);
  EXPECT_EQ(run.m_nPrises, 1);
  EXPECT_EQ(run.m_nRendues, 1) << "a gateway that makes nothing is given back";

  g_nTypeHote = HOTE_SANS_PASSERELLE;
  // Back to 0 so that the check below shows that on this kind of host the gateway is not even
  // asked for.
  run.m_nPrises = 0;
  CContenuRTF clHote30(champ);
  clHote30.SetTexte(Octets("{\\rtf1 y}"));
  EXPECT_EQ(clHote30.pclGetObjetRTF(), nullptr);
  EXPECT_EQ(run.m_nPrises, 0);
  // The text is kept by the content itself and can be read without any host object.
  EXPECT_EQ(sOctets(clHote30.GetTexte()), "{\\rtf1 y}");
}

TEST(ContenuRTF, ANewTextDropsTheRendering) {
  // Declared before the content, so it is destroyed after it and a reference still held would
  // never point to a dead object.
  riches::CCompte clRendu;
  CContenuRTF clContenu;
  clRendu.AddRef();
  clContenu.AdopteRendu(&clRendu);
  EXPECT_EQ(clContenu.pclGetRendu(), &clRendu);
  clContenu.SetTexte(Octets("{\\rtf1 z}"));
  EXPECT_EQ(clContenu.pclGetRendu(), nullptr);
  EXPECT_EQ(clRendu.nGetCompte(), 1);
}

}  // namespace
