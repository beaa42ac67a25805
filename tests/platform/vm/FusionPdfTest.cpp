// Laying new pages over a kept PDF: a sound pair merges, and a damaged file whose page names its
// page tree as resources is refused without breaking either document (the sanitizer build sees
// the documents released).
#include <gtest/gtest.h>
#include <qpdf/qpdf-c.h>

#include <string>

#include "platform/vm/lib/page/CFusionPdf.h"
#include "platform/vm/lib/pdf/DocumentPdf.h"

namespace {

// A one-page PDF whose page resources are the given text (with no cross-reference table: the
// lenient read rebuilds it).
std::string Pdf(const std::string& sRessources) {
  return "%PDF-1.5\n"
         "1 0 obj << /Type /Pages /Kids [2 0 R] /Count 1 >> endobj\n"
         "2 0 obj << /Type /Page /Parent 1 0 R /MediaBox [0 0 200 300] /Contents 3 0 R /Resources " +
         sRessources +
         " >> endobj\n"
         "3 0 obj << /Length 8 >> stream\n0 0 m S\n\nendstream endobj\n"
         "4 0 obj << /Type /Catalog /Pages 1 0 R >> endobj\n"
         "trailer << /Root 4 0 R /Size 5 >>\n%%EOF\n";
}

struct STCas {
  const char* pszNom;
  std::string sGarde, sNouveau;
  bool bPose;
};

TEST(FusionPdf, LaysSoundPagesAndRefusesAPageTreeAsResources) {
  const std::string sSaines = "<< /ProcSet [/PDF] >>";
  for (const STCas& c : {STCas{"sound", Pdf(sSaines), Pdf(sSaines), true},
                         STCas{"new page names its tree", Pdf(sSaines), Pdf("1 0 R"), false},
                         STCas{"kept page names its tree", Pdf("1 0 R"), Pdf(sSaines), true}}) {
    SCOPED_TRACE(c.pszNom);
    klvm::PtrDocumentPdf pNouveau = klvm::pNouveauDocumentPdf();
    klvm::PtrDocumentPdf pGarde = klvm::pNouveauDocumentPdf();
    ASSERT_TRUE(klvm::bLitPdfMemoire(pNouveau.get(), c.sNouveau.data(), c.sNouveau.size(), false));
    ASSERT_TRUE(klvm::bLitPdfMemoire(pGarde.get(), c.sGarde.data(), c.sGarde.size(), false));
    EXPECT_EQ(klvm::CFusionPdf::bPoseSur(pGarde.get(), pNouveau.get(), 1), c.bPose);
    if (c.bPose) {
      ASSERT_EQ(qpdf_init_write_memory(pGarde.get()) & QPDF_ERRORS, 0);
      EXPECT_EQ(qpdf_write(pGarde.get()) & QPDF_ERRORS, 0);
      const std::string sEcrit(reinterpret_cast<const char*>(qpdf_get_buffer(pGarde.get())),
                               qpdf_get_buffer_length(pGarde.get()));
      EXPECT_NE(sEcrit.find("/KLPage1"), std::string::npos) << "the new page is drawn as a form";
    }
  }
}

}  // namespace
