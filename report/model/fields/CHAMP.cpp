/*
 * Turns an element type code into a new field object, every class being built from the same report
 * and block pointers. The choice is one switch with no state behind it, so two calls with the same
 * code give two separate fields.
 */
#include "report/model/fields/CHAMP.h"

#include "report/model/fields/CChampCalcule.h"
#include "report/model/fields/CChampCodeBarreEtat.h"
#include "report/model/fields/CChampEtatInterne.h"
#include "report/model/fields/CChampGrapheEtat.h"
#include "report/model/fields/CChampHTML.h"
#include "report/model/fields/CChampImageEtat.h"
#include "report/model/fields/CChampInterrupteur.h"
#include "report/model/fields/CChampLibelleEtat.h"
#include "report/model/fields/CChampLien.h"
#include "report/model/fields/CChampPredefini.h"
#include "report/model/fields/CChampRTF.h"
#include "report/model/fields/CChampRubrique.h"
#include "report/model/fields/CChampSaisie.h"
#include "report/model/fields/CChampTexteEtat.h"

// The object comes straight from new and no pointer to it is kept here. A new element type needs
// its own case, or it silently becomes a plain field.
CChampExe* CHAMP_pclNouveau(uint16_t nType, CEtatExe* pclEtat, CBlocExe* pclBloc) {
  switch (nType) {
    case eCHAMP_LIBELLE: return new CChampLibelleEtat(pclEtat, pclBloc);
    case eCHAMP_RUBRIQUE: return new CChampRubrique(pclEtat, pclBloc);
    case eCHAMP_CALCULE: return new CChampCalcule(pclEtat, pclBloc);
    case eCHAMP_PREDEFINI: return new CChampPredefini(pclEtat, pclBloc);
    case eCHAMP_ETATINTERNE: return new CChampEtatInterne(pclEtat, pclBloc);
    case eCHAMP_INTERRUPTEUR: return new CChampInterrupteur(pclEtat, pclBloc);
    case eCHAMP_LIEN: return new CChampLien(pclEtat, pclBloc);
    case eCHAMP_SAISIE: return new CChampSaisie(pclEtat, pclBloc);
    case eCHAMP_RTF: return new CChampRTF(pclEtat, pclBloc);
    case eCHAMP_HTML: return new CChampHTML(pclEtat, pclBloc);
    case eCHAMP_TEXTE: return new CChampTexteEtat(pclEtat, pclBloc);
    case eCHAMP_CODEBARRE: return new CChampCodeBarreEtat(pclEtat, pclBloc);
    case eCHAMP_GRAPHE: return new CChampGrapheEtat(pclEtat, pclBloc);
    // Two codes share the image class, and the constructor is not told which one was asked for.
    case eCHAMP_IMAGE:
    case eCHAMP_IMAGE_23: return new CChampImageEtat(pclEtat, pclBloc);
    // An unlisted code gives the base field, not null, so the result cannot reveal a wrong code.
    default: return new CChampExe(pclEtat, pclBloc);
  }
}
