// Arbitrary bytes as a PDF file: the painter measures its pages (a lenient read), and as a file
// to keep it is read strictly and takes its own pages laid over it. Neither may crash, and every
// page measured has a box that shows something.
#include <qpdf/qpdf-c.h>

#include <cstdint>
#include <cstdlib>

#include "platform/vm/lib/page/CFusionPdf.h"
#include "platform/vm/lib/pdf/DocumentPdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
  if (n > (1u << 18)) return 0;
  klvm::PtrDocumentPdf pNouveau = klvm::pNouveauDocumentPdf();
  if (!klvm::bLitPdfMemoire(pNouveau.get(), p, n, false)) return 0;
  const int nPages = qpdf_get_num_pages(pNouveau.get());
  for (int i = 0; i < nPages && i < 64; ++i) {
    klvm::STPagePdf st;
    if (klvm::bGetPagePdf(pNouveau.get(), i, st) && !(st.dLargeurAffichee() > 0 && st.dHauteurAffichee() > 0)) std::abort();
  }
  klvm::PtrDocumentPdf pGarde = klvm::pNouveauDocumentPdf();
  if (!klvm::bLitPdfMemoire(pGarde.get(), p, n, true) || nPages > 64) return 0;
  if (klvm::CFusionPdf::bPoseSur(pGarde.get(), pNouveau.get(), 1) &&
      (qpdf_init_write_memory(pGarde.get()) & QPDF_ERRORS) == 0) {
    qpdf_write(pGarde.get());
  }
  return 0;
}
