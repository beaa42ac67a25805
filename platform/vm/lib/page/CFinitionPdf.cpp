#include "platform/vm/lib/page/CFinitionPdf.h"

// qpdf's C interface: its C++ headers do not build with every compiler in C++20
#include <qpdf/qpdf-c.h>

#include <cstring>
#include <memory>

#include "platform/vm/lib/page/CFusionPdf.h"
#include "platform/vm/lib/pdf/DocumentPdf.h"

namespace klvm {

namespace {

using PtrDocument = std::unique_ptr<_qpdf_data, void (*)(_qpdf_data*)>;

void Libere(_qpdf_data* p) { qpdf_cleanup(&p); }

qpdf_oh ohLien(qpdf_data p, const STLienPdf& st) {
  const qpdf_oh ohAction = qpdf_oh_new_dictionary(p);
  qpdf_oh_replace_key(p, ohAction, "/S", qpdf_oh_new_name(p, "/URI"));
  qpdf_oh_replace_key(p, ohAction, "/URI", qpdf_oh_new_binary_string(p, st.sAdresse.data(), st.sAdresse.size()));
  const qpdf_oh ohRect = qpdf_oh_new_array(p);
  for (double d : st.adRect) qpdf_oh_append_item(p, ohRect, qpdf_oh_new_real_from_double(p, d, 3));
  const qpdf_oh ohBord = qpdf_oh_new_array(p);
  for (int i = 0; i < 3; ++i) qpdf_oh_append_item(p, ohBord, qpdf_oh_new_integer(p, 0));
  const qpdf_oh oh = qpdf_oh_new_dictionary(p);
  qpdf_oh_replace_key(p, oh, "/Type", qpdf_oh_new_name(p, "/Annot"));
  qpdf_oh_replace_key(p, oh, "/Subtype", qpdf_oh_new_name(p, "/Link"));
  qpdf_oh_replace_key(p, oh, "/Rect", ohRect);
  qpdf_oh_replace_key(p, oh, "/Border", ohBord);  // no frame: the page shows the link itself
  qpdf_oh_replace_key(p, oh, "/A", ohAction);
  return qpdf_make_indirect_object(p, oh);
}

void AjouteLiens(qpdf_data p, const std::vector<STLienPdf>& aLiens) {
  const int nPages = qpdf_get_num_pages(p);
  for (const STLienPdf& st : aLiens) {
    if (st.nPage < 0 || st.nPage >= nPages) continue;
    const qpdf_oh ohPage = qpdf_get_page_n(p, static_cast<size_t>(st.nPage));
    qpdf_oh ohAnnots = qpdf_oh_get_key(p, ohPage, "/Annots");
    if (!qpdf_oh_is_array(p, ohAnnots)) {
      ohAnnots = qpdf_oh_new_array(p);
      qpdf_oh_replace_key(p, ohPage, "/Annots", ohAnnots);
    }
    qpdf_oh_append_item(p, ohAnnots, ohLien(p, st));
  }
  qpdf_oh_release_all(p);
}

}  // namespace

bool bFinitionNecessaire(const std::vector<STLienPdf>& aLiens, const CProtectionPdf& clProtection,
                         const STFichierGardePdf* pstGarde) {
  return !aLiens.empty() || clProtection.bActive() || pstGarde != nullptr;
}

bool bFinitPdf(std::string& sPdf, const std::vector<STLienPdf>& aLiens, const CProtectionPdf& clProtection,
               const STFichierGardePdf* pstGarde) {
  if (!bFinitionNecessaire(aLiens, clProtection, pstGarde)) return true;
  PtrDocument pDocument(qpdf_init(), &Libere);
  qpdf_data p = pDocument.get();
  // qpdf's reasons go nowhere: the caller reports the failure (and they never hold the passwords)
  qpdf_silence_errors(p);
  qpdf_set_suppress_warnings(p, QPDF_TRUE);
  if (qpdf_read_memory(p, "export", sPdf.data(), sPdf.size(), nullptr) & QPDF_ERRORS) return false;
  AjouteLiens(p, aLiens);
  if (qpdf_has_error(p)) return false;
  // a kept file is what is written, the document laid over its pages; it is read as it is now,
  // and refused when it would have to be repaired
  PtrDocumentPdf pGarde(nullptr, nullptr);
  if (pstGarde != nullptr) {
    pGarde = pNouveauDocumentPdf();
    if (!bLitPdfFichier(pGarde.get(), pstGarde->sChemin, true)) return false;
    if (!CFusionPdf::bPoseSur(pGarde.get(), p, pstGarde->nPremierePage)) return false;
    p = pGarde.get();
  }
  if (qpdf_init_write_memory(p) & QPDF_ERRORS) return false;
  clProtection.vAppliqueA(p);
  if ((qpdf_write(p) & QPDF_ERRORS) || !bPdfSain(p, pstGarde != nullptr)) return false;
  std::string sFini(reinterpret_cast<const char*>(qpdf_get_buffer(p)), qpdf_get_buffer_length(p));
  // a protected document's clear form is not left behind in freed memory
  std::memset(sPdf.data(), 0, sPdf.size());
  sPdf.swap(sFini);
  return true;
}

}  // namespace klvm
