// The printed block: the printable element of one generated instance of a report block on a
// page. Its children are the elements of the block's fields, held by its complement; report
// printing fills it, places it, shifts the children when one grows and hands it to the engine.
#pragma once
#include "report/model/printables/CPrnElement.h"

class INoeudSignet;

// How a field repeated on every page across is copied into a printed block.
struct STPagesEnLargeur {
  int nNbPages = 1;              // pages across the block prints on
  BOOL bCopiesPermises = TRUE;   // whether the repeated field may be copied at all
  double dDecalage = 0.0;        // how far right each further copy moves

  // From the report's pages across and the block: copies are allowed when the block replicates
  // across pages, or when there is one page across; each copy moves by the block's width for a
  // full-width body or table block, else by the width of one page.
  static STPagesEnLargeur stCalcule(int nNbPages, bool bCorpsOuTableau, bool bReplication, bool bPagesEnLargeur,
                                    bool bPleineLargeur, double dLargeurBloc);
};

// Where the further copies of a repeated field come from (the print driver's element pool):
// each call gives a new printed field for the same report field, with one reference.
class CBlocExe;

class ISourceCopiesChamp {
 public:
  virtual IPrnElement* pclCreeCopie() = 0;

 protected:
  ~ISourceCopiesChamp() = default;
};

class CPrnBloc : public CPrnElement {
 public:
  CPrnBloc() = default;

  void InitDepuis(IPrnElement* pclSource) override;

  // Appends the element to the children, taking over the caller's reference; 0.
  int AjouteElement(IPrnElement* pclElement);
  // The first child whose name equals the name, case and accents ignored; no reference added.
  IPrnElement* pclChercheElement(const WCHAR* pszNom);
  // Hides the block and the children that do not fit: all but the type-36 children, which stay
  // unless they are taller than the height by 0.1 mm or more.
  void MasqueElementsTropHauts(double dHauteur);
  // Frame and background image from the report block it prints.
  void InitDepuisBlocExe(CBlocExe* pclBloc);
  // Builds the printed block of one generated instance of the report block: the bookmarks
  // waiting in the report printer (when given), frame, rectangle, type, visibility, pages across,
  // the block's layout flags, the run's block information, then the element of each visible
  // field of the block in order, a field repeated on every page across copied as the block's
  // switches say. An option other than -1 goes to every field's element.
  void ConstruitDepuisBlocExe(CBlocExe* pclBloc, int nMot, int nOption,
                              CTTableauPtr_vRelease<INoeudSignet>* pclSignetsEnAttente = nullptr);
  // Places the element a field of the block made (taking over its reference): a field repeated
  // on every page across is appended with its further copies shifted right, or contributes
  // nothing when copies are not allowed; a field's element is appended; a block the field made
  // gives this block its rectangle and its children and is released. An option other than -1
  // goes to the element first.
  void AjouteElementChamp(IPrnElement* pclElement, int nOption, BOOL bRepeteSurPages, const STPagesEnLargeur& stPages,
                          ISourceCopiesChamp* pclCopies);

  void EcritForme(CFormeEcrite& clForme) override;
  bool bLitForme(CFormeLue& clForme) override;

  int32_t nNbPagesEnLargeur = 1;
};

// The printed block made by name for one generated block instance.
class CPrnBlocDeriv : public CPrnBloc {
 public:
  explicit CPrnBlocDeriv(const WCHAR* pszNom);
  // A new block of that name (count 1) that takes over the caller's reference on its print
  // information (null: none).
  static CPrnBlocDeriv* pclCree(const WCHAR* pszNom, IInfoChampImpression* pclInfo);
};
