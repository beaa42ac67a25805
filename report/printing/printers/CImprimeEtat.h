// The report printer of one report, as the print driver drives it: the driver runs it, asks it
// for the page blocks of its report and stops it. The printer classes (form, table, labels,
// composite, chained, ...) derive from it; the driver deletes the printers of its run.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"
#include "report/model/report/IImprimeurEtat.h"

class CBlocExe;
class CEtatExe;
class IPrnElement;

enum : uint32_t {
  IMPRIMEUR_PAGES_COPIEES = 0x2,
  IMPRIMEUR_COLONNE = 0x100,
  IMPRIMEUR_LIBERE_APRES = 0x200,
};

class CImprimeEtat : public IImprimeurEtat {
 public:
  explicit CImprimeEtat(CEtatExe* pclEtat) : m_pclEtat(pclEtat) {}
  virtual ~CImprimeEtat() = default;
  CImprimeEtat(const CImprimeEtat&) = delete;
  CImprimeEtat& operator=(const CImprimeEtat&) = delete;

  // Prints the report; bSousImpression when it is not the main report of the run.
  virtual BOOL bImprime(BOOL bSousImpression) = 0;
  virtual void EnvoieBlocsEnAttente(BOOL bDebutPage) = 0;
  virtual void EnvoieBlocsEnAttenteFinPage() = 0;
  virtual void ChangePage() = 0;
  virtual void ImprimeHautDePage(BOOL bForce) = 0;
  virtual void LibereImpression() = 0;
  virtual void SauveEtatImpression() = 0;
  virtual void RestaureEtatImpression() = 0;
  // Places a generated block itself.
  virtual void EnvoieBloc(IPrnElement* pclElement, CBlocExe* pclBloc, BOOL bDirect) = 0;
  virtual void Reinitialise() = 0;
  // The printed element of the report's block of that type with one reference (null when the
  // block is absent, hidden or suppressed); the block generated goes to ppBloc.
  virtual IPrnElement* pclGenereBloc(int nTypeBloc, CBlocExe** ppBloc) = 0;
  // Ends a generated block (nothing when the run is stopped or no block was generated).
  virtual void FinaliseBloc(int nTypeBloc, CBlocExe* pclBloc) = 0;
  // Stops the printer; bComplet for the bottom printer of the run. A printer above the bottom
  // one does nothing while the driver is in nested-print mode.
  virtual void Arrete(BOOL bComplet) = 0;
  // The data source is told that the print ended, then closed.
  virtual void FinImpressionSource() = 0;
  virtual void FermeSource() = 0;

  CEtatExe* pclGetEtat() const { return m_pclEtat; }
  uint32_t nGetDrapeaux() const { return m_nDrapeaux; }
  void SetDrapeaux(uint32_t n) { m_nDrapeaux = n; }
  int32_t nGetColonne() const { return m_nColonne; }
  void SetColonne(int32_t n) { m_nColonne = n; }

 protected:
  CEtatExe* m_pclEtat;
  uint32_t m_nDrapeaux = 0;
  int32_t m_nColonne = 1;
};
