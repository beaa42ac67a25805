/*
 * Moves a chart field's parameters (texts, three fixed-size records, series, options) between the
 * stored section of a definition, the field's members and an instance of the chart engine. Loading
 * fills the members but keeps the series as raw bytes, since building them takes the gateway.
 * PrepareGraphe then gets the gateway, makes an instance, pushes the members into it and reads
 * them back. In the exchange methods a direction of 1 reads from the instance and another value
 * writes to it; without an instance they do nothing and return FALSE.
 */
#include "report/model/charts/CChampGrapheBaseCommun.h"

#include <algorithm>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "report/model/definition/CLecteurDefinition.h"
#include "report/model/objects/IContexteExecutionEtat.h"

namespace NSPRN {

namespace {

constexpr const WCHAR* MASQUES_DATE[7] = {u"CCC", u"SS", u"mm", u"HHh", u"JJ", u"MMMM", u"AAAA"};
// The seven masks go to texts 16 to 22, in the order of the table.
constexpr int PREMIER_MASQUE_DATE = 16;

// Reads a stored record into the field's: the first min(s, N) bytes, the rest skipped; the size
// word becomes N. The number of bytes taken.
template <uint32_t N>
bool bLitRecord(CLecteurDefinition& cl, TRecordGraphe<N>& r, uint32_t& nPris) {
  uint32_t s = 0;
  if (!cl.bLitU32(s)) return false;
  // With N = 376, a stored record of 120 bytes gives nPris = 120 and bytes 120 to 375 keep what
  // the field held; one of 400 bytes gives 376 and skips 24. The caller can tell from nPris which
  // words the stored form lacked.
  nPris = std::min(s, N);
  if (!(cl.bLit(r.ab.data(), nPris) && cl.bSaute(s - nPris))) return false;
  r.SetMot(0, static_cast<int32_t>(N));
  return true;
}

bool bLitBloc(CLecteurDefinition& cl, std::vector<uint8_t>& v) {
  uint32_t n = 0;
  // The length is checked against the bytes left before the vector is resized, so a damaged length
  // never becomes an allocation.
  if (!cl.bLitU32(n) || n > cl.nGetRestant()) return cl.bEchec();
  v.resize(n);
  return n == 0 || cl.bLit(v.data(), n);
}

void EcritBloc(CZVBuffer& cl, const uint8_t* p, uint32_t n) {
  cl.EcritU32(n);
  if (n != 0) cl.Ecrit(p, n);
}

// A series object's stored form (size 0 for none).
void EcritSerie(CZVBuffer& cl, ISerie* pcl) {
  uint8_t* p = nullptr;
  const uint32_t n = pcl != nullptr ? pcl->nSerialise(&p) : 0;
  // A series that gives no buffer is written with size 0, whatever length it returned, so the
  // length word matches the bytes after it. The buffer is the series' own and goes back to it once
  // written.
  EcritBloc(cl, p, p != nullptr ? n : 0);
  if (pcl != nullptr && p != nullptr) pcl->LibereDonnees(p);
}

}  // namespace

CChampGrapheBaseCommun::CChampGrapheBaseCommun(CEtatExe* pclEtat, CBlocExe* pclBloc) : CChampImageEtat(pclEtat, pclBloc) {
  __DefautsRecords();
  __RetablitPointeurs();
}

void CChampGrapheBaseCommun::__RetablitPointeurs() {
  for (int i = 0; i < NB_STYLES; ++i) m_apStyles[i] = __pStylePropre(i);
}

// The instance is released through the gateway that made it, so the gateway goes last.
CChampGrapheBaseCommun::~CChampGrapheBaseCommun() {
  __LibereSeries();
  if (m_pclInstance != nullptr && m_pclPasserelle != nullptr) m_pclPasserelle->LibereInstance(m_pclInstance);
  m_pclInstance = nullptr;
  if (m_pclPasserelle != nullptr) m_pclPasserelle->vLibere();
}

void CChampGrapheBaseCommun::__DefautsRecords() {
  m_r176 = {};
  m_r176.SetMot(0, 176);
  m_r176.SetMot(4, 1);
  m_r176.SetMot(16, 1);
  // SetMot takes a byte offset while this list counts words of 4 bytes: word 23 is offset 92.
  for (int w : {23, 24, 27, 39, 40}) m_r176.SetMot(4 * w, 1);

  m_r376 = {};
  struct STMot {
    int nMot;
    int32_t n;
  };
  // Pairs of word index and value; {12, 10} writes 10 at offset 48. Words not listed stay 0 from
  // the clearing above.
  static constexpr STMot MOTS_376[] = {
      {0, 376},  {1, 2},   {2, 3},   {6, 1},   {7, 1},   {8, 1},   {9, 1},   {10, 1},  {12, 10},
      {13, 4},   {14, 1},  {19, 0xFFF0F0}, {20, 0xC8C8C8}, {21, 0xFFFFFF}, {22, 0xC0C0C0},
      {23, int32_t(0xFF000000)}, {25, 0xFFFFFF}, {26, 1}, {27, 1}, {29, 5}, {30, 5}, {46, -1},
      {47, 1},   {49, 1},  {50, 1},  {55, 1},  {56, -1}, {57, 1},  {58, 1},  {59, 1},  {60, 100},
      {63, 1},   {64, 10}, {65, 10}, {67, 1},  {70, 0xC0C0C0}, {78, 1}, {80, -3}, {81, 0xBD814F},
      {82, -3},  {83, 0x59BB9B}, {84, 255}, {85, int32_t(0xFBADC0DE)}, {88, 1}, {89, 1}, {91, 1}, {92, 6}};
  for (const STMot& m : MOTS_376) m_r376.SetMot(4 * m.nMot, m.n);
  m_r376.ab[112] = 0xFF;
  m_r376.SetReel(288, 335.0);
  m_r376.SetReel(304, 40.0);

  m_r72 = {};
  m_r72.SetMot(0, 72);
  m_r72.SetReel(16, -0.349);
  m_r72.SetReel(24, 1.89);
  m_r72.SetMot(32, 1);
  m_r72.ab[36] = 0x46;
  m_r72.SetReel32(40, 1.28f);
  m_r72.SetReel32(44, 0.8f);
  m_r72.SetMot(48, 15);
  for (int w : {14, 15, 16}) m_r72.SetMot(4 * w, 0xD0D0D0);
  // Reading the instance back can overwrite these two words in the record, so they are also kept
  // apart: the saved type chooses the kind of a new instance, and both go into the stored section.
  m_nTypeGrapheSauve = m_r376.nMot(4);
  m_nMot4Sauve = m_r376.nMot(16);
}

void CChampGrapheBaseCommun::__LibereSeries() {
  // The list can hold null entries, which stand for empty stored blocks. Data still waiting in
  // m_tabDonneesEnAttente are not touched here.
  for (int i = 0; i < m_tabSeries.nGetNombre(); ++i)
    if (m_tabSeries[i] != nullptr) m_tabSeries[i]->vLibere();
  m_tabSeries.SupprimeFin(m_tabSeries.nGetNombre());
  if (m_pclExtra != nullptr) m_pclExtra->vLibere();
  m_pclExtra = nullptr;
}

// --- the chart parameter section ------------------------------------------------------------------

bool CChampGrapheBaseCommun::bLitParametresGraphe(CZVBuffer& clBuffer) {
  m_nErreurSection = 0;
  // The state of a live instance is brought into the members first, so whatever the section does
  // not carry keeps the instance's values.
  if (m_pclInstance != nullptr) bEchangeTout(1);
  CLecteurDefinition cl(clBuffer);
  uint32_t nVersion = 0;
  if (!cl.bLitU32(nVersion)) return false;
  if (nVersion < 1001 || nVersion > 1099) {
    // the rest of the description cannot be found past a section of unknown form; the code that
    // runs the load hears of it
    m_nErreurSection = nVersion < 1001 ? ERR_VERSION_GRAPHE_ANCIENNE : ERR_VERSION_GRAPHE_RECENTE;
    if (CXError* pclErreur = __pclErreurExecution()) pclErreur->SetErreur(&gstModuleDef, m_nErreurSection, u"ZVPRN");
    return false;
  }
  // The position is taken before the length word is read because the stored length counts from
  // that word, itself included.
  const uint32_t nDebutLongueur = cl.nGetPosition();
  uint32_t nLongueur = 0;
  if (nVersion >= 1003 && !cl.bLitU32(nLongueur)) return false;
  uint32_t nPresent = 0;
  if (!(cl.bSaute(8) && cl.bLitU32(nPresent))) return false;
  uint32_t n376 = 0;
  if (nPresent != 0) {
    uint32_t nTextes = 0;
    if (!cl.bLitCompte(nTextes, 1)) return false;
    CTString s;
    // Texts past NB_TEXTES are still read, to keep the reader in place, then dropped. With fewer
    // stored, the remaining texts keep their values.
    for (uint32_t i = 0; i < nTextes; ++i) {
      if (!cl.bLitTexte(s)) return false;
      if (i < NB_TEXTES) m_asTextes[i] = s;
    }
    uint32_t nPris = 0;
    // Only the byte count of the 376-byte record is kept, as the corrections depend on it; nPris
    // is reused for the other two.
    if (!(bLitRecord(cl, m_r176, nPris) && bLitRecord(cl, m_r376, n376) && bLitRecord(cl, m_r72, nPris))) return false;
    uint32_t nBlocs = 0;
    if (!cl.bLitCompte(nBlocs, 4)) return false;
    m_tabDonneesEnAttente.clear();
    for (uint32_t i = 0; i < nBlocs; ++i) {
      std::vector<uint8_t> v;
      if (!bLitBloc(cl, v)) return false;
      m_tabDonneesEnAttente.push_back(std::move(v));
    }
    if (nVersion >= 1002) {
      uint32_t nOptions = 0;
      if (!cl.bLitCompte(nOptions, 4)) return false;
      for (uint32_t i = 0, n = 0; i < nOptions && cl.bLitU32(n); ++i)
        if (i < 4) m_anOptions[i] = n;
    }
    if (nVersion >= 1003 && !bLitBloc(cl, m_tabExtraEnAttente)) return false;
  }
  if (nVersion >= 1007) cl.bLitU32(m_nReserveD);
  // The three words start from this default and are replaced only when the version carries them: a
  // section of version 1017 reads A and leaves B and C at the default.
  const uint32_t nConception = nReserve346() != 0 ? 1 : 0;
  m_nReserveA = m_nReserveB = m_nReserveC = nConception;
  if (nVersion >= 1017) cl.bLitU32(m_nReserveA);
  if (nVersion >= 1018) cl.bLitU32(m_nReserveB);
  if (nVersion >= 1019) cl.bLitU32(m_nReserveC);
  // The reads of the trailing words are not tested one by one; this test comes before any
  // correction changes the records.
  if (!cl.bValide()) return false;
  // Without records n376 is still 0, which the corrections would take for a very short record.
  if (nPresent != 0) __AppliqueCorrections(nVersion, n376);
  // the fix-ups of the section's last words hold for a section without its records too
  __AppliqueCorrectionsFin(nVersion);
  if (nVersion >= 1003 && !cl.bFinSection(nDebutLongueur, nLongueur)) return false;
  // a section without its records leaves the field as a new one: nothing was loaded
  if (nPresent != 0) m_bParametresCharges = 1;
  return true;
}

CXError* CChampGrapheBaseCommun::__pclErreurExecution() {
  IContexteExecutionEtat* pclContexte = pclGetContexteExecution(this);
  return pclContexte != nullptr ? pclContexte->pclGetErreurExecution() : nullptr;
}

// Brings records of an older section to the current form. Each version test is independent, so a
// section goes through every step above its own version: 1012 skips the tests up to 1011 and takes
// those from 1013 on. Tests on n376 look at how many bytes were really stored, because the bytes
// after them are only what the field already held.
void CChampGrapheBaseCommun::__AppliqueCorrections(uint32_t v, uint32_t n376) {
  const bool bConception = nReserve346() != 0;
  const int32_t nType = m_r376.nMot(4);
  const bool bType11a22 = nType >= 11 && nType <= 22;
  if (!bConception) {
    if (v < 1005) {
      m_r176.SetMot(4, 0);
      m_r176.SetMot(16, 0);
    }
    // A record under 113 bytes has no byte 112 and nothing after it. The word at 188, for example,
    // would otherwise keep the 1 that __DefautsRecords gives it as word 47.
    if (n376 < 113) {
      if (!bType11a22) m_r376.SetMot(104, 0);
      for (uint32_t o : {188u, 196u, 200u}) m_r376.SetMot(o, 0);
    }
    if (n376 < 209)
      for (uint32_t o : {208u, 212u, 220u, 228u}) m_r376.SetMot(o, 0);
    if (v < 1006) m_r376.SetMot(232, 0);
    if (v < 1008) {
      m_r376.SetMot(244, 1);
      m_r376.SetMot(248, 0);
    }
    if (v < 1009) m_r376.SetMot(252, 0);
    if (v < 1010) {
      m_r376.SetMot(256, 10);
      m_r376.SetMot(260, 10);
    }
    if (v < 1011) {
      m_r376.SetMot(272, 0);
      m_r376.SetMot(264, 1);
    }
  }
  // The missing byte is derived from the 72-byte record as its complement: 0x46 there gives 0xB9
  // here.
  if (n376 < 113 && bType11a22) m_r376.ab[112] = static_cast<uint8_t>(~m_r72.ab[36]);
  if (v < 1013) {
    m_r176.SetMot(108, 1);
    m_r176.SetReel(112, 0.0);
    m_r176.SetMot(120, 0);
    m_r176.SetReel(128, 0.0);
    m_r176.SetReel(136, 0.0);
    m_r376.SetMot(276, 0);
    m_r376.SetMot(280, 0);
    for (uint32_t o : {288u, 296u, 304u}) m_r376.SetReel(o, 0.0);
  }
  if (v < 1014) {
    m_r176.SetMot(148, 1);
    m_r176.SetMot(152, 4);
    m_r176.SetMot(144, 1);
  }
  if (v < 1015) m_r376.SetMot(312, 1);
  if (v < 1016) m_r376.SetMot(316, 0);
  if (v < 1021) m_r376.SetMot(344, 0);
  // This word is cleared for every version, so a stored value never survives a load.
  m_r376.SetMot(348, 0);
  // The saved type must be set before __AppliqueCorrectionsFin runs, since that method tests it.
  m_nTypeGrapheSauve = m_r376.nMot(4);
  m_nMot4Sauve = m_r376.nMot(16);
  if (v < 1004) m_r376.SetMot(108, 0);
}

void CChampGrapheBaseCommun::__AppliqueCorrectionsFin(uint32_t v) {
  if (v < 1020) {
    // This reads the word as the earlier corrections left it, so it must run after them. When
    // nReserve346 is 0, a version 1007 record of 200 bytes has had 208 and 248 set to 0; here 248
    // becomes 1.
    if (m_r376.nMot(208) == 0) m_r376.SetMot(248, 1);
    if (m_nTypeGrapheSauve == 24) m_r376.SetMot(20, 0);
  }
  if (v < 1022) {
    m_r376.SetMot(364, 1);
    m_r376.SetMot(368, 6);
    // For these versions the masks replace whatever the section itself stored in texts 16 to 22.
    for (int i = 0; i < 7; ++i) m_asTextes[PREMIER_MASQUE_DATE + i].Set(MASQUES_DATE[i]);
  }
}

// Writes the section in the order bLitParametresGraphe reads it, so a change to one needs the same
// change in the other. The length is first written as 0 and filled in at the end, when it is
// known.
void CChampGrapheBaseCommun::EcritParametresGraphe(CZVBuffer& cl) {
  cl.EcritU32(VERSION_SECTION);
  const uint32_t nDebutLongueur = cl.nGetCurseur();
  cl.EcritU32(0);
  cl.EcritU32(2);
  cl.EcritU32(4);
  // With no instance and nothing loaded, only the flag 0 is written in place of the records; on
  // reading, the field then stays unmarked as loaded.
  if (m_pclInstance == nullptr && m_bParametresCharges == 0) {
    cl.EcritU32(0);
  } else {
    cl.EcritU32(1);
    bEchangeTout(1);
    cl.EcritU32(NB_TEXTES);
    for (const CTString& s : m_asTextes) cl.EcritChaine(s);
    EcritBloc(cl, m_r176.ab.data(), 176);
    // The saved type and word go into a copy, so the stored form gets them while the live record
    // stays as it is.
    TRecordGraphe<376> r = m_r376;
    r.SetMot(4, m_nTypeGrapheSauve);
    r.SetMot(16, m_nMot4Sauve);
    EcritBloc(cl, r.ab.data(), 376);
    EcritBloc(cl, m_r72.ab.data(), 72);
    // A series is either an object or waiting bytes, as TransmetDonnees clears the bytes once the
    // objects are made, so the sum counts each once. Null entries count too: EcritSerie writes
    // them as empty blocks.
    cl.EcritU32(static_cast<uint32_t>(m_tabSeries.nGetNombre() + m_tabDonneesEnAttente.size()));
    for (int i = 0; i < m_tabSeries.nGetNombre(); ++i) EcritSerie(cl, m_tabSeries[i]);
    for (const auto& v : m_tabDonneesEnAttente) EcritBloc(cl, v.data(), static_cast<uint32_t>(v.size()));
    cl.EcritU32(4);
    for (uint32_t n : m_anOptions) cl.EcritU32(n);
    if (m_pclExtra != nullptr)
      EcritSerie(cl, m_pclExtra);
    else
      EcritBloc(cl, m_tabExtraEnAttente.data(), static_cast<uint32_t>(m_tabExtraEnAttente.size()));
  }
  cl.EcritU32(m_nReserveD);
  cl.EcritU32(m_nReserveA);
  cl.EcritU32(m_nReserveB);
  cl.EcritU32(m_nReserveC);
  const uint32_t nFin = cl.nGetCurseur();
  // With the length word at 4 and the end at 1000, 996 is stored. The cursor then returns to the
  // end, so that later writes follow the section instead of overwriting it.
  cl.Seek(static_cast<int>(nDebutLongueur), 0);
  cl.EcritU32(nFin - nDebutLongueur);
  cl.Seek(static_cast<int>(nFin), 0);
}

// --- the engine --------------------------------------------------------------------------------------

void CChampGrapheBaseCommun::CreePasserelle() {
  // Can be called repeatedly: an existing gateway is kept. On failure the member stays null, which
  // the callers test; the error details stay in the local object.
  if (m_pclPasserelle != nullptr) return;
  IVMPrincipal* pclServices = pclGetServicesVM();
  if (pclServices == nullptr) return;
  CXError clErreur(&gstModuleDef);
  auto* pclModule = static_cast<IModuleGraphe*>(
      pclServices->pclCreeObjetModule(IModuleGraphe::GENRE, IModuleGraphe::MODULE, IModuleGraphe::CLASSE, &clErreur));
  if (pclModule == nullptr) return;
  m_pclPasserelle = !bSansVM() ? pclModule->pclGetPasserelleVM(pclGetVMGraphe(), &clErreur, 1)
                               : pclModule->pclGetPasserelleSansVM(pclServices);
  pclModule->vLibere();
}

void CChampGrapheBaseCommun::PrepareGraphe() {
  // m_bGardeInstance keeps the instance for one call only, as it is cleared at the end of this
  // method.
  if (m_bGardeInstance == 0 && m_pclInstance != nullptr && m_pclPasserelle != nullptr) {
    __LibereInstance();
  }
  CreePasserelle();
  if (m_pclPasserelle == nullptr) return;
  if (m_pclInstance == nullptr) {
    m_pclInstance = m_pclPasserelle->pclNouvelleInstance(pszGetNom(), m_nTypeGrapheSauve);
    if (m_pclInstance == nullptr) return;
    // When no parameters were loaded, only text 0 is sent and the new instance keeps its own
    // settings for the rest.
    if (m_bParametresCharges == 0) {
      bEchangeTexte(0, 0);
    } else {
      bEchangeTextes(0);
      for (int n = 0; n < NB_STYLES; ++n) AppliqueStyleSerie(n, FALSE, FALSE);
      EchangeRecord176(0);
      bEchangeParametres(0, FALSE);
      bEchangeRecord72(0);
      bEchangeSeries(0);
      bEchangeOptions(0);
    }
  }
  // The read-back gives the members what the instance settled on. The two texts are emptied after
  // it, since it would fill them again; the instance's own texts are not changed.
  bEchangeTout(1);
  if (m_anOptions[1] == 0) m_asTextes[8].Vide();
  if (m_anOptions[0] == 0) m_asTextes[7].Vide();
  if (m_bParametresCharges != 0) {
    m_nTypeGrapheSauve = m_r376.nMot(4);
    m_nMot4Sauve = m_r376.nMot(16);
  }
  m_bGardeInstance = 0;
  CreeSupportDessin();
}

BOOL CChampGrapheBaseCommun::bEchangeTexte(int i, int nSens) {
  if (m_pclInstance == nullptr || i < 0 || i >= NB_TEXTES) return FALSE;
  if (nSens == 1) {
    // A null text from the instance leaves the field's text as it was and still counts as success.
    if (const WCHAR* psz = m_pclInstance->pszGetTexte(i)) m_asTextes[i].Set(psz);
    return TRUE;
  }
  return m_pclInstance->bSetTexte(i, m_asTextes[i].pszGetTexte());
}

BOOL CChampGrapheBaseCommun::bEchangeTextes(int nSens) {
  BOOL b = TRUE;
  // The call stands before "&& b" so that one failure does not stop the exchange of the remaining
  // texts; bEchangeTout relies on the same order.
  for (int i = 0; i < NB_TEXTES; ++i) b = bEchangeTexte(i, nSens) && b;
  return b;
}

template <uint32_t N>
BOOL CChampGrapheBaseCommun::__bEchangeRecord(int nSens, TRecordGraphe<N>& r, BOOL (IInstanceGraphe::*pfnGet)(uint8_t**),
                                              BOOL (IInstanceGraphe::*pfnSet)(const uint8_t*)) {
  if (m_pclInstance == nullptr) return FALSE;
  if (nSens != 1) return (m_pclInstance->*pfnSet)(r.ab.data());
  // the instance fills the field's record or points at its own, which the field copies
  uint8_t* p = r.ab.data();
  const BOOL b = (m_pclInstance->*pfnGet)(&p);
  // N bytes are copied from the instance's block, so a block it points at must hold at least that
  // many.
  if (b && p != nullptr && p != r.ab.data()) std::memcpy(r.ab.data(), p, N);
  return b;
}

BOOL CChampGrapheBaseCommun::EchangeRecord176(int nSens) {
  return __bEchangeRecord(nSens, m_r176, &IInstanceGraphe::bGetRecord176, &IInstanceGraphe::bSetRecord176);
}

BOOL CChampGrapheBaseCommun::bEchangeParametres(int nSens, BOOL bLit) {
  const BOOL b = __bEchangeRecord(nSens, m_r376, &IInstanceGraphe::bGetRecord376, &IInstanceGraphe::bSetRecord376);
  // LitParametres runs only after a successful read, never on a record that is being sent.
  if (b && nSens == 1 && bLit) LitParametres();
  return b;
}

BOOL CChampGrapheBaseCommun::bEchangeRecord72(int nSens) {
  return __bEchangeRecord(nSens, m_r72, &IInstanceGraphe::bGetRecord72, &IInstanceGraphe::bSetRecord72);
}

BOOL CChampGrapheBaseCommun::bEchangeOptions(int nSens) {
  if (m_pclInstance == nullptr) return FALSE;
  return nSens == 1 ? m_pclInstance->bGetOptions(m_anOptions) : m_pclInstance->bSetOptions(m_anOptions);
}

void CChampGrapheBaseCommun::TransmetDonnees() {
  CreePasserelle();
  if (m_pclPasserelle == nullptr) return;
  if (m_pclInstance != nullptr) m_pclInstance->SetVMEtContexte(pclGetVMGraphe(), pclGetContexteRQGraphe());
  uintptr_t anSupport[8] = {};
  RemplitInfoSupport(anSupport);
  for (auto& v : m_tabDonneesEnAttente) {
    // An empty block becomes a null entry instead of being left out, so the series after it keep
    // the index that bSetSerie receives.
    ISerie* pcl = v.empty() ? nullptr
                            : m_pclPasserelle->pclSerieDepuisDonnees(v.data(), static_cast<uint32_t>(v.size()), anSupport,
                                                                     m_pclInstance, static_cast<uint32_t>(nGetPageDeCodeStockee()));
    m_tabSeries.Ajoute(pcl);
  }
  // Clearing the bytes keeps a later push from building the same series twice.
  m_tabDonneesEnAttente.clear();
  if (!m_tabExtraEnAttente.empty()) {
    if (m_pclExtra != nullptr) m_pclExtra->vLibere();
    m_pclExtra = m_pclPasserelle->pclExtraDepuisDonnees(m_tabExtraEnAttente.data(),
                                                        static_cast<uint32_t>(m_tabExtraEnAttente.size()), anSupport,
                                                        m_pclInstance, static_cast<uint32_t>(nGetPageDeCodeStockee()));
    m_tabExtraEnAttente.clear();
  }
}

BOOL CChampGrapheBaseCommun::bEchangeSeries(int nSens) {
  if (m_pclInstance == nullptr) return FALSE;
  if (nSens == 1) {
    // A read replaces the whole list. The pointers taken from the instance are released by
    // __LibereSeries later, so the list counts as holding a reference on each.
    __LibereSeries();
    const int n = m_pclInstance->nGetNbSeries();
    for (int i = 0; i < n; ++i) m_tabSeries.Ajoute(m_pclInstance->pclGetSerie(i));
    m_pclExtra = m_pclInstance->pclGetExtra();
    return TRUE;
  }
  // Waiting bytes must become objects first, or the loop below would leave those series out.
  TransmetDonnees();
  m_pclInstance->DebutSetSeries();
  BOOL b = TRUE;
  for (int i = 0; i < m_tabSeries.nGetNombre(); ++i)
    if (m_tabSeries[i] != nullptr) b = m_pclInstance->bSetSerie(i, m_tabSeries[i]) && b;
  // The field's extra object is sent when there is one; otherwise the field takes the instance's.
  if (m_pclExtra != nullptr)
    b = m_pclInstance->bSetExtra(m_pclExtra) && b;
  else
    m_pclExtra = m_pclInstance->pclGetExtra();
  return b;
}

BOOL CChampGrapheBaseCommun::bEchangeTout(int nSens) {
  if (m_pclInstance == nullptr) return FALSE;
  BOOL b = bEchangeTextes(nSens);
  for (int n = 0; n < NB_STYLES; ++n) b = AppliqueStyleSerie(n, nSens == 1, FALSE) && b;
  b = EchangeRecord176(nSens) && b;
  b = bEchangeParametres(nSens, TRUE) && b;
  b = bEchangeRecord72(nSens) && b;
  b = bEchangeSeries(nSens) && b;
  b = bEchangeOptions(nSens) && b;
  return b;
}

void CChampGrapheBaseCommun::SetMotSerie(int i, int32_t nValeur, BOOL bEchange) {
  if (i < 0 || i > 7) return;
  // The record is sent as a whole, so it is read again first: otherwise the other words would go
  // back with old values and undo the instance's changes. The same holds for SetMot208 and
  // SetMot212.
  if (bEchange && m_pclInstance != nullptr) bEchangeParametres(1, FALSE);
  // Indexes 0 to 7 cover offsets 72 to 100; index 3 writes at 84.
  m_r376.SetMot(72 + 4 * static_cast<uint32_t>(i), nValeur);
  if (bEchange && m_pclInstance != nullptr) bEchangeParametres(0, FALSE);
}

void CChampGrapheBaseCommun::SetMot208(int32_t nValeur) {
  if (m_pclInstance != nullptr) bEchangeParametres(1, FALSE);
  m_r376.SetMot(208, nValeur);
  if (m_pclInstance != nullptr) bEchangeParametres(0, FALSE);
}

void CChampGrapheBaseCommun::SetMot212(int32_t nValeur) {
  if (m_pclInstance != nullptr) bEchangeParametres(1, FALSE);
  m_r376.SetMot(212, nValeur);
  if (m_pclInstance != nullptr) bEchangeParametres(0, FALSE);
}

void CChampGrapheBaseCommun::AppliqueStylesSeries() {
  if (m_pclInstance == nullptr) return;
  for (int n = 0; n < NB_STYLES; ++n) AppliqueStyleSerie(n, FALSE, FALSE);
  EnvoieParametres();
}

void CChampGrapheBaseCommun::__LibereInstance() {
  if (m_pclInstance != nullptr && m_pclPasserelle != nullptr) m_pclPasserelle->LibereInstance(m_pclInstance);
  m_pclInstance = nullptr;
  // the style pointers may designate the instance's own blocks, gone with it
  __RetablitPointeurs();
}

void CChampGrapheBaseCommun::Reinitialise(BOOL bComplet) {
  __LibereInstance();
  // A partial reset keeps the gateway, texts, records and series, from which the next
  // PrepareGraphe makes a new instance. A full one also drops the series, the texts and the
  // gateway, which must outlive the instance released above.
  if (!bComplet) return;
  __LibereSeries();
  for (CTString& s : m_asTextes) s.Vide();
  if (m_pclPasserelle != nullptr) m_pclPasserelle->vLibere();
  m_pclPasserelle = nullptr;
}

// Finds a series by name when the saved type is 36 and the value's type lies outside 2 to 15, else
// by a number counted from 1. The result is the series' language object, or null; only the search
// by number reports an error.
IAddRefRelease* CChampGrapheBaseCommun::pclGetSerieIndice(const CAny& clValeur, CXError* pclErreur) {
  const int nType = clValeur.nGetType();
  auto Langage = [](ISerie* pcl) -> IAddRefRelease* { return pcl != nullptr ? pcl->pclGetObjetLangage() : nullptr; };
  if ((nType < 2 || nType > 15) && m_nTypeGrapheSauve == 36 && m_pclInstance != nullptr) {
    CAny cl(clValeur);
    const WCHAR* psz = nullptr;
    cl.nGetPtrTexteW(&psz, 0);
    ISerie* pclSerie = m_pclInstance->pclGetSerieParNom(psz != nullptr ? psz : u"");
    // The language object is taken before the series is released, as the series must still be
    // there to give it.
    IAddRefRelease* p = Langage(pclSerie);
    if (pclSerie != nullptr) pclSerie->vLibere();
    return p;
  }
  int n = 0;
  // n starts at 0, so a value that leaves it unchanged is refused below like any number under 1.
  clValeur.nGetEntier(&n);
  auto Echec = [&]() -> IAddRefRelease* {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_SERIE_INDICE, n, pszGetNom(), m_tabSeries.nGetNombre());
    return nullptr;
  };
  if (n < 1 || m_pclInstance == nullptr) return Echec();
  bEchangeSeries(1);
  auto bDispo = [&] { return n <= m_tabSeries.nGetNombre() && m_tabSeries[n - 1] != nullptr; };
  // With a VM, a missing series is created on demand, number 3 as index 2. The list is read again
  // because the new series is so far known only to the instance, and the second bDispo decides
  // whether the creation worked.
  if (!bDispo() && !bSansVM()) {
    const uint32_t anRecord[5] = {20, 0, 0, 0, 0};
    m_pclInstance->bCreeSerie(n - 1, anRecord);
    bEchangeSeries(1);
  }
  if (!bDispo()) return Echec();
  return Langage(m_tabSeries[n - 1]);
}

}  // namespace NSPRN
