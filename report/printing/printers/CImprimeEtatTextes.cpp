// The display text of a field's value for the current record (list of values, hidden zero and
// repeated values, the mask of its display type) and the heights a field and a block need for
// their contents.
#include <utility>

#include "foundation/currency/DEVISE.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/ETATFormatage.h"

namespace {

bool bEstNombre(int nType) { return nType >= TYPE_UI1 && nType <= TYPE_UIX; }

bool bEgales(const CAny& a, const CAny& b) {
  int n = 0;
  return !VALEUR_bEchec(a.nEgalite(b, &n, 0)) && n != 0;
}

// A value the hide-zero option hides: none, a number equal to 0, or a text of blanks only (of
// blanks and zeros for a date).
bool bVideOuZero(const CAny& clValeur, int nTypeAffichage) {
  if (ETAT_bValeurVide(clValeur)) return true;
  if (bEstNombre(clValeur.nGetType())) {
    CAny clZero;
    clZero.SetEntier(0);
    return bEgales(clValeur, clZero);
  }
  CTString sTexte;
  if (!ETAT_bTexteValeur(clValeur, sTexte)) return false;
  sTexte.Remplace(u" ", u"", 0);
  if (nTypeAffichage == AFFICHAGE_DATE) sTexte.Remplace(u"0", u"", 0);
  return sTexte.bEstVide();
}

// Whether the value is hidden for this record. The repeat rules compare the field's own
// current and previous values, before any list of values or currency changed the shown one.
bool bMasque(CChampExe* pclChamp, const CAny& clValeur) {
  bool h = pclChamp->m_bVideSiZero != 0 && bVideOuZero(clValeur, pclChamp->m_nTypeValeur);
  const bool bRepetition = pclChamp->m_bMasqueRepetition != 0;
  const bool bGroupe = pclChamp->m_bMasqueRepetitionSaut != 0;
  if (h || (!bRepetition && !bGroupe)) return h;
  if (bGroupe) {
    if (pclChamp->m_bPremiereValeur != 0)
      pclChamp->m_bPremiereValeur = 0;
    else
      h = true;
  }
  if ((bRepetition || h) && pclChamp->m_clValeurPrecedente.nGetType() != TYPE_VIDE)
    h = bEgales(pclChamp->m_clValeur, pclChamp->m_clValeurPrecedente);
  return h;
}

bool bTrancheBaseDonnees(int nTypeSource) {
  return nTypeSource == eSOURCE_REQUETE || nTypeSource == eSOURCE_VUE || nTypeSource == eSOURCE_FICHIER ||
         nTypeSource == eSOURCE_REQUETEINVALIDE || nTypeSource == 10;
}

// No box shows more text than a page holds (an A4 page of 6-point text holds about 16 000
// characters): a longer value is cut before it is formatted and laid out, so that a line of a
// hundred megabytes costs what a page of text costs.
constexpr int TEXTE_CHAMP_MAX = 1 << 14;

void BorneTexte(CAny& clValeur) {
  if (!CAny::bTypeTexte(clValeur.nGetType())) return;
  const WCHAR* psz = nullptr;
  if (!VALEUR_bEchec(clValeur.nGetPtrTexteW(&psz, 0)) && psz != nullptr) {
    int n = 0;
    while (n <= TEXTE_CHAMP_MAX && psz[n] != 0) ++n;
    if (n <= TEXTE_CHAMP_MAX) return;
  }
  CXYStringW sTexte;
  if (VALEUR_bEchec(clValeur.nGetTexteW(&sTexte, 0)) || sTexte.nLongueur() <= uint32_t(TEXTE_CHAMP_MAX)) return;
  sTexte.Tronque(TEXTE_CHAMP_MAX);
  clValeur.SetTexteW(sTexte);
}

}  // namespace

void CImprimeEtat::AppliqueListeValeurs(const CTString& sListe, CAny& clValeur) {
  if (sListe.bEstVide()) return;
  if (ETAT_bValeurVide(clValeur)) {
    clValeur.SetTexteWN(u"");
    return;
  }
  if (CAny::bTypeTexte(clValeur.nGetType())) return;
  CAny clEntier(clValeur);
  int n = 0;
  if (VALEUR_bEchec(clEntier.nConvertit(TYPE_I4, 0, 1)) || VALEUR_bEchec(clEntier.nGetEntier(&n))) n = 0;
  CTString sLigne, sTexte;
  // empty lines do not count, and a line ends at its first carriage return
  if (n >= 1 && sListe.bExtraitJeton(n - 1, u"\n", sLigne) && !sLigne.bExtraitJeton(0, u"\r", sTexte)) sTexte.Vide();
  clValeur.SetTexteWN(sTexte.pszGetTexte());
}

void CImprimeEtat::FormateValeurChamp(CChampExe* pclChamp, BOOL bAvecMasquage) {
  if (pclChamp == nullptr) return;
  pclChamp->OublieTexteDiffere();
  const CAny& clMasque = pclChamp->m_clMasque;
  CAny clValeur;
  pclChamp->GetValeurAffichee(&clValeur);
  BorneTexte(clValeur);
  const int nCalcul = pclChamp->m_nTypeCalcul;
  if (nCalcul == CALCUL_NOMBRE_PAGES || nCalcul == CALCUL_PAGE_SUR_NOMBRE) return;
  if (nCalcul == CALCUL_NUMERO_PAGE) {
    CTString sTexte;
    if (ETAT_bValeurVide(clValeur) || !ETAT_bTexteValeur(clValeur, sTexte)) sTexte.Vide();
    pclChamp->m_sTexteChamp = sTexte;
    return;
  }
  if (pclChamp->m_bListeValeurs != 0) AppliqueListeValeurs(pclChamp->m_sListeValeurs, clValeur);
  const STEntreeDevise* pstDevise = nullptr;
  if (pclChamp->m_bConversionDevise != 0 && m_pclEtat != nullptr)
    pstDevise = DEVISE_pGetEntree(m_pclEtat->pclTableDevises, pclChamp->m_nDeviseCible, TRUE);
  if (bAvecMasquage && bMasque(pclChamp, clValeur)) {
    pclChamp->m_sTexteChamp.Vide();
    return;
  }
  const BOOL bRogne = !pclChamp->sGetLiaison().bEstVide() && m_pclEtat != nullptr && bTrancheBaseDonnees(m_pclEtat->nTypeSource);
  int nJeu = 0;
  uint32_t nCouleur = CChampExe::COULEUR_MASQUE_AUCUNE;
  // the field's text is written over in its own buffer: a text made wholly anew each time
  CTString sTexte(std::move(pclChamp->m_sTexteChamp));
  if (!ETAT_bFormateValeurMasque(m_pclEtat, pclChamp->m_nTypeValeur, clValeur, clMasque, sTexte,
                                 pclChamp->m_nLongueurMax, bRogne, pstDevise, &nJeu, &nCouleur))
    sTexte.Vide();
  pclChamp->m_sTexteChamp = std::move(sTexte);
  pclChamp->m_nParamImpression = static_cast<uint32_t>(nJeu);
  pclChamp->m_nCouleurMasque = nCouleur;
}

double CImprimeEtat::dGetHauteurChampNecessaire(CChampExe* pclChamp) {
  if (pclChamp == nullptr) return 0.0;
  const STRectElement& r = pclChamp->rectGet();
  const double dHauteur = r.dBas - r.dHaut;
  switch (pclChamp->nGetTypeElementCode()) {
    case eCHAMP_IMAGE:
    case eCHAMP_IMAGE_23:
    case eCHAMP_CODEBARRE:
      return pclChamp->dGetHauteurNecessaire(m_pclImpression, 0.0);
    case eCHAMP_RUBRIQUE:
    case eCHAMP_CALCULE:
    case eCHAMP_PREDEFINI:
      FormateValeurChamp(pclChamp, FALSE);
      break;
    case eCHAMP_LIBELLE:
    case eCHAMP_TEXTE:
      PrepareChampLibelle(pclChamp);
      break;
    default:
      break;
  }
  const bool bPropres = pclChamp->m_bMargesPropres != 0 || m_pclEtat == nullptr;
  const double dMargeH = bPropres ? pclChamp->m_dMargeHorizontale : m_pclEtat->dMargeInterneHorizontale;
  const double dMargeV = bPropres ? pclChamp->m_dMargeVerticale : m_pclEtat->dMargeInterneVerticale;
  const double dLargeur = r.dDroite - r.dGauche - 2.0 * dMargeH;
  if (dLargeur < 0.0) return dHauteur;
  const double dContenu = pclChamp->dGetHauteurNecessaire(m_pclImpression, dLargeur) + 2.0 * dMargeV;
  return dContenu > dHauteur ? dContenu : dHauteur;
}

double CImprimeEtat::dGetHauteurBlocNecessaire(CBlocExe* pclBloc) {
  if (pclBloc == nullptr) return 0.0;
  const STRectElement& r = pclBloc->rectGet();
  double dHauteur = r.dBas - r.dHaut;
  // every field's growth adds up, side by side or not
  for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) {
    CChampExe* pclChamp = pclBloc->pclGetChamp(i);
    const STRectElement& rc = pclChamp->rectGet();
    const double dCroissance = dGetHauteurChampNecessaire(pclChamp) - (rc.dBas - rc.dHaut);
    if (dCroissance > 0.0) dHauteur += dCroissance;
  }
  return dHauteur;
}
