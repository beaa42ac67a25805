// The print driver over the real print job: a scripted report printer, a recording output.
#include <gtest/gtest.h>

#include <cstring>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/CStyleCadreSimple.h"

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "outputs/export/IInfoChampImpression.h"
#include "report/model/printables/IInfoChampImpressionElement.h"
#include "tests/report/printing/DriverFixture.h"
#include "examples/definition/EtatGrandLivre.h"

namespace {

using klessai::CImprimeurScripte;
using klessai::DriverFixture;

// Builds a font description from a zeroed structure, so the members not set here stay 0. The name
// is copied with its terminator: "Arial" takes (5 + 1) * 2 = 12 bytes. The copy does no length
// check, so a name passed here has to fit lfFaceName, terminator included.
LOGFONTW Police(const char16_t* pszNom, LONG nHauteur, LONG nGraisse = 400, BYTE bItalique = 0, BYTE bSouligne = 0,
                BYTE bBarre = 0, BYTE nJeu = 0) {
  LOGFONTW lf{};
  lf.lfHeight = nHauteur;
  lf.lfWeight = nGraisse;
  lf.lfItalic = bItalique;
  lf.lfUnderline = bSouligne;
  lf.lfStrikeOut = bBarre;
  lf.lfCharSet = nJeu;
  std::memcpy(lf.lfFaceName, pszNom, (std::char_traits<char16_t>::length(pszNom) + 1) * sizeof(char16_t));
  return lf;
}

using Fonts = DriverFixture;

// Registering the same description, colour and last argument again answers the id already given;
// another colour is enough for the next number. The list compared at the end is what the job
// received, so it shows how the driver translated a description, which the ids alone would not.
TEST_F(Fonts, IdsStartAt1001AndTheJobCreatesThemWithSizeAndStyleFlags) {
  const LOGFONTW lfArial = Police(u"Arial", 12);
  EXPECT_EQ(m_pclDriver->nAjoutePolice(lfArial, 0, 0), 1001);
  EXPECT_EQ(m_pclDriver->nAjoutePolice(lfArial, 0, 0), 1001) << "the same font keeps its id";
  EXPECT_EQ(m_pclDriver->nAjoutePolice(lfArial, 0xFF, 0), 1002) << "another colour is another font";
  // A negative height counts pixels, a positive one points: -16 reaches the job as 12, while 12,
  // 10 and 9 arrive unchanged.
  EXPECT_EQ(m_pclDriver->nAjoutePolice(Police(u"Arial", -16, 700, 1, 1, 1), 0, 0), 1003);
  EXPECT_EQ(m_pclDriver->nAjoutePolice(Police(u"Arial", 10, 600), 0, 0), 1004);
  // The last argument goes into the style word beside the driver's own flags: 32 arrives as 33,
  // since a plain font already carries 1.
  EXPECT_EQ(m_pclDriver->nAjoutePolice(Police(u"Courier New", 9, 400, 0, 0, 0, 2), 0, 32), 1005);
  // SetParamPolice is called on the class, so the setting is not held by m_pclDriver. It replaces
  // the character set of fonts registered after it: 1005, declared with set 2 before the call,
  // keeps 2, while 1006, declared the same, goes out with 161. The call with 127 below keeps 161
  // from reaching later tests.
  CBigImpression::SetParamPolice(161);
  EXPECT_EQ(m_pclDriver->nAjoutePolice(Police(u"Courier New", 9, 400, 0, 0, 0, 2), 0, 0), 1006);
  CBigImpression::SetParamPolice(127);
  m_pclJob->WaitWorkerIdle(0);
  // id, size in points, style flags, face, colour, escapement, character set
  EXPECT_EQ(m_pclSortie->Polices(), (std::vector<std::string>{
                                        "1001 12 1 Arial 0 0 0",
                                        "1002 12 1 Arial 255 0 0",
                                        "1003 12 31 Arial 0 0 0",  // -16 px is 12 pt; italic, underline, struck, bold
                                        "1004 10 1 Arial 0 0 0",   // weight 600 is not bold
                                        "1005 9 33 Courier New 0 0 2",
                                        "1006 9 1 Courier New 0 0 161",
                                    }));
}

// Heights 12, 14 and 12 give two fonts for three fields, so the first and third share 1001. The
// second call finds ids already in the fields and adds nothing.
TEST_F(Fonts, EveryFieldOfAReportGetsTheIdOfItsFont) {
  CEtatExe* pclEtat = Etat(u"E");
  std::vector<CChampExe*> tab;
  for (LONG h : {12, 14, 12}) tab.push_back(klessai::pclAjouteChamp(pclEtat, 4, Police(u"Arial", h)));
  m_pclDriver->AjoutePolicesEtat(pclEtat);
  EXPECT_EQ(m_pclDriver->nGetIdPolice(tab[0]), 1001);
  EXPECT_EQ(m_pclDriver->nGetIdPolice(tab[1]), 1002);
  EXPECT_EQ(m_pclDriver->nGetIdPolice(tab[2]), 1001);
  m_pclDriver->AjoutePolicesEtat(pclEtat);
  EXPECT_EQ(m_pclDriver->nGetNbPolices(), 2) << "registered fields are left alone";
  EXPECT_EQ(tab[1]->m_nIdPolice, 1002) << "the field keeps the id it prints with";
}

TEST_F(Fonts, AReportPrintedAgainRegistersItsFontsAgainWithTheFieldsStyleWord) {
  CEtatExe* pclEtat = Etat(u"E");
  CChampExe* pclChamp = klessai::pclAjouteChamp(pclEtat, 4, Police(u"Arial", 12));
  // The field's style word is followed through to the job: it is kept as m_nExtra of the
  // registered font and comes out as 33, the 32 given here plus the 1 a plain font has.
  pclChamp->m_nStylePolice = 32;
  // The report has to be on the stack: ReinitPourImpression is given its printer and resets the
  // field's id along with the font list. A field left with its old id would be skipped by the next
  // AjoutePolicesEtat.
  ASSERT_TRUE(m_pclDriver->AjouteEtat(pclEtat, nullptr, 0));
  m_pclDriver->AjoutePolicesEtat(pclEtat);
  EXPECT_EQ(pclChamp->m_nIdPolice, 1001);
  EXPECT_EQ(m_pclDriver->pclGetPolice(1001)->m_nExtra, 32u);
  // the run's fonts are emptied before the next print, and so is the field's id
  m_pclDriver->ReinitPourImpression(m_pclDriver->pclGetImprimeur(0));
  EXPECT_EQ(m_pclDriver->nGetNbPolices(), 0);
  EXPECT_EQ(pclChamp->m_nIdPolice, 0);
  m_pclDriver->AjoutePolicesEtat(pclEtat);
  EXPECT_EQ(pclChamp->m_nIdPolice, 1001);
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(m_pclSortie->Polices(), (std::vector<std::string>{"1001 12 33 Arial 0 0 0", "1001 12 33 Arial 0 0 0"}));
}

// EnvoieFormatPage writes to the interface it is given, so a separate recorder shows the calls
// without touching the fixture's job. Sizes go out in tenths of a millimetre: 297 mm is sent as
// 2970 and 210 mm as 2100.
TEST_F(DriverFixture, ThePageFormatGoesToTheJobAsPrinterParameters) {
  kltest::CImpressionEnregistree clEnregistreur;
  CEtatExe* pclEtat = Etat(u"A4");
  pclEtat->nFormatPapier = 0;
  m_pclDriver->EnvoieFormatPage(pclEtat, &clEnregistreur);
  EXPECT_EQ(clEnregistreur.tabTextes(),
            (std::vector<std::string>{"nSetProprieteFormatPageEntier(4, 1, -1)",
                                      "bSetParametreDefaut(\"FormatPapier = DEFINIUTILISATEUR\")",
                                      "bSetParametreDefaut(\"HauteurPage = 2970.000000\")",
                                      "bSetParametreDefaut(\"LargeurPage = 2100.000000\")"}))
      << "copies -1 sends no copies";
  // The recorder accumulates, and the next comparison is with the complete list, so the first
  // call's entries have to go.
  clEnregistreur.Vide();
  // Landscape changes the orientation value from 1 to 2 and swaps height and width. The three
  // copies add a last COPIES line.
  pclEtat->bPortrait = false;
  pclEtat->nNbCopies = 3;
  m_pclDriver->EnvoieFormatPage(pclEtat, &clEnregistreur);
  EXPECT_EQ(clEnregistreur.tabTextes(),
            (std::vector<std::string>{"nSetProprieteFormatPageEntier(4, 2, -1)",
                                      "bSetParametreDefaut(\"FormatPapier = DEFINIUTILISATEUR\")",
                                      "bSetParametreDefaut(\"HauteurPage = 2100.000000\")",
                                      "bSetParametreDefaut(\"LargeurPage = 2970.000000\")",
                                      "bSetParametreDefaut(\"COPIES = 3\")"}));
}

using Stack = DriverFixture;

// The same report pushed twice gets two printers but one entry in the name list, so three
// successful pushes leave 3 printers and 2 names. Index 0 is the bottom of the stack, the first
// report pushed.
TEST_F(Stack, ReportsArePushedWithTheirPrinterAndNamesKeptOnce) {
  CEtatExe* pclA = Etat(u"Alpha");
  EXPECT_TRUE(m_pclDriver->AjouteEtat(pclA, nullptr, 0));
  EXPECT_TRUE(m_pclDriver->AjouteEtat(pclA, nullptr, 0));
  CEtatExe* pclB = Etat(u"Beta");
  EXPECT_TRUE(m_pclDriver->AjouteEtat(pclB, nullptr, 0));
  m_bFabriqueRefuse = true;
  EXPECT_FALSE(m_pclDriver->AjouteEtat(Etat(u"Gamma"), nullptr, 0)) << "no printer, nothing pushed";
  EXPECT_EQ(m_pclDriver->nGetNbImprimeurs(), 3);
  EXPECT_EQ(m_pclDriver->nGetNbImprimeursEmpiles(), 3);
  EXPECT_EQ(m_pclDriver->tabGetNomsEtats().nGetNombre(), 2);
  EXPECT_EQ(pclB->pclImpression, static_cast<IImpressionEtat*>(m_pclDriver));
  EXPECT_EQ(pclB->pclImprimeur, static_cast<IImprimeurEtat*>(m_pclDriver->pclGetImprimeur(2)));

  // Both searches find Alpha, which sits at indexes 0 and 1, but from opposite ends:
  // pclChercheImprimeur answers the lower one, pclChercheImprimeurNom the upper. The out flag
  // tells whether the printer found is the bottom of the stack, so it is set for index 0 and
  // cleared for index 1.
  BOOL bEnBas = 5;
  EXPECT_EQ(m_pclDriver->pclChercheImprimeur(u"ALPHA", &bEnBas), m_pclDriver->pclGetImprimeur(0)) << "case ignored";
  EXPECT_TRUE(bEnBas);
  EXPECT_EQ(m_pclDriver->pclChercheImprimeurNom(u"alpha", &bEnBas), m_pclDriver->pclGetImprimeur(1)) << "from the top";
  EXPECT_FALSE(bEnBas);
  EXPECT_EQ(m_pclDriver->pclChercheImprimeur(u"", &bEnBas), nullptr);
  EXPECT_FALSE(m_pclDriver->bContientEtat(u"Gamma"));

  EXPECT_EQ(m_pclDriver->pclGetImprimeurCourant(), nullptr) << "idle: no current printer";
  m_pclDriver->SetEtat(CBigImpression::ETAT_EN_COURS);
  EXPECT_EQ(m_pclDriver->pclGetEtatCourant(), pclB);
  m_pclDriver->SetImprimeurForce(m_pclDriver->pclGetImprimeur(0));
  EXPECT_EQ(m_pclDriver->pclGetEtatCourant(), pclA) << "a forced printer is the current one";
  m_pclDriver->SetImprimeurForce(nullptr);

  m_pclDriver->RetireImprimeur(3);
  EXPECT_EQ(m_pclDriver->nGetNbImprimeurs(), 3) << "an index past the stack does nothing";
  // The pointer is fetched before the removal, since afterwards index 1 names the printer that was
  // above it.
  CImprimeEtat* pclRetire = m_pclDriver->pclGetImprimeur(1);
  m_pclDriver->RetireImprimeur(1);
  EXPECT_EQ(m_pclDriver->nGetNbImprimeurs(), 2);
  delete pclRetire;  // a printer taken out is the caller's again
}

// A grouped report prints as a main report of its own and keeps its printer for the host's next choice.
TEST_F(Stack, AGroupedPrinterIsItsOwnReferenceAndStaysStackedAfterItRan) {
  // The checks go through the order in which a reference printer is chosen: an explicit one, then
  // the current printer if it belongs to the group, then the bottom of the stack. The Direct
  // variant leaves the explicit one out.
  ASSERT_TRUE(m_pclDriver->AjouteEtat(Etat(u"Main"), nullptr, 0));
  ASSERT_TRUE(m_pclDriver->AjouteEtat(Etat(u"Member"), nullptr, 0));
  CImprimeEtat* pclBas = m_pclDriver->pclGetImprimeur(0);
  CImprimeEtat* pclHaut = m_pclDriver->pclGetImprimeur(1);
  m_pclDriver->SetEtat(CBigImpression::ETAT_EN_COURS);
  EXPECT_EQ(m_pclDriver->pclGetImprimeurReference(), pclBas) << "not grouped: the bottom of the stack";
  m_pclDriver->clGetGroupe().nAjoute(pclHaut);
  EXPECT_EQ(m_pclDriver->pclGetImprimeurReference(), pclHaut);
  EXPECT_EQ(m_pclDriver->pclGetImprimeurReferenceDirect(), pclHaut);
  m_pclDriver->SetImprimeurReference(pclBas);
  EXPECT_EQ(m_pclDriver->pclGetImprimeurReference(), pclBas) << "an explicit reference comes first";
  EXPECT_EQ(m_pclDriver->pclGetImprimeurReferenceDirect(), pclHaut);
  m_pclDriver->SetImprimeurReference(nullptr);
  m_pclDriver->SetEtat(CBigImpression::ETAT_REPOS);
  EXPECT_EQ(m_pclDriver->pclGetImprimeurReference(), pclBas) << "idle: no current printer to be grouped";

  // Called directly as the step that follows a printer's print. Whatever its name suggests, it
  // also takes the printer off the stack. The grouped one is passed over, so 2 printers stay and
  // none is finished; the other moves to the finished ones, which leaves pclHaut at index 0.
  m_pclDriver->__RemoveCallbackRAZNbPages(pclHaut, TRUE);
  EXPECT_EQ(m_pclDriver->nGetNbImprimeurs(), 2) << "the grouped printer stays on the stack";
  EXPECT_EQ(m_pclDriver->nGetNbImprimeursTermines(), 0);
  m_pclDriver->__RemoveCallbackRAZNbPages(pclBas, TRUE);
  EXPECT_EQ(m_pclDriver->pclGetImprimeur(0), pclHaut) << "one not grouped leaves it";
  EXPECT_EQ(m_pclDriver->nGetNbImprimeursTermines(), 1);
}

TEST_F(DriverFixture, RoomOnThePageAllowsATenthOfAMillimetreAndBodyBlocksWhenColumnsFollow) {
  CEtatExe* pclEtat = Etat(u"C");
  pclEtat->nNbColonnes = 2;
  ASSERT_TRUE(m_pclDriver->AjouteEtat(pclEtat, nullptr, 0));
  m_pclDriver->SetEtat(CBigImpression::ETAT_EN_COURS);
  m_pclDriver->SetHauteurRestante(50.0);
  struct Cas {
    double h;
    int nType;
    BOOL bColonnes, bAttendu;
  };
  // With 50.0 left, 50.1 fits by the tolerance and 50.2 does not. At 80.0 the height alone would
  // refuse, so the answer rests on the column rule: block types 4 and 8 pass, 11 and 2 do not.
  for (const Cas& k : {Cas{50.1, 4, 0, 1}, Cas{50.2, 4, 0, 0}, Cas{80.0, 4, 1, 1}, Cas{80.0, 8, 1, 1},
                       Cas{80.0, 11, 1, 0}, Cas{80.0, 2, 1, 0}})
    EXPECT_EQ(m_pclDriver->bHauteurDisponible(k.h, k.nType, k.bColonnes), k.bAttendu) << k.h << " " << k.nType;
  pclEtat->nNbColonnes = 1;
  EXPECT_FALSE(m_pclDriver->bHauteurDisponible(80.0, 4, 1)) << "no column follows the last";
}

TEST_F(DriverFixture, APageFootNotOnTheFirstPageReservesNothingThere) {
  CEtatExe* pclEtat = Etat(u"F", -1.0, 12.0);
  pclEtat->bReserveBasFixe = false;  // the report manages its reserve
  EXPECT_EQ(m_pclDriver->dHauteurBasDePage(pclEtat), 12.0);
  // Block type 11 is the page foot. Visibility 2 leaves it out of page 1, so 0.0 is reserved there
  // and 12.0 after the turn to page 2; visibility 0 reserves nothing on page 2 either.
  klessai::SetVisibiliteBloc(pclEtat, 11, 2);
  EXPECT_EQ(m_pclDriver->dHauteurBasDePage(pclEtat), 0.0);
  m_pclDriver->pclPageSuivante(0.0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(m_pclDriver->dHauteurBasDePage(pclEtat), 12.0) << "page 2";
  klessai::SetVisibiliteBloc(pclEtat, 11, 0);
  EXPECT_EQ(m_pclDriver->dHauteurBasDePage(pclEtat), 0.0) << "a hidden foot";
  EXPECT_EQ(m_pclDriver->dHauteurBasDePage(Etat(u"G")), 0.0) << "no foot";
}

TEST_F(DriverFixture, AFixedPageFootReserveCountsTheFootWhetherShownOrNot) {
  CEtatExe* pclEtat = Etat(u"F", -1.0, 12.0);
  ASSERT_TRUE(pclEtat->bReserveBasFixe);
  // With the reserve managed by the report, visibilities 2 and 0 brought the answer down to 0.0.
  // With the fixed reserve it stays at 12.0 for the three values, so the body keeps the same room
  // whether the foot shows or not.
  for (int nVisibilite : {1, 2, 0}) {
    klessai::SetVisibiliteBloc(pclEtat, 11, nVisibilite);
    EXPECT_EQ(m_pclDriver->dHauteurBasDePage(pclEtat), 12.0) << "visibility " << nVisibilite << " on page 1";
  }
}

TEST_F(DriverFixture, TheNumberingOriginFollowsPageCountResets) {
  struct Cas {
    int nPage;
    bool bEnAttente;
    int nOrigine;
  };
  // Page 3 with nothing pending gives origin 2, the page before; with an element still waiting it
  // gives 3. On page 1 the origin is 1 rather than 0.
  for (const Cas& k : {Cas{3, false, 2}, Cas{3, true, 3}, Cas{1, false, 1}}) {
    // A fresh driver per case starts at page 1 with nothing pending, so nPage - 1 turns reach the
    // page wanted.
    CBigImpression clDriver(&m_clComposante, m_pclInterface);
    for (int i = 1; i < k.nPage; ++i) clDriver.pclPageSuivante(0.0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(clDriver.nGetNumeroPage(), k.nPage);
    auto* pcl = new kljob::CElementEssai;
    if (k.bEnAttente) clDriver.AjouteElementEnAttente(pcl);
    clDriver.RazNombrePages();
    EXPECT_EQ(clDriver.nGetOrigineNumerotation(), k.nOrigine) << k.nPage << " " << k.bEnAttente;
    // what the predefined fields and the page handler read, through the model's interface
    const IImpressionEtat& clVue = clDriver;
    EXPECT_EQ(clVue.nGetOrigineNumerotation(), k.nOrigine);
    EXPECT_EQ(clVue.nGetNumeroPage(), k.nPage);
    EXPECT_EQ(clDriver.pclGetElement(1), nullptr) << "look-ups past the pending list give nothing";
    pcl->Release();
  }
}

TEST_F(DriverFixture, ACompositesBreakBetweenPartsHandsOutOnlyAPendingFootAndCountsNoPage) {
  // Runs on the printer that AjouteEtat makes just below, so it has to be in place first. The
  // height of 12.0 gives the scripted printer a foot to make when block 11 is asked for.
  m_fnPrepare = [](CImprimeurScripte& cl) { cl.m_dHauteurBas = 12.0; };
  ASSERT_TRUE(m_pclDriver->AjouteEtat(Etat(u"F", -1.0, 12.0), nullptr, 0));
  struct Cas {
    BOOL bSautComposite;
    bool bBasEnAttente;  // the foot was made early, when the part's last page was full
    bool bBasDonne;
    int nPagesComptees;
  };
  // An ordinary turn makes the foot, hands it out and counts a page. A composite break with no
  // foot waiting gives none and counts nothing. With a foot made early, the break hands out that
  // one, still without counting a page.
  for (const Cas& k : {Cas{0, false, true, 1}, Cas{1, false, false, 0}, Cas{1, true, true, 0}}) {
    SCOPED_TRACE(std::to_string(k.bSautComposite) + " " + std::to_string(k.bBasEnAttente));
    // The journal is measured only after this early foot, so it is not charged to pclPageSuivante.
    if (k.bBasEnAttente) m_pclDriver->bAjouteBlocPage();
    const int nPage = m_pclDriver->nGetNumeroPage();
    const size_t nGeneres = Journal("genere 11").size();
    m_pclDriver->SetSautComposite(k.bSautComposite);
    IPrnElement* pclBas = nullptr;
    m_pclDriver->pclPageSuivante(0.0, &pclBas, nullptr, nullptr, nullptr);
    m_pclDriver->SetSautComposite(0);
    EXPECT_EQ(pclBas != nullptr, k.bBasDonne);
    EXPECT_EQ(m_pclDriver->nGetNumeroPage() - nPage, k.nPagesComptees);
    EXPECT_EQ(Journal("genere 11").size(), nGeneres + (!k.bSautComposite && !k.bBasEnAttente ? 1 : 0))
        << "the break makes no foot of its own";
    // The element handed out through the pointer comes with a reference that the caller has to
    // give back.
    if (pclBas != nullptr) pclBas->Release();
  }
}

// A callback that removes itself from the list it is called from.
class CSeRetire final : public ISimpleCallBackCompte {
 public:
  explicit CSeRetire(CTabCallbacks& tab, int& nLiberations) : m_tab(tab), m_nLiberations(nLiberations) {}
  // Leaving the list gives back the list's reference, so the object survives this method only if
  // the code walking the list took one of its own first. The release counter, still 0 right after
  // the removal, shows that it did.
  void vAppelle() override {
    ++m_nAppels;
    TAB_bSupprimeCallback(m_tab, this);
    EXPECT_EQ(m_nLiberations, 0) << "still held while called";
  }
  // The last release deletes the object, so it counts through m_nLiberations, a reference to the
  // test's variable, which outlives it.
  uint32_t dwRelease() override {
    if (--m_n != 0) return static_cast<uint32_t>(m_n);
    ++m_nLiberations;
    delete this;
    return 0;
  }
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_n); }
  static inline int m_nAppels = 0;

 private:
  CTabCallbacks& m_tab;
  int& m_nLiberations;
  // The count starts at 1 for the creator's reference; the test passes the object straight to the
  // list and keeps none.
  int m_n = 1;
};

TEST_F(DriverFixture, ACallbackRemovedWhileItsListIsCalledIsCalledOnceAndFreed) {
  CTabCallbacks& tab = m_pclDriver->tabGetCallbacks(CBigImpression::CALLBACK_RAZ_NBPAGES);
  int nLiberations = 0;
  CSeRetire::m_nAppels = 0;
  tab.Ajoute(new CSeRetire(tab, nLiberations));
  m_pclDriver->pclAjouteCallback(tab, &CBigImpression::RestaureOrigineNumerotation);
  // Three turns bring the driver to page 4. The scripted callback comes first and removes itself
  // while the list is walked; the driver's own, added after it, must still get its turn although
  // the list has shortened. It sets the origin to the current page, hence 4.
  for (int i = 1; i < 4; ++i) m_pclDriver->pclPageSuivante(0.0, nullptr, nullptr, nullptr, nullptr);
  m_pclDriver->RazNombrePages();
  EXPECT_EQ(CSeRetire::m_nAppels, 1);
  EXPECT_EQ(nLiberations, 1) << "freed once the call is over";
  EXPECT_EQ(tab.nGetNombre(), 1);
  EXPECT_EQ(m_pclDriver->nGetOrigineNumerotation(), 4) << "the driver's own callback ran after it";
  m_pclDriver->RazNombrePages();
  EXPECT_EQ(CSeRetire::m_nAppels, 1);
}

using BlockCallbacks = DriverFixture;

// A report whose body restarts the numbering; its printer prepares it as a report printer does,
// notes how many callbacks the body carries, then prints the body.
TEST_F(BlockCallbacks, ARestartingBlockGetsOneCallbackPerPrintOfItsReportAndLosesItAfter) {
  CEtatExe* pclEtat = Etat(u"R", 10.0, 15.0);
  CBlocExe* pclCorps = pclEtat->pclGetBlocParType(4);
  pclCorps->m_bRedemarreNumerotation = 1;
  std::vector<int> tabRappels;
  m_fnPrepare = [&, this](CImprimeurScripte& cl) {
    cl.m_fnImprime = [&, this](CImprimeurScripte& clImprimeur) {
      // A second preparation of the same report must not add a second callback to the block, which
      // would then be called twice for one print of the body.
      m_pclDriver->InitImpressionEtat(clImprimeur.pclGetEtat(), 0);
      m_pclDriver->InitImpressionEtat(clImprimeur.pclGetEtat(), 0);
      tabRappels.push_back(pclCorps->tabGetRappels().nGetNombre());
      EXPECT_EQ(m_pclDriver->nGetNbCallbacksBlocs(), 1);
      EXPECT_EQ(m_pclDriver->pclGetCallbackBloc(pclCorps), pclCorps->tabGetRappels()[0]);
      for (int i = 1; i < 3; ++i) m_pclDriver->pclPageSuivante(0.0, nullptr, nullptr, nullptr, nullptr);
      // Two turns have put the driver on page 3, and the callback makes that page the numbering's
      // origin.
      pclCorps->tabGetRappels()[0]->vAppelle();  // the body prints on this page
      EXPECT_EQ(m_pclDriver->nGetOrigineNumerotation(), m_pclDriver->nGetNumeroPage());
      return TRUE;
    };
  };
  // printed twice in one run, as a sub-report is: each print registers its callback again
  for (int nFois = 0; nFois < 2; ++nFois) {
    ASSERT_TRUE(m_pclDriver->AjouteEtat(pclEtat, nullptr, 0));
    ASSERT_TRUE(m_pclDriver->bImprime(m_pclDriver->pclGetImprimeur(m_pclDriver->nGetNbImprimeurs() - 1), FALSE));
    EXPECT_EQ(pclCorps->tabGetRappels().nGetNombre(), 0) << "the callback leaves the block after the print";
    EXPECT_EQ(m_pclDriver->nGetNbCallbacksBlocs(), 0);
  }
  EXPECT_EQ(tabRappels, (std::vector<int>{1, 1})) << "one callback per print, not one per preparation";
  EXPECT_EQ(pclEtat->pclGetBlocParType(2)->tabGetRappels().nGetNombre(), 0) << "only restarting blocks get one";
}

TEST_F(BlockCallbacks, ClearingOrDestroyingTheRunTakesThemOffBlocksStillAlive) {
  // the reports are held by their printers only: the run must leave their blocks before the
  // printers go
  CEtatExe* pclEtat = klessai::pclEtatEssai(u"R", 10.0, 15.0);
  pclEtat->pclGetBlocParType(4)->m_bRedemarreNumerotation = 1;
  // TientEtat makes the printer hold the report. After the Release below, that hold alone keeps
  // pclEtat and pclCorps valid, so both pointers are good for as long as the printer lives.
  m_fnPrepare = [](CImprimeurScripte& cl) { cl.TientEtat(); };
  ASSERT_TRUE(m_pclDriver->AjouteEtat(pclEtat, nullptr, 0));
  CBlocExe* pclCorps = pclEtat->pclGetBlocParType(4);
  pclEtat->Release();
  m_pclDriver->InitImpressionEtat(pclEtat, 0);
  ASSERT_EQ(pclCorps->tabGetRappels().nGetNombre(), 1);
  // Emptying the driver's list has to take the callback off the block as well. The preparation is
  // then repeated, so that the destructor has a callback to remove.
  m_pclDriver->VideCallbacksBlocs();
  EXPECT_EQ(pclCorps->tabGetRappels().nGetNombre(), 0);
  EXPECT_EQ(m_pclDriver->nGetNbCallbacksBlocs(), 0);
  m_pclDriver->InitImpressionEtat(pclEtat, 0);
  ASSERT_EQ(pclCorps->tabGetRappels().nGetNombre(), 1);
  delete m_pclDriver;  // ASan checks the blocks are left before the printer frees the report
  m_pclDriver = new CBigImpression(&m_clComposante, m_pclInterface);
}

TEST_F(DriverFixture, AReportPrintedInsideTheRunTurnsThePageToItsOrientation) {
  CEtatExe* pclPortrait = Etat(u"P", 10.0, 15.0);
  ASSERT_TRUE(m_pclDriver->AjouteEtat(pclPortrait, nullptr, 0));
  // Property 4 is the orientation, with 1 for portrait, as EnvoieFormatPage sends it. It is set
  // before bPrepareEtat so that the page starts out taller than wide; on a square page the swap
  // below could not be seen.
  m_pclInterface->nSetProprieteFormatPageEntier(4, 1, -1);
  m_pclDriver->bPrepareEtat(pclPortrait);
  const double dLargeur = m_pclDriver->dGetLargeurPage(), dHauteur = m_pclDriver->dGetHauteurPage();
  ASSERT_LT(dLargeur, dHauteur);
  CEtatExe* pclPaysage = Etat(u"L");
  pclPaysage->bPortrait = false;
  m_pclDriver->InitHauteurPage(pclPortrait);
  EXPECT_EQ(m_pclDriver->dGetHauteurPage(), dHauteur) << "same orientation: nothing changes";
  EXPECT_TRUE(m_pclDriver->bGetReserveBasInterrupteur());
  m_pclDriver->InitHauteurPage(pclPaysage);
  EXPECT_EQ(m_pclDriver->dGetLargeurPage(), dHauteur);
  EXPECT_EQ(m_pclDriver->dGetHauteurPage(), dLargeur);
  EXPECT_FALSE(m_pclDriver->bGetReserveBasInterrupteur()) << "the page foot follows the report on top";
  m_pclDriver->InitHauteurPage(pclPortrait);
  EXPECT_EQ(m_pclDriver->dGetHauteurPage(), dHauteur) << "and back";
}

using RepeatedHeader = DriverFixture;

// A two-column report whose body is the repeated header: a label, a text and another field.
TEST_F(RepeatedHeader, TheForcedReportsMarkedBlockGivesItsLabelsAndTextsMovedToTheTop) {
  CEtatExe* pclEtat = Etat(u"R", 10.0, 15.0);
  pclEtat->nNbColonnes = 2;
  pclEtat->bTaillePageFixe = true;  // not fitted to the job's page
  CBlocExe* pclCorps = pclEtat->pclGetBlocParType(4);
  pclCorps->m_bEnTeteRepete = 1;
  // The members run top, bottom, left, right: the body starts 30.0 down and 5.0 in. The header
  // built later keeps these two; its bottom comes from its fields and its right edge from the
  // column width.
  pclCorps->SetRect({30.0, 60.0, 5.0, 150.0});
  struct Champ {
    uint16_t nType;
    double dHaut, dBas;
  };
  // The label is 12 - 5 = 7 high and the text 13 - 3 = 10, so the header is 10 high and ends at 30
  // + 10 = 40. The middle field, 25 high, would push it to 55 if its type were counted.
  for (const Champ& k : {Champ{eCHAMP_LIBELLE, 5.0, 12.0}, Champ{1, 0.0, 25.0}, Champ{eCHAMP_TEXTE, 3.0, 13.0}}) {
    CChampExe* pcl = klessai::pclAjouteChamp(pclEtat, 4, Police(u"Arial", 10));
    pcl->SetTypeElementCode(k.nType);
    pcl->SetRect({k.dHaut, k.dBas, 0.0, 40.0});
  }
  ASSERT_TRUE(m_pclDriver->AjouteEtat(pclEtat, nullptr, 0));
  EXPECT_EQ(m_pclDriver->pclGetBlocEnteteColonne(1), nullptr) << "no printer forced";
  m_pclDriver->bPrepareEtat(pclEtat);
  ASSERT_GT(m_pclDriver->dGetLargeurPage(), 0.0);
  m_pclDriver->SetImprimeurForce(m_pclDriver->pclGetImprimeur(0));

  IPrnElement* pclEnTete = m_pclDriver->pclGetBlocEnteteColonne(1);
  ASSERT_NE(pclEnTete, nullptr);
  EXPECT_TRUE(pclEnTete->pclGetComplement()->sGetNom().bEgalExact(u"__R__H_"));
  CRectBloc r;
  pclEnTete->GetRect(&r);
  EXPECT_DOUBLE_EQ(r.dHaut, 30.0);
  EXPECT_DOUBLE_EQ(r.dBas, 40.0) << "as tall as its tallest field";
  EXPECT_DOUBLE_EQ(r.dGauche, 5.0);
  EXPECT_DOUBLE_EQ(r.dDroite, 5.0 + m_pclDriver->dGetLargeurPage() / 2) << "one column wide";
  CTabPrnElements* ptab = pclEnTete->pclGetListeElementsSiExiste();
  ASSERT_NE(ptab, nullptr);
  ASSERT_EQ(ptab->nGetNombre(), 2) << "only labels and texts";
  // The fields' tops go to 0 and their heights stay, so the bottoms become 7.0 and 10.0; the list
  // keeps the report's order, label before text.
  for (auto [i, dBas] : {std::pair{0, 7.0}, std::pair{1, 10.0}}) {
    (*ptab)[i]->GetRect(&r);
    EXPECT_EQ(r.dHaut, 0.0);
    EXPECT_DOUBLE_EQ(r.dBas, dBas);
  }
  // each request builds it anew; the driver keeps only the last
  IPrnElement* pclSecond = m_pclDriver->pclGetBlocEnteteColonne(2);
  EXPECT_NE(pclSecond, nullptr);
  pclEnTete->Release();
  pclSecond->Release();
  pclCorps->m_bEnTeteRepete = 0;
  EXPECT_EQ(m_pclDriver->pclGetBlocEnteteColonne(1), nullptr);
  EXPECT_TRUE(m_pclDriver->bEnTeteRepeteConstruit()) << "nothing to build is built";
  m_pclDriver->SetImprimeurForce(nullptr);
}

TEST_F(DriverFixture, MirroredReportsSwapPositionsAlignmentAndFrameSides) {
  CEtatExe* pclEtat = Etat(u"M");
  pclEtat->nOptionProjet = 2;
  ASSERT_TRUE(m_pclDriver->AjouteEtat(pclEtat, nullptr, 0));
  m_pclDriver->SetEtat(CBigImpression::ETAT_EN_COURS);

  CPrnBlocDeriv* pclBloc = CPrnBlocDeriv::pclCree(u"B", nullptr);
  ASSERT_NE(pclBloc, nullptr);
  const CRectBloc rBloc{0.0, 20.0, 0.0, 190.0};
  pclBloc->SetRect(&rBloc);
  auto* pclChamp = new CPrnChamp;
  // A position x becomes 190 - x within this block and the two edges change places: a field from
  // 10 to 60 ends up from 190 - 60 = 130 to 190 - 10 = 180, still 50 wide.
  const CRectBloc rChamp{0.0, 10.0, 10.0, 60.0};
  pclChamp->SetRect(&rChamp);
  pclChamp->SetOptionTexte(2);
  pclChamp->SetCadrageHorizontal(1);
  auto* pclStyle = new CStyleCadreSimple(0);
  pclStyle->pGetTrait9(IStyleCadrePRN::COTE_GAUCHE)->nCouleur = 1;
  pclStyle->pGetTrait9(IStyleCadrePRN::COTE_DROIT)->nCouleur = 2;
  pclChamp->SetStyleCadre(pclStyle);
  pclStyle->Release();
  pclBloc->AjouteElement(pclChamp);  // the block takes the field's reference

  // This pass comes first because it must change nothing: the same block, still unmirrored, then
  // serves the second pass.
  m_pclJob->SetDestination(12);
  m_pclDriver->PlaceElements(pclBloc, -1.0);
  CRectBloc r;
  pclChamp->GetRect(&r);
  EXPECT_EQ(r.dGauche, 10.0) << "destination 12 is never mirrored";
  EXPECT_EQ(pclChamp->nGetCadrageHorizontal(), 1);

  m_pclJob->SetDestination(1);
  m_pclDriver->PlaceElements(pclBloc, -1.0);
  pclChamp->GetRect(&r);
  EXPECT_EQ(r.dGauche, 130.0);
  EXPECT_EQ(r.dDroite, 180.0);
  EXPECT_EQ(pclChamp->nGetCadrageHorizontal(), 3);
  IStyleCadrePRN* pclApres = pclChamp->pGetStyleCadre2();
  ASSERT_NE(pclApres, nullptr);
  EXPECT_EQ(pclApres->pGetTrait9(IStyleCadrePRN::COTE_GAUCHE)->nCouleur, 2u);
  EXPECT_EQ(pclApres->pGetTrait9(IStyleCadrePRN::COTE_DROIT)->nCouleur, 1u);
  pclBloc->Release();
}

// The print information of a page field carries the first page of its numbering, from which the
// engine counts the report's page total; other predefined fields carry none.
TEST_F(DriverFixture, APageFieldsInformationCarriesTheFirstPageOfItsNumbering) {
  const std::vector<uint8_t> octets = def::Octets(def::EtatGrandLivre());
  CZVBuffer cl;
  cl.Ecrit(octets.data(), static_cast<uint32_t>(octets.size()));
  // The read position is set to the start, so bCharge reads the definition from its first byte.
  cl.SeekLecture(0, 0);
  auto* pclEtat = new CEtatExe;
  CXError clErreur(&gstModuleDef);
  ASSERT_TRUE(pclEtat->bCharge(&cl, nullptr, 1252, &clErreur));
  CChampExe* pclPage = pclEtat->pclChercheChamp(u"PageNumber");
  ASSERT_NE(pclPage, nullptr);
  ASSERT_NE(pclPage->m_pclCalcul, nullptr);
  CPrnChamp* pclPrn = new CPrnChamp;
  // The field's information holds the base plus one: base 0 gives page 1, and base 3 gives page 4.
  for (int nBase : {0, 3}) {
    pclPage->m_pclCalcul->SetBasePage(nBase);
    IInfoChampImpression* pclInfo = m_pclDriver->pclCreeInfoChamp(pclPrn, pclPage);
    ASSERT_NE(pclInfo, nullptr);
    IInfoChampImpressionElement* pclCote = PRN_pclGetInfoElement(pclInfo);
    ASSERT_NE(pclCote, nullptr);
    EXPECT_EQ(pclCote->nGetObjetPredefini(), nBase + 1);
    pclInfo->Release();
  }
  // a predefined field without a calculation (the print date) has no numbering
  CCalcul* pclCalcul = pclPage->m_pclCalcul;
  // The calculation is taken out for this check alone and put back before the report is released,
  // so that the report again has the object it was loaded with.
  pclPage->m_pclCalcul = nullptr;
  IInfoChampImpression* pclInfo = m_pclDriver->pclCreeInfoChamp(pclPrn, pclPage);
  EXPECT_EQ(PRN_pclGetInfoElement(pclInfo)->nGetObjetPredefini(), 0);
  pclInfo->Release();
  pclPage->m_pclCalcul = pclCalcul;
  pclPrn->Release();
  pclEtat->Release();
}

}  // namespace
