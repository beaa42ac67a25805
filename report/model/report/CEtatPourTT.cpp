/*
 * Holds one reference to the document from construction to destruction, accepting a null document;
 * pclGetDocumentAssocie adds another reference that its caller must release.
 */
#include "report/model/report/CEtatPourTT.h"

#include "platform/vm/api/IAddRefRelease.h"

CEtatPourTT::CEtatPourTT(IAddRefRelease* pclDocument) : m_pclDocument(pclDocument) {
  if (m_pclDocument != nullptr) m_pclDocument->AddRef();
  nTypeEtat = eETAT_DOCUMENT;
  nTypeSource = eSOURCE_AUCUNE;
  nMasqueOptions = MASQUE_OPTIONS_DOCUMENT;
  nMotEtat10 = 1;
}

CEtatPourTT::~CEtatPourTT() {
  if (m_pclDocument != nullptr) m_pclDocument->Release();
}

IAddRefRelease* CEtatPourTT::pclGetDocumentAssocie() {
  if (m_pclDocument != nullptr) m_pclDocument->AddRef();
  return m_pclDocument;
}
