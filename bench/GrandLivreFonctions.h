// The ledger of sales records as a host program prints it through the print functions: a page
// header with the column titles, six cells per record printed as zone texts (function 37), a
// thin line under each row, a subtotal after each region and the page number at the foot of each
// page, "Page n of N" or "Page n" alone. Shared by the print and the report benchmarks.
#pragma once
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>

#include "bench/MesureFils.h"
#include "examples/DocumentDemo.h"

namespace klbench {

using kldemo::U16;

constexpr int POLICE_ENTETE = 1, POLICE_CELLULE = 2, POLICE_TOTAL = 3;
constexpr double HAUT = 30.0, BAS = 272.0, LIGNE = 5.0;  // body of a page, row height (mm)
constexpr int LIGNES_PAGE = int((BAS - HAUT) / LIGNE);    // rows (records and subtotals) per page
constexpr int REGION = 40;                                // records per region
constexpr double COLONNES[7] = {15.0, 40.0, 85.0, 115.0, 140.0, 165.0, 195.0};
const char* const TITRES[6] = {"Date", "Customer", "Region", "Quantity", "Unit price", "Amount"};
const char* const CLIENTS[] = {"Anderson Ltd",  "Baker & Sons",   "Carter Supplies", "Dalton Trading",
                               "Evans Retail",  "Foster Imports", "Grant Wholesale", "Harper Stores",
                               "Irwin Partners", "Jensen Goods",  "Keller Market",   "Lambert Co"};
const char* const REGIONS[] = {"North", "South", "East", "West", "Centre"};

std::string sMontant(long nCentimes) {
  char sz[32];
  std::snprintf(sz, sizeof(sz), "%ld.%02ld", nCentimes / 100, nCentimes % 100);
  return sz;
}

// The rows of the document: each record, and a subtotal after every region.
int nLignes(int nRecords) { return nRecords + (nRecords + REGION - 1) / REGION; }
int nPagesPrevues(int nRecords) { return (nLignes(nRecords) + LIGNES_PAGE - 1) / LIGNES_PAGE; }

class CGrandLivre {
 public:
  // bTotal: the foot says "of N" too.
  CGrandLivre(kldemo::CImpression& clImp, int nRecords, bool bTotal = true)
      : m_clImp(clImp), m_nPagesTotal(nPagesPrevues(nRecords)), m_bTotal(bTotal) {}

  void Imprime(int nRecords) {
    long nTotalRegion = 0;
    for (int i = 0; i < nRecords; ++i) {
      const int nQuantite = 1 + (i * 7) % 23;
      const long nPrix = 150 + (i * 37) % 9850;
      const long nMontant = nQuantite * nPrix;
      char szDate[16];
      std::snprintf(szDate, sizeof(szDate), "2026-%02d-%02d", 1 + (i / 28) % 12, 1 + i % 28);
      const std::string asCellules[6] = {szDate,
                                         CLIENTS[i % std::size(CLIENTS)],
                                         REGIONS[(i / REGION) % std::size(REGIONS)],
                                         std::to_string(nQuantite),
                                         sMontant(nPrix),
                                         sMontant(nMontant)};
      Rangee(asCellules, POLICE_CELLULE);
      nTotalRegion += nMontant;
      if ((i + 1) % REGION == 0 || i + 1 == nRecords) {
        const std::string asTotal[6] = {"", "Subtotal", REGIONS[(i / REGION) % std::size(REGIONS)], "", "",
                                        sMontant(nTotalRegion)};
        Rangee(asTotal, POLICE_TOTAL);
        nTotalRegion = 0;
      }
    }
    PiedDePage();
  }

 private:
  void Rangee(const std::string (&asCellules)[6], int nPolice) {
    if (m_nLigne == LIGNES_PAGE || m_nPage == 0) NouvellePage();
    const double dY = HAUT + m_nLigne * LIGNE;
    m_clImp.Selectionne(nPolice);
    for (int c = 0; c < 6; ++c)
      if (!asCellules[c].empty()) m_clImp.Zone(asCellules[c], COLONNES[c] + 1.0, dY + 0.5, COLONNES[c + 1] - 1.0, dY + LIGNE);
    m_clImp.Trait(COLONNES[0], dY + LIGNE, COLONNES[6], dY + LIGNE, 0.1);
    ++m_nLigne;
  }

  void NouvellePage() {
    if (m_nPage > 0) {
      PiedDePage();
      m_clImp.Appelle(6, 0, {});
    }
    ++m_nPage;
    m_nLigne = 0;
    m_clImp.Selectionne(POLICE_ENTETE);
    m_clImp.Zone("Sales ledger", COLONNES[0], 12.0, COLONNES[6], 20.0);
    for (int c = 0; c < 6; ++c) m_clImp.Zone(TITRES[c], COLONNES[c] + 1.0, HAUT - 6.0, COLONNES[c + 1] - 1.0, HAUT - 0.5);
    m_clImp.Trait(COLONNES[0], HAUT, COLONNES[6], HAUT, 0.4);
  }

  void PiedDePage() {
    m_clImp.Selectionne(POLICE_CELLULE);
    const std::string sTotal = m_bTotal ? " of " + std::to_string(m_nPagesTotal) : std::string();
    m_clImp.Zone("Page " + std::to_string(m_nPage) + sTotal, 90.0, 280.0, 130.0, 286.0);
  }

  kldemo::CImpression& m_clImp;
  const int m_nPagesTotal;
  const bool m_bTotal;
  int m_nPage = 0;
  int m_nLigne = 0;
};


// A document printed in this process by the function given; the clock runs from the opening of
// the job to the end of the document.
template <typename F>
STMesure stImprime(const std::string& sPdf, F&& fnImprime) {
  STMesure st;
  kldemo::CSession clSession(sBibliotheque());
  if (!clSession.bPrete()) {
    std::snprintf(st.szErreur, sizeof(st.szErreur), "%s", clSession.sGetErreur().c_str());
    return st;
  }
  const auto tDebut = std::chrono::steady_clock::now();
  kldemo::CImpression clImp(clSession.clAppels());
  clImp.Appelle(20, 2, {kldemo::DESTINATION_PDF, U16(sPdf)});
  clImp.Police(POLICE_ENTETE, 11, 1, u"Arial");
  clImp.Police(POLICE_CELLULE, 9, 0, u"Arial");
  clImp.Police(POLICE_TOTAL, 9, 1, u"Arial");
  fnImprime(clImp);
  clImp.Appelle(40, 0, {});
  st.dSecondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - tDebut).count();
  st.bComplet = clImp.bComplet();
  if (!st.bComplet) std::snprintf(st.szErreur, sizeof(st.szErreur), "a print function is not available");
  return st;
}

}  // namespace klbench
