// Predefined text masks: a kind number chooses a fixed transformation of the text shown: case
// rules (1 first character upper-cased, 2 and 18 all upper-cased, 3 all lower-cased), digits in
// dotted pairs (21), and telephone layouts (75 "0CC CCC CC CC", 76 by the number's prefix,
// 77 "CCC CCC-CCCC"). Kind 0 is no mask; other kinds show the text unchanged.
#pragma once
#include "foundation/masks/CMasque.h"

class CMasqueTextePredefini : public CMasque {
 public:
  explicit CMasqueTextePredefini(int nType) : m_nType(nType) {}
  ~CMasqueTextePredefini() override = default;

  BOOL bEstVide() const override { return m_nType == 0; }
  BOOL Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny* pclValeur = nullptr) override;
  int nGetTypePredefini() const override { return m_nType; }
  BOOL bFormatSpecifique() const override;
  // Kinds 10, 16 and 65 read their texts as UTF-8 (code page 65001).
  void SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode) override;

 private:
  static BOOL __bEstFormePaires(const CTString& sTexte);
  void __FormatePaires(const CTString& sTexte, CTString& clSortie) const;
  void __FormateTelephone(const CTString& sTexte, CTString& clSortie) const;

  int m_nType;
};

CMasqueTextePredefini* MASQUE_pclCreeMasqueTextePredefini(int nType);
// The pattern of a kind of telephone layout ("C" a digit, "0" a digit that must be 0); null for
// other kinds.
const WCHAR* MASQUE_pszModeleTelephone(int nType, const WCHAR* pszTexte);
