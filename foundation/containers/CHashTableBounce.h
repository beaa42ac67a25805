// The open hash table: its entries are chained inside two flat arrays, an entry array of
// {key, value, previous, next} (chains are entry numbers from 1, 0 = none) and a bucket array of chain heads.
// The bucket count is always one of 29 primes and the entry array holds half of it, so the
// table is never more than half full; it grows when every entry is used and shrinks when the
// count falls below a quarter of the next smaller prime. A growth or shrink the heap refuses
// keeps the old arrays and the table stays as it was.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CHashTableBounce {
 public:
  using Mot = uintptr_t;  // keys and values: integers or pointers
  using PFN_Compare = int (*)(Mot nCle1, Mot nCle2);  // 0 when equal
  using PFN_Hachage = uint32_t (*)(Mot nCle);

  struct STEntree {
    Mot nCle;
    Mot nValeur;
    uint32_t nPrecedent;  // 0xFFFFFFFF marks a free entry
    uint32_t nSuivant;
  };
  static constexpr uint32_t nMARQUE_LIBRE = 0xFFFFFFFF;
  static constexpr int nNB_PREMIERS = 29;
  static const uint32_t s_tabPremiers[nNB_PREMIERS];

  explicit CHashTableBounce(uint32_t nTailleInitiale = 0);
  CHashTableBounce(const CHashTableBounce&) = delete;
  CHashTableBounce& operator=(const CHashTableBounce&) = delete;
  virtual ~CHashTableBounce();

  virtual void SetFonctionCompare(PFN_Compare pfn) { m_pfnCompare = pfn; }
  virtual void SetFonctionHachage(PFN_Hachage pfn) { m_pfnHachage = pfn; }
  virtual uint32_t nGetNbElements() const { return m_nUtilisees; }
  // Stores a new entry (an equal key already stored stays, behind the new one). False when the
  // table had to grow and could not.
  virtual BOOL bAjoute(Mot nCle, Mot nValeur);
  // Removes the first entry of the key's chain that compares equal.
  virtual BOOL bSupprime(Mot nCle, Mot* pValeur, Mot* pCle);
  virtual BOOL bCherche(Mot nCle, Mot* pValeur, Mot* pCle) const;
  // Iterates the entry array; *pPosition starts at 0. Returns 0 at the end.
  virtual BOOL bParcourt(uint32_t* pPosition, BOOL bSupprimer, Mot* pValeur, Mot* pCle);
  // Ends an iteration stopped before bParcourt returned 0.
  virtual void FinParcours();
  virtual Mot* pGetAdresseValeur(Mot nCle);
  virtual PFN_Compare pfnGetCompare() const { return m_pfnCompare; }
  virtual PFN_Hachage pfnGetHachage() const { return m_pfnHachage; }
  // Discards everything and sizes the table for nTaille (0 means 7); an empty table stays.
  virtual void Vide(uint32_t nTaille);
  virtual BOOL bSetValeurIndice(uint32_t nEntree, Mot nValeur, Mot* pAncienne);
  virtual BOOL bSetCleIndice(uint32_t nEntree, Mot nCle, Mot* pAncienne);

  uint32_t nGetNbAlveoles() const { return m_nAlveoles; }
  uint32_t nGetNbEntrees() const { return m_nEntrees; }
  uint32_t nGetParcoursEnCours() const { return m_nParcours; }
  bool bEstUtilisable() const { return m_pEntrees != nullptr && m_pAlveoles != nullptr; }
  // Counts the changes of the table (an entry added, removed or set, the table emptied, resized
  // or compacted, a value's address handed out): a caller keeping an answer of its own knows it
  // still holds while the count is the same.
  uint64_t nGetChangements() const { return m_nChangements; }

 protected:
  virtual BOOL __bAgrandit();
  virtual BOOL __bReduit();
  virtual void __ReconstruitChaines();
  virtual void __Compacte(uint32_t nNouvellesEntrees);
  BOOL __Dimensionne(uint32_t nTaille, BOOL bReinitialise);

 private:
  uint32_t __nAlveole(Mot nCle) const { return m_pfnHachage(nCle) % m_nAlveoles; }
  uint32_t __nTrouve(Mot nCle) const;  // entry number, 0 when absent
  void __Detache(uint32_t nEntree);    // unlinks from its chain and frees it
  void __ChaineLibres(uint32_t nPremiere, uint32_t nDerniere);

  STEntree* m_pEntrees = nullptr;
  uint32_t m_nEntrees = 0;
  uint32_t m_nTeteLibre = 0;
  uint32_t* m_pAlveoles = nullptr;
  uint32_t m_nAlveoles = 0;
  uint32_t m_nUtilisees = 0;
  uint32_t m_nParcours = 0;
  PFN_Compare m_pfnCompare = nullptr;
  PFN_Hachage m_pfnHachage = nullptr;
  int m_nIndicePremier = 0;
  uint64_t m_nChangements = 0;
};

