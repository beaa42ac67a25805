// The print information of a hierarchical item of a report on a tree of records: the text is
// indented by the item's level, and tree lines (one per open ancestor level, a branch to the
// item, a short line down to its children) and the item's expand or collapse symbol are drawn
// with the background. It records the level and the tree state of the current record when it is
// made.
#pragma once
#include <cstdint>
#include <vector>

#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"

class IImageHote;

class CInfoChampImpression_RubHierarchique final : public CInfoChampImpression_ChampExeCadre {
 public:
  // Thousandths of a millimetre.
  static constexpr int32_t DECALAGE_TRAIT = 2100;
  static constexpr int32_t BRANCHE_MIN = 4200;
  static constexpr int32_t LARGEUR_SYMBOLE = 4700;
  static constexpr int32_t ECART_FINAL = 500;
  static constexpr int32_t TAILLE_BOITE_SYMBOLE = 4200;
  static constexpr int32_t LONGUEUR_TRAIT_ENFANTS = 2000;
  static constexpr COLORREF COULEUR_TRAITS = 0x00C0C0C0;

  CInfoChampImpression_RubHierarchique(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  // The symbol and item images are shared, with a reference of the copy's own.
  CInfoChampImpression_RubHierarchique(const CInfoChampImpression_RubHierarchique& clAutre);

  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  // The indentation of the text and the second value; always 1.
  BOOL bGetRetrait(int32_t* pnRetrait, int32_t* pnSecond) override;
  // Whether the item's image, else its symbol, keeps an alpha channel with pixels that let the
  // background through; without either, what the image record says.
  BOOL bIndicateurImage() override;

  int32_t nGetNiveau() const { return m_nNiveau; }
  int32_t nGetPas() const { return m_nPas; }
  bool bASousNiveau() const { return m_bASousNiveau != 0; }
  // Whether no further item follows at the level, for the current record; false without the
  // tree state.
  bool bDernierAuNiveau(int nNiveau) const;
  bool bASymbole() const { return m_pclSymbole != nullptr; }
  bool bAImageItem() const { return m_pclImageItem != nullptr; }

 protected:
  // The background, the item's image, the tree lines, then the symbol.
  void DessineFond(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc) override;

 private:
  ~CInfoChampImpression_RubHierarchique() override;
  // The branch allowance of a level above 0.
  int32_t __nSupplement() const;

  int32_t m_nPas = 0;
  int32_t m_nSecond = 0;
  int32_t m_nNiveau = -1;
  std::vector<BOOL> m_tabDerniers;  // level + 1 entries, or none
  BOOL m_bASousNiveau = 0;
  IImageHote* m_pclSymbole = nullptr;  // one reference
  // Loaded once when made and drawn with the background, in place of the image pass.
  IImageHote* m_pclImageItem = nullptr;  // one reference
};
