/*
 * Raises, composes, copies and releases error values. A raise empties the object, finds the id's
 * row in the module record, builds the message, then stores the public code and the level. The
 * virtual text operations take the address of a field, so the same few serve the eight texts
 * listed in s_tabChampsTexte for reset, copy and move. Copy and move both start from an emptied
 * target, because the steps that fill it overwrite pointers and append to arrays. Sub-errors are
 * full error objects held by reference count.
 */
#include "foundation/errors/CXError.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/messages/MSG.h"
#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"
#include "platform/win/WinError.h"
#include "platform/win/WinFormat.h"

namespace {

using Traits = std::char_traits<WCHAR>;

constexpr const WCHAR* pszLigne = u"\r\n";

}  // namespace

// Every text field, for the operations that treat them all alike.
WCHAR* CXError::* const CXError::s_tabChampsTexte[8] = {
    &CXError::m_pszMessage,      &CXError::m_pszDebug,        &CXError::m_pszTexte3,  &CXError::m_pszFichierModule,
    &CXError::m_pszVersionModule, &CXError::m_pszTexteSysteme, &CXError::m_pszTexte14, &CXError::m_pszTexte17};

namespace {

// Counts a null text as length 0, so the code below treats null and empty alike.
size_t nLongueur(const WCHAR* psz) { return psz ? Traits::length(psz) : 0; }

}  // namespace

// --- information items ---------------------------------------------------------------------------

CXError::EGenreInfo CXError::eGenreInfo(uint32_t nId) {
  // The kind chosen here says which member of the item's union is in use. Storing, releasing and
  // copying all rely on it, so an id moved to another kind changes all three at once.
  switch (nId) {
    case 12: case 36: return eINFO_MOTS;
    // what these hold is the host's: the error keeps a counted reference, so that neither it
    // nor a copy of it outlives the object
    case 15: case 16: case 17: case 21: case 29: case 30: case 37: case 41: case 42: case 44: return eINFO_ZVUNKNOWN;
    case 38: case 43: return eINFO_OBJET;
    case 34: case 35: return eINFO_IGNOREE;
    // Ids without a case of their own are texts inside 1 to 44: 13 is a text, while 0 and 45 are
    // ignored.
    default: return nId >= 1 && nId <= 44 ? eINFO_TEXTE : eINFO_IGNOREE;
  }
}

void CXError::__LibereInfo(_stERRORINFO& st) {
  switch (eGenreInfo(st.nId)) {
    case eINFO_TEXTE: free(st.pszTexte); break;
    case eINFO_ZVUNKNOWN: if (st.pclObjet) st.pclObjet->Release(); break;
    case eINFO_OBJET: if (st.pclObjetInfo) st.pclObjetInfo->Release(); break;
    default: break;
  }
  // With the pointer cleared, a second release of the same item does nothing.
  st.pPointeur = nullptr;
}

void CXError::__LibereInfos() {
  // The item structure has no destructor, so each text or reference must be given up before the
  // array is emptied.
  for (int i = 0; i < m_tabInfos.nGetNombre(); ++i) __LibereInfo(m_tabInfos[i]);
  m_tabInfos.Libere();
}

// Builds the new item completely before touching the stored one of the same id, so an id occurs at
// most once and a text that cannot be duplicated leaves the old value in place.
void CXError::SetInfo(uint32_t nId, const void* pValeur) {
  EGenreInfo eGenre = eGenreInfo(nId);
  if (eGenre == eINFO_IGNOREE || pValeur == nullptr) return;
  _stERRORINFO* pst = nullptr;
  for (int i = 0; i < m_tabInfos.nGetNombre(); ++i) {
    if (m_tabInfos[i].nId == nId) pst = &m_tabInfos[i];
  }
  // an object item is replaced only by another object
  if (pst != nullptr && eGenre == eINFO_ZVUNKNOWN && pst->pclObjet == pValeur) return;
  _stERRORINFO stNouveau{};
  stNouveau.nId = nId;
  switch (eGenre) {
    case eINFO_TEXTE:
      // The copy is made before the old item is freed, so the value may even be the text this item
      // already holds.
      stNouveau.pszTexte = TXT_pDupliqueW(static_cast<const WCHAR*>(pValeur));
      if (stNouveau.pszTexte == nullptr) return;
      break;
    case eINFO_MOTS: memcpy(stNouveau.tabMots, pValeur, sizeof stNouveau.tabMots); break;
    case eINFO_ZVUNKNOWN:
      stNouveau.pclObjet = static_cast<CZVUnknown*>(const_cast<void*>(pValeur));
      stNouveau.pclObjet->AddRef();
      break;
    case eINFO_OBJET:
      stNouveau.pclObjetInfo = static_cast<IObjetInfoErreur*>(const_cast<void*>(pValeur));
      // The new reference is taken before the old one is released; setting the same object again
      // therefore never drops this error's hold on it in between.
      stNouveau.pclObjetInfo->AddRef();
      break;
    case eINFO_IGNOREE: return;
  }
  if (pst != nullptr) {
    __LibereInfo(*pst);
    *pst = stNouveau;
    return;
  }
  // The count before and after the addition tells whether the item was stored. If it was not, its
  // text or reference has no owner and must be given up here.
  int nAvant = m_tabInfos.nGetNombre();
  m_tabInfos.Ajoute(stNouveau);
  if (m_tabInfos.nGetNombre() == nAvant) __LibereInfo(stNouveau);  // the array could not grow
}

const CXError::_stERRORINFO* CXError::pGetInfo(uint32_t nId) const {
  for (int i = 0; i < m_tabInfos.nGetNombre(); ++i) {
    if (m_tabInfos[i].nId == nId) return &m_tabInfos[i];
  }
  return nullptr;
}

// The text still belongs to the item: the pointer is no longer valid once that id is given a new
// value or the error is reset.
const WCHAR* CXError::pszGetInfo(uint32_t nId) const {
  const _stERRORINFO* pst = pGetInfo(nId);
  return pst != nullptr && eGenreInfo(nId) == eINFO_TEXTE ? pst->pszTexte : nullptr;
}

// --- construction ------------------------------------------------------------------------------

CXError::CXError(const STModuleDef* pModule) : m_nModule(pModule ? pModule->nModule : 0) {}

CXError::CXError(const STModuleDef* pModule, const CXError& clAutre) : CXError(pModule) { Copie(clAutre); }

// The module number must be in place before the contents arrive, because the copy and the move
// compare it with the other error's number to decide whether item 21 comes along.
CXError::CXError(uint32_t nModule, CXError& clAutre, BOOL bDeplace) : m_nModule(nModule) {
  if (bDeplace) Transfere(clAutre);
  else Copie(clAutre);
}

CXError::~CXError() {
  // Virtual calls made during destruction reach CXError's own versions, not those of a derived
  // class.
  Reinitialise();
  m_nModule = 0;
  m_tabIdMessages.Libere();
  m_tabInfos.Libere();
}

// --- texts ---------------------------------------------------------------------------------------

const WCHAR* CXError::pszLit(const WCHAR* psz) { return psz ? psz : TXT_pszTexteVide; }

// Overwrites the field without freeing what it held. The field must be null, or its old text kept
// elsewhere as AffecteTexte does.
void CXError::DupliqueTexte(WCHAR** ppszChamp, const WCHAR* pszTexte) {
  *ppszChamp = pszTexte ? TXT_pDupliqueW(pszTexte) : nullptr;
}

// Makes room for n characters and the NUL, so n = 5 asks for 12 bytes. A smaller n cuts the text.
// The buffer may move, which invalidates pointers into the old one.
BOOL CXError::ReserveTexte(WCHAR** ppszChamp, int n) {
  if (n < 0) return FALSE;
  bool bNeuf = *ppszChamp == nullptr;
  void* p = realloc(*ppszChamp, (size_t(n) + 1) * sizeof(WCHAR));
  if (p == nullptr) return FALSE;  // the text stays as it was
  *ppszChamp = static_cast<WCHAR*>(p);
  // A new buffer has undefined contents; this makes it read as an empty text.
  if (bNeuf) (*ppszChamp)[0] = 0;
  (*ppszChamp)[n] = 0;
  return TRUE;
}

void CXError::AffecteTexte(WCHAR** ppszChamp, const WCHAR* pszTexte) {
  if (*ppszChamp == pszTexte) return;
  // The old text is freed only after the duplication, so pszTexte may point into it.
  WCHAR* pszAncien = *ppszChamp;
  DupliqueTexte(ppszChamp, pszTexte);
  free(pszAncien);
}

// pszTexte must not lie in the field's own buffer, which the reservation may move. When the
// reservation fails the field is unchanged and the caller is not told.
void CXError::AjouteTexte(WCHAR** ppszChamp, const WCHAR* pszTexte) {
  size_t nAjout = nLongueur(pszTexte);
  if (nAjout == 0) return;
  size_t nAvant = nLongueur(*ppszChamp);
  if (!ReserveTexte(ppszChamp, int(nAvant + nAjout))) return;
  Traits::copy(*ppszChamp + nAvant, pszTexte, nAjout);
  (*ppszChamp)[nAvant + nAjout] = 0;
}

void CXError::LibereTexte(WCHAR** ppszChamp) {
  free(*ppszChamp);
  *ppszChamp = nullptr;
}

// Puts the line break only between two non-empty texts: "a" then "b" gives "a\r\nb", and an empty
// text adds nothing, not even a break.
void CXError::__AjouteLigne(WCHAR** ppszChamp, const WCHAR* pszTexte) {
  if (nLongueur(pszTexte) == 0) return;
  if (nLongueur(*ppszChamp) != 0) AjouteTexte(ppszChamp, pszLigne);
  AjouteTexte(ppszChamp, pszTexte);
}

void CXError::AjouteMessage(const WCHAR* pszTexte) {
  if (nLongueur(m_pszMessage) == 0) {
    AffecteTexte(&m_pszMessage, pszTexte);
    return;
  }
  // The new message is assembled in a buffer of its own and replaces the old one only when
  // complete.
  WCHAR* pszNouveau = nullptr;
  DupliqueTexte(&pszNouveau, pszTexte);
  if (pszNouveau == nullptr) return;
  // AjouteTexte does not report failure, so the final length is the only evidence. "AB" put before
  // "CDE" must give 2 + 2 + 3 = 7 characters.
  size_t nAttendu = nLongueur(pszTexte) + 2 + nLongueur(m_pszMessage);
  AjouteTexte(&pszNouveau, pszLigne);
  AjouteTexte(&pszNouveau, m_pszMessage);
  if (nLongueur(pszNouveau) != nAttendu) {  // the heap refused: the message stays as it was
    free(pszNouveau);
    return;
  }
  free(m_pszMessage);
  m_pszMessage = pszNouveau;
}

void CXError::AjouteLigneMessage(const WCHAR* pszTexte) { __AjouteLigne(&m_pszMessage, pszTexte); }

void CXError::AjouteInfoDebugV(const WCHAR* pszFormat, va_list args) {
  CTString cl;
  cl.FormatV(pszFormat, args);
  __AjouteLigne(&m_pszDebug, cl.pszGetTexte());
}

void CXError::AjouteInfoDebug(const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AjouteInfoDebugV(pszFormat, args);
  va_end(args);
}

// Text and id are recorded together or not at all. A resource that cannot be loaded, is empty or
// cannot be formatted leaves the message and the id list alone and adds only a trace line.
void CXError::__AjouteMessageRessource(const STModuleDef* pModule, uint32_t nIdMessage,
                                       const CListeArgumentsMessage& args, bool bDevant) {
  CTString clModele;
  if (!MSG_bChargeTexteBrut(pModule, nIdMessage, clModele)) {
    AjouteInfoDebug(u"##(CXError)-Ressource <%u> non chargée##", nIdMessage);
    return;
  }
  CTString clTexte;
  if (clModele.bEstVide() || !MSG_bFormateTexteV(clModele.pszGetTexte(), clTexte, args)) {
    AjouteInfoDebug(u"##(CXError)-Ressource <%u> vide. LastError = <%u>##", nIdMessage, unsigned(GetLastError()));
    return;
  }
  if (bDevant) {
    AjouteMessage(clTexte.pszGetTexte());
    // The id goes to the same end as its text: raising 5 and then putting 7 in front gives the
    // list 7, 5.
    m_tabIdMessages.InsereA(nIdMessage, 0);
  } else {
    AjouteLigneMessage(clTexte.pszGetTexte());
    m_tabIdMessages.Ajoute(nIdMessage);
  }
}

// --- raising -------------------------------------------------------------------------------------

void CXError::Reinitialise() {
  for (WCHAR* CXError::*pm : s_tabChampsTexte) LibereTexte(&(this->*pm));
  m_tabIdMessages.Libere();
  __LibereInfos();
  LibereSousErreurs();
  m_nNiveau = ERR_NIVEAU_AUCUNE;
  m_nIdErreur = 0;
  m_nCodePublic = 0;
  m_nErreurSysteme = 0;
  m_bFlag = 0;
  m_tabMots15[0] = m_tabMots15[1] = 0;
  m_nMot19 = 0;
}

CXError& CXError::SetNiveau(uint32_t nNiveau) {
  // The current level returns at once, so asking for ERR_NIVEAU_AUCUNE on an object already at
  // that level does not reset it, and a message added meanwhile stays. From any other level the
  // same request empties the object.
  if (nNiveau == m_nNiveau) return *this;
  if (nNiveau == ERR_NIVEAU_AUCUNE) Reinitialise();
  else m_nNiveau = nNiveau;
  return *this;
}

void CXError::SetModule(const STModuleDef* pModule, BOOL bForce) {
  // Without bForce, the first module recorded is kept; an empty file text counts as not recorded.
  if (pModule == nullptr || (!bForce && nLongueur(m_pszFichierModule) != 0)) return;
  AffecteTexte(&m_pszFichierModule, pModule->pszFichier);
  AffecteTexte(&m_pszVersionModule, pModule->pszVersion);
}

const STErreurDef* CXError::__pDebutErreur(const STModuleDef* pModule, uint32_t nIdErreur) {
  Reinitialise();
  SetModule(pModule, TRUE);
  // A null module skips the search and ends in the same "not found" state as an unknown id.
  for (uint32_t i = 0; pModule != nullptr && i < pModule->nNombreErreurs; ++i) {
    if (pModule->pErreurs[i].nIdErreur == nIdErreur) {
      m_nIdErreur = nIdErreur;
      return &pModule->pErreurs[i];
    }
  }
  // On this path m_nIdErreur and the public code stay 0; the unknown id appears only in the trace
  // line.
  m_nNiveau = ERR_NIVEAU_ERREUR;
  AjouteInfoDebug(u"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <%u>##", nIdErreur);
  return nullptr;
}

void CXError::SetErreurV(const STModuleDef* pModule, uint32_t nIdErreur, const CListeArgumentsMessage& args) {
  const STErreurDef* pstDef = __pDebutErreur(pModule, nIdErreur);
  if (pstDef == nullptr) return;
  __AjouteMessageRessource(pModule, pstDef->nIdMessage, args, true);
  m_nCodePublic = pstDef->nCodePublic;
  SetNiveau(pstDef->nNiveau);
}

// pszTexte must not be one of this error's own texts, since the reset frees them before the
// message is added.
void CXError::SetErreurTexte(const STModuleDef* pModule, uint32_t nIdErreur, const WCHAR* pszTexte) {
  const STErreurDef* pstDef = __pDebutErreur(pModule, nIdErreur);
  if (pstDef == nullptr) return;
  AjouteMessage(pszTexte);
  m_nCodePublic = pstDef->nCodePublic;
  SetNiveau(pstDef->nNiveau);
}

void CXError::SetErreurHote(uint32_t nIdErreur, const WCHAR* pszMessage) {
  Reinitialise();
  m_nIdErreur = nIdErreur;
  m_nCodePublic = nIdErreur;
  if (pszMessage != nullptr && pszMessage[0] != 0) AjouteMessage(pszMessage);
  SetNiveau(ERR_NIVEAU_ERREUR);
}

void CXError::SetErreurSysteme(uint32_t nCode, const CListeArgumentsMessage* /*pArguments*/) {
  // the system's texts have no inserts here, so the arguments are never needed
  m_nErreurSysteme = nCode;
  LibereTexte(&m_pszTexteSysteme);
  if (nCode == 0) return;
  WCHAR szTexte[1024];
  // A code without a system text, or a text too long for the buffer, gives 0: the code is then
  // kept and the text stays null.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, nCode, 0, szTexte,
                           sizeof szTexte / sizeof szTexte[0], nullptr);
  if (n != 0) DupliqueTexte(&m_pszTexteSysteme, szTexte);
}

// --- copies and sub-errors ---------------------------------------------------------------------------

void CXError::__CopieChamps(const CXError& clAutre) {
  m_nNiveau = clAutre.m_nNiveau;
  m_nIdErreur = clAutre.m_nIdErreur;
  for (WCHAR* CXError::*pm : s_tabChampsTexte) DupliqueTexte(&(this->*pm), clAutre.*pm);
  m_bFlag = clAutre.m_bFlag;
  m_nCodePublic = clAutre.m_nCodePublic;
  for (int i = 0; i < clAutre.m_tabIdMessages.nGetNombre(); ++i) m_tabIdMessages.Ajoute(clAutre.m_tabIdMessages[i]);
  m_nErreurSysteme = clAutre.m_nErreurSysteme;
  m_tabMots15[0] = clAutre.m_tabMots15[0];
  m_tabMots15[1] = clAutre.m_tabMots15[1];
  m_nMot19 = clAutre.m_nMot19;
  for (int i = 0; i < clAutre.m_tabInfos.nGetNombre(); ++i) {
    const _stERRORINFO& st = clAutre.m_tabInfos[i];
    // Item 21 stays behind when the two errors belong to different modules.
    if (st.nId == 21 && clAutre.m_nModule != m_nModule) continue;
    // SetInfo wants the address of the two words, but the pointer itself for the other kinds.
    const void* pValeur = eGenreInfo(st.nId) == eINFO_MOTS ? static_cast<const void*>(st.tabMots) : st.pPointeur;
    SetInfo(st.nId, pValeur);
  }
  for (int i = 0; i < clAutre.nGetNbSousErreurs(); ++i) {
    // The copied message already contains what the first sub-error contributed, so it is not added
    // again. Each sub-error copies its own sub-errors in the same way.
    AjouteSousErreur(*(*clAutre.m_ptabSousErreurs)[i], FALSE, TRUE);
  }
}

void CXError::Copie(const CXError& clAutre) {
  // Without this test, the reset would erase the source.
  if (&clAutre == this) return;
  Reinitialise();
  __CopieChamps(clAutre);
}

CXError& CXError::operator=(const CXError& clAutre) {
  Copie(clAutre);
  return *this;
}

void CXError::__DeplaceChamps(CXError& clAutre) {
  m_nNiveau = clAutre.m_nNiveau;
  m_nIdErreur = clAutre.m_nIdErreur;
  for (WCHAR* CXError::*pm : s_tabChampsTexte) {
    this->*pm = clAutre.*pm;
    // The text now has a new owner; leaving the pointer would make the final reset of clAutre free
    // it.
    clAutre.*pm = nullptr;
  }
  m_bFlag = clAutre.m_bFlag;
  m_nCodePublic = clAutre.m_nCodePublic;
  m_tabIdMessages.Transfere(clAutre.m_tabIdMessages);
  m_nErreurSysteme = clAutre.m_nErreurSysteme;
  m_tabMots15[0] = clAutre.m_tabMots15[0];
  m_tabMots15[1] = clAutre.m_tabMots15[1];
  m_nMot19 = clAutre.m_nMot19;
  if (clAutre.m_nModule == m_nModule) {
    m_tabInfos.Transfere(clAutre.m_tabInfos);
  } else {
    // an object item does not travel to another module's error
    for (int i = 0; i < clAutre.m_tabInfos.nGetNombre(); ++i) {
      _stERRORINFO& st = clAutre.m_tabInfos[i];
      if (st.nId == 21) continue;
      const void* pValeur = eGenreInfo(st.nId) == eINFO_MOTS ? static_cast<const void*>(st.tabMots) : st.pPointeur;
      // SetInfo takes its own copy or reference here, and the final reset of clAutre gives up the
      // originals.
      SetInfo(st.nId, pValeur);
    }
  }
  m_ptabSousErreurs = clAutre.m_ptabSousErreurs;
  clAutre.m_ptabSousErreurs = nullptr;
  clAutre.Reinitialise();
}

void CXError::Transfere(CXError& clAutre) {
  if (&clAutre == this) return;
  Reinitialise();
  __DeplaceChamps(clAutre);
}

void CXError::AjouteSousErreur(CXError& clAutre, BOOL bDeplace, BOOL bSansMessage) {
  if (&clAutre == this) return;
  if (m_ptabSousErreurs == nullptr) {
    m_ptabSousErreurs = new (std::nothrow) CTTableau<CXError*>(10);
    if (m_ptabSousErreurs == nullptr) return;
  }
  bool bPremiere = m_ptabSousErreurs->nGetNombre() == 0;
  // Only the first sub-error's message joins the parent's. This must come before the construction
  // below, because a move empties clAutre's message.
  if (bPremiere && !bSansMessage) AjouteLigneMessage(clAutre.m_pszMessage);
  auto* pclSous = new (std::nothrow) CXError(m_nModule, clAutre, bDeplace);
  if (pclSous == nullptr) return;
  // This is the table's reference, given back by LibereSousErreurs, or just below when the table
  // did not take the entry.
  pclSous->AddRef();
  int nAvant = m_ptabSousErreurs->nGetNombre();
  m_ptabSousErreurs->Ajoute(pclSous);
  if (m_ptabSousErreurs->nGetNombre() == nAvant) pclSous->Release();
}

void CXError::LibereSousErreurs() {
  if (m_ptabSousErreurs == nullptr) return;
  for (int i = 0; i < m_ptabSousErreurs->nGetNombre(); ++i) (*m_ptabSousErreurs)[i]->Release();
  delete m_ptabSousErreurs;
  m_ptabSousErreurs = nullptr;
}

int CXError::nGetNbSousErreurs() const { return m_ptabSousErreurs ? m_ptabSousErreurs->nGetNombre() : 0; }

// The pointer is borrowed: it lasts only as long as this error keeps its sub-errors, unless the
// caller takes a reference.
const CXError* CXError::pclGetSousErreur(int i) const {
  return i >= 0 && i < nGetNbSousErreurs() ? (*m_ptabSousErreurs)[i] : nullptr;
}
