// Existing PDF documents as the stand-in host reads them with qpdf: the painter measures their
// pages, the page object lays new pages over them. qpdf's C interface is used: its C++ headers do
// not build with every compiler in C++20.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

struct _qpdf_data;

namespace klvm {

using PtrDocumentPdf = std::unique_ptr<_qpdf_data, void (*)(_qpdf_data*)>;

// A document with qpdf's messages silenced (they go nowhere; callers report failures).
PtrDocumentPdf pNouveauDocumentPdf();

// Reading: a strict read refuses what qpdf would have to repair and encrypted documents, so that
// a file rewritten from it is the file as its maker wrote it; a lenient one takes what qpdf can
// make of the bytes. False on failure. The bytes of a read from memory must outlive the document.
bool bLitPdfMemoire(_qpdf_data* p, const void* pOctets, size_t nOctets, bool bStrict);
bool bLitPdfFichier(_qpdf_data* p, const std::string& sChemin, bool bStrict);
// The document was read or changed without a failure or, for a strict use, a warning.
bool bPdfSain(_qpdf_data* p, bool bStrict);

// A page as it shows: the box it shows (its crop box, else its media box, in PDF points from the
// bottom left of its own space) and the quarter turns it is shown with, clockwise.
struct STPagePdf {
  double dGauche = 0, dBas = 0, dDroite = 0, dHaut = 0;
  int nQuarts = 0;  // 0 to 3
  double dLargeurAffichee() const { return nQuarts % 2 == 0 ? dDroite - dGauche : dHaut - dBas; }
  double dHauteurAffichee() const { return nQuarts % 2 == 0 ? dHaut - dBas : dDroite - dGauche; }
};

// The page from 0; false when the document has no such page or the page gives no box.
bool bGetPagePdf(_qpdf_data* p, int nPage, STPagePdf& st);

}  // namespace klvm
