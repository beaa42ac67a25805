// An array of owned texts: pointers to heap CTString objects, freed by the array.
#pragma once
#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CTString.h"

class CTStringArray : public CTTableau<CTString*> {
 public:
  explicit CTStringArray(int nPas = 20) : CTTableau<CTString*>(nPas) {}
  ~CTStringArray() override;

  // Each adds a new string; nothing is added when it cannot be made.
  void Ajoute(const WCHAR* pszTexte);
  void Ajoute(const CTString& clTexte);
  void nAjouteN(const WCHAR* pszTexte, int nLongueur);  // at most nLongueur units
  void AjouteRepete(const WCHAR* pszTexte, int n);
  void AjouteTableau(const CTStringArray& clAutre);
  void InsereA(const WCHAR* pszTexte, int nIndex);
  void InsereA(const CTString& clTexte, int nIndex);
  // Stores a new string at nIndex and frees the one it replaces.
  void SetA(const WCHAR* pszTexte, int nIndex);
  void SetA(const CTString& clTexte, int nIndex);

  void SupprimeA(int nIndex);
  void SupprimeTout();
  void SupprimeFin(int n);

  CTString* pGetA(int nIndex) const { return GetAt(nIndex); }
  // First index from nDebut whose string equals the text (exactly, or ignoring case and
  // accents); -1 when none.
  int nCherche(const WCHAR* pszTexte, BOOL bExact, int nDebut) const;

  void Trie();            // by UTF-16 code unit
  void TrieSansCasse();   // ignoring case
  void TrieDecroissant(); // the reverse of Trie
  // The strings joined with the separator; 1 leaves out untouched for an empty array, 0 when
  // the output cannot be reserved.
  BOOL bJoint(CTString& clSortie, const WCHAR* pszSeparateur) const;
  // Every part of the text between separators (a whole text), empty parts included.
  void Decoupe(const WCHAR* pszTexte, const WCHAR* pszSeparateur);
  void Decoupe(const CTString& clTexte, const WCHAR* pszSeparateur);

 private:
  // hide the raw-pointer forms of the base: the array owns what it holds
  using CTTableau<CTString*>::SetElement;
  using CTTableau<CTString*>::SetAtAgrandit;
  void __Insere(CTString* pclTexte, int nIndex);
};
