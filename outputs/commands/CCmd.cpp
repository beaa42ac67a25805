/*
 * Keeps a command's parameters in an array sized once by AlloueParametres and then filled from the
 * front by the add methods. One or two parameters use the slots inside the command, and larger
 * counts use a heap array; m_pParametres points at whichever is in use. Readers go through
 * pGetParam, which checks the index.
 */
#include "outputs/commands/CCmd.h"

#include <new>

CCmd::~CCmd() {
  // the parameters in the command go with its members, last to first as an array's would
  if (!__bParametresInternes()) delete[] m_pParametres;
}

void CCmd::__LibereParametres() {
  if (__bParametresInternes()) {
    // The internal slots live as long as the command, so their values must be released by hand
    // before the slots are used again.
    for (int i = m_nNbParametres - 1; i >= 0; --i) m_aInternes[i].Libere();
  } else {
    delete[] m_pParametres;
  }
  m_pParametres = nullptr;
  m_nNbParametres = 0;
}

BOOL CCmd::AlloueParametres(int n) {
  // The earlier parameters go before n is checked, so a zero or negative n also empties the
  // command.
  __LibereParametres();
  if (n <= 0) return FALSE;
  if (n <= PARAMETRES_INTERNES) {
    m_pParametres = m_aInternes;
    m_nNbParametres = n;
    return TRUE;
  }
  m_pParametres = new (std::nothrow) CParamCmd[n];
  // The pointer is null and the count still 0 here, so __pParamLibre finds no slot for later adds.
  if (m_pParametres == nullptr) return FALSE;
  m_nNbParametres = n;
  return TRUE;
}

CParamCmd* CCmd::__pParamLibre() {
  for (int i = 0; i < m_nNbParametres; ++i) {
    // The tag alone says whether a slot is taken. A store that fails after setting its tag
    // therefore uses up its position, and the next add fills the one after it.
    if (m_pParametres[i].eGetTag() == PARAM_LIBRE) return &m_pParametres[i];
  }
  return nullptr;
}

const CParamCmd* CCmd::pGetParam(int i) const {
  // The count is 0 whenever the array pointer is null, so the range test also covers a command
  // without parameters.
  return i >= 0 && i < m_nNbParametres ? &m_pParametres[i] : nullptr;
}

CParamCmd* CCmd::pGetParam(int i) { return i >= 0 && i < m_nNbParametres ? &m_pParametres[i] : nullptr; }

BOOL CCmd::bAjouteParamEntier(int32_t n) {
  CParamCmd* p = __pParamLibre();
  if (p == nullptr) return FALSE;
  p->StockeEntier(n);
  return TRUE;
}

BOOL CCmd::bAjouteParamDouble(double d) {
  CParamCmd* p = __pParamLibre();
  if (p == nullptr) return FALSE;
  p->StockeDouble(d);
  return TRUE;
}

BOOL CCmd::bAjouteParamTexte(const WCHAR* pszTexte) {
  CParamCmd* p = __pParamLibre();
  return p != nullptr && p->bStockeTexte(pszTexte);
}

BOOL CCmd::bAjouteParamBuffer(CZVBuffer& clBuffer) {
  CParamCmd* p = __pParamLibre();
  return p != nullptr && p->bStockeBuffer(clBuffer);
}

BOOL CCmd::bAjouteParamObjetCompte(IAddRefRelease* pclObjet) {
  CParamCmd* p = __pParamLibre();
  if (p == nullptr) return FALSE;
  p->StockeObjetCompte(pclObjet);
  return TRUE;
}

BOOL CCmd::bAjouteParamObjet(IPrnElement* pclElement) {
  CParamCmd* p = __pParamLibre();
  if (p == nullptr) return FALSE;
  p->StockeElement(pclElement);
  return TRUE;
}

BOOL CCmd::bAjouteParamCodeBarre(const CParamCodeBarre* pclParam) {
  CParamCmd* p = __pParamLibre();
  return p != nullptr && p->bStockeCodeBarre(pclParam);
}

BOOL CCmd::bAjouteParamTexteA(const char* pszTexte) {
  CParamCmd* p = __pParamLibre();
  return p != nullptr && p->bStockeTexteA(pszTexte);
}

BOOL CCmd::bAjouteParamTexteLongueur(const void* pTexte, uint32_t nOctets) {
  CParamCmd* p = __pParamLibre();
  return p != nullptr && p->bStockeTexteLongueur(pTexte, nOctets);
}

int32_t CCmd::nGetEntier(int i) const {
  const CParamCmd* p = pGetParam(i);
  // The integer is read without a tag check, so a two-word parameter answers with its first word.
  return p != nullptr ? p->nGetEntier() : 0;
}

double CCmd::dGetDouble(int i) const {
  const CParamCmd* p = pGetParam(i);
  // The tag is tested here because CParamCmd::dGetDouble reads the union as it stands.
  return p != nullptr && p->eGetTag() == PARAM_DOUBLE ? p->dGetDouble() : 0.0;
}

const WCHAR* CCmd::pszGetTexte(int i) const {
  const CParamCmd* p = pGetParam(i);
  return p != nullptr ? p->pszGetTexte() : nullptr;
}

IPrnElement* CCmd::pclGetElement(int i) const {
  const CParamCmd* p = pGetParam(i);
  return p != nullptr ? p->pclGetElement() : nullptr;
}

IAddRefRelease* CCmd::pclGetObjetCompte(int i) const {
  const CParamCmd* p = pGetParam(i);
  return p != nullptr ? p->pclGetObjetCompte() : nullptr;
}
