/*
 * Backs the report source tests with a report state that answers from maps, values and callbacks
 * filled in by each test, and with a fixture that owns a temporary SQLite database. A test writes
 * its tables with Execute, then asks for the source, which opens the context on first use. The new
 * source is also stored in the state, whose callbacks dereference it and so can run only after
 * that. The free functions at the end walk a source and turn its values into plain text or
 * integers to compare.
 */
#include "tests/report/sources/SourceFixture.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

#include "foundation/values/CalculVM.h"
#include "platform/vm/api/IAgendaHote.h"
#include "platform/vm/lib/values/ValeurHote.h"
#include "platform/vm/lib/values/ValeursHote.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/sources/framework/SRC.h"
#include "tests/support/HostFixture.h"

namespace kltest {

CEtatTest::~CEtatTest() = default;

void CEtatTest::AjouteTri(const char16_t* pszNom, bool bCroissant, const char16_t* pszLie) {
  auto p = std::make_unique<CRubTri>();
  p->m_sNom = pszNom;
  p->m_sNomLie = pszLie;
  p->m_nCroissant = bCroissant ? 1 : 0;
  aTris.push_back(std::move(p));
}

IValeurLangage* CEtatTest::pclGetValeurLangage(const WCHAR* pszNom) {
  const auto it = mapValeurs.find(pszNom != nullptr ? pszNom : u"");
  if (it == mapValeurs.end()) return nullptr;
  it->second->AddRef();
  return it->second;
}

namespace {
// The object of that name with one reference for the caller, or null.
template <typename T>
T* pclTrouve(const std::map<std::u16string, T*>& map, const WCHAR* pszNom) {
  // A null name is looked up as the empty string, because a std::u16string cannot be built from a
  // null pointer.
  const auto it = map.find(pszNom != nullptr ? pszNom : u"");
  if (it == map.end()) return nullptr;
  it->second->AddRef();
  return it->second;
}
}  // namespace

ITableHote* CEtatTest::pclGetTable(const WCHAR* pszNom) { return pclTrouve(mapTables, pszNom); }
ITableHote* CEtatTest::pclGetTableAppel(const WCHAR* pszNom) { return pclTrouve(mapTablesAppel, pszNom); }
IObjetFenetreHote* CEtatTest::pclGetObjetFenetre(const WCHAR* pszNom, bool bContexteAppel) {
  return pclTrouve(bContexteAppel ? mapObjetsAppel : mapObjetsVM, pszNom);
}

IControleAgendaHote* CEtatTest::pclGetControleAgenda(const WCHAR* pszNom) {
  const auto it = mapControlesAgenda.find(pszNom != nullptr ? pszNom : u"");
  if (it == mapControlesAgenda.end()) return nullptr;
  it->second->AddRef();
  return it->second;
}

// Null means the range has no bound on that side. Otherwise the pointer refers to a member of this
// state and carries no reference to release.
const CAny* CEtatTest::pclGetBorne(bool bFin) {
  if (bFin) return bBorneFin ? &clBorneFin : nullptr;
  return bBorneDebut ? &clBorneDebut : nullptr;
}

IInfoDataAgenda* CEtatTest::pclGetInfoDataAgenda() {
  if (pclInfoDataAgenda != nullptr) pclInfoDataAgenda->AddRef();
  return pclInfoDataAgenda;
}

// The handle is the address of the function inside mapProcedures, so the entry must stay there
// until the procedure is released. An unknown name sets clErreur and leaves the live count alone.
void* CEtatTest::pclCreeProcedureTri(CRubTri* pclTri, int) {
  const auto it = mapProcedures.find(pclTri->m_sNom.pGetBuffer());
  if (it == mapProcedures.end()) {
    clErreur.SetErreur(&gstModuleDef, 210047, 1);
    return nullptr;
  }
  ++nProceduresVivantes;
  return &it->second;
}

BOOL CEtatTest::bEvalueProcedure(void* pclProcedure, CAny* pclResultat) {
  *pclResultat = (*static_cast<std::function<CAny(ISourceEtat&)>*>(pclProcedure))(*pclSource);
  return TRUE;
}

// Nothing is freed, since the map owns the function; the count is back at zero once every created
// procedure has been released.
void CEtatTest::LibereProcedure(void*) { --nProceduresVivantes; }

BOOL CEtatTest::bExecuteFiltre(CObjetAPCodeETA*, CAny* pclResultat) {
  if (bEchecTraitement) return FALSE;
  *pclResultat = pfnFiltre(*pclSource);
  return TRUE;
}

BOOL CEtatTest::bExecuteLecture(CAny* pclResultat) {
  if (bEchecTraitement) return FALSE;
  *pclResultat = pfnLecture(*pclSource);
  return TRUE;
}

void CBaseTest::SetUp() {
  InstalleServicesHote();
  // Runs once per process, so all tests share the loaded module; a failed load stays null and is
  // not retried.
  static void* s_hModule = [] {
    void* h = dlopen(KLVM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (h != nullptr) {
      klvm::VALEURS_bInstalle(h, &MemoireHote());
      bInitKLCalcFromVM(h, 2, 2);
      bInitKLConvFromVM(h, 2, 0);
    }
    return h;
  }();
  ASSERT_NE(s_hModule, nullptr) << dlerror();
  klvm::VALEURS_SetMemoire(&MemoireHote());
  // mkdtemp rewrites the X characters in place, hence a writable array.
  char szModele[] = "/tmp/klsrcXXXXXX";
  ASSERT_NE(mkdtemp(szModele), nullptr);
  m_sDossier = szModele;
  m_sBase = (m_sDossier / "donnees.db").string();
}

void CBaseTest::TearDown() {
  if (m_pclSource != nullptr) m_pclSource->Release();
  if (m_pclContexte != nullptr) {
    EXPECT_EQ(m_pclContexte->nGetProfondeurAppel(), 0) << "a call bracket was left open";
    m_pclContexte->Release();
  }
  std::error_code ec;
  std::filesystem::remove_all(m_sDossier, ec);
}

// The text must end with a semicolon because COMMIT is appended directly. On an error sqlite3_exec
// stops before COMMIT, and closing the connection rolls everything back.
void CBaseTest::Execute(const std::string& sSQL) {
  sqlite3* pBase = nullptr;
  ASSERT_EQ(sqlite3_open(m_sBase.c_str(), &pBase), SQLITE_OK);
  char* pszErreur = nullptr;
  // one transaction: the file is synced once
  const int n = sqlite3_exec(pBase, ("BEGIN;" + sSQL + "COMMIT;").c_str(), nullptr, nullptr, &pszErreur);
  EXPECT_EQ(n, SQLITE_OK) << (pszErreur ? pszErreur : "");
  sqlite3_free(pszErreur);
  sqlite3_close(pBase);
}

IRQContexte* CBaseTest::pclContexte() {
  if (m_pclContexte == nullptr) {
    std::u16string sErreur;
    m_pclContexte = klvm::CRQContexteSQLite::pclOuvre(m_sBase, &sErreur);
    EXPECT_NE(m_pclContexte, nullptr);
  }
  return m_pclContexte;
}

// Parameters count only in the call that creates the source; later calls return the same one.
// TearDown releases it, so callers must not.
ISourceEtat* CBaseTest::pclSource(const CAny* pclParametres) {
  if (m_pclSource == nullptr) {
    m_pclSource = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), pclParametres);
    m_clEtat.pclSource = m_pclSource;
  }
  return m_pclSource;
}

std::u16string sTexte(CAny& cl) {
  if (cl.nGetType() == TYPE_VIDE) return u"<vide>";
  CXYStringW clTexte;
  if (cl.nGetTexteW(&clTexte, 0) >= 100) return u"<?>";
  return clTexte.pGetBuffer() != nullptr ? std::u16string(clTexte.pGetBuffer()) : u"";
}

// Converts a copy, so the caller's value keeps its type. A failed conversion gives -999.
int nEntier(CAny& cl) {
  int n = -999;
  CAny clCopie(cl);
  if (clCopie.nConvertit(TYPE_I4, 0, 0) < 100) clCopie.nGetEntier(&n);
  return n;
}

CAny clLit(ISourceEtat& clSource, const char16_t* pszNom, uint32_t nOptions) {
  CAny cl;
  STOptionsLecture st{nOptions, 0};
  clSource.bLitRubrique(pszNom, &cl, &st);
  return cl;
}

std::vector<std::u16string> aLitTout(ISourceEtat& clSource, const char16_t* pszRubrique) {
  std::vector<std::u16string> a;
  // The cap of 1000 records ends the loop even if the source never reports its end.
  for (BOOL b = clSource.bLitPremier(); b && a.size() < 1000; b = clSource.bLitSuivant(1)) {
    CAny cl = clLit(clSource, pszRubrique);
    a.push_back(sTexte(cl));
  }
  return a;
}

}  // namespace kltest
