// Arbitrary bytes as the database a report reads: the first byte chooses whether the rest is the
// database file itself or an SQL script that makes it. The layer then reads every table and view
// along each of its items and in record order, both ways, reads every item of the records it
// meets, and asks for the files' links and properties.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/database/CRQContexteSQLite.h"
#include "platform/vm/lib/values/ValeurHote.h"

namespace {

const std::string& sChemin() {
  static const std::string s = "/tmp/klfuzz_base_" + std::to_string(getpid()) + ".db";
  return s;
}

bool bEcritBase(const uint8_t* p, size_t n) {
  std::remove(sChemin().c_str());
  if (n == 0) return false;
  if (p[0] & 1) {
    FILE* f = std::fopen(sChemin().c_str(), "wb");
    if (f == nullptr) return false;
    std::fwrite(p + 1, 1, n - 1, f);
    std::fclose(f);
    return true;
  }
  sqlite3* pBase = nullptr;
  if (sqlite3_open(sChemin().c_str(), &pBase) != SQLITE_OK) {
    sqlite3_close(pBase);
    return false;
  }
  const std::string sSQL(reinterpret_cast<const char*>(p + 1), n - 1);
  sqlite3_exec(pBase, sSQL.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(pBase);
  return true;
}

void LitEnregistrement(klvm::CRQContexteSQLite& cl, const klvm::STTableSQL& st) {
  for (const auto& c : st.aColonnes) {
    IRQDescriptionRubrique* pcl = cl.pclGetDescriptionRubrique(st.sNom.c_str(), c.sBase.c_str());
    if (pcl == nullptr) continue;
    STValeurRQ stValeur;
    if (pcl->bLit(&stValeur, c.nElement)) klvm::VALEUR_Libere(stValeur.abZone, stValeur.wType & 0xFF);
    pcl->bGetPropriete(c.nElement, IRQDescriptionRubrique::ePROPRIETE_NULL, &stValeur);
    pcl->Libere();
  }
}

void Parcourt(klvm::CRQContexteSQLite& cl, const klvm::STTableSQL& st, const WCHAR* pszCle) {
  int n = 0;
  for (BOOL b = cl.bLitPremier(st.sNom.c_str(), pszCle, 128); b && n < 64; b = cl.bLitSuivant(st.sNom.c_str(), pszCle, 128), ++n) {
    LitEnregistrement(cl, st);
    if (n == 2) {
      int nId = -1;
      if (cl.bSauveIdPosition(&nId, st.sNom.c_str(), pszCle)) {
        cl.bLitPrecedent(st.sNom.c_str(), pszCle, 128);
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
  if (!bEcritBase(pDonnees, nTaille)) return 0;
  klvm::CRQContexteSQLite* pcl = klvm::CRQContexteSQLite::pclOuvre(sChemin(), nullptr);
  if (pcl == nullptr) return 0;
  pcl->OuvreContexteAppel(nullptr, 0);
  int nTables = 0;
  for (const klvm::STTableSQL* pst : pcl->aTables()) {
    if (++nTables > 4) break;
    const klvm::STTableSQL& st = *pst;
    Parcourt(*pcl, st, nullptr);
    for (const auto& c : st.aColonnes) Parcourt(*pcl, st, c.sNom.c_str());
    int n = 0;
    pcl->nGetNbEnregistrements(&n, st.sNom.c_str(), 1);
    WCHAR* psz = nullptr;
    if (pcl->bGetLiaisons(&psz, st.sNom.c_str(), 0, 0, 0x100)) pcl->LibereTexte(psz);
    for (int nInfo : {0, 12, 20}) {
      STValeurRQ stValeur;
      if (pcl->bGetInfoFichier(st.sNom.c_str(), 0, nInfo, &stValeur)) klvm::VALEUR_Libere(stValeur.abZone, stValeur.wType & 0xFF);
    }
  }
  pcl->FermeContexteAppel();
  pcl->Release();
  std::remove(sChemin().c_str());
  return 0;
}
