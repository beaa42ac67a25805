// Duration masks. A stored duration ("JHHMMSSLLL" digits by default, or a storage format of its
// own) is read into a signed count of milliseconds and written with a display mask that shows
// only the most significant units ("+2J j HH h MM m SS s CC": at most two units). The keywords
// "DureeProjetMask" and "UseDatePickerDurationMask" stand for that mask or the language's own.
//
// The readers of duration texts are shared with the report's data sources.
#pragma once
#include <cstdint>

#include "foundation/masks/CMasque.h"
#include "foundation/masks/CMasqueDateHeure.h"

inline constexpr WCHAR MASQUE_MASQUE_DUREE_PROJET[] = u"+2J j HH h MM m SS s CC";

enum : int { MASQUE_NOMBRE_JETONS_DUREE = 11 };
extern const STJetonMasque MASQUE_tabJetonsDuree[MASQUE_NOMBRE_JETONS_DUREE];

class CMasqueDuree : public CMasque {
 public:
  CMasqueDuree(const WCHAR* pszMasque, const WCHAR* pszFormatStockage);
  ~CMasqueDuree() override = default;

  BOOL Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny* pclValeur = nullptr) override;
  void SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode) override;

  const CTString& GetMasque() const { return m_sMasque; }

 private:
  void __Ecrit(const WCHAR* pszMasque, int64_t nDuree, CTString& clSortie) const;

  CTString m_sMasque;
  CTString m_sFormatStockage;
  CTString m_sMasqueOrigine;
};

CMasqueDuree* MASQUE_pclCreeMasqueDuree(const WCHAR* pszMasque, const WCHAR* pszFormatStockage);

// A stored duration text: shorter than 10 characters it is first padded with zeros after its
// sign; read with the storage format when there is one, else as plain digits. The value-layer
// result of the plain reader, 0 for a format.
int DUREE_LitTexte(const WCHAR* pszTexte, int64_t* pnDuree, const WCHAR* pszFormatStockage);
// Every "-" removed, zeros in front up to 10 characters, the sign put back.
void DUREE_NormaliseTexte(const WCHAR* pszTexte, CTString& clSortie);
// A duration written with a mask of unit letters (the first letters of the unit messages:
// J days, HH hours, MM minutes, SS seconds, LLL, LL or L the part below the second; "+" where
// the sign may stand). The text and the mask are walked together from their ends. Returns 0.
int DUREE_nDepuisTexteMasque(int64_t* pnDuree, const WCHAR* pszTexte, const WCHAR* pszMasque);
