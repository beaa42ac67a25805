// Arbitrary bytes as the query a report describes itself: the first byte gives how many
// parameters the run binds, the rest is the query's text. The layer runs it over a small database
// (or refuses it), reads its rows both ways in their own order and along each item, saves and
// gives back its state; the database must come out of every run unchanged.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/database/CRQContexteSQLite.h"
#include "platform/vm/lib/values/ValeurHote.h"

namespace {

const std::string& sChemin() {
  static const std::string s = [] {
    const std::string sFichier = "/tmp/klfuzz_requete_" + std::to_string(getpid()) + ".db";
    std::remove(sFichier.c_str());
    sqlite3* pBase = nullptr;
    sqlite3_open(sFichier.c_str(), &pBase);
    sqlite3_exec(pBase,
                 "CREATE TABLE T(a INTEGER, b TEXT, c REAL, d BLOB); CREATE INDEX T_a ON T(a);"
                 "INSERT INTO T VALUES (1, 'x', 1.5, x'00ff'), (NULL, 'y', NULL, NULL), (3, NULL, -2, x'');"
                 "CREATE VIEW V AS SELECT b, a FROM T;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(pBase);
    return sFichier;
  }();
  return s;
}

// What the database holds, to tell that no run changed it.
std::string sEmpreinte() {
  sqlite3* pBase = nullptr;
  std::string s;
  if (sqlite3_open_v2(sChemin().c_str(), &pBase, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        pBase, "SELECT quote(a), quote(b), quote(c), quote(d) FROM T UNION ALL SELECT sql, '', '', '' FROM sqlite_schema",
        [](void* p, int n, char** aValeurs, char**) {
          for (int i = 0; i < n; ++i) *static_cast<std::string*>(p) += aValeurs[i] != nullptr ? aValeurs[i] : "~";
          return 0;
        },
        &s, nullptr);
  }
  sqlite3_close(pBase);
  return s;
}

// Queries that run without end or fill the memory are the designer's to avoid, not the
// reader's to survive.
bool bSansFin(const std::string& s) {
  std::string sMin;
  for (char c : s) sMin += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (const char* psz : {"recursive", "zeroblob", "randomblob", "printf", "format", "replace"})
    if (sMin.find(psz) != std::string::npos) return true;
  return false;
}

void Parcourt(klvm::CRQContexteSQLite& cl, const WCHAR* pszNom, const WCHAR* pszCle) {
  int n = 0;
  for (BOOL b = cl.bLitPremier(pszNom, pszCle, 128); b && n < 64; b = cl.bLitSuivant(pszNom, pszCle, 128), ++n) {
    const klvm::STTableSQL* pst = cl.pclTable(pszNom);
    if (pst == nullptr) std::abort();  // a query being read is known by its name
    for (const auto& c : pst->aColonnes) {
      STValeurRQ st;
      if (cl.bLitValeurCourante(pszNom, c.sBase.c_str(), &st, -1)) klvm::VALEUR_Libere(st.abZone, st.wType & 0xFF);
    }
    if (n == 1) {
      int nId = -1;
      if (cl.bSauveIdPosition(&nId, pszNom, pszCle)) {
        cl.bLitPrecedent(pszNom, pszCle, 128);
        cl.bRestaureIdPosition(nId, IRQContexte::eRESTAURE_SOURCE);
        cl.LiberePosition(nId);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  static klvm::CVMMemoire s_clMemoire;
  klvm::VALEURS_SetMemoire(&s_clMemoire);
  static const std::string s_sAvant = sEmpreinte();
  if (nTaille < 1) return 0;
  const std::string sTexte(reinterpret_cast<const char*>(pDonnees + 1), nTaille - 1);
  if (bSansFin(sTexte)) return 0;
  klvm::CRQContexteSQLite* pcl = klvm::CRQContexteSQLite::pclOuvre(sChemin(), nullptr);
  if (pcl == nullptr) return 0;
  pcl->OuvreContexteAppel(nullptr, 0);
  std::vector<STValeurRQ> tabParametres(pDonnees[0] % 4);
  for (size_t i = 0; i < tabParametres.size(); ++i) {
    tabParametres[i].wType = TYPE_I4;
    const int32_t n = int32_t(i) + 1;
    std::memcpy(tabParametres[i].abZone, &n, sizeof n);
  }
  if (pcl->bExecuteRequeteEtat(nullptr, u"Q", sTexte.data(), uint32_t(sTexte.size()), nullptr, 0, 1,
                               int(tabParametres.size()), tabParametres.data())) {
    int nActive = 0;
    if (!pcl->bRequeteActive(u"Q", &nActive) || nActive == 0) std::abort();
    Parcourt(*pcl, u"Q", nullptr);
    IRQEtatRequete* pclEtat = pcl->pclSauveEtatRequete(u"Q");
    if (const klvm::STTableSQL* pst = pcl->pclTable(u"Q")) {
      const std::vector<klvm::STColonneSQL> aColonnes = pst->aColonnes;
      for (const auto& c : aColonnes) Parcourt(*pcl, u"Q", c.sBase.c_str());
    }
    pcl->TermineRequete(u"Q");
    if (pclEtat != nullptr) {
      pcl->bRestaureEtatRequete(u"Q", pclEtat);
      Parcourt(*pcl, u"Q", nullptr);
      pclEtat->Libere();
    }
    pcl->LibereRequete(u"Q");
  } else if (pcl->pclGetDerniereErreur()->nNiveau == 1) {
    std::abort();  // a refusal always says why
  }
  pcl->FermeContexteAppel();
  pcl->Release();
  if (sEmpreinte() != s_sAvant) std::abort();
  return 0;
}
