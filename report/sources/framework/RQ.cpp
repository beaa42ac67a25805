/*
 * Carries values and errors across the boundary between the database layer and the library. A
 * value crosses as a type word plus a value area, and an error crosses as a record whose level
 * tells whether there is anything to copy. RQ_CopieErreur leaves a bare reason in the error
 * object, and RQ_ErreurAvecRaison can then put a numbered error in front of it.
 */
#include "report/sources/framework/RQ.h"

#include <cstring>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"

void RQ_VersValeur(const STValeurRQ& stValeur, CAny* pclValeur) {
  pclValeur->SetValeurBrute(stValeur.wType & 0xFF, stValeur.abZone);
  pclValeur->SetNull((stValeur.wType & TYPEVALEUR_NULL) != 0);
}

STValeurRQ RQ_stVue(const CAny& clValeur) {
  STValeurRQ st;
  st.wType = clValeur.wGetType();
  // Copies the value area alone: if it holds a pointer, the view is valid only as long as
  // clValeur.
  std::memcpy(st.abZone, clValeur.pGetZone(), VALEUR_TAILLE_ZONE);
  return st;
}

uint32_t RQ_nNiveauErreur(IRQContexte* pclContexte) {
  const STErreurRQ* pst = pclContexte != nullptr ? pclContexte->pclGetDerniereErreur() : nullptr;
  return pst != nullptr ? pst->nNiveau : ERR_NIVEAU_AUCUNE;
}

void RQ_CopieErreur(const STErreurRQ& stErreur, CXError* pclErreur, uint32_t nNiveau) {
  // no error leaves the error object as it is
  if (pclErreur == nullptr || stErreur.nNiveau == ERR_NIVEAU_AUCUNE) return;
  // Emptied first, so no earlier message mixes with the layer's.
  pclErreur->Reinitialise();
  const uint32_t n = nNiveau != 0 ? nNiveau : stErreur.nNiveau;
  pclErreur->AjouteMessage(stErreur.pszMessage != nullptr ? stErreur.pszMessage : u"");
  pclErreur->SetNiveau(n);
  pclErreur->AjouteInfoDebug(u"database layer code %u", stErreur.nCode);
}

void RQ_ErreurAvecRaison(CXError* pclErreur, uint32_t nId, const WCHAR* pszNom) {
  if (pclErreur == nullptr || (pclErreur->nGetNiveau() != ERR_NIVEAU_AUCUNE && pclErreur->nGetIdErreur() != 0)) return;
  const bool bRaison = pclErreur->nGetNiveau() != ERR_NIVEAU_AUCUNE;
  // The reason is copied out before SetErreur writes its own message into the same object.
  const CTString sRaison(bRaison ? pclErreur->pszGetMessage() : nullptr);
  pclErreur->SetErreur(&gstModuleDef, nId, pszNom != nullptr ? pszNom : u"");
  if (bRaison && !sRaison.bEstVide()) pclErreur->AjouteLigneMessage(sRaison.pszGetTexte());
}

void RQ_CopieErreur(IRQContexte* pclContexte, CXError* pclErreur, uint32_t nNiveau) {
  if (pclContexte == nullptr) return;
  const STErreurRQ* pst = pclContexte->pclGetDerniereErreur();
  if (pst != nullptr) RQ_CopieErreur(*pst, pclErreur, nNiveau);
}
