#include "report/model/printables/CFabriqueElementsDebord.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <typeinfo>

#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"

namespace {

enum : uint8_t { GENRE_CHAMP = 1, GENRE_BLOC = 2 };

// The memory of the fields read back and of their complements. A held document reads back a
// field per printed value, made on the spill's thread and destroyed on the worker's or the
// spill's: a heap block made on one thread and freed on another costs both threads most of
// what the field's reading does. Given back here, it is handed out again as it is; the free
// list grows to the most fields alive at once (those read ahead and those not yet deleted),
// and past a bound the memory goes back to the heap, so that a burst leaves nothing behind.
// The objects are destroyed with no lock held: the lock only guards the list.
class CReserveRelus final : public IReserveChampsPrn {
 public:
  CReserveRelus() = default;
  CReserveRelus(const CReserveRelus&) = delete;
  CReserveRelus& operator=(const CReserveRelus&) = delete;
  ~CReserveRelus() {
    while (m_pLibres != nullptr) {
      STLien* p = m_pLibres;
      m_pLibres = p->pSuivant;
      ::operator delete(p);
    }
  }

  void Verrouille() override {}
  void Deverrouille() override {}
  void RendMemoire(void* pMemoire) override {
    if (pMemoire == nullptr) return;
    auto* p = static_cast<STLien*>(pMemoire);
    {
      std::lock_guard<std::mutex> verrou(m_mtx);
      if (m_nLibres < LIBRES_MAX) {
        p->pSuivant = m_pLibres;
        m_pLibres = p;
        ++m_nLibres;
        return;
      }
    }
    ::operator delete(p);
  }
  void* pPrendMemoire(size_t nOctets) override {
    if (nOctets > TAILLE) return nullptr;
    {
      std::lock_guard<std::mutex> verrou(m_mtx);
      if (STLien* p = m_pLibres) {
        m_pLibres = p->pSuivant;
        --m_nLibres;
        return p;
      }
    }
    return ::operator new(TAILLE, std::nothrow);
  }

 private:
  struct STLien {
    STLien* pSuivant;
  };
  static constexpr size_t TAILLE = std::max({sizeof(CPrnChampDeriv), sizeof(CComplementChampDeriv), sizeof(STLien)});
  // a few times the records read ahead, with a complement each
  static constexpr size_t LIBRES_MAX = 8192;
  std::mutex m_mtx;
  STLien* m_pLibres = nullptr;
  size_t m_nLibres = 0;
};

CReserveRelus& rReserveRelus() {
  static CReserveRelus s_clReserve;
  return s_clReserve;
}

// A field with no complement yet (the form brings it), its memory from the reserve when it
// has some.
CPrnChampDeriv* pclNouveauChampRelu() {
  CReserveRelus& clReserve = rReserveRelus();
  if (void* p = clReserve.pPrendMemoire(sizeof(CPrnChampDeriv)))
    return new (p) CPrnChampDeriv(&clReserve, static_cast<CComplementChampDeriv*>(nullptr));
  return new CPrnChampDeriv(nullptr, static_cast<CComplementChampDeriv*>(nullptr));
}

}  // namespace

CFabriqueElementsDebord& CFabriqueElementsDebord::rInstance() {
  static CFabriqueElementsDebord s_clFabrique;
  return s_clFabrique;
}

CPrnElement* CFabriqueElementsDebord::pclConnu(IPrnElement* pclElement, uint8_t& nGenre) {
  if (pclElement == nullptr) return nullptr;
  // the exact types only: a kind built on them may hold more than their forms keep. Asked of
  // every held command: the type is compared, not searched for as a cast would
  const std::type_info& st = typeid(*pclElement);
  if (st == typeid(CPrnChampDeriv)) {
    nGenre = GENRE_CHAMP;
    return static_cast<CPrnChampDeriv*>(pclElement);
  }
  if (st == typeid(CPrnBlocDeriv)) {
    nGenre = GENRE_BLOC;
    return static_cast<CPrnBlocDeriv*>(pclElement);
  }
  return nullptr;
}

size_t CFabriqueElementsDebord::nTailleMemoire(IPrnElement* pclElement) {
  uint8_t nGenre = 0;
  CPrnElement* pcl = pclConnu(pclElement, nGenre);
  return pcl != nullptr ? pcl->nTailleMemoire() : 0;
}

bool CFabriqueElementsDebord::bEcrit(IPrnElement* pclElement, CTabOctetsPages& tab) {
  uint8_t nGenre = 0;
  CPrnElement* pcl = pclConnu(pclElement, nGenre);
  if (pcl == nullptr || !pcl->bPeutEcrireForme()) return false;
  CFormeEcrite clForme(tab);
  clForme.Ecrit(nGenre);
  pcl->EcritForme(clForme);
  return true;
}

IPrnElement* CFabriqueElementsDebord::pclRelit(const uint8_t* p, size_t nOctets) {
  CFormeLue clForme(p, nOctets);
  uint8_t nGenre = 0;
  if (!clForme.bLit(nGenre)) return nullptr;
  CPrnElement* pcl = nullptr;
  if (nGenre == GENRE_CHAMP) pcl = pclNouveauChampRelu();
  else if (nGenre == GENRE_BLOC) pcl = new CPrnBlocDeriv(nullptr);
  else return nullptr;
  if (pcl->bLitForme(clForme) && clForme.bFini()) return pcl;
  pcl->Release();
  return nullptr;
}
