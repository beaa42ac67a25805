// A running calculation: the accumulator behind a calculated field (sum, average, count,
// minimum, maximum, percentage, proportion) or a predefined field (date, time, page number,
// page count). Report printing feeds it record by record, resets it at breaks and after
// printing, runs the pre-pass of percentages and swaps in a saved value around a page change.
//
// Every sum, quotient and comparison goes through the host's typed arithmetic, so currency and
// decimal values keep their exactness; a result code of 100 or more leaves the result as the
// host left it.
#pragma once
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/TauxDeChange.h"

class CRupture;
class IAddRefRelease;
class IChampCalcul;

enum eTYPECALCUL : int32_t {
  CALCUL_SOMME = 1,
  CALCUL_MOYENNE = 2,
  CALCUL_POURCENTAGE = 3,
  CALCUL_SOMME_RUPTURE = 4,
  CALCUL_MOYENNE_RUPTURE = 5,
  CALCUL_COMPTE = 6,
  CALCUL_MINIMUM = 7,
  CALCUL_MAXIMUM = 8,
  CALCUL_COMPTE_RUPTURE = 9,
  CALCUL_MINIMUM_RUPTURE = 10,
  CALCUL_MAXIMUM_RUPTURE = 11,
  CALCUL_VALEUR = 12,
  CALCUL_FIXE13 = 13,
  CALCUL_FIXE14 = 14,
  CALCUL_DATE = 15,
  CALCUL_HEURE = 16,
  CALCUL_NUMERO_PAGE = 17,
  CALCUL_NOMBRE_PAGES = 18,
  CALCUL_PAGE_SUR_NOMBRE = 19,
  CALCUL_FIXE20 = 20,
  CALCUL_VALEUR21 = 21,
  CALCUL_VALEUR22 = 22,
  CALCUL_PROPORTION = 23,
};

class CCalcul {
 public:
  CCalcul(IChampCalcul* pclChamp, const CXYStringW& sNomRubrique, int32_t nType, uint32_t bCalculSurChamp,
          int32_t nTypeValeur, const WCHAR* pszMasque, CRupture* pclRupture, uint32_t bConversionDevise,
          uint16_t nDeviseSource, uint16_t nDeviseCible, uint32_t nOptionDevise, STTableDevises* pstTableDevises);
  ~CCalcul();
  CCalcul(const CCalcul&) = delete;
  CCalcul& operator=(const CCalcul&) = delete;

  // Takes one value (the caller's value is never changed) and hands the result to the field.
  void Ajoute(const CAny& clValeur);
  // The pre-pass of a percentage: the total grows, nothing else changes.
  void AjouteASomme(const CAny& clValeur);
  // Reset at the calculation's break: only the per-break kinds.
  void RAZSurRupture();
  // Reset after the field's block printed.
  void RAZ();
  // Full reset before a new print; the item description goes too.
  void Reinitialise();
  // Swaps the current and the saved value, around a page change in the middle of a block.
  void EchangeValeurSauvee();
  // The saved value := a copy of the current value (with its type), when a group that restarts
  // the page numbering begins.
  void MemoriseValeur() { m_clValeurSauvee = m_clValeur; }
  // The value set from outside (the field's value property).
  void ForceValeur(const CAny& clValeur);
  // The current value := the value; sum and count of the sum and count kinds follow it. The
  // field is not told.
  void SetValeur(const CAny& clValeur);
  void CopieValeur(CAny* pclSortie) const;
  // The value kept for the page: what the page-level blocks of a group that restarts the page
  // numbering show after a block reset the field (empty until set).
  void GetValeurPage(CAny* pclSortie) const { *pclSortie = m_clValeurPage; }
  void SetValeurPage(const CAny& clValeur) { m_clValeurPage = clValeur; }

  // Whether the kind is one that a break resets.
  static bool bTypeRupture(int32_t nType);

  int32_t nGetType() const { return m_nType; }
  int32_t nGetCompte() const { return m_nCompte; }
  const CAny& clGetValeur() const { return m_clValeur; }
  const CAny& clGetSomme() const { return m_clSomme; }
  const CAny& clGetValeurSauvee() const { return m_clValeurSauvee; }
  const CXYStringW& sGetNomRubrique() const { return m_sNomRubrique; }
  void SetNomRubrique(const CXYStringW& sNom) { m_sNomRubrique = sNom; }
  CRupture* pclGetRupture() const { return m_pclRupture; }
  void SetRupture(CRupture* pclRupture) { m_pclRupture = pclRupture; }
  const CTString& sGetMasque() const { return m_sMasque; }
  int32_t nGetTypeValeur() const { return m_nTypeValeur; }
  uint32_t bGetCalculSurChamp() const { return m_bCalculSurChamp; }
  IChampCalcul* pclGetChamp() const { return m_pclChamp; }
  // Takes over the caller's reference on the description (the old one is released).
  void SetDescriptionRubrique(IAddRefRelease* pclDescription, int32_t nIndice);
  IAddRefRelease* pclGetDescriptionRubrique() const { return m_pclDescriptionRubrique; }
  int32_t nGetIndiceRubrique() const { return m_nIndiceRubrique; }
  void SetBornes(int32_t nInferieure, int32_t nSuperieure) {
    m_nBorneInferieure = nInferieure;
    m_nBorneSuperieure = nSuperieure;
  }
  int32_t nGetBorneInferieure() const { return m_nBorneInferieure; }
  int32_t nGetBorneSuperieure() const { return m_nBorneSuperieure; }
  void SetBasePage(int32_t nPage) { m_nBasePage = nPage; }
  int32_t nGetBasePage() const { return m_nBasePage; }

  // Currency settings, kept for report printing.
  uint32_t m_bConversionDevise;
  uint16_t m_nDeviseSource;
  uint16_t m_nDeviseCible;
  uint32_t m_nOptionDevise;
  STTableDevises* m_pstTableDevises;

 private:
  bool __bDemarreVide() const;  // kinds whose current value starts (and restarts) empty
  void __RemetAZero();          // count 0, sum and current value at their reset values
  void __Applique(const CAny& clValeur);
  void __LibereDescription();

  int32_t m_nCompte = 0;
  CXYStringW m_sNomRubrique;
  int32_t m_nType;
  CAny m_clValeur;
  CAny m_clSomme;
  CRupture* m_pclRupture;
  CTString m_sMasque;
  int32_t m_nTypeValeur;
  CAny m_clValeurSauvee;
  CAny m_clValeurPage;
  uint32_t m_bCalculSurChamp;
  IChampCalcul* m_pclChamp;
  IAddRefRelease* m_pclDescriptionRubrique = nullptr;
  int32_t m_nIndiceRubrique = -1;
  int32_t m_nBorneInferieure = 0;
  int32_t m_nBorneSuperieure = 100;
  int32_t m_nBasePage = 0;
};
