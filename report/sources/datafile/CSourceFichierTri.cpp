// The data-file source's sort: the sort items' procedures, the keys of each record, the entries of
// the sorted table and the resolution of sort items that name items of linked files.
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IRQContexte.h"
#include "report/model/report/CRubTri.h"
#include "report/sources/datafile/CSourceFichier.h"
#include "report/model/names/STR.h"
#include "report/sources/framework/RQ.h"
#include "report/sources/framework/SRC.h"
#include "report/sources/sorting/CLE.h"

namespace {

bool bNonTriable(int nGenre) {
  return nGenre == TYPE_MEMOIMG || nGenre == TYPE_PSTRA || nGenre == TYPE_BIN || nGenre == TYPE_BUFFER;
}

// The lengths of items of these kinds are doubled by AnalyseRubriqueTri.
bool bDoubleLongueur(int nGenre) { return nGenre == 23 || nGenre == 31 || nGenre == IRQStockage::eSTOCKAGE_UNICODE || nGenre == 15; }

// A null buffer becomes the empty text, so callers can test the first character directly.
const WCHAR* psz(const CXYString<WCHAR>& cl) { return cl.pGetBuffer() != nullptr ? cl.pGetBuffer() : u""; }

// Frees a key buffer on every way out.
struct CCle {
  uint8_t* p = nullptr;
  ~CCle() { std::free(p); }
};

}  // namespace

// Builds one CProcedure per sort item. The index moves on only when an item is kept, so
// m_tabProcedures[i] and pclGetTri(i) go on describing the same item after a removal.
BOOL CSourceFichier::bPrepareTri() {
  __LibereProcedures();
  for (int i = 0; i < m_pclEtat->nGetNbTris();) {
    CProcedure* pclProcedure = pclCreeProcedureTri(m_pclEtat->pclGetTri(i), i + 1);
    if (pclProcedure == nullptr) return FALSE;
    if (pclProcedure->pclDescription != nullptr && bNonTriable(pclProcedure->pclDescription->nGetGenreStockage())) {
      // images, memos and binaries cannot be sorted: the item goes, the next one takes its place
      pclProcedure->pclDescription->Libere();
      // AnalyseRubriqueTri had already added this length; left in, it would widen every key by an
      // unused slot.
      m_nLongueurCles -= pclProcedure->nLongueurMax;
      delete pclProcedure;
      m_pclEtat->SupprimeTri(i);
      continue;
    }
    // One computed item is enough to switch all entries to separate sub-keys, since it has no
    // maximum length from which to lay out a fixed slot.
    if (pclProcedure->pclDescription == nullptr) m_bClesCalculees = true;
    m_tabProcedures.Ajoute(pclProcedure);
    ++i;
  }
  return TRUE;
}

// Fills the procedure for a sort on a file item. Each return before pclDescription is set leaves
// it null, which makes pclCreeProcedureTri treat the item as computed; returns after that point
// keep it an item sort.
void CSourceFichier::AnalyseRubriqueTri(CRubTri* pclTri, CProcedure* pclProcedure) {
  const bool bDecroissant = pclTri->m_nCroissant == 0;
  // These options remain in force unless the item turns out to be a key whose description can be
  // read.
  pclProcedure->wOptions = bDecroissant ? 0x04A0 : 0x08A0;
  CTString clNom(psz(pclTri->m_sNom));
  if (clNom.nChercheCaractere(u'.', 0) < 0) return;
  STNomRubrique st;
  SRC_DecoupePartie(clNom, st);
  int nIndice = -1;
  if (!SRC_nLitIndiceRubrique(st.sRubrique, &nIndice)) return;
  const WCHAR* pszFichier = st.sFichier.pszGetTexte();
  const WCHAR* pszRubrique = st.sRubrique.pszGetTexte();
  if (!m_pclContexte->bRubriqueExiste(pszFichier, pszRubrique)) return;
  IRQDescriptionRubrique* pclDescription = m_pclContexte->pclGetDescriptionRubrique(pszFichier, pszRubrique);
  if (pclDescription == nullptr) return;
  pclProcedure->pclDescription = pclDescription;
  pclProcedure->wType = uint16_t(pclDescription->nGetType());
  pclProcedure->nLongueurMax = uint32_t(pclDescription->nGetTaille());
  if (IRQStockage* pclStockage = pclDescription->pclGetStockage()) {
    // Doubled before it joins the total: a size of 20 reserves 40 bytes in the key.
    if (bDoubleLongueur(pclStockage->nGetGenre())) pclProcedure->nLongueurMax *= 2;
    pclStockage->Libere();
  }
  m_nLongueurCles += pclProcedure->nLongueurMax;
  if (!pclDescription->bEstCle()) return;
  IRQDescriptionFichier* pclFichier = m_pclContexte->pclGetDescriptionFichier(pszFichier);
  if (pclFichier == nullptr) return;
  if (IRQDescriptionCle* pclCle = pclFichier->pclGetDescriptionCle(pszRubrique)) {
    // a key item compares as its key does
    uint16_t w = bDecroissant ? CLE_DECROISSANT : CLE_CROISSANT;
    if (pclCle->bSansCasse(-1)) w |= CLE_SANS_CASSE;
    if (pclCle->bSansPonctuation(-1)) w |= CLE_SANS_SYMBOLES;
    if (pclCle->bSansAccents(-1)) w |= CLE_SANS_ACCENTS;
    pclProcedure->wOptions = w;
    pclCle->Libere();
  }
  pclFichier->Libere();
}

// The caller owns the result. Null means that memory ran out or that the report state could not
// supply a procedure for a computed item.
CProcedure* CSourceFichier::pclCreeProcedureTri(CRubTri* pclTri, int nNumero) {
  auto* pclProcedure = new (std::nothrow) CProcedure;
  if (pclProcedure == nullptr) return nullptr;
  AnalyseRubriqueTri(pclTri, pclProcedure);
  if (pclProcedure->pclDescription != nullptr) return pclProcedure;
  pclProcedure->pclProcedure = m_pclEtat->pclCreeProcedureTri(pclTri, nNumero);
  if (pclProcedure->pclProcedure == nullptr) {
    delete pclProcedure;
    return nullptr;
  }
  return pclProcedure;
}

// Returns the key's length, 0 with a null buffer when there is nothing to compute, or a negative
// value on failure. The caller frees the buffer.
int CSourceFichier::nCleTri(CRubTri* pclTri, CProcedure* pclProcedure, uint8_t** ppCle) {
  *ppCle = nullptr;
  const STOptionsLecture stOptions{LECTURE_RESTAURE, 0};
  const WCHAR* pszLie = psz(pclTri->m_sNomLie);
  CAny clValeur;
  if (pclProcedure->pclDescription == nullptr) {
    if (pclProcedure->pclProcedure == nullptr) return 0;
    // the linked files are placed (and put back) before the procedure reads them
    if (pszLie[0] != 0) bLitRubrique(pszLie, &clValeur, &stOptions);
    // A cancelled print counts as a failure too, which ends the walk instead of keying the
    // remaining records.
    if (!m_pclEtat->bEvalueProcedure(pclProcedure->pclProcedure, &clValeur) || m_pclEtat->bImpressionAnnulee()) return -1;
    return CLE_nCleDepuisValeur(&clValeur, 0, pclProcedure->wOptions, ppCle);
  }
  // a failed read leaves the value empty, which sorts as the empty text
  bLitRubrique(pszLie[0] != 0 ? pszLie : psz(pclTri->m_sNom), &clValeur, &stOptions);
  return CLE_nCleDepuisValeur(&clValeur, pclProcedure->wType, pclProcedure->wOptions, ppCle);
}

// Used when all sort items are file items. It fails if a value cannot be encoded or the record's
// position cannot be had.
BOOL CSourceFichier::bAjouteEntree() {
  // each item's key in a slot of its maximum length, so that every record's key has the same
  // layout and the byte comparison of two keys compares item by item
  std::vector<uint8_t> aCle(m_nLongueurCles, 0);
  // With maximum lengths 4 and 20 the key has 24 bytes and the items start at offsets 0 and 4,
  // however short their values are.
  uint32_t nDecalage = 0;
  for (int i = 0; i < m_tabProcedures.nGetNombre(); ++i) {
    CProcedure* pclProcedure = m_tabProcedures[i];
    if (pclProcedure->nLongueurMax > 0) {
      CAny clValeur;
      CRubTri* pclTri = m_pclEtat->pclGetTri(i);
      const STOptionsLecture stOptions{LECTURE_RESTAURE, 0};
      const WCHAR* pszLie = psz(pclTri->m_sNomLie);
      bLitRubrique(pszLie[0] != 0 ? pszLie : psz(pclTri->m_sNom), &clValeur, &stOptions);
      uint8_t* p = aCle.data() + nDecalage;
      if (CLE_nEncodeValeur(&clValeur, pclProcedure->wType, pclProcedure->wOptions, &p, pclProcedure->nLongueurMax) < 0)
        return FALSE;
    }
    nDecalage += pclProcedure->nLongueurMax;
  }
  int64_t nPosition = 0;
  // Taken once the keys are complete, so that a key failure leaves no saved position behind.
  if (!bPositionCourante(&nPosition)) {
    CopieErreurRQ();
    return FALSE;
  }
  return m_clTable.bAjoute(nPosition, aCle.data(), uint32_t(aCle.size()));
}

// Used as soon as one sort item is computed: each item keeps its own key and length, and its
// direction travels with it.
BOOL CSourceFichier::bAjouteEntreeSousCles() {
  // Sized once and not grown afterwards: copying a CCle would copy its raw pointer and free the
  // buffer twice, and aSousCles keeps pointers to these buffers until the entry is added.
  std::vector<CCle> aCles(size_t(m_tabProcedures.nGetNombre()));
  std::vector<std::pair<const uint8_t*, uint32_t>> aSousCles;
  for (int i = 0; i < m_tabProcedures.nGetNombre(); ++i) {
    CProcedure* pclProcedure = m_tabProcedures[i];
    const int n = nCleTri(m_pclEtat->pclGetTri(i), pclProcedure, &aCles[size_t(i)].p);
    if (n < 0) return FALSE;
    // An item's key is cut to its maximum, so 30 bytes for a maximum of 20 count as 20; a computed
    // key keeps its full length.
    const uint32_t nCapee = pclProcedure->pclDescription != nullptr && uint32_t(n) > pclProcedure->nLongueurMax
                                ? pclProcedure->nLongueurMax
                                : uint32_t(n);
    // The descending mark shares the 32-bit word with the length, so a length must stay clear of
    // that bit.
    aSousCles.emplace_back(aCles[size_t(i)].p, nCapee | ((pclProcedure->wOptions & CLE_DECROISSANT) ? CLE_SOUSCLE_DECROISSANTE : 0));
  }
  int64_t nPosition = 0;
  if (!bPositionCourante(&nPosition)) {
    CopieErreurRQ();
    return FALSE;
  }
  return m_clTable.bAjouteSousCles(nPosition, aSousCles);
}

// Gets the value by which two file names are judged to mean the same file; on false, pclIdentite
// is left untouched.
bool CSourceFichier::__bIdentite(const WCHAR* pszFichier, CAny* pclIdentite) {
  STValeurRQ st;
  if (!m_pclContexte->bGetInfoFichier(pszFichier, 0, IRQContexte::eINFO_IDENTITE, &st)) return false;
  RQ_VersValeur(st, pclIdentite);
  return true;
}

void CSourceFichier::ResoutRubriquesLiees() {
  for (int i = 0; i < m_pclEtat->nGetNbTris(); ++i) {
    CRubTri* pclTri = m_pclEtat->pclGetTri(i);
    // A linked name already present is kept, and a name without a dot is not a file item to
    // resolve.
    if (!pclTri->m_sNomLie.bEstVide() || CTString(psz(pclTri->m_sNom)).nChercheCaractere(u'.', 0) < 0) continue;
    ResoutRubriqueLiee(pclTri->m_sNom, pclTri->m_sNomLie);
  }
}

// Finds the path from the source's file to the sort item. When nothing is found clResolu stays as
// it was, and the readers fall back on the item's own name.
void CSourceFichier::ResoutRubriqueLiee(const CXYString<WCHAR>& clNom, CXYString<WCHAR>& clResolu) {
  STNomRubrique st;
  SRC_DecoupePartie(CTString(psz(clNom)), st);
  if (!m_pclContexte->bRubriqueExiste(st.sFichier.pszGetTexte(), st.sRubrique.pszGetTexte())) return;
  CAny clIdentite, clIdentiteSource;
  if (!__bIdentite(st.sFichier.pszGetTexte(), &clIdentite) || !__bIdentite(pszGetNom(), &clIdentiteSource)) return;
  int nEgal = 0;
  // The item is in the source's own file, so its name already serves as the path.
  if (clIdentite.nEgalite(clIdentiteSource, &nEgal, 0) < 100 && nEgal != 0) {
    clResolu = clNom;
    return;
  }
  WCHAR* pszLiens = nullptr;
  if (!m_pclContexte->bGetLiaisons(&pszLiens, pszGetNom(), 0, 0, 0x100) || pszLiens == nullptr) return;
  const CTString clLiens(pszLiens);
  // The layer's text is given back once clLiens has its copy, before the returns inside the loop.
  m_pclContexte->LibereTexte(pszLiens);
  for (int nLigne = 0;; ++nLigne) {
    CTString clLigne;
    if (!clLiens.bExtraitMotCar(nLigne, u'\n', clLigne) || clLigne.bEstVide()) break;
    // Fields 0 and 1 hold one side's file and item, fields 3 and 4 the other side's; field 2 is
    // not used.
    CTString aChamps[5];
    for (int c = 0; c < 5; ++c) clLigne.bExtraitMotCar(c, u'\t', aChamps[c]);
    const bool bPremier = STR_bEgalSansBlancs(CXYStringW(aChamps[0].pszGetTexte()), st.sFichier.pszGetTexte());
    if (!bPremier && !STR_bEgalSansBlancs(CXYStringW(aChamps[3].pszGetTexte()), st.sFichier.pszGetTexte())) continue;
    // The first line naming the item's file on either side wins. For source ORDER, item
    // CUSTOMER.NAME and fields CUSTOMER, ID, x, ORDER, CUSTID, the own item is CUSTID and the
    // linked one ID.
    const CTString& clPropre = bPremier ? aChamps[4] : aChamps[1];
    const CTString& clLiee = bPremier ? aChamps[1] : aChamps[4];
    CTString clTexte;
    clTexte.SetConcatene(pszGetNom(), u".", clPropre.pszGetTexte(), u"\t");
    clTexte.Ajoute3(st.sFichier.pszGetTexte(), u".", clLiee.pszGetTexte());
    // The wanted item is added unless it is the link item itself: ORDER.CUSTID, a tab, then
    // CUSTOMER.ID.NAME for NAME, but just CUSTOMER.ID for ID.
    if (!STR_bEgalSansBlancs(CXYStringW(st.sRubrique.pszGetTexte()), clLiee.pszGetTexte())) clTexte.Ajoute3(u".", st.sRubrique.pszGetTexte(), nullptr);
    clResolu = clTexte.pszGetTexte();
    return;
  }
}

// Tells whether a name means this sort item: by equal text apart from blanks, or else part by part
// against the resolved path.
BOOL CSourceFichier::bMemeRubrique(const WCHAR* pszNom, CRubTri* pclTri) {
  if (STR_bEgalSansBlancs(CXYStringW(pszNom), psz(pclTri->m_sNom))) return TRUE;
  const CTString clNom(pszNom), clResolu(psz(pclTri->m_sNomLie));
  if (clNom.nChercheCaractere(u'.', 0) < 0 || clResolu.nChercheCaractere(u'.', 0) < 0) return FALSE;
  for (int i = 0;; ++i) {
    CTString clA, clB;
    // The comparison ends with the shorter path; the parts met so far have all agreed.
    if (!SRC_bPartie(clNom.pszGetTexte(), i, clA) || !SRC_bPartie(clResolu.pszGetTexte(), i, clB)) return TRUE;
    STNomRubrique stA, stB;
    SRC_DecoupePartie(clA, stA);
    SRC_DecoupePartie(clB, stB);
    // The third component is compared from the second part on, where the resolved path carries the
    // item reached through the link.
    if (i > 0 && !STR_bEgalSansBlancs(CXYStringW(stA.sTroisieme.pszGetTexte()), stB.sTroisieme.pszGetTexte())) return FALSE;
    if (!STR_bEgalSansBlancs(CXYStringW(stA.sRubrique.pszGetTexte()), stB.sRubrique.pszGetTexte())) return FALSE;
    CAny clIdA, clIdB;
    int nEgal = 0;
    // Files are compared by identity, not by name, and a file whose identity cannot be had matches
    // nothing.
    if (!__bIdentite(stA.sFichier.pszGetTexte(), &clIdA) || !__bIdentite(stB.sFichier.pszGetTexte(), &clIdB) ||
        clIdA.nEgalite(clIdB, &nEgal, 0) >= 100 || nEgal == 0)
      return FALSE;
  }
}
