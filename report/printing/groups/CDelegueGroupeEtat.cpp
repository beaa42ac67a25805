/*
 * Keeps the list of reports grouped in one print run, each entry holding a snapshot of its
 * report's name, paper and size taken when the printer is added. Later changes to the report do
 * not reach the entry. Entries are told apart by address, and the current mark and the pending
 * choice both refer to entries of this list, so they mean nothing once it is emptied.
 */
#include "report/printing/groups/CDelegueGroupeEtat.h"

#include "foundation/images/CKLMemoImage.h"
#include "foundation/text/TXT.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/CImprimeEtat.h"

void STInfoEtatGroupe::SetInterface(CKLMemoImage* pclObjet) {
  // The new reference is taken before the old one is given back, so setting the object already
  // held cannot destroy it in between.
  if (pclObjet != nullptr) pclObjet->AddRef();
  if (pclInterface != nullptr) pclInterface->Release();
  pclInterface = pclObjet;
}

void STInfoEtatGroupe::Libere() {
  // Leaves the pointer null, so the destructor can run this again after an explicit call without a
  // second release.
  SetInterface(nullptr);
  sTexte2 = CXYString<WCHAR>();
  sNom = CXYString<WCHAR>();
}

int CDelegueGroupeEtat::nAjoute(CImprimeEtat* pclImprimeur) {
  auto* pclInfo = new STInfoEtatGroupe;
  pclInfo->pclImprimeur = pclImprimeur;
  // A null printer, or one without a report, still gets an entry, with no name and zero sizes, so
  // the index returned is valid in either case.
  if (const CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr) {
    const CTString& sNom = pclEtat->sGetNom();
    pclInfo->sNom.nSet(sNom.pszGetTexte(), static_cast<uint32_t>(sNom.nLongueur()));
    pclInfo->nFormat = static_cast<int32_t>(pclEtat->nFormatPapier);
    pclInfo->nOrientation = pclEtat->bPortrait ? 1 : 2;
    // The cast drops what is left below a tenth: a width of 215.97 is kept as 2159. The exact
    // value stays in dLargeur.
    pclInfo->nLargeurDixiemes = static_cast<int32_t>(pclEtat->dLargeurPage * 10.0);
    pclInfo->nHauteurDixiemes = static_cast<int32_t>(pclEtat->dHauteurPage * 10.0);
    // the definition's word that the print interface is given when the report's print starts
    pclInfo->nOption = static_cast<int32_t>(pclEtat->nMotEtat12);
    pclInfo->dLargeur = pclEtat->dLargeurPage;
    pclInfo->dHauteur = pclEtat->dHauteurPage;
  }
  m_tabEtats.Ajoute(pclInfo);
  return m_tabEtats.nGetNombre() - 1;
}

void CDelegueGroupeEtat::SetCourant(const STInfoEtatGroupe* pclInfo) {
  // Every entry is rewritten, so at most one is current; null or an entry of another list leaves
  // none current.
  for (int i = 0; i < m_tabEtats.nGetNombre(); ++i) m_tabEtats[i]->bCourant = m_tabEtats[i] == pclInfo ? 1 : 0;
}

BOOL CDelegueGroupeEtat::bContientImprimeur(const CImprimeEtat* pclImprimeur) const {
  for (int i = 0; i < m_tabEtats.nGetNombre(); ++i)
    if (m_tabEtats[i]->pclImprimeur == pclImprimeur) return TRUE;
  return FALSE;
}

int CDelegueGroupeEtat::nChercheIndice(const STInfoEtatGroupe* pclInfo) const {
  for (int i = 0; i < m_tabEtats.nGetNombre(); ++i)
    if (m_tabEtats[i] == pclInfo) return i;
  return -1;
}

STInfoEtatGroupe* CDelegueGroupeEtat::pclChercheParNom(const WCHAR* pszNom) const {
  // Walks from the end so that the latest entry wins among equal names: with three entries the
  // indexes are 2, 1, 0. A null name is compared as an empty one and can find an entry without a
  // name.
  for (int i = m_tabEtats.nGetNombre(); i-- > 0;) {
    const WCHAR* psz = m_tabEtats[i]->sNom.bEstVide() ? u"" : m_tabEtats[i]->sNom.pGetBuffer();
    if (TXT_nCompareLangue(psz, pszNom != nullptr ? pszNom : u"", 3) == 0) return m_tabEtats[i];
  }
  return nullptr;
}

void CDelegueGroupeEtat::GetNomsJoints(CXYString<WCHAR>& sSortie) const {
  sSortie = CXYString<WCHAR>();
  // The text follows the order in which the reports were added, and entries without a name leave
  // no trace: "A", an empty name and "B" give "AB".
  for (int i = 0; i < m_tabEtats.nGetNombre(); ++i)
    if (!m_tabEtats[i]->sNom.bEstVide()) sSortie.nAjouteSz(m_tabEtats[i]->sNom.pGetBuffer());
}

void CDelegueGroupeEtat::Vide() {
  // Deleting an entry gives back its interface object but leaves its printer alone. The pending
  // choice is cleared too, as it may point to an entry just deleted.
  for (int i = 0; i < m_tabEtats.nGetNombre(); ++i) delete m_tabEtats[i];
  m_tabEtats.Libere();
  m_pclEnAttente = nullptr;
}
