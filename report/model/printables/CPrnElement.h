// The report side's printable element: one per thing a report puts on a page (a block, a field,
// a copy of either). It holds the geometry, the type, the flags, a complement with the name,
// the children and the background image, a print information, a frame style, a sort key and
// the bookmarks that point at it. The print engine reads it only through IPrnElement.
//
// Its count is atomic: the print worker releases printed elements while the report runs on.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "outputs/elements/CPrnElementNeutre.h"

class CChampExe;
class CComplementBloc;
class CFormeEcrite;
class CFormeLue;
class CTabSignet;
class IInfoChampImpressionElement;
class IReserveChampsPrn;

class CPrnElement : public CPrnElementNeutre {
 public:
  // Flag word.
  enum : uint32_t { DRAPEAU_VISIBLE = 0x1, DRAPEAU_DUPLIQUE = 0x2, DRAPEAU_OPTION_BLOC = 0x4 };
  // Element types with rules of their own in a printed block.
  enum : uint16_t { eCHAMP_GRAPHE_PRN = 21, eCHAMP_36 = 36, eCHAMP_38 = 38 };

  CPrnElement();
  CPrnElement(const CPrnElement&) = delete;
  CPrnElement& operator=(const CPrnElement&) = delete;

  BOOL bInit() override;
  void InitDepuis(IPrnElement* pclSource) override;
  void Copie(IPrnElement* pclSource) override { InitDepuis(pclSource); }
  void GetRect(CRectBloc* pRect) override { *pRect = m_rect; }
  double dGetHauteur() override { return m_rect.dBas - m_rect.dHaut; }
  double dGetLargeur() override { return m_rect.dDroite - m_rect.dGauche; }
  double dGetGauche() override { return m_rect.dGauche; }
  double dGetHaut() override { return m_rect.dHaut; }
  void SetBorduresVisibles(int nMasque) override;
  int nGetBorduresVisibles() override;
  BOOL bBordure1Visible() override;
  BOOL bBordure2Visible() override;
  BOOL bBordure3Visible() override;
  BOOL bBordure4Visible() override;
  double dGetEpaisseurBordure() override;
  uint32_t nGetCouleurTraitBordure() override;
  BOOL bFondTransparent() override;
  uint32_t nGetCouleurFond() override;
  int nGetStyleTraitBordure() override;
  void SetRect(const CRectBloc* pRect) override;
  void SetType(int nType) override { m_nType = static_cast<uint16_t>(nType); }
  // Bit 0 of the flag word: whether the element prints (kept whole by the layout engine).
  void SetInsecable(BOOL b) override;
  uint16_t nGetType() override { return m_nType; }
  BOOL bEstInsecable() override { return (m_nDrapeaux & DRAPEAU_VISIBLE) != 0; }
  void EffaceFond(BOOL b) override;
  void SetCouleurFond(uint32_t nCouleur) override;
  void GetDonneeImage(CTString& clFichier) override;
  CComplementBloc* pclGetComplement() override { return m_pclComplement; }
  void GetRectContenu(CRectBloc* pRect) override;
  CRectBloc* pGetRectContenu() override;
  CRectBloc* pGetRectZone() override;
  CTabPrnElements* pclGetListeElements() override;
  CTabPrnElements* pclGetListeElementsSiExiste() override { return pclGetListeElements(); }
  int nGetCleTri() override { return m_nCleTri; }
  void SetCleTri(int nCle) override { m_nCleTri = nCle; }
  void SetTexteComplement(const WCHAR* pszTexte) override;
  void SetParametreA(int n) override;
  void SetParametreB(int n) override;
  void SetRectContenu(const CRectBloc* pRect) override;
  void SetRectZone(const CRectBloc* pRect) override;
  int AjouteCopies(const CTabPrnElements* pclListe) override;
  void TrieElements(BOOL bParPosition) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  void Detache() override;
  double dGetRayonCoinX() override;
  double dGetRayonCoinY() override;
  IInfoChampImpression* pGetInfoChampImpression() override { return m_pclInfo; }
  BOOL bEstDuplique() override { return (m_nDrapeaux & DRAPEAU_DUPLIQUE) != 0; }
  CCommunExe* pclGetObjetSource() override { return m_pclSource; }
  int nGetIndiceDansParent() override;
  // The field slots a bare element or a block answers otherwise than CPrnElementNeutre.
  BOOL bGetIndicateurChamp3() override { return 1; }
  int nGetTypeValeur2() override { return -1; }
  int nGetOptionChamp3() override { return -1; }
  int nGetNbSignets() override;
  // The node with one reference for the caller; null without bookmarks or past the count.
  INoeudSignet* pclGetSignet(int i) override;
  CXYString<WCHAR>* pGetTexteFormate() override;
  CContenuHTML* pclGetContenuHTML() override;
  IStyleCadrePRN* pGetStyleCadre() override { return m_pclStyleCadre; }
  IStyleCadrePRN* pGetStyleCadre2() override { return m_pclStyleCadre; }
  BOOL bEstTransparent() override;
  BOOL bGetOptionBloc() override { return (m_nDrapeaux & DRAPEAU_OPTION_BLOC) != 0; }
  intptr_t pclGetObjetPredefini() override;
  void GetNomCompletSource(CXYString<WCHAR>& clNom) override;
  int nGetParametreA() override;
  int nGetParametreB() override;

  // Destroys the element once its last reference goes.
  virtual ~CPrnElement();
  // Whether the printed text depends on the page count (a page number "of n").
  virtual BOOL bDependNbPages() { return 0; }

  // --- helpers on any element ----------------------------------------------------------------------
  // Keeps the information with one reference of its own (the old one is released).
  void SetInfoChampImpression(IInfoChampImpression* pclInfo);
  // Takes over the caller's reference on a new information (the old one is released).
  void AdopteInfoChampImpression(IInfoChampImpression* pclInfo);
  // Keeps the style with one reference of its own (the old one is released).
  void SetStyleCadre(IStyleCadrePRN* pclStyle);
  // Moves the bookmarks waiting in the report printer onto this element: the element's list
  // becomes a copy of the waiting one (deleted when none wait) and the waiting list is emptied.
  void RecupereSignetsEnAttente(CTTableauPtr_vRelease<INoeudSignet>* pclEnAttente);
  // Frame and background image from another element.
  void CopieCadreDepuis(IPrnElement* pclAutre);
  // Frame, background and background image of a report field; bAlterne set (an alternate
  // record) gives a field of its own colour mode that colour, or none when it is overridden.
  void InitCadreDepuisChamp(CChampExe* pclChamp, BOOL bAlterne);
  // The bottom edge moves by the delta; the information is not told.
  void AgranditBas(double dDelta) { m_rect.dBas += dDelta; }
  void SetSource(CCommunExe* pclSource) { m_pclSource = pclSource; }
  void SetDuplique(BOOL b) { __SetDrapeau(DRAPEAU_DUPLIQUE, b); }
  void SetOptionBloc(BOOL b) { __SetDrapeau(DRAPEAU_OPTION_BLOC, b); }
  // Replaces the complement (the element takes over the caller's reference).
  void SetComplement(CComplementBloc* pclComplement);

  // --- the compact form a spilled held command keeps in place of the element -----------------------
  // What the element and what it alone holds cost in memory, roughly.
  virtual size_t nTailleMemoire();
  // Whether the form keeps all of the element: nobody else holds it, and it has no bookmarks, no
  // complement shared or with children, no information that cannot follow it.
  virtual bool bPeutEcrireForme();
  // Appends the state; the form takes references of its own on the counted objects it names.
  virtual void EcritForme(CFormeEcrite& clForme);
  // The state back from the form, taking over its references; false when the form is short.
  virtual bool bLitForme(CFormeLue& clForme);

 protected:
  // Where the complement read back from a form takes its memory (null: the heap).
  virtual IReserveChampsPrn* pclReserveRelecture() { return nullptr; }
  // The host's model service says the shape of this element leaves part of it uncovered.
  bool bFormePartielleSelonModele() const;
  void __SetDrapeau(uint32_t nDrapeau, BOOL b) { m_nDrapeaux = b ? (m_nDrapeaux | nDrapeau) : (m_nDrapeaux & ~nDrapeau); }
  // The style to write through: the shared invisible one is replaced by an own copy first.
  IStyleCadrePRN* __pclStyleModifiable();
  void __LibereComplement();

  std::atomic<int32_t> m_nReferences{1};
  uint32_t m_nDrapeaux = DRAPEAU_VISIBLE;
  CRectBloc m_rect;
  uint16_t m_nType = 4;
  CComplementBloc* m_pclComplement = nullptr;
  CCommunExe* m_pclSource = nullptr;
  IInfoChampImpression* m_pclInfo = nullptr;
  // m_pclInfo's element side, found when the information is adopted (a cast across the
  // library's interfaces costs more than the rest of a field's placing)
  IInfoChampImpressionElement* m_pclInfoElement = nullptr;
  CTabSignet* m_pclSignets = nullptr;
  int32_t m_nCleTri = 0;
  IStyleCadrePRN* m_pclStyleCadre;
};
