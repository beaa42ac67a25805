// A barcode field: its value is printed as a barcode. The field keeps the barcode parameters the
// printed element copies, and leaves the encoding and the size of the barcode to the host's
// barcode object, made on the first preparation and kept until the field goes.
#pragma once
#include "outputs/styles/CParamCodeBarre.h"
#include "report/model/fields/CChampAvecLiaison.h"

class ICodeBarreHote;

class CChampCodeBarreEtat : public CChampAvecLiaison {
 public:
  // The version of the class part the writer writes.
  static constexpr uint32_t VERSION_PARTIE = 3;

  using CChampAvecLiaison::CChampAvecLiaison;
  ~CChampCodeBarreEtat() override;

  CParamCodeBarre* pclGetParamCodeBarre() override { return &m_clParam; }
  const CXYString<WCHAR>& sGetTexteConception() const { return m_sTexteConception; }
  bool bAHote() const { return m_pclHote != nullptr; }

  // The class part: a length block of its version, the design text and, from version 2, the
  // barcode parameters. Read from sub-version 2 on.
  BOOL LitPartieClasse(CZVBuffer* pclBuffer, uint32_t nSousVersion) override;
  void EcritPartieClasse(CZVBuffer* pclBuffer) override;

  // 13: the field's text colour and the bars' colour; -3 gives the bars the colour as loaded.
  BOOL bGetPropCouleur(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropCouleur(CAny* pclValeur, CXError* pclErreur) override;
  // 15: a barcode field has no caption.
  BOOL bGetPropLibelle(CAny*, CXError* pclErreur) override { return bRefuseLibelle(pclErreur); }
  BOOL bSetPropLibelle(CAny*, CXError* pclErreur) override { return bRefuseLibelle(pclErreur); }
  // 112: the parameters' option 1.
  BOOL bGetProp112(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetProp112(CAny* pclValeur, CXError* pclErreur) override;

  void ReinitialisePourImpression() override;
  // The host object prepares the value; the field's value is then the text the barcode encodes.
  BOOL SetValeur(const CAny& clValeur, uint32_t nDrapeaux) override;
  // The field's own height: a barcode is never measured.
  double dGetHauteurNecessaire(IImpression*, double) override { return m_rect.dBas - m_rect.dHaut; }
  // The printed field takes a copy of the parameters with the field's colours, and no text.
  void RemplitPrnChamp(CPrnChamp* pclPrn) override;

  // Hands the host object the field's size in pixels and, when given, the value (a barcode
  // object of the language or a text); the host leaves the text to encode in the parameters.
  // 0 when the host object cannot be had or refuses.
  BOOL bPrepareCodeBarre(const CAny* pclValeur, CXError* pclErreur);

 private:
  CParamCodeBarre m_clParam;
  ICodeBarreHote* m_pclHote = nullptr;  // one reference owned
  CXYString<WCHAR> m_sTexteConception;
};
