#include "report/sources/table/CSourceTable.h"

#include <algorithm>
#include <new>

#include "foundation/errors/CXError.h"
#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "report/model/fields/CChampExe.h"
#include "report/sources/framework/CSourcePosition.h"

CSourceTable::CSourceTable(IEtatSource* pclEtat, IRQContexte* pclContexte, bool bHierarchique)
    : CSource(pclEtat, pclContexte), m_bHierarchique(bHierarchique) {
  const WCHAR* psz = pclEtat->pszGetFichier();
  m_sNom = psz != nullptr ? psz : u"";
}

CSourceTable::~CSourceTable() {
  if (m_pclLecteur != nullptr) m_pclLecteur->DeselectionneLigne();
  m_pclLecteur.reset();
  if (m_pclControle != nullptr) m_pclControle->Release();
}

bool CSourceTable::__bTrouveControle() {
  m_pclLecteur.reset();
  if (m_pclControle != nullptr) m_pclControle->Release();
  m_pclControle = m_pclEtat->pclGetTable(pszGetNom());
  if (m_pclControle == nullptr) {
    // "window.control": the control of the calling window
    const CTString sNom(pszGetNom());
    const int n = sNom.nChercheCaractere(u'.', 0);
    if (n >= 0) {
      CTString sControle;
      sNom.Milieu(sControle, n + 1);
      m_pclControle = m_pclEtat->pclGetTable(sControle.pszGetTexte());
    }
  }
  if (m_pclControle == nullptr) return false;
  m_pclLecteur = std::make_unique<CTableZarvon>(m_pclControle);
  m_pclLecteur->SetSelectionSeule(bSelectionSeule());
  return true;
}

void CSourceTable::SetNomSource(const WCHAR* pszNom) {
  m_sNom = pszNom != nullptr ? pszNom : u"";
  if (!__bTrouveControle()) pclGetErreur()->SetErreur(&gstModuleDef, ERR_TABLE_INTROUVABLE, pszGetNom());
}

BOOL CSourceTable::bOuvre(uintptr_t, uintptr_t) {
  if (!__bTrouveControle()) {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_TABLE_INTROUVABLE, pszGetNom());
    m_pclEtat->ArreteImpression();
    return FALSE;
  }
  // a control that asks for it turns the project's mirrored layout on for the report
  CAny clEtat;
  int nEtat = 0;
  if (m_pclLecteur->bLitPropriete(PROPRIETE_ETAT_TABLE, &clEtat) && clEtat.nGetEntier(&nEtat) < 100 && nEtat != 0)
    m_pclEtat->ActiveOptionProjet();
  if (!m_pclLecteur->bInitialise()) return FALSE;
  m_nAtteintes = m_nNbMaxEnregistrements = m_pclLecteur->nGetNbLignes();
  CTString sDonnees;
  if (m_pclLecteur->bGetSourceControle(sDonnees)) m_pclEtat->SetNomSourceEtat(sDonnees.pszGetTexte());
  return TRUE;
}

void CSourceTable::Ferme() {
  if (m_pclLecteur == nullptr) return;
  if (m_pclLecteur->bParcours()) m_pclLecteur->FinParcours();
  m_pclLecteur->DeselectionneLigne();
}

bool CSourceTable::__bSauteInvisibles() const { return m_pclControle->bSauteLignesInvisibles() != FALSE; }

bool CSourceTable::__bSousLignesMasquees() const {
  return m_bHierarchique && m_pclControle->bSousLignesMasquees(m_pclLecteur->nGetLigne()) != FALSE;
}

bool CSourceTable::__bAvance() {
  m_nAtteintes = std::max(m_nAtteintes, m_nNumero);
  if (m_bHierarchique) {
    m_tabPile.push_back(m_nNumero);
    // the rows under a folded row are not printed
    if (__bSousLignesMasquees()) {
      const int n = m_pclControle->nGetNbSousLignes(m_pclLecteur->nGetLigne());
      for (int i = 0; i < n; ++i) {
        if (!m_pclLecteur->bLigneSuivante()) return false;
        ++m_nNumero;
      }
    }
  }
  ++m_nNumero;
  if (!m_pclLecteur->bLigneSuivante()) return false;
  SuitLecteur();
  m_pclLecteur->SelectionneLigneCourante();
  return true;
}

BOOL CSourceTable::bLitPremier() {
  if (m_pclLecteur == nullptr || m_nAtteintes <= 0) return FALSE;
  m_nNumero = 1;
  m_tabPile.clear();
  m_pclLecteur->FinParcours();
  if (!m_pclLecteur->bPremiereLigne(false)) return FALSE;
  SuitLecteur();
  m_pclLecteur->SelectionneLigneCourante();
  while (__bSauteInvisibles() && !m_pclLecteur->bLigneVisible())
    if (!__bAvance()) return FALSE;
  return TRUE;
}

BOOL CSourceTable::bLitSuivant(uintptr_t) {
  if (m_pclLecteur == nullptr || !__bAvance()) return FALSE;
  while (__bSauteInvisibles() && !m_pclLecteur->bLigneVisible())
    if (!__bAvance()) return FALSE;
  return TRUE;
}

BOOL CSourceTable::bLitPrecedent() {
  if (m_pclLecteur == nullptr) return FALSE;
  for (;;) {
    if (m_bHierarchique) {
      int nRetour = m_nNumero - 1;
      if (!m_tabPile.empty()) {
        nRetour = m_tabPile.back();
        m_tabPile.pop_back();
      }
      for (int i = 0; i < m_nNumero - nRetour - 1; ++i)
        if (!m_pclLecteur->bLignePrecedente()) return FALSE;
      m_nNumero = nRetour + 1;
    }
    --m_nNumero;
    if (!m_pclLecteur->bLignePrecedente()) return FALSE;
    SuitLecteur();
    m_pclLecteur->SelectionneLigneCourante();
    if (!__bSauteInvisibles() || m_pclLecteur->bLigneVisible()) return TRUE;
  }
}

BOOL CSourceTable::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) {
  if (m_pclLecteur == nullptr || pszNom == nullptr) return FALSE;
  const int nColonne = __nColonne(pszNom);
  const auto Echec = [&]() {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_COLONNE_ILLISIBLE, pszNom);
    return FALSE;
  };
  const uint32_t nOptions = pstOptions != nullptr ? pstOptions->nOptions : 0;
  if (nColonne < 0) return m_pclLecteur->bTypeControleAccepte() && __bLitSousObjet(pszNom, pclValeur, nOptions) ? TRUE : Echec();
  if (m_pclLecteur->nGetGenre() == ITableHote::eGENRE_ARBRE && (nOptions & LECTURE_IMAGE) == 0) {
    // a tree's row shows nothing in the columns that are not its own
    CAny clTexte;
    if (!m_pclLecteur->bLitValeurColonne(nColonne, &clTexte, CTableZarvon::OPTION_TEXTE_AFFICHE)) return Echec();
    CXYStringW sTexte;
    if (clTexte.nGetTexteW(&sTexte, 0) >= 100 || sTexte.bEstVide()) return FALSE;
  }
  const int nLecteur = (nOptions & LECTURE_VALEUR_BRUTE) != 0 ? CTableZarvon::OPTION_TEXTE_AFFICHE : 0;
  return m_pclLecteur->bLitValeurColonne(nColonne, pclValeur, nLecteur) ? TRUE : Echec();
}

BOOL CSourceTable::__bLitSousObjet(const WCHAR* pszNom, CAny* pclValeur, uint32_t nOptions) {
  const int nLecteur = (nOptions & LECTURE_VALEUR_BRUTE) != 0 ? CTableZarvon::OPTION_TEXTE_AFFICHE : 0;
  for (int i = 0; i < m_pclLecteur->nGetNbColonnes(); ++i) {
    const WCHAR* psz = m_pclLecteur->pszGetNomSousObjet(i);
    if (*psz != 0 && TXT_nCompareLangue(psz, pszNom, 3) == 0) return m_pclLecteur->bLitValeurColonne(i, pclValeur, nLecteur);
  }
  return FALSE;
}

int CSourceTable::__nColonne(const WCHAR* pszNom) const {
  // "control.column" names a column of the source's own control
  const CTString sNom(pszNom);
  CTString sColonne(pszNom);
  const int nPoint = sNom.nChercheCaractere(u'.', 0);
  if (nPoint >= 0) sNom.Milieu(sColonne, nPoint + 1);
  return m_pclLecteur->nGetIndiceColonne(sColonne.pszGetTexte());
}

int CSourceTable::nGetEtatColonne(const WCHAR* pszColonne) {
  if (m_pclLecteur == nullptr || pszColonne == nullptr || *pszColonne == 0) return 0;
  const int nColonne = __nColonne(pszColonne);
  return nColonne >= 0 && m_pclLecteur->nGetProprieteColonne(nColonne, PROPRIETE_ETAT_TABLE, 0) != 0 ? 2 : 0;
}

BOOL CSourceTable::bRemplitChamp(CChampExe* pclChamp) {
  if (m_pclEtat->pszGetRubriqueChamp(pclChamp) == nullptr) return FALSE;
  if (m_pclLecteur == nullptr || !m_pclEtat->bChampHierarchique(pclChamp) ||
      m_pclLecteur->nGetGenre() != ITableHote::eGENRE_ARBRE)
    return CSource::bRemplitChamp(pclChamp);
  // the tree column's field
  const int nColonne = m_pclLecteur->nGetColonneArbre();
  if (nColonne < 0) return FALSE;
  CAny clValeur;
  if (!m_pclLecteur->bLitValeurColonne(nColonne, &clValeur, 0)) {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_COLONNE_ILLISIBLE, m_pclEtat->pszGetRubriqueChamp(pclChamp));
    return FALSE;
  }
  m_pclEtat->SetValeurChamp(pclChamp, clValeur);
  return clValeur.nGetType() != TYPE_VIDE;
}

void CSourceTable::DonneSymbolesArbre(CChampExe* pclChamp) {
  if (m_pclLecteur == nullptr || pclChamp == nullptr) return;
  const int nColonne = m_pclLecteur->nGetColonneArbre();
  if (nColonne < 0) return;
  _CXErrorModule9 clErreur;
  CAny clValeur;
  if (m_pclLecteur->bLitCellule(nColonne, CELLULE_SYMBOLE_DEPLIE, &clValeur)) pclChamp->bSetProp99(&clValeur, &clErreur);
  CAny clAutre;
  if (m_pclLecteur->bLitCellule(nColonne, CELLULE_SYMBOLE_REPLIE, &clAutre)) pclChamp->bSetProp100(&clAutre, &clErreur);
}

ISourcePosition* CSourceTable::pclSauvePosition() {
  if (m_pclLecteur == nullptr || !m_pclLecteur->bParcours()) return nullptr;
  return new (std::nothrow) CSourcePositionIndice(m_pclLecteur->nGetLigneCourante());
}

BOOL CSourceTable::bRestaurePosition(ISourcePosition* pclPosition) {
  auto* pcl = dynamic_cast<CSourcePositionIndice*>(pclPosition);
  if (pcl == nullptr || m_pclLecteur == nullptr) return TRUE;
  m_pclLecteur->SelectionneLigne(pcl->nGetIndice(), true);
  m_nNumero = m_pclLecteur->nGetLigne() + 1;
  return TRUE;
}

int CSourceTable::nGetNiveau() {
  return m_pclLecteur != nullptr ? m_pclLecteur->nGetNiveauLigne(m_pclLecteur->nGetLigne()) : 0;
}

BOOL CSourceTable::bASousNiveau() {
  if (m_pclLecteur == nullptr) return FALSE;
  if (__bSousLignesMasquees()) return FALSE;
  return m_pclControle->nGetNbSousLignes(m_pclLecteur->nGetLigne()) > 0;
}

BOOL CSourceTable::bAllerAuNiveau(int nNiveau) {
  if (nNiveau < 0 || m_pclLecteur == nullptr || m_pclLecteur->nGetColonneArbre() < 0 || __bSousLignesMasquees())
    return TRUE;
  // whether no row of that level follows under the same parent
  int r = m_pclLecteur->nGetLigne();
  while (r >= 0 && m_pclLecteur->nGetNiveauLigne(r) != nNiveau) --r;
  if (r < 0) return TRUE;
  const int nLignes = m_pclControle->nGetNbLignes();
  int k = r + 1;
  while (k < nLignes && m_pclLecteur->nGetNiveauLigne(k) > nNiveau) ++k;
  return k >= nLignes || m_pclLecteur->nGetNiveauLigne(k) < nNiveau;
}
