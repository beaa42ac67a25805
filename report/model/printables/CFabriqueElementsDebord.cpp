#include "report/model/printables/CFabriqueElementsDebord.h"

#include <typeinfo>

#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"

namespace {

enum : uint8_t { GENRE_CHAMP = 1, GENRE_BLOC = 2 };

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
  if (nGenre == GENRE_CHAMP) pcl = new CPrnChampDeriv(nullptr, static_cast<const WCHAR*>(nullptr));
  else if (nGenre == GENRE_BLOC) pcl = new CPrnBlocDeriv(nullptr);
  else return nullptr;
  if (pcl->bLitForme(clForme) && clForme.bFini()) return pcl;
  pcl->Release();
  return nullptr;
}
