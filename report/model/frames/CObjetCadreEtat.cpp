#include "report/model/frames/CObjetCadreEtat.h"

#include "outputs/elements/IStyleCadrePRN.h"
#include "platform/vm/api/ICoinHote.h"
#include "platform/vm/api/ITraitHote.h"
#include "report/model/elements/CStyleCadreElement.h"

namespace {

// The side records of the style in the order of the frame's lines and side bits (top, left,
// bottom, right), and its corner records in the order of the frame's corners; null for a record
// the style does not keep.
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

// What the element's style is asked for as a whole: the common thickness, colour and corners it
// is given, and whether its four sides or corners agree. Records a style does not keep are left
// out.
void SetEpaisseurTraits(const STCotes& st, double dEpaisseur) {
  for (STTraitCadre* p : st.apst)
    if (p != nullptr) p->dEpaisseur = dEpaisseur;
}
void SetCouleurTraits(const STCotes& st, uint32_t nCouleur) {
  for (STTraitCadre* p : st.apst)
    if (p != nullptr) p->nCouleur = nCouleur;
}
void SetCoins(const STCoins& st, double dRayonX, double dRayonY) {
  for (STCoinCadre* p : st.apst) {
    if (p == nullptr) continue;
    p->bArrondi = bArrondi(dRayonX, dRayonY) ? 1 : 0;
    p->dTaille1 = dRayonX;
    p->dTaille2 = dRayonY;
  }
}
template <typename F>
bool bTraitsIdentiques(const STCotes& st, F fnValeur) {
  const STTraitCadre* pPremier = nullptr;
  for (const STTraitCadre* p : st.apst) {
    if (p == nullptr) continue;
    if (pPremier == nullptr) pPremier = p;
    else if (!(fnValeur(*p) == fnValeur(*pPremier))) return false;
  }
  return true;
}
bool bCoinsIdentiques(const STCoins& st) {
  const STCoinCadre* pPremier = nullptr;
  for (const STCoinCadre* p : st.apst) {
    if (p == nullptr) continue;
    if (pPremier == nullptr) pPremier = p;
    else if (p->bArrondi != pPremier->bArrondi || p->dTaille1 != pPremier->dTaille1 || p->dTaille2 != pPremier->dTaille2)
      return false;
  }
  return true;
}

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
  const STCotes stCotes = Cotes(*pclStyle);
  const STCoins stCoins = Coins(*pclStyle);
  SetCoins(stCoins, pclCadre->dGetTaille1(), pclCadre->dGetTaille2());

  // a language line style of 0 draws no line style of its own: the plain line
  const int32_t nTypeGlobal = pclCadre->nGetTypeTrait();
  const int32_t nType = nTypeGlobal == 0 ? 1 : nConvertitTypeTrait(nTypeGlobal);
  for (int i = 0; i < NB_COTES; ++i) {
    STTraitCadre* pst = stCotes.apst[i];
    if (pst == nullptr) continue;
    pst->bVisible = (pclCadre->nGetCotes() & BITS_COTES[i]) != 0 ? 1 : 0;
    pst->nStyle = nType;
  }
  SetEpaisseurTraits(stCotes, pclCadre->dGetEpaisseur());
  SetCouleurTraits(stCotes, pclCadre->nGetCouleur());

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
  const STCoins stCoins = Coins(*pclStyle);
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
  if (bTraitsIdentiques(stCotes, [](const STTraitCadre& st) { return st.dEpaisseur; })) {
    SetEpaisseur(astTraits[0].dEpaisseur);
  } else {
    SetEpaisseur(0.0);
    for (int i = 0; i < NB_COTES; ++i)
      if (ITraitHote* pcl = pclGetTrait(i)) pcl->SetEpaisseur(astTraits[i].dEpaisseur);
  }
  if (bTraitsIdentiques(stCotes, [](const STTraitCadre& st) { return st.nCouleur; })) {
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
  if (bTraitsIdentiques(stCotes, [](const STTraitCadre& st) { return st.nStyle; })) {
    SetTypeTrait(nConvertitTypeTraitLangage(astTraits[0].nStyle));
  } else {
    SetTypeTrait(TYPE_TRAIT_MIXTE);
    for (int i = 0; i < NB_COTES; ++i)
      if (ITraitHote* pcl = pclGetTrait(i)) pcl->SetTypeTrait(nConvertitTypeTraitLangage(astTraits[i].nStyle));
  }

  auto Rayons = [&](int i, double& dX, double& dY) {
    const STCoinCadre* pst = stCoins.apst[i];
    const bool bAvec = pst != nullptr && pst->bArrondi != 0;
    dX = bAvec ? pst->dTaille1 : 0.0;
    dY = bAvec ? pst->dTaille2 : 0.0;
  };
  double dX = 0.0;
  double dY = 0.0;
  if (bCoinsIdentiques(stCoins)) {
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
