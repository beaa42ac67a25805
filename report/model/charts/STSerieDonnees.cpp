/*
 * Collects the values of one chart series while a report prints and hands them back by 1-based
 * index. AjouteValeur takes one value when a printed block's name matches the source block, from
 * the evaluator or from a report field, and RAZSiBloc empties the list when a restart is due. The
 * values are owned pointers, deleted in VideValeurs.
 */
#include "report/model/charts/STSerieDonnees.h"

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "report/model/fields/CChampExe.h"

namespace {
// The host language comparison of block names: case and accents aside.
constexpr uint32_t COMPARAISON_NOMS = 3;

// A null name counts as empty, so a null block matches a series whose source block is empty.
bool bMemeNom(const WCHAR* a, const WCHAR* b) {
  return TXT_nCompareLangue(a != nullptr ? a : u"", b != nullptr ? b : u"", COMPARAISON_NOMS) == 0;
}
}  // namespace

STSerieDonnees::STSerieDonnees() : m_tabValeurs(20) {}

STSerieDonnees::STSerieDonnees(const STSerieDonnees& cl)
    : m_sSource(cl.m_sSource),
      m_nGenreSource(cl.m_nGenreSource),
      m_sBlocSource(cl.m_sBlocSource),
      m_bRedemarre(cl.m_bRedemarre),
      m_tabValeurs(20) {
  // Each value is copied because both objects delete their own list; shared pointers would be
  // freed twice.
  for (int i = 0; i < cl.m_tabValeurs.nGetNombre(); ++i) m_tabValeurs.Ajoute(new CAny(*cl.m_tabValeurs[i]));
}

STSerieDonnees::~STSerieDonnees() { VideValeurs(); }

void STSerieDonnees::VideValeurs() {
  for (int i = 0; i < m_tabValeurs.nGetNombre(); ++i) delete m_tabValeurs[i];
  m_tabValeurs.SupprimeFin(m_tabValeurs.nGetNombre());
}

void STSerieDonnees::AjouteValeur(const WCHAR* pszBloc, IEvaluateurSerie* pclEvaluateur, CChampExe* pclChamp,
                                  CXError* pclErreur) {
  if (pclEvaluateur == nullptr || !bMemeNom(m_sBlocSource.pszGetTexte(), pszBloc)) return;
  if (m_sSource.bEstVide()) {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_SERIE_SANS_SOURCE, 0);
    return;
  }
  CAny clValeur;
  switch (m_nGenreSource) {
    case 0:
    case 2:
      if (!pclEvaluateur->bEvalue(m_sSource.pszGetTexte(), clValeur)) {
        if (pclErreur != nullptr)
          pclErreur->SetErreur(&gstModuleDef, ERR_SERIE_EVALUATION,
                               pclChamp != nullptr ? pclChamp->pszGetNom() : u"", m_sSource.pszGetTexte());
        return;
      }
      break;
    case 1: {
      CObjetAPCodeETA* pcl = pclChamp != nullptr ? pclChamp->pclChercheElementHote(m_sSource.pszGetTexte()) : nullptr;
      // The cast also turns down an element that exists but is not a CChampExe, which then gives
      // the same error as a missing one.
      auto* pclSource = dynamic_cast<CChampExe*>(pcl);
      if (pclSource == nullptr) {
        if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_SERIE_ELEMENT_INCONNU, m_sSource.pszGetTexte());
        return;
      }
      pclSource->GetValeurAffichee(&clValeur);
      break;
    }
    default:
      break;
  }
  // A source kind outside 0 to 2 arrives here too and adds the CAny as constructed.
  m_tabValeurs.Ajoute(new CAny(clValeur));
}

void STSerieDonnees::RAZSiBloc(const WCHAR* pszA, const WCHAR* pszB) {
  if (m_bRedemarre != 0 && bMemeNom(pszA, pszB)) VideValeurs();
}

bool STSerieDonnees::bGetValeur(int nIndice, CAny& clSortie) const {
  // index 0 would read before the first value
  if (nIndice < 1 || nIndice > m_tabValeurs.nGetNombre()) return false;
  clSortie = *m_tabValeurs[nIndice - 1];
  return true;
}
