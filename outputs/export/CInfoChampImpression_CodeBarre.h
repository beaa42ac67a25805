// The print information of a barcode element of the PDF export: its own copy of the barcode's
// parameters, which it draws when the page object asks, through the host's barcode object
// "CodeBarre".
#pragma once
#include <atomic>

#include "outputs/elements/IInfoChampImpression_CodeBarre.h"
#include "outputs/export/IInfoChampImpression.h"
#include "outputs/styles/CParamCodeBarre.h"

class IVMPrincipal;

class CInfoChampImpression_CodeBarre final : public IInfoChampImpression, public IInfoChampImpressionCodeBarre {
 public:
  static constexpr int VERSION = 21;
  static constexpr int TYPE_CHAMP = 24;
  // The barcode type for which a surface whose unit object is in mode 1 draws nothing.
  static constexpr int TYPE_SANS_UNITE = 24;

  // One reference for the creator; the service object is not counted.
  CInfoChampImpression_CodeBarre(const CParamCodeBarre& clParametres, IVMPrincipal* pclVMPrincipal);
  CInfoChampImpression_CodeBarre& operator=(const CInfoChampImpression_CodeBarre&) = delete;

  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override;
  int nGetVersion() override { return VERSION; }
  int nGetTypeChamp() override { return TYPE_CHAMP; }
  // As every print information without parts of its own: nothing; the page object draws a
  // barcode element by asking bDessine for its content.
  BOOL bADessiner(uint32_t* pdwDessin) override;
  // The barcode into the rectangle when the mask has the content bit; answers whether it drew.
  BOOL bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) override;
  void GetTailleContenu(int32_t*) override {}
  void SetObjetCadre(IConvertisseurPeintre*, BOOL) override {}
  void SetObjetLie(IConvertisseurCouleur*) override {}
  IInfoChampImpression_Saisie* pclGetSaisie() override { return nullptr; }
  int nGetModeCadre() override { return 2; }
  IInfoChampImpression_CodeBarre* pclGetCodeBarre() override { return &m_clPartie; }

  // A copy with its own parameters, the same service object and the same drawn state (one
  // reference for the caller).
  CInfoChampImpression_CodeBarre* pclClone() const;
  const CParamCodeBarre& GetParametres() const { return m_ParamCodeBarre; }

 private:
  CInfoChampImpression_CodeBarre(const CInfoChampImpression_CodeBarre& clAutre);
  ~CInfoChampImpression_CodeBarre() = default;

  class CPartie final : public IInfoChampImpression_CodeBarre {
   public:
    explicit CPartie(const CInfoChampImpression_CodeBarre& cl) : m_cl(cl) {}
    int nGetVersion() override { return 1; }
    BOOL bEstDessine() override { return m_cl.m_bDessine; }

   private:
    const CInfoChampImpression_CodeBarre& m_cl;
  };

  std::atomic<uint32_t> m_nCompte{1};
  CPartie m_clPartie{*this};
  IVMPrincipal* m_pclVMPrincipal;
  CParamCodeBarre m_ParamCodeBarre;
  BOOL m_bDessine = 0;
};
