// The agenda print style: fonts, colours and masks by key, stored in the agenda data's record.
#pragma once
#include <atomic>
#include <cstdint>

#include "outputs/fonts/STPolice.h"
#include "report/model/agenda/CHashTableKeyINT32.h"
#include "report/model/agenda/IStyleAgendaEtat.h"

// Counts its own references. The private destructor keeps outside code from deleting a style or
// putting one on the stack. Fonts, colours and two sets of masks sit in separate tables, so a key
// present in one says nothing about the others.
class CStyleAgendaEtat final : public IStyleAgendaEtat {
 public:
  static constexpr uint32_t VERSION_ECRITE = 7;
  // A colour made by RGB() has a zero top byte, so these two markers, with 0xFF there, cannot be
  // mistaken for one: RGB(1, 0, 0) is 0x00000001, not 0xFF000001.
  static constexpr COLORREF COULEUR_DEFAUT = 0xFF000001;  // the colour its context gives
  static constexpr COLORREF COULEUR_AUCUNE = 0xFF000000;

  CStyleAgendaEtat() = default;

  // fetch_add answers the count before the addition, hence the + 1: the first AddRef on a new
  // style answers 2. Relaxed order is enough because the caller already holds a reference.
  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override;
  int nGetVersion() override { return 9; }
  void GetPolice(int nPartie, LOGFONTW* pLogFont, COLORREF* pnCouleur) override;
  void SetPolice(int nPartie, const LOGFONTW* pLogFont, const COLORREF* pnCouleur) override;
  const WCHAR* pszGetMasqueTitreJour(int nCle, BOOL* pbDefaut) override;
  void SetMasqueJour(int nCle, const WCHAR* pszTexte) override;
  const WCHAR* pszGetMasqueHeure(BOOL* pbDefaut) override;
  void SetMasqueHeure(const WCHAR* pszTexte) override;
  const WCHAR* pszGetMasqueEntete(int nCle, BOOL* pbDefaut) override;
  void SetMasqueEntete(int nCle, const WCHAR* pszTexte) override;
  BOOL bSave(CZVBuffer& clBuffer) override;
  BOOL bLoad(CZVBuffer& clBuffer) override;
  const WCHAR* pszGetMasqueJourAbrege(int nVue, BOOL* pbDefaut) override;
  void SetMasqueJourParVue(int nVue, const WCHAR* pszTexte) override;
  const WCHAR* pszGetMasqueMois(int nVue, BOOL* pbDefaut) override;
  void SetMasqueEnteteParVue(int nVue, const WCHAR* pszTexte) override;
  COLORREF nGetCouleur(int nPartie, BOOL* pbDefaut) override;
  void SetCouleur(int nPartie, COLORREF nCouleur) override;
  const WCHAR* pszGetLibelle() override;
  void SetLibelle(const WCHAR* pszTexte) override;
  uint32_t nGetOption() override { return m_nOption; }
  void SetOption(uint32_t nOption) override { m_nOption = nOption; }
  double dGetRatio() override { return m_dRatio; }
  void SetRatio(double dRatio) override { m_dRatio = dRatio; }
  uint32_t nGetMode() override { return m_nMode; }
  void SetMode(uint32_t nMode) override { m_nMode = nMode; }

  // The live table, not a copy: hold a reference on the style while reading it.
  const CHashTableKeyINT32<STPolice>& GetTablePolices() const { return m_tabPolices; }
  const CHashTableKeyINT32<COLORREF>& GetTableCouleurs() const { return m_tabCouleurs; }

 private:
  ~CStyleAgendaEtat() override = default;

  std::atomic<uint32_t> m_nCompte{1};
  CHashTableKeyINT32<STPolice> m_tabPolices;
  CHashTableKeyINT32_CXString m_tabMasquesJour;
  CHashTableKeyINT32_CXString m_tabMasquesEntete;
  CXYStringW m_sMasqueHeure;
  CXYStringW m_sLibelle;
  CHashTableKeyINT32<COLORREF> m_tabCouleurs;
  // A new style answers 1, 0.7 and 1 for option, ratio and mode; the setters check no range.
  uint32_t m_nOption = 1;
  double m_dRatio = 0.7;
  uint32_t m_nMode = 1;
};
