// The properties of a report that need no running print.
#include <algorithm>

#include "foundation/errors/CXError.h"
#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/ETATMemoImage.h"
#include "report/model/report/IImpressionEtat.h"
#include "report/model/report/IImprimeurEtat.h"
#include "report/model/visitors/VisiteursEtat.h"

namespace {

// The bounds properties answer a wrong source kind with two errors: this one when read,
// ERR_PROPRIETE_INTERDITE when set.
constexpr uint32_t ERR_BORNES_SOURCE = 210027;
constexpr uint32_t ERR_PROJET_FIGE = 210083;
constexpr uint32_t ERR_PAGES_HORS_DEBUT = 210117;

// The member's present value is handed over as the fallback for a value with no number in it. TRUE
// comes back in either case, so callers cannot tell from it whether something changed.
BOOL bSetReel(CAny* pclValeur, double& d) {
  d = PROPVAL_dLitReel(pclValeur, d);
  return TRUE;
}

BOOL bGetReel(CAny* pclValeur, double d) {
  PROPVAL_SetReel(pclValeur, d);
  return TRUE;
}

BOOL bSetEntier(CAny* pclValeur, int32_t& n) {
  n = PROPVAL_nLitEntier(pclValeur, n);
  return TRUE;
}

BOOL bGetEntier(CAny* pclValeur, int32_t n) {
  PROPVAL_SetEntier(pclValeur, n);
  return TRUE;
}

// Any non-zero integer is true, so 5 and -1 both set it. The fallback is 0 here and not the
// present value, so an unreadable value clears the flag.
BOOL bSetBooleen(CAny* pclValeur, bool& b) {
  b = PROPVAL_nLitEntier(pclValeur, 0) != 0;
  return TRUE;
}

BOOL bGetBooleen(CAny* pclValeur, bool b) {
  PROPVAL_SetBooleen(pclValeur, b);
  return TRUE;
}

}  // namespace

// --- bounds of a data-file report -------------------------------------------------------------------

BOOL CEtatExe::bGetPropBorneDebut(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource == eSOURCE_FICHIER) {
    *pclValeur = vBorneDebut;
    return TRUE;
  }
  // a query's bounds are held by its running source
  if (nTypeSource == eSOURCE_REQUETE) return pclImprimeur != nullptr && pclImprimeur->bGetBorneRequete(pclValeur);
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_BORNES_SOURCE, nTypeSource);
  return FALSE;
}

// Setting is narrower than reading: a query's bound can be read from its printer but is refused
// here. Only a data file takes a new bound.
BOOL CEtatExe::bSetPropBorneDebut(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource != eSOURCE_FICHIER) {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_PROPRIETE_INTERDITE, nTypeSource);
    return FALSE;
  }
  SetBorneDebut(*pclValeur);
  return TRUE;
}

BOOL CEtatExe::bGetPropBorneFin(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource == eSOURCE_FICHIER) {
    *pclValeur = vBorneFin;
    return TRUE;
  }
  // a query's bounds are held by its running source
  if (nTypeSource == eSOURCE_REQUETE) return pclImprimeur != nullptr && pclImprimeur->bGetBorneRequete(pclValeur);
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_BORNES_SOURCE, nTypeSource);
  return FALSE;
}

BOOL CEtatExe::bSetPropBorneFin(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource != eSOURCE_FICHIER) {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_PROPRIETE_INTERDITE, nTypeSource);
    return FALSE;
  }
  SetBorneFin(*pclValeur);
  return TRUE;
}

// --- plain members ---------------------------------------------------------------------------------

BOOL CEtatExe::bGetProp26(CAny* pclValeur, CXError*) { return bGetBooleen(pclValeur, bOption26); }
BOOL CEtatExe::bSetProp26(CAny* pclValeur, CXError*) { return bSetBooleen(pclValeur, bOption26); }

namespace {
constexpr uint32_t ERR_MARGE_EN_IMPRESSION = 210030;
constexpr uint32_t ERR_ETAT_IMPRESSION = 210068;
}  // namespace

// A margin changes while the report prints only for a part of a composite report whose printer
// allows it; stretch and anchoring then follow the new usable size.
bool CEtatExe::__bChangeMarge(CAny* pclValeur, double& dMarge, CXError* pclErreur) {
  if (pclImpression != nullptr) {
    const int nEtat = pclImpression->nGetEtatImpression();
    // The composite is looked for just under the top of the run's reports; only if it is there,
    // and the current printer lacks option 40, can a margin change in states 0 and 1.
    const CEtatExe* pclDessous = pclImpression->pclGetEtatSousSommet();
    const bool bPartie = pclDessous != nullptr && pclDessous->nTypeEtat == eETAT_COMPOSITE && !pclImpression->bImprimeurCourantOption40();
    if ((nEtat == 0 || nEtat == 1) && !bPartie) {
      if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_MARGE_EN_IMPRESSION);
      return false;
    }
  }
  // The usable size must be taken before the write, because dMarge refers to one of the very
  // margins subtracted here. With a page width of 210 and side margins of 10, raising the left one
  // to 20 passes 190 as the old width and 180 as the new.
  const double dLargeur = dLargeurPage - dMargeGauche - dMargeDroite;
  const double dHauteur = dHauteurPage - dMargeHaut - dMargeBas;
  bSetReel(pclValeur, dMarge);
  // Labels, fixed page sizes and frozen geometry take the new margin, but nothing is stretched or
  // anchored anew for it.
  if (pclImpression != nullptr && !bGeometrieFigee && nTypeEtat != eETAT_ETIQUETTE && !bTaillePageFixe) {
    AppliqueEtirementAncrage(dLargeur, dLargeurPage - dMargeGauche - dMargeDroite, dHauteur, dHauteurPage - dMargeHaut - dMargeBas);
  }
  bGeometrieModifiee = true;
  return true;
}

// Passes the member itself to __bChangeMarge, which needs the reference to write it, so the four
// margins share one set of checks. The getter has no condition.
#define KL_MARGE(Nom, membre)                                                                      \
  BOOL CEtatExe::bGetProp##Nom(CAny* pclValeur, CXError*) { return bGetReel(pclValeur, membre); } \
  BOOL CEtatExe::bSetProp##Nom(CAny* pclValeur, CXError* pclErreur) { return __bChangeMarge(pclValeur, membre, pclErreur); }
KL_MARGE(MargeHaut, dMargeHaut)
KL_MARGE(MargeBas, dMargeBas)
KL_MARGE(MargeGauche, dMargeGauche)
KL_MARGE(MargeDroite, dMargeDroite)
#undef KL_MARGE

// The table names row 31 LargeurCorps and row 32 HauteurCorps; property 31 is the body's
// height and property 32 its width.
BOOL CEtatExe::bGetPropLargeurCorps(CAny* pclValeur, CXError* pclErreur) {
  // Both properties live in the body block; a report without one refuses them through bRefuse, on
  // reading and on setting.
  CBlocExe* pclCorps = pclGetBlocParType(eBLOC_CORPS);
  return pclCorps != nullptr ? pclCorps->bGetPropHauteur(pclValeur, pclErreur) : bRefuse(pclErreur);
}
BOOL CEtatExe::bSetPropLargeurCorps(CAny* pclValeur, CXError* pclErreur) {
  CBlocExe* pclCorps = pclGetBlocParType(eBLOC_CORPS);
  return pclCorps != nullptr ? pclCorps->bSetPropHauteur(pclValeur, pclErreur) : bRefuse(pclErreur);
}
BOOL CEtatExe::bGetPropHauteurCorps(CAny* pclValeur, CXError* pclErreur) {
  CBlocExe* pclCorps = pclGetBlocParType(eBLOC_CORPS);
  return pclCorps != nullptr ? pclCorps->bGetPropLargeur(pclValeur, pclErreur) : bRefuse(pclErreur);
}
BOOL CEtatExe::bSetPropHauteurCorps(CAny* pclValeur, CXError* pclErreur) {
  CBlocExe* pclCorps = pclGetBlocParType(eBLOC_CORPS);
  return pclCorps != nullptr ? pclCorps->bSetLargeur(pclValeur, pclErreur) : bRefuse(pclErreur);
}

BOOL CEtatExe::bGetPropEcartVerticalEtiquettes(CAny* pclValeur, CXError*) { return bGetReel(pclValeur, dEcartVerticalEtiquettes); }
BOOL CEtatExe::bSetPropEcartVerticalEtiquettes(CAny* pclValeur, CXError*) { return bSetReel(pclValeur, dEcartVerticalEtiquettes); }
BOOL CEtatExe::bGetPropEcartHorizontalEtiquettes(CAny* pclValeur, CXError*) { return bGetReel(pclValeur, dEcartHorizontalEtiquettes); }
BOOL CEtatExe::bSetPropEcartHorizontalEtiquettes(CAny* pclValeur, CXError*) { return bSetReel(pclValeur, dEcartHorizontalEtiquettes); }
BOOL CEtatExe::bGetPropNbEtiquettesEnLargeur(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nNbEtiquettesEnLargeur); }
BOOL CEtatExe::bSetPropNbEtiquettesEnLargeur(CAny* pclValeur, CXError*) { return bSetEntier(pclValeur, nNbEtiquettesEnLargeur); }

// 46: copies
BOOL CEtatExe::bGetProp46(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nNbCopies < 1 ? 1 : nNbCopies); }
// A count under 1 is stored as -1 and read back as 1: setting 0 stores -1, setting 3 stores 3. A
// value that is no integer changes nothing, yet TRUE is returned.
BOOL CEtatExe::bSetProp46(CAny* pclValeur, CXError*) {
  int32_t n = 0;
  if (PROPVAL_bLitEntier(pclValeur, n)) nNbCopies = n < 1 ? -1 : n;
  return TRUE;
}

BOOL CEtatExe::bGetPropNbExemplairesEtiquette(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nNbExemplairesEtiquette); }
BOOL CEtatExe::bSetPropNbExemplairesEtiquette(CAny* pclValeur, CXError*) {
  int32_t n = 0;
  if (PROPVAL_bLitEntier(pclValeur, n)) nNbExemplairesEtiquette = std::max(1, n);
  return TRUE;
}

BOOL CEtatExe::bGetProp48(CAny* pclValeur, CXError*) {
  PROPVAL_SetTexte(pclValeur, sTexteC.pszGetTexte());
  return TRUE;
}
BOOL CEtatExe::bSetProp48(CAny* pclValeur, CXError*) {
  sTexteC.Set(PROPVAL_pszLitTexteOuVide(pclValeur));
  return TRUE;
}

// 55: the label at which printing starts
BOOL CEtatExe::bGetPropNbEtiquettesASauter(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nEtiquettesASauter + 1); }
// The property counts from 1, the member counts labels to skip: 4 is stored as 3 and read back as
// 4. Zero and negative values give 0, printing from the first label.
BOOL CEtatExe::bSetPropNbEtiquettesASauter(CAny* pclValeur, CXError*) {
  int32_t n = 0;
  if (PROPVAL_bLitEntier(pclValeur, n)) nEtiquettesASauter = std::max(0, n - 1);
  return TRUE;
}

BOOL CEtatExe::bGetProp77(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nOptionDebutDocument); }
BOOL CEtatExe::bSetProp77(CAny* pclValeur, CXError*) { return bSetEntier(pclValeur, nOptionDebutDocument); }

namespace {
// Flag 1 stands for both; bPropre is this property's flag, bAutre the other's.
void SetDrapeauMiseEnPage(uint32_t& nDrapeaux, bool bValeur, uint32_t nPropre, uint32_t nAutre) {
  // Switching on adds only the property's own bit: from 0, property 78 gives 4 and property 79
  // then gives 6.
  if (bValeur) {
    nDrapeaux |= nPropre;
  } else {
    nDrapeaux &= ~nPropre;
    // Flag 1 would keep this property true, so it goes too when the other's own bit is off:
    // clearing property 78 on 5 gives 1, then 0.
    if ((nDrapeaux & nAutre) == 0) nDrapeaux &= ~1u;
  }
}
}  // namespace

BOOL CEtatExe::bGetProp78(CAny* pclValeur, CXError*) { return bGetBooleen(pclValeur, (nDrapeauxMiseEnPage & (1 | 4)) != 0); }
// The new value is read into a local first, as the flag word is shared with property 79 and cannot
// be written as a plain boolean. The own bit is 4 and the other 2; property 79 passes them the
// other way round.
BOOL CEtatExe::bSetProp78(CAny* pclValeur, CXError*) {
  bool b = false;
  bSetBooleen(pclValeur, b);
  SetDrapeauMiseEnPage(nDrapeauxMiseEnPage, b, 4, 2);
  return TRUE;
}
BOOL CEtatExe::bGetProp79(CAny* pclValeur, CXError*) { return bGetBooleen(pclValeur, (nDrapeauxMiseEnPage & (1 | 2)) != 0); }
BOOL CEtatExe::bSetProp79(CAny* pclValeur, CXError*) {
  bool b = false;
  bSetBooleen(pclValeur, b);
  SetDrapeauMiseEnPage(nDrapeauxMiseEnPage, b, 2, 4);
  return TRUE;
}

BOOL CEtatExe::bGetProp80(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nValeur80); }
// An unreadable value stores -1 here, where bSetEntier would fall back on the present one.
BOOL CEtatExe::bSetProp80(CAny* pclValeur, CXError*) {
  nValeur80 = PROPVAL_nLitEntier(pclValeur, -1);
  return TRUE;
}

// 82: columns of the page
BOOL CEtatExe::bGetPropNbCopies(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nNbColonnes); }
BOOL CEtatExe::bSetPropNbCopies(CAny* pclValeur, CXError*) { return bSetEntier(pclValeur, nNbColonnes); }

BOOL CEtatExe::bGetPropOptionProjet(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nOptionProjet); }
// The refusal comes first, so a locked option keeps its value. Once allowed, an unreadable value
// stores 0.
BOOL CEtatExe::bSetPropOptionProjet(CAny* pclValeur, CXError* pclErreur) {
  if (!bOptionProjetModifiable) {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_PROJET_FIGE);
    return FALSE;
  }
  nOptionProjet = PROPVAL_nLitEntier(pclValeur, 0);
  return TRUE;
}
BOOL CEtatExe::bGetPropOptionProjetEffective(CAny* pclValeur, CXError*) { return bGetBooleen(pclValeur, bOptionProjetActive()); }

BOOL CEtatExe::bGetPropPlan(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nPlan); }
BOOL CEtatExe::bSetPropPlan(CAny* pclValeur, CXError*) {
  int32_t n = 0;
  // Unlike the setters that return TRUE for an unreadable value, this one returns FALSE and leaves
  // both the report and its elements as they were.
  if (!PROPVAL_bLitEntier(pclValeur, n)) return FALSE;
  nPlan = n;
  // Storing nPlan alone would not reach the elements; the visitor carries the number to them.
  CVisiteurSetPlan clVisiteur(n);
  nAccepteVisiteur(&clVisiteur, 0);
  return TRUE;
}

BOOL CEtatExe::bGetPropNbPagesEnLargeur(CAny* pclValeur, CXError*) { return bGetEntier(pclValeur, nNbPagesEnLargeur); }
BOOL CEtatExe::bSetPropNbPagesEnLargeur(CAny* pclValeur, CXError* pclErreur) {
  IContexteExecutionEtat* pclComposante = pclGetContexteExecution(this);
  // Without an execution context the treatment counts as 0. The number is handed to the error,
  // which so tells when the change was tried.
  const uint32_t nTraitement = pclComposante != nullptr ? pclComposante->nGetTraitementCourant() : 0;
  if (nTraitement != eTRAIT_DEBUTIMPRESSION) {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_PAGES_HORS_DEBUT, nTraitement);
    return FALSE;
  }
  // The order matters: the count is stored first, the flag is derived from it (1 gives false, 3
  // gives true), the run is told, and last comes the visitor, which is given no count of its own.
  bSetEntier(pclValeur, nNbPagesEnLargeur);
  bPlusieursPagesEnLargeur = nNbPagesEnLargeur != 1;
  if (pclImpression != nullptr) pclImpression->SetNbPagesEnLargeur(nNbPagesEnLargeur);
  CVisitSetLargeurSelonNbPages clVisiteur;
  nAccepteVisiteur(&clVisiteur, 0);
  return TRUE;
}

BOOL CEtatExe::bGetProp104(CAny* pclValeur, CXError*) {
  *pclValeur = vValeurAssociee;
  return TRUE;
}
BOOL CEtatExe::bSetProp104(CAny* pclValeur, CXError*) {
  vValeurAssociee = *pclValeur;
  return TRUE;
}

// The image value set last, else one naming the background image of the definition.
BOOL CEtatExe::bGetPropImageFond(CAny* pclValeur, CXError*) {
  CKLMemoImage* pclImage = pclImageFond;
  if (pclImage == nullptr) {
    // Made anew at each such reading and not kept in pclImageFond, so reading the property does
    // not turn the definition's image into one that was set.
    pclImage = new CKLMemoImage();
    pclImage->SetNomFichier(sImageFond.bEstVide() ? u"" : sImageFond.pGetBuffer());
  }
  PROPVAL_SetCompte(pclValeur, TYPE_MEMOIMG, pclImage);
  return TRUE;
}

BOOL CEtatExe::bSetPropImageFond(CAny* pclValeur, CXError*) {
  if (pclImageFond != nullptr) pclImageFond->Release();
  // The definition's image name goes even if the new value gives no image; bGetPropImageFond and
  // bEcrit would otherwise still use it.
  sImageFond = u"";
  pclImageFond = ETAT_pclCreeMemoImage(pclValeur, FALSE);
  // the report's image then stands for the blocks' own
  if (pclImageFond != nullptr && bTaillePageFixe && bImprimeImageFond) {
    CVisitSetImageFond clVisiteur;
    nAccepteVisiteur(&clVisiteur, 0);
  }
  if (pclImpression != nullptr) pclImpression->SignaleImageFond();
  // FALSE means that no image was made from the value; the former one is gone all the same.
  return pclImageFond != nullptr;
}

BOOL CEtatExe::bGetProp106(CAny* pclValeur, CXError*) { return bGetBooleen(pclValeur, bImprimeImageFond); }
BOOL CEtatExe::bSetProp106(CAny* pclValeur, CXError*) {
  bSetBooleen(pclValeur, bImprimeImageFond);
  if (pclImpression != nullptr) pclImpression->SignaleImageFond();
  return TRUE;
}

BOOL CEtatExe::bGetProp68(CAny* pclValeur, CXError* pclErreur) {
  // no print run: nothing to answer
  if (pclImpression == nullptr) return bRefuse(pclErreur);
  // States 0 and 1 are the ones in which __bChangeMarge restricts the margins; in another state
  // the question is refused with the state as detail.
  const int nEtat = pclImpression->nGetEtatImpression();
  if (nEtat != 0 && nEtat != 1) {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_ETAT_IMPRESSION, nEtat);
    return FALSE;
  }
  return bGetBooleen(pclValeur, pclImpression->bSortieExport());
}
