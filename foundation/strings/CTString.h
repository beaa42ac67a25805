// The library's own owned text: one pointer to a NUL-terminated UTF-16 buffer on the C heap.
//
// A null pointer reads as the empty text; lengths are found by scanning. Positions, counts and
// lengths are UTF-16 units. A failed allocation leaves the text as it was where a buffer is
// grown, and null where a new one is made; no operation reports an error.
#pragma once
#include <cstdarg>

#include "platform/win/WinTypes.h"

class CTString {
 public:
  CTString() noexcept = default;
  CTString(const CTString& clAutre);
  CTString(CTString&& clAutre) noexcept : m_psz(clAutre.m_psz) { clAutre.m_psz = nullptr; }
  CTString(const WCHAR* pszTexte);  // NOLINT: texts convert
  CTString(const WCHAR* pszTexte, int nCompte);
  ~CTString();

  CTString& operator=(const CTString& clAutre);
  CTString& operator=(CTString&& clAutre) noexcept;
  CTString& operator=(const WCHAR* pszTexte);

  // --- setting ---------------------------------------------------------------------------
  void Set(const WCHAR* pszTexte);
  void SetN(const WCHAR* pszTexte, int nCompte);     // at most nCompte units, stops at a NUL
  void SetExact(const WCHAR* pTexte, int nCompte);   // exactly nCompte units, then the NUL
  void SetCaractere(WCHAR c);
  void SetConcatene(const WCHAR* psz1, const WCHAR* psz2, const WCHAR* psz3 = nullptr, const WCHAR* psz4 = nullptr);
  void Vide();
  // Room for exactly n units and the NUL; false (text unchanged) when the heap refuses.
  bool Reserve(int n);

  // --- reading ---------------------------------------------------------------------------
  const WCHAR* pszGetTexte() const;
  int nLongueur() const;
  WCHAR nGetCaractere(int i) const;
  bool bEstVide() const { return m_psz == nullptr || m_psz[0] == 0; }

  // --- appending and inserting ------------------------------------------------------------
  void Ajoute(const WCHAR* pszTexte);
  void AjouteN(const WCHAR* pszTexte, int nCompte);
  void Ajoute3(const WCHAR* psz1, const WCHAR* psz2, const WCHAR* psz3);
  void AjouteCaractere(WCHAR c);
  void AjouteEntier(int n);
  void Concatene(CTString& clSortie, const WCHAR* pszTexte) const;
  void Insere(const WCHAR* pszTexte, int nCompte, int nPosition);  // nCompte -1: the whole text
  void InsereCaractereDebut(WCHAR c);

  // --- cutting and editing in place ---------------------------------------------------------
  void Tronque(int n);
  void SetLongueur(int n, WCHAR cRemplissage);
  void Supprime(int nDebut, int nCompte);
  void SupprimeEspacesFin();
  const WCHAR* pszSupprimeEspaces();
  void SupprimeCaracteres(WCHAR c);
  void RemplaceCaractere(WCHAR cAncien, WCHAR cNouveau, int nDebut);
  void Majuscules();
  void Minuscules();
  void Remplace(const WCHAR* pszCherche, const WCHAR* pszRemplace, int nDebut);
  void RemplaceEx(const WCHAR* pszCherche, const WCHAR* pszRemplace, BOOL bSansCasse, int nDebut);

  // --- extracting --------------------------------------------------------------------------
  void SousChaine(CTString& clSortie, int nDebut, int nCompte) const;
  void Gauche(CTString& clSortie, int n) const;
  void Droite(CTString& clSortie, int n) const;
  void Milieu(CTString& clSortie, int nDebut) const;
  BOOL bTrouveMot(int nIndex, const WCHAR* pszSeparateur, int& nDebut, int& nLongueur) const;
  BOOL bTrouveMotCar(int nIndex, WCHAR cSeparateur, int& nDebut, int& nLongueur) const;
  BOOL bExtraitMot(int nIndex, const WCHAR* pszSeparateur, CTString& clSortie) const;
  BOOL bExtraitMotCar(int nIndex, WCHAR cSeparateur, CTString& clSortie) const;
  // Tokens between runs of separators; a negative index empties the output and returns 1.
  BOOL bExtraitJeton(int nIndex, const WCHAR* pszSeparateurs, CTString& clSortie) const;

  // --- searching and comparing --------------------------------------------------------------
  int nCherche(const WCHAR* pszTexte, int nDebut) const;
  int nChercheCaractere(WCHAR c, int nDebut) const;
  int nChercheSansCasse(const WCHAR* pszTexte, int nDebut) const;
  BOOL bEgalExact(const WCHAR* pszTexte) const;
  BOOL bEgalSansCasse(const WCHAR* pszTexte) const;  // ignoring case and accents
  BOOL bEgalSansCasse(const CTString& clAutre) const;
  BOOL bCommencePar(const WCHAR* pszTexte) const;  // ignoring case and accents
  BOOL bFinitPar(const WCHAR* pszTexte) const;     // exact

  // --- formatting ----------------------------------------------------------------------------
  // Formats as the C runtime's wide formatted output does (%s is a UTF-16 text, %S and %hs
  // 8-bit), bounded by the room reserved; %n is refused.
  void Format(const WCHAR* pszFormat, ...);
  void FormatV(const WCHAR* pszFormat, va_list args);

 private:
  WCHAR* m_psz = nullptr;
};
