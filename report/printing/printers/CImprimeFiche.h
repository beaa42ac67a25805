// The form printer (report types 1, 3 and 5) and its variant for reports with a body complement.
#pragma once
#include "report/printing/printers/CImprimeEtat.h"

class CImprimeFiche : public CImprimeEtat {
 public:
  using CImprimeEtat::CImprimeEtat;
};

class CImprimeFicheComplCorps : public CImprimeFiche {
 public:
  using CImprimeFiche::CImprimeFiche;
  // Every page this printer finishes gets its body complement first.
  void EnvoieBlocsEnAttente(BOOL bAvecHaut) override;
  void EnvoieBlocsEnAttenteFinPage() override;
  void ImprimeComplementCorps() override { ComplementeCorps(); }
};
