// The factory of the data sources.
#include <new>

#include "report/model/report/CEtatExe.h"
#include "report/sources/binding/CSourceDataBinding.h"
#include "report/sources/datafile/CSourceFichier.h"
#include "report/sources/framework/CLecteurRubriqueSource.h"
#include "report/sources/framework/CSourceNulle.h"
#include "report/sources/framework/SRC.h"
#include "report/sources/hierarchy/CSourceFichierHierarchique.h"
#include "report/sources/memzone/CSourceZoneMem.h"
#include "report/sources/odbc/CSourceODBC.h"
#include "report/sources/query/CSourceReq.h"
#include "report/sources/query/CSourceReqInvalide.h"
#include "report/sources/table/CSourceTable.h"
#include "report/sources/text/CSourceFichierTexte.h"
#include "report/sources/text/CSourceFichierTexteAuto.h"
#include "report/sources/view/CSourceVue.h"

// Allocation uses the nothrow form, so a null result means memory ran out and callers have to test
// it. pclEtat is read before some of the choices below and must not be null. pclParametres reaches
// the two query sources and no other.
ISourceEtat* SRC_pclCreeSource(int nTypeSource, IEtatSource* pclEtat, IRQContexte* pclContexte, const CAny* pclParametres) {
  // the descriptions a source hands to fields are read the sources' way
  CLecteurRubriqueSource::Installe();
  switch (nTypeSource) {
    case eSOURCE_ZONEMEMOIRE: return new (std::nothrow) CSourceZoneMem(pclEtat, pclContexte);
    case eSOURCE_VUE: return new (std::nothrow) CSourceVue(pclEtat, pclContexte);
    case eSOURCE_FICHIER:
      // The same source type serves two readers: a hierarchical table walks linked levels, while
      // other reports read one flat file.
      if (pclEtat->nGetTypeEtat() == eETAT_TABLEAU_HIERARCHIQUE)
        return new (std::nothrow) CSourceFichierHierarchique(pclEtat, pclContexte);
      return new (std::nothrow) CSourceFichier(pclEtat, pclContexte);
    case eSOURCE_REQUETE: return new (std::nothrow) CSourceReq(pclEtat, pclContexte, pclParametres);
    case eSOURCE_REQUETEINVALIDE: return new (std::nothrow) CSourceReqInvalide(pclEtat, pclContexte, pclParametres);
    case eSOURCE_ODBC: return new (std::nothrow) CSourceODBC(pclEtat, pclContexte);
    case eSOURCE_FICHIERTEXTE:
      // The report itself says whether its text file carries its own description, and that picks
      // the reader.
      if (pclEtat->bTexteAutoDecrit()) return new (std::nothrow) CSourceFichierTexteAuto(pclEtat, pclContexte);
      return new (std::nothrow) CSourceFichierTexte(pclEtat, pclContexte);
    case eSOURCE_DATABINDING: return new (std::nothrow) CSourceDataBinding(pclEtat);
    case eSOURCE_TABLE:
      // Selected rows get their own source. Both table sources receive the hierarchical flag, so
      // that choice is left to them.
      if (pclEtat->bLignesSelectionnees())
        return new (std::nothrow) CSourceTableElemSel(pclEtat, pclContexte, pclEtat->bParcoursHierarchique());
      return new (std::nothrow) CSourceTable(pclEtat, pclContexte, pclEtat->bParcoursHierarchique());
    // An unknown type still yields an object, so the caller can tell it from a failed allocation.
    default: return new (std::nothrow) CSourceNulle(pclEtat, pclContexte);
  }
}

// Takes the type from the report, so the two cannot disagree. pclEtat must not be null.
ISourceEtat* SRC_pclCreeSourcePourEtat(IEtatSource* pclEtat, IRQContexte* pclContexte, const CAny* pclParametres) {
  return SRC_pclCreeSource(pclEtat->nGetTypeSource(), pclEtat, pclContexte, pclParametres);
}
