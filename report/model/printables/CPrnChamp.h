// The printed field: the printable element of one field value on a page, with its text and
// formatted text, font, alignments, value types, options, barcode parameters, HTML and RTF
// contents and a pair of thousandths (an indentation).
#pragma once
#include "foundation/strings/CTString.h"
#include "report/model/printables/CPrnElement.h"

class IAddRefRelease;

class CPrnChamp : public CPrnElement {
 public:
  // Field flags.
  enum : uint32_t {
    CHAMP_TEXTE_FORMATE = 0x1,
    CHAMP_HAUTEUR_VARIABLE = 0x2,
    CHAMP_ACTIF = 0x4,
    CHAMP_INDICATEUR3 = 0x8,
    CHAMP_OPTION_TEXTE = 0x30,  // two bits
    CHAMP_INDICATEUR6 = 0x40,
    CHAMP_INDICATEUR7 = 0x80,
  };

  CPrnChamp() = default;
  ~CPrnChamp() override;

  void InitDepuis(IPrnElement* pclSource) override;
  BOOL bEstChamp() override { return 1; }
  BOOL bHauteurVariable() override { return bDrapeau(CHAMP_HAUTEUR_VARIABLE); }
  void SetHauteurVariable(BOOL b) override { SetDrapeauChamp(CHAMP_HAUTEUR_VARIABLE, b); }
  BOOL bAfficheNbPages() override { return bDrapeau(CHAMP_TEXTE_FORMATE); }
  BOOL bAfficheNbPages2() override { return bDrapeau(CHAMP_TEXTE_FORMATE); }
  void SetAfficheNbPages(BOOL b) override { SetDrapeauChamp(CHAMP_TEXTE_FORMATE, b); }
  int nGetPolice() override { return m_nPolice; }
  void SetPolice(int n) override { m_nPolice = n; }
  int nGetCadrageVertical() override { return m_nCadrageVertical; }
  void SetCadrageVertical(int n) override { m_nCadrageVertical = n; }
  int nGetCadrageHorizontal() override { return m_nCadrageHorizontal; }
  void SetCadrageHorizontal(int n) override { m_nCadrageHorizontal = n; }
  void GetTexte(CTString& clTexte) override { clTexte = m_sTexte; }
  const WCHAR* pszGetTexte() override { return m_sTexte.pszGetTexte(); }
  void SetTexte(const WCHAR* pszTexte) override {
    __SepareValeurAffichee();
    m_sTexte.Set(pszTexte);
  }
  void TronqueTexte(int nLongueur) override {
    __SepareValeurAffichee();
    m_sTexte.Tronque(nLongueur);
  }
  int nGetParametreImage() override;
  int nGetParamChamp1() override { return m_nParamChamp1; }
  void SetParamChamp1(int n) override { m_nParamChamp1 = n; }
  const WCHAR* pszGetTexteAnnexe1() override { return m_sTexteAnnexe1.pszGetTexte(); }
  const WCHAR* pszGetTexteAnnexe2() override { return m_sTexteAnnexe2.pszGetTexte(); }
  void SetTexteAnnexe1(const WCHAR* psz) override { m_sTexteAnnexe1.Set(psz); }
  void SetTexteAnnexe2(const WCHAR* psz) override { m_sTexteAnnexe2.Set(psz); }
  int nGetOptionChamp1() override { return m_nOptionChamp1; }
  void SetOptionChamp1(int n) override { m_nOptionChamp1 = n; }
  int nGetOptionChamp2() override { return m_nOptionChamp2; }
  void SetOptionChamp2(int n) override { m_nOptionChamp2 = n; }
  BOOL bEstActif() override { return bDrapeau(CHAMP_ACTIF); }
  void* pGetInterfaceAction() override { return m_pclInterfaceAction; }
  BOOL bGetIndicateurChamp3() override { return bDrapeau(CHAMP_INDICATEUR3); }
  int nGetTypeValeur() override { return m_nTypeValeur; }
  void SetTypeValeur(int n) override { m_nTypeValeur = n; }
  const WCHAR* pszGetValeurBrute() override { return m_sValeurBrute.pszGetTexte(); }
  const WCHAR* pszGetValeurAffichee() override {
    return (m_bAfficheeEstTexte ? m_sTexte : m_sValeurAffichee).pszGetTexte();
  }
  int nGetTypeValeur2() override { return m_nTypeValeur2; }
  void SetTypeValeur2(int n) override { m_nTypeValeur2 = n; }
  int nGetOptionChamp3() override { return m_nOptionChamp3; }
  void SetOptionChamp3(int n) override { m_nOptionChamp3 = n; }
  int nGetParamChamp2() override { return m_nParamChamp2; }
  int nGetOptionTexte() override { return static_cast<int>((m_nDrapeauxChamp & CHAMP_OPTION_TEXTE) >> 4); }
  BOOL bATexteFormate() override { return !m_sTexteFormate.bEstVide(); }
  CParamCodeBarre* pclGetParamCodeBarre() override { return m_pclParamCodeBarre; }
  CXYString<WCHAR>* pGetTexteFormate() override { return &m_sTexteFormate; }
  CXYString<WCHAR>* pGetTexteFormate2() override { return &m_sTexteFormate; }
  double dGetMillieme1() override;
  double dGetMillieme2() override;
  IAddRefRelease* pclGetContenuRTF() override { return m_pclContenuRTF; }
  void SetContenuRTF(IAddRefRelease* pclRendu) override;
  CContenuHTML* pclGetContenuHTML() override;
  BOOL bGetIndicateurChamp6() override { return bDrapeau(CHAMP_INDICATEUR6); }
  BOOL bGetIndicateurChamp7() override { return bDrapeau(CHAMP_INDICATEUR7); }

  // --- what the report fields fill -------------------------------------------------------------------
  void SetDrapeauChamp(uint32_t nDrapeau, BOOL b) {
    m_nDrapeauxChamp = b ? (m_nDrapeauxChamp | nDrapeau) : (m_nDrapeauxChamp & ~nDrapeau);
  }
  // The three-state text option (2 on, 1 off, 0 unset).
  void SetOptionTexte(int n) {
    m_nDrapeauxChamp = (m_nDrapeauxChamp & ~CHAMP_OPTION_TEXTE) | ((static_cast<uint32_t>(n) << 4) & CHAMP_OPTION_TEXTE);
  }
  void SetParamChamp2(int n) { m_nParamChamp2 = n; }
  void SetPaireMillieme(int32_t n1, int32_t n2) {
    m_nMillieme1 = n1;
    m_nMillieme2 = n2;
  }
  void SetValeurBrute(const WCHAR* psz) { m_sValeurBrute.Set(psz); }
  void SetValeurAffichee(const WCHAR* psz) {
    m_sValeurAffichee.Set(psz);
    m_bAfficheeEstTexte = false;
  }
  // The displayed value is the field's text: held once, until one of the two is set again.
  void SetValeurAfficheeCommeTexte() {
    m_sValeurAffichee.Vide();
    m_bAfficheeEstTexte = true;
  }
  // Keeps the interface with one reference of its own.
  void SetInterfaceAction(IAddRefRelease* pclInterface);
  // The field's own barcode parameters, made on first request.
  CParamCodeBarre* pclGetParamCodeBarreCree();
  // The field's own HTML content, made on first request.
  CContenuHTML* pclGetContenuHTMLCree();
  // Sets the HTML content's text when the field has one.
  void SetTexteHTML(const CXYString<WCHAR>& sTexte);
  // The HTML an HTML or text field shows, as text.
  const WCHAR* pszGetTexteHTMLAffiche() const { return m_sTexteHTML.pszGetTexte(); }
  void SetTexteHTMLAffiche(const WCHAR* psz) { m_sTexteHTML.Set(psz); }

  size_t nTailleMemoire() override;
  bool bPeutEcrireForme() override;
  void EcritForme(CFormeEcrite& clForme) override;
  bool bLitForme(CFormeLue& clForme) override;

 private:
  BOOL bDrapeau(uint32_t n) const { return (m_nDrapeauxChamp & n) != 0; }
  // A text about to change stops lending itself as the displayed value.
  void __SepareValeurAffichee() {
    if (!m_bAfficheeEstTexte) return;
    m_sValeurAffichee = m_sTexte;
    m_bAfficheeEstTexte = false;
  }

  uint32_t m_nDrapeauxChamp = CHAMP_INDICATEUR3;
  int32_t m_nPolice = 0;
  int32_t m_nCadrageVertical = 0;
  int32_t m_nCadrageHorizontal = 0;
  CTString m_sTexte;
  CTString m_sTexteAnnexe1;
  CTString m_sTexteAnnexe2;
  CParamCodeBarre* m_pclParamCodeBarre = nullptr;
  int32_t m_nOptionChamp1 = 0;
  int32_t m_nOptionChamp2 = 0;
  IAddRefRelease* m_pclInterfaceAction = nullptr;
  int32_t m_nTypeValeur = -1;
  CTString m_sValeurBrute;
  CTString m_sValeurAffichee;
  bool m_bAfficheeEstTexte = false;  // the displayed value reads m_sTexte
  int32_t m_nTypeValeur2 = -1;
  int32_t m_nOptionChamp3 = -1;
  int32_t m_nParamChamp2 = 0;
  CContenuHTML* m_pclContenuHTML = nullptr;
  CTString m_sTexteHTML;
  int32_t m_nParamChamp1 = 0;
  CXYString<WCHAR> m_sTexteFormate;
  // The RTF rendering, one reference held.
  IAddRefRelease* m_pclContenuRTF = nullptr;
  int32_t m_nMillieme1 = 0;
  int32_t m_nMillieme2 = 0;
};
