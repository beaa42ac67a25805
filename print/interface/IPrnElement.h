// A printable element: a rectangle on the page (top, bottom, left, right in millimetres) with a
// type code, flags, an optional frame style, texts, child elements and print-time information.
// The report side builds the elements, the layout engine places them, a block command carries one
// to the output and the output draws it, all through this interface.
//
// The virtual operations are in their fixed slot order (the number before each group). Slots 22
// and 24 are read by the layout engine as the keep-whole flag (an element that is never cut), by
// the report side as the visible flag; slots 16 and 19 give border 1's line kind and colour.
//
// Reference counts are atomic: an element is released on the print job's worker thread when the
// command that holds it is deleted, while the report run may still hold it.
#pragma once
#include <cstdint>

#include "foundation/geometry/STRectDouble.h"
#include "platform/win/WinTypes.h"

template <typename T>
class CTTableau;
class CContenuHTML;
class CParamCodeBarre;
class CTString;
template <typename T>
class CXYString;
class IInfoChampImpression;
class IStyleCadrePRN;

class IPrnElement {
 public:
  using CListeElements = CTTableau<IPrnElement*>;

  // 0-8
  virtual BOOL bInit() = 0;
  virtual void InitDepuis(IPrnElement* pclSource) = 0;
  virtual void Copie(IPrnElement* pclSource) = 0;
  virtual BOOL bEstChamp() = 0;
  virtual void GetRect(STRectDouble* pstRect) = 0;
  virtual double dGetHauteur() = 0;
  virtual double dGetLargeur() = 0;
  virtual double dGetGauche() = 0;
  virtual double dGetHaut() = 0;
  // 9-19: borders and background.
  virtual void SetBorduresVisibles(int nMasque) = 0;
  virtual int nGetBorduresVisibles() = 0;
  virtual BOOL bBordure1Visible() = 0;
  virtual BOOL bBordure2Visible() = 0;
  virtual BOOL bBordure3Visible() = 0;
  virtual BOOL bBordure4Visible() = 0;
  virtual double dGetEpaisseurBordure() = 0;
  virtual int nGetTypeTraitBordure() = 0;
  virtual BOOL bFondTransparent() = 0;
  virtual COLORREF nGetCouleurFond() = 0;
  virtual COLORREF nGetCouleurBordure() = 0;
  // 20-28
  virtual void SetRect(const STRectDouble* pstRect) = 0;
  virtual void SetType(int nType) = 0;
  virtual void SetVisible(BOOL bVisible) = 0;
  virtual int nGetType() = 0;
  virtual BOOL bEstVisible() = 0;
  virtual void EffaceFond(BOOL bDrapeau) = 0;
  virtual void SetCouleurFond(COLORREF nCouleur) = 0;
  virtual void GetDonneeImage(void* pDonnee) = 0;
  virtual void Inutilise28() = 0;
  // 29-45: complement, parameter words, rectangles, children.
  virtual void* pclGetComplement() = 0;
  virtual WORD wGetParametreA() = 0;
  virtual WORD wGetParametreB() = 0;
  virtual void GetRectContenu(STRectDouble* pstRect) = 0;
  virtual STRectDouble* pGetRectContenu() = 0;
  virtual STRectDouble* pGetRectZone() = 0;
  virtual CListeElements* pclGetListeElements() = 0;
  virtual CListeElements* pclGetListeElementsSiExiste() = 0;
  virtual int nGetCleTri() = 0;
  virtual void SetCleTri(int nCle) = 0;
  virtual void SetTexteComplement(const WCHAR* pszTexte) = 0;
  virtual void SetParametreA(int nValeur) = 0;
  virtual void SetParametreB(int nValeur) = 0;
  virtual void SetRectContenu(const STRectDouble* pstRect) = 0;
  virtual void SetRectZone(const STRectDouble* pstRect) = 0;
  virtual BOOL AjouteCopies(CListeElements* pclListe) = 0;
  virtual void TrieElements(BOOL bParPosition) = 0;
  // 46-52
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual void Detache() = 0;
  virtual double dGetRayonCoinX() = 0;
  virtual double dGetRayonCoinY() = 0;
  virtual IInfoChampImpression* pGetInfoChampImpression() = 0;
  virtual BOOL bEstDuplique() = 0;
  // 53-62 unused.
  virtual void Inutilise53() = 0;
  virtual void Inutilise54() = 0;
  virtual void Inutilise55() = 0;
  virtual void Inutilise56() = 0;
  virtual void Inutilise57() = 0;
  virtual void Inutilise58() = 0;
  virtual void Inutilise59() = 0;
  virtual void Inutilise60() = 0;
  virtual void Inutilise61() = 0;
  virtual void Inutilise62() = 0;
  // 63-81: field text and layout.
  virtual BOOL bHauteurVariable() = 0;
  virtual void SetHauteurVariable(BOOL bVariable) = 0;
  virtual BOOL bEstTexteRiche() = 0;
  virtual BOOL bEstTexteRiche2() = 0;
  virtual int nGetPolice() = 0;
  virtual int nGetCadrageVertical() = 0;
  virtual int nGetCadrageHorizontal() = 0;
  virtual void GetTexte(CTString& clTexte) = 0;
  virtual const WCHAR* pszGetTexte() = 0;
  virtual int nGetParametreImage() = 0;
  virtual int nGetParamChamp1() = 0;
  virtual void SetTexteRiche(BOOL bRiche) = 0;
  virtual void SetParamChamp1(int nValeur) = 0;
  virtual void Inutilise76() = 0;
  virtual void SetPolice(int nPolice) = 0;
  virtual void SetCadrageHorizontal(int nCadrage) = 0;
  virtual void SetCadrageVertical(int nCadrage) = 0;
  virtual void SetTexte(const WCHAR* pszTexte) = 0;
  virtual void TronqueTexte(int nLongueur) = 0;
  // 82-95 unused.
  virtual int Inutilise82() = 0;
  virtual int Inutilise83() = 0;
  virtual int Inutilise84() = 0;
  virtual int Inutilise85() = 0;
  virtual double Inutilise86() = 0;
  virtual int Inutilise87() = 0;
  virtual void Inutilise88() = 0;
  virtual void Inutilise89() = 0;
  virtual void Inutilise90() = 0;
  virtual void Inutilise91() = 0;
  virtual void Inutilise92() = 0;
  virtual void Inutilise93() = 0;
  virtual int Inutilise94() = 0;
  virtual void Inutilise95() = 0;
  // 96-120: field texts, options and values.
  virtual const WCHAR* pszGetTexteAnnexe1() = 0;
  virtual const WCHAR* pszGetTexteAnnexe2() = 0;
  virtual void SetTexteAnnexe1(const WCHAR* pszTexte) = 0;
  virtual void SetTexteAnnexe2(const WCHAR* pszTexte) = 0;
  virtual int nGetOptionChamp1() = 0;
  virtual void SetOptionChamp1(int nValeur) = 0;
  virtual int nGetOptionChamp2() = 0;
  virtual void SetOptionChamp2(int nValeur) = 0;
  virtual BOOL bEstActif() = 0;
  virtual void* pclGetObjetSource() = 0;
  virtual void* pGetInterfaceAction() = 0;
  virtual BOOL bGetIndicateurChamp3() = 0;
  virtual int nGetTypeValeur() = 0;
  virtual void SetTypeValeur(int nType) = 0;
  virtual int nGetIndiceDansParent() = 0;
  virtual const WCHAR* pszGetValeurBrute() = 0;
  virtual const WCHAR* pszGetValeurAffichee() = 0;
  virtual int nGetTypeValeur2() = 0;
  virtual void SetTypeValeur2(int nType) = 0;
  virtual int nGetOptionChamp3() = 0;
  virtual void SetOptionChamp3(int nValeur) = 0;
  virtual int nGetParamChamp2() = 0;
  virtual int nGetOptionTexte() = 0;
  virtual BOOL bATexteFormate() = 0;
  virtual CParamCodeBarre* pclGetParamCodeBarre() = 0;
  // 121-141: bookmarks, formatted contents, frame, flags.
  virtual int nGetNbSignets() = 0;
  virtual void* pclGetSignet(int nIndice) = 0;
  virtual const WCHAR* pGetTexteFormate() = 0;
  virtual const WCHAR* pGetTexteFormate2() = 0;
  virtual double dGetMillieme1() = 0;
  virtual double dGetMillieme2() = 0;
  virtual int nGetVersion() = 0;
  virtual void* pclGetContenuRTF() = 0;
  virtual void SetContenuRTF(void* pclContenu) = 0;
  virtual const CContenuHTML* pclGetContenuHTML() = 0;
  virtual IStyleCadrePRN* pGetStyleCadre() = 0;
  virtual IStyleCadrePRN* pGetStyleCadre2() = 0;
  virtual int nGetOptionCadre() = 0;
  virtual BOOL bEstTransparent() = 0;
  virtual BOOL bGetOptionBloc() = 0;
  virtual BOOL bGetIndicateurChamp6() = 0;
  virtual void* pclGetObjetPredefini() = 0;
  virtual void GetNomCompletSource(CXYString<WCHAR>& clNom) = 0;
  virtual int nGetParametreA() = 0;
  virtual int nGetParametreB() = 0;
  virtual BOOL bGetIndicateurChamp7() = 0;

 protected:
  // Destroyed only through Release (slot 142 of each implementation is its deleting destructor).
  virtual ~IPrnElement() = default;
};
