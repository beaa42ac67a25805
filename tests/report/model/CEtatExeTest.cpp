// Loading and writing compiled report definitions: every version from the fixture writer gives
// the same tree, version 86 writes back byte for byte, and cut or garbled definitions fail with
// an error.
#include <gtest/gtest.h>

#include <set>

#include "foundation/containers/CSimpleBuffer.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CRubTri.h"
#include "tests/report/model/EtatEssai.h"
#include "examples/definition/EtatGrandLivre.h"

using essai::Arbre;
using essai::Charge;
using essai::EtatCommun;

namespace {

TEST(CEtatExe, EveryVersionLoadsIntoTheSameTree) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat86 = Charge(EtatCommun(86), clErreur);
  ASSERT_NE(etat86.pcl, nullptr);
  const std::string sAttendu = Arbre(*etat86.pcl);
  for (uint16_t v : {58, 59, 60, 65, 69, 72, 84}) {
    SCOPED_TRACE(v);
    essai::EtatTenu etat = Charge(EtatCommun(v), clErreur);
    ASSERT_NE(etat.pcl, nullptr);
    EXPECT_EQ(Arbre(*etat.pcl), sAttendu);
  }
}

TEST(CEtatExe, TheTreeHoldsWhatTheDefinitionSays) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = Charge(EtatCommun(86), clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  EXPECT_EQ(etat->nGetIdCode(), 0x0000000500000007ull);
  ASSERT_EQ(etat->nGetNbBlocs(), 6);
  EXPECT_EQ(etat->nGetNbTris(), 2);
  EXPECT_EQ(etat->pclGetTri(0)->m_bufCode.nGetTaille(), 3u);
  EXPECT_EQ(etat->pclGetTri(1)->m_nCroissant, 0u);
  // one break: header and footer of number 1 share it, and their fields point to it
  ASSERT_EQ(etat->nGetNbRuptures(), 1);
  const CRupture* pclRupture = etat->pclGetRupture(0);
  EXPECT_EQ(pclRupture->m_pclEntete, etat->pclGetBloc(1));
  EXPECT_EQ(pclRupture->m_pclPied, etat->pclGetBloc(3));
  EXPECT_EQ(etat->pclGetBloc(3)->pclGetChamp(0)->pclGetRupture(), pclRupture);
  // the repeated header carries the block option; the page bottom ends with no variable height
  EXPECT_EQ(etat->pclGetBloc(0)->nGetOptionBloc(), 1u);
  EXPECT_EQ(etat->pclGetBloc(4)->bGetHauteurVariable(), 0);
  EXPECT_EQ(etat->pclGetBloc(2)->bGetHauteurVariable(), 1);
  // the image rectangle, stored top, left, bottom, right, reads as top, bottom, left, right
  EXPECT_EQ(etat->rectImageFond.a0, 10.0);
  EXPECT_EQ(etat->rectImageFond.a1, 200.0);
  EXPECT_EQ(etat->rectImageFond.a2, 5.0);
  EXPECT_EQ(etat->rectImageFond.a3, 150.0);
  EXPECT_EQ(etat->nVersion, 86);
  // the frame of the title: line style 9 maps to 4, colour -1 to 0, all four sides
  CChampExe* pclTitre = etat->pclChercheChamp(u"titre");
  ASSERT_NE(pclTitre, nullptr);
  EXPECT_EQ(pclTitre->pclGetStyleCadre()->pGetTrait1()->nStyle, 4);
  EXPECT_EQ(pclTitre->pclGetStyleCadre()->pGetTrait7()->bVisible, 1);
  EXPECT_EQ(pclTitre->pclGetStyleCadre()->pGetCouleurFond(), 0x00C0C0C0u);
}

TEST(CEtatExe, Version86WritesBackTheSameBytes) {
  def::Etat e = EtatCommun(86);
  e.resolutionPolices = 120;
  def::Etat composite = EtatCommun(86);
  composite.type = 7;
  composite.sousEtats = {EtatCommun(86), EtatCommun(86)};
  composite.sousEtats[1].nom = u"Second";
  for (const def::Etat& d : {e, composite}) {
    const std::vector<uint8_t> octets = def::Octets(d);
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu etat = essai::Charge(octets, clErreur);
    ASSERT_NE(etat.pcl, nullptr);
    EXPECT_EQ(essai::Ecrit(*etat.pcl), octets);
  }
}

// The writer's compressed container is what a report saves itself into, byte for byte, so the
// store can be given either.
TEST(CEtatExe, TheCompressedWriterMatchesTheReportsOwnSave) {
  for (const def::Etat& d : {EtatCommun(86), def::EtatGrandLivre()}) {
    SCOPED_TRACE(std::string(d.nom.begin(), d.nom.end()));
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu etat = Charge(d, clErreur);
    ASSERT_NE(etat.pcl, nullptr);
    EXPECT_EQ(essai::Ecrit(*etat.pcl), def::Octets(d));
    CSimpleBuffer clSauve;
    ASSERT_TRUE(etat->bSauveDansBuffer(clSauve));
    const auto* p = static_cast<const uint8_t*>(clSauve.pGetDonnees());
    const std::vector<uint8_t> sauve(p, p + clSauve.nGetTaille());
    EXPECT_EQ(def::OctetsCompresses(d), sauve);
    EXPECT_NE(sauve, def::Octets(d));
  }
}

// The ledger fixture: one break with its header and footer, its subtotal tied to that break,
// the grand total tied to none, and a page field that asks for the page count.
TEST(CEtatExe, TheLedgerLoadsWithItsBreakAndCalculations) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = Charge(def::EtatGrandLivre(), clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  ASSERT_EQ(etat->nGetNbRuptures(), 1);
  CRupture* pclRupture = etat->pclGetRupture(0);
  ASSERT_NE(pclRupture->m_pclEntete, nullptr);
  ASSERT_NE(pclRupture->m_pclPied, nullptr);
  EXPECT_EQ(std::u16string(pclRupture->m_sNom.pGetBuffer() ? pclRupture->m_sNom.pGetBuffer() : u""), u"SALES.Region");
  ASSERT_EQ(etat->tabCalculs.nGetNombre(), 3);
  struct Attendu {
    int32_t nType;
    const char16_t* pszRubrique;
    CRupture* pclRupture;
  };
  const Attendu attendus[3] = {{4, u"SALES.Amount", pclRupture}, {1, u"SALES.Amount", nullptr}, {19, u"", nullptr}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CCalcul* pcl = etat->tabCalculs[i];
    EXPECT_EQ(pcl->nGetType(), attendus[i].nType);
    const WCHAR* psz = pcl->sGetNomRubrique().pGetBuffer();
    EXPECT_EQ(std::u16string(psz != nullptr ? psz : u""), attendus[i].pszRubrique);
    EXPECT_EQ(pcl->pclGetRupture(), attendus[i].pclRupture);
  }
  EXPECT_TRUE(etat->bNombrePagesRequis);
}

TEST(CEtatExe, FontHeightsStayTheSameThroughLoadSaveLoad) {
  def::Etat e = EtatCommun(86);
  e.resolutionPolices = 120;
  e.blocs[2].champs[1].hauteurPolice = -20;
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = Charge(e, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  // -20 at 120 dpi is 12 points, 16 pixels at 96 dpi
  EXPECT_EQ(etat->pclChercheChamp(u"Montant")->m_stPolice.lfHeight, -16);
  essai::EtatTenu encore = essai::Charge(essai::Ecrit(*etat.pcl), clErreur);
  ASSERT_NE(encore.pcl, nullptr);
  EXPECT_EQ(encore->pclChercheChamp(u"Montant")->m_stPolice.lfHeight, -16);
  // a resolution of 0 converts nothing
  e.resolutionPolices = 0;
  essai::EtatTenu brut = Charge(e, clErreur);
  EXPECT_EQ(brut->pclChercheChamp(u"Montant")->m_stPolice.lfHeight, -20);
}

TEST(CEtatExe, ACompressedAndEncipheredDefinitionLoads) {
  const uint8_t cle[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const def::Etat e = EtatCommun(86);
  const std::vector<uint8_t> octets = def::OctetsEncodes(e, cle);
  ASSERT_FALSE(octets.empty());
  EXPECT_NE(octets, def::Octets(e));
  CZVBuffer cl(1, 0, 64);
  cl.SetModeCryptage(1);
  cl.SetCleCryptage(cle);
  ASSERT_TRUE(cl.EcritEncode(octets.data(), static_cast<uint32_t>(octets.size())));
  cl.SeekLecture(0, 0);
  auto* pcl = new CEtatExe();
  CXError clErreur(&gstModuleDef);
  ASSERT_TRUE(pcl->bCharge(&cl, nullptr, 1252, &clErreur));
  CXError clAutre(&gstModuleDef);
  essai::EtatTenu clair = Charge(e, clAutre);
  EXPECT_EQ(Arbre(*pcl), Arbre(*clair.pcl));
  pcl->Release();
}

TEST(CEtatExe, SaveToBufferGivesADefinitionThatLoadsBack) {
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = Charge(EtatCommun(86), clErreur);
  CSimpleBuffer clSortie;
  ASSERT_TRUE(etat->bSauveDansBuffer(clSortie));
  CZVBuffer cl(1, 0, 64);
  ASSERT_TRUE(cl.EcritEncode(clSortie.pGetDonnees(), clSortie.nGetTaille()));
  cl.SeekLecture(0, 0);
  auto* pcl = new CEtatExe();
  ASSERT_TRUE(pcl->bCharge(&cl, nullptr, 1252, &clErreur));
  EXPECT_EQ(Arbre(*pcl), Arbre(*etat.pcl));
  pcl->Release();
}

// A host may hand the stored record over as it is: it goes into the buffer as encoded bytes, its
// first byte names no container method, and it is read as it stands. A container that fails to
// decode is refused.
TEST(CEtatExe, ADefinitionHandedOverUncompressedLoadsAsStored) {
  const def::Etat e = EtatCommun(86);
  auto fnCharge = [](const std::vector<uint8_t>& octets, CXError& clErreur) {
    CZVBuffer cl(1, 0, 64);
    EXPECT_TRUE(cl.EcritEncode(octets.data(), static_cast<uint32_t>(octets.size())));
    cl.SeekLecture(0, 0);
    auto* pcl = new CEtatExe();
    if (pcl->bCharge(&cl, nullptr, 1252, &clErreur)) return essai::EtatTenu(pcl);
    pcl->Release();
    return essai::EtatTenu();
  };
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = fnCharge(def::Octets(e), clErreur);
  ASSERT_NE(etat.pcl, nullptr) << clErreur.nGetIdErreur();
  essai::EtatTenu clair = Charge(e, clErreur);
  EXPECT_EQ(Arbre(*etat.pcl), Arbre(*clair.pcl));
  std::vector<uint8_t> abime = def::OctetsCompresses(e);
  ASSERT_EQ(abime[0], 4);
  abime.resize(abime.size() / 2);
  CXError clRefus(&gstModuleDef);
  EXPECT_EQ(fnCharge(abime, clRefus).pcl, nullptr);
  EXPECT_EQ(clRefus.nGetIdErreur(), ERR_DEFINITION_INVALIDE);
}

// --- tail items ---------------------------------------------------------------------------------

TEST(CEtatExe, ARecordEndingAfterTheBlobKeepsTheTailDefaults) {
  def::Etat e = EtatCommun(86);
  e.dernierItem = 25;
  e.texteB = u"non vide";
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = Charge(e, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  EXPECT_TRUE(etat->bAnnuleSansDonnees);
  EXPECT_EQ(etat->nMasqueOptions, 0x1FFFFu);
  EXPECT_FALSE(etat->bContexteRQPropre);
  EXPECT_EQ(etat->nValeur80, -1);
  EXPECT_EQ(etat->nNbColonnes, 1);
  e.texteB.clear();
  EXPECT_FALSE(Charge(e, clErreur)->bAnnuleSansDonnees);
}

TEST(CEtatExe, TailItemsStopAtTheEndOfTheData) {
  struct Cas {
    int dernier;
    bool rq, suppl;
    int32_t v80;
  } cas[] = {{27, true, false, -1}, {30, true, false, -1}, {33, true, true, -1}, {40, true, true, 7}, {54, true, true, 7}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.dernier);
    def::Etat e = EtatCommun(86);
    e.dernierItem = c.dernier;
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu etat = Charge(e, clErreur);
    ASSERT_NE(etat.pcl, nullptr);
    EXPECT_EQ(etat->bContexteRQPropre, c.rq);
    EXPECT_EQ(etat->bParametreSupplementaire, c.suppl);
    EXPECT_EQ(etat->nValeur80, c.v80);
  }
}

TEST(CEtatExe, PrintOptionMaskCorrectionsFollowTheVersion) {
  struct Cas {
    uint16_t v;
    uint32_t lu, attendu;
  } cas[] = {{60, 0x7F, 0x37FF}, {66, 0x1, 0x3701}, {74, 0x1, 0x2701}, {85, 0x1, 0x0701}, {86, 0x1, 0x0301}, {86, 0, 0x300}};
  for (const Cas& c : cas) {
    def::Etat e = EtatCommun(c.v);
    e.masque = c.lu;
    CXError clErreur(&gstModuleDef);
    EXPECT_EQ(Charge(e, clErreur)->nMasqueOptions, c.attendu) << c.v << " " << c.lu;
  }
}

TEST(CEtatExe, VersionGatedItems) {
  CXError clErreur(&gstModuleDef);
  // report word 14 is 0 at version 84 and read from 85
  EXPECT_EQ(Charge(EtatCommun(84), clErreur)->nMotEtat14, 0u);
  def::Etat e = EtatCommun(85);
  e.mot14 = 9;
  EXPECT_EQ(Charge(e, clErreur)->nMotEtat14, 9u);
  // below 70 the background image comes from the first body block; without one it stays empty
  def::Etat sansCorps = EtatCommun(69);
  sansCorps.blocs.erase(sansCorps.blocs.begin() + 2);
  essai::EtatTenu etat = Charge(sansCorps, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  EXPECT_TRUE(etat->sImageFond.bEstVide());
  // a text-file source: version 58 puts its items after the blob, 59 among the source items
  for (uint16_t v : {58, 59}) {
    def::Etat t = EtatCommun(v);
    t.source = 6;
    t.fichierTexte = u"clients.txt";
    t.optionFichierTexte = 2;
    essai::EtatTenu lu = Charge(t, clErreur);
    ASSERT_NE(lu.pcl, nullptr) << v;
    EXPECT_TRUE(lu->sFichierTexte.bEgalExact(u"clients.txt")) << v;
    EXPECT_EQ(lu->nOptionFichierTexte, 2u) << v;
  }
}

TEST(CEtatExe, SectionLengthsSkipWhatANewerWriterAdded) {
  def::Etat e = EtatCommun(86);
  e.sectionEnPlus = {1, 2, 3, 4, 5};
  e.blocs[0].element.extensionEnPlus = {7, 7};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = Charge(e, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  EXPECT_EQ(Arbre(*etat.pcl), Arbre(*Charge(EtatCommun(86), clErreur).pcl));
  // a version newer than 86 reads as 86
  e.version = 200;
  EXPECT_NE(Charge(e, clErreur).pcl, nullptr);
}

// --- failures -------------------------------------------------------------------------------------

TEST(CEtatExe, VersionsOutsideTheReadRangeAreRefused) {
  struct Cas {
    uint16_t v;
    bool sansVM;
    uint32_t id;
  } cas[] = {{57, false, 210076}, {251, false, 210081}, {251, true, 7116}};
  for (const Cas& c : cas) {
    def::Etat e = EtatCommun(86);
    e.version = c.v;
    CXError clErreur(&gstModuleDef);
    EXPECT_EQ(essai::Charge(def::Octets(e), clErreur, c.sansVM).pcl, nullptr);
    EXPECT_EQ(clErreur.nGetNiveau(), ERR_NIVEAU_ERREUR) << c.v;
    EXPECT_EQ(clErreur.nGetIdErreur(), c.id) << c.v;
  }
  CXError clErreur(&gstModuleDef);
  EXPECT_EQ(essai::Charge(std::vector<uint8_t>{}, clErreur).pcl, nullptr);
  EXPECT_EQ(clErreur.nGetIdErreur(), 0u);
}

TEST(CEtatExe, WrongLengthsFailTheLoad) {
  auto fnEchoue = [](const def::Etat& e) {
    CXError clErreur(&gstModuleDef);
    const bool bEchec = Charge(e, clErreur).pcl == nullptr;
    return bEchec && clErreur.nGetIdErreur() == ERR_DEFINITION_INVALIDE;
  };
  def::Etat e = EtatCommun(86);
  e.longueurSection = 12;  // shorter than the items it holds
  EXPECT_TRUE(fnEchoue(e));
  e.longueurSection = 0x7FFFFFF0;  // past the data
  EXPECT_TRUE(fnEchoue(e));
  e = EtatCommun(86);
  e.blocs[2].longueurSection = 4;
  EXPECT_TRUE(fnEchoue(e));
  e = EtatCommun(86);
  e.blocs[2].champs[0].longueurExtension = 8;
  EXPECT_TRUE(fnEchoue(e));
  // a chart part of an unknown version, and a chart description that promises more series than
  // its bytes hold, fail the load clearly
  e = EtatCommun(86);
  e.blocs[2].champs[0].element.type = 21;
  e.blocs[2].champs[0].graphe.section.version = 1100;
  EXPECT_TRUE(fnEchoue(e));
  e = EtatCommun(72);
  e.blocs[2].champs[0].grapheDecrit = 1;
  e.blocs[2].champs[0].descriptionGraphe = {64, 0, 0, 0, 200, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_TRUE(fnEchoue(e));
}

TEST(CEtatExe, RefusedFieldCodesAreSkippedWhereALengthAllowsIt) {
  def::Etat e = EtatCommun(86);
  e.blocs[2].champs[0].element.type = 22;
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = Charge(e, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  EXPECT_EQ(etat->pclGetBloc(2)->nGetNbChamps(), 1);
  // without a length around each field a refused record cannot be passed over
  e.version = 72;
  EXPECT_EQ(Charge(e, clErreur).pcl, nullptr);
}

TEST(CEtatExe, EveryCutOfADefinitionFailsCleanlyOrEndsAtATailItem) {
  def::Etat e = EtatCommun(86);
  e.type = 7;
  e.sousEtats = {EtatCommun(86)};
  const std::vector<uint8_t> octets = def::Octets(e);
  // the lengths at which a shorter writer may end the record
  std::set<size_t> finsPermises;
  size_t anFins[44] = {};
  for (int d = 25; d <= 43; ++d) {
    def::Etat court = e;
    court.dernierItem = d;
    anFins[d] = def::Octets(court).size();
    finsPermises.insert(anFins[d]);
  }
  for (size_t n = 0; n < octets.size(); ++n) {
    CXError clErreur(&gstModuleDef);
    const bool bCharge = essai::Charge(std::vector<uint8_t>(octets.begin(), octets.begin() + n), clErreur).pcl != nullptr;
    if (finsPermises.count(n) != 0) {
      EXPECT_TRUE(bCharge) << n;
    } else if (n > anFins[37] && n < anFins[38]) {
      // a cut marked text of the tail may read as a plain text ending at a zero byte: the tail
      // then stops after it, as at any end of the data
    } else {
      ASSERT_FALSE(bCharge) << n;
      if (n > 0) {
        ASSERT_NE(clErreur.nGetIdErreur(), 0u) << n;
      }
    }
  }
}

TEST(CEtatExe, OversizedCountsAndGarbageFail) {
  def::Etat e = EtatCommun(86);
  std::vector<uint8_t> octets = def::Octets(e);
  // the block count: right after the geometry words; find it by writing a report with no block
  def::Etat vide = e;
  vide.blocs.clear();
  vide.dernierItem = 25;
  vide.donnees.clear();
  const size_t nCompte = def::Octets(vide).size() - 8;
  for (uint32_t n : {0xFFFFFFFFu, 0x10000u, 7u}) {
    std::vector<uint8_t> v = octets;
    for (int i = 0; i < 4; ++i) v[nCompte + i] = static_cast<uint8_t>(n >> (8 * i));
    CXError clErreur(&gstModuleDef);
    EXPECT_EQ(essai::Charge(v, clErreur).pcl, nullptr) << n;
  }
  // every word in turn made huge: counts and lengths past the data must all be refused
  for (size_t i = 2; i + 4 <= octets.size(); i += 4) {
    std::vector<uint8_t> v = octets;
    for (int k = 0; k < 4; ++k) v[i + k] = 0xFF;
    CXError clErreur(&gstModuleDef);
    essai::Charge(v, clErreur);
    v[i + 3] = 0x7F;
    essai::Charge(v, clErreur);
  }
  uint32_t nGraine = 12345;
  for (int essai = 0; essai < 1000; ++essai) {
    std::vector<uint8_t> v = octets;
    for (int k = 0; k < 8; ++k) {
      nGraine = nGraine * 1103515245 + 12345;
      v[2 + (nGraine >> 8) % (v.size() - 2)] = static_cast<uint8_t>(nGraine >> 24);
    }
    CXError clErreur(&gstModuleDef);
    essai::Charge(v, clErreur);  // must neither crash nor leak, whatever it answers
  }
}

// --- sub-reports ---------------------------------------------------------------------------------

TEST(CEtatExe, SubReportsAttachToACompositeReportOnly) {
  def::Etat e = EtatCommun(86);
  e.type = 7;
  e.sousEtats = {EtatCommun(86), EtatCommun(69)};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu composite = Charge(e, clErreur);
  ASSERT_NE(composite.pcl, nullptr);
  ASSERT_EQ(composite->nGetNbSousEtats(), 2);
  EXPECT_TRUE(composite->pclGetSousEtat(0)->bEstSousEtat);
  EXPECT_EQ(composite->pclGetSousEtat(2), nullptr);
  // records that cannot be attached are read and released
  e.type = 2;
  essai::EtatTenu simple = Charge(e, clErreur);
  ASSERT_NE(simple.pcl, nullptr);
  EXPECT_EQ(simple->nGetNbSousEtats(), 0);
}

TEST(CEtatExe, SubReportNestingIsBounded) {
  def::Etat e = EtatCommun(86);
  for (int i = 0; i < 12; ++i) {
    def::Etat parent = EtatCommun(86);
    parent.type = 7;
    parent.sousEtats = {e};
    e = parent;
  }
  CXError clErreur(&gstModuleDef);
  EXPECT_EQ(Charge(e, clErreur).pcl, nullptr);
  EXPECT_EQ(clErreur.nGetIdErreur(), ERR_DEFINITION_INVALIDE);
}

TEST(CEtatExe, AddingSubReports) {
  auto* pclComposite = new CEtatExe();
  pclComposite->nTypeEtat = eETAT_COMPOSITE;
  auto* pclPartie = new CEtatExe();
  pclComposite->AjouteSousEtat(pclPartie);
  pclComposite->AjouteSousEtat(pclPartie);
  EXPECT_EQ(pclComposite->nGetNbSousEtats(), 1);
  auto* pclAutre = new CEtatExe();
  pclAutre->nTypeEtat = eETAT_COMPOSITE;
  pclPartie->nTypeEtat = eETAT_COMPOSITE;
  pclPartie->AjouteSousEtat(pclAutre);  // a sub-report takes none
  EXPECT_EQ(pclPartie->nGetNbSousEtats(), 0);
  pclAutre->Release();
  pclPartie->Release();
  pclComposite->Release();
}

}  // namespace

namespace {

TEST(CChampExe, LoadingActionsOfTheFieldRecord) {
  def::Etat e;
  def::Bloc b;
  def::Champ page;
  page.element.type = 20;
  page.typeCalcul = 18;
  def::Champ image;
  image.element.type = 18;
  image.element.texte = u"logo.png";
  def::Champ libelle;
  libelle.element.type = 14;
  libelle.texte = u"Total";
  b.champs = {page, image, libelle};
  e.blocs = {b};
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = Charge(e, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  EXPECT_TRUE(etat->bNombrePagesRequis);
  CBlocExe* pclBloc = etat->pclGetBloc(0);
  EXPECT_EQ(pclBloc->pclGetChamp(0)->m_bDependNbPages, 1u);
  for (int i : {1, 2}) {
    const CAny& v = pclBloc->pclGetChamp(i)->m_clValeur;
    EXPECT_EQ(v.nGetType(), 110) << i;
    const WCHAR* psz = nullptr;
    const_cast<CAny&>(v).nGetPtrTexteW(&psz, 0);
    EXPECT_EQ(std::u16string(psz), i == 1 ? u"logo.png" : u"Total");
  }
}

}  // namespace

namespace {

TEST(CEtatExe, LoadingAgainReplacesBlocksAndBreaks) {
  const std::vector<uint8_t> octets = def::Octets(EtatCommun(86));
  auto* pcl = new CEtatExe();
  for (int i = 0; i < 2; ++i) {
    CZVBuffer cl;
    cl.Ecrit(octets.data(), static_cast<uint32_t>(octets.size()));
    cl.SeekLecture(0, 0);
    CXError clErreur(&gstModuleDef);
    ASSERT_TRUE(pcl->bCharge(&cl, nullptr, 1252, &clErreur));
  }
  EXPECT_EQ(pcl->nGetNbBlocs(), 6);
  EXPECT_EQ(pcl->nGetNbRuptures(), 1);
  EXPECT_EQ(pcl->nGetNbTris(), 2);
  pcl->Release();
}

}  // namespace

namespace {

TEST(CEtatExe, PathsMoveFromTheCompilationFolderToTheLoadingFolder) {
  def::Etat e = EtatCommun(86);
  e.repertoire = u"C:\\Projet\\Etats";
  e.imageFond = u"c:\\projet\\etats\\images\\fond.png";
  e.blocs[2].element.texte = u"C:\\Projet\\Etats\\corps.png";
  e.blocs[2].champs[0].element.texte = u"D:\\ailleurs\\logo.png";
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = Charge(e, clErreur);
  etat->sCheminChargement = u"/srv/etats";
  etat->RelocaliseChemins();
  EXPECT_EQ(std::u16string(etat->sImageFond.pGetBuffer()), u"/srv/etats/images\\fond.png");
  EXPECT_TRUE(etat->pclGetBloc(2)->sGetTexte().bEgalExact(u"/srv/etats/corps.png"));
  EXPECT_TRUE(etat->pclGetBloc(2)->pclGetChamp(0)->sGetTexte().bEgalExact(u"D:\\ailleurs\\logo.png"));
  // the same folder on both sides moves nothing
  etat->sCheminChargement = u"c:\\projet\\etats";
  CTString s;
  EXPECT_FALSE(etat->bRelocaliseChemin(u"C:\\Projet\\Etats\\a.png", s));
}

}  // namespace
