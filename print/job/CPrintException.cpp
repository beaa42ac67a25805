/*
 * Copies a print exception member by member, its error object by assignment in the body, and
 * builds one from a code, a text and two flags, returned by value.
 */
#include "print/job/CPrintException.h"

CPrintException::CPrintException(const CPrintException& clAutre)
    : m_nCode(clAutre.m_nCode),
      m_clTexte(clAutre.m_clTexte),
      m_bArret(clAutre.m_bArret),
      m_bAErreur(clAutre.m_bAErreur),
      m_bSignale(clAutre.m_bSignale) {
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
