// The last pass over a PDF document that cairo has made: its link annotations are added, it is laid
// over the file it is to keep, and it is encrypted when protected, in one rewriting by qpdf.
#pragma once
#include <string>
#include <vector>

#include "platform/vm/lib/page/CDessinPdf.h"
#include "platform/vm/lib/page/CProtectionPdf.h"

namespace klvm {

// A PDF file that the document goes over rather than replaces (CFusionPdf): its path and the
// page of it that the document's first page goes over, from 1.
struct STFichierGardePdf {
  std::string sChemin;
  int nPremierePage = 1;
};

// Whether the document needs the pass at all.
bool bFinitionNecessaire(const std::vector<STLienPdf>& aLiens, const CProtectionPdf& clProtection,
                         const STFichierGardePdf* pstGarde = nullptr);
// Rewrites the document held in sPdf (with a kept file: the kept file with the document laid
// over it); false (sPdf unchanged) when qpdf refuses either.
bool bFinitPdf(std::string& sPdf, const std::vector<STLienPdf>& aLiens, const CProtectionPdf& clProtection,
               const STFichierGardePdf* pstGarde = nullptr);

}  // namespace klvm
