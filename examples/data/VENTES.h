// The sales records the ledger report prints, made by one deterministic rule, and the SQLite data
// file that holds them as the stand-in host's database layer reads it: the table SALES, one typed
// column per item, an index on the browse key Region, record i stored as row i.
//
// Record i (from 1):
//   Region    REGIONS[i * 7 % 10]
//   Date      2026-01-01 plus (i * 37 % 365) days
//   Customer  CLIENTS[(i * 5 + i / 10) % 12]
//   Product   PRODUITS[(i * 3 + i / 10) % 8]
//   Qty       1 + i * 7 / 3 % 20
//   Price     (250 + i * 389 % 9750) cents
//   Amount    Qty * Price
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct STVente {
  std::string sRegion;
  std::string sDate;  // "YYYYMMDD"
  std::string sClient;
  std::string sProduit;
  int nQuantite = 0;
  int64_t nPrix = 0;     // cents
  int64_t nMontant = 0;  // cents
};

inline constexpr int VENTES_NB_REGIONS = 10;
// The named query the file keeps beside SALES: the sales of the region given as its parameter,
// by customer, then in record order.
inline constexpr char16_t VENTES_REQUETE_REGION[] = u"SalesOfRegion";

// Record i of the rule.
STVente VENTES_stVente(int i);
// Writes records 1 to n into a new file at the path (an existing file is replaced only once the
// new one is complete); false with the reason in *psErreur.
bool VENTES_bEcritBase(const std::string& sChemin, int n, std::string* psErreur);
// The records of the file in key order (region, then record number); false on error.
bool VENTES_bLitBase(const std::string& sChemin, std::vector<STVente>& tabVentes, std::string* psErreur);
// Cents as a decimal text with two places: 123456 -> "1234.56", -5 -> "-0.05".
std::string VENTES_sCentimes(int64_t n);
// A date "YYYYMMDD" as "YYYY-MM-DD".
std::string VENTES_sDate(const std::string& sDate);
