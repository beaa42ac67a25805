/*
 * Draws one barcode of a printed document through a barcode object fetched from the host for that
 * drawing and released at its end. The instance works on a private copy of the parameters, and
 * each drawing writes its target rectangle into that copy before handing the values over. The
 * outcome stays in m_bDessine, which the part given by pclGetCodeBarre reads later through its
 * reference to the instance. Lifetime follows an atomic reference count that starts at one.
 */
#include "outputs/export/CInfoChampImpression_CodeBarre.h"

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "platform/vm/api/ICodeBarre.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/IVMPrincipal.h"

namespace {

constexpr uint32_t DESSIN_CONTENU = 0x4;
// The host's barcode object from a surface counting in thousandths of a millimetre: 96-dpi
// pixels per thousandth.
constexpr double ECHELLE_MILLIEMES = 96.0 / 25400.0;
// The module that asks for the barcode object.
constexpr int MODULE_DEMANDEUR = 9;

}  // namespace

CInfoChampImpression_CodeBarre::CInfoChampImpression_CodeBarre(const CParamCodeBarre& clParametres,
                                                               IVMPrincipal* pclVMPrincipal)
    : m_pclVMPrincipal(pclVMPrincipal) {
  m_ParamCodeBarre.vCopieDe(&clParametres);
}

// The count and the part are left out of the list on purpose: their default initialisers give the
// copy a count of 1 and a part bound to the copy itself, not to clAutre.
CInfoChampImpression_CodeBarre::CInfoChampImpression_CodeBarre(const CInfoChampImpression_CodeBarre& clAutre)
    : IInfoChampImpression(),
      IInfoChampImpressionCodeBarre(),
      m_pclVMPrincipal(clAutre.m_pclVMPrincipal),
      m_bDessine(clAutre.m_bDessine) {
  m_ParamCodeBarre.vCopieDe(&clAutre.m_ParamCodeBarre);
}

uint32_t CInfoChampImpression_CodeBarre::Release() {
  // fetch_sub gives the count before the decrement, so 1 means this was the last reference. The
  // acquire-release order makes what other threads wrote before their own Release visible to the
  // deletion.
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

CInfoChampImpression_CodeBarre* CInfoChampImpression_CodeBarre::pclClone() const {
  return new CInfoChampImpression_CodeBarre(*this);
}

BOOL CInfoChampImpression_CodeBarre::bADessiner(uint32_t* pdwDessin) {
  if (pdwDessin != nullptr) *pdwDessin = 0;
  return 0;
}

BOOL CInfoChampImpression_CodeBarre::bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) {
  // Leaving here keeps m_bDessine as it was, so the part still reports the last real attempt.
  if ((dwMasque & DESSIN_CONTENU) == 0 || m_pclVMPrincipal == nullptr) return 0;
  CXError clErreur(&gstModuleDef);  // what the host says of a missing object is not the print's
  auto* pclCodeBarre = static_cast<ICodeBarreHote*>(
      m_pclVMPrincipal->pclGetProxyModule(ICodeBarreHote::GENRE, ICodeBarreHote::MODULE, ICodeBarreHote::VERSION, 1,
                                          ICodeBarreHote::CLASSE, MODULE_DEMANDEUR, &clErreur));
  if (pclCodeBarre == nullptr) return 0;
  const int32_t anRectangle[4] = {rc.left, rc.top, rc.right, rc.bottom};
  m_ParamCodeBarre.vSetRectangle(anRectangle);
  IDessineurImageHote* pclDessineur = pclSurface != nullptr ? pclSurface->pclGetDessineurImage() : nullptr;
  IObjetUniteHote* pclUnite = pclDessineur != nullptr ? pclDessineur->pclGetObjetUnite() : nullptr;
  if (pclUnite != nullptr && pclUnite->nGetMode() == 1 && m_ParamCodeBarre.nGetTypeCodeBarre() == TYPE_SANS_UNITE) {
    m_bDessine = 0;
  } else {
    STParamCodeBarreHote st;
    st.nType = m_ParamCodeBarre.nGetTypeCodeBarre();
    st.pszValeur = m_ParamCodeBarre.pszGetValeur();
    st.nCouleur = m_ParamCodeBarre.nGetOptionChamp();
    const int32_t* pn = m_ParamCodeBarre.pGetRectangle();
    for (int i = 0; i < 4; ++i) st.anRectangle[i] = pn[i];
    // A non-zero answer means the parameters were refused.
    if (pclCodeBarre->nSetParametres(st) != 0) {
      m_bDessine = 0;
    } else {
      m_bDessine = 1;
      // In mode 0, 25400 thousandths of a millimetre, one inch, become 96 pixels. Without a unit
      // object the scale stays 1.
      const double dEchelle = pclUnite != nullptr && pclUnite->nGetMode() == 0 ? ECHELLE_MILLIEMES : 1.0;
      // The scale found is put back after the drawing, so the host's object is released as it was
      // received.
      const double dAvant = pclCodeBarre->dSetEchelle(dEchelle);
      pclCodeBarre->nDessine(pclSurface, 0.0);
      pclCodeBarre->dSetEchelle(dAvant);
    }
  }
  pclCodeBarre->vLibere();
  if (pclDessineur != nullptr) pclDessineur->vLibere();
  return m_bDessine;
}
