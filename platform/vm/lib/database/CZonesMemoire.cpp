/*
 * Keeps named lists of 64-bit numbers behind one mutex and serves them through a reference-counted
 * object. EnregistreZonesMemoire registers a factory that makes a new service object at each call,
 * and that object forwards its look-ups to the shared zones. The service object owns only its
 * count and its last error; the zones are held by reference, so they must outlive the registration
 * and the objects made from it.
 */
#include "platform/vm/lib/database/CZonesMemoire.h"

#include <atomic>
#include <cstring>

#include "platform/vm/lib/CVMPrincipal.h"

namespace klvm {
namespace {

// One service object over the host's zones; it reads them at each call, so zones set later count.
class CServiceZones final : public IZoneMemoire {
 public:
  explicit CServiceZones(const CZonesMemoire& clZones) : m_clZones(clZones) {}

  uint32_t vLibere() override {
    // fetch_sub gives the count before the decrement, so 1 means the last reference has gone. The
    // result comes from the local n, since no member may be read after the delete.
    const uint32_t n = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
    if (n == 1) delete this;
    return n - 1;
  }
  BOOL bSelectionne(const WCHAR* pszZone) override {
    Reinitialise();
    // An empty zone has size 0 and is selected; only the -1 of an unknown name fails, and no error
    // is recorded for it.
    return m_clZones.nGetTaille(sNom(pszZone)) >= 0;
  }
  int nGetNbElements(const WCHAR* pszZone) override {
    Reinitialise();
    const int n = m_clZones.nGetTaille(sNom(pszZone));
    if (n < 0) Erreur(u"Unknown memory zone");
    // An unknown zone and an empty one both give 0; the recorded error tells them apart.
    return n < 0 ? 0 : n;
  }
  BOOL bGetElement(STValeurRQ* pstValeur, const WCHAR* pszZone, int nElement) override {
    Reinitialise();
    int64_t nNumero = 0;
    // The count and the read lock separately, so a zone may shrink between them; the range is
    // tested again here, and a failure leaves *pstValeur untouched.
    if (!m_clZones.bGetElement(sNom(pszZone), nElement, &nNumero)) {
      Erreur(u"No such element in the memory zone");
      return FALSE;
    }
    *pstValeur = STValeurRQ{};
    pstValeur->wType = TYPE_I8;
    std::memcpy(pstValeur->abZone, &nNumero, sizeof(int64_t));
    return TRUE;
  }
  // Points into this object: the next call that resets the error overwrites it.
  const STErreurRQ* pclGetDerniereErreur() override { return &m_stErreur; }

 private:
  static std::u16string sNom(const WCHAR* psz) { return psz != nullptr ? psz : u""; }
  void Reinitialise() { m_stErreur = STErreurRQ{}; }
  void Erreur(const char16_t* psz) {
    m_stErreur.nNiveau = 3;
    m_stErreur.nCode = 1;
    m_stErreur.pszMessage = psz;
  }

  ~CServiceZones() = default;
  std::atomic<uint32_t> m_nCompte{1};
  const CZonesMemoire& m_clZones;
  STErreurRQ m_stErreur;
};

}  // namespace

void CZonesMemoire::SetZone(const std::u16string& sNom, std::vector<int64_t> aNumeros) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_mapZones[sNom] = std::move(aNumeros);
}

void CZonesMemoire::RetireZone(const std::u16string& sNom) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_mapZones.erase(sNom);
}

bool CZonesMemoire::bGetZone(const std::u16string& sNom, std::vector<int64_t>* paNumeros) const {
  std::lock_guard<std::mutex> garde(m_verrou);
  const auto it = m_mapZones.find(sNom);
  if (it == m_mapZones.end()) return false;
  *paNumeros = it->second;
  return true;
}

int CZonesMemoire::nGetTaille(const std::u16string& sNom) const {
  std::lock_guard<std::mutex> garde(m_verrou);
  const auto it = m_mapZones.find(sNom);
  return it == m_mapZones.end() ? -1 : int(it->second.size());
}

bool CZonesMemoire::bGetElement(const std::u16string& sNom, int nElement, int64_t* pnNumero) const {
  std::lock_guard<std::mutex> garde(m_verrou);
  const auto it = m_mapZones.find(sNom);
  // The test for less than 1 comes before the cast, which would turn a negative number into a huge
  // one. With three numbers, 1 to 3 pass and 3 reads index 2.
  if (it == m_mapZones.end() || nElement < 1 || size_t(nElement) > it->second.size()) return false;
  *pnNumero = it->second[size_t(nElement - 1)];
  return true;
}

void EnregistreZonesMemoire(CVMPrincipal& clPrincipal, uintptr_t nProprietaire, CZonesMemoire& clZones) {
  clPrincipal.EnregistreObjetNomme(nProprietaire, IZoneMemoire::MODULE, IZoneMemoire::NOM,
                                   [&clZones](int, CXError*) -> void* {
                                     // Converted to the interface before it becomes void*, so that
                                     // a cast back to IZoneMemoire* gives the right address.
                                     return static_cast<IZoneMemoire*>(new CServiceZones(clZones));
                                   });
}

}  // namespace klvm
