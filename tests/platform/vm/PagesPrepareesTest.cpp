// The page object's pages written apart and prepared ahead: each page is written once, in order,
// with its own elements and with what was prepared of that page only; preparations come in page
// order, one at a time, off the writing thread; a writer's failure reaches the document's end; an
// abandoned document stops both threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "tests/support/DossierEssai.h"

namespace {

using namespace klvm;

// What the writer records of the calls it gets, under its lock.
struct STJournal {
  std::mutex mtx;
  std::condition_variable cv;
  std::vector<std::u16string> asPreparees;  // the first text of each page prepared, in call order
  std::vector<std::u16string> asEcrites;    // the same of each page written
  std::vector<std::u16string> asPreparations;  // what was prepared of the page written (empty: nothing)
  std::vector<int> anNumeros;               // the page numbers given to the writer
  std::vector<std::u16string> asValeurs;    // the shown and raw values of each page's first element
  std::vector<std::vector<std::u16string>> aasTextes;  // every text of each page written
  bool bAPart = true;                       // the writer writes on the page object's threads
  std::thread::id idEcriture;
  bool bPreparationSurEcriture = false;  // a preparation ran on the writing thread
  bool bChevauchement = false;           // two preparations ran at once
  int nEnCours = 0;
  int nPageEchouee = 0;                  // the writer fails to make this page (0: none)
  bool bAttendPreparationSuivante = true;  // page 1 is written once page 2 is being prepared
  size_t nPreparations = 1;                // pages the writer prepares at once
  bool bAttendDeuxEnCours = false;  // the first preparation, and page 1's writing, end once two run at once
};

class CPreparationEssai final : public IPreparationPage {
 public:
  explicit CPreparationEssai(std::u16string s) : sTexte(std::move(s)) {}
  std::u16string sTexte;
};

std::u16string sPremierTexte(const CTabElementsPage& tab) { return tab.empty() ? u"" : tab.front().sTexte; }

class CEcrivainEssai final : public IEcrivainPage {
 public:
  CEcrivainEssai(STJournal& st, bool bValeurs) : m_st(st), m_bValeurs(bValeurs) {}
  bool bDebut(CFichierPage&, const STOptionsPageHTML&) override { return true; }
  bool bEcritAPart() const override { return m_st.bAPart; }
  bool bLitValeurs() const override { return m_bValeurs; }
  size_t nPreparationsSimultanees() const override { return m_st.nPreparations; }
  void vPage(CFichierPage& clFichier, const CTabElementsPage& tab, int nPage) override {
    vPagePreparee(clFichier, tab, nPage, nullptr);
  }
  std::unique_ptr<IPreparationPage> pPrepare(const CTabElementsPage& tab) override {
    bool bPremiere = false;
    {
      std::lock_guard<std::mutex> verrou(m_st.mtx);
      bPremiere = m_st.asPreparees.empty();
      m_st.bChevauchement = m_st.bChevauchement || m_st.nEnCours > 0;
      ++m_st.nEnCours;
      m_st.bPreparationSurEcriture = m_st.bPreparationSurEcriture || m_st.idEcriture == std::this_thread::get_id();
      m_st.asPreparees.push_back(sPremierTexte(tab));
      m_st.cv.notify_all();
    }
    if (m_st.bAttendDeuxEnCours && bPremiere) {
      std::unique_lock<std::mutex> verrou(m_st.mtx);
      m_st.cv.wait(verrou, [&] { return m_st.bChevauchement; });
    }
    auto p = std::make_unique<CPreparationEssai>(sPremierTexte(tab));
    std::lock_guard<std::mutex> verrou(m_st.mtx);
    --m_st.nEnCours;
    return p;
  }
  void vPagePreparee(CFichierPage& clFichier, const CTabElementsPage& tab, int nPage,
                     IPreparationPage* pPreparation) override {
    std::unique_lock<std::mutex> verrou(m_st.mtx);
    m_st.idEcriture = std::this_thread::get_id();
    if (nPage == 1 && m_st.bAttendDeuxEnCours) {
      // the pages after it wait meanwhile: there is one for each preparing thread
      m_st.cv.wait(verrou, [&] { return m_st.bChevauchement; });
    }
    if (nPage == 1 && m_st.bAttendPreparationSuivante) {
      // the export hands page 2 over (the queue has room for it): the writer cannot take it
      // while it writes this one, so the preparing thread does
      m_st.cv.wait(verrou, [&] { return m_st.asPreparees.size() >= 2; });
    }
    m_st.asEcrites.push_back(sPremierTexte(tab));
    m_st.asPreparations.push_back(pPreparation != nullptr ? static_cast<CPreparationEssai*>(pPreparation)->sTexte : u"");
    m_st.anNumeros.push_back(nPage);
    m_st.asValeurs.push_back(tab.empty() ? u"" : tab.front().sValeurAffichee + u"|" + tab.front().sValeurBrute);
    m_st.aasTextes.emplace_back();
    for (const STElementPage& st : tab) m_st.aasTextes.back().push_back(st.sTexte);
    clFichier.vEcrit("page " + std::to_string(nPage) + "\n");
    if (nPage == m_st.nPageEchouee) clFichier.vEchec();
  }
  void vFin(CFichierPage&) override {}

 private:
  STJournal& m_st;
  const bool m_bValeurs;
};

class PagesPreparees : public kltest::DossierEssaiTest {
 protected:
  PagesPreparees() : DossierEssaiTest("klpages-preparees-") {}
  CPageHTML* pclOuvre(const std::string& sNom, bool bValeurs = true) {
    auto pEcrivain = std::make_unique<CEcrivainEssai>(m_st, bValeurs);
    auto* pclPage = new CPageHTML(std::move(pEcrivain));
    m_sChemin = (m_cheDossier / sNom).string();
    const std::u16string s(m_sChemin.begin(), m_sChemin.end());
    EXPECT_TRUE(pclPage->bOuvre(s.c_str(), nullptr));
    return pclPage;
  }
  static void AjoutePage(CPageHTML& clPage, const std::u16string& sTexte, bool bNouvelle) {
    for (int k = 0; k < 3; ++k) {
      IElementPageHTML* pclElement = clPage.pCreeElement();
      pclElement->vSetActif(1);
      pclElement->vSetType(ELEMENTPAGE_TEXTE);
      pclElement->vSetTexte((k == 0 ? sTexte : sTexte + u" more").c_str());
      EXPECT_TRUE(clPage.bAjouteElement(pclElement));
      pclElement->vLibere();
    }
    if (bNouvelle) {
      EXPECT_TRUE(clPage.bNouvellePage());
    }
  }
  static IElementPageHTML* pclTexte(CPageHTML& clPage, const std::u16string& sTexte) {
    IElementPageHTML* pclElement = clPage.pCreeElement();
    pclElement->vSetActif(1);
    pclElement->vSetType(ELEMENTPAGE_TEXTE);
    pclElement->vSetTexte(sTexte.c_str());
    return pclElement;
  }
  static std::u16string sPage(int i) { return u"page " + std::u16string(1, char16_t(u'A' + i)); }

  STJournal m_st;
  std::string m_sChemin;
};

TEST_F(PagesPreparees, EachPageIsWrittenOnceInOrderWithItsOwnPreparation) {
  constexpr int PAGES = 20;
  CPageHTML* pclPage = pclOuvre("ordre.out");
  for (int i = 0; i < PAGES; ++i) AjoutePage(*pclPage, sPage(i), i + 1 < PAGES);
  EXPECT_TRUE(pclPage->bTermine());
  pclPage->vLibere();

  ASSERT_EQ(m_st.asEcrites.size(), size_t(PAGES));
  for (int i = 0; i < PAGES; ++i) {
    EXPECT_EQ(m_st.anNumeros[size_t(i)], i + 1);
    EXPECT_EQ(m_st.asEcrites[size_t(i)], sPage(i));
    // a page comes with its own preparation or with none
    EXPECT_TRUE(m_st.asPreparations[size_t(i)].empty() || m_st.asPreparations[size_t(i)] == sPage(i)) << i;
  }
  // page 2 was prepared while page 1 was written
  EXPECT_EQ(m_st.asPreparations[1], sPage(1));
  // preparations in page order, each page at most once, one at a time, off the writing thread
  for (size_t i = 1; i < m_st.asPreparees.size(); ++i) EXPECT_LT(m_st.asPreparees[i - 1], m_st.asPreparees[i]) << i;
  EXPECT_FALSE(m_st.bChevauchement);
  EXPECT_FALSE(m_st.bPreparationSurEcriture);
  std::ifstream f(m_sChemin);
  std::string sContenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string sAttendu;
  for (int i = 1; i <= PAGES; ++i) sAttendu += "page " + std::to_string(i) + "\n";
  EXPECT_EQ(sContenu, sAttendu);
}

// A writer that prepares two pages at once gets two threads: the first preparation is still
// going when the next one begins; each page is still prepared once at most and written once, in
// order, with its own preparation or none.
TEST_F(PagesPreparees, TwoPagesArePreparedAtOnceAndStillWrittenInOrder) {
  constexpr int PAGES = 12;
  m_st.nPreparations = 2;
  m_st.bAttendDeuxEnCours = true;
  m_st.bAttendPreparationSuivante = false;
  CPageHTML* pclPage = pclOuvre("deux.out");
  for (int i = 0; i < PAGES; ++i) AjoutePage(*pclPage, sPage(i), i + 1 < PAGES);
  EXPECT_TRUE(pclPage->bTermine());
  pclPage->vLibere();
  EXPECT_TRUE(m_st.bChevauchement);
  EXPECT_FALSE(m_st.bPreparationSurEcriture);
  ASSERT_EQ(m_st.asEcrites.size(), size_t(PAGES));
  for (int i = 0; i < PAGES; ++i) {
    EXPECT_EQ(m_st.anNumeros[size_t(i)], i + 1);
    EXPECT_EQ(m_st.asEcrites[size_t(i)], sPage(i));
    EXPECT_TRUE(m_st.asPreparations[size_t(i)].empty() || m_st.asPreparations[size_t(i)] == sPage(i)) << i;
  }
  std::vector<std::u16string> asPreparees = m_st.asPreparees;
  std::sort(asPreparees.begin(), asPreparees.end());
  EXPECT_EQ(std::adjacent_find(asPreparees.begin(), asPreparees.end()), asPreparees.end());
}

// A page the writer could not make fails the document at its end, though it was written on a
// thread of its own: nothing is under the name.
TEST_F(PagesPreparees, AWriterFailureOnItsThreadFailsTheDocumentsEnd) {
  m_st.nPageEchouee = 3;
  CPageHTML* pclPage = pclOuvre("echec.out");
  for (int i = 0; i < 6; ++i) AjoutePage(*pclPage, sPage(i), i + 1 < 6);
  EXPECT_FALSE(pclPage->bTermine());
  pclPage->vLibere();
  EXPECT_EQ(m_st.asEcrites.size(), 6u);
  EXPECT_FALSE(std::filesystem::exists(m_sChemin));
}

// Abandoned with pages waiting: the threads stop, the pages not begun are neither prepared nor
// written after it, and nothing is under the name.
TEST_F(PagesPreparees, AnAbandonedDocumentStopsBothThreads) {
  m_st.bAttendPreparationSuivante = false;
  CPageHTML* pclPage = pclOuvre("abandon.out");
  for (int i = 0; i < 8; ++i) AjoutePage(*pclPage, sPage(i), true);
  pclPage->vAbandonne();
  size_t nPreparees = 0, nEcrites = 0;
  {
    std::lock_guard<std::mutex> verrou(m_st.mtx);
    nPreparees = m_st.asPreparees.size();
    nEcrites = m_st.asEcrites.size();
    for (size_t i = 0; i < nEcrites; ++i) EXPECT_EQ(m_st.asEcrites[i], sPage(int(i)));
  }
  EXPECT_FALSE(pclPage->bNouvellePage());
  EXPECT_FALSE(pclPage->bTermine());
  pclPage->vLibere();
  EXPECT_EQ(m_st.asPreparees.size(), nPreparees);
  EXPECT_EQ(m_st.asEcrites.size(), nEcrites);
  EXPECT_FALSE(std::filesystem::exists(m_sChemin));
}

// A writer that reads the elements' values gets them with its pages; one that does not gets
// pages without them. Either way the export's element keeps its own values once it joined.
TEST_F(PagesPreparees, ThePagesKeepTheElementsValuesForAWriterThatReadsThem) {
  for (const bool bValeurs : {true, false}) {
    m_st.asValeurs.clear();
    m_st.bAttendPreparationSuivante = false;
    CPageHTML* pclPage = pclOuvre(bValeurs ? "valeurs.out" : "sans-valeurs.out", bValeurs);
    for (int i = 0; i < 2; ++i) {
      const std::u16string sAffichee = u"1 234,5" + std::u16string(1, char16_t(u'0' + i)) + u" shown long enough";
      IElementPageHTML* pclElement = pclPage->pCreeElement();
      pclElement->vSetActif(1);
      pclElement->vSetType(ELEMENTPAGE_TEXTE);
      pclElement->vSetTexte(sAffichee.c_str());
      pclElement->vSetValeurAffichee(sAffichee.c_str());
      pclElement->vSetValeurBrute(u"1234.5, the raw value");
      EXPECT_TRUE(pclPage->bAjouteElement(pclElement));
      EXPECT_EQ(std::u16string(pclElement->pszGetValeurAffichee()), sAffichee);
      EXPECT_EQ(std::u16string(pclElement->pszGetValeurBrute()), u"1234.5, the raw value");
      pclElement->vLibere();
      if (i == 0) EXPECT_TRUE(pclPage->bNouvellePage());
    }
    EXPECT_TRUE(pclPage->bTermine());
    pclPage->vLibere();
    if (bValeurs) {
      EXPECT_EQ(m_st.asValeurs, (std::vector<std::u16string>{u"1 234,50 shown long enough|1234.5, the raw value",
                                                             u"1 234,51 shown long enough|1234.5, the raw value"}));
    } else {
      EXPECT_EQ(m_st.asValeurs, (std::vector<std::u16string>{u"|", u"|"}));
    }
  }
}

// The page holds its elements and reads them once it is complete, on the writer's threads or on
// the export's: an element the export released reads as it was given; one the export still holds
// when the page ends is read then, as it stands, its later changes left out, and keeps its own
// texts; an element given twice is on the page twice.
TEST_F(PagesPreparees, APageReadsItsElementsAsTheyStandAtItsEnd) {
  for (const bool bAPart : {true, false}) {
    SCOPED_TRACE(bAPart ? "written apart" : "written by the export's thread");
    m_st.aasTextes.clear();
    m_st.bAPart = bAPart;
    m_st.bAttendPreparationSuivante = false;
    CPageHTML* pclPage = pclOuvre(bAPart ? "apart.out" : "sur-place.out");
    IElementPageHTML* pclLibere = pclTexte(*pclPage, u"released at once");
    EXPECT_TRUE(pclPage->bAjouteElement(pclLibere));
    pclLibere->vLibere();
    IElementPageHTML* pclGarde = pclTexte(*pclPage, u"kept, as given");
    pclGarde->vSetTexteLien(u"its link");
    EXPECT_TRUE(pclPage->bAjouteElement(pclGarde));
    pclGarde->vSetTexte(u"kept, changed before the page's end");
    IElementPageHTML* pclDeuxFois = pclTexte(*pclPage, u"given twice");
    EXPECT_TRUE(pclPage->bAjouteElement(pclDeuxFois));
    EXPECT_TRUE(pclPage->bAjouteElement(pclDeuxFois));
    pclDeuxFois->vLibere();
    EXPECT_TRUE(pclPage->bNouvellePage());
    pclGarde->vSetTexte(u"kept, changed on the next page");
    AjoutePage(*pclPage, u"second", false);
    EXPECT_TRUE(pclPage->bTermine());
    EXPECT_EQ(std::u16string(pclGarde->pszGetTexte()), u"kept, changed on the next page");
    EXPECT_EQ(std::u16string(pclGarde->pszGetTexteLien()), u"its link");
    pclGarde->vLibere();
    pclPage->vLibere();
    ASSERT_EQ(m_st.aasTextes.size(), 2u);
    EXPECT_EQ(m_st.aasTextes[0], (std::vector<std::u16string>{u"released at once", u"kept, changed before the page's end",
                                                               u"given twice", u"given twice"}));
    EXPECT_EQ(m_st.aasTextes[1], (std::vector<std::u16string>{u"second", u"second more", u"second more"}));
  }
}

// An element the page has read and given back comes out of pCreeElement again as a new one:
// nothing of its earlier texts, values, places or objects, which were released.
TEST_F(PagesPreparees, AnElementHandedOutAgainIsANewOne) {
  struct STInfo final : IAddRefRelease {
    uint32_t AddRef() override { return ++nReferences; }
    uint32_t Release() override { return --nReferences; }
    uint32_t nReferences = 1;
  } stInfo;
  m_st.bAPart = false;  // the page is read at its end, on this thread
  m_st.bAttendPreparationSuivante = false;
  CPageHTML* pclPage = pclOuvre("reserve.out");
  IElementPageHTML* pclPremier = pclTexte(*pclPage, u"a text long enough to be allocated");
  pclPremier->vSetValeurAffichee(u"a shown value long enough");
  pclPremier->vSetValeurBrute(u"a raw value long enough");
  pclPremier->vSetTexteAnnexe1(u"first annex");
  pclPremier->vSetTexteAnnexe2(u"second annex");
  pclPremier->vSetTexteLien(u"https://example.test/link");
  pclPremier->vSetNomFichierImage(u"picture.png");
  pclPremier->vSetContenuStyle(u".x{color:red}");
  pclPremier->vSetX(1234);
  pclPremier->vSetCouleurFond(0x00FF00);
  pclPremier->vSetInfoChamp(&stInfo);
  EXPECT_TRUE(pclPage->bAjouteElement(pclPremier));
  pclPremier->vLibere();
  EXPECT_TRUE(pclPage->bNouvellePage());
  EXPECT_EQ(stInfo.nReferences, 1u) << "the page's copy and the element gave the information back";

  IElementPageHTML* pclSuivant = pclPage->pCreeElement();
  ASSERT_EQ(pclSuivant, pclPremier) << "the element read is handed out again";
  for (const WCHAR* psz : {pclSuivant->pszGetTexte(), pclSuivant->pszGetValeurAffichee(),
                           pclSuivant->pszGetValeurBrute(), pclSuivant->pszGetTexteAnnexe1(),
                           pclSuivant->pszGetTexteAnnexe2(), pclSuivant->pszGetTexteLien(),
                           pclSuivant->pszGetNomFichierImage(), pclSuivant->pszGetContenuStyle()})
    EXPECT_EQ(std::u16string(psz), u"");
  EXPECT_EQ(pclSuivant->bGetActif(), 0);
  EXPECT_EQ(pclSuivant->nGetX(), 0);
  EXPECT_EQ(pclSuivant->nGetCouleurFond(), 0);
  EXPECT_EQ(pclSuivant->pGetInfoChamp(), nullptr);
  EXPECT_EQ(pclSuivant->pGetStyle(), nullptr);
  pclSuivant->vSetActif(1);
  pclSuivant->vSetTexte(u"second page's text");
  EXPECT_TRUE(pclPage->bAjouteElement(pclSuivant));
  pclSuivant->vLibere();
  EXPECT_TRUE(pclPage->bTermine());
  pclPage->vLibere();
  ASSERT_EQ(m_st.aasTextes.size(), 2u);
  EXPECT_EQ(m_st.aasTextes[1], std::vector<std::u16string>{u"second page's text"});
}

// A text set again replaces the element's text, whether the new one is longer, shorter, empty,
// or taken from the element's own characters.
TEST_F(PagesPreparees, ATextSetAgainIsTheNewOneEvenFromTheElementsOwnCharacters) {
  m_st.bAPart = false;
  m_st.bAttendPreparationSuivante = false;
  CPageHTML* pclPage = pclOuvre("textes.out");
  IElementPageHTML* pclElement = pclTexte(*pclPage, u"Dalton Trading");
  const auto texte = [&] { return std::u16string(pclElement->pszGetTexte()); };
  pclElement->vSetTexte(pclElement->pszGetTexte());
  EXPECT_EQ(texte(), u"Dalton Trading") << "its own text";
  pclElement->vSetTexte(pclElement->pszGetTexte() + 7);
  EXPECT_EQ(texte(), u"Trading") << "the end of its own text";
  pclElement->vSetTexte(u"a text longer than the room the element's text had kept so far");
  EXPECT_EQ(texte(), u"a text longer than the room the element's text had kept so far");
  pclElement->vSetTexte(u"short");
  EXPECT_EQ(texte(), u"short");
  pclElement->vSetTexte(u"");
  EXPECT_EQ(texte(), u"");
  pclElement->vSetTexte(u"again");
  pclElement->vSetTexte(nullptr);
  EXPECT_EQ(texte(), u"") << "no text is the empty one";
  pclElement->vLibere();
  EXPECT_TRUE(pclPage->bTermine());
  pclPage->vLibere();
}

}  // namespace
