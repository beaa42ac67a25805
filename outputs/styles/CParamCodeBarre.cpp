/*
 * Copies a barcode's parameters from another record and moves them to and from a block of a
 * serialisation buffer. Copying asks the source's virtual getters, so a derived record can supply
 * its own values. Ecrit and Lit have to name the same fields in the same order, because nothing in
 * the block identifies a field. Lit gathers the fields in locals and touches the members only
 * after its last read has succeeded.
 */
#include "outputs/styles/CParamCodeBarre.h"

#include <algorithm>

#include "foundation/buffers/CLecteurBloc.h"
#include "foundation/buffers/CZVBuffer.h"
#include "foundation/text/TXT.h"

CParamCodeBarre::CParamCodeBarre() = default;

// The members first take their defaults from the class, so option 5 stays 0 when the source
// reports a version below 3.
CParamCodeBarre::CParamCodeBarre(const CParamCodeBarre& clAutre) { vCopieDe(&clAutre); }

const WCHAR* CParamCodeBarre::pszGetValeur() const {
  return m_clValeur.bEstVide() ? TXT_pszTexteVide : m_clValeur.pGetBuffer();
}

void CParamCodeBarre::vSetValeurTexte(const WCHAR* pszValeur) {
  if (pszValeur == nullptr || *pszValeur == 0) {
    m_clValeur.Vide();
    return;
  }
  m_clValeur = pszValeur;
}

// The 4 in the parameter is not enforced by the language: the caller must pass at least four
// readable values.
void CParamCodeBarre::vSetRectangle(const int32_t anRectangle[4]) { std::copy_n(anRectangle, 4, m_anRectangle); }

int CParamCodeBarre::vCopieDe(const CParamCodeBarre* pclAutre) {
  m_nOptionChamp = pclAutre->nGetOptionChamp();
  m_nCouleurFond = pclAutre->nGetCouleurFond();
  m_nType = pclAutre->nGetTypeCodeBarre();
  vSetValeurTexte(pclAutre->pszGetValeur());
  vSetRectangle(pclAutre->pGetRectangle());
  m_nOption1 = pclAutre->nGetOption1();
  m_nOption2 = pclAutre->nGetOption2();
  m_nOption3 = pclAutre->nGetOption3();
  m_dValeur1 = pclAutre->dGetValeur1();
  m_nIndex = pclAutre->nGetIndex();
  m_dValeur2 = pclAutre->dGetValeur2();
  m_nOption4 = pclAutre->nGetOption4();
  if (pclAutre->nGetVersion() >= VERSION) m_nOption5 = pclAutre->nGetOption5();
  return 1;
}

void CParamCodeBarre::Ecrit(CZVBuffer& clBuffer) const {
  const uint32_t nDebut = clBuffer.nDebutEcritureBloc();
  clBuffer.EcritU32(static_cast<uint32_t>(nGetVersion()));
  clBuffer.EcritU32(m_nOptionChamp);
  clBuffer.EcritU32(m_nCouleurFond);
  clBuffer.EcritU32(static_cast<uint32_t>(m_nType));
  clBuffer.EcritTexte(m_clValeur.bEstVide() ? nullptr : m_clValeur.pGetBuffer(), TRUE, CZVBuffer::CODE_PAGE_DEFAUT);
  // Signed coordinates keep their bit pattern: -1 is written as 0xFFFFFFFF and Lit gets it back
  // through bLitI32.
  for (const int32_t n : m_anRectangle) clBuffer.EcritU32(static_cast<uint32_t>(n));
  clBuffer.EcritU32(m_nOption1);
  clBuffer.EcritU32(m_nOption2);
  clBuffer.EcritU32(m_nOption3);
  clBuffer.EcritDouble(m_dValeur1);
  clBuffer.EcritU32(m_nIndex);
  clBuffer.EcritDouble(m_dValeur2);
  clBuffer.EcritU32(m_nOption4);
  clBuffer.EcritU32(m_nOption5);
  clBuffer.nFinEcritureBloc(nDebut);
}

BOOL CParamCodeBarre::Lit(CZVBuffer& clBuffer) {
  CLecteurBloc clBloc(clBuffer);
  uint32_t nVersion = 0, nOptionChamp = 0, nCouleur = 0, nOption1 = 0, nOption2 = 0, nOption3 = 0, nIndex = 0,
           nOption4 = 0;
  int32_t nType = 0;
  int32_t anRectangle[4] = {};
  double dValeur1 = 0.0, dValeur2 = 0.0;
  CXYString<WCHAR> clValeur;
  // The chain stops at the first refused read, and its order is the one Ecrit writes in.
  const bool bLu = clBloc.bLitU32(nVersion) && clBloc.bLitU32(nOptionChamp) && clBloc.bLitU32(nCouleur) &&
                   clBloc.bLitI32(nType) && clBloc.bLitTexte(clValeur, CZVBuffer::TEXTE_LECTURE_SOUPLE, 1252) &&
                   clBloc.bLitI32(anRectangle[0]) && clBloc.bLitI32(anRectangle[1]) &&
                   clBloc.bLitI32(anRectangle[2]) && clBloc.bLitI32(anRectangle[3]) && clBloc.bLitU32(nOption1) &&
                   clBloc.bLitU32(nOption2) && clBloc.bLitU32(nOption3) && clBloc.bLitDouble(dValeur1) &&
                   clBloc.bLitU32(nIndex) && clBloc.bLitDouble(dValeur2) && clBloc.bLitU32(nOption4);
  if (!bLu) return 0;
  // Whether option 5 is present is judged by what remains in the block, not by nVersion. Starting
  // from the current member lets the assignment below serve both cases.
  uint32_t nOption5 = m_nOption5;
  if (clBloc.bReste() && !clBloc.bLitU32(nOption5)) return 0;
  m_nOptionChamp = nOptionChamp;
  m_nCouleurFond = nCouleur;
  m_nType = nType;
  m_clValeur = clValeur;
  vSetRectangle(anRectangle);
  m_nOption1 = nOption1;
  m_nOption2 = nOption2;
  m_nOption3 = nOption3;
  m_dValeur1 = dValeur1;
  m_nIndex = nIndex;
  m_dValeur2 = dValeur2;
  m_nOption4 = nOption4;
  m_nOption5 = nOption5;
  return 1;
}
