// The printable element: what travels from the report side to the layout engine and on to the
// outputs. A rectangle on the page (millimetres, top, bottom, left, right) with a type code,
// flags, an optional frame style, texts, child elements and print-time information.
//
// The slot order is fixed: the report side, the engine and the outputs all index it the same way.
// Its count is atomic in every implementation: an element may be released on the worker thread.
// The slots named Inutilise keep their places in the order; nothing calls them, so they answer
// nothing here and no implementation restates them.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"
#include "outputs/elements/CRectBloc.h"
#include "outputs/elements/eTYPEBLOC.h"

// Fixes the one interface through which printable elements are placed, described and counted,
// whatever their class. A method's position is part of the contract, so the unused slots have an
// empty body just to fill their place, while the others are pure and force an implementation to
// answer. Lifetime runs through AddRef and Release, since the destructor is out of a holder's
// reach. Bare elements take their answers from CPrnElementBase and CPrnElementNeutre, so a caller
// must expect null or neutral results from slots that an element does not support.
class IPrnElement;
class IInfoChampImpression;
class IStyleCadrePRN;
class INoeudSignet;
class CContenuHTML;
class IAddRefRelease;
class CParamCodeBarre;
class CCommunExe;
class CComplementBloc;

using CTabPrnElements = CTTableau<IPrnElement*>;

// A new operation can only go after the last slot: one inserted in the middle would shift the
// later ones, and code built against the old order would then call the wrong method. Removing or
// reordering slots does the same harm.
class IPrnElement {
 public:
  virtual BOOL bInit() = 0;                                      // 0
  virtual void InitDepuis(IPrnElement* pclSource) = 0;           // 1
  virtual void Copie(IPrnElement* pclSource) = 0;                // 2
  // Tells a field from other elements: the bare element answers 0, the signature element 1.
  virtual BOOL bEstChamp() = 0;                                  // 3
  virtual void GetRect(CRectBloc* pRect) = 0;                    // 4
  // In the bare element this is bottom minus top, not an absolute value: a rectangle given upside
  // down has a negative height.
  virtual double dGetHauteur() = 0;                              // 5
  virtual double dGetLargeur() = 0;                              // 6
  virtual double dGetGauche() = 0;                               // 7
  virtual double dGetHaut() = 0;                                 // 8
  virtual void SetBorduresVisibles(int nMasque) = 0;             // 9
  virtual int nGetBorduresVisibles() = 0;                        // 10
  virtual BOOL bBordure1Visible() = 0;                           // 11
  virtual BOOL bBordure2Visible() = 0;                           // 12
  virtual BOOL bBordure3Visible() = 0;                           // 13
  virtual BOOL bBordure4Visible() = 0;                           // 14
  virtual double dGetEpaisseurBordure() = 0;                     // 15
  virtual uint32_t nGetCouleurTraitBordure() = 0;                // 16
  virtual BOOL bFondTransparent() = 0;                           // 17
  virtual uint32_t nGetCouleurFond() = 0;                        // 18
  virtual int nGetStyleTraitBordure() = 0;                       // 19
  virtual void SetRect(const CRectBloc* pRect) = 0;              // 20
  // Takes an int but is read back as 16 bits: the information element stores 65554 as 18. The
  // signature element answers its fixed type whatever is set here, and the bare element stays at
  // 0.
  virtual void SetType(int nType) = 0;                           // 21
  virtual void SetInsecable(BOOL b) = 0;                         // 22
  virtual uint16_t nGetType() = 0;                               // 23
  virtual BOOL bEstInsecable() = 0;                              // 24
  virtual void EffaceFond(BOOL b) = 0;                           // 25
  virtual void SetCouleurFond(uint32_t nCouleur) = 0;            // 26
  virtual void GetDonneeImage(CTString& clFichier) = 0;          // 27
  virtual void Inutilise28() {}                                // 28
  virtual CComplementBloc* pclGetComplement() = 0;               // 29
  // The 16-bit form of nGetParametreA at slot 139. CPrnElementNeutre derives it from that one, so
  // an implementation built on it overrides only the wide getter.
  virtual uint16_t wGetParametreA() = 0;                         // 30
  virtual uint16_t wGetParametreB() = 0;                         // 31
  // The bare element writes nothing to pRect, so pass a rectangle that already holds usable
  // values.
  virtual void GetRectContenu(CRectBloc* pRect) = 0;             // 32
  // Gives a pointer, not a copy: in the bare element it is the element's own rectangle, the same
  // one pGetRectZone returns, so writing through either changes both and moves the element.
  virtual CRectBloc* pGetRectContenu() = 0;                      // 33
  virtual CRectBloc* pGetRectZone() = 0;                         // 34
  // Can be null, as it is for a bare element; test it before walking the children.
  virtual CTabPrnElements* pclGetListeElements() = 0;            // 35
  virtual CTabPrnElements* pclGetListeElementsSiExiste() = 0;    // 36
  virtual int nGetCleTri() = 0;                                  // 37
  virtual void SetCleTri(int nCle) = 0;                          // 38
  virtual void SetTexteComplement(const WCHAR* pszTexte) = 0;    // 39
  virtual void SetParametreA(int n) = 0;                         // 40
  virtual void SetParametreB(int n) = 0;                         // 41
  virtual void SetRectContenu(const CRectBloc* pRect) = 0;       // 42
  virtual void SetRectZone(const CRectBloc* pRect) = 0;          // 43
  // The bare element takes nothing from the list and answers 0.
  virtual int AjouteCopies(const CTabPrnElements* pclListe) = 0; // 44
  virtual void TrieElements(BOOL bParPosition) = 0;              // 45
  // Each pointer that is kept needs its own AddRef, matched by one Release. After that Release the
  // pointer must not be used, since the reference may have been the last.
  virtual uint32_t AddRef() = 0;                                 // 46
  virtual uint32_t Release() = 0;                                // 47
  virtual void Detache() = 0;                                    // 48
  virtual double dGetRayonCoinX() = 0;                           // 49
  virtual double dGetRayonCoinY() = 0;                           // 50
  // Lent without a reference: the information element returns the pointer it holds and releases it
  // in its destructor, so a caller that keeps it longer than the element needs its own AddRef.
  virtual IInfoChampImpression* pGetInfoChampImpression() = 0;   // 51
  virtual BOOL bEstDuplique() = 0;                               // 52
  // These ten fill slots 53 to 62, so that bHauteurVariable stays at 63.
  virtual void Inutilise53() {}
  virtual void Inutilise54() {}
  virtual void Inutilise55() {}
  virtual void Inutilise56() {}
  virtual void Inutilise57() {}
  virtual void Inutilise58() {}
  virtual void Inutilise59() {}
  virtual void Inutilise60() {}
  virtual void Inutilise61() {}
  virtual void Inutilise62() {}
  virtual BOOL bHauteurVariable() = 0;                           // 63
  virtual void SetHauteurVariable(BOOL b) = 0;                   // 64
  virtual BOOL bAfficheNbPages() = 0;                            // 65
  virtual BOOL bAfficheNbPages2() = 0;                           // 66
  virtual int nGetPolice() = 0;                                  // 67
  virtual int nGetCadrageVertical() = 0;                         // 68
  virtual int nGetCadrageHorizontal() = 0;                       // 69
  // An element with neutral answers leaves clTexte as it was, so pass an empty string if old
  // content must not be taken for the element's text.
  virtual void GetTexte(CTString& clTexte) = 0;                  // 70
  // The caller does not free the result. A signature element answers from its own string, so copy
  // the text if it must outlast a SetTexte or the last Release.
  virtual const WCHAR* pszGetTexte() = 0;                        // 71
  virtual int nGetParametreImage() = 0;                          // 72
  virtual int nGetParamChamp1() = 0;                             // 73
  virtual void SetAfficheNbPages(BOOL b) = 0;                    // 74
  virtual void SetParamChamp1(int n) = 0;                        // 75
  virtual void Inutilise76() {}                                // 76
  virtual void SetPolice(int nPolice) = 0;                       // 77
  virtual void SetCadrageHorizontal(int n) = 0;                  // 78
  virtual void SetCadrageVertical(int n) = 0;                    // 79
  virtual void SetTexte(const WCHAR* pszTexte) = 0;              // 80
  virtual void TronqueTexte(int nLongueur) = 0;                  // 81
  // Fourteen placeholders, 82 to 95, bring pszGetTexteAnnexe1 to 96.
  virtual int Inutilise82() { return 0; }
  virtual int Inutilise83() { return 0; }
  virtual int Inutilise84() { return 0; }
  virtual int Inutilise85() { return 0; }
  virtual double Inutilise86() { return 0.0; }
  virtual int Inutilise87() { return 0; }
  virtual void Inutilise88() {}
  virtual void Inutilise89() {}
  virtual void Inutilise90() {}
  virtual void Inutilise91() {}
  virtual void Inutilise92() {}
  virtual void Inutilise93() {}
  virtual int Inutilise94() { return 0; }
  virtual void Inutilise95() {}
  virtual const WCHAR* pszGetTexteAnnexe1() = 0;                 // 96
  virtual const WCHAR* pszGetTexteAnnexe2() = 0;                 // 97
  virtual void SetTexteAnnexe1(const WCHAR* pszTexte) = 0;       // 98
  virtual void SetTexteAnnexe2(const WCHAR* pszTexte) = 0;       // 99
  virtual int nGetOptionChamp1() = 0;                            // 100
  virtual void SetOptionChamp1(int n) = 0;                       // 101
  virtual int nGetOptionChamp2() = 0;                            // 102
  virtual void SetOptionChamp2(int n) = 0;                       // 103
  virtual BOOL bEstActif() = 0;                                  // 104
  virtual CCommunExe* pclGetObjetSource() = 0;                   // 105
  virtual void* pGetInterfaceAction() = 0;                       // 106
  virtual BOOL bGetIndicateurChamp3() = 0;                       // 107
  // The neutral answer is -1, while nGetTypeValeur2 answers 0 in the bare element, so the two
  // cannot be tested the same way.
  virtual int nGetTypeValeur() = 0;                              // 108
  virtual void SetTypeValeur(int n) = 0;                         // 109
  virtual int nGetIndiceDansParent() = 0;                        // 110
  virtual const WCHAR* pszGetValeurBrute() = 0;                  // 111
  virtual const WCHAR* pszGetValeurAffichee() = 0;               // 112
  virtual int nGetTypeValeur2() = 0;                             // 113
  virtual void SetTypeValeur2(int n) = 0;                        // 114
  virtual int nGetOptionChamp3() = 0;                            // 115
  virtual void SetOptionChamp3(int n) = 0;                       // 116
  virtual int nGetParamChamp2() = 0;                             // 117
  virtual int nGetOptionTexte() = 0;                             // 118
  virtual BOOL bATexteFormate() = 0;                             // 119
  virtual CParamCodeBarre* pclGetParamCodeBarre() = 0;           // 120
  virtual int nGetNbSignets() = 0;                               // 121
  virtual INoeudSignet* pclGetSignet(int i) = 0;                 // 122
  // For a signature element this is the address of a string inside it, which the caller may change
  // in place but must not free; the bare element answers null.
  virtual CXYString<WCHAR>* pGetTexteFormate() = 0;              // 123
  virtual CXYString<WCHAR>* pGetTexteFormate2() = 0;             // 124
  virtual double dGetMillieme1() = 0;                            // 125
  virtual double dGetMillieme2() = 0;                            // 126
  virtual int nGetVersion() = 0;                                 // 127
  // The prepared rendering of the RTF text, as the print interface's RTF measurement made it;
  // setting one adds a reference to it and releases the one held.
  virtual IAddRefRelease* pclGetContenuRTF() = 0;                // 128
  virtual void SetContenuRTF(IAddRefRelease* pclRendu) = 0;      // 129
  // Lent in the same way: a signature element gives its own member, which dies with it, and the
  // bare element gives null.
  virtual CContenuHTML* pclGetContenuHTML() = 0;                 // 130
  virtual IStyleCadrePRN* pGetStyleCadre() = 0;                  // 131
  virtual IStyleCadrePRN* pGetStyleCadre2() = 0;                 // 132
  virtual int nGetOptionCadre() = 0;                             // 133
  virtual BOOL bEstTransparent() = 0;                            // 134
  virtual BOOL bGetOptionBloc() = 0;                             // 135
  virtual BOOL bGetIndicateurChamp6() = 0;                       // 136
  // Returned as an integer, so absence is 0 and not a null pointer.
  virtual intptr_t pclGetObjetPredefini() = 0;                   // 137
  virtual void GetNomCompletSource(CXYString<WCHAR>& clNom) = 0; // 138
  virtual int nGetParametreA() = 0;                              // 139
  virtual int nGetParametreB() = 0;                              // 140
  virtual BOOL bGetIndicateurChamp7() = 0;                       // 141

 protected:
  // Takes no slot because it is not virtual, and being protected it makes a delete through the
  // interface fail to compile. Making it virtual would add to the table and break the fixed order.
  ~IPrnElement() = default;
};

// Element type code of the signature element the print engine makes.
enum : int {
  // Fits the 16 bits of nGetType, where the signature element returns it directly without reading
  // the type that SetType stored.
  eCHAMP_SIGNATURE = 37,
};
