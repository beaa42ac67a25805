// The last pass over a PDF document that cairo has made: its link annotations are added and it is
// encrypted when protected, in one rewriting by qpdf.
#pragma once
#include <string>
#include <vector>

#include "platform/vm/lib/page/CDessinPdf.h"
#include "platform/vm/lib/page/CProtectionPdf.h"

namespace klvm {

// Whether the document needs the pass at all.
bool bFinitionNecessaire(const std::vector<STLienPdf>& aLiens, const CProtectionPdf& clProtection);
// Rewrites the document held in sPdf; false (sPdf unchanged) when qpdf refuses it.
bool bFinitPdf(std::string& sPdf, const std::vector<STLienPdf>& aLiens, const CProtectionPdf& clProtection);

}  // namespace klvm
