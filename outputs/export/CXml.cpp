// The XML export: the export base with the XML page object, its field filter and the RTF of a
// field's HTML content.
#include "outputs/export/CXml.h"

#include "foundation/errors/CXError.h"
#include "foundation/messages/MSG.h"
#include "outputs/export/IInfoChampImpression.h"
#include "platform/vm/api/IVM.h"
#include "foundation/errors/PRNErreur.h"

// The settings belong to the printer output, so the base is told that they are shared (the 1); the
// type is set in the body, once the base is built, so that it stands as the object's final type.
CXml::CXml(const WCHAR* pszNom, IExportJob* pclJob, CPrinterInfo* pclReglages)
    : CHtml(pszNom, pclJob, pclReglages, 1, 0) {
  m_nType = SORTIE_XML;
}

// Null is answered when the module gives no page object, after the failure is reported. A job that
// is not an IJobXml has no host call to offer, so it gets the first message alone, through the
// error path.
IPageHTML* CXml::pCreePageHtml() {
  IPageHTML* pclPage = pCreePageModule(IPageHTML::MODULE_XML);
  if (pclPage != nullptr) return pclPage;
  const CTString clTexte = MSG_CTStringMessage(&gstModuleDef, MESSAGE_PAS_DE_PAGE_1);
  const CTString clTitre = MSG_CTStringMessage(&gstModuleDef, MESSAGE_PAS_DE_PAGE_2);
  IExportJob* pclJob = pGetJobExport();
  auto* pclJobXml = dynamic_cast<IJobXml*>(pclJob);
  if (pclJobXml == nullptr) {
    PRN_SignaleErreur(clTexte.pszGetTexte());
    return nullptr;
  }
  IVM* pclVM = pclJob->pGetObjetVM();
  pclJobXml->bAppelleFonctionsHote(pclVM, pclJobXml->nGetIdAppelant(), clTexte.pszGetTexte(), clTitre.pszGetTexte(),
                                   FLAGS_ERREUR);
  // The execution object came with a hold for this call, given back once the message has been
  // shown.
  if (pclVM != nullptr) pclVM->nLibere();
  return nullptr;
}

BOOL CXml::bConvertitHtmlVersRtf(IPrnElement* pclElement, CTString& clTexte) {
  return nConvertitContenuRtf(pclElement, clTexte);
}

// An element without print information is refused, as is a type such as SIGNATURE (37).
BOOL CXml::bAccepteElement(IInfoChampImpression* pclInfo) {
  if (pclInfo == nullptr) return 0;
  const int nType = pclInfo->nGetTypeChamp();
  return nType == IInfoChampImpression::GRAPHE || nType == IInfoChampImpression::IMAGE ||
         nType == IInfoChampImpression::IMAGE2;
}
