/*
 * Builds print failures from a ready text, a numbered message or an error record, and copies them.
 * The two static builders fill a default object, so fields they don't set keep the header's
 * initial values.
 */
#include "foundation/errors/CPrintException.h"

#include "foundation/messages/MSG.h"

CPrintException::CPrintException(const CPrintException& clAutre)
    : m_nCode(clAutre.m_nCode),
      m_clTexte(clAutre.m_clTexte),
      m_bArret(clAutre.m_bArret),
      m_bAErreur(clAutre.m_bAErreur),
      m_bSignale(clAutre.m_bSignale) {
  // The record is built empty first, then assigned from the other object's.
  m_clErreur = clAutre.m_clErreur;
}

CPrintException CPrintException::CPrintExceptionTexte(int nCode, const WCHAR* pszTexte, BOOL bArret, BOOL bSignale) {
  CPrintException cl;
  cl.m_nCode = nCode;
  cl.m_clTexte = pszTexte;
  cl.m_bArret = bArret;
  cl.m_bSignale = bSignale;
  return cl;
}

CPrintException::CPrintException(int nCode, uint32_t nIdMessage, BOOL bArret, BOOL bSignale)
    : m_nCode(nCode), m_bArret(bArret), m_bSignale(bSignale) {
  MSG_bChargeTexte(&gstModuleDef, nIdMessage, m_clTexte);
}

CPrintException CPrintException::CPrintExceptionErreur(int nCode, const CXError& clErreur, BOOL bArret, BOOL bCopie,
                                                       BOOL bSignale) {
  CPrintException cl;
  cl.m_nCode = nCode;
  cl.m_clTexte = clErreur.pszGetMessage();
  cl.m_clTexte.Ajoute(u"\r\n");
  cl.m_clTexte.Ajoute(clErreur.pszGetDebug());
  cl.m_bArret = bArret;
  cl.m_bSignale = bSignale;
  // The texts are taken either way; without bCopie the record stays empty and m_bAErreur stays 0,
  // so test that flag before reading m_clErreur.
  if (bCopie) {
    cl.m_clErreur = clErreur;
    cl.m_bAErreur = TRUE;
  }
  return cl;
}
