/*
 * Keeps the lines, background and corners of a frame and hands out pointers into its own arrays,
 * so that a caller changes the style in place. A reference count that starts at one decides its
 * life, and pclCopie gives a holder a separate style to change when this one is shared. The same
 * values go out through bEcrit and come back through bLit, which must follow one field order.
 */
#include "report/model/elements/CStyleCadreElement.h"

#include <algorithm>
#include <iterator>

#include "foundation/buffers/CLecteurBloc.h"
#include "foundation/buffers/CZVBuffer.h"

// The member initialisers have already zeroed everything, corners included; the values that differ
// from zero are line style 1 and the background colour.
CStyleCadreElement::CStyleCadreElement() {
  for (STTraitCadre& st : m_astTraits) {
    st.nStyle = 1;
    st.dEpaisseur = 0.0;
    st.nCouleur = 0;
    st.bVisible = 0;
  }
  m_stFond.nCouleur = 0xFF000000;
}

// The count is not copied: the new style starts with its own single reference, which the caller
// must release.
CStyleCadreElement* CStyleCadreElement::pclCopie() const {
  auto* pcl = new CStyleCadreElement();
  std::copy(std::begin(m_astTraits), std::end(m_astTraits), pcl->m_astTraits);
  pcl->m_stFond = m_stFond;
  std::copy(std::begin(m_astCoins), std::end(m_astCoins), pcl->m_astCoins);
  return pcl;
}

// The result is kept in a local because no member may be read once the object is deleted.
uint32_t CStyleCadreElement::Release() {
  const uint32_t n = --m_nReferences;
  if (n == 0) delete this;
  return n;
}

// The pointer leads into this object, so it holds no longer than the caller's reference. An
// unknown side gives null.
STTraitCadre* CStyleCadreElement::pGetTrait9(int nCote) {
  switch (nCote) {
    case COTE_HAUT: return &m_astTraits[0];
    case COTE_GAUCHE: return &m_astTraits[1];
    case COTE_BAS: return &m_astTraits[2];
    case COTE_DROIT: return &m_astTraits[3];
    default: return nullptr;
  }
}

// One positive radius is enough to round the corners: mode 1 with 2.0 and 0.0 gives rounded
// corners of sizes 2.0 and 0.0, while two zeros make them square. Other modes change nothing.
void CStyleCadreElement::vReserve22(int nMode, double dRayonX, double dRayonY) {
  if (nMode == 1) SetCoins(dRayonX > 0.0 || dRayonY > 0.0, dRayonX, dRayonY);
}

void CStyleCadreElement::SetEpaisseurTraits(double dEpaisseur) {
  for (STTraitCadre& st : m_astTraits) st.dEpaisseur = dEpaisseur;
}

void CStyleCadreElement::SetCouleurTraits(uint32_t nCouleur) {
  for (STTraitCadre& st : m_astTraits) st.nCouleur = nCouleur;
}

void CStyleCadreElement::SetCoins(bool bArrondi, double dTaille1, double dTaille2) {
  for (STCoinCadre& st : m_astCoins) {
    st.bArrondi = bArrondi ? 1 : 0;
    st.dTaille1 = dTaille1;
    st.dTaille2 = dTaille2;
  }
}

// Field order and widths must stay those of bLit.
BOOL CStyleCadreElement::bEcrit(CZVBuffer& clBuffer) const {
  const uint32_t nDebut = clBuffer.nDebutEcritureBloc();
  clBuffer.EcritU32(VERSION);
  for (const STTraitCadre& st : m_astTraits) {
    clBuffer.EcritU32(static_cast<uint32_t>(st.nStyle));
    clBuffer.EcritDouble(st.dEpaisseur);
    clBuffer.EcritU32(st.nCouleur);
    clBuffer.EcritU32(static_cast<uint32_t>(st.bVisible));
  }
  clBuffer.EcritU32(m_stFond.nCouleur);
  clBuffer.EcritU32(static_cast<uint32_t>(m_stFond.bRempli));
  clBuffer.EcritU32(static_cast<uint32_t>(m_stFond.nHachure));
  for (const STCoinCadre& st : m_astCoins) {
    clBuffer.EcritU32(st.bArrondi);
    clBuffer.EcritDouble(st.dTaille1);
    clBuffer.EcritDouble(st.dTaille2);
  }
  clBuffer.nFinEcritureBloc(nDebut);
  return TRUE;
}

BOOL CStyleCadreElement::bLit(CZVBuffer& clBuffer) {
  CLecteurBloc clBloc(clBuffer);
  uint32_t nVersion = 0;
  // Reading goes into copies, and the members are replaced after the last field has been read, so
  // a short record leaves no half-changed style.
  STTraitCadre astTraits[4];
  STFondCadre stFond = m_stFond;
  STCoinCadre astCoins[4];
  std::copy(std::begin(m_astTraits), std::end(m_astTraits), astTraits);
  std::copy(std::begin(m_astCoins), std::end(m_astCoins), astCoins);
  bool bOk = clBloc.bLitU32(nVersion);
  for (STTraitCadre& st : astTraits) {
    bOk = bOk && clBloc.bLitI32(st.nStyle) && clBloc.bLitDouble(st.dEpaisseur) && clBloc.bLitU32(st.nCouleur) &&
          clBloc.bLitI32(st.bVisible);
  }
  bOk = bOk && clBloc.bLitU32(stFond.nCouleur) && clBloc.bLitI32(stFond.bRempli) && clBloc.bLitI32(stFond.nHachure);
  for (STCoinCadre& st : astCoins) {
    bOk = bOk && clBloc.bLitU32(st.bArrondi) && clBloc.bLitDouble(st.dTaille1) && clBloc.bLitDouble(st.dTaille2);
  }
  if (!bOk) return FALSE;
  std::copy(std::begin(astTraits), std::end(astTraits), m_astTraits);
  std::copy(std::begin(astCoins), std::end(astCoins), m_astCoins);
  m_stFond = stFond;
  return TRUE;
}

// Thus 9 gives 4, while 0, 5 to 7 and 13 upwards end at 1.
int32_t CStyleCadreElement::nConvertitTypeTrait(uint32_t nStyle) {
  if (nStyle >= 1 && nStyle <= 4) return static_cast<int32_t>(nStyle);
  if (nStyle >= 8 && nStyle <= 10) return 4;
  if (nStyle == 11) return 3;
  if (nStyle == 12) return 2;
  return 1;
}
