// Checks a printed ledger as its reader would, with qpdf, pdfinfo and pdftotext, against the
// records of the data file it was printed from: the text of the pages, line by line, is the
// page furniture (title, column labels, "Page n of N") and, in between, exactly the region
// headers, every record in key order, each region's subtotal and the grand total, with the sums
// computed here from the file.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "examples/data/VENTES.h"
#include "examples/definition/EtatGrandLivre.h"
#include "tests/support/Commande.h"

namespace klgrandlivre {

struct STSortie {
  int nCode = -1;
  std::string sTexte;
};

inline STSortie Lance(const std::string& sCommande) {
  kltest::STResultatCommande st = kltest::stExecute(sCommande);
  return {st.nCode, std::move(st.sSortie)};
}

inline std::string Cite(const std::string& s) { return "'" + s + "'"; }

using Ligne = std::vector<std::string>;

inline Ligne Mots(const std::string& s) {
  Ligne tab;
  std::istringstream flux(s);
  std::string sMot;
  while (flux >> sMot) tab.push_back(sMot);
  return tab;
}
// The words of every line of a PDF's text, laid out as printed, empty lines left out.
inline std::vector<Ligne> LignesPdf(const std::string& sPdf) {
  const STSortie st = Lance("pdftotext -layout " + Cite(sPdf) + " -");
  EXPECT_EQ(st.nCode, 0) << st.sTexte;
  std::vector<Ligne> tab;
  std::istringstream flux(st.sTexte);
  for (std::string s; std::getline(flux, s);)
    if (Ligne l = Mots(s); !l.empty()) tab.push_back(l);
  return tab;
}
inline std::string Utf8(const char16_t* psz) {
  std::string s;
  for (; *psz != 0; ++psz) s += char(*psz);  // the ledger's texts are ASCII
  return s;
}
inline Ligne Plus(Ligne a, const Ligne& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An amount as printed, whichever decimal separator the locale gives: "1234,50" reads "1234.50".
inline std::string Decimal(std::string s) {
  const size_t n = s.size();
  if (n >= 4 && s[n - 3] == ',' && std::isdigit(static_cast<unsigned char>(s[n - 4]))) s[n - 3] = '.';
  return s;
}

// The lines the ledger's records give, in order.
inline std::vector<Ligne> LignesAttendues(const std::vector<STVente>& tabVentes) {
  std::vector<Ligne> tab;
  int64_t nTotal = 0, nSousTotal = 0;
  const Ligne ligneSousTotal = Mots(Utf8(def::GRANDLIVRE_SOUS_TOTAL));
  for (size_t i = 0; i < tabVentes.size(); ++i) {
    const STVente& st = tabVentes[i];
    if (i == 0 || st.sRegion != tabVentes[i - 1].sRegion) tab.push_back(Mots(st.sRegion));
    tab.push_back(Plus(Plus(Mots(VENTES_sDate(st.sDate)), Plus(Mots(st.sClient), Mots(st.sProduit))),
                       {std::to_string(st.nQuantite), VENTES_sCentimes(st.nPrix), VENTES_sCentimes(st.nMontant)}));
    nSousTotal += st.nMontant;
    nTotal += st.nMontant;
    if (i + 1 == tabVentes.size() || tabVentes[i + 1].sRegion != st.sRegion) {
      tab.push_back(Plus(ligneSousTotal, {VENTES_sCentimes(nSousTotal)}));
      nSousTotal = 0;
    }
  }
  tab.push_back(Plus(Mots(Utf8(def::GRANDLIVRE_TOTAL)), {VENTES_sCentimes(nTotal)}));
  return tab;
}

inline std::string Texte(const Ligne& l) {
  std::string s;
  for (const std::string& m : l) s += (s.empty() ? "" : " ") + m;
  return s;
}

// The checks, run against the PDF and the records it should show, in the order it should show
// them. Lines after the ledger's own are refused, unless the caller takes them (pSuite) to check
// them.
inline void VerifieGrandLivreVentes(const std::string& sPdf, const std::vector<STVente>& tabVentes,
                                    std::vector<Ligne>* pSuite = nullptr) {
  ASSERT_FALSE(tabVentes.empty());

  const STSortie stCheck = Lance("qpdf --check " + Cite(sPdf));
  EXPECT_EQ(stCheck.nCode, 0) << stCheck.sTexte;
  const STSortie stInfo = Lance("pdfinfo " + Cite(sPdf));
  ASSERT_EQ(stInfo.nCode, 0) << stInfo.sTexte;
  int nPages = 0;
  {
    std::istringstream flux(stInfo.sTexte);
    std::string sLigne;
    while (std::getline(flux, sLigne))
      if (sLigne.rfind("Pages:", 0) == 0) nPages = std::stoi(sLigne.substr(6));
  }
  ASSERT_GT(nPages, 1) << "the ledger fills more than a page";
  // the report is an upright A4 page
  EXPECT_NE(stInfo.sTexte.find("595.276 x 841.89 pts (A4)"), std::string::npos) << stInfo.sTexte;

  const Ligne ligneTitre = Mots(Utf8(def::GRANDLIVRE_TITRE));
  Ligne ligneColonnes;
  for (const char16_t* psz : def::GRANDLIVRE_COLONNES) ligneColonnes.push_back(Utf8(psz));

  std::vector<Ligne> tabLues;  // every line that is not page furniture, in page order
  for (int nPage = 1; nPage <= nPages; ++nPage) {
    SCOPED_TRACE("page " + std::to_string(nPage));
    const std::string sPage = std::to_string(nPage);
    const STSortie st = Lance("pdftotext -layout -f " + sPage + " -l " + sPage + " " + Cite(sPdf) + " -");
    ASSERT_EQ(st.nCode, 0) << st.sTexte;
    std::istringstream flux(st.sTexte);
    std::string sLigne;
    int nTitres = 0, nColonnes = 0, nPieds = 0;
    while (std::getline(flux, sLigne)) {
      Ligne l = Mots(sLigne);
      if (l.empty() || (l.size() == 1 && l[0] == "\f")) continue;
      for (std::string& m : l) m = Decimal(m);
      if (l == ligneTitre) {
        ++nTitres;
      } else if (l == ligneColonnes) {
        ++nColonnes;
      } else if (l.size() == 4 && l[0] == "Page" && l[2] == "of") {
        ++nPieds;
        EXPECT_EQ(l[1], sPage) << sLigne;
        EXPECT_EQ(l[3], std::to_string(nPages)) << sLigne;
      } else {
        tabLues.push_back(l);
      }
    }
    EXPECT_EQ(nTitres, 1) << "the page top's title";
    EXPECT_EQ(nColonnes, 1) << "the page top's column labels";
    EXPECT_EQ(nPieds, 1) << "\"Page n of N\" at the foot";
  }

  const std::vector<Ligne> tabAttendues = LignesAttendues(tabVentes);
  if (pSuite != nullptr && tabLues.size() > tabAttendues.size()) {
    pSuite->assign(tabLues.begin() + std::ptrdiff_t(tabAttendues.size()), tabLues.end());
    tabLues.resize(tabAttendues.size());
  }
  const size_t n = std::min(tabLues.size(), tabAttendues.size());
  size_t i = 0;
  while (i < n && tabLues[i] == tabAttendues[i]) ++i;
  if (i < n) {
    ADD_FAILURE() << "line " << i << " of the records reads\n  " << Texte(tabLues[i]) << "\ninstead of\n  "
                  << Texte(tabAttendues[i]);
  } else {
    EXPECT_EQ(tabLues.size(), tabAttendues.size())
        << "lines after the last expected one, or missing at the end: "
        << (tabLues.size() > n ? Texte(tabLues[n]) : Texte(tabAttendues[n]));
  }
}

// The checks, run against the PDF and the data file it was printed from.
inline void VerifieGrandLivre(const std::string& sPdf, const std::string& sBase, std::vector<Ligne>* pSuite = nullptr) {
  std::vector<STVente> tabVentes;
  std::string sErreur;
  ASSERT_TRUE(VENTES_bLitBase(sBase, tabVentes, &sErreur)) << sErreur;
  VerifieGrandLivreVentes(sPdf, tabVentes, pSuite);
}

}  // namespace klgrandlivre
