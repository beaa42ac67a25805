// A document laid over the pages of a PDF file that is kept: the file's pages stay as they are
// (their content streams untouched) and each new page shows on top of one of them, from a given
// page on, its top left corner on the shown top left corner of the page below whatever that
// page's turn; new pages past the file's last page follow it as pages of their own. Links of
// the new pages go with them.
#pragma once
#include <qpdf/qpdf-c.h>

#include "platform/vm/lib/pdf/DocumentPdf.h"

namespace klvm {

class CFusionPdf {
 public:
  // pGarde: the kept file's document, changed in place; pNouveau: the new document (its pages
  // are copied, it is not changed); nPremiere: the kept page the first new page goes over, from
  // 1. False when the documents could not be put together (pGarde is then not to be written).
  static bool bPoseSur(qpdf_data pGarde, qpdf_data pNouveau, int nPremiere);

 private:
  CFusionPdf(qpdf_data pGarde, qpdf_data pNouveau) : m_pGarde(pGarde), m_pNouveau(pNouveau) {}
  bool __bPosePage(int nNouvelle, int nGardee);
  // The new page's content as a form of the kept document, placed by the matrix.
  qpdf_oh __ohForme(qpdf_oh ohNouvelle, const STPagePdf& stNouvelle, const double adMatrice[6]);
  // The new page's links on the kept page, their rectangles moved by the matrix.
  void __AjouteLiens(qpdf_oh ohNouvelle, qpdf_oh ohGardee, const double adMatrice[6]);
  // A copy in the kept document of an object of the new one.
  qpdf_oh __ohCopie(qpdf_oh ohNouveau);

  qpdf_data m_pGarde;
  qpdf_data m_pNouveau;
  int m_nFormes = 0;
};

}  // namespace klvm
