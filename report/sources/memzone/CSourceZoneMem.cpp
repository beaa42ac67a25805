/*
 * Fills the inherited table with the record numbers listed in a memory zone, then reads the file
 * through that table. The constructor obtains the zone service, and opening selects the zone,
 * checks the kind of file and loads the elements, passing them through the report's filter when
 * there is one. With sort items the table is built with its entries prepared for sorting and
 * sorted at the end. m_nEntreeCourante is shared: it counts zone elements from 1 during loading
 * and table entries from 0 during reading.
 */
#include "report/sources/memzone/CSourceZoneMem.h"

#include <cstring>

#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "platform/vm/api/IZoneMemoire.h"
#include "report/sources/framework/CParentheseRQ.h"
#include "report/sources/framework/RQ.h"

CSourceZoneMem::CSourceZoneMem(IEtatSource* pclEtat, IRQContexte* pclContexte) : CSourceFichier(pclEtat, pclContexte) {
  _CXErrorModule9 clErreur;
  const uintptr_t nProprietaire = pclEtat->nGetIdentiteProprietaire(&clErreur);
  // Without an owner or a host, m_pclZones stays null; bOuvre then reports the failure and stops
  // the print.
  if (nProprietaire == 0 || g_pclVMPrincipal == nullptr) {
    if (clErreur.nGetNiveau() != ERR_NIVEAU_AUCUNE) pclGetErreur()->Copie(clErreur);
    return;
  }
  m_pclZones = static_cast<IZoneMemoire*>(g_pclVMPrincipal->pclGetObjetNomme(
      nProprietaire, IZoneMemoire::MODULE, IZoneMemoire::GENRE, 1, IZoneMemoire::NOM, &clErreur));
}

CSourceZoneMem::~CSourceZoneMem() {
  if (m_pclZones != nullptr) m_pclZones->vLibere();
}

void CSourceZoneMem::Ferme() {
  if (m_pclZones != nullptr) m_pclZones->vLibere();
  // Cleared so the destructor does not release it again. The service is obtained in the
  // constructor alone, so a closed source cannot be reopened.
  m_pclZones = nullptr;
}

BOOL CSourceZoneMem::bLitPremier() {
  m_nEntreeCourante = 0;
  return bAllerEntreeTriee();
}

BOOL CSourceZoneMem::bLitSuivant(uintptr_t) {
  ++m_nEntreeCourante;
  return bAllerEntreeTriee();
}

BOOL CSourceZoneMem::bLitPrecedent() {
  --m_nEntreeCourante;
  return bAllerEntreeTriee();
}

// Needs a non-null m_pclZones.
bool CSourceZoneMem::__bErreurZone() {
  const STErreurRQ* pst = m_pclZones->pclGetDerniereErreur();
  if (pst == nullptr || pst->nNiveau == ERR_NIVEAU_AUCUNE) return false;
  RQ_CopieErreur(*pst, pclGetErreur());
  m_pclEtat->ArreteImpression();
  return true;
}

bool CSourceZoneMem::__bNumeroElement(int64_t* pnNumero) {
  STValeurRQ st;
  if (!m_pclZones->bGetElement(&st, m_sZone.pszGetTexte(), m_nEntreeCourante) || __bErreurZone()) {
    // When bGetElement fails, the test above stops before looking at the error, so this call
    // copies it.
    __bErreurZone();
    return false;
  }
  CAny clValeur;
  RQ_VersValeur(st, &clValeur);
  // Anything that does not convert to an 8-byte integer is refused, which makes the copy below the
  // right size.
  if (VALEUR_bEchec(clValeur.nConvertit(TYPE_I8, 0, 0)) || clValeur.nGetType() != TYPE_I8) return false;
  int64_t n = 0;
  std::memcpy(&n, clValeur.pGetZone(), sizeof n);
  *pnNumero = n;
  return true;
}

BOOL CSourceZoneMem::bEmpilePosition() {
  int64_t nNumero = 0;
  if (!__bNumeroElement(&nNumero)) return FALSE;
  // Stores the record number without a sort key, so the table keeps the zone's order.
  return m_clTable.bAjoute(nNumero, nullptr, 0);
}

bool CSourceZoneMem::__bChargeElement() {
  int64_t nNumero = 0;
  if (!__bNumeroElement(&nNumero)) return false;
  if (m_pclContexte->bLitNumero(pszGetNom(), nNumero, IRQContexte::OPTION_LECTURE)) return true;
  if (RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) {
    RQ_CopieErreur(m_pclContexte, pclGetErreur());
  } else {
    // an element naming no record of the file is an error of the zone, not an end
    _CXErrorModule9 clErreur(ERR_ZONE_INCONNUE);
    pclGetErreur()->Copie(clErreur);
  }
  return false;
}

BOOL CSourceZoneMem::bOuvre(uintptr_t, uintptr_t) {
  if (m_pclContexte == nullptr) return FALSE;
  // A name given through SetNomZone takes precedence. Otherwise the report's source value must be
  // a text, and a length of 100 or more is refused.
  if (m_sZone.bEstVide()) {
    const CAny* pclSource = m_pclEtat->pclGetValeurSource();
    const int nType = pclSource != nullptr ? pclSource->nGetType() : 0;
    if (nType != TYPE_CARW && nType != TYPE_DSTRW && nType != 20 && nType != TYPE_PSTRW) return FALSE;
    CAny clCopie(*pclSource);
    const WCHAR* psz = nullptr;
    if (clCopie.nGetPtrTexteW(&psz, 0) >= 100) return FALSE;
    m_sZone.Set(psz);
  }
  if (m_pclZones == nullptr) {
    // no zone service (none could be made, or the source was closed): nothing to read the zone from
    _CXErrorModule9 clErreur(ERR_ZONE_INCONNUE);
    pclGetErreur()->Copie(clErreur);
    m_pclEtat->ArreteImpression();
    return FALSE;
  }
  if (!m_pclZones->bSelectionne(m_sZone.pszGetTexte())) {
    _CXErrorModule9 clErreur(ERR_ZONE_INCONNUE);
    pclGetErreur()->Copie(clErreur);
    m_pclEtat->ArreteImpression();
    return FALSE;
  }
  if (__bErreurZone()) return FALSE;
  m_nNbElements = m_pclZones->nGetNbElements(m_sZone.pszGetTexte());
  if (__bErreurZone()) return FALSE;
  // A provisional count; the table's count replaces it once the filter has dropped its elements.
  m_nNbMaxEnregistrements = m_nNbElements;

  {
    CParentheseRQ clParenthese(m_pclContexte, m_pclEtat);
    IRQDescriptionFichier* pclFichier = m_pclContexte->pclGetDescriptionFichier(pszGetNom());
    if (pclFichier == nullptr && RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) {
      RQ_CopieErreur(m_pclContexte, pclGetErreur());
      m_pclEtat->ArreteImpression();
      return FALSE;
    }
    STValeurRQ st;
    const BOOL bGenre = m_pclContexte->bGetInfoFichier(pszGetNom(), 0, IRQContexte::eINFO_GENRE, &st);
    // Released before the result is tested, so none of the returns below keeps the description.
    if (pclFichier != nullptr) pclFichier->Libere();
    if (!bGenre) {
      CopieErreurRQ();
      m_pclEtat->ArreteImpression();
      return FALSE;
    }
    CAny clGenre;
    RQ_VersValeur(st, &clGenre);
    int k = 0;
    const int nType = clGenre.nGetType();
    const bool bEntier = (nType == TYPE_I4 || nType == TYPE_UI4 || nType == TYPE_BOOL) && clGenre.nGetEntier(&k) < 100;
    if (!bEntier || (k != 51 && k != 53 && k != 54 && k != 55 && k != 56 && k != 79)) {
      _CXErrorModule9 clErreur(ERR_GENRE_FICHIER_SOURCE);
      pclGetErreur()->Copie(clErreur);
      return FALSE;
    }
  }
  __LibereTable();
  m_bModeTable = true;
  m_bParNumero = true;  // zone elements are record numbers
  // Sorting needs the linked items resolved and the records loaded, hence a separate loop.
  if (m_pclEtat->nGetNbTris() != 0) {
    ResoutRubriquesLiees();
    return bConstruitTableZone();
  }
  const bool bFiltre = m_pclEtat->bATraitementFiltre();
  m_pclEtat->RazEnregistrementsLus();
  for (m_nEntreeCourante = 1; m_nEntreeCourante <= m_nNbElements; ++m_nEntreeCourante) {
    m_pclEtat->AjouteEnregistrementLu();
    int nFiltre = 1;
    if (bFiltre) {
      // The record is read just for the filter; without one, the element's number is enough.
      if (!__bChargeElement()) return FALSE;
      nFiltre = CSource::nExecuteFiltre(nullptr);
    }
    // 1 keeps the element, 2 ends the loading and other values skip it. Results 1, 0, 1, 2 over
    // five elements leave two entries, and the fifth is not looked at.
    if (nFiltre == 2) break;
    if (nFiltre == 1 && !bEmpilePosition()) return FALSE;
  }
  m_pclEtat->RazEnregistrementsLus();
  m_nNbMaxEnregistrements = m_clTable.nGetNombre();
  return TRUE;
}

BOOL CSourceZoneMem::bConstruitTableZone() {
  if (!bPrepareTri()) return FALSE;
  const bool bFiltre = m_pclEtat->bATraitementFiltre();
  m_pclEtat->RazEnregistrementsLus();
  for (m_nEntreeCourante = 1; m_nEntreeCourante <= m_nNbElements; ++m_nEntreeCourante) {
    m_pclEtat->AjouteEnregistrementLu();
    // Unlike the loop in bOuvre, this loads the record even without a filter, as the sort works on
    // its items.
    if (!__bChargeElement()) return FALSE;
    const int nFiltre = bFiltre ? CSource::nExecuteFiltre(nullptr) : 1;
    if (nFiltre == 2) break;
    if (nFiltre == 1 && !__bAjouteEntreeCourante()) return FALSE;
  }
  m_pclEtat->RazEnregistrementsLus();
  m_nNbMaxEnregistrements = m_clTable.nGetNombre();
  // Sorted once, after the last entry is in; ending early through the filter still gets here.
  Trie();
  return TRUE;
}
