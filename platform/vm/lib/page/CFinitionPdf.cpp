#include "platform/vm/lib/page/CFinitionPdf.h"

// qpdf's shared pointers are the standard ones; its old holder type is not used here
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstring>

namespace klvm {

namespace {

QPDFObjectHandle ohLien(QPDF& clDocument, const STLienPdf& st) {
  QPDFObjectHandle ohAction = QPDFObjectHandle::newDictionary();
  ohAction.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
  ohAction.replaceKey("/URI", QPDFObjectHandle::newString(st.sAdresse));
  QPDFObjectHandle ohRect = QPDFObjectHandle::newArray();
  for (double d : st.adRect) ohRect.appendItem(QPDFObjectHandle::newReal(d, 3));
  QPDFObjectHandle ohBord = QPDFObjectHandle::newArray();
  for (int i = 0; i < 3; ++i) ohBord.appendItem(QPDFObjectHandle::newInteger(0));
  QPDFObjectHandle oh = QPDFObjectHandle::newDictionary();
  oh.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
  oh.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
  oh.replaceKey("/Rect", ohRect);
  oh.replaceKey("/Border", ohBord);  // an invisible frame, as the page shows the link itself
  oh.replaceKey("/A", ohAction);
  return clDocument.makeIndirectObject(oh);
}

void AjouteLiens(QPDF& clDocument, const std::vector<STLienPdf>& aLiens) {
  std::vector<QPDFPageObjectHelper> aPages = QPDFPageDocumentHelper(clDocument).getAllPages();
  for (const STLienPdf& st : aLiens) {
    if (st.nPage < 0 || static_cast<size_t>(st.nPage) >= aPages.size()) continue;
    QPDFObjectHandle ohPage = aPages[st.nPage].getObjectHandle();
    QPDFObjectHandle ohAnnots = ohPage.getKey("/Annots");
    if (!ohAnnots.isArray()) {
      ohAnnots = QPDFObjectHandle::newArray();
      ohPage.replaceKey("/Annots", ohAnnots);
    }
    ohAnnots.appendItem(ohLien(clDocument, st));
  }
}

}  // namespace

bool bFinitionNecessaire(const std::vector<STLienPdf>& aLiens, const CProtectionPdf& clProtection) {
  return !aLiens.empty() || clProtection.bActive();
}

bool bFinitPdf(std::string& sPdf, const std::vector<STLienPdf>& aLiens, const CProtectionPdf& clProtection) {
  if (!bFinitionNecessaire(aLiens, clProtection)) return true;
  try {
    QPDF clDocument;
    clDocument.setSuppressWarnings(true);
    clDocument.processMemoryFile("export", sPdf.data(), sPdf.size());
    AjouteLiens(clDocument, aLiens);
    QPDFWriter clEcrivain(clDocument);
    clEcrivain.setOutputMemory();
    clProtection.vAppliqueA(clEcrivain);
    clEcrivain.write();
    std::shared_ptr<Buffer> pBuffer = clEcrivain.getBufferSharedPointer();
    std::string sFini(reinterpret_cast<const char*>(pBuffer->getBuffer()), pBuffer->getSize());
    // a protected document's clear form is not left behind in freed memory
    std::memset(sPdf.data(), 0, sPdf.size());
    sPdf.swap(sFini);
    return true;
  } catch (const std::exception&) {
    // qpdf's reason names the document, never the passwords; the caller reports the failure
    return false;
  }
}

}  // namespace klvm
