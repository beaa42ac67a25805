// The XML export: an export whose host page object writes an XML file of pages and elements. It
// keeps the whole export machinery and changes only the page object's module, the extension,
// the field filter, the conversion of a field's HTML content into RTF and the report of a missing
// page object.
#pragma once
#include "outputs/export/CHtml.h"

// What the XML export asks of its job beyond what every export does: showing a message through
// the host's language functions. A job without it has the message reported as an error.
class IJobXml {
 public:
  // The caller id of the host call in progress.
  virtual int nGetIdAppelant() = 0;
  // Shows the text (and the title when not empty) through the execution object given (null:
  // the job's own); flags 16 show an error.
  virtual BOOL bAppelleFonctionsHote(IVM* pclVM, int nIdAppelant, const WCHAR* pszTexte, const WCHAR* pszTitre,
                                     int nFlags) = 0;

 protected:
  ~IJobXml() = default;
};

class CXml : public CHtml {
 public:
  static constexpr int MESSAGE_PAS_DE_PAGE_1 = 2271;
  static constexpr int MESSAGE_PAS_DE_PAGE_2 = 2272;
  static constexpr int FLAGS_ERREUR = 16;

  // The settings are the printer output's, shared.
  CXml(const WCHAR* pszNom, IExportJob* pclJob, CPrinterInfo* pclReglages);
  ~CXml() override = default;

  IPageHTML* pCreePageHtml() override;
  const WCHAR* pszExtension() override { return u".xml"; }
  BOOL bConvertitHtmlVersRtf(IPrnElement* pclElement, CTString& clTexte) override;
  // Only charts and images are exported without a text.
  BOOL bAccepteElement(IInfoChampImpression* pclInfo) override;
  BOOL bReserve170() override { return 0; }
  BOOL bReserve167() override { return 1; }
  BOOL bReserve143() override { return 0; }
};
