/*
 * Maps word-sized keys to word-sized values: the hash picks a bucket, the bucket names its first
 * entry, and entries link to each other by number. Free entries form a list of their own through
 * nSuivant; bAjoute takes its head and __Detache puts an entry back there. Because links are
 * numbers and not addresses, the entry array can be reallocated, but a new bucket count makes
 * __ReconstruitChaines hash the used keys again. Keys and values are stored as plain words and
 * never freed here, so an owner releases them itself. m_nParcours counts the iterations in
 * progress and holds back shrinking.
 */
#include "foundation/containers/CHashTableBounce.h"

#include <cstring>

#include "foundation/memory/TAS.h"

// The order must stay rising, since growing and shrinking step through it by index. Halves are
// rounded down: 17 buckets go with 8 entries, 53 with 26.
const uint32_t CHashTableBounce::s_tabPremiers[nNB_PREMIERS] = {
    17,       53,       97,        193,       389,       769,       1543,       3079,       6151,       12289,
    24593,    49157,    98317,     196613,    393241,    786433,    1572869,    3145739,    6291469,    12582917,
    25165843, 50331653, 100663319, 201326611, 402653189, 805306457, 1610612741, 3221225473, 4294967291u};

namespace {
int nCompareMots(CHashTableBounce::Mot a, CHashTableBounce::Mot b) { return a == b ? 0 : a < b ? -1 : 1; }
// Where Mot has 64 bits the upper half is dropped; such keys may share a bucket, and the compare
// function still tells them apart.
uint32_t nHacheMot(CHashTableBounce::Mot a) { return static_cast<uint32_t>(a); }

// Zero means an empty chain, so a cleared array is a valid set of empty buckets.
uint32_t* pNouvellesAlveoles(uint32_t nAlveoles) {
  auto* p = static_cast<uint32_t*>(TAS_pAlloue(size_t(nAlveoles) * sizeof(uint32_t)));
  if (p) std::memset(p, 0, size_t(nAlveoles) * sizeof(uint32_t));
  return p;
}
}  // namespace

CHashTableBounce::CHashTableBounce(uint32_t nTailleInitiale) : m_pfnCompare(nCompareMots), m_pfnHachage(nHacheMot) {
  // A refused allocation is not reported here: the arrays stay null and bAjoute tries to size the
  // table again.
  if (nTailleInitiale != 0) __Dimensionne(nTailleInitiale, FALSE);
}

CHashTableBounce::~CHashTableBounce() {
  TAS_Libere(m_pEntrees);
  TAS_Libere(m_pAlveoles);
}

// Replaces the whole free list, so no free entry may exist outside the range. Growing from 8 to 26
// entries passes 9 and 26: the head becomes 9, each entry points to the next and 26 ends the list
// with 0. A first number past the last gives an empty list.
void CHashTableBounce::__ChaineLibres(uint32_t nPremiere, uint32_t nDerniere) {
  for (uint32_t e = nPremiere; e <= nDerniere; ++e) {
    m_pEntrees[e - 1].nPrecedent = nMARQUE_LIBRE;
    m_pEntrees[e - 1].nSuivant = e < nDerniere ? e + 1 : 0;
  }
  m_nTeteLibre = nPremiere <= nDerniere ? nPremiere : 0;
}

// Picks the first prime whose half can hold nTaille: 8 gives 17 buckets, 9 gives 53. The search
// starts at the current prime unless bReinitialise is set, so without it the table cannot get
// smaller. Stored entries are dropped, not carried over.
BOOL CHashTableBounce::__Dimensionne(uint32_t nTaille, BOOL bReinitialise) {
  int nIndice = bReinitialise ? 0 : m_nIndicePremier;
  while (nIndice < nNB_PREMIERS - 1 && nTaille > s_tabPremiers[nIndice] / 2) ++nIndice;
  const uint32_t nPremier = s_tabPremiers[nIndice];
  // the new arrays are made before the old ones go
  auto* pEntrees = static_cast<STEntree*>(TAS_pAlloue(size_t(nPremier / 2) * sizeof(STEntree)));
  uint32_t* pAlveoles = pEntrees ? pNouvellesAlveoles(nPremier) : nullptr;
  if (pAlveoles == nullptr) {
    TAS_Libere(pEntrees);
    return FALSE;
  }
  TAS_Libere(m_pEntrees);
  TAS_Libere(m_pAlveoles);
  m_pEntrees = pEntrees;
  m_pAlveoles = pAlveoles;
  m_nIndicePremier = nIndice;
  m_nAlveoles = nPremier;
  m_nEntrees = nPremier / 2;
  m_nUtilisees = 0;
  __ChaineLibres(1, m_nEntrees);
  ++m_nChangements;
  return TRUE;
}

uint32_t CHashTableBounce::__nTrouve(Mot nCle) const {
  // Before the first sizing m_nAlveoles is 0 and __nAlveole would divide by it; this test returns
  // first.
  if (m_pAlveoles == nullptr || m_nUtilisees == 0) return 0;
  for (uint32_t e = m_pAlveoles[__nAlveole(nCle)]; e != 0; e = m_pEntrees[e - 1].nSuivant) {
    if (m_pfnCompare(m_pEntrees[e - 1].nCle, nCle) == 0) return e;
  }
  return 0;
}

void CHashTableBounce::__Detache(uint32_t e) {
  STEntree& entree = m_pEntrees[e - 1];
  if (entree.nSuivant) m_pEntrees[entree.nSuivant - 1].nPrecedent = entree.nPrecedent;
  // Without a previous entry this one heads its chain, and its bucket is found by hashing the
  // stored key. A key that points to memory must therefore still be readable here.
  if (entree.nPrecedent) m_pEntrees[entree.nPrecedent - 1].nSuivant = entree.nSuivant;
  else m_pAlveoles[__nAlveole(entree.nCle)] = entree.nSuivant;
  entree.nPrecedent = nMARQUE_LIBRE;
  entree.nSuivant = m_nTeteLibre;
  m_nTeteLibre = e;
  --m_nUtilisees;
  ++m_nChangements;
}

BOOL CHashTableBounce::bAjoute(Mot nCle, Mot nValeur) {
  if (!bEstUtilisable() && !__Dimensionne(m_nUtilisees, TRUE)) return FALSE;
  if (m_nTeteLibre == 0 && !__bAgrandit()) return FALSE;
  // Entry and bucket are looked up after any growth, because growing replaces both arrays. The
  // next free number is read before the entry is overwritten, as nSuivant serves both lists.
  const uint32_t e = m_nTeteLibre;
  STEntree& entree = m_pEntrees[e - 1];
  m_nTeteLibre = entree.nSuivant;
  uint32_t& nTete = m_pAlveoles[__nAlveole(nCle)];
  entree = STEntree{nCle, nValeur, 0, nTete};
  if (nTete) m_pEntrees[nTete - 1].nPrecedent = e;
  nTete = e;
  ++m_nUtilisees;
  ++m_nChangements;
  return TRUE;
}

BOOL CHashTableBounce::bSupprime(Mot nCle, Mot* pValeur, Mot* pCle) {
  const uint32_t e = __nTrouve(nCle);
  if (e == 0) return FALSE;
  // The stored key and value are handed out before the entry is freed, so that the caller can
  // release what they refer to.
  if (pValeur) *pValeur = m_pEntrees[e - 1].nValeur;
  if (pCle) *pCle = m_pEntrees[e - 1].nCle;
  __Detache(e);
  // a wide band between growing and shrinking keeps the table from see-sawing; a shrink the
  // heap refuses leaves the table as it was, so the removal still stands
  if (m_nParcours == 0 && m_nIndicePremier >= 1 && m_nUtilisees < s_tabPremiers[m_nIndicePremier - 1] / 4) __bReduit();
  return TRUE;
}

BOOL CHashTableBounce::bCherche(Mot nCle, Mot* pValeur, Mot* pCle) const {
  const uint32_t e = __nTrouve(nCle);
  if (e == 0) return FALSE;
  if (pValeur) *pValeur = m_pEntrees[e - 1].nValeur;
  if (pCle) *pCle = m_pEntrees[e - 1].nCle;
  return TRUE;
}

// The address lies inside the entry array, so it holds only until the table is resized or
// compacted.
CHashTableBounce::Mot* CHashTableBounce::pGetAdresseValeur(Mot nCle) {
  const uint32_t e = __nTrouve(nCle);
  // the value may be written through the address
  if (e != 0) ++m_nChangements;
  return e ? &m_pEntrees[e - 1].nValeur : nullptr;
}

BOOL CHashTableBounce::bParcourt(uint32_t* pPosition, BOOL bSupprimer, Mot* pValeur, Mot* pCle) {
  // Position 0 marks the start of an iteration and is counted once, since each entry returned
  // leaves a position of at least 1. Reaching the end takes the count back, as FinParcours does
  // for an iteration stopped early.
  if (*pPosition == 0) ++m_nParcours;
  uint32_t i = *pPosition;
  while (i < m_nEntrees && m_pEntrees[i].nPrecedent == nMARQUE_LIBRE) ++i;
  if (i >= m_nEntrees) {
    FinParcours();
    *pPosition = i;
    return FALSE;
  }
  if (pValeur) *pValeur = m_pEntrees[i].nValeur;
  if (pCle) *pCle = m_pEntrees[i].nCle;
  if (bSupprimer) __Detache(i + 1);  // never shrinks: an iteration is in progress
  *pPosition = i + 1;
  return TRUE;
}

void CHashTableBounce::FinParcours() {
  if (m_nParcours > 0) --m_nParcours;
}

void CHashTableBounce::Vide(uint32_t nTaille) {
  if (m_nUtilisees == 0) return;
  // Nothing is called on the dropped keys and values; a table that owns them must release them
  // beforehand.
  if (!__Dimensionne(nTaille ? nTaille : 7, TRUE)) {
    // no room for fresh arrays: the old ones are emptied in place
    std::memset(m_pAlveoles, 0, size_t(m_nAlveoles) * sizeof(uint32_t));
    m_nUtilisees = 0;
    __ChaineLibres(1, m_nEntrees);
    ++m_nChangements;
  }
}

BOOL CHashTableBounce::bSetValeurIndice(uint32_t nEntree, Mot nValeur, Mot* pAncienne) {
  // Entry numbers start at 1, as in the chains, so 0 is refused along with numbers past the array.
  if (nEntree == 0 || nEntree > m_nEntrees) return FALSE;
  if (pAncienne) *pAncienne = m_pEntrees[nEntree - 1].nValeur;
  m_pEntrees[nEntree - 1].nValeur = nValeur;
  ++m_nChangements;
  return TRUE;
}

BOOL CHashTableBounce::bSetCleIndice(uint32_t nEntree, Mot nCle, Mot* pAncienne) {
  if (nEntree == 0 || nEntree > m_nEntrees) return FALSE;
  if (pAncienne) *pAncienne = m_pEntrees[nEntree - 1].nCle;
  m_pEntrees[nEntree - 1].nCle = nCle;
  ++m_nChangements;
  return TRUE;
}

BOOL CHashTableBounce::__bAgrandit() {
  if (m_nIndicePremier + 1 >= nNB_PREMIERS) return FALSE;
  const uint32_t nPremier = s_tabPremiers[m_nIndicePremier + 1];
  const uint32_t nEntrees = nPremier / 2;
  // both new arrays must exist before the table changes
  auto* pEntrees = static_cast<STEntree*>(TAS_pRealloue(m_pEntrees, size_t(nEntrees) * sizeof(STEntree)));
  if (pEntrees == nullptr) return FALSE;
  m_pEntrees = pEntrees;  // larger, with the old entries as they were
  uint32_t* pAlveoles = pNouvellesAlveoles(nPremier);
  // The enlarged entry block is kept, but m_nEntrees still holds the old count, so the table goes
  // on working at its old size.
  if (pAlveoles == nullptr) return FALSE;
  TAS_Libere(m_pAlveoles);
  m_pAlveoles = pAlveoles;
  const uint32_t nAncien = m_nEntrees;
  ++m_nIndicePremier;
  m_nAlveoles = nPremier;
  m_nEntrees = nEntrees;
  __ChaineLibres(nAncien + 1, nEntrees);
  __ReconstruitChaines();
  return TRUE;
}

// With 97 buckets, removal calls this once fewer than 13 entries are used (53 / 4). At 12 the loop
// stops at 53 buckets, because 12 is not below 17 / 2, and the 26 entries leave room before the
// next growth.
BOOL CHashTableBounce::__bReduit() {
  int nIndice = m_nIndicePremier - 1;
  while (nIndice > 0 && m_nUtilisees < s_tabPremiers[nIndice - 1] / 2) --nIndice;
  const uint32_t nPremier = s_tabPremiers[nIndice];
  uint32_t* pAlveoles = pNouvellesAlveoles(nPremier);
  if (pAlveoles == nullptr) return FALSE;  // the table stays as it was
  // Must come before the reallocation, which cuts off everything past the new size.
  __Compacte(nPremier / 2);
  auto* pEntrees = static_cast<STEntree*>(TAS_pRealloue(m_pEntrees, size_t(nPremier / 2) * sizeof(STEntree)));
  if (pEntrees != nullptr) m_pEntrees = pEntrees;  // else the larger block serves as well
  TAS_Libere(m_pAlveoles);
  m_pAlveoles = pAlveoles;
  m_nIndicePremier = nIndice;
  m_nAlveoles = nPremier;
  m_nEntrees = nPremier / 2;
  __ReconstruitChaines();
  return TRUE;
}

void CHashTableBounce::__Compacte(uint32_t nNouvellesEntrees) {
  ++m_nChangements;  // entries move: an iteration meets them in another order
  // used entries past the new size move into the lowest free places
  uint32_t nLibre = 0;
  // The caller picks a size above the number of used entries, so a free place below it exists for
  // each entry moved. The copied links are out of date until __ReconstruitChaines runs; until then
  // only the free mark counts.
  for (uint32_t i = m_nEntrees; i-- > nNouvellesEntrees;) {
    if (m_pEntrees[i].nPrecedent == nMARQUE_LIBRE) continue;
    while (m_pEntrees[nLibre].nPrecedent != nMARQUE_LIBRE) ++nLibre;
    m_pEntrees[nLibre] = m_pEntrees[i];
    m_pEntrees[i].nPrecedent = nMARQUE_LIBRE;
  }
  // the free places left within the new size form the free list, the highest first
  m_nTeteLibre = 0;
  for (uint32_t i = 0; i < nNouvellesEntrees; ++i) {
    if (m_pEntrees[i].nPrecedent == nMARQUE_LIBRE) {
      m_pEntrees[i].nSuivant = m_nTeteLibre;
      m_nTeteLibre = i + 1;
    }
  }
}

void CHashTableBounce::__ReconstruitChaines() {
  ++m_nChangements;
  std::memset(m_pAlveoles, 0, size_t(m_nAlveoles) * sizeof(uint32_t));
  uint32_t nVus = 0;
  // Old links are ignored except for the free mark, and the scan stops once m_nUtilisees entries
  // have been relinked, so that count must be right.
  for (uint32_t i = 0; i < m_nEntrees && nVus < m_nUtilisees; ++i) {
    STEntree& entree = m_pEntrees[i];
    if (entree.nPrecedent == nMARQUE_LIBRE) continue;
    ++nVus;
    uint32_t& nTete = m_pAlveoles[__nAlveole(entree.nCle)];
    entree.nPrecedent = 0;
    entree.nSuivant = nTete;
    if (nTete) m_pEntrees[nTete - 1].nPrecedent = i + 1;
    nTete = i + 1;
  }
}
