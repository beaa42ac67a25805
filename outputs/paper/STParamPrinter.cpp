/*
 * Saves and reloads a printer-parameter record as one block. The fields carry no tag, so Ecrit and
 * Lit must go through them in exactly the same order, and a new field belongs at the end of both,
 * where older blocks simply run short.
 */
#include "outputs/paper/STParamPrinter.h"

#include "foundation/buffers/CLecteurBloc.h"
#include "foundation/buffers/CZVBuffer.h"

void CParamPrinter::Ecrit(CZVBuffer& clBuffer) const {
  const uint32_t nDebut = clBuffer.nDebutEcritureBloc();
  clBuffer.EcritU32(0);
  for (INT n : {m_nIdentifiant, m_nOrientation, m_nFormatPapier, m_nLongueurPage, m_nLargeurPage})
    clBuffer.EcritU32(static_cast<uint32_t>(n));
  clBuffer.EcritChaine(m_clTexte1);
  clBuffer.EcritU32(static_cast<uint32_t>(m_nFormat5));
  for (INT n : m_anMots8a11) clBuffer.EcritU32(static_cast<uint32_t>(n));
  clBuffer.EcritU32(static_cast<uint32_t>(m_nCopies));
  for (INT n : m_anMots13a15) clBuffer.EcritU32(static_cast<uint32_t>(n));
  clBuffer.EcritChaine(m_clNomImprimante);
  clBuffer.nFinEcritureBloc(nDebut);
}

BOOL CParamPrinter::Lit(CZVBuffer& clBuffer) {
  CLecteurBloc clBloc(clBuffer);
  // Takes the leading zero that Ecrit writes; without this read each following field would shift
  // by one word.
  INT nIgnore = 0;
  clBloc.bLitI32(nIgnore);
  for (INT* pn : {&m_nIdentifiant, &m_nOrientation, &m_nFormatPapier, &m_nLongueurPage, &m_nLargeurPage})
    clBloc.bLitI32(*pn);
  clBloc.bLitTexte(m_clTexte1);
  clBloc.bLitI32(m_nFormat5);
  for (INT& n : m_anMots8a11) clBloc.bLitI32(n);
  clBloc.bLitI32(m_nCopies);
  for (INT& n : m_anMots13a15) clBloc.bLitI32(n);
  clBloc.bLitTexte(m_clNomImprimante);
  return clBloc.bValide();
}
