#include "report/sources/odbc/CSourceODBC.h"

#include <atomic>

#include "foundation/errors/CXError.h"

namespace {

// Sources of reports of the same name get different names; a counter says so without showing
// where an object lives.
std::atomic<int> g_nNumeroODBC{0};

}  // namespace

CSourceODBC::CSourceODBC(IEtatSource* pclEtat, IRQContexte* pclContexte) : CSource(pclEtat, pclContexte) {
  const WCHAR* pszEtat = pclEtat->pszGetNom();
  m_sNom.Printf(u"%s%d", pszEtat != nullptr ? pszEtat : u"", ++g_nNumeroODBC);
  pclEtat->SetNomSourceEtat(m_sNom.pGetBuffer());
}

BOOL CSourceODBC::bOuvre(uintptr_t, uintptr_t) {
  pclGetErreur()->SetErreur(&gstModuleDef, ERR_ODBC_INDISPONIBLE);
  return FALSE;
}
