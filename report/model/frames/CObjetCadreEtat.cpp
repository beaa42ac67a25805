#include "report/model/frames/CObjetCadreEtat.h"

#include "outputs/elements/IStyleCadrePRN.h"
#include "platform/vm/api/ICoinHote.h"
#include "platform/vm/api/ITraitHote.h"
#include "report/model/elements/CStyleCadreElement.h"

namespace {

// The side records of the style in the order of the frame's lines (top, left, bottom, right)
// with the side bit of each.
struct STCotes {
  STTraitCadre* apst[CObjetCadre::NB_COTES];
};
STCotes Cotes(IStyleCadrePRN& clStyle) {
  return {{clStyle.pGetTrait1(), clStyle.pGetTrait3(), clStyle.pGetTrait5(), clStyle.pGetTrait7()}};
}
struct STCoins {
  STCoinCadre* apst[CObjetCadre::NB_COTES];
};
STCoins Coins(IStyleCadrePRN& clStyle) {
  return {{clStyle.pGetDescripteurB1(), clStyle.pGetDescripteurB3(), clStyle.pGetDescripteurB5(),
           clStyle.pGetDescripteurB7()}};
}

bool bArrondi(double dRayonX, double dRayonY) { return dRayonX > 0.0 || dRayonY > 0.0; }

}  // namespace

CObjetCadreEtat::CObjetCadreEtat(const CCtxInfo* pstContexte) : CObjetCadre(pstContexte) {}

CObjetCadreEtat::~CObjetCadreEtat() {
  CopieVersElement(m_pclStyle);
  if (m_pclStyle != nullptr) m_pclStyle->Release();
}

void CObjetCadreEtat::Attache(IStyleCadrePRN* pclStyle) {
  if (pclStyle != nullptr) {
    pclStyle->AddRef();
    m_bSynchro = 1;
    CopieDepuisElement(pclStyle);
    m_bSynchro = 0;
  }
  if (m_pclStyle != nullptr) m_pclStyle->Release();
  m_pclStyle = pclStyle;
}

void CObjetCadreEtat::Modifie() {
  if (m_bSynchro == 0) CopieVersElement(m_pclStyle);
}

int32_t CObjetCadreEtat::nConvertitTypeTrait(int32_t nTypeLangage) {
  return CStyleCadreElement::nConvertitTypeTrait(static_cast<uint32_t>(nTypeLangage));
}

int32_t CObjetCadreEtat::nConvertitTypeTraitLangage(int32_t nTypeElement) {
  return nTypeElement >= 2 && nTypeElement <= 4 ? nTypeElement : 1;
}

void CObjetCadreEtat::CopieVersElement(const CObjetCadre* pclCadre, IStyleCadrePRN* pclStyle) {
  if (pclCadre == nullptr || pclStyle == nullptr) return;
  const double dRayonX = pclCadre->dGetTaille1();
  const double dRayonY = pclCadre->dGetTaille2();
  pclStyle->SetCoins(bArrondi(dRayonX, dRayonY), dRayonX, dRayonY);

  // a language line style of 0 draws no line style of its own: the plain line
  const int32_t nTypeGlobal = pclCadre->nGetTypeTrait();
  const int32_t nType = nTypeGlobal == 0 ? 1 : nConvertitTypeTrait(nTypeGlobal);
  const STCotes stCotes = Cotes(*pclStyle);
  for (int i = 0; i < NB_COTES; ++i) {
    STTraitCadre* pst = stCotes.apst[i];
    if (pst == nullptr) continue;
    pst->bVisible = (pclCadre->nGetCotes() & BITS_COTES[i]) != 0 ? 1 : 0;
    pst->nStyle = nType;
  }
  pclStyle->SetEpaisseurTraits(pclCadre->dGetEpaisseur());
  pclStyle->SetCouleurTraits(pclCadre->nGetCouleur());

  // the side and corner objects hold what each side and corner has of its own
  for (int i = 0; i < NB_COTES; ++i) {
    ITraitHote* pclTrait = pclCadre->pclGetTrait(i);
    STTraitCadre* pst = stCotes.apst[i];
    if (pclTrait == nullptr || pst == nullptr) continue;
    ICouleurHote* pclCouleur = pclTrait->pclGetCouleur();
    if (pclCouleur != nullptr) pst->nCouleur = pclCouleur->nGetValeur();
    pst->dEpaisseur = pclTrait->dGetEpaisseur();
    pst->nStyle = nConvertitTypeTrait(pclTrait->nGetTypeTrait());
  }
  const STCoins stCoins = Coins(*pclStyle);
  for (int i = 0; i < NB_COTES; ++i) {
    ICoinHote* pclCoin = pclCadre->pclGetCoin(i);
    STCoinCadre* pst = stCoins.apst[i];
    if (pclCoin == nullptr || pst == nullptr) continue;
    pst->dTaille1 = pclCoin->dGetTaille1();
    pst->dTaille2 = pclCoin->dGetTaille2();
    pst->bArrondi = bArrondi(pst->dTaille1, pst->dTaille2) ? 1 : 0;
  }
}

void CObjetCadreEtat::CopieDepuisElement(IStyleCadrePRN* pclStyle) {
  if (pclStyle == nullptr) return;
  const STCotes stCotes = Cotes(*pclStyle);
  uint32_t nCotes = 0;
  for (int i = 0; i < NB_COTES; ++i)
    if (stCotes.apst[i] != nullptr && stCotes.apst[i]->bVisible != 0) nCotes |= BITS_COTES[i];
  SetCotes(nCotes);
  vNotifieModification();

  // a side without its record reads as the default line
  STTraitCadre astTraits[NB_COTES] = {};
  for (int i = 0; i < NB_COTES; ++i) {
    astTraits[i].nStyle = 1;
    if (stCotes.apst[i] != nullptr) astTraits[i] = *stCotes.apst[i];
  }
  if (pclStyle->bEpaisseursIdentiques()) {
    SetEpaisseur(astTraits[0].dEpaisseur);
  } else {
    SetEpaisseur(0.0);
    for (int i = 0; i < NB_COTES; ++i)
      if (ITraitHote* pcl = pclGetTrait(i)) pcl->SetEpaisseur(astTraits[i].dEpaisseur);
  }
  if (pclStyle->bCouleursIdentiques()) {
    SetCouleur(astTraits[0].nCouleur);
  } else {
    // back to the default colour rather than the "mixed" mark, which a frame without side
    // objects would otherwise print as a colour
    SetCouleur(0);
    for (int i = 0; i < NB_COTES; ++i) {
      ITraitHote* pcl = pclGetTrait(i);
      ICouleurHote* pclCouleur = pcl != nullptr ? pcl->pclGetCouleur() : nullptr;
      if (pclCouleur != nullptr) pclCouleur->SetValeur(astTraits[i].nCouleur);
    }
  }
  if (pclStyle->bTypesTraitIdentiques()) {
    SetTypeTrait(nConvertitTypeTraitLangage(astTraits[0].nStyle));
  } else {
    SetTypeTrait(TYPE_TRAIT_MIXTE);
    for (int i = 0; i < NB_COTES; ++i)
      if (ITraitHote* pcl = pclGetTrait(i)) pcl->SetTypeTrait(nConvertitTypeTraitLangage(astTraits[i].nStyle));
  }

  const STCoins stCoins = Coins(*pclStyle);
  auto Rayons = [&](int i, double& dX, double& dY) {
    const STCoinCadre* pst = stCoins.apst[i];
    const bool bAvec = pst != nullptr && pst->bArrondi != 0;
    dX = bAvec ? pst->dTaille1 : 0.0;
    dY = bAvec ? pst->dTaille2 : 0.0;
  };
  double dX = 0.0;
  double dY = 0.0;
  if (pclStyle->bCoinsIdentiques()) {
    Rayons(0, dX, dY);
    SetTaille1(dX);
    SetTaille2(dY);
  } else {
    SetTaille1(0.0);
    SetTaille2(0.0);
    for (int i = 0; i < NB_COTES; ++i) {
      ICoinHote* pcl = pclGetCoin(i);
      if (pcl == nullptr) continue;
      Rayons(i, dX, dY);
      pcl->SetTaille1(dX);
      pcl->SetTaille2(dY);
    }
  }
}
