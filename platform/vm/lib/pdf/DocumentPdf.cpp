/*
 * Reads PDF documents through qpdf's C interface and works out which box of a page shows and how
 * far it is turned. Both readers set the recovery mode, read, then pass the result to one common
 * check that also loads the page tree. qpdf keeps its errors and warnings in the document handle,
 * so the soundness check can be asked again after later changes. The page lookup expects a handle
 * that has already been read.
 */
#include "platform/vm/lib/pdf/DocumentPdf.h"

#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <cmath>

namespace klvm {
namespace {

void Libere(_qpdf_data* p) {
  // a failure left unread would be printed when the document goes
  while (qpdf_has_error(p)) qpdf_get_error(p);
  qpdf_cleanup(&p);
}

void Prepare(qpdf_data p, bool bStrict) {
  // The mode has to be set before the read, because it decides whether that read may rebuild a
  // damaged file.
  qpdf_set_attempt_recovery(p, bStrict ? QPDF_FALSE : QPDF_TRUE);
}

bool bApresLecture(qpdf_data p, int nResultat, bool bStrict) {
  // The result is a set of flags: warnings alone pass here, and bPdfSain refuses them for a strict
  // read.
  if (nResultat & QPDF_ERRORS) return false;
  if (bStrict && qpdf_is_encrypted(p)) return false;
  // the page tree is read now, so that a damage in it shows before the document is used
  return qpdf_get_num_pages(p) >= 0 && bPdfSain(p, bStrict);
}

// A key of the page or of the first of its parents that has it (page attributes are inherited).
qpdf_oh ohHerite(qpdf_data p, qpdf_oh oh, const char* pszCle) {
  // The limit of 64 levels ends a /Parent chain that loops back on itself; a missing parent gives
  // null, which is no dictionary and ends it too.
  for (int n = 0; n < 64 && qpdf_oh_is_dictionary(p, oh); ++n) {
    if (qpdf_oh_has_key(p, oh, pszCle)) return qpdf_oh_get_key(p, oh, pszCle);
    oh = qpdf_oh_get_key(p, oh, "/Parent");
  }
  return qpdf_oh_new_null(p);
}

bool bBoite(qpdf_data p, qpdf_oh oh, double ad[4]) {
  if (!qpdf_oh_is_array(p, oh) || qpdf_oh_get_array_n_items(p, oh) != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const qpdf_oh ohN = qpdf_oh_get_array_item(p, oh, i);
    if (!qpdf_oh_is_number(p, ohN)) return false;
    ad[i] = qpdf_oh_get_numeric_value(p, ohN);
    if (!std::isfinite(ad[i])) return false;
  }
  return true;
}

}  // namespace

PtrDocumentPdf pNouveauDocumentPdf() {
  PtrDocumentPdf pDocument(qpdf_init(), &Libere);
  qpdf_silence_errors(pDocument.get());
  qpdf_set_suppress_warnings(pDocument.get(), QPDF_TRUE);
  return pDocument;
}

bool bLitPdfMemoire(_qpdf_data* p, const void* pOctets, size_t nOctets, bool bStrict) {
  Prepare(p, bStrict);
  return bApresLecture(p, qpdf_read_memory(p, "document", static_cast<const char*>(pOctets), nOctets, nullptr), bStrict);
}

bool bLitPdfFichier(_qpdf_data* p, const std::string& sChemin, bool bStrict) {
  Prepare(p, bStrict);
  return bApresLecture(p, qpdf_read(p, sChemin.c_str(), nullptr), bStrict);
}

bool bPdfSain(_qpdf_data* p, bool bStrict) {
  if (qpdf_has_error(p)) return false;
  return !bStrict || !qpdf_more_warnings(p);
}

bool bGetPagePdf(_qpdf_data* p, int nPage, STPagePdf& st) {
  if (nPage < 0 || nPage >= qpdf_get_num_pages(p)) return false;
  const qpdf_oh ohPage = qpdf_get_page_n(p, size_t(nPage));
  double adMedia[4], adCrop[4];
  if (!bBoite(p, ohHerite(p, ohPage, "/MediaBox"), adMedia)) return false;
  const bool bCrop = bBoite(p, ohHerite(p, ohPage, "/CropBox"), adCrop);
  const double* ad = bCrop ? adCrop : adMedia;
  // A box may give any two opposite corners: [612 792 0 0] yields left 0, right 612, bottom 0 and
  // top 792.
  st.dGauche = std::min(ad[0], ad[2]);
  st.dDroite = std::max(ad[0], ad[2]);
  st.dBas = std::min(ad[1], ad[3]);
  st.dHaut = std::max(ad[1], ad[3]);
  if (bCrop) {
    // the crop box shows only what lies within the media box
    st.dGauche = std::max(st.dGauche, std::min(adMedia[0], adMedia[2]));
    st.dDroite = std::min(st.dDroite, std::max(adMedia[0], adMedia[2]));
    st.dBas = std::max(st.dBas, std::min(adMedia[1], adMedia[3]));
    st.dHaut = std::min(st.dHaut, std::max(adMedia[1], adMedia[3]));
  }
  // A crop box lying wholly outside the media box ends here with its sides crossed, and so does a
  // box without area.
  if (st.dDroite <= st.dGauche || st.dHaut <= st.dBas) return false;
  const qpdf_oh ohRotation = ohHerite(p, ohPage, "/Rotate");
  const long long nRotation = qpdf_oh_is_integer(p, ohRotation) ? qpdf_oh_get_int_value(p, ohRotation) : 0;
  // Adding 4 brings negative turns into 0 to 3: -90 gives -1, then 3, and 450 gives 5, then 1.
  st.nQuarts = int(((nRotation / 90) % 4 + 4) % 4);
  return !qpdf_has_error(p);
}

}  // namespace klvm
