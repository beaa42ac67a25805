/*
 * Holds a font's attributes and derives from them the text key under which equal fonts meet. The
 * key is built at the first request and then kept, so attributes have to be settled, by a
 * constructor or by a copy, before nGetCleTexte is first called. The plain font has no system
 * handle of its own and answers null for it.
 */
#include "outputs/fonts/CFont.h"

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/conversions/BASE64.h"
#include <cstdlib>

namespace {
constexpr int GROUPES_PAR_LIGNE = 8;
}

CFont::CFont() = default;

// This form leaves the face name empty and describes the font by its family, with character set 1.
CFont::CFont(int nId, int nTaille, uint32_t dwStyle, int nFamille, COLORREF nCouleur, int nAngle)
    : m_bValide(1),
      m_nId(nId),
      m_nTaille(nTaille),
      m_dwStyle(dwStyle),
      m_nCouleur(nCouleur),
      m_nAngle(nAngle),
      m_nPoids(POIDS),
      m_nFamille(nFamilleValide(nFamille)),
      m_nJeuCaracteres(1) {}

CFont::CFont(int nId, int nTaille, uint32_t dwStyle, const WCHAR* pszNom, BOOL bTemporaire, COLORREF nCouleur,
             int nAngle, int nJeuCaracteres)
    : m_bValide(1),
      m_nId(nId),
      m_clNom(pszNom),
      m_nTaille(nTaille),
      m_dwStyle(dwStyle),
      m_nCouleur(nCouleur),
      m_nAngle(nAngle),
      m_nPoids(POIDS),
      m_nJeuCaracteres(nJeuCaracteres),
      m_bTemporaire(bTemporaire) {}

// The whole value is compared, so 32 is kept but 34, the same family with a pitch bit added,
// becomes 0.
int CFont::nFamilleValide(int nFamille) {
  return nFamille == FAMILLE_ROMAN || nFamille == FAMILLE_SWISS || nFamille == FAMILLE_MODERN ? nFamille : 0;
}

void* CFont::nGetHandle(COutput*) { return nullptr; }

void CFont::Copie(const CFont& clAutre) {
  m_nId = clAutre.m_nId;
  m_clNom = clAutre.m_clNom;
  m_nTaille = clAutre.m_nTaille;
  m_dwStyle = clAutre.m_dwStyle;
  m_nCouleur = clAutre.m_nCouleur;
  m_nAngle = clAutre.m_nAngle;
  m_nPoids = clAutre.m_nPoids;
  m_nFamille = clAutre.m_nFamille;
  m_nGenre = clAutre.m_nGenre;
  m_nJeuCaracteres = clAutre.m_nJeuCaracteres;
  m_bTemporaire = clAutre.m_bTemporaire;
  m_dwOption = clAutre.m_dwOption;
  m_bSubstitution = clAutre.m_bSubstitution;
  m_bValide = 1;
}

const WCHAR* CFont::nGetCleTexte() {
  // An empty key means not built yet; after a failed encoding it is still empty, and the next call
  // tries again.
  if (m_clCle.bEstVide()) {
    __ConstruitCle(m_clNom.pszGetTexte(), m_nTaille, m_dwStyle, m_nFamille, m_nCouleur, m_nAngle, m_nJeuCaracteres,
                   m_bTemporaire, m_clCle);
  }
  return m_clCle.pszGetTexte();
}

const WCHAR* CFont::pszGetNom(BOOL bSubstitution) const {
  return m_bSubstitution && bSubstitution ? u"Arial" : m_clNom.pszGetTexte();
}

void CFont::__ConstruitCle(const WCHAR* pszNom, int nTaille, uint32_t dwStyle, int nFamille, COLORREF nCouleur,
                           int nAngle, int nJeuCaracteres, BOOL bTemporaire, CTString& clCle) {
  // The order and width of the fields are part of the key: the face, then seven 32-bit values. A
  // new attribute that must tell fonts apart has to be added here too.
  CZVBuffer clBuffer;
  clBuffer.EcritChaineW(pszNom);
  for (const uint32_t n : {uint32_t(nTaille), dwStyle, uint32_t(nFamille), uint32_t(nCouleur), uint32_t(nAngle),
                           uint32_t(nJeuCaracteres), uint32_t(bTemporaire)}) {
    clBuffer.EcritU32(n);
  }
  WCHAR* pszCle = nullptr;
  if (BASE64_pszEncode(clBuffer.pGetDonnees(), clBuffer.nGetTaille(), GROUPES_PAR_LIGNE, &pszCle) < 0) {
    clCle.Vide();
    return;
  }
  clCle = pszCle;
  // The encoder allocated the text; clCle has taken its own copy by now, so the buffer is freed
  // here.
  std::free(pszCle);
}
