// The stand-in host's barcode object "CodeBarre": zint encodes the value in the symbology of the
// barcode type, and its error text is the reason of a refusal.
#pragma once
#include <atomic>
#include <string>

#include "platform/vm/api/ICodeBarre.h"

namespace klvm {

class CVMPrincipal;

class CCodeBarre final : public ICodeBarreHote {
 public:
  uint32_t AddRef() override;
  uint32_t vLibere() override;
  int nVerifie(int nType, const WCHAR* pszValeur) override;
  const WCHAR* pszGetErreur() const override { return m_sErreur.c_str(); }
  // Reads a CValeurCodeBarre; any other object is refused.
  int nLitCodeBarre(IAddRefRelease* pclObjet, IVM* pclContexte, int* pnType, const WCHAR** ppszValeur) override;
  int nPrepareValeur(IAddRefRelease* pclObjet, const WCHAR* pszTexte, IVM* pclContexte, int* pnType,
                     const WCHAR** ppszTexte) override;
  // zint's raster size of the symbol at scale 1, its human-readable text included.
  int nExamine(int nType, const WCHAR* pszTexte) override;
  int nGetTaille(int32_t* pnLargeur, int32_t* pnHauteur) override;
  int nFixeTaille(int32_t nX, int32_t nY, int32_t nLargeur, int32_t nHauteur) override;
  // Checks the value in the type and keeps what to draw.
  int nSetParametres(const STParamCodeBarreHote& stParam) override;
  double dSetEchelle(double dEchelle) override;
  // Draws on the surfaces whose cairo context the stand-in knows (ISurfaceCairoVM), with the
  // barcode's text under the bars.
  int nDessine(ISurfaceHote* pclSurface, double dReserve) override;
  // The drawing rectangle the last nFixeTaille set (x1, y1, x2, y2), zeros before.
  const int32_t* pGetRectangle() const { return m_anRectangle; }

  // zint's symbology for a type code, 0 for none.
  static int nSymbologie(int nType);

 private:
  ~CCodeBarre() = default;
  // zint's symbol of the value in the symbology of the type, encoded; null with the failure code
  // in *pnCode and the reason in m_sErreur.
  struct STSymbole;
  STSymbole Encode(int nType, const WCHAR* pszValeur, int* pnCode);

  std::atomic<uint32_t> m_nCompte{1};
  std::u16string m_sErreur;
  std::u16string m_sTexte;
  bool m_bExamine = false;
  int32_t m_nLargeur = 0;
  int32_t m_nHauteur = 0;
  int32_t m_anRectangle[4] = {};
  // What nDessine draws: the parameters taken last (their text kept here), when accepted.
  STParamCodeBarreHote m_stDessin;
  std::u16string m_sValeurDessin;
  bool m_bADessiner = false;
  double m_dEchelle = 1.0;
};

// Registers "CodeBarre" (kind 1, module 40) as a class and as a proxy of interface version 8.
void EnregistreCodeBarre(CVMPrincipal& clPrincipal);

}  // namespace klvm
