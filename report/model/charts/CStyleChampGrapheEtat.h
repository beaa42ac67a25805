// The style of a chart field: one font record per chart text part and eight colours; stored as
// one record of the field's description. Setters act only for a style that has its owner field,
// which then hands the change to its chart instance.
#pragma once
#include <cstdint>

#include "outputs/fonts/STPolice.h"

class CZVBuffer;
namespace NSPRN {
class CChampGrapheBaseCommun;
}

class IStyleChampGrapheEtat {
 public:
  virtual void GetPolice(int n, STPolice* pstSortie) = 0;
  virtual void SetPolice(int n, const STPolice* pstPolice) = 0;
  virtual uint32_t nGetCouleurPolice(int n) = 0;
  virtual void SetCouleurPolice(int n, uint32_t nCouleur) = 0;
  virtual void GetCouleur(uint32_t* pnSortie, int n) = 0;
  virtual void SetCouleur(int n, const uint32_t* pnCouleur) = 0;

 protected:
  ~IStyleChampGrapheEtat() = default;
};

class CStyleChampGrapheEtat : public IStyleChampGrapheEtat {
 public:
  static constexpr int NB_POLICES = 5;
  static constexpr int NB_COULEURS = 8;
  static constexpr uint32_t COULEUR_NON_DEFINIE = 0xFBADC0DE;
  static constexpr uint32_t VERSION = 2;

  explicit CStyleChampGrapheEtat(NSPRN::CChampGrapheBaseCommun* pclChamp = nullptr);
  // A copy without owner.
  CStyleChampGrapheEtat(const CStyleChampGrapheEtat& cl);
  CStyleChampGrapheEtat& operator=(const CStyleChampGrapheEtat&) = delete;
  virtual ~CStyleChampGrapheEtat() = default;

  void GetPolice(int n, STPolice* pstSortie) override;
  void SetPolice(int n, const STPolice* pstPolice) override;
  uint32_t nGetCouleurPolice(int n) override;
  void SetCouleurPolice(int n, uint32_t nCouleur) override;
  void GetCouleur(uint32_t* pnSortie, int n) override;
  void SetCouleur(int n, const uint32_t* pnCouleur) override;

  // Font records and colours beyond the fixed slots are read and dropped.
  bool bLoad(CZVBuffer& clBuffer);
  void bSave(CZVBuffer& clBuffer) const;

  // Set when its face name is not empty.
  bool bPoliceDefinie(int n) const { return n >= 0 && n < NB_POLICES && m_astPolices[n].m_lf.lfFaceName[0] != 0; }
  STPolice m_astPolices[NB_POLICES];
  uint32_t m_anCouleurs[NB_COULEURS];

 private:
  NSPRN::CChampGrapheBaseCommun* m_pclChamp;
};
