// The factory of the data sources.
#include <new>

#include "report/sources/datafile/CSourceFichier.h"
#include "report/sources/framework/CSourceNulle.h"
#include "report/sources/framework/SRC.h"
#include "report/sources/memzone/CSourceZoneMem.h"
#include "report/sources/view/CSourceVue.h"

namespace {

// The report's source kinds and the report type read through the hierarchical source.
enum : int {
  SOURCE_REQUETE = 1,
  SOURCE_TABLE = 2,
  SOURCE_ZONEMEMOIRE = 3,
  SOURCE_VUE = 4,
  SOURCE_FICHIER = 5,
  SOURCE_FICHIERTEXTE = 6,
  SOURCE_ODBC = 7,
  SOURCE_REQUETEINVALIDE = 9,
  SOURCE_DATABINDING = 11,
  ETAT_TABLEAU_HIERARCHIQUE = 11,
};

}  // namespace

ISourceEtat* SRC_pclCreeSource(int nTypeSource, IEtatSource* pclEtat, IRQContexte* pclContexte, const CAny*) {
  switch (nTypeSource) {
    case SOURCE_ZONEMEMOIRE: return new (std::nothrow) CSourceZoneMem(pclEtat, pclContexte);
    case SOURCE_VUE: return new (std::nothrow) CSourceVue(pclEtat, pclContexte);
    case SOURCE_FICHIER:
      if (pclEtat->nGetTypeEtat() == ETAT_TABLEAU_HIERARCHIQUE) return nullptr;
      return new (std::nothrow) CSourceFichier(pclEtat, pclContexte);
    case SOURCE_REQUETE: case SOURCE_TABLE: case SOURCE_FICHIERTEXTE: case SOURCE_ODBC:
    case SOURCE_REQUETEINVALIDE: case SOURCE_DATABINDING:
      return nullptr;
    default: return new (std::nothrow) CSourceNulle(pclEtat, pclContexte);
  }
}

ISourceEtat* SRC_pclCreeSourcePourEtat(IEtatSource* pclEtat, IRQContexte* pclContexte, const CAny* pclParametres) {
  return SRC_pclCreeSource(pclEtat->nGetTypeSource(), pclEtat, pclContexte, pclParametres);
}
