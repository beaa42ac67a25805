/*
 * Keeps an output's fonts in a table keyed by attribute text, and gives derived outputs shared
 * bodies for image measuring, in-text control sequences and unit conversion. Both font creators
 * end in bAjoutePolice, which replaces any font of the same id, while drawing code goes through
 * bSelectionnePolice to set the current font. The current font and the cached look-up are bare
 * pointers into the table, so code that removes fonts must also clear or replace the current one;
 * the cache notices by itself through the table's change count. The conversion helpers all end in
 * the two virtuals nMmVersUnite and dUniteVersMm.
 */
#include "outputs/base/COutput.h"

#include <vector>

#include "foundation/text/TXT.h"
#include "outputs/base/IOutputJob.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/fonts/CPrinterFont.h"
#include "outputs/settings/CDriverInfo.h"
#include "platform/vm/api/IImageHote.h"

namespace {

using Mot = CHashTableBounce::Mot;

const WCHAR* pszCle(Mot n) { return reinterpret_cast<const WCHAR*>(n); }
// The table's value word holds an IAddRefRelease pointer, so the cast passes through that type
// first; going straight to CFont would skip any base-class pointer adjustment.
CFont* pclPolice(Mot n) { return static_cast<CFont*>(reinterpret_cast<IAddRefRelease*>(n)); }

// Orders keys by code unit, case included, with a null key equal to an empty one. "Ab" against
// "ab" gives -1 (0x41 < 0x61), and "ab" against "abc" also gives -1, because the terminator is
// compared with 'c'.
int nCompareExacte(Mot n1, Mot n2) {
  const WCHAR* p1 = pszCle(n1) ? pszCle(n1) : u"";
  const WCHAR* p2 = pszCle(n2) ? pszCle(n2) : u"";
  while (*p1 && *p1 == *p2) ++p1, ++p2;
  return *p1 == *p2 ? 0 : (*p1 < *p2 ? -1 : 1);
}

// Must agree with nCompareExacte: keys that compare equal need equal hashes, so null and empty
// both give 5381. "A" gives 5381 * 33 + 65 = 177638; longer keys wrap modulo 2^32.
uint32_t nHacheExacte(Mot n) {
  uint32_t h = 5381;
  for (const WCHAR* p = pszCle(n); p && *p; ++p) h = h * 33 + *p;
  return h;
}

constexpr WCHAR ECHAPPEMENT[] = {0x1B, 0};
// Spelled out character by character: in a string literal, \x02F would be read as one hex escape
// and swallow the F.
constexpr WCHAR ZV_POLICE[] = {u'Z', u'V', 0x02, u'F', 0};
constexpr WCHAR ZV_POSITION_H[] = {u'Z', u'V', 0x03, u'H', 0};
constexpr WCHAR ZV_POSITION_V[] = {u'Z', u'V', 0x04, u'V', 0};

}  // namespace

COutput::CTablePolices::CTablePolices() {
  SetFonctionCompare(nCompareExacte);
  SetFonctionHachage(nHacheExacte);
}

COutput::COutput(const WCHAR* pszNom, IOutputJob* pclJob) : m_clNom(pszNom), m_pclJob(pclJob) {}

COutput::~COutput() { __VideTable(m_tabPolices); }

void COutput::__VideTable(CTablePolices& clTable) { clTable.SupprimeTout(); }

// --- font table ------------------------------------------------------------------------------

CFont* COutput::pGetPolice(int nId) {
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  return __pPoliceSousVerrou(nId);
}

// The table is keyed by text, not by id, so a cache miss costs a walk over the entries.
CFont* COutput::__pPoliceSousVerrou(int nId) {
  // a field drawn looks its font up a few times
  STPoliceTrouvee& st = m_stPoliceTrouvee;
  // The change count is what keeps a pointer to a released font from being returned here.
  if (st.bValide && st.nId == nId && st.nChangements == m_tabPolices.nGetChangements()) return st.pclPolice;
  CFont* pclTrouvee = nullptr;
  uint32_t nPosition = 0;
  Mot nValeur = 0;
  while (m_tabPolices.bParcourt(&nPosition, FALSE, &nValeur, nullptr)) {
    if (nValeur && pclPolice(nValeur)->m_nId == nId) {
      // A walk left before its end is closed with FinParcours; the early returns in
      // __bCopieTablePolices do the same.
      m_tabPolices.FinParcours();
      pclTrouvee = pclPolice(nValeur);
      break;
    }
  }
  // A failed search is cached too, as null, so asking again for an absent id costs no second walk.
  st = STPoliceTrouvee{true, nId, m_tabPolices.nGetChangements(), pclTrouvee};
  return pclTrouvee;
}

BOOL COutput::bSelectionnePolice(int nId) {
  // one hold for the look-ups and the choice: every field drawn selects its font
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  CFont* pcl = __pPoliceSousVerrou(nId);
  // An unknown id falls back to the default font. If that is absent as well, the current font
  // becomes null and the result is 0.
  m_pclPoliceCourante = pcl != nullptr ? pcl : __pPoliceSousVerrou(ID_POLICE_DEFAUT);
  return m_pclPoliceCourante != nullptr;
}

BOOL COutput::bAjoutePolice(CFont* pclNouvelle) {
  if (pclNouvelle == nullptr || !pclNouvelle->m_bValide) return 0;
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  // pGetPolice takes the same lock again, which works because the mutex is recursive.
  CFont* pclAncienne = pGetPolice(pclNouvelle->m_nId);
  const bool bEtaitCourante = pclAncienne != nullptr && pclAncienne == m_pclPoliceCourante;
  if (pclAncienne) {
    // the key text of the replaced font must outlive its release
    CTString clCle(pclAncienne->nGetCleTexte());
    __SupprimePolice(clCle.pszGetTexte(), pclNouvelle->m_nId);
    // The old font may already be destroyed, so only its address is compared. Clearing the pointer
    // before the add means a failed add leaves no current font pointing at a removed one.
    if (m_pclPoliceCourante == pclAncienne) m_pclPoliceCourante = nullptr;
  }
  if (!m_tabPolices.bAjoute(pclNouvelle->nGetCleTexte(), pclNouvelle)) return 0;
  if (bEtaitCourante) m_pclPoliceCourante = pclNouvelle;
  return 1;
}

void COutput::__SupprimePolice(const WCHAR* pszCleCherchee, int nId) {
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  std::vector<std::pair<Mot, Mot>> aMisDeCote;
  Mot nValeur = 0, nCle = 0;
  // Each call takes one entry with this key out of the table. Entries with another id are set
  // aside until the wanted one turns up or none is left.
  while (m_tabPolices.bSupprime(reinterpret_cast<Mot>(pszCleCherchee), &nValeur, &nCle)) {
    if (nValeur && pclPolice(nValeur)->m_nId == nId) {
      // The raw removal hands back the key text and the font reference the table held, so both are
      // given up here by hand.
      TXT_Libere(const_cast<WCHAR*>(pszCle(nCle)));
      pclPolice(nValeur)->Release();
      break;
    }
    aMisDeCote.emplace_back(nCle, nValeur);
  }
  // back in their former order: the table keeps the last one added in front
  for (auto it = aMisDeCote.rbegin(); it != aMisDeCote.rend(); ++it) {
    // The words set aside still carry their key text and reference, so they go back unchanged
    // through the base class. If A then B were taken out, B is added first and A last, which puts
    // A in front again.
    static_cast<CHashTableBounce&>(m_tabPolices).bAjoute(it->first, it->second);
  }
}

int COutput::nAjoutePolice(const WCHAR* pszNom, int nTaille, DWORD dwStyle, int nFamille, COLORREF nCouleur,
                           int nAngle, int nJeuCaracteres, BOOL bTemporaire, BOOL* pbTrouve) {
  CTString clCle;
  CFont::__ConstruitCle(pszNom, nTaille, dwStyle, nFamille, nCouleur, nAngle, nJeuCaracteres, bTemporaire, clCle);
  IAddRefRelease* pclTrouvee = nullptr;
  // The look-up is by full attribute key, so a match returns the existing font's id and creates
  // nothing.
  if (!clCle.bEstVide() && m_tabPolices.pCherche(clCle.pszGetTexte(), &pclTrouvee) && pclTrouvee) {
    if (pbTrouve) *pbTrouve = 1;
    return static_cast<CFont*>(pclTrouvee)->m_nId;
  }
  if (pbTrouve) *pbTrouve = 0;
  // Temporary fonts share this one id, so creating another replaces the previous one through
  // bAjoutePolice.
  int nId = ID_POLICE_TEMPORAIRE;
  if (!bTemporaire) {
    int nMax = 0;
    uint32_t nPosition = 0;
    Mot nValeur = 0;
    while (m_tabPolices.bParcourt(&nPosition, FALSE, &nValeur, nullptr)) {
      const int n = nValeur ? pclPolice(nValeur)->m_nId : 0;
      // Ids from ID_POLICE_MAX up are skipped so that the temporary font does not push the
      // numbering. With ids 0, 3 and 10001 in the table, nMax ends at 3 and the new font gets 4.
      if (n < ID_POLICE_MAX && n > nMax) nMax = n;
    }
    nId = nMax + 1;
  }
  return nCreePoliceNom(nId, nTaille, dwStyle, pszNom, bTemporaire, nCouleur, nAngle, nJeuCaracteres) ? nId : 0;
}

// Returns a copy carrying one reference that the caller must release, or null when the source's
// kind is neither of the two handled here.
CFont* COutput::__pDupliquePolice(const CFont* pclSource) {
  CFont* pclCopie = nullptr;
  if (pclSource->m_nGenre == CFont::GENRE_FONT) pclCopie = new CFont;
  else if (pclSource->m_nGenre == CFont::GENRE_PRINTER) pclCopie = new CPrinterFont;
  if (pclCopie == nullptr) return nullptr;
  pclCopie->AddRef();
  pclCopie->Copie(*pclSource);
  return pclCopie;
}

BOOL COutput::__bCopieTablePolices(CTablePolices& clSource, CTablePolices& clDestination, CFont* pclCouranteSource,
                                   CFont** ppclCourante) {
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  // The destination is emptied before copying starts, so a failure part way leaves it with only
  // the fonts copied so far.
  __VideTable(clDestination);
  *ppclCourante = nullptr;
  uint32_t nPosition = 0;
  Mot nValeur = 0;
  while (clSource.bParcourt(&nPosition, FALSE, &nValeur, nullptr)) {
    if (nValeur == 0) continue;
    CFont* pclCopie = __pDupliquePolice(pclPolice(nValeur));
    if (pclCopie == nullptr) {
      clSource.FinParcours();
      return 0;
    }
    const BOOL bStockee = clDestination.bAjoute(pclCopie->nGetCleTexte(), pclCopie);
    // The first stored copy serves as current until the copy of pclCouranteSource replaces it.
    // With fonts A, B, C and B current, the result goes from A's copy to B's and stays there.
    if (bStockee && (*ppclCourante == nullptr || pclPolice(nValeur) == pclCouranteSource)) *ppclCourante = pclCopie;
    // Drops the reference taken at creation; a stored copy lives on through the table's own.
    pclCopie->Release();
    if (!bStockee) {
      clSource.FinParcours();
      return 0;
    }
  }
  return 1;
}

BOOL COutput::bImportePolices(CTablePolices& clSource, CFont* pclCouranteSource) {
  if (!__bCopieTablePolices(clSource, m_tabPolices, pclCouranteSource, &m_pclPoliceCourante)) return 0;
  // With no current font given, the copy has settled on the first font stored; the default font
  // takes its place, or null if the table has none.
  if (pclCouranteSource == nullptr) {
    CFont* pclDefaut = pGetPolice(ID_POLICE_DEFAUT);
    std::lock_guard<std::recursive_mutex> garde(m_csSortie);
    m_pclPoliceCourante = pclDefaut;
  }
  return 1;
}

// The font returned in ppclCourante belongs to clDestination and carries no extra reference for
// the caller.
BOOL COutput::bExportePolices(CTablePolices& clDestination, CFont** ppclCourante) {
  return __bCopieTablePolices(m_tabPolices, clDestination, m_pclPoliceCourante, ppclCourante);
}

// The fonts stay in the table, so ids and the current font remain usable as look-up results.
void COutput::vLibereRessourcesPolices() {
  uint32_t nPosition = 0;
  Mot nValeur = 0;
  while (m_tabPolices.bParcourt(&nPosition, FALSE, &nValeur, nullptr)) {
    if (nValeur) pclPolice(nValeur)->vLibereRessources(0, 0);
  }
}

void COutput::vReinitialisePolice() {
  __VideTable(m_tabPolices);
  // The current font holds no reference, so it has to be cleared along with the table.
  m_pclPoliceCourante = nullptr;
}

BOOL COutput::nCreePolice(int nId, int nTaille, DWORD dwStyle, int nFamille, COLORREF nCouleur, int nAngle) {
  auto* pcl = new CFont(nId, nTaille, dwStyle, nFamille, nCouleur, nAngle);
  // This reference keeps the font alive during the add. The Release below destroys it if the table
  // refused it, and otherwise leaves it to the table.
  pcl->AddRef();
  const BOOL b = bAjoutePolice(pcl);
  pcl->Release();
  return b;
}

BOOL COutput::nCreePoliceNom(int nId, int nTaille, DWORD dwStyle, const WCHAR* pszNom, BOOL bTemporaire,
                             COLORREF nCouleur, int nAngle, int nJeuCaracteres) {
  auto* pcl = new CFont(nId, nTaille, dwStyle, pszNom, bTemporaire, nCouleur, nAngle, nJeuCaracteres);
  pcl->AddRef();
  const BOOL b = bAjoutePolice(pcl);
  pcl->Release();
  return b;
}

// --- identity ------------------------------------------------------------------------------------

BOOL COutput::bEstCalcul() const { return !m_clNom.bEstVide() && m_clNom.bEgalExact(NOM_CALCUL); }

BOOL COutput::bEstImprimanteReelle() const { return m_nType == SORTIE_PRINTER && !m_clNom.bEgalExact(NOM_GENERIQUE); }

// --- images --------------------------------------------------------------------------------------

BOOL COutput::bMesureImage(const STDescripteurImage* pstDescripteur, int anTaille[2]) {
  if (pstDescripteur == nullptr) return 0;
  // Sources are tried in order: a size known by name, the object, an image already loaded, and
  // last a temporary load.
  if (bGetTailleImage(pstDescripteur->pszNom, anTaille)) return 1;
  if ((pstDescripteur->nFlags & STDescripteurImage::FLAG_OBJET) && pstDescripteur->pclObjet) {
    anTaille[0] = pstDescripteur->pclObjet->nGetEtendue1();
    anTaille[1] = pstDescripteur->pclObjet->nGetEtendue2();
    return 1;
  }
  if (pstDescripteur->pclImage) {
    anTaille[0] = pstDescripteur->pclImage->nGetLargeur();
    anTaille[1] = pstDescripteur->pclImage->nGetHauteur();
    return 1;
  }
  IImageHote* pclImage = PRN_pclCreeImageHote(nullptr);
  if (pclImage == nullptr) return 0;
  const uintptr_t nContexte = m_pclJob ? m_pclJob->nGetValeurContexte() : 0;
  const BOOL bCharge = pclImage->bChargeDescripteur(nContexte, pstDescripteur, nullptr);
  // The sizes are written only after a successful load, but the temporary image is freed either
  // way.
  if (bCharge) {
    anTaille[0] = pclImage->nGetLargeur();
    anTaille[1] = pclImage->nGetHauteur();
  }
  pclImage->vLibere();
  return bCharge ? 1 : 0;
}

// --- control sequences ------------------------------------------------------------------------

const WCHAR* COutput::pFormateSequencePolice(CTString& clSortie, int nIdPolice) {
  // Id 12 gives ESC, Z, V, 0x02, F, then the digits 12 and a closing ESC that marks where the
  // number ends.
  return PRN_FormateTexte(clSortie, u"%s%s%d%s", ECHAPPEMENT, ZV_POLICE, nIdPolice, ECHAPPEMENT);
}

const WCHAR* COutput::pFormateSequencePositionH(CTString& clSortie, double dX) {
  return PRN_FormateTexte(clSortie, u"%s%s%f%s", ECHAPPEMENT, ZV_POSITION_H, dX, ECHAPPEMENT);
}

const WCHAR* COutput::pFormateSequencePositionV(CTString& clSortie, double dY) {
  return PRN_FormateTexte(clSortie, u"%s%s%f%s", ECHAPPEMENT, ZV_POSITION_V, dY, ECHAPPEMENT);
}

// --- base bodies ------------------------------------------------------------------------------

BOOL COutput::bFinPage() {
  // An output without a job still reports success.
  if (m_pclJob) m_pclJob->SetPageTerminee();
  return 1;
}

void COutput::vDessineRectangle(IPrnElement* pclElement, int nNuance, COLORREF nCouleur, int nStyle, int nFond,
                                int nBordure, double dGauche, double dHaut, double dDroite, double dBas,
                                double dStylo) {
  STQuatreMots stCouleurs;
  // The signed cast turns colour 0xFFFFFFFF into -1, the per-side value for no line.
  PRN_RemplitQuatre(stCouleurs, static_cast<int32_t>(nCouleur));
  vEmetCadreHtml(pclElement, nNuance, stCouleurs, nStyle, nFond, nBordure, dGauche, dHaut, dDroite, dBas, dStylo);
}

int COutput::nMmVersUniteX(int, double dMm) { return nMmVersUnite(1, dMm); }
int COutput::nMmVersUniteY(int, double dMm) { return nMmVersUnite(0, dMm); }
// The axis comes second in dUniteVersMm but first in nMmVersUnite; swapped arguments would still
// compile, since int and double convert silently.
double COutput::dUniteVersMmX(int nUnites) { return dUniteVersMm(nUnites, 1); }
double COutput::dUniteVersMmY(int nUnites) { return dUniteVersMm(nUnites, 0); }
// The size conversions call the virtual position conversions, so overriding those changes sizes as
// well.
int COutput::nTailleMmVersUniteX(double dMm) { return nMmVersUniteX(0, dMm); }
int COutput::nTailleMmVersUniteY(double dMm) { return nMmVersUniteY(0, dMm); }
double COutput::dTailleUniteVersMmX(int nUnites) { return dUniteVersMmX(nUnites); }
double COutput::dTailleUniteVersMmY(int nUnites) { return dUniteVersMmY(nUnites); }

void COutput::vReserve133(int, int, int* pnSortie1, int, int* pnSortie2) {
  if (pnSortie1) *pnSortie1 = 0;
  if (pnSortie2) *pnSortie2 = -1;
}

IInfoDC* COutput::pGetInfoDC() {
  CDriverInfo* pclReglages = pGetDriverInfo();
  auto* pclSurface = pclReglages ? pclReglages->pclGetOutputDC() : nullptr;
  IInfoDC* pclInfo = pclSurface ? pclSurface->pGetInfoDC() : nullptr;
  // The caller receives its own reference and must release it; null comes back if any link from
  // settings to surface to info is absent.
  if (pclInfo) pclInfo->AddRef();
  return pclInfo;
}
