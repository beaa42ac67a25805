// Lays a table report out after a table control of a window: one printed column per visible
// column of the control, a label copied from the label template and an item field of the right
// kind copied from the item template, with the control's captions, widths, colours and fonts;
// then the orientation and the number of pages across that make the table fit.
#pragma once
#include <memory>
#include <optional>

#include "foundation/strings/CTString.h"
#include "report/model/elements/CCommunExe.h"
#include "report/sources/table/CTableZarvon.h"

class CBlocExe;
class CChampExe;
class CEtatExe;
class CXError;
class ITableHote;
class IAddRefRelease;
struct STInfoEtatGroupe;

// The template names, the label or the item template that is of no kind a column can be made
// from.
inline constexpr uint32_t ERR_MODELE_RUBRIQUE_TABLE = 210118;
inline constexpr uint32_t ERR_MODELE_LIBELLE_TABLE = 210119;

class CConstructeurEtatSurTable {
 public:
  struct STBluePrint {
    STBluePrint(CEtatExe* pclEtatExe, const WCHAR* pszNomControle, ITableHote* pclControleHote,
                const WCHAR* pszModeleLibelle, const WCHAR* pszModeleRubrique);
    CEtatExe* pclEtat;  // borrowed
    CTString sNomControle;
    ITableHote* pclControle;  // borrowed
    std::unique_ptr<CTableZarvon> pclLecteur;
    CTString sModeleLibelle, sModeleRubrique;
    // The page format's width and height in tenths of a millimetre, when one is given.
    struct STFormat {
      double dLargeur, dHauteur;
    };
    std::optional<STFormat> stFormat;
  };

  static void bConstruit(STBluePrint& stPlan, CXError* pclErreur);

  // The generated names' prefix: "TableGen", or "TableGen1", "TableGen2"... when a field of the
  // report already begins with it.
  static void ChoisitPrefixe(CEtatExe* pclEtat, CTString& clSortie);

 private:
  struct STConstruction {
    CBlocExe* pclBlocLibelle = nullptr;
    CBlocExe* pclBlocRubrique = nullptr;
    CChampExe* pclModeleLibelle = nullptr;
    CChampExe* pclModeleRubrique = nullptr;
    CTString sPrefixe;
    int32_t nCompteur = 0;
    double dLargeurTable = 0.0;  // the widths of the generated columns
  };

  CConstructeurEtatSurTable(STBluePrint& stPlan, CXError* pclErreur) : m_stPlan(stPlan), m_pclErreur(pclErreur) {}
  bool __bInitialiseConstruction();
  void __ConstruitColonnes();
  void __AjusteLargeur();
  void __AppliqueStyleTable();
  void __CreeLibelle(int nColonne, const STRectElement& rect);
  void __CreeRubrique(int nColonne, const STRectElement& rect);
  CChampExe* __pclCreeChamp(uint16_t nTypeElement, int nColonne, const WCHAR* pszNom);
  CChampExe* __pclCreeJauge(int nColonne, const WCHAR* pszNom);
  void __AppliqueProprietesColonne(int nColonne, CChampExe* pclChamp);
  void __Nomme(const WCHAR* pszGenre, CTString& clSortie);
  // The page's width and height the blueprint gives, else the report's.
  double __dLargeurPage() const;
  double __dHauteurPage() const;

  STBluePrint& m_stPlan;
  CTableZarvon& lecteur() const { return *m_stPlan.pclLecteur; }
  CXError* m_pclErreur;
  STConstruction m_st;
};

// The builder as the report component calls it (report function 35).
BOOL ETAT_bConstruitEtatSurTable(CEtatExe* pclEtat, const WCHAR* pszTable, IAddRefRelease* pclTable,
                                 const WCHAR* pszTexte1, const WCHAR* pszTexte2, STInfoEtatGroupe* pclInfoGroupe,
                                 CXError* pclErreur);
