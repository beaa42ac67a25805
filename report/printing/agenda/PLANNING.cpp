/*
 * Passes one date to a function of the host's language and turns the answer into TRUE or FALSE.
 * The date goes in as a text argument and the result comes back through a receiver lent to the VM
 * for that single evaluation. A missing VM, a failed call or an answer that is no integer or
 * boolean reads as not flagged.
 */
#include "report/printing/agenda/PLANNING.h"

#include "foundation/dates/CDateHeure.h"
#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "foundation/values/ValeurCodeHote.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ValeursVM.h"

namespace {

// The language function that flags days, by host kind.
constexpr int MODULE_JOUR = 1, FONCTION_JOUR = 373;
constexpr int MODULE_JOUR_30 = 31, FONCTION_JOUR_30 = 203;
constexpr uint32_t HOTE_30 = 30;

}  // namespace

BOOL PLANNING_bTesteDateHote(IVM* pclVM, const CDateHeure& clDate) {
  if (pclVM == nullptr) return FALSE;
  CDateHeure clJour = clDate;
  const CXYStringW sDate(clJour.pszGetDate());
  pclVM->AjouteArgumentTexte(sDate.pGetBuffer() != nullptr ? sDate.pGetBuffer() : u"", 0);
  STValeurHote st;
  // st is a local, so the receiver is detached right after the call; otherwise the VM would keep a
  // pointer to a dead stack value.
  pclVM->SetRecepteurEvaluation(&st);
  _CXErrorModule9 clErreur;  // the host's error is dropped: the day is simply not flagged
  const bool b30 = g_nTypeHote == HOTE_30;
  const int n = pclVM->nEvalue(b30 ? MODULE_JOUR_30 : MODULE_JOUR, b30 ? FONCTION_JOUR_30 : FONCTION_JOUR, 0, 1, &clErreur);
  pclVM->SetRecepteurEvaluation(nullptr);
  CAny cl;
  if (n == 0 || !VAL_bDepuisHote(st, cl) || VALEUR_bEchec(cl.nConvertit(TYPE_BOOL, 0, 0))) return FALSE;
  const int nType = cl.nGetType();
  if (nType != TYPE_I4 && nType != TYPE_UI4 && nType != TYPE_BOOL) return FALSE;
  int nValeur = 0;
  return VALEUR_bEchec(cl.nGetEntier(&nValeur)) ? FALSE : (nValeur != 0 ? TRUE : FALSE);
}
