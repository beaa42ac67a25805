// Columns and rows of the stand-in host's table control as the tests fill them (the members a
// test does not give keep their defaults), and the stand-in's object gateway installed as the
// process's for a test, through which the library reads the control.
#pragma once
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/host/OBJGATE.h"
#include "foundation/values/CAny.h"
#include "platform/vm/lib/CObjGate.h"
#include "platform/vm/lib/objects/CTableHoteVM.h"
#include "platform/vm/lib/values/ValeurHote.h"
#include "tests/support/HostFixture.h"

namespace kltest {

inline klvm::CTableHoteVM::STColonne Colonne(std::u16string sNom, std::u16string sLibelle, int nLargeur,
                                             bool bVisible = true) {
  klvm::CTableHoteVM::STColonne st;
  st.sNom = std::move(sNom);
  st.sLibelle = std::move(sLibelle);
  st.nLargeur = nLargeur;
  st.bVisible = bVisible;
  return st;
}

inline klvm::CTableHoteVM::STLigne Ligne(std::vector<klvm::CValeurVM> tabCellules) {
  klvm::CTableHoteVM::STLigne st;
  st.tabCellules = std::move(tabCellules);
  return st;
}

// The milliseconds of a duration value.
inline int64_t nDuree(const CAny& clValeur) {
  int64_t n = 0;
  std::memcpy(&n, clValeur.pGetZone(), sizeof n);
  return n;
}

// The gateway held by one user (another part of the process) while the test runs; what was
// there before comes back at the end. The texts it hands over are host strings: the host's
// allocator is installed for them.
class CPasserelleEssai {
 public:
  CPasserelleEssai() : m_pclPasserelle(new klvm::CObjGate), m_pclAncienne(g_pclObjGate), m_nAncien(g_nObjGate) {
    klvm::VALEURS_SetMemoire(&InstalleServicesHote());
    g_pclObjGate = m_pclPasserelle;
    g_nObjGate = 1;
  }
  ~CPasserelleEssai() {
    g_pclObjGate = m_pclAncienne;
    g_nObjGate = m_nAncien;
    m_pclPasserelle->vLibere();
  }
  CPasserelleEssai(const CPasserelleEssai&) = delete;
  CPasserelleEssai& operator=(const CPasserelleEssai&) = delete;
  // The users holding it, the test's own hold included.
  int nUtilisateurs() const { return g_nObjGate; }

 private:
  klvm::CObjGate* m_pclPasserelle;
  IObjGate* m_pclAncienne;
  int m_nAncien;
};

}  // namespace kltest
