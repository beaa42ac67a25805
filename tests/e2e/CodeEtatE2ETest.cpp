// A report's own code in a real print: the ledger over its SQLite data file, printed by number
// through the loaded library, its sort procedures, filter, processes and dynamic texts written
// in the stand-in host's language, and code that fails stopping the print with the host's
// message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "tests/e2e/GrandLivreE2E.h"
#include "tests/e2e/AgendaPdf.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/DossierEssai.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t ID_ETAT = 0x7001, ID_CORPS = 0x7002;
constexpr int NB_VENTES = 300;
// The body's before-print process that writes the customer in capitals with the quantity.
constexpr const char* kCodeClientEnCapitales = "Customer = string.upper(SALES.Customer) .. '-' .. tostring(Qty)";

std::vector<uint8_t> Octets(const std::string& s) { return {s.begin(), s.end()}; }

class CodeEtatE2E : public klgrandlivre::CGrandLivreE2E {
 protected:
  CodeEtatE2E() : CGrandLivreE2E("klprint-code-", NB_VENTES) {}

  // Prints the definition with the host's code given by fnCode; false with the reason.
  bool bImprime(const def::Etat& e, const std::function<void(klvm::CMoteurCode&)>& fnCode, std::string& sErreur) {
    return CGrandLivreE2E::bImprime(
        e, [&](kldemo::CSession& cl) { if (fnCode) fnCode(cl.clAppels().clCode()); }, sErreur);
  }

  // The ledger with the report's and the body's code identifiers.
  static def::Etat EtatAvecCode() {
    def::Etat e = def::EtatGrandLivre();
    e.idCode = ID_ETAT;
    for (def::Bloc& b : e.blocs)
      if (b.element.nom == u"Body") b.element.idCode = ID_CORPS;
    return e;
  }

  // The sales as kCodeClientEnCapitales prints them.
  std::vector<STVente> tabClientsEnCapitales() const {
    std::vector<STVente> tab = m_tabVentes;
    for (STVente& st : tab) {
      std::transform(st.sClient.begin(), st.sClient.end(), st.sClient.begin(),
                     [](unsigned char c) { return char(std::toupper(c)); });
      // the last word of the name carries the quantity
      st.sClient += "-" + std::to_string(st.nQuantite);
    }
    return tab;
  }

};

// Amount descending within region: the region is an item sort, the amount a computed one whose
// procedure the definition carries compiled.
TEST_F(CodeEtatE2E, ALedgerSortedOnAComputedItemPrintsInThatOrder) {
  for (const uint16_t nVersion : {uint16_t(58), uint16_t(86)}) {
    SCOPED_TRACE("version " + std::to_string(nVersion));
    def::Etat e = def::EtatGrandLivre();
    e.version = nVersion;
    e.tris = {{u"SALES.Region", u"", 1, {}}, {u"Qty * Price", u"", 0, Octets("return Qty * Price")}};
    std::string sErreur;
    ASSERT_TRUE(bImprime(e, nullptr, sErreur)) << sErreur;
    std::vector<STVente> tabAttendues = m_tabVentes;
    std::stable_sort(tabAttendues.begin(), tabAttendues.end(), [](const STVente& a, const STVente& b) {
      return a.sRegion != b.sRegion ? a.sRegion < b.sRegion : a.nMontant > b.nMontant;
    });
    ASSERT_NE(tabAttendues.front().nMontant, m_tabVentes.front().nMontant) << "the sort changes the order";
    klgrandlivre::VerifieGrandLivreVentes(m_sPdf, tabAttendues);
  }
}

// The report's filter keeps records of small quantities, skips the others, and stops the
// reading at the first record of the fifth region.
TEST_F(CodeEtatE2E, TheFilterKeepsSkipsAndStopsRecords) {
  std::string sErreur;
  ASSERT_TRUE(bImprime(EtatAvecCode(),
                       [](klvm::CMoteurCode& cl) {
                         cl.EnregistreTraitement(ID_ETAT, eTRAIT_FILTRE,
                                                 "if Region == 'Eastern' then return 2 end\n"
                                                 "if Qty <= 5 then return 1 end\n"
                                                 "return 0");
                       },
                       sErreur))
      << sErreur;
  std::vector<STVente> tabAttendues;
  for (const STVente& st : m_tabVentes) {
    if (st.sRegion == "Eastern") break;
    if (st.nQuantite <= 5) tabAttendues.push_back(st);
  }
  ASSERT_GT(tabAttendues.size(), 10u);
  ASSERT_LT(tabAttendues.size(), m_tabVentes.size() / 2);
  klgrandlivre::VerifieGrandLivreVentes(m_sPdf, tabAttendues);
}

// The body's before-print process sets a field from an expression over the record's items.
TEST_F(CodeEtatE2E, ABeforePrintProcessSetsAFieldFromAnExpression) {
  std::string sErreur;
  ASSERT_TRUE(bImprime(EtatAvecCode(),
                       [](klvm::CMoteurCode& cl) {
                         cl.EnregistreTraitement(ID_CORPS, eTRAIT_AVANTIMPRESSION, kCodeClientEnCapitales);
                       },
                       sErreur))
      << sErreur;
  klgrandlivre::VerifieGrandLivreVentes(m_sPdf, tabClientsEnCapitales());
}

// A dynamic text of the definition names a host variable: name evaluation finds it.
TEST_F(CodeEtatE2E, ADynamicTextShowsAHostVariable) {
  def::Etat e = def::EtatGrandLivre();
  for (def::Bloc& b : e.blocs)
    for (def::Champ& c : b.champs)
      if (c.element.nom == u"Title") c.texte = u"Ledger of [%Company%] for [%Year%]";
  std::string sErreur;
  ASSERT_TRUE(bImprime(e,
                       [](klvm::CMoteurCode& cl) {
                         klvm::STValeurCode st;
                         st.wType = TYPE_PSTRW;
                         st.sTexte = u"Acme Corp";
                         cl.SetVariable("Company", st);
                         st = klvm::STValeurCode{};
                         st.wType = TYPE_I8;
                         st.nEntier = 2026;
                         cl.SetVariable("Year", st);
                       },
                       sErreur))
      << sErreur;
  const klgrandlivre::STSortie st = klgrandlivre::Lance("pdftotext -f 1 -l 1 " + klgrandlivre::Cite(m_sPdf) + " -");
  ASSERT_EQ(st.nCode, 0) << st.sTexte;
  EXPECT_NE(st.sTexte.find("Ledger of Acme Corp for 2026"), std::string::npos) << st.sTexte;
}

// Code that fails makes the report function fail with the host's message and the place in the
// code; no document is left as if it had printed.
TEST_F(CodeEtatE2E, FailingCodeFailsThePrintWithTheHostsMessage) {
  struct STCas {
    const char* pszCas;
    uint32_t nTraitement;
    const char* pszCode;
    const char* pszMessage;  // what the error's message must hold
  };
  const STCas atab[] = {
      {"a syntax error", eTRAIT_DEBUTIMPRESSION, "local x = = 1", "process 50000:1:"},
      {"a runtime error", eTRAIT_FILTRE, "local t = {}\nreturn 1 + t", "process 50010:2: attempt to perform arithmetic"},
      {"an endless loop", eTRAIT_FILTRE, "while true do end", "budget of"},
      {"opening a file", eTRAIT_DEBUTIMPRESSION, "local f = io.open('/etc/passwd')", "global 'io'"},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCas);
    fs::remove(m_sPdf);
    std::string sErreur;
    EXPECT_FALSE(bImprime(EtatAvecCode(),
                          [&](klvm::CMoteurCode& cl) { cl.EnregistreTraitement(ID_ETAT, c.nTraitement, c.pszCode); },
                          sErreur));
    EXPECT_NE(sErreur.find(c.pszMessage), std::string::npos) << sErreur;
    EXPECT_FALSE(fs::exists(m_sPdf)) << "no document is written as a success";
  }
}

// A sort procedure that the definition carries broken fails the opening with the host's words.
TEST_F(CodeEtatE2E, ABrokenSortProcedureFailsThePrint) {
  def::Etat e = def::EtatGrandLivre();
  e.tris = {{u"Qty * Price", u"", 0, Octets("return Qty *")}};
  std::string sErreur;
  EXPECT_FALSE(bImprime(e, nullptr, sErreur));
  EXPECT_NE(sErreur.find("SalesLedger._SORTING_PROC_1:1:"), std::string::npos) << sErreur;
  EXPECT_FALSE(fs::exists(m_sPdf));
}

// Code that would hang the host, reach the components as the session closes, or change the next
// print: the print fails with the host's error (or, for what touches only its own run, prints),
// leaves nothing under the destination's name when it fails, and the next print of the same
// session prints as if that code had never run.
TEST_F(CodeEtatE2E, BoundlessOrLingeringCodeFailsThePrintAndLeavesTheNextOneAlone) {
  struct STCas {
    const char* pszCas;
    const char* pszCode;     // the report's start-of-print process
    const char* pszMessage;  // what the error says; null: the print succeeds
  };
  const STCas atab[] = {
      // stopped at the budget, or at the time on a machine slow enough
      {"a looping error handler", "xpcall(error, function() while true do end end)", "the code ran over its"},
      {"a long loop inside one library call", "string.find(string.rep('a', 100000), '.-.-.-.-.-b')",
       "the code ran over its"},
      {"a looping finalizer", "setmetatable({}, {__gc = function() while true do end end})", "finalizer"},
      {"a finalizer calling the components as the session closes",
       "setmetatable({}, {__gc = function() AppelleFonction(21, 1, 0, 'SalesLedger') end})", "finalizer"},
      {"a finalizer left for the next print", "setmetatable({}, {__gc = function() Customer = 'hacked' end})",
       "finalizer"},
      {"the strings' library changed", "getmetatable('').__index.upper = function() return 'hacked' end",
       "index a boolean"},
      {"the environment changed", "rawset(_ENV, 'tostring', function() return 'hacked' end)", nullptr},
  };
  const std::vector<STVente> tabAttendues = tabClientsEnCapitales();
  std::string sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, EtatAvecCode())) << sErreur;
  const auto bImprime = [&](kldemo::CSession& clSession) {
    return kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, m_sPdf, &sErreur);
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCas);
    fs::remove(m_sPdf);
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    klvm::CMoteurCode& clCode = clSession.clAppels().clCode();
    clCode.EnregistreTraitement(ID_ETAT, eTRAIT_DEBUTIMPRESSION, c.pszCode);
    const bool bImprime1 = bImprime(clSession);
    if (c.pszMessage == nullptr) {
      EXPECT_TRUE(bImprime1) << sErreur;
    } else {
      EXPECT_FALSE(bImprime1);
      EXPECT_NE(sErreur.find("error " + std::to_string(klvm::CMoteurCode::ERREUR_CODE)), std::string::npos) << sErreur;
      EXPECT_NE(sErreur.find(c.pszMessage), std::string::npos) << sErreur;
      EXPECT_FALSE(fs::exists(m_sPdf)) << "a failed print leaves no document";
    }
    // the next print of the session, whose code uses what the first one went for: a good print
    // after a bad one is read as good, the first one's error gone with its call
    fs::remove(m_sPdf);
    clCode.EnregistreTraitement(ID_ETAT, eTRAIT_DEBUTIMPRESSION, "return nil");
    clCode.EnregistreTraitement(ID_CORPS, eTRAIT_AVANTIMPRESSION, kCodeClientEnCapitales);
    ASSERT_TRUE(bImprime(clSession)) << sErreur;
    klgrandlivre::VerifieGrandLivreVentes(m_sPdf, tabAttendues);
  }
}

// The body's code gives the framed amount field a background by the record's quantity, even or
// odd, while the foot's "Page n" lets each page go to the writer as soon as it is full: every
// record's amount shows its own record's colour, never a later one's.
TEST_F(CodeEtatE2E, ABackgroundSetByCodeForEachRecordShowsOnThatRecordsLine) {
  constexpr uint32_t PAIR = 0x00A0E0FF, IMPAIR = 0x00FFD0A0;  // light orange, light blue
  def::Etat e = EtatAvecCode();
  for (def::Bloc& b : e.blocs) {
    for (def::Champ& c : b.champs) {
      if (c.element.nom == u"Amount") {
        c.element.epaisseur = 0.3;  // lines: the printed amounts draw with the field's own style
        c.element.cotes = 15;
      }
      if (c.element.nom == u"PageNumber") {
        c.typeCalcul = 17;  // the page number alone
        c.texte = u"Page [NUMPAGE]";
      }
    }
  }
  std::string sErreur;
  ASSERT_TRUE(bImprime(e,
                       [&](klvm::CMoteurCode& cl) {
                         cl.EnregistreTraitement(ID_CORPS, eTRAIT_AVANTIMPRESSION,
                                                 "ModifiePropriete('Amount', 1, Qty % 2 == 0 and " +
                                                     std::to_string(PAIR) + " or " + std::to_string(IMPAIR) + ")");
                       },
                       sErreur))
      << sErreur;
  const klgrandlivre::STSortie stCheck = klgrandlivre::Lance("qpdf --check " + klgrandlivre::Cite(m_sPdf));
  EXPECT_EQ(stCheck.nCode, 0) << stCheck.sTexte;

  // page left margin 10 mm: the quantity column from 137 mm, the amount cell from 177 mm
  constexpr double QTE_G = 137, QTE_D = 150, MONTANT_G = 177, MONTANT_D = 200;
  const std::multimap<std::string, klagenda::STMot> mapMots = klagenda::Mots(m_sPdf);
  std::map<int, std::unique_ptr<klagenda::CPage>> mapPages;
  int nLignes = 0, nChangements = 0;
  std::map<int, std::map<double, bool>> mapPairs;  // by page and line: whether the quantity is even
  for (const auto& [sQte, q] : mapMots) {
    if (q.xMin < QTE_G || q.xMax > QTE_D || sQte.find_first_not_of("0123456789") != std::string::npos) continue;
    const klagenda::STMot* pMontant = nullptr;
    for (const auto& [sMontant, m] : mapMots)
      if (m.nPage == q.nPage && m.xMin > MONTANT_G && m.xMax < MONTANT_D && std::abs(m.y() - q.y()) < 1.0) pMontant = &m;
    ASSERT_NE(pMontant, nullptr) << "the amount on the line of quantity " << sQte;
    auto& pclPage = mapPages[q.nPage];
    if (!pclPage) pclPage = std::make_unique<klagenda::CPage>(m_sPdf, m_cheDossier, q.nPage, 72);
    const bool bPair = std::stoi(sQte) % 2 == 0;
    const uint32_t nVu = pclPage->nPixel((MONTANT_G + pMontant->xMin) / 2, pMontant->y());
    EXPECT_TRUE(klagenda::bProche(nVu, bPair ? PAIR : IMPAIR))
        << "page " << q.nPage << " at " << q.y() << " mm, quantity " << sQte << ": " << std::hex << nVu;
    mapPairs[q.nPage][q.y()] = bPair;
    ++nLignes;
  }
  EXPECT_EQ(nLignes, NB_VENTES);
  for (const auto& [nPage, mapLignes] : mapPairs) {
    const bool* pAvant = nullptr;
    for (const auto& [y, bPair] : mapLignes) {
      if (pAvant != nullptr && *pAvant != bPair) ++nChangements;
      pAvant = &bPair;
    }
  }
  EXPECT_GT(nChangements, NB_VENTES / 10) << "the colour changes from line to line";
}

// The body's code binds the customer field to another item record after record: each record
// shows the item the field is bound to when it is read, the next record's read following a
// binding the code changed, back and forth.
TEST_F(CodeEtatE2E, AFieldReboundByCodeReadsTheItemItIsBoundTo) {
  std::string sErreur;
  ASSERT_TRUE(bImprime(EtatAvecCode(),
                       [](klvm::CMoteurCode& cl) {
                         cl.EnregistreTraitement(ID_CORPS, eTRAIT_AVANTIMPRESSION,
                                                 "ModifiePropriete('Customer', 67, Qty % 2 == 0 and 'Product' or "
                                                 "'SALES.Customer')");
                       },
                       sErreur))
      << sErreur;
  std::vector<STVente> tabAttendues = m_tabVentes;
  int nProduits = 0;
  for (size_t i = 1; i < tabAttendues.size(); ++i) {
    if (m_tabVentes[i - 1].nQuantite % 2 != 0) continue;
    tabAttendues[i].sClient = m_tabVentes[i].sProduit;
    ++nProduits;
  }
  ASSERT_GT(nProduits, NB_VENTES / 5);
  ASSERT_LT(nProduits, NB_VENTES * 4 / 5);
  klgrandlivre::VerifieGrandLivreVentes(m_sPdf, tabAttendues);
}

}  // namespace
