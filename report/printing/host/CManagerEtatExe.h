// The process's report manager, handed to the host as kind 90 and reached by the print engine as
// the host's "ManagerEtatExe". It keeps nothing: each operation acts on the print run of the host
// code calling now (none outside a report run, where the run operations do nothing and answer 0),
// sets a process-wide switch, or makes printable elements for the engine and the host.
#pragma once
#include "outputs/elements/IManagerEtatExe.h"

// Errors of the bookmark queue.
inline constexpr uint32_t ERR_SIGNET_SANS_OBJET = 210108;  // no call context, or its object refuses
inline constexpr uint32_t ERR_SIGNET_HORS_ETAT = 210109;   // the calling code is no report code

class CManagerEtatExe final : public IManagerEtatExe {
 public:
  int nGetVersionInterface() override { return 8; }
  int nGetVersion() override { return 1; }
  int nGetNumeroModule() override { return 9; }
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void ArreteImpressionAppelante() override;
  void TermineImpressionAppelante() override;
  // Page numbers below 1 are ignored.
  void SetNumeroPage(int nPage) override;
  void FermeImpressionAppelante() override;
  void SetOptionMasque(uint32_t nValeur) override;
  // 127 lets every font keep its own character set.
  void SetParamPolice(uint32_t nValeur) override;
  // The calling run's report printed again in a nested run, under its name and with its source's
  // query parameters; a and b go to the print interface. Chained prints and document reports are
  // left alone (no printer here prints them again).
  void ReimprimeEtatAppelant(intptr_t a, intptr_t b) override;
  IPrnElement* pclCreePrnChamp() override;
  IPrnElement* pclCreePrnBloc() override;
  // The field's click process: d is not used.
  void nDeclencheTraitementChamp(IPrnElement* pclElement, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void vReserve16() override {}
  void* pReserve17() override { return nullptr; }
  void* pReserve18() override { return nullptr; }
  // The process of the field behind the printed element, on the record the element was printed
  // from (the source and the field values are put back afterwards); the argument goes to it.
  void nDeclencheTraitement(IPrnElement* pclElement, int nEvenement, intptr_t a, intptr_t b, intptr_t nArgument) override;
  // Only the next report load uses it, and only when the host's option flag allows it.
  void SetModeChargement(uint32_t nValeur) override;
  int nGetNumeroPage() override;
  // pContexte is the host's call context (IVM); the errors go into pclErreur when given.
  BOOL bAjouteSignet(void* pContexte, CXError* pclErreur, void* pNoeud) override;
  void* pReserve23() override { return nullptr; }
  // The print interface is not told; the code has no further effect.
  void AnnuleImpressionAppelante(int nCode) override;
  IInfoChampImpression* pclCreeInfoCadre(const int32_t anTaille[4]) override;
  IInfoChampImpression* pclCreeInfoImage(const int32_t anTaille[4]) override;
  // Nothing is done with the value.
  void LibereValeurObjet(IPrnElement* pclElement, void* pValeur) override;
  IInfoChampImpression* pclCreeInfoSignature(const int32_t anTaille[4]) override;
  IInfoEtatCourant* nGetInfoEtatCourant() override;
  void* pReserve30() override { return nullptr; }
};
