/*
 * Holds a frame's line and corner values twice: in plain members, and in four line and four corner
 * host objects when a VM could make them. Setters write both places; getters trust the host
 * objects only when all four of a kind exist, and otherwise read the members. Sub-objects are made
 * before the defaults are applied, so that the reset reaches them. For printing, each side and
 * corner is resolved on its own and written into the records of a print style.
 */
#include "report/model/frames/CObjetCadre.h"

#include <cmath>
#include <cstring>

#include "foundation/host/HostServices.h"
#include "platform/vm/api/ICoinHote.h"
#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/api/ITraitHote.h"
#include "platform/vm/api/IVM.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "report/model/frames/CCtxInfo.h"

namespace {

constexpr const WCHAR* TYPE_TRAIT = u"+:061:5:PNT:Trait";
constexpr const WCHAR* TYPE_COIN = u"+:061:6:PNT:Coin";

// A new host object of the named type through the context's VM: its typed interface (which holds
// the creation's reference), or null.
template <typename T>
T* pclCreeSousObjet(const CCtxInfo* pstContexte, const WCHAR* pszType) {
  // No context or no VM is an accepted case: the slot stays null and the frame works from its
  // members.
  if (pstContexte == nullptr || pstContexte->pclVM == nullptr) return nullptr;
  CTypeVM* pclType = pstContexte->pclVM->pclChercheType(pszType);
  IObjetComposante* pclObjet = pclType != nullptr ? pstContexte->pclVM->pclCreeObjetType(pclType, 0) : nullptr;
  if (pclObjet == nullptr) return nullptr;
  auto* pclType2 = static_cast<T*>(pclObjet->pclGetInterfaceTypee());
  if (pclType2 == nullptr) pclObjet->Release();  // an object without its typed interface is of no use
  return pclType2;
}

// Three objects out of four count as none, so callers may index the whole array after a true
// answer.
template <typename T>
bool bTousPresents(T* const (&apcl)[CObjetCadre::NB_COTES]) {
  for (T* pcl : apcl)
    if (pcl == nullptr) return false;
  return true;
}

// The value the four sub-objects share, or the sentinel when they differ.
template <typename T, typename V>
V Commun(T* const (&apcl)[CObjetCadre::NB_COTES], V (*pfnLit)(T*), V sentinelle) {
  // Slot 0 is read untested, so call this only once the set is known to be complete. Thicknesses
  // 2, 2, 2, 3 give the sentinel; 2, 2, 2, 2 give 2.
  const V v = pfnLit(apcl[0]);
  for (T* pcl : apcl)
    if (!(pfnLit(pcl) == v)) return sentinelle;
  return v;
}

uint32_t nCouleurDe(ITraitHote* pcl) {
  ICouleurHote* pclCouleur = pcl->pclGetCouleur();
  return pclCouleur != nullptr ? pclCouleur->nGetValeur() : 0;
}

// Copies the component part of each source sub-object into the matching one.
template <typename T>
void CopieSousObjets(T* const (&apclDestination)[CObjetCadre::NB_COTES], T* const (&apclSource)[CObjetCadre::NB_COTES]) {
  // Both sets must be complete, as no slot is tested. Matching is by index, which keeps each
  // side's values on the same side.
  for (int i = 0; i < CObjetCadre::NB_COTES; ++i)
    apclDestination[i]->pclGetObjetComposante()->CopieDe(nullptr, 0, apclSource[i]->pclGetObjetComposante());
}

// Line kind and final thickness of a line style, t being the truncated thickness (at least 1).
struct STGenreTrait {
  uint32_t nGenre;
  double dEpaisseur;
};
// Some styles impose their own thickness and ignore t: with t = 5, style 3 gives kind 3 at 5, but
// style 11 gives kind 3 at 2. The mixed mark, -1, falls to the default.
STGenreTrait GenreTrait(int32_t nStyle, double t) {
  switch (nStyle) {
    case 2:
    case 10: return {2, t};
    case 3: return {3, t};
    case 4: return {4, t};
    case 5: return {1, 3.0};
    case 6: return {1, 2.0};
    case 8:
    case 9: return {4, 2.0};
    case 11: return {3, 2.0};
    case 12: return {2, 2.0};
    default: return {1, t};
  }
}

}  // namespace

CObjetCadre::CObjetCadre(const CCtxInfo* pstContexte) {
  CreeSousObjets(pstContexte);
  InitDefauts();
}

template <typename T>
void CObjetCadre::__Libere(T* (&apcl)[NB_COTES]) {
  // every sub-object that exists, even when a set is incomplete
  for (T*& pcl : apcl) {
    // Released, not deleted, because a reference may still be held elsewhere; the slot is then
    // cleared so it cannot be released twice.
    if (pcl != nullptr) pcl->Release();
    pcl = nullptr;
  }
}

CObjetCadre::~CObjetCadre() {
  __Libere(m_apclTraits);
  __Libere(m_apclCoins);
}

void CObjetCadre::CreeSousObjets(const CCtxInfo* pstContexte) {
  IObjetComposante* pclProprietaire = this;
  for (ITraitHote*& pcl : m_apclTraits) {
    // Skipping filled slots lets this be called again on the same frame to complete it. New
    // objects do not receive the members' values here; the caller follows with InitDefauts or
    // Copie.
    if (pcl != nullptr) continue;
    pcl = pclCreeSousObjet<ITraitHote>(pstContexte, TYPE_TRAIT);
    if (pcl != nullptr && pcl->nGetVersionInterface() > 1) pcl->SetProprietaire(pclProprietaire);
  }
  for (ICoinHote*& pcl : m_apclCoins) {
    if (pcl != nullptr) continue;
    pcl = pclCreeSousObjet<ICoinHote>(pstContexte, TYPE_COIN);
    if (pcl != nullptr && pcl->nGetVersionInterface() > 1) pcl->SetProprietaire(pclProprietaire);
  }
}

void CObjetCadre::InitDefauts() {
  m_nCouleur = 0;
  m_nTypeTrait = 1;
  // 15 is 1 + 2 + 4 + 8: all four sides visible.
  m_nCotes = 15;
  m_dEpaisseur = 0.0;
  m_dTaille1 = 0.0;
  m_dTaille2 = 0.0;
  if (bATraits())
    for (ITraitHote* pcl : m_apclTraits) pcl->Reinitialise();
  if (bACoins())
    for (ICoinHote* pcl : m_apclCoins) pcl->Reinitialise();
}

bool CObjetCadre::bATraits() const { return bTousPresents(m_apclTraits); }
bool CObjetCadre::bACoins() const { return bTousPresents(m_apclCoins); }

uint32_t CObjetCadre::nGetCouleur() const {
  return bATraits() ? Commun(m_apclTraits, &nCouleurDe, COULEUR_MIXTE) : m_nCouleur;
}
double CObjetCadre::dGetEpaisseur() const {
  // A result of 0.0 is ambiguous: the four lines may differ, or all have zero thickness.
  return bATraits() ? Commun<ITraitHote, double>(m_apclTraits, [](ITraitHote* p) { return p->dGetEpaisseur(); }, 0.0)
                    : m_dEpaisseur;
}
int32_t CObjetCadre::nGetTypeTrait() const {
  return bATraits() ? Commun<ITraitHote, int32_t>(m_apclTraits, [](ITraitHote* p) { return p->nGetTypeTrait(); },
                                                  TYPE_TRAIT_MIXTE)
                    : m_nTypeTrait;
}
double CObjetCadre::dGetTaille1() const {
  return bACoins() ? Commun<ICoinHote, double>(m_apclCoins, [](ICoinHote* p) { return p->dGetTaille1(); }, 0.0)
                   : m_dTaille1;
}
double CObjetCadre::dGetTaille2() const {
  return bACoins() ? Commun<ICoinHote, double>(m_apclCoins, [](ICoinHote* p) { return p->dGetTaille2(); }, 0.0)
                   : m_dTaille2;
}

void CObjetCadre::SetCouleur(uint32_t nCouleur) {
  m_nCouleur = nCouleur;
  // the sentinel says "mixed": the lines keep their own colours
  if (bATraits() && nCouleur != COULEUR_MIXTE)
    for (ITraitHote* pcl : m_apclTraits)
      if (ICouleurHote* pclCouleur = pcl->pclGetCouleur()) pclCouleur->SetValeur(nCouleur);
  // Notified last, so that whoever reacts reads the member and the lines already updated.
  vNotifieModification();
}

void CObjetCadre::SetEpaisseur(double dEpaisseur) {
  m_dEpaisseur = dEpaisseur;
  // Setting the whole frame overwrites any thickness a single line had of its own.
  if (bATraits())
    for (ITraitHote* pcl : m_apclTraits) pcl->SetEpaisseur(dEpaisseur);
  vNotifieModification();
}

void CObjetCadre::SetTypeTrait(int32_t nTypeTrait) {
  m_nTypeTrait = nTypeTrait;
  // Unlike the colour, the mixed mark is not filtered: -1 goes to all four lines, so a caller
  // passing it must then set each line.
  if (bATraits())
    for (ITraitHote* pcl : m_apclTraits) pcl->SetTypeTrait(nTypeTrait);
  vNotifieModification();
}

void CObjetCadre::SetTaille1(double dTaille) {
  m_dTaille1 = dTaille;
  if (bACoins())
    for (ICoinHote* pcl : m_apclCoins) pcl->SetTaille1(dTaille);
}

void CObjetCadre::SetTaille2(double dTaille) {
  m_dTaille2 = dTaille;
  if (bACoins())
    for (ICoinHote* pcl : m_apclCoins) pcl->SetTaille2(dTaille);
}

void CObjetCadre::Copie(const CObjetCadre& clSource) {
  if (&clSource == this) return;
  const bool bTraits = bATraits() && clSource.bATraits();
  const bool bCoins = bACoins() && clSource.bACoins();
  if (bTraits || bCoins) {
    m_nCouleur = clSource.m_nCouleur;
    m_dEpaisseur = clSource.m_dEpaisseur;
    m_nTypeTrait = clSource.m_nTypeTrait;
    m_nCotes = clSource.m_nCotes;
    m_dTaille1 = clSource.m_dTaille1;
    m_dTaille2 = clSource.m_dTaille2;
  } else {
    // The getters reduce the source to one value per property: lines of 1, 1, 1 and 2 arrive here
    // as 0.0, and differing colours as the mixed mark.
    SetCouleur(clSource.nGetCouleur());
    SetEpaisseur(clSource.dGetEpaisseur());
    SetTypeTrait(clSource.nGetTypeTrait());
    // The sides are written directly, and SetCotes would not notify either, hence the explicit
    // call that follows.
    m_nCotes = clSource.m_nCotes;
    vNotifieModification();
    SetTaille1(clSource.dGetTaille1());
    SetTaille2(clSource.dGetTaille2());
  }
  // Needed after the raw member copy: with complete sets the getters read the sub-objects, which
  // would still hold the old values.
  if (bTraits) CopieSousObjets(m_apclTraits, clSource.m_apclTraits);
  if (bCoins) CopieSousObjets(m_apclCoins, clSource.m_apclCoins);
}

CTypeVM* CObjetCadre::pclGetTypeHote() { return g_pclTypeCadre; }

void CObjetCadre::CopieDe(void*, uintptr_t, IObjetComposante* pclAutre) {
  // A null part fails the cast too and leaves the frame unchanged.
  if (auto* pclSource = dynamic_cast<CObjetCadre*>(pclAutre)) Copie(*pclSource);
}

// --- the print frame style ------------------------------------------------------------------------

void CObjetCadre::__RemplitCote(STTraitCadre& stTrait, uint32_t nBit) const {
  // Visibility comes from the frame's side bits alone; the line object has no say in it.
  stTrait.bVisible = (m_nCotes & nBit) != 0 ? 1 : 0;
  stTrait.nAttribut = 0xFF;
  uint32_t nCouleur = m_nCouleur;
  int32_t nStyle = m_nTypeTrait;
  double dEpaisseur = m_dEpaisseur;
  // The slot is found by its bit because the orders differ: bit 2 is slot 2, while bit 4 is slot
  // 1. A line that exists is used even if the set is incomplete, unlike in the getters; otherwise
  // the members stand.
  ITraitHote* pclTrait = nullptr;
  for (int i = 0; i < NB_COTES; ++i)
    if (BITS_COTES[i] == nBit) pclTrait = m_apclTraits[i];
  if (pclTrait != nullptr) {
    nCouleur = nCouleurDe(pclTrait);
    dEpaisseur = pclTrait->dGetEpaisseur();
    nStyle = pclTrait->nGetTypeTrait();
  }
  // Fractions are dropped: 2.7 becomes 2, and 0.4 truncates to 0 and is raised to 1.
  double t = std::trunc(dEpaisseur);
  if (!(t != 0.0)) t = 1.0;  // also a thickness that is not a number
  // With a line object in style 1, thickness 0 becomes 1 and is then put back to 0, while 0.4
  // stays at 1. Without a line object, 0 prints as 1; style 5 gives 3 in both cases.
  STGenreTrait stGenre = GenreTrait(nStyle, t);
  // a line object drawn with no thickness stays a hairline
  if (stGenre.dEpaisseur == 1.0 && pclTrait != nullptr && dEpaisseur == 0.0) stGenre.dEpaisseur = 0.0;
  stTrait.nStyle = int32_t(stGenre.nGenre);
  stTrait.nCouleur = nCouleur;
  stTrait.dEpaisseur = stGenre.dEpaisseur;
}

void CObjetCadre::RemplitCadreImpression(IStyleCadrePRN* pclStyle) const {
  if (pclStyle == nullptr) return;
  // This order must follow BITS_COTES, since index i pairs a record with its side bit.
  STTraitCadre* const apstTraits[NB_COTES] = {pclStyle->pGetTrait1(), pclStyle->pGetTrait3(), pclStyle->pGetTrait5(),
                                              pclStyle->pGetTrait7()};
  for (int i = 0; i < NB_COTES; ++i) {
    STTraitCadre stTrait{};
    __RemplitCote(stTrait, BITS_COTES[i]);
    if (apstTraits[i] != nullptr) std::memcpy(apstTraits[i], &stTrait, sizeof stTrait);
  }
  const bool bCoins = bACoins();
  // Leaving here keeps the style's corner records as they were; they are not reset to square.
  if (m_dTaille1 == 0.0 && !bCoins) return;
  STCoinCadre* const apstCoins[NB_COTES] = {pclStyle->pGetDescripteurB1(), pclStyle->pGetDescripteurB3(),
                                            pclStyle->pGetDescripteurB5(), pclStyle->pGetDescripteurB7()};
  for (int i = 0; i < NB_COTES; ++i) {
    STCoinCadre* pstCoin = apstCoins[i];
    if (pstCoin == nullptr) continue;
    // The two sources round differently. For corner objects one positive size is enough, so sizes
    // 0 and 3 are kept and rounded; from the members both must be nonzero, so 3 and 0 give a
    // square corner with both sizes 0.
    if (bCoins) {
      pstCoin->dTaille2 = m_apclCoins[i]->dGetTaille2();
      pstCoin->dTaille1 = m_apclCoins[i]->dGetTaille1();
      pstCoin->bArrondi = pstCoin->dTaille2 > 0.0 || pstCoin->dTaille1 > 0.0 ? 1 : 0;
    } else {
      const bool bArrondi = m_dTaille1 != 0.0 && m_dTaille2 != 0.0;
      pstCoin->bArrondi = bArrondi ? 1 : 0;
      pstCoin->dTaille2 = bArrondi ? m_dTaille2 : 0.0;
      pstCoin->dTaille1 = bArrondi ? m_dTaille1 : 0.0;
    }
  }
}

// Lets callers that know only the component interface fill a style; a null or other component
// leaves the style untouched.
void PRN_RemplitCadreObjet(IObjetComposante* pclCadre, IStyleCadrePRN* pclStyle) {
  if (auto* pclObjet = dynamic_cast<CObjetCadre*>(pclCadre)) pclObjet->RemplitCadreImpression(pclStyle);
}
