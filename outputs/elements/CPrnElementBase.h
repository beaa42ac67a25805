// A bare printable element: a rectangle with neutral answers. Small elements of the print engine
// derive from it; the count is shared by the element interface and the counted-object part, so
// releasing the last reference through either destroys the element once.
#pragma once
#include "foundation/objects/CZVUnknown.h"
#include "outputs/elements/CPrnElementNeutre.h"

// Answers the printable-element interface for an element that is just a rectangle, so a derived
// class overrides only the slots it really holds. Geometry comes from the inherited CRectBloc, the
// field slots from CPrnElementNeutre and the reference count from CZVUnknown. The setters other
// than SetRect discard their argument, so the matching getter gives the same answer before and
// after. A derived class that stores a value therefore has to override both halves of the pair, as
// the information element does for the type.
class CPrnElementBase : public CRectBloc, public CPrnElementNeutre, public CZVUnknown {
 public:
  CPrnElementBase() = default;
  // Overrides the virtual destructor of CZVUnknown: the one of IPrnElement is protected and not
  // virtual, so an element cannot be deleted through the interface.
  ~CPrnElementBase() override = default;

  BOOL bInit() override { return 1; }
  void InitDepuis(IPrnElement*) override {}
  void Copie(IPrnElement*) override {}
  void GetRect(CRectBloc* pRect) override { *pRect = *this; }
  // Signed, since the rectangle is kept as given: top 50 and bottom 20 answer -30.
  double dGetHauteur() override { return dBas - dHaut; }
  double dGetLargeur() override { return dDroite - dGauche; }
  double dGetGauche() override { return dGauche; }
  double dGetHaut() override { return dHaut; }
  void SetBorduresVisibles(int) override {}
  int nGetBorduresVisibles() override { return 0; }
  BOOL bBordure1Visible() override { return 0; }
  BOOL bBordure2Visible() override { return 0; }
  BOOL bBordure3Visible() override { return 0; }
  BOOL bBordure4Visible() override { return 0; }
  double dGetEpaisseurBordure() override { return 0.0; }
  uint32_t nGetCouleurTraitBordure() override { return 0; }
  BOOL bFondTransparent() override { return 0; }
  uint32_t nGetCouleurFond() override { return 0xFF000000u; }
  int nGetStyleTraitBordure() override { return 1; }
  // The cast limits the assignment to the rectangle part; the count and the other members stay as
  // they are.
  void SetRect(const CRectBloc* pRect) override { static_cast<CRectBloc&>(*this) = *pRect; }
  void SetType(int) override {}
  void SetInsecable(BOOL) override {}
  uint16_t nGetType() override { return 0; }
  BOOL bEstInsecable() override { return 1; }
  void EffaceFond(BOOL) override {}
  void SetCouleurFond(uint32_t) override {}
  void GetDonneeImage(CTString& clFichier) override { clFichier.Vide(); }
  CComplementBloc* pclGetComplement() override { return nullptr; }
  // Leaves the caller's rectangle unwritten; the pointer form below gives the element's own
  // rectangle.
  void GetRectContenu(CRectBloc*) override {}
  // Lends the element's own rectangle, so a write through it moves the element, and the pointer is
  // good only while the element lives.
  CRectBloc* pGetRectContenu() override { return this; }
  CRectBloc* pGetRectZone() override { return this; }
  CTabPrnElements* pclGetListeElements() override { return static_cast<CTabPrnElements*>(m_pMot); }
  CTabPrnElements* pclGetListeElementsSiExiste() override { return static_cast<CTabPrnElements*>(m_pMot); }
  int nGetCleTri() override { return 0; }
  void SetCleTri(int) override {}
  void SetTexteComplement(const WCHAR*) override {}
  void SetParametreA(int) override {}
  void SetParametreB(int) override {}
  void SetRectContenu(const CRectBloc*) override {}
  void SetRectZone(const CRectBloc*) override {}
  int AjouteCopies(const CTabPrnElements*) override { return 0; }
  void TrieElements(BOOL) override {}
  // The qualified call is needed: a plain AddRef() would call this override again without end.
  uint32_t AddRef() override { return CZVUnknown::AddRef(); }
  uint32_t Release() override { return CZVUnknown::Release(); }
  void Detache() override {}
  double dGetRayonCoinX() override { return 0.0; }
  double dGetRayonCoinY() override { return 0.0; }
  IInfoChampImpression* pGetInfoChampImpression() override { return nullptr; }
  BOOL bEstDuplique() override { return 0; }
  CCommunExe* pclGetObjetSource() override { return nullptr; }
  BOOL bGetIndicateurChamp3() override { return 0; }
  int nGetIndiceDansParent() override { return 0; }
  int nGetTypeValeur2() override { return 0; }
  int nGetOptionChamp3() override { return 0; }
  int nGetNbSignets() override { return 0; }
  INoeudSignet* pclGetSignet(int) override { return nullptr; }
  CXYString<WCHAR>* pGetTexteFormate() override { return nullptr; }
  CContenuHTML* pclGetContenuHTML() override { return nullptr; }
  IStyleCadrePRN* pGetStyleCadre() override { return static_cast<IStyleCadrePRN*>(m_pMot); }
  IStyleCadrePRN* pGetStyleCadre2() override { return static_cast<IStyleCadrePRN*>(m_pMot); }
  BOOL bEstTransparent() override { return 0; }
  BOOL bGetOptionBloc() override { return 0; }
  intptr_t pclGetObjetPredefini() override { return 0; }
  void GetNomCompletSource(CXYString<WCHAR>&) override {}
  // Also reaches wGetParametreA, which calls this virtual and so answers 1 too.
  int nGetParametreA() override { return 1; }
  int nGetParametreB() override { return 1; }

 protected:
  // Read both as a child list and as a frame style, so a derived class that put a pointer here
  // would have it returned as both types.
  void* m_pMot = nullptr;  // always null in the base: its list and style answers
};
