/*
 * Looks up a numbered operation, runs it, and reports the outcome through the return value, an
 * error id and a message.
 */
#include "platform/vm/lib/objects/CObjetOperationsVM.h"

#include <string>

namespace klvm {

namespace {

std::u16string sTexte(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

BOOL CObjetOperationsVM::bExecuteOperation(int nNumero, uint32_t* pnErreur, const WCHAR** ppszMessage, int) {
  uint32_t nErreur = 0;
  m_sErreur.clear();
  const auto it = m_tabOperations.find(nNumero);
  // A number registered with an empty function counts as unknown, since calling it would throw.
  if (it == m_tabOperations.end() || !it->second) {
    nErreur = ERREUR_OPERATION_INCONNUE;
    m_sErreur = u"The object has no operation " + sTexte(std::to_string(nNumero)) + u".";
  } else if (!it->second(m_sErreur)) {
    nErreur = ERREUR_OPERATION_ECHOUEE;
    if (m_sErreur.empty()) m_sErreur = u"Operation " + sTexte(std::to_string(nNumero)) + u" failed.";
  }
  if (pnErreur != nullptr) *pnErreur = nErreur;
  // The message points into the member string, so it holds only until the next call on this
  // object.
  if (ppszMessage != nullptr) *ppszMessage = nErreur != 0 ? m_sErreur.c_str() : nullptr;
  return nErreur == 0;
}

}  // namespace klvm
