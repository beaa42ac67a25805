/*
 * Keeps integer and text properties for small objects known by number, and records module
 * registrations and the active main service. An object made by pclCreeObjet holds only its id and
 * a reference to the gateway; the properties themselves sit in the gateway's map, under its mutex,
 * until the object's last release erases them. Window properties and window objects take another
 * path, straight to the FENETRE functions, without touching that map.
 */
#include "platform/vm/lib/CObjGate.h"

#include <cstring>

#include "platform/vm/api/IVMMemoire.h"
#include "platform/vm/lib/objects/CObjetFenetreVM.h"

namespace klvm {

namespace {
// The one property held as bytes: the integer setter refuses it, and the byte methods refuse every
// other number.
constexpr int PROPRIETE_TEXTE = 1;
}  // namespace

// A made object holds the gateway, which keeps its properties by id until the object goes.
class CObjGate::CObjetRTF final : public IObjetPasserelle {
 public:
  // The reference keeps the gateway alive for as long as this object can call it.
  CObjetRTF(CObjGate& clPasserelle, uintptr_t nId) : m_clPasserelle(clPasserelle), m_nId(nId) { m_clPasserelle.AddRef(); }
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) {
      // The order matters: the entry is erased while the gateway is still held, vLibere may then
      // destroy the gateway, and the object deletes itself last because both calls read its
      // members.
      m_clPasserelle.Oublie(m_nId);
      m_clPasserelle.vLibere();
      delete this;
    }
    return n;
  }
  uintptr_t nGetIdentifiant() override { return m_nId; }

 private:
  ~CObjetRTF() = default;
  CObjGate& m_clPasserelle;
  const uintptr_t m_nId;
  std::atomic<uint32_t> m_nCompte{1};
};

IObjetPasserelle* CObjGate::pclCreeObjet(int nGenre) {
  if (nGenre != OBJET_RTF) return nullptr;
  uintptr_t nId = 0;
  {
    std::lock_guard<std::mutex> garde(m_verrou);
    // Ids count up and Oublie does not give them back, so the id of a released object does not
    // pass to the next one made.
    nId = ++m_nDernierObjet;
    m_mapObjets[nId] = STObjet{};
  }
  // Made after the lock is released; the map entry already exists, so the object's id is valid
  // from the start.
  return new CObjetRTF(*this, nId);
}

void CObjGate::Oublie(uintptr_t nObjet) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_mapObjets.erase(nObjet);
}

BOOL CObjGate::bSetProprieteEntier(uintptr_t nObjet, int nPropriete, int32_t nValeur) {
  std::lock_guard<std::mutex> garde(m_verrou);
  auto it = m_mapObjets.find(nObjet);
  if (it == m_mapObjets.end() || nPropriete == PROPRIETE_TEXTE) return FALSE;
  it->second.mapEntiers[nPropriete] = nValeur;
  return TRUE;
}

BOOL CObjGate::bSetProprieteOctets(uintptr_t nObjet, int nPropriete, const char* pOctets, uint32_t nOctets) {
  std::lock_guard<std::mutex> garde(m_verrou);
  auto it = m_mapObjets.find(nObjet);
  // A null pointer is accepted with a length of 0 and stores an empty text.
  if (it == m_mapObjets.end() || nPropriete != PROPRIETE_TEXTE || (pOctets == nullptr && nOctets != 0)) return FALSE;
  it->second.sTexte.assign(pOctets != nullptr ? pOctets : "", nOctets);
  // Tells a text set to empty from one never set: reading the first succeeds, reading the second
  // gives FALSE.
  it->second.bTexte = true;
  return TRUE;
}

// The bytes go into a new buffer of the host's allocator that replaces the string's.
BOOL CObjGate::bGetProprieteOctets(uintptr_t nObjet, int nPropriete, CXYString<char>* pResultat) {
  std::string sTexte;
  {
    // The lock covers only the copy, so the host's allocator is not called while it is held.
    std::lock_guard<std::mutex> garde(m_verrou);
    auto it = m_mapObjets.find(nObjet);
    if (it == m_mapObjets.end() || nPropriete != PROPRIETE_TEXTE || !it->second.bTexte) return FALSE;
    sTexte = it->second.sTexte;
  }
  if (pResultat == nullptr || m_pclMemoire == nullptr || sTexte.size() >= VM_LONGUEUR_CHAINE_MAX) return FALSE;
  char* p = nullptr;
  // An empty text allocates nothing and leaves the result as a null pointer.
  if (!sTexte.empty()) {
    void* pNouveau = nullptr;
    if (m_pclMemoire->nAlloue(&pNouveau, uint32_t(sTexte.size()), 0) != 0 || pNouveau == nullptr) return FALSE;
    p = static_cast<char*>(pNouveau);
    std::memcpy(p, sTexte.data(), sTexte.size());
    p[sTexte.size()] = 0;
    VM_pEnteteChaine(p)->nLongueur = uint32_t(sTexte.size());
  }
  // Treats the string object as the single character pointer it holds.
  char*& pAncien = *reinterpret_cast<char**>(pResultat);
  // fetch_sub returns the count before the subtraction: 1 means this was the last holder and the
  // buffer is freed, 2 leaves it to the other holder. This comes after the allocation, so a
  // failure above leaves the caller's string unchanged.
  if (pAncien != nullptr && VM_pEnteteChaine(pAncien)->nCompteur.fetch_sub(1, std::memory_order_acq_rel) == 1)
    m_pclMemoire->Libere(pAncien);
  pAncien = p;
  return TRUE;
}

BOOL CObjGate::nGetPropriete(uintptr_t hObjet, int nPropriete, STValeurHote* pstValeur, void*) {
  // The handle is a window object's, not an id from pclCreeObjet.
  return FENETRE_bLitPropriete(hObjet, nPropriete, pstValeur);
}

// the identifiers the window gives out are its objects' handles
IObjetFenetreHote* CObjGate::nService13(uintptr_t nIdentifiant, int) { return FENETRE_pclObjet(nIdentifiant); }

size_t CObjGate::nGetNbObjets() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  return m_mapObjets.size();
}

// Leaves nValeur untouched when the object or the property is unknown.
bool CObjGate::bLitEntier(uintptr_t nObjet, int nPropriete, int32_t& nValeur) const {
  std::lock_guard<std::mutex> garde(m_verrou);
  auto it = m_mapObjets.find(nObjet);
  if (it == m_mapObjets.end()) return false;
  auto itValeur = it->second.mapEntiers.find(nPropriete);
  if (itValeur == it->second.mapEntiers.end()) return false;
  nValeur = itValeur->second;
  return true;
}

uint32_t CObjGate::vLibere() {
  const uint32_t nReste = --m_nCompte;
  if (nReste == 0) delete this;
  return nReste;
}

BOOL CObjGate::Enregistre(const WCHAR* pszModule, const WCHAR* pszVersion) {
  std::lock_guard<std::mutex> garde(m_verrou);
  if (!m_bAccepte || pszModule == nullptr || *pszModule == 0) return FALSE;
  // Repeated registrations are all kept, in order; a missing version is stored as empty text.
  m_aEnregistrements.emplace_back(pszModule, pszVersion != nullptr ? pszVersion : u"");
  return TRUE;
}

BOOL CObjGate::Active(IVMPrincipal* pclVMPrincipal) {
  std::lock_guard<std::mutex> garde(m_verrou);
  // there is nothing to serve before a module registered
  if (pclVMPrincipal == nullptr || m_aEnregistrements.empty()) return FALSE;
  // Stored without a reference. A refused call returns before this, so the service activated
  // earlier stays.
  m_pclPrincipal = pclVMPrincipal;
  return TRUE;
}

std::vector<std::pair<std::u16string, std::u16string>> CObjGate::aEnregistrements() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  return m_aEnregistrements;
}

IVMPrincipal* CObjGate::pclGetPrincipalActif() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  return m_pclPrincipal;
}

}  // namespace klvm
