// The display text of a report field's value by its display type: the field's value through
// the matching mask of the runtime (predefined text, numbers and currencies, dates, times,
// durations), or the value's plain text.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class CEtatExe;
class CTString;
struct STEntreeDevise;

// Display types of a field.
enum : int {
  AFFICHAGE_BRUT = -1,
  AFFICHAGE_TEXTE = 0,
  AFFICHAGE_NUMERIQUE = 1,
  AFFICHAGE_DATE = 2,
  AFFICHAGE_HEURE = 3,
  AFFICHAGE_MONETAIRE = 4,
  AFFICHAGE_DUREE = 5,
  AFFICHAGE_NUMERIQUE_7 = 7,
};

// The text of the value for its display type into clTexte; 1 when a text was produced (the
// text is left as it was otherwise). nLongueurMax 0 is no limit; bRogne asks that the trailing
// blanks of a database item's text go; pstDevise is the field's currency (null for none).
// *pnJeu receives the character set, *pnCouleur the colour the mask chose (left when none).
BOOL ETAT_bFormateValeurMasque(CEtatExe* pclEtat, int nTypeAffichage, const CAny& clValeur, const CAny& clMasque,
                               CTString& clTexte, int nLongueurMax, BOOL bRogne, const STEntreeDevise* pstDevise,
                               int* pnJeu, uint32_t* pnCouleur);

// One per display type; each returns 0, the text untouched, for a NULL or empty value.
BOOL ETAT_bFormateTexte(CEtatExe* pclEtat, const CAny& clValeur, const CAny& clMasque, CTString& clTexte,
                        int nLongueurMax, BOOL bRogne, int* pnJeu);
BOOL ETAT_bFormateNumerique(CEtatExe* pclEtat, int nTypeAffichage, const CAny& clValeur, const CAny& clMasque,
                            CTString& clTexte, const STEntreeDevise* pstDevise, int* pnJeu, uint32_t* pnCouleur);
BOOL ETAT_bFormateDate(CEtatExe* pclEtat, const CAny& clValeur, const CAny& clMasque, CTString& clTexte);
BOOL ETAT_bFormateHeure(CEtatExe* pclEtat, const CAny& clValeur, const CAny& clMasque, CTString& clTexte);
BOOL ETAT_bFormateDuree(const CAny& clValeur, const CAny& clMasque, CTString& clTexte);

// Whether a value is NULL or has no type.
bool ETAT_bValeurVide(const CAny& clValeur);
// The value's UTF-16 text (the value itself unchanged); false when it has none.
bool ETAT_bTexteValeur(const CAny& clValeur, CTString& clTexte);
// The currency symbol an entry of the currency table holds (at most 8 UTF-16 units).
void ETAT_SymboleDevise(const STEntreeDevise* pstDevise, CTString& clSortie);
