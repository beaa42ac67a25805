// The agenda data of an agenda or planning field, saved with the field's description.
#pragma once
#include <atomic>
#include <cstdint>

#include "report/model/agenda/CHashTableKeyINT32.h"
#include "report/model/agenda/IInfoDataAgenda.h"

class ITypeAgendaHote;

// Lifetime goes by reference count: the destructor is private, so an instance ends through Release
// and cannot live on the stack. The model and style getters add a reference for the caller, while
// the text getters lend what the object holds.
class CInfoDataAgenda final : public IInfoDataAgenda {
 public:
  // bLoad compares the stored number to know which fields follow, so a change to what bSave writes
  // needs a new number and a matching test there.
  static constexpr uint32_t VERSION_ECRITE = 7;

  // Without a type object the data has neither a control model nor a style.
  explicit CInfoDataAgenda(ITypeAgendaHote* pclType);

  // Relaxed order is enough, because the caller already holds a reference that keeps the object
  // alive.
  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override;
  int nGetVersion() override { return 6; }
  IModeleAgendaHote* pclGetChamp() override;
  IStyleAgendaEtat* pclGetStyle() override;
  const WCHAR* pszGetTexte(int nCle) override;
  void SetTexte(int nCle, const WCHAR* pszTexte) override;
  // The default ceiling is one below the largest int because the result can reach nPlafond + 1.
  int nCalculeNbIntervalles(const CDateHeure& clDebut, const CDateHeure& clFin,
                            int nPlafond = std::numeric_limits<int>::max() - 1) override;
  uint32_t nGetMode() override { return m_nMode; }
  void SetMode(uint32_t nMode) override { m_nMode = nMode; }
  BOOL bSave(CZVBuffer& clBuffer) override;
  BOOL bLoad(CZVBuffer& clBuffer) override;
  uint32_t nGetParametre12() override { return m_nMaxParPage; }
  // 0 would leave nothing to show per page (and divide by zero): it counts as 1.
  void SetParametre13(uint32_t nMaximum) override { m_nMaxParPage = nMaximum == 0 ? 1 : nMaximum; }
  void FormateDate(const CDateHeure& clDebut, const CDateHeure& clFin, CXYStringW* psSortie) override;
  void SetTexteDefini(const CXYStringW& sTitre) override;
  int nGetNbAffiche() override;
  uint32_t nGetParametre17() override { return m_nParametre17; }
  void SetParametre18(uint32_t n) override { m_nParametre17 = n; }
  int nAppelleChamp19(int a, int b) override;
  int nAppelleChamp20(int a, int b) override;
  uint32_t nGetParametre21() override { return m_nParametre21; }
  void SetParametre22(uint32_t n) override { m_nParametre21 = n; }
  const CXYStringW* pGetTexte23() override { return &m_sTexte23; }
  void SetTexte24(const CXYStringW& s) override { m_sTexte23 = s; }

  const CHashTableKeyINT32_CXString& GetTextes() const { return m_tabTextes; }

 private:
  ~CInfoDataAgenda() override;

  // Starts at 1, the reference owned by whoever creates the object.
  std::atomic<uint32_t> m_nCompte{1};
  IModeleAgendaHote* m_pclModeleControle = nullptr;
  IStyleAgendaEtat* m_pclStyle = nullptr;
  CHashTableKeyINT32_CXString m_tabTextes;
  uint32_t m_nMode = 0;
  // Never 0, as it divides the resource count; write it through SetParametre13.
  uint32_t m_nMaxParPage = 1;
  CXYStringW m_sTitre;
  // A separate flag lets an empty title count as set. Neither it nor m_sTitre is part of the saved
  // record.
  uint32_t m_bTitreDefini = 0;
  uint32_t m_nParametre17 = 0;
  uint32_t m_nParametre21 = 15000;
  CXYStringW m_sTexte23;
};
