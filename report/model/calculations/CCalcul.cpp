#include "report/model/calculations/CCalcul.h"

#include <cmath>
#include <string>

#include "platform/vm/api/IAddRefRelease.h"
#include "report/model/calculations/IChampCalcul.h"

namespace {

bool bNumerique(int nCode) { return nCode >= TYPE_UI1 && nCode <= TYPE_I4_ALIAS; }

bool bTexteNormalisable(int nCode) { return nCode == TYPE_DSTRW || nCode == 20 || nCode == TYPE_CARW || nCode == TYPE_PSTRW; }

bool bTypeCompte(int32_t nType) { return nType == CALCUL_COMPTE || nType == CALCUL_COMPTE_RUPTURE; }

CAny clEntier(int n) {
  CAny cl;
  cl.SetEntier(n);
  return cl;
}

// A non-numeric value as a double; the decimal comma of a text reads as a point.
void Normalise(CAny* pclValeur) {
  if (bTexteNormalisable(pclValeur->nGetType())) {
    CXYStringW sTexte;
    if (!VALEUR_bEchec(pclValeur->nGetTexteW(&sTexte, 0))) {
      std::u16string s(sTexte.bEstVide() ? u"" : sTexte.pGetBuffer(), sTexte.bEstVide() ? 0 : sTexte.nLongueur());
      const size_t nVirgule = s.find(u',');
      if (nVirgule != std::u16string::npos) s[nVirgule] = u'.';
      pclValeur->SetTexteWN(s.c_str());
    }
  }
  pclValeur->nConvertit(TYPE_R8, 0, 0);
}

// The value truncated toward zero; 0 when it reads as no number.
int64_t nTronque(const CAny& clValeur) {
  CAny clReel(clValeur);
  if (clReel.nGetType() != TYPE_R8) clReel.nConvertit(TYPE_R8, 0, 0);
  double d = 0.0;
  if (VALEUR_bEchec(clReel.nGetReel(&d)) || !std::isfinite(d)) return 0;
  return static_cast<int64_t>(std::trunc(d));
}

bool bVide(const CAny& clValeur) { return clValeur.nGetType() == TYPE_VIDE; }

}  // namespace

CCalcul::CCalcul(IChampCalcul* pclChamp, const CXYStringW& sNomRubrique, int32_t nType, uint32_t bCalculSurChamp,
                 int32_t nTypeValeur, const WCHAR* pszMasque, CRupture* pclRupture, uint32_t bConversionDevise,
                 uint16_t nDeviseSource, uint16_t nDeviseCible, uint32_t nOptionDevise, STTableDevises* pstTableDevises)
    : m_bConversionDevise(bConversionDevise),
      m_nDeviseSource(nDeviseSource),
      m_nDeviseCible(nDeviseCible),
      m_nOptionDevise(nOptionDevise),
      m_pstTableDevises(pstTableDevises),
      m_sNomRubrique(sNomRubrique),
      m_nType(nType),
      m_pclRupture(pclRupture),
      m_sMasque(pszMasque),
      m_nTypeValeur(nTypeValeur),
      m_bCalculSurChamp(bCalculSurChamp),
      m_pclChamp(pclChamp) {
  // The value shown before any record is 0.0. The sum starts as the integer 0: added to the
  // first value it takes that value's type, so a sum of currency or decimals stays exact.
  m_clValeur.SetType(TYPE_R8);
  m_clSomme.SetEntier(0);
  if (__bDemarreVide()) m_clValeur = CAny();
}

CCalcul::~CCalcul() { __LibereDescription(); }

bool CCalcul::bTypeRupture(int32_t nType) {
  switch (nType) {
    case CALCUL_SOMME_RUPTURE: case CALCUL_MOYENNE_RUPTURE: case CALCUL_COMPTE_RUPTURE:
    case CALCUL_MINIMUM_RUPTURE: case CALCUL_MAXIMUM_RUPTURE:
      return true;
    default:
      return false;
  }
}

// A maximum starts empty like a minimum: starting at 0 would show 0 for all-negative values.
bool CCalcul::__bDemarreVide() const {
  return m_nType == CALCUL_MINIMUM || m_nType == CALCUL_MINIMUM_RUPTURE || m_nType == CALCUL_MAXIMUM ||
         m_nType == CALCUL_MAXIMUM_RUPTURE;
}

void CCalcul::__RemetAZero() {
  m_nCompte = 0;
  m_clSomme.SetEntier(0);
  if (__bDemarreVide()) {
    m_clValeur = CAny();
  } else {
    m_clValeur.SetEntier(0);
  }
}

void CCalcul::Ajoute(const CAny& clValeur) {
  const bool bCompte = bTypeCompte(m_nType);
  if (!bCompte && (bVide(clValeur) || clValeur.bEstNull())) return;
  ++m_nCompte;
  // the caller's value stays as it was: the normalised form is our own copy
  CAny clV(clValeur);
  if (!bCompte && !bNumerique(clV.nGetType())) {
    Normalise(&clV);
    m_clSomme.nConvertit(TYPE_R8, 0, 0);
    if (!bVide(m_clValeur)) m_clValeur.nConvertit(TYPE_R8, 0, 0);
  }
  __Applique(clV);
  if (m_pclChamp != nullptr) m_pclChamp->SetValeur(&m_clValeur, 0);
}

void CCalcul::__Applique(const CAny& clV) {
  int n = 0;
  switch (m_nType) {
    case CALCUL_SOMME: case CALCUL_SOMME_RUPTURE:
      m_clSomme.nAddition(clV, &m_clSomme, 0);
      m_clValeur = m_clSomme;
      break;
    case CALCUL_MOYENNE: case CALCUL_MOYENNE_RUPTURE:
      m_clSomme.nAddition(clV, &m_clSomme, 0);
      m_clSomme.nDivision(clEntier(m_nCompte), &m_clValeur, 0);
      break;
    case CALCUL_POURCENTAGE:
      if (!VALEUR_bEchec(m_clSomme.nDifferent(clEntier(0), &n, 0)) && n != 0) {
        clV.nDivision(m_clSomme, &m_clValeur, 0);
        m_clValeur.nMultiplication(clEntier(100), &m_clValeur, 0);
      } else {
        m_clValeur.SetEntier(0);
      }
      break;
    case CALCUL_COMPTE: case CALCUL_COMPTE_RUPTURE:
      m_clValeur.SetEntier(m_nCompte);
      break;
    case CALCUL_MINIMUM: case CALCUL_MINIMUM_RUPTURE:
      if (bVide(m_clValeur) || (!VALEUR_bEchec(clV.nInferieur(m_clValeur, &n, 0)) && n != 0)) m_clValeur = clV;
      break;
    case CALCUL_MAXIMUM: case CALCUL_MAXIMUM_RUPTURE:
      if (bVide(m_clValeur) || (!VALEUR_bEchec(clV.nSuperieurOuEgal(m_clValeur, &n, 0)) && n != 0)) m_clValeur = clV;
      break;
    case CALCUL_VALEUR: case CALCUL_VALEUR21: case CALCUL_VALEUR22:
      m_clValeur = clV;
      break;
    case CALCUL_NUMERO_PAGE: case CALCUL_PAGE_SUR_NOMBRE:
      clV.nSoustraction(clEntier(m_nBasePage), &m_clValeur, 0);
      break;
    case CALCUL_NOMBRE_PAGES:
      // report printing puts the page count in once it is known
      m_clValeur.SetPtrTexteW(u"...");
      break;
    case CALCUL_PROPORTION:
      // the place of the value between the bounds, 0 at the lower one and 1 at the upper one
      if (m_nBorneSuperieure == 0 || m_nBorneInferieure >= m_nBorneSuperieure) {
        m_clValeur.SetEntier(0);
      } else {
        CAny clEcart;
        clV.nSoustraction(clEntier(m_nBorneInferieure), &clEcart, 0);
        clEcart.nDivision(clEntier(m_nBorneSuperieure - m_nBorneInferieure), &m_clValeur, 0);
      }
      break;
    default:
      break;  // fixed kinds, date and time, and unknown kinds take nothing
  }
}

void CCalcul::AjouteASomme(const CAny& clValeur) {
  // the total takes the values the real pass takes, read the same way: a text total would
  // otherwise fail to add and every percentage would show 0
  if (bVide(clValeur) || clValeur.bEstNull()) return;
  CAny clV(clValeur);
  if (!bNumerique(clV.nGetType())) {
    Normalise(&clV);
    m_clSomme.nConvertit(TYPE_R8, 0, 0);
  }
  m_clSomme.nAddition(clV, &m_clSomme, 0);
}

void CCalcul::RAZSurRupture() {
  if (bTypeRupture(m_nType)) __RemetAZero();
}

void CCalcul::RAZ() { __RemetAZero(); }

void CCalcul::Reinitialise() {
  __RemetAZero();
  __LibereDescription();
  m_nIndiceRubrique = -1;
}

void CCalcul::EchangeValeurSauvee() {
  const CAny clEchange(m_clValeur);
  m_clValeur = m_clValeurSauvee;
  m_clValeurSauvee = clEchange;
  if (m_nType == CALCUL_SOMME || m_nType == CALCUL_SOMME_RUPTURE) m_clSomme = m_clValeur;
  if (bTypeCompte(m_nType)) m_nCompte = static_cast<int32_t>(nTronque(m_clValeur));
}

void CCalcul::ForceValeur(const CAny& clValeur) {
  if (m_pclChamp != nullptr && m_pclChamp->bEtatChangePage()) {
    // the page change swaps the saved value back in: it must carry the same correction
    CAny clEcart;
    m_clValeurSauvee.nSoustraction(m_clValeur, &clEcart, 0);
    clEcart.nAddition(clValeur, &m_clValeurSauvee, 0);
  }
  SetValeur(clValeur);
}

void CCalcul::SetValeur(const CAny& clValeur) {
  if (&clValeur != &m_clValeur) m_clValeur = clValeur;
  if (!bNumerique(m_clValeur.nGetType())) m_clValeur.nConvertit(TYPE_R8, 0, 0);
  if (m_nType == CALCUL_SOMME || m_nType == CALCUL_SOMME_RUPTURE) m_clSomme = m_clValeur;
  if (bTypeCompte(m_nType)) m_nCompte = static_cast<int32_t>(nTronque(m_clValeur));
}

void CCalcul::CopieValeur(CAny* pclSortie) const {
  if (pclSortie != &m_clValeur) *pclSortie = m_clValeur;
}

void CCalcul::SetDescriptionRubrique(IAddRefRelease* pclDescription, int32_t nIndice) {
  IAddRefRelease* pclAncienne = m_pclDescriptionRubrique;
  m_pclDescriptionRubrique = pclDescription;
  m_nIndiceRubrique = nIndice;
  if (pclAncienne != nullptr) pclAncienne->Release();
}

void CCalcul::__LibereDescription() {
  if (m_pclDescriptionRubrique != nullptr) m_pclDescriptionRubrique->Release();
  m_pclDescriptionRubrique = nullptr;
}
