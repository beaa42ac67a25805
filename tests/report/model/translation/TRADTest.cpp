// Translatable texts: what is extracted from a definition, and that the texts put back are in
// the definition saved again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/translation/CEtatRessourcesML.h"
#include "report/model/translation/TRAD.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/DefinitionCompilee.h"

namespace {

// nGenre lands in the definition's typeCalcul, which extraction hands back as nGenrePredefini for
// predefined fields.
def::Champ Champ(const char16_t* pszNom, uint16_t nType, const char16_t* pszTexte, uint16_t nGenre = 0) {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = nType;
  c.texte = pszTexte;
  c.typeCalcul = nGenre;
  return c;
}

// Mixes kinds that give a text (label, link, predefined kind 17) with kinds that give none
// (predefined kind 5, database column) and one RTF field, so a single definition covers each
// branch the tests check.
def::Etat EtatTextes() {
  def::Etat e;
  e.nom = u"Factures";
  e.texteB = u"Titre";
  e.texteC = u"Sous-titre";
  def::Bloc haut;
  haut.element.nom = u"Haut";
  haut.element.type = 2;
  haut.champs = {Champ(u"Libelle1", eCHAMP_LIBELLE, u"Bonjour"), Champ(u"Page", eCHAMP_PREDEFINI, u"Page", 17),
                 Champ(u"Date", eCHAMP_PREDEFINI, u"JJ/MM", 5)};
  def::Bloc corps;
  corps.element.nom = u"Corps";
  corps.element.type = 4;
  def::Champ rtf = Champ(u"Note", eCHAMP_RTF, u"");
  // An RTF field keeps its text in contenu; its plain text stays empty, and extraction reports the
  // two separately.
  rtf.contenu = "{\\rtf1 salut}";
  def::Champ lien = Champ(u"Lien", eCHAMP_LIEN, u"Voir");
  corps.champs = {rtf, lien, Champ(u"Rub", eCHAMP_RUBRIQUE, u"Client.Nom")};
  e.blocs = {haut, corps};
  return e;
}

std::u16string S(const CTString& s) { return s.pszGetTexte(); }

// Loads a saved definition back from its bytes. Every failure returns an empty holder, so callers
// must check pcl before using the report.
essai::EtatTenu ChargeCompile(const CSimpleBuffer& clOctets, CXError& clErreur) {
  CZVBuffer cl(1, 0, 64);
  if (!cl.EcritEncode(clOctets.pGetDonnees(), clOctets.nGetTaille())) return essai::EtatTenu();
  // Bytes still waiting to be decoded have to be processed before anything is read from the
  // buffer.
  if (cl.bDecodeEnAttente()) cl.Decode();
  cl.SeekLecture(0, 0);
  auto* pcl = new CEtatExe();
  if (!pcl->bCharge(&cl, nullptr, 1252, &clErreur)) {
    // No holder has the report yet on this path, so its creation reference is dropped by hand.
    pcl->Release();
    return essai::EtatTenu();
  }
  return essai::EtatTenu(pcl);
}

// Holds the extracted records for one test and releases them at its end. pcl is null when
// extraction fails, and Champ does not check it, so tests assert on pcl first.
struct Extrait {
  CEtatRessourcesML* pcl;
  explicit Extrait(const std::vector<uint8_t>& octets)
      : pcl(TRAD_pclExtraitTextes(octets.data(), static_cast<uint32_t>(octets.size()), 1252)) {}
  ~Extrait() {
    if (pcl != nullptr) pcl->Release();
  }
  CChampRessourcesML& Champ(int b, int c) { return *pcl->tabBlocs[b]->tabChamps[c]; }
};

TEST(TRAD, ExtractionGivesEveryBlockAndFieldWithTheTextsOfTranslatableKinds) {
  Extrait x(kltest::DefinitionCompilee(EtatTextes()));
  ASSERT_NE(x.pcl, nullptr);
  EXPECT_EQ(S(x.pcl->sNomEtat), u"Factures");
  EXPECT_EQ(S(x.pcl->sTexteEtat1), u"Titre");
  EXPECT_EQ(S(x.pcl->sTexteEtat2), u"Sous-titre");
  ASSERT_EQ(x.pcl->tabBlocs.nGetNombre(), 2);
  EXPECT_EQ(S(x.pcl->tabBlocs[0]->sNomBloc), u"Haut");
  ASSERT_EQ(x.pcl->tabBlocs[0]->tabChamps.nGetNombre(), 3);
  ASSERT_EQ(x.pcl->tabBlocs[1]->tabChamps.nGetNombre(), 3);
  struct Cas {
    int b, c;
    const char16_t* nom;
    int type, genre;
    const char16_t* texte;
  } cas[] = {
      {0, 0, u"Libelle1", eCHAMP_LIBELLE, 0, u"Bonjour"}, {0, 1, u"Page", eCHAMP_PREDEFINI, 17, u"Page"},
      // a predefined kind that shows no text: name and type only
      {0, 2, u"Date", eCHAMP_PREDEFINI, 0, u""},         {1, 0, u"Note", eCHAMP_RTF, 0, u""},
      {1, 1, u"Lien", eCHAMP_LIEN, 0, u"Voir"},          {1, 2, u"Rub", eCHAMP_RUBRIQUE, 0, u""},
  };
  for (const Cas& k : cas) {
    CChampRessourcesML& c = x.Champ(k.b, k.c);
    EXPECT_EQ(S(c.sNomChamp), k.nom);
    // The trace shows the first three characters of the name, so every name in the table needs at
    // least three.
    EXPECT_EQ(c.nTypeElement, k.type) << std::string(k.nom, k.nom + 3);
    // The date field is defined with kind 5 but expected as 0: the kind is reported only when the
    // field's text is translatable.
    EXPECT_EQ(c.nGenrePredefini, k.genre);
    EXPECT_EQ(S(c.sTexte), k.texte);
  }
  const CXYString<char>& rtf = x.Champ(1, 0).sTexteRTF;
  // Compared by byte count rather than up to a terminator, so extra or missing bytes are caught.
  EXPECT_EQ(std::string(rtf.pGetBuffer(), rtf.nGetOctets()), "{\\rtf1 salut}");
}

TEST(TRAD, InjectedTextsAreInTheSavedDefinition) {
  const std::vector<uint8_t> octets = kltest::DefinitionCompilee(EtatTextes());
  Extrait x(octets);
  ASSERT_NE(x.pcl, nullptr);
  x.pcl->sTexteEtat1.Set(u"Title");
  x.Champ(0, 0).sTexte.Set(u"Hello");
  x.Champ(0, 1).sTexte.Set(u"Folio");
  x.Champ(0, 2).sTexte.Set(u"not shown");  // kind 5 takes no text
  x.Champ(1, 1).sTexte.Set(u"See");
  const char rtf[] = "{\\rtf1 hi}";
  // New RTF goes into clBufferRTF, not into the sTexteRTF that extraction fills. The - 1 leaves
  // the terminating zero out of the content.
  x.Champ(1, 0).clBufferRTF.EcritEncode(rtf, sizeof(rtf) - 1);
  // a record whose name the host changed matches no field
  x.Champ(1, 2).sNomChamp.Set(u"Autre");
  x.Champ(1, 2).sTexte.Set(u"ignored");

  CSimpleBuffer clSortie;
  // The original bytes are passed again together with the edited records: the report is rebuilt
  // from them, and the result goes to a separate buffer.
  ASSERT_TRUE(TRAD_bRemplaceTextes(octets.data(), static_cast<uint32_t>(octets.size()), clSortie, x.pcl, 1252));
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = ChargeCompile(clSortie, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  EXPECT_EQ(S(etat->sTexteB), u"Title");
  // This text was not edited after extraction, so it must come back as it was.
  EXPECT_EQ(S(etat->sTexteC), u"Sous-titre");
  EXPECT_EQ(S(etat->pclChercheChamp(u"Libelle1")->m_sTexteChamp), u"Hello");
  EXPECT_EQ(S(etat->pclChercheChamp(u"Page")->m_sTexteChamp), u"Folio");
  // The record for this field was changed, yet the definition keeps its own text because kind 5 is
  // not translatable.
  EXPECT_EQ(S(etat->pclChercheChamp(u"Date")->m_sTexteChamp), u"JJ/MM");
  EXPECT_EQ(S(etat->pclChercheChamp(u"Lien")->m_sTexteChamp), u"See");
  EXPECT_EQ(S(etat->pclChercheChamp(u"Rub")->m_sTexteChamp), u"Client.Nom");
  const CXYString<char> c = etat->pclChercheChamp(u"Note")->sGetContenu();
  EXPECT_EQ(std::string(c.pGetBuffer(), c.nGetOctets()), "{\\rtf1 hi}");
}

TEST(TRAD, ADefinitionThatDoesNotLoadGivesNothing) {
  const std::vector<uint8_t> octets = {1, 2, 3, 4, 5};
  EXPECT_EQ(TRAD_pclExtraitTextes(octets.data(), 5, 1252), nullptr);
  // The records come from a valid definition, so the refusal below can only be due to the bytes.
  Extrait x(kltest::DefinitionCompilee(EtatTextes()));
  ASSERT_NE(x.pcl, nullptr);
  CSimpleBuffer clSortie;
  EXPECT_FALSE(TRAD_bRemplaceTextes(octets.data(), 5, clSortie, x.pcl, 1252));
  // A failed replacement must leave the output empty, not partly written.
  EXPECT_EQ(clSortie.nGetTaille(), 0u);
  // Null data with length 0 is refused in the same way as bytes that do not load.
  EXPECT_FALSE(TRAD_bRemplaceTextes(nullptr, 0, clSortie, x.pcl, 1252));
}

}  // namespace
