#include "print/job/CDebordCommandes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include <zstd.h>

#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/host/EXECThread.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/REGLAGE.h"
#include "platform/win/WinFile.h"
#include "platform/win/WinFolders.h"
#include "print/commands/CCmdImprimeTexte.h"
#include "print/interface/IFabriqueElementsDebord.h"

namespace {

constexpr size_t TAMPON_MAX = size_t(1) << 20;  // records gathered in a block before it is compressed
// the block being filled, with room for the record that takes it past TAMPON_MAX
constexpr size_t TAMPON_RESERVE = TAMPON_MAX + TAMPON_MAX / 8;
// fast: the blocks are made while the report records; the records repeat themselves enough
// that the fastest level already takes them to a tenth or less
constexpr int NIVEAU_COMPRESSION = 1;
constexpr uint32_t TEXTE_NUL = 0xFFFFFFFFu;

// Record: byte count of what follows, queue index, type, parameter count, used parameters,
// then each used parameter as its tag and its value.
struct STEnTete {
  uint32_t nOctets;
  int32_t nIndice;
  uint32_t nType;
  int32_t nNbParametres;
  int32_t nUtilises;
};

template <typename T>
void Ajoute(CTabOctetsPages& tab, const T& v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  tab.insert(tab.end(), p, p + sizeof(T));
}

void AjouteOctets(CTabOctetsPages& tab, const void* p, uint32_t nOctets, bool bNul) {
  Ajoute(tab, bNul ? TEXTE_NUL : nOctets);
  const auto* q = static_cast<const uint8_t*>(p);
  if (!bNul) tab.insert(tab.end(), q, q + nOctets);
}

}  // namespace

// Reads values off a record; every read past its end fails the record.
class CDebordCommandes::CLecteurDebord {
 public:
  CLecteurDebord(const uint8_t* p, size_t n) : m_p(p), m_pFin(p + n) {}
  template <typename T>
  bool bLit(T& v) {
    if (size_t(m_pFin - m_p) < sizeof(T)) return false;
    std::memcpy(&v, m_p, sizeof(T));
    m_p += sizeof(T);
    return true;
  }
  // Bytes of a counted value: null (and true) for a null one.
  bool bLitOctets(const uint8_t*& p, uint32_t& nOctets) {
    if (!bLit(nOctets)) return false;
    if (nOctets == TEXTE_NUL) {
      p = nullptr;
      return true;
    }
    if (size_t(m_pFin - m_p) < nOctets) return false;
    p = m_p;
    m_p += nOctets;
    return true;
  }

 private:
  const uint8_t* m_p;
  const uint8_t* m_pFin;
};

namespace {

size_t nLongueur16(const WCHAR* psz) { return std::char_traits<char16_t>::length(psz); }

bool bEcritTout(int nFichier, const uint8_t* p, size_t n, uint64_t nPosition) {
  while (n > 0) {
    const ssize_t nEcrits = pwrite(nFichier, p, n, off_t(nPosition));
    if (nEcrits < 0 && errno == EINTR) continue;
    if (nEcrits <= 0) {
      if (nEcrits == 0) errno = ENOSPC;
      return false;
    }
    p += nEcrits;
    n -= size_t(nEcrits);
    nPosition += uint64_t(nEcrits);
  }
  return true;
}

bool bLitTout(int nFichier, uint8_t* p, size_t n, uint64_t nPosition) {
  while (n > 0) {
    const ssize_t nLus = pread(nFichier, p, n, off_t(nPosition));
    if (nLus < 0 && errno == EINTR) continue;
    if (nLus <= 0) {
      if (nLus == 0) errno = EIO;
      return false;
    }
    p += nLus;
    n -= size_t(nLus);
    nPosition += uint64_t(nLus);
  }
  return true;
}

std::atomic<IFabriqueElementsDebord*> s_pclFabrique{nullptr};

// How an element parameter is kept: its pointer (and a reference), or its maker's form.
enum : uint8_t { ELEMENT_POINTEUR = 0, ELEMENT_FORME = 1 };

// Puts a counted value back into the command, which takes its own reference: the record's goes.
template <typename T>
void Rend(T* p) {
  if (p != nullptr) p->Release();
}

}  // namespace

namespace {

size_t nPagesArrondies(size_t nOctets) {
  static const size_t s_nPage = size_t(sysconf(_SC_PAGESIZE));
  return nOctets == 0 ? s_nPage : (nOctets + s_nPage - 1) / s_nPage * s_nPage;
}

}  // namespace

void* PRN_pAllouePages(size_t nOctets) {
  if (nOctets > SIZE_MAX / 2) return nullptr;
  void* p = mmap(nullptr, nPagesArrondies(nOctets), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void PRN_LiberePages(void* p, size_t nOctets) {
  if (p != nullptr) munmap(p, nPagesArrondies(nOctets));
}

void PRN_InstalleFabriqueElementsDebord(IFabriqueElementsDebord* pclFabrique) { s_pclFabrique.store(pclFabrique); }
IFabriqueElementsDebord* PRN_pclFabriqueElementsDebord() { return s_pclFabrique.load(); }

size_t CDebordCommandes::nLimiteReglee() {
  return size_t(klvm::REGLAGE_nEntier("KLPRINT_SPILL_BOUND", LIMITE_DEFAUT, SIZE_MAX));
}

size_t CDebordCommandes::nTailleMemoire(const CCmd& clCmd) {
  size_t n = sizeof(CCmdImprimeTexte) + size_t(clCmd.nGetNbParametres()) * sizeof(CParamCmd);
  IFabriqueElementsDebord* pclFabrique = s_pclFabrique.load();
  for (int i = 0; i < clCmd.nGetNbParametres(); ++i) {
    const CParamCmd* p = clCmd.pGetParam(i);
    if (const WCHAR* psz = p->pszGetTexte()) n += (nLongueur16(psz) + 1) * sizeof(WCHAR);
    else if (const char* pszA = p->pszGetTexteA()) n += std::strlen(pszA) + 1;
    else if (const CSimpleBuffer* pcl = p->pclGetTexteLongueur()) n += sizeof(CSimpleBuffer) + pcl->nGetTaille();
    else if (IPrnElement* pclElement = p->pclGetElement(); pclElement != nullptr && pclFabrique != nullptr)
      n += pclFabrique->nTailleMemoire(pclElement);
  }
  return n;
}

bool CDebordCommandes::bEncodable(const CCmd& clCmd) {
  switch (clCmd.nGetType()) {
    case CMD_COLONNERTF:
    case CMD_FINDOCUMENT:
    case CMD_TEXTERTF:
      return false;
    default:
      break;
  }
  for (int i = 0; i < clCmd.nGetNbParametres(); ++i) {
    const CParamCmd* p = clCmd.pGetParam(i);
    switch (p->eGetTag()) {
      case PARAM_BUFFER:
      case PARAM_CODEBARRE:
        return false;
      default:
        break;
    }
  }
  return true;
}

bool CDebordCommandes::bElementTenuAilleurs(const CCmd& clCmd) {
  for (int i = 0; i < clCmd.nGetNbParametres(); ++i) {
    IPrnElement* pcl = clCmd.pGetParam(i)->pclGetElement();
    if (pcl == nullptr) continue;
    pcl->AddRef();
    if (pcl->Release() > 1) return true;
  }
  return false;
}

bool CDebordCommandes::__bEcrit(int nIndice, const CCmd& clCmd) {
  if (!bEncodable(clCmd)) {
    errno = EINVAL;
    return false;
  }
  // room for a whole block at once: grown step by step, the buffer would end up with twice that
  if (m_tabTampon.capacity() < TAMPON_RESERVE) m_tabTampon.reserve(TAMPON_RESERVE);
  const size_t nDebut = m_tabTampon.size();
  STEnTete st{0, nIndice, clCmd.nGetType(), clCmd.nGetNbParametres(), 0};
  Ajoute(m_tabTampon, st);
  for (int i = 0; i < clCmd.nGetNbParametres(); ++i) {
    const CParamCmd* p = clCmd.pGetParam(i);
    const uint8_t nTag = uint8_t(p->eGetTag());
    if (nTag == PARAM_LIBRE) break;  // the adds fill the slots in order: the free ones are last
    ++st.nUtilises;
    Ajoute(m_tabTampon, nTag);
    switch (p->eGetTag()) {
      case PARAM_ENTIER:
      case PARAM_DEUXMOTS:
        Ajoute(m_tabTampon, p->nGetEntier());
        Ajoute(m_tabTampon, p->nGetMot2());
        break;
      case PARAM_DOUBLE:
        Ajoute(m_tabTampon, p->dGetDouble());
        break;
      case PARAM_TEXTE: {
        const WCHAR* psz = p->pszGetTexte();
        AjouteOctets(m_tabTampon, psz, psz ? uint32_t(nLongueur16(psz) * sizeof(WCHAR)) : 0, psz == nullptr);
        break;
      }
      case PARAM_TEXTEA: {
        const char* psz = p->pszGetTexteA();
        AjouteOctets(m_tabTampon, psz, psz ? uint32_t(std::strlen(psz)) : 0, psz == nullptr);
        break;
      }
      case PARAM_TEXTELONGUEUR: {
        const CSimpleBuffer* pcl = p->pclGetTexteLongueur();
        AjouteOctets(m_tabTampon, pcl ? pcl->pGetDonnees() : nullptr, pcl ? pcl->nGetTaille() : 0, pcl == nullptr);
        break;
      }
      case PARAM_OBJETCOMPTE: {
        IAddRefRelease* pcl = p->pclGetObjetCompte();
        if (pcl != nullptr) pcl->AddRef();
        Ajoute(m_tabTampon, reinterpret_cast<uintptr_t>(pcl));
        break;
      }
      case PARAM_ELEMENT: {
        IPrnElement* pcl = p->pclGetElement();
        if (__bEcritForme(pcl)) break;
        Ajoute(m_tabTampon, ELEMENT_POINTEUR);
        if (pcl != nullptr) pcl->AddRef();
        Ajoute(m_tabTampon, reinterpret_cast<uintptr_t>(pcl));
        break;
      }
      default:
        break;
    }
  }
  st.nOctets = uint32_t(m_tabTampon.size() - nDebut - sizeof(uint32_t));
  std::memcpy(m_tabTampon.data() + nDebut, &st, sizeof(st));
  if (m_nEcrits == m_nLus) m_bIndiceConnu = false;
  ++m_nEcrits;
  if (m_tabTampon.size() >= TAMPON_MAX && !__bScelle()) return false;
  return __bEcritTampon();
}

int CDebordCommandes::__nEcritLot(std::vector<std::pair<int, CCmd*>>& tabLot, int nErreur) {
  for (auto& [nIndice, pclCmd] : tabLot) {
    if (nErreur == 0 && !__bEcrit(nIndice, *pclCmd)) nErreur = errno != 0 ? errno : EIO;
    delete pclCmd;
  }
  tabLot.clear();
  // past the bound, what went out in this batch leaves memory now, not at the next full block
  if (nErreur == 0 && !__bEcritTampon()) nErreur = errno != 0 ? errno : EIO;
  return nErreur;
}

bool CDebordCommandes::bConfie(std::vector<std::pair<int, CCmd*>>& tabLot) {
  // held again while records were being read ahead: those left are read here from now on
  if (m_eFil == EFil::LECTEUR || m_eFil == EFil::EFFACEUR) __nArreteFil();
  if (m_eFil == EFil::AUCUN && !tabLot.empty()) {
    {
      std::lock_guard<std::mutex> verrou(m_mtxEncodeur);
      m_bArretEncodeur = false;
    }
    try {
      m_thEncodeur = std::thread(&CDebordCommandes::__Encode, this);
      m_eFil = EFil::ENCODEUR;
    } catch (const std::system_error&) {
      // no thread to be had: the batch is written here
    }
  }
  if (m_eFil != EFil::ENCODEUR) {
    const int nErreur = __nEcritLot(tabLot, m_nErreurEncodeur);
    if (nErreur == 0) return true;
    m_nErreurEncodeur = nErreur;
    errno = nErreur;
    return false;
  }
  std::unique_lock<std::mutex> verrou(m_mtxEncodeur);
  m_cvEncodeur.wait(verrou, [this] { return m_tabLot.empty() && !m_bLotEnCours; });
  const int nErreur = m_nErreurEncodeur;
  if (!tabLot.empty()) {
    m_tabLot.swap(tabLot);
    m_cvEncodeur.notify_all();
  }
  verrou.unlock();
  if (nErreur == 0) return true;
  errno = nErreur;
  return false;
}

void CDebordCommandes::__Encode() {
  EXEC_DebutThread();
  std::vector<std::pair<int, CCmd*>> tabLot;
  std::unique_lock<std::mutex> verrou(m_mtxEncodeur);
  for (;;) {
    m_cvEncodeur.wait(verrou, [this] { return !m_tabLot.empty() || m_bArretEncodeur; });
    if (m_tabLot.empty()) break;
    tabLot.swap(m_tabLot);
    m_bLotEnCours = true;
    const int nErreurAvant = m_nErreurEncodeur;
    verrou.unlock();
    const int nErreur = __nEcritLot(tabLot, nErreurAvant);
    verrou.lock();
    m_nErreurEncodeur = nErreur;
    m_bLotEnCours = false;
    m_cvEncodeur.notify_all();
  }
  verrou.unlock();
  EXEC_FinThread();
}

void CDebordCommandes::__Attend() const {
  if (m_eFil == EFil::LECTEUR) {
    const_cast<CDebordCommandes*>(this)->__nArreteFil();
    return;
  }
  if (m_eFil != EFil::ENCODEUR) return;
  std::unique_lock<std::mutex> verrou(m_mtxEncodeur);
  m_cvEncodeur.wait(verrou, [this] { return m_tabLot.empty() && !m_bLotEnCours; });
}

int CDebordCommandes::__nArreteFil() {
  if (m_eFil != EFil::AUCUN) {
    {
      std::lock_guard<std::mutex> verrou(m_mtxEncodeur);
      m_bArretEncodeur = true;
      m_cvEncodeur.notify_all();
    }
    // the thread writes what it was given, or deletes what it was given, before it leaves
    m_thEncodeur.join();
    m_eFil = EFil::AUCUN;
  }
  __EffaceEnAttente();
  const int nErreur = m_nErreurEncodeur;
  m_nErreurEncodeur = 0;
  return nErreur;
}

namespace {

// Records read ahead of the worker: enough that it never waits for them (the thread is read
// again once a quarter were taken, so the slack covers the time a sleeping thread takes to wake
// on a loaded machine), few enough that the commands they make weigh little next to a block.
constexpr size_t LUS_AVANCE = 1024;
constexpr size_t LUS_RELANCE = LUS_AVANCE - LUS_AVANCE / 4;
// Read at once before they are handed over, and commands gathered before they go to be deleted:
// the thread is woken once for so many, not for each (a wake costs the worker a system call).
// Both stay well under a page's commands: a command that may end the page waits for the
// deletions the thread is doing, and the worker deletes itself what it gathered since.
constexpr size_t LUS_PAR_TOUR = 32;
constexpr size_t EFFACES_PAR_TOUR = 64;

}  // namespace

void CDebordCommandes::__LitDevant() {
  EXEC_DebutThread();
  std::vector<CCmd*> tabEfface;
  std::vector<STLu> tabLus;
  std::unique_lock<std::mutex> verrou(m_mtxEncodeur);
  for (;;) {
    const auto bLire = [this] { return !m_bArretEncodeur && !m_bLecteurFini && m_tabLus.size() <= LUS_RELANCE; };
    m_cvEncodeur.wait(verrou, [&] { return m_bArretEncodeur || !m_tabAEffacer.empty() || bLire(); });
    tabEfface.swap(m_tabAEffacer);
    size_t nALire = bLire() ? LUS_AVANCE - m_tabLus.size() : 0;
    if (tabEfface.empty() && nALire == 0) break;  // asked to stop
    if (!tabEfface.empty()) {
      m_bEffaceEnCours = true;
      verrou.unlock();
      for (CCmd* pclCmd : tabEfface) delete pclCmd;
      tabEfface.clear();
      verrou.lock();
      m_bEffaceEnCours = false;
      m_cvEncodeur.notify_all();
    }
    verrou.unlock();
    bool bFini = m_nLus >= m_nEcrits;
    while (nALire > 0 && !bFini) {
      // handed over a few at a time, so that a worker waiting for the first ones gets them soon
      for (size_t k = 0; k < LUS_PAR_TOUR && nALire > 0 && !bFini; ++k, --nALire) {
        tabLus.push_back(__stDecode());
        bFini = tabLus.back().pclCmd == nullptr || m_nLus >= m_nEcrits;
      }
      verrou.lock();
      for (STLu& st : tabLus) m_tabLus.push_back(st);
      m_bLecteurFini = bFini;
      m_cvEncodeur.notify_all();
      const bool bArret = m_bArretEncodeur;
      // commands to delete are not left waiting behind a long read
      const bool bEffacer = !m_tabAEffacer.empty();
      verrou.unlock();
      tabLus.clear();
      if (bArret || bEffacer) break;
    }
    verrou.lock();
    if (bFini) m_bLecteurFini = true;
    m_cvEncodeur.notify_all();
  }
  verrou.unlock();
  EXEC_FinThread();
}

void CDebordCommandes::__EffaceEnAttente() {
  for (CCmd* pclCmd : m_tabAEffacerAppelant) delete pclCmd;
  m_tabAEffacerAppelant.clear();
}

void CDebordCommandes::AttendEffaces() {
  if (m_eFil != EFil::LECTEUR && m_eFil != EFil::EFFACEUR) return;
  __EffaceEnAttente();
  if (!m_bEffacesConfies) return;
  {
    // those the thread has not taken yet are deleted here: waking it and waiting for it costs
    // more than deleting them; only a batch it is deleting now is waited for
    std::unique_lock<std::mutex> verrou(m_mtxEncodeur);
    m_tabAEffacerAppelant.swap(m_tabAEffacer);
    m_cvEncodeur.wait(verrou, [this] { return !m_bEffaceEnCours; });
  }
  m_bEffacesConfies = false;
  __EffaceEnAttente();
}

void CDebordCommandes::Efface(CCmd* pclCmd, bool bTravailleur) {
  // with nothing read back, the thread takes the blocks alone: their printed objects cost the
  // most to delete, and the other commands (most of the print functions') may end the page,
  // which waits for the thread
  const bool bDiffere = m_eFil == EFil::LECTEUR || (bTravailleur && pclCmd->nGetType() == CMD_BLOC);
  if (bDiffere && m_eFil == EFil::AUCUN) __LanceEffaceur();
  if (!bDiffere || (m_eFil != EFil::LECTEUR && m_eFil != EFil::EFFACEUR)) {
    delete pclCmd;
    return;
  }
  try {
    m_tabAEffacerAppelant.push_back(pclCmd);
  } catch (const std::bad_alloc&) {
    delete pclCmd;
    return;
  }
  if (m_tabAEffacerAppelant.size() < EFFACES_PAR_TOUR) return;
  std::lock_guard<std::mutex> verrou(m_mtxEncodeur);
  if (m_tabAEffacer.empty()) {
    m_tabAEffacer.swap(m_tabAEffacerAppelant);
    m_bEffacesConfies = true;
    m_cvEncodeur.notify_all();
  }
  // else the thread has not yet taken the last ones: these wait for the next time
}

void CDebordCommandes::__LanceEffaceur() {
  // nothing held and nothing to read back: the thread only deletes
  if (bVide()) __LanceLitDevant(EFil::EFFACEUR);
}

void CDebordCommandes::__LanceLitDevant(EFil eFil) {
  {
    std::lock_guard<std::mutex> verrou(m_mtxEncodeur);
    m_bArretEncodeur = false;
    m_bLecteurFini = eFil == EFil::EFFACEUR;
  }
  try {
    m_thEncodeur = std::thread(&CDebordCommandes::__LitDevant, this);
    m_eFil = eFil;
  } catch (const std::system_error&) {
    // no thread to be had: the worker reads the records, or deletes what it executed, itself
  }
}

bool CDebordCommandes::__bEcritForme(IPrnElement* pclElement) {
  IFabriqueElementsDebord* pclFabrique = s_pclFabrique.load();
  if (pclElement == nullptr || pclFabrique == nullptr) return false;
  // the form's size goes in front of it once it is known
  const size_t nDebut = m_tabTampon.size();
  Ajoute(m_tabTampon, ELEMENT_FORME);
  Ajoute(m_tabTampon, uint32_t(0));
  if (!pclFabrique->bEcrit(pclElement, m_tabTampon)) {
    m_tabTampon.resize(nDebut);
    return false;
  }
  const auto nOctets = uint32_t(m_tabTampon.size() - nDebut - 1 - sizeof(uint32_t));
  std::memcpy(m_tabTampon.data() + nDebut + 1, &nOctets, sizeof(nOctets));
  return true;
}

IPrnElement* CDebordCommandes::__pclRelitElement(CLecteurDebord& clLecteur, bool& bEntier) {
  uint8_t nForme = 0;
  if (!clLecteur.bLit(nForme)) {
    bEntier = false;
    return nullptr;
  }
  if (nForme == ELEMENT_POINTEUR) {
    uintptr_t n = 0;
    if (!clLecteur.bLit(n)) bEntier = false;
    return reinterpret_cast<IPrnElement*>(n);
  }
  const uint8_t* p = nullptr;
  uint32_t nOctets = 0;
  IFabriqueElementsDebord* pclFabrique = s_pclFabrique.load();
  if (nForme != ELEMENT_FORME || !clLecteur.bLitOctets(p, nOctets) || p == nullptr || pclFabrique == nullptr) {
    bEntier = false;
    return nullptr;
  }
  IPrnElement* pcl = pclFabrique->pclRelit(p, nOctets);
  if (pcl == nullptr) bEntier = false;
  return pcl;
}

bool CDebordCommandes::__bOuvre() {
  if (m_nFichier >= 0) return true;
  std::string sDossier;
  std::u16string sTemporaire;
  if (!WIN_bDossierTemporaire(sTemporaire) ||
      !WIN_bCheminPosix(reinterpret_cast<LPCWSTR>(sTemporaire.c_str()), sDossier)) {
    errno = ENOENT;
    return false;
  }
  // without a name from the start where the system allows it: nothing is left behind by a crash
  m_nFichier = open(sDossier.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (m_nFichier >= 0) return true;
  std::string sModele = sDossier + "/klprint-file-XXXXXX";
  m_nFichier = mkostemp(sModele.data(), O_CLOEXEC);
  if (m_nFichier < 0) return false;
  unlink(sModele.c_str());
  return true;
}

bool CDebordCommandes::__bScelle() {
  if (m_tabTampon.empty()) return true;
  // one context and one output buffer for every block: neither is made again each time
  if (m_pContexte == nullptr && (m_pContexte = ZSTD_createCCtx()) == nullptr) {
    errno = ENOMEM;
    return false;
  }
  const size_t nMax = ZSTD_compressBound(m_tabTampon.size());
  if (m_tabCompresses.capacity() < nMax) {
    CTabOctetsPages().swap(m_tabCompresses);
    m_tabCompresses.reserve(std::max(nMax, ZSTD_compressBound(TAMPON_RESERVE)));
  }
  if (m_tabCompresses.size() < nMax) m_tabCompresses.resize(nMax);
  const size_t n = ZSTD_compressCCtx(m_pContexte, m_tabCompresses.data(), nMax, m_tabTampon.data(), m_tabTampon.size(),
                                     NIVEAU_COMPRESSION);
  if (ZSTD_isError(n)) {
    errno = ENOMEM;
    return false;
  }
  STBloc st;
  st.tabOctets.assign(m_tabCompresses.begin(), m_tabCompresses.begin() + std::ptrdiff_t(n));
  st.nCompresses = uint32_t(n);
  st.nBruts = uint32_t(m_tabTampon.size());
  m_nOctetsBlocs += n;
  m_nBrutsBlocs += st.nBruts;
  m_tabBlocs.push_back(std::move(st));
  m_tabTampon.clear();
  return true;
}

bool CDebordCommandes::__bVideBlocs() {
  if (!__bScelle()) return false;
  for (STBloc& st : m_tabBlocs) {
    if (st.bEnFichier) continue;
    if (!__bOuvre() || !bEcritTout(m_nFichier, st.tabOctets.data(), st.tabOctets.size(), m_nFin)) return false;
    st.nPosition = m_nFin;
    st.bEnFichier = true;
    m_nFin += st.tabOctets.size();
    m_nOctetsBlocs -= st.tabOctets.size();
    m_nBrutsBlocs -= st.nBruts;
    CTabOctetsPages().swap(st.tabOctets);
  }
  return true;
}

bool CDebordCommandes::__bBlocSuivant() const {
  if (m_tabBlocs.empty()) {
    // the reader caught up with the writer: the block being filled is read as it is
    if (m_tabTampon.empty()) {
      errno = EIO;
      return false;
    }
    auto& tabTampon = const_cast<CTabOctetsPages&>(m_tabTampon);
    m_tabLu.swap(tabTampon);
    tabTampon.clear();
    m_nPositionLu = 0;
    return true;
  }
  STBloc& st = m_tabBlocs.front();
  const uint8_t* pCompresses = st.tabOctets.data();
  if (st.bEnFichier) {
    m_tabCompresses.resize(st.nCompresses);
    if (m_nFichier < 0 || !bLitTout(m_nFichier, m_tabCompresses.data(), st.nCompresses, st.nPosition)) return false;
    pCompresses = m_tabCompresses.data();
  }
  m_tabLu.resize(st.nBruts);
  const size_t n = ZSTD_decompress(m_tabLu.data(), m_tabLu.size(), pCompresses, st.nCompresses);
  if (ZSTD_isError(n) || n != st.nBruts) {
    errno = EIO;
    return false;
  }
  m_nPositionLu = 0;
  if (!st.bEnFichier) {
    const_cast<size_t&>(m_nOctetsBlocs) -= st.nCompresses;
    const_cast<size_t&>(m_nBrutsBlocs) -= st.nBruts;
  }
  m_tabBlocs.pop_front();
  return true;
}

bool CDebordCommandes::__bLit(void* p, size_t n, bool bAvance) const {
  if (n == 0) return true;  // a record with nothing after its header
  // a record lies within one block: a block is read through before the next is taken
  if (m_nPositionLu >= m_tabLu.size() && !__bBlocSuivant()) return false;
  if (m_tabLu.size() - m_nPositionLu < n) {
    errno = EIO;
    return false;
  }
  if (n > 0) std::memcpy(p, m_tabLu.data() + m_nPositionLu, n);
  if (bAvance) m_nPositionLu += n;
  return true;
}

CCmd* CDebordCommandes::pclLit(int nIndice) {
  if (bVide()) {
    errno = EINVAL;
    return nullptr;
  }
  STLu stLu = __stProchain();
  if (stLu.bPasse) {
    ++m_nRendus;
    m_bIndiceConnu = false;
  }
  if (stLu.pclCmd != nullptr && stLu.nIndice != nIndice) {
    delete stLu.pclCmd;
    stLu.pclCmd = nullptr;
    stLu.nErreur = EIO;
  }
  if (stLu.pclCmd == nullptr) errno = stLu.nErreur;
  return stLu.pclCmd;
}

CDebordCommandes::STLu CDebordCommandes::__stPrendPris() {
  const STLu st = m_tabLusPris.front();
  m_tabLusPris.pop_front();
  return st;
}

CDebordCommandes::STLu CDebordCommandes::__stProchain() {
  if (!m_tabLusPris.empty()) return __stPrendPris();
  if (m_eFil == EFil::LECTEUR) {
    std::unique_lock<std::mutex> verrou(m_mtxEncodeur);
    m_cvEncodeur.wait(verrou, [this] { return !m_tabLus.empty() || m_bLecteurFini; });
    if (!m_tabLus.empty()) {
      // taken a few at a time: the caller takes the lock once for so many
      const size_t nAvant = m_tabLus.size();
      const size_t n = std::min(nAvant, LUS_PAR_TOUR);
      m_tabLusPris.insert(m_tabLusPris.end(), m_tabLus.begin(), m_tabLus.begin() + std::ptrdiff_t(n));
      m_tabLus.erase(m_tabLus.begin(), m_tabLus.begin() + std::ptrdiff_t(n));
      if (nAvant > LUS_RELANCE && nAvant - n <= LUS_RELANCE) m_cvEncodeur.notify_all();
      verrou.unlock();
      return __stPrendPris();
    }
    verrou.unlock();
    // nothing more read ahead: what is left, if anything, is read here
    __nArreteFil();
  }
  if (!m_tabLus.empty()) {
    const STLu st = m_tabLus.front();
    m_tabLus.pop_front();
    return st;
  }
  return __stDecode();
}

CDebordCommandes::STLu CDebordCommandes::__stDecode() {
  STLu stLu;
  STEnTete st{};
  if (!__bLit(&st, sizeof(st), true) || st.nOctets + sizeof(uint32_t) < sizeof(st)) {
    stLu.nErreur = errno != 0 ? errno : EIO;
    return stLu;
  }
  stLu.nIndice = st.nIndice >= 0 ? st.nIndice : INT_MIN;
  const size_t nReste = st.nOctets + sizeof(uint32_t) - sizeof(st);
  m_tabParametres.resize(nReste);
  if (!__bLit(m_tabParametres.data(), nReste, true)) {
    stLu.nErreur = errno != 0 ? errno : EIO;
    return stLu;
  }
  ++m_nLus;
  stLu.bPasse = true;
  CCmd* pclCmd = CMD_pNouvelleCommande(st.nType);
  bool bOk = pclCmd != nullptr && (st.nNbParametres == 0 || pclCmd->AlloueParametres(st.nNbParametres));
  // every reference the record holds goes back, into the command or not
  CLecteurDebord clLecteur(m_tabParametres.data(), m_tabParametres.size());
  bool bEntier = true;  // false once the record is found shorter than it says
  for (int i = 0; i < st.nUtilises && bEntier; ++i) {
    uint8_t nTag = 0;
    if (!clLecteur.bLit(nTag)) {
      bOk = bEntier = false;
      break;
    }
    const uint8_t* p = nullptr;
    uint32_t nOctets = 0;
    switch (nTag) {
      case PARAM_ENTIER:
      case PARAM_DEUXMOTS: {
        int32_t n1 = 0, n2 = 0;
        if (!clLecteur.bLit(n1) || !clLecteur.bLit(n2)) {
          bOk = bEntier = false;
          break;
        }
        if (bOk && nTag == PARAM_ENTIER) bOk = pclCmd->bAjouteParamEntier(n1);
        else if (bOk) pclCmd->pGetParam(i)->StockeDeuxMots(n1, n2);
        break;
      }
      case PARAM_DOUBLE: {
        double d = 0.0;
        if (!clLecteur.bLit(d)) {
          bOk = bEntier = false;
          break;
        }
        if (bOk) bOk = pclCmd->bAjouteParamDouble(d);
        break;
      }
      case PARAM_TEXTE: {
        if (!clLecteur.bLitOctets(p, nOctets)) { bOk = bEntier = false; break; }
        if (!bOk) break;
        if (p == nullptr) {
          bOk = pclCmd->bAjouteParamTexte(nullptr);
        } else {
          std::u16string s(nOctets / sizeof(WCHAR), u'\0');
          std::memcpy(s.data(), p, nOctets);
          bOk = pclCmd->bAjouteParamTexte(s.c_str());
        }
        break;
      }
      case PARAM_TEXTEA: {
        if (!clLecteur.bLitOctets(p, nOctets)) { bOk = bEntier = false; break; }
        if (!bOk) break;
        const std::string s = p != nullptr ? std::string(reinterpret_cast<const char*>(p), nOctets) : std::string();
        bOk = pclCmd->bAjouteParamTexteA(p != nullptr ? s.c_str() : nullptr);
        break;
      }
      case PARAM_TEXTELONGUEUR: {
        if (!clLecteur.bLitOctets(p, nOctets)) { bOk = bEntier = false; break; }
        if (bOk) bOk = pclCmd->bAjouteParamTexteLongueur(p, p != nullptr ? nOctets : 0);
        break;
      }
      case PARAM_OBJETCOMPTE: {
        uintptr_t n = 0;
        if (!clLecteur.bLit(n)) { bOk = bEntier = false; break; }
        auto* pcl = reinterpret_cast<IAddRefRelease*>(n);
        if (bOk) bOk = pclCmd->bAjouteParamObjetCompte(pcl);
        Rend(pcl);
        break;
      }
      case PARAM_ELEMENT: {
        IPrnElement* pcl = __pclRelitElement(clLecteur, bEntier);
        if (!bEntier) bOk = false;
        if (bOk) bOk = pclCmd->bAjouteParamObjet(pcl);
        Rend(pcl);
        break;
      }
      default:
        bOk = bEntier = false;
        break;
    }
  }
  if (bOk) {
    stLu.pclCmd = pclCmd;
    return stLu;
  }
  delete pclCmd;
  stLu.nErreur = EIO;
  return stLu;
}

int CDebordCommandes::nIndiceProchain() const {
  if (bVide()) return INT_MAX;
  if (!m_tabLusPris.empty()) return m_tabLusPris.front().nIndice;
  if (m_eFil == EFil::LECTEUR) {
    std::unique_lock<std::mutex> verrou(m_mtxEncodeur);
    m_cvEncodeur.wait(verrou, [this] { return !m_tabLus.empty() || m_bLecteurFini; });
    if (!m_tabLus.empty()) return m_tabLus.front().nIndice;
    verrou.unlock();
    const_cast<CDebordCommandes*>(this)->__nArreteFil();
  }
  if (!m_tabLus.empty()) return m_tabLus.front().nIndice;
  if (!m_bIndiceConnu) {
    STEnTete st{};
    // a record that cannot be read is the next one whatever its index: reading it fails
    m_nIndiceProchain = __bLit(&st, sizeof(st), false) && st.nIndice >= 0 ? st.nIndice : INT_MIN;
    m_bIndiceConnu = true;
  }
  return m_nIndiceProchain;
}

bool CDebordCommandes::bFinRetenue() {
  if (const int nErreur = __nArreteFil(); nErreur != 0) {
    errno = nErreur;
    return false;
  }
  if (m_nFichier >= 0 && !__bVideBlocs()) return false;
  // the compression's context and its output; the buffer of the block being filled stays while
  // it holds records
  ZSTD_freeCCtx(m_pContexte);
  m_pContexte = nullptr;
  CTabOctetsPages().swap(m_tabCompresses);
  if (m_tabTampon.empty()) CTabOctetsPages().swap(m_tabTampon);
  if (m_nLus < m_nEcrits) __LanceLitDevant(EFil::LECTEUR);
  return true;
}

void CDebordCommandes::Vide() {
  __nArreteFil();
  // reading the records back releases the references they hold
  while (m_nRendus < m_nEcrits) {
    const STLu st = __stProchain();
    delete st.pclCmd;
    // a record that cannot be read leaves the rest unread: what they hold is lost, not looped on
    if (!st.bPasse) break;
    ++m_nRendus;
  }
  if (m_nFichier >= 0) close(m_nFichier);
  m_nFichier = -1;
  m_nFin = m_nEcrits = m_nLus = m_nRendus = 0;
  m_tabLus.clear();
  m_tabLusPris.clear();
  m_bIndiceConnu = false;
  m_tabBlocs.clear();
  m_nOctetsBlocs = 0;
  m_nBrutsBlocs = 0;
  m_nPositionLu = 0;
  for (auto* pTab : {&m_tabTampon, &m_tabLu, &m_tabCompresses}) CTabOctetsPages().swap(*pTab);
  std::vector<uint8_t>().swap(m_tabParametres);
  ZSTD_freeCCtx(m_pContexte);
  m_pContexte = nullptr;
}
