// A predefined field: the date or the time of the print, the page number, the page count. The
// page-number kinds follow the print driver's numbering restarts and resets.
#pragma once
#include "report/model/fields/CChampACalcul.h"
#include "report/model/blocks/CImplSimpleCallBack_VOID.h"
#include "report/model/report/IImpressionEtat.h"

class CChampPredefini : public CChampACalcul {
 public:
  using CChampACalcul::CChampACalcul;
  ~CChampPredefini() override;

  // The record read: a date or a time field takes the date or time of the print; the page
  // kinds make their calculation, and the page count kinds say the report needs the count.
  BOOL bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) override;
  BOOL bCalculeValeur(ISourceEtat* pclSource, int nArgument) override;
  // Date and time keep the value given at load; the other kinds go back to 0 or the empty text.
  void ReinitialisePourImpression() override;
  void AbonneImpression() override;
  void DesabonneImpression() override;
  // The printed field takes the formatted text, and builds its rich content again from it.
  void RemplitPrnChamp(CPrnChamp* pclPrn) override;
  const CXYStringW& sGetTexteFormate() const { return m_sTexteFormate; }
  // The field's own height: its content is never measured.
  double dGetHauteurNecessaire(IImpression* pclImpression, double dLargeur) override;
  // Its own print information, whose predefined value is the page-number origin: the
  // calculation's page base plus 1 (0 without a calculation).
  IInfoChampImpression* pclCreeInfoChampImpression(CPrnChamp* pclPrn) override;

  // Print driver events.
  void SurRestartNumerotation();
  void SurRAZNumerotation();
  void SurPageSuivante();

  bool bAbonneNumerotation() const { return m_pclRappelRestart != nullptr || m_pclRappelRAZ != nullptr; }
  bool bAttendPageSuivante() const { return m_pclRappelPage != nullptr; }

 private:
  using CRappel = CImplSimpleCallBack_VOID<CChampPredefini>;
  bool __bTypePage() const;
  IImpressionEtat* __pclDriver() const;
  CRappel* __pclAbonne(eLISTE_RAPPELS_IMPRESSION nListe, void (CChampPredefini::*pfn)());
  void __Desabonne(eLISTE_RAPPELS_IMPRESSION nListe, CRappel*& pclRappel);
  void __SetBasePage();
  void __LitTexteFormate();

  // The record's content block, kept as the field's formatted text.
  CXYStringW m_sTexteFormate;
  CRappel* m_pclRappelRestart = nullptr;
  CRappel* m_pclRappelRAZ = nullptr;
  CRappel* m_pclRappelPage = nullptr;
};
