/*
 * Feeds a report from a language value, one record per element walked. bLie resolves the value by
 * name and counts its elements, bOuvre then binds the report's fields into it, and bLitPremier
 * starts the walk that the other reads and moves depend on. Values leave by two routes:
 * bLitRubrique reads an item by name through the source's own binding, while bRemplitChamp goes
 * through the binding held by the field. A saved position is the element itself, found again by
 * walking from the start.
 */
#include "report/sources/binding/CSourceDataBinding.h"

#include <cstring>

#include "foundation/values/CAny.h"
#include "platform/vm/api/ILiaisonHote.h"
#include "report/model/fields/CChampAvecLiaison.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/names/STR.h"
#include "report/sources/framework/RQ.h"

namespace {

const WCHAR* pszSansDeuxPoints(const WCHAR* psz) {
  if (psz == nullptr) return u"";
  return psz[0] == u':' ? psz + 1 : psz;
}

// What a field's binding object fills: the field, held through its facade while the host works.
class CRecepteurChamp final : public IRecepteurValeurHote {
 public:
  explicit CRecepteurChamp(CChampExe* pclChamp) : m_pclChamp(pclChamp), m_pclFacade(pclChamp->pclGetInterface()) {}
  ~CRecepteurChamp() {
    if (m_pclFacade != nullptr) m_pclFacade->Release();
  }
  CRecepteurChamp(const CRecepteurChamp&) = delete;
  CRecepteurChamp& operator=(const CRecepteurChamp&) = delete;

  BOOL bRecoitValeur(STValeurHote* pstValeur) override {
    if (pstValeur == nullptr) return FALSE;
    STValeurRQ st;
    st.wType = pstValeur->wType;
    // The size is that of the report's zone, so the host's must hold at least as many bytes.
    std::memcpy(st.abZone, pstValeur->abZone, sizeof st.abZone);
    CAny clValeur;
    RQ_VersValeur(st, &clValeur);
    m_pclChamp->SetValeur(clValeur, 0);
    return TRUE;
  }

 private:
  CChampExe* m_pclChamp;
  IObjetAPCodeETA* m_pclFacade;  // one reference
};

}  // namespace

CSourcePositionDatabinding::CSourcePositionDatabinding(IElementLangage* pclElement) : m_pclElement(pclElement) {
  // Holding the element keeps its address from being reused, which matters because
  // bRestaurePosition compares addresses.
  if (m_pclElement != nullptr) m_pclElement->AddRef();
}

CSourcePositionDatabinding::~CSourcePositionDatabinding() {
  if (m_pclElement != nullptr) m_pclElement->Release();
}

CSourceDataBinding::CSourceDataBinding(IEtatSource* pclEtat)
    : CSource(pclEtat, nullptr), m_stContexte(pclEtat->pclGetVM()) {}

CSourceDataBinding::~CSourceDataBinding() { __LibereValeur(); }

void CSourceDataBinding::__LibereValeur() {
  // The read binding and the walk were made from the value, so both go before its reference does.
  m_clLiaisonLecture.Detache(0);
  m_pclParcours.reset();
  if (m_pclValeur != nullptr) m_pclValeur->Release();
  m_pclValeur = nullptr;
}

// Takes over the reference on the element passed in. A null element (ENUM_NUL) counts as not read,
// so it ends a walk just as ENUM_HORS does.
bool CSourceDataBinding::bLu(int nReponse, IElementLangage* pclElement) {
  if (pclElement != nullptr) pclElement->Release();
  return nReponse == ENUM_ELEMENT;
}

bool CSourceDataBinding::bLie(const WCHAR* pszNom) {
  const WCHAR* psz = pszSansDeuxPoints(pszNom);
  // The value is tested as well as the name because a failed attempt leaves the new name set with
  // no value. A match keeps the current value, walk and record count.
  if (m_pclValeur != nullptr && STR_bEgalSansBlancs(CXYStringW(m_sNomLiaison.pszGetTexte()), psz)) return true;
  m_sNomLiaison.Set(psz);
  if (m_sNomLiaison.bEstVide()) {
    __LibereValeur();
    return false;
  }
  IValeurLangage* pclValeur = m_pclEtat->pclGetValeurLangage(m_sNomLiaison.pszGetTexte());
  if (pclValeur == nullptr) {
    // a variable of the report itself
    CTString sComplet;
    sComplet.SetConcatene(m_pclEtat->pszGetNom(), u".", m_sNomLiaison.pszGetTexte());
    pclValeur = m_pclEtat->pclGetValeurLangage(sComplet.pszGetTexte());
    if (pclValeur != nullptr) m_sNomLiaison = sComplet;
  }
  __LibereValeur();
  m_pclValeur = pclValeur;
  if (m_pclValeur == nullptr) return false;
  // This walk serves only to count; bLitPremier makes its own. Counting stops at the first answer
  // other than ENUM_ELEMENT, the same rule as reading.
  CManipObjetEnumerateurDouble clParcours(m_pclValeur);
  IObjetEnumerateurDouble* pcl = clParcours.pclGetEnumerateur();
  if (pcl == nullptr) {
    __LibereValeur();
    return false;
  }
  int n = 0;
  IElementLangage* pclElement = nullptr;
  for (bool b = bLu(pcl->nPremier(&pclElement, &m_stContexte, &m_clErreur), pclElement); b;
       b = bLu(pcl->nSuivant(&pclElement, &m_stContexte, &m_clErreur), pclElement))
    ++n;
  m_nNbMaxEnregistrements = n;
  return true;
}

BOOL CSourceDataBinding::bOuvre(uintptr_t, uintptr_t) {
  if (!bLie(m_pclEtat->pszGetFichier())) return FALSE;
  // each field reads its item through its own binding object, bound here inside the value (one
  // whose item the value's elements lack stays unbound: nothing fills it)
  for (int b = 0; b < m_pclEtat->nGetNbBlocs(); ++b)
    for (int c = 0; c < m_pclEtat->nGetNbChamps(b); ++c) bLieElement(m_pclEtat->pclGetChamp(b, c));
  return TRUE;
}

void CSourceDataBinding::Ferme() { __LibereValeur(); }

BOOL CSourceDataBinding::bLitPremier() {
  m_pclParcours.reset();
  if (m_pclValeur == nullptr) return FALSE;
  m_pclParcours = std::make_unique<CManipObjetEnumerateurDouble>(m_pclValeur);
  IObjetEnumerateurDouble* pcl = m_pclParcours->pclGetEnumerateur();
  IElementLangage* pclElement = nullptr;
  return pcl != nullptr && bLu(pcl->nPremier(&pclElement, &m_stContexte, &m_clErreur), pclElement);
}

BOOL CSourceDataBinding::bLitSuivant(uintptr_t) {
  IObjetEnumerateurDouble* pcl = m_pclParcours != nullptr ? m_pclParcours->pclGetEnumerateur() : nullptr;
  if (pcl == nullptr) return FALSE;
  IElementLangage* pclElement = nullptr;
  // A walk that has run off the end, or stands on a null element, is not stepped further. With
  // three elements, the third call after bLitPremier fails on nSuivant and the fourth fails here.
  if (!bLu(pcl->nCourant(&pclElement, &m_stContexte, &m_clErreur), pclElement)) return FALSE;
  return bLu(pcl->nSuivant(&pclElement, &m_stContexte, &m_clErreur), pclElement);
}

BOOL CSourceDataBinding::bLitPrecedent() {
  IObjetEnumerateurDouble* pcl = m_pclParcours != nullptr ? m_pclParcours->pclGetEnumerateur() : nullptr;
  IElementLangage* pclElement = nullptr;
  return pcl != nullptr && bLu(pcl->nPrecedent(&pclElement, &m_stContexte, &m_clErreur), pclElement);
}

// The caller owns the element returned and must release it. Any answer but ENUM_ELEMENT gives
// null, after releasing whatever came with it.
IElementLangage* CSourceDataBinding::__pclCourant() {
  IObjetEnumerateurDouble* pcl = m_pclParcours != nullptr ? m_pclParcours->pclGetEnumerateur() : nullptr;
  if (pcl == nullptr) return nullptr;
  IElementLangage* pclElement = nullptr;
  if (pcl->nCourant(&pclElement, &m_stContexte, &m_clErreur) == ENUM_ELEMENT) return pclElement;
  if (pclElement != nullptr) pclElement->Release();
  return nullptr;
}

// Turns an item name into a full path without repeating the part it shares with the binding name.
// With "values" bound, "item" gives "values.item", and "values.item" is kept as it stands.
CTString CSourceDataBinding::sCheminRubrique(const WCHAR* pszRubrique) const {
  const CTString sRubrique(pszSansDeuxPoints(pszRubrique));
  CTString sPremiere;
  const int nPoint = sRubrique.nChercheCaractere(u'.', 0);
  if (nPoint >= 0)
    sRubrique.Gauche(sPremiere, nPoint);
  else
    sPremiere = sRubrique;
  const int nLiaison = m_sNomLiaison.nLongueur();
  int nPosition = sPremiere.bEstVide() ? -1 : m_sNomLiaison.nChercheSansCasse(sPremiere.pszGetTexte(), 0);
  if (nPosition < 0 && sPremiere.nLongueur() > 1) {
    // "report.values" bound, "values.item" asked: the binding name ends with the first part
    CTString sFin;
    // The first character is left out of the comparison but counted in nPosition. With
    // "report.values" bound and "_values.item" asked, sFin is "values", nPosition is 13 - 7 = 6,
    // and the cut below at 13 - 6 = 7 leaves ".item".
    sPremiere.Milieu(sFin, 1);
    const int n = sFin.nLongueur();
    if (nLiaison >= n &&
        STR_nCompareSansBlancs(m_sNomLiaison.pszGetTexte() + (nLiaison - n), -1, sFin.pszGetTexte(), -1, 0) == 0)
      nPosition = nLiaison - sPremiere.nLongueur();
  }
  CTString sChemin;
  if (nPosition < 0) {
    sChemin.SetConcatene(m_sNomLiaison.pszGetTexte(), u".", sRubrique.pszGetTexte());
  } else if (nPosition == 0) {
    sChemin = sRubrique;
  } else {
    CTString sReste;
    // With "report.values" bound and "values.item" asked, the shared part starts at 7 of 13, so
    // the cut at 6 leaves ".item" and the path is "report.values.item".
    sRubrique.Milieu(sReste, nLiaison - nPosition);
    sChemin.SetConcatene(m_sNomLiaison.pszGetTexte(), sReste.pszGetTexte());
  }
  return sChemin;
}

BOOL CSourceDataBinding::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture*) {
  if (m_pclValeur == nullptr) return FALSE;
  // The name may differ at each call, so the binding is made afresh; using the source's own object
  // leaves the fields' bindings untouched.
  m_clLiaisonLecture.Detache(0);
  const CTString sChemin = sCheminRubrique(pszNom);
  if (m_clLiaisonLecture.nLieEx(m_pclValeur, m_sNomLiaison.pszGetTexte(), sChemin.pszGetTexte(), &m_clErreur) == 0)
    return FALSE;
  IElementLangage* pclElement = __pclCourant();
  if (pclElement == nullptr) return FALSE;
  const int n = m_clLiaisonLecture.nAppelle16(pclElement, pclValeur, &m_clErreur, 0);
  pclElement->Release();
  return n != 0 ? TRUE : FALSE;
}

BOOL CSourceDataBinding::bRemplitChamp(CChampExe* pclChamp) {
  if (pclChamp == nullptr || m_pclValeur == nullptr) return FALSE;
  CRecepteurChamp clRecepteur(pclChamp);
  IElementLangage* pclElement = __pclCourant();
  if (pclElement == nullptr) return FALSE;
  // The field's binding must already have been made by bLieElement. The value itself arrives
  // through bRecoitValeur, so the result only tells whether the call succeeded.
  const int n = pclChamp->clGetLiaison().nAppelle14(pclElement, &clRecepteur, &m_clErreur, 0);
  pclElement->Release();
  return n != 0 ? TRUE : FALSE;
}

BOOL CSourceDataBinding::bLieElement(CCommunExe* pclElement) {
  auto* pclChamp = pclElement != nullptr && pclElement->bEstChampLie()
                       ? dynamic_cast<CChampAvecLiaison*>(pclElement->pclGetChamp())
                       : nullptr;
  if (pclChamp == nullptr || pclChamp->bLieALaSource() || pclChamp->bSansLiaisonSource()) return FALSE;
  if (m_pclValeur == nullptr && !bLie(m_pclEtat->pszGetFichier())) return FALSE;
  const WCHAR* pszSource = m_pclEtat->pszGetFichier();
  const WCHAR* pszLiaison = pclChamp->sGetLiaison().pGetBuffer();
  if (pszSource == nullptr || *pszSource == 0 || pszLiaison == nullptr || *pszLiaison == 0) return FALSE;
  CLiaisonVM& clLiaison = pclChamp->clGetLiaison();
  clLiaison.Detache(0);
  return clLiaison.nLieEx(m_pclValeur, pszSource, pszLiaison, m_pclEtat->pclGetErreur()) != 0 ? TRUE : FALSE;
}

ISourcePosition* CSourceDataBinding::pclSauvePosition() {
  if (m_pclParcours == nullptr) return nullptr;
  IElementLangage* pclElement = __pclCourant();
  // The position takes its own reference, so the one from __pclCourant is released below. A failed
  // allocation gives null, which bRestaurePosition accepts as nothing to restore.
  auto* pcl = new (std::nothrow) CSourcePositionDatabinding(pclElement);
  if (pclElement != nullptr) pclElement->Release();
  return pcl;
}

BOOL CSourceDataBinding::bRestaurePosition(ISourcePosition* pclPosition) {
  if (pclPosition == nullptr) return TRUE;
  auto* pcl = dynamic_cast<CSourcePositionDatabinding*>(pclPosition);
  if (pcl == nullptr || !bLitPremier()) return FALSE;
  for (;;) {
    IElementLangage* pclElement = __pclCourant();
    // Elements are matched by address, so the walk has to hand back the same object for an element
    // each time; if one object appears twice, the first place wins. A position saved out of range
    // holds null and matches nothing, which ends in FALSE.
    const bool bTrouve = pclElement != nullptr && pclElement == pcl->pclGetElement();
    if (pclElement != nullptr) pclElement->Release();
    if (bTrouve) return TRUE;
    if (!bLitSuivant(1)) return FALSE;
  }
}
