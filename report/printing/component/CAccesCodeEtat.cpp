/*
 * Lets the host's code read and write a running report by name. Each call first finds the report
 * concerned, from the object passed or else from the run's current printer, then resolves the name
 * inside it and converts between the host's value format and CAny. Names are read from the
 * source's current record first and from the report's fields next, while writes reach fields only.
 * Property calls share m_clErreur, which is reset at the start of each one and supplies the
 * message returned on refusal. Texts handed out rest on m_sTexte.
 */
#include "report/printing/component/CAccesCodeEtat.h"

#include <string>

#include "foundation/errors/STModuleDef.h"
#include "foundation/values/CAny.h"
#include "foundation/values/ValeurCodeHote.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/sources/framework/ISourceEtat.h"
#include "report/sources/framework/SRC.h"

namespace {

CObjetAPCodeETA* pclObjetDe(void* pclFacade) {
  return pclFacade != nullptr ? static_cast<IObjetAPCodeETA*>(pclFacade)->pclGetObjet() : nullptr;
}

// The name without the report's own name in front ("Report.Field" names the field Field).
const WCHAR* pszSansEtat(CEtatExe& clEtat, const WCHAR* pszNom) {
  // With a report named Sales, n is 5: "Sales.Total" has its dot at index 5 and a matching start,
  // so "Total" is returned. "Sales" alone is not longer than 5 and "SalesTax.Rate" has no dot
  // there, so both come back whole.
  const CTString& sEtat = clEtat.sGetNom();
  const int n = sEtat.nLongueur();
  if (n == 0 || std::char_traits<WCHAR>::length(pszNom) <= size_t(n) || pszNom[n] != u'.') return pszNom;
  CTString sDebut;
  sDebut.SetN(pszNom, n);
  return sDebut.bEgalSansCasse(sEtat) ? pszNom + n + 1 : pszNom;
}

// Whether the name is one a dotted name may start with: the report, one of its blocks or the
// source's file.
bool bEstPrefixe(CEtatExe& clEtat, const WCHAR* pszNom) {
  const CTString sNom(pszNom);
  if (sNom.bEgalSansCasse(clEtat.sGetNom())) return true;
  // The file name is compared only when the source has one, so a report without a source name
  // never matches on it.
  if (!clEtat.sNomSource.bEstVide() && sNom.bEgalSansCasse(CTString(clEtat.sNomSource.pGetBuffer()))) return true;
  for (int i = 0; i < clEtat.nGetNbBlocs(); ++i)
    if (sNom.bEgalSansCasse(clEtat.pclGetBloc(i)->sGetNom())) return true;
  return false;
}

// An item of the current record; a name the source does not know leaves no error behind.
bool bLitRubrique(CEtatExe& clEtat, const WCHAR* pszNom, CAny& clValeur) {
  auto* pclImprimeur = dynamic_cast<CImprimeEtat*>(clEtat.pclImprimeur);
  ISourceEtat* pclSource = pclImprimeur != nullptr ? pclImprimeur->pclGetSource() : nullptr;
  // Asking first whether the source knows the name keeps ordinary field names from reaching the
  // read and raising an error there.
  if (pclSource == nullptr || SRC_bRubriqueInconnue(pclSource, clEtat.pclGetContexteRQ(), pszNom)) return false;
  CXError* pclErreur = pclImprimeur->pclErreurCourante();
  // Remembers whether the printer was free of errors before the read. Only then is the error of a
  // failed read cleared, so one raised earlier by something else is not lost.
  const bool bSansErreur = pclErreur == nullptr || pclErreur->nGetNiveau() == ERR_NIVEAU_AUCUNE;
  const STOptionsLecture stOptions{};
  if (pclSource->bLitRubrique(pszNom, &clValeur, &stOptions)) return true;
  if (bSansErreur && pclErreur != nullptr) pclErreur->Reinitialise();
  return false;
}

}  // namespace

CEtatExe* CAccesCodeEtat::__pclEtat(void* pclObjet) const {
  CObjetAPCodeETA* pcl = pclObjetDe(pclObjet);
  if (auto* pclEtat = dynamic_cast<CEtatExe*>(pcl)) return pclEtat;
  if (auto* pclElement = dynamic_cast<CCommunExe*>(pcl); pclElement != nullptr && pclElement->pclGetEtat() != nullptr)
    return pclElement->pclGetEtat();
  // Reached when there is no object, or when the object leads to no report. The run may be
  // missing, or have no current printer, and the result is then null.
  CBigImpression* pclImpression = m_pfnImpression(m_pContexte);
  CImprimeEtat* pclImprimeur = pclImpression != nullptr ? pclImpression->pclGetImprimeurCourant() : nullptr;
  return pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
}

// The order decides which name wins: an item of the current record hides a field of the same name.
// A name that is neither may still be the start of a dotted one, and NOM_PREFIXE tells the host so
// instead of reporting it unknown.
int CAccesCodeEtat::nLitNom(void* pclObjet, const WCHAR* pszNom, STValeurHote* pstSortie) {
  CEtatExe* pclEtat = __pclEtat(pclObjet);
  if (pclEtat == nullptr || pszNom == nullptr || pszNom[0] == 0 || pstSortie == nullptr) return NOM_INCONNU;
  CAny clValeur;
  if (bLitRubrique(*pclEtat, pszNom, clValeur)) {
    VAL_VersHote(clValeur, *pstSortie, m_sTexte);
    return NOM_VALEUR;
  }
  if (CChampExe* pclChamp = pclEtat->pclChercheChamp(pszSansEtat(*pclEtat, pszNom))) {
    VAL_VersHote(pclChamp->m_clValeur, *pstSortie, m_sTexte);
    return NOM_VALEUR;
  }
  return bEstPrefixe(*pclEtat, pszNom) ? NOM_PREFIXE : NOM_INCONNU;
}

// The source's record is not searched here, so a name that nLitNom reads from the record is
// written to the field of that name if there is one, and refused if not.
BOOL CAccesCodeEtat::bEcritChamp(void* pclObjet, const WCHAR* pszNom, const STValeurHote* pstValeur) {
  CEtatExe* pclEtat = __pclEtat(pclObjet);
  if (pclEtat == nullptr || pszNom == nullptr || pstValeur == nullptr) return FALSE;
  CChampExe* pclChamp = pclEtat->pclChercheChamp(pszSansEtat(*pclEtat, pszNom));
  CAny clValeur;
  if (pclChamp == nullptr || !VAL_bDepuisHote(*pstValeur, clValeur)) return FALSE;
  return pclChamp->SetValeur(clValeur, 0);
}

CObjetAPCodeETA* CAccesCodeEtat::__pclElement(void* pclObjet, const WCHAR* pszElement) const {
  if (pszElement == nullptr || pszElement[0] == 0) {
    CObjetAPCodeETA* pcl = pclObjetDe(pclObjet);
    // With neither an element name nor an object, the property is that of the report now printing,
    // which __pclEtat finds from the run.
    return pcl != nullptr ? pcl : __pclEtat(nullptr);
  }
  CEtatExe* pclEtat = __pclEtat(pclObjet);
  if (pclEtat == nullptr) return nullptr;
  const CTString sNom(pszElement);
  if (sNom.bEgalSansCasse(pclEtat->sGetNom())) return pclEtat;
  return pclEtat->pclChercheElement(pszSansEtat(*pclEtat, pszElement), 1);
}

BOOL CAccesCodeEtat::__bRefus(const WCHAR** ppszMessage) {
  // The message pointer comes from m_clErreur, so the caller has to use it before the next
  // property access resets that error.
  if (ppszMessage != nullptr) *ppszMessage = m_clErreur.pszGetMessage();
  return FALSE;
}

BOOL CAccesCodeEtat::bLitPropriete(void* pclObjet, const WCHAR* pszElement, uint32_t nPropriete,
                                   STValeurHote* pstSortie, const WCHAR** ppszMessage) {
  m_clErreur.Reinitialise();
  CObjetAPCodeETA* pcl = __pclElement(pclObjet, pszElement);
  if (pcl == nullptr || pstSortie == nullptr) {
    m_clErreur.SetErreurHote(ERR_OPERATION_HOTE, u"the report has no element of that name");
    return __bRefus(ppszMessage);
  }
  CAny clValeur;
  if (!pcl->bGetPropriete(nPropriete, &clValeur, &m_clErreur)) return __bRefus(ppszMessage);
  VAL_VersHote(clValeur, *pstSortie, m_sTexte);
  return TRUE;
}

BOOL CAccesCodeEtat::bEcritPropriete(void* pclObjet, const WCHAR* pszElement, uint32_t nPropriete,
                                     const STValeurHote* pstValeur, const WCHAR** ppszMessage) {
  m_clErreur.Reinitialise();
  CObjetAPCodeETA* pcl = __pclElement(pclObjet, pszElement);
  CAny clValeur;
  if (pcl == nullptr || pstValeur == nullptr || !VAL_bDepuisHote(*pstValeur, clValeur)) {
    m_clErreur.SetErreurHote(ERR_OPERATION_HOTE, u"the report has no element of that name");
    return __bRefus(ppszMessage);
  }
  return pcl->bSetPropriete(nPropriete, &clValeur, &m_clErreur) ? TRUE : __bRefus(ppszMessage);
}

BOOL CAccesCodeEtat::bEcritValeur(void* pclRecepteur, const STValeurHote* pstValeur) {
  // The receiver arrives as an untyped pointer and is written as a CAny, so the caller must pass
  // the address of one.
  if (pclRecepteur == nullptr || pstValeur == nullptr) return FALSE;
  return VAL_bDepuisHote(*pstValeur, *static_cast<CAny*>(pclRecepteur)) ? TRUE : FALSE;
}

BOOL CAccesCodeEtat::bLitValeur(const void* pclValeur, STValeurHote* pstSortie) {
  if (pclValeur == nullptr || pstSortie == nullptr) return FALSE;
  VAL_VersHote(*static_cast<const CAny*>(pclValeur), *pstSortie, m_sTexte);
  return TRUE;
}
