// The printer of a composite report: its parts print one after the other into one print job,
// each with its own printer, opened with the query parameters kept for it.
#pragma once
#include <cstdint>

#include "foundation/containers/CTHashTable.h"
#include "report/printing/printers/CImprimeEtat.h"

class CParamRequeteSousEtat;

// Two parts of one composite have different page formats.
inline constexpr uint32_t ERR_FORMAT_PARTIE = 210100;

class CImprimeEtatComposite : public CImprimeEtat {
 public:
  // The printer factory's arguments; the printer holds the database context (may be null) and
  // hands it to every part that needs one.
  CImprimeEtatComposite(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                        IImpression* pclImpression, IRQContexte* pclContexteRQ, const CAny* pclParametres);
  ~CImprimeEtatComposite() override;

  BOOL bImprime(BOOL bSuite) override;
  void SauveEtatImpression() override;
  void RestaureEtatImpression() override;
  // Called as part nIndice starts printing.
  virtual void DebutPartie(int /*nIndice*/) {}

  // The part is opened with a copy of these values, in place of any kept before.
  void MemoriseParametres(CEtatExe* pclPartie, const CAny* pclValeurs, int nNombre);
  // The values the code gave the part by its name.
  void SetParametresSousEtat(CEtatExe* pclPartie, const CAny* pclValeurs, int nNombre) {
    MemoriseParametres(pclPartie, pclValeurs, nNombre);
  }
  const CParamRequeteSousEtat* pclGetParametres(CEtatExe* pclPartie) const;
  // The kept values of the printer's report (else of the listed part) go to its source; the
  // part's printer runs the code with the composite's caller in every case.
  void AppliqueParametres(CImprimeEtat* pclImprimeurPartie, CEtatExe* pclPartieListee);
  // Page format check, the part's own code context, its link to the run and its page size.
  BOOL bPreparePartie(CEtatExe* pclPartie, BOOL bPartieListee);

 private:
  // Part keys are report addresses: a pointer hashes to itself.
  class CTableParametres final : public CTHashTable<CParamRequeteSousEtat*, CEtatExe*> {
   public:
    CTableParametres() : CTHashTable<CParamRequeteSousEtat*, CEtatExe*>(43) {}
    uint32_t nHache(CEtatExe* pcl) const override {
      const auto n = reinterpret_cast<uintptr_t>(pcl);
      return static_cast<uint32_t>(n ^ (n >> 32));
    }
    BOOL bEgal(CEtatExe* a, CEtatExe* b) const override { return a == b; }
  };
  // What printing one part answered to the loop.
  enum class eSuite { CONTINUE, SAUTE, FIN };
  eSuite __ImprimePartie(int i, BOOL bSuite);
  // The printer already stacked for the part, else a new one with the composite's database
  // context; null with *pbEchec set when the context could not be had.
  CImprimeEtat* __pclImprimeurPartie(CEtatExe* pclPartie, bool* pbNouveau, bool* pbEchec);
  void __GardePartiePrecedente(CEtatExe* pclPartie);
  void __SupprimeParametres(CEtatExe* pclPartie);

  IRQContexte* m_pclContexteRQ = nullptr;
  CTableParametres m_tabParamSousEtats;
  CEtatExe* m_pclPartiePrecedente = nullptr;
  BOOL m_nSansReserveBasDePageSauve = 0;
  // Within one print: a part found a record; the previous part left elements on its last page;
  // some part did.
  bool m_bEnregistrementTrouve = false;
  bool m_bAttentePrecedente = false;
  bool m_bAttenteVue = false;
};
