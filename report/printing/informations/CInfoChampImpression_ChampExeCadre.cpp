/*
 * Carries a printed field's type code, key and value through three lives: in a pool slot, as a
 * heap object, and as a compact written form. The type code is read from the field once, at
 * construction, so later answers do not need the field. The pool pointer decides how the object
 * dies, and only the pool constructor sets it. Writing and reading the form must keep the same
 * order of items, and both go by the same test of which values can be kept.
 */
#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"

#include <string>
#include <typeinfo>

#include "print/interface/IFabriqueElementsDebord.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CPrnChampDeriv.h"

CInfoChampImpression_ChampExeCadre::CInfoChampImpression_ChampExeCadre(IPrnElement* pclElement, CChampExe* pclChamp,
                                                                       int nImprimeurs)
    : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs),
      m_nTypeChamp(pclChamp != nullptr ? pclChamp->nGetTypeElementCode() : 0) {}

CInfoChampImpression_ChampExeCadre::CInfoChampImpression_ChampExeCadre(IReserveChampsPrn* pclReserve,
                                                                       IPrnElement* pclElement, CChampExe* pclChamp,
                                                                       int nImprimeurs, CPartieCleChamp* pclPartieCle)
    : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs, pclPartieCle),
      m_nTypeChamp(pclChamp != nullptr ? pclChamp->nGetTypeElementCode() : 0),
      m_pclReserve(pclReserve) {}

// The pool pointer is left null on purpose: a copied one would make Detruit hand heap memory to
// the pool.
CInfoChampImpression_ChampExeCadre::CInfoChampImpression_ChampExeCadre(const CInfoChampImpression_ChampExeCadre& clAutre)
    : CInfoChampImpression_BaseChamp(clAutre), m_nTypeChamp(clAutre.m_nTypeChamp) {}

void CInfoChampImpression_ChampExeCadre::Detruit() {
  // Read before the destructor runs, since the member may not be used afterwards.
  IReserveChampsPrn* pclReserve = m_pclReserve;
  if (pclReserve == nullptr) {
    delete this;
    return;
  }
  // released on the job's worker while the run's thread takes new ones
  pclReserve->Verrouille();
  // The destructor is called by hand because the slot's memory belongs to the pool; it must finish
  // before the slot is given back and can be reused.
  this->~CInfoChampImpression_ChampExeCadre();
  pclReserve->RendMemoire(this);
  pclReserve->Deverrouille();
}

IInfoChampImpression* CInfoChampImpression_ChampExeCadre::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_ChampExeCadre(*this);
  pcl->Lie(pclElement);
  return pcl;
}

// --- the held form ---------------------------------------------------------------------------------

namespace {

// The heap text a value of that type owns (null for none).
const WCHAR* pszTexteTas(const CAny& clValeur) { return *static_cast<const WCHAR* const*>(clValeur.pGetZone()); }

// The values the form keeps: none, or a heap text, with their flags.
bool bValeurGardee(uint16_t wType) {
  // The low byte is the type code; a bit outside that byte and the flag mask makes the value unfit
  // for the form.
  const int nCode = wType & 0xFF;
  return (wType & ~uint16_t(0xFF | TYPEVALEUR_FLAGS)) == 0 && (nCode == TYPE_VIDE || nCode == TYPE_PSTRW);
}

}  // namespace

bool CInfoChampImpression_ChampExeCadre::bAForme() {
  // a kind built on this one holds more than the form keeps
  return typeid(*this) == typeid(CInfoChampImpression_ChampExeCadre) && bSansEtatPropre() &&
         bValeurGardee(m_clValeur.wGetType());
}

// Order: type code, key, value type with its flags, then for a heap text one presence byte and the
// text. The presence byte keeps a null text distinct from an empty one.
void CInfoChampImpression_ChampExeCadre::EcritForme(CFormeEcrite& clForme) {
  clForme.Ecrit(int32_t(m_nTypeChamp));
  clForme.EcritTexte(pszGetCle());
  clForme.Ecrit(m_clValeur.wGetType());
  if (m_clValeur.nGetType() != TYPE_PSTRW) return;
  const WCHAR* psz = pszTexteTas(m_clValeur);
  clForme.Ecrit(uint8_t(psz != nullptr));
  if (psz != nullptr) clForme.EcritTexte(psz);
}

IInfoChampImpression* CInfoChampImpression_ChampExeCadre::pclRelitForme(CFormeLue& clForme) {
  int32_t nType = 0;
  std::u16string sCle;
  uint16_t wType = 0;
  if (!clForme.bLit(nType) || !clForme.bLitTexte(sCle) || !clForme.bLit(wType)) return nullptr;
  // The type comes from the bytes, so it is checked before it decides what is read next.
  if (!bValeurGardee(wType)) return nullptr;
  const int nCode = wType & 0xFF;
  uint8_t bTexte = 0;
  std::u16string sTexte;
  // Everything is read before the object is created, so a short form returns null with nothing to
  // free.
  if (nCode == TYPE_PSTRW && (!clForme.bLit(bTexte) || (bTexte != 0 && !clForme.bLitTexte(sTexte)))) return nullptr;
  auto* pcl = new CInfoChampImpression_ChampExeCadre(nullptr, nullptr, 0);
  pcl->m_nTypeChamp = nType;
  if (!sCle.empty()) pcl->m_sCle.SetExact(sCle.data(), int(sCle.size()));
  pcl->m_clValeur.SetType(nCode);
  if (bTexte != 0) pcl->m_clValeur.pclValeur()->SetValeur(sTexte.c_str());
  // Flags go on last, over the finished type and text.
  pcl->m_clValeur.SetFlags(wType & TYPEVALEUR_FLAGS);
  return pcl;
}
